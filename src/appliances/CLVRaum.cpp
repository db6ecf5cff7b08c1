/*
 * A tree node for rooms that keeps its kind in m_nArt and answers tree, air and curve queries with
 * neutral values. Searches and tree copies give null, counts and air sums give zero.
 */
#include "appliances/CLVRaum.h"

#include "appliances/CLuftVerbund.h"

CLVRaum::CLVRaum(int kind) : m_nArt(kind) {}
CLVRaum::~CLVRaum() = default;
void CLVRaum::Serialize(CArchive &) {}
void CLVRaum::CopyFrom(const CLVRaum &) {}
std::unique_ptr<CLVRaum> CLVRaum::CopyTree(const CLVRaum *) {
    return nullptr;
}
int CLVRaum::CountNodes() const {
    return 0;
}
void CLVRaum::SerializeTree(CArchive &) {}
CLVRaum *CLVRaum::FindBelegung(int) {
    return nullptr;
}
int CLVRaum::CountAppliances(int) const {
    return 0;
}
// Ownership passes in and straight back out, so the caller must take the returned pointer;
// dropping it destroys the node.
std::unique_ptr<CLVRaum> CLVRaum::InsertSorted(std::unique_ptr<CLVRaum> node) {
    return node;
}
std::unique_ptr<CLVRaum> CLVRaum::InsertByPath(std::unique_ptr<CLVRaum> node, const CString &) {
    return node;
}
void CLVRaum::AssignPaths(const CString &) {}
// Returns the next free number. As no number is used up here, a caller starting at 7 gets 7 back.
int CLVRaum::AssignNumbers(int first) {
    return first;
}
double CLVRaum::GetAirDemand() const {
    return 0.0;
}
double CLVRaum::GetAvailableAir() {
    return 0.0;
}
// Both sums stay as the caller passed them, so they must be initialised beforehand.
void CLVRaum::SumAir(double &, double &) {}
void CLVRaum::CalcVerbLuftTree() {}
void CLVRaum::AddOutputLinesTree(CLuftVerbund &, int *, CAusgabeListe &) {}
void CLVRaum::AddBelegungOutputLines(CLuftVerbund &, int *, CAusgabeListe &) {}
void CLVRaum::AddRoomOutputLines(int *, CAusgabeListe &) {}
double CLVRaum::CurveW(double) {
    return 0.0;
}
double CLVRaum::CurveA(double) {
    return 0.0;
}
double CLVRaum::CurveB(double) {
    return 0.0;
}
double CLVRaum::CurveC(double) {
    return 0.0;
}
void CLVRaum::DefineValues() {}

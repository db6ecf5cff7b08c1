/*
 * Holds the interface of the air supply network: the constructor passes the number of storeys to
 * SetBelegungen, and the queries return empty or neutral results.
 */
#include "appliances/CLuftVerbund.h"

CLVBelegung::CLVBelegung() = default;
void CLVBelegung::CopyFrom(const CLVBelegung &) {}
void CLVBelegung::Serialize(CArchive &) {}

CLuftVerbund::CLuftVerbund(int belegungen) {
    SetBelegungen(belegungen);
}
CLuftVerbund::~CLuftVerbund() = default;
void CLuftVerbund::Serialize(CArchive &) {}
void CLuftVerbund::CopyFrom(const CLuftVerbund &) {}
double CLuftVerbund::GetLuftvolumenstrom() {
    return 0.0;
}
// On false the argument is left untouched, so callers must check the result before they use it.
bool CLuftVerbund::GetVerbLuft(CVerbLuft &) {
    return false;
}
CLVBilanz CLuftVerbund::CalcBilanz() {
    return {};
}
void CLuftVerbund::AddOutputLines(int *, CAusgabeListe &) {}
std::vector<CLVSketchItem> CLuftVerbund::LayoutSketch(int, int) {
    return {};
}
int CLuftVerbund::OnValueEdited(CWerte *) {
    return 0;
}
// Answers 1 for any content, unlike OnValueEdited, which answers 0.
int CLuftVerbund::CheckLimits(CString *, CIdList *) {
    return 1;
}
void CLuftVerbund::SetBelegungen(int) {}
int CLuftVerbund::GetDefaultBelegungen() {
    return 5;
}
CLVRaum *CLuftVerbund::GetAufstellraum(int) const {
    return nullptr;
}
void CLuftVerbund::BuildInitialTree() {}

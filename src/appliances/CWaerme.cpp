/*
 * Models the heat generator around two groups of case records and iterations, which both
 * constructors empty through InitValues. Project-wide facts are reached through AufBauE, fuel data
 * through Brennstoff, and a single case record through Fall. The calculation and query methods
 * answer with fixed values, and flue gas results are handed out as a pointer to the member
 * m_AbgasZustand. Where a method reports by bool or index, that result tells whether its output
 * arguments can be used.
 */
#include "appliances/CWaerme.h"

#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "model/ModelPages.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "values/BrstTabelle.h"

IMPLEMENT_SERIAL(CWaerme, CModul, 0xFFFF)

CWaerme::CWaerme() {
    InitValues();
}

CWaerme::CWaerme(CAufBauE *aufbau) {
    // The owner is set before InitValues, so that AufBauE already finds it during the set-up. It
    // is a bare pointer and is not deleted here.
    m_pAufBauE = aufbau;
    InitValues();
}

CWaerme::~CWaerme() = default;

void CWaerme::InitValues() {
    ClearCases();
    DefineValues();
}

void CWaerme::DefineValues() {}

// Records, iterations and the last case index belong together: with the lists emptied, any old
// index would point at nothing, hence -1. References obtained from Fall must not be kept across
// this call.
void CWaerme::ClearCases() {
    m_Faelle[0].DeleteAllObjects();
    m_Faelle[1].DeleteAllObjects();
    m_Iterationen[0].clear();
    m_Iterationen[1].clear();
    m_LetzterFall = -1;
}

// The appliance's own link wins over the one of the current document. The result may still be
// null, which AnlagenArt answers with 0.
CAufBauE *CWaerme::AufBauE() const {
    return m_pAufBauE ? m_pAufBauE : GetDocumentAufBauE();
}

int CWaerme::AnlagenArt() const {
    const CAufBauE *a = AufBauE();
    return a ? a->m_ArtFeuerstaette.GetValue() : 0;
}

// The first index must fit m_Faelle, such as the 0 and 1 that ClearCases empties. A missing record
// throws instead of returning null, so callers can use the reference directly. Although the method
// is const, the record can be changed through it.
CRechnen &CWaerme::Fall(int a, int i) const {
    CRechnen *r = m_Faelle[a].GetAt(i);
    if (!r)
        throw CInvalidArgException("CWaerme: case record index out of range");
    return *r;
}

// Looked up on each call, so a change of m_Brst takes effect at once, also in GetBrstAtmo.
const BRSTSATZ &CWaerme::Brennstoff() const {
    return GetFuelRecord(m_Brst.GetValue());
}

bool CWaerme::SetCrossSection(double, double, double, int, double, double, double, int) {
    return true;
}
// The pointer refers to a member and is never null; it must not be deleted and ends with the
// appliance. CheckPressure returns the same object, so the two results cannot be held side by
// side.
CAbgasZustand *CWaerme::Calculate(const CAbgasZustand *, short, short, const CAbgasZustand *, int) {
    return &m_AbgasZustand;
}
void CWaerme::ApplyDialog(CPageList *, CTreeCtrl *, HTREEITEM) {}
void CWaerme::InsertTreeItems(CTreeCtrl *, HTREEITEM) {}
// The text goes into the caller's string, and the same string is returned so that the call can
// stand inside an expression.
CString &CWaerme::GetBezeichnung(CString &text) {
    text = LoadStringId(57682);
    return text;
}
void CWaerme::SetMassFlow(int, double) {}
void CWaerme::GetRoomPressure(double *, int *, int) {}
void CWaerme::DeleteLastCase() {}
int CWaerme::DeleteCase(int) {
    return 0;
}
CAbgasZustand *CWaerme::CheckPressure(const CAbgasZustand *, short, short, int) {
    return &m_AbgasZustand;
}
void CWaerme::PassConnectionValues(int *, double *, double *) {}
void CWaerme::GetFlowValues(double *, double *, double *, double *, bool) {}
// With false none of the eight outputs has been written; the caller keeps its own values.
bool CWaerme::GetStutzenMasse(double *, double *, double *, double *, double *, double *, double *,
                              double *) {
    return false;
}
void CWaerme::CreatePages(CPageList *, CWnd *) {}
void CWaerme::SetProposal(CWerte *) {}
void CWaerme::OnUnitChanged(CWerte *) {}
int CWaerme::OnValueEdited(CWerte *) {
    return 0;
}
void CWaerme::UpdateDependentValues() {}
int CWaerme::CheckLimits(CString *, CIdList *) {
    return 0;
}
CWaerme &CWaerme::CopyFrom(const CWaerme &) {
    return *this;
}
bool CWaerme::operator==(const CWaerme &) const {
    return true;
}
CString CWaerme::GetFeuerstaettenArtText() const {
    return CString();
}
CString CWaerme::GetBrennstoffText() const {
    return CString();
}
void CWaerme::SetLimits() {}
void CWaerme::ResetLimits() {}
double CWaerme::CalcWirkungsgrad(double, short *) const {
    return 0.0;
}
double CWaerme::CalcCO2(double, short *) const {
    return 0.0;
}
double CWaerme::CalcFoerderdruck(double, short *, int) {
    return 0.0;
}
double CWaerme::CalcMassenstromAusQf(double, double) const {
    return 0.0;
}
double CWaerme::CalcQfAusMassenstrom(double, double) const {
    return 0.0;
}
double CWaerme::CalcMassenstromAusVolumen(double, double, double) {
    return 0.0;
}
double CWaerme::GetCO2BeiMassenstrom(int) const {
    return 0.0;
}
double CWaerme::GetKennlinieTemperatur(int, int, double, double) const {
    return 0.0;
}
bool CWaerme::GetDruckKennlinie(int, double[5], double *) const {
    return false;
}
double CWaerme::CalcFeuerraumMassenstrom() {
    return 0.0;
}
double CWaerme::CalcFeuerraumZug(double) const {
    return 0.0;
}
void CWaerme::CalcLuftAbgasVerhaeltnis() {}
void CWaerme::CalcLuftflaeche() {}
void CWaerme::CalcDerivedValues() {}
void CWaerme::DeriveFromMassenstrom(int) {}
void CWaerme::EstimateTeillastValues() {}
void CWaerme::InterpolateEinstellwerte() {}
void CWaerme::CalcCase(short, CRechnen &, CAbgasBlock &, int, int) {}
// The code passes through unchanged, so 3 stays 3.
short CWaerme::NormalizeCaseCode(short caseCode) const {
    return caseCode;
}
bool CWaerme::IsUnterdruck() const {
    return true;
}
int CWaerme::GetBrennerGruppe() const {
    return 1;
}
bool CWaerme::IsSaugerGruppe() const {
    return false;
}
int CWaerme::GetFeuerstaettenCode() const {
    return 99;
}
double CWaerme::GetMassenstrom(int) const {
    return 0.0;
}
int CWaerme::GetBrstAtmo() const {
    return Brennstoff().nAtmo;
}
void CWaerme::GetCaseResult(int, short, int *, int *, double *, double *, double *, double *, double *, int *,
                            int) {}
int CWaerme::GetNextCaseResult(int *, short, int *, int *, double *, double *, double *, double *, double *,
                               int *, int) {
    return 0;
}
bool CWaerme::GetCaseValue(int, int, int, double *) const {
    return false;
}
double CWaerme::FindCaseValue(int) const {
    return 0.0;
}
void CWaerme::ResetCaseFlags(int) {}
void CWaerme::SetCaseMark(unsigned char, int) {}
double CWaerme::ClampToUeberdruck(int, int, double) {
    return 0.0;
}
void CWaerme::AddAirMassenstrom(int, int, double *, double *) {}
double CWaerme::EvalDruckKennlinie(int, int, double) {
    return 0.0;
}
// False means no solution, and the reference argument still holds what the caller put in.
bool CWaerme::SolveMassenstrom(int, double, double &) {
    return false;
}
// -1 is no valid index, the same marker as in m_LetzterFall; test it before using the result to
// reach an iteration. FindMinResidualIndex follows the same rule.
int CWaerme::SelectBestIteration(bool) {
    return -1;
}
void CWaerme::UpdateMassenstromEstimate(short, int) {}
int CWaerme::FindMinResidualIndex() const {
    return -1;
}
void CWaerme::BalancePressures(double *, double *, double *, double *, double, double, double, double, double,
                               double, double) {}
void CWaerme::ReadFromWaermeDB(CWaermeDBTable &) {}
bool CWaerme::FindInWaermeDB(CWaermeDBTable &) {
    return false;
}
bool CWaerme::CopyKeyAndFind(const CWaerme &, CWaermeDBTable &) {
    return false;
}
// The year comes back as entered: "98" stays "98".
CString CWaerme::CompleteYear(const CString &year) {
    return year;
}

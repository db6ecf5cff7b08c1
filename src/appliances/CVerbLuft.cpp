/*
 * Keeps the limits of the air duct's values, shared by all objects, and a link to the owning
 * CAufBauE. Construction, assignment and Clone run through CopyFrom, the one place where copying
 * is decided; calculations and edits return zero.
 */
#include "appliances/CVerbLuft.h"

double CVerbLuft::s_dLmin = 0.1, CVerbLuft::s_dLmax = 50.0, CVerbLuft::s_dDhmin = 0.05,
       CVerbLuft::s_dDhmax = 2.0, CVerbLuft::s_drmin = 0.0005, CVerbLuft::s_drmax = 0.005,
       CVerbLuft::s_dTlmin = 0.0, CVerbLuft::s_dTlmax = 30.0;
unsigned short CVerbLuft::s_nUnitL = 0, CVerbLuft::s_nUnitD = 0, CVerbLuft::s_nUnitR = 0,
               CVerbLuft::s_nUnitT = 0;

CVerbLuft::CVerbLuft(CAufBauE *owner) {
    SetOwner(owner);
}
// The bases are default constructed and everything else is left to CopyFrom. The owner is not
// taken over from the other object, so a copy that needs one must get it through SetOwner.
CVerbLuft::CVerbLuft(const CVerbLuft &other) : CObject(), IVerbLuft() {
    CopyFrom(other);
}
CVerbLuft &CVerbLuft::operator=(const CVerbLuft &other) {
    CopyFrom(other);
    return *this;
}
CVerbLuft::~CVerbLuft() = default;
void CVerbLuft::Serialize(CArchive &) {}
void CVerbLuft::CopyFrom(const CVerbLuft &) {}
bool CVerbLuft::operator==(const CVerbLuft &) const {
    return true;
}
std::unique_ptr<IVerbLuft> CVerbLuft::Clone() const {
    return std::make_unique<CVerbLuft>(*this);
}
void CVerbLuft::CopyFrom(const IVerbLuft &) {}
bool CVerbLuft::IsEqual(const IVerbLuft &) const {
    return true;
}
double CVerbLuft::CalcFrictionFactor(double, double, int) {
    return 0.0;
}
double CVerbLuft::CalcPressureLoss(CAbgasZustand &, short, short, int, int) {
    return 0.0;
}
void CVerbLuft::ResetResults() {}
// False means that neither pointer was written to.
bool CVerbLuft::GetCaseFlow(int, double *, double *) const {
    return false;
}
// Stores the bare pointer without taking ownership; the owner has to outlive its use here.
void CVerbLuft::SetOwner(CAufBauE *owner) {
    m_pAufBauE = owner;
}
// The type of the third argument picks the overload: 1 selects the int version and 1.0 this one.
double CVerbLuft::CalcFrictionFactor(double, double, double) {
    return 0.0;
}
void CVerbLuft::ComputeCrossSection() {}
void CVerbLuft::AddOutputLines(int, int, CAusgabeListe &) {}
void CVerbLuft::ReadLimits() {}
void CVerbLuft::SetProposal(CWerte *) {}
void CVerbLuft::OnUnitChanged(CWerte *) {}
int CVerbLuft::OnValueEdited(CWerte *) {
    return 0;
}
int CVerbLuft::CheckLimits(CString *, CIdList *) {
    return 0;
}
int CVerbLuft::GetValueLines(int &, CString &, CString &, CString &, int, int) {
    return 0;
}
void CVerbLuft::SyncFromInterface() {}
void CVerbLuft::SyncToInterface() {}
void CVerbLuft::DefineValues() {}
void CVerbLuft::CopyDuct(const CVerbLuft &) {}

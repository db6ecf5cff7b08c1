/*
 * Supplies a room's draught value for the supply air from its stored m_Pl, while copying,
 * comparing, limit checks and archive handling answer with fixed results or leave their arguments
 * alone.
 */
#include "appliances/CAufRaum.h"

IMPLEMENT_SERIAL(CAufRaum, CObject, 1)

double CAufRaum::s_dPlmin = 0.0, CAufRaum::s_dPlmax = 100.0;
unsigned short CAufRaum::s_nPlUnit = 0;

CAufRaum::CAufRaum() {
    m_VerbLuft.m_nBildNr = 62;
}
CAufRaum::~CAufRaum() = default;
void CAufRaum::Serialize(CArchive &) {}
void CAufRaum::InsertTreeItems(CTreeCtrl *, HTREEITEM) {}
void CAufRaum::CreatePages(CPageList *, CWnd *) {}
void CAufRaum::ApplyDialog(CPageList *, CTreeCtrl *, HTREEITEM) {}
CAufRaum &CAufRaum::CopyFrom(const CAufRaum &) {
    return *this;
}
bool CAufRaum::operator==(const CAufRaum &) const {
    return true;
}
// The flue gas state and the CAufBauE argument have no influence; the result changes only when
// m_Pl does.
double CAufRaum::GetFoerderdruckZuluft(CAbgasZustand &, CAufBauE *) {
    return m_Pl.GetValue();
}
void CAufRaum::SetDefaultVerbLuft() {}
void CAufRaum::ImportFromText(const CString &) {}
void CAufRaum::AddOutputLines(int &, int, CAusgabeListe &) {}
void CAufRaum::ReadLimits() {}
void CAufRaum::SetProposal(CWerte *) {}
void CAufRaum::OnUnitChanged(CWerte *) {}
int CAufRaum::OnValueEdited(CWerte *) {
    return 0;
}
int CAufRaum::CheckLimits(CString *, CIdList *) {
    return 0;
}

// Hands back the reference from AddAusgabeZeile, so the caller can go on working with that same
// line.
CAusgabeZeile &AddNumberedOutputLine(CAusgabeListe &lines, int a, int b, int c, int kind) {
    return AddAusgabeZeile(lines, a, b, c, kind);
}

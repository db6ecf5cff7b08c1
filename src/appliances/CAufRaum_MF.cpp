/*
 * Answers the room queries with constants: a supply air draught of 0.0, equality for any pair, and
 * 0 from edits and limit checks. Nothing is read from or written to an archive, so storing and
 * loading leave the object as it is.
 */
#include "appliances/CAufRaum_MF.h"

IMPLEMENT_SERIAL(CAufRaum_MF, CObject, 1)

double CAufRaum_MF::s_dPlmin = 0.0, CAufRaum_MF::s_dPlmax = 100.0;
unsigned short CAufRaum_MF::s_nPlUnit = 0;

CAufRaum_MF::CAufRaum_MF() = default;
CAufRaum_MF::~CAufRaum_MF() = default;
void CAufRaum_MF::Serialize(CArchive &) {}
void CAufRaum_MF::CreatePages(CPageList *, CWnd *) {}
void CAufRaum_MF::ApplyDialog(CPageList *, CTreeCtrl *, HTREEITEM) {}
CAufRaum_MF &CAufRaum_MF::CopyFrom(const CAufRaum_MF &) {
    return *this;
}
bool CAufRaum_MF::operator==(const CAufRaum_MF &) const {
    return true;
}
double CAufRaum_MF::CalcFoerderdruckZuluft() {
    return 0.0;
}
void CAufRaum_MF::ReadLimits() {}
void CAufRaum_MF::SetProposal(CWerte *) {}
void CAufRaum_MF::OnUnitChanged(CWerte *) {}
int CAufRaum_MF::OnValueEdited(CWerte *) {
    return 0;
}
int CAufRaum_MF::CheckLimits(CString *, CIdList *) {
    return 0;
}

// The array keeps its size whatever numbers are passed.
void ResizeAufRaumMFArray(CAufRaumMFArray &, int, int, int) {}

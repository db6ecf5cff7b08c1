/*
 * Treats any two rooms as equal, copies nothing and accepts edits with 1.
 */
#include "appliances/CRaum.h"

CRaum::CRaum() = default;
void CRaum::CopyFrom(const CRaum &) {}
bool CRaum::operator==(const CRaum &) const {
    return true;
}
void CRaum::Serialize(CArchive &) {}
int CRaum::OnValueEdited(CWerte *) {
    return 1;
}
int CRaum::CheckLimits(CString *, CIdList *) {
    return 0;
}

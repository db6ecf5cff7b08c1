#pragma once
// What the split source files of the structure builders share.

#include "components/CSchorn.h"
#include "document/COrvalinDoc.h"
#include "document/CStructureBuilder.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/Exceptions.h"

// Multiple occupancy: the elements before the build; their data go over to the new ones by
// position.
struct CStructureBuilder::COldElements {
    CTypedObArray<CWaerme> wrz;
    CTypedObArray<CVerb> verb;
    CTypedObArray<CSchorn> schorn;
    CAufRaumMFArray raum;
};

namespace orv::structure {

// The input status of a checked component that a change touched.
constexpr int kNeuPruefen = 3;

// An element the make-up promises: an index outside the array is the framework's
// invalid-argument error.
template <class T> T *At(const CTypedObArray<T> &array, int i) {
    T *p = array.GetAtOrNull(i);
    if (!p)
        throw CInvalidArgException();
    return p;
}

// The top attachment's outdoor length is its whole length, set by the program as its page
// proposes it. Left at 0 beside a share of 100 %, the section would count among those that
// stand indoors, and its ambient temperature would not drop below 15 °C.
inline void OutdoorsWholeLength(CSchorn &s) {
    s.m_LFrei.SetValue(s.m_L.GetValue());
    s.m_LFrei.SetState(2);
}

} // namespace orv::structure

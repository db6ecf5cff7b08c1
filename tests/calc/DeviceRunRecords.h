#pragma once
// The chimney head's record of a single-occupancy run and the secondary-air device's set of it
// (its pressure-condition block), found by the run's case code; null where the run was not
// made (or made no set).

#include "components/CErgebnis.h"
#include "components/CNebWerte.h"
#include "components/CNebenLuft.h"
#include "document/COrvalinDoc.h"

namespace orvtest {

inline const CErgebnis *RunRecord(COrvalinDoc &doc, int code) {
    const int k = doc.SKopf().FindErgebnis(code);
    return k < 0 ? nullptr : doc.SKopf().m_Ergebnisse.GetAt(k);
}

inline const CNebWerte *DeviceSet(COrvalinDoc &doc, int code) {
    const int k = doc.SKopf().FindErgebnis(code);
    return k < 0 ? nullptr : doc.NebenLuft().GetWerteOhneBeharrung().GetAtOrNull(k);
}

} // namespace orvtest

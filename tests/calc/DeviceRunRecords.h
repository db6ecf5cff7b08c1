#pragma once
// The chimney head's record of a single-occupancy run and the secondary-air device's set of it
// (its pressure-condition block), found by the run's case code; null where the run was not
// made (or made no set).

#include "components/CErgebnis.h"
#include "components/CNebWerte.h"
#include "components/CNebenLuft.h"
#include "document/COrvalinDoc.h"
#include "model/CRechnen.h"

namespace orvtest {

inline const CErgebnis *RunRecord(COrvalinDoc &doc, int code) {
    const int k = doc.SKopf().FindErgebnis(code);
    return k < 0 ? nullptr : doc.SKopf().m_Ergebnisse.GetAt(k);
}

inline const CNebWerte *DeviceSet(COrvalinDoc &doc, int code) {
    const int k = doc.SKopf().FindErgebnis(code);
    return k < 0 ? nullptr : doc.NebenLuft().GetWerteOhneBeharrung().GetAtOrNull(k);
}

// What the flue gas gains by slowing down from the component right below a junction (area
// aBelow, its record of the run with the gas's density and velocity at its outlet) into the
// junction's area aJ: rho w² / 2 less rho (w aBelow / aJ)² / 2. The section behind the junction
// starts at aJ, so the appliance below keeps this in the runs of the largest draught.
inline double GainIntoJunction(double rho, double w, double aBelow, double aJ) {
    const double wJ = w * aBelow / aJ;
    return rho * (w * w - wJ * wJ) / 2.0;
}

// The same behind the connecting piece's last section (a device above its entry into the
// chimney), in the run of the code.
inline double GainIntoChimney(COrvalinDoc &doc, int code) {
    const CRohr &piece = *doc.Verb().GetAt(doc.Verb().GetSize() - 1);
    const CRechnen &r = *piece.GetRechnenS(doc.SKopf().FindErgebnis(code));
    return GainIntoJunction(r.m_RhoA.GetValue(), r.m_WA.GetValue(), piece.m_A.GetValue(),
                            doc.Schorn().GetAt(0)->m_A.GetValue());
}

} // namespace orvtest

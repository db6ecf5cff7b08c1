#pragma once
// What the tests of runs with fans set up and read alike: a shared chimney turned into a
// flue-gas/exhaust-air system with the same valves everywhere, and the largest lack of draught
// the run's records list.

#include <algorithm>

#include "appliances/CWaerme.h"
#include "components/CAbluftVentil.h"
#include "components/CSchorn.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CRechnen.h"

namespace orvtest {

// Flue gas with exhaust air; no valve type ships, so the valves are given as a type of a list
// gives them: both valves of every section with ζ and diameter d.
inline void GiveEveryValve(COrvalinDoc &doc, double zeta, double d) {
    doc.AufBauE().m_AbgasAbluft.SetValue(1);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CAbluftVentil &v = doc.Schorn().GetAt(i)->m_AbluftVentile;
        v.m_Zeta1.SetValue(zeta);
        v.m_Zeta2.SetValue(zeta);
        v.m_Durchmesser1.SetValue(d);
        v.m_Durchmesser2.SetValue(d);
    }
}

// The largest lack of draught of any appliance in any case of a run with fans, as its records
// list it: the demand against the draught the chimney gives alone at the flow the fan holds.
inline double LargestLackOfDraught(const COrvalinDoc &doc) {
    double lack = 0.0;
    for (const auto &w : doc.Waerme())
        for (int i = 0; i < w->GetFaelle(0).GetSize(); ++i)
            if (const CRechnen *r = w->GetFaelle(0).GetAtOrNull(i))
                if (r->m_nFlag && r->m_Massenstrom > 0.0)
                    lack = std::max(lack, r->m_dDruck2 - r->m_dDruck3);
    return lack;
}

} // namespace orvtest

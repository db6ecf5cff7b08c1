#include "calc/CDruckVerH.h"

#include "resources/StringTable.h"

std::vector<CDruckVerHState> CDruckVerH::States(const CDruckVerHInput &in) {
    std::vector<CDruckVerHState> out;
    out.push_back({LoadStringId(10077), in.allFull});
    if (in.allMin >= 0)
        out.push_back({LoadStringId(10078), in.allMin});
    // The states of the heat generators working alone follow one another in their order, one
    // for each that the make-up lets work alone; the stored index is that of the last one
    // listed, and each earlier one's lies as many states before as heat generators worked
    // alone after it up to that one.
    auto single = [&](int last, unsigned textId, bool CDruckVerHWrz::*alone, bool minimum) {
        auto listed = [&](const CDruckVerHWrz &w) {
            return w.*alone && (!minimum || (w.partLoad && !w.einstellwert));
        };
        int anchor = static_cast<int>(in.wrz.size()) - 1;
        while (anchor >= 0 && !listed(in.wrz[static_cast<size_t>(anchor)]))
            --anchor;
        for (int i = 0; i <= anchor; ++i) {
            const CDruckVerHWrz &w = in.wrz[static_cast<size_t>(i)];
            if (!listed(w))
                continue;
            int index = last;
            for (int j = i + 1; j <= anchor; ++j)
                index -= in.wrz[static_cast<size_t>(j)].*alone ? 1 : 0;
            CString t;
            t.Format(LoadStringId(textId).c_str(), w.pairFirst, w.pairSecond);
            out.push_back({t, index});
        }
    };
    if (in.lastSingleFull >= 0)
        single(in.lastSingleFull, 10079, &CDruckVerHWrz::aloneFull, false);
    if (in.lastSingleMin >= 0)
        single(in.lastSingleMin, 10080, &CDruckVerHWrz::aloneMin, true);
    return out;
}

std::vector<CDruckVerHRow> CDruckVerH::Rows(const CDruckVerHInput &in, int caseIndex) {
    std::vector<CDruckVerHRow> rows;
    if (caseIndex < 0)
        return rows;
    for (int i = static_cast<int>(in.wrz.size()) - 1; i >= 0; --i) {
        const CDruckVerHWrz &w = in.wrz[i];
        // a state the heat generator has no record of shows it as out of operation at 0 Pa
        const bool on = caseIndex < static_cast<int>(w.inOperation.size()) && w.inOperation[caseIndex];
        const double p = caseIndex < static_cast<int>(w.pressure.size()) ? w.pressure[caseIndex] : 0.0;
        CDruckVerHRow r;
        r.position = CString::Formatted("%d.%d", w.pairFirst, w.pairSecond);
        r.pressure = w.shutOff && !on ? CString("-") : LoadStringId(p >= 0.0 ? 10829 : 10349);
        r.inOperation = LoadStringId(on ? 252 : 253);
        r.shutOff = LoadStringId(w.shutOff ? 252 : 253);
        rows.push_back(r);
    }
    return rows;
}

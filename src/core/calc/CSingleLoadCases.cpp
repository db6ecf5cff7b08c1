#include "calc/CSingleLoadCases.h"

#include <cmath>

#include "model/CalcContext.h"
#include "values/NumericFunctions.h"

namespace {

// S_E = S_H = 1.0 while a case of the largest draught runs; the basic data's own factors
// again on every way out of it, also when a component gives up with an exception.
class CMaxDraughtFactors {
public:
    CMaxDraughtFactors(ISinglePassHost &host, short code)
        : m_host(host), m_on((static_cast<unsigned short>(code) & LF_MAX_UNTERDRUCK) != 0) {
        if (m_on)
            m_host.SetMaxDraughtFactors(true);
    }
    ~CMaxDraughtFactors() {
        if (m_on)
            m_host.SetMaxDraughtFactors(false);
    }
    CMaxDraughtFactors(const CMaxDraughtFactors &) = delete;
    CMaxDraughtFactors &operator=(const CMaxDraughtFactors &) = delete;

private:
    ISinglePassHost &m_host;
    bool m_on;
};

} // namespace

bool CSingleLoadCases::Run() {
    const bool fan = m_host.FanDesign();
    m_host.SelectAirCase(0);
    m_host.SetStartValues(false);
    g_Lastfall = fan ? (LF_VOLLLAST | LF_SAUGER) : LF_VOLLLAST;
    g_Lauf = -1;
    if (!m_host.Iterate())
        return false;
    g_Lauf = 0;
    if (fan)
        return true;

    const bool maxUnterdruck = m_host.HasMaxUnterdruck();
    const int fullLoadRun = 0;
    int fullLoadMaxRun = -1, partLoadMaxRun = -1;
    auto runCase = [&](int airCase, bool partLoad, short code) {
        m_host.SelectAirCase(airCase);
        m_host.SetStartValues(partLoad);
        ++g_Lauf;
        g_Lastfall = code;
        const CMaxDraughtFactors factors(m_host, code);
        return m_host.Iterate();
    };
    if (maxUnterdruck) {
        if (!runCase(2, false, LF_VOLLLAST | LF_MAX_UNTERDRUCK))
            return false;
        fullLoadMaxRun = g_Lauf;
    }

    const bool partLoad = m_host.HasPartLoad();
    int partLoadRun = -1;
    if (partLoad) {
        if (!runCase(0, true, LF_TEILLAST))
            return false;
        partLoadRun = g_Lauf;
        if (maxUnterdruck) {
            if (!runCase(2, true, LF_TEILLAST | LF_MAX_UNTERDRUCK))
                return false;
            partLoadMaxRun = g_Lauf;
        }
    }

    const int kind = m_host.SecondaryAirKind();
    if (kind == NL_NEBENLUFT) {
        // A device has one setting for every run with it: at least what the appliance needs at
        // it in the normal run of either load, with the air the device takes in. Both loads are
        // walked once without secondary air before the first run opens it (the device notes
        // what reaches it); the walks leave no record.
        auto need = [&](short code) {
            m_host.NoteOwnSupply(code);
            m_host.SelectAirCase(1);
            ++g_Lauf;
            g_Lastfall = code;
            m_host.WalkChain();
            m_host.DeleteLastCaseTree();
            --g_Lauf;
        };
        need(LF_VOLLLAST);
        if (partLoad)
            need(LF_TEILLAST);
    }
    if (kind == NL_ABGAS_ABLUFT) {
        // The opening passes a room-sealed appliance's own supply on top of its need in a normal
        // run: it learns that supply from each load's run without exhaust air, before the first
        // run lets any in.
        m_host.NoteOwnSupply(LF_VOLLLAST);
        if (partLoad)
            m_host.NoteOwnSupply(LF_TEILLAST);
    }
    if (kind != NL_KEINE) {
        // Each case with secondary air is balanced from the case of the same load and air
        // without it (its base). With exhaust air or a draught diverter it replaces its base:
        // its record takes the base's place, so the next balance still finds its own base.
        auto balance = [&](int airCase, short code, int base) {
            m_host.SelectAirCase(airCase);
            ++g_Lauf;
            g_Lastfall = code;
            const CMaxDraughtFactors factors(m_host, code);
            BalanceWrzPressure(kind, base);
        };
        balance(1, LF_VOLLLAST | LF_NEBENLUFT, fullLoadRun);
        if (maxUnterdruck)
            balance(2, LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK, fullLoadMaxRun);
        if (partLoad) {
            balance(1, LF_TEILLAST | LF_NEBENLUFT, partLoadRun);
            if (maxUnterdruck)
                balance(2, LF_TEILLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK, partLoadMaxRun);
        }
    }
    m_host.Merge();
    m_host.Designations();
    return true;
}

bool CSingleLoadCases::BalanceWrzPressure(int kind, int baseCase) {
    // the base case lacks draught: the device draws no air
    const CDraughtPoint before = m_host.Record(baseCase);
    if (before.pz < before.pze) {
        --g_Lauf;
        return false;
    }
    const short code = g_Lastfall;
    g_Lastfall = static_cast<short>(code & ~LF_NEBENLUFT);
    const CDraughtPoint first = m_host.WalkChain();
    g_Lastfall = code;
    const double x0 = first.x0;

    // The surplus f = Pz - Pze as a function of the device's flow v. At v = 0 it is the
    // surplus without secondary air; a device with a surplus draws air until f = 0. The
    // secant steps are kept inside a bracket: lo, the largest flow known to leave a surplus,
    // and hi, the smallest known to leave none. A step outside it (a first step that comes out
    // negative because a small flow raises the surplus a little) is replaced by drawing more
    // air while no hi is known, else by the bracket's own secant.
    // (hi = 0: none known yet.) Without a surplus at v = 0 the device stays closed.
    double v0 = 0.0, f0 = first.pz - first.pze;
    double lo = 0.0, fLo = f0, hi = 0.0, fHi = 0.0;
    const bool noSurplus = f0 <= 0.0;
    bool balanced = false;
    if (noSurplus)
        m_host.SetSecondaryFlow(0.0);
    for (int walk = 1; walk <= kMaxBalanceWalks && !noSurplus; ++walk) {
        // the flow the walk used (the device starts every case at 1 % of the flue gas)
        const CDraughtPoint p = m_host.WalkChain();
        const double v = m_host.GetSecondaryFlow();
        const double f = p.pz - p.pze;
        if (std::fabs(RoundTo(f, 100.0)) <= 0.01) {
            m_host.SetRecordPzToPze(g_Lauf);
            balanced = true;
            break;
        }
        if (walk == kMaxBalanceWalks)
            break;
        if (f > 0.0 && v >= lo) {
            lo = v;
            fLo = f;
        } else if (f <= 0.0 && (hi == 0.0 || v < hi)) {
            hi = v;
            fHi = f;
        }
        double next = v - f * (v - v0) / (f - f0);
        const bool inside = std::isfinite(next) && next > lo && (hi == 0.0 || next < hi);
        if (!inside) {
            if (hi > 0.0)
                next = lo - fLo * (hi - lo) / (fHi - fLo);
            else
                next = lo > 0.0 ? 2.0 * lo : 0.01 * x0;
        }
        m_host.SetSecondaryFlow(next);
        v0 = v;
        f0 = f;
    }
    // A device whose every flow leaves the chimney short of what it needs to open (its set
    // pressure and the supply air) stays shut: the surplus without secondary air does not
    // reach down to a flow of nothing, and the walks only drew less and less air. It lets in
    // none, and the run without it is judged.
    if (!noSurplus && !balanced && lo == 0.0)
        m_host.SetSecondaryFlow(0.0);
    if (!(m_host.GetSecondaryFlow() > 0.0)) {
        m_host.DeleteLastCaseTree();
        --g_Lauf;
        return true;
    }
    // The balance holds the chimney's draught at what the device needs, which says nothing
    // about what the appliance gets behind it: the run of the largest draught is judged on its
    // outlet, and so is a normal run of an appliance whose supply is not the device's room.
    if (kind == NL_NEBENLUFT)
        m_host.JudgeDraughtBehindDevice(g_Lauf);
    if (kind == NL_ABGAS_ABLUFT || kind == NL_STROEMSICHERUNG) {
        m_host.JudgeDraughtBelowOpening(g_Lauf);
        m_host.DeleteCaseTree(baseCase);
        --g_Lauf;
    }
    return true;
}

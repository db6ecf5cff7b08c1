/*
 * Joins a branch and the main line of a chimney system in one junction component. Calculate merges
 * the two flue gas states into m_Abgas, through MixStreams and, for one kind of branch, after
 * RepeatSubTree has iterated the branch until its air temperature suits the main line.
 * CheckPressureTree later walks the branch first and the continuing line second, both from the
 * same saved pressure sum. Returned states point to m_Abgas, which the next call overwrites, so a
 * caller that needs one longer has to copy it.
 */
#include "components/CAbzweige.h"

#include <cmath>

#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "settings/DocQuery.h"

IMPLEMENT_DYNCREATE(CAbzweige, CModul)

namespace {

// The block a state's own temperature-pass flag chooses.
const CAbgasBlock &Block(const CAbgasZustand &s) {
    return s.m_Abzweig.m_nMFTemperaturLauf ? s.m_Temp : s.m_Druck;
}

// A stream's share of the mass flow left after condensation.
double Kondensiert(const CAbgasBlock &b, const CAbgasZustand &s) {
    // A condensed flow of 0 or less counts as not set, and the full mass flow is used. With 0 at a
    // flow of 0.02 and 0.009 from the other stream, Calculate adds up 0.029.
    return b.m_dMassenstromK > 0.0 ? b.m_dMassenstromK : s.m_dMassenstrom1;
}

double AbzweigFinite(double v) {
    return CCalcExeption::CheckFinite(v, "CAbzweige");
}

} // namespace

// ---------------------------------------------------------------- joining the streams

CAbgasZustand *CAbzweige::Calculate(const CAbgasZustand *in, short, short runIndex,
                                    const CAbgasZustand *other, int flag) {
    if (!in)
        throw MakeCalcExeption();
    // copies: the repetition below recalculates the component that owns *in
    const CAbgasZustand branch = *in;
    m_Abgas.Reset();
    // The result starts as a copy of the branch, so whatever is not overwritten below, such as the
    // temperature pass flag, comes from the branch.
    m_Abgas.CopyFrom(branch);
    CAbgasZustand L = branch;
    if (!other || !IsMultiOccupancy())
        return &m_Abgas;
    const CAbgasZustand main = *other;

    // With one stream idle there is nothing to mix, and the result is the other stream unchanged.
    // When both are idle the main line's state is returned.
    if (main.m_dMassenstrom1 == 0.0 || branch.m_dMassenstrom1 == 0.0) {
        if (branch.m_dMassenstrom1 == 0.0)
            m_Abgas.CopyFrom(main);
        return &m_Abgas;
    }

    // The air temperature behind the junction; it stays 0 when no component follows.
    double c = 0.0;
    if (m_pNext) {
        if (m_pBranch && m_pBranch->GetBauart() == 3) {
            // an air-flue branch with counter flow: its air must arrive as warm as the main line's
            const double target = Block(main).m_dTL;
            // The returned state belongs to the branch, so it is copied into L at once. L then
            // takes the place of the branch in the mixing below.
            L = *RepeatSubTree(target, flag, branch.m_Abzweig.m_nMFTemperaturLauf != 0, runIndex);
            c = target;
        } else if (GetModulKind(m_pBranch) == MK_WAERME) {
            c = Block(main).m_dTL;
        } else {
            c = Block(branch).m_dTL;
        }
    }

    m_Abgas.m_dMassenstrom1 = branch.m_dMassenstrom1 + main.m_dMassenstrom1;
    if (m_Abgas.m_dMassenstrom1 == 0.0)
        return &m_Abgas;

    m_Abgas.m_Abzweig.m_nGeraetInBetrieb = 1;
    m_Abgas.m_dMassenstromL = main.m_dMassenstromL + branch.m_dMassenstromL;
    m_Abgas.m_Temp.m_dTL = c;
    m_Abgas.m_Druck.m_dTL = c;
    m_Abgas.m_Temp.m_dMassenstromK = Kondensiert(main.m_Temp, main) + Kondensiert(branch.m_Temp, branch);
    m_Abgas.m_Druck.m_dMassenstromK = Kondensiert(main.m_Druck, main) + Kondensiert(branch.m_Druck, branch);

    const bool temp = m_Abgas.m_Abzweig.m_nMFTemperaturLauf != 0;
    auto pick = [temp](CAbgasZustand &s) -> CAbgasBlock & { return temp ? s.m_Temp : s.m_Druck; };
    CAbgasZustand mainCopy = main;
    // Just the block of the running pass is mixed; the air temperature and condensed flows above
    // were set for both.
    MixStreams(&pick(m_Abgas), &pick(mainCopy), &pick(L), main.m_dMassenstrom1, L.m_dMassenstrom1);
    return &m_Abgas;
}

void CAbzweige::MixStreams(CAbgasBlock *out, const CAbgasBlock *a, const CAbgasBlock *b, double ma,
                           double mb) {
    if (!out || !a || !b)
        return;
    // Weighted by heat capacity flow. With equal specific heats, 0.02 kg/s at 160 °C and 0.01 kg/s
    // at 100 °C give 140 °C. Two streams without flow would give 0/0, which AbzweigFinite rejects.
    const double T =
        AbzweigFinite((a->m_dCp * ma * a->m_dT + b->m_dCp * mb * b->m_dT) / (a->m_dCp * ma + b->m_dCp * mb));
    // Mass times gas constant is proportional to volume, and the last factor keeps the dry part,
    // to which the CO2 content refers. For equal volumes with 10 and 0 percent water and 10 and 0
    // percent CO2 the weights are 90 to 100, giving about 4.74 percent CO2.
    const double wa = ma * a->m_dR * (100.0 - a->m_dSigmaH2O);
    const double wb = mb * b->m_dR * (100.0 - b->m_dSigmaH2O);
    const double CO2 = AbzweigFinite((wa * a->m_dSigmaCO2 + wb * b->m_dSigmaCO2) / (wa + wb));
    const double H2O = AbzweigFinite((ma * a->m_dR * a->m_dSigmaH2O + mb * b->m_dR * b->m_dSigmaH2O) /
                                     (ma * a->m_dR + mb * b->m_dR));
    const double R = AbzweigFinite((ma * a->m_dR + mb * b->m_dR) / (ma + mb));
    // Preset with the old coefficients, which remain when the mixture has no CO2 to divide by. Two
    // identical streams give their own coefficients back, a quick test for changes to the formula.
    double fc[4] = {out->m_dFc0, out->m_dFc1, out->m_dFc2, out->m_dFc3};
    if (CO2 != 0.0) {
        const double Fa = 1.0 + a->m_dFc3 * a->m_dSigmaCO2;
        const double Fb = 1.0 + b->m_dFc3 * b->m_dSigmaCO2;
        const double fa[4] = {a->m_dFc0, a->m_dFc1, a->m_dFc2, a->m_dFc3};
        const double fb[4] = {b->m_dFc0, b->m_dFc1, b->m_dFc2, b->m_dFc3};
        const double nenner = ma / Fa + mb / Fb;
        for (int k = 0; k < 4; ++k)
            fc[k] = AbzweigFinite((a->m_dSigmaCO2 * ma * fa[k] / Fa + b->m_dSigmaCO2 * mb * fb[k] / Fb) /
                                  nenner / CO2);
    }
    // Written after all values are calculated, so out may be the same block as a or b.
    out->m_dT = T;
    out->m_dSigmaCO2 = CO2;
    out->m_dSigmaH2O = H2O;
    out->m_dR = R;
    out->m_dFc0 = fc[0];
    out->m_dFc1 = fc[1];
    out->m_dFc2 = fc[2];
    out->m_dFc3 = fc[3];
}

// Searches the entry value x for which the branch delivers air at the target temperature. The
// guess reaches the subtree through DocQuery, not as an argument, so it has to be stored before
// each CalculateTree.
CAbgasZustand *CAbzweige::RepeatSubTree(double target, int flag, bool temperaturePass, int runIndex) {
    if (!m_pBranch)
        throw MakeCalcExeption();
    double tEin = 0.0, tAus = 0.0;
    m_pBranch->GetTemperatures(runIndex, temperaturePass, &tEin, &tAus);
    // The search starts at half the branch's outlet temperature, for example at 9 for an outlet of
    // 18.
    double x = tAus / 2.0;
    DocQuery::SetIterValue(temperaturePass ? 1 : 2, x);
    double xPrev = 0.0, rPrev = 0.0, delta = 0.01, tol = 0.1;
    int n = 0;
    bool stop = false, weiter = false;
    StartSecant();
    m_nWiederholungen = 0;
    m_bKonvergiert = false;
    CAbgasZustand *result = nullptr;
    do {
        ++m_nWiederholungen;
        result = m_pBranch->CalculateTree(flag);
        if (!result)
            throw MakeCalcExeption();
        const bool temp = result->m_Abzweig.m_nMFTemperaturLauf != 0;
        const double tl = (temp ? result->m_Temp : result->m_Druck).m_dTL;
        const bool ok = (temp ? result->m_bTempOk : result->m_bDruckOk) != 0;
        weiter = IterateSecant(stop, tl - target, x, xPrev, rPrev, ok, n, delta, tol, true);
        // Converged means that the iteration neither wants another step nor was stopped. Running
        // into kMaxWiederholungen leaves weiter set and therefore counts as a failure.
        m_bKonvergiert = !weiter && !stop;
        DocQuery::SetIterValue(temp ? 1 : 2, x);
    } while (weiter && !stop && m_nWiederholungen < kMaxWiederholungen);
    if (!m_bKonvergiert) {
        // an unconverged branch would be mixed in as if its air matched the main line
        CCalcExeption e = MakeCalcExeption();
        e.m_bNichtKonvergiert = 1;
        throw e;
    }
    return result;
}

// ---------------------------------------------------------------- pressure walk

CAbgasZustand *CAbzweige::CheckPressure(const CAbgasZustand *in, short, short, int) {
    if (!in)
        return nullptr;
    m_Abgas.CopyFrom(*in);
    // Kept for CheckPressureTree, which puts this sum back after the branch walk. The two
    // connector sums start again from 0 in the copy.
    m_dDruckGespeichert = in->m_dDruck[DS_SUMME_SCHORN];
    m_Abgas.m_dDruck[DS_SUMME_VERB] = 0.0;
    m_Abgas.m_dDruck[DS_SUMME_LUFT_VERB] = 0.0;
    return &m_Abgas;
}

void CAbzweige::FillBranchFlowValues(CAbgasZustand &s) const {
    CAbzweigDaten &j = s.m_Abzweig;
    // Needs a branch; both calls in CheckPressureTree test for one first.
    m_pBranch->GetFlowValues(&j.m_dMassenstromAbzweig, &j.m_dFlaecheAbzweig, &j.m_dLuftFlaecheAbzweig,
                             &j.m_dLuftMassenstromAbzweig, j.m_nMFTemperaturLauf != 0);
}

CAbgasZustand *CAbzweige::CheckPressureTree(const CAbgasZustand *in, int flag) {
    PumpMessages();
    double w = 0.0, rho = 0.0;
    if (m_pBranch && in) {
        // the passage is calculated with the velocity and density from above the junction
        w = in->m_Abzweig.m_dW;
        rho = in->m_Abzweig.m_dRho;
    }
    CAbgasZustand *R = CheckPressure(in, g_Lastfall, g_Lauf, flag);
    if (!R)
        return nullptr;
    bool branchWalked = false;
    double branchVerb = 0.0;
    if (m_pBranch) {
        // The branch is walked with the junction marked as AB_ABZWEIG, the continuing line further
        // down as AB_DURCHGANG, so each side can tell which way it leaves.
        FillBranchFlowValues(*R);
        R->m_Abzweig.m_nArt = AB_ABZWEIG;
        const CAbgasZustand *s = m_pBranch->CheckPressureTree(R, flag);
        if (!s)
            s = R;
        R->m_nAlleErfuellt = (R->m_nAlleErfuellt && s->m_nAlleErfuellt) ? 1 : 0;
        // Read out now, because the walk along the continuing line may change the state before the
        // sum is needed at the end.
        branchVerb = s->m_dDruck[DS_SUMME_VERB];
        branchWalked = true;
    }
    // Without this the continuing line would start from a pressure sum that the branch walk may
    // have changed.
    R->m_dDruck[DS_SUMME_SCHORN] = m_dDruckGespeichert;
    R->m_Abzweig.m_nArt = AB_KEINE;
    if (m_pNext) {
        if (m_pBranch)
            FillBranchFlowValues(*R);
        R->m_Abzweig.m_nArt = AB_DURCHGANG;
        R->m_Abzweig.m_dW = w;
        R->m_Abzweig.m_dRho = rho;
        const CAbgasZustand *q = m_pNext->CheckPressureTree(R, flag);
        if (!q)
            q = R;
        // One unmet condition on either side is enough to make the whole junction count as unmet.
        R->m_nAlleErfuellt = (R->m_nAlleErfuellt && q->m_nAlleErfuellt) ? 1 : 0;
    }
    if (branchWalked)
        R->m_dDruck[DS_SUMME_VERB] = branchVerb;
    return R;
}

// ---------------------------------------------------------------- queries along both links

void CAbzweige::GetRoomPressure(double *pressure, int *room, int runIndex) {
    double p1 = pressure ? *pressure : 0.0;
    int r1 = room ? *room : 0;
    if (m_pBranch)
        m_pBranch->GetRoomPressure(&p1, &r1, runIndex);
    double p = p1;
    int r = r1;
    if (GetModulKind(m_pNext) == MK_VERB) {
        double p2 = pressure ? *pressure : 0.0;
        int r2 = room ? *room : 0;
        m_pNext->GetRoomPressure(&p2, &r2, runIndex);
        // Two different rooms add their pressures and the room becomes -1: 4 in room 1 and 3 in
        // room 2 give 7. For the same room the branch's value stands alone, so its pressure is not
        // counted twice.
        if (r2 != r1) {
            p = p1 + p2;
            r = -1;
        }
    }
    if (pressure)
        *pressure = p;
    if (room)
        *room = r;
}

void CAbzweige::ExportTags(CString &text, int flag) {
    // The branch is written before the closing tag and the continuing line after it. Both are
    // called with flag 0, so a junction reached directly through them does not add a closing tag
    // of its own.
    if (m_pBranch)
        m_pBranch->ExportTags(text, 0);
    if (flag && IsMultiOccupancy() && GetModulKind(m_pNext) != MK_VERB)
        text += "</ABSCHNITT>";
    if (m_pNext)
        m_pNext->ExportTags(text, 0);
}

bool CAbzweige::IsBranchVerb() const {
    return GetModulKind(m_pBranch) == MK_VERB;
}

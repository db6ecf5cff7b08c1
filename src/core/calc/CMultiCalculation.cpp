/*
 * Calculates an installation with several heat generators. CalculateMulti sets up the document and
 * start values, then calls RunCandidate once, or once per cross-section when optimising.
 * RunCandidate hands a snapshot of the inputs to CDriverMF, whose cases come back through
 * IterateCase; IterateMultiCase leaves the cycles of a case to CIterMF, which works on Walk,
 * SecantStep and CheckBalance. The globals g_Lauf and g_Lastfall tell the components which record
 * and load apply, so SetRunIndex must precede an iteration. Results stay in the document and its
 * head, and a refused run leaves by throwing the int 3.
 */
#include "calc/CMultiCalculation.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "calc/CInputCheck.h"
#include "calc/COpti_M.h"
#include "calc/CSingleCalculation.h"
#include "calc/CSingleIteration.h"
#include "calc/CStartQuerschnitt.h"
#include "calc/CalcCommand.h"
#include "components/CAbzweige.h"
#include "components/CErgebnis_MF.h"
#include "components/CHosenSt.h"
#include "components/CUeberStroem.h"
#include "document/COrvalinDoc.h"
#include "model/CGrunddaten.h"
#include "model/CRechnen.h"
#include "model/CalcContext.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/BrstTabelle.h"
#include "values/DecimalSeparator.h"
#include "values/ProgramGlobals.h"
#include "values/SafeFormat.h"

namespace {

// Stays empty until SetProgressViewFactory is called. CalculateMulti tests it before use, so a run
// without a factory simply has no view and skips the wait for the sketch.
CMultiCalculation::ProgressViewFactory g_viewFactory;
// set by the project view at the end of drawing its sketch
bool g_bSketchDrawn = false;

// The reference points into the given CAufBauE and lives no longer than it. MATRIX_MAXUD and any
// value without its own case end in the default.
const CBelegTabelle &MatrixOf(const CAufBauE &a, EMatrixMF m) {
    switch (m) {
    case MATRIX_ALL_FULL:
        return a.m_TabVollAlle;
    case MATRIX_ALL_PART:
        return a.m_TabTeilAlle;
    case MATRIX_SINGLE_FULL:
        return a.m_TabVollEinzel;
    case MATRIX_SINGLE_PART:
        return a.m_TabTeilEinzel;
    case MATRIX_TEMPERATURE:
        return a.m_TabTemperatur;
    default:
        return a.m_TabMaxUnterdruck;
    }
}

// Both passes of the largest negative pressure, full and part load, share one matrix through the
// default branch.
EMatrixMF MatrixOfPass(EPassMF p) {
    switch (p) {
    case PASS_ALL_FULL:
        return MATRIX_ALL_FULL;
    case PASS_ALL_PART:
        return MATRIX_ALL_PART;
    case PASS_SINGLE_FULL:
        return MATRIX_SINGLE_FULL;
    case PASS_SINGLE_PART:
        return MATRIX_SINGLE_PART;
    case PASS_TEMPERATURE:
        return MATRIX_TEMPERATURE;
    default:
        return MATRIX_MAXUD;
    }
}

// "... nicht berechnet: nicht jede Feuerstätte hat einen Platz in der Belegungstabelle ..."
constexpr unsigned kTextOhnePlatz = 29303;
// "... nicht berechnet: nicht jede Feuerstätte wurde in einem Betriebsfall beurteilt ..."
constexpr unsigned kTextNichtBeurteilt = 29304;

// Part load counts only when m_Teillast is set and m_Einstellwert is zero: 1 and 0 give true, 1
// and 1 give false, and the appliance then keeps its full-load flow in the estimates that ask
// here.
bool PartLoadOn(const CWaerme &w) {
    return w.m_Teillast.GetValue() != 0 && w.m_Einstellwert.GetValue() == 0;
}

} // namespace

CMultiCalculation::CMultiCalculation(COrvalinDoc &doc) : m_doc(doc) {}
CMultiCalculation::~CMultiCalculation() = default;

// Hooks the calculation into the command and the document. The command's driver builds a new
// object for each call, so no member value carries over from one run to the next.
void CMultiCalculation::Install() {
    CCalcCommand::SetMultiDriver([](COrvalinDoc &doc) { CMultiCalculation(doc).CalculateMulti(); });
    COrvalinDoc::SetMultiPassHandler(&CMultiCalculation::CalculateForFanPage);
    COrvalinDoc::SetQuietCalculation(&CMultiCalculation::CalculateCopy);
}

// Calculates a copy for the caller and turns a refusal into false. In the multiple case
// CalculateForFanPage checks the input itself, in the single case the check is made here.
bool CMultiCalculation::CalculateCopy(COrvalinDoc &copy, const COrvalinDoc &asked) {
    try {
        if (copy.IsMehrfach()) {
            // the run the fan page asks for: the check, no window, no message, no page posted
            CalculateForFanPage(copy, asked);
        } else {
            if (!CInputCheck::CheckInputs(copy, false))
                return false;
            CSingleCalcData data;
            CSingleCalculation(copy, data).CalculateSingle();
        }
    } catch (int) {
        // Only an int is caught, which is what CalculateForFanPage and RefuseUncalculated throw.
        // An exception of another type passes on to the caller.
        return false;
    }
    return copy.IsCalculated();
}

void CMultiCalculation::CalculateForFanPage(COrvalinDoc &copy, const COrvalinDoc &asked) {
    // the calculate command checks the input first; what it would refuse is no run
    if (!CInputCheck::CheckInputs(copy, false))
        throw 3;
    // Without optimisation the loop in CalculateMulti ends after one candidate, so the copy is
    // calculated with the cross-section it came with.
    copy.SetOptimierung(false);
    CMultiCalculation calc(copy);
    // m_pAsked does two things: the fan measure is looked up at the asking document instead of the
    // copy, and the run shows no view, no refusal message and posts no fan page.
    calc.m_pAsked = &asked;
    calc.CalculateMulti();
}

// Ends the wait at the bottom of the candidate loop in CalculateMulti, which clears the flag after
// each candidate has been calculated.
void CMultiCalculation::SketchDrawn() {
    g_bSketchDrawn = true;
}

void CMultiCalculation::SetProgressViewFactory(ProgressViewFactory factory) {
    g_viewFactory = std::move(factory);
}

// ---------------------------------------------------------------- progress owner

void CMultiCalculation::SetCalcAbort(int code) {
    m_doc.SetCalcAbort(code);
}

// Only sets a flag. CalculateMulti looks at it before a candidate and after one; a stopped
// optimisation keeps the results it has and skips the message about no passing size.
void CMultiCalculation::RequestStop() {
    m_doc.SetOptiStop(true);
}

// ---------------------------------------------------------------- setup

bool CMultiCalculation::PositiveWithoutPwuModus() const {
    // The profile entry is read at every call with 0 as default, so a missing entry counts as
    // switched off.
    return m_doc.AufBauE().m_Druck.GetValue() != 0 && theApp.GetProfileInt("WRZ", "PwuModus", 0) == 0;
}

int CMultiCalculation::PartLoadCount() const {
    int n = 0;
    for (const auto &w : m_doc.Waerme())
        if (PartLoadOn(*w))
            ++n;
    return n;
}

// Takes a snapshot for the driver, so it must be built after the candidate's cross-section and
// states are set. In matrix[m][i] the index i follows the order of Waerme(), as in the other
// per-appliance lists.
CSetupMF CMultiCalculation::BuildSetup() const {
    CSetupMF s;
    const CAufBauE &a = m_doc.AufBauE();
    s.nWrz = m_doc.Waerme().GetSize();
    for (int m = 0; m < MATRIX_COUNT; ++m) {
        const CBelegTabelle &t = MatrixOf(a, static_cast<EMatrixMF>(m));
        for (const auto &w : m_doc.Waerme()) {
            // The ids count from 1, the table from 0: ids 2 and 1 read row 1, column 0. A place
            // outside the table gives 1, which EveryApplianceJudged takes as not released.
            const int row = w->GetId1() - 1, col = w->GetId2() - 1;
            s.matrix[static_cast<size_t>(m)].push_back(t.Inside(row, col) ? t.Get(row, col) : 1);
        }
    }
    for (const auto &w : m_doc.Waerme()) {
        s.pairFirst.push_back(w->GetId1());
        s.pairSecond.push_back(w->GetId2());
        s.feuerstaetteCode.push_back(w->GetFeuerstaettenCode());
        if (w->m_PuMaxFlag.GetValue() != 0)
            s.maxUnterdruck = true;
    }
    s.partLoad = PartLoadCount() > 0;
    s.fanMode = m_bFanMode;
    s.oneCycle = m_bOneCycle;
    s.iterationMax = m_doc.GetIterationMax();
    s.opti = m_doc.IsOptimierung();
    // Without a chimney section the shape and the sizes of the setup keep their initial values.
    if (!m_doc.Schorn().IsEmpty()) {
        const CSchorn *s0 = m_doc.Schorn().GetAtOrNull(0);
        s.shape = s0->m_QForm.GetValue();
        s.d = s0->m_Dh.GetValue();
        s.a = s0->m_Weite1.GetValue();
        s.b = s0->m_Weite2.GetValue();
    }
    return s;
}

// Gives the opening of the first section that is both flagged and has one; openings of further
// sections are not looked at. Null is an ordinary answer, so callers test it.
CUeberStroem *CMultiCalculation::Overflow() const {
    for (const auto &s : m_doc.Schorn())
        if (s->m_HatUeberStroem && s->GetUeberStroem())
            return s->GetUeberStroem();
    return nullptr;
}

// The estimate rests on the area of the first section, or on 0 when there is none. SetFlowsAlone
// uses only its magnitude.
double CMultiCalculation::OverflowStart() const {
    const double a0 = m_doc.Schorn().IsEmpty() ? 0.0 : m_doc.Schorn().GetAtOrNull(0)->m_A.GetValue();
    return OverflowEstimate(a0);
}

// The codes are bit flags: a pass at the largest negative pressure adds its bit to the load bit.
// The cast is needed because the bitwise or of the flags yields an int. The temperature pass takes
// the default and is coded as part load.
short CMultiCalculation::CaseCode(const CCaseMF &c) const {
    switch (c.pass) {
    case PASS_ALL_FULL:
    case PASS_SINGLE_FULL:
        return LF_VOLLLAST;
    case PASS_MAXUD_FULL:
        // The pass runs at the largest permissible negative pressure from its first walk, so
        // the head starts without wind pressure and the appliances take their limit.
        return static_cast<short>(LF_VOLLLAST | LF_MAX_UNTERDRUCK);
    case PASS_MAXUD_PART:
        return static_cast<short>(LF_TEILLAST | LF_MAX_UNTERDRUCK);
    default:
        return LF_TEILLAST;
    }
}

// The load of the flow corrections after a preparatory run.
int CMultiCalculation::Load(const CCaseMF &c) const {
    // Only the two ordinary part-load passes give 2. The temperature pass and both passes of the
    // largest negative pressure give 1, so this is a different split from the one in CaseCode.
    switch (c.pass) {
    case PASS_ALL_PART:
    case PASS_SINGLE_PART:
        return 2;
    default:
        return 1;
    }
}

// Sets both globals together, since the components find their record by g_Lauf and their load by
// g_Lastfall. It has to be repeated before each iteration, as CheckBalance overwrites g_Lauf with
// the plain case index.
void CMultiCalculation::SetRunIndex(const CCaseMF &c) {
    // The first case of a run starts the components' records anew.
    g_Lauf = static_cast<short>(c.pass == PASS_ALL_FULL ? -1 : c.caseIndex);
    g_Lastfall = CaseCode(c);
}

// ---------------------------------------------------------------- the cases

void CMultiCalculation::SetFlowsAlone(const CCaseMF &c) {
    // Sets the starting flows for a case with a single appliance at work. That one starts with its
    // own flow, the others with an estimate of what passes through them while they stand idle.
    const int n = m_doc.Waerme().GetSize();
    const bool part = c.pass == PASS_SINGLE_PART;
    double sumQn = 0.0, sumM = 0.0;
    for (const auto &w : m_doc.Waerme()) {
        sumQn += w->m_Qn.GetValue();
        // The sums are taken at full load in both single passes and must be complete before the
        // second loop, because each estimate relates to the whole installation.
        sumM += w->GetMassenstrom(LF_VOLLLAST);
    }
    for (int i = 0; i < n; ++i) {
        CWaerme *w = m_doc.Waerme().GetAtOrNull(i);
        w->SelectBestIteration(true); // every history starts empty
        if (i == c.alone) {
            w->m_MSchaetzung = w->GetMassenstrom(part ? LF_TEILLAST : LF_VOLLLAST);
            continue;
        }
        // An idle appliance enters the estimate with its part-load flow only if the pass is a
        // part-load one and the appliance really has part load; otherwise its full-load flow is
        // used.
        const double own = w->GetMassenstrom(part && PartLoadOn(*w) ? LF_TEILLAST : LF_VOLLLAST);
        w->m_MSchaetzung =
            EstimateMassFlowAlone(w->m_MVorgabe.GetValue() != 0, own, i, n, w->m_Qn.GetValue(), sumQn, sumM);
    }
    // Being a magnitude, the start estimate can never equal the -1.0 that BetweenAttempts tests
    // for.
    if (CUeberStroem *u = Overflow())
        u->SetEstimate(std::fabs(OverflowStart()));
}

void CMultiCalculation::SetFlowsTemperature(const CCaseMF &c) {
    double sumQn = 0.0, sumM = 0.0;
    for (const auto &w : m_doc.Waerme()) {
        sumQn += w->m_Qn.GetValue();
        sumM += w->GetMassenstrom(w->m_Teillast.GetValue() != 0 ? LF_TEILLAST : LF_VOLLLAST);
    }
    for (int i = 0; i < m_doc.Waerme().GetSize(); ++i) {
        CWaerme *w = m_doc.Waerme().GetAtOrNull(i);
        // Appliances in operation start with their own flow at their load; the idle ones share an
        // estimate from their Qn and the two sums, which is why the sums are built in a loop of
        // their own.
        if (c.inOperation[static_cast<size_t>(i)])
            w->m_MSchaetzung = w->GetMassenstrom(PartLoadOn(*w) ? LF_TEILLAST : LF_VOLLLAST);
        else
            w->m_MSchaetzung = EstimateMassFlowTemperature(w->m_Qn.GetValue(), sumQn, sumM);
    }
}

// Brings the document into the state a case starts from. IterateCase calls it for the first
// attempt only, so later attempts go on with the flows and values that the previous attempt and
// BetweenAttempts left. The order matters: operating states, change of pass, safety factors, air
// case, then the flow estimates.
void CMultiCalculation::PrepareCase(const CCaseMF &c) {
    CAufBauE &a = m_doc.AufBauE();
    CGrunddaten &gd = a.GetGrunddaten();
    // who works: the pass's matrix decides who is shut off, the case who is in operation
    m_doc.SetWrzOperatingStates(MatrixOf(a, MatrixOfPass(c.pass)));
    for (int i = 0; i < m_doc.Waerme().GetSize(); ++i) {
        CWaerme *w = m_doc.Waerme().GetAtOrNull(i);
        const bool on = c.inOperation[static_cast<size_t>(i)];
        w->m_InBetrieb = on ? 1 : 0;
        // The matrix may have marked this appliance as shut off just before. The case has the last
        // word, so the mark must be cleared after SetWrzOperatingStates and not ahead of it.
        if (on)
            w->m_Gesperrt = 0;
    }
    const bool maxUd = c.pass == PASS_MAXUD_FULL || c.pass == PASS_MAXUD_PART;
    // m_ePrevPass still holds the last pass of the previous candidate. If that candidate ended
    // with the same pass this one begins with, comparing passes alone would miss the change;
    // m_bFirstCase, set by RunCandidate, catches it.
    const bool newPass = m_bFirstCase || m_ePrevPass != c.pass;
    m_bFirstCase = false;
    if (newPass) {
        // The verdict of the finished pass has to be kept before m_bPassOk starts afresh; the
        // temperature pass chooses its start value by it.
        m_bLastPassOk = m_bPassOk;
        m_bPassOk = true;
        // the start values a pass inherits from the all-appliance passes
        if (m_ePrevPass == PASS_ALL_FULL)
            m_dV2Full = m_doc.GetIterWert2();
        if (m_ePrevPass == PASS_ALL_PART)
            m_dV2Part = m_doc.GetIterWert2();
        // At part load the outlet is cooler or warmer than the full-load values in the document,
        // so both iteration values start again from the part-load outlet temperature of the last
        // appliance, averaged with m_dT3 and m_dTb.
        if (c.pass == PASS_ALL_PART && !m_doc.Waerme().IsEmpty()) {
            const double tw = m_doc.Waerme().GetLast()->m_Tw_TL.GetValue();
            m_doc.SetIterWert1(m_doc.AverageForLayout(tw, m_dT3));
            m_doc.SetIterWert2(m_doc.AverageForLayout(tw, m_dTb));
        } else if (c.pass == PASS_SINGLE_FULL) {
            m_doc.SetIterWert2(m_dV2Full);
        } else if (c.pass == PASS_SINGLE_PART) {
            m_doc.SetIterWert2(m_dV2Part);
        }
    }
    // Any other pass needs the entered safety factors, so they come back before its air case is
    // selected. After an ordinary pass nothing was saved and the call does nothing.
    if (!maxUd)
        RestoreSafety();
    // The flag makes the saving happen once for a run of such cases. With Se at 1.2 the first case
    // saves 1.2 and sets 1.0; without the flag the second case would save that 1.0 and the entered
    // factor would be lost.
    if (maxUd && !m_bSafetySaved) {
        // the limit is checked without safety margins
        m_dSavedSe = gd.m_Se.GetValue();
        m_nSavedSeState = gd.m_Se.GetState();
        m_dSavedSh = gd.m_Sh.GetValue();
        m_nSavedShState = gd.m_Sh.GetState();
        m_bSafetySaved = true;
        gd.m_Se.SetValue(1.0);
        gd.m_Se.SetState(0);
        gd.m_Sh.SetValue(1.0);
        gd.m_Sh.SetState(0);
        // The air pressures depend on the factors just changed, so they are worked out again here,
        // and once more in RestoreSafety.
        gd.CalcAirPressure();
    }
    gd.SelectAirCase(maxUd ? 2 : 0);
    switch (c.pass) {
    case PASS_ALL_FULL:
        for (const auto &w : m_doc.Waerme())
            w->m_MSchaetzung = w->GetMassenstrom(LF_VOLLLAST);
        break;
    case PASS_ALL_PART:
        for (const auto &w : m_doc.Waerme())
            w->m_MSchaetzung = w->GetMassenstrom(PartLoadOn(*w) ? LF_TEILLAST : LF_VOLLLAST);
        break;
    case PASS_SINGLE_FULL:
    case PASS_SINGLE_PART: {
        // a heat generator after one that failed, or the first, starts from its own outlet
        if (m_bPrevAloneFailed || newPass) {
            // Otherwise a case goes on from value 2 as the previous single appliance left it,
            // which is a useful start only if that one succeeded. For a new pass this replaces the
            // value set further up.
            const CWaerme *w = m_doc.Waerme().GetAtOrNull(c.alone);
            const double tw = c.pass == PASS_SINGLE_PART ? w->m_Tw_TL.GetValue() : w->m_Tw.GetValue();
            m_doc.SetIterWert2(m_doc.AverageForLayout(tw, m_dTb));
        }
        SetFlowsAlone(c);
        break;
    }
    case PASS_MAXUD_FULL:
        for (const auto &w : m_doc.Waerme())
            w->m_MSchaetzung = w->GetMassenstrom(LF_VOLLLAST);
        break;
    case PASS_MAXUD_PART:
        break; // as the previous pass left them
    case PASS_TEMPERATURE: {
        m_doc.SetTempFallBerechnet(true);
        m_doc.SKopf().m_Luftfall1 = 1;
        // m_bLastPassOk speaks for the whole preceding pass. If all its cases succeeded, value 1
        // starts from the value 2 found there; if not, it starts from the outlet temperature of
        // the first appliance, at part load when it has one.
        if (m_bLastPassOk) {
            m_doc.SetIterWert1(m_doc.GetIterWert2());
        } else if (!m_doc.Waerme().IsEmpty()) {
            const CWaerme *w = m_doc.Waerme().GetAtOrNull(0);
            const double tw = w->m_Teillast.GetValue() != 0 ? w->m_Tw_TL.GetValue() : w->m_Tw.GetValue();
            m_doc.SetIterWert1(m_doc.AverageForLayout(tw, m_dT3));
        }
        SetFlowsTemperature(c);
        break;
    }
    default:
        break;
    }
    // Must stay the last step, because the comparison for a new pass and the choice of start
    // values above need the pass before this one.
    m_ePrevPass = c.pass;
}

// May be called at any time and repeatedly: the flag ensures that only factors really saved are
// written back. PrepareCase calls it between passes, and the guard in RunCandidate calls it at the
// end, also when an exception ends the run.
void CMultiCalculation::RestoreSafety() {
    // the maximum-negative-pressure passes checked without safety margins
    if (!m_bSafetySaved)
        return;
    CGrunddaten &gd = m_doc.AufBauE().GetGrunddaten();
    gd.m_Se.SetValue(m_dSavedSe);
    gd.m_Se.SetState(static_cast<short>(m_nSavedSeState));
    gd.m_Sh.SetValue(m_dSavedSh);
    gd.m_Sh.SetState(static_cast<short>(m_nSavedShState));
    gd.CalcAirPressure();
    m_bSafetySaved = false;
}

// Runs a single cycle ahead of the real iteration and corrects the flow estimates from its result,
// so that the iteration starts nearer to the balance. In fan mode CalculateMulti sets m_Merker1 to
// 0, so there is no such run.
void CMultiCalculation::PreparatoryRun(const CCaseMF &c) {
    if (m_doc.Sauger().m_Merker1 == 0 || PositiveWithoutPwuModus())
        return;
    // These three passes repeat the preparation before every attempt. The others do it before the
    // first attempt only, so that a later attempt keeps the best flows chosen by BetweenAttempts.
    const bool everyAttempt =
        c.pass == PASS_ALL_PART || c.pass == PASS_MAXUD_FULL || c.pass == PASS_MAXUD_PART;
    if (!everyAttempt && c.attempt != 0)
        return;
    const bool ohneIteration = m_doc.AufBauE().m_OhneIteration.GetValue() != 0;
    if ((c.pass == PASS_ALL_FULL || c.pass == PASS_ALL_PART) && ohneIteration)
        return;
    SetRunIndex(c);
    // If the single cycle does not succeed, there is no result to correct from, and the estimates
    // stay as PrepareCase or the previous attempt left them.
    if (!IterateMultiCase(c.caseIndex, true, UsesValue1(c)))
        return;
    const int load = Load(c);
    for (const auto &w : m_doc.Waerme())
        w->UpdateMassenstromEstimate(static_cast<short>(load), g_Lauf);
    if (CUeberStroem *u = Overflow())
        u->UpdateMassFlow(c.pass == PASS_ALL_FULL || c.pass == PASS_ALL_PART ? 2 : 1, g_Lauf);
    // The preparatory cycle used the same run index as the iteration that follows, so its case is
    // taken off the tree before that one begins.
    m_doc.SKopf().DeleteLastCaseTree();
}

// Prepares the next attempt of a case that failed. Where a pass is listed, each appliance goes
// back to the best flow of its history; the passes not listed go on from where the last attempt
// stopped.
void CMultiCalculation::BetweenAttempts(const CCaseMF &c) {
    auto best = [&]() {
        for (const auto &w : m_doc.Waerme())
            w->SelectBestIteration(true);
    };
    CUeberStroem *u = Overflow();
    switch (c.pass) {
    case PASS_ALL_FULL:
    case PASS_TEMPERATURE:
        best();
        if (u)
            u->TakeBestIterate(true);
        break;
    case PASS_SINGLE_FULL:
        best();
        // A negative result means no best iterate could be taken, so the flow of the opening is
        // corrected from the last walk instead.
        if (u && u->TakeBestIterate(true) < 0)
            u->UpdateMassFlow(1, c.caseIndex);
        break;
    case PASS_SINGLE_PART:
        best();
        // The exact comparison is meant: -1.0 is a mark and no flow, so only a marked opening is
        // corrected and any real estimate is kept.
        if (u && u->GetEstimate() == -1.0)
            u->UpdateMassFlow(1, c.caseIndex);
        break;
    default:
        break;
    }
}

// Makes one attempt at a case and returns whether it succeeded. The preparation is for attempt 0
// alone, while the preparatory cycle decides for itself whether it runs again.
bool CMultiCalculation::IterateCase(const CCaseMF &c) {
    if (c.attempt == 0)
        PrepareCase(c);
    // Comes after PrepareCase, because SetFlowsAlone there has just given the opening its start
    // estimate, which this call corrects.
    if (c.pass == PASS_SINGLE_PART && c.attempt == 0)
        if (CUeberStroem *u = Overflow())
            u->UpdateMassFlow(1, c.caseIndex);
    PreparatoryRun(c);
    // The preparatory run may have left g_Lauf at the case index through CheckBalance. The first
    // pass needs its -1 again, so the index is set anew.
    SetRunIndex(c);
    const bool ok = IterateMultiCase(c.caseIndex, m_bOneCycle, UsesValue1(c));
    if (c.pass == PASS_ALL_FULL)
        AfterAllFullLoad(c, ok || c.attempt + 1 >= m_Setup.iterationMax);
    // Only a failed last attempt keeps its flags. With three attempts, failures at 0 and 1 are
    // wiped because another try follows, and a failure at 2 stands as the result of the case.
    if (ok || c.attempt + 1 < m_Setup.iterationMax)
        for (const auto &w : m_doc.Waerme())
            w->ResetCaseFlags(c.caseIndex);
    if (c.pass == PASS_SINGLE_FULL || c.pass == PASS_SINGLE_PART)
        m_bPrevAloneFailed = !ok;
    // a case counts with its last attempt; a pass succeeds when all its cases did
    if (ok || c.attempt + 1 >= m_Setup.iterationMax)
        m_bPassOk = m_bPassOk && ok;
    return ok;
}

// Follows each attempt of the first pass. lastAttempt is also true after a success, so the room
// pressures are asked for once per case, when no further attempt will change them.
void CMultiCalculation::AfterAllFullLoad(const CCaseMF &c, bool lastAttempt) {
    if (lastAttempt && m_doc.AufBauE().m_Zuluft.GetValue() == 0)
        for (const auto &s : m_doc.Schorn()) {
            // a section the failed walks never reached has nothing to ask
            if (!s->GetRechnenS(0))
                continue;
            double pressure = 0.0;
            int room = 0;
            s->GetRoomPressure(&pressure, &room, 0);
        }
    // The values are written to the result record only if the document delivers them and a record
    // exists; otherwise the record keeps its initial values.
    if (PositiveWithoutPwuModus() && m_doc.AufBauE().HasConfigFlag(0x20000030)) {
        int flag = 0, id1 = 0, id2 = 0;
        double pressure = 0.0, limit = 0.0;
        if (m_doc.GetDvgwPressureData(c.caseIndex, &flag, &pressure, &limit, &id1, &id2))
            if (CErgebnis_MF *r = m_doc.SKopf().m_pErgebnisMF.get()) {
                r->m_DvgwPruefen = flag;
                r->m_DvgwWert = pressure;
                r->m_DvgwGrenze = limit;
                r->m_DvgwBelegung = id1;
                r->m_DvgwFeuerstaette = id2;
            }
    }
}

// ---------------------------------------------------------------- the case iteration

bool CMultiCalculation::IterateMultiCase(int caseIndex, bool oneCycle, bool useValue1) {
    // Walk loosens both settings when components give up: it doubles the distance and switches the
    // DIN correction off. Each iteration therefore begins with the values of the run context, so
    // that one difficult case does not loosen the next.
    m_doc.SetMaxDistance(CCalcRunContext::MaxDistance());
    m_doc.SetDinKorrektur(CCalcRunContext::DinKorrektur());
    m_bUseValue1 = useValue1;
    m_bExceptionFlag = false;
    m_pRemembered.reset();
    // Counting starts at zero with every call, since the iterator is built anew; the totals over
    // the run are added up in the members below.
    CIterMF it(*this, m_pProgress.get(), m_doc.GetMaxIteration());
    it.SetSkipRepeats(m_bSkipRepeats);
    const bool ok = it.IterateMultiCase(caseIndex, oneCycle);
    m_nLastCycles = it.Cycles();
    m_nSkippedCycles += it.SkippedCycles();
    ++m_nCaseCalls;
    m_nTotalCycles += it.Cycles();
    m_nTotalWalks += it.Walks();
    const int index = g_Lauf;
    // g_Lauf is read after the iteration. CheckBalance has by then replaced the -1 of the first
    // case by its index; if no cycle got that far, the index is still negative and no statistics
    // are written.
    if (m_doc.SKopf().m_pErgebnisMF && index >= 0 &&
        index <= m_doc.SKopf().m_pErgebnisMF->m_Statistik.GetSize())
        m_doc.SKopf().SetErgebnisStat(index, m_doc.IsDinKorrektur(), it.Cycles(), m_doc.GetMaxDistance());
    return ok;
}

int CMultiCalculation::AbortCode() const {
    return m_doc.GetAbbruch();
}

// Starts the secant search of a cycle afresh with an empty history, but from the iteration value
// the previous cycle reached, so the work done so far is not lost.
void CMultiCalculation::BeginCycle(int cycle) {
    m_doc.SKopf().ResetSecant();
    m_dTol = 0.1;
    m_dStep = 1e-6;
    m_dC = 1.0;
    m_nSteps = 0;
    m_nHistory = 0;
    m_bNotConverged = true;
    m_dTrial = Value();
    m_dPrevX = m_dTrial;
    m_dPrevR = 0.0;
    // With a limit of 50 the cycles from 26 on run without the DIN correction. RegimeEnd computes
    // the same boundary, so the two must be changed together.
    if (cycle > m_doc.GetMaxIteration() / 2)
        m_doc.SetDinKorrektur(false);
}

// IterateMultiCase chooses once per call which of the two values is varied. Value, SetValue and
// Walk follow the same flag, so the trial and its deviation belong together.
double CMultiCalculation::Value() const {
    return m_bUseValue1 ? m_doc.GetIterWert1() : m_doc.GetIterWert2();
}

void CMultiCalculation::SetValue(double v) {
    if (m_bUseValue1)
        m_doc.SetIterWert1(v);
    else
        m_doc.SetIterWert2(v);
}

// Walks the tree once with the present value and notes how far the result is from it. Returns
// false when a component gave up, in which case a new trial value is already prepared and
// SecantStep has no fresh deviation to work with.
bool CMultiCalculation::Walk(CWalkMF &state) {
    ++m_nSteps;
    m_dTrial = Value();
    try {
        const CAbgasZustand *s = m_doc.SKopf().CalculateTree(0);
        m_pRemembered.reset();
        state.needsIteration = s && s->m_bGegenstrom != 0;
        // If the tree returns no state, the deviation and its validity keep the values of the walk
        // before.
        if (s) {
            // The secant search drives m_dDev to zero: for value 1 it is the gap between two
            // temperatures of the returned state, for value 2 the gap to the air temperature value
            // of the basic data.
            if (m_bUseValue1) {
                m_dDev = s->m_Temp.m_dTL - s->m_dZusatzT;
                m_bValid = s->m_bTempOk != 0;
            } else {
                m_dDev = s->m_Druck.m_dTL - m_doc.AufBauE().GetGrunddaten().m_dTl.GetValue();
                m_bValid = s->m_bDruckOk != 0;
            }
        }
        return true;
    } catch (CCalcExeption &e) {
        // the next trial moves away from where the walk failed, damped
        const double step = 5.0 / m_dC;
        // The steps shrink with each failure in the cycle: 5, 2.5, 1.67 and so on down to 0.25 at
        // the divisor 20. After that the divisor returns to 1 and the large step is tried again,
        // so the search does not stay stuck in one spot.
        m_dC += 1.0;
        if (m_dC > 20.0)
            m_dC = 1.0;
        // The helper works on the iteration values of the document through these references. No
        // SetValue follows here: the next Walk finds the moved trial through Value.
        const COrvalinDoc::CIterationRefs v = m_doc.IterationRefs();
        CSingleIteration bounds({v.wert1, v.wert2, v.maxDistance, v.dinKorrektur, v.keineLoesung});
        bounds.UpdateIterationBounds(m_nHistory, e, m_bNotConverged, m_bNotConverged, m_dTrial, step,
                                     m_pRemembered.get());
        m_bExceptionFlag = true;
        // The previous failure is handed to UpdateIterationBounds above before this one replaces
        // it, so the helper can compare the two. A walk that succeeds clears it.
        if (!m_pRemembered)
            m_pRemembered = std::make_unique<CCalcExeption>(e);
        else
            *m_pRemembered = e;
        // From 1000 the distance goes to 2000, 4000, 8000 and 16000; the next failure finds it
        // above the bound and switches the DIN correction off instead.
        if (m_doc.GetMaxDistance() < 9000.0)
            m_doc.SetMaxDistance(m_doc.GetMaxDistance() * 2.0);
        else
            m_doc.SetDinKorrektur(false);
        if (e.m_bNichtKonvergiert)
            m_doc.SetDinKorrektur(false);
        // At the step limit the cycle is over, and a failure from it must not influence the bounds
        // of the next cycle.
        if (m_nSteps >= m_doc.GetMaxIteration())
            m_pRemembered.reset();
        return false;
    }
}

// Takes the deviation of the last successful walk and sets the next trial value. Three outcomes
// are possible: failed, converged, or neither, which means another walk is wanted. The new value
// is stored in all three.
void CMultiCalculation::SecantStep(CWalkMF &state) {
    bool failed = false;
    double x = m_dTrial;
    const bool again = m_doc.SKopf().IterateSecant(failed, m_dDev, x, m_dPrevX, m_dPrevR, m_bValid,
                                                   m_nHistory, m_dStep, m_dTol, m_bExceptionFlag);
    // After more than 15 entries an earlier failure no longer influences the search, and the flag
    // is dropped.
    if (m_nHistory > 15)
        m_bExceptionFlag = false;
    SetValue(x);
    m_dTrial = x;
    state.failed = failed;
    state.converged = !again && !failed;
    m_bNotConverged = again;
}

// Closes a cycle: the air flows of the rooms come first, because the pressure check needs the
// supply pressures that result from them. No state from the tree counts as not balanced. g_Lauf is
// left at the case index, on which the statistics in IterateMultiCase rely.
bool CMultiCalculation::CheckBalance(int caseIndex, bool oneCycle) {
    g_Lauf = static_cast<short>(caseIndex);
    CalcAufRaumMF(caseIndex, g_Lastfall);
    const CAbgasZustand *s = m_doc.SKopf().CheckPressureTree(nullptr, oneCycle ? 1 : 0);
    g_Lauf = static_cast<short>(caseIndex);
    return s && s->m_nAlleErfuellt != 0;
}

std::vector<int> CMultiCalculation::BestCycles() const {
    std::vector<int> v;
    for (const auto &w : m_doc.Waerme())
        v.push_back(w->FindMinResidualIndex());
    return v;
}

void CMultiCalculation::SetCaseFailed(int caseIndex, bool failed) {
    m_doc.SetWrzCaseFlag(failed ? 1 : 0, caseIndex);
}

// ---------------------------------------------------------------- repeating cycles

namespace {

// The state of a cycle, bit for bit: two values are the same state only when every bit agrees.
class CStateWriter {
public:
    explicit CStateWriter(CCycleStateMF &s) : m_s(s) {}
    // Comparing copied bits is stricter than comparing numbers: 0.0 and -0.0 count as different,
    // while a NaN with the same bits counts as equal. A value that differs in its last bit makes
    // another state.
    void Add(double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        m_s.bits.push_back(b);
    }
    // The step through a signed 64-bit type keeps the sign, so -1 becomes a word with all bits
    // set.
    void Add(int v) { m_s.bits.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    // The state mark is part of the comparison: the same number with another mark can lead the
    // next cycle elsewhere.
    void Add(const CWDouble &v) {
        Add(v.GetValue());
        Add(static_cast<int>(v.GetState()));
    }
    void Add(const CAbgasBlock &b) {
        for (double v : {b.m_dSigmaCO2, b.m_dSigmaH2O, b.m_dR, b.m_dT, b.m_dCp, b.m_dFc0, b.m_dFc1, b.m_dFc2,
                         b.m_dFc3, b.m_dMassenstromK, b.m_dTL, b.m_dF, b.m_dAlphaLi, b.m_dBauart})
            Add(v);
    }
    void Add(const CAbgasZustand &z) {
        Add(z.m_Temp);
        Add(z.m_Druck);
        for (double v : z.m_dDruck)
            Add(v);
        for (double v :
             {z.m_dFlaeche, z.m_dFlaecheZustrom, z.m_dLuftFlaeche, z.m_dMassenstrom1, z.m_dMassenstrom2,
              z.m_dMassenstromL, z.m_dTuP, z.m_dZusatzT, z.m_dZusatz, z.m_dRhoLuft, z.m_dRhoAustritt})
            Add(v);
        const CAbzweigDaten &j = z.m_Abzweig;
        for (double v : {j.m_dWinkel, j.m_dMassenstromVereint, j.m_dMassenstromAbzweig, j.m_dFlaecheVereint,
                         j.m_dFlaecheAbzweig, j.m_dW, j.m_dRho, j.m_dLuftW, j.m_dLuftRho, j.m_dLuftTAus,
                         j.m_dLuftFlaecheVereint, j.m_dLuftFlaecheAbzweig, j.m_dLuftMassenstromVereint,
                         j.m_dLuftMassenstromAbzweig})
            Add(v);
        // The element type is written out so that members of different integer types can stand in
        // one list; left to itself the deduction would ask for a single type.
        for (int v : std::initializer_list<int>{j.m_nArt, j.m_nReserve, j.m_nGeraetInBetrieb, j.m_nGeraetZu,
                                                j.m_nMFTemperaturLauf, j.m_Zeta.m_nTyp, j.m_Zeta.m_nBerechnet,
                                                j.m_Zeta.m_nFlag, j.m_Zeta.m_Anzahl.GetValue()})
            Add(v);
        Add(j.m_Zeta.m_Zeta);
        Add(j.m_Zeta.m_Winkel);
        Add(j.m_Zeta.m_dZetaStueck);
        Add(j.m_Zeta.m_dWinkelMax);
        for (int v :
             std::initializer_list<int>{z.m_nBrst, z.m_nBetriebsweise, z.m_nAlleErfuellt,
                                        static_cast<int>(z.m_bDruckOk), static_cast<int>(z.m_bTempOk),
                                        static_cast<int>(z.m_bGegenstrom), z.m_nStartFlag, z.m_nLuftfall})
            Add(v);
        // Only the address is compared, so a change inside the object pointed to does not show
        // here.
        m_s.bits.push_back(reinterpret_cast<std::uintptr_t>(j.m_pTempIteration));
    }
    // A record: every value; its iteration count only counts cycles and is carried apart.
    void Add(const CRechnen *r) {
        // A mark comes ahead of the values: an absent record adds just the 0, a present one 1 and
        // its values. So a state with a record cannot pass for one without it.
        Add(r ? 1 : 0);
        if (!r)
            return;
        for (int i = 0; i < CStoff::kPropertyCount; ++i)
            Add(r->PropertyValue(i));
        for (int i = 0; i < CRechnen::kRecordCount; ++i)
            Add(r->RecordValue(i));
        for (double v : {r->m_dWert0,
                         r->m_Massenstrom,
                         r->m_MassenstromL,
                         r->m_dWert1,
                         r->m_dWert2,
                         r->m_dDruck1,
                         r->m_dFoerderdruckZuluft,
                         r->m_SigmaCO2,
                         r->m_dWert3,
                         r->m_dWert4,
                         r->m_dDruck2,
                         r->m_dDruck3,
                         r->m_dWert5,
                         r->m_AlphaK,
                         r->m_MassenstromK,
                         r->m_Fc0,
                         r->m_Fc1,
                         r->m_Fc2,
                         r->m_Fc3,
                         r->m_dGrenze})
            Add(v);
        for (int v : std::initializer_list<int>{r->m_Zustand, r->m_ReBegrenzt, r->m_Fall, r->m_nFlag,
                                                r->m_nAbbruch, r->m_DinKorrektur ? 1 : 0})
            Add(v);
        // This count rises from cycle to cycle and would keep any two states from being equal. It
        // goes into its own list, from which SkipCycles computes the growth per period.
        m_s.counters.push_back(r->m_nZaehler);
    }

private:
    CCycleStateMF &m_s;
};

// The smallest residual of a heat generator's history, as the restart of its flow step finds
// it (the first of equal ones).
int BestResidualIndex(const std::vector<double> &residuals) {
    // Gives -1 for an empty history. The strict comparison keeps the first of equal magnitudes:
    // 0.3, -0.1, 0.1 gives index 1.
    int best = -1;
    double bestAbs = 0.0;
    for (size_t i = 0; i < residuals.size(); ++i) {
        const double a = std::fabs(residuals[i]);
        if (best < 0 || a < bestAbs) {
            best = static_cast<int>(i);
            bestAbs = a;
        }
    }
    return best;
}

// The records of the case that count cycles, in the order CaptureCycleState takes them.
void CountedRecords(const CModul *m, short run, std::vector<CRechnen *> &out) {
    // The walk goes next, branch, then the component itself, and within it the same records in the
    // same order as the capture. SkipCycles pairs counters and records by position, so a change to
    // one order needs the same change in the other.
    if (!m)
        return;
    CountedRecords(m->GetNext(), run, out);
    CountedRecords(m->GetBranch(), run, out);
    // Absent records are left out here, just as the capture adds no counter for them, so the
    // positions stay in step.
    auto add = [&](CRechnen *r) {
        if (r)
            out.push_back(r);
    };
    if (auto *r = dynamic_cast<const CRohr *>(m)) {
        add(r->GetRechnenV(run));
        add(r->GetRechnenS(run));
    } else if (auto *w = dynamic_cast<const CWaerme *>(m)) {
        // The chain is walked as const, but the counters of these records are to be raised, hence
        // the cast.
        for (int f = 0; f < 2; ++f)
            add(const_cast<CWaerme *>(w)->GetFaelle(f).GetAtOrNull(run));
    }
}

} // namespace

// A short hash of the values that steer a cycle. Equal keys only make a repeat possible, since
// different states can share a hash; proof needs the full state of CaptureCycleState. On false the
// key is left untouched.
bool CMultiCalculation::CaptureCycleKey(std::uint64_t &key) {
    // a walk that failed last leaves a remembered exception behind; no repeat is claimed then
    if (m_pRemembered)
        return false;
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    auto mix = [&](double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        // Unsigned arithmetic wraps, so overflow is harmless here. The multiplication carries bits
        // only upward, and the shift below brings high bits down again. The result depends on the
        // order of the values.
        h = (h ^ b) * 0x100000001B3ull;
        h ^= h >> 29;
    };
    mix(m_doc.GetIterWert1());
    mix(m_doc.GetIterWert2());
    mix(m_doc.GetMaxDistance());
    mix(m_doc.IsDinKorrektur() ? 1.0 : 0.0);
    mix(m_bExceptionFlag ? 1.0 : 0.0);
    for (const auto &w : m_doc.Waerme())
        for (double v : {w->m_MBer.GetValue(), w->m_MVorher, w->m_PVerfuegbarVorher, w->m_PBedarfVorher,
                         w->m_SchrittBegonnen, w->m_Schrittweite, w->m_MSchaetzung})
            mix(v);
    key = h;
    return true;
}

// Collects what the next cycle depends on, so that two equal states must be followed by equal
// cycles. False means no repeat may be concluded from it: either the last walk failed, or the
// chain holds a component whose values are not all taken. In the second case the state is filled
// nevertheless.
bool CMultiCalculation::CaptureCycleState(CCycleStateMF &state) {
    if (m_pRemembered)
        return false;
    // The size of the previous capture is a good guess for this one and saves growing the list
    // step by step.
    state.bits.reserve(m_nStateSize);
    CStateWriter out(state);
    const short run = g_Lauf;
    out.Add(m_doc.GetIterWert1());
    out.Add(m_doc.GetIterWert2());
    out.Add(m_doc.GetMaxDistance());
    out.Add(static_cast<int>(m_doc.IsDinKorrektur()));
    out.Add(static_cast<int>(m_doc.IsKeineLoesung()));
    out.Add(m_bExceptionFlag ? 1 : 0);
    out.Add(static_cast<int>(run));
    out.Add(static_cast<int>(g_Lastfall));
    for (const auto &r : m_doc.AufRaumMF()) {
        out.Add(r->m_dMassenstromRef);
        out.Add(r->m_dMassenstrom);
        out.Add(r->m_dPl);
        out.Add(r->m_PlRef);
        out.Add(r->m_Exponent);
    }
    if (const CErgebnis_MF *e = m_doc.SKopf().m_pErgebnisMF.get()) {
        for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m) {
            const CErgebnisMatrix &x = e->GetMatrix(m);
            for (int i = 0; i < x.GetRows(); ++i)
                for (int j = 0; j < x.GetCols(); ++j) {
                    const CErgebnisZelle &c = x.Cell(i, j);
                    for (double v : c.m_dWert)
                        out.Add(v);
                    out.Add(c.m_nLoesung);
                    out.Add(c.m_nModus);
                }
        }
        for (int k = 0; k < e->GetAbschnittAnzahl(); ++k)
            for (double v : e->GetAbschnitt(k).m_dWert)
                out.Add(v);
    }
    // every component of the chain; a kind whose carried values are not taken here (an
    // overflow opening, a fan, a heat exchanger, secondary air) keeps every cycle walked
    bool known = true;
    std::vector<const CModul *> chain;
    // Followers and branches come before the component itself. CountedRecords and the histories in
    // SkipCycles use the same order, which is what lets them match by position.
    std::function<void(const CModul *)> visit = [&](const CModul *m) {
        if (!m)
            return;
        visit(m->GetNext());
        visit(m->GetBranch());
        chain.push_back(m);
    };
    visit(&m_doc.SKopf());
    for (const CModul *m : chain) {
        // The head is the root of the walk and has no values of its own to add: its result record
        // was taken above. It must be passed over, or it would count as an unknown kind.
        if (m == &m_doc.SKopf())
            continue;
        if (auto *r = dynamic_cast<const CRohr *>(m)) {
            if (r->GetUeberStroem())
                known = false;
            out.Add(r->GetRechnenV(run));
            out.Add(r->GetRechnenS(run));
            out.Add(r->m_Abgas);
            for (double v : {r->m_dArbeit1, r->m_dArbeit2, r->m_dArbeit3, r->m_dArbeit4})
                out.Add(v);
        } else if (auto *w = dynamic_cast<const CWaerme *>(m)) {
            for (int f = 0; f < 2; ++f)
                out.Add(w->GetFaelle(f).GetAtOrNull(run));
            out.Add(w->m_AbgasZustand);
            out.Add(w->m_MBer);
            for (double v : {w->m_MVorher, w->m_PVerfuegbarVorher, w->m_PBedarfVorher, w->m_SchrittBegonnen,
                             w->m_Schrittweite, w->m_MSchaetzung, w->m_dUntereGrenze, w->m_dObereGrenze,
                             w->m_dArbeitswert})
                out.Add(v);
            // The histories grow with every cycle and could never be equal. The positions of their
            // best entries stand in for them, and their lengths are listed apart for SkipCycles.
            for (int v : std::initializer_list<int>{
                     w->m_Fixiert, w->m_InBetrieb, w->m_Gesperrt, w->m_AlleAus, w->m_SaugerBetrieb,
                     static_cast<int>(w->m_LetzterFall), static_cast<int>(w->m_bArbeitsbyte),
                     BestResidualIndex(w->m_Iterationen[0]), w->FindMinResidualIndex()})
                out.Add(v);
            state.historySizes.push_back(w->m_Iterationen[0].size());
            state.historySizes.push_back(w->m_Iterationen[1].size());
        } else if (auto *j = dynamic_cast<const CAbzweige *>(m)) {
            out.Add(j->GetAbgas());
            out.Add(j->GetGespeicherterDruck());
            out.Add(j->GetFlaeche());
            out.Add(j->GetLuftFlaeche());
        } else if (auto *h = dynamic_cast<const CHosenSt *>(m)) {
            out.Add(h->GetAbgas());
            out.Add(h->GetLastRun());
        } else {
            known = false;
        }
    }
    m_nStateSize = state.bits.size();
    return known;
}

// Tells from which cycle the rules change, so that no repeat is carried across that point. With a
// limit of 50 and the correction on it gives 26, the first cycle BeginCycle runs without it, or
// the present cycle if that is later. With the correction already off there is no such point.
int CMultiCalculation::RegimeEnd(int cycle) const {
    // the DIN correction is switched off at the start of the cycles past half the limit
    const int half = m_doc.GetMaxIteration() / 2;
    if (m_doc.IsDinKorrektur())
        return std::max(cycle, half + 1);
    return INT_MAX;
}

// Accounts for cycles that are not walked, by giving counters and histories what those cycles
// would have added. The two states must lie exactly one period apart, and the period must not be
// zero. Only whole periods count: 7 cycles with a period of 3 add 2 periods.
void CMultiCalculation::SkipCycles(int period, int count, const CCycleStateMF &now,
                                   const CCycleStateMF &before) {
    const int periods = count / period;
    std::vector<CRechnen *> records;
    CountedRecords(&m_doc.SKopf(), g_Lauf, records);
    // A counter of 10 before and 12 now grows by 2 per period, so three skipped periods add 6.
    for (size_t i = 0; i < records.size() && i < now.counters.size(); ++i)
        if (records[i])
            records[i]->m_nZaehler += (now.counters[i] - before.counters[i]) * periods;
    // the histories repeat what the last period added to them
    size_t h = 0;
    std::function<void(const CModul *)> grow = [&](const CModul *m) {
        if (!m)
            return;
        grow(m->GetNext());
        grow(m->GetBranch());
        if (auto *w = dynamic_cast<const CWaerme *>(m)) {
            // h runs on over all appliances, two histories for each, in the order in which the
            // capture listed their sizes.
            for (auto &hist : const_cast<CWaerme *>(w)->m_Iterationen) {
                const size_t from = before.historySizes[h], to = now.historySizes[h];
                ++h;
                // The tail is copied first, because inserting may move the vector's storage and
                // would spoil iterators into it. With sizes 4 and 6 the last two entries are
                // repeated, and three periods add six.
                const std::vector<double> tail(hist.begin() + static_cast<std::ptrdiff_t>(from),
                                               hist.begin() + static_cast<std::ptrdiff_t>(to));
                for (int k = 0; k < periods; ++k)
                    hist.insert(hist.end(), tail.begin(), tail.end());
            }
        }
    };
    grow(&m_doc.SKopf());
}

// ---------------------------------------------------------------- rooms

void CMultiCalculation::CalcAufRaumMF(int caseIndex, int) {
    if (m_doc.AufRaumMF().IsEmpty())
        return;
    // The rooms have a supply pressure of their own only when m_Zuluft is 0; this guards both the
    // calculation in the single room and the check of the results at the end.
    const bool raumluftabhaengig = m_doc.AufBauE().m_Zuluft.GetValue() == 0;
    // With one room all appliances draw on it, whatever group they carry. The sums start at zero,
    // because AddAirMassenstrom adds to them and the function runs once per cycle.
    if (m_doc.IsEinRaum()) {
        CAufRaum_MF *r = m_doc.AufRaumMF().GetAtOrNull(0);
        r->m_dMassenstromRef = 0.0;
        r->m_dMassenstrom = 0.0;
        for (const auto &w : m_doc.Waerme()) {
            r->m_PlRef.SetState(2);
            w->AddAirMassenstrom(caseIndex, 0, &r->m_dMassenstromRef, &r->m_dMassenstrom);
        }
        if (raumluftabhaengig) {
            // The temporary state carries nothing but the reference flow, so the pressure found
            // with it is the one belonging to that flow.
            CAbgasZustand state;
            state.m_dMassenstrom1 = r->m_dMassenstromRef;
            r->m_PlRef.SetValue(m_doc.AufRaum().GetFoerderdruckZuluft(state, &m_doc.AufBauE()));
            const int mode = m_doc.AufRaum().m_ZuluftArt.GetValue();
            // Modes 0 and 3 give the exponent 2.0, the others 1.5. It is set before the supply
            // pressure is calculated, as are the flows and the reference pressure.
            r->m_Exponent.SetValue(mode != 0 && mode != 3 ? 1.5 : 2.0);
            r->CalcFoerderdruckZuluft();
        }
        return;
    }
    for (const auto &r : m_doc.AufRaumMF()) {
        r->m_dMassenstromRef = 0.0;
        r->m_dMassenstrom = 0.0;
        for (const auto &w : m_doc.Waerme())
            if (w->m_Gruppe.GetValue() == r->m_nRaumNr) {
                // The pressure is calculated again after each appliance of the room, so the last
                // call sees the complete sums. A room to which no appliance belongs is not
                // calculated.
                w->AddAirMassenstrom(caseIndex, 0, &r->m_dMassenstromRef, &r->m_dMassenstrom);
                r->CalcFoerderdruckZuluft();
            }
    }
    // The exponent has no limits: one far from any room's (a hand-made file's) can make the P_L
    // of a case no finite number. No verdict is given with it: the run stops and names the
    // exponent and its room.
    if (!raumluftabhaengig)
        return;
    // The refusal leaves the whole run by an int exception, which the handler in Walk does not
    // catch. The guard in RunCandidate still puts the safety factors back on the way out.
    for (const auto &w : m_doc.Waerme()) {
        const CAufRaum_MF *r = w->GetAufRaumMF();
        if (r && !std::isfinite(r->m_dPl))
            RefuseUncalculated(FormatMessageText(
                CString("%s - %s %s: Der tatsächlich notwendige Förderdruck Zuluft ist damit keine endliche "
                        "Zahl, die Anlage wird nicht beurteilt.\nDie Art des Aufstellraums auf der Seite "
                        "\"Aufstellraum\" neu gewählt setzt den Exponenten nach ihr."),
                {r->RoomName(), LoadStringId(10004),
                 ToShownDecimal(CString::Formatted("%g", r->m_Exponent.GetValue()))}));
    }
}

// ---------------------------------------------------------------- designations

void CMultiCalculation::BuildDinBezeichnungMF() {
    // The temperatures come from the temperature pass if it ran and left a record, otherwise from
    // case 0; the pressures come from case 0. It needs the pass indices in the document and
    // therefore follows the run.
    const int t = m_doc.MFFall()[PASS_TEMPERATURE];
    auto records = [&](const CRohr &r, const CRechnen *&temp, const CRechnen *&press) {
        temp = (t >= 0 ? r.GetRechnenV(t) : nullptr);
        if (!temp)
            temp = r.GetRechnenV(0);
        press = r.GetRechnenS(0);
        return temp && press;
    };
    // the class of the designation: 0 when some heat generator burns a fuel of group 1 or 2,
    // else 1 with one of group 3, else 2
    int largest = -1;
    for (const auto &w : m_doc.Waerme()) {
        // The highest rank wins: groups 1 and 2 rank 2, group 3 ranks 1, the rest 0. Groups 3 and
        // 4 together give rank 1 and so class 1; a single appliance of group 1 makes it class 0.
        // Without appliances the class is 2.
        const int g = w->Brennstoff().nGruppe;
        largest = std::max(largest, g == 1 || g == 2 ? 2 : g == 3 ? 1 : 0);
    }
    const int fuelAll = largest == 2 ? 0 : largest == 1 ? 1 : 2;
    for (const auto &v : m_doc.Verb()) {
        const CRechnen *temp = nullptr, *press = nullptr;
        if (!records(*v, temp, press))
            continue;
        int fuel = fuelAll;
        // A connecting piece with an appliance on its branch is designated by that appliance's own
        // fuel; without one the common class applies, as it does for the chimney sections. A piece
        // lacking either record keeps the designation it had.
        if (auto *w = dynamic_cast<CWaerme *>(v->GetBranchOfKind(MK_WAERME, -1, -1)))
            fuel = w->m_Brst.GetValue();
        v->m_DinBezeichnung.Build(*temp, *press, press->m_PH.GetValue() - press->m_PR.GetValue(), fuel, true);
    }
    for (const auto &s : m_doc.Schorn()) {
        const CRechnen *temp = nullptr, *press = nullptr;
        if (!records(*s, temp, press))
            continue;
        s->m_DinBezeichnung.Build(*temp, *press, press->m_PH.GetValue() - press->m_PR.GetValue(), fuelAll,
                                  false);
    }
}

// ---------------------------------------------------------------- the run

void CMultiCalculation::RunCandidate() {
    // every heat generator in operation at full load
    for (const auto &w : m_doc.Waerme()) {
        // The cases of the previous candidate have switched appliances on and off, so every
        // candidate begins again from the same state.
        w->m_InBetrieb = 1;
        w->m_Gesperrt = 0;
        w->m_AlleAus = 0;
        w->m_MSchaetzung = w->GetMassenstrom(LF_VOLLLAST);
    }
    // no pass has run yet
    for (int &f : m_doc.MFFall())
        f = -1;
    // PrepareCase sets this and the air case of the head in the temperature pass. Without the
    // reset a candidate that has no such pass would still carry the marks of the one before.
    m_doc.SetTempFallBerechnet(false);
    m_doc.SKopf().m_Luftfall1 = 0;
    // a fresh result record: a run whose walks never reach the head must not leave the
    // previous run's result standing as this one's
    m_doc.SKopf().NewErgebnisMF();
    if (!m_doc.Schorn().IsEmpty()) {
        // Taken from the section anew for each candidate, because the cross-section is what
        // changes from one to the next.
        const CSchorn *s0 = m_doc.Schorn().GetAtOrNull(0);
        m_doc.SKopf().m_ANachbar.SetValue(s0->m_A.GetValue());
        m_doc.SKopf().m_QFormKopf = s0->m_QForm.GetValue();
    }
    m_bFirstCase = true;
    m_doc.LinkWrzToAufRaum();
    // Lets the first case with a single appliance start from its own outlet temperature, as there
    // is no earlier one to go on from.
    m_bPrevAloneFailed = true;
    m_bLastPassOk = false;
    m_bPassOk = true;
    // Read only now, because the snapshot has to contain the cross-section of this candidate.
    m_Setup = BuildSetup();
    CDriverMF driver(m_Setup, *this, m_pProgress.get());
    {
        // the basic data's safety factors come back also when a component gives up with an
        // exception in a pass of the largest negative pressure
        struct CRestore {
            CMultiCalculation &calc;
            ~CRestore() { calc.RestoreSafety(); }
        } restore{*this};
        driver.Run();
    }
    // The indices go to the document and to the head. An index below 0 means that the pass did not
    // run; BuildDinBezeichnungMF and EveryApplianceJudged decide by that.
    const auto &idx = driver.PassIndices();
    for (int p = 0; p < PASS_COUNT; ++p) {
        m_doc.MFFall()[p] = idx[static_cast<size_t>(p)];
        m_doc.SKopf().m_MFFall[p] = idx[static_cast<size_t>(p)];
    }
    // The last case leaves only its own appliances in operation, so all are switched on again
    // before the results are collected.
    for (const auto &w : m_doc.Waerme()) {
        w->m_InBetrieb = 1;
        w->m_Gesperrt = 0;
    }
    // the result record of the run, with the cross-section it was calculated with
    m_doc.CollectResultsMF();
    if (CErgebnis_MF *r = m_doc.SKopf().m_pErgebnisMF.get()) {
        if (!m_doc.Schorn().IsEmpty()) {
            const CSchorn *s0 = m_doc.Schorn().GetAtOrNull(0);
            // NewErgebnisMF gives the next candidate a fresh record, and the cross-section moves
            // on. The size is therefore stored with the result; ReportNoPassingSize compares the
            // candidates by the first of these values.
            r->m_nReserve = s0->m_QForm.GetValue();
            r->m_dReserve[0] = s0->m_Dh.GetValue();
            r->m_dReserve[1] = s0->m_Weite1.GetValue();
            r->m_dReserve[2] = s0->m_Weite2.GetValue();
        }
        r->m_Hinweis = CString();
        // the verdict belongs to the evaluation: the automated runs read it without a display
        m_doc.SKopf().m_bMFErfuellt = r->AllConditionsMet();
    }
}

// Speaks up only if none of the candidates met all conditions. It then names the failed condition
// of the one with the greatest first size value, the first of them if several are equal. Without
// any candidate it stays silent.
void CMultiCalculation::ReportNoPassingSize() {
    const auto &tried = m_doc.OptiErgebnisseMF();
    const CErgebnis_MF *largest = nullptr;
    for (const auto &r : tried) {
        if (r->AllConditionsMet())
            return;
        if (!largest || r->m_dReserve[0] > largest->m_dReserve[0])
            largest = r.get();
    }
    if (!largest)
        return;
    AfxMessageBox(CErgebnis_MF::NoPassingSizeMessage(largest->GetQuerschnittText(),
                                                     largest->DescribeFailedCondition(), false),
                  MB_OK | MB_ICONEXCLAMATION);
}

// Checks that each appliance has a place within the occupancy table and that no two share one.
// CalculateMulti asks this before anything is calculated.
bool CMultiCalculation::EveryApplianceHasItsPlace() const {
    const CAufBauE &a = m_doc.AufBauE();
    std::vector<std::pair<int, int>> places;
    for (const auto &w : m_doc.Waerme()) {
        const int row = w->GetId1() - 1, col = w->GetId2() - 1;
        // A row must lie within both the size of the table and the number of occupancies entered,
        // a column within both the row's count and the table's width. The smaller bound decides.
        if (row < 0 || row >= std::min(a.GetBelegungen(), static_cast<int>(a.m_AnzBelegungen.GetValue())) ||
            col < 0 || col >= std::min(a.GetAnzahl(row), a.GetBelegFst()))
            return false;
        places.emplace_back(row, col);
    }
    // Sorting brings equal places next to each other, where adjacent_find sees them. Two
    // appliances with the ids 1 and 2 both give the place (0, 1) and make the answer false.
    std::sort(places.begin(), places.end());
    return std::adjacent_find(places.begin(), places.end()) == places.end();
}

// Makes sure after the run that the verdict covers each appliance allowed to take part. The
// temperature pass and those of the largest negative pressure do not count as a judgement here.
bool CMultiCalculation::EveryApplianceJudged() const {
    // the pressure passes this run has: the single ones not with fans or in one cycle, the
    // part-load ones only with part load
    std::vector<EPassMF> passes{PASS_ALL_FULL};
    if (m_Setup.partLoad)
        passes.push_back(PASS_ALL_PART);
    if (!m_Setup.fanMode && !m_Setup.oneCycle) {
        passes.push_back(PASS_SINGLE_FULL);
        if (m_Setup.partLoad)
            passes.push_back(PASS_SINGLE_PART);
    }
    bool any = false;
    // A cell of 0 releases an appliance for a pass. Released somewhere but judged in none of those
    // passes means false at once. One released nowhere is no obstacle, but at least one appliance
    // must have been judged, or the run as a whole gives false.
    for (int i = 0; i < m_Setup.nWrz; ++i) {
        bool released = false, judged = false;
        for (EPassMF pass : passes) {
            const auto &cells = m_Setup.matrix[static_cast<size_t>(MatrixOfPass(pass))];
            if (i >= static_cast<int>(cells.size()) || cells[static_cast<size_t>(i)] != 0)
                continue;
            released = true;
            judged = judged || m_doc.MFFall()[pass] >= 0;
        }
        if (released && !judged)
            return false;
        any = any || judged;
    }
    return any;
}

void CMultiCalculation::RefuseUncalculated(unsigned messageId) {
    RefuseUncalculated(LoadStringId(messageId));
}

// Never returns, so callers need no branch after it. The document is marked uncalculated before
// the throw; a run made for another document shows no message and tells its caller by the
// exception alone.
void CMultiCalculation::RefuseUncalculated(const CString &message) {
    m_doc.SetBerechnet(false);
    g_BerechnungAktuell = 0;
    if (!m_pAsked)
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    // the run is no calculation: the callers leave the project uncalculated
    throw 3;
}

// Carries out a whole run on the document. On return the document is marked as calculated; on a
// refusal the int 3 is thrown and it is not. Anything that changes the cross-section or the fan
// must happen before the candidate loop or between two candidates.
void CMultiCalculation::CalculateMulti() {
    CCalcRunContext run;
    COrvalinDoc::CScope scope(m_doc);
    CAufBauE &a = m_doc.AufBauE();
    CGrunddaten &gd = a.GetGrunddaten();
    // The passes put into operation the appliances the occupancy table names: one without its
    // place there would never be judged, and the verdict would leave it out.
    if (!EveryApplianceHasItsPlace())
        RefuseUncalculated(kTextOhnePlatz);
    // one cycle per case, with fans or without: asked for, appliances other than ordinary
    // heat generators (their flows are given), or overpressure without "PwuModus"
    m_bOneCycle =
        a.m_OhneIteration.GetValue() != 0 || a.m_ArtFeuerstaette.GetValue() != 0 || PositiveWithoutPwuModus();
    // the fan measure chosen after the previous result makes this a run with fans
    const COpti_M *opti = COpti_M::FindOfDocument(m_pAsked ? *m_pAsked : m_doc);
    m_bFanMode = (opti && opti->FanChosen()) || a.m_AbgasAbluft.GetValue() != 0;
    // The outdoor length may be absent; it then enters as 0.
    const double *len = m_doc.QueryDocInfo(DI_LEN_OUTDOORS, {}, nullptr).AsDoublePtr();
    m_dT3 = gd.GetStartTemperature(a.m_Feuchte.GetValue(), len ? *len : 0.0);
    // The air case is selected first, because m_dTl is read for it on the next line and then
    // serves as m_dTb for the whole run.
    gd.SelectAirCase(0);
    m_dTb = gd.m_dTl.GetValue();
    // start values of the two iteration values
    if (!m_doc.Waerme().IsEmpty()) {
        const double tw = m_doc.Waerme().GetLast()->m_Tw.GetValue();
        m_doc.SetIterWert1(m_doc.AverageForLayout(tw, m_dT3));
        m_doc.SetIterWert2(m_doc.AverageForLayout(tw, m_dTb));
    }
    // Replaces the averages set just above: for this kind of last section the start values are the
    // air temperatures themselves. If there are no appliances, these are the only start values set
    // here.
    if (!m_doc.Schorn().IsEmpty() && m_doc.Schorn().GetLast()->GetBauart() != 3) {
        m_doc.SetIterWert1(m_dT3);
        m_doc.SetIterWert2(m_dTb);
    }
    // the overflow opening starts from the gap between its size's flow and the appliances'
    if (CUeberStroem *u = Overflow()) {
        // The opening needs the flow of all appliances at full load. This is only the first
        // estimate, as SetFlowsAlone sets another for cases with a single appliance.
        double sum = 0.0;
        for (const auto &w : m_doc.Waerme())
            sum += w->GetMassenstrom(LF_VOLLLAST);
        const double a0 = m_doc.Schorn().IsEmpty() ? 0.0 : m_doc.Schorn().GetAtOrNull(0)->m_A.GetValue();
        u->SetEstimate(OverflowMassFlow(a0, sum));
    }
    // a fresh candidate list; the first candidate of an optimisation
    m_doc.SetOptiStop(false);
    // The list is emptied even without optimisation, so that results of an earlier run cannot be
    // taken for candidates of this one.
    m_doc.OptiErgebnisseMF().clear();
    double d = 0.0, w1 = 0.0, w2 = 0.0;
    bool candidate = true;
    if (m_doc.IsOptimierung() && !m_doc.OptimiseQuerschnittMF(d, w1, w2)) {
        // no start cross-section (declined, or none in the tables): the project is calculated
        // as entered rather than declared calculated without a run
        m_doc.SetOptimierung(false);
        candidate = true;
    }
    // the fan: in use by every heat generator in fan mode, else a new one
    for (const auto &w : m_doc.Waerme())
        w->m_SaugerBetrieb = m_bFanMode ? 1 : 0;
    // With fans the size is not varied, and the mark 0 switches PreparatoryRun off.
    if (m_bFanMode) {
        m_doc.SetOptimierung(false);
        m_doc.Sauger().m_Merker1 = 0;
    } else {
        m_doc.Sauger().CopyFrom(CSauger());
    }
    for (const auto &s : m_doc.Schorn())
        s->m_pAufBauE = &a;
    // progress window, air pressures and the lengths of the chain
    m_pProgress = std::make_unique<CDlgBStatusMF>(nullptr, this);
    // The view is built with the progress object already present, which then gets a plain pointer
    // to it. A quiet run for another document never gets a view.
    if (g_viewFactory && !m_pAsked) {
        m_pView = g_viewFactory(m_doc, *m_pProgress);
        m_pProgress->SetView(m_pView.get());
    }
    m_pProgress->SetMaxIteration(m_doc.GetMaxIteration());
    m_pProgress->Create(m_doc.IsOptimierung() ? CDlgBStatusMF::kTemplateOpti
                                              : CDlgBStatusMF::kTemplateSimple);
    gd.CalcAirPressure();
    m_doc.SKopf().UpdateTotalLengths();
    m_doc.SKopf().PropagateJunctionFlag(0);
    int i = 0;
    double x = 0.0, y = 0.0;
    m_doc.SKopf().PassConnectionValuesChain(&i, &x, &y);

    CCalcContextScope context(LF_VOLLLAST, -1);
    // every candidate (one run without optimisation)
    const bool optimising = m_doc.IsOptimierung();
    bool first = true;
    COrvalinDoc::CQuerschnittMF start;
    // Without optimisation this is a single pass. With it, each round calculates one size, stores
    // its result and asks for the next one, until none is left, the stop flag is set, or the
    // search toward larger sizes succeeds.
    while (candidate && !m_doc.IsOptiStop()) {
        RunCandidate();
        if (!optimising)
            break;
        g_bSketchDrawn = false;
        m_doc.SetCalculated();
        // Between candidates the project counts as uncalculated, since its result belongs to a
        // size on trial. The final mark is set after the loop, once EveryApplianceJudged agrees.
        m_doc.SetBerechnet(false);
        g_BerechnungAktuell = 0;
        bool pressureMet = true;
        if (CErgebnis_MF *r = m_doc.SKopf().m_pErgebnisMF.get()) {
            // If there is no result record, pressureMet stays true and the direction of the search
            // is left alone.
            pressureMet = r->CheckMatrixConditions(8) != 0;
            m_pProgress->AddCandidate(r);
            // A copy is stored, because the next candidate replaces the record in the head by a
            // new one.
            m_doc.OptiErgebnisseMF().push_back(std::make_unique<CErgebnis_MF>(*r));
        }
        if (m_doc.IsOptiStop())
            break;
        // A smaller size mostly loses draught: when the start size does not meet the pressure
        // condition the walk first turns toward the larger sizes and ends at the first of them
        // that meets it. When none of them does, the sizes below the start follow as they
        // would without the turn (a single appliance may need the narrower flue).
        COrvalinDoc::CQuerschnittMF &walk = m_doc.LetzterQuerschnittMF();
        if (first) {
            // The start is copied before its direction is changed. walk is a reference to the
            // document's own search position, so writing to it steers the next call of
            // OptimiseQuerschnittMF.
            start = walk;
            if (!pressureMet)
                walk.dir = 0;
        } else if (walk.dir == 0 && pressureMet) {
            break;
        }
        first = false;
        candidate = m_doc.OptimiseQuerschnittMF(d, w1, w2) != 0;
        // The larger sizes are used up without success, so the search goes back to the start and
        // turns toward the smaller ones. If 160 fails and 180 as the last larger size fails too,
        // the next candidate is the one below 160. With the direction now 1 this branch cannot be
        // entered again.
        if (!candidate && walk.dir == 0) {
            walk = start;
            walk.dir = 1;
            d = start.d;
            w1 = start.w1;
            w2 = start.w2;
            candidate = m_doc.OptimiseQuerschnittMF(d, w1, w2) != 0;
        }
        // the view shows the candidate's sketch before the next one is calculated
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSketchWaitMs);
        // The wait ends with the sketch drawn, after kSketchWaitMs, or when PumpMessages returns
        // false, so a view that never draws cannot hold up the run. Without a view there is no
        // wait.
        while (m_pView && !g_bSketchDrawn && std::chrono::steady_clock::now() < until)
            if (!m_pView->PumpMessages())
                break;
    }
    // the run is over: the window goes, the measures are spent, the designations follow
    m_pProgress.reset();
    // Uses the remembered flag, which tells whether sizes were really varied. After a stop, sizes
    // remain untried, so nothing can be said about all of them.
    if (optimising && !m_doc.IsOptiStop())
        ReportNoPassingSize();
    // Released after the progress object, which was given a plain pointer to the view and must not
    // outlive it.
    m_pView.reset();
    m_doc.SetOptimierung(false);
    // The fan choice applies to one run only. opti may point to the object dropped here and must
    // not be used from now on; m_bFanMode keeps the answer for the lines below.
    m_doc.OptiM().reset();
    BuildDinBezeichnungMF();
    // a run that put no appliance into operation, or not every one the make-up lets take part,
    // gives no verdict
    if (!EveryApplianceJudged())
        RefuseUncalculated(kTextNichtBeurteilt);
    m_doc.SetCalculated();
    // the fan page shows the run's operating point, unless the run is the one it asked for
    // (or is made for the page)
    if (m_pAsked)
        return;
    // If the fan page has not been answered yet, it is posted to the view. If it has, the fan is
    // judged with the values already given. Runs without fans end here with nothing further to do.
    if (m_bFanMode && !m_doc.IsFanPageAnswered())
        m_doc.PostToView(ID_RAUCHSAUGER);
    else if (m_bFanMode)
        m_doc.JudgeFanMF();
}

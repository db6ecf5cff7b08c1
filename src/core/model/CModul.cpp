/*
 * Links the components of an installation into a tree with two links per node, walks that tree and
 * steps a secant iteration. Components are told apart by runtime class name, which decides where
 * one is appended and how the walks treat it. The calculation walks start at the far ends and work
 * back to the root, handing flow areas down and flue-gas states up. They and the pressure walk
 * read the case and run from g_Lastfall and g_Lauf, which must be set beforehand. The secant
 * iteration keeps its state in the component between calls, so StartSecant has to precede the
 * first trial.
 */
#include "model/CModul.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

// The class is abstract, so it gets runtime class information only, without dynamic creation.
IMPLEMENT_DYNAMIC(CModul, CObject)

namespace {

// The comparison is by exact name: a class derived from a named one does not match under its own
// name. Null gives false, so callers may pass an empty link.
bool HasClassName(const CModul *p, const char *name) {
    return p && std::strcmp(p->GetRuntimeClass()->m_lpszClassName, name) == 0;
}

// A secondary-air device or an exhaust-air opening: the walks treat them by class name.
bool IsLuftZufuhr(const CModul *p) {
    return HasClassName(p, "CNebenLuft") || HasClassName(p, "CAbgasAbluft");
}

// The components that close a junction's branch.
bool ClosesBranch(const CModul *p) {
    return GetModulKind(p) == MK_WAERME || IsLuftZufuhr(p);
}

bool IsFindableKind(int kind) {
    return kind == MK_ABZWEIGE || kind == MK_WAERME || kind == MK_SCHORN || kind == MK_VERB;
}

bool PositionMatches(const CModul *p, int id1, int id2) {
    return (id1 == -1 || p->GetId1() == id1) && (id2 == -1 || p->GetId2() == id2);
}

// The fallback state of the pressure walk: handed back by a component that takes no part.
CAbgasZustand &FallbackZustand() {
    // One object serves all calls, so a returned fallback holds its values only until the next
    // component that takes no part overwrites it.
    static CAbgasZustand state;
    return state;
}

} // namespace

// ---------------------------------------------------------------- free functions

int GetModulKind(const CModul *p) {
    if (!p)
        return MK_KEINE;
    static const struct {
        const char *name;
        int kind;
    } kinds[] = {{"CAbzweige", MK_ABZWEIGE},   {"CWaerme", MK_WAERME}, {"CNebenLuft", MK_NEBENLUFT},
                 {"CSchorn", MK_SCHORN},       {"CVerb", MK_VERB},     {"CSKopf", MK_SKOPF},
                 {"CWTauscher", MK_WTAUSCHER}, {"CSauger", MK_SAUGER}};
    for (const auto &k : kinds)
        if (HasClassName(p, k.name))
            return k.kind;
    return MK_KEINE;
}

// Tests the component itself, then its branch side, then its next side, and returns the first hit.
// Unlike in GetBranchOfKind, -1 is no wildcard here. A kind that is not findable gives null after
// the whole tree has been walked.
CModul *FindModulById(CModul *root, int kind, int id1, int id2) {
    if (!root)
        return nullptr;
    if (IsFindableKind(kind) && GetModulKind(root) == kind && root->GetId1() == id1 && root->GetId2() == id2)
        return root;
    if (CModul *found = FindModulById(root->GetBranch(), kind, id1, id2))
        return found;
    return FindModulById(root->GetNext(), kind, id1, id2);
}

// Follows the line through the last two trials to its zero. With x = 100, r = 10 and x_prev = 110,
// r_prev = 30 the slope is 2 and the result 100 - 10 / 2 = 95. Damping looks at the signed slope,
// so a steep negative slope takes the full step.
double SecantStep(double r, double x, double x_prev, double r_prev, bool damped) {
    // two equal trial values or residuals give no slope to step along
    const double s = (r_prev - r) / (x_prev - x);
    if (s == 0.0)
        throw CCalcExeption("SecantStep");
    CCalcExeption::CheckFinite(s, "SecantStep");
    double f = 1.0;
    if (damped && s >= 1000.0)
        f = 0.3;
    else if (damped && s >= 500.0)
        f = 0.5;
    return CCalcExeption::CheckFinite(x - f * r / s, "SecantStep");
}

// The comparison is strict: with the dew point equal to the temperature the operation still counts
// as dry.
int GetBetriebsweise(int feuchte, double t, double tp) {
    return (feuchte == 1 && tp > t) ? 2 : 1;
}

int GetBetriebsweise(const CAufBauE &makeUp, double t, double tp) {
    return GetBetriebsweise(makeUp.m_Feuchte.GetValue(), t, tp);
}

bool PumpMessages() {
    return Ui().PumpMessage();
}

// ---------------------------------------------------------------- default operations

void CModul::GetTemperatures(int, bool, double *, double *) {}
CString CModul::GetMasseXml() {
    return CString();
}
int CModul::GetVariantCode() {
    return -1;
}
void CModul::GetResultHtml(CString &) {}
int CModul::GetBauart() {
    return 0;
}
bool CModul::SetCrossSection(double, double, double, int, double, double, double, int) {
    return false;
}
void CModul::ApplyDialog(CPageList *, CTreeCtrl *, HTREEITEM) {}
void CModul::InsertTreeItems(CTreeCtrl *, HTREEITEM) {}

CString &CModul::GetBezeichnung(CString &text) {
    text.Empty();
    return text;
}

double CModul::GetAmbientTemperature(bool) {
    return 20.0;
}

// The base only passes the value on. An override that keeps it must forward it to both links
// itself, or the components below never receive it.
void CModul::SetMassFlow(int runIndex, double massFlow) {
    if (m_pBranch)
        m_pBranch->SetMassFlow(runIndex, massFlow);
    if (m_pNext)
        m_pNext->SetMassFlow(runIndex, massFlow);
}

void CModul::GetRoomPressure(double *pressure, int *room, int runIndex) {
    if (m_pBranch)
        m_pBranch->GetRoomPressure(pressure, room, runIndex);
    if (m_pNext)
        m_pNext->GetRoomPressure(pressure, room, runIndex);
}

void CModul::ExportTags(CString &text, int flag) {
    if (m_pBranch)
        m_pBranch->ExportTags(text, flag);
    if (m_pNext)
        m_pNext->ExportTags(text, flag);
}

// The far end of the tree comes first and the component itself last, so the lines run from the
// heat generator side up to the root.
void CModul::PrintTree(int &counter, int spare, CAusgabeListe &lines) {
    if (m_pNext)
        m_pNext->PrintTree(counter, spare, lines);
    if (m_pBranch)
        m_pBranch->PrintTree(counter, spare, lines);
    PrintFields(counter, spare, lines);
}

void CModul::ExportWiderstandTags(CString &) {}

void CModul::AddInternaLines(int firstRun, int endRun, int &counter, CAusgabeListe &lines) {
    if (m_pNext)
        m_pNext->AddInternaLines(firstRun, endRun, counter, lines);
    if (m_pBranch)
        m_pBranch->AddInternaLines(firstRun, endRun, counter, lines);
}

void CModul::TakeInletValue(double *) {}
void CModul::AddResultLines(CAusgabeListe &, int &) {}
void CModul::PrintFields(int &, int, CAusgabeListe &) {}
void CModul::DeleteLastCase() {}
int CModul::DeleteCase(int runIndex) {
    return runIndex;
}
double CModul::GetConnectorArea() {
    return 0.0;
}
CAbgasZustand *CModul::CheckPressure(const CAbgasZustand *, short, short, int) {
    return nullptr;
}
void CModul::PassConnectionValues(int *, double *, double *) {}

// Each output may be null when the caller does not need it; the others are set to 0 so that none
// stays uninitialised.
void CModul::GetFlowValues(double *massFlow, double *area, double *airArea, double *airMassFlow, bool) {
    if (massFlow)
        *massFlow = 0.0;
    if (area)
        *area = 0.0;
    if (airArea)
        *airArea = 0.0;
    if (airMassFlow)
        *airMassFlow = 0.0;
}

// Runs from the root downwards: each component's own state R is the input of both its links, and
// the results from below are merged back into R in place. A component whose CheckPressure gives
// null ends the walk on its side; nothing below it is visited.
CAbgasZustand *CModul::CheckPressureTree(const CAbgasZustand *in, int flag) {
    PumpMessages();
    CAbgasZustand *R = CheckPressure(in, g_Lastfall, g_Lauf, flag);
    if (!R) {
        CAbgasZustand &fallback = FallbackZustand();
        // The input is copied so that the caller above gets its own values back unchanged. When
        // the input already is the fallback there is nothing to copy.
        if (in && in != &fallback)
            fallback = *in;
        return &fallback;
    }
    if (m_pBranch) {
        // a part that takes no part in the case (shut, without flow) hands nothing back
        const CAbgasZustand *q = m_pBranch->CheckPressureTree(R, flag);
        if (!q)
            q = R;
        // One unmet condition anywhere below clears the flag in every state on the way back to the
        // root.
        R->m_nAlleErfuellt = (R->m_nAlleErfuellt && q->m_nAlleErfuellt) ? 1 : 0;
        R->m_dDruck[DS_SUMME_VERB] = q->m_dDruck[DS_SUMME_VERB];
        R->m_dDruck[DS_SUMME_LUFT] = q->m_dDruck[DS_SUMME_LUFT];
    }
    if (m_pNext) {
        const CAbgasZustand *q = m_pNext->CheckPressureTree(R, flag);
        if (!q)
            q = R;
        R->m_nAlleErfuellt = (R->m_nAlleErfuellt && q->m_nAlleErfuellt) ? 1 : 0;
        R->m_dDruck[DS_SUMME_VERB] = q->m_dDruck[DS_SUMME_VERB];
        // The branch has already written its sum into R, so the continuation's air sum is added
        // instead of replacing it: 3 from the branch and 5 from next give 8.
        R->m_dDruck[DS_SUMME_LUFT] = q->m_dDruck[DS_SUMME_LUFT] + R->m_dDruck[DS_SUMME_LUFT];
    }
    return R;
}

// ---------------------------------------------------------------- building the tree

void CModul::AppendAt(CModul **slot, CModul *component) {
    // Moves from link to link until one is empty, so the component can be stored without a special
    // case for the root. For a section, a junction, a connecting piece and a heat generator
    // appended in turn, the last two land in the junction's branch and close it; the next
    // component then goes to the junction's next link.
    while (*slot) {
        CModul *p = *slot;
        if (GetModulKind(p) == MK_ABZWEIGE && !p->m_nBranchClosed) {
            AppendAt(&p->m_pBranch, component);
            // The test runs at each level of the recursion, so a closing component closes every
            // open junction it was passed through.
            if (ClosesBranch(component))
                p->m_nBranchClosed = 1;
            return;
        }
        // A junction reached here has a closed branch, so the line goes on through next; other
        // components continue through branch.
        slot = GetModulKind(p) == MK_ABZWEIGE ? &p->m_pNext : &p->m_pBranch;
    }
    *slot = component;
}

void CModul::AppendModul(CModul **slot, CModul *component) {
    if (!slot || !component)
        return;
    AppendAt(slot, component);
}

// The former branch is only unlinked, not deleted. With the closed mark set, AppendAt goes past a
// junction's branch and on to its next link.
void CModul::SetBranch(CModul *child) {
    m_pBranch = child;
    m_nBranchClosed = 1;
}

void CModul::RemoveJunctions() {
    for (CModul *p = this; p; p = p->m_pNext) {
        if (p->m_pBranch && GetModulKind(p->m_pBranch) == MK_ABZWEIGE) {
            CModul *j = p->m_pBranch;
            // The continuation has to move up together with the branch: the loop then steps along
            // p's new next link and so covers the junction's main line as well. The junction keeps
            // its own links.
            p->m_pNext = j->m_pNext;
            p->m_pBranch = j->m_pBranch;
        }
        if (p->m_pBranch)
            p->m_pBranch->RemoveJunctions();
    }
}

// The links are cleared only after both sides have been visited, since they are the only way down.
void CModul::UnlinkAll() {
    if (m_pBranch)
        m_pBranch->UnlinkAll();
    if (m_pNext)
        m_pNext->UnlinkAll();
    m_pBranch = nullptr;
    m_pNext = nullptr;
}

void CModul::CopyPosition(const CModul &other) {
    m_nId1 = other.m_nId1;
    m_nId2 = other.m_nId2;
}

// ---------------------------------------------------------------- walks

void CModul::HandAreasTo(CModul &neighbour) {
    // Has to happen before the neighbour calculates, so that it can use the areas of this
    // component.
    neighbour.SetNeighbourArea(GetArea());
    neighbour.SetNeighbourAirArea(GetAirArea());
}

CAbgasZustand *CModul::CalculateChain() {
    CAbgasZustand *in = nullptr;
    if (m_pNext) {
        HandAreasTo(*m_pNext);
        in = m_pNext->CalculateChain();
    }
    if (m_pBranch) {
        HandAreasTo(*m_pBranch);
        // An air component is calculated directly, without following its own links. Its input is
        // the state that came from next, or null when there is no continuation.
        if (!IsLuftZufuhr(m_pBranch))
            in = m_pBranch->CalculateChain();
        else
            // the secondary-air device or exhaust-air opening mixes its air into the state of
            // the main line's continuation
            in = m_pBranch->Calculate(in, g_Lastfall, g_Lauf, nullptr, 0);
    }
    return Calculate(in, g_Lastfall, g_Lauf, nullptr, 0);
}

// Both sides are calculated before the component itself. The branch state goes in as the main
// input and the state of the continuation as the second one; a missing side gives null.
CAbgasZustand *CModul::CalculateTree(int flag) {
    PumpMessages();
    CAbgasZustand *b = nullptr;
    if (m_pNext) {
        HandAreasTo(*m_pNext);
        b = m_pNext->CalculateTree(flag);
    }
    CAbgasZustand *c = nullptr;
    if (m_pBranch) {
        HandAreasTo(*m_pBranch);
        c = m_pBranch->CalculateTree(flag);
    }
    return Calculate(c, g_Lastfall, g_Lauf, b, flag);
}

// Each component stores what its predecessor handed it. The fitting flag goes to the branch and
// next gets 0, except where the branch is an air component: then next takes the flag in its place.
void CModul::PropagateJunctionFlag(int value) {
    m_nVorgaengerAbzweig = value;
    if (m_pBranch) {
        if (IsLuftZufuhr(m_pBranch) && m_pNext) {
            // the secondary-air branch is not visited
            m_pNext->PropagateJunctionFlag(HasJunctionFitting());
            return;
        }
        m_pBranch->PropagateJunctionFlag(HasJunctionFitting());
    }
    if (m_pNext)
        m_pNext->PropagateJunctionFlag(0);
}

void CModul::PassConnectionValuesChain(int *i, double *x, double *y) {
    for (CModul *p = this; p; p = p->m_pNext) {
        p->PassConnectionValues(i, x, y);
        if (p->m_pBranch) {
            // The branch changes the values through the same pointers. They are saved and restored
            // so that the continuation starts from what p handed on, not from what the end of the
            // branch left behind.
            const int si = i ? *i : 0;
            const double sx = x ? *x : 0.0;
            const double sy = y ? *y : 0.0;
            p->m_pBranch->PassConnectionValuesChain(i, x, y);
            if (i)
                *i = si;
            if (x)
                *x = sx;
            if (y)
                *y = sy;
        }
    }
}

// The reset must come first: the carry builds on the stored lengths and would otherwise start from
// the totals of the previous update.
void CModul::UpdateTotalLengths() {
    ResetTotalLengthTree();
    CarryTotalLength();
}

void CModul::ResetTotalLengthTree() {
    if (m_pBranch)
        m_pBranch->ResetTotalLengthTree();
    if (m_pNext)
        m_pNext->ResetTotalLengthTree();
    ResetTotalLength();
}

void CModul::CarryTotalLength() {
    for (CModul *p = this; p; p = p->m_pNext) {
        CModul *b = p->m_pBranch;
        if (!b)
            continue;
        // A run goes on only while the class stays the same. Sections that start at 2, 3 and 4 and
        // add up plainly hold 2, 5 and 9 on the way down; on the way back each takes over the 9,
        // so the whole run shows one total.
        if (std::strcmp(b->ClassName(), p->ClassName()) == 0) {
            b->AddTotalLength(p->GetTotalLength());
            b->CarryTotalLength();
            p->SetTotalLength(b->GetTotalLength());
        } else {
            b->CarryTotalLength();
        }
    }
}

void CModul::DeleteLastCaseTree() {
    if (m_pBranch)
        m_pBranch->DeleteLastCaseTree();
    if (m_pNext)
        m_pNext->DeleteLastCaseTree();
    DeleteLastCase();
}

void CModul::DeleteCaseTree(int runIndex) {
    if (m_pBranch)
        m_pBranch->DeleteCaseTree(runIndex);
    if (m_pNext)
        m_pNext->DeleteCaseTree(runIndex);
    DeleteCase(runIndex);
}

void CModul::AddResultLinesTree(CAusgabeListe &lines, int &counter) {
    if (m_pNext)
        m_pNext->AddResultLinesTree(lines, counter);
    if (m_pBranch)
        m_pBranch->AddResultLinesTree(lines, counter);
    AddResultLines(lines, counter);
}

// The far end is asked first. The walk itself does not stop once a component has taken the value,
// so later components can learn of it only through what value points to.
void CModul::TakeInletValueTree(double *value) {
    if (m_pNext)
        m_pNext->TakeInletValueTree(value);
    if (m_pBranch)
        m_pBranch->TakeInletValueTree(value);
    TakeInletValue(value);
}

// ---------------------------------------------------------------- finders

CModul *CModul::GetBranchOfKind(int kind, int id1, int id2) const {
    if (!IsFindableKind(kind) || !m_pBranch || GetModulKind(m_pBranch) != kind)
        return nullptr;
    return PositionMatches(m_pBranch, id1, id2) ? m_pBranch : nullptr;
}

CModul *CModul::GetNextOfKind(int kind, int id1, int id2) const {
    if (!IsFindableKind(kind) || !m_pNext || GetModulKind(m_pNext) != kind)
        return nullptr;
    return PositionMatches(m_pNext, id1, id2) ? m_pNext : nullptr;
}

// Entries already in the list count as seen, so the list should start empty for a full collection.
// Of two components of one class in group 3 only the one reached first is kept; group 0 means
// ungrouped and drops nothing.
void CModul::CollectModules(std::vector<CModul *> &list) {
    if (m_pNext)
        m_pNext->CollectModules(list);
    if (m_pBranch)
        m_pBranch->CollectModules(list);
    if (HasClassName(this, "CAbzweige") || HasClassName(this, "CHosenSt"))
        return;
    if (std::find(list.begin(), list.end(), this) != list.end())
        return;
    if (m_nGruppe != 0) {
        for (const CModul *other : list)
            if (other->m_nGruppe == m_nGruppe && std::strcmp(other->ClassName(), ClassName()) == 0)
                return;
    }
    list.push_back(this);
}

double CModul::SumConnectorAreas() {
    // The component directly before a heat generator supplies the area, and the walk ends there on
    // both links. A null branch has no kind and falls through to the sums, where an end of the
    // tree gives 0.
    if (GetModulKind(m_pBranch) == MK_WAERME)
        return GetConnectorArea();
    return (m_pBranch ? m_pBranch->SumConnectorAreas() : 0.0) +
           (m_pNext ? m_pNext->SumConnectorAreas() : 0.0);
}

void CModul::CalcEquivalentDiameter(double &d) {
    // Solves the circle area formula for the diameter: a summed area of 0.05 gives sqrt(0.16 /
    // 3.141592654) = 0.2257, rounded to 0.226.
    d = RoundTo(std::sqrt(0.8 * 4.0 * SumConnectorAreas() / 3.141592654), 1000);
}

// ---------------------------------------------------------------- secant iteration
//
// One call, for the residual r of the calculation with the trial value x:
//  1. A new iteration (n = 0 from the caller) takes x as the best value so far. After
//     kSecantRestart trial values without convergence the iteration restarts from the best
//     value; the tolerance stays as the caller set it.
//  2. x joins the history; a valid residual below the best one makes x the best value.
//  3. A valid residual within the tolerance ends the iteration: converged.
//  4. After kSecantMaxTrials trials in all the iteration has failed.
//  5. A residual that no longer changes moves x by the start step; a calculation that failed
//     moves x by the fixed rules (5 % up, into the range 0..1000 °C).
//  6. Otherwise the first step goes Δ against the sign of the residual and the next ones
//     are damped secant steps; a step above 1500 goes back to 15 below the previous value
//     and the counter turns negative, so that plain steps follow until it is positive.
bool CModul::IterateSecant(bool &failed, double r, double &x, double &x_prev, double &r_prev, bool valid,
                           int &n, double &delta, double &tol, bool damped) {
    // a residual that is no finite number counts as a failed calculation
    if (!std::isfinite(r))
        valid = false;
    // Notes whether n goes back to the caller as 0. The next call with n = 0 is then recognised as
    // a continuation and keeps the trial count.
    const auto proceed = [&]() {
        m_bSecantWeiter = (n == 0);
        return true;
    };

    if (n == 0) {
        // the caller's start (StartSecant), or a restart that this iteration asked for
        if (!m_bSecantWeiter)
            m_nSecantVersuche = 0;
        // Infinity after a failed calculation lets any later valid residual become the best one.
        m_dBestResiduum = valid ? std::fabs(r) : std::numeric_limits<double>::infinity();
        m_dBestWert = x;
        m_Verlauf.clear();
    } else if (static_cast<int>(m_Verlauf.size()) >= kSecantRestart) {
        ++m_nSecantVersuche;
        // This call only sets x back to the best value; the residual passed in is not evaluated,
        // and the caller has to calculate again. The call still counts as a trial, so restarts
        // cannot go on without end.
        x = m_dBestWert;
        m_Verlauf.clear();
        n = 0;
        failed = false;
        if (m_nSecantVersuche >= kSecantMaxTrials) {
            failed = true;
            m_bSecantWeiter = false;
            return false;
        }
        return proceed();
    }
    ++m_nSecantVersuche;

    m_Verlauf.push_back(x);
    if (valid && std::fabs(r) < m_dBestResiduum) {
        m_dBestResiduum = std::fabs(r);
        m_dBestWert = x;
    }
    failed = false;

    // x stays as it came in, so the caller's last calculation already belongs to the solution.
    if (valid && std::fabs(r) <= tol) {
        m_bSecantWeiter = false;
        return false;
    }
    // Checked after convergence, so a last permitted trial that meets the tolerance still
    // succeeds. On failure x is the last trial value; the best one is available from GetBestValue.
    if (m_nSecantVersuche >= kSecantMaxTrials || n >= kSecantMaxTrials) {
        failed = true;
        m_bSecantWeiter = false;
        return false;
    }
    // Equal residuals would give a slope of zero. At n = 0 the test is skipped, because r_prev
    // need not belong to this iteration yet.
    if (valid && r == r_prev && n > 0) {
        x += delta;
        n = 0;
        return proceed();
    }
    if (!valid) {
        // Examples: 990 becomes 1039.5, which is above 1000, and so 0; -10 becomes -10.5 and then
        // 10.5; -270 becomes -283.5, below absolute zero, and so 15.
        x *= 1.05;
        if (!std::isfinite(x) || x < -273.15) {
            x = 15.0;
        } else {
            if (x < 0)
                x = -x;
            if (x > 1000.0)
                x = 0.0;
        }
        n = 0;
        return proceed();
    }

    const double x0 = x;
    bool plain = n <= 0;
    if (!plain) {
        try {
            // When this throws, the assignment does not take place and x still holds the current
            // trial value.
            x = SecantStep(r, x, x_prev, r_prev, damped);
        } catch (const CCalcExeption &) {
            // two equal trial values give no slope: a plain step instead
            plain = true;
        }
    }
    if (plain)
        x = r > 0 ? x0 - delta : x0 + delta;
    // x_prev still holds the trial before x0 here. With n = 4 the counter goes to -4 and then -3,
    // so the calls with -3, -2, -1 and 0 take plain steps before secant steps resume at 1.
    if (x > 1500.0) {
        n = -n;
        x = x_prev - 15.0;
    }
    // Stored only now, because the secant step and the limit above need the older pair. x0 is the
    // value that r was calculated for, not the new x.
    r_prev = r;
    x_prev = x0;
    ++n;
    return proceed();
}

void CModul::ResetSecant() {
    m_Verlauf.clear();
    m_dBestResiduum = 0.0;
    m_dBestWert = 0.0;
    m_nSecantVersuche = 0;
    m_bSecantWeiter = false;
}

// ---------------------------------------------------------------- fields

CString CModul::PositionSuffix() const {
    return CString::Formatted(" (%d.%d)", m_nId1, m_nId2);
}

// Only builds the record; throwing it is left to the caller.
CCalcExeption CModul::MakeCalcExeption() const {
    return CCalcExeption(CCalcExeption::FormatThrower(ClassName(), m_nId1, m_nId2));
}

void CModul::NumberValueLine(unsigned textId, double number, const char *unitText, double roundTo,
                             CString &label, CString &value, CString &unit) {
    label = LoadStringId(textId);
    // The number is formatted first and the user's separator put in afterwards, so value is text
    // for display. A roundTo of 0 or less skips the rounding step and leaves only the two
    // decimals.
    value = ToShownDecimal(CString::Formatted("%.2f", roundTo > 0.0 ? RoundTo(number, roundTo) : number));
    unit = unitText;
}

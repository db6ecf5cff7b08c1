#pragma once
// The abstract base of every component of the flue-gas path and of the heat generator: the
// position pair, the two links that tie the components of an installation into one tree,
// the history of the damped secant iteration, and the virtual operations through which the
// document, the calculation drivers, the listings and the pages treat all components alike.
//
// The tree starts at the chimney head; each component holds its successor towards the heat
// generator in branch. A junction holds its branch (down to a heat generator, secondary-air
// device or exhaust-air opening) in branch and the continuation of the main line in next.
// The links never own their targets: the document owns the components.

#include <cstddef>
#include <vector>

#include "model/CAbgasZustand.h"
#include "model/CAusgabeZeile.h"
#include "model/CCalcExeption.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

// The user interface's tree control, tree item and page list; the core only passes them on.
class CTreeCtrl;
struct CTreeItem;
using HTREEITEM = CTreeItem *;
class CPageList;
class CAufBauE;

// Kind codes of the components (GetModulKind).
enum : int {
    MK_KEINE = -1,
    MK_ABZWEIGE = 1,  // CAbzweige, junction
    MK_WAERME = 2,    // CWaerme, heat generator
    MK_NEBENLUFT = 3, // CNebenLuft, secondary-air device
    MK_SCHORN = 4,    // CSchorn, chimney section
    MK_VERB = 5,      // CVerb, connecting piece
    MK_SKOPF = 7,     // CSKopf, chimney head
    MK_WTAUSCHER = 8, // CWTauscher, heat exchanger
    MK_SAUGER = 10,   // CSauger, fan
};

// One number of a component's sketch information (GetValueLines): the label's string id,
// the number as the component's table reads it from what the component hands over (itself
// and the records of the case), its unit, and the step it is rounded to before it shows with
// two decimals (0: shown as it is).
template <class Source> struct ValueLineRow {
    unsigned textId;
    double (*number)(const Source &);
    const char *unit;
    double roundTo;
};

class CModul : public CObject {
    DECLARE_DYNAMIC(CModul)
public:
    // The secant iteration: trial values kept before a restart from the best value, and the
    // number of trials after which an iteration that has not converged has failed.
    static constexpr int kSecantRestart = 25;
    static constexpr int kSecantMaxTrials = 250;

    CModul() = default;
    ~CModul() override = default;
    // Components copy themselves with their own CopyFrom; copying the base would copy links.
    CModul(const CModul &) = delete;
    CModul &operator=(const CModul &) = delete;

    // ---------------------------------------------------------------- virtual operations
    // slot 2: each component writes its own record
    void Serialize(CArchive &) override {}
    // 3: combustion-air temperatures at the inlet and outlet of the air gap in a run
    virtual void GetTemperatures(int runIndex, bool temperaturePass, double *inlet, double *outlet);
    // 4: the dimensions as a fragment of the tagged export
    virtual CString GetMasseXml();
    // 5: variant code
    virtual int GetVariantCode();
    // 6: results as an HTML table
    virtual void GetResultHtml(CString &html);
    // 7: construction kind of a pipe section (0: none)
    virtual int GetBauart();
    // 9: sets the cross-section (dimensions, shape, shaft) and recomputes the geometry
    virtual bool SetCrossSection(double d, double w1, double w2, int shape, double dS, double w1S, double w2S,
                                 int shapeS);
    // 10: calculates the component for one case: incoming state(s) in, outgoing state out.
    // in is null at the start of a chain (a heat generator).
    virtual CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                                     const CAbgasZustand *in2, int flag) = 0;
    // 11-14: the flow areas handed between neighbours (by default none: not kept, 0)
    virtual void SetNeighbourArea(double) {}
    virtual double GetArea() { return 0.0; }
    virtual void SetNeighbourAirArea(double) {}
    virtual double GetAirArea() { return 0.0; }
    // 15: value-owner status: 0 not checked, 1 without errors, 2 with errors
    virtual int GetInputStatus() = 0;
    // 17: takes over the edited copy from the pages, checks it, sets the status
    virtual void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item);
    // 18: adds the component's sub-items to the system tree
    virtual void InsertTreeItems(CTreeCtrl *tree, HTREEITEM item);
    // 19: display name with the position suffix
    virtual CString &GetBezeichnung(CString &text);
    // 20: temperature of the air around the component
    virtual double GetAmbientTemperature(bool flag);
    // 21-23: passed to branch, then next
    virtual void SetMassFlow(int runIndex, double massFlow);
    virtual void GetRoomPressure(double *pressure, int *room, int runIndex);
    virtual void ExportTags(CString &text, int flag);
    // 25: report fields of the whole tree: next, then branch, then the own PrintFields
    virtual void PrintTree(int &counter, int spare, CAusgabeListe &lines);
    // 26: resistance tags of the fittings
    virtual void ExportWiderstandTags(CString &text);
    // 27: lines of the internal values table: passed to next, then branch
    virtual void AddInternaLines(int firstRun, int endRun, int &counter, CAusgabeListe &lines);
    // 28: the first eligible pipe section takes an inlet value
    virtual void TakeInletValue(double *value);
    // 29-32: the accumulated length of a run of sections of one class (by default the
    // component takes no part: nothing kept, 0)
    virtual void SetTotalLength(double) {}
    virtual void AddTotalLength(double) {}
    virtual double GetTotalLength() { return 0.0; }
    virtual void ResetTotalLength() {}
    // 33: 1 when the component carries a junction fitting
    virtual int HasJunctionFitting() { return 0; }
    // 34: result lines with units into a listing
    virtual void AddResultLines(CAusgabeListe &lines, int &counter);
    // 35: report fields of the component
    virtual void PrintFields(int &counter, int spare, CAusgabeListe &lines);
    // 36, 37: removes the last per-case record set / the one of a run index
    virtual void DeleteLastCase();
    virtual int DeleteCase(int runIndex);
    // 38: flow area of a connecting piece at a heat generator
    virtual double GetConnectorArea();
    // 39: pressure pass of one case; null when the component takes no part
    virtual CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag);
    // 40: stores the incoming connection values and hands on its own
    virtual void PassConnectionValues(int *i, double *x, double *y);
    // 41: flue-gas mass flow, flow area, air-side area and combustion-air mass flow of the
    // current run
    virtual void GetFlowValues(double *massFlow, double *area, double *airArea, double *airMassFlow,
                               bool temperaturePass);
    // 42: the pressure walk over the tree
    virtual CAbgasZustand *CheckPressureTree(const CAbgasZustand *in, int flag);

    // ---------------------------------------------------------------- building the tree
    // Appends a component at the end of the tree that starts at *slot (the append rule: into
    // an open junction branch until a heat generator, secondary-air device or exhaust-air
    // opening closes it, else along the branch links).
    static void AppendModul(CModul **slot, CModul *component);
    // branch := child, branch closed := 1.
    void SetBranch(CModul *child);
    // Takes the junctions out of the tree: the component before a junction takes the
    // junction's branch and continuation. The junctions stay owned by the document.
    void RemoveJunctions();
    // Clears branch and next of every component of the tree (branch side first).
    void UnlinkAll();
    void CopyPosition(const CModul &other);

    // ---------------------------------------------------------------- walks
    // The outgoing state of this component after calculating the tree below it (no message
    // processing). Uses g_Lastfall and g_Lauf.
    CAbgasZustand *CalculateChain();
    // The same with one pending window message processed per component.
    CAbgasZustand *CalculateTree(int flag);
    void PropagateJunctionFlag(int value);
    void PassConnectionValuesChain(int *i, double *x, double *y);
    void UpdateTotalLengths();
    void ResetTotalLengthTree();
    void CarryTotalLength();
    void DeleteLastCaseTree();
    void DeleteCaseTree(int runIndex);
    void AddResultLinesTree(CAusgabeListe &lines, int &counter);
    void TakeInletValueTree(double *value);

    // ---------------------------------------------------------------- finders
    // The branch (next) component when it is of the kind (1, 2, 4 or 5) and its position
    // matches (-1 matches any value); else null.
    CModul *GetBranchOfKind(int kind, int id1, int id2) const;
    CModul *GetNextOfKind(int kind, int id1, int id2) const;
    // Every component of the tree once (next side, branch side, then the component);
    // junctions and Y-pieces never; one component per class and non-zero group number.
    void CollectModules(std::vector<CModul *> &list);
    double SumConnectorAreas();
    // Diameter of a round section with 0.8 times the summed connector areas, to 1/1000.
    void CalcEquivalentDiameter(double &d);

    // ---------------------------------------------------------------- secant iteration
    // One step of the damped secant iteration for the caller's trial value x (see the
    // algorithm in the source). Returns true when the caller shall calculate again with the
    // new x; false when the iteration ended: converged (failed false, x the solution) or
    // failed (failed true: no solution within kSecantMaxTrials trials).
    bool IterateSecant(bool &failed, double r, double &x, double &x_prev, double &r_prev, bool valid, int &n,
                       double &delta, double &tol, bool damped);
    // Begins a new iteration: every caller calls it before its first trial. A call with n = 0
    // is otherwise taken as the continuation the iteration itself asked for (a restart or a
    // moved trial value), whatever x it brings, so an abandoned iteration's trials would count.
    void StartSecant() { ResetSecant(); }
    // Forgets the iteration state.
    void ResetSecant();
    const std::vector<double> &GetSecantHistory() const { return m_Verlauf; }
    double GetBestResidual() const { return m_dBestResiduum; }
    double GetBestValue() const { return m_dBestWert; }

    // ---------------------------------------------------------------- fields
    int GetId1() const { return m_nId1; }
    int GetId2() const { return m_nId2; }
    void SetId(int id1, int id2) {
        m_nId1 = id1;
        m_nId2 = id2;
    }
    int GetGruppe() const { return m_nGruppe; }
    void SetGruppe(int gruppe) { m_nGruppe = gruppe; }
    int GetVorgaengerAbzweig() const { return m_nVorgaengerAbzweig; }
    CModul *GetNext() const { return m_pNext; }
    CModul *GetBranch() const { return m_pBranch; }
    bool IsBranchClosed() const { return m_nBranchClosed != 0; }
    // " (%d.%d)" of the position pair, behind a component's name.
    CString PositionSuffix() const;
    // The exception record naming this component: "CSchorn(2.1)".
    CCalcExeption MakeCalcExeption() const;
    // The runtime class name.
    const char *ClassName() const { return GetRuntimeClass()->m_lpszClassName; }

protected:
    int m_nId1 = 0;    // first position number
    int m_nId2 = 0;    // second position number
    int m_nGruppe = 0; // group number (multiple occupancy)
    int m_nReserve1 = 0;
    int m_nVorgaengerAbzweig = 0; // HasJunctionFitting of the preceding component
    int m_nReserve2 = 0;
    std::vector<double> m_Verlauf; // trial values of the current secant iteration
    double m_dBestResiduum = 0.0;  // smallest absolute residual of the iteration
    double m_dBestWert = 0.0;      // the trial value that gave it
    CModul *m_pNext = nullptr;     // continuation of the main line after a junction's branch
    CModul *m_pBranch = nullptr;   // the component towards the heat generator
    int m_nReserve3 = 0;
    short m_nBranchClosed = 0; // junctions: the branch has been closed

    // ---------------------------------------------------------------- sketch information
    // Row `row` of a component's table of numbers into label, value and unit; false past the
    // end of the table (the component has no more lines).
    template <class Source, std::size_t N>
    static bool TableValueLine(const ValueLineRow<Source> (&table)[N], int row, const Source &source,
                               CString &label, CString &value, CString &unit) {
        if (row < 0 || static_cast<std::size_t>(row) >= N)
            return false;
        const ValueLineRow<Source> &r = table[row];
        NumberValueLine(r.textId, r.number(source), r.unit, r.roundTo, label, value, unit);
        return true;
    }
    // One number line: the label's text, the number with two decimals and the separator the
    // user chose, the unit.
    static void NumberValueLine(unsigned textId, double number, const char *unitText, double roundTo,
                                CString &label, CString &value, CString &unit);

private:
    static void AppendAt(CModul **slot, CModul *component);
    void HandAreasTo(CModul &neighbour);

    int m_nSecantVersuche = 0;    // trials of the running iteration, across restarts
    bool m_bSecantWeiter = false; // the last call left n at 0 and asked for another trial
};

// The kind code of a component (-1 for null and for classes without a code).
int GetModulKind(const CModul *p);
// Depth first: the component of the kind (1, 2, 4 or 5) with exactly that position.
CModul *FindModulById(CModul *root, int kind, int id1, int id2);
// The next trial value of a secant step with damping (a slope of 500 or more halves the
// step, 1000 or more takes 0.3 of it). Throws CCalcExeption when there is no slope to step
// along (two equal trial values or residuals) or the step gives no finite number.
double SecantStep(double r, double x, double x_prev, double r_prev, bool damped);
// 2 (moist, condensing operation) when the make-up's moisture value is 1 ("feucht") and the
// dew point tp lies above the temperature t, else 1 (dry operation).
int GetBetriebsweise(const CAufBauE &makeUp, double t, double tp);
int GetBetriebsweise(int feuchte, double t, double tp);
// Hands one pending window message to the user interface; false when a cancel was requested.
bool PumpMessages();

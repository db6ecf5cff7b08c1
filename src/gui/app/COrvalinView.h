#pragma once
// The project view: the right pane of a project window. It draws the clickable sketch of the
// installation on a light yellow ground, hosts the master dialog with the input pages and the
// two pages it shows itself (fan, surface temperature), keeps the dialog bar's case choice up
// to date, shows the cross-section candidates after an optimisation and the information
// window with the proposed measures, and turns the commands and keys of a project into
// selections of components, calculations and print jobs.
//
// Invariants:
// - every live view is in the program-wide list from its constructor to its destructor;
// - the view owns the windows it hosts (candidate table, information window, hosted page,
//   value window, master dialog) and destroys them before its document can go;
// - only the active view shows its child windows.

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/CStandardToolBar.h"
#include "app/IResultWindows.h"
#include "calc/CSingleCalculation.h"
#include "document/IDocumentView.h"
#include "platform/qt/MessageRouter.h"
#include "sketch/CSketchDoc.h"

class COrvalinDoc;
class COrvMasterDLG;
class CNavSymbol;
class CWndWerteInfo;
class ISkizzeBar;

// Commands of the project view (menu 129, keys) besides those of the toolbar.
enum : int {
    ID_WAERMEERZEUGER = 32771,
    ID_SCHORNSTEIN = 32785,
    ID_SCHORNSTEINKOPF = 40003,
    ID_WAERMETAUSCHER = 41538,
    ID_LUEFTUNGSOEFFNUNG = 41035,
    ID_INFO = 40016,
    ID_MASSNAHMEN = 41028,
    ID_INFO_AUTOMATIK = 41024,
    ID_DRUCKEN_EXPORT = 40009,
    ID_SEITENANSICHT = 40010,
    ID_DRUCKER_DEFINIEREN = 41036,
    ID_FILE_PRINT_SHELL = 57608,
    ID_QUERSCHNITT_OPTIMIEREN = 40014,
    ID_SKIZZE_AUSWAHL = 1215,
};

// Messages the view handles besides the dialog library's.
enum : UINT {
    WM_VRQ_TABLEROW = 0x413,   // a candidate row was chosen (row, no-update flag)
    WM_VRQ_MASSNAHMEN = 0x417, // the information window's measures button
    WM_VRQ_STOPOPTI = 0x418,   // the progress window's Cancel in optimisation mode
};

class COrvalinView : public QWidget, public CMsgTarget, public IDocumentView {
public:
    explicit COrvalinView(COrvalinDoc *doc, QWidget *parent = nullptr);
    ~COrvalinView() override;

    COrvalinDoc *GetDocument() const { return m_pDoc; }

    // --- framework
    void OnInitialUpdate();
    void OnActivateView(bool activate);
    void OnUpdate(int hint);
    // Draws the sketch into the view (the painter paints this view).
    void OnDraw(QPainter &painter);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- IDocumentView
    void OnDocumentUpdate(CVRQDoc *doc, int hint) override;
    bool PostCommand(int commandId) override;
    void ClosePages(int takeOver, int code) override;

    // --- commands
    // Carries out a command; false when the view has none of that id.
    bool OnCommand(int id);
    // Whether a command can be chosen now (checked: the check mark, where it has one).
    bool IsCommandEnabled(int id, bool *checked = nullptr) const;
    // A key without Ctrl (virtual-key code of a letter); false when the key is not one of the view's.
    bool OnKeyDown(int key);

    // --- windows of the view
    void CreateMasterDialog();
    void CloseViewPage();
    void UpdateSkizzeBar();
    void HideChildWindows();
    void HideOtherViews();
    void OnInfo();
    void OnMassnahmen();

    // --- sketch interaction
    void OnLButtonDown(QPoint pt);
    void OnMouseMove(QPoint pt);
    void OnTimer();
    void OnRButtonUp(QPoint pt);
    LRESULT OnSelectObject(int kind, LPARAM lParam);

    // --- cross-section candidates
    void CreateResultTable();
    void DestroyResultTable();
    void FillResultTableSingle(int hint);
    void FillResultTableMulti(int hint);
    void ApplyCandidateSingle(int index);
    void ApplyCandidateMulti(int index);
    void RestoreCrossSectionSingle();
    void RestoreCrossSectionMulti();
    // Whether the document holds candidates of an optimisation.
    bool HasOptiCandidates() const;
    // Drops the candidates of the last optimisation with their table and the optimisation
    // flag: they were calculated from an input that no longer holds.
    void DropOptiCandidates();
    // The text of a candidate row of single occupancy and whether every case meets every condition.
    CString CandidateRowSingle(const std::vector<std::unique_ptr<CErgebnis>> &list, bool *met) const;

    // --- calculation
    // The calculate command (40005): closes the pages with their values and runs the
    // calculation; false when nothing ran.
    bool OnCalculate();
    // The optimise command (40014): unifies the sections' cross-sections, remembers the start
    // cross-section and runs an optimising calculation.
    bool OnOptimise();

    // --- state for the program and the tests
    COrvMasterDLG *MasterDialog() const { return m_pMaster.get(); }
    ICandidateTable *CandidateTable() const { return m_pQTab.get(); }
    IInfoWindow *InfoWindow() const { return m_pInfo.get(); }
    CWndWerteInfo *WerteInfo() const { return m_pWerteInfo; }
    QWidget *ViewPage() const { return m_pPage; }
    int ViewPageDialogId() const { return m_nPageDlgId; }
    int TickCount() const { return m_nTicks; }
    bool HoverPending() const { return m_bHoverPending; }
    bool InfoAutomatik() const { return m_bInfoAutomatik != 0; }
    const QString &StatusText() const { return m_strStatus; }
    CSingleCalcData &CalcData() { return m_CalcData; }
    // The cross-section the last optimisation started from.
    struct CQuerschnitt {
        int shape = 0;
        double d = 0.0, a = 0.0, b = 0.0;
        bool operator==(const CQuerschnitt &) const = default;
    };
    const CQuerschnitt &OptiStart() const { return m_OptiStart; }
    // The sketch root of the document as a drawable symbol (null without one).
    CNavSymbol *SketchRoot() const;
    // A client point in sketch units.
    CPoint ToSketch(QPoint pt) const;
    const CSketchDoc &SketchDoc() const { return m_SketchDoc; }

    // The live project views, and the sketch-painted flag the multiple-occupancy driver reads.
    static const std::vector<COrvalinView *> &Views();
    static int s_bSketchPainted;

protected:
    // Every event of the view (keys, clicks, its timer, painting) is handled for its own
    // project, whichever project window is active.
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void timerEvent(QTimerEvent *e) override;

private:
    class CViewDriverScope;
    class CTableSizeChange;
    ISkizzeBar *Bar() const;
    void SetStatusText(const CString &text);
    void SelectComponent(const void *object);
    void OpenViewPage(int command);
    // The open page the view hosts gets the keys in its first field; with keepAField, unless
    // one of its controls has them already.
    void GiveViewPageTheKeys(bool keepAField);
    // The cross-section table shown gets the keys in its list.
    void GiveTableTheKeys();
    LRESULT OnCloseMessage(WPARAM result, LPARAM code);
    void OnHostedWindowClosed(int dialogId);
    void OnTableRow(int row, bool noUpdate);
    void OnPrint(int mode);
    void RefreshSketchDoc();
    // A window the view hosts over the sketch: sized to fit the view, at its top right.
    void PlaceOverSketch(QWidget *w) const;
    void PostToFrame(int command);
    // The connecting pieces follow the chimney's cross-section in the optimisation.
    bool VerbsFollowCrossSection() const;
    int FirstOptiSchorn() const;
    int FirstOptiVerb() const;
    // The cross-sections of every chimney section, then of every connecting piece.
    std::vector<CQuerschnitt> CrossSections() const;
    // The optimisation starts: what the file holds is the project's own sizes when the project
    // is not modified, else not known (the project differs from its file anyway).
    void NoteSizesOfFile();
    // Before and after the table (or the optimisation through it) puts sizes into the project.
    void BeforeTableSizes();
    void AfterTableSizes();

    COrvalinDoc *m_pDoc;
    std::unique_ptr<ICandidateTable> m_pQTab;
    std::unique_ptr<IInfoWindow> m_pInfo;
    CWndWerteInfo *m_pWerteInfo = nullptr; // a child of the view
    QWidget *m_pPage = nullptr;            // a child of the view
    std::unique_ptr<COrvMasterDLG> m_pMaster;
    int m_nPageDlgId = 0;
    int m_nPageCommand = 0;
    int m_bInfoAutomatik = 1;
    int m_nTimerId = 0;
    bool m_bHoverPending = false;
    int m_nTicks = 0;
    QString m_strStatus;
    CSketchDoc m_SketchDoc;
    CSingleCalcData m_CalcData;
    CQuerschnitt m_OptiStart;
    // While an optimisation's candidates are shown: the cross-sections its file holds and
    // whether the modified flag is the table's own mark, as the document's modified stamp was
    // when the table last looked at it.
    struct CSizesOfFile {
        std::vector<CQuerschnitt> sizes;
        bool known = false; // false: the project differed from its file before the table changed it
        bool ownMark = false;
        unsigned stamp = 0;
    };
    std::optional<CSizesOfFile> m_SizesOfFile;
    // A calculate or optimise command of the view runs: the updates it causes are its own.
    int m_nOwnCommand = 0;
};

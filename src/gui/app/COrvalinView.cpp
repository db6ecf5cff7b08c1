#include "app/COrvalinView.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <algorithm>

#include "app/CMainFrame.h"
#include "app/ISkizzeBar.h"
#include "calc/CMassnahmenText.h"
#include "calc/CMultiCalculation.h"
#include "calc/COpti_E.h"
#include "calc/COpti_M.h"
#include "calc/CalcCommand.h"
#include "document/COrvalinDoc.h"
#include "platform/qt/CDC.h"
#include "platform/ui/UiHooks.h"
#include "print/PrintSupport.h"
#include "resources/StringTable.h"
#include "results/CDlgDruckVerH.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CWndWerteInfo.h"
#include "sketch/SketchDocument.h"
#include "sketch/SketchState.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/CVRQDialog.h"
#include "uilib/ProjectScope.h"
#include "uilib/VrqMessages.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/ProgramGlobals.h"

namespace {
std::vector<COrvalinView *> g_views;

constexpr int kMasterDialogId = 458;
constexpr int kTableId = 200;
constexpr int kInfoId = 294;
constexpr int kSaugerPage = 101;
constexpr int kOberflTempPage = 453;
constexpr int kDialogBarId = 202;

// The light yellow ground of the sketch.
const QColor kGround(0xFF, 0xFF, 0xD2);

// The commands that open a component's input pages.
bool OpensInputPages(int id) {
    switch (id) {
    case ID_AUFBAU:
    case ID_GRUNDDATEN:
    case ID_AUFSTELLRAUM:
    case ID_PROJEKTDATEN:
    case ID_WAERMEERZEUGER:
    case ID_VERBINDUNGSSTUECK:
    case ID_SCHORNSTEIN:
    case ID_SCHORNSTEINKOPF:
    case ID_NEBENLUFT:
    case ID_WAERMETAUSCHER:
    case ID_LUEFTUNGSOEFFNUNG:
        return true;
    default:
        return false;
    }
}

// The commands that put the results on paper, on screen or into a mail, or set up the
// printers of their report.
bool NeedsResults(int id) {
    switch (id) {
    case ID_DRUCKEN_EXPORT:
    case ID_SEITENANSICHT:
    case ID_DRUCKER_DEFINIEREN:
    case ID_EMAIL_SENDEN:
    case ID_DRUCKEN:
    case ID_DRUCKER1:
    case ID_DRUCKER2:
        return true;
    default:
        return false;
    }
}

// The first control of the page that Tab reaches, or null.
QWidget *FirstFieldOf(QWidget *page) {
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// A field that loses the focus reads its value. A page over the view that owns its values (the
// fan page) frees them before its widgets go, and a field still holding the focus would lose it
// while the widgets go, after its value: it lets go of the focus first, while the value is there.
void DeleteViewPage(QWidget *page) {
    if (!page)
        return;
    if (QWidget *focus = QApplication::focusWidget(); focus && page->isAncestorOf(focus))
        focus->clearFocus();
    delete page;
}

template <class T> T *Current(const CTypedObArray<T> &array, int &index) {
    if (array.GetSize() == 0)
        return nullptr;
    if (index < 0 || index >= array.GetSize())
        index = 0;
    return array.GetAt(index);
}
} // namespace

int COrvalinView::s_bSketchPainted = 0;

const std::vector<COrvalinView *> &COrvalinView::Views() {
    return g_views;
}

COrvalinView::COrvalinView(COrvalinDoc *doc, QWidget *parent) : QWidget(parent), m_pDoc(doc) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    m_bInfoAutomatik = theApp.GetProfileInt("Global", "Info", 1);
    g_views.push_back(this);
    if (m_pDoc)
        m_pDoc->AddView(this);
}

COrvalinView::~COrvalinView() {
    if (m_nTimerId)
        killTimer(m_nTimerId);
    DestroyResultTable();
    m_pInfo.reset();
    DeleteViewPage(m_pPage);
    m_pPage = nullptr;
    delete m_pWerteInfo;
    m_pWerteInfo = nullptr;
    m_pMaster.reset();
    g_views.erase(std::remove(g_views.begin(), g_views.end(), this), g_views.end());
    if (m_pDoc)
        m_pDoc->RemoveView(this);
    if (SketchState.pDoc == &m_SketchDoc)
        SketchState.pDoc = nullptr;
}

// ---------------------------------------------------------------- framework

void COrvalinView::OnInitialUpdate() {
    // the tree of a project just opened is built while the project opened before it is
    // still the active one: the new project answers for it
    const orvui::CProjectScope scope(m_pDoc);
    if (!m_nTimerId)
        m_nTimerId = startTimer(500);
    CreateMasterDialog();
    RefreshSketchDoc();
    UpdateSkizzeBar();
}

void COrvalinView::CreateMasterDialog() {
    if (m_pMaster || !m_pDoc)
        return;
    m_pMaster = std::make_unique<COrvMasterDLG>(kMasterDialogId, this, nullptr, 1);
    m_pMaster->m_pSketchRoot = m_pDoc->GetNavRoot();
    m_pMaster->SetDocument(m_pDoc);
    // the tree is filled now, so that a command can select a component before the first show
    m_pMaster->InitOnce();
    m_pMaster->hide();
}

ISkizzeBar *COrvalinView::Bar() const {
    if (SkizzeBarSource())
        return SkizzeBarSource()();
    return dynamic_cast<ISkizzeBar *>(GetDlgItem(window(), kDialogBarId));
}

void COrvalinView::SetStatusText(const CString &text) {
    m_strStatus = QString::fromUtf8(text.c_str());
    if (auto *main = qobject_cast<QMainWindow *>(window()))
        main->statusBar()->showMessage(m_strStatus);
}

void COrvalinView::OnDocumentUpdate(CVRQDoc *, int hint) {
    OnUpdate(hint);
}

bool COrvalinView::PostCommand(int commandId) {
    return PostMessage(this, WM_COMMAND, static_cast<WPARAM>(commandId), 0);
}

void COrvalinView::ClosePages(int takeOver, int code) {
    OnCloseMessage(takeOver ? 1 : 2, code);
}

void COrvalinView::OnUpdate(int hint) {
    update();
    if (!m_pDoc)
        return;
    // a page open over the sketch keeps the keys; the sketch is drawn again with the verdict
    if (hint == HINT_VERDICT)
        return;
    const int given = hint;
    if (hint == 4) {
        // the pages go without taking their values over: their components may be replaced next
        if (m_pMaster)
            SendMessage(m_pMaster.get(), WM_VRQ_CLOSEMASTER, 2, 0);
        hint = 0;
    } else if (hint == HINT_REPLACED) {
        if (m_pMaster)
            m_pMaster->RebuildTree();
        hint = 0;
    }
    COrvalinDoc &d = *m_pDoc;
    // A candidate row belongs to the input it was calculated from: a change of the input (the
    // project no longer calculated) or a project replaced by undo or an import drops them,
    // unless the view's own calculation causes the update.
    if (m_nOwnCommand == 0 && !CCalcCommand::IsRunning() &&
        (given == HINT_REPLACED || (given == HINT_MODIFIED && !d.IsCalculated())))
        DropOptiCandidates();
    g_BerechnungAktuell = d.IsCalculated();
    UpdateSkizzeBar();
    if (d.IsCalculated()) {
        if (d.IsMehrfach())
            FillResultTableMulti(hint);
        else
            FillResultTableSingle(hint);
    }
    if (m_bInfoAutomatik && d.IsCalculated())
        OnInfo();
    else if (!m_pQTab)
        setFocus(Qt::OtherFocusReason);
    {
        COrvalinDoc::CScope scope(d);
        d.PostPressureRatioDisplay();
    }
    if (m_pWerteInfo) {
        CNavSymbol::HideSymbolInfo(SketchRoot(), m_pWerteInfo);
        delete m_pWerteInfo;
        m_pWerteInfo = nullptr;
    }
    if (hint == 3)
        m_pMaster.reset();
    // What the project's state decides (undo, the measures, printing) is offered anew in the
    // menus and the toolbar: a change that did not come through the main window's commands
    // (a calculation the measures post to the view, an undo by key) must show there too.
    if (auto *main = dynamic_cast<CMainFrame *>(window()))
        QMetaObject::invokeMethod(
            main, [main] { main->UpdateCommandUI(); }, Qt::QueuedConnection);
}

void COrvalinView::OnActivateView(bool activate) {
    if (!m_pDoc)
        return;
    if (!activate) {
        if (g_views.size() == 1) {
            if (ISkizzeBar *bar = Bar()) {
                bar->ResetList();
                bar->EnableAll(false);
            }
        }
        // The project stays the one that answers until another project window becomes active
        // or it is closed: a dialog of its own (the master dialog, a modal question) takes the
        // activation from its window, and the questions asked meanwhile are its project's,
        // never those of the project opened last.
        return;
    }
    m_pDoc->Activate();
    UpdateSkizzeBar();
    g_BerechnungAktuell = m_pDoc->IsCalculated();
    // the fuel table is one for the program: it follows the kind of the active project
    if (theDatenbank.BRST && theDatenbank.BRST->IsOpen())
        theDatenbank.BRST->LoadFuelTable(m_pDoc->AufBauE().m_ArtFeuerstaette.GetValue());
    HideOtherViews();
    if (m_pInfo)
        m_pInfo->Window()->show();
    if (m_pQTab)
        m_pQTab->Window()->show();
    if (m_pPage)
        m_pPage->show();
    if (m_pMaster && !m_pMaster->Pages().empty())
        m_pMaster->show();
}

void COrvalinView::HideChildWindows() {
    if (m_pInfo)
        m_pInfo->Window()->hide();
    if (m_pQTab)
        m_pQTab->Window()->hide();
    if (m_pPage)
        m_pPage->hide();
    if (m_pMaster)
        m_pMaster->hide();
    CNavSymbol::HideSymbolInfo(SketchRoot(), m_pWerteInfo);
}

void COrvalinView::HideOtherViews() {
    for (COrvalinView *v : g_views)
        if (v != this)
            v->HideChildWindows();
}

void COrvalinView::UpdateSkizzeBar() {
    if (!m_pDoc)
        return;
    COrvalinDoc &d = *m_pDoc;
    g_BerechnungAktuell = d.IsCalculated();
    ISkizzeBar *bar = Bar();
    if (d.IsCalculated()) {
        if (bar)
            bar->ResetList();
        const bool device = d.AufBauE().m_Nebenluft.GetValue() != 0;
        const bool ueberdruck = d.AufBauE().m_Druck.GetValue() != 0;
        int last242 = -1;
        for (int i = 0; i < d.SKopf().m_Ergebnisse.GetSize(); ++i) {
            const CErgebnis *r = d.SKopf().m_Ergebnisse.GetAtOrNull(i);
            const int code = r ? r->m_Lastfall : 0;
            const bool nlv = (code & LF_NEBENLUFT) && device;
            const bool teil = (code & LF_TEILLAST) != 0;
            // the run of the largest draught of a load is named apart from its normal run (in
            // overpressure operation it is the run of the least overpressure)
            const bool max = (code & LF_MAX_UNTERDRUCK) != 0;
            unsigned id;
            if (nlv)
                id = teil ? (max ? 236 : 241) : (max ? 237 : 242);
            else if (max)
                id = teil ? (ueberdruck ? 268 : 235) : (ueberdruck ? 267 : 234);
            else
                id = teil ? 240 : 239;
            if (bar)
                bar->AddEntry(id);
            if (id == 242)
                last242 = i;
        }
        if (d.GetErgebnisWahl() == -1)
            d.SetErgebnisWahl(last242 >= 0 ? last242 : 0);
        if (bar) {
            bar->EnableAll(true);
            bar->SetSelection(d.GetErgebnisWahl());
        }
    } else {
        if (bar) {
            bar->ResetList();
            bar->EnableAll(false);
        }
        update();
    }
    if (bar) {
        COrvalinDoc::CScope scope(d);
        bar->SetText(d.GetAbgasanlageText(3));
    }
}

// ---------------------------------------------------------------- drawing

CNavSymbol *COrvalinView::SketchRoot() const {
    return m_pDoc ? CNavSymbol::Of(m_pDoc->GetNavRoot()) : nullptr;
}

void COrvalinView::RefreshSketchDoc() {
    if (!m_pDoc)
        return;
    COrvalinDoc::CScope scope(*m_pDoc);
    m_SketchDoc = SketchDocFromDocument(*m_pDoc);
    SketchState.pDoc = &m_SketchDoc;
}

CPoint COrvalinView::ToSketch(QPoint pt) const {
    CPoint p(pt.x(), pt.y());
    if (m_pDoc && m_pDoc->IsMehrfach())
        SketchDPtoLPMulti(width(), height(), m_SketchDoc.Levels(), &p);
    else
        SketchDPtoLP(width(), height(), &p);
    return p;
}

bool COrvalinView::event(QEvent *e) {
    const orvui::CProjectScope scope(m_pDoc);
    return QWidget::event(e);
}

void COrvalinView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    OnDraw(painter);
}

void COrvalinView::OnDraw(QPainter &painter) {
    painter.fillRect(rect(), kGround);
    if (!m_pDoc)
        return;
    COrvalinDoc &d = *m_pDoc;
    COrvalinDoc::CScope scope(d);
    const CAufBauE &a = d.AufBauE();
    const int anzSchorn = a.m_AbsSchorn.GetValue() + (a.m_Aufsatz.GetValue() != 0 ? 1 : 0);
    int selector = 0;
    if (d.SKopf().m_Ergebnisse.GetSize() > 0) {
        const int index = std::max(d.GetErgebnisWahl(), 0);
        // the components read the selector as the run index of the chosen record (record k
        // belongs to run k), so the case code is not packed into it
        if (d.SKopf().m_Ergebnisse.GetAtOrNull(index))
            selector = index;
    }
    RefreshSketchDoc();
    SketchState.nResultCase = HasOptiCandidates() && d.IsCalculated() ? 1 : 0;
    SketchState.bDetail = 1;
    if (CNavSymbol *root = SketchRoot()) {
        CDC dc(&painter);
        if (!d.IsMehrfach()) {
            root->DrawSketch(&dc, CSize(width(), height()), selector);
        } else {
            root->m_bMulti = 1;
            root->m_pBelegung = &a;
            root->m_pOwnerView = this;
            SketchState.nAnzSchorn = anzSchorn;
            root->DrawSketchMulti(&dc, CSize(width(), height()), this, 200);
        }
    }
    SketchState.bDetail = 0;
    s_bSketchPainted = 1;
    // an optimisation of a shared chimney waits for the sketch of each candidate
    CMultiCalculation::SketchDrawn();
}

// ---------------------------------------------------------------- messages

LRESULT COrvalinView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const orvui::CProjectScope scope(m_pDoc);
    if (message == WM_VRQDLGCLOSE)
        return OnCloseMessage(wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF);
        const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
        if (id == ID_SKIZZE_AUSWAHL) {
            if (code == CBN_SELCHANGE && m_pDoc) {
                if (ISkizzeBar *bar = Bar())
                    m_pDoc->SetErgebnisWahl(bar->GetSelection());
                m_pDoc->UpdateAllViews(HINT_MODIFIED);
            }
            return 1;
        }
        try {
            return OnCommand(id) ? 1 : 0;
        } catch (const std::exception &e) {
            // a command posted to the view fails as one from the menu: told, never fatal
            CMainFrame::ReportFailedCommand(e);
            return 1;
        }
    }
    case WM_VRQ_SELECTOBJECT:
        return OnSelectObject(static_cast<int>(wParam), lParam);
    case WM_VRQ_CLOSEMASTER:
        OnHostedWindowClosed(static_cast<int>(wParam));
        return 1;
    case WM_VRQ_TABLEROW:
        OnTableRow(static_cast<int>(wParam), lParam != 0);
        return 1;
    case WM_VRQ_MASSNAHMEN:
        OnMassnahmen();
        return 1;
    case WM_VRQ_STOPOPTI:
        // the multiple-occupancy run stops after the current cross-section
        if (m_pDoc)
            m_pDoc->SetOptiStop(true);
        return 1;
    default:
        return 0;
    }
}

LRESULT COrvalinView::OnCloseMessage(WPARAM result, LPARAM code) {
    if (!m_pMaster)
        return 0;
    if (code == -1) {
        m_pMaster->ClosePages();
    } else if (code == -3) {
        m_nPageCommand = m_pMaster->ClosePages();
        if (m_nPageCommand)
            PostMessage(this, WM_COMMAND, static_cast<WPARAM>(m_nPageCommand), 0);
    } else if (code == -4) {
        // at once: a project is read next, and the pages must not outlive their components
        SendMessage(m_pMaster.get(), WM_VRQ_CLOSEMASTER, 2, 0);
    }
    if (!m_pPage)
        return 0;
    const int id = m_nPageDlgId;
    if (code == -1 || code == -3) {
        const int command = m_nPageCommand;
        ViewPages().CloseDirect(m_pPage);
        ViewPages().TakeOver(m_pPage, id, static_cast<int>(result), 1, *m_pDoc);
        CloseViewPage();
        if (code == -3 && command)
            PostMessage(this, WM_COMMAND, static_cast<WPARAM>(command), 0);
    } else if (code == -4) {
        ViewPages().TakeOver(m_pPage, id, 2, 1, *m_pDoc);
        CloseViewPage();
    } else {
        ViewPages().TakeOver(m_pPage, id, static_cast<int>(result), 0, *m_pDoc);
        CloseViewPage();
    }
    return 1;
}

void COrvalinView::CloseViewPage() {
    QWidget *page = m_pPage;
    m_pPage = nullptr;
    m_nPageDlgId = 0;
    DeleteViewPage(page);
    setFocus(Qt::OtherFocusReason);
}

void COrvalinView::OpenViewPage(int command) {
    if (!m_pDoc)
        return;
    m_nPageCommand = command;
    if (m_pPage) {
        ViewPages().TakeOver(m_pPage, m_nPageDlgId, 1, 1, *m_pDoc);
        CloseViewPage();
    }
    const int id = command == ID_RAUCHSAUGER ? kSaugerPage : kOberflTempPage;
    m_pPage = ViewPages().CreatePage(id, *m_pDoc, this);
    m_nPageDlgId = m_pPage ? id : 0;
    if (m_pPage) {
        // over the sketch, inside the view, on a ground of its own
        m_pPage->setAutoFillBackground(true);
        m_pPage->show();
        // a page of the framework places itself over the view; others go to its middle
        auto place = [this] {
            if (auto *dialog = dynamic_cast<CVRQDialog *>(m_pPage))
                dialog->PositionDialog();
            else
                m_pPage->move(std::max(0, (width() - m_pPage->width()) / 2),
                              std::max(0, (height() - m_pPage->height()) / 2));
        };
        place();
        // A page larger than the view shrinks into it as far as its layout lets it, and then
        // lies from the view's top left: the prompt line and the buttons at its foot are seen,
        // and with them the reason a field is refused.
        if (m_pPage->width() > width() || m_pPage->height() > height()) {
            const QSize least = m_pPage->minimumSizeHint().expandedTo(m_pPage->minimumSize());
            m_pPage->resize(m_pPage->size().boundedTo(size()).expandedTo(least));
            place();
            m_pPage->move(std::max(0, m_pPage->x()), std::max(0, m_pPage->y()));
        }
        m_pPage->raise();
        GiveViewPageTheKeys(false);
    }
}

void COrvalinView::GiveViewPageTheKeys(bool keepAField) {
    if (!m_pPage)
        return;
    // The keys are the page's, Escape and "Weiter" (Alt+W) among them: also when the input
    // pages it was opened over were their window's until now, which has gone. The style
    // frames the control that has them only in a window whose focus the keys have moved, so
    // the page says it is so: the user sees where the keys go before a first Tab.
    if (QWidget *focus = m_pPage->window()->focusWidget();
        keepAField && focus && m_pPage->isAncestorOf(focus))
        return;
    if (QWidget *field = FirstFieldOf(m_pPage)) {
        m_pPage->window()->activateWindow();
        field->setFocus(Qt::OtherFocusReason);
        m_pPage->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
}

void COrvalinView::GiveTableTheKeys() {
    if (!m_pQTab || !m_pQTab->Window()->isVisible())
        return;
    // The keys are the table's as it opens: the arrows move its rows at once, and "Schließen"
    // (Alt+S) and Escape close it, not the case list of the sketch beside it. The style frames
    // the control that has them only in a window whose focus the keys have moved, so the table
    // says it is so.
    QWidget *table = m_pQTab->Window();
    if (QWidget *list = FirstFieldOf(table)) {
        table->window()->activateWindow();
        list->setFocus(Qt::OtherFocusReason);
        table->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
}

void COrvalinView::OnHostedWindowClosed(int dialogId) {
    if (dialogId == kTableId && m_pQTab && m_pDoc) {
        if (m_pQTab->IsCancelled()) {
            if (m_pDoc->IsMehrfach())
                RestoreCrossSectionMulti();
            else
                RestoreCrossSectionSingle();
        }
        DestroyResultTable();
        m_SizesOfFile.reset();
        m_pDoc->SetBerechnet(false);
        m_pDoc->SetOptimierung(false);
        m_CalcData.candidates.clear();
        m_CalcData.candidateSizes.clear();
        m_pDoc->OptiErgebnisseMF().clear();
        PostMessage(this, WM_COMMAND, ID_BERECHNUNG, 0);
    } else if (dialogId == kInfoId) {
        m_pInfo.reset();
    }
    update();
    // a page the view hosts, opened as the input pages went, keeps the keys
    if (m_pPage && m_pPage->isVisible())
        GiveViewPageTheKeys(true);
    else
        setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- commands

void COrvalinView::SelectComponent(const void *object) {
    if (!object)
        return;
    CreateMasterDialog();
    if (m_pMaster)
        m_pMaster->SelectComponent(object);
}

void COrvalinView::PostToFrame(int command) {
    QWidget *target = parentWidget();
    while (target && !dynamic_cast<CMsgTarget *>(target))
        target = target->parentWidget();
    if (target)
        PostMessage(target, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

bool COrvalinView::OnCommand(int id) {
    if (!m_pDoc)
        return false;
    COrvalinDoc &d = *m_pDoc;
    const CAufBauE &a = d.AufBauE();
    const bool masterPages = m_pMaster && m_pMaster->CurrentObjectItem();
    if (NeedsResults(id)) {
        // Judged on the project as the open pages leave it: what they hold is taken over
        // first, and a change there leaves no results to print, show or send.
        if (masterPages || m_pPage)
            OnCloseMessage(1, -1);
        if (!d.IsCalculated()) {
            if (!theAutoRun)
                orvprint::TellNotCalculated();
            else if (id == ID_DRUCKEN_EXPORT)
                PostQuitMessage(0);
            return true;
        }
    } else if (OpensInputPages(id) && (masterPages || m_pPage)) {
        // Another page's command takes the open pages over first, as "Weiter" does, the
        // page the view hosts among them: no page is left behind over the sketch once the
        // input pages have gone. The take-over may rebuild the structure, so the component
        // is looked up afterwards.
        OnCloseMessage(1, -1);
    } else if ((id == ID_RAUCHSAUGER || id == ID_OBERFLAECHENTEMP) && masterPages) {
        // the page the view hosts opens on the project with the input pages taken over,
        // not beneath them
        m_pMaster->ClosePages();
    }
    switch (id) {
    case ID_AUFBAU:
        SelectComponent(&d.AufBauE());
        return true;
    case ID_GRUNDDATEN:
        SelectComponent(&d.AufBauE().GetGrunddaten());
        return true;
    case ID_AUFSTELLRAUM:
        if (!d.IsMehrfach() || d.IsEinRaum())
            SelectComponent(&d.AufRaum());
        else if (d.AufRaumMF().GetSize() > 0)
            SelectComponent(d.AufRaumMF().GetAt(0));
        return true;
    case ID_PROJEKTDATEN:
        SelectComponent(&d.Projekt());
        return true;
    case ID_WAERMEERZEUGER: {
        int index = d.GetAktWrz();
        SelectComponent(Current(d.Waerme(), index));
        d.SetAktWrz(index);
        return true;
    }
    case ID_VERBINDUNGSSTUECK:
        if (a.m_AbsVerb.GetValue() != -1) {
            int index = d.GetAktVerb();
            SelectComponent(Current(d.Verb(), index));
            d.SetAktVerb(index);
        }
        return true;
    case ID_SCHORNSTEIN: {
        int index = d.GetAktSchorn();
        SelectComponent(Current(d.Schorn(), index));
        d.SetAktSchorn(index);
        return true;
    }
    case ID_SCHORNSTEINKOPF:
        SelectComponent(&d.SKopf());
        return true;
    case ID_NEBENLUFT:
        SelectComponent(&d.NebenLuft());
        return true;
    case ID_WAERMETAUSCHER:
        SelectComponent(d.GetWTauscherModul() ? static_cast<const void *>(d.GetWTauscherModul())
                                              : &d.WTauscher());
        return true;
    case ID_LUEFTUNGSOEFFNUNG:
        SelectComponent(&d.AbgasAbluft());
        return true;
    case ID_RAUCHSAUGER:
    case ID_OBERFLAECHENTEMP:
        OpenViewPage(id);
        return true;
    case ID_INFO:
        OnInfo();
        return true;
    case ID_MASSNAHMEN:
        OnMassnahmen();
        return true;
    case ID_INFO_AUTOMATIK:
        m_bInfoAutomatik = m_bInfoAutomatik ? 0 : 1;
        theApp.WriteProfileInt("Global", "Info", m_bInfoAutomatik);
        return true;
    case ID_DRUCKEN_EXPORT:
        if (theAutoRun) {
            // the automated print request is answered by the print job of the command line
            ResultWindows().Print(this, d, 0);
            PostQuitMessage(0);
        } else {
            OnPrint(4);
        }
        return true;
    case ID_SEITENANSICHT:
        OnPrint(5);
        return true;
    case ID_DRUCKER_DEFINIEREN:
        ResultWindows().DefinePrinters(this, d);
        return true;
    case ID_DRUCKER1:
    case ID_DRUCKER2:
    case ID_DRUCKEN:
        OnPrint(id == ID_DRUCKER1 ? 1 : id == ID_DRUCKER2 ? 2 : 3);
        return true;
    case ID_FILE_PRINT_SHELL:
        if (!d.IsCalculated())
            OnCalculate();
        OnPrint(3);
        return true;
    case ID_BERECHNUNG:
        OnCalculate();
        return true;
    case ID_EMAIL_SENDEN: {
        const QString path = QString::fromStdString(d.GetPathName().str());
        const QString title =
            path.isEmpty() ? QString::fromUtf8("Neues Projekt") : QFileInfo(path).fileName();
        ResultWindows().SendMail(this, d, CString(title.toStdString()));
        return true;
    }
    case ID_QUERSCHNITT_OPTIMIEREN:
        OnOptimise();
        return true;
    case ID_BEMERKUNGEN:
        ResultWindows().EditRemarks(this, d);
        return true;
    case ID_RUECKGAENGIG:
        d.OnUndo();
        return true;
    case ID_WIEDERHERSTELLEN:
        d.OnRedo();
        return true;
    case ID_LEGENDE: {
        COrvalinDoc::CScope scope(d);
        d.OnLegend();
        return true;
    }
    case ID_FILE_SAVE:
        d.OnFileSave();
        return true;
    case ID_DRUCKVERHAELTNISSE:
        RunDruckVerHCommand(this, d);
        return true;
    case ID_LAGE_HOSENSTUECK:
        // the open pages give their values first and open again afterwards
        OnCloseMessage(1, -3);
        CCalcCommand::OnHosenstueckPosition(d);
        update();
        return true;
    default:
        // New and Open belong to the application: the main window passes them on (a key
        // posts them to the frame, which hands them to the main window)
        return false;
    }
}

void COrvalinView::OnPrint(int mode) {
    if (m_pDoc)
        ResultWindows().Print(this, *m_pDoc, mode);
}

bool COrvalinView::IsCommandEnabled(int id, bool *checked) const {
    if (checked)
        *checked = false;
    if (!m_pDoc)
        return false;
    const COrvalinDoc &d = *m_pDoc;
    const CAufBauE &a = d.AufBauE();
    const bool calculated = d.IsCalculated();
    switch (id) {
    case ID_AUFSTELLRAUM:
        return a.UsesInstallationRoom(d.IsMehrfach());
    case ID_VERBINDUNGSSTUECK:
        return d.Verb().GetSize() > 0;
    case ID_NEBENLUFT:
        // a device whose place names sections the project lacks has no page in it
        return a.m_Nebenluft.GetValue() != 0 && !d.IsMehrfach() && d.IsNebenLuftPlaced();
    case ID_WAERMETAUSCHER:
        return a.m_WTauscher.GetValue() != 0;
    case ID_LUEFTUNGSOEFFNUNG:
        return a.m_AbgasAbluft.GetValue() != 0 && !d.IsMehrfach();
    case ID_OBERFLAECHENTEMP:
    case ID_EMAIL_SENDEN:
    case ID_DRUCKEN_EXPORT:
    case ID_SEITENANSICHT:
    case ID_DRUCKER_DEFINIEREN:
        return calculated;
    case ID_INFO:
    case ID_MASSNAHMEN: {
        if (!calculated)
            return false;
        // the same text as the command, from the calculated flag alone; worked out on a
        // scratch copy, since making the text renews the measures and the ones the user
        // chose must survive until the calculation that applies them
        COrvalinDoc::CScope scope(*m_pDoc);
        if (d.IsMehrfach()) {
            std::unique_ptr<CObject> chosen = std::move(m_pDoc->OptiM());
            const bool any = !CMassnahmenText::GetMassnahmenTextM(*m_pDoc).IsEmpty();
            m_pDoc->OptiM() = std::move(chosen);
            return any;
        }
        CSingleCalcData scratch;
        return !CMassnahmenText::GetMassnahmenTextE(*m_pDoc, scratch).IsEmpty();
    }
    case ID_INFO_AUTOMATIK:
        if (checked)
            *checked = m_bInfoAutomatik != 0;
        return true;
    case ID_DRUCKER1:
        return !theApp.GetProfileString("LuL", "Drucker1", "").IsEmpty();
    case ID_DRUCKER2:
        return !theApp.GetProfileString("LuL", "Drucker2", "").IsEmpty();
    case ID_RAUCHSAUGER:
        return d.IsCommandEnabled(id);
    default:
        return true;
    }
}

bool COrvalinView::OnKeyDown(int key) {
    if (!m_pDoc)
        return false;
    const COrvalinDoc &d = *m_pDoc;
    const CAufBauE &a = d.AufBauE();
    int command = 0;
    bool toFrame = false;
    switch (key) {
    case 'A':
        command = ID_AUFBAU;
        break;
    case 'B':
        command = ID_BEMERKUNGEN;
        break;
    case 'E':
    case 'Q':
        command = d.IsCalculated() ? int(ID_QUERSCHNITT_OPTIMIEREN) : int(ID_BERECHNUNG);
        break;
    case 'G':
        command = ID_GRUNDDATEN;
        break;
    case 'I':
        command = ID_VERBINDUNGSSTUECK;
        break;
    case 'K':
        command = ID_SCHORNSTEINKOPF;
        break;
    case 'L':
        if (a.m_Nebenluft.GetValue() != 0 && !d.IsMehrfach())
            command = ID_NEBENLUFT;
        else
            return true;
        break;
    case 'M':
        if (a.HasConfigFlag(0x30) || a.HasConfigFlag(0x10000))
            return true;
        command = ID_AUFSTELLRAUM;
        break;
    case 'N':
        command = ID_FILE_NEW;
        toFrame = true;
        break;
    case 'O':
        command = ID_FILE_OPEN;
        toFrame = true;
        break;
    case 'P':
        command = ID_DRUCKEN_EXPORT;
        break;
    case 'R':
        command = ID_PROJEKTDATEN;
        break;
    case 'S':
        command = ID_FILE_SAVE;
        toFrame = true;
        break;
    case 'T':
        command = ID_SCHORNSTEIN;
        break;
    case 'U':
        command = ID_SEITENANSICHT;
        break;
    case 'W':
        command = ID_WAERMEERZEUGER;
        break;
    case 'Y':
        command = ID_WIEDERHERSTELLEN;
        break;
    case 'Z':
        command = ID_RUECKGAENGIG;
        break;
    default:
        return false;
    }
    if (toFrame)
        PostToFrame(command);
    else
        PostMessage(this, WM_COMMAND, static_cast<WPARAM>(command), 0);
    return true;
}

void COrvalinView::keyPressEvent(QKeyEvent *e) {
    const int key = e->key();
    if (key == Qt::Key_Escape && m_pQTab && m_pQTab->Window()->isVisible()) {
        // Escape on the project closes the candidates beside it as their Escape does: cancelled
        SendMessage(m_pQTab->Window(), WM_COMMAND, 2, 0);
        return;
    }
    // the sketch's commands are bare letters: with Alt a letter is a control's or a menu's, and
    // one that no control of an open page owns (Alt+U beside the fan page) runs nothing
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && key >= Qt::Key_A && key <= Qt::Key_Z &&
        OnKeyDown('A' + (key - Qt::Key_A)))
        return;
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- information and measures

void COrvalinView::OnInfo() {
    if (!m_pDoc)
        return;
    COrvalinDoc &d = *m_pDoc;
    CString text;
    if (d.IsCalculated() && !HasOptiCandidates() && d.AufBauE().m_AbgasAbluft.GetValue() == 0 &&
        !theAutoRun) {
        COrvalinDoc::CScope scope(d);
        text = CMassnahmenText::GetMassnahmenText(d, m_CalcData);
    }
    if (text.IsEmpty() || (m_pQTab && m_pQTab->Window()->isVisible())) {
        m_pInfo.reset();
        return;
    }
    if (!m_pInfo) {
        m_pInfo = ResultWindows().CreateInfoWindow(this);
        if (m_pInfo)
            PlaceOverSketch(m_pInfo->Window());
    }
    if (m_pInfo) {
        m_pInfo->SetText(text);
        m_pInfo->Window()->show();
    }
}

void COrvalinView::OnMassnahmen() {
    if (!m_pDoc)
        return;
    setFocus(Qt::OtherFocusReason);
    COrvalinDoc &d = *m_pDoc;
    COrvalinDoc::CScope scope(d);
    if (d.IsMehrfach()) {
        if (!COpti_M::FindOfDocument(d))
            CMassnahmenText::GetMassnahmenTextM(d);
        if (!ResultWindows().RunMassnahmenM(this, d))
            return;
        COpti_M::OfDocument(d).Apply();
        // the measures changed the project: it is no longer calculated, and closing it asks
        d.SetModifiedFlag(true);
        if (m_pMaster)
            m_pMaster->RebuildTree();
        const COpti_M *opti = COpti_M::FindOfDocument(d);
        PostMessage(this, WM_COMMAND,
                    opti && opti->OptimisationChosen() ? int(ID_QUERSCHNITT_OPTIMIEREN) : int(ID_BERECHNUNG),
                    0);
        return;
    }
    if (!m_CalcData.opti)
        CMassnahmenText::GetMassnahmenTextE(d, m_CalcData);
    if (!m_CalcData.opti)
        return;
    COpti_E copy;
    copy.CopyFrom(*m_CalcData.opti);
    copy.m_pDoc = m_CalcData.opti->m_pDoc;
    if (!ResultWindows().RunMassnahmenE(this, d, copy) || copy == *m_CalcData.opti)
        return;
    m_CalcData.opti->CopyFrom(copy);
    m_CalcData.opti->Apply();
    d.SetModifiedFlag(true);
    if (copy.m_Flag[OPTI_KONDENSATION] == 1)
        theApp.WriteProfileInt("Kondensation", "Kondensat", 1);
    if (m_pMaster)
        m_pMaster->RebuildTree();
    PostMessage(this, WM_COMMAND,
                copy.m_Flag[OPTI_QUERSCHNITT] == 1 ? int(ID_QUERSCHNITT_OPTIMIEREN) : int(ID_BERECHNUNG), 0);
}

// ---------------------------------------------------------------- calculation

// While a command of the view calculates a single-occupancy project, the candidates and
// measures of the run stay with the view that shows them.
class COrvalinView::CViewDriverScope {
public:
    CViewDriverScope(COrvalinView &view, const COrvalinDoc &doc) : m_installed(!doc.IsMehrfach()) {
        if (m_installed)
            CCalcCommand::SetDriver(
                [&view](COrvalinDoc &d) { CSingleCalculation(d, view.m_CalcData).CalculateSingle(); });
    }
    ~CViewDriverScope() {
        if (m_installed)
            CCalcCommand::SetDriver(nullptr);
    }
    CViewDriverScope(const CViewDriverScope &) = delete;
    CViewDriverScope &operator=(const CViewDriverScope &) = delete;

private:
    bool m_installed;
};

namespace {

// Counts a calculate or optimise command of the view while it runs (also when it throws).
struct COwnCommandScope {
    explicit COwnCommandScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~COwnCommandScope() { --m_depth; }
    COwnCommandScope(const COwnCommandScope &) = delete;
    COwnCommandScope &operator=(const COwnCommandScope &) = delete;

private:
    int &m_depth;
};

} // namespace

bool COrvalinView::OnCalculate() {
    if (!m_pDoc || CCalcCommand::IsRunning())
        return false;
    COrvalinDoc &d = *m_pDoc;
    // the open pages give their values to the project first
    OnCloseMessage(1, -1);
    COrvalinDoc::CScope scope(d);
    // The calculate command calculates the sizes as they stand: candidates left over from an
    // optimisation (their flag among them) go, so that it neither optimises again unasked nor
    // lists new rows below the old ones.
    if (!d.IsCalculated())
        DropOptiCandidates();
    CViewDriverScope driver(*this, d);
    const COwnCommandScope own(m_nOwnCommand);
    const bool ran = CCalcCommand::OnCalculate(d);
    // A check that refused the project may have found a component complete by its pages at
    // fault (a value no number, a section it cannot calculate): the tree shows it so before the
    // page the check leads to opens.
    if (!ran && m_pMaster)
        m_pMaster->RebuildTree();
    update();
    return ran;
}

bool COrvalinView::OnOptimise() {
    if (!m_pDoc || CCalcCommand::IsRunning())
        return false;
    COrvalinDoc &d = *m_pDoc;
    OnCloseMessage(1, -1);
    COrvalinDoc::CScope scope(d);
    CViewDriverScope driver(*this, d);
    // the command of the document: once it goes ahead the table of the last run's candidates
    // goes, and the view marks the start size the document keeps
    const COwnCommandScope own(m_nOwnCommand);
    const bool ran = CCalcCommand::OnOptimiseCrossSection(d, [this, &d] {
        const COrvalinDoc::CQuerschnittMF &s = d.LetzterQuerschnittMF();
        m_OptiStart = {s.shape, s.d, s.w1, s.w2};
        DropOptiCandidates();
        NoteSizesOfFile();
    });
    update();
    return ran;
}

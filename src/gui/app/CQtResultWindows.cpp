#include "app/CQtResultWindows.h"

#include <QSignalBlocker>

#include "app/COrvalinView.h"
#include "app/CStandardToolBar.h"
#include "calc/COpti_M.h"
#include "dbdialogs/CDlgSonstBearb.h"
#include "document/COrvalinDoc.h"
#include "pages/CDlgBemerk.h"
#include "pages/CDlgSauger.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "results/CDlgInfo.h"
#include "results/CDlgInternaRTF.h"
#include "results/CDlgMassnahmeE.h"
#include "results/CDlgOberFlTemp.h"
#include "results/CDlgQTab.h"
#include "results/CLBQtabStd.h"
#include "results/CShtMassnahme_MF.h"
#include "values/DecimalSeparator.h"

namespace {

constexpr int kResultTableId = 200;
constexpr int kResultInfoId = 294;
constexpr int kResultOberflTempPage = 453;
constexpr int kResultSaugerPage = 101;
constexpr int kLegendId = 1536;

// The cross-section table as the view drives it. The window is a child of the view; the
// adapter owns it.
class CQTabAdapter : public ICandidateTable {
public:
    explicit CQTabAdapter(QWidget *host) : m_pDlg(new CDlgQTab(host)) {}
    ~CQTabAdapter() override { delete m_pDlg; }
    CQTabAdapter(const CQTabAdapter &) = delete;
    CQTabAdapter &operator=(const CQTabAdapter &) = delete;

    void Create(QWidget *host) {
        m_pDlg->Create(kResultTableId, host, CString());
        m_pDlg->m_pHost = host;
    }
    QWidget *Window() override { return m_pDlg; }
    // The window is up by now: the dialog shows the start size as it takes it.
    void SetStartCrossSection(int shape, double d, double a, double b) override {
        m_pDlg->SetStartCrossSection(shape, d, a, b);
    }
    void RemoveRows() override {
        const QSignalBlocker quiet(m_pDlg->m_pList);
        m_pDlg->m_pList->clear();
        m_pDlg->m_pList->DeleteLines();
    }
    // The list colours a row by the verdict of its size, and shows its size with the user's
    // decimal separator.
    void AddRow(const CString &text, bool met) override {
        const QSignalBlocker quiet(m_pDlg->m_pList);
        m_pDlg->m_pList->AddLine(ToShownDecimals(text), met);
    }
    int RowCount() const override { return m_pDlg->m_pList->count(); }
    void SetLegend(const CString &text) override {
        if (QWidget *legend = GetDlgItem(m_pDlg, kLegendId))
            SetWindowText(legend, text);
    }
    // The view applies the row itself; the table tells it only of the user's choices.
    void SelectRow(int row) override {
        const QSignalBlocker quiet(m_pDlg->m_pList);
        m_pDlg->m_pList->setCurrentRow(row);
    }
    int SelectedRow() const override { return m_pDlg->m_pList->currentRow(); }
    bool IsCancelled() const override { return m_pDlg->m_bAbbruch != 0; }

private:
    CDlgQTab *m_pDlg;
};

class CInfoAdapter : public IInfoWindow {
public:
    explicit CInfoAdapter(QWidget *host) : m_pDlg(new CDlgInfo(host)) {
        m_pDlg->Create(kResultInfoId, host, CString());
        m_pDlg->m_pHost = host;
    }
    ~CInfoAdapter() override { delete m_pDlg; }
    CInfoAdapter(const CInfoAdapter &) = delete;
    CInfoAdapter &operator=(const CInfoAdapter &) = delete;

    QWidget *Window() override { return m_pDlg; }
    void SetText(const CString &text) override {
        m_pDlg->m_strText = text;
        m_pDlg->ExchangeValues(false);
    }

private:
    CDlgInfo *m_pDlg;
};

CQtResultWindows g_qtWindows;

} // namespace

std::unique_ptr<ICandidateTable> CQtResultWindows::CreateCandidateTable(QWidget *host) {
    auto table = std::make_unique<CQTabAdapter>(host);
    table->Create(host);
    return table;
}

std::unique_ptr<IInfoWindow> CQtResultWindows::CreateInfoWindow(QWidget *host) {
    return std::make_unique<CInfoAdapter>(host);
}

bool CQtResultWindows::RunMassnahmenE(QWidget *parent, COrvalinDoc &, COpti_E &copy) {
    return RunMassnahmeE(parent, copy);
}

bool CQtResultWindows::RunMassnahmenM(QWidget *parent, COrvalinDoc &doc) {
    return RunMassnahmeMF(parent, COpti_M::OfDocument(doc), &doc.AufBauE());
}

void CQtResultWindows::ShowInterna(QWidget *parent, COrvalinDoc &doc) {
    COrvalinDoc::CScope scope(doc);
    std::unique_ptr<CMemFile> rtf = doc.BuildInternaRtf();
    if (rtf) {
        ShowInternaRtf(parent, std::move(rtf));
        return;
    }
    // an empty window would say nothing: the user is told why there is no table
    if (!doc.IsCalculated()) {
        AfxMessageBox(29151, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString text = LoadStringId(29152);
    text.Replace("%s", COrvalinDoc::InternaTemplatePath().c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CQtResultWindows::Print(QWidget *parent, COrvalinDoc &doc, int mode, const CString &format,
                             const CString &file, const CString &folder) {
    if (const auto &print = ReportServices().print)
        print(parent, doc, mode, format, file, folder);
    else
        NotAvailable();
}

void CQtResultWindows::SendMail(QWidget *parent, COrvalinDoc &doc, const CString &title) {
    if (const auto &send = ReportServices().sendMail)
        send(parent, doc, title);
    else
        NotAvailable();
}

void CQtResultWindows::DefinePrinters(QWidget *parent, COrvalinDoc &doc) {
    if (const auto &define = ReportServices().definePrinters)
        define(parent, doc);
    else
        NotAvailable();
}

void CQtResultWindows::EditTranslations(QWidget *) {
    // the text-table editor runs on its own, without a parent window
    CDlgSonstBearb dlg;
    dlg.DoModal();
}

void CQtResultWindows::EditRemarks(QWidget *parent, COrvalinDoc &doc) {
    CString remark = doc.GetBemerkung();
    if (EditRemark(parent, remark))
        doc.SetBemerkung(remark);
}

// The command a closed fan page leads on to: the command it closed with (the alternate
// display's basic-data and installation-room buttons) or the component of its navigation
// target; 0 for none.
static int CommandAfterSauger(int result, int target, int sub, COrvalinDoc &doc) {
    if (result == ID_GRUNDDATEN || result == ID_AUFSTELLRAUM)
        return result;
    switch (target) {
    case 2:
        return ID_WAERMEERZEUGER;
    case 3:
        return ID_NEBENLUFT;
    case 4:
        doc.SetAktSchorn(sub);
        return ID_SCHORNSTEIN;
    case 5:
        doc.SetAktVerb(sub);
        return ID_VERBINDUNGSSTUECK;
    case 7:
        return ID_SCHORNSTEINKOPF;
    default:
        return 0;
    }
}

QWidget *CQtResultWindows::CreatePage(int dialogId, COrvalinDoc &doc, QWidget *view) {
    if (dialogId == kResultSaugerPage)
        return orvui::CDlgSauger::Open(doc, view);
    if (dialogId != kResultOberflTempPage)
        return IViewPages::CreatePage(dialogId, doc, view);
    return CDlgOberFlTemp::Open(doc, view);
}

void CQtResultWindows::CloseDirect(QWidget *page) {
    if (auto *p = dynamic_cast<orvui::COrvDialog *>(page))
        p->CloseDirect();
}

void CQtResultWindows::TakeOver(QWidget *page, int dialogId, int result, int, COrvalinDoc &doc) {
    if (dialogId == kResultSaugerPage) {
        auto *p = dynamic_cast<orvui::CDlgSauger *>(page);
        if (!p)
            return;
        // every way out but cancel keeps what the page holds
        const int command =
            result == 2 ? 0 : CommandAfterSauger(result, p->GetNavKind(), p->GetNavPos(), doc);
        QWidget *view = p->parentWidget();
        doc.TakeOverSauger(p->GetCopy(), result == 2 ? 2 : 1);
        if (command && view)
            PostMessage(view, WM_COMMAND, static_cast<WPARAM>(command), 0);
        return;
    }
    if (dialogId != kResultOberflTempPage)
        return;
    if (auto *p = dynamic_cast<CDlgOberFlTemp *>(page))
        doc.TakeOverOberflTemp(p->m_OberflTemp, result);
}

void RegisterResultWindows() {
    SetResultWindows(&g_qtWindows);
    SetViewPages(&g_qtWindows);
    CDlgOberFlTemp::RemarkHook() = [](QWidget *dialog, CString &text) { return EditRemark(dialog, text); };
}

#include "print/COrvPrint.h"

#include <QDir>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "diagrams/CWndDiagSauger.h"
#include "document/COrvalinDoc.h"
#include "platform/ui/UiHooks.h"
#include "print/FormMargins.h"
#include "print/PrintSupport.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "sketch/SketchPainters.h"
#include "values/ProgramGlobals.h"

namespace {

// The module name in the messages of the report engine's failures.
const char *const kOrvPrintModule = "orvprint";

} // namespace

COrvPrint::COrvPrint(QWidget *parent) : m_pParent(parent), m_pJob(std::make_unique<CReportJob>()) {}

COrvPrint::~COrvPrint() {
    m_Lines.DeleteAllObjects();
}

void COrvPrint::DefineFlag(const char *name, bool on) {
    m_pJob->DefineVariable(name, CReportValue::Flag(on));
}

int COrvPrint::OpenJob(CString &projectFile, COrvalinDoc &doc) {
    m_pDoc = &doc;
    // 1. the preview keeps its pages in memory; the folder is kept for what asks for it
    m_strPreviewFolder = CString(QDir::tempPath().toStdString());
    // 2. the layout of single or multiple occupancy
    projectFile = doc.IsMehrfach() ? orvprint::LayoutFile("Formular1_MF", "orv_MF2.LST")
                                   : orvprint::LayoutFile("Formular1", "orv1.LST");
    // 4. the job
    m_pJob = std::make_unique<CReportJob>();
    CString error;
    if (!orvprint::OpenForm(*m_pJob, projectFile, &error))
        return -1;
    m_pJob->SetDrawHandler([this](const CReportDrawRequest &r) { return ReportNotification(r); });
    m_pJob->SetHelpHandler([](int context) { theApp.WinHelp(static_cast<unsigned>(context) + 0x30000u, 1); });
    m_pJob->ProhibitPreviewAction(ReportPreviewAction::Export);

    COrvalinDoc::CScope scope(doc);
    // 6. the general variables
    DefineVariables(doc);
    // 7. the chimney and the connecting piece of the report's header
    const bool herstSchorn = theApp.GetProfileInt("LuL", "PrintHrstSchorn", 1) != 0;
    const bool herstVerb = theApp.GetProfileInt("LuL", "PrintHrstVerb", 1) != 0;
    CString sHerst, sTyp, vHerst, vTyp;
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn *s = doc.Schorn().GetAtOrNull(i);
        if (!s || s->m_IstAufsatz)
            continue;
        sHerst = herstSchorn ? s->GetManufacturerName() : CString();
        sTyp = s->ConstructionText();
        break;
    }
    if (CVerb *v = doc.Verb().GetAtOrNull(0)) {
        vHerst = herstVerb ? v->GetManufacturerName() : CString();
        vTyp = v->ConstructionText();
    }
    auto orDash = [](const CString &t) { return t.IsEmpty() ? CString("-") : t; };
    m_pJob->DefineVariable("S_Herst_1", orDash(sHerst));
    m_pJob->DefineVariable("S_Typ_1", orDash(sTyp));
    m_pJob->DefineVariable("V_Herst_1", orDash(vHerst));
    m_pJob->DefineVariable("V_Typ_1", orDash(vTyp));
    // 8. the flags of the extra tables
    DefineFlag("RaumLuft", false);
    DefineFlag("RaumLuftSeite1", false);
    DefineFlag("Sauger", false);
    // 9. single occupancy: results, secondary air, heat generator
    if (!doc.IsMehrfach()) {
        DefineResultVariables(doc);
        DefineNebenLuftVariables(doc);
        DefineWaermeVariables(doc);
    }
    // 10. the fields of the table rows
    for (const char *f : {"Info1", "Info2", "LineNummer", "Bezeichnung", "Einheit", "Wert1", "Wert2", "Wert3",
                          "Wert4", "Wert5", "Bemerkung", "Header"})
        m_pJob->DefineField(f, CString(f));
    m_pJob->DefineField("InfoFlag", CReportValue::Number("1"));
    m_pJob->DefineField("GruppeNeu", CReportValue::Flag(false));
    // 11. the sketch as a picture, the form and the page switches
    m_pJob->DefineVariable("SkizzeMETA", CReportValue::Drawing([this](CDC &dc, const CRect &rc) {
                               if (m_pDoc && !m_pDoc->IsMehrfach())
                                   ReportNotification({"FunktionSkizze", true, dc, dc, rc, 0});
                           }));
    m_pJob->DefineVariable("SkizzeBMP", CReportValue::Bitmap(QImage()));
    m_pJob->DefineVariable("FormArt", CReportValue::Number(CString::Formatted(
                                          "%d", theApp.GetProfileInt("LuL", "Formular", 1))));
    DefineFlag("FktNW", false);
    DefineFlag("Bemerk", true);
    return 0;
}

void COrvPrint::BuildLines(COrvalinDoc &doc, int detail) {
    m_Lines.DeleteAllObjects();
    doc.BuildPrintLines(m_Lines, detail);
}

void COrvPrint::Print(int mode, COrvalinDoc &doc, const CString &format, const CString &file,
                      const CString &folder) {
    // 1. the settings of the run
    CWaitCursor wait;
    m_nResult = -1;
    // The commands are greyed or say why for a project without results; whatever path a
    // request took past them, a proof without values never reaches paper.
    if (!doc.IsCalculated()) {
        orvprint::TellNotCalculated();
        return;
    }
    COrvalinDoc::CScope scope(doc);
    // the results print as this project's, whatever window was current before
    struct CCalculatedScope {
        int saved = g_BerechnungAktuell;
        explicit CCalculatedScope(int calculated) { g_BerechnungAktuell = calculated; }
        ~CCalculatedScope() { g_BerechnungAktuell = saved; }
    } calculated(doc.IsCalculated());
    const int detail = theApp.GetProfileInt("LuL", "Detail", 0);
    // one default for the short or standard printout wherever it is read: the standard one
    const int formular = theApp.GetProfileInt("LuL", "Formular", 1);

    // 2. the job
    CString project;
    if (OpenJob(project, doc) < 0) {
        AfxMessageBox(10091, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CReportJob &job = *m_pJob;
    // 3.-9. the listings, then destination, start, printer and print options
    BuildLines(doc, detail);
    orvprint::CRunRequest run;
    run.mode = mode;
    run.format = format;
    run.file = file;
    run.folder = folder;
    run.allowedFormats = "PRN;FILE;HTML;RTF;PICTURE_JPEG;PDF";
    run.title = LoadStringId(10625) + " " + doc.Projekt().m_Nummer.GetValue();
    // an export is proposed under the project's name in the project's folder, for a project
    // not saved yet under the name and folder its saving would propose
    run.project = doc.GetPathName();
    std::string path = doc.GetPathName().str();
    if (path.empty())
        path = doc.GetProposedPathName().str();
    if (!path.empty()) {
        const std::filesystem::path p(path);
        run.proposal = CString((p.parent_path() / p.stem()).string().c_str());
    }
    run.parent = m_pParent;
    run.module = kOrvPrintModule;
    if (!orvprint::StartRun(job, run, wait))
        return;

    // 10. the remark
    PrintRemark(doc);
    // 11. the function proof
    DefineFlag("Kopfdruck", false);
    DefineFlag("Bemerk", false);
    DefineFlag("FktNW", true);
    job.Print();
    // A layout whose function-proof page has no sketch, or no rows for the verdicts and the
    // closing sentence (a file cut short, a foreign layout), would print a proof nobody can
    // check: refused like a layout that cannot be read, before anything reaches its
    // destination.
    if (!HasFunctionProof(doc)) {
        AfxMessageBox(10091, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 12. the table of input data and results
    if (formular != 0 || doc.IsMehrfach()) {
        DefineFlag("FktNW", false);
        job.Print();
        // A layout without the table of this page (cut short after the proof) would drop the
        // input data and results without a word: refused as a proof cut short is.
        if (!job.HasTable()) {
            AfxMessageBox(10091, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        PrintMainTable();
    }
    // 13. the room-air network
    if (doc.LuftVerbund().GetOwnerStatus() == VRQ_OK && doc.LuftVerbund().GetRoot())
        PrintRaumLuftTable(doc);
    // 14. the fan
    if (doc.Sauger().m_Merker1 == 0) {
        DefineFlag("RaumLuft", false);
        PrintSaugerTable(doc);
    }
    // 15.-16. the pages to their destination
    if (orvprint::EndRun(job, run, wait))
        m_nResult = 0;
}

namespace {

std::string LowerName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The names a layout text refers to ("{Fkt_p}"), in lower case.
void AddReferences(const std::string &text, std::set<std::string> &names) {
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        if (open + 1 < text.size() && text[open + 1] == '{') {
            ++open;
            continue;
        }
        const size_t close = text.find('}', open + 1);
        if (close == std::string::npos)
            return;
        names.insert(LowerName(std::string_view(text).substr(open + 1, close - open - 1)));
    }
}

} // namespace

bool COrvPrint::HasFunctionProof(const COrvalinDoc &doc) const {
    const std::vector<CReportPage> &pages = m_pJob->Pages();
    if (pages.empty())
        return false;
    const char *sketch = doc.IsMehrfach() ? "FunktionSkizzeMF" : "FunktionSkizze";
    bool hasSketch = false, closing = false;
    std::set<std::string> shown;
    const CReportLayout &layout = m_pJob->Layout();
    for (const CReportItem &item : pages.back().items) {
        if (item.kind == CReportItem::Drawing && item.name == sketch)
            hasSketch = true;
        if (item.kind != CReportItem::Text)
            continue;
        for (const CReportObject &o : layout.objects) {
            if (o.name != item.name)
                continue;
            AddReferences(o.text, shown);
            for (const std::string &name : o.condition.Names())
                closing = closing || LowerName(name) == "funktionok";
        }
    }
    if (!hasSketch)
        return false;
    // the sketch of shared chimneys carries their verdicts itself
    if (doc.IsMehrfach())
        return true;
    // Single occupancy: the rows that print the verdicts, among them the largest negative
    // pressure's once it was checked, and the closing sentence that follows them.
    std::vector<std::string> verdicts = {"fkt_p", "fkt_t"};
    for (const char *flag : {"MaxZug", "MaxZug_tl"})
        if (const CReportValue *v = m_pJob->Variable(flag); v && !v->text.IsEmpty())
            verdicts.push_back(LowerName(flag) == "maxzug" ? "fkt_pmax" : "fkt_pmax_tl");
    for (const std::string &v : verdicts)
        if (!shown.count(v))
            return false;
    return closing;
}

void COrvPrint::PrintRemark(COrvalinDoc &doc) {
    CString remark = doc.GetBemerkung();
    ReplaceTextMacros(remark, doc);
    orvprint::PrintRemarkPages(*m_pJob, remark);
}

void COrvPrint::PrintMainTable() {
    orvprint::PrintListingRows(*m_pJob, m_Lines, AusgabeTabelle::Projekt, nullptr);
    orvprint::EndTable(*m_pJob);
}

void COrvPrint::PrintRaumLuftTable(COrvalinDoc &doc) {
    CReportJob &job = *m_pJob;
    m_Lines.DeleteAllObjects();
    DefineFlag("RaumLuft", true);
    DefineFlag("RaumLuftSeite1", false);
    job.Print();
    int group = 0;
    doc.LuftVerbund().AddOutputLines(&group, m_Lines);
    orvprint::PrintListingRows(job, m_Lines, AusgabeTabelle::RaumLuft,
                               [this] { DefineFlag("RaumLuftSeite1", true); });
    orvprint::EndTable(job);
}

void COrvPrint::PrintSaugerTable(COrvalinDoc &doc) {
    CReportJob &job = *m_pJob;
    m_Lines.DeleteAllObjects();
    DefineFlag("Sauger", true);
    // the fan's first page has its diagram even when the room-air table went over pages
    DefineFlag("RaumLuftSeite1", false);
    job.Print();
    int number = 0;
    doc.Sauger().AddOutputLines(&number, m_Lines);
    orvprint::PrintListingRows(job, m_Lines, AusgabeTabelle::Sauger,
                               [this] { DefineFlag("RaumLuftSeite1", true); });
    orvprint::EndTable(job);
}

int COrvPrint::ReportNotification(const CReportDrawRequest &r) {
    if (!m_pDoc)
        return 0;
    COrvalinDoc &doc = *m_pDoc;
    COrvalinDoc::CScope scope(doc);
    const std::string &name = r.name;
    if (name == "FUSS") {
        if (r.preDraw)
            orvprint::DrawFooter(r.paint, r.rect, doc.Projekt().m_Nummer.GetValue(), r.page);
        return 1;
    }
    if (name == "Watermark") {
        if (r.preDraw)
            orvprint::DrawWatermark(r.paint, r.rect);
        return 1;
    }
    if (name == "VBLuft") {
        if (!r.preDraw) {
            const int saved = r.paint.SaveDC();
            DrawLuftVerbundSketch(&r.paint, doc.LuftVerbund(), r.rect);
            r.paint.RestoreDC(saved);
        }
        return 0;
    }
    if (!r.preDraw)
        return 0;
    if (name == "Rauchsauger") {
        CWndDiagSauger::DrawReportObject(&r.paint, r.rect, doc.Sauger());
        return 1;
    }
    const bool multi = name == "FunktionSkizzeMF";
    if (name != "FunktionSkizze" && !multi)
        return 0;
    orvprint::DrawProjectSketch(doc, r.paint, r.rect, multi);
    return multi ? 1 : 0;
}

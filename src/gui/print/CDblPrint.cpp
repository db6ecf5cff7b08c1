#include "print/CDblPrint.h"

#include <QCoreApplication>

#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "settings/ProgramVersion.h"
#include "values/CDatenbank.h"

namespace {

// The module name in the messages of the report engine's failures.
const char *const kModule = "dblprint";

void Failure(const char *what, int code, int line) {
    AfxMessageBox(
        CString::Formatted("Fehler bei %s: (nRet=%d, Zeile %d, Datei %s)", what, code, line, kModule),
        MB_OK | MB_ICONEXCLAMATION);
}

CString ApplicationName() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? CString("orvalin") : CString(name.toStdString());
}

} // namespace

CDblPrint::CDblPrint(QWidget *parent, const CString &projectFile, const CString &title)
    : m_parent(parent), m_projectFile(projectFile), m_title(title) {}

void CDblPrint::SetTestExport(const CString &format, const CString &file, const CString &folder) {
    m_testFormat = format;
    m_testFile = file;
    m_testFolder = folder;
}

void CDblPrint::DefineVariables(const CString *t) {
    m_job.ClearVariables();
    static const char *const kNames[] = {"Name1", "Name2",     "Str",     "PLZOrt",  "TEL",
                                         "FAX",   "BestName1", "BestStr", "BestOrt", "BestFax"};
    for (int i = 0; i < 10; ++i)
        m_job.DefineVariable(kNames[i], t[i]);
    m_job.DefineVariable("Version", CString(kProgramVersion));
    int version = 0;
    try {
        version = theDatenbank.GetWaermeDBVersion();
    } catch (...) {
        version = 0; // no heat-generator table: the form still prints, with version 0
    }
    m_job.DefineVariable("VersionDB", CString::Formatted("%d", version));
    m_job.DefineVariable("Prog", ApplicationName());
}

void CDblPrint::PrintOrderForm(int mode, const CString &name1, const CString &name2, const CString &street,
                               const CString &plzOrt, const CString &phone, const CString &fax,
                               const CString &orderName, const CString &orderStreet,
                               const CString &orderPlzOrt, const CString &, const CString &orderFax) {
    const CString texts[10] = {name1, name2,     street,      plzOrt,      phone,
                               fax,   orderName, orderStreet, orderPlzOrt, orderFax};

    // 1-3. the layout in the database folder, the variables and the fields of the rows
    const CString folder = GetProgramDataFolder();
    const CString project = folder + BackslashIfMissing(folder) + m_projectFile;
    CString error;
    if (!m_job.Open(project, &error)) {
        AfxMessageBox(CString("Kann Druckmodul nicht initialisieren\n") + error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_job.ProhibitPreviewAction(ReportPreviewAction::Export);
    DefineVariables(texts);
    for (const char *f : {"X", "Y", "Z"})
        m_job.DefineField(f, CString());

    // 4. there is no designer: a wish for it is answered and the run goes on
    if (theApp.GetProfileInt("LuL", "Designer", 0) != 0)
        AfxMessageBox("Error by calling LlDefineLayout", MB_OK | MB_ICONEXCLAMATION);

    // 5. where the form goes
    const bool test = !m_testFormat.IsEmpty();
    const ReportDestination destination = test        ? ReportDestination::Export
                                          : mode != 0 ? ReportDestination::Preview
                                                      : ReportDestination::Printer;
    if (const int rc = m_job.PrintStart(destination, test ? m_testFormat : CString("PRN")); rc < 0) {
        Failure("PrintStart", rc, __LINE__);
        return;
    }
    if (test) {
        m_job.SetExportOption("Export.File", m_testFile);
        m_job.SetExportOption("Export.Path", m_testFolder);
        m_job.SetExportOption("Export.Quiet", "1");
    }

    // 6. printing asks first
    if (!test && mode == 0 && m_job.OptionsDialog(m_parent, m_title, "PRN", "PRN") < 0)
        return;

    // 7.-8. the page and its ten rows, numbered 0 to 9 in every column; a row that does not
    // fit goes on the next page
    DefineVariables(texts);
    m_job.Print();
    for (int n = 0; n < 10; ++n) {
        const CString number = CString::Formatted("%d", n);
        for (const char *f : {"X", "Y", "Z"})
            m_job.DefineField(f, number);
        if (m_job.PrintFields() == CReportJob::kDidNotFit) {
            m_job.Print();
            m_job.PrintFields();
        }
    }
    // the engine places the end on a page of its own at the latest; the bound is a guard
    for (int guard = 0; guard < 100 && m_job.PrintFieldsEnd() == CReportJob::kDidNotFit; ++guard)
        m_job.Print();
    if (const int rc = m_job.PrintEnd(); rc < 0) {
        Failure("PrintEnd", rc, __LINE__);
        return;
    }

    // 9. the preview
    if (destination == ReportDestination::Preview) {
        if (const int rc = m_job.PreviewDisplay(m_parent); rc != 0)
            AfxMessageBox(CString::Formatted("Fehler %d bei %s in %d Datei %s", rc, "PreviewDisplay",
                                             __LINE__, kModule),
                          MB_OK | MB_ICONEXCLAMATION);
        m_job.PreviewDeleteFiles();
    }
}

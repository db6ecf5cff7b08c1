#include "app/COrvalinShell.h"

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/CAboutDlg.h"
#include "app/CBStatusMFWindow.h"
#include "app/CDlgEroeffnen.h"
#include "app/CDlgOpen.h"
#include "app/CDlgVoreinstellung.h"
#include "app/CMainFrame.h"
#include "app/CQtDocumentDialogs.h"
#include "app/CQtResultWindows.h"
#include "app/CRecentFileList.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "calc/CMultiCalculation.h"
#include "calc/CSingleCalculation.h"
#include "dbdialogs/CDlgAnwender.h"
#include "dbdialogs/CDlgOrte.h"
#include "document/CHostModule.h"
#include "document/COrvalinDoc.h"
#include "pages/RegisterPages.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CodePage.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/QtUiHooks.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "uilib/VrqMessages.h"
#include "values/CDatenbank.h"
#include "values/DecimalSeparator.h"
#include "values/ProgramGlobals.h"
#include "values/SafeFormat.h"

namespace {

COrvalinShell *s_shell = nullptr;
CQtDocumentDialogs s_documentDialogs;

std::string ActiveExchangeText() {
    COrvalinShell *shell = COrvalinShell::Instance();
    COrvalinDoc *doc = shell && shell->MainFrame() ? shell->MainFrame()->GetActiveDocument() : nullptr;
    if (!doc)
        return "<ABGASANLAGE FORMAT=0></ABGASANLAGE>";
    return orv::Utf8ToDisk(COrvalinDoc::ExchangeText(*doc).str());
}

// A program of the maker in a folder of the settings: the file in its exact case or in any
// case; empty when it is not there.
QString FindProgram(const CString &folder, const char *name) {
    if (folder.IsEmpty())
        return QString();
    const CString native = NativePath(folder);
    const CString path = FindFileNoCase(native + BackslashIfMissing(native) + name);
    const QFileInfo info(ToQString(path));
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

CString FolderSetting(const char *section, const char *key) {
    CString folder = theApp.GetProfileString(section, key, "");
    if (folder.IsEmpty())
        folder = GetProgramFolder();
    return folder;
}

// The help: "help/index.html" beside the program, or in the installed share folder.
QString HelpIndex() {
    const QString program = ToQString(GetProgramFolder());
    for (const QString &candidate :
         {program + "/help/index.html", program + "/../share/orvalin/help/index.html"}) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return QString();
}

// The help viewer loads its pages and pictures from the help folder only: a regular file of
// bounded size, read without waiting (a page that names "/dev/zero", a FIFO or a file outside
// the folder shows nothing in its place instead of ending or blocking the program).
class CHelpBrowser : public QTextBrowser {
public:
    static constexpr uint64_t kMaxResourceBytes = 8u << 20;

    CHelpBrowser(const QString &folder, QWidget *parent)
        : QTextBrowser(parent), m_folder(QFileInfo(folder).canonicalFilePath()) {}

    // A refused resource is empty data, not a null variant: the document would read a null
    // one from the file itself. A picture is answered with a picture in every case: Qt's image
    // handler loads a picture it cannot decode from the data by its name itself (a FIFO, a
    // file outside the folder or beyond the bound), so what cannot be shown is a placeholder.
    QVariant loadResource(int type, const QUrl &name) override {
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
            return QVariant(); // a picture inside the page: the document decodes it
        const QByteArray bytes = Read(name);
        if (type != QTextDocument::ImageResource)
            return bytes;
        if (!bytes.isEmpty() && !QImage::fromData(bytes).isNull())
            return bytes;
        return Placeholder();
    }

private:
    QByteArray Read(const QUrl &name) const {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!url.isLocalFile() || m_folder.isEmpty())
            return QByteArray();
        const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
        if (file.isEmpty() || !file.startsWith(m_folder + QLatin1Char('/')))
            return QByteArray();
        std::string bytes;
        if (ReadRegularFile(FromQString(file), kMaxResourceBytes, bytes) != ReadFileResult::ok)
            return QByteArray();
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    static QImage Placeholder() {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(QColor(0xE0, 0xE0, 0xE0));
        return image;
    }

    QString m_folder;
};

// F1 asks for the topic of the field with the focus (its own, else its page's or dialog's),
// as the "Hilfe" buttons do; only where nothing there has a topic does the key reach the
// main window's "Hilfethemen". The key is taken before the main window's shortcut sees it,
// and it also works in modal dialogs, where that shortcut never fires.
class CHelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget != QApplication::focusWidget())
            return false;
        const unsigned context = ContextAt(widget);
        if (context == 0)
            return false;
        if (type == QEvent::ShortcutOverride) {
            event->accept(); // the key press follows, to the field itself
            return true;
        }
        CallHelp(context, HELP_CONTEXT);
        return true;
    }

private:
    // The first help context the widget or its parents answer, up to its window.
    static unsigned ContextAt(QWidget *widget) {
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (dynamic_cast<CMsgTarget *>(w))
                if (const auto context = static_cast<unsigned>(SendMessage(w, WM_HELPHITTEST, 0, 0)))
                    return context;
            if (w->isWindow())
                break;
        }
        return 0;
    }
};

} // namespace

COrvalinShell::COrvalinShell(const CStartRequest &request) : m_req(request) {
    s_shell = this;
}

COrvalinShell::~COrvalinShell() {
    if (!m_bExited)
        ExitInstance();
    if (m_pEroeffnen)
        delete m_pEroeffnen.data();
    m_pMainFrame.reset();
    if (m_pUiHooks) {
        SetUiHooks(nullptr);
        m_pUiHooks.reset();
    }
    theApp.m_pfnShowEroeffnenWindow = nullptr;
    theApp.m_pfnShowHelpTopic = nullptr;
    theHelpHandler = nullptr;
    if (m_pHelpKeys)
        qApp->removeEventFilter(m_pHelpKeys.get());
    if (m_pHelpViewer)
        delete m_pHelpViewer.data();
    theApp.m_pfnUserDialog = nullptr;
    orv::dde::COrvalinDDE::SetTextProvider(nullptr);
    if (s_shell == this)
        s_shell = nullptr;
}

COrvalinShell *COrvalinShell::Instance() {
    return s_shell;
}

void COrvalinShell::SetProfilePath() {
    const CString folder = GetProgramFolder();
    CString language;
    COrvalinApp::ReadIniString("Global", "Sprache", language,
                               folder + BackslashIfMissing(folder) + "OrvLng.ini", "");
    language.Trim();
    theApp.InitSettingsFile("orvalin", language);
}

void COrvalinShell::InstallServices() {
    CNavSymbol::RegisterFactory();
    orvui::RegisterInputPages();
    RegisterNavPicture();
    CSingleCalculation::Install();
    RegisterProjectWindow();
    RegisterResultWindows();
    CMultiCalculation::Install();
    CMultiCalculation::SetProgressViewFactory(&CBStatusMFWindow::ForDocument);
    SetDocumentDialogs(&s_documentDialogs);
    COrvalinDoc::SetCompanionTextBuilder(&COrvalinDoc::ExchangeText);
    orv::dde::COrvalinDDE::SetTextProvider(&ActiveExchangeText);
    orv::dde::COrvalinDDE::SetBeepHook([] { QApplication::beep(); });
    theApp.m_pfnShowEroeffnenWindow = [] {
        if (s_shell)
            s_shell->ShowEroeffnenWindow();
    };
    theApp.m_pfnShowHelpTopic = [](int topic, unsigned) {
        if (s_shell)
            s_shell->ShowHelp(topic);
    };
    // the "Hilfe" buttons and F1 of the dialogs, pages and fields ask the application's help
    theHelpHandler = [](unsigned id, unsigned) { theApp.WinHelp(id, HELP_CONTEXT); };
    theApp.m_pfnUserDialog = &RunUserDialog;
    theApp.m_pfnOpenDocument = [](const CString &path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
    };
}

void COrvalinShell::ReadDesktopNumbers() {
    // Qt's idea of the locale where the C library does not know the desktop's
    const QString point = QLocale::system().decimalPoint();
    ApplyDesktopNumbers(point.isEmpty() ? CString(".") : FromQString(point.left(1)));
}

void COrvalinShell::StartDdeServer() {
    if (!m_ddeSrv.Start())
        return; // no safe socket folder: the program runs without the exchange service
    m_ddeSrv.AddTopic(orv::dde::kTopicName, &m_dde, &m_dde, &m_dde);
    m_pDdePoll = std::make_unique<QTimer>();
    QObject::connect(m_pDdePoll.get(), &QTimer::timeout, [this] { m_ddeSrv.Poll(0); });
    m_pDdePoll->start(100);
}

bool COrvalinShell::InitInstance() {
    SetProfilePath();
    ResetDatabaseFolderCache();
    InstallServices();
    m_pHelpKeys = std::make_unique<CHelpKeyFilter>();
    qApp->installEventFilter(m_pHelpKeys.get());
    StartDdeServer();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        if (screen->geometry().width() < 800)
            AfxMessageBox(10398, MB_OK);
    ReadDesktopNumbers();
    theBedienung = theApp.GetProfileInt("Global", "Bedienung", 0);
    theAlternate = theApp.GetProfileInt("Global", "Alternate", 0);
    theProgramFolder = GetProgramFolder();

    // AUTO, a mode tag or a file to open make the run automatic; a plain start shows the
    // splash window
    theAutoRun = m_req.m_bAutoRun;
    if (!theAutoRun && m_bShowSplash)
        ShowEroeffnenWindow();

    m_pMainFrame = std::make_unique<CMainFrame>();
    m_pMainFrame->m_appCommands = [this](int id) { return OnCommand(id); };
    m_pMainFrame->m_appCommandEnabled = [this](int id, bool &enabled) {
        return GetCommandState(id, enabled);
    };
    if (!m_pMainFrame->OnCreate()) {
        m_nExitCode = 1;
        return false;
    }
    CQtDocumentDialogs::SetParentWindow(m_pMainFrame.get());
    if (m_bInstallUiHooks) {
        m_pUiHooks = std::make_unique<CQtUiHooks>();
        m_pUiHooks->SetCommandTarget(m_pMainFrame.get());
        SetUiHooks(m_pUiHooks.get());
    }

    try {
        theDatenbank.OpenAll();
    } catch (const std::exception &e) {
        // the tables' own messages have been shown; the program can still open projects
        LogWarning(CString(e.what()));
    }
    theApp.ReadUserAddress(m_req.m_bCDStart == 0);

    if (m_req.m_bHideMainWindow)
        m_pMainFrame->hide();
    else if (m_req.m_bTarkelo || m_req.m_nDebug != 0)
        m_pMainFrame->showNormal();
    else
        m_pMainFrame->showMaximized();
    // The reader of a settings file it cannot read spoke before any window existed: the user
    // is told here, once, that what he changes in this run is not kept; also when the start
    // opens a project (a double click on it), since he works on in this window.
    if (!m_req.m_bHideMainWindow && theApp.IsSettingsFileRefused())
        AfxMessageBox(CString::Formatted(LoadStringId(29184).c_str(), theApp.GetProfilePath().c_str()),
                      MB_OK | MB_ICONEXCLAMATION);

    if (theAutoRun) {
        const bool started = RunAutomated();
        // The automated start has been carried out: from here the user works with the
        // program as after any start (the candidates, the measures, printing on request).
        theAutoRun = false;
        return started;
    }

    // The tables are open: the splash has done its work and must not cover the first
    // question the user is to answer.
    CloseEroeffnenWindow();
    if (HasTempSnapshot() && OfferSnapshotRecovery()) {
        m_pEroeffnen.clear();
        return true;
    }
    m_bNewMehrfach = false;
    const int choice = m_runStartDialog ? m_runStartDialog() : [this] {
        CDlgOpen dlg(m_pMainFrame.get());
        const int result = dlg.DoModal();
        m_bNewMehrfach = dlg.m_bMehrfach != 0;
        return result;
    }();
    switch (choice) {
    case CDlgOpen::IDC_LISTE:
        theOpenLastProject = true;
        OnFileNew();
        break;
    case CDlgOpen::IDC_NEU:
        OnFileNew(m_bNewMehrfach);
        break;
    case CDlgOpen::IDC_OEFFNEN:
        m_bStartNew = false;
        OnFileOpen();
        break;
    case CDlgOpen::IDC_BRELMAST:
        StartDiagnosisProgram();
        break;
    default:
        m_bStartNew = false;
        break;
    }
    // the splash closes itself; start-up no longer refers to it
    m_pEroeffnen.clear();
    return true;
}

bool COrvalinShell::RunAutomated() {
    if (!m_req.m_strFileName.IsEmpty() && !m_req.m_bPrint) {
        // the shell's open command: the named project, then the program runs on interactively
        if (!OpenDocumentFile(m_req.m_strFileName)) {
            m_nExitCode = 2;
            return false;
        }
        return true;
    }
    if (m_req.m_bTolvek)
        return ImportOnlineProject();
    if (m_req.m_bPrint) {
        // printing and export from the command line need the report engine
        AfxMessageBox(CString("Drucken über die Befehlszeile ist in dieser Version nicht verfügbar."),
                      MB_OK | MB_ICONSTOP);
        m_nExitCode = 2;
        return false;
    }
    if (m_req.m_bBerechnung) {
        auto doc = std::make_unique<COrvalinDoc>();
        bool ok = false;
        try {
            ok = doc->LoadBerechnungFile(m_req.m_strDatei);
        } catch (const std::exception &) {
            ok = false;
        }
        if (!ok) {
            CString text("Die Berechnungsdatei kann nicht gelesen werden:\n");
            text += m_req.m_strDatei;
            AfxMessageBox(text, MB_OK | MB_ICONSTOP);
            m_nExitCode = 2;
            return false;
        }
        m_bStartNew = false;
        m_pMainFrame->AddDocument(std::move(doc));
        return true;
    }
    // AUTO: one new document
    OnFileNew();
    return true;
}

bool COrvalinShell::ImportOnlineProject() {
    // The program is in the online-service mode for this run: saving hands the project to a
    // host module when one is loaded, else writes it under the announced path.
    CHostModule::Instance().SetOnlineService(true, m_req.m_nAbgasanlagenId, m_req.m_nBerechnungId);
    auto doc = std::make_unique<COrvalinDoc>();
    CString path, problem;
    bool ok = false;
    try {
        ok = doc->ImportTolvekProject(m_req.m_strDatenpfad, &path, &problem);
    } catch (const CException &) {
        problem = "Die gespeicherte Berechnung des Host-Moduls kann nicht gelesen werden.";
    }
    if (!ok) {
        AfxMessageBox(problem, MB_OK | MB_ICONSTOP);
        m_nExitCode = 2;
        return false;
    }
    // The new document: its path set, modified, and its calculation posted. The service's
    // file stays until the project is saved.
    m_bStartNew = false;
    COrvalinDoc *shown = m_pMainFrame->AddDocument(std::move(doc));
    shown->PostToView(ID_BERECHNUNG);
    return true;
}

int COrvalinShell::ExitInstance() {
    if (m_bExited)
        return m_nExitCode;
    m_bExited = true;
    if (m_pDdePoll)
        m_pDdePoll->stop();
    m_ddeSrv.Stop();
    // a normal end: the snapshot of this run is no longer needed for a recovery
    COrvalinDoc::RemoveTempSnapshot();
    return m_nExitCode;
}

// ---------------------------------------------------------------- start-up pieces

void COrvalinShell::CloseEroeffnenWindow() {
    if (m_pEroeffnen)
        m_pEroeffnen->close();
}

void COrvalinShell::ShowEroeffnenWindow() {
    if (m_pEroeffnen) {
        m_pEroeffnen->raise();
        return;
    }
    m_pEroeffnen = new CDlgEroeffnen;
}

bool COrvalinShell::HasTempSnapshot() {
    return COrvalinDoc::HasTempSnapshot();
}

bool COrvalinShell::OfferSnapshotRecovery() {
    ++m_nRecoveryOffers;
    CString text = LoadStringId(10968);
    text.Replace("%s", LoadStringId(57344).c_str());
    if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_bStartNew = false;
    m_bRecover = true;
    OnFileNew();
    return true;
}

// ---------------------------------------------------------------- commands

bool COrvalinShell::OnCommand(int id) {
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_FILE_MRU_FILE1:
    case ID_FILE_MRU_FILE1 + 1:
    case ID_FILE_MRU_FILE1 + 2:
    case ID_FILE_MRU_FILE4:
        OpenRecentFile(id - ID_FILE_MRU_FILE1);
        return true;
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    case ID_VOREINSTELLUNGEN:
        OnGeneralSettings();
        return true;
    case ID_ANWENDER:
        theApp.OnUserData();
        return true;
    case ID_FORMULAR:
        if (const auto &configure = ReportServices().configureForms)
            configure(nullptr);
        return true;
    case ID_FILE_PRINT_SETUP:
        if (const auto &setup = ReportServices().printerSetup)
            setup(m_pMainFrame.get());
        return true;
    case ID_ORTE: {
        // the places, to look up and keep; what the dialog ends on is not taken anywhere
        CDlgOrte places(m_pMainFrame.get());
        places.DoModal();
        return true;
    }
    case ID_ANGEBOT:
        OnOfferProgram();
        return true;
    case ID_HELP_INDEX:
    case ID_DEFAULT_HELP:
    case ID_HELP_USING:
    case ID_HELP:
    case ID_CONTEXT_HELP:
        theApp.WinHelp(0, 3);
        return true;
    default:
        return false;
    }
}

bool COrvalinShell::GetCommandState(int id, bool &enabled) {
    switch (id) {
    case ID_ANGEBOT:
        enabled = IsOfferProgramAvailable();
        return true;
    // the dialog of this command comes with the database part
    case ID_SCHORNSTEINDB:
        enabled = false;
        return true;
    case ID_FILE_PRINT_SETUP:
        enabled = static_cast<bool>(ReportServices().printerSetup);
        return true;
    case ID_FORMULAR:
        enabled = static_cast<bool>(ReportServices().configureForms);
        return true;
    case ID_ANWENDER:
        enabled = theApp.m_pfnUserDialog != nullptr;
        return true;
    // without the report jobs there is no report to send: greyed rather than doing nothing;
    // with them the project window decides (a calculated project)
    case ID_FILE_SEND_MAIL:
        if (ReportServices().sendMail)
            return false;
        enabled = false;
        return true;
    default:
        return false;
    }
}

void COrvalinShell::OnFileNew(bool mehrfach) {
    auto doc = std::make_unique<COrvalinDoc>();
    bool opened = false;
    bool isNew = false;
    if (m_bRecover) {
        m_bRecover = false;
        doc->ReloadTempSnapshot();
        // the recovered project has no file of its own yet
        doc->SetModifiedFlag(true);
        opened = true;
    } else if (theOpenLastProject) {
        theOpenLastProject = false;
        const CString path = COrvalinApp::PathFromProfile(theApp.GetProfileString("Global", "LstPrj", ""));
        if (!path.IsEmpty() && doc->OnOpenDocument(NativePath(path))) {
            AddToRecentFiles(doc->GetPathName());
            opened = true;
        } else {
            doc = std::make_unique<COrvalinDoc>();
        }
    }
    if (!opened) {
        if (mehrfach) {
            // as the occupancy table of the make-up does it: two occupancies with one heat
            // generator each, the document of multiple occupancy (query 85)
            CAufBauE &a = doc->AufBauE();
            for (size_t i = 0; i < a.m_BelegAnzahl.size(); ++i)
                a.m_BelegAnzahl[i].SetValue(i < 2 ? 1 : 0);
            doc->QueryDocInfo(85, 2, nullptr);
            doc->BuildMultiStructure();
        } else {
            doc->BuildSingleStructure();
        }
        doc->SetModifiedFlag(m_bStartNew);
        isNew = true;
    }
    m_bStartNew = false;
    m_pMainFrame->AddDocument(std::move(doc));
    // a new project starts with its project data
    if (isNew && !theAutoRun)
        PostMessage(m_pMainFrame.get(), WM_COMMAND, ID_PROJEKTDATEN, 0);
}

QString COrvalinShell::FileFilter(const CString &mfcFilter) {
    const QStringList parts = ToQString(mfcFilter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        const int paren = name.indexOf('(');
        if (paren > 0)
            name = name.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << QString("%1 (%2)").arg(name, patterns);
    }
    return filters.join(";;");
}

void COrvalinShell::OnFileOpen() {
    // open pages of the active project are discarded first, and the filter offers both kinds
    if (QWidget *window = m_pMainFrame->GetActiveProjectWindow())
        SendMessage(window, WM_VRQDLGCLOSE, 0, static_cast<LPARAM>(-4));
    COrvalinDoc *active = m_pMainFrame->GetActiveDocument();
    if (active)
        active->SetDokArt(-1);
    CString folder = NativePath(theApp.GetProfileString("Global", "DatPfad", ""));
    const QString start = folder.IsEmpty() ? QDir::currentPath() : ToQString(folder);
    const QString filter = FileFilter(LoadStringId(1338));
    const QString chosen = m_chooseFile
                               ? m_chooseFile(start, filter)
                               : QFileDialog::getOpenFileName(m_pMainFrame.get(), QString(), start, filter);
    // the dialog does not change the current folder here, so there is nothing to restore
    if (active && m_pMainFrame->GetActiveDocument() == active)
        active->SetDokArt(0);
    if (!chosen.isEmpty())
        OpenDocumentFile(FromQString(chosen));
}

COrvalinDoc *COrvalinShell::OpenDocumentFile(const CString &path) {
    const QString wanted = QFileInfo(ToQString(path)).absoluteFilePath();
    for (QMdiSubWindow *sub : m_pMainFrame->MdiArea()->subWindowList()) {
        auto *doc = static_cast<COrvalinDoc *>(sub->property("orvDocument").value<void *>());
        if (doc && QFileInfo(ToQString(doc->GetPathName())).absoluteFilePath() == wanted) {
            m_pMainFrame->MdiArea()->setActiveSubWindow(sub);
            return doc;
        }
    }
    auto doc = std::make_unique<COrvalinDoc>();
    if (!doc->OnOpenDocument(FromQString(wanted)))
        return nullptr;
    AddToRecentFiles(doc->GetPathName());
    m_bStartNew = false;
    return m_pMainFrame->AddDocument(std::move(doc));
}

void COrvalinShell::AddToRecentFiles(const CString &path) {
    if (path.IsEmpty())
        return;
    CRecentFileList list;
    list.ReadList();
    list.Add(path);
    list.WriteList();
}

void COrvalinShell::OpenRecentFile(int i) {
    CRecentFileList list;
    list.ReadList();
    if (i < 0 || i >= list.GetSize())
        return;
    const CString path = list[i];
    std::error_code ec;
    const auto status = std::filesystem::status(path.str(), ec);
    if (!std::filesystem::is_regular_file(status)) {
        // a folder, a device or a pipe in the project's place is there, but no project
        const bool there = std::filesystem::exists(status);
        AfxMessageBox(
            FormatMessageText(CString(there ? "%s ist keine Projektdatei.\nEs wird aus der Liste "
                                              "der zuletzt geöffneten Projekte entfernt."
                                            : "Das Projekt %s ist nicht mehr vorhanden.\nEs wird aus "
                                              "der Liste der zuletzt geöffneten Projekte entfernt."),
                              {path}),
            MB_OK | MB_ICONEXCLAMATION);
        list.Remove(i);
        list.WriteList();
        return;
    }
    OpenDocumentFile(path);
}

void COrvalinShell::OnAppAbout() {
    CAboutDlg dlg(m_pMainFrame.get());
    dlg.DoModal();
}

void COrvalinShell::OnGeneralSettings() {
    CDlgVoreinstellung dlg(m_pMainFrame.get());
    COrvalinDoc *doc = m_pMainFrame->GetActiveDocument();
    if (doc) {
        dlg.m_nKondensat = theApp.QueryDocInfo(40).AsInt();
        dlg.m_nR = theApp.QueryDocInfo(59).AsInt();
        dlg.m_nSchichten = theApp.QueryDocInfo(78).AsInt();
    }
    if (dlg.DoModal() != 1)
        return;
    EN13384A3 = dlg.m_nEN13384A3;
    if (!doc)
        return;
    theApp.QueryDocInfo(21, 1);
    theApp.QueryDocInfo(41, dlg.m_nKondensat);
    theApp.QueryDocInfo(60, dlg.m_nR);
    theApp.QueryDocInfo(77, dlg.m_nSchichten);
    theApp.QueryDocInfo(89, dlg.m_nRSVariante);
    theApp.QueryDocInfo(93);
    PostMessage(m_pMainFrame.get(), WM_COMMAND, ID_BERECHNUNG, 0);
}

// ---------------------------------------------------------------- external programs

bool COrvalinShell::IsOfferProgramAvailable() const {
    if (theApp.GetProfileInt("KVR", "KVR", 0) == 0)
        return false;
    COrvalinDoc *doc = m_pMainFrame ? m_pMainFrame->GetActiveDocument() : nullptr;
    if (!doc || !doc->IsCalculated())
        return false;
    return !FindProgram(FolderSetting("KVR", "Pfad"), "kvr.exe").isEmpty();
}

void COrvalinShell::OnOfferProgram() {
    // a running offer program takes the data over the exchange service
    if (m_dde.Execute(orv::dde::kTopicName, "AKTIVATE") != 0 &&
        m_dde.Execute(orv::dde::kTopicName, "HOLEDATEN") != 0)
        return;
    const CString folder = NativePath(FolderSetting("KVR", "Pfad"));
    const QString program = FindProgram(folder, "kvr.exe");
    const QStringList args{"AUTO"};
    const bool started =
        !program.isEmpty() && (m_startProcess ? m_startProcess(program, args, ToQString(folder))
                                              : QProcess::startDetached(program, args, ToQString(folder)));
    if (!started)
        AfxMessageBox(
            CString("KVR kann nicht gestartet werden.\nFühren Sie ggf. die Installation nochmals durch "
                    "oder Starten Sie KVR\nüber die Taskleiste und Führen die Datenübernahme nochmals aus."),
            MB_OK);
}

bool COrvalinShell::IsDiagnosisProgramAvailable() {
    return theApp.GetProfileInt("Brelmast", "Install", 0) != 0 &&
           !FindProgram(FolderSetting("Brelmast", "PrgPfad"), "Brelmast.EXE").isEmpty();
}

bool COrvalinShell::StartDiagnosisProgram() {
    CString work = NativePath(FolderSetting("Brelmast", "WorkPfad"));
    while (work.GetLength() > 1 && work[work.GetLength() - 1] == '/')
        work = work.Left(work.GetLength() - 1);
    const QString program = FindProgram(FolderSetting("Brelmast", "PrgPfad"), "Brelmast.EXE");
    int error = ENOENT;
    bool started = false;
    if (!program.isEmpty()) {
        started = m_startProcess ? m_startProcess(program, {}, ToQString(work))
                                 : QProcess::startDetached(program, {}, ToQString(work));
        error = started ? 0 : EACCES;
    }
    if (started) {
        if (m_pMainFrame)
            QMetaObject::invokeMethod(
                m_pMainFrame.get(), [this] { m_pMainFrame->close(); }, Qt::QueuedConnection);
        return true;
    }
    CString text = LoadStringId(10624);
    text.Replace("%0X", CString::Formatted("%X", error).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return false;
}

void COrvalinShell::ShowHelp(int topic) {
    const QString index = HelpIndex();
    if (index.isEmpty()) {
        AfxMessageBox(29162, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // the program's own viewer: a topic page beside the index when there is one
    QString page = QFileInfo(index).absolutePath() + QString("/%1.html").arg(topic);
    if (!QFileInfo(page).isFile())
        page = index;
    // Help asked from a modal dialog belongs to that dialog: a window beside it would be
    // blocked by it and could not be scrolled or closed until the dialog ends.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = m_pMainFrame.get();
    if (m_pHelpViewer && m_pHelpViewer->parentWidget() != owner)
        delete m_pHelpViewer.data();
    if (!m_pHelpViewer) {
        auto *viewer = new QDialog(owner);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle(ToQString(LoadStringId(57344)) + " - Hilfe");
        auto *layout = new QVBoxLayout(viewer);
        auto *browser = new CHelpBrowser(QFileInfo(index).absolutePath(), viewer);
        browser->setOpenExternalLinks(false);
        layout->addWidget(browser);
        viewer->resize(700, 520);
        m_pHelpViewer = viewer;
    }
    auto *browser = m_pHelpViewer->findChild<QTextBrowser *>();
    browser->setSource(QUrl::fromLocalFile(page));
    m_pHelpViewer->show();
    m_pHelpViewer->raise();
    m_pHelpViewer->activateWindow();
}

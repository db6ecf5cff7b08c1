#pragma once
// The application's windows half: start-up in its fixed order (settings file and language,
// exchange service, command line, main window, tables, user address, then an automated run,
// the offer of a calculation that crashed, or the start dialog), the commands the
// application handles itself, the external programs, and shut-down. The window-free half
// (settings, queries, help topics, user address) is COrvalinApp.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/CDlgEroeffnen.h"
#include "document/CStartRequest.h"
#include "platform/dde/CDDE.h"
#include "platform/mfc/CString.h"

class CMainFrame;
class COrvalinDoc;
class CQtUiHooks;
class QTimer;

class COrvalinShell {
public:
    explicit COrvalinShell(const CStartRequest &request);
    ~COrvalinShell();
    COrvalinShell(const COrvalinShell &) = delete;
    COrvalinShell &operator=(const COrvalinShell &) = delete;

    // The shell of the running program (null before start-up and after shut-down).
    static COrvalinShell *Instance();

    // The settings file: "orvalin.ini" in the program folder, or "orvalin_<Sprache>.ini" when
    // OrvLng.ini beside the program names a language in [Global] Sprache.
    static void SetProfilePath();
    // What start-up does once the window layer exists: the seams of the core filled with
    // the Qt implementations, the symbol factory, the calculation. Safe to call twice.
    static void InstallServices();
    // The numbers of the user's desktop, read before any mode runs and again whenever a Qt
    // application has taken the C library's locale from the environment: the C library's
    // numbers stay "C", the shown numbers take the desktop's decimal separator.
    static void ReadDesktopNumbers();

    // Start-up; false ends the program at once (with ExitCode()).
    bool InitInstance();
    // Shut-down: the exchange service stops, this run's snapshot goes; the exit code.
    int ExitInstance();
    int ExitCode() const { return m_nExitCode; }

    // --- commands of the application
    bool OnCommand(int id);
    // Whether the application decides the command's state (then in enabled).
    bool GetCommandState(int id, bool &enabled);
    // A new project; mehrfach begins it as multiple occupancy (the start dialog's choice).
    void OnFileNew(bool mehrfach = false);
    void OnFileOpen();
    // Opens the project (an open one is brought to the front); null when it cannot be read.
    COrvalinDoc *OpenDocumentFile(const CString &path);
    void OnAppAbout();
    void OnGeneralSettings();
    void OnOfferProgram();
    bool IsOfferProgramAvailable() const;
    // The diagnosis program from the start dialog; true when it started.
    bool StartDiagnosisProgram();
    static bool IsDiagnosisProgramAvailable();
    // Opens the help viewer on the topic's page (the index when the topic has none); the
    // viewer, when one is open, just turns to the page.
    void ShowHelp(int topic);
    QDialog *HelpViewer() const { return m_pHelpViewer; }

    // --- start-up pieces
    void ShowEroeffnenWindow();
    void CloseEroeffnenWindow();
    CDlgEroeffnen *GetEroeffnenWindow() const { return m_pEroeffnen; }
    static bool HasTempSnapshot();
    bool OfferSnapshotRecovery();

    CMainFrame *MainFrame() const { return m_pMainFrame.get(); }
    const CStartRequest &Request() const { return m_req; }

    // Replaceable for tests: the start dialog (its result), the file dialog of File-Open
    // (the chosen path, empty when cancelled), and whether the splash window is shown.
    std::function<int()> m_runStartDialog;
    std::function<QString(const QString &folder, const QString &filter)> m_chooseFile;
    std::function<bool(const QString &program, const QStringList &args, const QString &folder)>
        m_startProcess;
    bool m_bShowSplash = true;
    // Tests keep their own recording hooks in place of the message boxes.
    bool m_bInstallUiHooks = true;

    // Consumed by the first new document.
    bool m_bStartNew = true;
    bool m_bRecover = false;
    // The start dialog's choice of a new installation of multiple occupancy.
    bool m_bNewMehrfach = false;
    // How often the recovery offer was shown in this run.
    int m_nRecoveryOffers = 0;

    // The Qt file filter of the open dialog from the string-table filter.
    static QString FileFilter(const CString &mfcFilter);

private:
    void AddToRecentFiles(const CString &path);
    // Opens entry i of the recent projects; an entry whose file is gone leaves the list with a
    // message.
    void OpenRecentFile(int i);
    bool RunAutomated();
    // The online service's project (TOLVEK) as the new document; false after the message when
    // its input cannot be used.
    bool ImportOnlineProject();
    void StartDdeServer();

    CStartRequest m_req;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CQtUiHooks> m_pUiHooks;
    QPointer<CDlgEroeffnen> m_pEroeffnen;
    QPointer<QDialog> m_pHelpViewer;
    std::unique_ptr<QObject> m_pHelpKeys;
    orv::dde::CDDESrv m_ddeSrv;
    orv::dde::COrvalinDDE m_dde;
    std::unique_ptr<QTimer> m_pDdePoll;
    int m_nExitCode = 0;
    bool m_bExited = false;
};

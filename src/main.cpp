// The program's entry point. The modes that need no display (QUELMAR, TOLVEK, TARKELO, PRINT,
// --help, --version) are decided and run before anything of Qt exists; everything else
// starts the program with its windows.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>

#include "app/COrvalinShell.h"
#include "app/ReportJobs.h"
#include "calc/AutomatedCalculation.h"
#include "document/CAutomatedRun.h"
#include "document/COrvalinDoc.h"
#include "document/CStartRequest.h"
#include "platform/ext/ExternalProgram.h"
#include "platform/mail/CMailService.h"
#include "platform/qt/QtUiHooks.h"
#include "platform/ui/UiHooks.h"
#include "print/PrintRequest.h"
#include "settings/ProgramFolders.h"

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif

namespace {

void PrintHelp() {
    std::printf("orvalin %s - Berechnung von Abgasanlagen nach EN 13384-1 und -2\n"
                "\n"
                "Aufruf: orvalin [projekt.ov1|projekt.ov3]\n"
                "        orvalin [--version] [--help]\n"
                "        orvalin \"<QUELMAR IN=anfrage.txt OUT=antwort.txt [DEBUG=1]>\"\n"
                "        orvalin \"<TARKELO PROJEKTID=id>\"\n"
                "        orvalin \"<TOLVEK DATENPFAD=ordner [ABGASANLAGENID=n] [BERECHNUNGID=n]>\"\n"
                "        orvalin \"<PRINT PROJEKT=name DATEI=bericht.pdf FORMAT=PDF>\"\n"
                "  --version   zeigt die Programmversion\n"
                "  --help      zeigt diese Hilfe\n"
                "  AUTO        startet ohne Startdialog mit einem neuen Projekt\n"
                "  QUELMAR     beantwortet eine Berechnungsanfrage ohne Bildschirm\n"
                "  TARKELO     übernimmt ein Projekt aus dem Webshop-Modul\n"
                "  TOLVEK      übernimmt Orvalin.txt des Online-Dienstes; ohne Bildschirm wird das\n"
                "              Projekt berechnet und im Datenordner gespeichert\n"
                "  PRINT       exportiert ein berechnetes Projekt (PDF, RTF, HTML, PICTURE_JPEG)\n",
                ORV_VERSION);
}

// A display for the windows: an X or Wayland session, or a Qt platform named explicitly.
bool HasDisplay() {
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char *v = std::getenv(name);
        if (v && *v)
            return true;
    }
    return false;
}

int RunWithWindows(int argc, char **argv, const std::vector<std::string> &args) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "orvalin: kein Bildschirm verfügbar; ohne Bildschirm laufen --help, --version und "
                     "die Modi QUELMAR, TOLVEK, TARKELO und PRINT (orvalin --help)\n");
        return 2;
    }
    CStartRequest req;
    req.Parse(args, orv::ext::CurrentDirectory());
    QApplication app(argc, argv);
    COrvalinShell::ReadDesktopNumbers();
    QApplication::setApplicationName("orvalin");
    QApplication::setApplicationVersion(ORV_VERSION);
    InstallGermanTranslations(app);
    // the report jobs for the project views' print, preview, export and e-mail commands
    InstallReportJobs();
    // attachments of earlier runs that their mail programs have long read
    orvmail::RemoveHandedOverMailFolders();
    int rc = 0;
    {
        COrvalinShell shell(req);
        if (shell.InitInstance())
            rc = app.exec();
        else
            rc = shell.ExitCode();
        const int exitRc = shell.ExitInstance();
        if (rc == 0)
            rc = exitRc;
    }
    return rc;
}

// The command line's PRINT: the report is laid out and written without a window, so the
// program takes Qt's offscreen platform whatever display there is.
int RunPrint(int argc, char **argv, const CStartRequest &req) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    COrvalinShell::ReadDesktopNumbers();
    QApplication::setApplicationName("orvalin");
    QApplication::setApplicationVersion(ORV_VERSION);
    // the calculation judges a file's numbers that are no number as a window judges them
    RegisterAutomatedCalculation();
    return orvprint::RunPrintRequest(req, stderr);
}

} // namespace

int main(int argc, char **argv) {
    // A file-size limit makes a write fail (EFBIG) instead of ending the program, so that a
    // writer keeps the old file, clears its temporary one and says why.
    std::signal(SIGXFSZ, SIG_IGN);
    // the numbers of the desktop before any mode, with or without windows
    COrvalinShell::ReadDesktopNumbers();
    SetProgramPath(argc > 0 ? argv[0] : nullptr);
    // A relative argv[0] names the program only against the folder it was started in.
    GetProgramFolder();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    bool tagged = false;
    for (const auto &a : args)
        tagged = tagged || a.find('<') != std::string::npos;
    if (tagged) {
        // Relative paths are the caller's: resolve them before the program folder becomes the
        // working folder.
        CStartRequest req;
        req.Parse(args, orv::ext::CurrentDirectory());
        const bool mode =
            req.m_bQuelmar || req.m_bTolvek || req.m_bTarkelo || req.m_bPrint || req.m_bBerechnung;
        if (!mode && !req.m_strTagError.IsEmpty()) {
            // a partner's request must not end in a window nobody looks at
            std::fprintf(stderr,
                         "orvalin: Befehlszeile nicht lesbar ab \"%s\" (Werte mit Leerzeichen oder \"=\" in "
                         "Anführungszeichen setzen)\n",
                         req.m_strTagError.c_str());
            return 2;
        }
        // With a display the project of the online service opens in the windows.
        if (req.m_bTolvek && HasDisplay())
            return RunWithWindows(argc, argv, args);
        CSilentUiHooks silent(stderr);
        SetUiHooks(&silent);
        RegisterAutomatedCalculation();
        const std::string folder = GetProgramFolder().c_str();
        int rc = 0;
        if (req.m_bQuelmar) {
            if (chdir(folder.c_str()) != 0)
                std::fprintf(stderr, "orvalin: Programmordner nicht erreichbar\n");
            rc = orv::autorun::RunQuelmar(req, folder, stderr);
        } else if (req.m_bTolvek) {
            rc = orv::autorun::RunTolvek(req, stderr);
        } else if (req.m_bTarkelo) {
            rc = orv::autorun::RunTarkelo(req, folder, stderr);
        } else if (req.m_bPrint && !req.m_bBerechnung) {
            rc = RunPrint(argc, argv, req);
        } else {
            // ORVALIN, BERECHNUNG or AUTO: the program with its windows
            SetUiHooks(nullptr);
            return RunWithWindows(argc, argv, args);
        }
        SetUiHooks(nullptr);
        return rc;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0 && std::strcmp(argv[i], "-h") != 0)
            continue; // a project file, AUTO or a flag of the windows' start
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orvalin %s\n", ORV_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintHelp();
            return 0;
        }
        std::fprintf(stderr, "orvalin: unbekannte Option \"%s\" (--help zeigt die Optionen)\n", argv[i]);
        return 2;
    }
    return RunWithWindows(argc, argv, args);
}

// The program's entry point. Headless modes answer on the command line; the windows come
// with the user-interface layers.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/AutomatedCalculation.h"
#include "document/CAutomatedRun.h"
#include "document/CStartRequest.h"
#include "platform/ext/ExternalProgram.h"
#include "platform/ui/UiHooks.h"
#include "settings/ProgramFolders.h"

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif

namespace {

void PrintHelp() {
    std::printf("orvalin %s - Berechnung von Abgasanlagen nach EN 13384-1 und -2\n"
                "\n"
                "Aufruf: orvalin [--version] [--help]\n"
                "        orvalin \"<QUELMAR IN=anfrage.txt OUT=antwort.txt [DEBUG=1]>\"\n"
                "        orvalin \"<TARKELO PROJEKTID=id>\"\n"
                "  --version   zeigt die Programmversion\n"
                "  --help      zeigt diese Hilfe\n"
                "  QUELMAR     beantwortet eine Berechnungsanfrage ohne Bildschirm\n"
                "  TARKELO     übernimmt ein Projekt aus dem Webshop-Modul\n",
                ORV_VERSION);
}

} // namespace

int main(int argc, char **argv) {
    SetProgramPath(argc > 0 ? argv[0] : nullptr);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    bool tagged = false;
    for (const auto &a : args)
        tagged = tagged || a.find('<') != std::string::npos;
    if (tagged) {
        // Relative paths are the caller's: resolve them before the program folder becomes the
        // working folder.
        CStartRequest req;
        req.Parse(args, orv::ext::CurrentDirectory());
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
        } else {
            std::fprintf(stderr, "orvalin: dieser Startmodus braucht die Programmoberfläche\n");
            rc = 2;
        }
        SetUiHooks(nullptr);
        return rc;
    }
    for (int i = 1; i < argc; ++i) {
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
    PrintHelp();
    return 0;
}

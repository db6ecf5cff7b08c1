// The program's entry point. Headless modes answer on the command line; the windows come
// with the user-interface layers.

#include <cstdio>
#include <cstring>

#include "settings/ProgramFolders.h"

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif

namespace {

void PrintHelp() {
    std::printf(
        "orvalin %s - Berechnung von Abgasanlagen nach EN 13384-1 und -2\n"
        "\n"
        "Aufruf: orvalin [--version] [--help]\n"
        "  --version   zeigt die Programmversion\n"
        "  --help      zeigt diese Hilfe\n",
        ORV_VERSION);
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramPath(argc > 0 ? argv[0] : nullptr);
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

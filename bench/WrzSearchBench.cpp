// The search of the heat-generator database on a table of 20,000 appliances: the typed
// condition walked over the table in the order of PRIM_E and the hit list filled. Arg 0: an
// output range that some 1,600 appliances fall into; arg 1: a similar type designation (the
// phonetic key range); arg 2: part of the designation, filtered after reading every record.

#include <benchmark/benchmark.h>

#include "BenchQtApp.h"

#include <unistd.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <filesystem>
#include <random>
#include <string>

#include "dbdialogs/CdlgWrzSuche.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "values/CDatenbank.h"
#include "values/CWaermeDBTable.h"
#include "values/DbColumns.h"

using orvbench::App;

namespace {

constexpr int kAppliances = 20000;

struct BenchFolder {
    BenchFolder()
        : dir(std::filesystem::temp_directory_path() / ("orvalin-wrz-bench-" + std::to_string(::getpid()))) {}
    ~BenchFolder() {
        theDatenbank.CloseAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

void MakeAppliances() {
    static BenchFolder folder;
    static bool made = false;
    if (made)
        return;
    std::filesystem::create_directories(folder.dir);
    theApp.SetProfilePath((folder.dir / "orvalin.ini").string().c_str());
    theApp.WriteProfileString("Datenbank", "Pfad", folder.dir.string().c_str());
    ResetDatabaseFolderCache();
    theDatenbank.OpenAll();
    CWaermeDBTable &t = *theDatenbank.WAERMEDB;
    std::mt19937 rng(11);
    const char *const makers[] = {"Kessel AG", "Ofen GmbH", "Brenner KG",
                                  "Therme SE", "Heizwerk",  "Flamme & Co"};
    const char *const words[] = {"Compact", "Vito", "Eco", "Turbo", "Max", "Plus", "Kondens", "Logo"};
    for (int i = 0; i < kAppliances; ++i) {
        const std::string typ =
            std::string(words[rng() % std::size(words)]) + " " + std::to_string(8 + rng() % 90);
        t.Data().appendBlank();
        AssignFieldString(t.HERSTELLER, CString(makers[rng() % std::size(makers)]));
        AssignFieldString(t.TYP, CString(typ));
        AssignFieldString(t.TYPSOUND, MakeSoundKey(CString(typ)));
        t.BRST.assignLong(static_cast<long>(rng() % 15));
        t.QN.assignDouble(4.0 + (rng() % 9600) / 10.0);
        t.TLFLAG.assignLong(static_cast<long>(rng() % 2));
        t.QN_TL.assignDouble(3.0);
        t.WRZNR.assignLong(i + 1);
    }
    t.Data().flush();
    t.Data().reindex();
    made = true;
}

void BM_SearchWaermeDB(benchmark::State &state) {
    App();
    MakeAppliances();
    CdlgWrzSuche dlg;
    dlg.show();
    switch (state.range(0)) {
    case 0:
        dlg.m_pVon->setText("20");
        dlg.m_pBis->setText("100");
        break;
    case 1:
        dlg.m_pTyp->setText("Vito");
        break;
    default:
        dlg.m_pTeil->setChecked(true);
        dlg.m_pTyp->setText("o 4");
        break;
    }
    int hits = 0;
    for (auto _ : state) {
        dlg.OnSearch();
        hits = dlg.m_pList->topLevelItemCount();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SearchWaermeDB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

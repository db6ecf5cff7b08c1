// The data-sheet import at the bound of a sheet file (16 MB): one "Hersteller" line of growing
// length, a sheet of growing numbers of "Hersteller" lines of 25 words, and files of growing
// numbers of complete sheets of new manufacturers. Each costs time in proportion to its size
// (compare the time per byte, line or sheet across the sizes).
#include <benchmark/benchmark.h>

#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchEnv.h"
#include "BenchQtApp.h"
#include "appliances/CWaerme.h"
#include "appliances/WaermePages.h"
#include "document/COrvalinDoc.h"
#include "pages/CWaermeDbActions.h"
#include "values/CWaermeDBTable.h"

namespace {

struct Import {
    Import() {
        theApp.WriteProfileInt("WRZ", "Haftung", 1);
        theApp.SetActiveDocument(&doc);
        page.GetWaerme().SetAufBauE(&doc.AufBauE());
        std::ofstream(std::filesystem::path(GetProgramFolder().str()) / "Zuordnung.dat")
            << "[Hersteller]\r\nZentra=Zentra Heiztechnik\r\n";
    }
    ~Import() { theApp.SetActiveDocument(nullptr); }
    // Imports the text as a file; the number of sheets read.
    int Run(const std::string &text) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "datenblatt-bench.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        CWaermeDbActions actions(page, &parent);
        return actions.ImportTextFile(CString(file.string()));
    }
    COrvalinDoc doc;
    ::CDlgWaerme page{nullptr};
    QWidget parent;
};

orvbench::BenchEnv &Env() {
    // the application before the page's parent window
    orvbench::App();
    static orvbench::BenchEnv env(true);
    return env;
}

std::string Sheet(const std::string &maker, int output) {
    return "Feuerstätte\r\nHersteller\t" + maker + "\r\nBrennstoff\tHeizöl EL\r\nNennwärmeleistung\t" +
           std::to_string(output) +
           " kW\r\nFeuerungswärmeleistung\t99 kW\r\nCO2-Gehalt\t12 %\r\nAbgasmassenstrom\t9 g/s\r\n"
           "Abgastemperatur\t150 °C\r\nNotwendiger Förderdruck\t5 Pa\r\nAbgasstutzen\tRund 130 mm\r\n";
}

void BM_LongManufacturerLine(benchmark::State &state) {
    Env();
    Import import;
    std::string maker = "Zentra";
    while (maker.size() < static_cast<size_t>(state.range(0)))
        maker += " w";
    const std::string text = Sheet(maker, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(import.Run(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongManufacturerLine)
    ->Arg(512 << 10)
    ->Arg(2 << 20)
    ->Arg(8 << 20)
    ->Arg(15 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ManyManufacturerLines(benchmark::State &state) {
    Env();
    Import import;
    std::string line = "Hersteller\tZentra";
    for (int i = 0; i < 24; ++i)
        line += " Typ" + std::to_string(i);
    line += "\r\n";
    std::string text = "Feuerstätte\r\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += line;
    for (auto _ : state)
        benchmark::DoNotOptimize(import.Run(text));
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.SetComplexityN(state.range(0));
}
// 20 000 lines are 2.9 MB; 100 000 lines 14.6 MB, near the 16 MB bound of a sheet file
BENCHMARK(BM_ManyManufacturerLines)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ManySheetsOfNewManufacturers(benchmark::State &state) {
    Env();
    Import import;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // new manufacturers in every round: each sheet registers one
        std::string text;
        for (int64_t i = 0; i < state.range(0); ++i)
            text += Sheet("H" + std::to_string(round) + "x" + std::to_string(i) + " Typ",
                          20 + static_cast<int>(i % 50));
        ++round;
        state.ResumeTiming();
        benchmark::DoNotOptimize(import.Run(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManySheetsOfNewManufacturers)
    ->RangeMultiplier(4)
    ->Range(125, 2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity();

} // namespace

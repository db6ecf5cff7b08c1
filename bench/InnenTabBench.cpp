// INNENTAB.INI of growing size: the size lists load in time linear in the file's length
// (compare the per-entry time across the sizes).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "components/CRohr.h"
#include "settings/COrvalinApp.h"
#include "values/NumericFunctions.h"

namespace {

const std::string &Folder() {
    static const std::string dir = [] {
        const auto d =
            std::filesystem::temp_directory_path() / ("innentabbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        // The settings name the file (a path of its own is taken as it stands).
        std::ofstream(d / "orvalin.ini") << "[INNENTAB]\nDatName=" << (d / "INNENTAB.INI").string() << "\n";
        theApp.SetProfilePath((d / "orvalin.ini").c_str());
        return d.string();
    }();
    return dir;
}

void BM_LoadInnenTab(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    {
        std::ofstream out(Folder() + "/INNENTAB.INI", std::ios::binary | std::ios::trunc);
        out << "[INNENTAB]\r\n";
        for (int i = 1; i <= n; ++i)
            out << "R" << i << "=" << (100 + i % 900) << ",5\r\nQ" << i << "=" << (120 + i % 700) << "\r\nO"
                << i << "=" << (100 + i % 300) << "x" << (150 + i % 200) << "\r\n";
    }
    for (auto _ : state)
        CRohr::LoadInnenTab();
    state.counters["entries"] = static_cast<double>(CRohr::InnenTabRund()->size());
    state.SetComplexityN(n);
}
BENCHMARK(BM_LoadInnenTab)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

// The rewrite on "OK" of the size choice: a list of n entries written back over a file that
// holds it, up to the file's bound of 250 000 lines (three letters of 80 000 entries).
void BM_WriteInnenTabList(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    {
        std::ofstream out(Folder() + "/INNENTAB.INI", std::ios::binary | std::ios::trunc);
        out << "[INNENTAB]\r\n";
        for (const char *letter : {"Q", "O", "R"})
            for (int i = 1; i <= n; ++i)
                out << letter << i << "=" << (100 + i % 900) << "\r\n";
    }
    std::vector<CString> shown;
    for (int i = 1; i <= n; ++i)
        shown.push_back(CString::Formatted("%d", 200 + i % 800));
    for (auto _ : state)
        benchmark::DoNotOptimize(CRohr::WriteInnenTabList("R", shown, n));
    state.SetComplexityN(n);
}
BENCHMARK(BM_WriteInnenTabList)
    ->RangeMultiplier(4)
    ->Range(1250, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

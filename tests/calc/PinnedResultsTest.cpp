// The results of the projects the benchmarks calculate, pinned to full double precision in
// tests/data/calc/pinned/: work done for speed must not change a number a user sees. Each
// project is calculated twice in a row, as the benchmarks do, and both runs must give the
// stored results (a second run must not find anything the first one left behind).
//
// A change of the physics changes these files on purpose: rewrite them with
// ORV_UPDATE_GOLDEN=1 and say in the commit which change moved which numbers.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../../bench/BenchProject.h"
#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "../model/DataObjectTestSupport.h"
#include "ResultDump.h"
#include "ShippedTables.h"
#include "model/CalcContext.h"
#include "support/ShippedData.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

// The project's results after a second run equal those after the first, and both the stored ones.
void ExpectPinned(const std::string &name, const std::vector<ResultLine> &first,
                  const std::vector<ResultLine> &second) {
    EXPECT_EQ(Compare(first, second), "") << name << ": the second run differs from the first";
    EXPECT_EQ(CheckPinned(name, first), "") << name;
}

// A project built by the benchmarks on the stand-in fuel.
struct StandInProject {
    DocumentTestEnv env;
    ScopedFuels fuels{orvbench::ProjectFuel()};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

std::vector<ResultLine> SinglePass(COrvalinDoc &doc) {
    CSingleCalcData data;
    CSingleCalculation calc(doc, data);
    CCalcContextScope ctx(0, 0);
    calc.CalculateSinglePass();
    return DumpResults(doc);
}

std::vector<ResultLine> MultiRun(COrvalinDoc &doc) {
    CMultiCalculation calc(doc);
    calc.CalculateMulti();
    return DumpResults(doc);
}

// The calculate command, with the single-occupancy candidates of an optimisation.
std::vector<ResultLine> Command(COrvalinDoc &doc, bool connectingPieces = true) {
    CSingleCalcData data;
    EXPECT_TRUE(orvbench::CalculateAsWindows(doc, data));
    std::vector<ResultLine> out = DumpResults(doc, connectingPieces);
    for (size_t c = 0; c < data.candidates.size(); ++c) {
        const std::string p = "kandidat" + std::to_string(c);
        AddNumber(out, p + ".d", data.candidateSizes[c].d);
        for (size_t k = 0; k < data.candidates[c].size(); ++k) {
            const CErgebnis &e = *data.candidates[c][k];
            const std::string q = p + "." + std::to_string(k);
            for (const auto &[key, v] : {std::pair<const char *, double>{"Pz", e.m_Pz},
                                         {"Pze", e.m_Pze},
                                         {"Tiob", e.m_Tiob},
                                         {"Tob", e.m_Tob},
                                         {"Wo", e.m_Wo},
                                         {"Erfuellt", e.m_Erfuellt}})
                AddNumber(out, q + "." + key, v);
        }
    }
    return out;
}

} // namespace

TEST(PinnedResults, SingleOccupancyBenchmarkProject) {
    StandInProject p;
    orvbench::BuildSingleBenchProject(p.doc);
    const auto first = SinglePass(p.doc);
    ExpectPinned("single-bench", first, SinglePass(p.doc));
}

TEST(PinnedResults, MultipleOccupancyBenchmarkProjects) {
    for (int n : {3, 10}) {
        SCOPED_TRACE(n);
        StandInProject p;
        p.doc.SetMehrfach(true);
        orvbench::BuildMultiBenchProject(p.doc, n);
        const auto first = MultiRun(p.doc);
        ExpectPinned("multi-bench-" + std::to_string(n), first, MultiRun(p.doc));
    }
}

TEST(PinnedResults, SingleOccupancyUserProjectThroughTheCalculateCommand) {
    ShippedTables t;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
    orvbench::BuildUserSingleProject(doc);
    const auto first = Command(doc);
    ExpectPinned("single-user", first, Command(doc));
    for (const auto &b : t.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
}

TEST(PinnedResults, MultipleOccupancyUserProjectsThroughTheCalculateCommand) {
    for (int n : {2, 3, 10, 20}) {
        SCOPED_TRACE(n);
        ShippedTables t;
        COrvalinDoc doc;
        COrvalinDoc::CScope scope{doc};
        orvbench::BuildUserMultiProject(doc, n);
        const bool all = n <= 10;
        const auto first = Command(doc, all);
        ExpectPinned("multi-user-" + std::to_string(n), first, Command(doc, all));
        for (const auto &b : t.env.ui.boxes)
            ADD_FAILURE() << b.text.c_str();
    }
}

TEST(PinnedResults, ExampleProjectsThroughTheCalculateCommand) {
    for (const char *file : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(file);
        ShippedTables t;
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument((std::filesystem::path(ORV_SOURCE_DIR) / "examples" / file).c_str()));
        COrvalinDoc::CScope scope{doc};
        const auto first = Command(doc);
        ExpectPinned(std::string("example-") + (doc.IsMehrfach() ? "multi" : "single"), first, Command(doc));
    }
}

TEST(PinnedResults, OptimisationOverTheShippedSizes) {
    {
        SCOPED_TRACE("single occupancy");
        ShippedTables t;
        COrvalinDoc doc;
        COrvalinDoc::CScope scope{doc};
        orvbench::BuildUserSingleProject(doc);
        auto run = [&] {
            doc.SetOptimierung(true);
            return Command(doc);
        };
        const auto first = run();
        ExpectPinned("opti-single-user", first, run());
    }
    {
        SCOPED_TRACE("multiple occupancy");
        MultiOptimisationProject project;
        COrvalinDoc &doc = project.doc;
        auto run = [&] {
            for (int i = 0; i < doc.Schorn().GetSize(); ++i)
                doc.Schorn().GetAt(i)->SetCrossSection(0.2, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
            doc.LetzterQuerschnittMF() = {};
            doc.SetOptimierung(true);
            return Command(doc);
        };
        const auto first = run();
        ExpectPinned("opti-multi-user", first, run());
    }
}

// The online service's start without a display: the project is kept (saved under its
// announced path) before the service's file goes, and the exit code says whether it could be
// read, kept and calculated.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "document/CAutomatedRun.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CDatenbank.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

void Calculated(COrvalinDoc &doc) {
    doc.SetCalculated();
}
void NotCalculated(COrvalinDoc &) {}

struct CCalculatorScope {
    explicit CCalculatorScope(orv::autorun::Calculator calc) { orv::autorun::SetCalculator(calc); }
    ~CCalculatorScope() { orv::autorun::SetCalculator(nullptr); }
};

} // namespace

TEST(CAutomatedRunTest, TolvekKeepsTheProjectBeforeItsInputGoes) {
    TempDir service, projects;
    const std::string settings = "[Global]\r\nDatPfad=" + projects.path().string() + "\r\n";
    ShippedDataFolder folder(&settings);
    CRecordingUiHooks ui;
    CScopedUiHooks hooks(&ui);
    CStartRequest req;
    req.Parse({"<TOLVEK DATENPFAD=\"" + service.path().string() + "\" ABGASANLAGENID=1 BERECHNUNGID=0>"},
              "/");
    const fs::path input = service.path() / "Orvalin.txt";
    const fs::path project = projects.path() / "K-77.OV1";
    std::FILE *log = std::tmpfile();
    ASSERT_NE(log, nullptr);

    const struct {
        orv::autorun::Calculator calc;
        int rc;
    } cases[] = {{&Calculated, 0}, {&NotCalculated, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rc);
        WriteText(input.string(), "[Liegenschaft]\r\nKd-Nr=K-77\r\n");
        CCalculatorScope calc(c.calc);
        EXPECT_EQ(orv::autorun::RunTolvek(req, log), c.rc);
        EXPECT_FALSE(fs::exists(input));
        COrvalinDoc back;
        ASSERT_TRUE(back.OnOpenDocument(project.c_str()));
        EXPECT_EQ(back.Projekt().m_Nummer.GetValue(), CString("K-77"));
        EXPECT_EQ(back.IsCalculated(), c.rc == 0);
    }

    // no input: nothing is made up from defaults, nothing written
    CCalculatorScope calc(&Calculated);
    fs::remove(project);
    EXPECT_EQ(orv::autorun::RunTolvek(req, log), 2);
    EXPECT_FALSE(fs::exists(project));

    // the project cannot be written (a folder holds its name): the input stays for another try
    WriteText(input.string(), "[Liegenschaft]\r\nKd-Nr=K-77\r\n");
    fs::create_directory(project);
    EXPECT_EQ(orv::autorun::RunTolvek(req, log), 2);
    EXPECT_TRUE(fs::exists(input));
    std::fclose(log);
    theDatenbank.CloseAll();
}

// The answer of a batch request, calculated through its passes with the shipped tables: the
// size sent to the offer program serves both appliances of the request, or no size is sent.
#include <gtest/gtest.h>

#include <string>

#include "../document/DocumentTestSupport.h"
#include "appliances/CWaerme.h"
#include "calc/AutomatedCalculation.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "document/CBatchRequest.h"
#include "document/COrvalinDoc.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/ProgramGlobals.h"

using namespace orvtest;

namespace {

// The request of tests/data/autorun/draught_minus5.txt with a 2 m connecting piece, the
// given bends and the draught both appliances need (Pa).
std::string Request(int bends90, int bends45, int draught) {
    std::string t = "E\tORT_HOEHE\t300\r\nE\tORT_TUMG_MAX\t15\r\nE\tORT_TUMG_MIN\t-10\r\n";
    for (const char *b : {"1_MassVL\t0.0089\r\nE\tBRST1_TWVL\t120", "2_MassVL\t0.0080\r\nE\tBRST2_TWVL\t110"})
        t += std::string("E\tBRST") + b + "\r\n";
    for (const char *k : {"BRST1_dPwVL", "BRST1_dPwTL", "BRST2_dPwVL", "BRST2_dPwTL"})
        t += std::string("E\t") + k + "\t-" + std::to_string(draught) + "\r\n";
    t += "E\tdHges\t8.5\r\nE\tdHw\t8.0\r\nE\tVERB_Laenge\t2.0\r\nE\tVERB_Bogen\t" + std::to_string(bends90) +
         "\r\nE\tVERB_Bogen45\t" + std::to_string(bends45) +
         "\r\nE\tVERB_Daemmung\t0\r\nE\tDABGAS\t0.080\r\n";
    return t;
}

} // namespace

// 3 x 87 deg + 2 x 45 deg at 10 Pa: 0.150 m (connecting piece and chimney, as the
// optimisation widens both), and both appliances meet every condition on it. 6 + 4 bends
// (zeta 6 x 1.1 + 4 x 0.3 = 7.8, twice the 3.9 of the twin): the first appliance
// (0.0089 kg/s, 120 C) meets every condition on the size the optimisation finds for it, the
// second (0.0080 kg/s, 110 C, less lift) on none: a narrower pipe loses more in the bends, a
// wider one cools the gas more. No size serves the request, and answering the first one's
// size would send a chimney too small for the second to the offer program.
TEST(BatchAnswer, ASizeIsAnsweredOnlyWhenItServesBothAppliances) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    TempDir dir;
    theDatenbank.OpenAll();
    ASSERT_FALSE(theDatenbank.HasError());
    theDatenbank.BRST->LoadFuelTable(0);
    const int savedMode = g_QuelmarModus;
    g_QuelmarModus = 1;
    const struct {
        int bends90, bends45;
        double answered; // 0: no solution
    } cases[] = {{3, 2, 0.150}, {6, 4, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bends90 << " + " << c.bends45 << " bends at 10 Pa");
        const std::string request = Request(c.bends90, c.bends45, 10);
        const std::string in = (dir.path() / "anfrage.txt").string();
        const std::string out = (dir.path() / "antwort.txt").string();
        WriteText(in, request);
        COrvalinDoc doc;
        COrvalinDoc::CScope scope(doc);
        CBatchRequest b(in.c_str(), out.c_str(), 0);
        b.m_Request.Parse(request.c_str());
        const CString messages = b.SetUpProject(doc);
        ASSERT_TRUE(messages.IsEmpty()) << messages.c_str();
        int passes = 0;
        for (; passes < 8; ++passes) {
            CalculateAutomated(doc);
            if (!b.NextPass(doc, doc.SKopf().AllConditionsMet() != 0))
                break;
        }
        EXPECT_LT(passes, 4);
        // no offer program: a size answered comes with the warning that it did not start
        EXPECT_EQ(1, b.WriteBatchResults(b.CurrentSolution(doc), std::string(), "KVR", {}));
        const std::string answer = ReadText(in).substr(request.size());
        if (c.answered == 0.0) {
            EXPECT_EQ("", answer);
            EXPECT_EQ("*\tWARNING\tEs wurde keine rechnerische L\xF6sung gefunden.\r\ni\tlieferbar\t0",
                      ReadText(out));
            continue;
        }
        EXPECT_NE(answer.find(CString::Formatted("R\tdDhcalc\t%.3f\r\n", c.answered).c_str()),
                  std::string::npos)
            << answer;
        // the answered size meets every condition for each appliance of the request
        const double size = doc.Schorn().GetAt(0)->m_Dh.GetValue();
        for (CWaerme *candidate : {&b.m_Request.m_Kandidat1, &b.m_Request.m_Kandidat2}) {
            CWaerme *w = doc.Waerme().GetAt(0);
            w->CopyFrom(*candidate);
            w->SetAufBauE(&doc.AufBauE());
            doc.SetOptimierung(false);
            doc.SetBerechnet(false);
            CalculateAutomated(doc);
            EXPECT_DOUBLE_EQ(size, doc.Schorn().GetAt(0)->m_Dh.GetValue());
            EXPECT_NE(0, doc.SKopf().AllConditionsMet()) << "flow " << candidate->m_M.GetValue();
        }
    }
    g_QuelmarModus = savedMode;
    theDatenbank.CloseAll();
}

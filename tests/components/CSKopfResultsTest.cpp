#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "model/DataObjectTestSupport.h"
#include "platform/mfc/Exceptions.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CSKopfResultsTest : public testing::Test {
protected:
    CSKopfResultsTest() {
        CAufBauE::ResetDefaultDimensions();
        aufbau = std::make_unique<CAufBauE>();
        doc.m_pAufbau = aufbau.get();
        kopf = std::make_unique<CSKopf>();
        kopf->m_pAufBauE = aufbau.get();
        g_BerechnungAktuell = 1;
    }
    ~CSKopfResultsTest() override { CAufBauE::ResetDefaultDimensions(); }

    // Records with these case codes, index 0 first, as a calculation appends them.
    void Runs(const std::vector<int> &codes) {
        short run = -1;
        for (int code : codes) {
            CErgebnis *e = kopf->StartErgebnis(run);
            ASSERT_NE(e, nullptr);
            e->m_Lastfall = code;
            run = static_cast<short>(kopf->m_nLetzterFall + 1);
        }
    }
    CErgebnis &At(int k) { return *kopf->m_Ergebnisse[k]; }
    std::vector<int> Codes() const {
        std::vector<int> v;
        for (const auto &e : kopf->m_Ergebnisse)
            v.push_back(e->m_Lastfall);
        return v;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n[SKOPF]\r\n"};
    CTestModelDoc doc{false};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    std::unique_ptr<CAufBauE> aufbau;
    std::unique_ptr<CSKopf> kopf;
};

using Ints = std::vector<int>;

} // namespace

TEST_F(CSKopfResultsTest, RunsAppendRecordsAndANewCalculationStartsAgain) {
    EXPECT_EQ(kopf->m_nLetzterFall, -1);
    Runs({1, 129, 2});
    EXPECT_EQ(kopf->m_nLetzterFall, 2);
    EXPECT_EQ(Codes(), (Ints{1, 129, 2}));
    At(1).m_Erfuellt = 0;
    At(1).m_Bedingung[BED_MAXZUG] = 0;
    // the iteration repeats run 1: same record, conditions met again
    EXPECT_EQ(kopf->StartErgebnis(1), &At(1));
    EXPECT_EQ(At(1).m_Erfuellt, 1);
    EXPECT_EQ(At(1).m_Bedingung[BED_MAXZUG], 1);
    EXPECT_EQ(kopf->m_Ergebnisse.GetSize(), 3);
    kopf->StartErgebnis(-1);
    EXPECT_EQ(kopf->m_Ergebnisse.GetSize(), 1);
    EXPECT_EQ(kopf->m_nLetzterFall, 0);
}

TEST_F(CSKopfResultsTest, FindsRecordsByCaseCode) {
    EXPECT_EQ(kopf->FindErgebnis(1), -1);
    EXPECT_EQ(kopf->GetTeillastIndexCode(0), 99);
    EXPECT_EQ(kopf->MainResultIndex(), -1);

    Runs({1, 2, 129, 130, 1});
    EXPECT_EQ(kopf->FindErgebnis(1), 4); // the later of two
    EXPECT_EQ(kopf->FindErgebnis(130), 3);
    EXPECT_EQ(kopf->FindErgebnis(9), -1);
    // 130 has the part-load bit as well, but it is the pass of the largest negative pressure
    // of record 1, no part-load result of its own: the part-load record is 1
    EXPECT_EQ(kopf->GetTeillastIndexCode(0), 19);
    EXPECT_EQ((kopf->GetTeillastIndexCode(1) + 1) / 10 - 1, 1);
    EXPECT_EQ(kopf->GetTeillastIndexCode(2), 99);
    EXPECT_EQ(kopf->GetTeillastIndexCode(3), 99);

    Runs({1, 9, 2});
    EXPECT_EQ(kopf->GetTeillastIndexCode(0), 29);
    EXPECT_EQ(kopf->MainResultIndex(), 0); // no secondary-air device
    aufbau->m_Nebenluft.SetValue(1);
    EXPECT_EQ(kopf->MainResultIndex(), 1);
    Runs({1, 2});
    EXPECT_EQ(kopf->MainResultIndex(), 0); // no record of code 9
    Runs({2});
    EXPECT_EQ(kopf->MainResultIndex(), -1);
    // without a link of its own the head asks the document for the make-up
    kopf->m_pAufBauE = nullptr;
    Runs({1, 9});
    EXPECT_EQ(kopf->MainResultIndex(), 1);
}

TEST_F(CSKopfResultsTest, AllConditionsMetCombinesMainPartLoadAndLimitRuns) {
    EXPECT_EQ(kopf->AllConditionsMet(), 0); // no record

    struct Case {
        const char *name;
        bool nebenluft;
        Ints codes;
        int failing; // index of the record that fails, -1 none
        int expected;
    } cases[] = {
        {"all met", false, {1, 129, 2, 130}, -1, 1},
        {"main record fails", false, {1, 129, 2, 130}, 0, 0},
        // 130 carries the part-load bit too, but the failed part-load run still counts
        {"part-load record fails", false, {1, 129, 2, 130}, 2, 0},
        {"part-load record without limit runs", false, {1, 2}, 1, 0},
        {"an earlier part-load run is not looked at", false, {1, 2, 2}, 1, 1},
        {"run 129 fails", false, {1, 129, 2, 130}, 1, 0},
        {"run 130 fails", false, {1, 129, 2, 130}, 3, 0},
        {"an earlier run of code 1 is not looked at", false, {1, 1}, 0, 1},
        {"without code 1 the first record is the main one", false, {2, 65}, 0, 0},
        {"a record of no kind is not looked at", false, {2, 65}, 1, 1},
        {"with secondary air: main record 9", true, {1, 9, 137, 10, 138}, 1, 0},
        {"with secondary air: full load 1 is not looked at", true, {1, 9, 137, 10, 138}, 0, 1},
        {"with secondary air: 137", true, {1, 129, 9, 137}, 3, 0},
        {"with secondary air: 129 is not looked at", true, {1, 129, 9, 137}, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        aufbau->m_Nebenluft.SetValue(c.nebenluft ? 1 : 0);
        Runs(c.codes);
        if (c.failing >= 0)
            At(c.failing).m_Erfuellt = 0;
        EXPECT_EQ(kopf->AllConditionsMet(), c.expected);
        // results of an input that has changed since never meet the conditions
        g_BerechnungAktuell = 0;
        EXPECT_EQ(kopf->AllConditionsMet(), 0);
        g_BerechnungAktuell = 1;
    }
}

// A judged run whose figures are not all numbers meets nothing, whatever its flags say; a
// figure of a run that is not judged does not count.
TEST_F(CSKopfResultsTest, AJudgedRunWithAFigureThatIsNoNumberMeetsNothing) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double CErgebnis::*, const char *> figures[] = {
        {&CErgebnis::m_Pz, "Pz"},          {&CErgebnis::m_Pze, "Pze"}, {&CErgebnis::m_PzZusatz, "Pzm"},
        {&CErgebnis::m_PzeZusatz, "Pzem"}, {&CErgebnis::m_PB, "PB"},   {&CErgebnis::m_Tiob, "Tiob"},
        {&CErgebnis::m_Tg, "Tg"},          {&CErgebnis::m_Wm, "Wm"},
    };
    for (const auto &[figure, name] : figures) {
        for (int k : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << name << " of record " << k);
            Runs({1, 1, 129}); // a new calculation starts again
            ASSERT_EQ(kopf->AllConditionsMet(), 1);
            At(k).*figure = k == 1 ? std::numeric_limits<double>::infinity() : nan;
            // record 0 is an earlier run of code 1: not judged
            EXPECT_EQ(kopf->AllConditionsMet(), k == 0 ? 1 : 0);
        }
    }
}

TEST_F(CSKopfResultsTest, MultipleOccupancyAnswersWithItsOwnFlag) {
    doc.m_bMulti = true;
    Runs({1});
    kopf->m_bMFErfuellt = 0;
    EXPECT_EQ(kopf->AllConditionsMet(), 0);
    kopf->m_bMFErfuellt = 1;
    At(0).m_Erfuellt = 0;
    EXPECT_EQ(kopf->AllConditionsMet(), 1);
    g_BerechnungAktuell = 0;
    EXPECT_EQ(kopf->AllConditionsMet(), 0);
}

TEST_F(CSKopfResultsTest, MergeHandsLimitRunsToTheRunTheyBelongTo) {
    Runs({1, 2, 129, 130});
    At(2).m_Pz = 11.0;
    At(2).m_Pze = 12.0;
    At(3).m_Pz = 13.0;
    At(3).m_Pze = 14.0;
    At(3).m_Bedingung[BED_MAXZUG] = 0;
    kopf->MergeTeillastErgebnisse();
    EXPECT_EQ(At(0).m_PzZusatz, 11.0);
    EXPECT_EQ(At(0).m_PzeZusatz, 12.0);
    EXPECT_EQ(At(0).m_Bedingung[BED_MAXZUG], 1);
    EXPECT_EQ(At(0).m_Erfuellt, 1);
    EXPECT_EQ(At(1).m_PzZusatz, 13.0);
    EXPECT_EQ(At(1).m_PzeZusatz, 14.0);
    EXPECT_EQ(At(1).m_Bedingung[BED_MAXZUG], 0);
    EXPECT_EQ(At(1).m_Erfuellt, 0);
    EXPECT_EQ(Codes(), (Ints{1, 2, 129, 130})); // the limit runs stay

    // only the nearest earlier run of the code takes it; without one nothing changes
    Runs({1, 1, 129, 137});
    At(2).m_Pz = 21.0;
    At(2).m_Bedingung[BED_MAXZUG] = 0;
    At(3).m_Bedingung[BED_MAXZUG] = 0;
    kopf->MergeTeillastErgebnisse();
    EXPECT_EQ(At(1).m_PzZusatz, 21.0);
    EXPECT_EQ(At(1).m_Erfuellt, 0);
    EXPECT_EQ(At(0).m_PzZusatz, 0.0);
    EXPECT_EQ(At(0).m_Erfuellt, 1);
    EXPECT_EQ(At(3).m_Erfuellt, 1);
}

TEST_F(CSKopfResultsTest, DroppingCases) {
    Runs({1, 129, 2, 130, 9});
    CErgebnis *letzter = &At(4);
    kopf->DeleteCase(2);
    EXPECT_EQ(kopf->m_nLetzterFall, 3);
    EXPECT_EQ(Codes(), (Ints{1, 129, 9, 130}));
    EXPECT_EQ(&At(2), letzter);
    EXPECT_EQ(kopf->DeleteCase(5), 5); // beyond the last case: nothing
    EXPECT_EQ(kopf->m_Ergebnisse.GetSize(), 4);
    EXPECT_EQ(kopf->DeleteCase(3), 3); // the last case itself
    EXPECT_EQ(Codes(), (Ints{1, 129, 9}));
    EXPECT_EQ(kopf->m_nLetzterFall, 2);
    EXPECT_THROW(kopf->DeleteCase(-1), CInvalidArgException);
    EXPECT_EQ(Codes(), (Ints{1, 129, 9}));

    kopf->DeleteLastCase();
    EXPECT_EQ(Codes(), (Ints{1, 129}));
    EXPECT_EQ(kopf->m_nLetzterFall, 1);
    // the tree walk reaches the head as well
    kopf->DeleteLastCaseTree();
    kopf->DeleteLastCase();
    EXPECT_EQ(kopf->m_nLetzterFall, -1);
    EXPECT_TRUE(kopf->m_Ergebnisse.IsEmpty());
    kopf->DeleteLastCase();
    EXPECT_EQ(kopf->m_nLetzterFall, -1);
}

TEST_F(CSKopfResultsTest, StatisticsOfARun) {
    Runs({1, 2});
    kopf->SetErgebnisStat(1, false, 7, 0.4);
    kopf->SetErgebnisStat(1, false, 5, 0.5);
    EXPECT_EQ(At(1).m_StatDin, 0);
    EXPECT_EQ(At(1).m_StatLaenge, 0.5);
    EXPECT_EQ(At(1).m_StatIterationen, 12);
    EXPECT_EQ(At(0).m_StatIterationen, 0);
    EXPECT_THROW(kopf->SetErgebnisStat(2, true, 1, 0.4), CInvalidArgException);

    ASSERT_NE(kopf->NewErgebnisMF(), nullptr);
    CTypedObArray<CErgebnisStat> &stats = kopf->m_pErgebnisMF->m_Statistik;
    kopf->SetErgebnisStat(0, true, 3, 0.3);
    ASSERT_EQ(stats.GetSize(), 1);
    kopf->SetErgebnisStat(0, true, 4, 0.3);
    kopf->SetErgebnisStat(1, false, 2, 0.2);
    ASSERT_EQ(stats.GetSize(), 2);
    EXPECT_TRUE(stats[0]->m_bDinFlag);
    EXPECT_EQ(stats[0]->m_dLaenge, 0.3);
    EXPECT_EQ(stats[0]->m_nIterationen, 7);
    EXPECT_EQ(stats[1]->m_nIterationen, 2);
    EXPECT_THROW(kopf->SetErgebnisStat(3, true, 1, 0.4), CException); // two past the end
    EXPECT_THROW(kopf->SetErgebnisStat(-1, true, 1, 0.4), CInvalidArgException);
    EXPECT_EQ(stats.GetSize(), 2);
}

// A fan covers what the chimney lacks: every case's Pz becomes its Pze and the conditions
// are decided again. Full load (Pz 12 < Pze 45) now holds its draught; a fan never lowers the
// largest draught, so the largest-draught run (34.55 > 8.52) keeps its values and its failed
// verdict and hands them to its case, which fails on them; part load keeps its failed
// temperature condition (Tiob 30 < Tg 40); a record without a number stays failed.
TEST_F(CSKopfResultsTest, PzeBecomesPzAndTheConditionsAreDecidedAgain) {
    Runs({1, 129, 2, 9});
    auto set = [](CErgebnis &e, double pz, double pze, double tiob, int failed) {
        e.m_Pz = pz;
        e.m_Pze = pze;
        e.m_Tiob = tiob;
        e.m_Tg = 40.0;
        e.m_Tirb = 60.0;
        e.m_Bedingung[failed] = 0;
        e.m_Erfuellt = 0;
    };
    set(At(0), 12.0, 45.0, 50.0, BED_DRUCK);
    set(At(1), 34.55, 8.52, 50.0, BED_MAXZUG);
    set(At(2), 5.0, 20.0, 30.0, BED_DRUCK);
    set(At(3), 5.0, std::numeric_limits<double>::quiet_NaN(), 50.0, BED_DRUCK);
    At(0).m_PzZusatz = 34.55;
    At(0).m_PzeZusatz = 8.52;
    At(0).m_Bedingung[BED_MAXZUG] = 0;
    kopf->CopyPzeToPz();
    EXPECT_EQ(At(0).m_Pz, 45.0);
    EXPECT_EQ(At(0).m_Bedingung[BED_DRUCK], 1);
    EXPECT_EQ(At(0).m_Bedingung[BED_MAXZUG], 0);
    EXPECT_EQ(At(0).m_Erfuellt, 0);
    EXPECT_EQ(At(0).m_PzZusatz, 34.55);
    EXPECT_EQ(At(0).m_PzeZusatz, 8.52);
    EXPECT_EQ(At(1).m_Pz, 34.55);
    EXPECT_EQ(At(1).m_Pze, 8.52);
    EXPECT_EQ(At(1).m_Bedingung[BED_MAXZUG], 0);
    EXPECT_EQ(At(1).m_Erfuellt, 0);
    EXPECT_EQ(At(2).m_Pz, 20.0);
    EXPECT_EQ(At(2).m_Bedingung[BED_DRUCK], 1);
    EXPECT_EQ(At(2).m_Bedingung[BED_TEMPERATUR], 0);
    EXPECT_EQ(At(2).m_Erfuellt, 0);
    EXPECT_EQ(At(3).m_Bedingung[BED_DRUCK], 0);
    EXPECT_EQ(At(3).m_Erfuellt, 0);
}

TEST_F(CSKopfResultsTest, MultipleOccupancyRecordFollowsTheHeadsMakeUp) {
    ScopedSettingsText sieben{"[Global]\r\nBelegung=7\r\nBelegFst=8\r\n"};
    CAufBauE::ResetDefaultDimensions();
    CAufBauE gross;
    kopf->m_pAufBauE = &gross;
    CErgebnis_MF *mf = kopf->NewErgebnisMF();
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(mf->GetBelegungen(), 7);
    EXPECT_EQ(mf->GetBelegFst(), 8);
    EXPECT_EQ(mf->GetAufBauE(), &gross);
    // the document's make-up when the head has none
    kopf->m_pAufBauE = nullptr;
    EXPECT_EQ(kopf->NewErgebnisMF()->GetBelegungen(), 5);
    doc.m_pAufbau = nullptr;
    EXPECT_EQ(kopf->NewErgebnisMF(), nullptr);
    EXPECT_EQ(kopf->m_pErgebnisMF, nullptr);
}

TEST_F(CSKopfResultsTest, CopyOfTheResultsIsDeep) {
    Runs({1, 2});
    At(1).m_Text = " (Teillast)";
    At(1).m_StatIterationen = 9;
    kopf->NewErgebnisMF()->m_DruckGrenzVoll.Cell(0, 0).m_dWert[3] = 4.0;
    kopf->m_pErgebnisMF->m_Hinweis = "Hinweis";

    CSKopf kopie;
    kopie.CopyErgebnisseFrom(*kopf);
    EXPECT_EQ(kopie.m_nLetzterFall, 1);
    ASSERT_EQ(kopie.m_Ergebnisse.GetSize(), 2);
    EXPECT_NE(kopie.m_Ergebnisse[1], kopf->m_Ergebnisse[1]);
    EXPECT_EQ(kopie.m_Ergebnisse[1]->m_Lastfall, 2);
    EXPECT_EQ(kopie.m_Ergebnisse[1]->m_Text, CString(" (Teillast)"));
    EXPECT_EQ(kopie.m_Ergebnisse[1]->m_StatIterationen, 9);
    ASSERT_NE(kopie.m_pErgebnisMF, nullptr);
    EXPECT_NE(kopie.m_pErgebnisMF.get(), kopf->m_pErgebnisMF.get());
    EXPECT_EQ(kopie.m_pErgebnisMF->m_DruckGrenzVoll.Cell(0, 0).m_dWert[3], 4.0);
    EXPECT_EQ(kopie.m_pErgebnisMF->m_Hinweis, CString("Hinweis"));

    // a source without a multiple-occupancy record (a single project, as after a step back from
    // a shared chimney) leaves the copy without one: none of the earlier one stays behind
    CSKopf einfach;
    kopie.CopyErgebnisseFrom(einfach);
    EXPECT_TRUE(kopie.m_Ergebnisse.IsEmpty());
    EXPECT_EQ(kopie.m_nLetzterFall, -1);
    EXPECT_EQ(kopie.m_pErgebnisMF, nullptr);
}

TEST_F(CSKopfResultsTest, MultipleOccupancyCalculationStartsWithANewRecord) {
    CAbgasZustand in;
    in.m_dMassenstrom1 = 0.02;
    kopf->Calculate(&in, 1, -1, nullptr, 0);
    EXPECT_EQ(kopf->m_pErgebnisMF, nullptr); // single occupancy

    doc.m_bMulti = true;
    CAbgasZustand *out = kopf->Calculate(&in, 1, -1, nullptr, 0);
    ASSERT_NE(kopf->m_pErgebnisMF, nullptr);
    EXPECT_EQ(out->m_dMassenstrom1, 0.02);
    EXPECT_EQ(kopf->m_pErgebnisMF->GetBelegungen(), aufbau->GetBelegungen());
    CErgebnis_MF *first = kopf->m_pErgebnisMF.get();
    first->m_dZusatz1 = 1.0;
    kopf->Calculate(&in, 2, 0, nullptr, 0);
    EXPECT_EQ(kopf->m_pErgebnisMF.get(), first);
    kopf->Calculate(&in, 1, -1, nullptr, 0);
    EXPECT_EQ(kopf->m_pErgebnisMF->m_dZusatz1, 0.0);
}

// The gas-boiler example with its secondary-air device: the chimney draws Pz = 27.67 Pa at
// the inlet in the full-load run of the largest draught, balanced against what the device
// needs. The boiler tolerates L = 15 Pa; the connecting piece between boiler and device draws
// 6.48 Pa, so the device may hold 15 - 6.48 = 8.52 Pa. Held 0.01 Pa more, the boiler gets
// 0.01 Pa too much and the check fails; held exactly that or 0.01 Pa less, it holds. The
// device's default characteristic at the run's flow, 17.92 Pa, fails it by 9.40 Pa. The
// record keeps its Pz; its Pze becomes the largest Pz that leaves the boiler its limit, and the
// case takes that margin over. A run that is not one of the largest draught is left alone.
// A room-air dependent boiler draws from the room the device draws from: the room's draught
// and the run's P_B change nothing. A room-sealed one takes its air from outside: the room's
// draught (6 Pa) comes on top of what the device holds, less what its own supply needs (P_B):
// held 5 Pa with P_B 2.5 Pa it gets 5 + 6 - 2.5 = 8.5 Pa and holds by 0.02 Pa, with P_B 1.5 Pa
// 9.5 Pa, 0.98 Pa too much.
TEST_F(CSKopfResultsTest, TheLargestDraughtBehindADeviceIsJudgedOnWhatTheApplianceGets) {
    const double pz = 27.6669, allowed = 15.0 - 6.4823;
    struct Row {
        double held;
        bool holds;
        double margin;
        bool sealed = false;
        double room = 6.0, pb = 2.5;
    };
    for (const Row &row :
         {Row{allowed + 0.01, false, -0.01}, Row{allowed, true, 0.0}, Row{allowed - 0.01, true, 0.01},
          Row{17.9220, false, -9.40}, Row{5.0, true, allowed - 8.5, true},
          Row{5.0, false, allowed - 9.5, true, 6.0, 1.5}}) {
        SCOPED_TRACE(::testing::Message()
                     << row.held << (row.sealed ? " room-sealed, P_B " : " P_B ") << row.pb);
        aufbau->m_Zuluft.SetValue(row.sealed ? 1 : 0);
        Runs({9, 137});
        At(0).m_Pz = At(0).m_Pze = 23.05;
        At(1).m_Pz = At(1).m_Pze = pz;
        At(1).m_PB = row.pb;
        kopf->JudgeDraughtBehindDevice(1, allowed, row.held, row.room);
        EXPECT_NEAR(At(1).m_Pz, pz, 1e-9);
        EXPECT_NEAR(At(1).m_Pze - At(1).m_Pz, row.margin, 0.005);
        EXPECT_EQ(At(1).m_Bedingung[BED_MAXZUG] != 0, row.holds);
        EXPECT_EQ(At(1).m_Erfuellt != 0, row.holds);
        kopf->MergeTeillastErgebnisse();
        EXPECT_NEAR(At(0).m_PzeZusatz - At(0).m_PzZusatz, row.margin, 0.005);
        EXPECT_EQ(At(0).m_Erfuellt != 0, row.holds);
        // the normal run with the device, where the boiler gets what it needs, is the
        // balance's, untouched
        kopf->JudgeDraughtBehindDevice(0, 1.0, row.held, row.room);
        EXPECT_EQ(At(0).m_Pze, 23.05);
        EXPECT_EQ(At(0).m_Bedingung[BED_DRUCK], 1);
    }
}

// A normal run with a secondary-air device is balanced: the chimney draws what the device and
// the room's air need (Pz = Pze = 22.37 Pa). The device holds at least what the boiler needs
// at it against the room (16.03 Pa): a room-air dependent boiler, which draws from that room,
// gets what it needs. A room-sealed one gets the room's draught on top less what its own supply
// needs: held 16.00 Pa, the room 1.00 Pa, its supply 2.50 Pa leaves it 14.50 Pa, 1.53 Pa short,
// and its pressure condition fails by that; with a supply of 0.90 Pa it gets 16.10 Pa.
TEST_F(CSKopfResultsTest, ANormalRunWithADeviceFailsWhereARoomSealedBoilerGetsLessThanItNeeds) {
    const struct {
        bool sealed;
        double pb;
        bool holds;
    } rows[] = {{true, 2.5, false}, {true, 0.9, true}, {false, 2.5, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(::testing::Message() << r.sealed << " " << r.pb);
        aufbau->m_Zuluft.SetValue(r.sealed ? 1 : 0);
        Runs({1, 9});
        At(1).m_Pz = At(1).m_Pze = 22.37;
        At(1).m_PB = r.pb;
        kopf->JudgeDraughtBehindDevice(1, 16.03, 16.0, 1.0);
        EXPECT_NEAR(At(1).m_Pz, 22.37, 1e-9);
        EXPECT_NEAR(At(1).m_Pz - At(1).m_Pze, r.holds ? 0.0 : 16.0 + 1.0 - 2.5 - 16.03, 1e-9);
        EXPECT_EQ(At(1).m_Bedingung[BED_DRUCK] != 0, r.holds);
        EXPECT_EQ(At(1).m_Erfuellt != 0, r.holds);
        EXPECT_EQ(At(1).m_Fkt_p, CString(r.holds ? "ja" : "nein"));
        // the run without the device is no balance with it: left alone
        At(0).m_Pz = At(0).m_Pze = 22.37;
        At(0).m_PB = r.pb;
        kopf->JudgeDraughtBehindDevice(0, 16.03, 16.0, 1.0);
        EXPECT_EQ(At(0).m_Pze, 22.37);
        EXPECT_EQ(At(0).m_Bedingung[BED_DRUCK], 1);
    }
}

// What a room-sealed boiler's own supply needs in a run with the device is the P_B of the same
// run without it (full load 129, part load 130); where that run has no record, the caller's own
// figure stands.
TEST_F(CSKopfResultsTest, TheOwnSupplyOfARunWithTheDeviceIsThatOfTheRunWithoutIt) {
    Runs({129, 130, 137, 138});
    At(0).m_PB = 2.5;
    At(1).m_PB = 1.25;
    EXPECT_EQ(kopf->OwnSupplyDraught(137, 9.0), 2.5);
    EXPECT_EQ(kopf->OwnSupplyDraught(138, 9.0), 1.25);
    Runs({9, 137});
    EXPECT_EQ(kopf->OwnSupplyDraught(137, 9.0), 9.0);
}

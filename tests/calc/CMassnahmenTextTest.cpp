// The explanation after a single-occupancy calculation and the database formats it fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../document/DocumentTestSupport.h"
#include "MultiProjectSupport.h"
#include "ShippedTables.h"
#include "calc/CMassnahmenText.h"
#include "calc/CSingleCalculation.h"
#include "components/CErgebnis_MF.h"
#include "components/CSchorn.h"
#include "components/CWTauscher.h"
#include "model/CRechnen.h"
#include "platform/xbase/Code4.h"
#include "platform/xbase/Data4.h"
#include "platform/xbase/Field4.h"
#include "support/DesktopLocale.h"
#include "support/InstalledTree.h"
#include "values/CDatenbank.h"
#include "values/CInfoDBTable.h"

namespace {

CString Info(int n) {
    return CString::Formatted("T%d;", n);
}

// The shipped example's chimney draws 34.55 Pa at full and 32.35 Pa at part load in the runs of
// the largest draught (the coldest air, no margins), whatever its boiler tolerates.
constexpr double kExampleLargestDraught = 34.55, kExampleLargestDraughtPart = 32.35;

// Those runs against the draught permitted there at full and at part load.
void ExpectTheExamplesLargestDraught(COrvalinDoc &doc, double permitted, double permittedPart) {
    const struct {
        int code;
        double pZmax, pZemax;
    } runs[] = {{LF_VOLLLAST, kExampleLargestDraught, permitted},
                {LF_TEILLAST, kExampleLargestDraughtPart, permittedPart}};
    for (const auto &run : runs) {
        const int k = doc.SKopf().FindErgebnis(LF_MAX_UNTERDRUCK | run.code);
        ASSERT_GE(k, 0) << run.code;
        EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(k)->m_Pz, run.pZmax, 0.2) << run.code;
        EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(k)->m_Pze, run.pZemax, 0.02) << run.code;
    }
}

// A chimney section whose first run a test writes by hand: the Reynolds number raised to its
// lower limit or not, the inner wall temperature at its exit.
class CRunSchorn : public CSchorn {
public:
    static void SetRun(CSchorn &section, bool reynoldsLimited, double tiob) {
        CRunSchorn s;
        s.CopyFrom(section);
        s.m_RechnenV.DeleteAllObjects();
        s.m_RechnenS.DeleteAllObjects();
        auto v = std::make_unique<CRechnen>();
        auto p = std::make_unique<CRechnen>();
        v->m_ReBegrenzt = reynoldsLimited ? 1 : 0;
        v->m_Tiob.SetValue(tiob);
        s.m_RechnenV.Add(std::move(v));
        s.m_RechnenS.Add(std::move(p));
        section.CopyFrom(s);
    }
};

CErgebnis &AddRecord(COrvalinDoc &doc, int code) {
    auto e = std::make_unique<CErgebnis>();
    e->m_Lastfall = code;
    CErgebnis &ref = *e;
    doc.SKopf().m_Ergebnisse.Add(std::move(e));
    doc.SKopf().m_nLetzterFall = doc.SKopf().m_Ergebnisse.GetSize() - 1;
    return ref;
}

// A single-occupancy document whose runs of the largest draught fail at part load, in draught
// (druck 0) or overpressure operation.
void FailTheLargestDraught(COrvalinDoc &doc, int druck) {
    doc.AufBauE().m_Druck.SetValue(druck);
    AddRecord(doc, LF_VOLLLAST);
    AddRecord(doc, LF_TEILLAST).m_Bedingung[BED_MAXZUG] = 0;
    AddRecord(doc, LF_VOLLLAST | LF_MAX_UNTERDRUCK);
    AddRecord(doc, LF_TEILLAST | LF_MAX_UNTERDRUCK).m_Bedingung[BED_MAXZUG] = 0;
}

// The installed information texts without text 27, as a release before it shipped them.
void DropInfoText27(const std::filesystem::path &table) {
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.open(code, table.string()), r4success) << table;
    Field4 id(d, "INFOID");
    for (long r = 1; r <= d.recCount(); ++r) {
        ASSERT_EQ(d.go(r), r4success);
        if (std::atoi(ReadFieldTrimmed(id).c_str()) == 27) {
            ASSERT_EQ(d.deleteRec(), r4success);
        }
    }
    ASSERT_EQ(d.pack(), r4success);
    d.close();
}

} // namespace

TEST(CMassnahmenText, PassingResultGivesNoTextAndNoMeasures) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    CSingleCalcData data;
    AddRecord(doc, 1);
    AddRecord(doc, 2);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "");
    ASSERT_TRUE(data.opti);
    for (int f : data.opti->m_Flag)
        EXPECT_EQ(f, -1);
}

TEST(CMassnahmenText, FailedConditionsEachNamedOnce) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    CSingleCalcData data;
    AddRecord(doc, 1).m_Bedingung[BED_DRUCK] = 0;
    AddRecord(doc, 2).m_Bedingung[BED_DRUCK] = 0;
    AddRecord(doc, 2).m_Bedingung[BED_TEMPERATUR] = 0;
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "T2;T1;");
    // the same at positive pressure, with the overpressure condition failing too
    doc.AufBauE().m_Druck.SetValue(1);
    AddRecord(doc, 1).m_Bedingung[BED_MAXZUG] = 0;
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "T28;T13;T6;");
    // the latest full-load run draws too hard and nothing else: the catalogue offers the
    // optimisation and no more supply air, which would strengthen the draught
    ASSERT_TRUE(data.opti);
    EXPECT_EQ(data.opti->m_Flag[OPTI_QUERSCHNITT], 0);
    EXPECT_EQ(data.opti->m_Flag[OPTI_ZULUFT], -1);
}

// Draught enough for the flue gas's need but less than the combustion air's (P_B): the
// pressure verdict fails, so the window explains it (text 29) with measures that raise the
// draught, which the catalogue offers; a table without the text says nothing for it.
TEST(CMassnahmenText, TooLittleDraughtForTheCombustionAirIsExplained) {
    orvtest::DocumentTestEnv env;
    for (int dropped : {0, 29}) {
        SCOPED_TRACE(dropped);
        COrvalinDoc doc;
        CSingleCalcData data;
        CErgebnis &r = AddRecord(doc, LF_VOLLLAST);
        r.m_Pz = 2.5;
        r.m_Pze = 1.0;
        r.m_PB = 3.0;
        r.m_Bedingung[BED_MINDRUCK] = 0;
        AddRecord(doc, LF_TEILLAST).m_Bedingung[BED_MINDRUCK] = 0;
        const auto table = [dropped](int n) { return n == dropped ? CString() : Info(n); };
        EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, table), CString(dropped ? "" : "T29;"));
        ASSERT_TRUE(data.opti);
        for (int f : {OPTI_QUERSCHNITT, OPTI_ZULUFT, OPTI_SAUGER})
            EXPECT_EQ(data.opti->m_Flag[f], 0) << f;
    }
}

// The run of the largest draught fails by too much draught: in draught operation when the
// chimney draws harder than the appliance tolerates, in overpressure operation when the
// overpressure falls below the least the appliance needs. Each operation has its own text
// (27, 28), never the text of an overpressure too high (8); a table that lacks the text of
// its operation says nothing for it.
TEST(CMassnahmenText, TheLargestDraughtIsExplainedByItsOperation) {
    orvtest::DocumentTestEnv env;
    const struct {
        int druck;
        int dropped; // a text the user's table lacks, 0 none
        const char *expected;
    } cases[] = {{0, 0, "T27;"}, {0, 27, ""}, {0, 28, "T27;"}, {1, 0, "T28;"}, {1, 28, ""}, {1, 27, "T28;"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "Druck " << c.druck << ", without text " << c.dropped);
        COrvalinDoc doc;
        CSingleCalcData data;
        FailTheLargestDraught(doc, c.druck);
        const auto table = [&c](int n) { return n == c.dropped ? CString() : Info(n); };
        EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, table), CString(c.expected));
    }
}

// The shipped gas boiler of the example with "Förderdruck" 20 Pa and "max. zulässiger
// Unterdruck" 20 Pa at both loads: P_Zemax = P_Wmax + P_FV + P_B = 20 - 6.48 + 3 = 16.52 Pa
// at full load and 20 - 5.00 + 3 = 18.00 Pa at part load (the example's figures worked by
// hand beside its largest-draught test) against the chimney's P_Zmax of 34.55 and 32.35 Pa.
// Only that condition fails, and the information window names too much draught with
// measures that lower it, none that raise it.
TEST(CMassnahmenText, TheExamplesTooStrongDraughtIsNamedWithMeasuresThatLowerIt) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    orvtest::TolerateOnly20PaOfDraught(*doc.Waerme().GetAt(0));
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    ASSERT_TRUE(doc.IsCalculated());
    ExpectTheExamplesLargestDraught(doc, 16.52, 18.00);
    for (int i = 0; i < doc.SKopf().m_Ergebnisse.GetSize(); ++i) {
        const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(i);
        for (int flag = 0; flag < BED_ANZAHL; ++flag)
            EXPECT_EQ(r.m_Bedingung[flag] != 0, flag != BED_MAXZUG) << r.m_Lastfall << ", flag " << flag;
    }

    const CString text = CMassnahmenText::GetMassnahmenTextE(doc, data);
    const CString shipped = COrvalinDoc::GetInfoText(27);
    ASSERT_FALSE(shipped.IsEmpty());
    EXPECT_EQ(text, shipped);
    for (const char *lowering : {"Zug der Abgasanlage ist zu groß", "Nebenluftvorrichtung", "Zugbegrenzer",
                                 "Querschnitt verkleinern", "Einzelwiderstände erhöhen"})
        EXPECT_NE(text.Find(lowering), -1) << lowering << "\n" << text.c_str();
    for (const char *raising : {"Überdruck", "Druckklasse", "vergrößern", "Einzelwiderstände verringern",
                                "Querschnitt optimieren", "kürzen", "Rauchsauger", "Verbrennungsluft"})
        EXPECT_EQ(text.Find(raising), -1) << raising << "\n" << text.c_str();
    // The catalogue offers the optimisation, which tries the sizes from the smallest up, and
    // nothing that strengthens the draught: the example is room-air dependent with a fan at
    // hand, and its junction and roughness offer nothing either way.
    ASSERT_TRUE(data.opti);
    EXPECT_EQ(data.opti->m_Flag[OPTI_QUERSCHNITT], 0);
    for (int f : {OPTI_EINTRITT, OPTI_SANIERUNG_P, OPTI_ZULUFT, OPTI_SAUGER})
        EXPECT_EQ(data.opti->m_Flag[f], -1) << f;
}

// The example's boiler tolerating 15 Pa of draught at both loads: P_Zemax = 15 - 6.48 + 3 =
// 11.52 Pa at full load and 15 - 5.00 + 3 = 13.00 Pa at part load against the chimney's 34.55
// and 32.35 Pa. The smallest section of the system already draws too much, so a smaller one
// cannot help; the room-air dependent chimney in draught operation is offered the
// secondary-air device that text 27 names first, and with it the installation passes.
TEST(CMassnahmenText, TheExamplesTooStrongDraughtIsOfferedTheSecondaryAirDevice) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ASSERT_EQ(doc.AufBauE().m_Zuluft.GetValue(), 0);
    ASSERT_EQ(doc.AufBauE().m_Nebenluft.GetValue(), 0);
    ASSERT_EQ(doc.AufBauE().m_Druck.GetValue(), 0);
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(15.0);
    w.m_PuMax_TL.SetValue(15.0);
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    ASSERT_TRUE(doc.IsCalculated());
    ExpectTheExamplesLargestDraught(doc, 11.52, 13.00);
    for (int code : {LF_VOLLLAST, LF_TEILLAST}) {
        const int k = doc.SKopf().FindErgebnis(LF_MAX_UNTERDRUCK | code);
        ASSERT_GE(k, 0) << code;
        EXPECT_EQ(doc.SKopf().m_Ergebnisse.GetAt(k)->m_Bedingung[BED_MAXZUG], 0) << code;
    }
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0);
    const CString text = CMassnahmenText::GetMassnahmenTextE(doc, data);
    EXPECT_EQ(text, COrvalinDoc::GetInfoText(27));
    ASSERT_TRUE(data.opti);
    // the device and the optimisation, nothing else
    for (int f = 0; f < OPTI_ANZAHL; ++f)
        EXPECT_EQ(data.opti->m_Flag[f], f == OPTI_NEBENLUFT || f == OPTI_QUERSCHNITT ? 0 : -1) << f;

    // chosen and applied: the device with its defaults (the make-up's device at the place the
    // measure chooses, its recommended group 1: a0 10 Pa, a1 400, a2 120000). A device has one
    // setting: it opens at what the boiler needs at it in the normal runs, the greater of
    // 15.86 Pa at full and 12.14 Pa at part load (above a0: the boiler and the connecting piece
    // need 16.03 / 12.18 Pa, and the flue gas gains 0.17 / 0.04 Pa as it slows down into the
    // chimney's area at the junction), in every run. In the runs of the largest draught it takes
    // in 5.686 / 3.987 g/s and holds 15.86 + 400 m + 120000 m² = 22.02 / 19.36 Pa, with the
    // junction's loss 22.79 / 19.65 Pa; the connecting piece before it draws 6.48 / 5.00 Pa more
    // and the flue gas gains 0.17 / 0.04 Pa, so the boiler gets 29.44 / 24.70 Pa, 14.44 /
    // 9.70 Pa more than its 15 Pa: a limit below the boiler's own need in operation fails with
    // the device too
    data.opti->m_Flag[OPTI_NEBENLUFT] = 1;
    data.opti->Apply();
    EXPECT_EQ(doc.AufBauE().m_Nebenluft.GetValue(), 1);
    EXPECT_EQ(doc.AufBauE().m_NebenluftOrt.GetValue(), 4);
    CSingleCalcData again;
    CSingleCalculation(doc, again).CalculateSingle();
    ASSERT_TRUE(doc.IsCalculated());
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0);
    for (auto [code, margin] : {std::pair<int, double>{LF_VOLLLAST, -14.44}, {LF_TEILLAST, -9.70}}) {
        const int k = doc.SKopf().FindErgebnis(LF_MAX_UNTERDRUCK | LF_NEBENLUFT | code);
        ASSERT_GE(k, 0) << code;
        const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(k);
        EXPECT_EQ(r.m_Bedingung[BED_MAXZUG], 0) << code;
        EXPECT_NEAR(r.m_Pze - r.m_Pz, margin, 0.02) << code;
        EXPECT_LT(r.m_Pz, code == LF_VOLLLAST ? kExampleLargestDraught : kExampleLargestDraughtPart)
            << "the device lowers the chimney's draught";
    }
    // the text names the device's characteristic, without advising the device it has or a lower
    // setting: the device opens at the boiler's need, above its own
    const CString withDevice = CMassnahmenText::GetMassnahmenTextE(doc, again);
    EXPECT_EQ(withDevice, COrvalinDoc::GetInfoText(31));
    EXPECT_EQ(withDevice.Find("Nebenluftvorrichtung oder Zugbegrenzer einbauen"), -1) << withDevice.c_str();

    // a lower setting does not move the device: it still opens at the boiler's need of 15.86 Pa
    doc.NebenLuft().m_a0.SetValue(5.0);
    CSingleCalcData lower;
    CSingleCalculation(doc, lower).CalculateSingle();
    ASSERT_TRUE(doc.IsCalculated());
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0);
    const int k = doc.SKopf().FindErgebnis(LF_MAX_UNTERDRUCK | LF_NEBENLUFT | LF_VOLLLAST);
    ASSERT_GE(k, 0);
    EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(k)->m_Pze - doc.SKopf().m_Ergebnisse.GetAt(k)->m_Pz, -14.44,
                0.02);
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
}

// The example under overpressure with an overpressure boiler whose "min. zulässiger
// Überdruck" is L at both loads. The chimney still draws at the cold air of the largest-draught
// run, P_ZO,min = -P_Zmax = -34.55 Pa at full load and -32.35 Pa at part load, with
// P_FV -6.48 and -5.00 Pa and P_B 3 Pa (the figures above). The condition
// P_ZO,min >= P_ZOe,min = L - P_B - P_FV holds for L <= -38.03 Pa at full load and
// L <= -34.35 Pa at part load: an appliance that needs overpressure fails, one that tolerates
// 40 Pa of draught passes. A failure is explained by too much draught (text 28).
TEST(CMassnahmenText, TheExampleUnderOverpressureNeedsItsLeastOverpressure) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    doc.AufBauE().m_Druck.SetValue(1);
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_PwuFlag = 1;
    w.m_Pwo.SetValue(20.0);
    w.m_Pwo_TL.SetValue(20.0);
    w.m_Pw.SetValue(-20.0);
    w.m_Pw_TL.SetValue(-20.0);
    w.m_PuMaxFlag.SetValue(1);
    const struct {
        double L;
        int full, part;
    } cases[] = {{-60.0, 1, 1}, {-38.5, 1, 1}, {-37.0, 0, 1}, {-34.0, 0, 0},
                 {-5.0, 0, 0},  {0.0, 0, 0},   {50.0, 0, 0}};
    const struct {
        int code;
        double pZmax, pB_pFV;
    } runs[] = {{LF_VOLLLAST, 34.55, 3.0 - 6.48}, {LF_TEILLAST, 32.35, 3.0 - 5.00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.L);
        w.m_PuMax.SetValue(c.L);
        w.m_PuMax_TL.SetValue(c.L);
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
        ASSERT_TRUE(doc.IsCalculated());
        for (const auto &run : runs) {
            const int k = doc.SKopf().FindErgebnis(LF_MAX_UNTERDRUCK | run.code);
            ASSERT_GE(k, 0) << run.code;
            const CErgebnis &m = *doc.SKopf().m_Ergebnisse.GetAt(k);
            EXPECT_NEAR(m.m_Pz, run.pZmax, 0.2) << run.code;
            EXPECT_NEAR(m.m_Pze, run.pB_pFV - c.L, 0.02) << run.code;
            EXPECT_EQ(m.m_Bedingung[BED_MAXZUG], run.code == LF_VOLLLAST ? c.full : c.part) << run.code;
        }
        const CString text = CMassnahmenText::GetMassnahmenTextE(doc, data);
        const bool fails = !c.full || !c.part;
        EXPECT_EQ(text.Find(COrvalinDoc::GetInfoText(28)) != -1, fails) << text.c_str();
        EXPECT_EQ(text.Find(COrvalinDoc::GetInfoText(8)), -1) << text.c_str();
        // a secondary-air device serves draught operation only
        ASSERT_TRUE(data.opti);
        EXPECT_EQ(data.opti->m_Flag[OPTI_NEBENLUFT], -1);
        EXPECT_EQ(data.opti->m_Flag[OPTI_QUERSCHNITT], fails ? 0 : -1);
    }
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
}

// Text 27 reaches an installed program's user with the release that ships it, where he never
// changed his information texts; where he did, his table is kept and the too strong draught
// is not explained at all, rather than with the overpressure text.
TEST(CMassnahmenText, TheDraughtTextReachesAnUnchangedUserTableOnly) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    orvtest::DocumentTestEnv env;
    orvtest::InstalledTree tree;
    const std::filesystem::path infodb = tree.shippedData() / "INFODB";
    auto install = [&](bool withText27) {
        tree.SetWritable(true);
        for (const auto &[path, bytes] : tree.Installed())
            if (path.find("/INFODB.") != std::string::npos)
                orvtest::WriteText(tree.prefix() / path, bytes);
        if (!withText27)
            DropInfoText27(infodb);
        tree.SetWritable(false);
    };
    // the explanation a user gets for the failing largest draught of a draught-operated chimney
    auto explanation = [](CDatenbank &db) {
        COrvalinDoc doc;
        CSingleCalcData data;
        FailTheLargestDraught(doc, 0);
        return CMassnahmenText::GetMassnahmenTextE(doc, data,
                                                   [&db](int n) { return COrvalinDoc::GetInfoText(n, db); });
    };
    const CString text8 = "Die Überdruckbedingung ist nicht erfüllt";
    const CString text27 = "Die Druckbedingung bei max. Unterdruck ist nicht erfüllt";

    // the older release: the program reads its texts, the user changes none
    install(false);
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        ASSERT_FALSE(db.HasError());
        EXPECT_EQ(explanation(db), "");
        EXPECT_EQ(COrvalinDoc::GetInfoText(8, db).Find(text8), 0);
        db.CloseAll();
    }
    install(true);
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        EXPECT_EQ(explanation(db).Find(text27), 0) << explanation(db).c_str();
        db.CloseAll();
    }

    // back to the older release; now the user words text 8 his own way
    install(false);
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        ASSERT_EQ(COrvalinDoc::GetInfoText(27, db), "");
        CInfoDBTable &t = *db.INFODB;
        t.Data().select(t.tagPRIMARY);
        ASSERT_EQ(t.Data().seek("  8"), r4success);
        ASSERT_EQ(AssignFieldString(t.INFO, "Überdruck zu hoch."), r4success);
        ASSERT_EQ(t.Data().flush(), r4success);
        db.CloseAll();
    }
    install(true);
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        EXPECT_EQ(COrvalinDoc::GetInfoText(8, db).Find("Überdruck zu hoch."), 0);
        EXPECT_EQ(explanation(db), "");
        db.CloseAll();
    }
}

TEST(CMassnahmenText, SecondaryAirDeviceWithoutItsCase) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    CSingleCalcData data;
    doc.AufBauE().m_Nebenluft.SetValue(1);
    AddRecord(doc, 1).m_Bedingung[BED_DRUCK] = 0;
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "T1;T25;");
    // with a secondary-air case only that case is looked at
    AddRecord(doc, 9);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "");
}

TEST(CMassnahmenText, DatabaseFormatsGetOnlyTheirExpectedPlaceholders) {
    const struct {
        const char *format;
        const char *expected;
    } cases[] = {
        {"Abschnitt %d: %.1f K", "Abschnitt 3: -2.5 K"},
        {"%5.2f vor %d", "-2.50 vor 3"},
        {"100%% bei %d", "100% bei 3"},
        // anything beyond one integer and one real stays as it stands
        {"%s %d %n %f %f %d %p", "%s 3 %n -2.500000 %f %d %p"},
        {"ohne Platzhalter", "ohne Platzhalter"},
        {"Ende %", "Ende %"},
        {"%999999999d", "%999999999d"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CMassnahmenText::FormatIntReal(c.format, 3, -2.5), c.expected) << c.format;
}

TEST(CMassnahmenText, HeatExchangerThatWarmsTheGas) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    CSingleCalcData data;
    doc.AufBauE().m_WTauscher.SetValue(1);
    // the document does not own its heat exchanger yet: the test lends one
    CWTauscher exchanger;
    doc.SetWTauscherModul(&exchanger);
    CWTauscher *wt = &exchanger;
    AddRecord(doc, 1);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "");
    wt->m_WarnungTL = 1;
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "T26;");
    doc.SetWTauscherModul(nullptr);
}

TEST(CMassnahmenText, TransitionsOutsideTheirRangeAreNamedWithTheirValueInTheRestrictiveMode) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    CSingleCalcData data;
    doc.AufBauE().m_AbsSchorn.SetValue(0);
    doc.AufBauE().m_AbsVerb.SetValue(1);
    doc.BuildSingleStructure();
    AddRecord(doc, 1);
    // a conical widening of the second connecting piece and of a chimney section
    doc.Verb().GetAt(1)->m_Zeta.CalcTransitionSmallLargeConical(20.0, 0.5, 1.0);
    doc.Schorn().GetAt(0)->m_Zeta.CalcTransitionSmallLargeConical(20.0, 0.5, 1.0);
    doc.SetTuev(0);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "");
    doc.SetTuev(1);
    // each hint names its component, the value and the range it leaves
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info),
              "T10;Verbindungsstück (2): Übergang konisch klein -> groß: Winkel 20.0° (Bereich unter "
              "10°)\r\n"
              "T10;Abgasanlage senkrecht: Übergang konisch klein -> groß: Winkel 20.0° (Bereich "
              "unter 10°)\r\n");
    {
        orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8");
        if (desktop.Available()) {
            EXPECT_NE(
                CMassnahmenText::GetMassnahmenTextE(doc, data, Info).Find("Winkel 20,0° (Bereich unter 10°)"),
                -1);
        }
    }
    // a sharp narrowing to 0.3 of the area (range 0.4 to 0.8), beside its passing twin 0.5
    doc.Verb().GetAt(1)->m_Zeta.ClearAll();
    doc.Verb().GetAt(1)->m_Zeta.CalcTransitionLargeSmall(1.0, 0.5);
    EXPECT_EQ(doc.Verb().GetAt(1)->m_Zeta.GetWarnFlags(), 0);
    doc.Schorn().GetAt(0)->m_Zeta.ClearAll();
    doc.Schorn().GetAt(0)->m_Zeta.CalcTransitionLargeSmall(1.0, 0.3);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info),
              "T10;Abgasanlage senkrecht: Übergang groß -> klein: Querschnittsverhältnis 0.30 "
              "(Bereich 0.40 bis 0.80)\r\n");
    {
        // on a German desktop the hint's numbers carry the comma of the value texts
        orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8");
        if (desktop.Available()) {
            EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info),
                      "T10;Abgasanlage senkrecht: Übergang groß -> klein: Querschnittsverhältnis 0,30 "
                      "(Bereich 0,40 bis 0,80)\r\n");
        }
    }
    // the appliance's own outlet names it once, in place of the sections
    doc.Waerme().GetAt(0)->m_Zeta.CalcTransitionSmallLargeConical(20.0, 0.5, 1.0);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info),
              "T10;Feuerstätte (Abgasstutzen): Übergang konisch klein -> groß: Winkel 20.0° (Bereich unter "
              "10°)\r\n");
    // the table's text keeps its closing rule: the names come above it
    const CString rule = "\r\n" + CString('=', 50) + "\r\n";
    const CString withRule = CMassnahmenText::GetMassnahmenTextE(
        doc, data, [&](int n) { return CString::Formatted("Hinweis %d", n) + rule; });
    EXPECT_EQ(withRule,
              "Hinweis 10\r\nFeuerstätte (Abgasstutzen): Übergang konisch klein -> groß: Winkel 20.0° "
              "(Bereich unter 10°)\r\n" +
                  CString('=', 50) + "\r\n");
}

TEST(CMassnahmenText, AnApplianceThatNeedsNoDraughtWorksWithNegativePressure) {
    // P_W = 0: no overpressure, so neither text 24 nor the document's overpressure answer
    orvtest::MultiProject p;
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i)
        p.doc.Waerme().GetAt(i)->m_Pw.SetValue(0.0);
    EXPECT_TRUE(p.doc.Waerme().GetAt(0)->IsUnterdruck());
    EXPECT_EQ(p.doc.QueryDocInfo(72, {}, nullptr).AsInt(), 0);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextM(p.doc, Info).Find("T24;"), -1);
    // a little overpressure is overpressure
    p.doc.Waerme().GetAt(1)->m_Pw.SetValue(-0.1);
    EXPECT_EQ(p.doc.QueryDocInfo(72, {}, nullptr).AsInt(), 1);
    EXPECT_NE(CMassnahmenText::GetMassnahmenTextM(p.doc, Info).Find("T24;"), -1);
}

// A shared chimney whose run of the largest draught fails at the lowest appliance explains it
// by the kind of the appliance's limit: too much draught for its largest draught (27), too
// little overpressure for its smallest (28); at its limit it says nothing of it.
TEST(CMassnahmenText, TheLargestDraughtOfASharedChimneyIsExplainedByTheAppliancesLimit) {
    struct Case {
        int overpressureEntry;
        double limit; // value 3 of the cell, as a draught
        const char *expected;
        const char *absent;
    };
    const Case cases[] = {{0, 19.99, "T27;", "T28;"},
                          {1, 19.99, "T28;", "T27;"},
                          {0, 20.0, nullptr, "T27;"},
                          {1, 20.0, nullptr, "T28;"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.overpressureEntry);
        SCOPED_TRACE(c.limit);
        orvtest::MultiProject p;
        CWaerme &w = *p.doc.Waerme().GetAt(0);
        w.m_PuMaxFlag.SetValue(1);
        w.m_PwuFlag = c.overpressureEntry;
        p.doc.SKopf().m_pErgebnisMF = std::make_unique<CErgebnis_MF>(p.doc.AufBauE());
        CErgebnis_MF &r = *p.doc.SKopf().m_pErgebnisMF;
        // every appliance calculated at full load with its flow allowed, every other cell as set
        // up: nothing fails there
        for (const auto &other : p.doc.Waerme()) {
            CErgebnisZelle &z =
                r.GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(other->GetId1() - 1, other->GetId2() - 1);
            z.m_dWert[0] = z.m_dWert[1] = 0.010;
        }
        for (int n : {CErgebnis_MF::MX_GRENZ_VOLL, CErgebnis_MF::MX_GRENZ_TEIL}) {
            CErgebnisZelle &z = r.GetMatrix(n).Cell(w.GetId1() - 1, w.GetId2() - 1);
            z.m_dWert[0] = 0.010;
            z.m_dWert[1] = 0.012;
            z.m_dWert[2] = 20.0;
            z.m_dWert[3] = n == CErgebnis_MF::MX_GRENZ_TEIL ? c.limit : 20.0;
        }
        EXPECT_EQ(r.CheckCondition(17), c.limit >= 20.0 ? 1 : 0);
        const CString text = CMassnahmenText::GetMassnahmenTextM(p.doc, Info);
        if (c.expected) {
            EXPECT_NE(text.Find(c.expected), -1) << text;
        }
        EXPECT_EQ(text.Find(c.absent), -1) << text;
    }
}

// The top piece is a chimney section of its own: one chimney section below a top piece. In
// the restrictive mode a Reynolds number raised to its lower limit in the top piece alone is
// named (text 9), beside its twin that raises none; and where a chimney section's size is not
// in the table (text 15) the section too cold at its exit is named with its number (index + 2)
// and how far its inner wall stays below T_g: 40 - 45 = -5.0 K.
TEST(CMassnahmenText, TheTopPieceCountsAsAChimneySection) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    CSingleCalcData data;
    doc.AufBauE().m_AbsSchorn.SetValue(0);
    doc.AufBauE().m_Aufsatz.SetValue(1);
    doc.BuildSingleStructure();
    ASSERT_EQ(doc.Schorn().GetSize(), 2);
    CSchorn &section = *doc.Schorn().GetAt(0);
    CSchorn &top = *doc.Schorn().GetAt(1);
    AddRecord(doc, 1).m_Tg = 45.0;
    doc.SetTuev(1);
    for (const bool limited : {false, true}) {
        CRunSchorn::SetRun(section, false, 60.0);
        CRunSchorn::SetRun(top, limited, 50.0);
        EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), CString(limited ? "T9;" : ""))
            << limited;
    }
    doc.SetTuev(0);
    // texts 11 and 12 (by the make-up's arrangement) are formats
    auto formats = [](int n) {
        return n == 11 || n == 12 ? CString::Formatted("T%d Abschnitt %%d: %%.1f K;", n) : Info(n);
    };
    top.m_HerstellerSys = 1;
    top.m_Dh.SetValue(0.123);
    ASSERT_FALSE(top.IsQuerschnittInTable());
    CRunSchorn::SetRun(top, false, 45.0); // at T_g: warm enough
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, formats), CString("T15;"));
    CRunSchorn::SetRun(top, false, 40.0);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, formats),
              CString("T15;T11 Abschnitt 3: -5.0 K;"));
    doc.AufBauE().m_Anordnung.SetValue(1);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, formats),
              CString("T15;T12 Abschnitt 3: -5.0 K;"));
}

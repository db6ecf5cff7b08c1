// The explanation after a single-occupancy calculation and the database formats it fills.
#include <gtest/gtest.h>

#include "../document/DocumentTestSupport.h"
#include "MultiProjectSupport.h"
#include "calc/CMassnahmenText.h"
#include "calc/CSingleCalculation.h"
#include "components/CWTauscher.h"

namespace {

CString Info(int n) {
    return CString::Formatted("T%d;", n);
}

CErgebnis &AddRecord(COrvalinDoc &doc, int code) {
    auto e = std::make_unique<CErgebnis>();
    e->m_Lastfall = code;
    CErgebnis &ref = *e;
    doc.SKopf().m_Ergebnisse.Add(std::move(e));
    doc.SKopf().m_nLetzterFall = doc.SKopf().m_Ergebnisse.GetSize() - 1;
    return ref;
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
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "T8;T13;T6;");
    ASSERT_TRUE(data.opti);
    EXPECT_EQ(data.opti->m_Flag[OPTI_ZULUFT], 0);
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

TEST(CMassnahmenText, TransitionsOutsideTheirRangeAreNamedInTheRestrictiveMode) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    CSingleCalcData data;
    doc.AufBauE().m_AbsSchorn.SetValue(0);
    doc.AufBauE().m_AbsVerb.SetValue(0);
    doc.BuildSingleStructure();
    AddRecord(doc, 1);
    // a conical widening of a connecting piece and of a chimney section
    doc.Verb().GetAt(0)->m_Zeta.CalcTransitionSmallLargeConical(20.0, 0.5, 1.0);
    doc.Schorn().GetAt(0)->m_Zeta.CalcTransitionSmallLargeConical(20.0, 0.5, 1.0);
    doc.SetTuev(0);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "");
    doc.SetTuev(1);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "T10;T10;");
    // the appliance's own outlet names it once, in place of the sections
    doc.Waerme().GetAt(0)->m_Zeta.CalcTransitionSmallLargeConical(20.0, 0.5, 1.0);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data, Info), "T10;");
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

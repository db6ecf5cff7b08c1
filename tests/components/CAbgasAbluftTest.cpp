#include <gtest/gtest.h>

#include "components/CAbgasAbluft.h"
#include "components/ComponentTestSupport.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "values/CMEinheitListe.h"
#include "values/ProgramGlobals.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

constexpr short kVollNL = LF_VOLLLAST | LF_NEBENLUFT;

class CAbgasAbluftTest : public testing::Test {
protected:
    CAbgasAbluftTest() {
        CNebenLuft::ResetLimits();
        CAbgasAbluft::ResetLimits();
        aufbau.GetGrunddaten().m_GeoH.SetValue(0.0);  // 97000 Pa
        aufbau.GetGrunddaten().CalcAirPressure();
        doc.m_pAufbau = &aufbau;
    }
    ~CAbgasAbluftTest() override {
        CNebenLuft::ResetLimits();
        CAbgasAbluft::ResetLimits();
    }
    std::unique_ptr<CAbgasAbluft> MakeOpening() {
        auto a = std::make_unique<CAbgasAbluft>();
        a->SetAufBauE(&aufbau);
        a->SetAufRaum(&raum);
        a->SetNeighbourArea(0.02);
        return a;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestComponentDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    ScopedFuels fuels{MakeBrst(1, 0.0035, 0.0040)};
    CAufBauE aufbau;
    CTestRaum raum;
};

TEST_F(CAbgasAbluftTest, OneCaseAgainstAHandCalculation) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    a->Calculate(&in, kVollNL, -1, nullptr, 0);
    a->m_mNL.SetValue(0.005);
    const CAbgasZustand* out = a->Calculate(&in, kVollNL, 0, nullptr, 0);

    // By hand, the initial opening 0.1 m x 0.15 m: AA 0.015, Dh 2ab/(a+b) = 0.12; mA 0.005 at
    // 15 °C: rhoA = 97000/288/288.15, V = mA/rhoA 3600, wA = mA/AA/rhoA; the mixture as for
    // the secondary air; zeta23 at x = 0.8, A/An = 2/3 (w = 1), 0°; PL = 2 (1 + 0.005/0.018)^1.5;
    // PNL = 1.5 (zeta sum rhoA wA²/2 + (1 + zeta23) rho w²/2) + 5.
    EXPECT_NEAR(a->m_Dh.GetValue(), 0.12, 1e-12);
    EXPECT_NEAR(a->m_Flaeche.GetValue(), 0.015, 1e-12);
    const CNebWerte& set = *a->GetWerteOhneBeharrung()[0];
    EXPECT_NEAR(set.m_dPset, 15.399686597938144, 1e-9);
    EXPECT_NEAR(set.m_dT, 165.41157614793923, 1e-8);
    EXPECT_NEAR(set.m_dRho, 0.7511934868647462, 1e-9);
    EXPECT_NEAR(set.m_dW, 1.6640186874051863, 1e-9);
    EXPECT_NEAR(set.m_dZeta, -0.4788, 1e-9);
    EXPECT_NEAR(set.m_dPL, 2.8887701779977992, 1e-9);
    const double zs = a->m_ZetaSumme.GetValue();
    EXPECT_GT(zs, 0.0);
    EXPECT_NEAR(set.m_dPNL, 1.5 * (zs * 0.047529896907216505 + 0.5420540874222395) + 5.0, 1e-9);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_VERB], set.m_dPNL + set.m_dPL, 1e-12);
    EXPECT_EQ(a->GetVolumenstromText(), "15.4");
}

TEST_F(CAbgasAbluftTest, CaseWithoutSecondaryAirBitLeavesTheStateAndListsInactive) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    const CAbgasZustand* out = a->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(out->m_Druck.m_dT, 200.0);
    EXPECT_EQ(out->m_dMassenstrom1, 0.02);
    CAusgabeListe lines;
    int counter = 0;
    CAbgasAbluft never;
    never.AddResultLines(lines, counter);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Abluftöffnung (nicht aktiv !)");
    EXPECT_EQ(never.GetVolumenstromText(), "*");
}

TEST_F(CAbgasAbluftTest, LimitsCheckTheWidthsOfEveryShapeAndRefuseZero) {
    auto a = MakeOpening();
    CString text;
    EXPECT_EQ(a->CheckLimits(&text, nullptr), 0);  // 0.1 x 0.15
    a->m_Weite2.SetValue(0.0);
    CIdList ids;
    EXPECT_NE(a->CheckLimits(&text, &ids), 0);
    EXPECT_EQ(ids, CIdList{1592});
    Grenzen = GRENZEN_KEINE;  // even without input limits a zero width is refused
    ids.clear();
    EXPECT_NE(a->CheckLimits(&text, &ids), 0);
    EXPECT_EQ(ids, CIdList{1592});
    EXPECT_NE(text.Find("lichte Weite"), -1);
    a->m_QForm.SetValue(QF_RUND);
    a->m_Dh.SetValue(0.0);
    EXPECT_NE(a->CheckLimits(&text, nullptr), 0);
    a->m_Dh.SetValue(0.1);
    EXPECT_EQ(a->CheckLimits(&text, nullptr), 0);
    // a calculation that finds no area of the opening raises the calculation exception
    auto fresh = MakeOpening();
    fresh->m_Weite2.SetValue(0.0);
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    EXPECT_THROW(fresh->Calculate(&in, kVollNL, -1, nullptr, 0), CCalcExeption);
}

TEST_F(CAbgasAbluftTest, UnitOfOneDimensionIsTakenByTheOthers) {
    auto a = MakeOpening();
    a->m_Weite2.SetShownUnit(EH_CM);
    a->OnUnitChanged(&a->m_Weite2);
    EXPECT_EQ(a->m_Dh.GetShownUnit(), EH_CM);
    EXPECT_EQ(a->m_Weite1.GetShownUnit(), EH_CM);
}

TEST_F(CAbgasAbluftTest, FileRecordRoundTripAndStatusFromVersion59) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    a->Calculate(&in, kVollNL, -1, nullptr, 0);
    a->m_QForm.SetValue(QF_OVAL);
    a->SetOwnerStatus(VRQ_OK);
    const auto bytes = StoreObject(*a);
    CAbgasAbluft back;
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    EXPECT_EQ(StoreObject(back), bytes);
    EXPECT_TRUE(back == *a);
    EXPECT_EQ(back.GetOwnerStatus(), VRQ_OK);
    // before version 59 the record ends with the resistance sum
    auto old = bytes;
    old.resize(old.size() - 4);
    CAbgasAbluft v58;
    EXPECT_EQ(LoadObject(v58, old, 58), 0u);
    EXPECT_EQ(v58.m_QForm.GetValue(), QF_OVAL);
}

}  // namespace

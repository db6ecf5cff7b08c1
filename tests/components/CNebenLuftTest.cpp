#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "components/CNebenLuft.h"
#include "components/CSchorn.h"
#include "components/ComponentTestSupport.h"
#include "components/NebenLuftPages.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "platform/mfc/Exceptions.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CNebenLuftTest : public testing::Test {
protected:
    CNebenLuftTest() {
        CNebenLuft::ResetLimits();
        // at height 0 the air pressure is 97000 Pa exactly
        aufbau.GetGrunddaten().m_GeoH.SetValue(0.0);
        aufbau.GetGrunddaten().CalcAirPressure();
        doc.m_pAufbau = &aufbau;
    }
    ~CNebenLuftTest() override { CNebenLuft::ResetLimits(); }

    // An active device of group 2 (a1 200, a2 30000) on a flow area of 0.02 m².
    std::unique_ptr<CNebenLuft> MakeDevice() {
        auto nl = std::make_unique<CNebenLuft>();
        nl->SetAufBauE(&aufbau);
        nl->SetAufRaum(&raum);
        nl->SetNeighbourArea(0.02);
        nl->m_NLGruppe.SetValue(1);
        nl->OnValueEdited(&nl->m_NLGruppe);
        return nl;
    }
    // The first pass of a case fixes the flue gas; the second mixes 5 g/s into it.
    CAbgasZustand *RunCase(CNebenLuft &nl, CAbgasZustand &in, short lastfall = kVollNL) {
        nl.Calculate(&in, lastfall, -1, nullptr, 0);
        nl.m_mNL.SetValue(0.005);
        return nl.Calculate(&in, lastfall, 0, nullptr, 0);
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestComponentDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    ScopedFuels fuels{MakeBrst(1, 0.0035, 0.0040)};
    CAufBauE aufbau;
    CTestRaum raum;
};

TEST_F(CNebenLuftTest, MixingOfOneCaseAgainstAHandCalculation) {
    auto nl = MakeDevice();
    CAbgasZustand in = MakeZustand();
    nl->Calculate(&in, kVollNL, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(nl->m_mNL.GetValue(), 0.0002); // 1 % of the flue-gas mass flow
    // what the appliance needs at the device: 5 Pa for the pieces below it less the 3 Pa of
    // draught of the chimney sections below it, and its flue gas's speeding up from 0.03 m² into
    // the device's 0.02 m²
    EXPECT_NEAR(nl->GetReferenzDruck(), 2.0 + kSpeedUpIntoJunction, 1e-12);
    nl->m_mNL.SetValue(0.005);
    // a later pass of the same case mixes into the flue gas of the first pass
    in.m_dDruck[DS_SUMME_VERB] = 50.0;
    in.m_Druck.m_dT = 300.0;
    const CAbgasZustand *out = nl->Calculate(&in, kVollNL, 0, nullptr, 0);

    // By hand, mG 0.02, mNL 0.005, TL 15, pL 97000, RL 288, SE 1.5, A 0.02, fR 0.0035:
    // cpL = 1011 + 0.75 + 0.0675; T = (cpL mNL 288.15 + 1100 mG 473.15) / (cpL mNL + 22 mG) - 273.15;
    // H2O = (58 + 1.584) / (5.8 + 1.44); CO2 = 4176 / (522 + 1.44 (100 - H2O)); R = 288 (1 + fR CO2);
    // rho = pL / (R (T + 273.15)); w = 0.025 / (A rho); zeta of the branch at x = 0.2, 90°:
    // 0.16 + 0.048 - 0.5888; PL = 2 (1 + 0.005 / 0.9 / 0.02)^1.5;
    // PNL = (1 + zeta) 1.5 rho w² / 2 + 200 mNL + max(10, 2) + 30000 mNL².
    const CNebWerte &ohne = *nl->GetWerteOhneBeharrung()[0];
    EXPECT_DOUBLE_EQ(ohne.m_dCpL, 1011.8175);
    EXPECT_NEAR(ohne.m_dT, 165.41157615, 1e-7);
    EXPECT_NEAR(ohne.m_dH2O, 8.22983425, 1e-7);
    EXPECT_NEAR(ohne.m_dCO2, 6.38386630, 1e-7);
    EXPECT_NEAR(ohne.m_dR, 294.43493723, 1e-7);
    EXPECT_NEAR(ohne.m_dRho, 0.75119349, 1e-7);
    EXPECT_NEAR(ohne.m_dW, 1.66401869, 1e-7);
    EXPECT_NEAR(ohne.m_dZeta, -0.3808, 1e-9); // cos 90° of the program's pi is not quite 0
    EXPECT_NEAR(ohne.m_dPL, 2.88877018, 1e-7);
    EXPECT_EQ(ohne.m_dPset, 10.0);
    EXPECT_NEAR(ohne.m_dPNL, 12.71596285, 1e-7);
    EXPECT_EQ(ohne.m_dMNL, 0.005);
    EXPECT_EQ(ohne.m_nLastfall, kVollNL);
    EXPECT_EQ(ohne.m_strText, " (VL/Einstellwert, NL aktiv)");
    // with steady state: 180 °C and cp 1090
    const CNebWerte &mit = *nl->GetWerteMitBeharrung()[0];
    EXPECT_NEAR(mit.m_dT, 148.92115425, 1e-7);
    EXPECT_NEAR(mit.m_dRho, 0.78054280, 1e-7);
    EXPECT_NEAR(mit.m_dPNL, 12.67964153, 1e-7);
    EXPECT_EQ(mit.m_strText, ohne.m_strText);
    EXPECT_EQ(nl->m_H2ONL.GetValue(), 1.1);

    // the outgoing state: the mixture in both blocks, the device's draught as pressure sum
    EXPECT_EQ(out->m_Druck.m_dT, ohne.m_dT);
    EXPECT_EQ(out->m_Druck.m_dCp, 1011.8175);
    EXPECT_EQ(out->m_Druck.m_dR, ohne.m_dR);
    EXPECT_EQ(out->m_Temp.m_dT, mit.m_dT);
    EXPECT_EQ(out->m_Temp.m_dSigmaCO2, mit.m_dCO2);
    EXPECT_EQ(out->m_dMassenstrom1, 0.02);
    EXPECT_EQ(out->m_dMassenstrom2, 0.005);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_VERB], 12.71596285 + 2.88877018, 1e-7);
    EXPECT_EQ(out->m_dDruck[DS_SUMME_SCHORN], 0.0);
    EXPECT_EQ(out->m_dDruck[DS_SUMME_GESAMT], 0.0);
    EXPECT_EQ(out->m_dDruck[DS_SUMME_LUFT], ohne.m_dPL);
    EXPECT_EQ(out->m_dFlaeche, 0.03);

    // a room supplied through a duct computes its draught on a copy of the state
    raum.m_nArt = ZULUFT_LEITUNG;
    CNebWerte set;
    CAbgasZustand zustand = MakeZustand();
    nl->CalcMixing(set, zustand, 0);
    EXPECT_EQ(set.m_dPL, 2.0);
    EXPECT_NE(raum.m_pLetzterZustand, &zustand);
}

TEST_F(CNebenLuftTest, StraightPassageZetaAtLocation3) {
    // In the straight passage of a chimney section the junction runs from the previous
    // section's area A1 = 0.01 into the device's A2 = 0.02 at the run's junction angle:
    // x = mG / (mG + mNL) = 0.8, w = A2 / A1 = 2, E = cos 45°:
    // 0.03 (1 - x)² - x² (1.62 (E w - 1) + 1 - 0.38 (1 - 1/w)) + x (1 - x) (2 - 1/w).
    aufbau.m_NebenluftOrt.SetValue(3);
    auto nl = MakeDevice();
    nl->SetWinkel(45.0);
    CAbgasZustand in = MakeZustand();
    in.m_dFlaeche = 0.01;
    RunCase(*nl, in);
    EXPECT_NEAR(nl->GetWerteOhneBeharrung()[0]->m_dZeta, -0.70665662, 1e-7);
    EXPECT_NEAR(nl->GetWerteMitBeharrung()[0]->m_dZeta, -0.70665662, 1e-7);
    EXPECT_NEAR(nl->m_ZetaNL.GetValue(), -0.70665662, 1e-7);
}

TEST_F(CNebenLuftTest, CasesWithoutSecondaryAirAndTheCaseBookkeeping) {
    auto nl = MakeDevice();
    CAbgasZustand in = MakeZustand();
    const CAbgasZustand *out = nl->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(out->m_dDruck[DS_SUMME_VERB], 5.0);
    EXPECT_EQ(out->m_Druck.m_dT, 200.0);
    EXPECT_EQ(out->m_dMassenstrom2, 0.0);
    EXPECT_EQ(nl->GetLastCase(), 0);
    EXPECT_EQ(nl->GetWerteOhneBeharrung().GetSize(), 1);
    EXPECT_EQ(nl->GetWerteMitBeharrung().GetSize(), 1);

    nl->Calculate(&in, kVollNL, -1, nullptr, 0);
    nl->Calculate(&in, LF_TEILLAST | LF_NEBENLUFT, 1, nullptr, 0);
    nl->Calculate(&in, kVollNL | LF_SAUGER, 2, nullptr, 0);
    EXPECT_EQ(nl->GetLastCase(), 2);
    CWDouble a0, m, t, tb;
    nl->GetLoadCaseValues(0, a0, m, t, tb);
    EXPECT_EQ(a0.GetValue(), 10.0);
    EXPECT_DOUBLE_EQ(m.GetValue(), 0.0002);
    EXPECT_EQ(t.GetValue(), nl->GetWerteOhneBeharrung()[1]->m_dT);
    EXPECT_EQ(tb.GetValue(), nl->GetWerteMitBeharrung()[1]->m_dT);

    // the last case takes the place of a deleted one
    nl->DeleteCase(0);
    EXPECT_EQ(nl->GetLastCase(), 1);
    EXPECT_EQ(nl->GetWerteOhneBeharrung()[0]->m_nLastfall, kVollNL | LF_SAUGER);
    EXPECT_EQ(nl->GetWerteMitBeharrung()[1]->m_nLastfall, LF_TEILLAST | LF_NEBENLUFT);
    nl->DeleteLastCase();
    EXPECT_EQ(nl->GetLastCase(), 0);
    EXPECT_EQ(nl->GetWerteOhneBeharrung().GetSize(), 1);
    nl->GetLoadCaseValues(0, a0, m, t, tb); // no part-load case left
    EXPECT_EQ(a0.GetValue(), 0.0);
    EXPECT_EQ(tb.GetValue(), 0.0);

    // a case index that skips a case still finds its sets
    nl->Calculate(&in, kVollNL, 3, nullptr, 0);
    EXPECT_EQ(nl->GetWerteOhneBeharrung().GetSize(), 4);
    EXPECT_NE(nl->GetWerteMitBeharrung()[3], nullptr);
    EXPECT_THROW(nl->Calculate(nullptr, kVollNL, 3, nullptr, 0), CCalcExeption);
}

TEST_F(CNebenLuftTest, DraughtDiverterWetFlueGasAndZeroArea) {
    auto nl = MakeDevice();
    nl->SetAktiv(false);
    nl->m_ZetaNL.SetValue(0.7);
    CAbgasZustand in = MakeZustand();
    in.m_nBetriebsweise = 2;
    RunCase(*nl, in);
    const CNebWerte &s = *nl->GetWerteOhneBeharrung()[0];
    // ((mG + mNL) / mG)² times what the appliance needs there: 1.25² (5 - 3)
    EXPECT_DOUBLE_EQ(s.m_dPNL, 3.125);
    EXPECT_EQ(s.m_dPset, 0.0);
    EXPECT_EQ(s.m_dZeta, 0.7);                                    // a diverter keeps its zeta
    EXPECT_NEAR(s.m_dR, 288.0 * (1.0 + 0.0040 * s.m_dCO2), 1e-9); // the wet factor
    EXPECT_EQ(s.m_strText, " (VL/Einstellwert, mit Kondensation)");

    CAusgabeListe lines;
    int counter = 0;
    nl->AddResultLines(lines, counter);
    ASSERT_EQ(lines.GetSize(), 15);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Strömungssicherung");
    EXPECT_EQ(lines[14]->m_Bezeichnung, "Förderdruck Strömungssicherung");
    for (const auto &z : lines) {
        EXPECT_NE(z->m_Bezeichnung, "Einstelldruck");
        EXPECT_NE(z->m_Bezeichnung, "ZETA-Wert");
    }

    auto zero = MakeDevice();
    zero->SetNeighbourArea(0.0);
    zero->SetId(1, 2);
    try {
        RunCase(*zero, in);
        FAIL() << "no exception";
    } catch (const CCalcExeption &e) {
        EXPECT_EQ(e.m_strText, "CNebenLuft(1.2)");
    }
}

TEST_F(CNebenLuftTest, RecommendedGroupsPerDin4795) {
    struct Case {
        int bauart;
        double area;
        int group;
    } cases[] = {{0, 0.0, 0},  {0, 0.016, 0}, {0, 0.0161, 1}, {1, 0.022, 1},  {2, 0.03, 2},
                 {0, 0.04, 3}, {0, 0.05, 4},  {0, 0.0501, 5}, {3, 0.022, 0},  {3, 0.0221, 1},
                 {3, 0.03, 1}, {3, 0.04, 2},  {3, 0.05, 3},   {3, 0.0501, 4}, {3, 1.0, 4}};
    for (const Case &c : cases)
        EXPECT_EQ(CNebenLuft::RecommendedGroupFor(c.bauart, c.area), c.group) << c.bauart << " " << c.area;

    CTestRohr rohr(0, 0.02);
    doc.rohre[4] = &rohr;
    aufbau.m_NebenluftOrt.SetValue(4);
    CNebenLuft nl;
    nl.SetAufBauE(&aufbau);
    EXPECT_EQ(nl.m_NLGruppe.GetValue(), -1);
    nl.SetProposal(&nl.m_NLGruppe);
    EXPECT_EQ(nl.m_NLGruppe.GetValue(), 1);
    EXPECT_EQ(nl.GetLinkedSection(), &rohr);
    EXPECT_EQ(nl.m_a1.GetValue(), 200.0);
    EXPECT_EQ(nl.m_a2.GetValue(), 30000.0);
    EXPECT_EQ(nl.m_a2.GetState(), WS_PROGRAMM);

    // group 6: the characteristic is entered, a1 and a2 keep their numbers
    nl.m_NLGruppe.SetValue(6);
    EXPECT_EQ(nl.OnValueEdited(&nl.m_NLGruppe), 1);
    EXPECT_EQ(nl.m_a1.GetValue(), 200.0);
    EXPECT_EQ(nl.m_a1.GetState(), WS_EINGABE);
    int cookie = 1;
    CString label, value, unit;
    ASSERT_EQ(nl.GetValueLines(cookie, label, value, unit, 0, 0), 1);
    EXPECT_EQ(value, "--");

    // no section at the location: no group, nothing else changes
    aufbau.m_NebenluftOrt.SetValue(7);
    nl.ApplyRecommendedGroup();
    EXPECT_EQ(nl.m_NLGruppe.GetValue(), -1);
    EXPECT_EQ(nl.GetLinkedSection(), nullptr);
    EXPECT_EQ(nl.m_a1.GetValue(), 200.0);
    EXPECT_EQ(nl.m_a1.GetState(), WS_EINGABE);
    cookie = 1;
    nl.GetValueLines(cookie, label, value, unit, 0, 0);
    EXPECT_EQ(label, "Gruppe");
    EXPECT_EQ(value, "0");

    double a1 = 0, a2 = 0;
    EXPECT_TRUE(CNebenLuft::GroupFactors(5, &a1, &a2));
    EXPECT_EQ(a1, 48.0);
    EXPECT_EQ(a2, 1260.0);
    EXPECT_FALSE(CNebenLuft::GroupFactors(6, &a1, &a2));
}

TEST_F(CNebenLuftTest, LimitsPresetsAndUnitsFromTheSettings) {
    ScopedSettingsText settings{
        "[Nebenluft]\r\nA0_vor=12\r\nA0_max=50\r\nTlein_vor=10\r\n0x044D=769 # 0x0301\r\n"};
    CNebenLuft::ResetLimits();
    CNebenLuft nl;
    EXPECT_EQ(nl.m_a0.GetValue(), 12.0);
    EXPECT_EQ(nl.m_a0.GetState(), WS_PROGRAMM);
    EXPECT_EQ(nl.m_a0.GetShownUnit(), 0x301);
    EXPECT_EQ(nl.m_a0.GetMax(), 50.0);
    EXPECT_EQ(nl.m_TLein.GetValue(), 10.0);
    EXPECT_EQ(nl.m_RelFeuchte.GetValue(), 60.0);
    EXPECT_EQ(nl.m_Exponent.GetValue(), 1.5);
    EXPECT_EQ(nl.m_TLein.GetInputKind(), WE_ZAHL);
    EXPECT_EQ(nl.m_a1.GetInputKind(), WE_POSITIV);

    nl.m_a0.SetValue(13.0);
    EXPECT_EQ(nl.OnValueEdited(&nl.m_a0), 1);
    EXPECT_EQ(nl.m_a0.GetState(), WS_EINGABE);
    nl.m_a0.SetValue(12.0);
    nl.OnValueEdited(&nl.m_a0);
    EXPECT_EQ(nl.m_a0.GetState(), WS_PROGRAMM);
    EXPECT_EQ(nl.OnValueEdited(&nl.m_mNL), 0);

    // a1 and a2 start at 0, below their limits, until a group is chosen
    nl.m_a0.SetValue(60.0);
    CString messages;
    CIdList ids;
    EXPECT_EQ(nl.CheckLimits(&messages, &ids), 1);
    EXPECT_EQ(ids, (CIdList{1101, 1102, 1103}));
    EXPECT_LT(messages.Find("min. Einstelldruck"), messages.Find("Faktor Nebenluftvorrichtung"));
    nl.m_a0.SetValue(12.0);
    nl.m_NLGruppe.SetValue(0);
    nl.OnValueEdited(&nl.m_NLGruppe);
    EXPECT_EQ(nl.CheckLimits(&messages, &ids), 0);
}

TEST_F(CNebenLuftTest, EveryLimitKeyOfTheSettings) {
    ScopedSettingsText settings{"[Nebenluft]\r\nA0_min=1\r\nA0_max=2\r\nA0_vor=1.5\r\nA1_min=3\r\n"
                                "A1_max=4\r\nA2_min=5\r\nA2_max=6\r\nTlein_min=-7\r\nTlein_max=8\r\n"
                                "Tlein_vor=7.5\r\nRelFeuchte_min=9\r\nRelFeuchte_max=10\r\n"
                                "RelFeuchte_vor=9.5\r\n0x0450=513 # 0x0201\r\n"};
    CNebenLuft::ResetLimits();
    CNebenLuft nl;
    struct Case {
        const CWDouble &value;
        double min, max;
    } cases[] = {{nl.m_a0, 1, 2},     {nl.m_a1, 3, 4},          {nl.m_a2, 5, 6},
                 {nl.m_TLein, -7, 8}, {nl.m_RelFeuchte, 9, 10}, {nl.m_Exponent, 1, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.value.GetMin(), c.min) << c.value.GetControlId();
        EXPECT_EQ(c.value.GetMax(), c.max) << c.value.GetControlId();
    }
    EXPECT_EQ(nl.m_a0.GetValue(), 1.5);
    EXPECT_EQ(nl.m_TLein.GetValue(), 7.5);
    EXPECT_EQ(nl.m_RelFeuchte.GetValue(), 9.5);
    EXPECT_EQ(nl.m_TLein.GetShownUnit(), 0x201);
    // the presets are what a proposal restores
    nl.m_RelFeuchte.SetValue(50.0);
    nl.SetProposal(&nl.m_RelFeuchte);
    EXPECT_EQ(nl.m_RelFeuchte.GetValue(), 9.5);
    EXPECT_EQ(nl.m_RelFeuchte.GetState(), WS_PROGRAMM);
}

TEST_F(CNebenLuftTest, SketchInformationAndListing) {
    sDecimal = ",";
    auto nl = MakeDevice();
    nl->m_Typ.SetValue("NLV 130");
    CAbgasZustand in = MakeZustand();
    RunCase(*nl, in);
    const CNebWerte &mit = *nl->GetWerteMitBeharrung()[0];

    std::vector<std::array<CString, 3>> got;
    int cookie = 0;
    CString label, value, unit;
    while (nl->GetValueLines(cookie, label, value, unit, 0, 0))
        got.push_back({label, value, unit});
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0][0], "NLV 130");
    EXPECT_EQ(got[1][1], "2");
    EXPECT_EQ(got[2][0], "Einstellwert");
    EXPECT_EQ(got[2][1], "10,00");
    EXPECT_EQ(got[3][1], "5,00");
    EXPECT_EQ(got[3][2], "g/s");
    EXPECT_EQ(got[4][1], CString::Formatted("%.2f", mit.m_dT).str().replace(3, 1, ","));
    EXPECT_EQ(got[5][0], "Pnl");
    EXPECT_EQ(got[5][1], "12,72");
    cookie = 0;
    int n = 0;
    while (nl->GetValueLines(cookie, label, value, unit, 4, 0))
        ++n; // no set: type, group, setting
    EXPECT_EQ(n, 3);
    // a case in which the device let in no air: its setting and a flow of 0, no mixture and no
    // draught it never held
    nl->Calculate(&in, LF_TEILLAST, 1, nullptr, 0);
    cookie = 0;
    got.clear();
    while (nl->GetValueLines(cookie, label, value, unit, 1, 0))
        got.push_back({label, value, unit});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2][1], "10,00");
    EXPECT_EQ(got[3][1], "0,00");
    EXPECT_EQ(got[3][2], "g/s");
    cookie = 0;
    EXPECT_EQ(nl->GetValueLines(cookie, label, value, unit, 0, 1), 0);

    nl->SetId(1, 2);
    CAusgabeListe lines;
    int counter = 4;
    nl->AddResultLines(lines, counter);
    EXPECT_EQ(counter, 5);
    ASSERT_EQ(lines.GetSize(), 17);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Nebenluftvorrichtung");
    EXPECT_EQ(lines[0]->m_nArt, AZ_INFO);
    EXPECT_EQ(lines[0]->m_LineNummer, "05.1.2");
    EXPECT_EQ(lines[1]->m_Bezeichnung, "Mischungsgrößen  (VL/Einstellwert, NL aktiv)");
    EXPECT_EQ(lines[1]->m_nArt, AZ_UNTERTITEL);
    EXPECT_EQ(lines[2]->m_Einheit, "kg/s");
    EXPECT_EQ(lines[7]->m_nArt, AZ_LEER);
    EXPECT_EQ(lines[8]->m_Bezeichnung, "Abgastemperatur");
    EXPECT_NEAR(StringToDouble(FromShownDecimal(lines[8]->m_Wert1)), 148.9212,
                1e-4); // with steady state first
    EXPECT_NEAR(StringToDouble(FromShownDecimal(lines[8]->m_Wert2)), 165.4116, 1e-4);
    EXPECT_EQ(lines[13]->m_Bezeichnung, "Einstelldruck");
    EXPECT_EQ(lines[15]->m_Bezeichnung, "ZETA-Wert");
    EXPECT_EQ(lines[16]->m_Bezeichnung, "Förderdruck Nebenluftvorrichtung");

    CNebenLuft leer;
    CAusgabeListe one;
    leer.AddResultLines(one, counter);
    ASSERT_EQ(one.GetSize(), 1);
    EXPECT_EQ(one[0]->m_Bezeichnung, "Nebenluftvorrichtung (nicht aktiv !)");
    CString name;
    leer.SetAktiv(false);
    EXPECT_EQ(leer.GetBezeichnung(name), "Nebenluftvorrichtung");
}

// The device opens at one setting in every run: a0, or what the appliance needs at it in the
// normal run of either load where that is more (16 Pa at full load: 21 Pa below it less the
// 5 Pa the chimney sections below it draw; 12 Pa at part load). That setting is what its box,
// its callout and its listing name, with the advice to set it there and not at the minimum;
// the runs it stayed shut in keep it, so that it is named alike after the project was saved
// and opened again, even where it opened in no run. Set above the need, a0 is the setting; a
// draught diverter and a device without results show a0.
TEST_F(CNebenLuftTest, TheSettingOfTheRunsIsWhatItsBoxAndListingNameAlsoAfterAReopen) {
    sDecimal = ",";
    auto setting = [](CNebenLuft &nl) {
        CString label, value, unit;
        int cookie = 0;
        for (int guard = 0; guard < 10 && nl.GetValueLines(cookie, label, value, unit, 0, 0); ++guard)
            if (label == "Einstellwert")
                return value + " " + unit;
        return CString();
    };
    // the listing's heading: its second text, and the line under it where it is a remark
    auto heading = [](CNebenLuft &nl) {
        CAusgabeListe lines;
        int counter = 0;
        nl.AddResultLines(lines, counter);
        CString text = lines.GetSize() > 0 ? lines[0]->m_Wert1 : CString("-");
        if (lines.GetSize() > 1 && lines[1]->m_nArt == AZ_INFO3)
            text += " | " + lines[1]->m_Bezeichnung;
        return text;
    };
    for (double a0 : {10.0, 20.0}) {
        SCOPED_TRACE(a0);
        auto nl = MakeDevice();
        nl->m_a0.SetValue(a0);
        EXPECT_EQ(setting(*nl), CString::Formatted("%.0f,00 Pa", a0));
        // the normal runs of both loads, in which the device stayed shut (the flue gas comes
        // through the junction's own area)
        CAbgasZustand in = MakeZustand();
        in.m_dFlaeche = 0.02;
        in.m_dDruck[DS_SUMME_VERB] = 21.0;
        in.m_dDruck[DS_SUMME_SCHORN] = 5.0;
        nl->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        in.m_dDruck[DS_SUMME_VERB] = 15.0;
        in.m_dDruck[DS_SUMME_SCHORN] = 3.0;
        nl->Calculate(&in, LF_TEILLAST, 1, nullptr, 0);
        nl->KeepSettingInSets();
        const double expected = std::max(a0, 16.0);
        EXPECT_EQ(nl->GetEinstellwert(), expected);
        const CString shown = CString::Formatted("%.0f,00 Pa", expected);
        EXPECT_EQ(setting(*nl), shown);
        const CString text = a0 < 16.0 ? "Einstellwert 16,00 Pa" : "Einstellwert 20,00 Pa";
        const CString hint =
            a0 < 16.0
                ? "Nebenluftvorrichtung auf 16,00 Pa einstellen, nicht auf den min. Einstelldruck 10,00 Pa."
                : "";
        EXPECT_EQ(nl->GetEinstellText(), text);
        EXPECT_EQ(nl->GetEinstellHinweis(), hint);
        EXPECT_EQ(heading(*nl), hint.IsEmpty() ? text : text + " | " + hint);
        // saved and read again: the sets hold it
        CNebenLuft back;
        ASSERT_EQ(LoadObject(back, StoreObject(*nl)), 0u);
        EXPECT_EQ(back.GetEinstellwert(), expected);
        EXPECT_EQ(setting(back), shown);
        EXPECT_EQ(back.GetEinstellText(), text);
        EXPECT_EQ(back.GetEinstellHinweis(), hint);
        EXPECT_EQ(back.m_a0.GetValue(), a0);
        // sets without a setting (a file written where the device opened in no run, before
        // the setting was kept) name the minimum
        CNebenLuft older;
        ASSERT_EQ(LoadObject(older, StoreObject(*nl)), 0u);
        for (const auto &set : older.GetWerteOhneBeharrung())
            set->m_dPset = 0.0;
        EXPECT_EQ(older.GetEinstellwert(), a0);
        // a draught diverter has no setting of its own
        back.SetAktiv(false);
        EXPECT_EQ(back.GetEinstellwert(), a0);
        EXPECT_EQ(back.GetEinstellHinweis(), "");
        EXPECT_EQ(heading(back), "");
    }
}

// A room-sealed appliance draws its air through its own supply, not from the room the device
// draws from: what it needs at the device is its need there plus what its own supply needs. The
// room's draught comes on top of what the device holds only with the device's own air, so none
// of it is taken off the setting. At 21 - 5 = 16 Pa of need and an own supply of 2.5 Pa the
// device is set at 18.5 Pa whatever the room's figure; room-air dependent, at the 16 Pa alone. A
// device never told the own supply keeps the need against the room.
TEST_F(CNebenLuftTest, ARoomSealedAppliancesOwnSupplySetsTheDevice) {
    const struct {
        int zuluft;
        bool told;
        double room, expected;
    } cases[] = {{1, true, 2.0, 18.5}, {1, true, 0.0, 18.5}, {1, false, 2.0, 16.0}, {0, true, 2.0, 16.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zuluft << " " << c.told << " " << c.room);
        aufbau.m_Zuluft.SetValue(c.zuluft);
        raum.m_dPL = c.room;
        auto nl = MakeDevice();
        nl->m_a0.SetValue(1.0);
        CAbgasZustand in = MakeZustand();
        in.m_dFlaeche = 0.02;
        in.m_dDruck[DS_SUMME_VERB] = 21.0;
        in.m_dDruck[DS_SUMME_SCHORN] = 5.0;
        nl->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        if (c.told)
            nl->SetOwnSupply(0, 2.5);
        // the normal run of the load notes the need
        nl->Calculate(&in, LF_VOLLLAST, 0, nullptr, 0);
        nl->KeepSettingInSets();
        EXPECT_DOUBLE_EQ(nl->GetEinstellwert(), c.expected);
        // the next run opens at it, and the reference of a run stays the need against the room
        nl->Calculate(&in, kVollNL, 1, nullptr, 0);
        EXPECT_DOUBLE_EQ(nl->GetWerteOhneBeharrung()[1]->m_dPset, c.expected);
        EXPECT_DOUBLE_EQ(nl->GetReferenzDruck(), 16.0);
    }
    aufbau.m_Zuluft.SetValue(0);
}

// The section behind the junction starts at the junction's area, so the flue gas's change of
// speed into it belongs to what the appliance needs there, in the normal runs that set the
// device as in every run with it: the need takes it as it takes every change of speed, a gain as
// it is, a loss with S_E (1.5 here). At 21 - 5 = 16 Pa of need and 20 g/s at 200 °C (rho
// 0.706928 kg/m³), into the device's 0.02 m²:
// - from 0.01 m² the gas slows down and gains 0.02² / (2 rho) (1 / 0.01² - 1 / 0.02²) = 1.5 / rho
//   = 2.121858 Pa: 13.878142 Pa;
// - from 0.03 m² it speeds up and loses 0.392937 Pa, times 1.5: 16.589405 Pa;
// - from 0.02 m² nothing changes: 16 Pa;
// - a draught diverter's air joins where the flow came through: 16 Pa behind 0.01 m² too.
TEST_F(CNebenLuftTest, TheNeedAtTheJunctionTakesTheFlueGassChangeOfSpeedIntoIt) {
    const struct {
        double area;
        bool aktiv;
        double need;
    } cases[] = {{0.01, true, 13.87814175257732},
                 {0.03, true, 16.0 + kSpeedUpIntoJunction},
                 {0.02, true, 16.0},
                 {0.01, false, 16.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.area << (c.aktiv ? "" : " diverter"));
        auto nl = MakeDevice();
        nl->SetAktiv(c.aktiv);
        nl->m_a0.SetValue(1.0);
        CAbgasZustand in = MakeZustand();
        in.m_dFlaeche = c.area;
        in.m_dDruck[DS_SUMME_VERB] = 21.0;
        in.m_dDruck[DS_SUMME_SCHORN] = 5.0;
        // the normal run of the load notes the need; the run with the device opens at it, and
        // its own need (the pieces below 9 Pa more, as in a run of the largest draught) is
        // booked alike
        nl->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        in.m_dDruck[DS_SUMME_VERB] = 30.0;
        nl->Calculate(&in, kVollNL, 1, nullptr, 0);
        nl->m_mNL.SetValue(0.005);
        nl->Calculate(&in, kVollNL, 1, nullptr, 0);
        EXPECT_NEAR(nl->GetBedarfFall(), c.need + 9.0, 1e-9);
        if (c.aktiv) {
            EXPECT_NEAR(nl->GetWerteOhneBeharrung()[1]->m_dPset, c.need, 1e-9);
            nl->KeepSettingInSets();
            EXPECT_NEAR(nl->GetEinstellwert(), c.need, 1e-9);
        }
    }
}

// The room's draught P_L of a run with the device's 5 g/s against 20 g/s of flue gas, the room's
// figure 2 Pa. Room-air dependent, the appliance's air (0.9 of its flue gas) crosses the room
// with the device's: 2 (5 / 18 + 1)^1.5 = 2.88877 Pa; through a duct, the duct's loss for the
// appliance's air. Room-sealed, only the device's air crosses it: 2 (5 / 18)^1.5 = 0.29280 Pa;
// through a duct, the duct's loss for the device's 5 g/s. A device that lets in nothing gives
// a room-sealed appliance's room no draught at all.
TEST_F(CNebenLuftTest, ARoomSealedAppliancesRoomDrawsOnlyTheDevicesAir) {
    const struct {
        int zuluft, art;
        double mNL, pl, air; // air: what the duct was asked with, -1 not asked
    } cases[] = {{0, 0, 0.005, 2.88877018, 0.018}, {0, ZULUFT_LEITUNG, 0.005, 2.0, 0.018},
                 {1, 0, 0.005, 0.29280349, 0.005}, {1, ZULUFT_LEITUNG, 0.005, 2.0, 0.005},
                 {1, 0, 0.0, 0.0, -1.0},           {1, ZULUFT_LEITUNG, 0.0, 0.0, -1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zuluft << " " << c.art << " " << c.mNL);
        aufbau.m_Zuluft.SetValue(c.zuluft);
        raum.m_nArt = c.art;
        auto nl = MakeDevice();
        CAbgasZustand in = MakeZustand();
        const CNebWerte set = MixInto(*nl, raum, c.mNL, in);
        EXPECT_NEAR(set.m_dPL, c.pl, 1e-7);
        if (c.art == ZULUFT_LEITUNG) {
            EXPECT_EQ(raum.m_dLetzteLuft, c.air);
        }
        // the flue gas keeps its own combustion air
        EXPECT_EQ(in.m_dMassenstromL, 0.018);
    }
    aufbau.m_Zuluft.SetValue(0);
    raum.m_nArt = 0;
}

// An opening or a draught diverter lets air in only while the chimney at its height lies below
// the room: where the sections below give the appliance more than it needs (5 Pa needed, 8 Pa
// drawn below), the junction needs no underpressure of its own. A diverter's draught is then 0
// whatever air it lets in; a device still holds its setting, and the need below 0 stays known.
TEST_F(CNebenLuftTest, NoAirEntersADiverterAgainstAnOverpressure) {
    for (bool aktiv : {false, true}) {
        SCOPED_TRACE(aktiv);
        auto nl = MakeDevice();
        nl->SetAktiv(aktiv);
        CAbgasZustand in = MakeZustand();
        in.m_dFlaeche = 0.02;
        in.m_dDruck[DS_SUMME_SCHORN] = 8.0;
        RunCase(*nl, in);
        const CNebWerte &s = *nl->GetWerteOhneBeharrung()[0];
        EXPECT_EQ(nl->GetBedarfFall(), -3.0);
        EXPECT_EQ(nl->GetReferenzDruck(), aktiv ? -3.0 : 0.0);
        if (!aktiv) {
            EXPECT_EQ(s.m_dPNL, 0.0);
        } else {
            EXPECT_GT(s.m_dPNL, 10.0); // a0 10 and its rise
        }
        // the outgoing state holds what the junction holds against outside
        EXPECT_DOUBLE_EQ(nl->Calculate(&in, kVollNL, 0, nullptr, 0)->m_dDruck[DS_SUMME_VERB],
                         s.m_dPNL + s.m_dPL);
        // a need that is no number is never taken for 0
        EXPECT_TRUE(std::isnan(nl->ReferenceFor(std::numeric_limits<double>::quiet_NaN(), 0, true)));
    }
}

TEST_F(CNebenLuftTest, CopyCompareAndTheDevicePages) {
    auto nl = MakeDevice();
    CAbgasZustand in = MakeZustand();
    RunCase(*nl, in);
    CNebenLuft copy;
    copy.CopyFrom(*nl);
    EXPECT_TRUE(copy == *nl);
    ASSERT_EQ(copy.GetWerteMitBeharrung().GetSize(), 1);
    EXPECT_NE(copy.GetWerteMitBeharrung()[0], nl->GetWerteMitBeharrung()[0]);
    EXPECT_EQ(copy.GetWerteMitBeharrung()[0]->m_dT, nl->GetWerteMitBeharrung()[0]->m_dT);
    copy.m_mNL.SetValue(1.0); // a calculated value is no difference
    EXPECT_TRUE(copy == *nl);
    copy.m_Exponent.SetValue(1.2);
    EXPECT_TRUE(copy != *nl);

    aufbau.m_NebenluftOrt.SetValue(1);
    CPageList pages;
    nl->CreatePages(&pages, nullptr);
    ASSERT_EQ(pages.GetSize(), 2);
    auto *page = dynamic_cast<CDlgNLV *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateId(), 157u);
    EXPECT_EQ(pages.GetAt(1)->GetTemplateId(), 450u);
    EXPECT_EQ(page->m_pSplit, pages.GetAt(1));
    EXPECT_EQ(page->m_nOrt, 1);
    EXPECT_TRUE(page->GetNebenLuft() == *nl);

    // a new location goes into the make-up, which the document takes over; the tree is
    // refilled while hidden
    page->GetNebenLuft().m_a0.SetValue(20.0);
    page->m_nOrt = 4;
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("NL");
    nl->ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(nl->m_a0.GetValue(), 20.0);
    EXPECT_EQ(doc.applied, std::vector<std::string>{"single"});
    EXPECT_EQ(aufbau.m_NebenluftOrt.GetValue(), 4);
    EXPECT_EQ(doc.treeFills, 1);
    EXPECT_FALSE(doc.treeVisibleWhileFilled);
    EXPECT_TRUE(tree.IsWindowVisible());
    EXPECT_EQ(nl->GetInputStatus(), VRQ_OK);
    EXPECT_EQ(item->image, 0); // refilled: the old item is not touched

    // unchanged, but the split changed the sections
    const int modified = doc.modified;
    CSchorn vor, nach;
    vor.m_L.SetValue(2.0);
    nach.m_L.SetValue(3.0);
    vor.SetOwnerStatus(VRQ_OK);
    nach.SetOwnerStatus(VRQ_OK);
    doc.vor[4] = &vor;
    doc.nach[4] = &nach;
    ASSERT_NE(page->m_pSplit, nullptr);
    page->m_pSplit->m_l1.SetValue(2.5);
    page->m_pSplit->m_l2.SetValue(2.5);
    page->m_bSplitValid = true;
    page->GetNebenLuft().CopyFrom(*nl);
    page->GetNebenLuft().m_a1.SetValue(1.0); // below its limit
    nl->ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(doc.applied.size(), 1u);
    EXPECT_EQ(doc.modified, modified + 2);
    EXPECT_DOUBLE_EQ(vor.m_L.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(nach.m_L.GetValue(), 2.5);
    EXPECT_EQ(nl->GetInputStatus(), VRQ_FEHLER);
    EXPECT_EQ(item->image, VRQ_FEHLER);
}

TEST_F(CNebenLuftTest, FileRecordByteExactAndOlderVersions) {
    CNebenLuft fresh;
    fresh.m_Typ.SetValue("T");
    fresh.m_Hersteller.SetValue("H");
    fresh.SetNeighbourArea(0.02);
    fresh.SetTotalLength(3.5);
    fresh.SetOwnerStatus(VRQ_OK);
    HandArchive expected;
    expected.String("T")
        .Short(-1)
        .Double(10.0, WS_PROGRAMM, 0x300)
        .Double(0.0, WS_PROGRAMM)
        .Double(0.0, WS_PROGRAMM)
        .Double(15.0, 0, 0x200)
        .Double(60.0, 0, 0x600)
        .Doubles(3, 0.0)
        .Double(1.5)
        .F64(0.02)
        .F64(3.5)
        .I32(-1)
        .F64(0.0)
        .I32(VRQ_OK)
        .I32(0)
        .String("H")
        .I32(1)
        .I32(6)
        .I32(1);
    EXPECT_EQ(StoreObject(fresh), expected.Bytes());

    // a calculated device round-trips byte for byte
    auto nl = MakeDevice();
    CAbgasZustand in = MakeZustand();
    RunCase(*nl, in);
    nl->Calculate(&in, LF_TEILLAST | LF_NEBENLUFT, 1, nullptr, 0);
    nl->SetAktiv(false);
    const auto bytes = StoreObject(*nl);
    CNebenLuft back;
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    EXPECT_EQ(StoreObject(back), bytes);
    EXPECT_EQ(back.GetLastCase(), 1);
    EXPECT_FALSE(back.IsAktiv());
    ASSERT_EQ(back.GetWerteOhneBeharrung().GetSize(), 2);
    EXPECT_EQ(back.GetWerteOhneBeharrung()[1]->m_strText, " (TL, NL aktiv)");
    EXPECT_EQ(back.GetWerteMitBeharrung()[0]->m_dPNL, nl->GetWerteMitBeharrung()[0]->m_dPNL);

    // version 47: no manufacturer, no group range, no active flag; two leading empty sets
    auto old = [](HandArchive &a, int leading, int last) {
        a.String("Alt").Short(2).Doubles(8, 1.0).Double(1.5).F64(0.03).F64(0.0).I32(last).F64(4.0).I32(
            VRQ_OK);
        a.I32(leading);
        for (int i = leading; i <= last; ++i)
            for (int k = 0; k < 2; ++k) {
                for (int d = 1; d <= 10; ++d)
                    a.F64(d);
                a.Text("x").F64(0.001).F64(0.5).I32(9);
            }
    };
    CNebenLuft v47;
    v47.SetAktiv(true);
    HandArchive v47bytes;
    old(v47bytes, 2, 2);
    EXPECT_EQ(LoadObject(v47, v47bytes.Bytes(), 47), 0u);
    EXPECT_EQ(v47.m_Typ.GetValue(), "Alt");
    EXPECT_EQ(v47.m_NLGruppe.GetValue(), 2);
    EXPECT_EQ(v47.m_Hersteller.GetValue(), "");
    EXPECT_EQ(v47.m_nGruppeVon, 1);
    EXPECT_EQ(v47.m_nGruppeBis, 6);
    EXPECT_TRUE(v47.IsAktiv());
    ASSERT_EQ(v47.GetWerteOhneBeharrung().GetSize(), 3);
    EXPECT_EQ(v47.GetWerteOhneBeharrung()[0]->m_dT, 0.0);
    EXPECT_EQ(v47.GetWerteOhneBeharrung()[2]->m_dT, 2.0);
    EXPECT_EQ(v47.GetWerteMitBeharrung()[2]->m_nLastfall, 9);

    // version 57: manufacturer and group range, still no active flag
    HandArchive v57bytes;
    old(v57bytes, 0, 0);
    v57bytes.String("Hersteller").I32(2).I32(4);
    CNebenLuft v57;
    v57.SetAktiv(false);
    EXPECT_EQ(LoadObject(v57, v57bytes.Bytes(), 57), 0u);
    EXPECT_EQ(v57.m_Hersteller.GetValue(), "Hersteller");
    EXPECT_EQ(v57.m_nGruppeBis, 4);
    EXPECT_FALSE(v57.IsAktiv()); // keeps what it had

    // damaged counts are refused before anything is made of them
    for (auto [leading, last] : {std::pair{0, 40000}, std::pair{-1, 0}, std::pair{0, -2}}) {
        HandArchive bad;
        bad.String("").Short(0).Doubles(9, 0.0).F64(0).F64(0).I32(last).F64(0).I32(0).I32(leading);
        CNebenLuft target;
        EXPECT_THROW(LoadObject(target, bad.Bytes(), 118), CArchiveException) << leading << " " << last;
    }
}

} // namespace

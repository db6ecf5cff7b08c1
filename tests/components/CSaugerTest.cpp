// The fan: operating point from the operating data (worked out by hand), edits and
// proposals, the standstill resistance, the value lines, the fan sheet, copy and
// comparison, and the file record of every version.

#include "components/CSauger.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/CCalcExeption.h"
#include "model/DataObjectTestSupport.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CSaugerTest : public testing::Test {
protected:
    // Air pressure 96000 Pa, R 290 J/(kg K), 0.02 kg/s through 0.02 m², temperature 180.04 °C.
    static void Prepare(CSauger &s) {
        s.m_PLuft = 96000.0;
        s.m_RGas = 290.0;
        s.m_Massenstrom = 0.02;
        s.m_T.SetValue(180.04);
        s.m_RhoKlappe = 0.75;
        s.m_WKlappe = 2.0;
        s.m_RhoSauger = 0.8;
    }
    ScopedValueGlobals globals;
};

} // namespace

TEST_F(CSaugerTest, OperatingPointByHand) {
    CSauger s;
    Prepare(s);
    s.SetOperatingData(1.5, 12.3456, true, 0, 0, 0.02);
    EXPECT_EQ(s.m_Klappe.GetValue(), 0); // not chosen becomes "without damper"
    EXPECT_DOUBLE_EQ(s.m_PVerfuegbar, 12.35);
    EXPECT_DOUBLE_EQ(s.m_PKlappe.GetValue(), 25.0); // preset on an unchecked fan
    EXPECT_EQ(s.m_Merker2, 0);

    s.CalcOperatingPoint();
    EXPECT_DOUBLE_EQ(s.m_T.GetValue(), 180.0);
    // ρ = 96000 / 290 / 453.15 = 0.730517
    EXPECT_NEAR(s.m_RhoAustritt.GetValue(), 0.7305, 5e-5);
    // V = 0.02 / 0.730517 · 3600 = 98.56 → 98.6 m³/h
    EXPECT_DOUBLE_EQ(s.m_V.GetValue(), 98.6);
    const double w = 0.02 / 0.02 / (96000.0 / 290.0 / 453.15);
    EXPECT_NEAR(s.m_WSauger, w, 1e-12);
    // without damper: ζ 0, so the requirement is the negated balance; a balance of +12.35 Pa
    // is a reserve, which asks nothing of the fan
    EXPECT_DOUBLE_EQ(s.m_ZetaKlappe.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(s.m_Zugbedarf.GetValue(), 0.0);

    // a damper: ζ_K = 2 · 25 / 0.75 / 2² / 1.5 = 11.1111; with two combined flues + 0.7
    s.m_Klappe.SetValue(1);
    s.m_ZuegeVereint = 1;
    s.CalcOperatingPoint();
    EXPECT_NEAR(s.m_ZetaKlappe.GetValue(), 11.1111, 1e-4);
    const double zeta = 2.0 * 25.0 / 0.75 / 4.0 / 1.5 + 0.7;
    const double g = 12.35 - 1.5 * zeta * 0.5 * 0.8 * w * w;
    EXPECT_NEAR(s.m_Zugbedarf.GetValue(), -g, 0.005);

    // not chosen (-1) counts as fitted
    s.m_Klappe.SetValue(-1);
    s.m_ZuegeVereint = 0;
    s.CalcOperatingPoint();
    EXPECT_NEAR(s.m_ZetaKlappe.GetValue(), 11.1111, 1e-4);

    // a case without damper choice: ζ 0 and requirement p_Klappe - balance
    s.SetOperatingData(1.5, 12.3456, false, 1, 1, 0.02);
    EXPECT_EQ(s.m_Klappe.GetValue(), -1);
    s.CalcOperatingPoint();
    EXPECT_DOUBLE_EQ(s.m_ZetaKlappe.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(s.m_Zugbedarf.GetValue(), 25.0 - 12.35);
}

// The requirement the program works out is one its own check takes (0..1000 Pa), so that a page
// showing it can be confirmed: a chimney with a reserve asks 0 Pa of the fan, a lack asks the
// lack; the range itself still refuses a typed value beyond it.
TEST_F(CSaugerTest, TheWorkedOutRequirementPassesTheCheck) {
    struct Case {
        double balance, requirement;
    } cases[] = {{2.61, 0.0}, {0.0, 0.0}, {-4.29, 4.29}, {-1000.0, 1000.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.balance);
        CSauger s;
        Prepare(s);
        s.SetOperatingData(1.5, c.balance, false, 0, 0, 0.02);
        s.CalcOperatingPoint();
        EXPECT_DOUBLE_EQ(s.m_Zugbedarf.GetValue(), c.requirement);
        EXPECT_EQ(s.CheckLimits(nullptr, nullptr), 0);
    }
    CSauger typed;
    Prepare(typed);
    typed.SetOperatingData(1.5, -4.29, false, 0, 0, 0.02);
    typed.m_Zugbedarf.SetValue(1000.01);
    typed.m_Zugbedarf.SetState(WS_EINGABE);
    typed.CalcOperatingPoint();
    CIdList ids;
    EXPECT_NE(typed.CheckLimits(nullptr, &ids), 0);
    EXPECT_EQ(ids, CIdList{1007});
}

TEST_F(CSaugerTest, TypedValuesStayUntilProposed) {
    CSauger s;
    Prepare(s);
    s.SetOperatingData(1.5, 10.0, false, 0, 1, 0.02);
    s.m_V.SetValue(120.0);
    EXPECT_EQ(s.OnValueEdited(&s.m_V), 1);
    EXPECT_EQ(s.m_V.GetState(), WS_EINGABE);
    s.CalcOperatingPoint();
    EXPECT_DOUBLE_EQ(s.m_V.GetValue(), 120.0);
    s.SetProposal(&s.m_V);
    EXPECT_EQ(s.m_V.GetState(), WS_PROGRAMM);
    EXPECT_DOUBLE_EQ(s.m_V.GetValue(), 98.6);

    // F3 on the temperature takes the calculated one and recomputes
    s.m_TRechnung = 150.0;
    s.SetProposal(&s.m_T);
    EXPECT_DOUBLE_EQ(s.m_T.GetValue(), 150.0);
    EXPECT_NEAR(s.m_RhoAustritt.GetValue(), 96000.0 / 290.0 / 423.15, 1e-12);
    EXPECT_EQ(s.OnValueEdited(&s.m_RhoAustritt), 0);

    // no operating data yet: nothing divides by zero
    CSauger leer;
    leer.CalcOperatingPoint();
    EXPECT_DOUBLE_EQ(leer.m_RhoAustritt.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(leer.m_V.GetValue(), 0.0);
}

// Whether a chosen fan can be used: its curve p = A·V³ + B·V² + C·V + D holds for air of
// 1.2 kg/m³ and is scaled by the flue gas's density; it must give the draught requirement at
// the volume flow, inside its range. Typed values must not hide the case's own operating
// point: there ρ = 96045 / 300 / (47 + 273.15) = 1.0 kg/m³, V = 0.05 / 1.0 · 3600 = 180 m³/h,
// and without a damper the requirement is the negated balance, 20 Pa.
TEST_F(CSaugerTest, AChosenFanCoversTheDraughtOnlyWithinItsCurve) {
    struct Case {
        const char *what;
        double a, b, c, d, rho, v, volMax, zug;
        bool typedV, typedZug, covers;
    };
    const Case cases[] = {
        {"curve above the requirement: 40 Pa", 0, 0, 0, 40.0, 1.2, 100, 200, 33.0, false, false, true},
        {"curve at the requirement: 33 Pa", 0, 0, 0, 33.0, 1.2, 100, 200, 33.0, false, false, true},
        {"0.1 Pa short", 0, 0, 0, 32.9, 1.2, 100, 200, 33.0, false, false, false},
        {"lighter flue gas: 40 · 0.9 / 1.2 = 30 Pa", 0, 0, 0, 40.0, 0.9, 100, 200, 33.0, false, false, false},
        {"-0.001·100² + 0.1·100 + 30 = 30 Pa", 0, -0.001, 0.1, 30.0, 1.2, 100, 200, 30.0, false, false, true},
        {"at the end of the curve's range", 0, 0, 0, 40.0, 1.2, 200, 200, 33.0, false, false, true},
        {"beyond the curve's range", 0, 0, 0, 40.0, 1.2, 201, 200, 33.0, false, false, false},
        // 30 · 1.0 / 1.2 = 25 Pa against 20 Pa; typed 100 m³/h, the case's own 180 m³/h
        {"typed volume flow, the case's own beyond the range", 0, 0, 0, 30.0, 1.0, 100, 150, 20.0, true,
         false, false},
        {"typed volume flow, the case's own in the range", 0, 0, 0, 30.0, 1.0, 100, 200, 20.0, true, false,
         true},
        // 18 · 1.0 / 1.2 = 15 Pa: enough for the 10 Pa typed, not for the case's own 20 Pa
        {"typed requirement below the case's own", 0, 0, 0, 18.0, 1.0, 180, 200, 10.0, false, true, false},
        {"typed requirement, the case's own covered", 0, 0, 0, 24.0, 1.0, 180, 200, 10.0, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CSauger s;
        s.m_PLuft = 96045.0;
        s.m_RGas = 300.0;
        s.m_Massenstrom = 0.05;
        s.m_T.SetValue(47.0);
        s.SetOperatingData(1.0, -20.0, false, 1, 1, 0.05);
        s.m_KA.SetValue(c.a);
        s.m_KB.SetValue(c.b);
        s.m_KC.SetValue(c.c);
        s.m_KD.SetValue(c.d);
        s.m_RhoAustritt.SetValue(c.rho);
        s.m_V.SetValue(c.v);
        s.m_VolMax.SetValue(c.volMax);
        s.m_Zugbedarf.SetValue(c.zug);
        s.m_V.SetState(c.typedV ? WS_EINGABE : WS_PROGRAMM);
        s.m_Zugbedarf.SetState(c.typedZug ? WS_EINGABE : WS_PROGRAMM);
        EXPECT_EQ(s.CoversDraught(), c.covers);
        // the check leaves the fan as it is
        EXPECT_DOUBLE_EQ(s.m_V.GetValue(), c.v);
        EXPECT_DOUBLE_EQ(s.m_Zugbedarf.GetValue(), c.zug);
    }
}

TEST_F(CSaugerTest, LimitsStandstillAndValueLines) {
    CSauger s;
    s.m_PKlappe.SetValue(6000.0);
    s.m_T.SetValue(200.0);
    s.m_V.SetValue(0.5);
    s.m_Zugbedarf.SetValue(10.0);
    CString text;
    CIdList ids;
    EXPECT_NE(s.CheckLimits(&text, &ids), 0);
    EXPECT_EQ(ids, (CIdList{1003, 1006}));

    s.m_Omega.SetValue(2.0);
    EXPECT_DOUBLE_EQ(s.CalcStillstandDruck(0.03, 0.9), 2.0 * 0.0009 / 0.9);
    for (double rho : {0.0, -0.9, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(s.CalcStillstandDruck(0.03, rho), CCalcExeption) << rho;
        EXPECT_DOUBLE_EQ(s.m_PStillstand.GetValue(), 2.0 * 0.0009 / 0.9) << rho;
    }

    s.m_Hersteller.SetValue("Lüfter AG \t17");
    s.m_V.SetValue(98.6);
    CString label, value, unit;
    std::vector<std::string> got;
    int cookie = 0;
    while (s.GetValueLines(cookie, label, value, unit, 0, 0))
        got.push_back((label + "|" + value + "|" + unit).str());
    EXPECT_EQ(got, (std::vector<std::string>{"Lüfter AG||", " ||", "V|98.60|m³/h", "P|10.00|Pa",
                                             "T|200.00|°C", "||"}));
    s.m_MitStillstand.SetValue(1);
    cookie = 5;
    ASSERT_EQ(s.GetValueLines(cookie, label, value, unit, 0, 0), 1);
    EXPECT_EQ(label, "Pr");
    EXPECT_EQ(s.GetValueLines(cookie, label, value, unit, 0, 0), 0);
    cookie = 0;
    EXPECT_EQ(s.GetValueLines(cookie, label, value, unit, 0, 1), 0);
}

TEST_F(CSaugerTest, FanSheet) {
    CSauger s;
    s.m_Hersteller.SetValue("Zugwerk \t17");
    s.m_Typ.SetValue("RS 200");
    s.m_Klappe.SetValue(1);
    s.m_PKlappe.SetValue(25.0);
    int number = 3;
    CAusgabeListe lines;
    s.AddOutputLines(&number, lines);
    EXPECT_EQ(number, 6);
    EXPECT_EQ(s.m_HNR, 17);
    std::vector<std::string> labels;
    for (const auto &z : lines)
        labels.push_back(z->m_Bezeichnung.str());
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Rauchsauger", "Hersteller", "Typ", "Kennwerte Rauchsauger", "Abgasmenge",
                          "Abgasmenge (min.)", "Abgasmenge (max.)", "Abgastemperatur", "Dichte Austritt ",
                          "benötigter Druck", "Drosselklappe", "- Zugbedarf", "Kennlinie Rauchsauger", " "}));
    EXPECT_EQ(lines[1]->m_Wert1, "Zugwerk");
    EXPECT_EQ(lines[0]->m_LineNummer, "04.0.0");
    EXPECT_EQ(lines[10]->m_Wert1, "vorhanden");
    EXPECT_EQ(lines[13]->m_LineNummer, "06.0.0");
}

TEST_F(CSaugerTest, CopyAndComparison) {
    CSauger a;
    a.m_Hersteller.SetValue("X");
    a.m_T.SetValue(180.04);
    a.m_SaugerText = "t";
    a.m_ZuegeVereint = 1;
    a.SetOwnerStatus(VRQ_OK);
    CSauger b;
    b.CopyFrom(a);
    EXPECT_TRUE(a == b);
    b.m_T.SetValue(180.01); // equal at 0.1
    EXPECT_FALSE(a != b);
    b.m_HNR = 5; // not compared
    b.m_PFoerder.SetValue(3.0);
    EXPECT_TRUE(a == b);
    b.m_Merker1 = 0;
    EXPECT_TRUE(a != b);
}

TEST_F(CSaugerTest, RecordOfEveryVersion) {
    CSauger a;
    a.m_Hersteller.SetValue("Zugwerk");
    a.m_HNR = 17;
    a.m_Omega.SetValue(1.5);
    a.m_MitStillstand.SetValue(1);
    a.m_AQuer = 0.02;
    a.m_PVerfuegbar = 3.25;
    a.SetOwnerStatus(VRQ_OK);
    const auto bytes = StoreObject(a);
    CSauger b;
    EXPECT_EQ(LoadObject(b, bytes), 0u);
    EXPECT_EQ(StoreObject(b), bytes);
    EXPECT_EQ(b.m_HNR, 17);
    EXPECT_DOUBLE_EQ(b.m_PVerfuegbar, 3.25);

    // version 72: the number is behind a tab in the manufacturer text; version 66 has no
    // standstill values
    auto old = [](int version, const char *hersteller) {
        HandArchive h;
        h.Short(1);
        h.Doubles(6, 1.0);
        h.String(hersteller).String("RS");
        h.Doubles(7, 2.0);
        if (version >= 67)
            h.Double(4.0).Double(5.0).Short(1);
        h.Text("txt").I32(1).I32(0).I32(1).I32(1);
        h.F64(0.03).F64(0.7).I32(1).I32(1);
        if (version >= 63)
            h.F64(8.5);
        return h.Bytes();
    };
    CSauger v72;
    EXPECT_EQ(LoadObject(v72, old(72, "Zugwerk \t17"), 72), 0u);
    EXPECT_EQ(v72.m_HNR, 17);
    EXPECT_EQ(v72.m_Hersteller.GetValue(), "Zugwerk");
    EXPECT_DOUBLE_EQ(v72.m_Omega.GetValue(), 4.0);
    EXPECT_DOUBLE_EQ(v72.m_PVerfuegbar, 8.5);

    CSauger v66;
    EXPECT_EQ(LoadObject(v66, old(66, "Unbekannt"), 66), 0u);
    EXPECT_DOUBLE_EQ(v66.m_Omega.GetValue(), 0.0);
    EXPECT_EQ(v66.m_MitStillstand.GetValue(), 0);
    EXPECT_EQ(v66.m_HNR, -1); // no manufacturer table: not found
    EXPECT_EQ(v66.m_ZuegeVereint, 1);
    EXPECT_EQ(v66.GetOwnerStatus(), VRQ_OK);
}

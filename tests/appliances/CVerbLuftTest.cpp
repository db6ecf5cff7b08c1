/*
 * Exercises a combustion-air duct: its pressure loss and friction factor, its result records per
 * case, its archive record, its limit check and the lines it prints. The calculating tests take
 * one fixed duct from MakeDuct and an air mass flow from State, run CalcPressureLoss and read the
 * record back with GetWerte, so a change to the duct's dimensions moves the expected pressures.
 * The owner `aufbau` also feeds the calculation, and a test sets it up before calling. The duct
 * holds its geometry twice, as value objects and as plain numbers, and its operations carry writes
 * from one view to the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AirSideTestSupport.h"
#include "appliances/CVerbLuft.h"
#include "model/CAbgasZustand.h"
#include "model/CCalcExeption.h"

using namespace orvtest;

namespace {

class CVerbLuftTest : public AirSideTest {
protected:
    // A round duct of 0.2 m, area 0.0314 m², 5 m long, roughness 1 mm, air at 15 °C, no
    // fittings.
    CVerbLuft MakeDuct() {
        // The duct takes part of its input from this owner, such as the Y-piece flag, so it is
        // bound to the fixture's `aufbau`.
        CVerbLuft d(&aufbau);
        d.m_Durchmesser.SetValue(0.2);
        // The area is entered on its own and is slightly less than π/4·0.2² = 0.0314159. The
        // expected velocities and pressures rest on 0.0314; ComputeCrossSection would replace it.
        d.m_Flaeche.SetValue(0.0314);
        d.m_Laenge.SetValue(5.0);
        d.m_Rauigkeit.SetValue(0.001);
        d.m_TL.SetValue(15.0);
        return d;
    }
    // Only the air mass flow in kg/s is set. The junction data keep their initial state, so a
    // pressure loss computed from this state consists of duct friction alone unless a test fills
    // them in.
    static CAbgasZustand State(double m) {
        CAbgasZustand s;
        s.m_dMassenstromL = m;
        return s;
    }
};

// Follows one case through the whole chain: viscosity and density from the temperature, then
// velocity, Reynolds number, friction factor and pressure.
TEST_F(CVerbLuftTest, AirStateOfOneCaseAgainstAHandCalculation) {
    CVerbLuft d = MakeDuct();
    CAbgasZustand s = State(0.05);
    const double dP = d.CalcPressureLoss(s, 0, -1, 0, 0);
    // ASSERT stops the test here if there is no record, because the next line dereferences record
    // 0.
    ASSERT_EQ(d.GetWerteCount(), 1);
    const CVerbLuftWerte &w = *d.GetWerte(0);
    // eta(15 °C) = 1.5e-5 + 4.7e-8·15 − 2e-11·225; rho = 97000 / (288 · 288.15)
    EXPECT_NEAR(w.m_dEta, 1.57005e-5, 1e-12);
    EXPECT_NEAR(w.m_dRho, 1.16885496, 1e-8);
    // w = m / (rho·A) = 0.05 / (1.16885496 · 0.0314).
    EXPECT_NEAR(w.m_dW, 1.36232189, 1e-7);
    // Re = w·D·rho / eta = 1.36232 · 0.2 · 1.168855 / 1.57005e-5.
    EXPECT_NEAR(w.m_dRe, 20284.1526, 1e-3);
    EXPECT_NEAR(w.m_dPsi, 0.0344017, 1e-6);
    // Friction gives 0.0344017 · 5 / 0.2 · 1.168855 / 2 · 1.36232² = 0.9329 Pa. The factor 1.2
    // from m_SE makes it 1.119, and the result is rounded to two decimals. The exact comparison
    // works only because of that rounding.
    EXPECT_DOUBLE_EQ(dP, 1.12);
    EXPECT_DOUBLE_EQ(w.m_dP, 1.12);
    // The volume flow is 0.05 / 1.168855 · 3600 = 153.997 m³/h, rounded to a whole number.
    EXPECT_DOUBLE_EQ(w.m_dV, 154.0);
    EXPECT_DOUBLE_EQ(w.m_dM, 0.05);
    EXPECT_DOUBLE_EQ(w.m_dTL, 15.0);
    EXPECT_DOUBLE_EQ(d.m_SE.GetValue(), 1.2);
    EXPECT_DOUBLE_EQ(d.m_ZetaSum.GetValue(), 0.0);
}

// With the flag set the duct calculates with 0.1 instead of 0.05 kg/s, and the record shows the
// doubled flow. The pressure grows from 1.12 to 4.23, a little less than fourfold, because the
// friction factor falls as the Reynolds number doubles.
TEST_F(CVerbLuftTest, YPieceCountsTheCombustionAirTwice) {
    aufbau.m_Hosenstueck.SetValue(1);
    CVerbLuft d = MakeDuct();
    CAbgasZustand s = State(0.05);
    EXPECT_DOUBLE_EQ(d.CalcPressureLoss(s, 0, -1, 0, 0), 4.23);
    EXPECT_DOUBLE_EQ(d.GetWerte(0)->m_dM, 0.1);
    EXPECT_DOUBLE_EQ(d.GetWerte(0)->m_dV, 308.0);
}

TEST_F(CVerbLuftTest, ColebrookValueAndReynoldsRaisedTo2300) {
    CVerbLuft d = MakeDuct();
    // The tolerance needs more than two rounds: the second iterate, 0.037629, is still 1.9e-5 away
    // from this value.
    EXPECT_NEAR(d.CalcFrictionFactor(10000.0, 0.001, 0.2), 0.03761, 5e-6);
    // the diameter 0 stands for the duct's own
    EXPECT_DOUBLE_EQ(d.CalcFrictionFactor(10000.0, 0.001, 0.0), d.CalcFrictionFactor(10000.0, 0.001, 0.2));
    // Any Reynolds number below 2300 is calculated as 2300, so 800 must give the identical result.
    // The next check shows that the floor ends there and 2400 is used as it is.
    EXPECT_DOUBLE_EQ(d.CalcFrictionFactor(800.0, 0.001, 0.2), d.CalcFrictionFactor(2300.0, 0.001, 0.2));
    EXPECT_NE(d.CalcFrictionFactor(2400.0, 0.001, 0.2), d.CalcFrictionFactor(2300.0, 0.001, 0.2));
    // a smooth duct starts from 0.3457 / Dh^0.4 and still iterates
    const double smooth = d.CalcFrictionFactor(10000.0, 0.0, 0.2);
    // The start value for Dh = 0.2 is about 0.658, far above this bound, so returning it without
    // iterating would fail here.
    EXPECT_LT(smooth, 0.0344);
    EXPECT_GT(smooth, 0.025);
}

// The last argument limits the rounds. When they are used up, the function hands back the iterate
// it has reached and reports no error; with 0 rounds that is the start value itself.
TEST_F(CVerbLuftTest, ColebrookReturnsItsLastIterateAfterTheRoundLimit) {
    // start 0.039946, first iterate 0.037429, second 0.037629 (by hand)
    EXPECT_NEAR(CVerbLuft::CalcColebrook(10000.0, 0.001, 0.2, 1), 0.03742913, 1e-8);
    EXPECT_NEAR(CVerbLuft::CalcColebrook(10000.0, 0.001, 0.2, 2), 0.03762901, 1e-8);
    EXPECT_NEAR(CVerbLuft::CalcColebrook(10000.0, 0.001, 0.2, 0), 0.03994570, 1e-8);
}

TEST_F(CVerbLuftTest, JunctionTermsAndTheirSafetyFactor) {
    struct Case {
        const char *name;
        int art;
        double m1, m2, a1, a2, winkel, w, rho; // 1 the joined stream, 2 the branch
        double zeta1, zeta2, dP;
    };
    // hand values: kind 1 ζ1 = 0.35·1.5² = 0.7875, p = 0.7875·1.2/2·2² = 1.89, ×1.2;
    // kind 2 ζ2 = (1 + 3² − 2·3·cos 45°)(1 − 0.3·2^0.27·1.5^0.11) = 3.57969, ×1.2;
    // kind 2 with R = 50, D = 30: ζ2 = −570926.1, p = −34.256, counted once (×1.0)
    const Case cases[] = {
        {"durchgang", AB_DURCHGANG, 0.02, 0.03, 0.0, 0.0, 0.0, 2.0, 1.2, 0.7875, 0.0, 3.39},
        {"abzweig", AB_ABZWEIG, 0.02, 0.03, 0.02, 0.01, 45.0, 2.0, 1.2, 0.0, 3.5796860, 11.43},
        {"negativ", AB_ABZWEIG, 0.01, 0.3, 0.5, 0.01, 0.0, 0.01, 1.2, 0.0, -570926.138, -33.14},
        {"ohne Hauptstrom", AB_DURCHGANG, 0.0, 0.03, 0.0, 0.0, 0.0, 2.0, 1.2, 0.0, 0.0, 1.12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new duct for every case keeps the records and zeta values of the case before out of
        // the result.
        CVerbLuft d = MakeDuct();
        CAbgasZustand s = State(0.05);
        // A reference, not a copy: the assignments below have to land in the state that is passed
        // to CalcPressureLoss.
        CAbzweigDaten &j = s.m_Abzweig;
        j.m_nArt = c.art;
        j.m_dLuftMassenstromVereint = c.m1;
        j.m_dLuftMassenstromAbzweig = c.m2;
        j.m_dLuftFlaecheVereint = c.a1;
        j.m_dLuftFlaecheAbzweig = c.a2;
        j.m_dWinkel = c.winkel;
        j.m_dLuftW = c.w;
        j.m_dLuftRho = c.rho;
        EXPECT_DOUBLE_EQ(d.CalcPressureLoss(s, 0, -1, 0, 0), c.dP);
        const CVerbLuftWerte &w = *d.GetWerte(0);
        EXPECT_NEAR(w.m_Zeta1.GetValue(), c.zeta1, 1e-6);
        EXPECT_NEAR(w.m_Zeta2.GetValue(), c.zeta2, 1e-3);
    }
}

// The clone must give the same 1.12 Pa as its source would, which it can do only if it still
// reaches an owner. A duct whose area was never set must raise the calculation exception, as the
// velocity divides by the area.
TEST_F(CVerbLuftTest, ACopyCalculatesWithItsOwnersAirAndADuctWithoutAreaFails) {
    CVerbLuft src = MakeDuct();
    std::unique_ptr<IVerbLuft> copy = src.Clone();
    CAbgasZustand s = State(0.05);
    EXPECT_DOUBLE_EQ(copy->CalcPressureLoss(s, 0, -1, 0, 0), 1.12);
    CVerbLuft empty(&aufbau);
    EXPECT_THROW(empty.CalcPressureLoss(s, 0, -1, 0, 0), CCalcExeption);
}

// Follows the current case index. With -1 as the case argument, repeated calls write the same
// single record, and ResetResults takes the index back to -1 along with dropping the records.
TEST_F(CVerbLuftTest, CaseIndicesKeepOneRecordPerCase) {
    CVerbLuft d = MakeDuct();
    CAbgasZustand s = State(0.05);
    d.CalcPressureLoss(s, 0, -1, 0, 0);
    d.CalcPressureLoss(s, 0, -1, 0, 0);
    EXPECT_EQ(d.GetWerteCount(), 1);
    EXPECT_EQ(d.GetCaseIndex(), 0);

    d.ResetResults();
    EXPECT_EQ(d.GetWerteCount(), 0);
    EXPECT_EQ(d.GetCaseIndex(), -1);
    d.CalcPressureLoss(s, 0, 0, 0, 0);
    // Asking for case 2 when only record 0 exists extends the list to three records and makes 2
    // the current one. Record 1 appears on the way and stays at zero.
    d.CalcPressureLoss(s, 0, 2, 0, 0);
    CAbgasZustand twice = State(0.1);
    // Case 1 lies below the current case 2. The index does not go back, so the doubled flow ends
    // up in record 2 and replaces the 0.05 there.
    d.CalcPressureLoss(twice, 0, 1, 0, 0);
    ASSERT_EQ(d.GetWerteCount(), 3);
    EXPECT_EQ(d.GetCaseIndex(), 2);
    EXPECT_DOUBLE_EQ(d.GetWerte(0)->m_dM, 0.05);
    EXPECT_DOUBLE_EQ(d.GetWerte(1)->m_dM, 0.0); // appended, never calculated
    EXPECT_DOUBLE_EQ(d.GetWerte(2)->m_dM, 0.1); // the third call wrote the current case
    double w = 0.0, rho = 0.0;
    EXPECT_TRUE(d.GetCaseFlow(2, &w, &rho));
    EXPECT_NEAR(rho, 1.16885496, 1e-8);
    // Index 3 is one past the last record; the call answers false instead of reading beyond the
    // list.
    EXPECT_FALSE(d.GetCaseFlow(3, &w, &rho));
}

// ---------------------------------------------------------------- archive

TEST_F(CVerbLuftTest, RecordsOfEveryVersionGate) {
    CVerbLuft src = MakeDuct();
    src.m_QForm.SetValue(2);
    src.m_Weite1.SetValue(0.15);
    src.m_Weite2.SetValue(0.25);
    src.m_Zeta.Eintrag(0).m_nTyp = 1;
    src.m_Zeta.Eintrag(0).m_Anzahl.SetValue(2);

    struct Gate {
        int version;
        int doublesPerRecord;
    };
    // The versions sit on both sides of each change in the layout. A record has 6 numbers up to
    // version 90, 8 from 91 with mass and volume flow, and 10 from 110 with temperature and
    // additional pressure. The owner status counts as unchecked below version 18.
    for (const Gate g : {Gate{17, 6}, Gate{18, 6}, Gate{90, 6}, Gate{91, 8}, Gate{109, 8}, Gate{110, 10}}) {
        SCOPED_TRACE(g.version);
        CVerbLuft d;
        // The result 0 means that no byte is left over. A wrong record size for a version would
        // shift all that follows and show up here.
        EXPECT_EQ(LoadObject(d, OldDuctRecord(src, g.version, 3, g.doublesPerRecord), g.version), 0u);
        ASSERT_EQ(d.GetWerteCount(), 3);
        EXPECT_EQ(d.GetCaseIndex(), 2);
        EXPECT_EQ(d.GetOwnerStatus(), g.version < 18 ? VRQ_UNGEPRUEFT : VRQ_OK);
        EXPECT_DOUBLE_EQ(d.m_Weite2.GetValue(), 0.25);
        EXPECT_EQ(d.m_QForm.GetValue(), 2);
        EXPECT_EQ(d.m_Zeta.Eintrag(0).m_Anzahl.GetValue(), 2);
        // the interface view shows what was read
        EXPECT_DOUBLE_EQ(d.m_dWeite2, 0.25);
        EXPECT_EQ(d.m_nQForm, 2);
        for (int r = 0; r < 3; ++r) {
            const CVerbLuftWerte &w = *d.GetWerte(r);
            // The expected numbers count upwards within a record: record 0 holds 10, 11, 12 and so
            // on, record 1 starts at 20. A swapped or skipped field is thus seen at once, and
            // fields that a version lacks must read 0.
            const double base = 10.0 * (r + 1);
            EXPECT_DOUBLE_EQ(w.m_dEta, base);
            EXPECT_DOUBLE_EQ(w.m_dP, base + 5);
            EXPECT_DOUBLE_EQ(w.m_dM, g.doublesPerRecord >= 8 ? base + 6 : 0.0);
            EXPECT_DOUBLE_EQ(w.m_dV, g.doublesPerRecord >= 8 ? base + 7 : 0.0);
            EXPECT_DOUBLE_EQ(w.m_dTL, g.doublesPerRecord >= 10 ? base + 8 : 0.0);
            EXPECT_DOUBLE_EQ(w.m_dPZusatz, g.doublesPerRecord >= 10 ? base + 9 : 0.0);
        }
    }
}

// The three cases have different mass flows, so mixed-up records would be noticed. Storing the
// loaded duct again must give the same bytes, which also covers fields that the comparison
// operator might pass over.
TEST_F(CVerbLuftTest, RoundTripWithSeveralRecords) {
    CVerbLuft src = MakeDuct();
    CAbgasZustand s = State(0.05);
    src.CalcPressureLoss(s, 0, 0, 0, 0);
    CAbgasZustand s2 = State(0.07);
    src.CalcPressureLoss(s2, 0, 1, 0, 0);
    CAbgasZustand s3 = State(0.09);
    src.CalcPressureLoss(s3, 0, 2, 0, 0);
    const std::vector<uint8_t> bytes = StoreObject(src);
    CVerbLuft d;
    EXPECT_EQ(LoadObject(d, bytes), 0u);
    ASSERT_EQ(d.GetWerteCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_DOUBLE_EQ(d.GetWerte(r)->m_dM, src.GetWerte(r)->m_dM);
        EXPECT_DOUBLE_EQ(d.GetWerte(r)->m_dP, src.GetWerte(r)->m_dP);
        EXPECT_DOUBLE_EQ(d.GetWerte(r)->m_dTL, 15.0);
    }
    EXPECT_TRUE(d == src);
    EXPECT_EQ(StoreObject(d), bytes);
}

// The last byte is the highest one of the stored case index. Loading has to refuse the value
// before it allocates records or replaces any, so the target duct keeps the one record it had
// calculated.
TEST_F(CVerbLuftTest, DamagedCaseIndexIsRefusedAndNothingChanges) {
    CVerbLuft src = MakeDuct();
    std::vector<uint8_t> bytes = StoreObject(src);
    // a case index of 2^30
    bytes[bytes.size() - 1] = 0x40;
    CVerbLuft d = MakeDuct();
    CAbgasZustand s = State(0.05);
    d.CalcPressureLoss(s, 0, -1, 0, 0);
    EXPECT_THROW(LoadObject(d, bytes), CArchiveException);
    EXPECT_EQ(d.GetWerteCount(), 1);
}

// ---------------------------------------------------------------- the two views

TEST_F(CVerbLuftTest, PipeSectionWritesReachTheValuesAndBack) {
    CVerbLuft d = MakeDuct();
    EXPECT_DOUBLE_EQ(d.m_dFlaeche, 0.0); // set on the values only: published by the next operation
    // Works out the area from the diameter, 0.2² · π/4 = 0.0314159, replaces the entered 0.0314
    // and publishes it to both views.
    d.ComputeCrossSection();
    EXPECT_NEAR(d.m_dFlaeche, 0.0314159, 1e-6);
    EXPECT_NEAR(d.m_Flaeche.GetValue(), 0.0314159, 1e-6);
    // a pipe section writes the annular gap's geometry into the plain numbers
    d.m_dFlaeche = 0.05;
    // The hydraulic diameter has no value object of its own name; on the next calculation it
    // arrives in m_Durchmesser.
    d.m_dDh = 0.1;
    d.m_dRauigkeit = 0.002;
    CAbgasZustand s = State(0.05);
    d.CalcPressureLoss(s, 0, -1, 0, 0);
    EXPECT_DOUBLE_EQ(d.m_Flaeche.GetValue(), 0.05);
    EXPECT_DOUBLE_EQ(d.m_Durchmesser.GetValue(), 0.1);
    EXPECT_DOUBLE_EQ(d.m_Rauigkeit.GetValue(), 0.002);
    EXPECT_NEAR(d.GetWerte(0)->m_dW, 0.05 / 0.05 / 1.16885496, 1e-7);
    // and sees the sum of zeta the duct computed
    EXPECT_DOUBLE_EQ(d.m_dZetaSumme, d.m_ZetaSum.GetValue());
    // what a page enters on the values reaches the plain numbers with the check
    d.m_Durchmesser.SetValue(0.3);
    // Called without a text or an id list: here the check is needed only for carrying the values
    // over. It leaves the area at 0.05, as the copy below confirms.
    d.CheckLimits(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(d.m_dDurchmesser, 0.3);
    EXPECT_DOUBLE_EQ(d.m_dDh, 0.3);
    // a copy through the interface keeps everything
    std::unique_ptr<IVerbLuft> copy = d.Clone();
    EXPECT_TRUE(copy->IsEqual(d));
    EXPECT_DOUBLE_EQ(copy->m_dFlaeche, 0.05);
}

TEST(CVerbLuftFactory, PipeSectionsCreateDucts) {
    CVerbLuft::ReadLimits();
    // The caller sees only the interface, and the cast confirms which class stands behind it. A
    // duct can be created without an owner.
    std::unique_ptr<IVerbLuft> duct = IVerbLuft::Create(nullptr);
    ASSERT_TRUE(duct);
    EXPECT_NE(dynamic_cast<CVerbLuft *>(duct.get()), nullptr);
}

// ---------------------------------------------------------------- check, listing, value lines

TEST_F(CVerbLuftTest, CheckByShape) {
    struct Case {
        int form;
        double d, w1, w2;
        int errors;
    };
    // d, side 1, side 2 are checked by shape only; 0.01 is below Dhmin 0.05
    const Case cases[] = {{0, 0.01, 0.2, 0.2, 1},
                          {0, 0.2, 0.01, 0.01, 0},
                          {1, 0.2, 0.01, 0.2, 1},
                          {2, 0.2, 0.2, 0.01, 1},
                          {3, 0.01, 0.01, 0.01, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        CVerbLuft d = MakeDuct();
        d.m_QForm.SetValue(c.form);
        d.m_Durchmesser.SetValue(c.d);
        d.m_Weite1.SetValue(c.w1);
        d.m_Weite2.SetValue(c.w2);
        CString text;
        EXPECT_EQ(d.CheckLimits(&text, nullptr), c.errors);
        EXPECT_EQ(d.GetOwnerStatus(), c.errors ? VRQ_FEHLER : VRQ_OK);
        EXPECT_EQ(text.IsEmpty(), c.errors == 0);
    }
    CVerbLuft d = MakeDuct();
    d.m_Laenge.SetValue(60.0);
    CString text;
    // The cross-section is valid here, so the one error must come from the length of 60, and the
    // message has to name that field.
    EXPECT_EQ(d.CheckLimits(&text, nullptr), 1);
    EXPECT_GE(text.Find("gestreckte Länge"), 0);
}

TEST_F(CVerbLuftTest, ListingWithAndWithoutRecords) {
    CVerbLuft d = MakeDuct();
    CZetaEintrag &knick = d.m_Zeta.Eintrag(0);
    knick.m_nTyp = 1;
    knick.m_Anzahl.SetValue(1);
    knick.m_Text.SetValue("Knick");
    knick.m_Winkel.SetValue(90.0);
    CAusgabeListe lines;
    d.AddOutputLines(7, 0, lines);
    // Copies the labels into strings, so that two listings can be searched and compared after each
    // other.
    const auto labels = [](const CAusgabeListe &l) {
        std::vector<std::string> out;
        for (const auto &z : l)
            out.push_back(z->m_Bezeichnung.c_str());
        return out;
    };
    std::vector<std::string> without = labels(lines);
    ASSERT_GE(without.size(), 7u);
    EXPECT_EQ(without[0], "Verbrennungsluftleitung");
    EXPECT_EQ(without[1], "gestreckte Länge");
    EXPECT_EQ(lines.GetAt(2)->m_Wert1, CString("rund"));
    EXPECT_EQ(without[3], "- Durchmesser");
    EXPECT_EQ(std::count(without.begin(), without.end(), "Zuluftmassenstrom"), 0);
    EXPECT_EQ(lines.GetAt(0)->m_LineNummer, CString("07.0.0"));

    CAbgasZustand s = State(0.05);
    d.CalcPressureLoss(s, 0, -1, 0, 0);
    CAusgabeListe after;
    d.AddOutputLines(7, 0, after);
    std::vector<std::string> with = labels(after);
    // A calculated case adds exactly two lines to the listing, among them the volume flow; all
    // else stays as it was.
    EXPECT_EQ(with.size(), without.size() + 2);
    auto it = std::find(with.begin(), with.end(), "Zuluftvolumenstrom");
    ASSERT_NE(it, with.end());
    CString volume = after.GetAt(static_cast<int>(it - with.begin()))->m_Wert1;
    // The cell is padded on the right, so it is trimmed before the comparison.
    EXPECT_EQ(volume.TrimRight(), CString("154"));
    auto head = std::find(with.begin(), with.end(), "EINZELWIDERSTANDSZAHLEN");
    ASSERT_NE(head, with.end());
    // The line after the heading is read next; without this check a heading in last place would be
    // read past the end.
    ASSERT_NE(head + 1, with.end());
    EXPECT_EQ(head[1], "Knick");
    const CAusgabeZeile &k = *after.GetAt(static_cast<int>(head - with.begin()) + 1);
    EXPECT_EQ(k.m_Wert1, CString("1"));
    EXPECT_FALSE(k.m_Wert2.IsEmpty()); // a kink carries its angle
}

TEST_F(CVerbLuftTest, ValueLinesOnlyForACheckedDuct) {
    CVerbLuft d = MakeDuct();
    int cookie = 0;
    CString label, value, unit;
    // An unchecked duct gives no line and must leave the cookie at its start, because the loop
    // below goes on with the same cookie and still expects "L" first.
    EXPECT_EQ(d.GetValueLines(cookie, label, value, unit, 0, 0), 0);
    d.SetOwnerStatus(VRQ_OK);
    std::vector<std::string> labels;
    while (d.GetValueLines(cookie, label, value, unit, 0, 0))
        labels.push_back(label.c_str());
    EXPECT_EQ(labels, (std::vector<std::string>{"L", "Dh", "", "r", "Tl", "Zeta"}));
}

// The value is identified by its address. A proposal overwrites the 20 with 15 and marks it as set
// by the program; an edit changes only the state to user input, so later code can tell the two
// apart.
TEST_F(CVerbLuftTest, TemperatureProposalAndEdit) {
    CVerbLuft d = MakeDuct();
    d.m_TL.SetValue(20.0);
    d.SetProposal(&d.m_TL);
    EXPECT_DOUBLE_EQ(d.m_TL.GetValue(), 15.0);
    EXPECT_EQ(d.m_TL.GetState(), WS_PROGRAMM);
    EXPECT_EQ(d.OnValueEdited(&d.m_TL), 1);
    EXPECT_EQ(d.m_TL.GetState(), WS_EINGABE);
}

} // namespace

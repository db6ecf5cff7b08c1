/*
 * Checks how a CHosenSt turns an incoming flue gas state into an outgoing one and a result record
 * for each run. The fixture wires the component to a CAufBauE with a fixed air pressure and a
 * neighbour area of 0.04, and Zustand supplies the states passed to Calculate. The tests follow
 * the numbers through a calculation, then the handling of runs by index, the display lines and
 * copies, and finally the stored bytes. Records build up in call order, so later expectations in a
 * test depend on the calls before them.
 */
#include <gtest/gtest.h>

#include <array>

#include "components/CHosenSt.h"
#include "components/ComponentTestSupport.h"
#include "model/CAufBauE.h"
#include "platform/mfc/Exceptions.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CHosenStTest : public testing::Test {
protected:
    // Runs after all members exist, so the pointers to aufbau can be handed out here. The height
    // is set before CalcAirPressure, and the densities expected below rest on the resulting 97000
    // Pa.
    CHosenStTest() {
        aufbau.GetGrunddaten().m_GeoH.SetValue(0.0);
        aufbau.GetGrunddaten().CalcAirPressure(); // 97000 Pa
        doc.m_pAufbau = &aufbau;
        hose.SetAufBauE(&aufbau);
        hose.SetNeighbourArea(0.04);
    }
    // 0.03 kg/s at 126.85 °C (400 K) with R 300 through an incoming area A1.
    static CAbgasZustand Zustand(double a1, double mG = 0.03) {
        // The two temperatures differ on purpose: 126.85 must reappear as m_dTw and 110.0 as
        // m_dTwb, so a mix-up would show. The three pressure sums differ for the same reason.
        CAbgasZustand s;
        s.m_dMassenstrom1 = mG;
        s.m_Druck.m_dT = 126.85;
        s.m_Druck.m_dR = 300.0;
        s.m_Temp.m_dT = 110.0;
        s.m_dFlaeche = a1;
        s.m_dDruck[DS_SUMME_VERB] = 5.0;
        s.m_dDruck[DS_SUMME_GESAMT] = 7.0;
        s.m_dDruck[DS_SUMME_LUFT] = 1.0;
        return s;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    // Members are built in this order and destroyed in reverse: doc has to stand before scope,
    // which takes its address and must end before doc does.
    CTestComponentDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CAufBauE aufbau;
    CHosenSt hose;
};

TEST_F(CHosenStTest, WideningLossByHand) {
    const CAbgasZustand in = Zustand(0.04);
    // Run -1 on an empty component creates record 0.
    const CAbgasZustand *out = hose.Calculate(&in, 1, -1, nullptr, 0);
    // half of A1 (0.02 m²) widens into A2 (0.04 m²): zeta of the sharp widening at r = 0.5 is
    // 0.3; rho = 97000 / 300 / 400; w = 0.03 / 0.04 / rho; Pr = 0.3 · 1.5 · rho · w² / 2
    const CHosenErgebnis &r = *hose.GetErgebnisse()[0];
    EXPECT_DOUBLE_EQ(r.m_dRho, 97000.0 / 300.0 / 400.0);
    EXPECT_NEAR(r.m_dW, 0.92783505, 1e-8);
    EXPECT_NEAR(r.m_dPr, 0.15657216, 1e-8);
    EXPECT_DOUBLE_EQ(hose.m_Zeta.GetValue(), 0.3);
    // Half of the incoming 0.03 kg/s: the mass flow is split just like the area.
    EXPECT_EQ(r.m_dM, 0.015);
    EXPECT_EQ(r.m_dTw, 126.85);
    EXPECT_EQ(r.m_dTwb, 110.0);
    // the loss is added to the pressure handed on; the record shows it less the air pressures
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_VERB], 5.15657216, 1e-8);
    // 5.15657216 less the air sum of 1.0. The outgoing state itself keeps the air sum unchanged,
    // while the total sum is reset to 0.
    EXPECT_NEAR(r.m_dPw, 4.15657216, 1e-8);
    EXPECT_EQ(out->m_dMassenstrom1, 0.015);
    EXPECT_EQ(out->m_dFlaeche, 0.04);
    EXPECT_EQ(out->m_dDruck[DS_DH], 0.226); // √(4 · 0.04 / π) to 1/1000
    EXPECT_EQ(hose.m_Dhw.GetValue(), 0.226);
    EXPECT_EQ(out->m_dDruck[DS_SUMME_GESAMT], 0.0);
    EXPECT_EQ(out->m_dDruck[DS_SUMME_LUFT], 1.0);
    EXPECT_EQ(hose.m_A1.GetValue(), 0.04);
    EXPECT_EQ(hose.GetArea(), -1.0);

    // A2 at most half of A1: no loss, and the record keeps its values
    const CAbgasZustand wide = Zustand(0.08);
    // Half of 0.08 is exactly 0.04, so this is the boundary case. Pw is then 5.0 - 1.0 = 4.0, and
    // m_Zeta still shows the 0.3 of the previous run because no new loss coefficient was set.
    out = hose.Calculate(&wide, 1, 1, nullptr, 0);
    const CHosenErgebnis &r1 = *hose.GetErgebnisse()[1];
    EXPECT_EQ(out->m_dDruck[DS_SUMME_VERB], 5.0);
    EXPECT_EQ(r1.m_dPw, 4.0);
    EXPECT_EQ(r1.m_dPr, 0.0);
    EXPECT_DOUBLE_EQ(hose.m_Zeta.GetValue(), 0.3);

    // an incoming area of 0 has no finite widening
    const CAbgasZustand none = Zustand(0.0);
    // The id is set so that the exception text can be tied to this component: it consists of the
    // class name and both numbers.
    hose.SetId(2, 1);
    try {
        hose.Calculate(&none, 1, 2, nullptr, 0);
        FAIL() << "no exception";
    } catch (const CCalcExeption &e) {
        EXPECT_EQ(e.m_strText, "CHosenSt(2.1)");
    }
    // A missing incoming state is reported by the same exception type as an impossible area.
    EXPECT_THROW(hose.Calculate(nullptr, 1, 2, nullptr, 0), CCalcExeption);
}

TEST_F(CHosenStTest, RunsSketchInformationAndCopies) {
    for (int run : {-1, 1, 2}) {
        // The mass flow marks each run: 0.01, 0.03 and 0.04 kg/s, halved to 0.005, 0.015 and 0.02
        // in the records. This shows below which record survives a deletion.
        const CAbgasZustand in = Zustand(0.04, 0.01 * (run + 2));
        hose.Calculate(&in, 1, static_cast<short>(run), nullptr, 0);
    }
    EXPECT_EQ(hose.GetLastRun(), 2);
    // Deleting does not keep the order: the 0.02 record moves from index 2 to 0, and the 0.015
    // record stays at index 1 until DeleteLastCase removes it.
    hose.DeleteCase(0);
    EXPECT_EQ(hose.GetLastRun(), 1);
    EXPECT_DOUBLE_EQ(hose.GetErgebnisse()[0]->m_dM, 0.02); // the last run took its place
    hose.DeleteLastCase();
    EXPECT_EQ(hose.GetErgebnisse().GetSize(), 1);
    const CAbgasZustand in = Zustand(0.04);
    // Run 0 overwrites the one remaining record instead of adding another, so the lines below show
    // 0.03 / 2 kg/s = 15.00 g/s.
    hose.Calculate(&in, 1, 0, nullptr, 0); // the current run once more

    aufbau.m_Druck.SetValue(1);
    std::vector<std::array<CString, 3>> got;
    int cookie = 0;
    CString label, value, unit;
    // The cookie carries the position between calls, and a return of 0 ends the listing.
    while (hose.GetValueLines(cookie, label, value, unit, 0, 0))
        got.push_back({label, value, unit});
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0][0], "");
    EXPECT_EQ(got[1][0], "m");
    EXPECT_EQ(got[1][1], "15.00");
    EXPECT_EQ(got[1][2], "g/s");
    EXPECT_EQ(got[3][1], "110.00");
    EXPECT_EQ(got[4][0], "Pwo"); // positive pressure: the sign turned
    EXPECT_EQ(got[4][1], "-4.16");
    EXPECT_EQ(got[5][1], "0.23");
    EXPECT_EQ(got[6][0], "Pr");
    aufbau.m_Druck.SetValue(0);
    // Starting at cookie 4 fetches the pressure line directly, without walking through the earlier
    // ones.
    cookie = 4;
    hose.GetValueLines(cookie, label, value, unit, 0, 0);
    EXPECT_EQ(label, "Pw");
    EXPECT_EQ(value, "4.16");
    cookie = 0;
    EXPECT_EQ(hose.GetValueLines(cookie, label, value, unit, 1, 0), 0); // no such run
    EXPECT_EQ(hose.GetValueLines(cookie, label, value, unit, 0, 1), 0);

    CHosenSt copy;
    copy.CopyFrom(hose);
    EXPECT_EQ(copy.GetLastRun(), 0);
    ASSERT_EQ(copy.GetErgebnisse().GetSize(), 1);
    // Different pointers with equal values: the copy owns its own records, so deleting or
    // recalculating runs in one leaves the other alone.
    EXPECT_NE(copy.GetErgebnisse()[0], hose.GetErgebnisse()[0]);
    EXPECT_EQ(copy.GetErgebnisse()[0]->m_dPr, hose.GetErgebnisse()[0]->m_dPr);
    EXPECT_EQ(copy.m_Dhw.GetValue(), 0.226);
    // The old text must be gone afterwards, even though there is nothing to report.
    CString messages = "alt";
    EXPECT_EQ(copy.CheckLimits(&messages, nullptr), 0);
    EXPECT_TRUE(messages.IsEmpty());
    EXPECT_EQ(GetModulKind(&copy), MK_KEINE);
}

TEST_F(CHosenStTest, FileRecordByteExact) {
    const CAbgasZustand in = Zustand(0.04);
    hose.Calculate(&in, 1, -1, nullptr, 0);
    hose.Calculate(&in, 1, 1, nullptr, 0);
    const CHosenErgebnis &r = *hose.GetErgebnisse()[1];
    HandArchive expected;
    // Layout: four value objects, then the index of the last run, then one block of seven plain
    // doubles per record. An index of 1 therefore announces two records. Both runs had the same
    // input, so r serves for both blocks.
    expected.Double(0.04).Double(0.04).Double(0.226).Double(hose.m_Zeta.GetValue()).I32(1);
    for (int i = 0; i < 2; ++i)
        expected.F64(r.m_dM).F64(r.m_dTw).F64(r.m_dTwb).F64(r.m_dPw).F64(r.m_dRho).F64(r.m_dW).F64(r.m_dPr);
    const auto bytes = StoreObject(hose);
    EXPECT_EQ(bytes, expected.Bytes());

    CHosenSt back;
    const CAbgasZustand other = Zustand(0.04);
    back.SetAufBauE(&aufbau);
    back.SetNeighbourArea(0.04);
    back.Calculate(&other, 1, -1, nullptr, 0); // read records replace the old ones
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    EXPECT_EQ(back.GetLastRun(), 1);
    EXPECT_EQ(back.GetErgebnisse().GetSize(), 2);
    EXPECT_EQ(StoreObject(back), bytes);

    HandArchive empty;
    // An index of -1 means no records follow.
    empty.Doubles(4, 0.0).I32(-1);
    CHosenSt none;
    EXPECT_EQ(LoadObject(none, empty.Bytes(), 10), 0u);
    EXPECT_EQ(none.GetLastRun(), -1);
    EXPECT_TRUE(none.GetErgebnisse().IsEmpty());

    // -2 lies below the empty mark -1, and 40000 exceeds 32767, the largest run number that fits
    // the short passed to Calculate. Either must be refused before any record is read.
    for (int n : {-2, 40000}) {
        HandArchive bad;
        bad.Doubles(4, 0.0).I32(n);
        CHosenSt target;
        EXPECT_THROW(LoadObject(target, bad.Bytes()), CArchiveException) << n;
    }
}

} // namespace

// A secondary-air device in the shipped single-occupancy example (gas boiler, connecting piece
// rising into the chimney, room-air dependent, draught operation), set in the make-up at the
// chimney above the connecting piece's entry. The figures by hand from the runs:
// - The connecting piece between the boiler and the device adds draught: P_FV = -6.48 Pa at
//   full and -5.00 Pa at part load in the runs of the largest draught, so the appliance's limit
//   L reaches the device as L - 6.48 / L - 5.00 Pa, and the boiler gets what the device holds
//   there plus 6.48 / 5.00 Pa.
// - The boiler needs 15.86 / 12.14 Pa at the device in the normal runs: 16.03 / 12.18 Pa for
//   itself and the connecting piece, less what its flue gas gains as it slows down from the
//   piece (0.013273 m²) into the chimney's area (0.015394 m²) at the junction, where the
//   section behind starts: 0.38756 (1.2889² - (1.2889 * 0.8622)²) = 0.17 Pa at full load (rho
//   0.77511 kg/m³, w 1.2889 m/s at the piece's outlet), 0.04 Pa at part load. A device set
//   lower opens there (it must not take the boiler's draught), in every run of its load.
// - What the device holds is its whole P_NL: its characteristic a0' + a1 m + a2 m² from that
//   set pressure and the junction's own loss (zeta + 1) S_E rho w² / 2.
// - Without a device the chimney draws 34.55 / 32.35 Pa in those runs, 38.03 / 34.35 Pa at the
//   boiler; in the normal runs about 23.4 Pa at the device.
#include <gtest/gtest.h>

#include <vector>

#include "../document/DocumentTestSupport.h"
#include "DeviceRunRecords.h"
#include "ResultDump.h"
#include "ShippedTables.h"
#include "calc/CMassnahmenText.h"
#include "calc/CSingleCalculation.h"
#include "components/CNebWerte.h"
#include "components/CNebenLuft.h"

namespace {

constexpr int kOhneGruppe = 6;     // the characteristic entered freely
constexpr double kPfvVoll = -6.48; // the connecting piece in the largest-draught runs
constexpr double kPfvTeil = -5.00;

struct Device {
    int group; // 0-5: groups 1-6, 6: free characteristic a1, a2
    double a0;
    int ort = 4;                   // where the make-up places it
    bool roomSealed = false;       // the make-up's combustion air
    double a1 = 48.0, a2 = 1260.0; // the free characteristic: group 6's unless given
};

// The device texts' advice of a flatter characteristic, which a device of the flattest has not.
CString WithoutFlatterGroup(CString text) {
    text.Replace("Nebenluftvorrichtung einer höheren Gruppe (flachere Kennlinie) wählen, ", "");
    return text;
}

// The example with the device and the boiler's largest draught L at full and part load (L < 0:
// not ticked), calculated.
void Calculate(orvtest::OpenedExample &e, Device d, double limit, double limitTeil, CSingleCalcData &data) {
    COrvalinDoc &doc = e.doc;
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_PuMaxFlag.SetValue(limit >= 0.0 ? 1 : 0);
    w.m_PuMax.SetValue(limit);
    w.m_PuMax_TL.SetValue(limitTeil);
    doc.AufBauE().m_Zuluft.SetValue(d.roomSealed ? 1 : 0);
    doc.AufBauE().m_Nebenluft.SetValue(1);
    doc.AufBauE().m_NebenluftOrt.SetValue(d.ort);
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(d.group);
    nl.OnValueEdited(&nl.m_NLGruppe);
    if (d.group == kOhneGruppe) {
        nl.m_a1.SetValue(d.a1);
        nl.m_a2.SetValue(d.a2);
    }
    nl.m_a0.SetValue(d.a0);
    nl.SetOwnerStatus(VRQ_OK);
    doc.BuildSingleStructure();
    CSingleCalculation(doc, data).CalculateSingle();
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
}

void Calculate(orvtest::OpenedExample &e, Device d, double limit, CSingleCalcData &data) {
    Calculate(e, d, limit, limit, data);
}

const auto Record = orvtest::RunRecord;
const auto Set = orvtest::DeviceSet;

// The example's boiler made atmospheric ("Erdgas o. Gebläse"), which has a draught diverter, and
// its largest draught ticked at the limit for both loads.
void WithDraughtDiverter(CWaerme &w, double limit) {
    w.m_Brst.SetValue(1);
    w.CalcDerivedValues();
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(limit);
    w.m_PuMax_TL.SetValue(limit);
}

} // namespace

// The device opens at one set pressure in every run, the normal and the largest draught of both
// loads alike: a0, or where the boiler needs more at the device in a normal run (15.86 Pa at
// full, 12.14 Pa at part load), the greater need. The balance finds its flow there, and the
// boiler gets what the device holds less the connecting piece, judged against its limit. The
// draught of the air it takes in counts once, room-air dependent or room-sealed. A device set
// as its maker would set it passes where the boiler tolerates what it gets; one set above the
// boiler's limit fails, and so does a boiler whose part-load limit the device's one setting
// exceeds.
TEST(SecondaryAirDevice, OpensAtOneSettingInEveryRunAndTheBoilerIsJudgedOnWhatItGets) {
    const struct {
        const char *name;
        Device device;
        double limit, limitTeil;
        bool opensInNormalRuns;
        double pset; // the set pressure of every run with the device
        bool met;
    } cases[] = {
        // group 6 at a0 17: above the boiler's need at both loads
        {"a0 17 group 6, 30 Pa", {kOhneGruppe, 17.0}, 30.0, 30.0, true, 17.0, true},
        // room-sealed, the boiler takes its air from outside: against its intake it gets what
        // the device holds, the room's draught, the connecting piece and the flue gas's gain
        // into the chimney's area. Only the device's air crosses the room: 12.25 g/s against
        // 13.26 g/s of flue gas give 3 (12.25 / 0.9 / 13.26)^1.5 = 3.12 Pa, so 19.73 + 3.12 +
        // 6.48 + 0.17 = 29.50 Pa at full load; 7.71 g/s against 6.84 g/s give 4.20 Pa, so 18.11 +
        // 4.20 + 5.00 + 0.04 = 27.35 Pa at part load (below)
        {"a0 17 group 6, 29 Pa, room-sealed", {kOhneGruppe, 17.0, 4, true}, 29.0, 29.0, true, 17.0, false},
        {"a0 17 group 6, 30 Pa, room-sealed", {kOhneGruppe, 17.0, 4, true}, 30.0, 30.0, true, 17.0, true},
        // the catalogue's device: group 1, a0 10 below the boiler's need; at part load the
        // boiler gets 24.70 Pa (below)
        {"catalogue's device, 32 Pa", {0, 10.0}, 32.0, 32.0, true, 15.86, true},
        {"catalogue's device, 29 Pa", {0, 10.0}, 29.0, 29.0, true, 15.86, false},
        // group 6 at a0 10 opens at 15.86 Pa at part load as well, where the boiler tolerates
        // 20 Pa: it gets 21.63 Pa (below)
        {"a0 10 group 6, 25 / 20 Pa", {5, 10.0}, 25.0, 20.0, true, 15.86, false},
        // set above what the boiler tolerates at the device (30 - 6.48 = 23.52): shut in the
        // normal runs (the chimney draws about 23.4 Pa there), open only where the draught
        // grows, and the boiler gets 28 Pa and more plus 6.48: too much
        {"a0 28 group 6, 30 Pa", {kOhneGruppe, 28.0}, 30.0, 30.0, false, 28.0, false},
        // between the two: shut in the normal runs, open in the largest draught, and the boiler
        // gets 25 Pa and a little more plus 6.48 / 5.00, under its 33 Pa
        {"a0 25 group 6, 33 Pa", {kOhneGruppe, 25.0}, 33.0, 33.0, false, 25.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CSingleCalcData data;
        Calculate(e, c.device, c.limit, c.limitTeil, data);
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
        const CNebenLuft &nl = doc.NebenLuft();
        auto ownSupply = [&](int code, double room) {
            return c.device.roomSealed ? Record(doc, code)->m_PB : room;
        };
        for (auto [load, limit, pfv] : {std::tuple<int, double, double>{LF_VOLLLAST, c.limit, kPfvVoll},
                                        {LF_TEILLAST, c.limitTeil, kPfvTeil}}) {
            SCOPED_TRACE(load);
            // the normal run with the device: there where it opens, judged without it where not
            const CErgebnis *normal = Record(doc, load | LF_NEBENLUFT);
            EXPECT_EQ(normal != nullptr, c.opensInNormalRuns);
            if (normal) {
                const CNebWerte *set = Set(doc, load | LF_NEBENLUFT);
                ASSERT_TRUE(set);
                EXPECT_NEAR(set->m_dPset, c.pset, 0.01);
                EXPECT_TRUE(normal->m_Bedingung[BED_DRUCK]);
                // balanced on what the device and the air it takes in need, the air once; the
                // supply of a room-air dependent boiler is that room's, a room-sealed boiler's
                // its own, as without the device
                EXPECT_NEAR(normal->m_Pze, set->m_dPNL + set->m_dPL, 0.01);
                EXPECT_NEAR(normal->m_PB, ownSupply(load, set->m_dPL), 1e-9);
                EXPECT_GT(set->m_dPL, 1.0);
            } else {
                ASSERT_TRUE(Record(doc, load));
                EXPECT_TRUE(Record(doc, load)->m_Bedingung[BED_DRUCK]) << "judged as without the device";
            }
            // the largest draught: the device at the same set pressure, never the limit's
            const CErgebnis *max = Record(doc, load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
            const CNebWerte *set = Set(doc, load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
            ASSERT_TRUE(max && set);
            EXPECT_NEAR(set->m_dPset, c.pset, 0.01);
            ASSERT_GT(set->m_dMNL, 0.0);
            // what it holds: its characteristic and the junction's loss, each of them there
            const double m = set->m_dMNL;
            const double characteristic = c.pset + nl.m_a1.GetValue() * m + nl.m_a2.GetValue() * m * m;
            const double junction = (set->m_dZeta + 1.0) * set->m_dRho * set->m_dW * set->m_dW / 2.0;
            EXPECT_GT(junction, 0.01);
            EXPECT_NEAR(set->m_dPNL, characteristic + junction, 0.01);
            // the chimney's draught at the inlet is what the device and the supply air need:
            // the room's draught counts once, inside the device's case
            EXPECT_NEAR(max->m_Pz, set->m_dPNL + set->m_dPL, 0.01);
            EXPECT_NEAR(max->m_PB, ownSupply(load | LF_MAX_UNTERDRUCK, set->m_dPL), 1e-9);
            // the boiler gets P_NL - P_FV against the room, and what its flue gas gains by
            // slowing down from the connecting piece (0.13 m) into the chimney (0.14 m) at the
            // junction; a room-sealed one gets the room's draught on top against its own intake,
            // less what its own supply needs; the margin is its limit less that
            const double gain = orvtest::GainIntoChimney(doc, load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
            EXPECT_NEAR(gain, load == LF_VOLLLAST ? 0.17 : 0.04, 0.005);
            const double boiler =
                set->m_dPNL - pfv + gain + (c.device.roomSealed ? set->m_dPL - max->m_PB : 0.0);
            EXPECT_NEAR(max->m_Pze - max->m_Pz, limit - boiler, 0.02);
            EXPECT_EQ(max->m_Bedingung[BED_MAXZUG] != 0, boiler <= limit + 0.005);
            // the run without the device is not what is judged
            EXPECT_EQ(doc.SKopf().JudgedRecordIndex(load | LF_MAX_UNTERDRUCK),
                      doc.SKopf().FindErgebnis(load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK));
        }
    }
}

// Where the boiler needs more at the device at part load than at full load (its part-load
// "Förderdruck" raised by 8 Pa, so the need at the device rises from 12.14 to 20.14 Pa, above
// the full load's 15.86), that need is the device's one setting, at full load too.
TEST(SecondaryAirDevice, TheGreaterNeedOfEitherLoadIsTheSettingOfBoth) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    CWaerme &w = *e.doc.Waerme().GetAt(0);
    w.m_Pw_TL.SetValue(w.m_Pw_TL.GetValue() + 8.0);
    w.OnValueEdited(&w.m_Pw_TL);
    CSingleCalcData data;
    Calculate(e, {0, 10.0}, 30.0, data);
    ASSERT_TRUE(e.doc.IsCalculated());
    // (the chimney reaches that setting only in the largest draught)
    for (int code :
         {LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK, LF_TEILLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK}) {
        const CNebWerte *set = Set(e.doc, code);
        ASSERT_TRUE(set) << code;
        EXPECT_NEAR(set->m_dPset, 12.14 + 8.0, 0.01) << code;
    }
}

// The boiler's draught by hand from the balanced flows (the characteristics' terms each above
// zero; the junction's loss from the run). The flue gas slows down from the connecting piece
// (0.013273 m²) into the chimney's area (0.015394 m²) at the junction and keeps that gain:
// rho / 2 (w² - (w 0.013273 / 0.015394)²) = 0.38334 (1.3030² - 1.1235²) = 0.17 Pa at full load
// (rho 0.76668 kg/m³, w 1.3030 m/s at the piece's outlet), 0.39536 (0.6517² - 0.5619²) =
// 0.04 Pa at part load.
// - a0 17 / group 6, full load, m 8.675 g/s: 17 + 48 * 0.008675 + 1260 * 0.008675² = 17.51 Pa,
//   with the junction 18.78 Pa, the boiler 18.78 + 6.48 + 0.17 = 25.43 Pa < 30.
// - a0 28, full load, m 1.869 g/s: 28 + 0.090 + 0.004 = 28.09, with the junction 28.35 Pa, the
//   boiler 35.00 Pa > 30, 5.00 Pa too much.
// - a0 10 / group 6 opens at the full load's need of 15.86 Pa at part load too: m 5.470 g/s,
//   15.862 + 0.263 + 0.038 = 16.16, with the junction 16.59 Pa, the boiler 16.59 + 5.00 + 0.04 =
//   21.63 Pa > 20, 1.63 Pa too much (at the part load's own 12.14 Pa it let in more air and
//   passed).
// - the catalogue's device (group 1, a1 400, a2 120000) likewise at part load: m 3.987 g/s,
//   15.862 + 1.595 + 1.908 = 19.36, with the junction 19.65 Pa, the boiler 24.70 Pa < 32.
// The balanced flows are those where the chimney section behind the device starts from the
// joined flow's dynamic pressure at its own area (the junction charged it).
TEST(SecondaryAirDevice, TheBoilersDraughtAtTheLargestDraughtByHand) {
    const struct {
        Device device;
        double limit, limitTeil;
        int load;
        double mNL, margin;
    } cases[] = {{{kOhneGruppe, 17.0}, 30.0, 30.0, LF_VOLLLAST, 0.008675, 30.0 - 25.43},
                 {{kOhneGruppe, 28.0}, 30.0, 30.0, LF_VOLLLAST, 0.001869, -5.00},
                 {{5, 10.0}, 25.0, 20.0, LF_TEILLAST, 0.005470, 20.0 - 21.63},
                 {{0, 10.0}, 32.0, 32.0, LF_TEILLAST, 0.003987, 32.0 - 24.70}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device.a0);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        CSingleCalcData data;
        Calculate(e, c.device, c.limit, c.limitTeil, data);
        const CErgebnis *max = Record(e.doc, c.load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
        const CNebWerte *set = Set(e.doc, c.load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
        ASSERT_TRUE(max && set);
        EXPECT_NEAR(set->m_dMNL, c.mNL, 2e-6);
        EXPECT_NEAR(max->m_Pze - max->m_Pz, c.margin, 0.01);
        EXPECT_EQ(e.doc.SKopf().AllConditionsMet() != 0, c.margin >= 0.0);
    }
}

// A device that never lets air in (the chimney's draught at it stays below its set pressure)
// changes nothing: each run is judged as without it, also the largest draught, and the text
// says that it opened in no run. Set at 25 Pa it stays shut in the normal runs (about 23.4 Pa
// there); with the boiler's limit at 99 Pa, or not ticked, the installation passes as without
// it. A device that opens only in the largest draught leaves the normal runs to the runs
// without it (a0 28, above).
TEST(SecondaryAirDevice, AShutDeviceLeavesEveryRunToTheRunWithoutIt) {
    for (double limit : {99.0, -1.0}) {
        SCOPED_TRACE(limit);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CSingleCalcData data;
        Calculate(e, {kOhneGruppe, 25.0}, limit, data);
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.SKopf().AllConditionsMet(), 1);
        for (int k = 0; k < doc.SKopf().m_Ergebnisse.GetSize(); ++k)
            EXPECT_EQ(doc.SKopf().m_Ergebnisse.GetAt(k)->m_Lastfall & LF_NEBENLUFT, 0) << k;
        EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data), COrvalinDoc::GetInfoText(25));
    }
    // a device shut in the largest draught where the chimney draws too much: the boiler gets
    // the 38.03 Pa of the run without it, and the installation fails on it (text 30: the
    // device is set too high to open in time, its characteristic already group 6's, the
    // flattest; text 25: it opened in no run)
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CSingleCalcData data;
    Calculate(e, {kOhneGruppe, 34.0}, 36.0, data);
    ASSERT_TRUE(doc.IsCalculated());
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0);
    const CErgebnis *max = Record(doc, LF_VOLLLAST | LF_MAX_UNTERDRUCK);
    ASSERT_TRUE(max);
    EXPECT_EQ(Record(doc, LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK), nullptr);
    EXPECT_EQ(max->m_Bedingung[BED_MAXZUG], 0);
    EXPECT_NEAR(max->m_Pze - max->m_Pz, 36.0 - 38.03, 0.02);
    EXPECT_EQ(doc.SKopf().MainResultIndex(), doc.SKopf().FindErgebnis(LF_VOLLLAST));
    EXPECT_EQ(doc.SKopf().m_Ergebnisse.GetAt(doc.SKopf().MainResultIndex())->m_Bedingung[BED_MAXZUG], 0);
    EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data),
              WithoutFlatterGroup(COrvalinDoc::GetInfoText(30)) + COrvalinDoc::GetInfoText(25));
}

// The text after a failed largest draught with a device names the device's setting and its
// characteristic and the measures that lower what it holds, never the device it has; the
// catalogue no longer offers a device. A lower setting is advised only where the device opens
// at its own setting (a0 28, above the boiler's need of 16.03 Pa); where it opens at the
// boiler's need (the catalogue's device, a0 10) a lower setting would change nothing. The texts
// name the setting as the device's page does. A flatter characteristic is advised only where
// a group of one exists: not for group 6 (a1 48, a2 1260), the flattest, nor for a free
// characteristic as flat as it or one that rises less at first (a1 40, a2 2000), but for group 5
// (a1 74, a2 2800), group 1 and a free one that rises more steeply (a1 60).
TEST(SecondaryAirDevice, TheTextOfATooHighDeviceNamesItsSettingAndItsGroup) {
    const struct {
        const char *name;
        Device device;
        double limit;
        int text;
        bool lowerSetting, flatterGroup;
    } cases[] = {
        {"free as group 6, a0 28", {kOhneGruppe, 28.0}, 30.0, 30, true, false},
        {"free and steeper, a0 28", {kOhneGruppe, 28.0, 4, false, 60.0, 1260.0}, 30.0, 30, true, true},
        {"free, flatter at first, a0 28", {kOhneGruppe, 28.0, 4, false, 40.0, 2000.0}, 30.0, 30, true, false},
        {"group 5, a0 28", {4, 28.0}, 30.0, 30, true, true},
        {"catalogue's device, a0 10", {0, 10.0}, 29.0, 31, false, true},
        {"group 6, a0 10", {5, 10.0}, 21.0, 31, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        CSingleCalcData data;
        Calculate(e, c.device, c.limit, data);
        const CString text = CMassnahmenText::GetMassnahmenTextE(e.doc, data);
        const CString shipped = COrvalinDoc::GetInfoText(c.text);
        EXPECT_EQ(text, c.flatterGroup ? shipped : WithoutFlatterGroup(shipped));
        EXPECT_EQ(text.Find("min. Einstelldruck der Nebenluftvorrichtung verringern") != -1, c.lowerSetting)
            << text.c_str();
        EXPECT_EQ(text.Find("zu hoch eingestellt") != -1, c.lowerSetting) << text.c_str();
        EXPECT_EQ(text.Find("höheren Gruppe") != -1, c.flatterGroup) << text.c_str();
        EXPECT_NE(text.Find("Mögliche Maßnahmen: "), -1);
        for (const char *said : {"Querschnitt verkleinern"})
            EXPECT_NE(text.Find(said), -1) << said << "\n" << text.c_str();
        for (const char *wrong : {"einbauen", "Einstellwert",
                                  "öffnet erst, wenn der Unterdruck am Abgasstutzen den zulässigen erreicht"})
            EXPECT_EQ(text.Find(wrong), -1) << wrong << "\n" << text.c_str();
        ASSERT_TRUE(data.opti);
        EXPECT_EQ(data.opti->m_Flag[OPTI_NEBENLUFT], -1);
        EXPECT_FALSE(data.opti->m_bNebenluftGegenZug);
        // a text table of the user's own from before the second text still explains the failure
        const auto older = [](int n) { return n == 31 ? CString() : COrvalinDoc::GetInfoText(n); };
        const CString text30 = COrvalinDoc::GetInfoText(30);
        EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(e.doc, data, older),
                  c.flatterGroup ? text30 : WithoutFlatterGroup(text30));
    }
}

// A device right behind the boiler ("hinter Feuerstätte") sits between its outlet and the
// connecting piece: the flue gas still widens from the outlet (0.00503 m²) into the piece
// (0.01327 m²), "Übergang klein -> groß", in every run and in what the boiler needs at the
// device. So a device that stays shut leaves every figure of the runs the example has as the
// example has them, its verdict too: with the boiler's "Förderdruck" at 24 Pa the chimney's
// 22.23 Pa falls short of the 22.92 Pa needed at full load. One that opens leaves the runs
// without it alone as well: P_Z - P_Ze 2.61 / 4.52 Pa, as in the example.
TEST(SecondaryAirDevice, BehindTheBoilerTheOutletStillWidensIntoTheConnectingPiece) {
    const struct {
        double pw; // full load's "Förderdruck" (0: the example's)
        double a0, limit;
        bool opens;
        double surplusVoll, surplusTeil; // P_Z - P_Ze of the runs without the device
    } cases[] = {{24.0, 40.0, 99.0, false, 22.23 - 22.92, 4.52}, {0.0, 17.0, 30.0, true, 2.61, 4.52}};
    // what the runs of the example compare: the head's records, the boiler's and every section's
    auto runsOfTheExample = [](COrvalinDoc &doc) {
        std::vector<orvtest::ResultLine> kept;
        for (const auto &l : orvtest::DumpResults(doc))
            if ((l.key[0] == 'W' || l.key[0] == 'V' || l.key[0] == 'S' ||
                 (l.key[0] == 'E' && l.key.find('.') == 2 && l.key[1] <= '3')) &&
                l.key.find(".runden") == std::string::npos) // the walks of the last run
                kept.push_back(l);
        return kept;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a0);
        auto prepare = [&c](orvtest::OpenedExample &e) {
            CWaerme &w = *e.doc.Waerme().GetAt(0);
            if (c.pw > 0.0) {
                w.m_Pw.SetValue(c.pw);
                w.OnValueEdited(&w.m_Pw);
            }
        };
        orvtest::OpenedExample plain("Einzelbelegung-Gaskessel.ov1"), behind("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(plain.opened && behind.opened);
        prepare(plain);
        CWaerme &w = *plain.doc.Waerme().GetAt(0);
        w.m_PuMaxFlag.SetValue(1);
        w.m_PuMax.SetValue(c.limit);
        w.m_PuMax_TL.SetValue(c.limit);
        CSingleCalcData plainData;
        CSingleCalculation(plain.doc, plainData).CalculateSingle();
        ASSERT_TRUE(plain.doc.IsCalculated());

        prepare(behind);
        CSingleCalcData data;
        Calculate(behind, {kOhneGruppe, c.a0, 0}, c.limit, data);
        ASSERT_TRUE(behind.doc.IsCalculated());
        const CWaerme &boiler = *behind.doc.Waerme().GetAt(0);
        EXPECT_EQ(boiler.m_Zeta.m_KGModus.GetValue(), 0) << "the boiler's outlet keeps its widening";
        EXPECT_GT(boiler.m_ZetaStutzen.GetValue(), 0.3);
        for (auto [code, surplus] :
             {std::pair<int, double>{LF_VOLLLAST, c.surplusVoll}, {LF_TEILLAST, c.surplusTeil}}) {
            const CErgebnis *r = Record(behind.doc, code);
            ASSERT_TRUE(r);
            EXPECT_NEAR(r->m_Pz - r->m_Pze, surplus, 0.01) << code;
            EXPECT_EQ(Record(behind.doc, code | LF_NEBENLUFT) != nullptr, c.opens) << code;
        }
        if (!c.opens) {
            EXPECT_EQ(orvtest::Compare(runsOfTheExample(plain.doc), runsOfTheExample(behind.doc)), "");
            EXPECT_EQ(behind.doc.SKopf().AllConditionsMet(), 0);
            EXPECT_EQ(Record(behind.doc, LF_VOLLLAST)->m_Bedingung[BED_DRUCK], 0);
        }
    }
}

// The example's boiler made atmospheric ("Erdgas o. Gebläse" chosen on its page) has a draught
// diverter, whose air every run takes in as secondary air: each case is balanced with it and
// takes the place of the case without it, so only the runs 9, 137, 10 and 138 are left. With
// the boiler's largest draught ticked (30 Pa), those runs are the ones judged: the pane shows
// "P_Zemax - P_Zmax" under each load and the head's box beside the sketch its "Pzem - Pzm", at
// 0,00 Pa, since the diverter's air holds the draught at what the boiler needs.
TEST(SecondaryAirDevice, ADraughtDiverterLeavesItsRunsWithItsAirToBeJudged) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CWaerme &w = *doc.Waerme().GetAt(0);
    WithDraughtDiverter(w, 30.0);
    ASSERT_EQ(w.Brennstoff().nBrstNr, 1) << "not the atmospheric gas boiler";
    doc.SetModifiedFlag(true);
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    ASSERT_TRUE(doc.IsCalculated());
    std::vector<int> codes;
    for (const auto &r : doc.SKopf().m_Ergebnisse)
        codes.push_back(r->m_Lastfall);
    ASSERT_EQ(codes, (std::vector<int>{9, 137, 10, 138}));
    EXPECT_NE(doc.SKopf().AllConditionsMet(), 0);

    CString html;
    doc.SKopf().GetResultHtml(html);
    int rows = 0;
    for (int at = html.Find("Zemax"); at >= 0; at = html.Find("Zemax", at + 1))
        ++rows;
    EXPECT_EQ(rows, 2) << html.str();
    std::vector<CString> margins;
    int cookie = 0;
    CString label, value, unit;
    while (doc.SKopf().GetValueLines(cookie, label, value, unit, 0, 0))
        if (label.Find("Pzem") == 0)
            margins.push_back(value);
    EXPECT_EQ(margins, (std::vector<CString>{"0.00", "0.00"}));
}

// A boiler without a part load ("Teillast" not ticked) has the normal full-load run alone to tell
// its need at the device: the catalogue's device (group 1, a1 400, a2 120000, a0 10) opens at
// that need, 15.86 Pa, in the largest draught as well, never at the draught that reaches the
// device there (the limit less the connecting piece's 6.48 Pa). By hand, the largest draught at
// the balanced flow of 5.686 g/s: the characteristic 15.862 + 400 * 0.005686 + 120000 *
// 0.005686² = 15.862 + 2.274 + 3.880 = 22.016 Pa, the junction (1 - 0.1326) * 0.8436 * 1.4588² /
// 2 = 0.779 Pa, so the device holds 22.794 Pa and the boiler gets 22.794 + 6.48 + 0.17 = 29.44 Pa
// (0.17 Pa the flue gas's gain as it slows down from the connecting piece into the chimney):
// within a limit of 32 Pa, 0.44 Pa too much for one of 29 Pa. (Set at 32 - 6.48 = 25.52 Pa, the
// boiler would get those 25.52 + 6.48 = 32 Pa and the characteristic's terms on top: too much.)
TEST(SecondaryAirDevice, WithoutAPartLoadTheFullLoadsNeedIsTheSetting) {
    for (const double limit : {32.0, 29.0}) {
        SCOPED_TRACE(limit);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CWaerme &w = *doc.Waerme().GetAt(0);
        w.m_Teillast.SetValue(0);
        w.OnValueEdited(&w.m_Teillast);
        CSingleCalcData data;
        Calculate(e, {0, 10.0}, limit, data);
        ASSERT_TRUE(doc.IsCalculated());
        for (const auto &r : doc.SKopf().m_Ergebnisse)
            EXPECT_EQ(r->m_Lastfall & LF_TEILLAST, 0) << r->m_Lastfall;
        for (int code : {LF_VOLLLAST | LF_NEBENLUFT, LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK}) {
            const CNebWerte *set = Set(doc, code);
            ASSERT_TRUE(set) << code;
            EXPECT_NEAR(set->m_dPset, 15.86, 0.01) << code;
        }
        const CErgebnis *max = Record(doc, LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
        ASSERT_TRUE(max);
        EXPECT_NEAR(max->m_Pze - max->m_Pz, limit - 29.44, 0.02);
        EXPECT_EQ(max->m_Bedingung[BED_MAXZUG] != 0, limit > 29.44);
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, limit > 29.44);
    }
}

// The device keeps the setting its last calculation found (15.86 Pa above its a0 of 10 Pa) in
// the project, also after a save and a reopen. A calculation in which it takes no part (taken out
// of the make-up, or an exhaust-air opening or the boiler's draught diverter in its place)
// leaves it as it was: the setting it shows when it is taken back is that one, not its minimum.
TEST(SecondaryAirDevice, ACalculationWithoutTheDeviceLeavesItsSettingAsItWas) {
    enum Instead { kNone, kOpening, kDiverter };
    for (Instead instead : {kNone, kOpening, kDiverter}) {
        SCOPED_TRACE(instead);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        CSingleCalcData data;
        Calculate(e, {5, 10.0}, -1.0, data);
        ASSERT_NEAR(e.doc.NebenLuft().GetEinstellwert(), 15.86, 0.01);
        const std::string path = (e.folder.programFolder() / "Nebenluft.ov1").string();
        ASSERT_TRUE(e.doc.DoSave(path.c_str()));

        COrvalinDoc back;
        COrvalinDoc::CScope scope{back};
        ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
        std::vector<double> settings;
        for (const auto &set : back.NebenLuft().GetWerteOhneBeharrung())
            settings.push_back(set ? set->m_dPset : -1.0);
        ASSERT_FALSE(settings.empty());
        CAufBauE &a = back.AufBauE();
        a.m_Nebenluft.SetValue(0);
        if (instead == kOpening) {
            a.m_AbgasAbluft.SetValue(1);
            back.AbgasAbluft().SetOwnerStatus(VRQ_OK);
        }
        if (instead == kDiverter) {
            CWaerme &w = *back.Waerme().GetAt(0);
            w.m_Brst.SetValue(1);
            w.CalcDerivedValues();
        }
        back.BuildSingleStructure();
        CSingleCalcData again;
        CSingleCalculation(back, again).CalculateSingle();
        ASSERT_TRUE(back.IsCalculated());
        if (instead == kDiverter) {
            ASSERT_GT(back.Waerme().GetAt(0)->m_NebenLuft.GetWerteOhneBeharrung().GetSize(), 0);
        }
        std::vector<double> after;
        for (const auto &set : back.NebenLuft().GetWerteOhneBeharrung())
            after.push_back(set ? set->m_dPset : -1.0);
        EXPECT_EQ(after, settings);
        a.m_Nebenluft.SetValue(1);
        a.m_AbgasAbluft.SetValue(0);
        back.BuildSingleStructure();
        EXPECT_NEAR(back.NebenLuft().GetEinstellwert(), 15.86, 0.01);
    }
}

// The boiler's draught diverter, like an exhaust-air opening, lets air in only while the flue at
// its height lies below the room. It sits at the boiler's outlet, with nothing below it that draws:
// over the boiler's P_W (0 to 20.7 Pa) and its largest draught (1 to 30 Pa) what the boiler needs
// there, and tolerates there, is never below 0. So no run of it lets air in against an
// overpressure, and every run of the largest draught keeps the balance's verdict.
TEST(SecondaryAirDevice, ADraughtDiverterNeverLetsAirInAgainstAnOverpressure) {
    for (double pw : {0.0, 2.0, 5.0, 20.7}) {
        for (double limit : {1.0, 5.0, 30.0}) {
            SCOPED_TRACE(::testing::Message() << "P_W " << pw << ", limit " << limit);
            orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            CWaerme &w = *doc.Waerme().GetAt(0);
            WithDraughtDiverter(w, limit);
            w.m_Pw.SetValue(pw);
            w.m_Pw_TL.SetValue(pw * 16.19 / 20.70);
            CSingleCalcData data;
            CSingleCalculation(doc, data).CalculateSingle();
            ASSERT_TRUE(doc.IsCalculated());
            const CNebenLuft &diverter = w.m_NebenLuft;
            ASSERT_FALSE(diverter.IsAktiv());
            ASSERT_GT(diverter.GetWerteOhneBeharrung().GetSize(), 0);
            for (const auto &set : diverter.GetWerteOhneBeharrung()) {
                ASSERT_TRUE(set);
                EXPECT_GE(set->m_dPNL, 0.0) << set->m_nLastfall;
            }
            // the last run, part load at the largest draught: the limit and the outlet's loss
            EXPECT_GE(diverter.GetBedarfFall(), limit);
            EXPECT_EQ(diverter.GetReferenzDruck(), diverter.GetBedarfFall());
            for (int code : {LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK,
                             LF_TEILLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK}) {
                const CErgebnis *max = Record(doc, code);
                ASSERT_TRUE(max) << code;
                EXPECT_NEAR(max->m_Pze, max->m_Pz, 0.01) << code;
                EXPECT_NE(max->m_Bedingung[BED_MAXZUG], 0) << code;
            }
        }
    }
}

// Before the device notes what a room-sealed boiler needs at it, the calculation tells it what the
// boiler's own supply needs in the normal run of the same load: the P_B of that run's record
// (here 2.5 Pa at full and 1.0 Pa at part load). The room's draught comes only with the device's
// own air and takes nothing off: a need of 20 - 4 = 16 Pa at the device at full load sets it at
// 18.5 Pa, one of 15 - 4 = 11 Pa at part load at 12 Pa.
TEST(SecondaryAirDevice, TheDeviceLearnsARoomSealedBoilersOwnSupplyOfEachLoad) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CSingleCalcData data;
    Calculate(e, {5, 1.0, 4, true}, -1.0, data);
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_EQ(doc.AufRaum().m_Pl.GetValue(), 3.0);
    for (auto [load, supply] : {std::pair<int, double>{LF_VOLLLAST, 2.5}, {LF_TEILLAST, 1.0}}) {
        const int k = doc.SKopf().FindErgebnis(load);
        ASSERT_GE(k, 0) << load;
        doc.SKopf().m_Ergebnisse.GetAt(k)->m_PB = supply;
    }
    CNebenLuft &nl = doc.NebenLuft();
    // flue gas through the device's own area: it neither gains nor loses into the junction
    CAbgasZustand in;
    in.m_dMassenstrom1 = 0.013;
    in.m_dFlaeche = nl.GetFlaeche();
    in.m_Druck.m_dR = 290.0;
    in.m_Druck.m_dT = 140.0;
    nl.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    CSingleCalculation host(doc, data);
    for (auto [code, verb] : {std::pair<short, double>{LF_VOLLLAST, 20.0}, {LF_TEILLAST, 15.0}}) {
        host.NoteOwnSupply(code);
        in.m_dDruck[DS_SUMME_VERB] = verb;
        in.m_dDruck[DS_SUMME_SCHORN] = 4.0;
        nl.Calculate(&in, code, 0, nullptr, 0);
    }
    nl.KeepSettingInSets();
    EXPECT_DOUBLE_EQ(nl.GetEinstellwert(), 18.5);
    // the part load's own: with the full load's supply it would need 13.5 Pa, more than 12
    nl.Calculate(&in, LF_TEILLAST, -1, nullptr, 0);
    host.NoteOwnSupply(LF_TEILLAST);
    nl.Calculate(&in, LF_TEILLAST, 0, nullptr, 0);
    nl.KeepSettingInSets();
    EXPECT_DOUBLE_EQ(nl.GetEinstellwert(), 12.0);
}

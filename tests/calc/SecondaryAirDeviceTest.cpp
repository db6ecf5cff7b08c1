// A secondary-air device in the shipped single-occupancy example (gas boiler, connecting piece
// rising into the chimney, room-air dependent, draught operation), set in the make-up at the
// chimney above the connecting piece's entry. The figures by hand from the runs:
// - The connecting piece between the boiler and the device adds draught: P_FV = -6.48 Pa at
//   full and -5.00 Pa at part load in the runs of the largest draught, so the appliance's limit
//   L reaches the device as L - 6.48 / L - 5.00 Pa, and the boiler gets what the device holds
//   there plus 6.48 / 5.00 Pa.
// - The boiler needs 16.03 / 12.18 Pa at the device in the normal runs; a device set lower
//   opens there (it must not take the boiler's draught), in every run of its load.
// - What the device holds is its whole P_NL: its characteristic a0' + a1 m + a2 m² from that
//   set pressure and the junction's own loss (zeta + 1) S_E rho w² / 2.
// - Without a device the chimney draws 34.55 / 32.35 Pa in those runs, 38.03 / 34.35 Pa at the
//   boiler; in the normal runs about 23.4 Pa at the device.
#include <gtest/gtest.h>

#include <vector>

#include "../document/DocumentTestSupport.h"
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
    int group; // 0-5: groups 1-6, 6: free characteristic a1 48, a2 1260
    double a0;
};

// The example with the device and the boiler's largest draught L at both loads (L < 0: not
// ticked), calculated.
void Calculate(orvtest::OpenedExample &e, Device d, double limit, CSingleCalcData &data) {
    COrvalinDoc &doc = e.doc;
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_PuMaxFlag.SetValue(limit >= 0.0 ? 1 : 0);
    w.m_PuMax.SetValue(limit);
    w.m_PuMax_TL.SetValue(limit);
    doc.AufBauE().m_Nebenluft.SetValue(1);
    doc.AufBauE().m_NebenluftOrt.SetValue(4);
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(d.group);
    nl.OnValueEdited(&nl.m_NLGruppe);
    if (d.group == kOhneGruppe) {
        nl.m_a1.SetValue(48.0);
        nl.m_a2.SetValue(1260.0);
    }
    nl.m_a0.SetValue(d.a0);
    nl.SetOwnerStatus(VRQ_OK);
    doc.BuildSingleStructure();
    CSingleCalculation(doc, data).CalculateSingle();
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
}

const CErgebnis *Record(COrvalinDoc &doc, int code) {
    const int k = doc.SKopf().FindErgebnis(code);
    return k < 0 ? nullptr : doc.SKopf().m_Ergebnisse.GetAt(k);
}

const CNebWerte *Set(COrvalinDoc &doc, int code) {
    const int k = doc.SKopf().FindErgebnis(code);
    return k < 0 ? nullptr : doc.NebenLuft().GetWerteOhneBeharrung().GetAtOrNull(k);
}

} // namespace

// The device opens at one set pressure in every run of a load, the normal and the largest
// draught alike; the balance finds its flow there, and the boiler gets what the device holds
// less the connecting piece, judged against its limit. A device set as its maker would set it
// passes where the boiler tolerates what it gets; one set above the boiler's limit fails.
TEST(SecondaryAirDevice, OpensAtOneSettingInEveryRunAndTheBoilerIsJudgedOnWhatItGets) {
    const struct {
        const char *name;
        Device device;
        double limit;
        bool opensInNormalRuns;
        double psetVoll, psetTeil; // the set pressure of both runs of a load
        bool met;
    } cases[] = {
        // group 6 at a0 17: above the boiler's need at full (16.03) and part load (12.18)
        {"a0 17 group 6, 30 Pa", {kOhneGruppe, 17.0}, 30.0, true, 17.0, 17.0, true},
        // the catalogue's device: group 1, a0 10 below the boiler's need
        {"catalogue's device, 32 Pa", {0, 10.0}, 32.0, true, 16.03, 12.18, true},
        {"catalogue's device, 29 Pa", {0, 10.0}, 29.0, true, 16.03, 12.18, false},
        // set above what the boiler tolerates at the device (30 - 6.48 = 23.52): shut in the
        // normal runs (the chimney draws about 23.4 Pa there), open only where the draught
        // grows, and the boiler gets 28 Pa and more plus 6.48: too much
        {"a0 28 group 6, 30 Pa", {kOhneGruppe, 28.0}, 30.0, false, 28.0, 28.0, false},
        // between the two: shut in the normal runs, open in the largest draught, and the boiler
        // gets 25 Pa and a little more plus 6.48 / 5.00, under its 33 Pa
        {"a0 25 group 6, 33 Pa", {kOhneGruppe, 25.0}, 33.0, false, 25.0, 25.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CSingleCalcData data;
        Calculate(e, c.device, c.limit, data);
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
        const CNebenLuft &nl = doc.NebenLuft();
        for (auto [load, pset, pfv] : {std::tuple<int, double, double>{LF_VOLLLAST, c.psetVoll, kPfvVoll},
                                       {LF_TEILLAST, c.psetTeil, kPfvTeil}}) {
            SCOPED_TRACE(load);
            // the normal run with the device: there where it opens, judged without it where not
            const CErgebnis *normal = Record(doc, load | LF_NEBENLUFT);
            EXPECT_EQ(normal != nullptr, c.opensInNormalRuns);
            if (normal) {
                ASSERT_TRUE(Set(doc, load | LF_NEBENLUFT));
                EXPECT_NEAR(Set(doc, load | LF_NEBENLUFT)->m_dPset, pset, 0.01);
                EXPECT_TRUE(normal->m_Bedingung[BED_DRUCK]);
            } else {
                ASSERT_TRUE(Record(doc, load));
                EXPECT_TRUE(Record(doc, load)->m_Bedingung[BED_DRUCK]) << "judged as without the device";
            }
            // the largest draught: the device at the same set pressure, never the limit's
            const CErgebnis *max = Record(doc, load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
            const CNebWerte *set = Set(doc, load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
            ASSERT_TRUE(max && set);
            EXPECT_NEAR(set->m_dPset, pset, 0.01);
            ASSERT_GT(set->m_dMNL, 0.0);
            // what it holds: its characteristic and the junction's loss, each of them there
            const double m = set->m_dMNL;
            const double characteristic = pset + nl.m_a1.GetValue() * m + nl.m_a2.GetValue() * m * m;
            const double junction = (set->m_dZeta + 1.0) * set->m_dRho * set->m_dW * set->m_dW / 2.0;
            EXPECT_GT(junction, 0.01);
            EXPECT_NEAR(set->m_dPNL, characteristic + junction, 0.01);
            // the chimney's draught at the inlet is what the device and the supply air need:
            // the room's draught counts once, inside the device's case
            EXPECT_NEAR(max->m_Pz, set->m_dPNL + set->m_dPL, 0.01);
            EXPECT_NEAR(max->m_PB, set->m_dPL, 1e-9);
            // the boiler gets P_NL - P_FV; the margin is its limit less that
            const double boiler = set->m_dPNL - pfv;
            EXPECT_NEAR(max->m_Pze - max->m_Pz, c.limit - boiler, 0.02);
            EXPECT_EQ(max->m_Bedingung[BED_MAXZUG] != 0, boiler <= c.limit + 0.005);
            // the run without the device is not what is judged
            EXPECT_EQ(doc.SKopf().JudgedRecordIndex(load | LF_MAX_UNTERDRUCK),
                      doc.SKopf().FindErgebnis(load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK));
        }
    }
}

// The boiler's draught by hand for two of the cases above, from their balanced flows (the
// characteristics' terms each above zero): a0 17 / group 6 at full load m 8.939 g/s:
// 17 + 48 * 0.008939 + 1260 * 0.008939² = 17.53 Pa, with the junction 18.85 Pa, the boiler
// 25.33 Pa < 30; a0 28: m 1.997 g/s: 28 + 0.096 + 0.005 = 28.10, with the junction 28.37 Pa,
// the boiler 34.85 Pa > 30, 4.85 Pa too much.
TEST(SecondaryAirDevice, TheBoilersDraughtAtTheLargestDraughtByHand) {
    const struct {
        Device device;
        double limit, mNL, margin;
    } cases[] = {{{kOhneGruppe, 17.0}, 30.0, 0.008939, 30.0 - 25.33},
                 {{kOhneGruppe, 28.0}, 30.0, 0.001997, -4.85}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device.a0);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        CSingleCalcData data;
        Calculate(e, c.device, c.limit, data);
        const CErgebnis *max = Record(e.doc, LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
        const CNebWerte *set = Set(e.doc, LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK);
        ASSERT_TRUE(max && set);
        EXPECT_NEAR(set->m_dMNL, c.mNL, 2e-6);
        EXPECT_NEAR(max->m_Pze - max->m_Pz, c.margin, 0.01);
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
    // device is set too high to open in time; text 25: it opened in no run)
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
              COrvalinDoc::GetInfoText(30) + COrvalinDoc::GetInfoText(25));
}

// The text after a failed largest draught with a device names the device's setting and its
// characteristic and the measures that lower what it holds, never the device it has; the
// catalogue no longer offers a device.
TEST(SecondaryAirDevice, TheTextOfATooHighDeviceNamesItsSettingAndItsGroup) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    CSingleCalcData data;
    Calculate(e, {kOhneGruppe, 28.0}, 30.0, data);
    const CString text = CMassnahmenText::GetMassnahmenTextE(e.doc, data);
    EXPECT_EQ(text, COrvalinDoc::GetInfoText(30));
    for (const char *said : {"Einstellwert der Nebenluftvorrichtung verringern", "höheren Gruppe",
                             "zu hoch eingestellt", "Querschnitt verkleinern"})
        EXPECT_NE(text.Find(said), -1) << said << "\n" << text.c_str();
    for (const char *wrong :
         {"einbauen", "öffnet erst, wenn der Unterdruck am Abgasstutzen den zulässigen erreicht"})
        EXPECT_EQ(text.Find(wrong), -1) << wrong << "\n" << text.c_str();
    ASSERT_TRUE(data.opti);
    EXPECT_EQ(data.opti->m_Flag[OPTI_NEBENLUFT], -1);
    EXPECT_FALSE(data.opti->m_bNebenluftGegenZug);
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
    w.m_Brst.SetValue(1);
    w.CalcDerivedValues();
    ASSERT_EQ(w.Brennstoff().nBrstNr, 1) << "not the atmospheric gas boiler";
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(30.0);
    w.m_PuMax_TL.SetValue(30.0);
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

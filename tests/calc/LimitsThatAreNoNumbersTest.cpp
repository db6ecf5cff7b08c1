// An appliance's draught or largest draught that no calculation can take: a value that is no
// number (a damaged or hand-made file) or a largest draught below 0. The input check names it on
// the appliance's page before anything is calculated, in single and multiple occupancy, at full
// and part load, with an exhaust-air opening, a secondary-air device or the boiler's draught
// diverter; a file that holds such a value keeps its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "components/CNebenLuft.h"
#include "resources/StringTable.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

enum Place { kOpening, kDevice, kDiverter };

// The shipped example with the exhaust-air opening, the secondary-air device or the atmospheric
// boiler's draught diverter, every page complete; its largest draught ticked at 20 Pa.
void Prepare(orvtest::OpenedExample &e, Place place) {
    COrvalinDoc &doc = e.doc;
    CWaerme &w = *doc.Waerme().GetAt(0);
    CAufBauE &a = doc.AufBauE();
    if (place == kOpening)
        a.m_AbgasAbluft.SetValue(1);
    if (place == kDevice) {
        a.m_Nebenluft.SetValue(1);
        a.m_NebenluftOrt.SetValue(4);
    }
    if (place == kDiverter) {
        w.m_Brst.SetValue(1);
        w.CalcDerivedValues();
    }
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(20.0);
    w.m_PuMax_TL.SetValue(20.0);
    doc.BuildSingleStructure();
    doc.AbgasAbluft().SetOwnerStatus(VRQ_OK);
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(2);
    nl.OnValueEdited(&nl.m_NLGruppe);
    nl.m_a0.SetValue(5.0);
    nl.SetOwnerStatus(VRQ_OK);
}

// A value changed: the results are those of an earlier input, as after an entry on a page.
void Changed(COrvalinDoc &doc) {
    doc.SetBerechnet(false);
    g_BerechnungAktuell = 0;
}

CWDouble &Field(CWaerme &w, int id) {
    switch (id) {
    case 113:
        return w.m_Pw;
    case 117:
        return w.m_Pw_TL;
    case 1071:
        return w.m_PuMax;
    default:
        return w.m_PuMax_TL;
    }
}

// The check refused the project at appliance `index`: message 186, its page, nothing calculated,
// the page opening as one with errors and the field marked, its value as it was.
void ExpectNamed(orvtest::OpenedExample &e, int index, int id, double value) {
    COrvalinDoc &doc = e.doc;
    EXPECT_EQ(e.Page(), CHK_WAERME);
    EXPECT_EQ(doc.GetAktWrz(), index);
    ASSERT_EQ(e.env.ui.boxes.size(), 1u);
    EXPECT_EQ(e.env.ui.boxes[0].text, LoadStringId(186));
    EXPECT_FALSE(doc.IsCalculated());
    CWaerme &w = *doc.Waerme().GetAt(index);
    EXPECT_EQ(w.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Field(w, id).GetValue()), std::bit_cast<std::uint64_t>(value));
    // what the page shows: the field marked, its message in the prompt line
    CString messages;
    CIdList ids;
    EXPECT_NE(w.CheckLimits(&messages, &ids), 0);
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
    CString prompt;
    if (std::isfinite(value))
        EXPECT_EQ(w.GetValueText(prompt, id), "max. zulässiger Unterdruck:\t\t0.0 <= Pu Pa\r\n");
    else
        EXPECT_NE(messages.Find("Förderdruck"), -1) << messages.c_str();
}

} // namespace

// A draught (full or part load) or a largest draught that is no number, and a largest draught
// below 0, with each of the three ways air gets into the chimney. Beside each refusal stands its
// twin, which calculates: the largest draught 0, and a part-load value with the part load off.
TEST(LimitsThatAreNoNumbers, TheInputCheckNamesThemOnTheAppliancesPageBeforeAnyCalculation) {
    struct Row {
        int field;
        double value;
        bool partLoad;
        bool named;
    };
    const Row rows[] = {
        {113, kNaN, true, true},   {117, kNaN, true, true},    {113, kInf, false, true},
        {1071, kNaN, true, true},  {1072, kNaN, true, true},   {1071, -1.0, true, true},
        {1071, -5.0, false, true}, {1072, -5.0, true, true},   {1071, 0.0, true, false},
        {1072, 0.0, true, false},  {1072, -5.0, false, false}, {117, kNaN, false, false},
    };
    for (Place place : {kOpening, kDevice, kDiverter}) {
        for (const Row &r : rows) {
            SCOPED_TRACE(testing::Message() << "place " << place << ", field " << r.field << " = " << r.value
                                            << (r.partLoad ? ", part load" : ""));
            orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
            ASSERT_TRUE(e.opened);
            Prepare(e, place);
            CWaerme &w = *e.doc.Waerme().GetAt(0);
            w.m_Teillast.SetValue(r.partLoad ? 1 : 0);
            Field(w, r.field).SetValue(r.value);
            Changed(e.doc);
            const bool calculated = orvtest::CheckAndCalculate(e.doc);
            if (r.named) {
                EXPECT_FALSE(calculated);
                ExpectNamed(e, 0, r.field, r.value);
            } else {
                EXPECT_TRUE(calculated);
                EXPECT_TRUE(e.doc.IsCalculated());
                EXPECT_EQ(e.Page(), 0);
                EXPECT_EQ(w.GetOwnerStatus(), VRQ_OK);
                // a part-load limit not in use has no message for its prompt line either
                CString prompt;
                EXPECT_EQ(w.GetValueText(prompt, r.field), "");
            }
        }
    }
}

// An appliance entered with its overpressure (an overpressure make-up) has no largest draught to
// hold: a negative value there is not named, while the same value in a negative-pressure make-up
// is.
TEST(LimitsThatAreNoNumbers, ANegativeLargestDraughtOfAnOverpressureApplianceIsNotNamed) {
    for (int pwu : {0, 1}) {
        SCOPED_TRACE(pwu);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        CWaerme &w = *e.doc.Waerme().GetAt(0);
        w.m_PwuFlag = pwu;
        w.m_PuMaxFlag.SetValue(1);
        w.m_PuMax.SetValue(-5.0);
        EXPECT_EQ(w.CheckCalculationValues(nullptr, nullptr), pwu ? 0 : 1);
    }
}

// The appliances of a shared chimney have the same limits: the one that holds them is named.
TEST(LimitsThatAreNoNumbers, EachApplianceOfASharedChimneyIsNamed) {
    struct Row {
        int appliance, field;
        double value;
    };
    for (const Row &r : {Row{1, 113, kNaN}, Row{2, 1071, -1.0}, Row{0, 1072, kNaN}}) {
        SCOPED_TRACE(testing::Message() << "appliance " << r.appliance << ", field " << r.field);
        orvtest::OpenedExample e("Mehrfachbelegung-3-Feuerstaetten.ov3");
        ASSERT_TRUE(e.opened);
        ASSERT_GT(e.doc.Waerme().GetSize(), r.appliance);
        CWaerme &w = *e.doc.Waerme().GetAt(r.appliance);
        w.m_Teillast.SetValue(1);
        w.m_PuMaxFlag.SetValue(1);
        w.m_PuMax.SetValue(20.0);
        w.m_PuMax_TL.SetValue(20.0);
        Field(w, r.field).SetValue(r.value);
        Changed(e.doc);
        EXPECT_FALSE(orvtest::CheckAndCalculate(e.doc));
        ExpectNamed(e, r.appliance, r.field, r.value);
    }
}

// A hand-made file whose draught and largest draught are no numbers: the project opens with them
// as they are, the check names the draught, and the file keeps its bytes.
TEST(LimitsThatAreNoNumbers, AFileThatHoldsThemIsNamedAndKeepsItsBytes) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    Prepare(e, kOpening);
    CWaerme &w = *e.doc.Waerme().GetAt(0);
    ASSERT_EQ(w.GetOwnerStatus(), VRQ_OK);
    w.m_Pw.SetValue(kNaN);
    w.m_PuMax.SetValue(kNaN);
    Changed(e.doc);
    const std::string path = (e.folder.programFolder() / "Keine Zahl.ov1").string();
    ASSERT_TRUE(e.doc.DoSave(path.c_str()));
    auto bytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<char> saved = bytes();

    orvtest::OpenedExample back("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
    CWaerme &read = *back.doc.Waerme().GetAt(0);
    EXPECT_TRUE(std::isnan(read.m_Pw.GetValue()));
    EXPECT_TRUE(std::isnan(read.m_PuMax.GetValue()));
    EXPECT_EQ(read.GetOwnerStatus(), VRQ_OK) << "the file says the page was left complete";
    EXPECT_FALSE(orvtest::CheckAndCalculate(back.doc));
    ExpectNamed(back, 0, 113, kNaN);
    CIdList ids;
    read.CheckLimits(nullptr, &ids);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1071), ids.end());
    EXPECT_EQ(bytes(), saved);
}

// Zones of a hand-made file that do not fit their piece, in a piece the file says was left
// complete: a warm share above 100 %, shares that add up to more than 100 %, a zone below 0 %
// where the sum still fits, a warm zone longer than the piece where the zones are entered as lengths. The
// input check refuses them before anything is calculated, on the page of the connecting piece or of the
// chimney section, with the warm zone's field marked and its range in the prompt line, as the limit check
// names any zone out of range; the file keeps its bytes. Beside each stands its twin that fills the piece
// exactly, which calculates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "resources/StringTable.h"
#include "support/TestSupport.h"

// a namespace of its own: the test programs compile their files as one
namespace zones_not_fitting {

constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";
// the fields of the zones on the pages of pieces and sections
constexpr int kColdField = 1043, kOutdoorField = 1045, kWarmField = 4712;

struct Row {
    const char *name;
    bool section; // the lowest chimney section, else the connecting piece
    bool lengths; // the zones entered as lengths
    // the cold and the warm zone as the page shows them: the file's, and its twin's
    double cold, warm, goodCold, goodWarm;
    // the field the limit check marks: the warm zone's where it is out of its own range, else
    // the field it reports the zones' sum with (the piece's cold zone, the section's outdoor)
    int field;
    const char *range; // the upper end of the range the prompt line gives
    // the outdoor zone as the page shows it, the file's and its twin's (both 0: as shipped)
    double outdoor = 0.0, goodOutdoor = 0.0;
};

// The zones as a hand-made file holds them, each in both forms, the room taking what is left;
// the outdoor zone where the row gives one.
void PutZones(CRohr &r, bool lengths, double cold, double warm, const double *outdoor) {
    const double L = r.m_L.GetValue();
    const double toShare = lengths ? 100.0 / L : 1.0, toLength = lengths ? 1.0 : L / 100.0;
    r.m_LaengenEingabe = lengths ? 1 : 0;
    r.m_AnteilKalt.SetValue(cold * toShare);
    r.m_LKalt.SetValue(cold * toLength);
    r.m_AnteilWarm.SetValue(warm * toShare);
    r.m_LWarm.SetValue(warm * toLength);
    const double out = outdoor ? *outdoor : 0.0;
    if (outdoor) {
        r.m_AnteilFrei.SetValue(out * toShare);
        r.m_LFrei.SetValue(out * toLength);
        r.m_AnteilFrei.SetState(WS_EINGABE);
        r.m_LFrei.SetState(WS_EINGABE);
    }
    r.m_AnteilRaum.SetValue(std::max(0.0, 100.0 - (cold + warm + out) * toShare));
    r.m_LRaum.SetValue(std::max(0.0, L - (cold + warm + out) * toLength));
    for (CWDouble *v : {&r.m_AnteilKalt, &r.m_LKalt, &r.m_AnteilWarm, &r.m_LWarm})
        v->SetState(WS_EINGABE);
}

// The connecting piece is 1 m long, the lowest section 1.5 m.
constexpr Row kRows[] = {
    {"Verbindungsstück, Warmbereich über 100 %", false, false, 0.0, 100.5, 0.0, 100.0, kWarmField,
     "<= 100.0"},
    {"Abgasanlage, Warmbereich über 100 %", true, false, 0.0, 100.5, 0.0, 100.0, kWarmField, "<= 100.0"},
    {"Abgasanlage, Summe über 100 %", true, false, 60.0, 40.5, 60.0, 40.0, kOutdoorField, "<= 100.0"},
    {"Abgasanlage, Warmbereich unter 0 %", true, false, 50.0, -10.0, 50.0, 0.0, kWarmField, "<= 100.0"},
    {"Abgasanlage, Kaltbereich unter 0 %", true, false, -10.0, 50.0, 0.0, 50.0, kColdField, "<= 100.0"},
    // below 0 % alone, the zones' sum fitting
    {"Abgasanlage, Außenbereich unter 0 %", true, false, 50.0, 20.0, 50.0, 20.0, kOutdoorField, "<= 100.0",
     -10.0, 10.0},
    {"Verbindungsstück, Warmbereich länger als das Stück", false, true, 0.0, 1.001, 0.0, 1.0, kColdField,
     "<= 1.000 m"},
    {"Abgasanlage, Warmbereich und Kaltbereich länger als der Abschnitt", true, true, 0.5, 1.1, 0.5, 1.0,
     kOutdoorField, "<= 1.500 m"},
};

TEST(ZonesThatDoNotFit, AFileThatHoldsThemIsRefusedOnThePiecesPageAndKeepsItsBytes) {
    for (const Row &r : kRows)
        for (const bool bad : {true, false}) {
            const double cold = bad ? r.cold : r.goodCold, warm = bad ? r.warm : r.goodWarm;
            const double outdoor = bad ? r.outdoor : r.goodOutdoor;
            const bool outdoorTyped = r.outdoor != 0.0 || r.goodOutdoor != 0.0;
            SCOPED_TRACE(testing::Message() << r.name << ": " << cold << ", " << warm << ", " << outdoor);
            const int page = r.section ? CHK_SCHORN : CHK_VERB;
            std::string path;
            std::vector<uint8_t> saved;
            orvtest::OpenedExample e(kSingle);
            ASSERT_TRUE(e.opened);
            {
                CRohr &piece = r.section ? static_cast<CRohr &>(*e.doc.Schorn().GetAt(0))
                                         : static_cast<CRohr &>(*e.doc.Verb().GetAt(0));
                ASSERT_EQ(piece.GetOwnerStatus(), VRQ_OK);
                PutZones(piece, r.lengths, cold, warm, outdoorTyped ? &outdoor : nullptr);
                e.doc.SetBerechnet(false);
                g_BerechnungAktuell = 0;
                path = (e.folder.programFolder() / "Bereiche.ov").string();
                ASSERT_TRUE(e.doc.DoSave(path.c_str()));
                saved = orvtest::ReadBytes(path);
            }

            orvtest::OpenedExample back(kSingle);
            ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
            COrvalinDoc &doc = back.doc;
            CRohr &piece = r.section ? static_cast<CRohr &>(*doc.Schorn().GetAt(0))
                                     : static_cast<CRohr &>(*doc.Verb().GetAt(0));
            ASSERT_EQ(piece.GetOwnerStatus(), VRQ_OK) << "the file says the page was left complete";
            const bool calculated = orvtest::CheckAndCalculate(doc);
            EXPECT_EQ(orvtest::ReadBytes(path), saved);
            if (!bad) {
                EXPECT_TRUE(calculated);
                EXPECT_EQ(back.Page(), 0);
                EXPECT_EQ(piece.GetOwnerStatus(), VRQ_OK);
                continue;
            }
            EXPECT_FALSE(calculated);
            EXPECT_FALSE(doc.IsCalculated());
            EXPECT_EQ(back.Page(), page);
            EXPECT_EQ(r.section ? doc.GetAktSchorn() : doc.GetAktVerb(), 0);
            ASSERT_EQ(back.env.ui.boxes.size(), 1u);
            EXPECT_EQ(back.env.ui.boxes[0].text, LoadStringId(186));
            EXPECT_EQ(piece.GetOwnerStatus(), VRQ_FEHLER);
            EXPECT_EQ((r.lengths ? piece.m_LWarm : piece.m_AnteilWarm).GetValue(), warm);
            // what its page shows: the field marked, the zones' range in the prompt line
            CString messages;
            CIdList ids;
            EXPECT_NE(piece.CheckLimits(&messages, &ids), 0);
            EXPECT_NE(std::find(ids.begin(), ids.end(), r.field), ids.end()) << messages.c_str();
            EXPECT_NE(messages.Find(r.range), -1) << messages.c_str();
        }
}

// The connecting piece's warm zone that is no number is named once ("Mantelfläche Warmbereich",
// the warm zone's own range), by the check of the values that are no number: the range check
// of the warm zone beside it takes only numbers.
TEST(ZonesThatDoNotFit, AWarmZoneThatIsNoNumberIsNamedOnce) {
    orvtest::OpenedExample e(kSingle);
    ASSERT_TRUE(e.opened);
    CVerb &piece = *e.doc.Verb().GetAt(0);
    piece.m_AnteilWarm.SetValue(std::numeric_limits<double>::quiet_NaN());
    CString messages;
    CIdList ids;
    EXPECT_NE(piece.CheckLimits(&messages, &ids), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kWarmField), 1) << messages.c_str();
    const int first = messages.Find("<= fw <=");
    EXPECT_NE(first, -1) << messages.c_str();
    EXPECT_EQ(messages.Find("<= fw <=", first + 1), -1) << messages.c_str();
}

} // namespace zones_not_fitting

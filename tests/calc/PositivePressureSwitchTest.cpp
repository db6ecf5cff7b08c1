// Projects switched to "Überdruck" on the make-up's pages, calculated and saved, open as they
// were calculated: the same components, the stored results, and the same bytes when saved again.
// - The shipped single-occupancy example with a secondary-air device (its page and the section
//   it divides entered). A device works only at negative pressure: the switch takes it out of
//   the structure as its removal does (the sections it divided are offered to be joined), so the
//   window draws, lists and calculates the project the file holds, and a new calculation of the
//   opened file gives the same listing.
// - The shipped shared chimney, its appliances given their overpressure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../document/DocumentDialogsTestSupport.h"
#include "ShippedTables.h"
#include "appliances/CWaerme.h"
#include "components/CNebenLuft.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "model/CModul.h"
#include "model/ModelPages.h"
#include "model/ModelTables.h"
#include "support/TestSupport.h"

// a namespace of its own: the test programs compile their files as one
namespace positive_pressure_switch {

using orvtest::SplitSection;
using orvtest::TakeOverMakeUpPages;

constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";

// The kinds of the chain's components from the appliance up (the sketch and the tree show
// these, the calculation walks them).
std::vector<int> ChainKinds(COrvalinDoc &doc) {
    std::vector<CModul *> modules;
    if (doc.GetKette())
        doc.GetKette()->CollectModules(modules);
    std::vector<int> kinds;
    for (const CModul *m : modules)
        kinds.push_back(GetModulKind(m));
    return kinds;
}

// The detailed listing of the printout, line by line: the components' records and the
// results, or the results alone.
std::vector<std::string> Listing(COrvalinDoc &doc, bool resultsOnly = false) {
    COrvalinDoc::CScope scope(doc);
    CAusgabeListe lines;
    int counter = 0;
    if (!resultsOnly)
        doc.SKopf().PrintTree(counter, 0, lines);
    doc.SKopf().AddResultLinesTree(lines, counter);
    std::vector<std::string> rows;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CAusgabeZeile &z = *lines[i];
        rows.push_back(
            (z.m_Bezeichnung + " | " + z.m_Wert1 + " | " + z.m_Wert2 + " | " + z.m_Wert3 + " " + z.m_Einheit)
                .c_str());
    }
    return rows;
}

// "Nebenluftvorrichtung" "vorhanden" at the place on the make-up's pages, its page left with
// group 2 and the section it divides entered.
void AddDevice(COrvalinDoc &doc, int ort) {
    TakeOverMakeUpPages(doc, [ort](CAufBauE &copy) {
        copy.m_Nebenluft.SetValue(1);
        copy.m_NebenluftOrt.SetValue(ort);
    });
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(2);
    nl.OnValueEdited(&nl.m_NLGruppe);
    nl.SetOwnerStatus(VRQ_OK);
    // in the connecting piece it divides the piece; between the chimney sections it stands
    // where the example has two already
    if (ort == 1)
        SplitSection(*doc.Verb().GetAt(0), *doc.Verb().GetAt(1), 0.5);
}

// What the pages ask after the switch: the appliance's overpressure typed (20 / 10 Pa), every
// chimney section given the inner pipe "Stahl doppelwandig, 25 mm Mineralwolle" chosen in its
// list, every piece and section left with "Weiter".
void EnterWhatPositivePressureAsks(COrvalinDoc &doc) {
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_Pwo.SetValue(20.0);
    w.OnValueEdited(&w.m_Pwo);
    w.m_Pwo_TL.SetValue(10.0);
    w.OnValueEdited(&w.m_Pwo_TL);
    w.SetOwnerStatus(VRQ_OK);
    long rec = 0;
    ASSERT_TRUE(ModelTables().FindBauartByName("Stahl doppelwandig, 25 mm Mineralwolle", &rec));
    for (const auto &s : doc.Schorn()) {
        double rauh = 0.0, aussen = 0.0, schacht = 0.0;
        ASSERT_EQ(s->m_Wand.SetLayerFromMaterial(0, rec, &rauh, &aussen, &schacht, s->m_Bauart), 0);
        s->m_Rauigkeit.SetValue(rauh);
        s->m_Wand.m_Schicht[0].m_nInUse = 1;
        ASSERT_EQ(s->CheckLimits(nullptr, nullptr), 0) << "Abgasanlage senkrecht " << s->GetId1();
        s->SetOwnerStatus(VRQ_OK);
    }
    for (const auto &v : doc.Verb()) {
        ASSERT_EQ(v->CheckLimits(nullptr, nullptr), 0) << "Verbindungsstück " << v->GetId2();
        v->SetOwnerStatus(VRQ_OK);
    }
}

TEST(PositivePressureSwitch, TheDeviceGoesWithTheSwitchAndTheSavedProjectOpensAsItWasCalculated) {
    struct Case {
        int ort;              // the device's place
        bool join;            // "Ja" to joining the sections it divided
        int pieces, sections; // connecting pieces and chimney sections after the switch
    } cases[] = {{0, false, 1, 2}, {1, false, 2, 2}, {1, true, 1, 2}, {3, false, 1, 2},
                 {4, false, 1, 2}, {5, false, 1, 2}, {5, true, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "Nebenluft-Ort " << c.ort << (c.join ? ", joined" : ""));
        std::vector<int> chain;
        std::vector<std::string> listing, results;
        std::vector<uint8_t> bytes;
        orvtest::TempDir keep; // outlives the project's folder: the file stays to be opened
        const std::string path = keep.file("Ueberdruck.ov1");
        {
            orvtest::OpenedExample e(kSingle);
            ASSERT_TRUE(e.opened);
            orvtest::RecordingDocumentDialogs dialogs;
            dialogs.mergeAnswer = c.join;
            ASSERT_NO_FATAL_FAILURE(AddDevice(e.doc, c.ort));
            ASSERT_TRUE(e.doc.IsNebenLuftPlaced());

            ASSERT_NO_FATAL_FAILURE(
                TakeOverMakeUpPages(e.doc, [](CAufBauE &copy) { copy.m_Druck.SetValue(1); }));
            EXPECT_EQ(e.doc.AufBauE().m_Nebenluft.GetValue(), 0);
            EXPECT_FALSE(e.doc.IsNebenLuftPlaced());
            chain = ChainKinds(e.doc);
            EXPECT_EQ(std::count(chain.begin(), chain.end(), static_cast<int>(MK_NEBENLUFT)), 0);
            EXPECT_EQ(dialogs.mergeQuestions, c.ort == 1 || c.ort == 5 ? 1 : 0);
            EXPECT_EQ(e.doc.Verb().GetSize(), c.pieces);
            EXPECT_EQ(e.doc.Schorn().GetSize(), c.sections);

            ASSERT_NO_FATAL_FAILURE(EnterWhatPositivePressureAsks(e.doc));
            e.doc.RederiveBeforeCalculation();
            ASSERT_TRUE(orvtest::CheckAndCalculate(e.doc));
            listing = Listing(e.doc);
            results = Listing(e.doc, true);
            ASSERT_TRUE(e.doc.DoSave(path.c_str()));
            bytes = orvtest::ReadBytes(path);
        }
        orvtest::OpenedExample back(kSingle);
        ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
        EXPECT_TRUE(back.doc.IsCalculated());
        EXPECT_EQ(ChainKinds(back.doc), chain);
        EXPECT_EQ(Listing(back.doc, true), results) << "the stored results";
        // the stored verdict is the one the input gives
        back.doc.SetBerechnet(false);
        back.doc.RederiveBeforeCalculation();
        ASSERT_TRUE(orvtest::CheckAndCalculate(back.doc));
        EXPECT_EQ(Listing(back.doc), listing) << "calculated anew";
        const std::string again = keep.file("Nochmal.ov1");
        ASSERT_TRUE(back.doc.DoSave(again.c_str()));
        EXPECT_EQ(orvtest::ReadBytes(again), bytes);
    }
}

TEST(PositivePressureSwitch, TheSharedChimneySwitchedOnThePagesOpensAsItWasCalculated) {
    orvtest::TempDir keep;
    const std::string path = keep.file("Ueberdruck.ov3");
    std::vector<std::string> results;
    std::vector<uint8_t> bytes;
    {
        orvtest::OpenedExample e("Mehrfachbelegung-3-Feuerstaetten.ov3");
        ASSERT_TRUE(e.opened);
        ASSERT_NO_FATAL_FAILURE(TakeOverMakeUpPages(e.doc, [](CAufBauE &copy) { copy.m_Druck.SetValue(1); }));
        ASSERT_TRUE(e.doc.IsMehrfach());
        orvtest::EnterOverpressureOnThePages(e.doc);
        e.doc.RederiveBeforeCalculation();
        ASSERT_TRUE(orvtest::CheckAndCalculate(e.doc));
        results = Listing(e.doc, true);
        ASSERT_TRUE(e.doc.DoSave(path.c_str()));
        bytes = orvtest::ReadBytes(path);
    }
    orvtest::OpenedExample back("Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(back.doc.IsMehrfach());
    EXPECT_TRUE(back.doc.IsCalculated());
    EXPECT_EQ(back.doc.AufBauE().m_Druck.GetValue(), 1);
    EXPECT_EQ(Listing(back.doc, true), results);
    const std::string again = keep.file("Nochmal.ov3");
    ASSERT_TRUE(back.doc.DoSave(again.c_str()));
    EXPECT_EQ(orvtest::ReadBytes(again), bytes);
}

} // namespace positive_pressure_switch

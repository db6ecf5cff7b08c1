#include <gtest/gtest.h>

#include <cstring>

#include "model/CAufBauE.h"
#include "model/DataObjectTestSupport.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "values/CVarianteTable.h"
#include "values/DbTestFolder.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CAufBauETest : public testing::Test {
protected:
    CAufBauETest() { CAufBauE::ResetDefaultDimensions(); }
    ~CAufBauETest() override { CAufBauE::ResetDefaultDimensions(); }
    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestModelDoc doc{false};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
};

void SetCounts(CAufBauE &a, std::initializer_list<int> counts) {
    int i = 0;
    for (int n : counts)
        a.m_BelegAnzahl[static_cast<size_t>(i++)].SetValue(n);
}

std::vector<int> Counts(const CAufBauE &a) {
    std::vector<int> v;
    for (int i = 0; i < a.GetBelegungen(); ++i)
        v.push_back(a.GetAnzahl(i));
    return v;
}

} // namespace

TEST_F(CAufBauETest, FreshMakeUpAndItsDimensions) {
    CAufBauE a;
    EXPECT_EQ(a.GetBelegungen(), 5);
    EXPECT_EQ(a.GetBelegFst(), 5);
    EXPECT_EQ(a.m_Config.GetValue(), 0x10000000);
    EXPECT_EQ(a.m_AnzBelegungen.GetValue(), 1);
    EXPECT_EQ(Counts(a), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(a.m_BelegAbluftventil[4].GetValue(), 1);
    EXPECT_EQ(a.m_TabAufstellraum.Get(3, 9), 4); // each occupancy starts with a room of its own
    EXPECT_EQ(a.m_TabAbsVerb.Get(2, 7), 1);
    EXPECT_EQ(a.m_TabGruppeVerb.At(1, 6).GetControlId(), 1438);
    EXPECT_EQ(a.m_TabReserve.At(1, 6).GetControlId(), 0); // never defined
    EXPECT_EQ(a.m_BelegAnzahl[2].GetControlId(), 1220);
    EXPECT_EQ(a.m_BelegAnzahl[2].GetMax(), 5.0);
    EXPECT_EQ(a.GetVarianteBauart(), -1);
    EXPECT_TRUE(a.IsGueltig());
    EXPECT_TRUE(a.IsStandardCalculation());
    EXPECT_EQ(a.FormatVariante(), "0 0 0 0 268435456 0");
    EXPECT_EQ(a.GetGrunddaten().m_Se.GetValue(), 1.5);

    struct Case {
        const char *ini;
        int r;
    } cases[] = {{"[Global]\r\nBelegung=3\r\n", 5},
                 {"[Global]\r\nBelegung=8\r\nBelegFst=6\r\n", 8},
                 {"[Global]\r\nBelegung=-4\r\n", 5},
                 {"[Global]\r\nBelegung=100000\r\n", CAufBauE::kMaxDimension}};
    for (const Case &c : cases) {
        ScopedSettingsText settings{c.ini};
        CAufBauE::ResetDefaultDimensions();
        CAufBauE b;
        EXPECT_EQ(b.GetBelegungen(), c.r) << c.ini;
        EXPECT_EQ(b.m_BelegAnzahl.size(), static_cast<size_t>(c.r));
        EXPECT_EQ(b.m_TabMaxUnterdruck.Rows(), c.r);
        EXPECT_EQ(b.m_TabGruppeWrz.Cols(), 2 * b.GetBelegFst());
    }
    EXPECT_EQ(CAufBauE::PositionId(4, 9), 1454);
    EXPECT_EQ(CAufBauE::PositionId(5, 0), 0);
}

TEST_F(CAufBauETest, ArrangementCodeFlagsAndClasses) {
    struct Flag {
        unsigned flag;
        bool expected;
    } flags[] = {{0, true},          {0x30, true},  {0x100, true},  {0x10000, true}, {0x20000030, true},
                 {0x20010130, true}, {0x20, false}, {0x200, false}, {0x1000, false}, {0x10000030, false}};
    for (const Flag &f : flags)
        EXPECT_EQ(CAufBauE::HasConfigFlag(0x20010130, f.flag), f.expected) << std::hex << f.flag;
    EXPECT_TRUE(CAufBauE::HasConfigFlag(0x12345678, 0));

    struct Code {
        int code, arrangement, set;
    } codes[] = {
        {0x10000000, 0, 0}, {0x20012000, 0, 0}, {0x10000110, 1, 0}, {0x20001220, 2, 1}, {0x20001230, 3, 2}};
    CAufBauE a;
    for (const Code &c : codes) {
        a.m_Config.SetValue(c.code);
        EXPECT_EQ(a.GetArrangement(), c.arrangement) << std::hex << c.code;
        EXPECT_EQ(a.GetTemperatureSet(), c.set);
    }
    a.m_Config.SetValue(0x20001130);
    EXPECT_FALSE(a.IsAirSupplyConfig()); // room-air dependent
    a.m_Zuluft.SetValue(1);
    EXPECT_TRUE(a.IsAirSupplyConfig());
    a.m_Config.SetValue(0x20001120);
    EXPECT_FALSE(a.IsAirSupplyConfig());

    struct Preset {
        int type, code, lage;
    } presets[] = {{1, 0x10000000, 0},  {6, 0x10000000, 1},  {13, 0x10000110, 0}, {17, 0x10000120, 0},
                   {18, 0x20010130, 0}, {20, 0x20010000, 0}, {16, 0x20010000, 0}};
    CAufBauE p;
    for (const Preset &c : presets) {
        p.m_Lage.SetValue(0);
        p.SetConfigPreset(c.type);
        EXPECT_EQ(p.m_Config.GetValue(), c.code) << c.type; // 16 leaves the code of 20
        EXPECT_EQ(p.m_Lage.GetValue(), c.lage);
    }
}

// The installation room takes part where the appliances draw from it, and in single occupancy
// where a secondary-air device or an exhaust-air opening does while a room-sealed appliance
// takes its own air from outside; a shared chimney's exhaust air enters through the valves of
// its occupancies, not from the room.
TEST_F(CAufBauETest, TheInstallationRoomTakesPartWhereAnythingDrawsFromIt) {
    const struct {
        int roomSealed, device, exhaust;
        bool multi, uses, deviceDraws;
    } rows[] = {{0, 0, 0, false, true, false}, {1, 0, 0, false, false, false}, {1, 1, 0, false, true, true},
                {1, 0, 1, false, true, true},  {1, 0, 1, true, false, false},  {0, 0, 1, true, true, false},
                {0, 1, 0, false, true, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(::testing::Message() << r.roomSealed << r.device << r.exhaust << r.multi);
        CAufBauE a;
        a.m_Zuluft.SetValue(r.roomSealed);
        a.m_Nebenluft.SetValue(r.device);
        a.m_AbgasAbluft.SetValue(r.exhaust);
        EXPECT_EQ(a.UsesInstallationRoom(r.multi), r.uses);
        EXPECT_EQ(a.DeviceDrawsFromRoom(r.multi), r.deviceDraws);
    }
}

TEST_F(CAufBauETest, ArrangementTreesOfferTheirCodesWithTheirTexts) {
    auto independent = CAufBauE::GetConfigTree(1);
    auto dependent = CAufBauE::GetConfigTree(0);
    ASSERT_EQ(independent.size(), 16u);
    ASSERT_EQ(dependent.size(), 5u);
    EXPECT_EQ(CAufBauE::GetConfigTree(2).data(), dependent.data()); // any other value: dependent
    for (auto tree : {independent, dependent})
        for (const CConfigTreeEntry &e : tree) {
            // digits 2, 3 and 8 are always 0; the first tells the tree
            EXPECT_EQ(e.code & 0x0FF0000Fu, 0u) << std::hex << e.code;
            EXPECT_EQ(e.code >> 28, tree.data() == independent.data() ? 2u : 1u);
            EXPECT_FALSE(LoadStringId(e.text).IsEmpty()) << e.text;
            if (e.group) {
                EXPECT_FALSE(LoadStringId(e.group).IsEmpty()) << e.group;
            }
        }
    // a sample of codes and texts
    EXPECT_EQ(independent[0].code, 0x20010000u);
    EXPECT_EQ(LoadStringId(independent[0].group), "ohne Schacht (oder Komplettsysteme)");
    EXPECT_EQ(independent[15].code, 0x20001210u);
    EXPECT_EQ(LoadStringId(independent[15].text),
              "separate Verbrennungsluftleitung, Schacht nicht hinterlüftet");
    EXPECT_EQ(LoadStringId(independent[5].text), "Verbrennungsluftleitungzum WRZ");
    EXPECT_EQ(dependent[0].group, 0);
    EXPECT_EQ(dependent[0].code, 0x10000000u);
    EXPECT_EQ(dependent[4].code, 0x10000210u);
    EXPECT_EQ(LoadStringId(dependent[4].group), "teilweise im Schacht");
    EXPECT_EQ(LoadStringId(dependent[4].text), "nicht hinterlüftet");
    // the air-supply codes all come from the independent tree
    CAufBauE a;
    a.m_Zuluft.SetValue(1);
    int supply = 0;
    for (const CConfigTreeEntry &e : independent) {
        a.m_Config.SetValue(static_cast<int>(e.code));
        supply += a.IsAirSupplyConfig() ? 1 : 0;
    }
    EXPECT_EQ(supply, 10);
    EXPECT_EQ(CAufBauE::GetDefaultConfig(1), 0x20010130u);
    EXPECT_EQ(CAufBauE::GetDefaultConfig(0), 0x10000000u);
}

TEST_F(CAufBauETest, VariantTextsAreParsedAndFormatted) {
    CAufBauE a;
    a.m_Aufsatz.SetValue(1);
    a.ParseVariante("1 0 1 2");
    EXPECT_EQ(a.m_Druck.GetValue(), 1);
    EXPECT_EQ(a.m_Feuchte.GetValue(), 0);
    EXPECT_EQ(a.m_Zuluft.GetValue(), 1);
    EXPECT_EQ(a.m_Lage.GetValue(), 2);
    EXPECT_EQ(a.m_Aufsatz.GetValue(), 0);
    EXPECT_EQ(a.m_Config.GetValue(), 0x10000000);
    a.ParseVariante("0 1 0 0 268435728 1");
    EXPECT_EQ(a.m_Config.GetValue(), 0x10000110);
    EXPECT_EQ(a.m_Aufsatz.GetValue(), 1);
    EXPECT_EQ(a.FormatVariante(), "0 1 0 0 268435728 1");
    a.ParseVariante("1 x 1"); // reading ends at the first text that is no number
    EXPECT_EQ(a.m_Druck.GetValue(), 1);
    EXPECT_EQ(a.m_Feuchte.GetValue(), 1);
    a.ParseVariante("0 0 0 0 99999999999"); // no int: the code stays
    EXPECT_EQ(a.m_Config.GetValue(), 0x10000110);

    CAufBauE b;
    b.ParseVariante("1 1 1 1 536936752 1");
    b.GetGrunddaten().m_GeoH.SetValue(777.0);
    a.CopyVariante(b);
    EXPECT_EQ(a.FormatVariante(), "1 1 1 1 536936752 0"); // the top piece is not copied
    EXPECT_EQ(a.GetGrunddaten().m_GeoH.GetValue(), 777.0);
    EXPECT_EQ(a.GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(a.GetGrunddaten().GetOwnerStatus(), VRQ_OK);
}

TEST_F(CAufBauETest, AVariantIsTakenOverWholeOrNotAtAll) {
    CAufBauE a;
    a.ParseVariante("1 1 1 2 536936752 1"); // 0x20010130, room-air independent
    const CString before = a.FormatVariante();
    // damaged texts and codes outside the tree of their air supply change nothing
    for (const char *bad :
         {"", "1 0 1", "1 0 1 2", "1 0 x 2 536936752", "1 0 1 2 536936752 0 7", "1 0 1 2 5369367520000",
          "1 0 1 2 536936752x 0", "0 0 0 0 536936752 0", "0 0 1 0 268435456 0", "0 0 1 0 0 0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(a.ApplyVariante(bad));
        EXPECT_EQ(a.FormatVariante(), before);
    }
    // five numbers: the top piece becomes "nein"
    EXPECT_TRUE(a.ApplyVariante("0 1 0 1 268435728"));
    EXPECT_EQ(a.FormatVariante(), "0 1 0 1 268435728 0");
    EXPECT_TRUE(a.ApplyVariante(" 1 0 1 2 536944912 1\r\n")); // 0x20012110
    EXPECT_EQ(a.FormatVariante(), "1 0 1 2 536944912 1");
    EXPECT_TRUE(CAufBauE::IsTreeConfig(0, 0x10000000));
    EXPECT_FALSE(CAufBauE::IsTreeConfig(1, 0x10000000));
}

TEST_F(CAufBauETest, MultipleOccupancyCheckClosesGapsAndNormalisesSections) {
    doc.m_bMulti = true;
    CAufBauE a;
    SetCounts(a, {0, 2, 0, 1, 0});
    a.m_BelegArt[1].SetValue(1);
    CString text = "old";
    EXPECT_EQ(a.CheckLimits(&text, nullptr), 0);
    EXPECT_EQ(Counts(a), (std::vector<int>{2, 0, 1, 0, 0}));
    EXPECT_EQ(a.GetArt(0), 1); // the kind moved with the count
    EXPECT_EQ(a.GetArt(1), 0);
    EXPECT_TRUE(text.IsEmpty());

    SetCounts(a, {1, 0, 0, 0, 0});
    EXPECT_EQ(a.CheckLimits(&text, nullptr), 1); // fewer than two appliances
    EXPECT_TRUE(text.IsEmpty());

    SetCounts(a, {7, 1, 0, 0, 0});
    CIdList ids;
    EXPECT_EQ(a.CheckLimits(&text, &ids), 1);
    EXPECT_NE(text.Find("Anzahl Belegung:"), -1);
    EXPECT_EQ(text.Right(2), "\r\n");
    EXPECT_EQ(ids, (CIdList{1218}));

    // slots: 2n - 1, 2n for a collector with more than one appliance
    SetCounts(a, {3, 3, 1, 0, 0});
    a.m_BelegArt[0].SetValue(1);
    a.m_BelegArt[1].SetValue(0);
    a.m_BelegArt[2].SetValue(1);
    EXPECT_EQ(a.GetVerbSlots(0), 6);
    EXPECT_EQ(a.GetVerbSlots(1), 5);
    EXPECT_EQ(a.GetVerbSlots(2), 1);
    EXPECT_EQ(a.GetVerbSlots(3), 0);
    a.m_TabAbsVerb.At(0, 2).SetValue(7);
    a.m_TabAbsVerb.At(0, 3).SetValue(0);
    a.m_TabAbsVerb.At(0, 7).SetValue(2); // beyond the six slots
    a.m_TabAbsVerb.At(3, 0).SetValue(3); // occupancy without appliances
    a.m_TabAbsVerb.At(1, 4).SetValue(2);
    EXPECT_EQ(a.CheckLimits(nullptr, nullptr), 0);
    EXPECT_EQ(a.m_TabAbsVerb.Get(0, 2), 3);
    EXPECT_EQ(a.m_TabAbsVerb.Get(0, 3), 1);
    EXPECT_EQ(a.m_TabAbsVerb.Get(0, 7), 1);
    EXPECT_EQ(a.m_TabAbsVerb.Get(3, 0), 1);
    EXPECT_EQ(a.m_TabAbsVerb.Get(1, 4), 2);

    doc.m_bMulti = false; // single occupancy checks nothing
    SetCounts(a, {9, 0, 0, 0, 0});
    EXPECT_EQ(a.CheckLimits(&text, nullptr), 0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(CAufBauETest, CopyAndCompareTakeTheDimensionsAndTheValidFlag) {
    ScopedSettingsText eight{"[Global]\r\nBelegung=8\r\n"};
    CAufBauE::ResetDefaultDimensions();
    CAufBauE big;
    big.m_TabGruppeVerb.At(7, 9).SetValue(4);
    big.m_TabTemperatur.At(6, 4).SetValue(2);
    big.m_TabTemperatur.At(6, 4).SetState(WS_PROGRAMM);
    big.m_VarianteName.SetValue("V");
    CAufBauE::ResetDefaultDimensions();
    ScopedSettingsText five{"[Global]\r\n"};
    CAufBauE small;
    EXPECT_EQ(small.GetBelegungen(), 5);
    EXPECT_TRUE(small != big);
    small.CopyFrom(big);
    EXPECT_EQ(small.GetBelegungen(), 8);
    EXPECT_EQ(small.m_TabGruppeVerb.Get(7, 9), 4);
    EXPECT_EQ(small.m_TabTemperatur.Get(6, 4), 2);
    EXPECT_EQ(small.m_TabTemperatur.At(6, 4).GetState(), WS_EINGABE); // values only
    EXPECT_FALSE(small.IsStandardCalculation());
    EXPECT_TRUE(small == big);
    // attributes are not compared
    small.m_Config.SetState(WS_PROGRAMM);
    EXPECT_TRUE(small == big);
    small.m_BelegAbluftventil[7].SetValue(0);
    EXPECT_TRUE(small != big);
}

TEST_F(CAufBauETest, BasicDataPresetFollowsPressureAndArrangement) {
    CAufBauE a;
    a.m_Druck.SetValue(1);
    a.m_Config.SetValue(0x20001230);
    a.InitGrunddaten();
    CGrunddaten &gd = a.GetGrunddaten();
    EXPECT_EQ(gd.GetDefaultSe(), 1.2);
    EXPECT_EQ(gd.m_Se.GetValue(), 1.2);
    EXPECT_EQ(gd.GetCurrentDefault(GD_TUH), 0.0); // set 2
    gd.m_Se.SetValue(1.4);
    gd.OnValueEdited(&gd.m_Se);
    a.m_Druck.SetValue(0);
    a.m_Config.SetValue(0x10000000);
    a.InitGrunddaten();
    EXPECT_EQ(gd.m_Se.GetValue(), 1.4); // entered by the user
    EXPECT_EQ(gd.GetDefaultSe(), 1.5);
    EXPECT_EQ(gd.GetCurrentDefault(GD_TUH), 20.0);
}

TEST_F(CAufBauETest, ProposalsComeFromTheSettings) {
    ScopedSettingsText presets{"[INIT-EINFACH]\r\nAbsVerb=2\r\nNebenluft-Ort=4\r\nZuluft=1\r\n"};
    CAufBauE a;
    a.SetProposal(&a.m_AbsVerb);
    a.SetProposal(&a.m_NebenluftOrt);
    a.SetProposal(&a.m_Hosenstueck);
    a.m_Druck.SetValue(1);
    a.SetProposal(&a.m_Druck); // no proposal
    EXPECT_EQ(a.m_AbsVerb.GetValue(), 2);
    EXPECT_EQ(a.m_NebenluftOrt.GetValue(), 4);
    EXPECT_EQ(a.m_Hosenstueck.GetValue(), 0);
    EXPECT_EQ(a.m_Druck.GetValue(), 1);
    EXPECT_EQ(a.m_Zuluft.GetValue(), 0); // only when asked
}

TEST_F(CAufBauETest, TakeOverNormalisesSingleOccupancyAndSwitchesTheProject) {
    CAufBauE aufbau;
    doc.m_pAufbau = &aufbau;
    CTreeCtrl tree;
    {
        CPageList pages;
        aufbau.CreatePages(&pages, nullptr);
        ASSERT_EQ(pages.GetSize(), 6);
        const unsigned templates[] = {490, 542, 362, 1545, 505, 1549};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pages.GetAt(i)->GetTemplateId(), templates[i]);
        auto *first = dynamic_cast<CDlgAufbau *>(pages.GetAt(0));
        ASSERT_NE(first, nullptr);
        CAufBauE *copy = first->GetAufBauE();
        EXPECT_EQ(dynamic_cast<PInitFSTBerech *>(pages.GetAt(5))->GetAufBauE(), copy);
        copy->m_AbsVerb.SetValue(3);
        copy->m_Hosenstueck.SetValue(3);
        copy->m_Druck.SetValue(1);
        copy->m_Nebenluft.SetValue(1);
        aufbau.ApplyDialog(&pages, &tree);
    }
    EXPECT_EQ(doc.applied, (std::vector<std::string>{"single"}));
    EXPECT_EQ(doc.queries, (std::vector<int>{DI_SWITCH_TO_SINGLE}));
    EXPECT_EQ(aufbau.m_AbsVerb.GetValue(), -1);
    EXPECT_EQ(aufbau.m_Hosenstueck.GetValue(), 2);
    EXPECT_EQ(aufbau.m_HosenNorm.GetValue(), 1);
    EXPECT_EQ(aufbau.m_Nebenluft.GetValue(), 0); // positive pressure: no secondary air
    EXPECT_EQ(aufbau.GetGrunddaten().m_Se.GetValue(), 1.2);
    EXPECT_EQ(aufbau.GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(doc.treeFills, 1);
    EXPECT_FALSE(doc.treeVisibleWhileFilled);
    EXPECT_TRUE(tree.IsWindowVisible());

    {
        // the next editing copy shows 3 again; an unchanged copy of a checked make-up does nothing
        CPageList pages;
        aufbau.CreatePages(&pages, nullptr);
        CAufBauE *copy = dynamic_cast<CAufbauPage *>(pages.GetAt(0))->GetAufBauE();
        EXPECT_EQ(copy->m_AbsVerb.GetValue(), 3);
        EXPECT_EQ(copy->m_Hosenstueck.GetValue(), 3);
        copy->m_AbsVerb.SetValue(-1);
        copy->m_Hosenstueck.SetValue(2);
        aufbau.ApplyDialog(&pages, &tree);
        EXPECT_EQ(doc.applied.size(), 1u);

        // two appliances in the first occupancy: multiple occupancy, the make-up no longer valid
        copy->m_BelegAnzahl[0].SetValue(2);
        aufbau.ApplyDialog(&pages, &tree);
    }
    EXPECT_TRUE(doc.m_bMulti);
    EXPECT_EQ(doc.applied.back(), std::string("multi"));
    EXPECT_EQ(doc.queries.back(), DI_SWITCH_TO_MULTI);
    EXPECT_FALSE(aufbau.IsGueltig());
    CAufBauE same;
    same.CopyFrom(aufbau);
    EXPECT_TRUE(aufbau != same); // the next comparison reports a change
    EXPECT_TRUE(same == aufbau);
    doc.m_pAufbau = nullptr;
}

TEST_F(CAufBauETest, TreeItemsByKindOfProject) {
    CAufBauE a;
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("Aufbau");
    a.InsertTreeItems(&tree, item);
    auto codes = [&] {
        std::vector<long> v;
        for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c))
            v.push_back(tree.GetItemData(c));
        return v;
    };
    EXPECT_EQ(codes(), (std::vector<long>{1, 4}));
    EXPECT_EQ(tree.GetChildItem(item)->text, "Belegungstabelle");
    doc.m_bMulti = true;
    const int tuev = g_Tuev;
    // "keine Einschränkungen" on (mode 0): no calculation-mode page
    g_Tuev = 0;
    a.InsertTreeItems(&tree, item);
    EXPECT_EQ(codes(), (std::vector<long>{1, 4, 2, 3}));
    // the restrictive mode 1, which new projects and the presettings have: the page is offered
    g_Tuev = 1;
    a.InsertTreeItems(&tree, item);
    a.InsertTreeItems(&tree, item); // nothing twice
    EXPECT_EQ(codes(), (std::vector<long>{1, 4, 2, 3, 5}));
    g_Tuev = tuev;
}

// ---------------------------------------------------------------- variants from the table

namespace {

CVarianteTable *g_pTable = nullptr;
bool LookupInTestTable(const CString &name, CString *config, int *bart) {
    return CAufBauE::FindVariante(*g_pTable, name, config, bart);
}

} // namespace

TEST_F(CAufBauETest, PresetVariantIsLookedUpByItsNameAsAValue) {
    DbTestFolder folder("[INIT-EINFACH]\nVariante=Kessel 'A'\n");
    CDatenbank db;
    CVarianteTable table(db);
    ASSERT_TRUE(table.IsOpen());
    AddRecord(table, {{"VARIANTE", "Kessel"}, {"CONFIG", "0 0 0 1 268435728 0"}, {"BART", "3"}});
    AddRecord(table, {{"VARIANTE", "Kessel 'A'"}, {"CONFIG", "1 1 1 2 536936752 1"}, {"BART", "12"}});
    g_pTable = &table;
    CAufBauE::SetVarianteLookup(LookupInTestTable);
    {
        CAufBauE a;
        EXPECT_EQ(a.m_VarianteName.GetValue(), "Kessel 'A'");
        EXPECT_EQ(a.FormatVariante(), "1 1 1 2 536936752 1");
        EXPECT_EQ(a.GetGrunddaten().m_Se.GetValue(), 1.2); // preset after the variant
        CString config;
        int bart = 0;
        EXPECT_TRUE(CAufBauE::FindVariante(table, "Kessel", &config, &bart));
        EXPECT_EQ(config, "0 0 0 1 268435728 0");
        EXPECT_EQ(bart, 3);
        // a name that would be an expression is only a name
        EXPECT_FALSE(CAufBauE::FindVariante(table, "x' .OR. 'a'='a", &config, &bart));
    }
    {
        ScopedSettingsText missing{"[INIT-EINFACH]\r\nVariante=Gibt es nicht\r\n"};
        CAufBauE b;
        EXPECT_EQ(b.m_VarianteName.GetValue(), "Gibt es nicht");
        EXPECT_EQ(b.FormatVariante(), "0 0 0 0 268435456 0");
    }
    CAufBauE::SetVarianteLookup(nullptr);
    g_pTable = nullptr;
}

// ---------------------------------------------------------------- file record

namespace {

constexpr size_t kRecord = 12; // an integer value record

// Rows 1 to 15 of a make-up record as a file of the version holds them.
void Options(HandArchive &h, int version, int anordnung, int position, int sanierung) {
    h.Short(anordnung).Short(anordnung).Short(position).Short(0).Short(sanierung);
    if (version >= 9)
        h.Short(0);
    h.Short(0).Short(0);
    if (version >= 16)
        h.Short(0);
    if (version >= 29)
        h.Short(0);
    h.Shorts(5, 0);
}

// A basic-data record of a file before version 105.
void OldGrunddaten(HandArchive &h, int version) {
    h.Double(93000.0).Double(15.0, 2).Double(0.0, 2);
    if (version >= 55) {
        h.Double(1.5, 2).Double(0.5, 2).Double(288.0).Double(0.0).Double(410.0, 0);
        h.Doubles(24, 5.0);
    } else {
        h.Double(-1.0, 0).Double(1.5, 2).Double(0.5, 2).Double(288.0).Double(0.0).Double(410.0, 0);
        h.Doubles(4, 5.0);
    }
    h.Double(1.1).Double(1.2).I32(1);
}

} // namespace

TEST_F(CAufBauETest, RecordRoundTripsWithItsOwnDimensions) {
    ScopedSettingsText eight{"[Global]\r\nBelegung=8\r\n"};
    CAufBauE::ResetDefaultDimensions();
    CAufBauE a;
    a.m_Anordnung.SetValue(2);
    a.m_AnzBelegungen.SetValue(3);
    SetCounts(a, {2, 1, 0, 0, 0, 0, 0, 4});
    a.m_TabGruppeVerb.At(0, 0).SetValue(7);
    a.m_TabVollEinzel.At(7, 4).SetValue(1);
    a.m_VarianteName.SetValue("Vä");
    a.m_Config.SetValue(0x20001230);
    a.m_OhneIteration.SetValue(1);
    a.SetOwnerStatus(VRQ_OK);
    const auto bytes = StoreObject(a);

    CAufBauE::ResetDefaultDimensions();
    ScopedSettingsText five{"[Global]\r\n"};
    CAufBauE b;
    ASSERT_EQ(b.GetBelegungen(), 5);
    EXPECT_EQ(LoadObject(b, bytes), 0u);
    EXPECT_EQ(b.GetBelegungen(), 8);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.m_VarianteName.GetValue(), "Vä");
    EXPECT_EQ(b.GetGrunddaten().GetOwnerStatus(), a.GetGrunddaten().GetOwnerStatus());
    CAufBauE fresh; // a file changes only the make-up it is read into
    EXPECT_EQ(fresh.GetBelegungen(), 5);

    // the arrangement twice; the connecting-piece groups twice, the second kept
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + kRecord, bytes.begin() + kRecord));
    const size_t grunddaten = StoreObject(a.GetGrunddaten()).size();
    const size_t block = 15 * kRecord + grunddaten + 4; // options, basic data, status
    const int r = 8, cols = 10;
    const size_t first = block + 8 + kRecord + r * kRecord + kRecord; // [0][0]: group, then this
    const size_t second = block + 8 + kRecord + r * kRecord + r * cols * 5 * kRecord + kRecord + kRecord;
    int32_t v1 = 0, v2 = 0;
    std::memcpy(&v1, &bytes[first], 4);
    std::memcpy(&v2, &bytes[second], 4);
    EXPECT_EQ(v1, 7);
    EXPECT_EQ(v2, 7);
    auto patched = bytes;
    patched[first] = 3;
    CAufBauE c;
    LoadObject(c, patched);
    EXPECT_EQ(c.m_TabGruppeVerb.Get(0, 0), 7);
}

TEST_F(CAufBauETest, DamagedDimensionsAreRefusedBeforeAnythingIsAllocated) {
    CAufBauE a;
    auto bytes = StoreObject(a);
    const size_t at = 15 * kRecord + StoreObject(a.GetGrunddaten()).size() + 4;
    const int32_t huge = 1 << 24;
    std::memcpy(&bytes[at], &huge, 4);
    CAufBauE b;
    EXPECT_THROW(LoadObject(b, bytes), CArchiveException);
    const int32_t zero = 0;
    std::memcpy(&bytes[at], &zero, 4);
    EXPECT_THROW(LoadObject(b, bytes), CArchiveException);
}

TEST_F(CAufBauETest, CountsBeyondTheDimensionsAreRefused) {
    CAufBauE a;
    a.m_AnzBelegungen.SetValue(2);
    SetCounts(a, {5, 1});
    const auto good = StoreObject(a);
    const size_t occupancies = 15 * kRecord + StoreObject(a.GetGrunddaten()).size() + 4 + 8;
    auto patch = [&](size_t at, int32_t v) {
        auto bytes = good;
        std::memcpy(&bytes[at], &v, 4);
        return bytes;
    };
    {
        CAufBauE b; // the largest counts the dimensions allow still load
        EXPECT_EQ(LoadObject(b, patch(occupancies + 2 * kRecord, 5)), 0u);
        EXPECT_EQ(Counts(b), (std::vector<int>{5, 5, 0, 0, 0}));
        CAufBauE c;
        EXPECT_EQ(LoadObject(c, patch(occupancies, 5)), 0u);
    }
    for (int32_t bad : {6, -1, 2000000000}) {
        CAufBauE b;
        EXPECT_THROW(LoadObject(b, patch(occupancies + kRecord, bad)), CArchiveException) << bad;
        EXPECT_THROW(LoadObject(b, patch(occupancies + 5 * kRecord, bad)), CArchiveException) << bad;
        EXPECT_THROW(LoadObject(b, patch(occupancies, bad)), CArchiveException) << bad;
    }
}

TEST_F(CAufBauETest, Version96FileHasFiveOccupancies) {
    ScopedSettingsText eight{"[Global]\r\nBelegung=8\r\nBelegFst=8\r\n"};
    CAufBauE::ResetDefaultDimensions();
    doc.m_bMulti = true;
    HandArchive h;
    Options(h, 96, 2, 0, 0);
    OldGrunddaten(h, 96);
    h.I32(1);                                  // status
    h.Short(2).Short(3).Short(2).Shorts(3, 0); // occupancies, counts
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 9; ++j)
            h.Short(i).Short(j).Short(1).Short(i + 1).Short(2);
    for (int i = 0; i < 5; ++i) {
        h.Short(99).Short(i == 1 ? 1 : 0); // a dropped record, the connection kind
        h.Shorts(9, 0);
    }
    h.Short(1).Shorts(5, 0); // flue gas with exhaust air, valves
    h.Short(0);              // heat exchanger
    h.String("Alt").Short(1).Short(0).Short(1).Short(0x20001220);
    h.Short(1); // overflow opening
    const auto file = h.Bytes();
    CAufBauE a;
    ASSERT_EQ(a.GetBelegungen(), 8);
    a.m_nMehrzuegig = 1;
    a.m_nSaugerOption = 1;
    EXPECT_EQ(LoadObject(a, file, 96), 0u);
    EXPECT_EQ(a.m_nMehrzuegig, 0) << "an old file opens with the defaults";
    EXPECT_EQ(a.m_nSaugerOption, 0);
    EXPECT_EQ(a.GetBelegungen(), 5);
    EXPECT_EQ(a.GetBelegFst(), 5);
    EXPECT_EQ(Counts(a), (std::vector<int>{3, 2, 0, 0, 0}));
    EXPECT_EQ(a.GetArt(1), 1);
    EXPECT_EQ(a.m_TabGruppeVerb.Get(4, 8), 8);
    EXPECT_EQ(a.m_TabAbsVerb.Get(4, 8), 2);
    EXPECT_EQ(a.m_TabAbsVerb.Get(4, 9), 1); // beyond the old slots
    EXPECT_EQ(a.m_BelegAbluftventil[0].GetValue(), 0);
    EXPECT_EQ(a.m_AbgasAbluft.GetValue(), 1);
    EXPECT_EQ(a.m_VarianteName.GetValue(), "Alt");
    EXPECT_EQ(a.m_Config.GetValue(), 0x20001220);
    EXPECT_EQ(a.m_UeberStroem.GetValue(), 1);
    EXPECT_EQ(a.GetGrunddaten().m_GeoH.GetValue(), 410.0);

    // a count beyond the five columns of the old layout is refused as well
    HandArchive prefix;
    Options(prefix, 96, 2, 0, 0);
    OldGrunddaten(prefix, 96);
    auto bytes = file;
    const int32_t six = 6;
    std::memcpy(&bytes[prefix.Bytes().size() + 4 + 2 * kRecord], &six, 4);
    CAufBauE b;
    EXPECT_THROW(LoadObject(b, bytes, 96), CArchiveException);
}

TEST_F(CAufBauETest, FilesBeforeVariantsAreConverted) {
    struct Case {
        int anordnung, position, sanierung;
        int druck, feuchte, code, zuluft, lage;
    } cases[] = {
        {1, 1, 0, 0, 1, 0x10000000, 0, 2}, // negative pressure wet, free-standing
        {0, 0, 1, 0, 0, 0x10000110, 0, 0}, // renovated
        {0, 3, 0, 0, 0, 0x10000000, 0, 1},
        {1, 4, 0, 0, 1, 0x10000120, 0, 0},
        {2, 1, 0, 1, 1, 0x20010130, 1, 0},
        {2, 3, 0, 1, 1, 0x20010000, 1, 1},
        {2, 4, 0, 1, 1, 0x20001130, 1, 0},
        {2, 9, 0, 1, 1, 0x10000000, 0, 0}, // unknown position: code and position stay
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anordnung * 10 + c.position);
        HandArchive h;
        Options(h, 53, c.anordnung, c.position, c.sanierung);
        OldGrunddaten(h, 53);
        h.I32(1);
        h.Short(1).Short(1).Shorts(4, 0); // version 4: occupancies and counts
        for (int i = 0; i < 5; ++i)
            h.Short(0).Short(0).Shorts(9, 0); // version 15
        h.Short(0).Shorts(5, 1);              // version 24
        h.Short(0);                           // version 30: heat exchanger
        CAufBauE a;
        a.m_VarianteName.SetValue("vorher");
        EXPECT_EQ(LoadObject(a, h.Bytes(), 53), 0u);
        EXPECT_TRUE(a.m_VarianteName.GetValue().IsEmpty());
        EXPECT_EQ(a.m_Druck.GetValue(), c.druck);
        EXPECT_EQ(a.m_Feuchte.GetValue(), c.feuchte);
        EXPECT_EQ(a.m_Config.GetValue(), c.code);
        EXPECT_EQ(a.m_Zuluft.GetValue(), c.zuluft);
        EXPECT_EQ(a.m_Lage.GetValue(), c.lage);
        EXPECT_EQ(a.GetBelegungen(), 5);
        // the old basic data: set 0 from the file, the rest from the defaults
        EXPECT_EQ(a.GetGrunddaten().m_Tuo[0].GetValue(), -1.0);
        EXPECT_EQ(a.GetGrunddaten().m_Tul[1].GetValue(), 15.0);
    }

    // a file of version 8: no top piece, no occupancy table, only three slots
    HandArchive h;
    Options(h, 8, 0, 2, 0);
    OldGrunddaten(h, 8);
    h.I32(0);
    h.Short(1).Short(1).Shorts(4, 0);
    CAufBauE a;
    a.m_Aufsatz.SetValue(1);
    EXPECT_EQ(LoadObject(a, h.Bytes(), 8), 0u);
    EXPECT_EQ(a.m_Aufsatz.GetValue(), 1);
    EXPECT_EQ(a.m_Lage.GetValue(), 1);
}

TEST_F(CAufBauETest, FlueAndFanOptionsAreCopiedComparedAndNeverWritten) {
    CAufBauE plain;
    const auto before = StoreObject(plain);
    CAufBauE a;
    a.m_nMehrzuegig = 2;
    a.m_nSaugerOption = 1;
    EXPECT_TRUE(a != plain);
    CAufBauE b;
    b.CopyFrom(a);
    EXPECT_EQ(b.m_nMehrzuegig, 2);
    EXPECT_EQ(b.m_nSaugerOption, 1);
    EXPECT_TRUE(a == b);
    b.m_nSaugerOption = 0;
    EXPECT_TRUE(a != b);
    // the project file has no place for them: the record is byte for byte the one without,
    // and reading it gives the defaults
    const auto bytes = StoreObject(a);
    EXPECT_EQ(bytes, before);
    CAufBauE c;
    c.m_nMehrzuegig = 1;
    c.m_nSaugerOption = 1;
    EXPECT_EQ(LoadObject(c, bytes), 0u);
    EXPECT_EQ(c.m_nMehrzuegig, 0);
    EXPECT_EQ(c.m_nSaugerOption, 0);
}

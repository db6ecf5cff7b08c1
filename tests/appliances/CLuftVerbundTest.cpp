/*
 * Checks the combustion-air network: a tree of project, occupancies, installation rooms and
 * further rooms, with one result record per occupancy. Tests set values on the tree nodes and call
 * CalcBilanz, which sums the flows and volumes the rooms contribute, stores them in the occupancy
 * record and returns formatted texts. Other cases cover the listing and the sketch built from the
 * same tree, the ducts and room dimensions attached to nodes, and the archive, where records of
 * older versions must rebuild the same tree and refused files must leave the target unchanged.
 */
#include <gtest/gtest.h>

#include "AirSideTestSupport.h"
#include "appliances/CLuftVerbund.h"

using namespace orvtest;

namespace {

// The helpers build trees by hand, with values set directly on the nodes. No edit handler runs, so
// a test must call CalcBilanz itself before it reads a result from the occupancy record.
class CLuftVerbundTest : public AirSideTest {
protected:
    static CLVRaum &Aufstellraum(CLuftVerbund &net) {
        CLVRaum *raum = net.GetAufstellraum(1);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing room is only
        // recorded here and execution goes on to the dereference. Call this only for a network
        // that has an installation room for occupancy 1.
        EXPECT_NE(raum, nullptr);
        return *raum;
    }
    // A room appended to the children of a node (as its first child or at the end of the chain).
    static CLVRaum &AddRoom(CLVRaum &parent, double volume, int window, int door) {
        auto room = std::make_unique<CLVRaum>(LV_RAUM);
        room->m_strName = "Raum";
        room->m_Volumen.SetValue(volume);
        room->m_FensterArt.SetValue(window);
        room->m_TuerArt.SetValue(door);
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The tree
        // owns the room from then on, and the returned reference is valid only while the node
        // stays in it.
        CLVRaum *raw = room.get();
        if (!parent.GetChild()) {
            parent.SetChild(std::move(room));
        } else {
            CLVRaum *last = parent.GetChild();
            // Children form a singly linked chain through GetNext. Walking to its end keeps the
            // rooms in the order they were added, which matters for tests that look at the first
            // child.
            while (last->GetNext())
                last = last->GetNext();
            last->SetNext(std::move(room));
        }
        return *raw;
    }
    static std::vector<std::string> Labels(const CAusgabeListe &lines) {
        std::vector<std::string> out;
        for (const auto &z : lines)
            out.push_back(z->m_Bezeichnung.c_str());
        return out;
    }
};

// ---------------------------------------------------------------- curves and demand

TEST(CLVRaumCurves, WindowDoorAndOpeningCurves) {
    // W = V·0.25·1.6; C is tabled from 60 m³ on: 1.6·5.1 = 8.16
    EXPECT_DOUBLE_EQ(CLVRaum::CurveW(50.0), 20.0);
    // Curve results are rounded to one decimal, so 8.16 becomes 8.2. The exact comparisons in this
    // test rely on that rounding.
    EXPECT_DOUBLE_EQ(CLVRaum::CurveC(60.0), 8.2);
    EXPECT_DOUBLE_EQ(CLVRaum::CurveC(70.0), 8.3);  // 1.6·5.2 = 8.32
    EXPECT_DOUBLE_EQ(CLVRaum::CurveC(200.0), 9.0); // 1.6·5.6 = 8.96
    // A(50) = 1.6·(0.0076725 + 0.20475 − 2.731750 + 12.631 − 0.011904) = 16.16
    EXPECT_DOUBLE_EQ(CLVRaum::CurveA(50.0), 16.2);
    // B(50) = 1.6·(0.0726938 − 0.4861375 − 0.3135250 + 12.135 − 0.012207) = 18.23
    EXPECT_DOUBLE_EQ(CLVRaum::CurveB(50.0), 18.2);
    // c(30) = 0.2338 − 1.3511 + 3.5583 − 6.2384 + 7.8579 − 0.0008 = 4.0598 → 6.5
    EXPECT_DOUBLE_EQ(CLVRaum::CurveC(30.0), 6.5);
}

// The demand is the exhaust flow plus a share that depends on the appliance kind. Kinds 1 and 8 go
// by output (25 + 19.2 = 44.2), kind 9 by surface (25 + 4.8 = 29.8), and kinds 10 and 11 by fire
// opening (25 + 108 = 133). Kind 0 adds nothing. All sizes are set in each row, so a wrong choice
// of size shows up in the sum.
TEST(CLVRaumDemand, AirDemandByApplianceKind) {
    struct Case {
        int kind;
        double demand;
    };
    // 12 kW · 1.6 = 19.2; surface 3 m² · 1.6 = 4.8; fire opening 0.2 m² · 540 = 108
    const Case cases[] = {{0, 25.0}, {1, 44.2}, {8, 44.2}, {9, 29.8}, {10, 133.0}, {11, 133.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        CLVRaum room(LV_RAUM);
        room.m_AbluftArt.SetValue(1);
        room.m_AbluftStrom.SetValue(25.0);
        room.m_ZusatzArt.SetValue(c.kind);
        room.m_Leistung.SetValue(12.0);
        room.m_Oberflaeche.SetValue(3.0);
        room.m_FeuerOeffnung.SetValue(0.2);
        EXPECT_DOUBLE_EQ(room.GetAirDemand(), c.demand);
    }
    CLVRaum room(LV_RAUM);
    room.m_AbluftStrom.SetValue(25.0); // without an exhaust opening the flow does not count
    room.m_ZusatzArt.SetValue(10);
    room.m_FeuerOeffnung.SetValue(0.2);
    EXPECT_DOUBLE_EQ(room.GetAirDemand(), 108.0);
}

// ---------------------------------------------------------------- balance

TEST_F(CLuftVerbundTest, NewNetworkBalance) {
    CLuftVerbund net;
    const CLVBilanz b = net.CalcBilanz();
    // With the appliance type of a new occupancy the volume rule does not apply, so goal 1 is
    // reported as not applicable and the volume text stays empty.
    EXPECT_EQ(b.ziel1, CString("entfällt"));
    EXPECT_TRUE(b.volumen.IsEmpty());
    // The text shows supply less demand. A difference of exactly zero counts as fulfilled.
    EXPECT_EQ(b.ziel2, CString("0.0 m³/h >> erfüllt"));
    EXPECT_EQ(b.bedarf, CString("0.0"));
    EXPECT_EQ(b.strom, CString("0.0"));
    EXPECT_EQ(b.pl, CString("0.0 Pa"));
    EXPECT_EQ(b.lastLabel, CString("Nennwärmeleistung :"));
    EXPECT_EQ(b.last, CString("0.0 kW"));
}

TEST_F(CLuftVerbundTest, WindowOfTheInstallationRoomAndOfAChildRoom) {
    CLuftVerbund net;
    CLVRaum &raum = Aufstellraum(net);
    raum.m_FensterArt.SetValue(1);
    raum.m_Volumen.SetValue(50.0);
    EXPECT_EQ(net.CalcBilanz().ziel2, CString("20.0 m³/h >> erfüllt"));
    // The child room contributes through door type 3, which selects curve C: C(60) = 8.2. Together
    // with the 20.0 of the installation room's own window this makes 28.2.
    AddRoom(raum, 60.0, 1, 3);
    EXPECT_EQ(net.CalcBilanz().strom, CString("28.2"));
}

// The door type decides how much of a child room's window flow reaches the installation room.
// Types 1 and 4 use curve A, 2 and 5 curve B, 3 curve C, and 6 to 9 pass the full window flow W.
// Type 0 passes nothing.
TEST_F(CLuftVerbundTest, DoorTypesOfAChildRoom) {
    struct Case {
        int door;
        double added;
    };
    // a 40 m³ room with a window: W(40) = 16.0, A(40) = 13.5, B(40) = 14.8, C(40) = 7.3
    const Case cases[] = {{0, 0.0},  {1, 13.5}, {2, 14.8}, {3, 7.3},  {4, 13.5},
                          {5, 14.8}, {6, 16.0}, {7, 16.0}, {8, 16.0}, {9, 16.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.door);
        // Each case needs a network of its own, because AddRoom would otherwise append to the same
        // tree and the contributions would add up.
        CLuftVerbund net;
        AddRoom(Aufstellraum(net), 40.0, 1, c.door);
        // The returned texts are ignored here. The call is needed because it writes the available
        // flow into the occupancy record that is read next.
        net.CalcBilanz();
        EXPECT_NEAR(net.GetBelegung(0)->m_dStromVorhanden, c.added, 1e-9);
    }
}

TEST_F(CLuftVerbundTest, AClosedFirstChildIsNotVisited) {
    CLuftVerbund net;
    // This room has no window and so contributes nothing itself. The windowed room behind it is
    // worth W(50) = 20.0, yet it is not reached while its parent is the only child.
    CLVRaum &closed = AddRoom(Aufstellraum(net), 40.0, 0, 5);
    AddRoom(closed, 50.0, 1, 7); // would pass 20.0
    net.CalcBilanz();
    EXPECT_DOUBLE_EQ(net.GetBelegung(0)->m_dStromVorhanden, 0.0);
    // a sibling opens the way: both children are summed, and so are their children
    AddRoom(Aufstellraum(net), 40.0, 1, 6);
    net.CalcBilanz();
    // The new sibling brings W(40) = 16.0. The 20.0 behind the windowless room now counts as well,
    // although nothing about that room has changed.
    EXPECT_DOUBLE_EQ(net.GetBelegung(0)->m_dStromVorhanden, 16.0 + 20.0);
}

TEST_F(CLuftVerbundTest, FireOpeningRuleWithAndWithoutFurtherAppliances) {
    CLuftVerbund net;
    CLVBelegung &r = *net.GetBelegung(0);
    r.m_nArt = 2;
    r.m_FeuerOeffnung.SetValue(0.5);
    CLVBilanz b = net.CalcBilanz();
    // With no further appliance the opening is charged at 360 per m²: 0.5 · 360 = 180. Any further
    // appliance in this test raises the rate to 540.
    EXPECT_DOUBLE_EQ(r.m_dStromBedarf, 180.0);
    EXPECT_EQ(b.ziel1, CString("entfällt"));
    EXPECT_EQ(b.lastLabel, CString("Feuerraumöffnung :"));
    EXPECT_EQ(b.last, CString("0.5000 m²"));
    // an appliance of the occupancy: 0.5·540 = 270
    CLVRaum *belegung = net.GetRoot()->FindBelegung(1);
    ASSERT_NE(belegung, nullptr);
    belegung->m_ZusatzArt.SetValue(2);
    net.CalcBilanz();
    EXPECT_DOUBLE_EQ(r.m_dStromBedarf, 270.0);
    // The occupancy's own appliance is taken away again, so that the higher rate in the next step
    // can come only from the one in the installation room.
    belegung->m_ZusatzArt.SetValue(0);
    // one in the installation room: 270, plus its own 10 kW·1.6
    CLVRaum &raum = Aufstellraum(net);
    raum.m_ZusatzArt.SetValue(2);
    raum.m_Leistung.SetValue(10.0);
    b = net.CalcBilanz();
    // 0.5 · 540 = 270 for the opening, plus 10 · 1.6 = 16 for the added appliance. With no supply
    // at all, the balance text shows the whole demand as a negative number.
    EXPECT_DOUBLE_EQ(r.m_dStromBedarf, 286.0);
    EXPECT_EQ(b.ziel2, CString("-286.0 m³/h >> nicht erfüllt"));
}

// Volumes are summed over the installation room and the rooms joined to it by door types 7 and 9:
// 30 + 15 + 5 = 50. Each kW asks for 1 m³, so 20 kW leave a surplus of 30.
TEST_F(CLuftVerbundTest, VolumeRuleOfProtectionGoalOne) {
    CLuftVerbund net;
    CLVBelegung &r = *net.GetBelegung(0);
    r.m_nArt = 1;
    r.m_Leistung.SetValue(20.0);
    CLVRaum &raum = Aufstellraum(net);
    raum.m_Volumen.SetValue(30.0);
    AddRoom(raum, 15.0, 0, 7);
    AddRoom(raum, 100.0, 0, 1); // a plain door does not join the volume
    AddRoom(raum, 5.0, 0, 9);
    CLVBilanz b = net.CalcBilanz();
    EXPECT_EQ(b.volumen, CString("50.0"));
    EXPECT_EQ(b.ziel1, CString("30.0 m³ >> erfüllt"));
    EXPECT_DOUBLE_EQ(r.m_dVolumenBedarf, 20.0);
    // The appliance in the room adds its output to the need: 20 + 35 = 55 against 50 m³, hence
    // -5.0.
    raum.m_ZusatzArt.SetValue(3);
    raum.m_Leistung.SetValue(35.0);
    b = net.CalcBilanz();
    EXPECT_EQ(b.ziel1, CString("-5.0 m³ >> nicht erfüllt"));
}

// ---------------------------------------------------------------- ducts and edits

TEST_F(CLuftVerbundTest, SupplyFlowAndDuctHandOver) {
    CLuftVerbund net;
    CLVRaum &raum = Aufstellraum(net);
    raum.m_ZuluftArt.SetValue(3);
    raum.m_ZuluftStrom.SetValue(55.0);
    // The state marks the flow as computed by the program from the duct, not typed in. Editing the
    // value later in this test breaks that link.
    raum.m_ZuluftStrom.SetState(WS_PROGRAMM);
    auto duct = std::make_unique<CVerbLuftTRGI>();
    duct->m_Laenge.SetValue(7.0);
    raum.SetVerbLuft(std::move(duct));
    EXPECT_DOUBLE_EQ(net.GetLuftvolumenstrom(), 55.0);
    // The target is of the base type although the room holds a CVerbLuftTRGI, so the hand-over can
    // be checked only through common duct fields such as the length.
    CVerbLuft target;
    EXPECT_TRUE(net.GetVerbLuft(target));
    EXPECT_DOUBLE_EQ(target.m_Laenge.GetValue(), 7.0);

    // entering the flow by hand drops the duct
    net.SetCurrentNode(&raum);
    EXPECT_EQ(net.OnValueEdited(&raum.m_ZuluftStrom), 1);
    EXPECT_EQ(raum.GetVerbLuft(), nullptr);
    EXPECT_DOUBLE_EQ(net.GetLuftvolumenstrom(), 0.0);
    EXPECT_FALSE(net.GetVerbLuft(target));
    // The same rule holds for the volume: typing it in discards the dimensions it could have been
    // derived from. A change of the window type returns 0 instead of 1.
    raum.SetRaum(std::make_unique<CRaum>());
    EXPECT_EQ(net.OnValueEdited(&raum.m_Volumen), 1);
    EXPECT_EQ(raum.GetRaum(), nullptr);
    EXPECT_EQ(net.OnValueEdited(&raum.m_FensterArt), 0);
    // another occupancy has no node
    net.SetCurrentBelegung(2);
    EXPECT_DOUBLE_EQ(net.GetLuftvolumenstrom(), 0.0);
}

TEST_F(CLuftVerbundTest, TheCheckReportsTheRealResultWithItsText) {
    CLuftVerbund net;
    CLVRaum &raum = Aufstellraum(net);
    raum.m_Volumen.SetValue(40.0);
    CString text;
    EXPECT_EQ(net.CheckLimits(&text, nullptr), 0);
    EXPECT_TRUE(text.IsEmpty());
    raum.m_AbluftArt.SetValue(2);
    raum.m_AbluftStrom.SetValue(5000.0);
    // 5000 lies outside the permitted range. The return value and the message are checked
    // together, because a result without its text would leave the user without a reason.
    EXPECT_EQ(net.CheckLimits(&text, nullptr), 1);
    EXPECT_GE(text.Find("Volumenstrom"), 0);
}

TEST(CRaumDimensions, VolumeFollowsTheDimensions) {
    CRaum r;
    r.m_Laenge.SetValue(4.0);
    r.m_Breite.SetValue(3.0);
    r.m_Hoehe.SetValue(2.5);
    r.OnValueEdited(&r.m_Hoehe);
    // Area = 4 · 3 = 12 and volume = 12 · 2.5 = 30, both recomputed by the edit of the height
    // alone.
    EXPECT_DOUBLE_EQ(r.m_Flaeche.GetValue(), 12.0);
    EXPECT_DOUBLE_EQ(r.m_Volumen.GetValue(), 30.0);
    EXPECT_EQ(r.CheckLimits(nullptr, nullptr), 0);
    // From here the area is the input. The edit clears the length, which could no longer match it,
    // and the volume follows from 20 · 2.5 = 50.
    r.m_nFlaecheEingabe = 1;
    r.m_Flaeche.SetValue(20.0);
    r.OnValueEdited(&r.m_Flaeche);
    EXPECT_DOUBLE_EQ(r.m_Laenge.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(r.m_Volumen.GetValue(), 50.0);
    // length and width are not checked while the area is entered
    EXPECT_EQ(r.CheckLimits(nullptr, nullptr), 0);
    // Back in the mode with length and width, the cleared length of 0 is checked again and
    // reported.
    r.m_nFlaecheEingabe = 0;
    CString text;
    EXPECT_EQ(r.CheckLimits(&text, nullptr), 1);
    EXPECT_GE(text.Find("Raum - Länge"), 0);
}

// ---------------------------------------------------------------- listing and sketch

TEST_F(CLuftVerbundTest, ListingOfANewNetwork) {
    CLuftVerbund net;
    CAusgabeListe lines;
    // The group number is passed by pointer and raised before use, so a start at 2 leaves 3 and
    // puts 03 in front of each line number. A caller can chain several listings this way.
    int group = 2;
    net.AddOutputLines(&group, lines);
    EXPECT_EQ(group, 3);
    const std::vector<std::string> expected = {"Nachweis Verbrennungsluft (Belegung 1)",
                                               "Schutzziel 1",
                                               "(Verdünnungsraum)",
                                               "Schutzziel 2",
                                               "Verbrennungsluft",
                                               "Feuerstätte",
                                               "Brennstoff",
                                               "Nennwärmeleistung",
                                               "notwendiger Förderdruck Zuluft",
                                               "Aufstellraum (1.3)",
                                               "Raumvolumen",
                                               "Fenster",
                                               "Zuluft",
                                               "Abluft",
                                               "zusätzliche Feuerstätte",
                                               "anrechenbarer Volumenstrom"};
    EXPECT_EQ(Labels(lines), expected);
    for (const auto &z : lines)
        EXPECT_EQ(z->m_LineNummer, CString("03.0.0"));
    const CAusgabeZeile &verd = *lines.GetAt(2);
    EXPECT_EQ(verd.m_Wert4, CString("entfällt"));
    EXPECT_TRUE(verd.m_Wert1.IsEmpty());
    const CAusgabeZeile &luft = *lines.GetAt(4);
    // Zero demand against zero supply is answered with yes, in line with the balance text of a new
    // network.
    EXPECT_EQ(luft.m_Wert4, CString("ja"));
    // TrimRight removes trailing padding, so the test depends on the number and not on the column
    // width.
    EXPECT_EQ(CString(luft.m_Wert1).TrimRight(), CString("0"));
    EXPECT_EQ(CString(luft.m_Wert2).TrimRight(), CString("0"));
    EXPECT_EQ(lines.GetAt(11)->m_Wert1, CString("Kein Fenster"));
    EXPECT_EQ(lines.GetAt(14)->m_Wert1, CString("nicht vorhanden"));
}

TEST_F(CLuftVerbundTest, ListingOfARoomAndOfTheVolumeRule) {
    CLuftVerbund net;
    CLVBelegung &r = *net.GetBelegung(0);
    r.m_nArt = 1;
    r.m_Leistung.SetValue(20.0);
    CLVRaum &raum = Aufstellraum(net);
    raum.m_Volumen.SetValue(10.0);
    // Door type 6 opens the way for the air but does not join the volume. The first goal therefore
    // still sees only the 10 m³ of the installation room against 20 required, and fails by 10.
    CLVRaum &room = AddRoom(raum, 40.0, 1, 6);
    room.m_strKey = "1.4";
    room.m_ZusatzArt.SetValue(11);
    room.m_FeuerOeffnung.SetValue(0.01);
    CAusgabeListe lines;
    int group = 0;
    net.AddOutputLines(&group, lines);
    const std::vector<std::string> labels = Labels(lines);
    // Nine lines for the proof, seven for the installation room and nine for the added room. The
    // assertion stops the test before the fixed indexes up to 24 are used.
    ASSERT_EQ(labels.size(), 9u + 7u + 9u);
    const CAusgabeZeile &verd = *lines.GetAt(2);
    EXPECT_EQ(CString(verd.m_Wert1).TrimRight(), CString("10"));
    EXPECT_EQ(CString(verd.m_Wert2).TrimRight(), CString("20"));
    EXPECT_EQ(CString(verd.m_Wert3).TrimRight(), CString("-10"));
    EXPECT_EQ(verd.m_Wert4, CString("nein"));
    // the room: heading, volume, window, door, supply, exhaust, appliance and its size, credit
    EXPECT_EQ(labels[16], "Raum (1.4)");
    EXPECT_EQ(lines.GetAt(19)->m_Wert1, CString("Öffnung 150 cm²"));
    EXPECT_EQ(lines.GetAt(22)->m_Wert1, CString("Gebläsebrenner"));
    EXPECT_EQ(labels[23], " - Feuerraumöffnung");
    EXPECT_EQ(labels[24], "anrechenbarer Volumenstrom");
    // 16.0 of the window through the opening less 0.01·540 = 5.4
    EXPECT_DOUBLE_EQ(room.m_Anrechenbar.GetValue(), 10.6);
}

// Each level moves a box 100 to the right and each further node 75 down, starting from the origin
// passed in. The root has no connector, which leaves two lines for each of the other two boxes.
TEST_F(CLuftVerbundTest, SketchLayoutOfTheDefaultTree) {
    CLuftVerbund net;
    const std::vector<CLVSketchItem> items = net.LayoutSketch(100, 200);
    std::vector<std::pair<int, int>> boxes;
    std::vector<std::string> labels;
    int lines = 0;
    for (const CLVSketchItem &it : items) {
        if (it.kind == CLVSketchItem::RECT) {
            boxes.emplace_back(it.x1, it.y1);
            EXPECT_EQ(it.x2 - it.x1, 300);
            EXPECT_EQ(it.y2 - it.y1, 50);
        } else if (it.kind == CLVSketchItem::TEXT) {
            labels.push_back(it.text.c_str());
        } else if (it.kind == CLVSketchItem::LINE) {
            ++lines;
        }
    }
    EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{100, 200}, {200, 275}, {300, 350}}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Projekt", "Belegung 1", "Aufstellraum(3)"}));
    EXPECT_EQ(lines, 4); // two connectors each for the occupancy and the room
    // Laying out the sketch also changes the room's key: the listing now reads (3), where a
    // network that was never sketched shows (1.3). The listing must therefore come after the
    // sketch here.
    CAusgabeListe listing;
    int group = 0;
    net.AddOutputLines(&group, listing);
    EXPECT_EQ(listing.GetAt(9)->m_Bezeichnung, CString("Aufstellraum (3)"));
}

TEST_F(CLuftVerbundTest, SketchPicturesOfARoom) {
    CLuftVerbund net;
    // The new room is the fourth box, so it stands at x = 3 · 100 and y = 3 · 75. Its box ends at
    // 600, and the picture places follow 55 apart: 605 stays blank, then come 660 and 715.
    CLVRaum &room = AddRoom(Aufstellraum(net), 40.0, 2, 4);
    room.m_ZuluftArt.SetValue(3);
    room.m_ZusatzArt.SetValue(11); // no picture of its own
    std::vector<CLVSketchItem> items = net.LayoutSketch(0, 0);
    std::vector<std::tuple<int, int, int>> pictures;
    for (const CLVSketchItem &it : items)
        if (it.kind == CLVSketchItem::PICTURE)
            pictures.emplace_back(it.picture, it.x1, it.y1);
    // the room sits at column 300, row 225: door left of it; the appliance of kind 11 keeps
    // its place without a picture, then supply and window
    EXPECT_EQ(pictures,
              (std::vector<std::tuple<int, int, int>>{{401, 250, 225}, {412, 660, 225}, {397, 715, 225}}));
}

// ---------------------------------------------------------------- archive

// A network record written by a program of the given version: status 1, the records, the
// nodes as given (keys as they stand), the name and the options by the version's gates.
std::vector<uint8_t> OldNetwork(int version, int records, const std::vector<CLVRaum *> &nodes) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << int32_t{1};
    for (int i = 0; i < records; ++i) {
        // The values grow with the record index, so that a reader which skips or swaps a record is
        // noticed. Record 4 carries an output of 14.0 and a flow demand of 7.0 · 4 = 28.0.
        CLVBelegung r;
        r.m_Leistung.SetValue(10.0 + i);
        r.m_Leistung.Serialize(ar);
        r.m_FeuerOeffnung.Serialize(ar);
        r.m_Pl.Serialize(ar);
        ar << int32_t{0} << int32_t{1} << int32_t{0} << 5.0 * i << 7.0 * i;
        if (version >= 26)
            ar << CString("Erdgas") << 3.0 * i;
    }
    ar << static_cast<int32_t>(nodes.size());
    for (CLVRaum *n : nodes) {
        // The archive carries no field names, so this order is the format. Changing it would make
        // each later value load into the wrong member.
        for (CWerte *v : std::initializer_list<CWerte *>{
                 &n->m_ZusatzArt, &n->m_Leistung, &n->m_FeuerOeffnung, &n->m_Oberflaeche, &n->m_ZuluftArt,
                 &n->m_ZuluftStrom, &n->m_AbluftArt, &n->m_AbluftStrom, &n->m_Volumen, &n->m_TuerArt,
                 &n->m_FensterArt, &n->m_Reserve, &n->m_Anrechenbar})
            v->Serialize(ar);
        ar << n->m_strName << n->m_strKey << static_cast<int32_t>(n->GetKind())
           << static_cast<int32_t>(n->m_nBelegung);
        if (version >= 26)
            ar << int32_t{0} << int32_t{0};
    }
    if (version >= 46)
        ar << CString("Haus");
    if (version >= 91)
        ar << int32_t{1} << int32_t{1};
    // CArchive buffers its output. Without the flush, the bytes still in the buffer would be
    // missing from the detached data.
    ar.Flush();
    return file.Detach();
}

struct NodeShape {
    int kind;
    const char *name;
    int belegung;
    const char *oldKey;
    const char *path;
};
// root, occupancy 1 with its room and two rooms below, occupancy 2 with its room
const NodeShape kTree[] = {{LV_PROJEKT, "Projekt", 0, "1.1", ""},
                           {LV_BELEGUNG, "Belegung 1", 1, "1.2", "R"},
                           {LV_AUFSTELLRAUM, "Aufstellraum", 1, "1.3", "RR"},
                           {LV_RAUM, "Küche", 0, "1.4", "RRR"},
                           {LV_RAUM, "Diele", 0, "2.4", "RRRL"},
                           {LV_BELEGUNG, "Belegung 2", 2, "1.2", "RL"},
                           {LV_AUFSTELLRAUM, "Aufstellraum", 2, "1.3", "RLR"}};

// A failed ASSERT leaves only this function, not the calling test. The checks run from parent to
// child so that no null pointer is followed.
void ExpectTreeShape(const CLuftVerbund &net) {
    const CLVRaum *root = net.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->CountNodes(), 7);
    const CLVRaum *b1 = root->GetChild();
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->m_strName, CString("Belegung 1"));
    ASSERT_NE(b1->GetChild(), nullptr);
    const CLVRaum *kueche = b1->GetChild()->GetChild();
    ASSERT_NE(kueche, nullptr);
    EXPECT_EQ(kueche->m_strName, CString("Küche"));
    ASSERT_NE(kueche->GetNext(), nullptr);
    EXPECT_EQ(kueche->GetNext()->m_strName, CString("Diele"));
    // The volumes were set to the position in kTree, so 4.0 identifies the fifth entry and 6.0 the
    // seventh. This shows that the values travelled with their nodes, not just the names.
    EXPECT_EQ(kueche->GetNext()->m_Volumen.GetValue(), 4.0);
    ASSERT_NE(b1->GetNext(), nullptr);
    EXPECT_EQ(b1->GetNext()->m_nBelegung, 2);
    ASSERT_NE(net.GetAufstellraum(2), nullptr);
    EXPECT_EQ(net.GetAufstellraum(2)->m_Volumen.GetValue(), 6.0);
}

TEST_F(CLuftVerbundTest, RecordsOfEveryVersionGate) {
    std::vector<std::unique_ptr<CLVRaum>> owned;
    struct Gate {
        int version;
        bool paths;
    };
    // The versions come in pairs on both sides of a format change: 25 and 26, 38 and 39, 45 and
    // 46, 90 and 91, 96 and 97. An off-by-one in a gate thus fails on exactly one of them.
    for (const Gate g : {Gate{25, false}, Gate{26, false}, Gate{38, false}, Gate{39, true}, Gate{45, true},
                         Gate{46, true}, Gate{90, true}, Gate{91, true}, Gate{96, true}, Gate{97, true}}) {
        SCOPED_TRACE(g.version);
        std::vector<CLVRaum *> nodes;
        owned.clear();
        int i = 0;
        for (const NodeShape &s : kTree) {
            auto n = std::make_unique<CLVRaum>(s.kind);
            n->m_strName = s.name;
            n->m_nBelegung = s.belegung;
            n->m_strKey = g.paths ? s.path : s.oldKey;
            n->m_Volumen.SetValue(i++);
            nodes.push_back(n.get());
            owned.push_back(std::move(n));
        }
        CLuftVerbund net(7);
        // Up to version 96 a file holds five occupancy records whatever the network's size. Here
        // the network has seven, so the last two must keep their defaults, as the zero output of
        // record 6 shows.
        const int records = g.version <= 96 ? 5 : 7;
        EXPECT_EQ(LoadObject(net, OldNetwork(g.version, records, nodes), g.version), 0u);
        EXPECT_EQ(net.GetOwnerStatus(), 1);
        ExpectTreeShape(net);
        EXPECT_EQ(net.GetBelegungen(), 7);
        EXPECT_DOUBLE_EQ(net.GetBelegung(4)->m_Leistung.GetValue(), 14.0);
        EXPECT_DOUBLE_EQ(net.GetBelegung(4)->m_dStromBedarf, 28.0);
        EXPECT_DOUBLE_EQ(net.GetBelegung(6)->m_Leistung.GetValue(), g.version <= 96 ? 0.0 : 16.0);
        EXPECT_EQ(net.GetBelegung(1)->m_strBrennstoff, CString(g.version >= 26 ? "Erdgas" : ""));
        EXPECT_DOUBLE_EQ(net.GetBelegung(1)->m_dStromVorhanden, g.version >= 26 ? 3.0 : 0.0);
        EXPECT_EQ(net.m_strName, CString(g.version >= 46 ? "Haus" : ""));
        EXPECT_EQ(net.m_nTrgiZvshk, g.version >= 91 ? 1 : 0);
        EXPECT_EQ(net.m_nCalcWithVll, g.version >= 91 ? 1 : 0);
    }
}

// The tree has six nodes: project, occupancy, installation room, two rooms below it and one more
// under the first of those. A duct, room dimensions and values in the last occupancy record are
// added so that each kind of attachment takes part.
TEST_F(CLuftVerbundTest, RoundTripWithDimensionsAndDucts) {
    CLuftVerbund src(6);
    src.m_strName = "Haus";
    CLVRaum &raum = Aufstellraum(src);
    raum.m_ZuluftArt.SetValue(3);
    auto duct = std::make_unique<CVerbLuftTRGI>();
    duct->m_Laenge.SetValue(3.5);
    duct->m_dQ = 42.0;
    raum.SetVerbLuft(std::move(duct));
    CLVRaum &a = AddRoom(raum, 20.0, 1, 3);
    a.SetRaum(std::make_unique<CRaum>());
    a.GetRaum()->m_Hoehe.SetValue(2.5);
    AddRoom(raum, 30.0, 2, 9);
    AddRoom(a, 12.0, 0, 6);
    src.GetBelegung(5)->m_strBrennstoff = "Heizöl";
    src.GetBelegung(5)->m_nArt = 2;
    const std::vector<uint8_t> bytes = StoreObject(src);

    CLuftVerbund d(6);
    EXPECT_EQ(LoadObject(d, bytes), 0u);
    EXPECT_EQ(d.GetRoot()->CountNodes(), 6);
    const CLVRaum &r = *d.GetAufstellraum(1);
    ASSERT_NE(r.GetVerbLuft(), nullptr);
    EXPECT_DOUBLE_EQ(r.GetVerbLuft()->m_Laenge.GetValue(), 3.5);
    EXPECT_DOUBLE_EQ(r.GetVerbLuft()->m_dQ, 42.0);
    ASSERT_NE(r.GetChild(), nullptr);
    ASSERT_NE(r.GetChild()->GetRaum(), nullptr);
    EXPECT_DOUBLE_EQ(r.GetChild()->GetRaum()->m_Hoehe.GetValue(), 2.5);
    ASSERT_NE(r.GetChild()->GetChild(), nullptr);
    EXPECT_DOUBLE_EQ(r.GetChild()->GetChild()->m_Volumen.GetValue(), 12.0);
    ASSERT_NE(r.GetChild()->GetNext(), nullptr);
    EXPECT_EQ(r.GetChild()->GetNext()->m_TuerArt.GetValue(), 9);
    EXPECT_EQ(d.GetBelegung(5)->m_strBrennstoff, CString("Heizöl"));
    EXPECT_EQ(d.m_strName, CString("Haus"));
    // Storing the loaded network again and comparing the bytes also covers the stored fields that
    // are not checked one by one.
    EXPECT_EQ(StoreObject(d), bytes);

    // a copy is deep and independent
    CLuftVerbund copy(6);
    copy.CopyFrom(d);
    // The source is changed after the copy. If both shared one duct, the copy would show 9.0 as
    // well.
    Aufstellraum(d).GetVerbLuft()->m_Laenge.SetValue(9.0);
    EXPECT_DOUBLE_EQ(Aufstellraum(copy).GetVerbLuft()->m_Laenge.GetValue(), 3.5);
    EXPECT_EQ(copy.GetRoot()->CountNodes(), 6);
    EXPECT_EQ(copy.GetBelegung(5)->m_nArt, 2);
}

// The three pairs cover a file with fewer and with more occupancies than the network. Loading must
// fail before the target is touched: name, count and volume stay, and the tree keeps its 3 nodes
// instead of the 4 that were written.
TEST_F(CLuftVerbundTest, AFileOfAnotherOccupancyCountIsRefused) {
    for (const auto &[written, read] : {std::pair{5, 7}, std::pair{7, 5}, std::pair{6, 5}}) {
        SCOPED_TRACE(written * 10 + read);
        CLuftVerbund src(written);
        Aufstellraum(src).m_Volumen.SetValue(33.0);
        AddRoom(Aufstellraum(src), 20.0, 1, 3);
        const std::vector<uint8_t> bytes = StoreObject(src);
        CLuftVerbund d(read);
        d.m_strName = "bleibt";
        Aufstellraum(d).m_Volumen.SetValue(11.0);
        EXPECT_THROW(LoadObject(d, bytes), CArchiveException);
        EXPECT_EQ(d.m_strName, CString("bleibt"));
        EXPECT_EQ(d.GetBelegungen(), read);
        EXPECT_DOUBLE_EQ(Aufstellraum(d).m_Volumen.GetValue(), 11.0);
        EXPECT_EQ(d.GetRoot()->CountNodes(), 3);
    }
}

TEST_F(CLuftVerbundTest, ABrokenPathIsRefused) {
    std::vector<std::unique_ptr<CLVRaum>> owned;
    std::vector<CLVRaum *> nodes;
    for (const char *path : {"", "R", "RR", "RR"}) { // the last place is taken twice
        owned.push_back(std::make_unique<CLVRaum>(LV_RAUM));
        owned.back()->m_strKey = path;
        nodes.push_back(owned.back().get());
    }
    CLuftVerbund d(5);
    // The record count matches the network's five occupancies and the version already uses paths,
    // so the doubled place is the one thing left to refuse. The target keeps its default tree of
    // three nodes.
    EXPECT_THROW(LoadObject(d, OldNetwork(97, 5, nodes), 97), CArchiveException);
    EXPECT_EQ(d.GetRoot()->CountNodes(), 3);
}

} // namespace

/*
 * Pins down the sketch of a chimney and its occupancies by exact coordinates, texts and line
 * points. A test fills the CAufBauE of the fixture, has LayoutSketch lay it out for a given width
 * and height, and compares the elements returned. The same call refills a.m_SketchItems, which
 * HitTestSketch and GetSketchRect search, so those two answer for the last layout and not for the
 * present counts.
 */
#include <gtest/gtest.h>

#include "model/CAufBauE.h"
#include "model/CAufBauSkizze.h"
#include "model/DataObjectTestSupport.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// The members depend on their order: scope takes the address of doc, and a is constructed last,
// with settings text and document already in place, and destroyed first.
class CAufBauSkizzeTest : public testing::Test {
protected:
    // The default dimensions belong to the class, not to a, so resetting them before and after
    // keeps one test from shifting the coordinates of the next.
    CAufBauSkizzeTest() { CAufBauE::ResetDefaultDimensions(); }
    ~CAufBauSkizzeTest() override { CAufBauE::ResetDefaultDimensions(); }

    // n occupancies with these appliance counts and connection kinds.
    void Belegung(std::initializer_list<int> counts, std::initializer_list<int> kinds = {}) {
        // Only the entries given are written. Counts and kinds of an earlier call stay in the
        // other slots, so a second call in the same test must pass the kinds again if they matter.
        a.m_AnzBelegungen.SetValue(static_cast<int>(counts.size()));
        int i = 0;
        for (int c : counts)
            a.m_BelegAnzahl[static_cast<size_t>(i++)].SetValue(c);
        i = 0;
        for (int k : kinds)
            a.m_BelegArt[static_cast<size_t>(i++)].SetValue(k);
    }
    static std::vector<CSkizzeRechteck> Boxes(const CSkizzeLayout &l) {
        std::vector<CSkizzeRechteck> r;
        for (const CSkizzeElement *e : l.Alle(CSkizzeElement::Rechteck))
            if (e->stift == CAufBauSkizze::kStiftKasten)
                r.push_back(e->rechteck);
        return r;
    }
    static std::vector<CString> Texts(const CSkizzeLayout &l, uint32_t farbe) {
        std::vector<CString> r;
        for (const CSkizzeElement *e : l.Alle(CSkizzeElement::Text))
            if (e->farbe == farbe)
                r.push_back(e->text);
        return r;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\nBelegung=8\r\n"};
    CTestModelDoc doc{true};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CAufBauE a;
};

TEST_F(CAufBauSkizzeTest, WithoutAppliancesOnlyFrameAndChimney) {
    Belegung({0});
    const CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 400, 300, 7);
    ASSERT_EQ(l.elemente.size(), 2u);
    EXPECT_EQ(l.elemente[0].art, CSkizzeElement::Rahmen);
    EXPECT_EQ(l.elemente[0].rechteck, (CSkizzeRechteck{0, 0, 400, 300}));
    EXPECT_EQ(l.elemente[1].art, CSkizzeElement::Rechteck);
    EXPECT_EQ(l.elemente[1].stift, 4);
    EXPECT_EQ(l.elemente[1].rechteck, (CSkizzeRechteck{190, 5, 210, 295}));
    EXPECT_FALSE(l.rechts);
    EXPECT_TRUE(a.m_SketchItems.IsEmpty());
}

TEST_F(CAufBauSkizzeTest, LayoutAndRowSpacing) {
    // The height of 350 leaves 300 for the rows. Two occupancies divide it by 6 in the centred
    // layout and by 5 in the right one, seven divide it by 7 in both; integer division drops the
    // rest, 300 / 7 = 42.
    struct Case {
        std::vector<int> counts;
        bool rechts;
        int dy;
    } cases[] = {
        {{1, 2}, false, 300 / 6},
        {{3, 1, 1, 1, 1, 1, 1}, false, 300 / 7},
        {{4, 1}, true, 300 / 5},
        {{1, 1, 1, 1, 1, 1, 4}, false, 300 / 7}, // only the first five occupancies decide
        {{1, 1, 1, 1, 4, 1, 1}, true, 300 / 7},
    };
    for (const Case &c : cases) {
        a.m_AnzBelegungen.SetValue(static_cast<int>(c.counts.size()));
        for (size_t i = 0; i < c.counts.size(); ++i)
            a.m_BelegAnzahl[i].SetValue(c.counts[i]);
        const CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 400, 350, 0);
        EXPECT_EQ(l.rechts, c.rechts) << c.counts.size();
        EXPECT_EQ(l.dy, c.dy) << c.counts.size();
        EXPECT_EQ(l.elemente[1].rechteck,
                  c.rechts ? (CSkizzeRechteck{360, 5, 380, 345}) : (CSkizzeRechteck{190, 5, 210, 345}));
    }

    // four appliances: everything hangs to the left of the chimney at the right
    Belegung({4});
    const CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 400, 300, 0);
    // Boxes are 30 wide and 5 apart, so each starts 35 further left: 310, 275, 240, 205. The fifth
    // count is still 4 from the last case, but with one occupancy set it draws nothing.
    EXPECT_EQ(Boxes(l),
              (std::vector<CSkizzeRechteck>{
                  {310, 270, 340, 295}, {275, 270, 305, 295}, {240, 270, 270, 295}, {205, 270, 235, 295}}));
    const auto lines = l.Alle(CSkizzeElement::Linienzug);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0]->stift, 8);
    EXPECT_EQ(lines[0]->punkte, (std::vector<CSkizzePunkt>{{360, 260}, {325, 260}}));
    EXPECT_EQ(lines[1]->punkte, (std::vector<CSkizzePunkt>{{325, 260}, {325, 270}})); // 10 down at the right
}

TEST_F(CAufBauSkizzeTest, CentredRowsAlternateSides) {
    Belegung({1, 1, 1});
    CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 400, 350, 0);
    // Rows climb by 300 / 6 = 50 from 320, and the boxes keep 20 from the centre line at 200 on
    // either side.
    EXPECT_EQ(Boxes(l), (std::vector<CSkizzeRechteck>{
                            {150, 320, 180, 345}, {220, 270, 250, 295}, {150, 220, 180, 245}}));
    // In the centred layout the drop is 20 and ends 10 inside the box, whose top is at 320.
    EXPECT_EQ(l.Alle(CSkizzeElement::Linienzug)[1]->punkte,
              (std::vector<CSkizzePunkt>{{165, 310}, {165, 330}}));

    // an occupancy without appliances moves no row; the third still hangs left
    Belegung({1, 0, 1});
    l = CAufBauSkizze::LayoutSketch(a, 400, 350, 0);
    EXPECT_EQ(Boxes(l), (std::vector<CSkizzeRechteck>{{150, 320, 180, 345}, {150, 270, 180, 295}}));
    // The item keeps the number of the occupancy, not of the row: the second box drawn belongs to
    // occupancy 3.
    EXPECT_EQ(a.m_SketchItems[1]->belegung, 3);
}

TEST_F(CAufBauSkizzeTest, LabelsOfAppliancesConnectingPiecesAndNumbers) {
    Belegung({3, 3}, {1, 0}); // a collector on the left, a cascade on the right
    a.m_AbsSchorn.SetValue(2);
    const CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 400, 350, 7);
    // Three appliances give 2 * 3 = 6 connecting pieces with the collector and 2 * 3 - 1 = 5 with
    // the cascade, listed from the highest number down.
    EXPECT_EQ(Texts(l, kSkizzeBlau), (std::vector<CString>{" 1.6", " 1.5", " 1.4", " 1.3", " 1.2", " 1.1",
                                                           " 2.5", " 2.4", " 2.3", " 2.2", " 2.1"}));
    EXPECT_EQ(Texts(l, kSkizzeWeiss),
              (std::vector<CString>{"1.3", "1.2", "1.1", "1", "2.3", "2.2", "2.1", "2"}));
    EXPECT_EQ(Texts(l, kSkizzeHellgelb), (std::vector<CString>{"3", "4"}));
    // A missing text is reported without ending the test, since a fatal assertion cannot stand in
    // a lambda that returns a value.
    auto at = [&](const char *text) {
        for (const CSkizzeElement *e : l.Alle(CSkizzeElement::Text))
            if (e->text == text)
                return *e;
        ADD_FAILURE() << text;
        return CSkizzeElement();
    };
    // collector: the line goes on to h - 45, the box centre is h - 35 = 165
    EXPECT_EQ(at(" 1.6").position, (CSkizzePunkt{173, 288}));
    EXPECT_FALSE(at(" 1.6").rechtsbuendig);
    EXPECT_EQ(at(" 1.5").position, (CSkizzePunkt{165, 312}));
    EXPECT_EQ(at(" 2.5").position, (CSkizzePunkt{223, 238})); // right side: 235 - 10 - 2
    EXPECT_TRUE(at(" 2.5").rechtsbuendig);
    EXPECT_EQ(at("1.3").position, (CSkizzePunkt{153, 325}));
    EXPECT_EQ(at("1").position, (CSkizzePunkt{195, 290}));
    EXPECT_EQ(at("3").position, (CSkizzePunkt{195, 215})); // above the last row
    EXPECT_EQ(at("4").position, (CSkizzePunkt{195, 195})); // a place of its own
    EXPECT_EQ(l.Alle(CSkizzeElement::Linienzug)[0]->punkte,
              (std::vector<CSkizzePunkt>{{200, 310}, {155, 310}}));

    // a double connection
    Belegung({2}, {2});
    const CSkizzeLayout d = CAufBauSkizze::LayoutSketch(a, 400, 350, 0);
    const auto lines = d.Alle(CSkizzeElement::Linienzug);
    ASSERT_EQ(lines.size(), 2u);
    // The branch at 140 lies midway between the box centres 160 and 120; the first line runs on
    // into the nearer box, the second joins the outer one to the branch.
    EXPECT_EQ(lines[0]->punkte,
              (std::vector<CSkizzePunkt>{{200, 310}, {140, 310}, {140, 320}, {160, 320}, {160, 330}}));
    EXPECT_EQ(lines[1]->punkte, (std::vector<CSkizzePunkt>{{120, 330}, {120, 320}, {140, 320}}));
    EXPECT_EQ(Boxes(d), (std::vector<CSkizzeRechteck>{{145, 320, 175, 345}, {105, 320, 135, 345}}));
}

TEST_F(CAufBauSkizzeTest, HitTestAndBoxLookup) {
    int belegung = 0, geraet = 0;
    EXPECT_FALSE(CAufBauSkizze::HitTestSketch(a, 320, 280, &belegung, &geraet)); // nothing drawn yet
    Belegung({4, 2});
    CAufBauSkizze::LayoutSketch(a, 400, 300, 0);
    ASSERT_EQ(a.m_SketchItems.GetSize(), 6);
    // Left and top edges belong to a box, right and bottom edges do not: x = 339 hits the box from
    // 310 to 340, x = 340 misses it, and 307 falls into a gap. The highest appliance number is the
    // one next to the chimney.
    struct Case {
        int x, y;
        bool hit;
        int belegung, geraet;
    } cases[] = {{310, 270, true, 1, 4},  {339, 294, true, 1, 4},  {340, 280, false, 0, 0},
                 {307, 280, false, 0, 0}, {339, 295, false, 0, 0}, {205, 280, true, 1, 1},
                 {300, 230, true, 2, 1},  {330, 230, true, 2, 2},  {0, 0, false, 0, 0}};
    for (const Case &c : cases) {
        belegung = geraet = 0;
        EXPECT_EQ(CAufBauSkizze::HitTestSketch(a, c.x, c.y, &belegung, &geraet), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(belegung, c.belegung) << c.x << "," << c.y;
        EXPECT_EQ(geraet, c.geraet) << c.x << "," << c.y;
    }
    CSkizzeRechteck r;
    ASSERT_TRUE(CAufBauSkizze::GetSketchRect(a, &r, 1, 3));
    EXPECT_EQ(r, (CSkizzeRechteck{275, 270, 305, 295}));
    EXPECT_FALSE(CAufBauSkizze::GetSketchRect(a, &r, 2, 3));

    // the boxes belong to the last drawing until the next one
    Belegung({0, 0});
    EXPECT_TRUE(CAufBauSkizze::HitTestSketch(a, 310, 270, &belegung, &geraet));
    CAufBauSkizze::LayoutSketch(a, 400, 300, 0);
    EXPECT_FALSE(CAufBauSkizze::HitTestSketch(a, 310, 270, &belegung, &geraet));
}

TEST_F(CAufBauSkizzeTest, CountsBeyondTheColumnsDrawNoMoreThanTheSlots) {
    const int A = a.GetBelegFst();
    for (int art : {0, 1, 2}) {
        // The first occupancy asks for three more than the A places and gets A boxes; the second
        // adds one, whatever the kind.
        Belegung({A + 3, 1}, {art, 0});
        const CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 400, 350, 7);
        EXPECT_EQ(static_cast<int>(Boxes(l).size()), A + 1) << art;
        EXPECT_EQ(a.m_SketchItems.GetSize(), A + 1) << art;
    }
    // a count at the top of the integer range neither overflows the slot count nor runs away
    Belegung({2000000000, 2147483647}, {1, 0});
    // Doubling 2000000000 would pass the int limit of 2147483647, so the count has to be cut to A
    // before it is doubled.
    EXPECT_EQ(a.GetVerbSlots(0), 2 * A);
    EXPECT_EQ(a.GetVerbSlots(1), 2 * A - 1);
    const CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 400, 350, 7);
    EXPECT_EQ(static_cast<int>(Boxes(l).size()), 2 * A);
}

} // namespace

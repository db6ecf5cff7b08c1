#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "SketchTestSupport.h"
#include "appliances/CLVRaum.h"
#include "appliances/CLuftVerbund.h"
#include "model/CAufBauSkizze.h"
#include "model/DataObjectTestSupport.h"
#include "sketch/SketchPainters.h"
#include "values/ValueTestGuards.h"

using namespace sketchtest;

namespace {

// Text measuring needs the Qt application in every test of this program.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override { orvtest::EnsureQtApp(); }
};
[[maybe_unused]] testing::Environment *const qtEnv = testing::AddGlobalTestEnvironment(new QtEnvironment);

// Restores the shared drawing state after a test.
struct SketchStateGuard {
    CSketchState saved = SketchState;
    ~SketchStateGuard() { SketchState = saved; }
};

QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

TEST(SingleSketchLayout, StartPositionAndLengths) {
    SketchStateGuard g;
    Installation in;
    BuildPlain(in);
    SketchState.pDoc = &in.doc;
    EXPECT_EQ(in.root->PrepareLayout(990), 2);
    EXPECT_EQ(SketchState.nX, 20);
    EXPECT_EQ(SketchState.nY, 980);
    EXPECT_EQ(SketchState.nVerbStep, 435 / 2);
    EXPECT_EQ(SketchState.nAnzVerb, 2);
    EXPECT_EQ(SketchState.nAnzSchorn, 2);
    EXPECT_EQ(SketchState.nSchornStep, 495);

    // screen heights: 990 with connecting pieces, 920 with the heat exchanger at position 2
    QImage img = Blank(200, 200);
    CImageDC dc(img);
    in.root->DrawSketch(&dc, CSize(200, 200), 0);
    EXPECT_EQ(SketchState.nSchornStep, 990 / 2);
    in.doc.wtPosition = 2;
    in.root->DrawSketch(&dc, CSize(200, 200), 0);
    EXPECT_EQ(SketchState.nSchornStep, 920 / 2);
    // a report always uses 990 and leaves detail mode off
    in.root->PrintSketch(&dc, &dc, CRect(0, 0, 200, 200), 0);
    EXPECT_EQ(SketchState.nSchornStep, 990 / 2);
    EXPECT_EQ(SketchState.bDetail, 0);
    // the report's legend made the label boxes 222 x 235 for the screen as well
    EXPECT_EQ(SketchState.nBoxWidth, 222);
    EXPECT_EQ(SketchState.nBoxHeight, 235);
}

TEST(SingleSketchLayout, WithoutConnectingPiecesAndWithTopPiece) {
    SketchStateGuard g;
    Installation in;
    in.doc.sections = {CSketchSection{}};
    in.Add(new CNavKopfNeu);
    in.Add(new CNavSchornNeu(1));
    in.Add(new CNavWrzNeu(1));
    SketchState.pDoc = &in.doc;
    QImage img = Blank(200, 200);
    CImageDC dc(img);
    in.root->DrawSketch(&dc, CSize(200, 200), 0);
    EXPECT_EQ(SketchState.nSchornStep, 710);
    EXPECT_EQ(SketchState.nVerbStep, 435);
    // with the top piece counted off, a single section leaves nothing to draw
    in.doc.aufsatz = 1;
    EXPECT_EQ(in.root->PrepareLayout(990), 0);
    EXPECT_EQ(in.root->CreateSketchMetafile(&dc, CRect(0, 0, 100, 100), 0), nullptr);
}

TEST(SingleSketchLayout, YPieceAndSecondaryAirInset) {
    SketchStateGuard g;
    Installation in;
    BuildYPiece(in);
    SketchState.pDoc = &in.doc;
    in.root->PrepareLayout(990);
    EXPECT_EQ(SketchState.nAnzVerb, 2); // three pieces with a Y-piece lay out as two
    EXPECT_EQ(SketchState.nVerbStep, (435 - 40) / 2);
    in.doc.nebenluftOrt = 3; // a device at the chimney takes no length
    in.root->PrepareLayout(990);
    EXPECT_EQ(SketchState.nVerbStep, 435 / 2);
}

TEST(SingleSketchLayout, ConnectingPieceAngles) {
    EXPECT_EQ(CNavRohrNeu::DrawnAngle(30), 90);
    EXPECT_EQ(CNavRohrNeu::DrawnAngle(44.9), 90);
    EXPECT_EQ(CNavRohrNeu::DrawnAngle(45), 80);
    EXPECT_EQ(CNavRohrNeu::DrawnAngle(60), 80);
    EXPECT_EQ(CNavRohrNeu::DrawnAngle(80), 80);
    EXPECT_EQ(CNavRohrNeu::DrawnAngle(85), 85);

    SketchStateGuard g;
    Installation in;
    BuildPlain(in);
    in.doc.verbAngle = 60;
    SketchState.pDoc = &in.doc;
    QImage img = Blank(300, 300);
    CImageDC dc(img);
    in.root->DrawSketch(&dc, CSize(300, 300), 0);
    // the first piece starts at the boiler's outlet (410, 160) and rises at 80 degrees
    CNavSymbol *pipe1 = CNavSymbol::Of(in.root->m_pNext->m_pNext->m_pNext->m_pNext);
    ASSERT_NE(pipe1, nullptr);
    ASSERT_EQ(pipe1->m_nKind, 5);
    ASSERT_EQ(pipe1->m_nNumber, 1);
    const double a = 80 * 3.141592654 / 180;
    const int L = 435 / 2;
    EXPECT_EQ(pipe1->m_rcHit, CRect(410, 110, 410 + static_cast<int>(std::sin(a) * L),
                                    160 + static_cast<int>(std::cos(a) * L)));
    in.doc.verbAngle = 30; // horizontal
    in.root->DrawSketch(&dc, CSize(300, 300), 0);
    EXPECT_EQ(pipe1->m_rcHit, CRect(410, 110, 410 + L, 160));
}

TEST(SingleSketchLayout, BuildingWallFollowsTheOutdoorShare) {
    SketchStateGuard g;
    struct Case {
        double share1, share2;
        bool option1;
        int option4;
        int W, S;
    } cases[] = {
        {20, 30, false, 0, 1200, 550}, {40, 35, false, 0, 910, 250}, {40, 34, false, 0, 1200, 550},
        {0, 0, false, 1, 910, 250},    {0, 0, false, 2, 900, 240},   {0, 0, true, 2, 910, 250},
        {80, 0, true, 0, 910, 250},
    };
    for (const Case &c : cases) {
        CSketchDoc doc;
        doc.sections = {CSketchSection{}, CSketchSection{}};
        doc.sections[0].outdoorPercent = c.share1;
        doc.sections[1].outdoorPercent = c.share2;
        doc.option1 = c.option1;
        doc.option4 = c.option4;
        SketchState.pDoc = &doc;
        int W = 0, S = 0;
        CNavKopfNeu::BuildingGeometry(W, S);
        EXPECT_EQ(W, c.W) << c.share1 << "+" << c.share2;
        EXPECT_EQ(S, c.S) << c.share1 << "+" << c.share2;
    }
    // an invalid section does not count
    CSketchDoc doc;
    doc.sections = {CSketchSection{}, CSketchSection{}};
    doc.sections[0].outdoorPercent = 50;
    doc.sections[1].outdoorPercent = 50;
    doc.sections[1].valid = false;
    SketchState.pDoc = &doc;
    int W = 0, S = 0;
    CNavKopfNeu::BuildingGeometry(W, S);
    EXPECT_EQ(W, 1200);
}

TEST(SingleSketchLayout, HitTestAfterDrawing) {
    SketchStateGuard g;
    Installation in;
    BuildPlain(in);
    SketchState.pDoc = &in.doc;
    QImage img = Blank(500, 500);
    CImageDC dc(img);
    in.root->DrawSketch(&dc, CSize(500, 500), 0);
    // the boiler body of the drawing with connecting pieces: 240..390 x 60..280
    CNavSymbol *hit = in.root->FindAt(300, 150);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->m_nKind, 2);
    CPoint p(390, 500 - 90); // a window pixel over the lower chimney section (x 944 to 994)
    SketchDPtoLP(500, 500, &p);
    hit = in.root->FindAt(p.x, p.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->m_nKind, 4);
}

// --- pictures

TEST(SketchGolden, SinglePlainOnScreen) {
    SketchStateGuard g;
    Installation in;
    BuildPlain(in);
    in.root->SetSelected(5, 2, 1);
    SketchState.pDoc = &in.doc;
    QImage img = Blank(500, 500);
    {
        CImageDC dc(img);
        in.root->DrawSketch(&dc, CSize(500, 500), 0);
    }
    ExpectMatchesGolden(img, "so_plain");
    if (const char *u = std::getenv("ORV_UPDATE_GOLDEN"); u && std::string(u) == "1")
        return;
    // a changed drawing fails and leaves a diff picture
    {
        CImageDC dc(img);
        dc.FillSolidRect(CRect(100, 100, 160, 160), RGB(0, 0, 0));
    }
    EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(img, "so_plain", "so_plain_changed"), "pixels differ");
    EXPECT_TRUE(std::filesystem::exists(orvtest::ArtifactDir() / "so_plain_changed.diff.png"));
}

TEST(SketchGolden, SinglePlainReportPictureReplayed) {
    SketchStateGuard g;
    Installation in;
    BuildPlain(in);
    SketchState.pDoc = &in.doc;
    SketchState.nFarbe = 1;
    CDC ref;
    const CSketchPicture *pic = in.root->CreateSketchMetafile(&ref, CRect(0, 0, 1000, 1000), 0);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->frame, CRect(0, 0, 26458, 26458)); // 1000 pixels at 96 per inch in 1/100 mm
    QImage img = Blank(700, 700);
    {
        QPainter painter(&img);
        pic->Play(painter, QRect(0, 0, 700, 700));
    }
    ExpectMatchesGolden(img, "so_plain_report");
    // the same picture into a smaller rectangle elsewhere
    QImage small = Blank(300, 300);
    {
        QPainter painter(&small);
        pic->Play(painter, QRect(50, 50, 200, 200));
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            bool in = x >= 48 && x < 252 && y >= 48 && y < 252; // pens may reach a pixel over
            if (small.pixelColor(x, y) != QColor(Qt::white))
                ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(outside, 0);
}

TEST(SketchGolden, SingleYPieceSecondaryAirReport) {
    SketchStateGuard g;
    Installation in;
    BuildYPiece(in);
    SketchState.pDoc = &in.doc;
    SketchState.nFarbe = 1;
    QImage img = Blank(700, 700);
    {
        CImageDC dc(img);
        in.root->PrintSketch(&dc, &dc, CRect(0, 0, 700, 700), 0);
    }
    ExpectMatchesGolden(img, "so_hosenstueck_report");
}

TEST(SketchGolden, MultiThreeLevels) {
    SketchStateGuard g;
    CSketchDoc doc;
    BuildMulti(doc, {2, 3, 2}, {1, 2, 0});
    CNavKopfNeu root; // (a symbol's constructor clears the counters and detail mode)
    root.m_bMulti = 1;
    SketchState.pDoc = &doc;
    SketchState.nAnzSchorn = 2;
    SketchState.bDetail = 1;
    QImage img = Blank(600, 600);
    {
        CImageDC dc(img);
        root.DrawSketchMulti(&dc, CSize(600, 600), nullptr, -1);
    }
    EXPECT_EQ(root.m_bWide, 0);
    // positions: 7 heat generators, connecting pieces 4 + 5 + 3, 3 + 2 sections, the head
    int wrz = 0, verb = 0, schorn = 0, head = 0;
    for (auto &p : root.m_lstPos) {
        wrz += p->m_nKind == 2;
        verb += p->m_nKind == 5;
        schorn += p->m_nKind == 4;
        head += p->m_nKind == 7;
    }
    EXPECT_EQ(wrz, 7);
    EXPECT_EQ(verb, 4 + 4 + 3); // the Y joint of level 2 leaves its first number unused
    EXPECT_EQ(schorn, 5);
    EXPECT_EQ(head, 1);
    EXPECT_EQ(root.m_lstPos.front()->m_nKind, 7);
    // a click on the heat generator 2.3 (its box on level 2 hangs right of the chimney)
    CNavPosM *found = nullptr;
    for (auto &p : root.m_lstPos)
        if (p->m_nKind == 2 && p->m_nStorey == 2 && p->m_nNumber == 3)
            found = p.get();
    ASSERT_NE(found, nullptr);
    int off = -1;
    CPoint c((found->m_rcPos.left + found->m_rcPos.right) / 2,
             (found->m_rcPos.top + found->m_rcPos.bottom) / 2);
    EXPECT_EQ(root.FindPosAt(c.x, c.y, &off), found);
    ExpectMatchesGolden(img, "mf_three_levels");

    // the report drawing of the same installation
    QImage rep = Blank(700, 980);
    {
        CImageDC dc(rep);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(2000, 2800);
        dc.SetViewportExt(700, 980);
        root.PrintSketchMulti(&dc, &dc, 0, 0, 2000, 2800, 0);
    }
    ExpectMatchesGolden(rep, "mf_report");
}

TEST(SketchGolden, MultiWideLayout) {
    SketchStateGuard g;
    CSketchDoc doc;
    BuildMulti(doc, {4, 2, 5}, {0, 1, 0});
    CNavKopfNeu root;
    root.SetSelectedKey(2, 3, 5, 1);
    SketchState.pDoc = &doc;
    SketchState.nAnzSchorn = 1;
    SketchState.bDetail = 0;
    QWidget view, other;
    root.m_pOwnerView = &view;
    QImage img = Blank(600, 600);
    {
        CImageDC dc(img);
        root.DrawSketchMulti(&dc, CSize(600, 600), &other, -1);
    }
    EXPECT_EQ(root.m_bWide, 1);
    // the mark (green under a black cross hatch) stands on heat generator 3.5, 300 units left
    CNavPosM *mark = nullptr;
    for (auto &p : root.m_lstPos)
        if (p->m_nKind == 2 && p->m_nStorey == 3 && p->m_nNumber == 5)
            mark = p.get();
    ASSERT_NE(mark, nullptr);
    int gx = (mark->m_rcPos.left - 300 + 3) * 600 / 1250, gy = (mark->m_rcPos.top + 3) * 600 / 1250;
    EXPECT_EQ(img.pixelColor(gx, gy).green(), 255);
    // the project view itself never shows the mark
    QImage own = Blank(600, 600);
    {
        CImageDC dc(own);
        root.DrawSketchMulti(&dc, CSize(600, 600), &view, 200);
    }
    EXPECT_NE(own.pixelColor(gx, gy), img.pixelColor(gx, gy));
    ExpectMatchesGolden(img, "mf_wide");
}

TEST(SketchGolden, MakeUpSketch) {
    orvtest::ScopedValueGlobals globals;
    orvtest::ScopedSettingsText ini{"[Global]\r\nBelegung=8\r\n"};
    orvtest::CTestModelDoc doc{true};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CAufBauE::ResetDefaultDimensions();
    CAufBauE a;
    a.m_AnzBelegungen.SetValue(3);
    const int counts[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i)
        a.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(counts[i]);
    CSkizzeLayout l = CAufBauSkizze::LayoutSketch(a, 500, 400, 7);
    QImage img = Blank(500, 400);
    {
        CImageDC dc(img);
        PaintAufBauSkizze(&dc, l);
    }
    ExpectMatchesGolden(img, "makeup");
    CAufBauE::ResetDefaultDimensions();
}

TEST(SketchGolden, RoomAirNetwork) {
    orvtest::ScopedValueGlobals globals;
    orvtest::ScopedSettingsText ini{"[Global]\r\n"};
    CLuftVerbund net(2);
    CLVRaum *aufstell = net.GetRoot()->GetChild()->GetChild();
    ASSERT_NE(aufstell, nullptr);
    auto room = std::make_unique<CLVRaum>(LV_RAUM);
    room->m_strName = "Flur";
    room->m_TuerArt.SetValue(1);
    room->m_FensterArt.SetValue(1);
    aufstell->SetChild(std::move(room));
    QImage img = Blank(700, 300);
    {
        CImageDC dc(img);
        DrawLuftVerbundSketch(&dc, net, CRect(60, 20, 700, 300));
    }
    // the default tree's boxes step 100 right and 75 down
    std::vector<CLVSketchItem> items = net.LayoutSketch(60, 20);
    std::vector<CLVSketchItem> boxes;
    for (const CLVSketchItem &it : items)
        if (it.kind == CLVSketchItem::RECT)
            boxes.push_back(it);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[1].x1, 160);
    EXPECT_EQ(boxes[1].y1, 95);
    EXPECT_EQ(boxes[2].x1, 260);
    EXPECT_EQ(boxes[2].y1, 170);
    ExpectMatchesGolden(img, "room_air_network");
}

TEST(SingleSketchLayout, BentSingleSectionShowsThreeBoxes) {
    SketchStateGuard g;
    Installation in;
    in.doc.sections = {CSketchSection{}};
    in.doc.sections[0].hasBend = true;
    in.Add(new CNavKopfNeu(in.Owner({{100, "Ergebnis", "", ""}})));
    in.Add(new CNavSchornNeu(1, in.Owner(SectionLines())));
    in.Add(new CNavRohrNeu(1, in.Owner({{1, "L", "0,50", "m"}})));
    in.Add(new CNavWrzNeu(1, in.Owner({{1, "Qn", "24,0", "kW"}})));
    SketchState.pDoc = &in.doc;
    CRecordingDC dc;
    in.root->PrintSketch(&dc, &dc, CRect(0, 0, 500, 500), 0);
    std::string t = dc.Text();
    for (const char *box : {"Abschnitt 1", "Abschnitt 2", "Abschnitt 3"})
        EXPECT_NE(t.find(std::string("DrawText(\"") + box), std::string::npos) << box;
    EXPECT_EQ(SketchState.bSchornKnick, 1);
    // the bend moves the flue 50 units right and the hit rectangle reaches 81 left
    EXPECT_EQ(CNavSymbol::Of(in.root->m_pNext)->m_rcHit.left,
              CNavSymbol::Of(in.root->m_pNext)->m_rcHit.right - 162);
}

TEST(SingleSketchLayout, MonochromePrintHasNoColouredProofStrips) {
    SketchStateGuard g;
    auto redPixels = [](int farbe) {
        Installation in;
        BuildPlain(in);
        SketchState.pDoc = &in.doc;
        SketchState.nFarbe = farbe;
        QImage img = Blank(500, 500);
        {
            CImageDC dc(img);
            in.root->PrintSketch(&dc, &dc, CRect(0, 0, 500, 500), 0);
        }
        int red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                red += img.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_GT(redPixels(1), 100); // the failed proof line and the inner wall strips
    EXPECT_EQ(redPixels(0), 0);
}

TEST(SketchGolden, SingleVariantsHeatExchangerExhaustAirBend) {
    SketchStateGuard g;
    Installation in;
    in.doc.sections = {CSketchSection{}, CSketchSection{}, CSketchSection{}};
    in.doc.sections[0].hasBend = true;
    in.doc.sections[0].entryFittingKind = 1;
    in.doc.sections[0].firstFittingAngle = 45;
    in.doc.aufsatz = 1;
    in.doc.fuelKind = 1;
    in.doc.hasAbluft = true;
    in.doc.wtPosition = 0;
    in.doc.configValue = 0x30 | 4096;
    in.doc.option1 = true;
    in.doc.option4 = 1;
    in.doc.combustionAirDuct = true;
    in.doc.pDuct = in.Owner({{1, "L", "3,0", "m"}});
    in.Add(new CNavKopfNeu(in.Owner({{100, "Ergebnis", "", ""}, {101, "w", "2,1", "m/s"}})));
    in.Add(new CNavSchornNeu(3, in.Owner({{1, "H", "1,0", "m"}})));
    in.Add(new CNavSchornNeu(2, in.Owner(SectionLines())));
    in.Add(new CNavSchornNeu(1, in.Owner(SectionLines())));
    in.Add(new CNavAbgasABL(in.Owner({{1, "A", "0,02", "m2"}})));
    in.Add(new CNavWTauscher(in.Owner({{1, "Q", "5,0", "kW"}})));
    in.Add(new CNavRohrNeu(1, in.Owner({{1, "L", "0,50", "m"}})));
    in.Add(new CNavWrzNeu(1, in.Owner({{1, "Qn", "24,0", "kW"}})));
    SketchState.pDoc = &in.doc;
    SketchState.nFarbe = 1;
    QImage img = Blank(700, 700);
    {
        CImageDC dc(img);
        in.root->PrintSketch(&dc, &dc, CRect(0, 0, 700, 700), 0);
    }
    ExpectMatchesGolden(img, "so_variants_report");
}

TEST(SingleSketchLayout, SettingsForColourAndTheBuilding) {
    SketchStateGuard g;
    orvtest::ScopedSettingsText ini{"[LuL]\r\nFarbe=1\r\nGebauede=0\r\n"};
    Installation in;
    BuildPlain(in);
    EXPECT_EQ(SketchState.nFarbe, 1); // read by the symbols' constructors
    SketchState.pDoc = &in.doc;
    CRecordingDC report;
    in.root->PrintSketch(&report, &report, CRect(0, 0, 500, 500), 0);
    // without the building in reports: no roof (its first corner is at W + 50, 830)
    EXPECT_EQ(report.Text().find("1250,830"), std::string::npos);
    CRecordingDC screen;
    in.root->DrawSketch(&screen, CSize(500, 500), 0);
    EXPECT_NE(screen.Text().find("1250,830"), std::string::npos) << "the screen always shows the building";
}

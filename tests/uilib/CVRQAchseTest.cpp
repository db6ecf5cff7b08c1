#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "platform/qt/MessageRouter.h"
#include "support/QtTestApp.h"
#include "support/TestSupport.h"
#include "uilib/CVRQAchse.h"
#include "uilib/CVRQDiagramm.h"

namespace {

// An axis fitted as a diagram with the default settings fits it to a 400 x 400 window.
template <class A> A FittedAxis(double s, double e, double step, bool log = false) {
    A a;
    a.Startwert = s;
    a.Endwert = e;
    a.Step = step;
    a.Logarit = log;
    a.m_rcBereich = CRect(0, 0, 800, 800);
    a.m_rcDiag = CRect(125, 50, 775, 675);
    a.m_rcDevice = CRect(0, 0, 400, 400);
    a.m_nLeftMargin = 125;
    a.m_nBottomMargin = 125;
    if (log)
        a.ComputeDecades();
    return a;
}

std::vector<std::string> DrawnTexts(const CRecordingDC &dc) {
    std::vector<std::string> t;
    for (const std::string &c : dc.calls)
        if (c.rfind("DrawText(\"", 0) == 0)
            t.push_back(c.substr(10, c.find('"', 10) - 10));
    return t;
}

} // namespace

TEST(CVRQAchse, TickValuesLinearAndLogarithmic) {
    struct Case {
        double s, e, step;
        bool log;
        std::vector<double> list;
        std::vector<double> expected;
    };
    std::vector<double> log1000;
    for (int t = 0; t < 3; ++t)
        for (int m = 1; m <= 10; ++m)
            log1000.push_back(m * std::pow(10.0, t));
    log1000.push_back(1000);
    const Case cases[] = {
        {0, 500, 100, false, {}, {0, 100, 200, 300, 400, 500}},
        {1, 1000, 1, true, {}, log1000},
        {1, 100, 1, true, {1, 2, 5}, {1, 2, 5, 10, 20, 50, 100}},
        {0, 1, 0.1, false, {}, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {0, 10, 1, false, {2.5, 7.5, 20}, {2.5, 7.5, 20}}, // a list is drawn as it stands
        {5, 5, 1, false, {}, {}},                          // an empty range draws no ticks
        {0, 10, 0, false, {}, {}},                         // nor does a step of 0
    };
    for (const Case &c : cases) {
        CVRQ_X_Achse a = FittedAxis<CVRQ_X_Achse>(c.s, c.e, c.step, c.log);
        a.Achsmasse = c.list;
        std::vector<double> got = a.TickValues();
        ASSERT_EQ(got.size(), c.expected.size()) << c.s << ".." << c.e;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-9 * std::max(1.0, c.expected[i]));
    }
}

TEST(CVRQAchse, LinearAxisDrawsSixLabelledTicksWithoutDecimals) {
    orvtest::EnsureQtApp();
    CVRQ_X_Achse a = FittedAxis<CVRQ_X_Achse>(0, 500, 100);
    a.Beschriftung = "V [m3/h]";
    CRecordingDC dc;
    a.Draw(&dc);
    std::vector<std::string> texts = DrawnTexts(dc);
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "100", "200", "300", "400", "500", "V [m3/h]"}));
    // axis line, then per tick a grid line and a tick mark
    EXPECT_EQ(
        std::count_if(dc.calls.begin(), dc.calls.end(), [](auto &c) { return c.rfind("LineTo", 0) == 0; }),
        1 + 6 * 2);
    a.Grid = false;
    CRecordingDC plain;
    a.Draw(&plain);
    EXPECT_EQ(DrawnTexts(plain), std::vector<std::string>{"V [m3/h]"});
    EXPECT_EQ(std::count_if(plain.calls.begin(), plain.calls.end(),
                            [](auto &c) { return c.rfind("LineTo", 0) == 0; }),
              1);
}

TEST(CVRQAchse, MappingClampsAndInverts) {
    CVRQ_X_Achse x = FittedAxis<CVRQ_X_Achse>(0, 500, 100);
    CVRQ_Y_Achse y = FittedAxis<CVRQ_Y_Achse>(0, 100, 10);
    // plot from x 62 to 387 and from y 338 up to 25 on the 400 x 400 client
    EXPECT_EQ(x.ValueToDevice(0), 62);
    EXPECT_EQ(x.ValueToDevice(500), 387);
    EXPECT_EQ(x.ValueToDevice(9999), 387);
    EXPECT_EQ(x.ValueToDevice(-5), 62);
    EXPECT_EQ(y.ValueToDevice(0), 338);
    EXPECT_EQ(y.ValueToDevice(100), 25);
    EXPECT_EQ(y.ValueToDevice(1e9), 25);
    EXPECT_NEAR(x.DeviceToValue(x.ValueToDevice(250)), 250, 2.0);
    EXPECT_NEAR(y.DeviceToValue(y.ValueToDevice(40)), 40, 1.0);
    CVRQ_X_Achse lg = FittedAxis<CVRQ_X_Achse>(1, 1000, 1, true);
    EXPECT_EQ(lg.Startdekade, 0);
    EXPECT_EQ(lg.Enddekade, 3);
    // a third of the plot per decade: 650 / 3 virtual units, then halved onto the device
    EXPECT_EQ(lg.ValueToDevice(10), static_cast<int>(0.5 * (static_cast<int>(650.0 / 3) + 125)));
}

TEST(CVRQDiagramm, DefaultPlotInA400PixelWindow) {
    orvtest::EnsureQtApp();
    CVRQDiagramm d;
    d.resize(400, 400);
    EXPECT_EQ(d.Bereich, CRect(0, 0, 800, 800));
    EXPECT_EQ(d.Diag, CRect(125, 50, 775, 675));
    d.FitPlotToClient(nullptr);
    EXPECT_EQ(d.m_XAchse.AxisY(), 338);
    EXPECT_EQ(d.m_YAchse.AxisX(), 62);
    // a print rectangle whose left edge is not 0 moves the plot with it
    d.SetPlotRect(nullptr, CRect(100, 0, 500, 400));
    EXPECT_EQ(d.m_YAchse.AxisX(), 162);
    EXPECT_EQ(d.m_XAchse.AxisY(), 338);

    ACHSPARAM p;
    p.Startwert = 0;
    p.Endwert = 500;
    p.Step = 100;
    std::vector<double> ticks{0, 250, 500};
    p.pAchsmasse = &ticks;
    p.Beschriftung = "Q";
    d.SetXAxis(p);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(d.m_XAchse.Achsmasse.size(), 3u);
    p.pAchsmasse = nullptr;
    p.Endwert = 600;
    d.SetXAxis(p); // without a list the axis keeps its ticks
    EXPECT_EQ(d.m_XAchse.Achsmasse.size(), 3u);
    EXPECT_EQ(d.m_XAchse.Endwert, 600);

    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        CImageDC dc(img);
        d.FitPlotToClient(&dc);
        d.DrawAxes(&dc);
    }
    img.save(QString::fromStdString((orvtest::ArtifactDir() / "diagram_axes.png").string()));
    // the axes are black lines at x 62 and y 338
    EXPECT_EQ(img.pixelColor(62, 200), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(200, 338), QColor(Qt::black));
}

TEST(CVRQDiagramm, SettingsMoveThePlot) {
    orvtest::TempDir dir;
    std::string ini = (dir.path() / "orv.ini").string();
    orvtest::WriteText(ini, "[Diagramm]\r\nDiagX=1000\r\nDiagY=500\r\nBeschriftL=100\r\nBeschriftU=50\r\n");
    orvtest::ScopedSettings s(ini);
    orvtest::EnsureQtApp();
    CVRQDiagramm d;
    EXPECT_EQ(d.Bereich, CRect(0, 0, 1000, 500));
    EXPECT_EQ(d.Diag, CRect(100, 50, 975, 450));
}

TEST(CVRQAchse, ArchiveRecordAndXmlText) {
    CVRQ_Y_Achse a;
    a.Logarit = true;
    a.Startwert = 1;
    a.Endwert = 100;
    a.Step = 1;
    a.ComputeDecades();
    a.Achsmasse = {1, 2, 5};
    a.Beschriftung = "dp [Pa]";
    a.Grid = false;
    a.Laenge = 4;
    a.Nachkomma = 2;
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        a.Serialize(ar);
    }
    // 4 + 3 x 8 + 2 x 4 + (1 + 7) + 5 x 4 + 4 + 3 x 8
    EXPECT_EQ(f.GetLength(), 4u + 24 + 8 + 8 + 20 + 4 + 24);
    f.SeekTo(0);
    CVRQ_Y_Achse b;
    b.Achsmasse = {7, 8, 9, 10};
    {
        CArchive ar(&f, CArchive::load);
        b.Serialize(ar);
    }
    EXPECT_EQ(b.Achsmasse, (std::vector<double>{1, 2, 5}));
    EXPECT_TRUE(b.Logarit);
    EXPECT_EQ(b.Enddekade, 2);
    EXPECT_EQ(b.Beschriftung, CString("dp [Pa]"));
    EXPECT_FALSE(b.XAchse);
    EXPECT_EQ(b.Laenge, 4);
    EXPECT_EQ(b.Nachkomma, 2);

    CString xml;
    a.WriteXml(xml);
    EXPECT_EQ(
        std::string(xml.c_str()),
        "<YAchse><Attribute Logarit=\"1\" Startwert=\"1.0\" Endwert=\"100.0\" Step=\"1.0\" Startdekade=\"0\" "
        "Enddekade=\"2\" Beschriftung=\"dp [Pa]\" XAchse=\"0\" Grid=\"0\" Sci=\"1\" Laenge=\"4\" "
        "Nachkomma=\"2\"/><Achsmasse Anz=\"3\"><Wert>1.000000</Wert><Wert>2.000000</Wert>"
        "<Wert>5.000000</Wert></Achsmasse></YAchse>");

    // a stored count of 0 leaves the list empty; a count beyond the record is refused
    a.Achsmasse.clear();
    CMemFile g;
    {
        CArchive ar(&g, CArchive::store);
        a.Serialize(ar);
    }
    g.SeekTo(0);
    {
        CArchive ar(&g, CArchive::load);
        b.Serialize(ar);
    }
    EXPECT_TRUE(b.Achsmasse.empty());
    std::vector<uint8_t> bytes(g.GetLength());
    g.SeekTo(0);
    g.Read(bytes.data(), bytes.size());
    bytes[bytes.size() - 4] = 0xFF; // count 255 with no values behind it
    CMemFile h(bytes);
    b.Achsmasse = {3};
    CArchive ar(&h, CArchive::load);
    EXPECT_THROW(b.Serialize(ar), CArchiveException);
    EXPECT_EQ(b.Achsmasse, std::vector<double>{3});
}

TEST(CVRQDiagramm, ArchiveAndXmlOfTheDiagram) {
    orvtest::EnsureQtApp();
    CVRQDiagramm d;
    CString xml;
    d.WriteXml(xml);
    std::string s = xml.c_str();
    EXPECT_NE(s.find("</YAchse><Diagramm><Bereich Left=\"0\" Top=\"0\" Width=\"800\" Height=\"800\"/>"
                     "<Diag Left=\"125\" Top=\"50\" Width=\"650\" Height=\"625\"/></Diagramm>"),
              std::string::npos);
    EXPECT_EQ(s.rfind("<XAchse>", 0), 0u);
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        d.Serialize(ar);
    }
    f.SeekTo(0);
    CVRQDiagramm e;
    e.Diag = CRect();
    {
        CArchive ar(&f, CArchive::load);
        e.Serialize(ar);
    }
    EXPECT_EQ(e.Diag, CRect(125, 50, 775, 675));
}

TEST(CVRQFont, ScaledToTheDeviceAndSubstituted) {
    CDC dc; // 96 pixels per inch
    CVRQFont f;
    ASSERT_TRUE(f.CreateScaled(&dc, "Arial", 110, 0, 900, CVRQFont::STYLE_BOLD, true));
    EXPECT_EQ(f.height, -15); // 11 pt at 96 dpi: 14.67 pixels
    EXPECT_EQ(f.weight, FW_BOLD);
    EXPECT_EQ(f.escapement, 900);
    EXPECT_EQ(f.face, CString("DejaVu Sans"));
    EXPECT_EQ(f.m_nCharSet, 1);
    EXPECT_EQ(SubstituteFontFace("Courier New"), CString("DejaVu Sans Mono"));
    EXPECT_EQ(SubstituteFontFace("Symbol"), CString("DejaVu Sans"));
    EXPECT_FALSE(f.CreateScaled(nullptr, "Arial", 110, 0, 0, 0, true));

    orvtest::TempDir dir;
    std::string ini = (dir.path() / "orv.ini").string();
    orvtest::WriteText(ini, "[Global]\r\nSprachKZ=RUS\r\n");
    orvtest::ScopedSettings s(ini);
    CVRQFont r;
    r.CreateScaled(&dc, "Arial", 100, 0, 0, 0, false);
    EXPECT_EQ(r.m_nCharSet, 204);
}

TEST(FontSubstitutes, SymbolLettersBecomeGreek) {
    EXPECT_EQ(SymbolFontText("l"), CString("λ"));
    EXPECT_EQ(SymbolFontText("g=90"), CString("γ=90"));
    EXPECT_EQ(SymbolFontText("DpW"), CString("ΔπΩ"));
    EXPECT_EQ(SymbolFontText("(1/D)"), CString("(1/Δ)"));
    EXPECT_EQ(SymbolFontText(""), CString(""));
}

TEST(CVRQDiagramm, TakesThePlaceOfAPlaceholderControl) {
    orvtest::EnsureQtApp();
    QWidget page;
    page.resize(600, 400);
    auto *placeholder = new QWidget(&page);
    placeholder->setGeometry(20, 30, 300, 200);
    SetDlgCtrlID(placeholder, 1234);
    auto *d = new CVRQDiagramm;
    EXPECT_FALSE(d->CreateOverControl(&page, 999)); // no such control
    ASSERT_TRUE(d->CreateOverControl(&page, 1234));
    EXPECT_EQ(d->parentWidget(), &page);
    EXPECT_EQ(d->geometry(), QRect(20, 30, 300, 200));
    EXPECT_TRUE(placeholder->isHidden());
    EXPECT_EQ(d->m_XAchse.m_rcDevice, CRect(0, 0, 300, 200));
    EXPECT_EQ(d->m_YAchse.m_rcDevice, CRect(0, 0, 300, 200));
}

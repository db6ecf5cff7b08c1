// The printed sketch measured rather than looked at: every text that the report drawing
// writes is taken with the rectangle it covers on the device, every box with its frame, and
// the texts must stand whole inside their boxes, apart from each other and in a size that
// can be read.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <functional>
#include <sstream>

#include "SketchTestSupport.h"

using namespace sketchtest;

// (the program's Qt application is started by the environment of the drawing tests)
namespace textfit {

struct SketchStateGuard {
    CSketchState saved = SketchState;
    ~SketchStateGuard() { SketchState = saved; }
};

// Draws into an image and keeps, in device pixels, what every text covers (and whether a
// clipping rectangle cut it) and the frame of every rectangle and upright four-cornered
// polygon.
class CGeometryDC : public CImageDC {
public:
    struct Text {
        std::string text;
        QRectF rect;
        double height; // the font's pixel size
        bool cut;      // written into a clipping rectangle it does not fit
    };
    explicit CGeometryDC(QImage &image) : CImageDC(image) {}
    std::vector<Text> texts;
    std::vector<QRectF> boxes;

    void TextOut(int x, int y, const CString &text) override {
        CImageDC::TextOut(x, y, text);
        const QString s = ToQString(text);
        if (s.trimmed().isEmpty())
            return;
        QFontMetricsF fm(MakeQFont(), &m_image());
        const double w = fm.horizontalAdvance(s);
        const UINT h = m_s.textAlign & 6;
        const double dx = h == TA_CENTER ? -w / 2 : h == TA_RIGHT ? -w : 0;
        const double top = (m_s.textAlign & TA_BASELINE) == TA_BASELINE ? -fm.ascent()
                           : (m_s.textAlign & TA_BOTTOM)                ? -fm.height()
                                                                        : 0;
        const CPoint d = LPtoDP(CPoint(x, y));
        QRectF local(dx, top, w, fm.height());
        QTransform t;
        t.translate(d.x, d.y);
        t.rotate(-m_s.font.escapement / 10.0);
        texts.push_back({text.c_str(), t.mapRect(local), FaceHeight(), false});
    }
    int DrawText(const CString &text, CRect &r, UINT flags) override {
        const int result = CImageDC::DrawText(text, r, flags);
        if ((flags & DT_CALCRECT) || ToQString(text).trimmed().isEmpty())
            return result;
        const int qf = QtTextFlags(flags);
        QFontMetricsF fm(MakeQFont(), &m_image());
        const CRect d = LPtoDP(r);
        const QRectF dr(d.left, d.top, d.Width(), d.Height());
        const QRectF br = fm.boundingRect(dr, qf, ToQString(text));
        const bool cut = !(flags & DT_NOCLIP) && !dr.adjusted(-1, -1, 1, 1).contains(br);
        texts.push_back({text.c_str(), br, FaceHeight(), cut});
        return result;
    }
    void Rectangle(const CRect &r) override {
        CImageDC::Rectangle(r);
        const CRect d = LPtoDP(r);
        boxes.emplace_back(d.left, d.top, d.Width(), d.Height());
    }
    void Polygon(const CPoint *points, int count) override {
        CImageDC::Polygon(points, count);
        if (count != 4)
            return;
        std::vector<CPoint> p;
        for (int i = 0; i < 4; ++i)
            p.push_back(LPtoDP(points[i]));
        // an upright rectangle: each corner shares x with one neighbour and y with the other
        for (int i = 0; i < 4; ++i) {
            const CPoint &a = p[static_cast<size_t>(i)], &b = p[static_cast<size_t>((i + 1) % 4)];
            if (a.x != b.x && a.y != b.y)
                return;
        }
        const auto [x0, x1] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
        const auto [y0, y1] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
        if (x1 - x0 > 2 && y1 - y0 > 2)
            boxes.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }

private:
    QPaintDevice &m_image() const { return *m_painter->device(); }
    // the face's height on the device, unrounded: a face a pixel smaller than asked for shows
    double FaceHeight() const {
        const int far = 100000;
        return std::abs(m_s.font.height) * std::abs(LPtoDP(CPoint(0, far)).y - LPtoDP(CPoint(0, 0)).y) /
               static_cast<double>(far);
    }
};

std::string Describe(const CGeometryDC::Text &t) {
    std::ostringstream o;
    o << '"' << t.text << "\" at (" << t.rect.left() << ", " << t.rect.top() << ") " << t.rect.width()
      << " x " << t.rect.height();
    return o.str();
}

std::string Describe(const QRectF &r) {
    std::ostringstream o;
    o << "box (" << r.left() << ", " << r.top() << ") " << r.width() << " x " << r.height();
    return o.str();
}

// The overlap of two rectangles along both axes (negative: apart).
double Overlap(const QRectF &a, const QRectF &b) {
    return std::min(std::min(a.right(), b.right()) - std::max(a.left(), b.left()),
                    std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()));
}

// Every text stands whole inside the frame, none is cut by its clipping rectangle, no two
// cover each other, a text is either inside a box or clear of it (never across its edge),
// and none is written in a face smaller than minHeight pixels.
void ExpectTextsFit(const CGeometryDC &dc, const QRectF &frame, double minHeight) {
    const double tol = 1.0; // rounding of the device pixels
    ASSERT_FALSE(dc.texts.empty());
    for (size_t i = 0; i < dc.texts.size(); ++i) {
        const CGeometryDC::Text &t = dc.texts[i];
        EXPECT_TRUE(frame.adjusted(-tol, -tol, tol, tol).contains(t.rect))
            << Describe(t) << " leaves the sketch";
        EXPECT_FALSE(t.cut) << Describe(t) << " is cut off";
        EXPECT_GE(t.height, minHeight) << Describe(t) << " is too small to read";
        for (size_t j = i + 1; j < dc.texts.size(); ++j)
            EXPECT_LE(Overlap(t.rect, dc.texts[j].rect), tol)
                << Describe(t) << " is written over " << Describe(dc.texts[j]);
        for (const QRectF &b : dc.boxes) {
            const bool inside = b.adjusted(-tol, -tol, tol, tol).contains(t.rect);
            EXPECT_TRUE(inside || Overlap(t.rect, b) <= tol)
                << Describe(t) << " runs over the edge of " << Describe(b);
        }
    }
}

// The single-occupancy installation of the shipped example, with the lines its components
// give the sketch: texts of a construction and an appliance as long as the real ones.
void BuildExampleSingle(Installation &in, int sections) {
    in.doc.sections.assign(static_cast<size_t>(sections), CSketchSection{});
    in.doc.sections[0].hasWall = true;
    in.doc.verbAngle = 90;
    in.doc.kopfKind = 0;
    in.doc.verbConstruction = true;
    in.Add(new CNavKopfNeu(in.Owner({{10, "Pz - Pze@Volllast/Einstellwert", "5.61", "Pa"},
                                     {11, "Pz - PB", "22.23", "Pa"},
                                     {12, "Tiob - Tg", "28.70", "\u00b0C"},
                                     {13, "Tirb - Tg", "49.40", "\u00b0C"},
                                     {20, "Pz - Pze@Teillast", "7.52", "Pa"},
                                     {21, "Pz - PB", "20.29", "Pa"},
                                     {22, "Tiob - Tg", "-1.20", "\u00b0C"},
                                     {23, "Tirb - Tg", "26.00", "\u00b0C"}})));
    for (int n = sections; n >= 1; --n)
        in.Add(new CNavSchornNeu(n, in.Owner({{0, "Keramik mit D\u00e4mmung und Mantelstein", "", ""},
                                              {1, "L", "6.5", "m"},
                                              {2, "H", "6.5", "m"},
                                              {3, "Dh", "0.14", "m"},
                                              {4, "Zeta", "0.00", ""},
                                              {5, "Alpha(a)", "8.00", ""}})));
    in.Add(new CNavRohrNeu(1, in.Owner({{0, "Stahl doppelwandig, 25 mm Mineralwolle", "", ""},
                                        {1, "Lv", "1", "m"},
                                        {2, "Hv", "1", "m"},
                                        {3, "Dhv", "0.13", "m"},
                                        {4, "Zeta", "0.07", ""},
                                        {5, "Alpha(a)", "8.00", ""}})));
    in.Add(new CNavWrzNeu(1, in.Owner({{0, "Beispiel", "", ""},
                                       {0, "Gas-Heizkessel 24 kW", "", ""},
                                       {0, "Erdgas mit Gebl\u00e4se", "", ""},
                                       {1, "Qn", "24", "kW"},
                                       {1, "Tw", "140", "\u00b0C"},
                                       {1, "Pw", "20.7*", "Pa"},
                                       {3, "Dhw", "0.08", "m"},
                                       {3, "Rho", "0.76", "kg/m\u00b3"},
                                       {4, "wm", "3.46", "m/s"},
                                       {5, "PR", "2.95", "Pa"}})));
}

// The multiple-occupancy installation of the shipped example and wider ones, with the
// texts of the real sketch.
void BuildExampleMulti(CSketchDoc &doc, std::vector<int> perLevel, std::vector<int> joining) {
    BuildMulti(doc, std::move(perLevel), std::move(joining));
    doc.anzSchornMulti = 1;
    doc.aufsatzMulti = false;
    doc.text = [](int code, int a, int b) -> CString {
        switch (code) {
        case 5:
            return "Qn=18.0 kW";
        case 20:
            return "Dhw=0.080 m";
        case 25:
            return "Erdgas";
        case 26:
            return "Beispiel";
        case 27:
            return "Gas-Heizkessel 18 kW";
        case 28:
            return "Spezialkessel";
        case 29:
            return CString::Formatted("Verbindungsst\u00fcck\r\n(%d.%d)\r\nL=1m H=0.5m\r\nDh=0.13m", a, b);
        case 30:
            return "L=2.75m H=2.75m";
        case 31:
            return "Dh=0.2m";
        case 34:
            return "Abgasanlage Unterdruck , im Geb\u00e4ude, trockene Betriebsweise, raumluftabh\u00e4ngig";
        case 35:
            return "Druckbedingung :  erf\u00fcllt\nTemperaturbedingung :  nicht erf\u00fcllt";
        default:
            return CString();
        }
    };
}

// The report's sketch of a single-occupancy installation into a box of 130 mm at 200 dpi.
void CheckSingle(const std::function<void(Installation &)> &build, const std::string &name) {
    textfit::SketchStateGuard g;
    Installation in;
    build(in);
    SketchState.pDoc = &in.doc;
    SketchState.nFarbe = 1;
    const int size = 1024;
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(7874); // 200 dpi
    img.setDotsPerMeterY(7874);
    {
        CGeometryDC dc(img);
        in.root->PrintSketch(&dc, &dc, CRect(0, 0, size, size), 0);
        SCOPED_TRACE(name);
        // the sketch's face is 22 of its 1250 units: a full box may write a little smaller
        ExpectTextsFit(dc, QRectF(0, 0, size, size), 0.8 * 22 * size / 1250);
    }
    img.save(QString::fromStdString((orvtest::ArtifactDir() / (name + ".png")).string()));
}

} // namespace textfit

using namespace textfit;

TEST(SketchTextFit, SingleOccupancyBoxesHoldTheirTextsReadably) {
    CheckSingle([](Installation &in) { BuildExampleSingle(in, 2); }, "fit_single_example");
    CheckSingle([](Installation &in) { BuildExampleSingle(in, 5); }, "fit_single_tall");
    // two flues side by side behind the outer wall, four boxes in one band
    CheckSingle(BuildYPiece, "fit_single_ypiece");
}

TEST(SketchTextFit, MultipleOccupancyLabelsAndAppliancesHoldTheirTexts) {
    struct Case {
        const char *name;
        std::vector<int> perLevel, joining;
        double face; // the smallest face, as a share of the sketch's 25 units in the report's box
    };
    const Case cases[] = {
        // the storeys of these fit into the box: every text at the full face
        {"fit_multi_example", {1, 1, 1}, {0, 0, 0}, 1.0},
        {"fit_multi_levels", {2, 3, 2}, {1, 2, 0}, 1.0},
        {"fit_multi_wide", {0, 4}, {0, 0}, 1.0},
        // storeys of more appliances than fit beside the chimney, stacked, and a tall chimney:
        // the drawing is made taller and scaled into the box, its texts still readable
        {"fit_multi_wide_storeys", {4, 2, 5}, {0, 0, 0}, 0.8},
        {"fit_multi_wide_pairs", {5, 5}, {0, 0}, 0.8},
        {"fit_multi_tall", {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, 0.8},
        {"fit_multi_tall_y", {2, 1, 3, 1, 1, 2}, {2, 0, 2, 0, 0, 2}, 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        textfit::SketchStateGuard g;
        CSketchDoc doc;
        BuildExampleMulti(doc, c.perLevel, c.joining);
        CNavKopfNeu root;
        root.m_bMulti = 1;
        SketchState.pDoc = &doc;
        SketchState.nAnzSchorn = 1;
        // the report's box of 140 x 164 mm at 200 dpi, 2000 units across
        const int w = 1102, h = 1291, logicalH = 2000 * h / w;
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setDotsPerMeterX(7874);
        img.setDotsPerMeterY(7874);
        {
            CGeometryDC dc(img);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(2000, logicalH);
            dc.SetViewportExt(w, h);
            root.PrintSketchMulti(&dc, &dc, 0, 0, 2000, logicalH, 0);
            ExpectTextsFit(dc, QRectF(0, 0, w, h), c.face * 25 * w / 2000 - 0.01);
        }
        img.save(QString::fromStdString((orvtest::ArtifactDir() / (std::string(c.name) + ".png")).string()));
    }
}

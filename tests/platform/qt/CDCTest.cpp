#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/CDC.h"
#include "support/QtTestApp.h"

namespace {

// A small drawing as the sketch draws: 1000 x 1000 units with y upwards on a 200 x 200 image.
void SmallDrawing(CDC &dc) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportOrg(0, 200);
    dc.SetViewportExt(200, -200);
    dc.FillSolidRect(CRect(0, 0, 1000, 1000), RGB(255, 255, 255));
    dc.SelectObject(CPen{PS_SOLID, 10, RGB(255, 0, 0)});
    dc.SelectObject(CBrush::Solid(RGB(0, 0, 255)));
    dc.Rectangle(CRect(100, 100, 400, 400)); // blue square, lower left
    dc.SelectObject(CBrush::Hatch(HS_CROSS, RGB(0, 128, 0)));
    dc.SetBkMode(TRANSPARENT);
    dc.Ellipse(CRect(600, 600, 900, 900)); // hatched circle, upper right
    const CPoint triangle[] = {{600, 100}, {900, 100}, {750, 400}};
    dc.SelectObject(CBrush::Solid(RGB(255, 255, 0)));
    dc.Polygon(triangle, 3);
    int saved = dc.SaveDC();
    dc.IntersectClipRect(CRect(0, 500, 500, 1000));
    dc.SelectObject(CFont::PointFont(100, "DejaVu Sans", &dc));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    dc.TextOut(50, 700, "Abgas");
    dc.RestoreDC(saved);
    dc.MoveTo(0, 500);
    dc.LineTo(1000, 500);
}

QColor At(const QImage &img, int x, int y) {
    return img.pixelColor(x, y);
}

} // namespace

TEST(CDCTest, RecordingListsTheDrawingAndThePictureShowsIt) {
    orvtest::EnsureQtApp();
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::gray);
    {
        QPainter painter(&img);
        CRecordingDC dc(&painter);
        SmallDrawing(dc);
        const std::vector<std::string> expected = {
            "FillSolidRect(0,0,1000,1000,RGB(255,255,255))",
            "Pen(solid,10,RGB(255,0,0))",
            "Brush(solid,RGB(0,0,255))",
            "Rectangle(100,100,400,400)",
            "Brush(hatch 4,RGB(0,128,0))",
            "BkMode(transparent)",
            "Ellipse(600,600,900,900)",
            "Brush(solid,RGB(255,255,0))",
            "Polygon((600,100),(900,100),(750,400))",
            "SaveDC()=1",
            "IntersectClipRect(0,500,500,1000)",
            "Font(DejaVu Sans,-65,weight 400,escapement 0)",
            "TextColor(RGB(0,0,0))",
            "TextAlign(24)",
            "TextOut(50,700,\"Abgas\")",
            "RestoreDC(1)",
            "MoveTo(0,500)",
            "LineTo(1000,500)",
        };
        EXPECT_EQ(dc.calls, expected) << dc.Text();
    }
    img.save(QString::fromStdString((orvtest::ArtifactDir() / "cdc_small_drawing.png").string()));

    // y runs upwards: the blue square lies at the bottom left, its red border around it
    EXPECT_EQ(At(img, 50, 150), QColor(0, 0, 255));
    EXPECT_EQ(At(img, 50, 50), QColor(255, 255, 255));
    EXPECT_EQ(At(img, 20, 150), QColor(255, 0, 0));
    // the yellow triangle bottom right, the hatch of the circle top right (green lines on white)
    EXPECT_EQ(At(img, 150, 170), QColor(255, 255, 0));
    int green = 0;
    for (int x = 125; x < 175; ++x)
        if (At(img, x, 50) == QColor(0, 128, 0))
            ++green;
    EXPECT_GT(green, 3);
    EXPECT_LT(green, 40);
    // the line across the middle
    EXPECT_EQ(At(img, 190, 100), QColor(255, 0, 0));
    // the text left some black pixels in the clipped upper left quarter
    int black = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 5; x < 100; ++x)
            if (At(img, x, y).lightness() < 80)
                ++black;
    EXPECT_GT(black, 20);
}

TEST(CDCTest, MappingModesAndFontsFollowTheDevice) {
    orvtest::EnsureQtApp();
    CDC dc;
    EXPECT_EQ(dc.LPtoDP(CPoint(7, 9)), CPoint(7, 9));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1250, 1250);
    dc.SetViewportExt(500, -250);
    dc.SetViewportOrg(0, 250);
    EXPECT_EQ(dc.LPtoDP(CPoint(1250, 0)), CPoint(500, 250));
    EXPECT_EQ(dc.LPtoDP(CPoint(625, 1250)), CPoint(250, 0));
    EXPECT_EQ(dc.DPtoLP(CPoint(250, 0)), CPoint(625, 1250));
    // isotropic: the smaller scale for both axes, each keeping its direction
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(400, -200);
    EXPECT_EQ(dc.LPtoDP(CPoint(1000, 1000)), CPoint(200, 50));
    // ten points at 96 dpi are 13 pixels; at 200 units per 100 pixels that is 26 units
    CDC plain;
    plain.SetMapMode(MM_ANISOTROPIC);
    plain.SetWindowExt(200, 200);
    plain.SetViewportExt(100, 100);
    EXPECT_EQ(CFont::PointFont(100, "DejaVu Sans", &plain).height, -26);
    EXPECT_EQ(MulDiv(100, 96, 720), 13);
    EXPECT_EQ(MulDiv(-12, 1024, 768), -16);
}

TEST(CDCTest, SavedStatesComeBackByLevel) {
    orvtest::EnsureQtApp();
    CRecordingDC dc;
    dc.SelectObject(CPen{PS_SOLID, 1, RGB(1, 2, 3)});
    int first = dc.SaveDC();
    dc.SelectObject(CPen{PS_DOT, 1, RGB(4, 5, 6)});
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SaveDC();
    dc.SelectObject(CPen{PS_DASH, 3, RGB(7, 8, 9)});
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetCurrentPen().style, PS_DOT);
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetCurrentPen().color, RGB(1, 2, 3));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_FALSE(dc.RestoreDC(1)); // nothing saved any more
}

TEST(CDCTest, DrawTextPlacesAndMeasuresWithTheFlags) {
    orvtest::EnsureQtApp();
    QImage img(300, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    CDC dc(&painter);
    dc.SelectObject(CFont::PointFont(120, "DejaVu Sans", &dc));
    CRect calc(0, 0, 0, 0);
    int h = dc.DrawText("&Weiter", calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(calc.right, 30);
    EXPECT_EQ(calc.bottom, h);
    // right-aligned and vertically centred: the ink ends near the right edge
    dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 300, 60);
    dc.DrawText("Weiter", box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    painter.end();
    int leftmost = 300, rightmost = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            if (img.pixelColor(x, y).lightness() < 128) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(rightmost, 290);
    EXPECT_GT(leftmost, 300 - calc.right - 10);
}

TEST(CDCTest, RotatedTextRunsUpwards) {
    orvtest::EnsureQtApp();
    QImage img(80, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        CDC dc(&painter);
        CFont font = CFont::PointFont(120, "DejaVu Sans", &dc);
        font.escapement = 900; // a quarter turn counter-clockwise
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_LEFT | TA_BASELINE);
        dc.TextOut(50, 190, "Schornstein");
    }
    img.save(QString::fromStdString((orvtest::ArtifactDir() / "cdc_rotated_text.png").string()));
    int top = 200, bottom = 0, left = 80, right = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x)
            if (img.pixelColor(x, y).lightness() < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(bottom - top, 3 * (right - left)); // tall and narrow
    EXPECT_LE(bottom, 190);                      // it starts at the point and goes up
    EXPECT_LT(right, 52);                        // the letters stand left of the baseline
}

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdio>

#include "SketchTestSupport.h"
#include "resources/StringTable.h"
#include "sketch/CWndWerteInfo.h"

using sketchtest::FakeOwner;

TEST(CWndWerteInfo, ColumnsForTheSketchBox) {
    int c[4];
    CWndWerteInfo::Columns(200, 222, c);
    EXPECT_EQ(c[0], 76);
    EXPECT_EQ(c[1], 81);
    EXPECT_EQ(c[2], 162);
    EXPECT_EQ(c[3], 163);
}

TEST(CWndWerteInfo, PlacementAboveLeftAndShiftedDown) {
    orvtest::EnsureQtApp();
    QWidget view;
    view.resize(1250, 1250); // one pixel per sketch unit
    CWndWerteInfo *w = CWndWerteInfo::Create(&view);
    const int lh = w->m_nLineHeight;
    ASSERT_GT(lh, 0);
    FakeOwner none;
    // wider than high: above the symbol, one line high body with no lines
    w->ShowForObject(&none, 200, 222, 0, CRect(500, 300, 700, 350), 5, 1250, 1250);
    EXPECT_EQ(w->m_nPlacement, 0);
    EXPECT_EQ(w->m_rcWindow, CRect(500, 900 - (lh + 40), 700, 900));
    EXPECT_EQ(w->height(), lh + 40);

    FakeOwner three(
        {{1, "L  ", "6,50 ", "m "}, {0, "", "", ""}, {2, "Dh", "0,18", "m"}, {3, "Kopf", "", ""}});
    // higher than wide: to the left, centred vertically
    w->ShowForObject(&three, 200, 222, 0, CRect(600, 200, 650, 600), 4, 1250, 1250);
    EXPECT_EQ(w->m_nPlacement, 1);
    ASSERT_EQ(w->m_Labels.size(), 3u); // the empty line is dropped
    EXPECT_EQ(w->m_Labels[0], CString("L"));
    EXPECT_EQ(w->m_Values[0], CString("6,50"));
    EXPECT_EQ(w->m_Units[0], CString("m"));
    int top = 650 + 400 / 2 - (3 * lh) / 2;
    EXPECT_EQ(w->m_rcWindow, CRect(360, top, 600, top + 4 * lh));

    // near the top: the box moves down so that its top is at 0 and keeps its size
    w->ShowForObject(&three, 200, 222, 0, CRect(100, 1200, 400, 1240), 4, 1250, 1250);
    EXPECT_EQ(w->m_nPlacement, 0);
    EXPECT_EQ(w->m_rcWindow.top, 0);
    EXPECT_EQ(w->m_nShift, 4 * lh + 40 - 10);
    EXPECT_EQ(w->m_rcWindow.Height(), 4 * lh + 40);
}

TEST(CWndWerteInfo, ChimneyHeadShowsItsResultsOnly) {
    orvtest::EnsureQtApp();
    QWidget view;
    view.resize(600, 600);
    CWndWerteInfo *w = CWndWerteInfo::Create(&view);
    FakeOwner head(
        {{10, "pz", "1", "Pa"}, {20, "pW", "2", "K"}, {100, "Ergebnis", "", ""}, {101, "w", "3", "m/s"}});
    w->ShowForObject(&head, 200, 222, 0, CRect(100, 100, 300, 120), 7, 1250, 1250);
    ASSERT_EQ(w->m_Labels.size(), 2u);
    EXPECT_EQ(w->m_Labels[0], CString("Ergebnis"));
    EXPECT_EQ(w->m_Labels[1], CString("w"));
    w->ShowForObject(&head, 200, 222, 0, CRect(100, 100, 300, 120), 4, 1250, 1250);
    EXPECT_EQ(w->m_Labels.size(), 4u);
}

TEST(CWndWerteInfo, LinesInColumnsAndWrappedHeadings) {
    orvtest::EnsureQtApp();
    QWidget view;
    view.resize(1250, 1250);
    CWndWerteInfo *w = CWndWerteInfo::Create(&view);
    FakeOwner o({{1, "L", "6,50", "m"},
                 {2, "Eine sehr lange Überschrift ohne Ende breit", "", ""},
                 {3, "Ohne_jede_Lücke_aber_viel_zu_breit_für_den_Kasten", "", ""}});
    w->ShowForObject(&o, 200, 222, 0, CRect(500, 300, 700, 350), 5, 1250, 1250);
    CRecordingDC dc;
    w->DrawLines(&dc, 200);
    std::string t = dc.Text();
    const int lh = w->m_nLineHeight;
    EXPECT_NE(t.find("TextOut(76,0,\"=\")"), std::string::npos) << t;
    EXPECT_NE(t.find("TextOut(163,0,\"m\")"), std::string::npos) << t;
    EXPECT_NE(t.find("DrawText(\"6,50\",81,"), std::string::npos) << t;
    // the long heading breaks at its last blank onto lines 2 and 3
    EXPECT_NE(t.find(CString::Formatted("DrawText(\"breit\",0,%d,200,%d,", 2 * lh, 3 * lh).c_str()),
              std::string::npos)
        << t;
    // one without blanks leaves its line empty and stands on the next
    EXPECT_NE(t.find(CString::Formatted("_Kasten\",0,%d,200,%d,", 4 * lh, 5 * lh).c_str()), std::string::npos)
        << t;
}

TEST(CWndWerteInfo, CalloutBodyAndPointer) {
    orvtest::EnsureQtApp();
    QWidget view;
    view.resize(1250, 1250);
    CWndWerteInfo *w = CWndWerteInfo::Create(&view);
    FakeOwner o({{1, "L", "6,50", "m"}, {2, "Dh", "0,18", "m"}});
    const QRgb cyan = qRgb(0, 255, 255), white = qRgb(255, 255, 255);
    auto paint = [&](int wd, int ht) {
        QImage img(wd, ht, QImage::Format_RGB32);
        img.fill(Qt::white);
        CImageDC dc(img);
        w->Paint(&dc, wd, ht);
        return img;
    };
    // above the symbol: the pointer hangs down in the middle of the 40 pixels below the body
    w->ShowForObject(&o, 200, 222, 0, CRect(500, 300, 700, 350), 5, 1250, 1250);
    int h = w->m_rcWindow.Height();
    QImage above = paint(200, h);
    EXPECT_EQ(above.pixel(100, h - 40 + 5), cyan);   // inside the pointer
    EXPECT_EQ(above.pixel(40, h - 20), white);       // beside it
    EXPECT_EQ(above.pixel(2, 2), white);             // the rounded corner
    EXPECT_EQ(above.pixel(100, (h - 40) / 2), cyan); // the body (between the texts)
    // left of the symbol: the pointer points right from the body's right edge
    w->ShowForObject(&o, 200, 222, 0, CRect(600, 200, 650, 600), 4, 1250, 1250);
    h = w->m_rcWindow.Height();
    QImage left = paint(240, h);
    EXPECT_EQ(left.pixel(210, h / 2), cyan);
    EXPECT_EQ(left.pixel(230, 1), white);
}

// The secondary-air device's lines in the window's own font: its label "Einstellwert" is wider
// than the label column of a 200-pixel box. The box grows by what the label lacks, so that it
// stands whole beside its "=", and the values and units keep their places behind it.
TEST(CWndWerteInfo, ALabelWiderThanItsColumnStandsWhole) {
    orvtest::EnsureQtApp();
    QWidget view;
    view.resize(1250, 1250);
    CWndWerteInfo *w = CWndWerteInfo::Create(&view);
    const CString setting = LoadStringId(10660);
    FakeOwner device({{0, "", "", ""},
                      {1, "Gruppe", "6", ""},
                      {2, setting.c_str(), "17,00", "Pa"},
                      {3, "mNL", "3,62", "g/s"},
                      {4, "Tmb", "111,34", "\u00b0C"}});
    CDC measure;
    measure.SelectObject(static_cast<const CFont &>(w->m_Font));
    const int label = measure.GetTextExtent(setting).cx;
    int columns[4];
    CWndWerteInfo::Columns(200, 222, columns);
    ASSERT_GT(label, columns[0]) << "a label that fits its column shows nothing";
    for (const CRect symbol : {CRect(500, 300, 700, 350), CRect(600, 200, 650, 600)}) {
        w->ShowForObject(&device, 200, 222, 0, symbol, 5, 1250, 1250);
        const int body = w->m_rcWindow.Width() - (w->m_nPlacement == 1 ? 40 : 0);
        EXPECT_GT(body, 200);
        CRecordingDC dc;
        dc.SelectObject(static_cast<const CFont &>(w->m_Font));
        w->DrawLines(&dc, w->m_rcWindow.Width());
        int left = -1, right = -1, equals = -1, unit = -1;
        for (const std::string &call : dc.calls) {
            const std::string head = "DrawText(\"" + setting.str() + "\",";
            if (call.rfind(head, 0) == 0)
                std::sscanf(call.c_str() + head.size(), "%d,%*d,%d", &left, &right);
            if (call.find(",\"=\")") != std::string::npos)
                std::sscanf(call.c_str(), "TextOut(%d", &equals);
            if (call.find(",\"g/s\")") != std::string::npos)
                std::sscanf(call.c_str(), "TextOut(%d", &unit);
        }
        EXPECT_GE(left, 0);
        EXPECT_GE(right - left, label) << "the label's column holds it whole";
        EXPECT_EQ(equals, right);
        EXPECT_LE(unit + measure.GetTextExtent("g/s").cx, body) << "the unit stays inside the box";
    }
    w->ShowForObject(&device, 200, 222, 0, CRect(500, 300, 700, 350), 5, 1250, 1250);
    w->show();
    const QImage picture = w->grab().toImage();
    picture.save(QString::fromStdString((orvtest::ArtifactDir() / "werteinfo_device.png").string()));
}

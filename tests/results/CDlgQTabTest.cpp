// The cross-section table: rows painted by their marks, the old cross-section, and what the
// host is told.
#include <QLabel>
#include <QTest>

#include "ResultsTestSupport.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "results/CDlgQTab.h"
#include "results/CLBQtabStd.h"
#include "support/DesktopLocale.h"
#include "uilib/VrqMessages.h"

using namespace orvtest;

namespace {

const struct {
    const char *text;
    bool met;
} kRows[] = {
    {"0.160\t+ VL\t+ TL\t+ NLV", true},
    {"0.180\t+ VL\t- TL\t+ NLV", false},
    // met on its runs with the device, which opened: the run without it is no verdict
    {"0.200\t- VL\t+ VL NLV", true},
    {"0.200x0.250-E\t+ VL\t+ TL", true},
};

// The candidate table of round sizes over a view, filled with the rows above.
CDlgQTab *OpenTable(HostView &view) {
    auto *dlg = new CDlgQTab(&view);
    dlg->m_nForm = 0;
    dlg->m_dD = 0.18;
    dlg->Create(200, &view, CString());
    for (const auto &row : kRows)
        dlg->m_pList->AddLine(row.text, row.met);
    return dlg;
}

} // namespace

// The drawing calls that decide a row's look: brushes, text colours, rectangles and texts.
std::vector<std::string> Look(const CRecordingDC &dc) {
    std::vector<std::string> out;
    for (const std::string &c : dc.calls)
        if (c.rfind("Brush(", 0) == 0 || c.rfind("TextColor(", 0) == 0 || c.rfind("Rectangle(", 0) == 0 ||
            c.rfind("TextOut(", 0) == 0)
            out.push_back(c);
    return out;
}

// A row is painted by the verdict of its size, whatever marks its text holds: a met size whose
// run without the device failed is green, a size that fails red even without a "-" in it.
TEST(CLBQtabStd, RowsArePaintedByTheirVerdict) {
    EnsureQtApp();
    const std::string green = "Brush(solid,RGB(0,255,0))", red = "Brush(solid,RGB(255,0,0))",
                      white = "Brush(solid,RGB(255,255,255))", rect = "Rectangle(0,0,400,16)";
    {
        CRecordingDC dc;
        CLBQtabStd::DrawItem(dc, CRect(0, 0, 400, 16), "0.160\t- VL", true, false);
        EXPECT_EQ(Look(dc),
                  (std::vector<std::string>{"TextColor(RGB(0,0,0))", green, rect, "TextOut(0,0,\"0.160\")",
                                            "TextOut(60,0,\"- VL\")", "Brush(solid,RGB(255,255,255))",
                                            "TextColor(RGB(0,0,0))"}));
    }
    {
        CRecordingDC dc;
        CLBQtabStd::DrawItem(dc, CRect(0, 0, 400, 16), "0.160\t+ VL", false, false);
        EXPECT_EQ(Look(dc)[0], "TextColor(RGB(255,255,255))");
        EXPECT_EQ(Look(dc)[1], red);
    }
    {
        // a size that fails, selected: white, red text, frame
        CRecordingDC dc;
        CLBQtabStd::DrawItem(dc, CRect(0, 0, 400, 16), "0.2\t+ VL", false, true);
        const auto look = Look(dc);
        ASSERT_GE(look.size(), 12u);
        EXPECT_EQ(look[0], "TextColor(RGB(255,255,255))");
        EXPECT_EQ(look[1], red);
        EXPECT_EQ(look[7], "TextColor(RGB(255,0,0))");
        EXPECT_EQ(look[8], white);
        EXPECT_EQ(look[9], rect);
        EXPECT_EQ(look[look.size() - 3], "Brush(null)");
        EXPECT_EQ(look[look.size() - 2], rect) << "the frame";
    }
    {
        CRecordingDC dc;
        CLBQtabStd::DrawItem(dc, CRect(0, 0, 400, 16), "0.180\t+ TL", false, true);
        EXPECT_EQ(Look(dc)[7], "TextColor(RGB(255,0,0))");
        CRecordingDC ok;
        CLBQtabStd::DrawItem(ok, CRect(0, 0, 400, 16), "0.180\t- TL", true, true);
        EXPECT_EQ(Look(ok)[7], "TextColor(RGB(0,128,0))");
        CRecordingDC none;
        CLBQtabStd::DrawItem(none, CRect(0, 0, 400, 16), "", true, true);
        EXPECT_TRUE(none.calls.empty());
    }
    EXPECT_EQ(CLBQtabStd::CompareItem("0.160", "0.180"), -1);
    EXPECT_EQ(CLBQtabStd::CompareItem("0.180", "0.180"), 0);
    EXPECT_EQ(CLBQtabStd::CompareItem("0.2", "0.18"), 1);

    // the list as shown: each row's ground in the colour of the verdict it was added with
    CLBQtabStd list;
    for (const auto &row : kRows)
        list.AddLine(row.text, row.met);
    list.resize(400, 120);
    list.show();
    QApplication::processEvents();
    const QImage picture = list.grab().toImage();
    for (int r = 0; r < list.count(); ++r) {
        const QRect at = list.visualItemRect(list.item(r));
        const QColor ground = picture.pixelColor(at.right() - 4, at.center().y());
        EXPECT_EQ(ground, kRows[r].met ? QColor(0, 255, 0) : QColor(255, 0, 0)) << kRows[r].text;
        // the list asks for the width of its rows' texts, so that the table shows every mark
        EXPECT_GE(list.sizeHint().width(),
                  list.fontMetrics().horizontalAdvance(QString(kRows[r].text).replace('\t', ' ')))
            << kRows[r].text;
    }
}

TEST(CLBQtabStd, LinesAreCopiesOfTheirOwn) {
    EnsureQtApp();
    CLBQtabStd list;
    EXPECT_EQ(list.AddLine(kRows[0].text, kRows[0].met), 0);
    EXPECT_EQ(list.AddLine(kRows[1].text, kRows[1].met), 1);
    list.DeleteLines();
    EXPECT_EQ(list.GetLineCount(), 0);
    ASSERT_EQ(list.count(), 2) << "the rows are the caller's to reset";
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toString(), QString::fromUtf8(kRows[1].text));
    EXPECT_TRUE(list.IsMet(0));
    EXPECT_FALSE(list.IsMet(1));
    list.resize(400, 100);
    list.show();
    SavePicture(list, "CLBQtabStd_AfterDeleteLines"); // paints from the row's own copy
}

TEST(CDlgQTab, OldCrossSectionByShape) {
    DocumentTestEnv env;
    EnsureQtApp();
    struct Case {
        int form;
        double d, a, b;
        const char *text;
    } cases[] = {
        {0, 0.2, 0.0, 0.0, "Alter Querschnitt : rund 0.200 m"},
        {1, 0.18, 0.18, 0.18, "Alter Querschnitt : quadratisch 0.180 m"},
        {2, 0.22, 0.2, 0.25, "Alter Querschnitt : rechteckig 0.200 x 0.250 m"},
        {3, 0.22, 0.2, 0.25, "Alter Querschnitt : oval 0.200 x 0.250 m"},
        {2, 0.0, 0.0, 0.0, ""},
    };
    for (const Case &c : cases) {
        CDlgQTab dlg;
        dlg.m_nForm = c.form;
        dlg.m_dD = c.d;
        dlg.m_dA = c.a;
        dlg.m_dB = c.b;
        dlg.InitOnce();
        EXPECT_EQ(GetWindowText(GetDlgItem(&dlg, 2024)), c.text);
    }
}

// Under a German desktop every number of the old cross-section shows the comma, the second side
// of a rectangle or an oval too.
TEST(CDlgQTab, OldCrossSectionShowsTheDesktopsSeparatorOnEverySide) {
    DocumentTestEnv env;
    EnsureQtApp();
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8");
    if (!desktop.Available())
        GTEST_SKIP() << "no German locale";
    struct Case {
        int form;
        const char *text;
    } cases[] = {
        {0, "Alter Querschnitt : rund 0,220 m"},
        {1, "Alter Querschnitt : quadratisch 0,220 m"},
        {2, "Alter Querschnitt : rechteckig 0,200 x 0,250 m"},
        {3, "Alter Querschnitt : oval 0,200 x 0,250 m"},
    };
    for (const Case &c : cases) {
        CDlgQTab dlg;
        dlg.m_nForm = c.form;
        dlg.m_dD = 0.22;
        dlg.m_dA = 0.2;
        dlg.m_dB = 0.25;
        dlg.InitOnce();
        EXPECT_EQ(GetWindowText(GetDlgItem(&dlg, 2024)), c.text);
    }
}

TEST(CDlgQTab, ChoosingAndClosingGoToTheHost) {
    DocumentTestEnv env;
    EnsureQtApp();
    HostView view;
    view.resize(700, 600);
    view.show();
    CDlgQTab *dlg = OpenTable(view);
    dlg->show();
    // without a host a selection posts nothing
    dlg->m_pList->setCurrentRow(1);
    QApplication::processEvents();
    EXPECT_TRUE(view.got.empty());
    dlg->m_pHost = &view;
    dlg->m_pList->setCurrentRow(2);
    SavePicture(*dlg, "CDlgQTab");
    SendMessage(dlg, WM_COMMAND, 1, 0);
    EXPECT_EQ(dlg->m_bAbbruch, 0);
    SendMessage(dlg, WM_COMMAND, 2, 0);
    EXPECT_EQ(dlg->m_bAbbruch, 1);
    QApplication::processEvents();
    EXPECT_EQ(view.got, (std::vector<std::pair<UINT, WPARAM>>{{0x413, 2}, {0x412, 200}, {0x412, 200}}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(SendMessage(dlg, WM_HELPHITTEST, 0, 0), 241);
    delete dlg;
}

// The table is closed by the keys too: Escape as cancelled (the host puts the start
// cross-section back), Alt+S ("&Schließen") and Enter keeping the chosen row. The keys reach the
// list first: taking the focus, it marks its first row current, which chooses nothing; only a
// row the user selects (here the arrow key) goes to the host.
TEST(CDlgQTab, TheKeysCloseTheTableAndTheFocusAloneChoosesNoRow) {
    DocumentTestEnv env;
    EnsureQtApp();
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int cancelled;
    } keys[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 1},
        {"Alt+S", Qt::Key_S, Qt::AltModifier, 0},
        {"Enter", Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        HostView view;
        view.resize(700, 600);
        view.show();
        CDlgQTab *dlg = OpenTable(view);
        dlg->m_pHost = &view;
        dlg->show();
        QApplication::processEvents();
        view.activateWindow();
        dlg->m_pList->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(view.got.empty()) << "the focus alone chose row " << view.got.front().second;
        QTest::keyClick(dlg->m_pList, Qt::Key_Down);
        QApplication::processEvents();
        view.got.clear();
        QTest::keyClick(dlg->m_pList, k.key, k.mods);
        // a button's mnemonic clicks it on a short timer, which a loaded machine runs late
        (void)QTest::qWaitFor([&] { return !view.got.empty(); }, 5000);
        QApplication::processEvents();
        EXPECT_EQ(dlg->m_bAbbruch, k.cancelled);
        EXPECT_EQ(view.got, (std::vector<std::pair<UINT, WPARAM>>{{0x412, 200}}));
        delete dlg;
    }
}

TEST(CDlgQTab, TheLegendOfASharedChimneyWrapsWithinTheTable) {
    EnsureQtApp();
    CDlgQTab dlg(nullptr);
    dlg.OnInitDialog();
    auto *legend = dynamic_cast<QLabel *>(GetDlgItem(&dlg, 1536));
    ASSERT_NE(legend, nullptr);
    // the legend the view puts there for the candidates of a shared chimney
    SetWindowText(legend, LoadStringId(10379));
    dlg.resize(480, 420);
    dlg.show();
    QApplication::processEvents();
    ASSERT_GT(legend->fontMetrics().horizontalAdvance(legend->text()), 480)
        << "a line too long for the table";
    EXPECT_LE(legend->geometry().right(), 480);
    const QRect needed = legend->fontMetrics().boundingRect(QRect(0, 0, legend->width(), 1000),
                                                            Qt::TextWordWrap, legend->text());
    EXPECT_LE(needed.width(), legend->width());
    EXPECT_LE(needed.height(), legend->height()) << "the legend's last line is cut off";
}

// The measures catalogue of single occupancy: each button bound to its flag.
#include <QTest>

#include "ResultsTestSupport.h"
#include "platform/qt/MessageRouter.h"
#include "results/CDlgMassnahmeE.h"
#include "uilib/CVRQBitmapButton.h"

using namespace orvtest;

namespace {
CVRQBitmapButton *Button(QWidget &dlg, int id) {
    return dynamic_cast<CVRQBitmapButton *>(GetDlgItem(&dlg, id));
}
} // namespace

TEST(CDlgMassnahmeE, EveryButtonIsBoundToItsFlag) {
    DocumentTestEnv env;
    EnsureQtApp();
    // control id -> flag, as the catalogue binds them
    const std::pair<int, int> bindings[] = {{1482, 0}, {1484, 1}, {1483, 2},  {1485, 3},
                                            {1496, 4}, {1486, 5}, {1488, 6},  {1487, 7},
                                            {1489, 8}, {1490, 9}, {1491, 10}, {1494, 11}};
    for (const auto &[id, flag] : bindings) {
        CDlgMassnahmeE dlg;
        dlg.m_Opti.ResetFlags();
        dlg.m_Opti.m_Flag[flag] = 0;
        dlg.InitOnce();
        dlg.show();
        CVRQBitmapButton *b = Button(dlg, id);
        ASSERT_NE(b, nullptr) << id;
        ASSERT_TRUE(b->isEnabled()) << id;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(dlg.m_Opti.m_Flag[flag], 1) << id;
        for (int other = 0; other < OPTI_ANZAHL; ++other) {
            if (other != flag) {
                EXPECT_EQ(dlg.m_Opti.m_Flag[other], -1) << id << " touched flag " << other;
            }
        }
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(dlg.m_Opti.m_Flag[flag], 0) << id;
    }
}

TEST(CDlgMassnahmeE, MeasuresNotOfferedAreDisabledAndChosenOnesPressed) {
    DocumentTestEnv env;
    EnsureQtApp();
    CDlgMassnahmeE dlg;
    dlg.m_Opti.ResetFlags();
    dlg.m_Opti.m_Flag[OPTI_QUERSCHNITT] = 1;
    dlg.m_Opti.m_Flag[OPTI_FEUCHT] = 0;
    dlg.InitOnce();
    dlg.show();
    EXPECT_TRUE(Button(dlg, 1482)->isEnabled());
    EXPECT_EQ(Button(dlg, 1482)->m_bPressed, 1);
    EXPECT_EQ(Button(dlg, 1486)->m_bPressed, 0);
    CVRQBitmapButton *off = Button(dlg, 1484);
    EXPECT_FALSE(off->isEnabled());
    ASSERT_NE(off->GetLabel(), nullptr);
    EXPECT_FALSE(off->GetLabel()->isEnabled());
    QTest::mouseClick(off, Qt::LeftButton);
    EXPECT_EQ(dlg.m_Opti.m_Flag[OPTI_EINTRITT], -1);
    SavePicture(dlg, "CDlgMassnahmeE");
}

// A keyboard user sees which measure Space would switch: the button Tab reached shows its
// frame, and Space switches that one.
TEST(CDlgMassnahmeE, TheFocusedButtonShowsItsFrame) {
    DocumentTestEnv env;
    EnsureQtApp();
    CDlgMassnahmeE dlg;
    dlg.m_Opti.ResetFlags();
    dlg.m_Opti.m_Flag[OPTI_QUERSCHNITT] = 0;
    dlg.m_Opti.m_Flag[OPTI_FEUCHT] = 0;
    dlg.InitOnce();
    dlg.show();
    dlg.activateWindow();
    QApplication::setActiveWindow(&dlg);
    QApplication::processEvents();
    CVRQBitmapButton *first = Button(dlg, 1482);
    ASSERT_NE(first, nullptr);
    // Tab from the dialog's start reaches the buttons
    CVRQBitmapButton *focused = nullptr;
    for (int i = 0; i < 20 && !focused; ++i) {
        focused = dynamic_cast<CVRQBitmapButton *>(QApplication::focusWidget());
        if (!focused)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dlg, Qt::Key_Tab);
    }
    ASSERT_NE(focused, nullptr) << "Tab never reaches a measure";
    EXPECT_TRUE(focused->IsFrameShown());
    EXPECT_TRUE(focused->IsBlinking());
    // the frame is drawn: the corner of the button is dark, not the grey of a button without it
    const QImage look = focused->grab().toImage();
    // the frame: the two pixels around the picture, dark while it is shown
    for (const QPoint at :
         {QPoint(0, look.height() / 2), QPoint(1, look.height() / 2), QPoint(look.width() / 2, 1)})
        EXPECT_LT(qGray(look.pixel(at)), 100) << at.x() << "," << at.y();
    // and Space switches the button that shows it
    const int before = focused->m_bPressed;
    QTest::keyPress(focused, Qt::Key_Space);
    QTest::keyRelease(focused, Qt::Key_Space);
    EXPECT_NE(focused->m_bPressed, before);
}

TEST(CDlgMassnahmeE, OnlyLoesungWithAChangeReachesTheCaller) {
    DocumentTestEnv env;
    EnsureQtApp();
    COpti_E doc;
    doc.m_Flag[OPTI_ZULUFT] = 0;
    doc.m_Flag[OPTI_SAUGER] = 1;
    // pressed, then cancelled: the caller's object stays
    OnNextModalWindow<CDlgMassnahmeE>([](CDlgMassnahmeE *dlg) {
        QTest::mouseClick(Button(*dlg, 1485), Qt::LeftButton);
        EXPECT_EQ(dlg->m_Opti.m_Flag[OPTI_ZULUFT], 1);
        SendMessage(dlg, WM_COMMAND, 2, 0);
    });
    EXPECT_FALSE(RunMassnahmeE(nullptr, doc));
    EXPECT_EQ(doc.m_Flag[OPTI_ZULUFT], 0);
    // "&Lösung" without a change: nothing to take back
    OnNextModalWindow<CDlgMassnahmeE>([](CDlgMassnahmeE *dlg) { SendMessage(dlg, WM_COMMAND, 1, 0); });
    EXPECT_FALSE(RunMassnahmeE(nullptr, doc));
    // pressed twice (on, off) and one more: taken back with OK
    OnNextModalWindow<CDlgMassnahmeE>([](CDlgMassnahmeE *dlg) {
        QTest::mouseClick(Button(*dlg, 1485), Qt::LeftButton);
        QTest::mouseClick(Button(*dlg, 1496), Qt::LeftButton);
        SendMessage(dlg, WM_COMMAND, 1, 0);
    });
    EXPECT_TRUE(RunMassnahmeE(nullptr, doc));
    EXPECT_EQ(doc.m_Flag[OPTI_ZULUFT], 1);
    EXPECT_EQ(doc.m_Flag[OPTI_SAUGER], 0);
    EXPECT_EQ(doc.m_Flag[OPTI_QUERSCHNITT], -1);
}

/*
 * Drives bitmap buttons with simulated Qt mouse, key, enter and leave events and checks what
 * reaches the parent dialog. The fixture's dialog keeps received messages in its got list, and
 * Pressed pumps the event loop before filtering that list, so posted notifications are seen as
 * well. Most tests bind an int variable to a group and compare three things that must agree: the
 * variable, the button's pressed state and the posted index. Reading the list does not empty it,
 * so a test that counts a second step has to clear it first.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "uilib/CVRQBitmapButton.h"
#include "uilib/UiTestSupport.h"
#include "uilib/VrqMessages.h"

namespace {

class CVRQBitmapButtonTest : public testing::Test {
protected:
    // Ids are reset first so that run-time buttons start from the same number in every test,
    // whatever ran before. The plain push buttons 2001 to 2003 stand in for a dialog's controls;
    // AddButton later finds them by id, and the tests expect id, text and the label created right
    // after each one to carry over to the bitmap button.
    CVRQBitmapButtonTest() {
        ResetRuntimeControlIds();
        for (int i = 0; i < 3; ++i) {
            auto *b = new QPushButton(QString("Mass%1").arg(i), &dlg);
            b->setGeometry(10 + 60 * i, 10, 50, 40);
            SetDlgCtrlID(b, 2001 + i);
            labels.push_back(new QLabel(QString("Massnahme %1").arg(i), &dlg));
        }
    }
    // Appends to indexes without emptying it, so a caller reusing the vector clears it first. The
    // returned vector matters only for its size.
    std::vector<UINT> Pressed(std::vector<WPARAM> *indexes = nullptr) {
        QApplication::processEvents();
        std::vector<UINT> m;
        for (const auto &g : dlg.got)
            if (g.message == WM_VRQ_BITMAPPRESSED) {
                m.push_back(g.message);
                if (indexes)
                    indexes->push_back(g.wParam);
            }
        return m;
    }
    // Members are initialised in declaration order, so this has to stay above dlg, whose widget
    // needs the application to exist.
    bool app = (orvtest::EnsureQtApp(), true); // before the first widget
    orvtest::SpyDialog dlg;
    std::vector<QLabel *> labels;
};

} // namespace

TEST_F(CVRQBitmapButtonTest, ARadioGroupPostsTheIndexOfThePressedButton) {
    int selection = 1;
    CVRQBitmapButtonGroup group;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(group.AddButton(&dlg, 2001 + i, false, &selection));
    // the variable's button starts pressed, without a notification
    EXPECT_EQ(group.GetPressed(), 1);
    EXPECT_TRUE(Pressed().empty());
    CVRQBitmapButton *third = group.GetAt(2);
    EXPECT_EQ(GetDlgCtrlID(third), 2003);
    EXPECT_EQ(third->text(), "Mass2");
    EXPECT_EQ(third->GetLabel(), labels[2]);

    QTest::mouseClick(third, Qt::LeftButton);
    std::vector<WPARAM> idx;
    EXPECT_EQ(Pressed(&idx).size(), 1u);
    EXPECT_EQ(idx, std::vector<WPARAM>{2});
    // The message carries the index in wParam and the button itself in lParam.
    EXPECT_EQ(dlg.got.back().lParam, reinterpret_cast<LPARAM>(third));
    EXPECT_EQ(selection, 2);
    EXPECT_EQ(group.GetPressed(), 2);
    EXPECT_EQ(group.GetAt(1)->m_bPressed, 0);
    EXPECT_TRUE(group.Contains(third));

    // Right on the last button: nothing; Left skips a disabled button
    dlg.got.clear();
    QTest::keyClick(third, Qt::Key_Right);
    EXPECT_TRUE(Pressed().empty());
    // With index 1 disabled, Left from index 2 has to land on 0.
    group.EnableButton(1, false);
    EXPECT_FALSE(labels[1]->isEnabled());
    QTest::keyClick(third, Qt::Key_Left);
    idx.clear();
    EXPECT_EQ(Pressed(&idx).size(), 1u);
    EXPECT_EQ(idx, std::vector<WPARAM>{0});
    EXPECT_EQ(selection, 0);
    // Three buttons give indexes 0 to 2, so 7 is rejected with -1.
    EXPECT_EQ(group.Select(7, false), -1);
}

TEST_F(CVRQBitmapButtonTest, AToggleButtonFollowsItsVariable) {
    // A bound variable of -1 makes the toggle start disabled together with its label.
    int on = -1;
    CVRQBitmapButtonGroup group;
    ASSERT_TRUE(group.AddButton(&dlg, 2001, true, &on));
    CVRQBitmapButton *button = group.GetAt(0);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(labels[0]->isEnabled());
    on = 1;
    // The variable was changed from outside, so the group has to be told to read it again; going
    // to 1 enables and presses the button and posts index 0.
    group.SyncToggleButton();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(labels[0]->isEnabled());
    EXPECT_EQ(button->m_bPressed, 1);
    EXPECT_EQ(on, 1);
    std::vector<WPARAM> idx;
    EXPECT_EQ(Pressed(&idx).size(), 1u);
    EXPECT_EQ(idx, std::vector<WPARAM>{0});
    // a click switches it off, Space on again
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(on, 0);
    QTest::keyPress(button, Qt::Key_Space);
    // The click left the variable at 0 and the first press made it 1; a second toggle here would
    // bring it back to 0.
    QTest::keyPress(button, Qt::Key_Space); // held: once only
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(on, 1);
    // Disabling a pressed toggle also switches it off: the variable goes from 1 to 0, not to the
    // -1 it started with.
    group.EnableButton(0, false);
    EXPECT_EQ(on, 0);
}

TEST_F(CVRQBitmapButtonTest, AButtonOfItsOwnClicksAndSpringsBackAButtonOfAGroupDoesNot) {
    auto *own = new CVRQBitmapButton(&dlg);
    own->setGeometry(10, 60, 40, 30);
    int clicks = 0;
    QObject::connect(own, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // the mouse: one click, and the button is up again for the next one
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(own->m_bPressed, 0);
    EXPECT_FALSE(own->isDown());
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    // released away from the button: no click
    QTest::mousePress(own, Qt::LeftButton);
    // The button is 40 by 30, so this point lies well outside it.
    QTest::mouseRelease(own, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(own->isDown());
    // the keyboard
    QTest::keyClick(own, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    // the right button does nothing
    QTest::mouseClick(own, Qt::RightButton);
    EXPECT_EQ(clicks, 3);

    // a button of a radio group stays pressed and only posts its index
    int selection = 0;
    CVRQBitmapButtonGroup group;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(group.AddButton(&dlg, 2001 + i, false, &selection));
    // Clicking index 1 moves the selection from 0 to 1, yet the clicked signal must stay silent
    // for a group's button.
    int groupClicks = 0;
    QObject::connect(group.GetAt(1), &QAbstractButton::clicked, [&groupClicks] { ++groupClicks; });
    QTest::mouseClick(group.GetAt(1), Qt::LeftButton);
    EXPECT_EQ(groupClicks, 0);
    EXPECT_EQ(group.GetAt(1)->m_bPressed, 1);
    EXPECT_EQ(selection, 1);
}

TEST_F(CVRQBitmapButtonTest, ButtonsMadeAtRunTimeCountFrom5000AndBlinkWhileFocused) {
    CVRQBitmapButtonGroup group;
    EXPECT_EQ(group.CreateButton(&dlg, CRect(0, 60, 40, 100)), 0);
    EXPECT_EQ(group.CreateButton(&dlg, CRect(50, 60, 90, 100)), 1);
    EXPECT_EQ(GetDlgCtrlID(group.GetAt(0)), 5000);
    EXPECT_EQ(GetDlgCtrlID(group.GetAt(1)), 5001);
    dlg.show();
    dlg.activateWindow();
    // Keyboard focus takes effect only in an active window, so the focus checks wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    group.GetAt(0)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(group.GetAt(0)->IsBlinking());
    // The starting phase is read, not assumed; the loop then polls every 50 ms and gives up after
    // about 5 seconds.
    bool shown = group.GetAt(0)->IsFrameShown();
    // the 500 ms timer turns the frame over (waiting longer only on a busy machine)
    for (int waited = 0; waited < 5000 && group.GetAt(0)->IsFrameShown() == shown; waited += 50)
        QTest::qWait(50);
    EXPECT_NE(group.GetAt(0)->IsFrameShown(), shown);
    group.GetAt(1)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(group.GetAt(0)->IsBlinking());
    // Losing the focus must hide the frame in whichever phase the blinking stopped.
    EXPECT_FALSE(group.GetAt(0)->IsFrameShown());
}

TEST_F(CVRQBitmapButtonTest, HintButtonsShowTheirHintWhileTheMouseIsOverThem) {
    auto *hint = new CUbkButton(&dlg);
    ASSERT_TRUE(hint->AttachWithHint(2100, 40, &dlg));
    // Sending the event directly makes the test independent of the real cursor position; the same
    // event later serves the flat button.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(hint, &enter);
    // Stops the test here if nothing arrived, since the next lines index into the list.
    ASSERT_EQ(dlg.got.size(), 1u);
    EXPECT_EQ(dlg.got[0].message, WM_VRQ_PROMPT);
    EXPECT_EQ(dlg.got[0].wParam, 3u);
    EXPECT_EQ(dlg.got[0].text, "F1 = Hilfe");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(hint, &leave);
    ASSERT_EQ(dlg.got.size(), 2u);
    EXPECT_EQ(dlg.got[1].wParam, 0u);
    EXPECT_EQ(dlg.got[1].lParam, 0); // no text: the prompt is cleared
    // a flat button lights up under the mouse and gives the focus back when done
    auto *flat = new CVRQFlatButton(&dlg);
    QApplication::sendEvent(flat, &enter);
    EXPECT_TRUE(flat->IsHover());
    flat->EndHover();
    EXPECT_FALSE(flat->IsHover());
}

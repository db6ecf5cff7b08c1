/*
 * Checks window messages, control ids, message boxes and application commands on top of Qt widgets
 * and the Qt event loop. A spy widget logs what reaches it, so comparing the log before and after
 * the loop runs tells direct delivery from queued delivery. Message boxes block their caller, so a
 * timer set beforehand answers them from inside. Tests that create widgets must call EnsureQtApp
 * first, because a QWidget needs an application object.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <new>

#include "platform/qt/MessageRouter.h"
#include "platform/qt/QtUiHooks.h"
#include "support/QtTestApp.h"

namespace {

struct Spy : QWidget, CMsgTarget {
    struct Msg {
        UINT message;
        WPARAM w;
        LPARAM l;
    };
    std::vector<Msg> got;
    // Nonzero, so a reply from the spy differs from the 0 that an unhandled message returns.
    LRESULT answer = 7;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        got.push_back({m, w, l});
        return answer;
    }
};

} // namespace

TEST(MessageRouterTest, SendCallsAtOncePostWaitsForTheEventLoop) {
    orvtest::EnsureQtApp();
    Spy spy;
    QWidget child(&spy);
    EXPECT_EQ(SendMessage(&spy, 0x401, 1, 2), 7);
    ASSERT_EQ(spy.got.size(), 1u);
    EXPECT_EQ(SendMessage(&child, 0x401), 0); // the child itself handles nothing
    // The search climbs from the plain child to the enclosing spy, whereas SendMessage to the same
    // child did not.
    EXPECT_EQ(FindMsgTarget(&child), static_cast<CMsgTarget *>(&spy));

    EXPECT_TRUE(PostMessage(&spy, 0x415, 2, 0));
    EXPECT_EQ(spy.got.size(), 1u);
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.got.size(), 2u);
    EXPECT_EQ(spy.got[1].message, 0x415u);
    EXPECT_EQ(spy.got[1].w, 2u);

    // a receiver gone before the delivery does not get it
    auto *gone = new Spy;
    PostMessage(gone, 0x415, 0, 0);
    delete gone;
    QCoreApplication::processEvents();
    EXPECT_FALSE(PostMessage(nullptr, 0x415));
}

TEST(MessageRouterTest, RegisteredMessagesKeepOneNumberPerName) {
    // Win32 reserves 0xC000 to 0xFFFF for registered messages, clear of the fixed numbers such as
    // 0x401.
    EXPECT_GE(WM_VRQDLGCLOSE, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("VRQDlgCloseMessage"), WM_VRQDLGCLOSE);
    EXPECT_NE(RegisterWindowMessage("AnotherMessage"), WM_VRQDLGCLOSE);
}

TEST(MessageRouterTest, ControlIdsFindTheirWidgets) {
    orvtest::EnsureQtApp();
    QWidget dialog;
    QWidget group(&dialog);
    // A grandchild of the dialog, so the lookup has to descend past direct children.
    QWidget field(&group);
    SetDlgCtrlID(&field, 1050);
    EXPECT_EQ(GetDlgItem(&dialog, 1050), &field);
    EXPECT_EQ(GetDlgItem(&dialog, 1051), nullptr);
    EXPECT_EQ(GetDlgCtrlID(&group), 0);
    // a new id replaces the old one
    SetDlgCtrlID(&field, 1060);
    EXPECT_EQ(GetDlgItem(&dialog, 1060), &field);
    EXPECT_EQ(GetDlgItem(&dialog, 1050), nullptr);
    // the id goes with its widget: a new widget in the same place starts without one
    alignas(QWidget) unsigned char place[sizeof(QWidget)];
    // Placement new gives both widgets the same address, so an id remembered by address alone
    // would pass from the first to the second.
    auto *gone = new (place) QWidget(&dialog);
    SetDlgCtrlID(gone, 1070);
    EXPECT_EQ(GetDlgItem(&dialog, 1070), gone);
    gone->~QWidget();
    auto *next = new (place) QWidget(&dialog);
    EXPECT_EQ(GetDlgCtrlID(next), 0);
    EXPECT_EQ(GetDlgItem(&dialog, 1070), nullptr);
    // Destroyed by hand because the storage is a local array; a widget still parented here would
    // be deleted by the dialog as if it came from the heap.
    next->~QWidget();
}

TEST(QtUiHooksTest, MessageBoxesShowGermanButtonsAndAnswerTheButtonPressed) {
    orvtest::EnsureQtApp();
    CQtUiHooks hooks;
    struct Case {
        unsigned type;
        std::vector<QString> labels;
        QString press;
        int answer;
    };
    std::vector<Case> cases = {
        {MB_OK | MB_ICONINFORMATION, {"OK"}, "OK", IDOK},
        {MB_OKCANCEL, {"OK", "Abbrechen"}, "Abbrechen", IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {"&Ja", "&Nein"}, "&Nein", IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {"&Ja", "&Nein", "Abbrechen"}, "", IDNO}, // Enter: the default
        {MB_YESNOCANCEL, {"&Ja", "&Nein", "Abbrechen"}, "&Ja", IDYES},
    };
    for (const Case &c : cases) {
        std::vector<QString> seen;
        QString title;
        // Queued before MessageBox blocks, the lambda runs in the box's own event loop; its
        // references stay valid because the call returns only after the box closes.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            for (QAbstractButton *b : box->buttons())
                seen.push_back(b->text());
            // An empty label presses the default button: MB_DEFBUTTON2 makes that the second,
            // "&Nein", hence IDNO.
            if (c.press.isEmpty()) {
                box->defaultButton()->click();
                return;
            }
            for (QAbstractButton *b : box->buttons())
                if (b->text() == c.press)
                    b->click();
        });
        EXPECT_EQ(hooks.MessageBox("Projekt speichern?", CString(), c.type), c.answer);
        // Both lists are sorted because button order is not part of the check.
        std::sort(seen.begin(), seen.end());
        std::vector<QString> labels = c.labels;
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(seen, labels);
        EXPECT_EQ(title, QString("Orvalin"));
    }
}

TEST(QtUiHooksTest, CommandsQuitAndClipboardGoThroughQt) {
    orvtest::EnsureQtApp();
    CQtUiHooks hooks;
    Spy view;
    hooks.SetCommandTarget(&view);
    hooks.PostCommand(32800);
    EXPECT_TRUE(view.got.empty());
    EXPECT_TRUE(hooks.PumpMessage());
    ASSERT_EQ(view.got.size(), 1u);
    EXPECT_EQ(view.got[0].message, WM_COMMAND);
    EXPECT_EQ(view.got[0].w, 32800u);
    hooks.RequestCancel();
    EXPECT_FALSE(hooks.PumpMessage());

    QApplication::clipboard()->setText(QString::fromUtf8("Höhe 12,5"));
    CString text;
    if (hooks.GetClipboardText(text)) {
        EXPECT_EQ(text, "Höhe 12,5"); // the offscreen clipboard may be absent
    }

    int code = -1;
    QTimer::singleShot(1000, [&] { QCoreApplication::exit(99); }); // guard against a lost quit
    // Posted before exec starts, the quit must still end the loop with 3; if lost, the timer's 99
    // fails the check instead of hanging.
    hooks.PostQuit(3);
    code = QCoreApplication::exec();
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(InstallGermanTranslations(*QCoreApplication::instance()));
}

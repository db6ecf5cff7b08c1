#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "platform/ui/UiHooks.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"
#include "uilib/UiTestSupport.h"
#include "uilib/VrqMessages.h"
#include "values/CWString.h"
#include "values/ValueTestGuards.h"

namespace {

class CDlgItemTest : public testing::Test {
protected:
    CDlgItemTest() { orvtest::EnsureQtApp(); }
    ~CDlgItemTest() override {
        theHelpHandler = nullptr;
        CDlgItem::s_bShift = false;
    }
    orvtest::ScopedValueGlobals globals;
    CRecordingUiHooks ui;
    CScopedUiHooks scope{&ui};
};

std::vector<unsigned> g_help;
void RecordHelp(unsigned id, unsigned) {
    g_help.push_back(id);
}

QStringList MenuTexts(QMenu *menu) {
    QStringList t;
    for (QAction *a : menu->actions())
        t << (a->isSeparator() ? QString("-") : a->text().section('\t', 0, 0));
    return t;
}

} // namespace

TEST_F(CDlgItemTest, FunctionKeysSendTheLibraryMessagesToTheDialog) {
    orvtest::SpyDialog dlg;
    CWString value;
    value.DefineValue(1001, 0, 0, 0x3F, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    auto *edit = new CParsedEdit(&dlg);
    ASSERT_TRUE(edit->AttachToItem(&value, &dlg));
    struct Case {
        Qt::Key key;
        UINT message;
        WPARAM wParam;
    };
    for (Case c :
         {Case{Qt::Key_F2, 0x402, 0}, Case{Qt::Key_F3, 0x401, 0}, Case{Qt::Key_F4, 0x409, 0},
          Case{Qt::Key_F5, 0x403, 0}, Case{Qt::Key_F6, 0x404, 1001}, Case{Qt::Key_F8, 0x410, 1001}}) {
        SCOPED_TRACE(c.message);
        dlg.got.clear();
        QTest::keyRelease(edit, c.key);
        QApplication::processEvents(); // F4 posts its message
        ASSERT_EQ(dlg.Actions(), std::vector<UINT>{c.message});
        const auto &m = dlg.got.back();
        EXPECT_EQ(m.wParam, c.wParam);
        EXPECT_EQ(ValueOf(m.lParam), &value);
    }
    // Shift held (seen by a button or combo box): only F1 acts, and only as help
    theHelpHandler = RecordHelp;
    g_help.clear();
    value.DefineValue(1001, 321, 0, 0x3F, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    CDlgItem::s_bShift = true;
    dlg.got.clear();
    QTest::keyRelease(edit, Qt::Key_F2);
    QTest::keyRelease(edit, Qt::Key_F8);
    EXPECT_TRUE(dlg.Actions().empty());
    QTest::keyRelease(edit, Qt::Key_F1);
    EXPECT_EQ(g_help, std::vector<unsigned>{321});
    QTest::keyRelease(edit, Qt::Key_Shift);
    EXPECT_FALSE(CDlgItem::s_bShift);
    QTest::keyRelease(edit, Qt::Key_F1); // F1 alone does nothing
    EXPECT_EQ(g_help.size(), 1u);
}

TEST_F(CDlgItemTest, AFieldWithoutActionsKeepsOnlyF8) {
    orvtest::SpyDialog dlg;
    CWString value;
    value.DefineValue(1001, 0, 0, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    auto *edit = new CParsedEdit(&dlg);
    ASSERT_TRUE(edit->AttachToItem(&value, &dlg));
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        QTest::keyRelease(edit, k);
    QApplication::processEvents();
    EXPECT_EQ(dlg.Actions(), std::vector<UINT>{WM_VRQ_NEXTERROR});
}

TEST_F(CDlgItemTest, TheFieldMenuShowsOnlyTheAllowedActions) {
    orvtest::SpyDialog dlg;
    CWString value;
    auto *edit = new CParsedEdit(&dlg);
    value.DefineValue(1001, 0, 0, 0x3F, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(edit->AttachToItem(&value, &dlg));
    std::unique_ptr<QMenu> all(edit->BuildEditMenu(false));
    EXPECT_EQ(MenuTexts(all.get()), (QStringList{"&Voreinstellung...", "Vorschlag", "&Auswahl",
                                                 "&Maßeinheit...", "-", "&Eingabe", "-", "&Hilfe"}));
    value.SetActionBits(0x08);
    std::unique_ptr<QMenu> help(edit->BuildEditMenu(true));
    QStringList texts = MenuTexts(help.get());
    EXPECT_EQ(texts.first(), "&Hilfe");
    EXPECT_TRUE(texts.contains("Einfügen"));
    EXPECT_FALSE(texts.contains("Vorschlag"));
}

TEST_F(CDlgItemTest, StatusTextNamesTheHelpKeyAndAProgramValue) {
    orvtest::SpyDialog dlg;
    CWString value;
    value.DefineValue(1001, 0, 0, 0, 0xFFFF, 0, 0, 0, 2, 0, 0, 0, 0);
    auto *edit = new CParsedEdit(&dlg);
    ASSERT_TRUE(edit->AttachToItem(&value, &dlg));
    edit->ShowStatusText(&dlg);
    ASSERT_EQ(dlg.got.size(), 1u);
    EXPECT_EQ(dlg.got[0].message, WM_VRQ_PROMPT);
    EXPECT_EQ(dlg.got[0].wParam, 0u);
    EXPECT_EQ(dlg.got[0].text, "F1 = Hilfe, (Wert wird vom Programm gesetzt)");
    edit->m_bRangeWarning = 1; // a range message stands: no status text over it
    edit->ShowStatusText(&dlg);
    EXPECT_EQ(dlg.got.size(), 1u);
}

TEST_F(CDlgItemTest, TheEntryHistoryRestoresAnEarlierValue) {
    orvtest::ScopedSettingsText ini("[Global]\r\nUndoSize=5\r\n");
    orvtest::SpyDialog dlg;
    CWString value;
    value.DefineValue(1001, 0, 0, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const char *t : {"Ziegel", "", "Stahl", "Beton"}) {
        value.SetModified();
        value.SetText(t);
    }
    ASSERT_TRUE(value.HasHistory());
    auto *edit = new CParsedEdit(&dlg);
    ASSERT_TRUE(edit->AttachToItem(&value, &dlg));
    edit->setText("Beton");
    QStringList listed;
    orvtest::OnNextModal<CDlgHistorie>([&](CDlgHistorie *h) {
        for (int i = 0; i < h->m_pList->count(); ++i)
            listed << h->m_pList->item(i)->text();
        h->m_pList->setCurrentRow(1);
        h->OnOK();
    });
    QTest::keyRelease(edit, Qt::Key_F7);
    // newest first, empty entries left out
    EXPECT_EQ(listed, (QStringList{"Stahl", "Ziegel"}));
    EXPECT_EQ(edit->text(), "Ziegel");
    EXPECT_TRUE(edit->isModified());
    EXPECT_EQ(value.GetText(), "Beton"); // the value takes it when the field is left

    // Cancel changes nothing; OK without a row acts as cancel
    orvtest::OnNextModal<CDlgHistorie>([](CDlgHistorie *h) { h->done(2); });
    QTest::keyRelease(edit, Qt::Key_F7);
    EXPECT_EQ(edit->text(), "Ziegel");
    CDlgHistorie empty;
    EXPECT_EQ(empty.DoModal(), 2); // no value: ends at once
}

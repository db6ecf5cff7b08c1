#include <gtest/gtest.h>

#include <QGridLayout>
#include <QTest>

#include "platform/ui/UiHooks.h"
#include "uilib/CMyComboBox.h"
#include "uilib/UiTestSupport.h"
#include "uilib/VrqMessages.h"
#include "values/CWString.h"
#include "values/ValueTestGuards.h"

namespace {

class CMyComboBoxTest : public testing::Test {
protected:
    CMyComboBoxTest() {
        orvtest::EnsureQtApp();
        ResetRuntimeControlIds();
    }
    orvtest::ScopedValueGlobals globals;
    CRecordingUiHooks ui;
    CScopedUiHooks scope{&ui};
};

} // namespace

TEST_F(CMyComboBoxTest, ACompanionEditTakesTheComboBoxsPlaceWithF6) {
    orvtest::SpyDialog dlg;
    auto *grid = new QGridLayout(&dlg);
    CWString maker, material;
    maker.DefineValue(1101, 0, 0, 0x18, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    material.DefineValue(1102, 0, 0, 0x18, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    auto *first = new CMyComboBox(&dlg);
    auto *second = new CMyComboBox(&dlg);
    grid->addWidget(first, 0, 0);
    grid->addWidget(second, 1, 0);
    first->addItems({"Schiedel", "Plewa"});
    ASSERT_NE(first->AttachToItem(&maker, &dlg, 2, true, 10530, 24, true), 0);
    ASSERT_NE(second->AttachToItem(&material, &dlg, 2, false, 226, 24, true), 0);
    // companion edits count down from 65534 and sit in their combo box's cell
    ASSERT_NE(first->GetCompanionEdit(), nullptr);
    EXPECT_EQ(GetDlgCtrlID(first->GetCompanionEdit()), 65534);
    EXPECT_EQ(GetDlgCtrlID(second->GetCompanionEdit()), 65533);
    int row = -1, col = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(second->GetCompanionEdit()), &row, &col, &rs, &cs);
    EXPECT_EQ(row, 1);
    // list first: the combo box shows; otherwise the edit
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(first->GetCompanionEdit()->isHidden());
    EXPECT_TRUE(second->isHidden());
    EXPECT_FALSE(second->GetCompanionEdit()->isHidden());

    // F6 switches to the edit and tells the dialog, with the value's id
    QTest::keyRelease(first, Qt::Key_F6);
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(first->GetCompanionEdit()->isHidden());
    ASSERT_EQ(dlg.Actions(), std::vector<UINT>{WM_VRQ_INPUT});
    EXPECT_EQ(dlg.got.back().wParam, 1101u);
    // the free entry is the combo box's text while the edit shows
    first->GetCompanionEdit()->setText("Eigenbau");
    EXPECT_EQ(first->GetItemText(), "Eigenbau");
    // and F6 in the edit switches back
    QTest::keyRelease(first->GetCompanionEdit(), Qt::Key_F6);
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(first->GetCompanionEdit()->isHidden());
    // a value's text selects the matching entry (case ignored) and fills the edit
    first->SetItemText("plewa");
    EXPECT_EQ(first->currentIndex(), 1);
    EXPECT_EQ(first->GetCompanionEdit()->text(), "plewa");
}

TEST_F(CMyComboBoxTest, APlainComboBoxIsLockedAgainstSwitching) {
    orvtest::SpyDialog dlg;
    CWString value;
    value.DefineValue(1101, 0, 0, 0x18, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    auto *combo = new CMyComboBox(&dlg);
    ASSERT_NE(combo->AttachToItem(&value, &dlg, 0, true, 0, 0, true), 0);
    QTest::keyRelease(combo, Qt::Key_F6);
    EXPECT_TRUE(dlg.Actions().empty());
    EXPECT_TRUE(ui.boxes.empty());
    SendMessage(combo, WM_COMMAND, ID_FIELD_INPUT);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.Left(22), "Bei ermitteln WDW kann");
    EXPECT_TRUE(dlg.Actions().empty());
}

TEST_F(CMyComboBoxTest, ASubstituteEditStandsForTheComboBoxOutsideTheFocus) {
    orvtest::SpyDialog dlg;
    CWString value;
    value.DefineValue(1101, 0, 0, 0x08, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
    auto *combo = new CMyComboBox(&dlg);
    auto *substitute = new CComboEdit(&dlg);
    SetDlgCtrlID(substitute, 1200);
    combo->addItems({"rund", "eckig"});
    ASSERT_NE(combo->AttachToItem(&value, &dlg, 1200, true, 0, 0, true), 0);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_FALSE(substitute->isHidden());
    EXPECT_EQ(combo->SetCurSel(1), 1);
    EXPECT_EQ(substitute->text(), "eckig");
    EXPECT_EQ(combo->SetCurSel(-1), -1);
    EXPECT_EQ(substitute->text(), "");
    EXPECT_EQ(combo->GetItemText(), "");
}

TEST_F(CMyComboBoxTest, PictureEntriesAreFoundByTheirFirstLetter) {
    orvtest::SpyDialog dlg;
    CCustComboBox combo(&dlg);
    combo.AddString("@Hersteller");
    combo.AddString("Beton;@12");
    combo.AddString("Stahl;|3");
    combo.AddString("Schamotte");
    EXPECT_EQ(combo.GetEntryText(1), "Beton;@12");
    EXPECT_EQ(combo.GetEntryText(9), "");
    combo.SetCurSel(3);
    // the only later match is none, so the search starts again from the top
    QTest::keyClick(&combo, Qt::Key_S);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.GetItemText(), "Stahl");
    QTest::keyClick(&combo, Qt::Key_Q); // no match: nothing changes
    EXPECT_EQ(combo.currentIndex(), 2);
    combo.SetItemText("Beton");
    EXPECT_EQ(combo.currentIndex(), 1);
    combo.SetItemText("beton"); // exact, case counts
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.SelectByPrefix(-1, "Sch"), 3);
    EXPECT_EQ(combo.SelectByPrefix(-1, ""), -1);
}

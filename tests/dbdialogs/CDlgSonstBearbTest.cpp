// The editor of the auxiliary texts: names taken over in place, information texts edited in
// their memo, deleted entries gone from the lists and, after OK, from the tables.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "DialogTestSupport.h"
#include "dbdialogs/CDlgSonstBearb.h"
#include "dbdialogs/CTabListBox.h"
#include "values/CInfoDBTable.h"
#include "values/CMaterialTable.h"
#include "values/CSonstTable.h"

using namespace orvtest;

namespace {

class CDlgSonstBearbTest : public testing::Test {
protected:
    void Open() {
        dlg.InitOnce();
        dlg.show();
        Pump();
    }
    void Choose(int table) {
        Item<QRadioButton>(&dlg, 1615 + table)->click();
        Pump();
    }
    int RowOf(const char *text) {
        for (int i = 0; i < dlg.m_pList->count(); ++i)
            if (dlg.m_pList->GetText(i) == text)
                return i;
        return -1;
    }

    DialogTestEnv env;
    CDlgSonstBearb dlg;
};

TEST_F(CDlgSonstBearbTest, NamesAreTakenOverInPlace) {
    Open();
    CSonstTable &sonst = *theDatenbank.SONST;
    EXPECT_EQ(dlg.m_pList->count(), sonst.Data().recCount());
    Choose(1);
    CMaterialTable &mat = *theDatenbank.MATERIAL;
    ASSERT_EQ(dlg.m_pList->count(), mat.Data().recCount());
    dlg.m_pList->SetCurSel(1);
    Pump();
    const long rec = dlg.m_pList->GetItemData(1);
    EXPECT_EQ(TextOf(&dlg, 1539), ToQString(dlg.m_pList->GetText(1)));
    TypeInto(&dlg, 1539, QString::fromUtf8("Edelstahl, übersetzt"), false);
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    EXPECT_EQ(dlg.m_pList->GetText(1), "Edelstahl, übersetzt");
    EXPECT_EQ(dlg.m_pList->GetItemData(1), rec);
    EXPECT_EQ(dlg.m_pList->GetCurSel(), 2); // on to the next entry
    ASSERT_EQ(mat.Data().go(rec), 0);
    EXPECT_EQ(ReadFieldTrimmed(mat.BEZ), "Edelstahl, übersetzt");
    SavePicture(dlg, "CDlgSonstBearb");

    // after the last entry nothing is selected and nothing shown
    const int last = dlg.m_pList->count() - 1;
    dlg.m_pList->SetCurSel(last);
    Pump();
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    EXPECT_EQ(dlg.m_pList->GetCurSel(), -1);
    EXPECT_TRUE(TextOf(&dlg, 1539).isEmpty());
    // without a selection take-over and delete do nothing
    const int count = dlg.m_pList->count();
    Item<QPushButton>(&dlg, 3)->click();
    Item<QPushButton>(&dlg, 1538)->click();
    EXPECT_EQ(dlg.m_pList->count(), count);
}

TEST_F(CDlgSonstBearbTest, AClickShowsTheEntryAndAnEmptyEditWritesNoName) {
    Open();
    CSonstTable &sonst = *theDatenbank.SONST;
    const int row = RowOf("Segmentbogen, 3-teilig");
    ASSERT_GT(row, 0);
    const long rec = dlg.m_pList->GetItemData(row);
    // chosen by a mouse click: the edit shows the name as a choice by key does
    QListWidgetItem *item = dlg.m_pList->item(row);
    dlg.m_pList->scrollToItem(item);
    QTest::mouseClick(dlg.m_pList->viewport(), Qt::LeftButton, {},
                      dlg.m_pList->visualItemRect(item).center());
    Pump();
    EXPECT_EQ(dlg.m_pList->GetCurSel(), row);
    EXPECT_EQ(TextOf(&dlg, 1539), QString::fromUtf8("Segmentbogen, 3-teilig"));
    // a click on the entry shown again leaves it shown
    QTest::mouseClick(dlg.m_pList->viewport(), Qt::LeftButton, {},
                      dlg.m_pList->visualItemRect(item).center());
    Pump();
    EXPECT_EQ(TextOf(&dlg, 1539), QString::fromUtf8("Segmentbogen, 3-teilig"));

    // "Übernahme" with the edit emptied: the name stays in the table and in the list
    Item<QLineEdit>(&dlg, 1539)->clear();
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    ASSERT_EQ(sonst.Data().go(rec), 0);
    EXPECT_EQ(ReadFieldTrimmed(sonst.BEZ), "Segmentbogen, 3-teilig");
    EXPECT_EQ(dlg.m_pList->GetText(row), "Segmentbogen, 3-teilig");
    EXPECT_EQ(dlg.m_pList->GetCurSel(), row) << "the entry stays chosen for another name";
    // blanks only are no name either; a name is taken over
    TypeInto(&dlg, 1539, QStringLiteral("   "), false);
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    ASSERT_EQ(sonst.Data().go(rec), 0);
    EXPECT_EQ(ReadFieldTrimmed(sonst.BEZ), "Segmentbogen, 3-teilig");
    TypeInto(&dlg, 1539, QString::fromUtf8("Segmentbogen dreiteilig"), false);
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    ASSERT_EQ(sonst.Data().go(rec), 0);
    EXPECT_EQ(ReadFieldTrimmed(sonst.BEZ), "Segmentbogen dreiteilig");
}

TEST_F(CDlgSonstBearbTest, ADeletedInformationTextIsGoneAfterOK) {
    Open();
    Choose(3);
    EXPECT_TRUE(Item<QPlainTextEdit>(&dlg, 1539) != nullptr);
    CInfoDBTable &info = *theDatenbank.INFODB;
    const long records = info.Data().recCount();
    ASSERT_GE(records, 3);
    ASSERT_EQ(dlg.m_pList->count(), records);
    // the second text: shown from its memo, edited over two lines, taken over
    dlg.m_pList->SetCurSel(1);
    Pump();
    const CString id = dlg.m_pList->GetText(1);
    ASSERT_EQ(info.Data().go(dlg.m_pList->GetItemData(1)), 0);
    // stored with "\r\n", shown line by line
    CString stored = ReadFieldTrimmed(info.INFO);
    ASSERT_GE(stored.Find("\r\n"), 0);
    stored.Replace("\r\n", "\n");
    EXPECT_EQ(FromQString(Item<QPlainTextEdit>(&dlg, 1539)->toPlainText()), stored);
    Item<QPlainTextEdit>(&dlg, 1539)->setPlainText(QString::fromUtf8("Zeile 1\nZeile 2"));
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    ASSERT_EQ(info.Data().go(dlg.m_pList->GetItemData(1)), 0);
    EXPECT_EQ(ReadFieldTrimmed(info.INFO), "Zeile 1\r\nZeile 2");

    // the third deleted: gone from the list, also when the table is listed again
    dlg.m_pList->SetCurSel(2);
    Pump();
    const CString deleted = dlg.m_pList->GetText(2);
    const CString next = dlg.m_pList->GetText(3);
    Item<QPushButton>(&dlg, 3)->click();
    Pump();
    EXPECT_EQ(dlg.m_pList->count(), records - 1);
    EXPECT_EQ(dlg.m_pList->GetText(2), next);
    EXPECT_EQ(dlg.m_pList->GetCurSel(), 2);
    Choose(0);
    Choose(3);
    EXPECT_EQ(RowOf(deleted.c_str()), -1);
    EXPECT_EQ(dlg.m_pList->count(), records - 1);

    Item<QPushButton>(&dlg, 1)->click();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(info.Data().recCount(), records - 1);
    info.Data().select(info.tagPRIMARY);
    EXPECT_NE(info.Data().seek(CString::Formatted("%3d", std::atoi(deleted.c_str())).view()), 0);
    EXPECT_EQ(info.Data().seek(CString::Formatted("%3d", std::atoi(id.c_str())).view()), 0);
    EXPECT_EQ(ReadFieldTrimmed(info.INFO), "Zeile 1\r\nZeile 2");
}

} // namespace

TEST_F(CDlgSonstBearbTest, TheEditHoldsAsMuchAsTheColumnAndRefusesWhatTheTableCannotHold) {
    Open();
    Choose(1);
    CMaterialTable &mat = *theDatenbank.MATERIAL;
    const int width = mat.BEZ.len();
    ASSERT_GT(width, 0);
    auto *line = Item<QLineEdit>(&dlg, 1539);
    EXPECT_EQ(line->maxLength(), width);
    dlg.m_pList->SetCurSel(0);
    Pump();
    const long rec = dlg.m_pList->GetItemData(0);
    // as wide as the column it is taken whole; beyond it the edit takes no more
    const QString full(width, QLatin1Char('x'));
    TypeInto(&dlg, 1539, full + QStringLiteral("yz"), false);
    EXPECT_EQ(line->text(), full);
    // a character the code page holds passes, one it cannot hold is refused and named
    TypeInto(&dlg, 1539, QString::fromUtf8("Gußeisen Ł"), false);
    EXPECT_EQ(line->text(), QString::fromUtf8("Gußeisen "));
    Pump();
    ASSERT_FALSE(env.Messages().empty());
    EXPECT_EQ(env.Messages().back(), "Die Eingabe enthält Zeichen, die nicht gespeichert werden können: Ł");
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    ASSERT_EQ(mat.Data().go(rec), 0);
    EXPECT_EQ(ReadFieldTrimmed(mat.BEZ), "Gußeisen");

    // an information text is checked when it is taken over: nothing is written
    Choose(3);
    CInfoDBTable &info = *theDatenbank.INFODB;
    dlg.m_pList->SetCurSel(0);
    Pump();
    ASSERT_EQ(info.Data().go(dlg.m_pList->GetItemData(0)), 0);
    const CString before = ReadFieldTrimmed(info.INFO);
    const size_t shown = env.Messages().size();
    Item<QPlainTextEdit>(&dlg, 1539)->setPlainText(QString::fromUtf8("Kraków\nŁódź"));
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    ASSERT_EQ(env.Messages().size(), shown + 1);
    EXPECT_EQ(env.Messages().back(), "Die Eingabe enthält Zeichen, die nicht gespeichert werden können: Łź");
    ASSERT_EQ(info.Data().go(dlg.m_pList->GetItemData(0)), 0);
    EXPECT_EQ(ReadFieldTrimmed(info.INFO), before);
    EXPECT_EQ(dlg.m_pList->GetCurSel(), 0) << "the entry stays for another text";
    Item<QPlainTextEdit>(&dlg, 1539)->setPlainText(QString::fromUtf8("Kraków"));
    Item<QPushButton>(&dlg, 1538)->click();
    Pump();
    ASSERT_EQ(info.Data().go(dlg.m_pList->GetItemData(0)), 0);
    EXPECT_EQ(ReadFieldTrimmed(info.INFO), "Kraków");
}

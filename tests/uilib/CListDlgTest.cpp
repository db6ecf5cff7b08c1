#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "support/QtTestApp.h"
#include "uilib/CListDlg.h"
#include "uilib/COrvPage.h"
#include "uilib/UiTestSupport.h"
#include "uilib/VrqMessages.h"

namespace {

struct Record {
    int count = 0;
    int size = 0;
};

// A row of two fields editing one record.
class RecordRow : public CListDialog {
public:
    explicit RecordRow(Record *r) : CListDialog(543, r) {
        resize(300, 30);
        a = new QLineEdit(this);
        b = new QLineEdit(this);
        a->setGeometry(4, 4, 100, 22);
        b->setGeometry(110, 4, 100, 22);
    }
    bool ExchangeValues(bool save) override {
        auto *r = static_cast<Record *>(m_pRowData);
        if (save) {
            r->count = a->text().toInt();
            r->size = b->text().toInt();
        } else {
            a->setText(QString::number(r->count));
            b->setText(QString::number(r->size));
        }
        return true;
    }
    CString GetSortText() const override { return CString(a->text().toUtf8().constData()); }
    QLineEdit *a, *b;
};

// A page with a field before the list, the list (id 1200) and a field and Cancel after it.
class ListPage : public orvui::COrvDialog {
public:
    std::vector<std::pair<UINT, WPARAM>> got;
    ListPage() : orvui::COrvDialog(900, nullptr, nullptr, 0) {
        resize(400, 600);
        before = new QLineEdit(this);
        before->setGeometry(4, 4, 100, 22);
        list = new CListDlg(this);
        SetDlgCtrlID(list, 1200);
        list->move(4, 40);
        after = new QLineEdit(this);
        after->setGeometry(4, 560, 100, 22);
        MakeButton(2, "Abbruch")->setGeometry(200, 560, 80, 24);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            got.push_back({message, wParam});
        if (message == WM_COMMAND && (wParam & 0xFFFF) == 2)
            return 1;
        return orvui::COrvDialog::WindowProc(message, wParam, lParam);
    }
    // The records as rows; the rows show them.
    void Load(std::vector<Record> &records) {
        list->clear();
        for (Record &r : records) {
            auto *row = new RecordRow(&r);
            list->AddRowDialog(row);
            row->ExchangeValues(false);
        }
    }
    void Save() {
        for (int i = 0; i < list->count(); ++i)
            list->Row(i)->ExchangeValues(true);
    }
    RecordRow *Row(int i) { return static_cast<RecordRow *>(list->Row(i)); }
    QLineEdit *before, *after;
    CListDlg *list;
};

void Pump() {
    QApplication::processEvents();
    QApplication::processEvents();
}

TEST(CListDlgTest, RowsEditAVariableNumberOfRecords) {
    orvtest::EnsureQtApp();
    ListPage page;
    std::vector<Record> records{{1, 100}, {2, 200}, {3, 300}};
    page.Load(records);
    page.show();
    Pump();
    ASSERT_EQ(page.list->count(), 3);
    // alternating row colours from the top: light yellow, white, light yellow
    EXPECT_EQ(page.Row(0)->GetRowColour(), RGB(255, 255, 192));
    EXPECT_EQ(page.Row(1)->GetRowColour(), RGB(255, 255, 255));
    EXPECT_EQ(page.Row(2)->GetRowColour(), RGB(255, 255, 192));
    page.Row(1)->b->setText("250");
    page.Save();
    EXPECT_EQ(records[1].size, 250);
    // a fourth record appended, the first removed: the page shows the new set of rows
    records.push_back({4, 400});
    records.erase(records.begin());
    page.Load(records);
    Pump();
    ASSERT_EQ(page.list->count(), 3);
    page.Row(2)->a->setText("7");
    page.Save();
    EXPECT_EQ(records[0].count, 2);
    EXPECT_EQ(records[0].size, 250);
    EXPECT_EQ(records[2].count, 7);
    EXPECT_EQ(records[2].size, 400);
}

TEST(CListDlgTest, TheListGrowsWithItsRowsUntilItScrolls) {
    orvtest::EnsureQtApp();
    ListPage page;
    std::vector<Record> records(11);
    const int scroll = page.list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int i = 0; i < 11; ++i) {
        page.list->AddRowDialog(new RecordRow(&records[static_cast<size_t>(i)]));
        const int n = i + 1;
        if (n < 10) {
            EXPECT_EQ(page.list->height(), n * 30 + 2) << n;
        }
        if (n == 1) {
            EXPECT_EQ(page.list->width(), 302);
        }
    }
    // the tenth row adds 2 pixels, the eleventh only widens the list by a scroll bar
    EXPECT_EQ(page.list->height(), 10 * 30 + 4);
    EXPECT_EQ(page.list->width(), 302 + scroll);
    // fixed height: ten rows at once and room for the scroll bar
    ListPage fixed;
    fixed.list->m_bFixedHeight = 1;
    Record r;
    fixed.list->AddRowDialog(new RecordRow(&r));
    EXPECT_EQ(fixed.list->height(), 10 * 30 + 2);
    EXPECT_EQ(fixed.list->width(), 302 + scroll);
}

TEST(CListDlgTest, TabMovesFromRowToRowAndOutOfTheList) {
    orvtest::EnsureQtApp();
    ListPage page;
    std::vector<Record> records(3);
    page.Load(records);
    page.show();
    page.activateWindow();
    Pump();
    // Tab from the last field of row 1 (second row) goes to the first field of row 2 and
    // reports the selection change to the page
    page.Row(1)->b->setFocus(Qt::TabFocusReason);
    Pump();
    page.got.clear();
    QTest::keyClick(page.Row(1)->b, Qt::Key_Tab);
    Pump();
    EXPECT_TRUE(page.Row(2)->a->hasFocus());
    EXPECT_EQ(page.list->currentRow(), 2);
    EXPECT_TRUE(std::count(page.got.begin(), page.got.end(),
                           std::make_pair(WM_COMMAND, static_cast<WPARAM>(1200 | (LBN_SELCHANGE << 16)))));
    // Shift+Tab from the first field of row 2 goes to the last field of row 1, unreported
    page.got.clear();
    QTest::keyClick(page.Row(2)->a, Qt::Key_Backtab, Qt::ShiftModifier);
    Pump();
    EXPECT_TRUE(page.Row(1)->b->hasFocus());
    EXPECT_EQ(page.list->currentRow(), 1);
    EXPECT_TRUE(page.got.empty());
    // out of the last row to the control after the list, out of the first to the one before
    page.Row(2)->b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.Row(2)->b, Qt::Key_Tab);
    Pump();
    EXPECT_TRUE(page.after->hasFocus());
    page.Row(0)->a->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.Row(0)->a, Qt::Key_Backtab, Qt::ShiftModifier);
    Pump();
    EXPECT_TRUE(page.before->hasFocus());
    // Escape in a row is the page's Cancel
    page.got.clear();
    QTest::keyClick(page.Row(1)->a, Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(
        std::count(page.got.begin(), page.got.end(), std::make_pair(WM_COMMAND, static_cast<WPARAM>(2))));
    EXPECT_TRUE(page.Row(1)->isVisible());
}

} // namespace

/*
 * Exercises a three-page property sheet: button texts, the page it opens on, a page's veto on
 * leaving it, and closing by command. The pages return a preset answer from ExchangeValues, so no
 * real input fields are needed. Tests show the sheet, switch pages through its tab widget and send
 * WM_COMMAND with 1 or 2 instead of clicking the buttons, then read the result and the remembered
 * start page.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "support/QtTestApp.h"
#include "uilib/CVRQPropSheet.h"
#include "uilib/UiTestSupport.h"

namespace {

class SheetPage : public COrvPropPage {
public:
    explicit SheetPage(UINT caption) : COrvPropPage(900, caption, nullptr) {}
    // Counts save requests even when it refuses them, so saves measures attempts, not successes.
    bool ExchangeValues(bool save) override {
        if (save)
            ++saves;
        return !refuse;
    }
    int saves = 0;
    bool refuse = false;
};

struct Sheet {
    // Declared first so that the application exists before the sheet and its pages are built.
    QApplication &app = orvtest::EnsureQtApp();
    CVRQPropSheet sheet{10725, nullptr, 0};
    SheetPage *a = new SheetPage(10095);
    SheetPage *b = new SheetPage(10404);
    SheetPage *c = new SheetPage(10590);
    Sheet() {
        sheet.AddPage(a);
        sheet.AddPage(b);
        sheet.AddPage(c);
    }
    // The second pass delivers events queued by handlers of the first.
    void Pump() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST(CVRQPropSheetTest, ButtonsAreRelabelledAndApplyIsNeverThere) {
    Sheet s;
    s.sheet.ShowOnStartPage();
    EXPECT_EQ(static_cast<QPushButton *>(GetDlgItem(&s.sheet, 1))->text(), "&Weiter");
    EXPECT_EQ(static_cast<QPushButton *>(GetDlgItem(&s.sheet, 2))->text(), "Abbrechen");
    EXPECT_EQ(static_cast<QPushButton *>(GetDlgItem(&s.sheet, 57670))->text(), "&Hilfe");
    EXPECT_EQ(GetDlgItem(&s.sheet, 12321), nullptr);
}

TEST(CVRQPropSheetTest, ReopenedOnThePageWhereItWasConfirmed) {
    Sheet s;
    s.sheet.ShowOnStartPage();
    s.sheet.m_pTabs->setCurrentIndex(2);
    SendMessage(&s.sheet, WM_COMMAND, 2, 0); // Cancel keeps the start page
    EXPECT_EQ(s.sheet.m_nStartPage, 0);
    s.sheet.ShowOnStartPage();
    EXPECT_EQ(s.sheet.m_pTabs->currentIndex(), 0);
    s.sheet.m_pTabs->setCurrentIndex(1);
    SendMessage(&s.sheet, WM_COMMAND, 1, 0);
    EXPECT_EQ(s.sheet.m_nStartPage, 1);
    EXPECT_EQ(s.sheet.result(), QDialog::Accepted);
    s.sheet.ShowOnStartPage();
    EXPECT_EQ(s.sheet.m_pTabs->currentIndex(), 1);
}

TEST(CVRQPropSheetTest, APageThatRefusesItsValuesStaysActive) {
    Sheet s;
    s.sheet.ShowOnStartPage();
    // Set only after the sheet is shown, because the refusal applies to loading as well as saving.
    s.a->refuse = true;
    s.sheet.m_pTabs->setCurrentIndex(1);
    EXPECT_EQ(s.sheet.m_pTabs->currentIndex(), 0);
    s.a->refuse = false;
    s.sheet.m_pTabs->setCurrentIndex(1);
    EXPECT_EQ(s.sheet.m_pTabs->currentIndex(), 1);
    // One refused and one accepted attempt to leave the page give at least two.
    EXPECT_GE(s.a->saves, 2);
}

TEST(CVRQPropSheetTest, CalculationCommandOnAPageClosesTheSheetWithOk) {
    Sheet s;
    s.sheet.ShowOnStartPage();
    s.sheet.m_pTabs->setCurrentIndex(2);
    // Sent to the page, not the sheet: the page keeps the command number as its navigation target,
    // and the sheet ends as if confirmed, so page 2 also becomes the start page.
    SendMessage(s.c, WM_COMMAND, 40005, 0);
    s.Pump();
    EXPECT_EQ(s.c->GetNavKind(), -1);
    EXPECT_EQ(s.c->GetNavPos(), 40005);
    EXPECT_FALSE(s.sheet.isVisible());
    EXPECT_EQ(s.sheet.result(), QDialog::Accepted);
    EXPECT_EQ(s.sheet.m_nStartPage, 2);
}

} // namespace

TEST(CVRQPropSheetTest, DoModalRunsTheSheetModal) {
    Sheet s;
    QWidget *modal = nullptr;
    // Has to be queued before DoModal, which blocks; the callback runs inside its event loop,
    // notes the modal widget and cancels the sheet, which makes DoModal return 2.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget();
        SendMessage(&s.sheet, WM_COMMAND, 2, 0);
    });
    EXPECT_EQ(s.sheet.DoModal(), 2);
    EXPECT_EQ(modal, &s.sheet) << "other windows take no input while the sheet runs";
}

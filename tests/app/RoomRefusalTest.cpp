// A shared chimney's room the input check refuses: the rooms share one page, one row each. A
// value of a room that is no number (a damaged or hand-made file's) is named in the message
// with its room, and the page opens with that room's row selected, its field marked and its
// message in the prompt line, whichever room it is. The user types a number into the row and
// the project calculates. An exponent no page shows is named with its room and set anew by the
// page.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <limits>

#include "AppTestSupport.h"
#include "ProjectWindowSupport.h"
#include "ShellTestSupport.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "appliances/CAufRaum_MF.h"
#include "calc/CMultiCalculation.h"
#include "document/COrvalinDoc.h"
#include "pages/CDlgAufraumMF_V2.h"
#include "pages/RegisterPages.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"

using namespace apptest;

// a namespace of its own: the test programs compile their files as one
namespace room_refusal {

constexpr int kPressure = 1124;

// The shipped shared chimney before its first calculation, as the test data hold it.
CString Project() {
    return CString((std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "data" / "document" /
                    "Mehrfachbelegung-3-Feuerstaetten-unberechnet.ov3")
                       .string()
                       .c_str());
}

// The rooms' page shown in the master dialog, or null.
orvui::CDlgAufraumMF_V2 *RoomsPage(COrvMasterDLG &master) {
    for (orvui::COrvDialog *page : master.Pages())
        if (auto *rooms = dynamic_cast<orvui::CDlgAufraumMF_V2 *>(page))
            return rooms;
    return nullptr;
}

// "Weiter" of the master dialog clicked.
void Weiter(COrvMasterDLG &master) {
    auto *button = dynamic_cast<QPushButton *>(GetDlgItem(&master, 1));
    ASSERT_NE(button, nullptr);
    button->click();
    Pump();
}

// The row of the room with the number.
orvui::CDlgAufraumLine *RowOfRoom(orvui::CDlgAufraumMF_V2 &page, int number) {
    for (int n = 0; n < page.GetList()->count(); ++n)
        if (page.Row(n) && page.Row(n)->GetRoom() && page.Row(n)->GetRoom()->m_nRaumNr == number)
            return page.Row(n);
    return nullptr;
}

// The shipped shared chimney, each appliance in a room of its own: the second room's P_L (+inf)
// or its exponent (NaN), and the last room's P_L (-inf). The message names the value and its
// room; the rooms' page opens with that room's row selected and its P_L field marked and in
// the keys, its message in the prompt line, the other rows unmarked. The user types 4 into the
// field, leaves it with Tab (from the last row's field that takes the next page, else "Weiter"
// does) and calculates again: the project calculates.
TEST(RoomRefusal, TheMessageNamesTheRoomAndItsRowMarksTheField) {
    AppEnv env;
    orvui::RegisterInputPages();
    CMultiCalculation::Install();
    struct Case {
        int record;
        bool exponent;
        double value;
        const char *message;
    };
    const Case cases[] = {
        {1, false, std::numeric_limits<double>::infinity(),
         "Aufstellraum Nr. 2 - notwendiger Förderdruck Zuluft: keine gültige Zahl\r\n"},
        {2, false, -std::numeric_limits<double>::infinity(),
         "Aufstellraum Nr. 1 - notwendiger Förderdruck Zuluft: keine gültige Zahl\r\n"},
        {1, true, std::numeric_limits<double>::quiet_NaN(),
         "Aufstellraum Nr. 2 - Exponent: keine gültige Zahl\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        env.ui.boxes.clear();
        auto owned = std::make_unique<COrvalinDoc>();
        COrvalinDoc &doc = *owned;
        ASSERT_TRUE(doc.OnOpenDocument(Project()));
        ASSERT_EQ(doc.AufRaumMF().GetSize(), 3);
        CAufRaum_MF &room = *doc.AufRaumMF().GetAt(c.record);
        const int number = room.m_nRaumNr;
        (c.exponent ? room.m_Exponent : room.m_PlRef).SetValue(c.value);
        doc.SetBerechnet(false);
        QMdiArea area;
        CSplitterFrame *frame = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowAndCalculateRefused(area, std::move(owned), env.ui, frame));
        COrvalinView &view = *frame->View();
        COrvMasterDLG *master = view.MasterDialog();
        EXPECT_EQ(env.ui.boxes[0].text,
                  CString("Eingabe fehlerhaft oder unvollständig.\r\n\r\n") + c.message);
        ASSERT_TRUE(master->isVisible());
        // the rooms' item marked as one with errors
        QTreeWidgetItem *item = master->Tree()->currentItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(COrvMasterDLG::ItemObject(item), doc.AufRaumMF().GetAt(0));
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toInt(), VRQ_FEHLER);
        orvui::CDlgAufraumMF_V2 *page = RoomsPage(*master);
        ASSERT_NE(page, nullptr);
        orvui::CDlgAufraumLine *row = RowOfRoom(*page, number);
        ASSERT_NE(row, nullptr);
        if (c.exponent) {
            // no field shows it: the page is there to set it anew; its take-over does
            EXPECT_TRUE(row->GetErrorList().empty());
            Weiter(*master);
            EXPECT_DOUBLE_EQ(room.m_Exponent.GetValue(), 1.5);
        } else {
            EXPECT_EQ(page->GetList()->currentRow(), page->GetList()->RowOf(row));
            EXPECT_EQ(row->GetErrorList(), std::vector<int>{kPressure});
            for (int n = 0; n < page->GetList()->count(); ++n)
                if (page->Row(n) != row) {
                    EXPECT_TRUE(page->Row(n)->GetErrorList().empty()) << "row " << n;
                }
            auto *field = dynamic_cast<CParsedEdit *>(GetDlgItem(row, kPressure));
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->hasFocus());
            ASSERT_NE(master->GetPrompt(), nullptr);
            EXPECT_EQ(master->GetPrompt()->GetKind(), 1);
            EXPECT_EQ(master->GetPrompt()->GetText().Find("notwendiger Förderdruck Zuluft"), 0)
                << master->GetPrompt()->GetText().c_str();
            Keep(*master, c.record == 1 ? "refused_room_2.png" : "refused_room_1.png");
            // the user types a number and leaves the field with Tab: from the last row's field
            // that leaves the page too (the page and its rows go), else "Weiter" does
            const bool lastRow = page->GetList()->RowOf(row) == page->GetList()->count() - 1;
            QPointer<orvui::CDlgAufraumLine> shown(row);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, "4");
            QTest::keyClick(field, Qt::Key_Tab);
            Pump();
            if (lastRow) {
                for (int round = 0; round < 100 && shown; ++round)
                    QTest::qWait(10);
                EXPECT_TRUE(shown.isNull()) << "Tab from the last field leaves the page";
            } else {
                ASSERT_FALSE(shown.isNull());
                EXPECT_TRUE(row->GetErrorList().empty());
                Weiter(*master);
            }
            EXPECT_DOUBLE_EQ(room.m_PlRef.GetValue(), 4.0);
        }
        env.ui.boxes.clear();
        master->hide();
        ASSERT_TRUE(view.OnCommand(ID_BERECHNUNG));
        Pump();
        for (const auto &b : env.ui.boxes)
            ADD_FAILURE() << b.text.c_str();
        EXPECT_TRUE(doc.IsCalculated());
    }
}

} // namespace room_refusal

// The kind of a shared chimney's room changed in its row of the rooms page, as the user does it:
// the geometry page of the piece of that room's occupancy then shows the zones of the room as
// it now stands (beside "Heizraum" the warm share a field and the room's rest, beside
// "Lüftungsverbund" the warm rest, read-only and set by the program), a warm share typed beside
// "Heizraum" comes back there after "Lüftungsverbund", and the project is not calculated until
// it is calculated again.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

#include "PageTestSupport.h"
#include "appliances/CAufRaum_MF.h"
#include "calc/CMultiCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CVerb.h"
#include "pages/CDlgAufraumMF_V2.h"
#include "pages/CDlgGeomet.h"
#include "uilib/CParsedEdit.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

enum : int { kRoomNumber = 1767, kRoomKind = 1768, kWarm = 4712, kRoom = 1716 };

// The shipped shared chimney of three occupancies, each appliance in a room of its own
// ("Lüftungsverbund"), opened with the fuels its appliances burn.
void SharedExample(COrvalinDoc &doc) {
    theDatenbank.BRST->LoadFuelTable(0);
    ASSERT_TRUE(doc.OnOpenDocument(ExampleFile("Mehrfachbelegung-3-Feuerstaetten.ov3").c_str()));
    theApp.SetActiveDocument(&doc);
}

// The piece of occupancy 1.
CVerb *OwnPiece(COrvalinDoc &doc) {
    for (const auto &v : doc.Verb())
        if (v->GetId1() == 1)
            return v.get();
    return nullptr;
}

// The rooms page, the kind chosen in the row of room "Nr. 1", "Weiter".
void ChooseKindOfRoomOne(PageTest &t, int kind) {
    auto *page = t.host->Open<orvui::CDlgAufraumMF_V2>(t.doc.AufRaumMF().GetAt(0));
    ASSERT_NE(page, nullptr);
    orvui::CDlgAufraumLine *row = nullptr;
    for (int i = 0; i < page->GetList()->count(); ++i)
        if (Item<QLineEdit>(page->Row(i), kRoomNumber)->text() == "1")
            row = page->Row(i);
    ASSERT_NE(row, nullptr);
    orvtest::Choose(row, kRoomKind, kind);
    t.host->Press(1);
}

// "Weiter" until the pages of the next object show: the object's pages are taken over.
void LeaveTheObject(PageTest &t) {
    QTreeWidgetItem *object = t.host->master->CurrentObjectItem();
    for (int press = 0; press < 12 && t.host->master->CurrentObjectItem() == object; ++press)
        t.host->Press(1);
    ASSERT_NE(t.host->master->CurrentObjectItem(), object);
}

// The piece's geometry page: its first page left with "Weiter".
orvui::CDlgGeomet *OpenGeometry(PageTest &t, CVerb &piece) {
    t.host->Open(&piece);
    t.host->Press(1);
    return dynamic_cast<orvui::CDlgGeomet *>(t.host->Shown());
}

} // namespace

TEST(RoomKindZonesPage, TheRowsKindDecidesTheZonesItsOccupancysPiecesShow) {
    PageTest t("[Global]\r\n", SharedExample);
    CMultiCalculation::Install();
    ASSERT_EQ(t.doc.AufRaumMF().GetSize(), 3);
    ASSERT_TRUE(t.doc.IsCalculated());
    CVerb *own = OwnPiece(t.doc);
    ASSERT_NE(own, nullptr);

    ASSERT_NO_FATAL_FAILURE(ChooseKindOfRoomOne(t, 0));
    EXPECT_FALSE(t.doc.IsCalculated()) << "the room's kind leaves no results";
    orvui::CDlgGeomet *page = OpenGeometry(t, *own);
    ASSERT_NE(page, nullptr);
    SavePicture(*t.host->master, "room_kind_heizraum_geometry");
    EXPECT_EQ(TextOf(page, kWarm), QStringLiteral("0"));
    EXPECT_TRUE(Visible(page, kRoom));
    EXPECT_EQ(TextOf(page, kRoom), QStringLiteral("100"));
    EXPECT_FALSE(Item<CParsedEdit>(page, kWarm)->isReadOnly());
    TypeInto(page, kWarm, "40");
    EXPECT_EQ(TextOf(page, kRoom), QStringLiteral("60"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheObject(t));
    EXPECT_DOUBLE_EQ(own->m_AnteilWarm.GetValue(), 40.0);
    EXPECT_DOUBLE_EQ(own->m_AnteilRaum.GetValue(), 60.0);

    ASSERT_NO_FATAL_FAILURE(ChooseKindOfRoomOne(t, 1));
    page = OpenGeometry(t, *own);
    ASSERT_NE(page, nullptr);
    SavePicture(*t.host->master, "room_kind_verbund_geometry");
    EXPECT_EQ(TextOf(page, kWarm), QStringLiteral("100*"));
    EXPECT_TRUE(Item<CParsedEdit>(page, kWarm)->isReadOnly());
    EXPECT_FALSE(Visible(page, kRoom));
    ASSERT_NO_FATAL_FAILURE(LeaveTheObject(t));
    EXPECT_DOUBLE_EQ(own->m_AnteilWarm.GetValue(), 100.0);

    ASSERT_NO_FATAL_FAILURE(ChooseKindOfRoomOne(t, 0));
    page = OpenGeometry(t, *own);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page, kWarm), QStringLiteral("40")) << "the typed share is the user's again";
    EXPECT_EQ(TextOf(page, kRoom), QStringLiteral("60"));
    t.host->Press(2);
    EXPECT_FALSE(t.doc.IsCalculated());
    EXPECT_TRUE(CCalcCommand::OnCalculate(t.doc));
    EXPECT_TRUE(t.doc.IsCalculated());
    CCalcCommand::SetMultiDriver(nullptr);
    COrvalinDoc::SetMultiPassHandler(nullptr);
    COrvalinDoc::SetQuietCalculation(nullptr);
}

#include <gtest/gtest.h>

#include <cmath>

#include "AirSideTestSupport.h"
#include "appliances/AufRaumPages.h"
#include "appliances/CAufRaum_MF.h"

using namespace orvtest;

namespace {

class CAufRaumMFTest : public AirSideTest {};

TEST_F(CAufRaumMFTest, SupplyDraughtFollowsTheAirFlow) {
    struct Case {
        double n, m, pl;
    };
    // P_L = 4 · (m / 0.02)^n
    const Case cases[] = {
        {2.0, 0.01, 1.0}, {1.5, 0.01, 4.0 * std::pow(0.5, 1.5)}, {2.0, 0.03, 9.0}, {1.5, 0.02, 4.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n * 100 + c.m);
        CAufRaum_MF r;
        r.m_Exponent.SetValue(c.n);
        r.m_dMassenstromRef = 0.02;
        r.m_dMassenstrom = c.m;
        EXPECT_DOUBLE_EQ(r.CalcFoerderdruckZuluft(), c.pl);
        EXPECT_DOUBLE_EQ(r.m_dPl, c.pl);
    }
    CAufRaum_MF idle; // no reference flow: a finite value, never NaN
    EXPECT_DOUBLE_EQ(idle.CalcFoerderdruckZuluft(), 4.0);
}

TEST_F(CAufRaumMFTest, ProposalAndTypedValue) {
    CAufRaum_MF r;
    EXPECT_EQ(r.m_RaumArt.GetValue(), 1);
    EXPECT_DOUBLE_EQ(r.m_Exponent.GetValue(), 1.5);
    r.m_RaumArt.SetValue(0);
    r.SetProposal(&r.m_PlRef);
    EXPECT_DOUBLE_EQ(r.m_PlRef.GetValue(), 3.0);
    r.m_RaumArt.SetValue(1);
    r.SetProposal(&r.m_PlRef);
    EXPECT_DOUBLE_EQ(r.m_PlRef.GetValue(), 4.0);

    // typed, also equal to the proposal, the value is the user's
    r.m_PlRef.SetText("4");
    EXPECT_EQ(r.OnValueEdited(&r.m_PlRef), 1);
    EXPECT_EQ(r.m_PlRef.GetState(), WS_EINGABE);
    EXPECT_EQ(r.m_PlRef.GetText(), "4");
    r.m_PlRef.SetValue(4.5);
    EXPECT_EQ(r.OnValueEdited(&r.m_PlRef), 1);
    EXPECT_EQ(r.m_PlRef.GetState(), WS_EINGABE);
    EXPECT_DOUBLE_EQ(r.m_PlRef.GetValue(), 4.5);
    EXPECT_EQ(r.OnValueEdited(&r.m_Exponent), 0);
}

TEST_F(CAufRaumMFTest, ResizeOfTheRecordArray) {
    CAufRaumMFArray a;
    ResizeAufRaumMFArray(a, 0, 0, -1);
    EXPECT_EQ(a.GetSize(), 0);
    ResizeAufRaumMFArray(a, 5, 0, -1);
    ASSERT_EQ(a.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        a.GetAt(i)->m_nPosition = i;
    ResizeAufRaumMFArray(a, 3, 1, -1); // grow only
    EXPECT_EQ(a.GetSize(), 5);
    ResizeAufRaumMFArray(a, 3, 0, 1); // surplus removed at position 1
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(1)->m_nPosition, 3);
    ResizeAufRaumMFArray(a, 2, 0, -1); // from the end
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(1)->m_nPosition, 3);
    ResizeAufRaumMFArray(a, 4, 1, -1);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a.GetAt(3)->m_nPosition, 0);
}

TEST_F(CAufRaumMFTest, RoundTripOfSeveralRecords) {
    CAufRaumMFArray src;
    ResizeAufRaumMFArray(src, 3, 0, -1);
    for (int i = 0; i < 3; ++i) {
        CAufRaum_MF &r = *src.GetAt(i);
        r.m_RaumArt.SetValue(i % 2);
        r.m_Exponent.SetValue(1.5 + i);
        r.m_PlRef.SetValue(3.0 + i);
        r.m_nBelegung = 1 + i;
        r.m_nPosition = 2 + i;
        r.m_nEinRaum = i == 1;
        r.m_nRaumNr = 9;
        r.m_dMassenstrom = 0.5;
        r.SetOwnerStatus(i);
    }
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (const auto &r : src)
            r->Serialize(ar);
        ar.Flush();
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    for (int i = 0; i < 3; ++i) {
        CAufRaum_MF r;
        r.Serialize(ar);
        const CAufRaum_MF &o = *src.GetAt(i);
        EXPECT_EQ(r.m_RaumArt.GetValue(), o.m_RaumArt.GetValue());
        EXPECT_DOUBLE_EQ(r.m_Exponent.GetValue(), o.m_Exponent.GetValue());
        EXPECT_DOUBLE_EQ(r.m_PlRef.GetValue(), o.m_PlRef.GetValue());
        EXPECT_EQ(r.m_nBelegung, o.m_nBelegung);
        EXPECT_EQ(r.m_nPosition, o.m_nPosition);
        EXPECT_EQ(r.m_nEinRaum, o.m_nEinRaum);
        EXPECT_EQ(r.GetOwnerStatus(), i);
        // the room number and the flows are not stored
        EXPECT_EQ(r.m_nRaumNr, 0);
        EXPECT_DOUBLE_EQ(r.m_dMassenstrom, 0.0);
    }
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST_F(CAufRaumMFTest, CopyAndCompare) {
    CAufRaum_MF a, b;
    a.m_nRaumNr = 2;
    a.m_dMassenstromRef = 0.1;
    a.SetOwnerStatus(VRQ_FEHLER);
    b.CopyFrom(a);
    EXPECT_EQ(b.m_nRaumNr, 2);
    EXPECT_DOUBLE_EQ(b.m_dMassenstromRef, 0.0);
    EXPECT_EQ(b.GetOwnerStatus(), VRQ_FEHLER);
    b.SetOwnerStatus(VRQ_OK);
    EXPECT_TRUE(a == b); // the status is not compared
    b.m_Exponent.SetValue(2.0);
    EXPECT_TRUE(a != b);
}

CAufRaumMFArray *g_records = nullptr;

TEST_F(CAufRaumMFTest, PageWorksOnCopiesOfTheDocumentRecords) {
    CAufRaumMFArray records;
    ResizeAufRaumMFArray(records, 3, 0, -1);
    g_records = &records;
    SetAufRaumMFArraySource([] { return g_records; });
    CAufRaum_MF &owner = *records.GetAt(0);
    CPageList pages;
    owner.CreatePages(&pages, nullptr);
    auto *page = dynamic_cast<CDlgAufraumMF_V2 *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateId(), 1546u);
    ASSERT_EQ(page->m_Records.GetSize(), 3);
    page->m_Records.GetAt(2)->m_PlRef.SetValue(500.0); // above Plmax
    page->m_Records.GetAt(1)->m_RaumArt.SetValue(0);
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("AufRaum");
    owner.ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(doc.modified, 2);
    EXPECT_EQ(records.GetAt(1)->m_RaumArt.GetValue(), 0);
    EXPECT_EQ(records.GetAt(1)->GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(records.GetAt(2)->GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(owner.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(item->image, VRQ_FEHLER);
    SetAufRaumMFArraySource(nullptr);
    g_records = nullptr;
}

} // namespace

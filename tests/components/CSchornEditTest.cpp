// Editing a chimney section on a copy: what a new section takes from its checked neighbour
// and from the connecting piece, the Y-piece proposal, the pages, the take-over with its
// questions and copies, and the status images of the tree.

#include <gtest/gtest.h>

#include "RohrTestSupport.h"
#include "components/CSchorn.h"
#include "components/CUeberStroem.h"
#include "components/ISchornDocument.h"
#include "components/SchornPages.h"
#include "model/CrossSection.h"
#include "platform/ui/UiHooks.h"

using namespace orvtest;

namespace {

// The document of the editing tests: it records what the sections ask of it.
class CSchornTestDoc : public CRohrTestDoc, public ISchornDocument {
public:
    void SetCurrentSchorn(CSchorn *s) override { current = s; }
    bool BauartDiffers(const CSchorn *a, const CSchorn *b) override {
        return a->m_BauartName.GetValue() != b->m_BauartName.GetValue();
    }
    bool QuerschnittDiffers(const CSchorn *a, const CSchorn *b) override {
        return a->m_Dh.GetValue() != b->m_Dh.GetValue();
    }
    void CopySchornQuerschnittToAll(CSchorn *) override { ++querschnittCopies; }
    void CopySchornBauartToAll(CSchorn *) override { ++bauartCopies; }
    void CopySchornToGroup(CSchorn *) override { ++groupCopies; }
    int GetSchornCount() const override { return schornCount; }

    CSchorn *current = nullptr;
    int querschnittCopies = 0;
    int bauartCopies = 0;
    int groupCopies = 0;
    int schornCount = 3;
};

class CSchornEditTest : public testing::Test {
protected:
    CSchornEditTest() {
        doc.m_pAufbau = &env.aufbau;
        savedTuev = g_Tuev;
        g_Tuev = 0;
    }
    ~CSchornEditTest() override { g_Tuev = savedTuev; }

    // A checked section with a junction inlet and an overflow opening.
    static void MakeChecked(CSchorn &s) {
        s.SetId(1, 1);
        s.m_L.SetValue(5.0);
        s.m_H.SetValue(5.0);
        s.m_Dh.SetValue(0.25);
        s.m_HatEintritt = 1;
        s.m_Zeta.Eintrag(0).m_nTyp = 12;
        s.m_Zeta.Eintrag(0).m_Anzahl.SetValue(1);
        s.m_HatUeberStroem = 1;
        s.SetUeberStroem(std::make_unique<CUeberStroem>());
        s.SetOwnerStatus(VRQ_OK);
    }

    RohrTestEnv env;
    CSchornTestDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CRecordingUiHooks ui;
    CScopedUiHooks uiScope{&ui};
    int savedTuev = 0;
};

CSchorn &Copy(CPageList &pages) {
    return dynamic_cast<CDlgBauart &>(*pages.GetAt(0)).GetSchorn();
}

} // namespace

TEST_F(CSchornEditTest, NewSectionTakesItsCheckedNeighboursData) {
    CSchorn unten, oben;
    MakeChecked(unten);
    oben.SetId(2, 1);
    oben.m_L.SetValue(3.0);
    oben.SetBranch(&unten);

    CPageList pages;
    oben.CreatePages(&pages, nullptr);
    EXPECT_EQ(doc.current, &oben);
    ASSERT_EQ(pages.GetSize(), 3);
    EXPECT_EQ(pages.GetAt(0)->GetTemplateId(), 489u);
    EXPECT_EQ(pages.GetAt(1)->GetTemplateId(), 506u);
    EXPECT_EQ(pages.GetAt(2)->GetTemplateId(), 442u);
    const auto &zeta = dynamic_cast<CDlgZeta &>(*pages.GetAt(2));
    EXPECT_EQ(zeta.m_nMaske, 26);
    EXPECT_EQ(zeta.m_strTitel, "Erfassen Einzelwiderstände Schornstein");
    EXPECT_EQ(zeta.m_nFlag2, 1);

    const CSchorn &c = Copy(pages);
    EXPECT_DOUBLE_EQ(c.m_L.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(c.m_Dh.GetValue(), 0.25);
    EXPECT_EQ(c.GetId1(), 2); // its own position
    EXPECT_EQ(c.m_IstAufsatz, 0);
    EXPECT_EQ(c.m_HatEintritt, 0);
    EXPECT_EQ(c.m_Zeta.Eintrag(0).m_nTyp, 0); // the neighbour's junction fitting is removed
    EXPECT_EQ(c.GetUeberStroem(), nullptr);   // and its overflow opening not inherited
    EXPECT_EQ(c.m_HatUeberStroem, 0);
    // the section itself is untouched until the pages are taken over
    EXPECT_DOUBLE_EQ(oben.m_L.GetValue(), 3.0);

    // another construction kind: nothing is taken over
    CSchorn anders;
    anders.SetId(2, 1);
    anders.m_Bauart = 1;
    anders.m_L.SetValue(3.0);
    anders.SetBranch(&unten);
    CPageList pages2;
    anders.CreatePages(&pages2, nullptr);
    EXPECT_DOUBLE_EQ(Copy(pages2).m_L.GetValue(), 3.0);
    EXPECT_EQ(pages2.GetAt(0)->GetTemplateId(), 484u);
}

TEST_F(CSchornEditTest, YPieceInTheVerticalSectionProposesHalfTheArea) {
    env.aufbau.m_Hosenstueck.SetValue(2);
    env.aufbau.m_HosenNorm.SetValue(0);
    CSchorn unten, oben;
    unten.SetId(1, 1);
    unten.m_A.SetValue(0.0314);
    unten.SetOwnerStatus(VRQ_FEHLER);
    oben.SetId(2, 1);
    oben.SetBranch(&unten);
    CPageList pages;
    oben.CreatePages(&pages, nullptr);
    // √(2 · 0.0314 / π) = 0.14139 → 0.141
    EXPECT_DOUBLE_EQ(Copy(pages).m_DhVorschlag, 0.141);
    EXPECT_DOUBLE_EQ(Copy(pages).m_Dh.GetValue(), 0.141);
}

TEST_F(CSchornEditTest, TakeOverAsksAndCopies) {
    CSchorn s;
    s.SetId(1, 1);
    s.m_L.SetValue(5.0);
    s.m_H.SetValue(5.0);
    s.m_Dh.SetValue(0.2);
    s.m_Wangendicke.SetValue(0.001);
    s.m_DickeInnen.SetValue(0.001);
    s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.001);
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("Schornstein");
    s.InsertTreeItems(&tree, item);

    // a new cross-section: asked, Yes copies it to all
    {
        CPageList pages;
        s.CreatePages(&pages, nullptr);
        Copy(pages).m_Dh.SetValue(0.25);
        ui.answers = {IDYES};
        s.ApplyDialog(&pages, &tree, item);
    }
    EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), 0.25);
    EXPECT_NEAR(s.m_A.GetValue(), 3.141592654 * 0.0625 / 4, 1e-12);
    EXPECT_EQ(s.GetOwnerStatus(), VRQ_OK);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("Querschnitt"), -1);
    EXPECT_EQ(doc.querschnittCopies, 1);
    EXPECT_GT(doc.modified, 0);
    EXPECT_EQ(tree.GetChildItem(nullptr)->image, VRQ_OK);

    // with Tuev set the cross-section goes to all without a question
    g_Tuev = 1;
    {
        CPageList pages;
        s.CreatePages(&pages, nullptr);
        Copy(pages).m_Dh.SetValue(0.3);
        s.ApplyDialog(&pages, &tree, item);
    }
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(doc.querschnittCopies, 2);
    g_Tuev = 0;

    // only the construction changed, in a project partly in a shaft: no question
    env.aufbau.m_Config.SetValue(0x200);
    {
        CPageList pages;
        s.CreatePages(&pages, nullptr);
        Copy(pages).m_BauartName.SetValue("Keramikrohr");
        s.ApplyDialog(&pages, &tree, item);
    }
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(doc.bauartCopies, 0);
    // elsewhere the question comes, and No leaves the others alone
    env.aufbau.m_Config.SetValue(0);
    {
        CPageList pages;
        s.CreatePages(&pages, nullptr);
        Copy(pages).m_BauartName.SetValue("Edelstahlrohr");
        ui.answers = {IDNO};
        s.ApplyDialog(&pages, &tree, item);
    }
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[1].text.Find("Bauart"), -1);
    EXPECT_EQ(doc.bauartCopies, 0);
    EXPECT_EQ(s.m_BauartName.GetValue(), "Edelstahlrohr");
}

TEST_F(CSchornEditTest, LimitErrorTakesTheValuesButAsksNothing) {
    CSchorn s;
    s.SetId(1, 1);
    s.m_L.SetValue(5.0);
    s.m_H.SetValue(5.0);
    s.m_Dh.SetValue(0.2);
    s.m_DickeInnen.SetValue(0.001);
    s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.001);
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("Schornstein");
    s.m_HatUeberStroem = 1;
    s.SetUeberStroem(std::make_unique<CUeberStroem>());
    s.GetUeberStroem()->SetOwnerStatus(VRQ_OK);
    s.InsertTreeItems(&tree, item);
    std::vector<long> data;
    for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c))
        data.push_back(tree.GetItemData(c));
    EXPECT_EQ(data, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(tree.GetChildItem(item)->text, "Geometrische Eingaben");

    CPageList pages;
    s.CreatePages(&pages, nullptr);
    ASSERT_EQ(pages.GetSize(), 4); // with the overflow opening's page
    EXPECT_EQ(pages.GetAt(3)->GetTemplateId(), 1539u);
    Copy(pages).m_Dh.SetValue(-1.0);
    s.ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(s.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), -1.0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(doc.querschnittCopies, 0);
    EXPECT_EQ(item->image, VRQ_FEHLER);
    EXPECT_EQ(tree.GetChildItem(item)->image, VRQ_FEHLER);

    // fewer than three pages are not the section's pages
    CPageList two;
    two.Add(std::make_unique<CDlgGeomet_V>(nullptr, &s, 0));
    EXPECT_THROW(s.ApplyDialog(&two, &tree, item), CInvalidArgException);
}

TEST_F(CSchornEditTest, TakeOverRecomputesFlueAndShaftCrossSections) {
    CSchorn s;
    s.SetId(1, 1);
    s.m_Bauart = 1;
    s.m_L.SetValue(5.0);
    s.m_H.SetValue(5.0);
    CPageList pages;
    s.CreatePages(&pages, nullptr);
    CSchorn &copy = Copy(pages);
    // a round flue of 0.2 m in a square shaft of 0.3 m side, 0.05 m shaft wall
    copy.m_QForm.SetValue(QF_RUND);
    copy.m_Dh.SetValue(0.2);
    copy.m_Wangendicke.SetValue(0.0);
    copy.m_QFormSchacht.SetValue(QF_QUADRAT);
    copy.m_DhSchacht.SetValue(0.3);
    copy.m_Weite1Schacht.SetValue(0.3);
    copy.m_Wand.m_Schicht[4].m_Dicke.SetValue(0.05);
    CTreeCtrl tree;
    s.ApplyDialog(&pages, &tree, tree.InsertItem("Schornstein"));

    const double pi = 3.141592654;
    EXPECT_NEAR(s.m_A.GetValue(), pi * 0.01, 1e-9);
    EXPECT_NEAR(s.m_U.GetValue(), pi * 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(s.m_DickeSchacht.GetValue(), 0.05);
    EXPECT_NEAR(s.m_ASchacht.GetValue(), 0.09, 1e-9);
    EXPECT_NEAR(s.m_USchacht.GetValue(), 1.2, 1e-9);
    EXPECT_NEAR(s.m_DhSchacht.GetValue(), 0.3, 1e-9);
    EXPECT_NEAR(s.m_UaSchacht.GetValue(), 1.6, 1e-9); // sides 0.4 m with the wall
    EXPECT_NEAR(s.m_DhaSchacht.GetValue(), 0.4, 1e-9);
}

#include <gtest/gtest.h>

#include "SketchTestSupport.h"
#include <QWidget>

#include "document/DocumentTestSupport.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CWndWerteInfo.h"
#include "sketch/SketchDocument.h"

using sketchtest::Installation;

namespace {

// head - section - junction [branch: pipe 2 - heat generator 2] - pipe 1 - heat generator 1
struct Tree {
    CNavigate *root = nullptr;
    CNavKopfNeu *head = new CNavKopfNeu;
    CNavSchornNeu *sec = new CNavSchornNeu(1);
    CNavAbzweige *junction = new CNavAbzweige;
    CNavRohrNeu *pipe2 = new CNavRohrNeu(2);
    CNavWrzNeu *wrz2 = new CNavWrzNeu(2);
    CNavRohrNeu *pipe1 = new CNavRohrNeu(1);
    CNavWrzNeu *wrz1 = new CNavWrzNeu(1);
    Tree() {
        for (CNavSymbol *p :
             std::initializer_list<CNavSymbol *>{head, sec, junction, pipe2, wrz2, pipe1, wrz1})
            CNavSymbol::AppendNode(root, &root, p);
    }
    ~Tree() { root->DeleteTree(); }
};

} // namespace

TEST(CNavSymbol, AppendNodeFillsBranchUntilAHeatGeneratorClosesIt) {
    Tree t;
    EXPECT_EQ(t.root, static_cast<CNavigate *>(t.head));
    EXPECT_EQ(t.head->m_pNext, t.sec);
    EXPECT_EQ(t.sec->m_pNext, t.junction);
    EXPECT_EQ(t.junction->m_pBranch, t.pipe2);
    EXPECT_EQ(t.pipe2->m_pNext, t.wrz2);
    EXPECT_EQ(t.junction->m_bClosed, 1);
    EXPECT_EQ(t.junction->m_pNext, t.pipe1);
    EXPECT_EQ(t.pipe1->m_pNext, t.wrz1);
    int w = 0, v = 0, s = 0;
    t.head->CountKinds(w, v, s);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(s, 1);
    // identities
    EXPECT_EQ(t.head->m_nKind, 7);
    EXPECT_EQ(t.head->m_nPromptId, 133);
    EXPECT_EQ(t.junction->m_nMsg, 0);
    EXPECT_EQ(t.pipe1->m_nMsg, 0x407);
    EXPECT_EQ(t.wrz2->GetNumberText(), CString(" 2"));
}

TEST(CNavSymbol, FindAtPrefersSelfThenNextThenBranch) {
    Tree t;
    t.sec->m_rcHit = CRect(0, 0, 100, 100);
    t.pipe2->m_rcHit = CRect(50, 50, 150, 150); // branch
    t.pipe1->m_rcHit = CRect(60, 60, 160, 160); // main chain after the junction
    t.head->m_rcHit = CRect(200, 200, 210, 210);
    EXPECT_EQ(t.head->FindAt(10, 10), t.sec);
    EXPECT_EQ(t.head->FindAt(70, 70), t.sec);
    EXPECT_EQ(t.head->FindAt(120, 120), t.pipe1); // next chain before the branch
    EXPECT_EQ(t.head->FindAt(55, 120), t.pipe2);
    EXPECT_EQ(t.head->FindAt(100, 10), nullptr); // right edge excluded
    EXPECT_EQ(t.head->FindAt(205, 205), t.head);
    EXPECT_EQ(t.head->FindAt(500, 500), nullptr);
}

TEST(CNavSymbol, SetSelectedByKindAndNumber) {
    Tree t;
    t.head->SetSelected(2, 2, 1);
    EXPECT_EQ(t.wrz2->m_bSelected, 1);
    EXPECT_EQ(t.wrz1->m_bSelected, 0);
    t.head->ClearSelected();
    EXPECT_EQ(t.wrz2->m_bSelected, 0);
    t.head->SetSelected(5, 0, 1); // every connecting piece
    EXPECT_EQ(t.pipe1->m_bSelected, 1);
    EXPECT_EQ(t.pipe2->m_bSelected, 1);
    EXPECT_EQ(t.wrz1->m_bSelected, 0);
    // number 0 stops at a symbol whose own number is 0
    t.head->ClearSelected();
    CNavigate *root = nullptr;
    auto *a = new CNavRohrNeu(0);
    auto *b = new CNavRohrNeu(3);
    CNavSymbol::AppendNode(root, &root, a);
    CNavSymbol::AppendNode(root, &root, b);
    a->SetSelected(5, 0, 1);
    EXPECT_EQ(a->m_bSelected, 1);
    EXPECT_EQ(b->m_bSelected, 0);
    root->DeleteTree();
}

TEST(CNavSymbol, MergeSplitRectsJoinsASubdividedPiece) {
    CNavigate *root = nullptr;
    auto *p = new CNavRohrNeu(2);
    auto *s1 = new CNavRohrNeu(1, nullptr, 6);
    CNavSymbol::AppendNode(root, &root, p);
    CNavSymbol::AppendNode(root, &root, s1);
    p->m_rcHit = CRect(100, 100, 200, 150);
    s1->m_rcHit = CRect(50, 120, 120, 300);
    p->MergeSplitRects();
    EXPECT_EQ(p->m_rcHit, CRect(50, 100, 200, 300));
    EXPECT_EQ(s1->m_rcHit, p->m_rcHit);
    root->DeleteTree();
}

TEST(CNavSymbol, FindPosAtWithTheWindowOffsets) {
    CNavKopf root;
    auto *a = new CNavPosM;
    a->m_rcPos = CRect(100, 100, 200, 200);
    a->m_nKind = 2;
    auto *b = new CNavPosM;
    b->m_rcPos = CRect(150, 150, 250, 250);
    b->m_nKind = 5;
    root.m_lstPos.emplace_back(a);
    root.m_lstPos.emplace_back(b);
    int off = -1;
    EXPECT_EQ(root.FindPosAt(160, 160, &off), a); // list order wins
    EXPECT_EQ(off, 0);
    off = -200;
    EXPECT_EQ(root.FindPosAt(360, 160, &off), a); // the view draws 200 to the right
    EXPECT_EQ(off, -200);
    root.m_bWide = 1;
    off = -200;
    EXPECT_EQ(root.FindPosAt(120, 120, &off), a);
    EXPECT_EQ(off, 0);
    off = -1;
    EXPECT_EQ(root.FindPosAt(-80, 240, &off), b); // other windows draw 300 further left
    EXPECT_EQ(off, 300);
    EXPECT_EQ(root.FindPosAt(0, 0, &off), nullptr);
    root.SetSelectedKey(5, 2, 3, 1);
    EXPECT_EQ(root.IsSelectedKey(5, 2, 3), 1);
    EXPECT_EQ(root.IsSelectedKey(5, 2, 4), 0);
    root.DeletePositions();
    EXPECT_TRUE(root.m_lstPos.empty());
}

TEST(CNavSymbol, SketchMappingOfWindowPoints) {
    CPoint p(100, 100);
    SketchDPtoLP(500, 500, &p); // 2.5 units per pixel, y upwards
    EXPECT_EQ(p, CPoint(250, 1000));
    CPoint q(100, 100);
    SketchDPtoLPMulti(500, 500, 8, &q); // 2000 units, y downwards
    EXPECT_EQ(q, CPoint(400, 400));
}

TEST(CNavSymbol, ShowPosInfoOnceForTheSamePosition) {
    orvtest::EnsureQtApp();
    QWidget view;
    view.resize(600, 600);
    CSketchDoc doc;
    doc.perLevel = {2, 2};
    CNavKopf root;
    SketchState.pDoc = &doc;
    CWndWerteInfo *info = nullptr;
    sketchtest::FakeOwner owner({{1, "Qn", "10", "kW"}});
    root.ShowPosInfo(&view, &info, nullptr, 2, CRect(10, 10, 50, 50), 0);
    EXPECT_EQ(info, nullptr); // no owner, no window
    root.ShowPosInfo(&view, &info, &owner, 2, CRect(10, 10, 50, 50), -200);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(root.m_rcHit, CRect(210, 1200, 250, 1240));
    info->m_Labels.clear();
    root.ShowPosInfo(&view, &info, &owner, 2, CRect(10, 10, 50, 50), -200);
    EXPECT_TRUE(info->m_Labels.empty()); // the same position: nothing is collected again
    info->show();
    EXPECT_TRUE(CNavSymbol::HideSymbolInfo(&root, info));
    EXPECT_EQ(root.m_rcHit, CRect());
    SketchState.pDoc = nullptr;
}

TEST(CNavSymbol, TheDocumentBuildsDrawableSymbolsThroughTheFactory) {
    orvtest::EnsureQtApp();
    orvtest::DocumentTestEnv env;
    CNavSymbol::RegisterFactory();
    struct Reset {
        ~Reset() { CNavigate::SetFactory(nullptr); }
    } reset;
    COrvalinDoc doc;
    doc.AufBauE().m_Nebenluft.SetValue(1);
    doc.AufBauE().m_NebenluftOrt.SetValue(3);
    doc.BuildSingleStructure();
    CNavigate *root = doc.GetNavRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<CNavKopfNeu *>(root), nullptr);
    int plain = 0, junctions = 0;
    root->ForEach([&](const CNavigate &s) {
        plain += CNavSymbol::Of(const_cast<CNavigate *>(&s)) ? 0 : 1;
        junctions += dynamic_cast<const CNavAbzweige *>(&s) ? 1 : 0;
    });
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(junctions, 1);
    // the tree the document built draws and answers a click
    int nWrz = 0, nVerb = 0, nSchorn = 0;
    root->CountKinds(nWrz, nVerb, nSchorn);
    CSketchDoc sd;
    sd.sections.resize(static_cast<size_t>(nSchorn));
    sd.nebenluft = 1;
    sd.nebenluftOrt = 3;
    SketchState.pDoc = &sd;
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        CImageDC dc(img);
        CNavSymbol::Of(root)->DrawSketch(&dc, CSize(400, 400), 0);
    }
    CNavSymbol *wrz = nullptr;
    root->ForEach([&](const CNavigate &s) {
        if (s.m_nKind == NAV_WRZ && !wrz)
            wrz = CNavSymbol::Of(const_cast<CNavigate *>(&s));
    });
    ASSERT_NE(wrz, nullptr);
    CRect r = wrz->m_rcHit;
    EXPECT_EQ(CNavSymbol::Of(root)->FindAt((r.left + r.right) / 2, (r.top + r.bottom) / 2), wrz);
    SketchState.pDoc = nullptr;
}

TEST(CNavSymbol, SketchDataReadFromTheDocument) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_Hosenstueck.SetValue(1);
    doc.AufBauE().m_Nebenluft.SetValue(1);
    doc.AufBauE().m_NebenluftOrt.SetValue(2);
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    ASSERT_GE(doc.Schorn().GetSize(), 1);
    doc.Schorn().GetAt(0)->m_AnteilFrei.SetValue(80.0);
    CSketchDoc d = SketchDocFromDocument(doc);
    EXPECT_EQ(d.hosenstueck, 1);
    EXPECT_EQ(d.nebenluft, 1);
    EXPECT_EQ(d.nebenluftOrt, 2);
    EXPECT_EQ(d.absSchorn, 1);
    EXPECT_FALSE(d.multi);
    ASSERT_EQ(static_cast<int>(d.sections.size()), doc.Schorn().GetSize());
    EXPECT_EQ(d.sections[0].outdoorPercent, 80.0);
    EXPECT_EQ(d.pFan, &doc.Sauger());
    EXPECT_EQ(d.configValue, static_cast<unsigned>(doc.AufBauE().m_Config.GetValue()));
}

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "sketch/CNavSymbols.h"
#include "sketch/CVRQStatic.h"
#include "sketch/SketchTestSupport.h"
#include "uilib/CDlgItem.h"

namespace {

using sketchtest::Installation;

// The page: records what the sketch window sends.
class SpyPage : public QWidget, public CMsgTarget {
public:
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> got;
    std::vector<CString> prompts;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == 0x406)
            prompts.push_back(*PromptText(l));
        else
            got.emplace_back(m, w, l);
        return 1;
    }
};

struct StateGuard {
    CSketchState saved = SketchState;
    ~StateGuard() { SketchState = saved; }
};

TEST(CVRQStaticTest, AClickOnASymbolAsksThePageToOpenItsComponent) {
    orvtest::EnsureQtApp();
    StateGuard g;
    Installation in;
    sketchtest::BuildPlain(in);
    SketchState.pDoc = &in.doc;
    SpyPage page;
    page.resize(400, 400);
    auto *ph = new QLabel(&page);
    SetDlgCtrlID(ph, 1067);
    ph->setGeometry(10, 10, 240, 240);
    CVRQStatic sketch(in.root, &page, 1067, 0);
    EXPECT_EQ(sketch.geometry(), QRect(10, 10, 240, 240));
    page.show();
    QImage shot = sketch.grab().toImage(); // lays out the symbols' hit rectangles
    shot.save(QString::fromStdString((orvtest::ArtifactDir() / "sketch_static.png").string()));

    // find a point over the boiler
    CNavSymbol *wrz = nullptr;
    for (CNavigate *p = in.root; p;) {
        CNavSymbol *s = CNavSymbol::Of(p);
        if (s && s->m_nKind == 2)
            wrz = s;
        p = p->m_pNext;
    }
    ASSERT_NE(wrz, nullptr);
    QPoint over(-1, -1);
    for (int y = 0; y < 240 && over.x() < 0; ++y)
        for (int x = 0; x < 240; ++x) {
            CPoint p(x, y);
            SketchDPtoLP(240, 240, &p);
            if (in.root->FindAt(p.x, p.y) == wrz) {
                over = QPoint(x, y);
                break;
            }
        }
    ASSERT_GE(over.x(), 0);
    QTest::mouseClick(&sketch, Qt::LeftButton, {}, over);
    ASSERT_EQ(page.got.size(), 1u);
    EXPECT_EQ(std::get<0>(page.got[0]), static_cast<UINT>(wrz->m_nMsg));
    EXPECT_EQ(std::get<1>(page.got[0]), 2u);
    EXPECT_EQ(std::get<2>(page.got[0]), wrz->m_nNumber - 1);
    // the selected symbol sends nothing
    wrz->m_bSelected = 1;
    QTest::mouseClick(&sketch, Qt::LeftButton, {}, over);
    EXPECT_EQ(page.got.size(), 1u);

    // hovering: the symbol's text once, then "F1 = Hilfe" off the symbols
    CString text;
    EXPECT_TRUE(sketch.GetHoverText(over, text));
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_TRUE(sketch.GetHoverText(over, text));
    EXPECT_TRUE(text.IsEmpty()); // still the same symbol
    QPoint off(-1, -1);
    for (int y = 0; y < 240 && off.x() < 0; ++y) {
        CPoint p(0, y);
        SketchDPtoLP(240, 240, &p);
        if (!in.root->FindAt(p.x, p.y))
            off = QPoint(0, y);
    }
    ASSERT_GE(off.x(), 0);
    EXPECT_FALSE(sketch.GetHoverText(off, text));
    EXPECT_EQ(text, "F1 = Hilfe");
}

TEST(CVRQStaticTest, WithoutItsPlaceholderTheWindowKeepsNoRoot) {
    orvtest::EnsureQtApp();
    QWidget page;
    CVRQStatic sketch(nullptr, &page, 1067, 0);
    EXPECT_EQ(sketch.m_pRoot, nullptr);
    CString text;
    EXPECT_FALSE(sketch.GetHoverText(QPoint(1, 1), text));
}

} // namespace

#include "document/DocumentTestSupport.h"
#include "sketch/SketchDocument.h"
#include "uilib/COrvMasterDLG.h"

namespace {

TEST(CVRQStaticTest, TheMasterDialogShowsTheSketchAndAClickSelectsTheComponent) {
    orvtest::EnsureQtApp();
    orvtest::DocumentTestEnv env;
    StateGuard g;
    CNavSymbol::RegisterFactory();
    RegisterNavPicture();
    struct Reset {
        ~Reset() {
            CNavigate::SetFactory(nullptr);
            orvui::NavPictureFactory() = nullptr;
            orvui::NavSelectorFunction() = nullptr;
            orvui::NavPictureRootFunction() = nullptr;
            theApp.SetActiveDocument(nullptr);
        }
    } reset;
    COrvalinDoc doc;
    theApp.SetActiveDocument(&doc);
    doc.BuildSingleStructure();
    CSketchDoc sd = SketchDocFromDocument(doc);
    SketchState.pDoc = &sd;
    QWidget view;
    COrvMasterDLG dlg(458, &view, nullptr, 1);
    dlg.SetDocument(&doc);
    dlg.show();
    QApplication::processEvents();
    auto *nav = dynamic_cast<CVRQStatic *>(dlg.m_pNavPicture);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->m_pDialog, &dlg);
    // a click on the chimney head's symbol opens the head's pages
    nav->grab();
    QPoint over(-1, -1);
    const int w = nav->width(), h = nav->height();
    for (int y = 0; y < h && over.x() < 0; ++y)
        for (int x = 0; x < w; ++x) {
            CPoint p(x, y);
            SketchDPtoLP(w, h, &p);
            CNavSymbol *s = CNavSymbol::Of(doc.GetNavRoot())->FindAt(p.x, p.y);
            if (s && s->m_nKind == 7) {
                over = QPoint(x, y);
                break;
            }
        }
    ASSERT_GE(over.x(), 0);
    QTest::mouseClick(nav, Qt::LeftButton, {}, over);
    QApplication::processEvents();
    EXPECT_EQ(COrvMasterDLG::ItemObject(dlg.CurrentObjectItem()), &doc.SKopf());
    // the component shown is marked in the sketch, and a click on it sends nothing more
    int marked = 0;
    doc.GetNavRoot()->ForEach([&](const CNavigate &n) { marked += n.m_bSelected && n.m_nKind == 7 ? 1 : 0; });
    EXPECT_EQ(marked, 1);
    dlg.grab().toImage().save(
        QString::fromStdString((orvtest::ArtifactDir() / "master_dialog_with_sketch.png").string()));
    // Cancel clears every mark
    SendMessage(&dlg, WM_COMMAND, 2, 0);
    marked = 0;
    doc.GetNavRoot()->ForEach([&](const CNavigate &n) { marked += n.m_bSelected; });
    EXPECT_EQ(marked, 0);
    SketchState.pDoc = nullptr;
}

} // namespace

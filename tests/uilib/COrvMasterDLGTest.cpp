#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/DocumentTestSupport.h"
#include "model/CGrunddaten.h"
#include "support/QtTestApp.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/VrqMessages.h"

namespace {

using orvtest::DocumentTestEnv;

// The view: records the commands and messages the master dialog posts to it.
class FakeView : public QWidget, public CMsgTarget {
public:
    std::vector<std::pair<UINT, WPARAM>> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
        got.push_back({message, wParam});
        return 1;
    }
    bool Got(UINT message, WPARAM w) const {
        return std::find(got.begin(), got.end(), std::make_pair(message, w)) != got.end();
    }
};

// A small page standing in for the input pages: one field; on the basic-data page it
// edits the geodetic height of the page's copy.
class TestPage : public orvui::COrvDialog {
public:
    explicit TestPage(CVRQBase *owner) : orvui::COrvDialog(0, nullptr, owner, 0) {
        field = new QLineEdit(this);
        SetDlgCtrlID(field, 1001);
        field->setGeometry(20, 20, 160, 24);
        auto *label = new QLabel(this);
        label->setGeometry(20, 60, 400, 24);
        labelText = label;
    }
    bool ExchangeValues(bool save) override {
        exchanges.push_back(save);
        auto *g = dynamic_cast<CDlgGrunddaten *>(m_pStandIn);
        if (!g)
            return true;
        if (save) {
            bool ok = false;
            double v = field->text().toDouble(&ok);
            if (ok)
                g->GetGrunddaten().m_GeoH.SetValue(v);
        } else {
            field->setText(QString::number(g->GetGrunddaten().m_GeoH.GetValue()));
        }
        return true;
    }
    QLineEdit *field;
    QLabel *labelText;
    std::vector<bool> exchanges;
};

struct MasterFixture {
    QApplication &app = orvtest::EnsureQtApp();
    DocumentTestEnv env;
    COrvalinDoc doc;
    FakeView view;
    std::unique_ptr<COrvMasterDLG> dlg;
    QSize (*savedScreen)() = orvui::COrvDialog::s_ScreenSize;
    MasterFixture() {
        orvui::COrvDialog::s_ScreenSize = [] { return QSize(1024, 768); };
        theApp.SetActiveDocument(&doc);
        doc.AufBauE().m_AbsSchorn.SetValue(1);
        doc.BuildSingleStructure();
        doc.AufBauE().SetOwnerStatus(VRQ_OK); // an unchanged, checked make-up keeps the structure
        doc.SetModifiedFlag(false);
        COrvMasterDLG::Factory() = [](::COrvDialog *, CVRQBase *owner) -> orvui::COrvDialog * {
            auto *p = new TestPage(owner);
            return p;
        };
        view.resize(1000, 700);
        dlg = std::make_unique<COrvMasterDLG>(458, &view, nullptr, 1);
        dlg->SetDocument(&doc);
        dlg->show();
        QApplication::processEvents();
    }
    ~MasterFixture() {
        dlg.reset();
        COrvMasterDLG::Factory() = nullptr;
        orvui::COrvDialog::s_ScreenSize = savedScreen;
        theApp.SetActiveDocument(nullptr);
    }
    QTreeWidget *tree() const { return dlg->Tree(); }
    int ObjectIndex() const { return tree()->indexOfTopLevelItem(dlg->CurrentObjectItem()); }
    void Press(int id) {
        SendMessage(dlg.get(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    orvui::COrvDialog *Shown() const {
        for (orvui::COrvDialog *p : dlg->Pages())
            if (p->isVisible())
                return p;
        return nullptr;
    }
};

TEST(COrvMasterDLGTest, TreeShowsTheProjectAndTheComponentsWithTheirStatus) {
    MasterFixture f;
    const std::vector<CModul *> &mods = f.doc.GetModulListe();
    ASSERT_FALSE(mods.empty());
    ASSERT_EQ(f.tree()->topLevelItemCount(), 4 + static_cast<int>(mods.size()));
    EXPECT_EQ(f.tree()->topLevelItem(0)->text(0), "Projektdaten");
    EXPECT_EQ(f.tree()->topLevelItem(2)->text(0), "Grunddaten der Berechnung");
    for (size_t i = 0; i < mods.size(); ++i) {
        QTreeWidgetItem *item = f.tree()->topLevelItem(4 + static_cast<int>(i));
        EXPECT_EQ(COrvMasterDLG::ItemObject(item), static_cast<const void *>(mods[i]));
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toInt(), mods[i]->GetInputStatus());
        EXPECT_FALSE(item->icon(0).isNull());
    }
    // no object is open before one is selected
    EXPECT_EQ(f.dlg->CurrentObjectItem(), nullptr);
    EXPECT_TRUE(f.dlg->Pages().empty());
}

TEST(COrvMasterDLGTest, WeiterAndZurueckWalkTheTreeAndTheLastWeiterCalculates) {
    MasterFixture f;
    f.tree()->setCurrentItem(f.tree()->topLevelItem(0));
    QApplication::processEvents();
    EXPECT_EQ(f.ObjectIndex(), 0);
    EXPECT_FALSE(GetDlgItem(f.dlg.get(), ID_BACK)->isEnabled()); // first object
    ASSERT_NE(f.Shown(), nullptr);
    // Weiter visits every object in tree order (and the sub-items of those that have them)
    std::vector<int> objects{f.ObjectIndex()};
    const int n = f.tree()->topLevelItemCount();
    for (int guard = 0; guard < 100 && f.dlg->isVisible(); ++guard) {
        f.Press(1);
        if (f.dlg->isVisible() && objects.back() != f.ObjectIndex())
            objects.push_back(f.ObjectIndex());
    }
    std::vector<int> expected;
    for (int i = 0; i < n; ++i)
        expected.push_back(i);
    EXPECT_EQ(objects, expected);
    EXPECT_FALSE(f.dlg->isVisible());
    EXPECT_TRUE(f.view.Got(WM_COMMAND, 40005));

    // Zurück on an object item goes to the previous object
    f.dlg->show();
    f.tree()->setCurrentItem(f.tree()->topLevelItem(n - 1));
    QApplication::processEvents();
    EXPECT_TRUE(GetDlgItem(f.dlg.get(), ID_BACK)->isEnabled());
    f.Press(ID_BACK);
    EXPECT_EQ(f.ObjectIndex(), n - 2);
}

TEST(COrvMasterDLGTest, AMakeUpTakeOverThatRebuildsTheTreeSendsTheUserToTheBasicData) {
    MasterFixture f;
    f.doc.AufBauE().SetOwnerStatus(VRQ_UNGEPRUEFT); // its first take-over rebuilds the structure
    f.tree()->setCurrentItem(f.tree()->topLevelItem(1));
    QApplication::processEvents();
    ASSERT_EQ(COrvMasterDLG::ItemObject(f.dlg->CurrentObjectItem()), &f.doc.AufBauE());
    f.tree()->setCurrentItem(f.tree()->topLevelItem(2));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(f.view.Got(WM_COMMAND, 40001));
    EXPECT_EQ(f.dlg->CurrentObjectItem(), nullptr);
    EXPECT_TRUE(f.dlg->Pages().empty());
    EXPECT_EQ(f.tree()->topLevelItemCount(), 4 + static_cast<int>(f.doc.GetModulListe().size()));
    EXPECT_EQ(f.tree()->currentItem(), nullptr);
}

TEST(COrvMasterDLGTest, CtrlReturnOnAPageGoesToTheNextObject) {
    MasterFixture f;
    f.tree()->setCurrentItem(f.tree()->topLevelItem(2));
    QApplication::processEvents();
    orvui::COrvDialog *page = f.Shown();
    ASSERT_NE(page, nullptr);
    // the page's accelerator: command 1060 to the page posts 0x424 to the master dialog
    SendMessage(page, WM_COMMAND, 1060, 0);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f.ObjectIndex(), 3);
    // 0x424 on the last object starts the calculation
    f.tree()->setCurrentItem(f.tree()->topLevelItem(f.tree()->topLevelItemCount() - 1));
    QApplication::processEvents();
    SendMessage(f.dlg.get(), WM_VRQ_NEXTOBJECT, 0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(f.view.Got(WM_COMMAND, 40005));
    EXPECT_FALSE(f.dlg->isVisible());
}

TEST(COrvMasterDLGTest, CancelDiscardsTheCopyAndWeiterTakesItOver) {
    MasterFixture f;
    CGrunddaten &g = f.doc.AufBauE().GetGrunddaten();
    const double before = g.m_GeoH.GetValue();
    QTreeWidgetItem *item = f.tree()->topLevelItem(2);
    ASSERT_EQ(COrvMasterDLG::ItemObject(item), static_cast<const void *>(&g));

    // Weiter without a change: nothing modified
    f.tree()->setCurrentItem(item);
    QApplication::processEvents();
    f.Press(1);
    EXPECT_EQ(f.ObjectIndex(), 3);
    EXPECT_FALSE(f.doc.IsModified());

    // edited, then cancelled: the object and the document stay as they were
    f.tree()->setCurrentItem(item);
    QApplication::processEvents();
    auto *page = dynamic_cast<TestPage *>(f.Shown());
    ASSERT_NE(page, nullptr);
    page->field->setText(QString::number(before + 321));
    f.Press(2);
    EXPECT_FALSE(f.dlg->isVisible());
    EXPECT_TRUE(f.dlg->Pages().empty());
    EXPECT_EQ(f.tree()->currentItem(), nullptr);
    EXPECT_TRUE(f.view.Got(WM_VRQ_CLOSEMASTER, 2));
    EXPECT_DOUBLE_EQ(g.m_GeoH.GetValue(), before);
    EXPECT_FALSE(f.doc.IsModified());

    // edited, then Weiter: taken over and the document modified
    f.dlg->show();
    f.tree()->setCurrentItem(item);
    QApplication::processEvents();
    page = dynamic_cast<TestPage *>(f.Shown());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->field->text(), QString::number(before));
    page->field->setText(QString::number(before + 321));
    f.Press(1);
    EXPECT_DOUBLE_EQ(g.m_GeoH.GetValue(), before + 321);
    EXPECT_TRUE(f.doc.IsModified());

    // ClosePages takes the values over and names the command of the object shown
    f.tree()->setCurrentItem(item);
    QApplication::processEvents();
    EXPECT_EQ(f.dlg->ClosePages(), 40001);
    EXPECT_EQ(f.dlg->ClosePages(), 0);
}

TEST(COrvMasterDLGTest, NextAndPreviousPageWalkThePagesOfAnObject) {
    MasterFixture f;
    // the chimney head has two pages
    int head = -1;
    for (int i = 0; i < f.tree()->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(f.tree()->topLevelItem(i)) == &f.doc.SKopf())
            head = i;
    ASSERT_GE(head, 0);
    f.tree()->setCurrentItem(f.tree()->topLevelItem(head));
    QApplication::processEvents();
    ASSERT_EQ(f.dlg->Pages().size(), 2u);
    EXPECT_EQ(f.Shown(), f.dlg->Pages()[0]);
    EXPECT_EQ(SendMessage(f.dlg.get(), WM_VRQ_NEXTPAGE, 0, 0), 1);
    EXPECT_EQ(f.Shown(), f.dlg->Pages()[1]);
    EXPECT_EQ(f.dlg->CurrentPage(), 1);
    EXPECT_EQ(SendMessage(f.dlg.get(), WM_VRQ_PREVPAGE, 0, 0), 1);
    EXPECT_EQ(f.Shown(), f.dlg->Pages()[0]);
    EXPECT_EQ(f.ObjectIndex(), head);
    // Tab past the last field switches to the next page, Shift+Tab out of the first back
    TestPage *first = dynamic_cast<TestPage *>(f.dlg->Pages()[0]);
    ASSERT_NE(first, nullptr);
    f.dlg->activateWindow();
    first->field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first->field, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f.Shown(), f.dlg->Pages()[1]);
    TestPage *second = dynamic_cast<TestPage *>(f.dlg->Pages()[1]);
    ASSERT_NE(second, nullptr);
    QTest::keyClick(second->field, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f.Shown(), f.dlg->Pages()[0]);
    // before the first page: the previous object
    SendMessage(f.dlg.get(), WM_VRQ_PREVPAGE, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(f.ObjectIndex(), head - 1);
}

TEST(COrvMasterDLGTest, TheGeometryPageRefreshesTheResistancePage) {
    MasterFixture f;
    // the connecting piece: construction, geometry and resistance pages
    for (int i = 0; i < f.tree()->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(f.tree()->topLevelItem(i)) == f.doc.Verb().GetAt(0))
            f.tree()->setCurrentItem(f.tree()->topLevelItem(i));
    QApplication::processEvents();
    ASSERT_EQ(COrvMasterDLG::ItemObject(f.dlg->CurrentObjectItem()), f.doc.Verb().GetAt(0));
    std::vector<TestPage *> zeta, others;
    for (orvui::COrvDialog *p : f.dlg->Pages()) {
        auto *t = dynamic_cast<TestPage *>(p);
        ASSERT_NE(t, nullptr);
        t->exchanges.clear();
        const UINT id = p->m_pStandIn->GetTemplateId();
        (id == 442 || id == 445 ? zeta : others).push_back(t);
    }
    ASSERT_EQ(zeta.size(), 1u);
    ASSERT_FALSE(others.empty());
    const UINT id = zeta[0]->m_pStandIn->GetTemplateId();
    EXPECT_EQ(SendMessage(f.dlg.get(), WM_VRQ_REFRESHZETA, 0, id), 1);
    EXPECT_EQ(zeta[0]->exchanges, (std::vector<bool>{false})); // values to the controls
    EXPECT_EQ(SendMessage(f.dlg.get(), WM_VRQ_REFRESHZETA, 1, id), 1);
    EXPECT_EQ(zeta[0]->exchanges, (std::vector<bool>{false, true}));
    for (TestPage *t : others)
        EXPECT_TRUE(t->exchanges.empty());
    // another dialog id does nothing; without a resistance page the answer is 0
    EXPECT_EQ(SendMessage(f.dlg.get(), WM_VRQ_REFRESHZETA, 0, 485), 0);
    EXPECT_EQ(zeta[0]->exchanges.size(), 2u);
    SendMessage(f.dlg.get(), WM_VRQ_SELECTOBJECT, 7, 0);
    QApplication::processEvents();
    EXPECT_EQ(SendMessage(f.dlg.get(), WM_VRQ_REFRESHZETA, 0, 442), 0);
}

TEST(COrvMasterDLGTest, AClickOnASketchSymbolSelectsItsComponent) {
    MasterFixture f;
    ASSERT_GE(f.doc.Schorn().GetSize(), 2);
    SendMessage(f.dlg.get(), WM_VRQ_SELECTOBJECT, 4, 1);
    QApplication::processEvents();
    EXPECT_EQ(COrvMasterDLG::ItemObject(f.dlg->CurrentObjectItem()), f.doc.Schorn().GetAt(1));
    EXPECT_EQ(f.doc.GetAktSchorn(), 1);
    SendMessage(f.dlg.get(), WM_VRQ_SELECTOBJECT, 7, 0);
    QApplication::processEvents();
    EXPECT_EQ(COrvMasterDLG::ItemObject(f.dlg->CurrentObjectItem()), &f.doc.SKopf());
    // an unknown kind or a missing index selects nothing new
    SendMessage(f.dlg.get(), WM_VRQ_SELECTOBJECT, 4, 17);
    SendMessage(f.dlg.get(), WM_VRQ_SELECTOBJECT, 12, 0);
    QApplication::processEvents();
    EXPECT_EQ(COrvMasterDLG::ItemObject(f.dlg->CurrentObjectItem()), &f.doc.SKopf());
}

TEST(COrvMasterDLGTest, TheTitleShowsThePageCaptionInTheSectionColours) {
    DocumentTestEnv env("[Global]\r\n[Grunddaten]\r\nCLHEADER=10 20 30\r\nCLFONT=200 100\r\n");
    COrvalinDoc doc;
    theApp.SetActiveDocument(&doc);
    orvtest::EnsureQtApp();
    QWidget host;
    TestPage page(&doc.AufBauE().GetGrunddaten());
    page.Create(153, &host, CString(), &doc);
    EXPECT_EQ(page.m_strCaption, "Grunddaten der Berechnung");
    EXPECT_EQ(page.m_Colours.header, RGB(10, 20, 30));
    EXPECT_EQ(page.m_Colours.font, RGB(200, 100, 0)); // the missing component stays 0
    // a page without owner gets no caption and the default colours
    TestPage bare(nullptr);
    bare.Create(153, &host, "Grunddaten", &doc);
    EXPECT_TRUE(bare.m_strCaption.IsEmpty());
    EXPECT_EQ(bare.m_Colours.header, RGB(255, 255, 128));
    theApp.SetActiveDocument(nullptr);
}

TEST(COrvMasterDLGTest, CaptionsBySection) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CSchorn s;
    s.SetId(2, 3);
    struct Case {
        const char *section;
        int multi, hosen, absVerb, absSchorn;
        const char *caption;
    } cases[] = {
        {"WRZ", 0, 0, 0, 0, "Feuerstätte"},
        {"WRZ", 1, 0, 0, 0, "Feuerstätte (2.3)"},
        {"VERB", 0, 1, 0, 0, "Verbindungsstück, NACH Hosenstück"},
        {"VERB", 0, 0, 1, 0, "Verbindungsstück (3)"},
        {"VERB", 0, 0, 0, 0, "Verbindungsstück"},
        {"VERB", 1, 0, 0, 0, "Verbindungsstück (2.3)"},
        {"SCHORN", 0, 2, 0, 0, "Abgasanlage senkrecht, NACH Hosenstück"},
        {"SCHORN", 0, 0, 0, 1, "Abgasanlage senkrecht (3)"},
        {"SCHORN", 0, 0, 0, 0, "Abgasanlage senkrecht"},
        {"MUENDUNG", 0, 0, 0, 0, "Mündung"},
        {"PROJEKT", 0, 0, 0, 0, "Projektdaten"},
        {"AufRaum", 0, 0, 0, 0, "Aufstellraum"},
        {"Nebenluft", 0, 0, 0, 0, "Nebenluftvorrichtung"},
        {"ABGASABL", 0, 0, 0, 0, "Abluftöffnung"},
        {"WTAUSCHER", 0, 0, 0, 0, "Wärmetauscher"},
        {"unbekannt", 0, 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        doc.SetMehrfach(c.multi);
        doc.AufBauE().m_Hosenstueck.SetValue(c.hosen);
        doc.AufBauE().m_AbsVerb.SetValue(c.absVerb);
        doc.AufBauE().m_AbsSchorn.SetValue(c.absSchorn);
        EXPECT_EQ(orvui::CaptionForSection(c.section, &s, &doc), c.caption) << c.section;
    }
    // before the Y-piece the first connecting piece and the horizontal first section
    CVerb v;
    v.SetId(1, 1);
    doc.AufBauE().m_Hosenstueck.SetValue(1);
    EXPECT_EQ(orvui::CaptionForSection("VERB", &v, &doc), "Verbindungsstück, VOR Hosenstück");
    s.SetId(1, 1);
    doc.AufBauE().m_Hosenstueck.SetValue(2);
    EXPECT_EQ(orvui::CaptionForSection("SCHORN", &s, &doc), "Abgasanlage waagrecht, VOR Hosenstück");
}

TEST(COrvMasterDLGTest, APageShrinksOnAScreen800PixelsWide) {
    DocumentTestEnv env;
    orvtest::EnsureQtApp();
    auto saved = orvui::COrvDialog::s_ScreenSize;
    orvui::COrvDialog::s_ScreenSize = [] { return QSize(800, 600); };
    QWidget host;
    host.setGeometry(0, 0, 1024, 768);
    TestPage page(nullptr);
    auto *fixed = new QLabel(&page);
    SetDlgCtrlID(fixed, 110);
    fixed->setGeometry(300, 300, 100, 40);
    page.field->setGeometry(512, 384, 256, 48);
    page.Create(900, &host, CString());
    EXPECT_EQ(page.field->geometry(), QRect(400, 300, 200, 38));
    EXPECT_EQ(fixed->geometry(), QRect(300, 300, 100, 40));
    EXPECT_EQ(page.font().family(), "Arial");
    EXPECT_EQ(page.field->font().family(), "Arial");
    // the window itself: width by 800/1024, height + 10 by 600/768
    EXPECT_EQ(page.width(), 800);
    EXPECT_EQ(page.height(), 608); // 778 * 600 / 768 = 607.8, rounded as MulDiv does

    // a page that asks for no scaling keeps its size, and so does every page on a wide screen
    TestPage keep(nullptr);
    keep.m_bNoScaling = 1;
    keep.field->setGeometry(512, 384, 256, 48);
    keep.Create(900, &host, CString());
    EXPECT_EQ(keep.field->geometry(), QRect(512, 384, 256, 48));
    orvui::COrvDialog::s_ScreenSize = [] { return QSize(1280, 1024); };
    TestPage wide(nullptr);
    wide.field->setGeometry(512, 384, 256, 48);
    wide.Create(900, &host, CString());
    EXPECT_EQ(wide.field->geometry(), QRect(512, 384, 256, 48));
    orvui::COrvDialog::s_ScreenSize = saved;
}

TEST(COrvMasterDLGTest, FocusHandOverEditOnlyForPagesInsideATabOrAPlaceholder) {
    DocumentTestEnv env;
    orvtest::EnsureQtApp();
    QWidget plain;
    TestPage a(nullptr);
    a.Create(900, &plain, CString());
    EXPECT_EQ(SendMessage(&a, WM_VRQ_GETFOCUSEDIT, 0, 0), 0);
    QLabel holder;
    TestPage b(nullptr);
    b.Create(900, &holder, CString());
    QWidget *edit = reinterpret_cast<QWidget *>(SendMessage(&b, WM_VRQ_GETFOCUSEDIT, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetDlgCtrlID(edit), 4711);
    EXPECT_EQ(edit->size(), QSize(0, 0));
}

TEST(COrvMasterDLGTest, CtrlTabWalksTheSubPagesAndBackToThePage) {
    DocumentTestEnv env;
    orvtest::EnsureQtApp();
    TestPage page(nullptr);
    page.resize(500, 400);
    orvui::CVRQCtrlTab *tab = page.MakeSubPageTab();
    tab->setGeometry(10, 80, 400, 300);
    auto *one = new TestPage(nullptr);
    auto *two = new TestPage(nullptr);
    page.SetTabPage(0, one);
    page.SetTabPage(1, two);
    page.show();
    QApplication::processEvents();
    page.field->setFocus();
    // from the page's own field: the first sub-page
    SendMessage(&page, WM_COMMAND, 1054, 0);
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(page.m_nCurTab, 0);
    one->field->setFocus();
    SendMessage(&page, WM_COMMAND, 1054, 0);
    EXPECT_EQ(tab->currentIndex(), 1);
    two->field->setFocus();
    // from the last sub-page back to the page; a sub-page passes the key to its page
    SendMessage(two, WM_COMMAND, 1054, 0);
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_FALSE(tab->isAncestorOf(page.focusWidget()));
    // Ctrl+Shift+Tab from the page: the last sub-page
    SendMessage(&page, WM_COMMAND, 1055, 0);
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_TRUE(tab->isAncestorOf(page.focusWidget()));
    SendMessage(&page, WM_COMMAND, 1055, 0);
    EXPECT_EQ(tab->currentIndex(), 0);
}

TEST(COrvMasterDLGTest, ScreenshotsWithTwoComponentsSelected) {
    MasterFixture f;
    const std::vector<CModul *> &mods = f.doc.GetModulListe();
    ASSERT_GE(mods.size(), 2u);
    for (int k : {4, 4 + static_cast<int>(mods.size()) - 1}) {
        f.tree()->setCurrentItem(f.tree()->topLevelItem(k));
        QApplication::processEvents();
        orvui::COrvDialog *page = f.Shown();
        ASSERT_NE(page, nullptr);
        if (auto *tp = dynamic_cast<TestPage *>(page))
            tp->labelText->setText(QString("Maske %1").arg(page->m_nPageTemplate));
        QImage img = f.dlg->grab().toImage();
        EXPECT_FALSE(img.isNull());
        const std::string name = "master_dialog_" + std::to_string(k) + ".png";
        EXPECT_TRUE(img.save(QString::fromStdString((orvtest::ArtifactDir() / name).string())));
        EXPECT_FALSE(f.dlg->windowTitle().isEmpty());
        // the title on the header colour of the object's section (the default here)
        QWidget *title = GetDlgItem(f.dlg.get(), 1374);
        EXPECT_EQ(title->palette().color(QPalette::Window), QColor(255, 255, 128));
    }
}

} // namespace

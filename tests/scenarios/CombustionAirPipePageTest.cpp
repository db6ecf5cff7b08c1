// The separate combustion-air pipe's page in the program's window: the shipped single project
// made room-sealed with a separate pipe, the pipe's page never opened. Ctrl+E calculates
// nothing: the message of the check, then the connecting piece's pages at the pipe's page with
// its length and diameter marked, as after a visit of that page. Typed there, the values show
// without the program's mark, the tree's marks of the pipe and its piece go, and the project
// calculates.

#include "Scenario567Support.h"

#include "../dbdialogs/DialogTestSupport.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "appliances/CVerbLuft.h"
#include "components/CVerb.h"
#include "model/CAufBauE.h"
#include "model/CVRQBase.h"
#include "model/ModelPages.h"
#include "pages/CDlgVLuftLeitung.h"
#include "settings/COrvalinApp.h"
#include "uilib/CParsedEdit.h"

namespace CombustionAirPipePageTest {

using namespace s567;

namespace {

// The make-up's pages taken over with the arrangement "ohne Schacht", "separate
// Verbrennungsluftleitung", room-sealed.
void MakeSeparatePipe(COrvalinDoc &doc) {
    COrvalinDoc::CScope scope(doc);
    CPageList pages;
    doc.AufBauE().CreatePages(&pages, nullptr);
    auto *page = dynamic_cast<CAufbauPage *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    page->GetAufBauE()->m_Zuluft.SetValue(1);
    page->GetAufBauE()->m_Config.SetValue(0x20001000);
    doc.AufBauE().ApplyDialog(&pages, nullptr);
    doc.SetModifiedFlag(true);
}

// The status the tree shows for an item of the master dialog (0 "!", 1 done, 2 faulty).
int TreeStatus(COrvMasterDLG &master, const QString &object, const QString &text) {
    for (QTreeWidgetItemIterator it(master.Tree()); *it; ++it)
        if ((*it)->text(0) == text && (*it)->parent() && (*it)->parent()->text(0) == object)
            return (*it)->data(0, Qt::UserRole + 1).toInt();
    return -1;
}

void Type(QWidget *page, int id, const char *text) {
    auto *edit = orvtest::Item<CParsedEdit>(page, id);
    ASSERT_NE(edit, nullptr) << id;
    orvtest::Focus(edit);
    edit->selectAll();
    orvtest::TypeKeys(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace

TEST(CombustionAirPipePage, CtrlEOpensThePipesPageUntilItHoldsItsValues) {
    ProgramFolder folder;
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    MakeSeparatePipe(doc);
    ASSERT_NE(doc.Verb().GetAt(0)->GetVerbLuft(), nullptr);

    app.PressCtrl(Qt::Key_E);
    QTest::qWait(100);
    EXPECT_FALSE(doc.IsCalculated());
    ASSERT_FALSE(folder.recorder.boxes.empty());
    EXPECT_EQ(folder.recorder.boxes.back().text, "Eingabe fehlerhaft oder unvollständig.");
    COrvMasterDLG *master = app.View()->MasterDialog();
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(master->isVisible());
    orvui::COrvDialog *shown = ShownPage(*master);
    auto *page = dynamic_cast<orvui::CDlgVLuftLeitung *>(shown);
    ASSERT_NE(page, nullptr) << (shown ? typeid(*shown).name() : "none");
    Keep(master, "combustion_air_pipe_named");
    EXPECT_TRUE(Red(GetDlgItem(page, 1127)));
    EXPECT_TRUE(Red(GetDlgItem(page, 1251)));
    const QString piece = QString::fromUtf8("Verbindungsstück");
    const QString pipeItem = QString::fromUtf8("Verbrennungsluftleitung");
    EXPECT_EQ(TreeStatus(*master, piece, pipeItem), VRQ_FEHLER);

    Type(page, 1127, "1");
    Type(page, 1251, "0,1");
    EXPECT_EQ(orvtest::Item<CParsedEdit>(page, 1127)->text(), QStringLiteral("1"));
    EXPECT_FALSE(Red(GetDlgItem(page, 1127)));
    EXPECT_FALSE(Red(GetDlgItem(page, 1251)));
    // "Weiter": the piece takes its pipe over
    SendMessage(master, WM_COMMAND, 1, 0);
    QApplication::processEvents();
    // (the piece takes its pages' copy over, pipe and all)
    auto *pipe = dynamic_cast<CVerbLuft *>(doc.Verb().GetAt(0)->GetVerbLuft());
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->m_Laenge.GetValue(), 1.0);
    EXPECT_EQ(pipe->m_Laenge.GetState(), WS_EINGABE);
    EXPECT_EQ(pipe->GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(doc.Verb().GetAt(0)->GetOwnerStatus(), VRQ_OK);
    // the master shows the next object; the tree marks the pipe done
    ASSERT_TRUE(master->isVisible());
    EXPECT_EQ(TreeStatus(*master, piece, pipeItem), VRQ_OK);

    // Escape leaves the next object's page unchanged; (the notice on the air-flue method was
    // ticked away before)
    QTest::keyClick(master, Qt::Key_Escape);
    QApplication::processEvents();
    theApp.WriteProfileInt("GLOBAL", "LASInfo", 1);
    folder.recorder.boxes.clear();
    ASSERT_TRUE(app.Menu(ID_BERECHNUNG));
    QTest::qWait(100);
    EXPECT_TRUE(doc.IsCalculated());
    for (const auto &b : folder.recorder.boxes)
        ADD_FAILURE() << b.text.c_str();
}

} // namespace CombustionAirPipePageTest

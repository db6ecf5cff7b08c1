// The kind of the installation room changed on its page, walked through the window's keys on a
// German desktop as the user does: Strg+W and the flue gas at 140 / 125 °C, Strg+M and the
// room's kind by its letter, "Weiter", Escape, every page of the pieces passed with Strg+I and
// "Weiter", Strg+E, Strg+S and the file opened again. The verdict, the pane and the printed
// proof belong to the room as it stands by every way there.

#include "Scenario567Support.h"

#include <QMdiArea>
#include <QRadioButton>

#include <sstream>
#include <string>

#include "app/CFunkView.h"
#include "app/CSplitterFrame.h"
#include "appliances/CAufRaum.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "model/CalcContext.h"
#include "pages/CDlgAufRaum.h"
#include "support/DesktopLocale.h"
#include "uilib/DlgInfoMuendung.h"

namespace RoomKindWalkTest {

using namespace s567;

namespace {

std::string PaneText(Program &app) {
    Pump();
    auto *frame = dynamic_cast<CSplitterFrame *>(app.Frame()->MdiArea()->activeSubWindow());
    EXPECT_NE(frame, nullptr);
    return frame ? frame->FunkView()->toPlainText().toStdString() : std::string();
}

// The widget that has the keys, in the active window.
QWidget *Keys(QWidget *fallback) {
    QWidget *w = QApplication::focusWidget();
    return w ? w : fallback;
}

// A key with Alt where the keys are in the pages' window.
void AltInPages(Program &app, Qt::Key key) {
    COrvMasterDLG *master = app.View()->MasterDialog();
    ASSERT_TRUE(master && master->isVisible());
    master->window()->activateWindow();
    QApplication::setActiveWindow(master->window());
    Pump();
    PressAndWait(Keys(master), key, Qt::AltModifier);
}

// Escape where the keys are in the pages' window: the pages close.
void Escape(Program &app) {
    COrvMasterDLG *master = app.View()->MasterDialog();
    if (!master || !master->isVisible())
        return;
    PressAndWait(Keys(master), Qt::Key_Escape);
}

// A key with Strg in the project's window, where the keys are once the pages have closed.
void Ctrl(Program &app, Qt::Key key) {
    Press(app.View(), key, Qt::ControlModifier);
}

// Strg+M, the room's kind by its letter, Alt+W, Escape.
void ChooseRoomKind(Program &app, Qt::Key letter) {
    Ctrl(app, Qt::Key_M);
    Pump();
    COrvMasterDLG *master = app.View()->MasterDialog();
    ASSERT_TRUE(master && master->isVisible()) << "Strg+M opened no page";
    ASSERT_NE(dynamic_cast<orvui::CDlgAufRaum *>(ShownPage(*master)), nullptr);
    AltInPages(app, letter);
    AltInPages(app, Qt::Key_W);
    Escape(app);
}

// Strg+I, then "Weiter" through every page to the end, Escape.
void PassEveryPage(Program &app) {
    Ctrl(app, Qt::Key_I);
    Pump();
    COrvMasterDLG *master = app.View()->MasterDialog();
    ASSERT_TRUE(master && master->isVisible()) << "Strg+I opened no page";
    QTreeWidgetItem *first = master->CurrentObjectItem();
    for (int press = 0; press < 40 && master->isVisible(); ++press) {
        AltInPages(app, Qt::Key_W);
        if (press > 0 && master->CurrentObjectItem() == first)
            break;
    }
    Escape(app);
}

// Strg+E; the note on the outlet's figures the run shows is taken note of.
void Calculate(Program &app) {
    QTimer notice;
    notice.setInterval(20);
    QObject::connect(&notice, &QTimer::timeout, [] {
        if (auto *dlg = dynamic_cast<DlgInfoMuendung *>(QApplication::activeModalWidget()))
            dlg->accept();
    });
    notice.start();
    Ctrl(app, Qt::Key_E);
    QTest::qWait(100);
    Pump();
}

// The part-load inner wall temperature at the outlet, as the project holds it.
double PartLoadTiob(COrvalinDoc &doc) {
    const int k = doc.SKopf().FindErgebnis(LF_TEILLAST);
    return k < 0 ? 0.0 : doc.SKopf().m_Ergebnisse.GetAt(k)->m_Tiob;
}

// The printed proof (Drucken/Export into a PDF): the part load's row of the verdict, the
// verdict, and the warm share the listing gives each piece and section.
void ExpectPrinted(Program &app, ProgramFolder &folder, bool network, const std::string &name) {
    const std::string text = ExportPdf(app, folder.File((name + ".pdf").c_str()), name + "_options.png");
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(network ? "Tiob 52,7 / Tg 52,6" : "Tiob 52,1 / Tg 52,6"), std::string::npos) << text;
    EXPECT_NE(text.find(network ? "Die Abgasanlage erfüllt alle Bedingungen"
                                : "Die Abgasanlage erfüllt nicht alle Bedingungen"),
              std::string::npos)
        << text;
    int shares = 0;
    for (size_t at = text.find("im Warmbereich"); at != std::string::npos;
         at = text.find("im Warmbereich", at + 1)) {
        std::istringstream row(text.substr(at + 14, text.find('\n', at) - at - 14));
        std::string share;
        row >> share;
        EXPECT_EQ(share, network ? "100" : "0") << text.substr(at, text.find('\n', at) - at);
        ++shares;
    }
    EXPECT_EQ(shares, 3) << "the piece and both sections";
}

// The warm share of every piece and section, and whether the program set it.
void ExpectWarmShares(COrvalinDoc &doc, double warm, bool program) {
    auto expect = [&](const CRohr &r) {
        EXPECT_DOUBLE_EQ(r.m_AnteilWarm.GetValue(), warm);
        EXPECT_DOUBLE_EQ(r.m_AnteilRaum.GetValue(), 100.0 - warm);
        EXPECT_EQ(r.m_AnteilWarm.GetState() != WS_EINGABE, program);
    };
    for (const auto &v : doc.Verb())
        expect(*v);
    for (const auto &sec : doc.Schorn())
        expect(*sec);
}

} // namespace

// The shipped single example with the flue gas at 140 / 125 °C: beside the room with a
// supply-air opening the inner wall at the outlet stays below the limit at part load (52.10 <
// 52.63 °C, "nicht erfüllt"), beside a room of a ventilation network the pieces' rest is warm
// and it holds (52.69 °C). Each change of the kind leaves the project uncalculated and Strg+E
// gives the new room's verdict at once; the pages passed afterwards change nothing; back beside
// the room with an opening, after the pages and after a save and reopen, the verdict and the
// printed proof are those of the shipped room again.
TEST(RoomKindWalk, TheRoomsKindChangedOnItsPageGivesTheVerdictOfTheRoomAsItStands) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    ProgramFolder folder;
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    // Strg+W, the flue gas at full and part load
    Ctrl(app, Qt::Key_W);
    Pump();
    COrvMasterDLG *master = app.View()->MasterDialog();
    ASSERT_TRUE(master && master->isVisible());
    orvui::COrvDialog *appliance = ShownPage(*master);
    ASSERT_NE(appliance, nullptr);
    TypeInto(appliance, 112, "140");
    TypeInto(appliance, 116, "125");
    AltInPages(app, Qt::Key_W);
    Escape(app);
    auto verdict = [&](bool network, const char *picture) {
        Calculate(app);
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_NEAR(PartLoadTiob(doc), network ? 52.69 : 52.10, 0.005);
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, network);
        const std::string pane = PaneText(app);
        EXPECT_NE(pane.find(network ? "Temperaturbedingung\nerfüllt" : "Temperaturbedingung\nnicht erfüllt"),
                  std::string::npos)
            << pane;
        EXPECT_NE(pane.find(network ? "Tiob\n52,7 °C" : "Tiob\n52,1 °C"), std::string::npos) << pane;
        Keep(app.Frame(), picture);
    };
    verdict(false, "room_kind_shipped.png");
    ExpectWarmShares(doc, 0.0, false);

    ChooseRoomKind(app, Qt::Key_L);
    ASSERT_EQ(doc.AufRaum().m_ZuluftArt.GetValue(), ZULUFT_VERBUND);
    EXPECT_FALSE(doc.IsCalculated()) << "the room's kind leaves no results";
    ExpectWarmShares(doc, 100.0, true);
    verdict(true, "room_kind_network.png");
    PassEveryPage(app);
    EXPECT_TRUE(doc.IsCalculated()) << "the pages changed what the calculation takes";
    ExpectWarmShares(doc, 100.0, true);
    ExpectPrinted(app, folder, true, "room_kind_network");

    ChooseRoomKind(app, Qt::Key_U);
    ASSERT_EQ(doc.AufRaum().m_ZuluftArt.GetValue(), ZULUFT_HEIZRAUM);
    EXPECT_FALSE(doc.IsCalculated());
    PassEveryPage(app);
    ExpectWarmShares(doc, 0.0, false);
    verdict(false, "room_kind_back.png");

    // Strg+S, the file opened again
    Ctrl(app, Qt::Key_S);
    Pump();
    COrvalinDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(CString(app.path.c_str())));
    {
        COrvalinDoc::CScope scope(reopened);
        EXPECT_TRUE(reopened.IsCalculated());
        EXPECT_NEAR(PartLoadTiob(reopened), 52.10, 0.005);
        ExpectWarmShares(reopened, 0.0, false);
    }
    ExpectPrinted(app, folder, false, "room_kind_back");
    for (const auto &b : folder.recorder.boxes)
        ADD_FAILURE() << b.text.c_str();
}

} // namespace RoomKindWalkTest

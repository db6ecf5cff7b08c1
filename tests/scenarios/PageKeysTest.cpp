// The keys stay with the input page the user works in: after a message box the page raised
// they are back in the page, and on every page, however it was reached, Escape is "Abbruch"
// and takes nothing over. Through the window's keys, with the program's own message boxes, on
// the multiple-occupancy example with a copy of the shipped tables.

#include "ScenarioSupport.h"

#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <string>

#include "appliances/CWaerme.h"
#include "pages/CDlgWaerme.h"
#include "pages/CDlgWrzKennlinien.h"
#include "platform/qt/QtUiHooks.h"
#include "platform/ui/UiHooks.h"

namespace PageKeysTest {

namespace {

using orvtest::Pump;

const char *const kExample = "Mehrfachbelegung-3-Feuerstaetten.ov3";

// The example copied into the program folder (nothing is written beside the sources).
std::string Example(const scen::ProgramFolder &folder) {
    const std::string path = folder.File(kExample);
    std::filesystem::copy_file(std::string(ORV_SOURCE_DIR) + "/examples/" + kExample, path);
    return path;
}

// The key pressed where the user is: at the widget with the keys.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget *at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr) << "no widget has the keys";
    QTest::keyClick(at, key, mods);
    Pump(5);
    QTest::qWait(150); // a button's mnemonic clicks it on a short timer
    Pump(5);
}

// The program's message boxes, each answered with Enter once it is up; their texts.
struct BoxesAnsweredWithEnter {
    BoxesAnsweredWithEnter() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts += box->text().toStdString() + "\n";
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        timer.start();
    }
    CQtUiHooks hooks;
    CScopedUiHooks installed{&hooks};
    QTimer timer;
    std::string texts;
};

// The open input pages at the first appliance's page, with its field of the output focused.
orvui::CDlgWaerme *ApplianceOpen(scen::Program &app) {
    app.Command(ID_AUFBAU);
    app.SelectInTree(app.Doc()->Waerme()[0]);
    auto *page = app.PageAs<orvui::CDlgWaerme>();
    EXPECT_NE(page, nullptr) << app.PagesText();
    if (page)
        orvtest::Focus(GetDlgItem(page, 1035));
    return page;
}

// What the appliance in the project holds (the page's copy stays apart until taken over).
std::string Appliance(scen::Program &app) {
    const CWaerme &w = *app.Doc()->Waerme()[0];
    return w.m_Hersteller.GetValue().str() + " / " + w.m_Typ.GetValue().str() + " / " +
           std::to_string(w.m_Qn.GetValue()) + " kW";
}

std::string Describe(QWidget *w) {
    return w ? std::string(w->metaObject()->className()) + " of " + w->window()->windowTitle().toStdString()
             : std::string("nothing");
}

} // namespace

// A box the appliance's page raises (the summary of a data-sheet import from the "L" button, the
// refusal of F6 in the output field in multiple occupancy), closed with Enter: the keys are in
// the page again, at the field that had them, and Escape leaves the pages without taking the
// imported sheet over.
TEST(PageKeys, AfterABoxThePageHasTheKeysAndEscapeTakesNothingOver) {
    struct Case {
        const char *what;
        int field;       // the control that has the keys: the "L" button, the output field
        Qt::Key key;     // pressed there
        const char *box; // a text of the box it raises
    };
    for (const Case c : {Case{"import", 1735, Qt::Key_Space, "Datenblätter gelesen: 1"},
                         Case{"f6", 1035, Qt::Key_F6, "Mehrfachbelegung nicht möglich"}}) {
        SCOPED_TRACE(c.what);
        scen::ProgramFolder folder;
        BoxesAnsweredWithEnter boxes;
        scen::Program app(scen::StartEmpty(), {Example(folder)});
        ASSERT_NE(app.Doc(), nullptr);
        orvui::CDlgWaerme *page = ApplianceOpen(app);
        ASSERT_NE(page, nullptr);
        const std::string before = Appliance(app);
        const std::string sheet = folder.File("blatt.txt");
        std::ofstream(sheet, std::ios::binary)
            << "Feuerstätte\r\nHersteller\tKessel AG Blau 15\r\nBrennstoff\tHeizöl EL\r\n"
               "Nennwärmeleistung\t15 kW\r\nFeuerungswärmeleistung\t16 kW\r\nCO2-Gehalt\t12 %\r\n"
               "Abgasmassenstrom\t7 g/s\r\nAbgastemperatur\t150 °C\r\n"
               "Notwendiger Förderdruck\t5 Pa\r\nAbgasstutzen\tRund 130 mm\r\n";
        if (c.field == 1735)
            scen::OnNextFileDialog(sheet); // the import asks for its file first
        QWidget *field = GetDlgItem(page, c.field);
        ASSERT_NE(field, nullptr);
        orvtest::Focus(field);
        Press(c.key);
        ASSERT_NE(boxes.texts.find(c.box), std::string::npos) << boxes.texts;
        EXPECT_EQ(QApplication::focusWidget(), field)
            << "the keys are at " << Describe(QApplication::focusWidget());
        EXPECT_EQ(QApplication::activeWindow(), field->window());
        scen::Keep(*app.Main(), std::string("pagekeys_after_box_") + c.what);
        if (QApplication::focusWidget() != field)
            continue;
        Press(Qt::Key_Escape);
        EXPECT_FALSE(app.Master()->isVisible()) << "Escape is the pages' \"Abbruch\"";
        EXPECT_EQ(Appliance(app), before);
    }
}

// The curves page of an appliance in multiple occupancy, reached with "Weiter" (Alt+W) from the
// appliance's page, which gives the keys to its first field, or through its entry of the tree:
// Escape is "Abbruch" there as on every page, and the appliance stays as it was.
TEST(PageKeys, EscapeOnTheCurvesPageIsAbbruchHoweverItWasReached) {
    for (const bool weiter : {true, false}) {
        SCOPED_TRACE(weiter ? "reached with Alt+W" : "reached through the tree");
        scen::ProgramFolder folder;
        scen::Program app(scen::StartEmpty(), {Example(folder)});
        ASSERT_NE(app.Doc(), nullptr);
        ASSERT_NE(ApplianceOpen(app), nullptr);
        const std::string before = Appliance(app);
        if (weiter) {
            Press(Qt::Key_W, Qt::AltModifier);
        } else {
            QTreeWidgetItem *object = app.Master()->CurrentObjectItem();
            ASSERT_NE(object, nullptr);
            ASSERT_GT(object->childCount(), 0);
            QTreeWidget *tree = app.Master()->Tree();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(object->child(0)).center());
            Pump(5);
        }
        ASSERT_NE(app.PageAs<orvui::CDlgWrzKennlinien>(), nullptr) << app.PagesText();
        ASSERT_TRUE(app.Master()->isAncestorOf(QApplication::focusWidget()))
            << "the keys are at " << Describe(QApplication::focusWidget());
        Press(Qt::Key_Escape);
        EXPECT_FALSE(app.Master()->isVisible()) << "Escape is the pages' \"Abbruch\"";
        EXPECT_EQ(Appliance(app), before);
    }
}

} // namespace PageKeysTest

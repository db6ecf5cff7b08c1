// The cross-section table ("Berechnung" > "Querschnitt optimieren") as the user meets it on the
// shipped examples, by the keys on a German desktop: a size taken from it is a change to the
// project as a size typed on the section's page is, in single and in multiple occupancy; the
// table names the size it started from and has the keys as it opens; every number of its rows
// shows the desktop's decimal separator.

#include "Scenario567Support.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CBStatusMFWindow.h"
#include "components/CSchorn.h"
#include "model/CrossSection.h"
#include "platform/qt/WindowText.h"
#include "results/CDlgOptiQuerschnitt.h"
#include "results/CDlgQTab.h"
#include "results/CLBQtabStd.h"
#include "support/DesktopLocale.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace CrossSectionTableTest {

using namespace s567;

namespace {

const char *const kSingle = "Einzelbelegung-Gaskessel.ov1";
const char *const kMulti = "Mehrfachbelegung-3-Feuerstaetten.ov3";

// The chimney sections' diameters, mm.
std::vector<int> SectionsMm(const COrvalinDoc &doc) {
    std::vector<int> mm;
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        mm.push_back(static_cast<int>(std::lround(doc.Schorn().GetAt(i)->m_Dh.GetValue() * 1000.0)));
    return mm;
}

// What a project file holds of them.
std::vector<int> FileMm(const std::string &path) {
    COrvalinDoc file;
    EXPECT_TRUE(file.OnOpenDocument(path.c_str())) << path;
    return SectionsMm(file);
}

// The table of the optimisation as the menu starts it: a shared chimney's run asks for the
// size to start from (the one it proposes is taken) and waits after each size ("Weiter").
CDlgQTab *OpenTheTable(Program &app) {
    shelltest::Answer<CDlgOptiQuerschnitt> start([](CDlgOptiQuerschnitt &dlg) { dlg.OnChoose(); });
    QTimer weiter;
    weiter.setInterval(20);
    QObject::connect(&weiter, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = dynamic_cast<CBStatusMFWindow *>(w); progress && progress->isVisible() &&
                                                                      progress->WeiterButton()->isVisible() &&
                                                                      progress->WeiterButton()->isEnabled())
                progress->WeiterButton()->click();
    });
    weiter.start();
    EXPECT_TRUE(app.Menu(ID_QUERSCHNITT_OPTIMIEREN));
    Pump();
    weiter.stop();
    COrvalinView *view = app.View();
    return view && view->CandidateTable() ? dynamic_cast<CDlgQTab *>(view->CandidateTable()->Window())
                                          : nullptr;
}

// The size of a row of the table, mm: the first number of its text (a German desktop's "0,140").
int RowMm(const CDlgQTab &table, int row) {
    const QString text = table.m_pList->item(row)->data(Qt::UserRole).toString();
    const qsizetype at = text.indexOf(QLatin1String("0,"));
    return at < 0 ? -1 : static_cast<int>(std::lround(text.mid(at, 5).replace(',', '.').toDouble() * 1000.0));
}

// The single-occupancy example with rectangular chimney sections of 0.200 x 0.250 m, not yet
// calculated, saved as the user's project in the program folder.
std::string RectangularProject(const ProgramFolder &folder) {
    COrvalinDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument((kExamples + kSingle).c_str()));
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *doc.Schorn().GetAt(i);
        s.m_QForm.SetValue(2);
        s.m_Weite1.SetValue(0.2);
        s.m_Weite2.SetValue(0.25);
        UpdateCrossSection(2, s.m_Dh, s.m_Weite1, s.m_Weite2, s.m_DickeInnen.GetValue(), s.m_A, s.m_U, s.m_Ua,
                           s.m_Dha);
        EXPECT_TRUE(s.UpdateShaftGeometry());
    }
    doc.SetBerechnet(false);
    const std::string path = folder.File("Rechteckig.ov1");
    EXPECT_TRUE(doc.DoSave(path.c_str()));
    return path;
}

} // namespace

// A size the table puts into the project is a change to it as a size typed on its page is, in
// single and in multiple occupancy. Each walk starts from a copy of a shipped example and ends
// with Strg+F4: where the project differs from its file the program asks "Änderungen in …
// speichern?" and "Ja" writes the size the window shows; where it does not, nothing is asked
// and the file keeps its bytes. Strg+Z takes a size taken from the table back as it takes a
// typed one back, and a step back or forth after a save is a change to save as well (also the
// step forth that comes back to the file's size: a step asks whatever it comes to), which a
// later visit to the table leaves so. The steps:
// T the size below the chosen row typed on the chimney's page and Strg+E; O "Querschnitt
// optimieren"; D the row below (Down); S "Schließen" (Alt+S); E Escape; s Strg+S; Z Strg+Z;
// Y Strg+Y; P a change of another kind (the surface temperature taken over).
TEST(CrossSectionTable, ASizeTakenFromTheTableIsAChangeToTheProject) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    if (!desktop.Available())
        GTEST_SKIP() << "no German locale";
    const struct {
        const char *example;
        const char *steps;
        bool otherSize; // the window ends with the size of the row below, else with the example's
        bool asks;
    } cases[] = {
        {kSingle, "T", true, true},     {kSingle, "TZ", false, true},      {kSingle, "ODS", true, true},
        {kSingle, "ODSZ", false, true}, {kSingle, "ODsE", false, true},    {kSingle, "OE", false, false},
        {kSingle, "ODE", false, false}, {kSingle, "ODPE", false, true},    {kMulti, "ODS", true, true},
        {kMulti, "ODSZ", false, true},  {kMulti, "ODsE", false, true},     {kMulti, "OE", false, false},
        {kSingle, "TsZ", false, true},  {kSingle, "ODSsZ", false, true},   {kSingle, "ODSsZY", true, true},
        {kMulti, "ODSsZ", false, true}, {kSingle, "ODSsZOE", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + c.steps);
        ProgramFolder folder;
        Program app(folder, c.example);
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        const std::vector<uint8_t> bytes = orvtest::ReadBytes(app.path);
        const std::vector<int> start = SectionsMm(doc);
        // the size of the row below the chosen one; the typed walk types what the table of the
        // single-occupancy example offers there (0,16 m below its 0,14 m)
        std::vector<int> other(start.size(), 160);
        CDlgQTab *table = nullptr;
        for (const char *step = c.steps; *step; ++step) {
            switch (*step) {
            case 'T': {
                QWidget *geometry = nullptr;
                ASSERT_NO_FATAL_FAILURE(OpenTheChimneysGeometry(*view, geometry));
                TypeInto(geometry, doc.Schorn().GetAt(0)->m_Dh.GetControlId(), "0,16");
                PressAndWait(QApplication::focusWidget(), Qt::Key_Return);
                PressAndWait(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
                ASSERT_TRUE(doc.IsCalculated());
                break;
            }
            case 'O': {
                const bool marked = doc.IsModified();
                table = OpenTheTable(app);
                ASSERT_NE(table, nullptr);
                // the size the optimisation chose is a change where it is not the file's; a
                // change before it stays one
                EXPECT_EQ(doc.IsModified(), marked || SectionsMm(doc) != start) << SectionsMm(doc)[0];
                break;
            }
            case 'D': {
                const int row = table->m_pList->currentRow() + 1;
                ASSERT_LT(row, table->m_pList->count());
                other.assign(start.size(), RowMm(*table, row));
                Press(table->m_pList, Qt::Key_Down);
                ASSERT_EQ(SectionsMm(doc), other);
                break;
            }
            case 'S':
                Press(table->m_pList, Qt::Key_S, Qt::AltModifier);
                QTest::qWait(150);
                Pump();
                ASSERT_EQ(view->CandidateTable(), nullptr) << "the table is closed";
                ASSERT_TRUE(doc.IsCalculated());
                table = nullptr;
                break;
            case 'E':
                Press(table->m_pList, Qt::Key_Escape);
                ASSERT_EQ(view->CandidateTable(), nullptr) << "the table is closed";
                ASSERT_TRUE(doc.IsCalculated());
                table = nullptr;
                break;
            case 's':
                // where the keys are: in the table while it is open
                Press(table ? static_cast<QWidget *>(table->m_pList) : view, Qt::Key_S, Qt::ControlModifier);
                ASSERT_FALSE(doc.IsModified());
                ASSERT_EQ(FileMm(app.path), other);
                break;
            case 'P': {
                // a change of another kind: an insulation layer chosen on the
                // surface-temperature page (Down in its material list), which is taken over
                // from its thickness field ("Über&nahme")
                COberflTemp before;
                before.CopyFrom(doc.OberflTemp());
                ASSERT_TRUE(app.Menu(ID_OBERFLAECHENTEMP));
                auto *page = dynamic_cast<CDlgOberFlTemp *>(view->ViewPage());
                ASSERT_NE(page, nullptr);
                Press(page->GetCombo(1), Qt::Key_Down);
                Press(page->GetThicknessEdit(1), Qt::Key_N, Qt::AltModifier);
                QTest::qWait(150);
                Pump();
                ASSERT_EQ(view->ViewPage(), nullptr);
                ASSERT_NE(doc.OberflTemp(), before);
                ASSERT_NE(view->CandidateTable(), nullptr) << "the table stays";
                break;
            }
            case 'Z':
                Press(view, Qt::Key_Z, Qt::ControlModifier);
                ASSERT_TRUE(doc.IsCalculated());
                break;
            case 'Y':
                Press(view, Qt::Key_Y, Qt::ControlModifier);
                ASSERT_TRUE(doc.IsCalculated());
                break;
            default:
                FAIL() << *step;
            }
        }
        const std::vector<int> shown = c.otherSize ? other : start;
        EXPECT_EQ(SectionsMm(doc), shown);
        EXPECT_EQ(doc.IsModified(), c.asks);

        // Strg+F4, and "Ja" where the program asks
        folder.recorder.boxes.clear();
        folder.recorder.answers = {IDYES};
        Press(view, Qt::Key_F4, Qt::ControlModifier);
        ASSERT_EQ(app.Doc(), nullptr) << "the project window is closed";
        int questions = 0;
        for (const auto &box : folder.recorder.boxes)
            questions += box.text.Find("speichern?") >= 0 ? 1 : 0;
        EXPECT_EQ(questions, c.asks ? 1 : 0);
        if (c.asks)
            EXPECT_EQ(FileMm(app.path), shown);
        else
            EXPECT_EQ(orvtest::ReadBytes(app.path), bytes) << "the file keeps its bytes";
    }
}

// The table names the size the optimisation started from ("Alter Querschnitt : …") and takes
// the keys as it opens: its list has them, framing the chosen row, so the arrow keys move the
// rows at once; and Alt+S ("Schließen") closes it wherever the keys are within it.
TEST(CrossSectionTable, TheTableNamesTheStartSizeAndHasTheKeys) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    if (!desktop.Available())
        GTEST_SKIP() << "no German locale";
    const struct {
        const char *example;
        const char *start;
    } cases[] = {
        {kSingle, "Alter Querschnitt : rund 0,140 m"},
        {kMulti, "Alter Querschnitt : rund 0,200 m"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.example);
        ProgramFolder folder;
        Program app(folder, c.example);
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        CDlgQTab *table = OpenTheTable(app);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(GetWindowText(GetDlgItem(table, 2024)).str(), c.start);
        Keep(app.Frame(), std::string("table_opened_") + (doc.IsMehrfach() ? "multi" : "single") + ".png");

        // the keys in the list, its chosen row framed as the style frames what has them
        CLBQtabStd *list = table->m_pList;
        ASSERT_EQ(QApplication::focusWidget(), list);
        const int chosen = list->currentRow();
        ASSERT_GE(chosen, 0);
        const QRect row = list->visualItemRect(list->item(chosen));
        const QImage framed = list->grab(row).toImage();
        app.View()->setFocus(Qt::OtherFocusReason);
        Pump();
        EXPECT_NE(list->grab(row).toImage(), framed) << "the row looks the same without the keys";
        list->setFocus(Qt::OtherFocusReason);
        Pump();

        // Down where the keys are: the next row and its size
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        Pump();
        ASSERT_EQ(list->currentRow(), chosen + 1);
        EXPECT_EQ(SectionsMm(doc)[0], RowMm(*table, chosen + 1));

        // Alt+S where the keys are: in the list, and (in a table opened anew) on its buttons
        std::vector<int> at = {0};
        if (!doc.IsMehrfach())
            at.insert(at.end(), {1, int(ID_HELP_BUTTON)});
        for (int id : at) {
            SCOPED_TRACE(id);
            if (!table)
                table = OpenTheTable(app);
            ASSERT_NE(table, nullptr);
            QWidget *keys = id ? GetDlgItem(table, id) : table->m_pList;
            ASSERT_NE(keys, nullptr);
            Press(keys, Qt::Key_S, Qt::AltModifier);
            QTest::qWait(150);
            Pump();
            EXPECT_EQ(app.View()->CandidateTable(), nullptr) << "the table is open";
            table = nullptr;
        }
    }
}

// Every number of a row shows the desktop's decimal separator, as the line of the start size
// does: a rectangular chimney's rows name both its sides.
TEST(CrossSectionTable, ARectangularChimneysRowsShowBothSidesWithTheDesktopsSeparator) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    if (!desktop.Available())
        GTEST_SKIP() << "no German locale";
    ProgramFolder folder;
    // the rectangles come from the size lists, which the user keeps in the program folder: the
    // shipped ones (a test's program folder has no tables beside it)
    std::filesystem::copy_file(std::string(ORV_SOURCE_DIR) + "/data/INNENTAB.INI",
                               folder.File("INNENTAB.INI"));
    const std::string path = RectangularProject(folder);
    Program app({path});
    ASSERT_TRUE(app.ok);
    ASSERT_NE(app.Doc(), nullptr);
    CDlgQTab *table = OpenTheTable(app);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(GetWindowText(GetDlgItem(table, 2024)).str(), "Alter Querschnitt : rechteckig 0,200 x 0,250 m");
    Keep(app.Frame(), "table_opened_rectangular.png");
    ASSERT_GT(table->m_pList->count(), 1);
    const QRegularExpression size(QStringLiteral("^0,\\d{3} x 0,\\d{3} m"));
    for (int row = 0; row < table->m_pList->count(); ++row) {
        const QString text = table->m_pList->item(row)->data(Qt::UserRole).toString();
        EXPECT_TRUE(size.match(text).hasMatch()) << row << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('.'))) << row << ": " << text.toStdString();
    }
}

} // namespace CrossSectionTableTest

// The check of the largest draught as the user sees it: every figure printed for it has the
// sign of the margin its verdict was judged on, the pane, the proof's table and the box beside
// the sketch alike. Through the window's keys on a German desktop: Ctrl+E calculates,
// "Drucken/Export..." prints into a PDF.

#include "Scenario567Support.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

#include <string>
#include <vector>

#include "app/CFunkView.h"
#include "app/CSplitterFrame.h"
#include "app/IResultWindows.h"
#include "appliances/CWaerme.h"
#include "calc/COpti.h"
#include "components/CErgebnis.h"
#include "components/CNebenLuft.h"
#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "results/CDlgMassnahmeE.h"
#include "results/CDlgQTab.h"
#include "results/CLBQtabStd.h"
#include "support/DesktopLocale.h"
#include "uilib/DlgInfoMuendung.h"

namespace LargestDraughtMarginTest {

using namespace s567;

namespace {

// The text of the result pane beside the sketch.
std::string PaneText(Program &app) {
    QApplication::processEvents();
    auto *frame = dynamic_cast<CSplitterFrame *>(app.Frame()->MdiArea()->activeSubWindow());
    EXPECT_NE(frame, nullptr);
    return frame ? frame->FunkView()->toPlainText().toStdString() : std::string();
}

// The lines of a text that hold what, each from there to its end.
std::vector<std::string> LinesWith(const std::string &text, const std::string &what) {
    std::vector<std::string> lines;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        lines.push_back(text.substr(at, text.find('\n', at) - at));
    return lines;
}

// Whether the pane shows the verdict "erfüllt" for the pressure condition.
bool PaneShowsPressureMet(Program &app) {
    const std::string pane = PaneText(app);
    return pane.find("Druckbedingung\nerfüllt") != std::string::npos;
}

// "Maßnahmen" with the catalogue answered: the buttons enabled, by control id; the ones in
// choose are pressed before "&Lösung".
std::vector<int> Catalogue(Program &app, const std::vector<int> &choose, const std::string &picture,
                           int *deviceGroup = nullptr) {
    std::vector<int> enabled;
    bool seen = false;
    OnNextModal<CDlgMassnahmeE>(
        [&](CDlgMassnahmeE *dlg) {
            // the group box whose heading the device's toggle stands under
            if (deviceGroup)
                for (int group : {1310, 1311})
                    if (QWidget *box = GetDlgItem(dlg, group);
                        box && box->isAncestorOf(GetDlgItem(dlg, 1490)))
                        *deviceGroup = group;
            for (int id : {1482, 1483, 1484, 1485, 1496, 1486, 1487, 1488, 1489, 1490, 1491, 1494}) {
                auto *b = dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, id));
                if (b && b->isEnabled())
                    enabled.push_back(id);
            }
            for (int id : choose)
                if (auto *b = dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, id)); b && b->isEnabled())
                    QTest::mouseClick(b, Qt::LeftButton);
            Keep(dlg, picture);
            QTest::mouseClick(dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, 1)), Qt::LeftButton);
        },
        &seen);
    EXPECT_TRUE(app.Menu(ID_MASSNAHMEN));
    QApplication::processEvents();
    EXPECT_TRUE(seen);
    return enabled;
}

// The appliance's own limit of the largest draught, ticked, at both loads; calculated by
// Ctrl+E. The notice an air-flue system's calculation shows is read and closed.
void LimitAndCalculate(Program &app, double limit) {
    QTimer notice;
    notice.setInterval(20);
    QObject::connect(&notice, &QTimer::timeout, [] {
        if (auto *dlg = dynamic_cast<DlgInfoMuendung *>(QApplication::activeModalWidget()))
            dlg->accept();
    });
    notice.start();
    COrvalinDoc &doc = *app.Doc();
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(limit);
    w.m_PuMax_TL.SetValue(limit);
    doc.SetModifiedFlag(true);
    app.Frame()->activateWindow();
    QTest::keyClick(app.Frame(), Qt::Key_E, Qt::ControlModifier);
    QApplication::processEvents();
}

// A secondary-air device in the make-up at the chimney above the connecting piece's entry,
// group 6 (its characteristic a1 48, a2 1260 proposed by the group) set at 17 Pa, as the
// make-up's and the device's pages take it over.
void AddDevice(COrvalinDoc &doc) {
    doc.AufBauE().m_Nebenluft.SetValue(1);
    doc.AufBauE().m_NebenluftOrt.SetValue(4);
    doc.BuildSingleStructure();
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(5);
    nl.OnValueEdited(&nl.m_NLGruppe);
    nl.m_a0.SetValue(17.0);
    nl.SetOwnerStatus(VRQ_OK);
    doc.SetModifiedFlag(true);
}

// The diameter of every chimney section (the example's sections are all alike), in mm.
std::vector<int> SectionsMm(const COrvalinDoc &doc) {
    std::vector<int> mm;
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        mm.push_back(static_cast<int>(std::lround(doc.Schorn().GetAt(i)->m_Dh.GetValue() * 1000.0)));
    return mm;
}

} // namespace

// The concentric air-flue system works under overpressure; its boiler's "min. zulässiger
// Überdruck" of L Pa is the overpressure its outlet must keep. The run of the largest draught
// leaves P_ZO,min = -6.05 Pa at the inlet (the chimney still draws there), and the least it
// may be is P_ZOe,min = L + P_FV + P_B = L - 12.15 Pa: at 20 Pa 7.85 Pa, failing by
// -6.05 - 7.85 = -13.90 Pa; at 0 Pa -12.15 Pa, holding by -6.05 + 12.15 = +6.10 Pa. The pane,
// the proof's table and the box beside the sketch give that margin with that sign. The same
// in draught operation on the gas-boiler example, whose chimney draws 34.55 Pa in that run
// against P_Zemax = L - 6.48 + 3 Pa: at 15 Pa it fails by 11.52 - 34.55 = -23.03 Pa, at 40 Pa
// it holds by 36.52 - 34.55 = +1.97 Pa.
TEST(LargestDraughtMargin, ThePaneTheTableAndTheBoxBesideTheSketchHaveTheSignOfTheVerdict) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    if (!desktop.Available())
        GTEST_SKIP() << "no German locale";
    struct Case {
        const char *file;
        bool fromTestData;
        double limit;
        bool holds;
        std::vector<std::string> box;   // the lines beside the sketch, full and part load
        std::vector<std::string> pane;  // the pane's margins
        std::vector<std::string> table; // the proof's rows: the run's value / the permitted one
    };
    const std::string concentric = "Luft-Abgas-System-konzentrisch.ov1",
                      boiler = "Einzelbelegung-Gaskessel.ov1";
    const Case cases[] = {
        {concentric.c_str(),
         true,
         20.0,
         false,
         {"Pzom - Pzoem= -13,90 Pa"},
         {"PZOmin - PZOemin\n-13,9 Pa"},
         {"-6,05 / 7,85 Pa"}},
        {concentric.c_str(),
         true,
         0.0,
         true,
         {"Pzom - Pzoem= 6,10 Pa"},
         {"PZOmin - PZOemin\n6,1 Pa"},
         {"-6,05 / -12,15 Pa"}},
        {boiler.c_str(),
         false,
         15.0,
         false,
         {"Pzem - Pzm= -23,03 Pa", "Pzem - Pzm= -19,35 Pa"},
         {"PZemax - PZmax\n-23,03 Pa", "PZemax - PZmax\n-19,35 Pa"},
         {"34,55 / 11,52 Pa", "32,35 / 13 Pa"}},
        {boiler.c_str(),
         false,
         40.0,
         true,
         {"Pzem - Pzm= 1,97 Pa", "Pzem - Pzm= 5,65 Pa"},
         {"PZemax - PZmax\n1,97 Pa", "PZemax - PZmax\n5,65 Pa"},
         {"34,55 / 36,52 Pa", "32,35 / 38 Pa"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.limit));
        ProgramFolder folder;
        std::unique_ptr<Program> app;
        if (c.fromTestData) {
            const std::string path = folder.File(c.file);
            std::filesystem::copy_file(orvtest::TestDataDir() / "document" / c.file, path);
            app = std::make_unique<Program>(std::vector<std::string>{path});
        } else {
            app = std::make_unique<Program>(folder, c.file);
        }
        ASSERT_TRUE(app->ok);
        COrvalinDoc &doc = *app->Doc();
        LimitAndCalculate(*app, c.limit);
        ASSERT_TRUE(doc.IsCalculated())
            << (folder.recorder.boxes.empty() ? "" : folder.recorder.boxes[0].text.str());
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.holds);
        const std::string tag = std::string(c.fromTestData ? "concentric_" : "boiler_") +
                                std::to_string(static_cast<int>(c.limit));

        const std::string pane = PaneText(*app);
        Keep(app->Frame(), "largest_draught_" + tag + ".png");
        for (const std::string &margin : c.pane)
            EXPECT_NE(pane.find(margin), std::string::npos) << margin << "\n" << pane;

        const std::string pdf = folder.File(("largest_draught_" + tag + ".pdf").c_str());
        const std::string text = ExportPdf(*app, pdf, "largest_draught_" + tag + "_options.png");
        if (std::filesystem::exists(pdf))
            std::filesystem::copy_file(pdf, orvtest::ArtifactDir() / std::filesystem::path(pdf).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_FALSE(text.empty());
        // the box beside the sketch on the first page
        for (const std::string &line : c.box)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        // the proof's rows, one a load, with the verdict of the margin
        const auto rows = LinesWith(text, c.fromTestData ? "Pzomin >= Pzoemin" : "Pzmax <= Pzemax");
        ASSERT_EQ(rows.size(), c.table.size()) << text;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NE(rows[i].find(c.table[i]), std::string::npos) << rows[i];
            EXPECT_EQ(rows[i].find(" ja") != std::string::npos, c.holds) << rows[i];
            EXPECT_EQ(rows[i].find("nein") != std::string::npos, !c.holds) << rows[i];
        }
    }
}

// The boiler example's appliance tolerating 15 Pa, then 32 Pa of draught at both loads: the
// chimney draws 34.55 Pa in the run of the largest draught against P_Zemax = L - 6.48 + 3 =
// 11.52 / 28.52 Pa, already at the smallest size of its system. The room-air dependent chimney
// in draught operation is offered "Einbau Nebenluftvorrichtung" beside "Querschnitt
// optimieren", under the pressure condition's heading (the temperature holds), nothing else;
// taken with "&Lösung", the device goes in with its defaults (at the chimney, group 1: a0 =
// 10 Pa, a1 = 400 Pa s/kg, a2 = 120000 Pa s²/kg²) and the project is calculated again at once.
// A device has one setting: it opens at what the boiler needs at it in the normal runs, the
// greater of 15.86 Pa at full and 12.14 Pa at part load, in every run (the boiler and the
// connecting piece need 16.03 / 12.18 Pa, and the flue gas gains 0.17 / 0.04 Pa as it slows
// down from the piece into the chimney's area at the junction). By hand, from the runs of the
// largest draught: full load m_NL = 5.686 g/s, the device holds 15.86 + 400 * 0.005686 +
// 120000 * 0.005686² = 22.02 Pa plus 0.78 Pa of its junction, 22.79 Pa; the connecting piece
// before it draws 6.48 Pa more and the flue gas gains 0.17 Pa, so the boiler gets 29.44 Pa; part
// load m_NL = 3.987 g/s, 15.86 + 1.59 + 1.91 + 0.29 = 19.65 Pa, 19.65 + 5.00 + 0.04 = 24.70 Pa at
// the boiler. Against 15 Pa that is 14.44 / 9.70 Pa too much: the pane, the box beside the
// sketch and the proof's table show those margins, and the project fails (the boiler tolerates
// less than it needs in operation). Against 32 Pa it is 2.56 / 7.30 Pa to spare, and the project
// passes. The concentric air-flue system
// under overpressure, failing its least overpressure, is offered the optimisation alone.
TEST(LargestDraughtMargin, TooMuchDraughtIsOfferedTheSecondaryAirDeviceAndJudgedOnTheBoilersOutlet) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    if (!desktop.Available())
        GTEST_SKIP() << "no German locale";
    {
        ProgramFolder folder;
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        LimitAndCalculate(app, 15.0);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet());
        EXPECT_FALSE(PaneShowsPressureMet(app));
        int group = 0;
        const std::vector<int> offered =
            Catalogue(app, {1490}, "largest_draught_measures_boiler_15.png", &group);
        EXPECT_EQ(offered, (std::vector<int>{1482, 1490}))
            << "Querschnitt optimieren, Einbau Nebenluftvorrichtung";
        EXPECT_EQ(group, 1310) << "under \"Druckbedingung nicht erfüllt\"";
        EXPECT_EQ(doc.AufBauE().m_Nebenluft.GetValue(), 1);
        ASSERT_TRUE(doc.IsCalculated())
            << (folder.recorder.boxes.empty() ? "" : folder.recorder.boxes[0].text.str());
        EXPECT_FALSE(doc.SKopf().AllConditionsMet());
        Keep(app.Frame(), "largest_draught_measures_boiler_15_taken.png");
        const std::string pane = PaneText(app);
        EXPECT_FALSE(PaneShowsPressureMet(app)) << pane;
        for (const char *margin : {"PZemax - PZmax\n-14,44 Pa", "PZemax - PZmax\n-9,7 Pa"})
            EXPECT_NE(pane.find(margin), std::string::npos) << margin << "\n" << pane;
        const std::string text =
            ExportPdf(app, folder.File("largest_draught_device.pdf"), "largest_draught_device_options.png");
        ASSERT_FALSE(text.empty());
        for (const char *line : {"Pzem - Pzm= -14,44 Pa", "Pzem - Pzm= -9,70 Pa"})
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        // the catalogue's device (a0 10 Pa) opens at the boiler's need of 15,86 Pa in every run:
        // its box and the proof name that setting, and that it is to be set there
        EXPECT_NE(text.find("Einstellwert= 15,86 Pa"), std::string::npos) << text;
        EXPECT_EQ(text.find("Einstellwert= 10,00 Pa"), std::string::npos) << text;
        EXPECT_NE(text.find("auf 15,86 Pa einstellen"), std::string::npos) << text;
        // the chimney's draught with the device and the largest that leaves the boiler its 15 Pa
        const auto rows = LinesWith(text, "Pzmax <= Pzemax");
        ASSERT_EQ(rows.size(), 2u) << text;
        EXPECT_NE(rows[0].find("28,18 / 13,73 Pa"), std::string::npos) << rows[0];
        EXPECT_NE(rows[1].find("26 / 16,3 Pa"), std::string::npos) << rows[1];
        for (const std::string &row : rows)
            EXPECT_NE(row.find("nein"), std::string::npos) << row;
        EXPECT_EQ(text.find("erfüllt alle Bedingungen"), std::string::npos) << text;
    }
    {
        ProgramFolder folder;
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        LimitAndCalculate(app, 32.0);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet());
        const std::vector<int> offered = Catalogue(app, {1490}, "largest_draught_measures_boiler_32.png");
        EXPECT_EQ(offered, (std::vector<int>{1482, 1490}));
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_TRUE(doc.SKopf().AllConditionsMet());
        Keep(app.Frame(), "largest_draught_measures_boiler_32_taken.png");
        const std::string pane = PaneText(app);
        EXPECT_TRUE(PaneShowsPressureMet(app)) << pane;
        for (const char *margin : {"PZemax - PZmax\n2,56 Pa", "PZemax - PZmax\n7,3 Pa"})
            EXPECT_NE(pane.find(margin), std::string::npos) << margin << "\n" << pane;
        const std::string text = ExportPdf(app, folder.File("largest_draught_device_32.pdf"),
                                           "largest_draught_device_32_options.png");
        ASSERT_FALSE(text.empty());
        const auto rows = LinesWith(text, "Pzmax <= Pzemax");
        ASSERT_EQ(rows.size(), 2u) << text;
        for (const std::string &row : rows)
            EXPECT_NE(row.find("ja"), std::string::npos) << row;
        EXPECT_NE(text.find("erfüllt alle Bedingungen"), std::string::npos) << text;
    }
    {
        ProgramFolder folder;
        const std::string path = folder.File("Luft-Abgas-System-konzentrisch.ov1");
        std::filesystem::copy_file(orvtest::TestDataDir() / "document" / "Luft-Abgas-System-konzentrisch.ov1",
                                   path);
        Program app(std::vector<std::string>{path});
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        LimitAndCalculate(app, 20.0);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet());
        const std::vector<int> offered = Catalogue(app, {}, "largest_draught_measures_concentric_20.png");
        EXPECT_EQ(offered, (std::vector<int>{1482})) << "Querschnitt optimieren";
        EXPECT_EQ(doc.AufBauE().m_Nebenluft.GetValue(), 0);
    }
}

// "Querschnitt optimieren" on the boiler example (its own chimney 0,14 m) tries the round sizes
// of the chimney's system, 0,12 to 0,30 m. A size is met where its verdict would read
// "erfüllt": with a secondary-air device, on the runs with the device where it opened, as the
// pane, the proof and Ctrl+E judge them; the runs without it are no verdict. With the device
// set at 17 Pa and the boiler tolerating 30 Pa of draught, the runs without it fail on the
// largest draught at every size (the chimney draws 34,55 Pa there at 0,14 m), but at 0,14 m
// every run the verdict judges holds: that row is met, painted green, marked "+" on the runs
// it is judged on alone (no "-" of a run without the device), chosen and applied; at
// 0,12 m the device stays shut in the full-load run, which fails its pressure without it, and
// from 0,16 m the inner wall at the outlet is too cold at part load with the device. At 25 Pa
// no size is met: the user's 0,14 m comes back, and the message names why the largest size
// fails, the part-load temperature with the device, never the runs without it. Without a
// device the runs without one are the verdict: at 30 Pa no size holds its largest draught.
// "Schließen" is reached by its key, and what it keeps is saved and opened again.
TEST(LargestDraughtMargin, TheOptimisationTakesTheFirstSizeWhoseVerdictIsMet) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    if (!desktop.Available())
        GTEST_SKIP() << "no German locale";
    const struct {
        const char *name;
        bool device;
        double limit;
        std::vector<int> met; // the sizes whose rows are met, in mm
        const char *message;  // the condition the message names, empty: no message
    } cases[] = {
        {"device, 30 Pa", true, 30.0, {140}, ""},
        {"device, 25 Pa",
         true,
         25.0,
         {},
         "ist nicht erfüllt: Temperaturbedingung (Teillast, Nebenluftvorrichtung)."},
        {"no device, 30 Pa",
         false,
         30.0,
         {},
         "ist nicht erfüllt: Druckbedingung bei max. Unterdruck (Volllast)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        if (c.device)
            AddDevice(doc);
        LimitAndCalculate(app, c.limit);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_EQ(SectionsMm(doc), (std::vector<int>{140, 140}));
        folder.recorder.boxes.clear();

        ASSERT_TRUE(app.Menu(ID_QUERSCHNITT_OPTIMIEREN));
        Pump();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        auto *table =
            dynamic_cast<CDlgQTab *>(view->CandidateTable() ? view->CandidateTable()->Window() : nullptr);
        ASSERT_NE(table, nullptr);
        Keep(app.Frame(), std::string("optimised_") + (c.device ? "device_" : "") +
                              std::to_string(static_cast<int>(c.limit)) + ".png");
        const auto &candidates = view->CalcData().candidates;
        ASSERT_EQ(table->m_pList->count(), 7);
        // every mark of a row in sight; a row reads as its verdict: a met row marks no run
        // "-" (the runs without the device, which the verdict does not judge where the device
        // opened, are left out of it), a failed one marks the run that fails
        EXPECT_FALSE(table->m_pList->horizontalScrollBar()->isVisible());
        std::vector<int> met;
        for (int r = 0; r < table->m_pList->count(); ++r) {
            const QString text = table->m_pList->item(r)->data(Qt::UserRole).toString();
            EXPECT_EQ(!text.contains(" -"), table->m_pList->IsMet(r)) << text.toStdString();
            if (table->m_pList->IsMet(r))
                met.push_back(static_cast<int>(
                    std::lround(candidates[static_cast<size_t>(r)].front()->m_OptMasse[0] * 1000.0)));
        }
        EXPECT_EQ(met, c.met);
        // the first met size chosen and applied; none: the user's own size stays, and why
        const int chosen = table->m_pList->currentRow();
        if (c.met.empty()) {
            EXPECT_EQ(chosen, -1);
            EXPECT_EQ(SectionsMm(doc), (std::vector<int>{140, 140}));
            ASSERT_EQ(folder.recorder.boxes.size(), 1u);
            EXPECT_NE(folder.recorder.boxes[0].text.Find("(rund : 0,300 m)"), -1);
            EXPECT_NE(folder.recorder.boxes[0].text.Find(c.message), -1)
                << folder.recorder.boxes[0].text.str();
        } else {
            ASSERT_GE(chosen, 0);
            EXPECT_TRUE(table->m_pList->IsMet(chosen));
            EXPECT_EQ(SectionsMm(doc), (std::vector<int>{c.met.front(), c.met.front()}));
            EXPECT_TRUE(folder.recorder.boxes.empty()) << folder.recorder.boxes[0].text.str();
            // another row by the keys and back: each applies its size
            Press(table->m_pList, Qt::Key_Down);
            EXPECT_EQ(table->m_pList->currentRow(), chosen + 1);
            EXPECT_NE(SectionsMm(doc), (std::vector<int>{c.met.front(), c.met.front()}));
            Press(table->m_pList, Qt::Key_Up);
            EXPECT_EQ(SectionsMm(doc), (std::vector<int>{c.met.front(), c.met.front()}));
        }

        // "Schließen" by its key keeps what the table shows and calculates it again
        Press(table->m_pList, Qt::Key_S, Qt::AltModifier);
        QTest::qWait(150); // a button's mnemonic clicks it on a short timer
        Pump();
        ASSERT_EQ(view->CandidateTable(), nullptr) << "the table is closed";
        ASSERT_TRUE(doc.IsCalculated());
        const int size = c.met.empty() ? 140 : c.met.front();
        EXPECT_EQ(SectionsMm(doc), (std::vector<int>{size, size}));
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, !c.met.empty());
        if (c.met.empty())
            continue;
        // saved with Ctrl+S and opened again: the size it keeps and its verdict
        Press(app.View(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(doc.IsModified());
        COrvalinDoc again;
        ASSERT_TRUE(again.OnOpenDocument(app.path.c_str()));
        EXPECT_EQ(SectionsMm(again), (std::vector<int>{size, size}));
        const std::string text =
            ExportPdf(app, folder.File("optimised_device.pdf"), "optimised_device_options.png");
        EXPECT_NE(text.find("erfüllt alle Bedingungen"), std::string::npos) << text;
        EXPECT_NE(text.find("0,14 m (rund)"), std::string::npos) << text;
    }
}

} // namespace LargestDraughtMarginTest

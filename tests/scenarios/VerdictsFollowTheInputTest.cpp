// What a user is shown and what he prints belongs to the input as it stands: the candidate
// rows of an optimisation go with the input they were calculated from, and a failing check of
// the largest negative pressure prints beside its own values. Through the window's keys:
// Ctrl+E calculates, Ctrl+P prints into a PDF.

#include "Scenario567Support.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "app/CFunkView.h"
#include "app/CSplitterFrame.h"
#include "components/CAbluftVentil.h"
#include "components/CErgebnis_MF.h"
#include "components/CSchorn.h"
#include "model/CAufBauE.h"
#include "pages/CDlgAbluftventil.h"
#include "pages/CDlgAufbau.h"
#include "pages/CDlgGeomet_V.h"
#include "pages/CPInitBeleg.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"
#include "settings/DocQuery.h"
#include "support/DesktopLocale.h"
#include "support/ValveTypes.h"
#include "uilib/CListDlg.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CVRQSmallDialogs.h"

#include <algorithm>
#include <vector>

namespace VerdictsFollowTheInputTest {

using namespace s567;

namespace {

// Ctrl+P into a PDF as the user fills the print options; the PDF's text.
std::string PrintWithCtrlP(Program &app, const std::string &pdf, const std::string &picture) {
    bool seen = false;
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) { ChooseExport(d, "PDF-Dokument", pdf, picture); }, &seen);
    app.PressCtrl(Qt::Key_P);
    EXPECT_TRUE(seen);
    std::filesystem::copy_file(pdf, orvtest::ArtifactDir() / std::filesystem::path(pdf).filename(),
                               std::filesystem::copy_options::overwrite_existing);
    return PdfText(pdf);
}

// A report variable of the chimney head's results, as the report gets it.
std::string ReportVariable(COrvalinDoc &doc, const char *wanted) {
    COrvalinDoc::CScope scope(doc);
    int it = 0;
    CString value, name;
    for (int guard = 0; guard < 100 && doc.SKopf().DefineReportVariables(&it, &value, &name); ++guard)
        if (name == wanted)
            return value.str();
    return {};
}

// The line of the PDF's text that holds the words.
std::string LineWith(const std::string &text, const std::string &words) {
    const size_t at = text.find(words);
    if (at == std::string::npos)
        return {};
    const size_t from = text.rfind('\n', at) + 1;
    return text.substr(from, text.find('\n', at) - from);
}

// The page of the class among the open input pages, shown through its entry of the tree.
template <class Page> Page *ShowPage(COrvMasterDLG &master, const QString &entry) {
    auto shown = [&]() -> Page * {
        for (orvui::COrvDialog *p : master.Pages())
            if (p->isVisible())
                return dynamic_cast<Page *>(p);
        return nullptr;
    };
    QTreeWidgetItem *object = master.CurrentObjectItem();
    for (int c = 0; !shown() && object && c < object->childCount(); ++c)
        if (object->child(c)->text(0) == entry) {
            master.Tree()->setCurrentItem(object->child(c));
            QApplication::processEvents();
        }
    return shown();
}

// A choice of a page made by the keys: the field takes the focus, Down moves to the next entry.
void ChooseNext(QComboBox *combo) {
    combo->window()->activateWindow();
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Down);
    QApplication::processEvents();
}

void Pump() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Ctrl+E where the user is: in the page shown, else in the window; the command and the page
// the check opens come through the event queue.
void CalculateWithKeys(Program &app, COrvMasterDLG *master) {
    app.Doc()->SetModifiedFlag(true);
    if (master && master->isVisible()) {
        QWidget *keys = QApplication::focusWidget();
        if (!keys) {
            // the pages' window got the keys back, where they were in it
            master->window()->activateWindow();
            QApplication::setActiveWindow(master->window());
            keys = master->window()->focusWidget() ? master->window()->focusWidget() : master;
        }
        QTest::keyClick(keys, Qt::Key_E, Qt::ControlModifier);
        Pump();
    } else {
        app.PressCtrl(Qt::Key_E);
    }
    QTest::qWait(200);
    Pump();
}

// Typed into a field of a page, the keys staying there: the next Ctrl+E comes from it.
void TypeHere(QWidget *onPage, int id, const char *text) {
    QWidget *field = GetDlgItem(onPage, id);
    ASSERT_NE(field, nullptr) << id;
    field->window()->activateWindow();
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::TabFocusReason);
    Pump();
    ASSERT_EQ(QApplication::focusWidget(), field) << id;
    TypeInto(onPage, id, text);
}

// The valve page shown in the input pages, or null.
orvui::CDlgAbluftventil *ShownValvePage(COrvMasterDLG *master) {
    for (orvui::COrvDialog *p : master->Pages())
        if (p->isVisible())
            return dynamic_cast<orvui::CDlgAbluftventil *>(p);
    return nullptr;
}

// The make-up's page: "Abgas/Abluft Anlage" ja; the occupancy table: a valve in every row, as
// the user chooses them. The input pages stay open; *rows: the number of occupancies.
void ChooseValvesInEveryOccupancy(Program &app, COrvMasterDLG **master, int *rows) {
    app.PressCtrl(Qt::Key_A);
    *master = app.View()->MasterDialog();
    ASSERT_NE(*master, nullptr);
    auto *aufbau = ShowPage<orvui::CDlgAufbau>(**master, QStringLiteral("Aufbau"));
    ASSERT_NE(aufbau, nullptr);
    auto *exhaust = dynamic_cast<QComboBox *>(GetDlgItem(aufbau, 1320));
    ASSERT_NE(exhaust, nullptr);
    ChooseNext(exhaust);
    ASSERT_EQ(exhaust->currentIndex(), 1);
    auto *table = ShowPage<orvui::CPInitBeleg>(**master, QStringLiteral("Belegungstabelle"));
    ASSERT_NE(table, nullptr);
    *rows = app.Doc()->AufBauE().m_AnzBelegungen.GetValue();
    ASSERT_GE(*rows, 2);
    for (int i = 0; i < *rows; ++i) {
        QWidget *row = table->GetList()->Row(i);
        auto *valve = row ? dynamic_cast<QComboBox *>(GetDlgItem(row, 1218)) : nullptr;
        ASSERT_NE(valve, nullptr) << i;
        ASSERT_TRUE(valve->isEnabled()) << i;
        ChooseNext(valve);
        ASSERT_EQ(valve->currentIndex(), 1) << i;
    }
}

} // namespace

TEST(VerdictsFollowTheInput,
     AfterAnOptimisationWithoutAPassingSizeTheEnteredSizesApplyAndAChangeDropsTheRows) {
    ProgramFolder folder;
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    COrvalinView *view = app.View();
    ASSERT_NE(view, nullptr);
    CWaerme &boiler = *doc.Waerme().GetAt(0);
    const double entered = doc.Schorn().GetAt(0)->m_Dh.GetValue();

    // 60 Pa of needed draught: no size of the table serves the boiler
    boiler.m_Pw.SetValue(60.0);
    boiler.m_Pw.SetState(WS_EINGABE);
    doc.SetModifiedFlag(true);
    app.PressCtrl(Qt::Key_E);
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_TRUE(app.Menu(ID_QUERSCHNITT_OPTIMIEREN));
    QApplication::processEvents();
    ASSERT_FALSE(folder.recorder.boxes.empty());
    EXPECT_NE(folder.recorder.boxes.back().text.Find("eingegebenen Querschnitte"), -1)
        << folder.recorder.boxes.back().text.str();
    ASSERT_FALSE(view->CalcData().candidates.empty());
    // what the message says holds: the entered size with its results, no candidate applied
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(i)->m_Dh.GetValue(), entered) << i;
    EXPECT_FALSE(doc.SKopf().AllConditionsMet());
    const std::string pzeAt60 = ReportVariable(doc, "Pze");
    ASSERT_FALSE(pzeAt60.empty());
    Keep(app.Frame(), "verdicts_1_failed_optimisation.png");

    // a change of the input drops the rows calculated from the old one
    boiler.m_Pw.SetValue(20.0);
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(view->CalcData().candidates.empty());
    EXPECT_EQ(view->CandidateTable(), nullptr);
    EXPECT_FALSE(doc.IsOptimierung());

    // Ctrl+E calculates the entered sizes: no optimisation again, no size replaced, no rows
    folder.recorder.boxes.clear();
    app.PressCtrl(Qt::Key_E);
    ASSERT_TRUE(doc.IsCalculated());
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(i)->m_Dh.GetValue(), entered) << i;
    EXPECT_TRUE(view->CalcData().candidates.empty());
    EXPECT_EQ(view->CandidateTable(), nullptr);
    EXPECT_TRUE(folder.recorder.boxes.empty()) << folder.recorder.boxes.front().text.str();

    // Ctrl+P prints the results of 20 Pa beside 20 Pa
    const std::string pze = ReportVariable(doc, "Pze");
    ASSERT_NE(pze, pzeAt60);
    const std::string text = PrintWithCtrlP(app, folder.File("verdicts_item1.pdf"), "verdicts_1_options.png");
    const std::string pressure = LineWith(text, "Druckbedingung");
    EXPECT_NE(pressure.find(pze), std::string::npos) << pressure;
    EXPECT_EQ(pressure.find(pzeAt60), std::string::npos) << pressure;
    const bool met = doc.SKopf().AllConditionsMet() != 0;
    EXPECT_NE(text.find(met ? "erfüllt alle Bedingungen" : "erfüllt nicht alle Bedingungen"),
              std::string::npos)
        << text;
}

// A project replaced as a whole drops the candidate rows calculated from the one before, as a
// change of the input does: undo (a step back to the calculated project before the failing
// one) and the reset of the calculation modes leave the project calculated, so only the
// replacement itself can tell the rows to go; the restrictive mode of the general settings,
// applied to a shared chimney with a mode it does not allow, marks the project changed and
// rebuilds it.
TEST(VerdictsFollowTheInput, AProjectReplacedByUndoOrTheModesDropsTheCandidateRows) {
    enum Route { kUndo, kModeReset, kGeneralSettings };
    const struct {
        const char *name;
        Route route;
    } routes[] = {
        {"undo", kUndo},
        {"mode reset", kModeReset},
        {"general settings", kGeneralSettings},
    };
    for (const auto &r : routes) {
        SCOPED_TRACE(r.name);
        const bool multi = r.route == kGeneralSettings;
        ProgramFolder folder;
        Program app(folder, multi ? "Mehrfachbelegung-3-Feuerstaetten.ov3" : "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        // a calculated project to step back to
        const double entered = multi ? 0.0 : doc.Waerme().GetAt(0)->m_Pw.GetValue();
        app.PressCtrl(Qt::Key_E);
        ASSERT_TRUE(doc.IsCalculated());
        if (!multi) {
            // 60 Pa of needed draught: the entered sizes fail, the optimisation lists its rows
            doc.Waerme().GetAt(0)->m_Pw.SetValue(60.0);
            doc.SetModifiedFlag(true);
            app.PressCtrl(Qt::Key_E);
            ASSERT_TRUE(doc.IsCalculated());
        }
        if (multi) {
            // the rows a shared chimney's run lists when it ends: three tried diameters
            for (int i = 0; i < 3; ++i) {
                auto row = std::make_unique<CErgebnis_MF>(doc.AufBauE());
                row->InitArrays();
                row->m_dReserve[0] = 0.16 + 0.02 * i;
                doc.OptiErgebnisseMF().push_back(std::move(row));
            }
            doc.UpdateAllViews(HINT_CALCULATED);
        } else {
            ASSERT_TRUE(app.Menu(ID_QUERSCHNITT_OPTIMIEREN));
        }
        QApplication::processEvents();
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_TRUE(multi ? !doc.OptiErgebnisseMF().empty() : !view->CalcData().candidates.empty());
        ASSERT_NE(view->CandidateTable(), nullptr);

        switch (r.route) {
        case kUndo:
            ASSERT_TRUE(doc.IsCommandEnabled(ID_RUECKGAENGIG));
            app.PressCtrl(Qt::Key_Z);
            EXPECT_DOUBLE_EQ(doc.Waerme().GetAt(0)->m_Pw.GetValue(), entered);
            break;
        case kModeReset: {
            COrvalinDoc::CScope scope(doc);
            theApp.QueryDocInfo(DI_RESET_MODES);
            break;
        }
        case kGeneralSettings: {
            // a mode the restrictive setting does not allow, as an older file may hold it
            doc.AufBauE().m_TabVollAlle.At(0, 0).SetValue(2);
            COrvalinDoc::CScope scope(doc);
            DocQuery::SetModified(true);
            EXPECT_EQ(doc.AufBauE().m_TabVollAlle.At(0, 0).GetValue(), 1);
            break;
        }
        }
        QApplication::processEvents();
        EXPECT_EQ(doc.IsCalculated(), r.route != kGeneralSettings);
        EXPECT_TRUE(view->CalcData().candidates.empty());
        EXPECT_TRUE(doc.OptiErgebnisseMF().empty());
        EXPECT_EQ(view->CandidateTable(), nullptr);
        EXPECT_FALSE(doc.IsOptimierung());
    }
}

// The boiler's largest permissible negative pressure is checked and fails at both loads: the
// proof prints that check as rows of their own, with their own values and verdicts, beside a
// pressure row whose values and verdict agree; the closing sentence says the system fails.
TEST(VerdictsFollowTheInput, AFailingLargestNegativePressurePrintsAsItsOwnRows) {
    ProgramFolder folder;
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    CWaerme &boiler = *doc.Waerme().GetAt(0);
    boiler.m_PuMaxFlag.SetValue(1);
    boiler.m_PuMax.SetValue(5.0);
    boiler.m_PuMax_TL.SetValue(5.0);
    doc.SetModifiedFlag(true);
    app.PressCtrl(Qt::Key_E);
    ASSERT_TRUE(doc.IsCalculated()) << (folder.recorder.boxes.empty() ? ""
                                                                      : folder.recorder.boxes[0].text.str());
    EXPECT_FALSE(doc.SKopf().AllConditionsMet());
    ASSERT_EQ(ReportVariable(doc, "MaxZug"), "1");
    const std::string text = PrintWithCtrlP(app, folder.File("verdicts_item4.pdf"), "verdicts_4_options.png");
    const std::string pressure = LineWith(text, "Druckbedingung Pz >= Pze");
    EXPECT_NE(pressure.find("ja"), std::string::npos) << pressure;
    EXPECT_EQ(pressure.find("nein"), std::string::npos) << pressure;
    // the row names its load, and under it the quantities it prints beside their values
    const size_t fullAt = text.find("Druckbedingung : max. Unterdruck, Volllast");
    ASSERT_NE(fullAt, std::string::npos) << text;
    const std::string full = LineWith(text.substr(fullAt), "Pzmax <= Pzemax");
    ASSERT_FALSE(full.empty()) << text;
    EXPECT_NE(full.find(ReportVariable(doc, "PzMax") + " / " + ReportVariable(doc, "PzeMax") + " Pa"),
              std::string::npos)
        << full;
    EXPECT_NE(full.find("nein"), std::string::npos) << full;
    EXPECT_GT(std::stod(ReportVariable(doc, "PzMax")), std::stod(ReportVariable(doc, "PzeMax")));
    if (ReportVariable(doc, "MaxZug_tl") == "1") {
        const size_t partAt = text.find("Druckbedingung : max. Unterdruck, Teillast");
        ASSERT_NE(partAt, std::string::npos) << text;
        EXPECT_NE(
            LineWith(text.substr(partAt), "Pzmax <= Pzemax")
                .find(ReportVariable(doc, "PzMax_tl") + " / " + ReportVariable(doc, "PzeMax_tl") + " Pa"),
            std::string::npos)
            << text;
    }
    EXPECT_NE(text.find("erfüllt nicht alle Bedingungen"), std::string::npos) << text;
}

// The shared chimney of the example narrowed to 0.08 m on its page (Ctrl+T, "Geometrische
// Eingaben") and calculated with Ctrl+E from there: cases without a solution. The function
// check that "Drucken/Export..." prints then says of neither condition that it is met, as the
// result table's boxes and the proof's verdicts say, on a German desktop and in C.
TEST(VerdictsFollowTheInput, ASharedChimneyWithUnsolvedCasesPrintsNoConditionAsMet) {
    for (const char *locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        orvtest::ScopedDesktopLocale desktop(locale, false);
        if (!desktop.Available())
            continue;
        const bool comma = std::string(locale) != "C";
        ProgramFolder folder;
        Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        app.PressCtrl(Qt::Key_T);
        COrvMasterDLG *master = view->MasterDialog();
        ASSERT_NE(master, nullptr);
        auto *page = ShowPage<orvui::CDlgGeomet_V>(*master, QStringLiteral("Geometrische Eingaben"));
        ASSERT_NE(page, nullptr);
        TypeInto(page, 1039, comma ? "0,08" : "0.08");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_TRUE(doc.IsCalculated())
            << (folder.recorder.boxes.empty() ? "" : folder.recorder.boxes[0].text.str());
        if (master->isVisible()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        const CErgebnis_MF *mf = doc.SKopf().m_pErgebnisMF.get();
        ASSERT_NE(mf, nullptr);
        ASSERT_FALSE(mf->EveryCaseSolved());
        const std::string tag = comma ? "de" : "c";
        Keep(app.Frame(), "verdicts_unsolved_shared_" + tag + ".png");
        const std::string pdf = folder.File(("verdicts_unsolved_" + tag + ".pdf").c_str());
        const std::string text = ExportPdf(app, pdf, "verdicts_unsolved_options.png");
        if (std::filesystem::exists(pdf))
            std::filesystem::copy_file(pdf, orvtest::ArtifactDir() / std::filesystem::path(pdf).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_NE(text.find("Funktionstechnische Bewertung"), std::string::npos) << text;
        for (const char *condition : {"Druckbedingung erfüllt", "Temperaturbedingung erfüllt"}) {
            const std::string row = LineWith(text, condition);
            EXPECT_NE(row.find("nein"), std::string::npos) << condition << "\n" << text;
            EXPECT_EQ(row.find(" ja"), std::string::npos) << row;
        }
        EXPECT_NE(text.find("Temperaturbedingung : nicht erfüllt"), std::string::npos) << text;
        EXPECT_NE(text.find("NICHT erfüllt"), std::string::npos) << text;
    }
}

// A shared chimney whose occupancies take in exhaust air through valves entered freely (no
// valve type ships, so the page opens in free entry): the make-up is changed on its page, as
// the user changes it, and Ctrl+E calculates. A valve entered freely has no diameter until it
// is typed, and without one its velocity, and with it every case, has no solution: the input
// check opens the valve page at its diameter field and says so instead of calculating, and no
// verdict box ever reads "erfüllt" beside rows without a solution. With ζ and a diameter typed
// on every occupancy's valve page the project calculates with every case solved.
TEST(VerdictsFollowTheInput, ExhaustAirValvesWithoutADiameterAreNamedAndNoUnsolvedCaseReadsMet) {
    ProgramFolder folder;
    Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    COrvalinView *view = app.View();
    ASSERT_NE(view, nullptr);
    auto *frame = dynamic_cast<CSplitterFrame *>(app.Frame()->MdiArea()->activeSubWindow());
    ASSERT_NE(frame, nullptr);

    COrvMasterDLG *master = nullptr;
    int rows = 0;
    ChooseValvesInEveryOccupancy(app, &master, &rows);
    if (HasFatalFailure())
        return;
    // the result pane's table as the chimney head writes it; its verdict boxes alone carry the
    // class "erfuellt"
    auto pane = [&] { return frame->FunkView()->ResultTable().str(); };
    // whatever Ctrl+E calculated, a row without a solution never stands beside a met verdict
    auto calculate = [&] {
        folder.recorder.boxes.clear();
        CalculateWithKeys(app, master);
        const std::string html = pane();
        if (html.find("keine rechnerische L") != std::string::npos) {
            EXPECT_EQ(html.find("class=\"erfuellt\""), std::string::npos) << html;
            EXPECT_FALSE(doc.SKopf().AllConditionsMet());
        }
    };
    auto typeHere = TypeHere;
    auto valvePage = [&] { return ShownValvePage(master); };

    // the pages are taken over first; the valves were never given: their page opens
    calculate();
    ASSERT_EQ(doc.AufBauE().m_AbgasAbluft.GetValue(), 1);
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(doc.AufBauE().m_BelegAbluftventil[static_cast<size_t>(i)].GetValue(), 1) << i;
    EXPECT_FALSE(doc.IsCalculated());
    orvui::CDlgAbluftventil *page = valvePage();
    ASSERT_NE(page, nullptr);
    // the section's other pages mark none of their controls that carry a valve field's number
    auto unmarkedElsewhere = [&](const orvui::COrvDialog *valves) {
        for (orvui::COrvDialog *other : master->Pages()) {
            if (other == valves)
                continue;
            for (int id : {1215, 1219}) {
                EXPECT_EQ(std::count(other->GetErrorList().begin(), other->GetErrorList().end(), id), 0)
                    << id << " on " << other->metaObject()->className();
            }
        }
    };
    // Ctrl+E again with nothing typed: the pages are taken over with the valve at fault, and
    // the check comes back to the valve page's ζ, not to the offset "v" of the geometry page
    // that carries the same number
    calculate();
    EXPECT_FALSE(doc.IsCalculated());
    page = valvePage();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->GetErrorList().empty());
    EXPECT_EQ(page->GetErrorList().front(), 1219);
    unmarkedElsewhere(page);
    // no valve type ships: the valve is entered freely, a ζ of 2.5 typed; without a diameter
    // the check keeps naming the valve, and nothing is calculated
    auto *type = dynamic_cast<QComboBox *>(GetDlgItem(page, 1215));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->count(), 0);
    typeHere(page, 1219, "2.5");
    calculate();
    EXPECT_FALSE(doc.IsCalculated());
    // the pages were taken over and the same section's pages opened again
    EXPECT_EQ(doc.GetAktSchorn(), 0);
    page = valvePage();
    ASSERT_NE(page, nullptr);
    CString messages;
    EXPECT_NE(page->GetValves().CheckLimits(&messages, nullptr), 0);
    EXPECT_NE(messages.Find("Abluftventil 1"), -1) << messages.str();
    EXPECT_NE(messages.Find("Durchmesser"), -1) << messages.str();
    Keep(app.Frame(), "verdicts_2_valve_without_diameter.png");

    // The check opens the valve page, marks its diameter field, gives it the focus and says
    // why; the construction page's "Hersteller" and the geometry page's offset "v", which
    // carry the valve's numbers on their own pages, are never marked for it.
    auto *diameter = dynamic_cast<QLineEdit *>(GetDlgItem(page, CAbluftVentil::kCtrlDurchmesser1));
    ASSERT_NE(diameter, nullptr);
    EXPECT_TRUE(diameter->isVisible());
    EXPECT_EQ(diameter->window()->focusWidget(), diameter);
    EXPECT_EQ(page->GetErrorList(), std::vector<int>{CAbluftVentil::kCtrlDurchmesser1});
    unmarkedElsewhere(page);
    ASSERT_NE(master->GetPrompt(), nullptr);
    EXPECT_NE(master->GetPrompt()->GetText().Find("nennt keinen Durchmesser"), -1)
        << master->GetPrompt()->GetText().str();

    // 0.1 m typed where the mark is; every other occupancy's valve page opens in turn and gets
    // its ζ and diameter the same way, until Ctrl+E calculates
    auto said = [&] {
        std::string all;
        for (const auto &box : folder.recorder.boxes)
            all += box.text.str() + "\n";
        return all;
    };
    typeHere(page, CAbluftVentil::kCtrlDurchmesser1, "0.1");
    calculate();
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_AbluftVentile.m_Durchmesser1.GetValue(), 0.1);
    EXPECT_EQ(doc.Schorn().GetAt(0)->m_AbluftVentile.CheckLimits(nullptr, nullptr), 0);
    for (int guard = 0; !doc.IsCalculated() && guard < rows; ++guard) {
        orvui::CDlgAbluftventil *next = valvePage();
        ASSERT_NE(next, nullptr) << guard << said();
        typeHere(next, 1219, "2.5");
        typeHere(next, CAbluftVentil::kCtrlDurchmesser1, "0.1");
        calculate();
    }
    ASSERT_TRUE(doc.IsCalculated()) << said();
    const std::string html = pane();
    EXPECT_EQ(html.find("keine rechnerische L"), std::string::npos) << html;
    Keep(app.Frame(), "verdicts_2_valves_calculated.png");
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        const CSchorn &s = *doc.Schorn().GetAt(i);
        if (s.GetId1() < 1 || s.GetId1() > rows)
            continue;
        EXPECT_DOUBLE_EQ(s.m_AbluftVentile.m_Durchmesser1.GetValue(), 0.1) << i;
        EXPECT_DOUBLE_EQ(s.m_AbluftVentile.m_Zeta1.GetValue(), 2.5) << i;
        EXPECT_FALSE(s.m_AbluftVentile.GetWerte(CAbluftVentil::V1_DRUCK).IsEmpty()) << i;
    }
    const CSchorn &first = *doc.Schorn().GetAt(0);
    // One valve's mixing on the first case, worked by hand. The example stands at 325 m with
    // 15 °C outside: pL = 97000 exp(-9.81 325 / (288 288.15)) = 93344.0756 Pa; RL 288, SE 1.5;
    // the valve: V 40 m³/h at TA 15 °C (the presets), ζ 2.5, D 0.1 m.
    //   rhoA = 93344.0756 / 288 / 288.15          = 1.1248009 kg/m³
    //   mA   = 1.1248009 · 40 / 3600              = 0.0124978 kg/s
    //   wv   = mA / (0.1² π/4) / rhoA            = 1.4147106 m/s
    //   loss = wv² · rhoA · 2.5 · 0.5 · 1.5       = 4.2209688 Pa
    //   cpA  = 1011 + 0.05·15 + 0.0003·15²        = 1011.8175 J/(kg K)
    // The flue gas the valve meets is the run's; the junction coefficient and the mixing draught
    // follow from the mixture's density and velocity in the section (A = π 0.2²/4):
    //   x = mA / (mG + mA) = mA / (rho w A);  ζ13 = x(1 - x) + 1.2 x² - 0.92 (1 - x)²  (90°, equal
    //   areas); PNL = (ζ13 + 1) · 0.5 · rho · w² · SE when positive. The steps with the flue gas
    //   itself are worked on a state of their own in CAbluftVentilTest.
    const CNebWerte &set = *first.m_AbluftVentile.GetWerte(CAbluftVentil::V1_DRUCK)[0];
    EXPECT_NEAR(set.m_dMNL, 0.0124977876, 1e-9);
    EXPECT_NEAR(set.m_dPset, 4.2209688, 1e-6);
    EXPECT_DOUBLE_EQ(set.m_dCpL, 1011.8175);
    EXPECT_GT(set.m_dT, 15.0);
    const double x = set.m_dMNL / (set.m_dRho * set.m_dW * first.m_A.GetValue());
    ASSERT_GT(x, 0.0);
    ASSERT_LT(x, 1.0);
    EXPECT_NEAR(set.m_dZeta, x * (1 - x) + 1.2 * x * x - 0.92 * (1 - x) * (1 - x), 1e-9);
    const double pnl = (set.m_dZeta + 1.0) * 0.5 * set.m_dRho * set.m_dW * set.m_dW;
    EXPECT_NEAR(set.m_dPNL, pnl > 0.0 ? pnl * 1.5 : pnl, 1e-9);
}

namespace {

// The shared chimney with an exhaust-air valve in every occupancy, entered freely as the
// shipped tables make it (no valve type ships): ζ 2,5 and a diameter of 0,1 m typed on each
// valve page the input check opens, until Ctrl+E calculates; then saved. The project's file.
std::string SaveProjectWithFreeValves(ProgramFolder &folder) {
    Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
    EXPECT_TRUE(app.ok);
    if (!app.ok)
        return {};
    COrvMasterDLG *master = nullptr;
    int rows = 0;
    ChooseValvesInEveryOccupancy(app, &master, &rows);
    if (testing::Test::HasFatalFailure())
        return {};
    CalculateWithKeys(app, master);
    for (int guard = 0; !app.Doc()->IsCalculated() && guard <= rows; ++guard) {
        orvui::CDlgAbluftventil *page = ShownValvePage(master);
        EXPECT_NE(page, nullptr) << guard;
        if (!page)
            return {};
        TypeHere(page, 1219, "2,5");
        TypeHere(page, CAbluftVentil::kCtrlDurchmesser1, "0,1");
        CalculateWithKeys(app, master);
    }
    EXPECT_TRUE(app.Doc()->IsCalculated());
    for (int i = 0; i < app.Doc()->Schorn().GetSize(); ++i) {
        const CAbluftVentil &v = app.Doc()->Schorn().GetAt(i)->m_AbluftVentile;
        if (!v.GetWerte(CAbluftVentil::V1_DRUCK).IsEmpty()) {
            EXPECT_EQ(v.m_nAusListe1, 0) << i;
        }
    }
    if (master->isVisible()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Pump();
    }
    EXPECT_TRUE(app.Menu(ID_FILE_SAVE));
    EXPECT_FALSE(app.Doc()->IsModified());
    return app.path;
}

// The input pages of the first chimney section, its valve page shown.
orvui::CDlgAbluftventil *FirstValvePage(Program &app, COrvMasterDLG **master) {
    app.Doc()->SetAktSchorn(0);
    // "Eingabe" > "Schornstein..."
    EXPECT_TRUE(app.Menu(32785));
    Pump();
    *master = app.View()->MasterDialog();
    return *master ? ShowPage<orvui::CDlgAbluftventil>(**master, QStringLiteral("Abluftventil")) : nullptr;
}

} // namespace

// Valves entered freely keep the range they were accepted in: the project saved and opened
// again, and changed, calculates without any page visited; a ζ outside the free range is still
// refused, on the valve's own page with its field marked and its message, and its passing twin
// at the range's end calculates.
TEST(VerdictsFollowTheInput, FreelyEnteredValvesCalculateAfterTheProjectIsSavedAndOpenedAgain) {
    ProgramFolder folder;
    const std::string path = SaveProjectWithFreeValves(folder);
    ASSERT_FALSE(path.empty());
    ASSERT_FALSE(HasFailure());

    Program app(std::vector<std::string>{path});
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    // a change of the project: the first valve's volume flow
    CAbluftVentil &first = doc.Schorn().GetAt(0)->m_AbluftVentile;
    ASSERT_EQ(first.m_nAusListe1, 0);
    ASSERT_DOUBLE_EQ(first.m_Zeta1.GetValue(), 2.5);
    first.m_Volumenstrom.SetValue(45.0);
    folder.recorder.boxes.clear();
    CalculateWithKeys(app, nullptr);
    ASSERT_TRUE(doc.IsCalculated()) << (folder.recorder.boxes.empty() ? ""
                                                                      : folder.recorder.boxes[0].text.str());
    EXPECT_TRUE(folder.recorder.boxes.empty());

    // ζ 0,05 on the first valve: refused, its page names it
    COrvMasterDLG *master = nullptr;
    orvui::CDlgAbluftventil *page = FirstValvePage(app, &master);
    ASSERT_NE(page, nullptr);
    TypeHere(page, 1219, "0,05");
    CalculateWithKeys(app, master);
    EXPECT_FALSE(doc.IsCalculated());
    ASSERT_FALSE(folder.recorder.boxes.empty());
    EXPECT_EQ(folder.recorder.boxes[0].text, CString("Eingabe fehlerhaft oder unvollständig."));
    page = ShownValvePage(master);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetErrorList(), std::vector<int>{1219});
    EXPECT_EQ(page->window()->focusWidget(), GetDlgItem(page, 1219));
    ASSERT_NE(master->GetPrompt(), nullptr);
    EXPECT_NE(master->GetPrompt()->GetText().Find("0.10 <= ZETA <= 1000.00"), -1)
        << master->GetPrompt()->GetText().str();
    // its twin at the end of the free range calculates
    TypeHere(page, 1219, "0,1");
    CalculateWithKeys(app, master);
    EXPECT_TRUE(doc.IsCalculated());
    EXPECT_DOUBLE_EQ(first.m_Zeta1.GetValue(), 0.1);
}

// F6 in the type field of a valve entered freely, with no valve type in the tables: it says
// that there are none, and the valve keeps its name and ζ; F6 again leaves both as they are,
// and Ctrl+E from the page calculates.
TEST(VerdictsFollowTheInput, F6TwiceOnAFreeValveWithoutTypesKeepsItAndCtrlECalculates) {
    ProgramFolder folder;
    const std::string path = SaveProjectWithFreeValves(folder);
    ASSERT_FALSE(path.empty());
    ASSERT_FALSE(HasFailure());

    Program app(std::vector<std::string>{path});
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    COrvMasterDLG *master = nullptr;
    orvui::CDlgAbluftventil *page = FirstValvePage(app, &master);
    ASSERT_NE(page, nullptr);
    auto *combo = dynamic_cast<CMyComboBox *>(GetDlgItem(page, 1215));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->GetCompanionEdit(), nullptr);
    // a name typed for the valve, then Alt+1 and F6, F6
    TypeHere(page, combo->GetCompanionId(), "Eigenbau 100");
    TypeHere(page, 1218, "40");
    folder.recorder.boxes.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    Pump();
    ASSERT_EQ(QApplication::focusWidget(), combo->GetCompanionEdit());
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        Pump();
        EXPECT_EQ(folder.recorder.boxes.size(), static_cast<size_t>(press));
        if (!folder.recorder.boxes.empty()) {
            EXPECT_NE(folder.recorder.boxes.back().text.Find("keine Typen von Abluftventilen"), -1)
                << folder.recorder.boxes.back().text.str();
        }
        EXPECT_TRUE(combo->GetCompanionEdit()->isVisible());
        EXPECT_FALSE(combo->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), combo->GetCompanionEdit());
        EXPECT_EQ(combo->GetCompanionEdit()->text(), QStringLiteral("Eigenbau 100"));
        auto *zeta = dynamic_cast<QLineEdit *>(GetDlgItem(page, 1219));
        ASSERT_NE(zeta, nullptr);
        EXPECT_TRUE(zeta->text() == "2.5" || zeta->text() == "2,5") << zeta->text().toStdString();
    }
    folder.recorder.boxes.clear();
    CalculateWithKeys(app, master);
    ASSERT_TRUE(doc.IsCalculated()) << (folder.recorder.boxes.empty() ? ""
                                                                      : folder.recorder.boxes[0].text.str());
    const CAbluftVentil &first = doc.Schorn().GetAt(0)->m_AbluftVentile;
    EXPECT_EQ(first.m_Typ1.GetValue(), CString("Eigenbau 100"));
    EXPECT_DOUBLE_EQ(first.m_Zeta1.GetValue(), 2.5);
    EXPECT_EQ(first.m_nAusListe1, 0);
}

// With valve types in the tables a valve of the list that has no type is at fault in its type:
// the input check opens the valve's own page with the type list marked, the keys in it and the
// list's message shown, and leaves the section's other pages unmarked.
TEST(VerdictsFollowTheInput, AValveWithoutATypeOfTheListIsNamedOnItsOwnPage) {
    ProgramFolder folder;
    const std::filesystem::path data = folder.File("data");
    std::filesystem::copy(ORV_DATA_BUILD_DIR, data, std::filesystem::copy_options::recursive);
    theApp.WriteProfileString("Datenbank", "Pfad", data.string().c_str());
    ResetDatabaseFolderCache();
    Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(app.ok);
    orvtest::AddValveType("Ventil Alpha 100", "0.8;2.5#0.125");
    orvtest::AddValveType("Ventil Beta 125", "1.5;4.0");
    theDatenbank.SONST->Data().reindex();
    COrvalinDoc &doc = *app.Doc();
    COrvMasterDLG *master = nullptr;
    int rows = 0;
    ChooseValvesInEveryOccupancy(app, &master, &rows);
    if (HasFatalFailure())
        return;
    // the valves were never given a type: the first Ctrl+E takes the pages over and finds them
    // without one; the second comes from the page it opened
    for (int press = 0; press < 2; ++press) {
        folder.recorder.boxes.clear();
        CalculateWithKeys(app, master);
        EXPECT_FALSE(doc.IsCalculated());
        ASSERT_FALSE(folder.recorder.boxes.empty()) << press;
        EXPECT_EQ(folder.recorder.boxes[0].text, CString("Eingabe fehlerhaft oder unvollständig."));
        orvui::CDlgAbluftventil *page = ShownValvePage(master);
        ASSERT_NE(page, nullptr) << press;
        auto *combo = dynamic_cast<CMyComboBox *>(GetDlgItem(page, 1215));
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isVisible());
        EXPECT_EQ(combo->currentIndex(), -1);
        ASSERT_FALSE(page->GetErrorList().empty());
        EXPECT_EQ(page->GetErrorList().front(), 1215);
        EXPECT_EQ(page->window()->focusWidget(), combo);
        ASSERT_NE(master->GetPrompt(), nullptr);
        EXPECT_NE(master->GetPrompt()->GetText().Find("Abluftventil 1: Es ist kein Typ der Liste gewählt"),
                  -1)
            << master->GetPrompt()->GetText().str();
        for (orvui::COrvDialog *other : master->Pages()) {
            if (other == page)
                continue;
            EXPECT_TRUE(other->GetErrorList().empty() ||
                        other->GetErrorList() == std::vector<int>{kFieldOnPartPage})
                << other->metaObject()->className();
        }
    }
    // a type chosen by the keys: the valve has its range, ζ and diameter
    orvui::CDlgAbluftventil *page = ShownValvePage(master);
    ASSERT_NE(page, nullptr);
    auto *combo = dynamic_cast<CMyComboBox *>(GetDlgItem(page, 1215));
    QTest::keyClick(combo, Qt::Key_Down);
    Pump();
    EXPECT_EQ(page->GetValves().m_Typ1.GetValue(), CString("Ventil Alpha 100"));
    EXPECT_DOUBLE_EQ(page->GetValves().m_Zeta1.GetValue(), 0.8);
    EXPECT_EQ(page->CheckValues(), 1);
}

} // namespace VerdictsFollowTheInputTest

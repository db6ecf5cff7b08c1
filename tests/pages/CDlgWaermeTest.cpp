// The heat-generator page in the master dialog, on a project built in code with a small
// heat-generator table and manufacturer list.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <vector>

#include "../dbdialogs/DbDialogTestSupport.h"
#include "PageTestSupport.h"
#include "dbdialogs/CComboWrzTyp.h"
#include "dbdialogs/CdlgWrzSuche.h"
#include "diagrams/CWndDiagKennlinie_PW.h"
#include "diagrams/CWndDiagKennlinie_TW.h"
#include "model/CAufBauE.h"
#include "pages/CDlgMirel.h"
#include "pages/CDlgWaerme.h"
#include "pages/CDlgWaermeM.h"
#include "pages/CDlgWrzDbInfo.h"
#include "pages/CDlgWrzKennlinien.h"
#include "pages/CDlgWrzWahl.h"
#include "pages/CWaermeDbActions.h"
#include "resources/StringTable.h"
#include "results/CDlgCalcMassenstrom.h"
#include "settings/ProgramFolders.h"
#include "support/TestSupport.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQBitmapButton.h"
#include "uilib/CVRQSmallDialogs.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CHerstellTable.h"
#include "values/CWaermeDBTable.h"

using namespace orvtest;

namespace {

// Manufacturers by fuel code and a few appliances: one with part load, one without output,
// one of another fuel and one open fireplace (with an opening) beside a stove without one.
void AddAppliances() {
    // BRST holds the fuel numbers a manufacturer serves, each as two digits and a semicolon, so
    // "06;11;" means fuels 6 and 11. VONWAS decides whether the row belongs to the heat
    // generators: "Schornstein KG" serves fuel 6 too, but with VONWAS 2 it must stay out of the
    // page's manufacturer list.
    CHerstellTable &h = *theDatenbank.HERSTELL;
    AddRecord(h, {{"HERSTELLER", "Kessel AG"}, {"VONWAS", "1"}, {"BRST", "06;"}});
    AddRecord(h, {{"HERSTELLER", "Gas GmbH"}, {"VONWAS", "1"}, {"BRST", "00;01;"}});
    AddRecord(h, {{"HERSTELLER", "Ofenbau"}, {"VONWAS", "1"}, {"BRST", "06;11;"}});
    AddRecord(h, {{"HERSTELLER", "Schornstein KG"}, {"VONWAS", "2"}, {"BRST", "06;"}});
    h.Data().reindex();
    CWaermeDBTable &w = *theDatenbank.WAERMEDB;
    // The order of these rows matters. K 24 has to be record 1, because later tests compare the
    // page's record numbers with 1 and expect the first newly saved appliance to become record 6.
    AddRecord(w, {{"HERSTELLER", "Kessel AG"},
                  {"TYP", "K 24"},
                  {"BRST", "6"},
                  {"QN", "24"},
                  {"QN_TL", "8"},
                  {"TLFLAG", "1"},
                  {"ETA", "92"},
                  {"CO2", "12"},
                  {"M", "0.0123"},
                  {"TW", "140"},
                  {"PW", "5"},
                  {"M_TL", "0.0045"},
                  {"TW_TL", "95"},
                  {"PW_TL", "3"},
                  {"ETA_TL", "90"},
                  {"CO2_TL", "10"},
                  {"DHW", "0.13"},
                  {"BETA", "1.2"},
                  {"BAUJAHR", "2004"}});
    // This row and the next are the counterexamples for the type list of fuel 6: the same maker,
    // but once without output and once with another fuel. If either shows up beside K 24, the
    // filter has changed.
    AddRecord(w, {{"HERSTELLER", "Kessel AG"}, {"TYP", "Ohne Leistung"}, {"BRST", "6"}, {"QN", "0"}});
    AddRecord(w, {{"HERSTELLER", "Kessel AG"}, {"TYP", "Gaskessel"}, {"BRST", "0"}, {"QN", "20"}});
    // It has no output but an opening of 0.8 by 0.5, so the open-fireplace page lists it. "Ofen 8"
    // below is the reverse, with an output of 8 and no opening.
    AddRecord(w, {{"HERSTELLER", "Ofenbau"},
                  {"TYP", "Kamin 80"},
                  {"BRST", "11"},
                  {"QN", "0"},
                  {"FEU_BR", "0.8"},
                  {"FEU_H", "0.5"}});
    AddRecord(w, {{"HERSTELLER", "Ofenbau"}, {"TYP", "Ofen 8"}, {"BRST", "11"}, {"QN", "8"}});
    // The index is rebuilt once after the last row, so that lookups through it find every
    // appliance added above.
    w.Data().reindex();
}

// Settings of every test: the database reminder off unless a test turns it on.
std::string Ini(const std::string &extra = {}) {
    // The extra text lands after the [Datenbank] entries, so it has to begin with its own section
    // header, or its keys would be read as part of [Datenbank].
    return "[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n" + extra;
}

// The tests use 0 for an ordinary appliance, 1 for an open fireplace and 2 for an exhaust-air
// system. The kind also selects the fuel table, so the same fuel index can mean different fuels in
// two tests.
void Kind(COrvalinDoc &doc, int kind) {
    doc.AufBauE().m_ArtFeuerstaette.SetValue(kind);
}

// It is listed as the first base of the test classes on purpose. Bases are destroyed in reverse
// order, so the fuel table is cleared after PageTest has gone, and nothing in the project or its
// pages can look up a fuel in an empty table.
struct FuelTableGuard {
    ~FuelTableGuard() { ClearFuelTable(); }
};

// A project of one appliance of the kind, with the fuel table of that kind loaded as the
// program loads it at its start, and with the small tables when asked.
class WaermeTest : public FuelTableGuard, public PageTest {
public:
    // The caller's extra preparation runs last in the setup function, after the fuel table and the
    // small tables are loaded. It may therefore use FindFuelIndex, add more records or overwrite
    // appliance values.
    explicit WaermeTest(const std::string &ini, int kind = 0, bool appliances = false,
                        const std::function<void(COrvalinDoc &)> &more = {})
        : PageTest(ini, [kind, appliances, more](COrvalinDoc &doc) {
              // Kind and fuel table must agree: fuels are stored in the appliance as an index into
              // the loaded table, not as a fuel number.
              Kind(doc, kind);
              theDatenbank.BRST->LoadFuelTable(kind);
              if (appliances)
                  AddAppliances();
              if (more)
                  more(doc);
          }) {}
};

// The result of GetAtOrNull is dereferenced without a test, so the project must hold at least one
// appliance.
CWaerme &Appliance(COrvalinDoc &doc) {
    return *doc.Waerme().GetAtOrNull(0);
}

// A failure here is recorded with EXPECT, because gtest's ASSERT macros need a function returning
// void. The caller gets the null pointer and has to stop with its own ASSERT_NE.
orvui::CDlgWaerme *OpenAppliance(WaermeTest &t) {
    auto *page = t.host->Open<orvui::CDlgWaerme>(&Appliance(t.doc));
    EXPECT_NE(page, nullptr) << "the appliance is not shown on its page";
    return page;
}

QStringList Entries(QComboBox *combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Qt emits activated when a user picks an entry, not when code sets the index. Setting the index
// alone would change the display without the page reacting, so the signal is sent by hand and the
// pending events are processed.
void Choose(QComboBox *combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    Pump();
}

} // namespace

// The fuel column is an index into the table of kind 0: index 4 is fuel number 6, which Kessel AG
// and Ofenbau serve. At index 1 Gas GmbH is the one maker listed, but has no appliance in the
// table, so its type list is empty. In the last case no default maker is set, so the list is
// filled but nothing is chosen.
TEST(CDlgWaerme, NewApplianceOpensWithThePresetFuelManufacturerAndItsTypes) {
    const struct {
        const char *settings;
        int fuel;
        QStringList manufacturers;
        QString manufacturer;
        QStringList types;
    } kCases[] = {
        {"[WRZ]\r\nBrst=4\r\nDefault=Kessel AG\r\n", 4, {"Kessel AG", "Ofenbau"}, "Kessel AG", {"K 24"}},
        {"[WRZ]\r\nDefault=Gas GmbH\r\n", 1, {"Gas GmbH"}, "Gas GmbH", {}},
        {"", 1, {"Gas GmbH"}, "", {}},
    };
    for (const auto &k : kCases) {
        SCOPED_TRACE(k.settings);
        WaermeTest t(Ini(k.settings), 0, true);
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Item<QComboBox>(page, 123)->currentIndex(), k.fuel);
        EXPECT_EQ(page->GetWaerme().m_Brst.GetValue(), k.fuel);
        EXPECT_EQ(Entries(page->ManufacturerCombo()), k.manufacturers);
        EXPECT_EQ(page->ManufacturerCombo()->currentText(), k.manufacturer);
        // no entry without output, none of another fuel
        EXPECT_EQ(Entries(page->TypeCombo()), k.types);
    }
}

// Follows one record through its whole way: from the type list into the page's working copy, from
// there to the controls, and on leaving the page into the project's appliance. The working copy
// and the stored appliance are separate objects, which is why the values are looked at in both.
TEST(CDlgWaerme, ChoosingATypeTakesTheRecordAndTheDroppedListShowsItsData) {
    WaermeTest t(Ini("[WRZ]\r\nBrst=4\r\nDefault=Kessel AG\r\n"), 0, true);
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CComboWrzTyp *types = page->TypeCombo();
    ASSERT_EQ(types->count(), 1);
    // The list has a single entry, which may already be current. The activated signal sent by
    // Choose makes the page take the record.
    Choose(types, 0);
    CWaerme &copy = page->GetWaerme();
    EXPECT_EQ(copy.m_Typ.GetValue(), "K 24");
    EXPECT_DOUBLE_EQ(copy.m_Qn.GetValue(), 24.0);
    EXPECT_EQ(copy.m_Teillast.GetValue(), 1);
    // Both numbers are 1 because K 24 was the first record added to the appliance table.
    EXPECT_EQ(page->Actions().m_LastRecordNo, 1);
    EXPECT_EQ(page->Actions().m_SelectedTypeRecord, 1);
    EXPECT_NE(copy.GetOwnerStatus(), VRQ_UNGEPRUEFT) << "a taken record is checked at once";
    EXPECT_TRUE(Item<QCheckBox>(page, 128)->isChecked());
    EXPECT_TRUE(Enabled(page, 124));
    EXPECT_EQ(TextOf(page, 1035), "24");

    // the dropped list shows the info window beside it, without the focus
    Focus(types);
    types->showPopup();
    Pump();
    // Making a row current in the popup's view stands in for moving along the dropped list with
    // the mouse or arrow keys. The info window shows the data of that row although nothing has
    // been chosen yet.
    types->view()->setCurrentIndex(types->model()->index(0, 0));
    Pump();
    ASSERT_NE(types->InfoWindow(), nullptr);
    EXPECT_TRUE(types->InfoWindow()->isVisible());
    EXPECT_EQ(types->InfoWindow()->TextOf(CDlgWrzInfo::IDC_QN), "24");
    {
        // the page with the dropped list and the info window where they stand on the screen
        QWidget *master = t.host->master.get();
        const QPoint origin = master->mapToGlobal(QPoint(0, 0));
        const std::vector<QWidget *> windows = {types->view()->window(), types->InfoWindow()};
        // The picture has to hold three separate windows, so their rectangles are united in the
        // master's coordinates. If the info window began 50 pixels left of the master, the united
        // rectangle would start at x = -50 and the master would be drawn at x = 50.
        QRect all(QPoint(0, 0), master->size());
        for (QWidget *w : windows)
            all |= QRect(w->mapToGlobal(QPoint(0, 0)) - origin, w->size());
        QPixmap picture(all.size());
        picture.fill(Qt::darkGray);
        QPainter p(&picture);
        p.drawPixmap(-all.topLeft(), master->grab());
        // The popup and info window are painted after the master so that they cover it as they do
        // on the screen.
        for (QWidget *w : windows)
            p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - origin - all.topLeft(), w->grab());
        p.end();
        ASSERT_TRUE(picture.save(QString::fromStdString((ArtifactDir() / "CDlgWaerme-single.png").string())));
    }
    types->hidePopup();
    Pump();
    EXPECT_FALSE(types->InfoWindow()->isVisible());

    // leaving the page: the appliance takes the checked copy with its outlet's area
    EXPECT_EQ(page->CheckValues(), 1) << page->GetErrorText().str();
    // The forward button leaves the page, and this is the step that moves the checked working copy
    // into the project. Before it the stored appliance need not have any of the chosen values.
    t.host->Press(1);
    CWaerme &w = Appliance(t.doc);
    EXPECT_EQ(w.m_Typ.GetValue(), "K 24");
    EXPECT_EQ(w.GetOwnerStatus(), VRQ_OK);
    // The outlet diameter of the record is 0.13 m, so the area is 3.14159265 * 0.0169 / 4, about
    // 0.01327 square metres.
    EXPECT_NEAR(w.m_AStutzen.GetValue(), 3.14159265 * 0.13 * 0.13 / 4, 1e-9);
}

// F6 does something different on each field: on the output it steps through three quantities, on
// the draught it changes between draught and overpressure, and on CO2 and efficiency it changes to
// the related quantity. An exhaust-air system has no output, so its cycle runs 1, 2, 1 where an
// ordinary appliance goes 1, 2, 0.
TEST(CDlgWaerme, F6CyclesTheVolumeFlowAndTurnsDraughtIntoOverpressure) {
    const struct {
        int kind;
        std::vector<std::pair<int, const char *>> steps; // volume-flow mode and label after each F6
    } kCases[] = {
        {0, {{1, "Normvolume&nstrom"}, {2, "Betriebsvolume&nstrom"}, {0, "&Nennwärmeleistung"}}},
        {2, {{1, "Normvolume&nstrom"}, {2, "Betriebsvolume&nstrom"}, {1, "Normvolume&nstrom"}}},
    };
    for (const auto &k : kCases) {
        SCOPED_TRACE(k.kind);
        WaermeTest t(Ini(), k.kind);
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        CWaerme &copy = page->GetWaerme();
        if (k.kind == 2) {
            // an exhaust-air system has no CO2
            EXPECT_FALSE(Visible(page, 101));
            // The exhaust-air case is put back to mode 0 so that its first F6 leads to mode 1 like
            // the other case. Writing the member does not touch the controls, so ApplyFieldSwitch
            // has to bring the field into line with it.
            copy.m_VolFlag = 0;
            page->ApplyFieldSwitch(1035);
        }
        for (const auto &[mode, label] : k.steps) {
            PressKey(page, 1035, Qt::Key_F6);
            EXPECT_EQ(copy.m_VolFlag, mode);
            EXPECT_EQ(TextOf(page, 1036), QString::fromUtf8(label));
            // the efficiency row belongs to the output only
            EXPECT_EQ(Visible(page, 103), mode == 0);
        }
    }
    WaermeTest t(Ini());
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    TypeInto(page, 113, "10");
    EXPECT_DOUBLE_EQ(copy.m_Pw.GetValue(), 10.0);
    // Draught and overpressure are the same pressure seen from opposite sides, so the switch
    // reverses the sign: 10 Pa of draught becomes an overpressure of -10 Pa, and a second F6 must
    // give exactly 10 again.
    PressKey(page, 113, Qt::Key_F6);
    EXPECT_EQ(copy.m_PwuFlag, 1);
    EXPECT_DOUBLE_EQ(copy.m_Pwo.GetValue(), -10.0);
    EXPECT_EQ(TextOf(page, 113), "-10");
    EXPECT_EQ(TextOf(page, 1046), QString::fromUtf8("&Überdruck"));
    EXPECT_EQ(TextOf(page, 1772), QString::fromUtf8("min. zulässiger Überdruck"));
    PressKey(page, 113, Qt::Key_F6);
    EXPECT_EQ(copy.m_PwuFlag, 0);
    EXPECT_DOUBLE_EQ(copy.m_Pw.GetValue(), 10.0);
    EXPECT_EQ(TextOf(page, 1046), QString::fromUtf8("&Förderdruck"));
    // CO2 and O2, efficiency and firing heat input
    PressKey(page, 101, Qt::Key_F6);
    EXPECT_EQ(copy.m_VolO2, 1);
    EXPECT_EQ(TextOf(page, 1038), QString::fromUtf8("Volumenkonzentration O&2"));
    PressKey(page, 103, Qt::Key_F6);
    EXPECT_EQ(copy.m_QfFlag, 1);
    EXPECT_EQ(TextOf(page, 1037), QString::fromUtf8("Feuerungs&wärmeleistung"));
}

// Walks the part-load box through on, off and on again. The first time there is no part-load
// output and a proposal is made; the second time an output is present and must not be overwritten.
// The box for the setting value depends on part load and is cleared with it.
TEST(CDlgWaerme, PartLoadOnProposesValuesOffClearsTheSettingValue) {
    WaermeTest t(Ini());
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    TypeInto(page, 1035, "30");
    ASSERT_DOUBLE_EQ(copy.m_Qn.GetValue(), 30.0);
    // the full-load values a proposal of part load starts from
    copy.m_M.SetValue(0.015);
    copy.m_CO2.SetValue(12.0);
    copy.m_Eta.SetValue(92.0);
    ASSERT_DOUBLE_EQ(copy.m_Qn_TL.GetValue(), 0.0);
    EXPECT_FALSE(Enabled(page, 124));
    EXPECT_FALSE(Enabled(page, 1324));
    // Clicking the box, in contrast to setting its state from code, goes the same way as a user's
    // click and so runs the page's reaction.
    Item<QCheckBox>(page, 128)->click();
    Pump();
    EXPECT_EQ(copy.m_Teillast.GetValue(), 1);
    // The size of the proposal is not fixed here, just its range: above 0 and below the full load
    // of 30 kW.
    EXPECT_GT(copy.m_Qn_TL.GetValue(), 0.0) << "part-load values are proposed";
    EXPECT_LT(copy.m_Qn_TL.GetValue(), 30.0);
    EXPECT_TRUE(Enabled(page, 124));
    EXPECT_TRUE(Enabled(page, 1324));
    auto *setting = Item<CParsedEdit>(page, 130);
    EXPECT_TRUE(setting->isReadOnly());
    // The box for the setting value became usable with part load. Ticking it is what unlocks field
    // 130, which was read-only until then.
    Item<QCheckBox>(page, 1324)->click();
    Pump();
    EXPECT_EQ(copy.m_Einstellwert.GetValue(), 1);
    EXPECT_FALSE(setting->isReadOnly());
    // an entered part load is kept when part load is switched on again
    Item<QCheckBox>(page, 128)->click();
    Pump();
    EXPECT_EQ(copy.m_Teillast.GetValue(), 0);
    EXPECT_EQ(copy.m_Einstellwert.GetValue(), 0);
    EXPECT_FALSE(Item<QCheckBox>(page, 1324)->isChecked());
    EXPECT_TRUE(setting->isReadOnly());
    // Entered while part load is off. Any value other than 0 counts as present, so switching on
    // again has to leave 12.5 alone instead of proposing a new one.
    copy.m_Qn_TL.SetValue(12.5);
    Item<QCheckBox>(page, 128)->click();
    Pump();
    EXPECT_DOUBLE_EQ(copy.m_Qn_TL.GetValue(), 12.5);
}

// Field 120 is one edit that writes to different members according to the outlet shape. Text typed
// for one shape must not end up in the member of another, so each case types its own number and
// reads it back through a pointer to the expected member.
TEST(CDlgWaerme, OutletShapesBindTheirFields) {
    WaermeTest t(Ini());
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    auto *shape = Item<QComboBox>(page, 121);
    // The shape codes are 0 for round, 1 for square and 2 for rectangular. Square and rectangular
    // share m_L1, round uses m_Dhw, and the second side is shown for the rectangle alone.
    const struct {
        int shape;
        const char *label;
        bool second;
        CWDouble CWaerme::*bound;
        double typed;
    } kCases[] = {
        {2, "lichte Weite &1", true, &CWaerme::m_L1, 0.21},
        {1, "lichte We&ite", false, &CWaerme::m_L1, 0.18},
        {0, "&Durchmesser (1)", false, &CWaerme::m_Dhw, 0.15},
    };
    for (const auto &k : kCases) {
        SCOPED_TRACE(k.shape);
        Choose(shape, k.shape);
        EXPECT_EQ(copy.m_QForm.GetValue(), k.shape);
        EXPECT_EQ(TextOf(page, 125), QString::fromUtf8(k.label));
        EXPECT_EQ(Visible(page, 122), k.second);
        EXPECT_EQ(Visible(page, 126), k.second);
        TypeInto(page, 120, QString::number(k.typed));
        EXPECT_DOUBLE_EQ((copy.*k.bound).GetValue(), k.typed);
    }
    // The last case left the round shape, which hides field 122, so the rectangle is chosen again
    // before its second side is typed.
    Choose(shape, 2);
    TypeInto(page, 122, "0.3");
    EXPECT_DOUBLE_EQ(copy.m_L2.GetValue(), 0.3);
    // the air connection shows its diameter
    EXPECT_FALSE(Visible(page, 136));
    Choose(Item<QComboBox>(page, 1216), 1);
    EXPECT_EQ(copy.m_LuftAnschluss.GetValue(), 1);
    EXPECT_TRUE(Visible(page, 136));
}

// With kind 1 the page asks for the width and height of the opening instead of output and
// efficiency, offers no part load, and filters the types by opening instead of by output. The fuel
// table is another one as well, so the indexes differ from those of the other tests: 3 is the
// preset, 1 is fuel 11.
TEST(CDlgWaerme, AnOpenFireplaceEntersItsOpeningAndListsOnlyTypesWithOne) {
    WaermeTest t(Ini("[WRZ]\r\nDefault=Ofenbau\r\n"), 1, true);
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    EXPECT_EQ(copy.m_Brst.GetValue(), 3);
    EXPECT_EQ(Item<QComboBox>(page, 123)->currentIndex(), 3);
    EXPECT_FALSE(Enabled(page, 128));
    EXPECT_FALSE(Enabled(page, 1324));
    EXPECT_EQ(TextOf(page, 1036), QString::fromUtf8("Feuerraumöffnung - Bre&ite"));
    EXPECT_EQ(TextOf(page, 1037), QString::fromUtf8("- H&öhe"));
    EXPECT_FALSE(Visible(page, 1035));
    EXPECT_FALSE(Visible(page, 103));
    EXPECT_TRUE(Visible(page, 1044));
    EXPECT_TRUE(Visible(page, 104));
    TypeInto(page, 1044, "0.9");
    EXPECT_DOUBLE_EQ(copy.m_FeuBr.GetValue(), 0.9);
    SavePicture(*t.host->master, "CDlgWaerme-fireplace");
    // wood (fuel 11): of the two stoves only the one with an opening
    Choose(Item<QComboBox>(page, 123), 1);
    // The index is translated back to the fuel number, so the test fails here and not at the lists
    // below if the order of the fuel table changes.
    EXPECT_EQ(GetFuelRecord(copy.m_Brst.GetValue()).nBrstNr, 11);
    ASSERT_EQ(Entries(page->ManufacturerCombo()), QStringList{"Ofenbau"});
    EXPECT_EQ(Entries(page->TypeCombo()), QStringList{"Kamin 80"});
    // a fuel its manufacturer has nothing for leaves no type to choose
    Choose(Item<QComboBox>(page, 123), 0);
    EXPECT_EQ(Entries(page->ManufacturerCombo()), QStringList{"Gas GmbH"});
    EXPECT_TRUE(Entries(page->TypeCombo()).isEmpty());
}

// The age counts from the first day of the month in the database state, since the state has no
// day. Seen from 24 April 2013, 2012/01 is 366 + 31 + 28 + 31 + 23 = 479 days old, and 2012/04 is
// 365 + 23 = 388. A state that cannot be read gives -1.
TEST(CDlgWaerme, DatabaseAgeInWholeDaysFromTheFirstOfTheMonth) {
    std::tm day{};
    day.tm_year = 2013 - 1900;
    day.tm_mon = 3;
    day.tm_mday = 24;
    day.tm_hour = 12;
    // mktime works out for itself whether daylight saving time applies. Together with the hour of
    // noon this keeps a shift of one hour between winter and summer from changing the number of
    // whole days.
    day.tm_isdst = -1;
    const std::time_t now = std::mktime(&day);
    // The last four states are malformed in different ways: no month, a year before 1900, a month
    // above 12 and a month of 0.
    const struct {
        const char *state;
        long days;
    } kCases[] = {{"2012/01", 479}, {"2012/04", 388}, {"2013/04", 23}, {"2012", -1},
                  {"1899/05", -1},  {"2012/13", -1},  {"2012/0", -1}};
    for (const auto &k : kCases)
        EXPECT_EQ(orvui::CDlgWaerme::DatabaseAgeDays(k.state, now), k.days) << k.state;

    // the page reminds of a database older than 399 days once per visit: when it opens, not
    // again when it is left
    const auto savedNow = orvui::CDlgWaerme::s_Now;
    // The clock and the reminder are static members shared by all pages of this class, so their
    // values are kept here before the test puts its own functions in their place.
    const auto savedShow = orvui::CDlgWaerme::s_ShowDatabaseState;
    int shown = 0;
    orvui::CDlgWaerme::s_Now = [now] { return now; };
    orvui::CDlgWaerme::s_ShowDatabaseState = [&shown](QWidget *) { ++shown; };
    // The two states lie on either side of the limit of 399 days: 479 brings one reminder, 388
    // none.
    for (const auto &[state, reminders] : {std::pair{"2012/01", 1}, std::pair{"2012/04", 0}}) {
        SCOPED_TRACE(state);
        shown = 0;
        WaermeTest t(std::string("[Global]\r\n[Datenbank]\r\nAnzeige_W=0\r\nStand_W=") + state + "\r\n", 0,
                     true);
        ASSERT_NE(OpenAppliance(t), nullptr);
        // Leaving the page is part of the check. The count is compared afterwards, so a second
        // reminder on the way out would give 2 instead of 1.
        t.host->Press(1);
        EXPECT_EQ(shown, reminders);
    }
    // switched off, nothing
    shown = 0;
    {
        WaermeTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\nStand_W=2012/01\r\n", 0, true);
        ASSERT_NE(OpenAppliance(t), nullptr);
        EXPECT_EQ(shown, 0);
    }
    // an empty heat-generator table has no state to remind of
    {
        WaermeTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=0\r\nStand_W=2012/01\r\n");
        ASSERT_NE(OpenAppliance(t), nullptr);
        t.host->Press(1);
        EXPECT_EQ(shown, 0);
    }
    orvui::CDlgWaerme::s_Now = savedNow;
    orvui::CDlgWaerme::s_ShowDatabaseState = savedShow;
}

TEST(CDlgWaerme, TheSteamCalculatorButtonComesWithItsSetting) {
    for (const auto &[settings, shown] : {std::pair{"[WRZ]\r\nCalcM=1\r\n", true}, std::pair{"", false}}) {
        WaermeTest t(Ini(settings));
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Visible(page, 1750), shown) << settings;
    }
}

namespace {

// These four appear and disappear together, depending on whether the user accepted the liability
// text. The import buttons 1734 and 1735 are not among them, as they work without the database.
const int kDatabaseButtons[] = {1645, 1238, 1239, 1757};

// Fails on (and closes) any modal dialog that comes while it lives.
struct NoModalExpected {
    // A modal dialog runs its own event loop and would keep the test waiting for good. Timers
    // still fire inside that loop, so the dialog can be reported and closed from here, and the
    // test goes on.
    NoModalExpected() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
                modal->close();
            }
        });
        // Polls every 20 ms until the object goes out of scope. A dialog is noticed at a tick, so
        // one that opens and closes between two ticks goes unseen.
        timer.start(20);
    }
    QTimer timer;
};

// Live records of WAERMEDB: manufacturer/type/output/HAND.
std::vector<std::string> WaermeRecords() {
    // Gives the table's contents as plain text such as "Neubau GmbH/NB 30/30/T", so that a whole
    // state of the database can be compared in one line. Reading moves the table's current record,
    // which therefore stands somewhere else afterwards.
    std::vector<std::string> out;
    CWaermeDBTable &t = *theDatenbank.WAERMEDB;
    Data4 &d = t.Data();
    // Record numbers start at 1, and recCount also counts records that are marked deleted but not
    // yet packed. Without the test of deleted() a replaced appliance would show up beside its
    // successor.
    for (long r = 1; r <= d.recCount(); ++r)
        if (d.go(r) == r4success && !d.deleted())
            out.push_back(ReadFieldTrimmed(t.HERSTELLER).str() + "/" + ReadFieldTrimmed(t.TYP).str() + "/" +
                          std::to_string(t.QN.getInt()) + "/" + ReadFieldTrimmed(t.HAND).str());
    return out;
}

// Another object of the tree chosen: the appliance's pages are destroyed.
void LeaveAppliance(WaermeTest &t) {
    // Work the page puts off until it closes, such as packing the table, happens in here. A page
    // pointer fetched earlier is dangling after this call, so the caller has to open the appliance
    // again to get a new one.
    QTreeWidget *tree = t.host->master->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) != &Appliance(t.doc)) {
            tree->setCurrentItem(tree->topLevelItem(i));
            Pump();
            return;
        }
    ADD_FAILURE() << "no other object in the tree";
}

} // namespace

// Haftung keeps the user's answer in the settings: 0 means not answered yet, and a refusal is
// stored as 2. The stored value is what keeps the question from coming again, so the second
// opening is made with the same project and settings.
TEST(CDlgWaerme, ARefusedLiabilityTextLeavesThePageWithoutDatabaseButtonsForGood) {
    {
        WaermeTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n[WRZ]\r\nHaftung=0\r\n", 0, true);
        int asked = 0;
        // Registered before the page is opened, because the question comes up while the page opens
        // and OpenAppliance does not return until it has been answered.
        OnNextModal<CDlgWrzDbInfo>([&asked](CDlgWrzDbInfo *dlg) {
            ++asked;
            SendMessage(dlg, WM_COMMAND, CDlgWrzDbInfo::IDC_ABLEHNEN, 0);
        });
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(theApp.GetProfileInt("WRZ", "Haftung", 0), 2);
        // Written as a function because it runs on two different page objects: the first one is
        // destroyed before the second opening.
        auto check = [](orvui::CDlgWaerme *p) {
            for (int id : kDatabaseButtons)
                EXPECT_FALSE(Visible(p, id)) << id;
            EXPECT_EQ(p->GetWaerme().m_DBGeprueft, 0) << "the names are free entries";
            EXPECT_FALSE(p->ManufacturerCombo()->IsListShown());
            EXPECT_FALSE(p->TypeCombo()->IsListShown());
            // the imports still fill the page
            EXPECT_TRUE(Visible(p, 1734));
            EXPECT_TRUE(Visible(p, 1735));
        };
        check(page);
        // the next opening asks no more and stays without the database
        LeaveAppliance(t);
        {
            // Limited to its own block, so that it watches just the second opening and its timer
            // is gone before the checks that follow.
            NoModalExpected none;
            page = OpenAppliance(t);
        }
        ASSERT_NE(page, nullptr);
        check(page);
    }
    // accepted: the four buttons are there and usable
    WaermeTest accepted(Ini(), 0, true);
    orvui::CDlgWaerme *page = OpenAppliance(accepted);
    ASSERT_NE(page, nullptr);
    for (int id : kDatabaseButtons) {
        EXPECT_TRUE(Visible(page, id)) << id;
        EXPECT_TRUE(Enabled(page, id)) << id;
    }
}

// The search dialog works on its own fuel and maker fields. The page must follow the appliance
// found there and not the other way round, so the search deliberately leads to a fuel other than
// the one the page starts with.
TEST(CDlgWaerme, TheSearchButtonTakesTheChosenApplianceIntoThePage) {
    WaermeTest t(Ini(), 0, true);
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    const int oil = FindFuelIndex(6);
    // If the page already stood on oil, the later checks of fuel and manufacturer list would pass
    // without the search having changed anything.
    ASSERT_NE(copy.m_Brst.GetValue(), oil) << "the page starts with another fuel";
    bool searched = false;
    // The handler runs inside the dialog's event loop, in the middle of the click on the search
    // button. All it captures by reference lives longer than that click.
    OnNextModal<CdlgWrzSuche>([&searched, &copy, &t](CdlgWrzSuche *dlg) {
        searched = true;
        EXPECT_EQ(dlg->m_nPresetFuel, copy.Brennstoff().nBrstNr) << "the page's fuel is preset";
        // The search dialog keeps the fuel number as item data, whereas the page's fuel list works
        // with table indexes. That is why 6 is looked up here and the index oil is compared
        // afterwards.
        dlg->m_pFuel->setCurrentIndex(dlg->m_pFuel->findData(6));
        dlg->m_pHersteller->setCurrentIndex(dlg->m_pHersteller->findText("Kessel AG"));
        dlg->OnSearch();
        // Looks through every column for the type name, so the test does not depend on the order
        // of the result columns.
        for (int i = 0; i < dlg->m_pList->topLevelItemCount(); ++i)
            for (int c = 0; c < dlg->m_pList->columnCount(); ++c)
                if (dlg->m_pList->topLevelItem(i)->text(c) == "K 24")
                    dlg->m_pList->setCurrentItem(dlg->m_pList->topLevelItem(i));
        EXPECT_NE(dlg->m_pList->currentItem(), nullptr)
            << "the appliance is found; rows " << dlg->m_pList->topLevelItemCount() << " "
            << (t.dialogs.Messages().empty() ? "" : t.dialogs.Messages().back().str());
        // The dialog has to be ended in either case. With nothing selected it is closed with 2,
        // and the test fails at its checks instead of hanging in the open dialog.
        if (dlg->m_pList->currentItem())
            dlg->CloseWithResult();
        else
            dlg->done(2);
    });
    page->SearchButton()->click();
    Pump();
    ASSERT_TRUE(searched);
    EXPECT_EQ(copy.m_Typ.GetValue(), "K 24");
    EXPECT_EQ(copy.m_Brst.GetValue(), oil);
    // the page shows the appliance: its fuel, the manufacturers of that fuel, its type and values
    EXPECT_EQ(Item<QComboBox>(page, 123)->currentIndex(), oil);
    // Both makers come from the fuel of the record. Before the search the list belonged to the
    // preset fuel and did not contain Kessel AG.
    EXPECT_EQ(Entries(page->ManufacturerCombo()), (QStringList{"Kessel AG", "Ofenbau"}));
    EXPECT_EQ(page->ManufacturerCombo()->currentText(), "Kessel AG");
    EXPECT_EQ(page->TypeCombo()->currentText(), "K 24");
    EXPECT_EQ(TextOf(page, 1035), "24");
    EXPECT_EQ(TextOf(page, 124), "8");
    EXPECT_TRUE(Item<QCheckBox>(page, 128)->isChecked());
    EXPECT_TRUE(Enabled(page, 124)) << "part load of the record enables its column";
    EXPECT_EQ(page->Actions().m_SelectedTypeRecord, 1);
    EXPECT_EQ(page->Actions().m_LastRecordNo, 1);
    EXPECT_NE(copy.GetOwnerStatus(), VRQ_UNGEPRUEFT) << "a taken record is checked at once";
    EXPECT_EQ(page->focusWidget(), GetDlgItem(page, 123));
    SavePicture(*t.host->master, "CDlgWaerme-searched");
}

// Three saves in a row: one refused for a missing year, one that adds a record, and one that
// replaces it. A replacement appends the new record and marks the old one deleted; the table is
// packed when the page closes, so record numbers stay valid while the page lives.
TEST(CDlgWaerme, TheSaveButtonWritesTheApplianceAndPacksAReplacedOneWhenThePageCloses) {
    WaermeTest t(Ini("[WRZ]\r\nBrst=4\r\nDefault=Kessel AG\r\n"), 0, true);
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    Choose(page->TypeCombo(), 0); // K 24, complete
    // The five records of AddAppliances. The later states are built from this list, so each
    // comparison also shows that the other records were left alone.
    const std::vector<std::string> before = WaermeRecords();
    ASSERT_EQ(before.size(), 5u);
    // a free entry of a new manufacturer
    PressKey(page, 107, Qt::Key_F6);
    ASSERT_EQ(copy.m_DBGeprueft, 0);
    // In free entry each name field is typed into an edit that belongs to the combo box and has
    // its own control id, which is looked up here. The remaining values still come from K 24,
    // which makes the new appliance complete enough to be saved.
    TypeInto(page, GetDlgCtrlID(page->ManufacturerCombo()->GetCompanionEdit()), "Neubau GmbH");
    TypeInto(page, GetDlgCtrlID(page->TypeCombo()->GetCompanionEdit()), "NB 30");
    TypeInto(page, 1035, "30");
    SavePicture(*t.host->master, "CDlgWaerme-database");

    // without a year nothing is written and the year takes the focus
    auto *year = Item<QLineEdit>(page, 109);
    Focus(year);
    // The field is emptied with keys like a user would do it, so that the page notices the change
    // through its normal edit handling.
    year->selectAll();
    QTest::keyClick(year, Qt::Key_Backspace);
    page->SaveButton()->click();
    Pump();
    EXPECT_EQ(t.dialogs.Messages().back(), "Feuerstätte wurden nicht komplett eingegeben.");
    EXPECT_EQ(WaermeRecords(), before);
    EXPECT_EQ(page->focusWidget(), static_cast<QWidget *>(year));
    TypeInto(page, 109, "2021");

    // Answers are queued in advance for the message boxes the save brings up. Here one question is
    // expected.
    t.dialogs.env.ui.answers = {IDYES};
    page->SaveButton()->click();
    Pump();
    std::vector<std::string> after = before;
    after.push_back("Neubau GmbH/NB 30/30/T");
    EXPECT_EQ(WaermeRecords(), after);
    // The new record follows the five of AddAppliances. As nothing was replaced, there is nothing
    // to pack either.
    EXPECT_EQ(page->Actions().m_LastRecordNo, 6);
    EXPECT_EQ(page->Actions().m_PackOnClose, 0);
    CHerstellTable &h = *theDatenbank.HERSTELL;
    EXPECT_GE(h.FindHnrByName("Neubau GmbH"), 2000) << "the new manufacturer is registered";
    EXPECT_EQ(page->focusWidget(), GetDlgItem(page, 123));

    // the same appliance with another output replaces it; the table is packed when the page goes
    TypeInto(page, 1035, "32");
    // Maker and type are the same as in the record just saved, so there is one more question than
    // before, whether to change the existing data, and two answers are needed.
    t.dialogs.env.ui.answers = {IDYES, IDYES};
    page->SaveButton()->click();
    Pump();
    EXPECT_EQ(t.dialogs.Messages().back(),
              "Feuerstätte mit identischen Werten als Typ NB 30 schon in der Datenbank. Daten ändern ?");
    EXPECT_EQ(page->Actions().m_PackOnClose, 1);
    // Five original records, the one with 30 kW now marked deleted, and the new one with 32 kW
    // make 7. WaermeRecords would list just 6 of them.
    EXPECT_EQ(theDatenbank.WAERMEDB->Data().recCount(), 7) << "marked deleted while the page lives";
    LeaveAppliance(t);
    // Packing keeps the order of the remaining records, so the replacement stands last, where the
    // old record stood.
    after.back() = "Neubau GmbH/NB 30/32/T";
    EXPECT_EQ(theDatenbank.WAERMEDB->Data().recCount(), 6);
    EXPECT_EQ(WaermeRecords(), after);
}

// The recorded UI hooks stand in for the system clipboard. The first part goes the full way with
// mode on, copied sheet, connection question and saving; the second part hands sheets straight to
// the import to show what happens to incomplete and impossible data.
TEST(CDlgWaerme, TheClipboardModeFillsThePageFromACopiedDataSheet) {
    WaermeTest t(Ini(), 0, true);
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CRecordingUiHooks &ui = t.dialogs.env.ui;
    ui.hasClipboardText = true;
    // Some unrelated text lies in the clipboard before the mode is switched on, as it would on a
    // user's desktop. The sheet is copied afterwards, and that change is what gets imported.
    ui.clipboardText = "vorher kopiert";
    QPushButton *viewer = page->ViewerButton();
    ASSERT_TRUE(Visible(page, 1734));
    viewer->click();
    Pump();
    EXPECT_TRUE(page->Actions().IsViewerActive());
    EXPECT_TRUE(viewer->isChecked());
    // A sheet starts with the line "Feuerstätte"; each further line is a name, a tab and the value
    // with its unit.
    ui.clipboardText = "Feuerstätte\r\nHersteller\tKessel AG Blau 15\r\nBrennstoff\tHeizöl EL\r\n"
                       "Nennwärmeleistung\t15 kW\r\nFeuerungswärmeleistung\t16 kW\r\nCO2-Gehalt\t12 %\r\n"
                       "Abgasmassenstrom\t7 g/s\r\nAbgastemperatur\t150 °C\r\n"
                       "Notwendiger Förderdruck\t5 Pa\r\nAbgasstutzen\tRund 130 mm\r\n";
    // the import ends with the connection question: concentric, 0.130 m, pair 80/60
    QTimer::singleShot(0, [] {
        // The question is opened by the import further down, and this function runs once that
        // dialog's event loop has started. The dialog is recognised by being visible and having a
        // list with the id 1002.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *list = dynamic_cast<QListWidget *>(GetDlgItem(w, 1002));
            if (!list || !w->isVisible())
                continue;
            // The three lists are the kind of connection, the diameter and the pair. Row numbers
            // count from 0, so row 10 is the eleventh diameter.
            list->setCurrentRow(1);
            dynamic_cast<QListWidget *>(GetDlgItem(w, 1003))->setCurrentRow(10);
            dynamic_cast<QListWidget *>(GetDlgItem(w, 1004))->setCurrentRow(1);
            dynamic_cast<QPushButton *>(GetDlgItem(w, 1))->click();
            return;
        }
        ADD_FAILURE() << "no connection question";
    });
    // Called directly, as a change of the recorded clipboard text does not raise a signal of the
    // system clipboard.
    page->Actions().OnClipboardChanged();
    Pump();
    CWaerme &copy = page->GetWaerme();
    // The sheet has maker and type in one line, "Kessel AG Blau 15". Kessel AG is in the
    // manufacturer table, so the whole name is split off as the maker; the example-sheet test
    // below shows the split without such an entry.
    EXPECT_EQ(copy.m_Hersteller.GetValue(), "Kessel AG");
    // The pair chosen in the question, 80/60, is appended to the type, so the same appliance with
    // another connection becomes a record of its own.
    EXPECT_EQ(copy.m_Typ.GetValue(), "Blau 15 80/60");
    EXPECT_EQ(copy.m_LuftAnschluss.GetValue(), 1);
    EXPECT_NEAR(copy.m_Dha.GetValue(), 0.13, 1e-9);
    EXPECT_EQ(Item<QComboBox>(page, 123)->currentIndex(), 4);
    EXPECT_EQ(page->ManufacturerCombo()->currentText(), "Kessel AG");
    EXPECT_EQ(TextOf(page, 1035), "15");
    EXPECT_EQ(TextOf(page, 112), "150");
    EXPECT_EQ(WaermeRecords().back(), "Kessel AG/Blau 15 80/60/15/T") << "saved without a question";
    // the sheet's mass flow is in g/s: the row's label says so
    EXPECT_EQ(TextOf(page, 111), "7");
    EXPECT_EQ(TextOf(page, 1039), "g/s");
    viewer->click();
    Pump();
    EXPECT_FALSE(page->Actions().IsViewerActive());
    EXPECT_FALSE(viewer->isChecked());

    // a sheet of maker and output only, and an absurd one: shown, told, and not written
    const std::vector<std::string> before = WaermeRecords();
    // The first sheet lacks most values. The second has them all, but with a CO2 content of 80 %,
    // a mass flow of 5000 kg/s and a temperature of 5000 °C, so it is stopped by the limits and
    // not by gaps.
    const char *sheets[] = {
        "Feuerstätte\r\nHersteller\tKessel AG Halb 20\r\nBrennstoff\tHeizöl EL\r\nNennwärmeleistung\t20 "
        "kW\r\n",
        "Feuerstätte\r\nHersteller\tKessel AG Riese 20\r\nBrennstoff\tHeizöl EL\r\n"
        "Nennwärmeleistung\t20 kW\r\nFeuerungswärmeleistung\t22 kW\r\nCO2-Gehalt\t80 %\r\n"
        "Abgasmassenstrom\t5000 kg/s\r\nAbgastemperatur\t5000 °C\r\nNotwendiger Förderdruck\t5 Pa\r\n"
        "Abgasstutzen\tRund 130 mm\r\n",
    };
    for (const char *sheet : sheets) {
        const size_t shown = t.dialogs.Messages().size();
        // The result is true although nothing is saved: it says that the text was read as a data
        // sheet and put on the page. Whether it reached the database shows in the records and the
        // message.
        EXPECT_TRUE(page->Actions().ImportDataSheet(sheet));
        Pump();
        EXPECT_EQ(WaermeRecords(), before) << sheet;
        // Without this the next line could read a message left over from the sheet before, since
        // both bring the same text.
        ASSERT_GT(t.dialogs.Messages().size(), shown) << sheet;
        EXPECT_EQ(t.dialogs.Messages().back(), "Feuerstätte wurden nicht komplett eingegeben.") << sheet;
        EXPECT_NE(copy.m_Typ.GetValue(), "Blau 15 80/60") << "the sheet is on the page";
        EXPECT_TRUE(dynamic_cast<CParsedEdit *>(page->focusWidget()) != nullptr)
            << "the focus is on the first field in error";
    }
}

namespace {

// Read in binary mode so that line ends arrive as they stand in the file. A file that cannot be
// opened gives an empty string, which the callers pass on as an empty sheet.
std::string SourceText(const char *file) {
    std::ifstream in(std::filesystem::path(ORV_SOURCE_DIR) / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The example sheet of README.md: the indented block that begins with "    Feuerstätte".
std::string ReadmeSheet() {
    const std::string text = SourceText("README.md");
    const std::string indent = "    ";
    // The search includes the line break before and after, so it finds the word alone on an
    // indented line and not in the middle of a sentence.
    size_t at = text.find("\n" + indent + "Feuerstätte\n");
    std::string sheet;
    if (at == std::string::npos)
        return sheet;
    // The first step moves from the line break to the start of the line. The loop then takes line
    // after line and ends at the first one that does not begin with four spaces, for example an
    // empty line.
    for (++at; text.compare(at, indent.size(), indent) == 0;) {
        const size_t end = std::min(text.find('\n', at), text.size());
        // Drops the four spaces and ends the line with CR LF as a Windows clipboard text would.
        // Tabs inside the line stay, as they separate the columns.
        sheet += text.substr(at + indent.size(), end - at - indent.size()) + "\r\n";
        at = end + 1;
    }
    return sheet;
}

// The example sheet of the heat-generator page's help: its <pre> block.
std::string HelpSheet() {
    // Unlike the README sheet, this one keeps the line ends of the HTML file. The import test
    // reads both, so both forms are covered.
    const std::string text = SourceText("data/help/130.html");
    const size_t begin = text.find("<pre>\n"), end = text.find("</pre>");
    // The 6 is the length of "<pre>" with its line break. If either tag is missing the result is
    // empty, and the import test fails for that example.
    return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                  : text.substr(begin + 6, end - begin - 6);
}

// The outlet sizes a text gives as examples: every quoted text that begins with "Rechteckig ".
std::vector<std::string> OutletExamples(const std::string &text, const std::string &open,
                                        const std::string &close) {
    std::vector<std::string> found;
    // a quote may run over a line end
    std::string flowing = text;
    // Line breaks become single spaces, so the length stays the same and an example broken over
    // two lines is found like any other.
    std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    const std::string start = open + "Rechteckig ";
    for (size_t at = flowing.find(start); at != std::string::npos; at = flowing.find(start, at + 1)) {
        // The opening quote is skipped by its size in bytes, because the German quote takes three
        // bytes in UTF-8 while the plain one takes one. The text returned starts with "Rechteckig"
        // and ends before the closing quote.
        const size_t from = at + open.size();
        found.push_back(flowing.substr(from, flowing.find(close, from) - from));
    }
    return found;
}

} // namespace

// The sheet README.md and the help page show switches part load on and is taken over whole by
// the page, and every outlet size they give as an example is one the import reads.
TEST(CDlgWaerme, TheExampleSheetOfTheReadmeAndTheHelpImportsWithPartLoad) {
    const std::string readme = ReadmeSheet();
    // Guards the rest of the test: the sheet must have been found, and its output row must have a
    // second value, 9 kW, for part load.
    ASSERT_NE(readme.find("Nennwärmeleistung\t15 kW\t9 kW\r\n"), std::string::npos) << readme;
    for (const std::string &example : {readme, HelpSheet()}) {
        SCOPED_TRACE(example);
        // No small tables are loaded here, so the appliance table starts empty and the record list
        // below contains nothing but the import.
        WaermeTest t(Ini());
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        TempDir dir;
        const auto file = dir.path() / "beispiel.txt";
        // The stream is a temporary that is closed at the end of this statement. The file is
        // therefore completely written before the import opens it.
        std::ofstream(file, std::ios::binary) << example;
        EXPECT_EQ(page->Actions().ImportTextFile(CString(file.string())), 1);
        Pump();
        // With an empty manufacturer table the name cannot be recognised, so the first word
        // becomes the maker, "Kessel", and the rest the type, "AG Blau 15".
        EXPECT_EQ(WaermeRecords(), std::vector<std::string>{"Kessel/AG Blau 15/15/T"});
        ASSERT_EQ(t.dialogs.Messages().size(), 1u);
        EXPECT_EQ(t.dialogs.Messages()[0].str(),
                  "Datenblätter gelesen: 1\nin die Datenbank übernommen: 1\nabgewiesen: 0");
        const CWaerme &w = page->GetWaerme();
        EXPECT_EQ(w.m_Teillast.GetValue(), 1);
        EXPECT_TRUE(Item<QCheckBox>(page, 128)->isChecked());
        EXPECT_DOUBLE_EQ(w.m_Qn_TL.GetValue(), 9.0);
        EXPECT_DOUBLE_EQ(w.m_Tw_TL.GetValue(), 110.0);
        EXPECT_NEAR(w.m_M_TL.GetValue(), 0.0045, 1e-12);
        EXPECT_DOUBLE_EQ(w.m_Pw_TL.GetValue(), 3.0);
    }
    // with part load on, a sheet that lacks a part-load value is incomplete, as the texts say
    {
        WaermeTest t(Ini());
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        std::string lacking = readme;
        // Cuts a tab and "3 Pa", five characters, out of the draught row. Its full-load value
        // stays, so the part-load draught is the single thing missing.
        lacking.erase(lacking.find("\t3 Pa"), 5);
        TempDir dir;
        const auto file = dir.path() / "ohne.txt";
        std::ofstream(file, std::ios::binary) << lacking;
        // The result counts the sheets read, not those saved: it is 1 here although the sheet is
        // rejected and the table stays empty.
        EXPECT_EQ(page->Actions().ImportTextFile(CString(file.string())), 1);
        Pump();
        EXPECT_TRUE(WaermeRecords().empty());
        ASSERT_EQ(t.dialogs.Messages().size(), 1u);
        EXPECT_NE(t.dialogs.Messages()[0].str().find("abgewiesen: 1\n\nDatenblatt 1 (Kessel AG Blau 15): "
                                                     "Feuerstätte wurden nicht komplett eingegeben."),
                  std::string::npos)
            << t.dialogs.Messages()[0];
    }
    // The README writes its examples in plain quotes, the help page in German ones, so each text
    // is searched with its own pair.
    std::vector<std::string> outlets = OutletExamples(SourceText("README.md"), "\"", "\"");
    for (const std::string &o : OutletExamples(SourceText("data/help/130.html"), "„", "“"))
        outlets.push_back(o);
    // Without a fixed number the loop below would pass silently if the texts were reworded and no
    // example were found any more.
    EXPECT_EQ(outlets.size(), 4u);
    for (const std::string &o : outlets) {
        CWaerme w;
        std::vector<CString> notTaken;
        // The smallest sheet that still counts as one: the heading and the outlet line. A size the
        // import cannot read would be returned in notTaken instead of being dropped without a
        // word.
        ASSERT_TRUE(CWaermeDbActions::ReadDataSheet(CString("Feuerstätte\r\nAbgasstutzen\t" + o + "\r\n"), w,
                                                    &notTaken));
        EXPECT_TRUE(notTaken.empty()) << o;
        EXPECT_EQ(w.m_QForm.GetValue(), 2) << o;
        EXPECT_NEAR(w.m_L1.GetValue(), 0.2, 1e-12) << o;
        EXPECT_NEAR(w.m_L2.GetValue(), 0.1, 1e-12) << o;
    }
}

// A sheet that gives part-load values but has no line that switches part load on is saved as
// it stands, part load off, and the summary names it; a sheet without part-load values and one
// with the line are not named. The list ends after 20 sheets with the number of the others.
TEST(CDlgWaerme, TheImportSummaryNamesSheetsWithPartLoadValuesButPartLoadOff) {
    // Three variants of the README sheet are built: "Rot" has part-load values but no line
    // switching part load on, "Gelb" has neither, and the unchanged "Blau" has both. Just the
    // first one deserves a note in the summary.
    WaermeTest t(Ini());
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    const std::string readme = ReadmeSheet();
    std::string withoutLine = readme;
    withoutLine.erase(withoutLine.find("Teillast\tja\r\n"), std::string("Teillast\tja\r\n").size());
    const size_t type = withoutLine.find("Blau 15");
    withoutLine.replace(type, 7, "Rot 16");
    std::string fullLoadOnly = readme;
    fullLoadOnly.replace(fullLoadOnly.find("Blau 15"), 7, "Gelb 17");
    // Removes the part-load column from each of these rows, so that "Nennwärmeleistung", tab, "15
    // kW", tab, "9 kW" keeps just the first value.
    for (const char *row : {"Nennwärmeleistung", "Feuerungswärmeleistung", "CO2-Gehalt", "Abgasmassenstrom",
                            "Abgastemperatur", "Notwendiger Förderdruck"}) {
        const size_t line = fullLoadOnly.find(row);
        // The second tab of the row is where the part-load value begins. Everything from there up
        // to the carriage return is erased, so the line end itself stays.
        const size_t second = fullLoadOnly.find('\t', fullLoadOnly.find('\t', line) + 1);
        fullLoadOnly.erase(second, fullLoadOnly.find('\r', line) - second);
    }
    fullLoadOnly.erase(fullLoadOnly.find("Teillast\tja\r\n"), std::string("Teillast\tja\r\n").size());
    // The order fixes the sheet numbers in the summary: 1 is "Rot", 2 is "Gelb", 3 is "Blau", and
    // the loop adds sheets 4 to 25, all of the first variant.
    std::string text = withoutLine + fullLoadOnly + readme;
    for (int i = 4; i <= 25; ++i) {
        std::string more = withoutLine;
        // Every sheet gets its own type, from "Rot 104" to "Rot 125", so that none is taken as a
        // replacement for another and 25 records are left at the end.
        more.replace(more.find("Rot 16"), 6, "Rot " + std::to_string(100 + i));
        text += more;
    }
    TempDir dir;
    const auto file = dir.path() / "teillast.txt";
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(page->Actions().ImportTextFile(CString(file.string())), 25);
    Pump();
    EXPECT_EQ(WaermeRecords().size(), 25u) << "every sheet is taken as it stands";
    ASSERT_EQ(t.dialogs.Messages().size(), 1u);
    const std::string summary = t.dialogs.Messages()[0].str();
    // rfind with position 0 looks at the beginning only, so the summary has to start with this
    // text and sheet 1 has to be the first one named.
    EXPECT_EQ(summary.rfind("Datenblätter gelesen: 25\nin die Datenbank übernommen: 25\nabgewiesen: 0\n\n"
                            "Datenblatt 1 (Kessel AG Rot 16): Teillastwerte angegeben, aber keine Zeile "
                            "„Teillast“: die Feuerstätte wurde ohne Teillast übernommen",
                            0),
              0u)
        << summary;
    // 23 sheets deserve the note: number 1 and numbers 4 to 25. The list holds 20, which are 1 and
    // 4 to 22, so 22 is the last one named and "3 weitere" stands for 23, 24 and 25.
    for (const char *named : {"Datenblatt 4 (Kessel AG Rot 104)", "Datenblatt 22 (Kessel AG Rot 122)",
                              "... und 3 weitere Datenblätter mit Teillastwerten ohne Zeile „Teillast“."})
        EXPECT_NE(summary.find(named), std::string::npos) << named << "\n" << summary;
    for (const char *notNamed : {"Datenblatt 2 (", "Datenblatt 3 (", "Datenblatt 23 ("})
        EXPECT_EQ(summary.find(notNamed), std::string::npos) << notNamed << "\n" << summary;
    // the last sheet stays on the page as it was read: part-load values, part load off
    EXPECT_EQ(page->GetWaerme().m_Teillast.GetValue(), 0);
    EXPECT_DOUBLE_EQ(page->GetWaerme().m_Qn_TL.GetValue(), 9.0);

    // one sheet at a time from the clipboard: the same note, and only for such a sheet
    struct Copied {
        std::string sheet;
        bool told;
    };
    std::string another = withoutLine;
    another.replace(another.find("Rot 16"), 6, "Rot 200");
    std::string withLine = readme;
    withLine.replace(withLine.find("Blau 15"), 7, "Blau 201");
    // The first copied sheet has no line for part load and must bring the note; the second one has
    // it and must not.
    for (const Copied &c : {Copied{another, true}, Copied{withLine, false}}) {
        const size_t shown = t.dialogs.Messages().size();
        EXPECT_TRUE(page->Actions().ImportDataSheet(CString(c.sheet)));
        Pump();
        bool told = false;
        // Looks just at the messages that came after this import. The note for a single sheet is a
        // message of its own that begins with these words, without the number of the sheet.
        for (size_t i = shown; i < t.dialogs.Messages().size(); ++i)
            told = told ||
                   t.dialogs.Messages()[i].str().rfind("Teillastwerte angegeben, aber keine Zeile", 0) == 0;
        EXPECT_EQ(told, c.told) << c.sheet;
        EXPECT_EQ(page->GetWaerme().m_Teillast.GetValue(), c.told ? 0 : 1);
    }
    EXPECT_EQ(WaermeRecords().size(), 27u) << "both sheets are saved";
}

// ---------------------------------------------------------------- multiple occupancy

namespace {

// Two occupancies of one appliance each on one chimney.
class MultiTest : public FuelTableGuard, public PageTest {
public:
    // The fuel table is loaded before the occupancies are built, and the caller's preparation
    // comes last, so it can already fetch both appliances and look up fuels.
    explicit MultiTest(const std::string &ini = Ini(), const std::function<void(COrvalinDoc &)> &more = {})
        : PageTest(ini, [more](COrvalinDoc &doc) {
              theDatenbank.BRST->LoadFuelTable(0);
              TwoOccupanciesOfOneAppliance(doc);
              if (more)
                  more(doc);
          }) {}

    // Opening the page of one appliance leaves the page of the other, which then gives its values
    // back to the project. Pointers to the earlier page should not be used after this.
    orvui::CDlgWaermeM *Open(int i = 0) {
        auto *page = host->Open<orvui::CDlgWaermeM>(doc.Waerme().GetAtOrNull(i));
        EXPECT_NE(page, nullptr);
        return page;
    }
    orvui::CDlgWrzKennlinien *Curves() {
        // The curves page belongs to the appliance that is open and is found among the master's
        // pages by its type. Call it after Open; if there is no such page the result is null.
        for (orvui::COrvDialog *p : host->master->Pages())
            if (auto *k = dynamic_cast<orvui::CDlgWrzKennlinien *>(p))
                return k;
        return nullptr;
    }
};

// The fuel entry (kind 0 table) of a fuel number.
int FuelIndex(int number) {
    // The index is valid for the fuel table loaded at the moment of the call, here the one of kind
    // 0.
    return FindFuelIndex(number);
}

QStringList Strings(const std::vector<unsigned> &ids) {
    QStringList list;
    for (unsigned id : ids)
        list << ToQString(LoadStringId(id));
    return list;
}

} // namespace

// Choosing a fuel refills the list of kinds, selects the kind that suits the fuel and sets the
// curve type from both. Fuel numbers without a list of their own, such as 17 or -1, give no kinds
// at all.
TEST(CDlgWaermeM, KindListAndCurveTypeFollowTheFuel) {
    EXPECT_TRUE(orvui::CDlgWaermeM::KindStrings(17).empty());
    EXPECT_TRUE(orvui::CDlgWaermeM::KindStrings(-1).empty());
    MultiTest t;
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(t.Curves(), nullptr);
    EXPECT_EQ(page->m_pKurven, t.Curves());
    CWaerme &copy = page->GetWaerme();
    auto *fuel = Item<QComboBox>(page, 123);
    auto *kind = Item<QComboBox>(page, 1215);
    EXPECT_TRUE(Visible(page, 1215));
    EXPECT_FALSE(Visible(page, 1594));
    EXPECT_EQ(TextOf(page, 1610), QString::fromUtf8("Art der Feuerstätte"));
    // The columns are the fuel number, the string ids of its kinds in list order, the curve type
    // and the index of the kind selected. Fuels 11, 13 and 14 share one list but differ in type
    // and preselected kind.
    const struct {
        int number;
        std::vector<unsigned> kinds;
        int type, newKind;
    } kCases[] = {
        {0, {1060, 1053}, 3, 0},
        {5, {1055, 1056, 1057, 1083, 1058, 1059, 1053}, 2, 0},
        {6, {1054, 1082, 1053}, 1, 0},
        {11, {1051, 1052, 1078, 1060, 1053}, 0, 1},
        {13, {1051, 1052, 1078, 1060, 1053}, 3, 3},
        {14, {1051, 1052, 1078, 1060, 1053}, 0, 0},
    };
    for (const auto &k : kCases) {
        SCOPED_TRACE(k.number);
        Choose(fuel, FuelIndex(k.number));
        EXPECT_EQ(Entries(kind), Strings(k.kinds));
        EXPECT_EQ(copy.m_Kennlinie.GetTyp(), k.type);
        EXPECT_EQ(copy.m_Art.GetValue(), k.newKind);
        EXPECT_EQ(kind->currentIndex(), k.newKind);
        // The key of the curves packs both choices into one number, the kind in the upper part and
        // the fuel number in the lower 16 bits. Fuel 11 with kind 1 gives 65536 + 11 = 65547.
        EXPECT_EQ(copy.m_Kennlinie.GetSchluessel(), (k.newKind << 16) | k.number);
    }
    // oil: a burner with fan is a special boiler of type 3, an oil stove type 1
    Choose(fuel, FuelIndex(6));
    Choose(kind, 1);
    EXPECT_EQ(copy.m_Kennlinie.GetTyp(), 3);
    Choose(kind, 0);
    EXPECT_EQ(copy.m_Kennlinie.GetTyp(), 1);
}

// For fuel 13 the curve type stored with the appliance decides when its page opens. Type 3 stays
// and the kind moves from the stored 0 to 3; any other type, here 1, becomes type 0 with kind 1.
TEST(CDlgWaermeM, PelletsKeepASpecialBoilerAnyOtherCurveBecomesAStove) {
    for (const auto &[type, expectedType, expectedKind] : {std::tuple{3, 3, 3}, std::tuple{1, 0, 1}}) {
        SCOPED_TRACE(type);
        const int storedType = type; // clang 14 cannot capture a structured binding
        MultiTest t(Ini(), [storedType](COrvalinDoc &doc) {
            CWaerme &w = *doc.Waerme().GetAtOrNull(0);
            w.m_Brst.SetValue(FindFuelIndex(13));
            w.m_Kennlinie.SetTyp(storedType);
            w.m_Art.SetValue(0);
            w.SetOwnerStatus(VRQ_OK);
        });
        orvui::CDlgWaermeM *page = t.Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetWaerme().m_Kennlinie.GetTyp(), expectedType);
        EXPECT_EQ(page->GetWaerme().m_Art.GetValue(), expectedKind);
    }
}

// Temperatures and draughts stand on the appliance page, coefficients on the curves page, and one
// of the two groups is calculated from the other. Exactly one side is open for typing, and the
// kind "unbekannt" turns this round.
TEST(CDlgWaermeM, UnknownKindSwitchesTheCurvesToFreeEntryAndBack) {
    MultiTest t;
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    orvui::CDlgWrzKennlinien *curves = t.Curves();
    ASSERT_NE(curves, nullptr);
    CWaerme &copy = page->GetWaerme();
    Choose(Item<QComboBox>(page, 123), FuelIndex(6));
    auto *kind = Item<QComboBox>(page, 1215);
    auto readOnly = [&](QWidget *p, int id) { return Item<CParsedEdit>(p, id)->isReadOnly(); };
    EXPECT_FALSE(readOnly(page, 112));
    EXPECT_TRUE(readOnly(curves, 1221));
    // "unbekannt" is the last entry of the list for every fuel used here, so it is addressed from
    // the end and not by a fixed index.
    Choose(kind, kind->count() - 1);
    EXPECT_EQ(copy.m_KennlinienModus.GetValue(), 1);
    EXPECT_EQ(copy.m_Kennlinie.GetTyp(), -1);
    // Button 1609 stands for curves after EN 13384-2, button 1610 for free entry. Without a known
    // kind there is no standard curve to go back to, so the first is disabled and not merely
    // deselected.
    EXPECT_FALSE(Enabled(curves, 1609));
    EXPECT_TRUE(Item<QRadioButton>(curves, 1610)->isChecked());
    for (int id : {112, 116, 113, 117})
        EXPECT_TRUE(readOnly(page, id)) << id;
    EXPECT_FALSE(readOnly(curves, 1221));
    Choose(kind, 0);
    EXPECT_EQ(copy.m_KennlinienModus.GetValue(), 0);
    EXPECT_EQ(copy.m_Kennlinie.GetTyp(), 1);
    EXPECT_TRUE(Enabled(curves, 1609));
    for (int id : {112, 116, 113, 117})
        EXPECT_FALSE(readOnly(page, id)) << id;
    EXPECT_TRUE(readOnly(curves, 1221));
}

// The reference values of a curve are kept in m_r, the draught at 0 and the temperature at 1, with
// set 1 holding full load. For an overpressure appliance the draught of 12 is passed on with
// PwuModus 1 and replaced by 0 otherwise; the temperature is passed on in both cases.
TEST(CDlgWaermeM, AnOverpressureApplianceGetsNoDraughtReferencesUnlessTheSettingSaysSo) {
    for (const auto &[mode, reference] : {std::pair{0, 0.0}, std::pair{1, 12.0}}) {
        SCOPED_TRACE(mode);
        MultiTest t(Ini("[WRZ]\r\nPwuModus=" + std::to_string(mode) + "\r\n"));
        orvui::CDlgWaermeM *page = t.Open();
        ASSERT_NE(page, nullptr);
        CWaerme &copy = page->GetWaerme();
        copy.m_PwuFlag = 1;
        copy.m_Pw.SetValue(12.0);
        copy.m_Tw.SetValue(160.0);
        // The values above were written straight into the working copy, which the page does not
        // notice. Filling the list of kinds derives the curves again from the copy.
        page->FillKindList();
        EXPECT_DOUBLE_EQ(copy.m_Kennlinie.GetSatz(1).m_r[0], reference);
        EXPECT_DOUBLE_EQ(copy.m_Kennlinie.GetSatz(1).m_r[1], 160.0);
    }
}

// On a shared chimney the calculation of the curves needs output and draught, so F6 leaves both
// flags at 0 and explains itself with a message for each field.
TEST(CDlgWaermeM, F6RefusesVolumeFlowAndOverpressure) {
    MultiTest t;
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    PressKey(page, 1035, Qt::Key_F6);
    PressKey(page, 113, Qt::Key_F6);
    EXPECT_EQ(copy.m_VolFlag, 0);
    EXPECT_EQ(copy.m_PwuFlag, 0);
    // Other messages may have come before, so the two refusals are taken from the end of the list,
    // in the order of the key presses.
    const std::vector<CString> boxes = t.dialogs.Messages();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2], LoadStringId(10007));
    EXPECT_EQ(boxes.back(), LoadStringId(10008));
}

// Two appliances of 20 and 35 kW, "Erster" and "Zweiter", both entered before (so the page
// keeps their manufacturers).
static void TwoEnteredAppliances(COrvalinDoc &doc) {
    doc.Waerme().GetAtOrNull(0)->m_Hersteller.SetValue("Erster");
    doc.Waerme().GetAtOrNull(0)->m_Qn.SetValue(20.0);
    doc.Waerme().GetAtOrNull(1)->m_Hersteller.SetValue("Zweiter");
    doc.Waerme().GetAtOrNull(1)->m_Qn.SetValue(35.0);
    // The status marks the appliances as already entered. An unchecked appliance would be treated
    // as new, and the page would put its presets over maker and fuel.
    for (int i = 0; i < 2; ++i)
        doc.Waerme().GetAtOrNull(i)->SetOwnerStatus(VRQ_OK);
}

// The sheet of README.md read on the page of each appliance of a shared chimney fills that
// appliance at its place: the position pair the occupancy table knows it by stays, in the page's
// working copy and in the project once the page is left (a pair lost would leave the appliance
// out of every operating case of the calculation). The single appliance keeps its place alike.
TEST(CDlgWaermeM, ADataSheetFillsTheApplianceAtItsPlace) {
    const CString sheet(ReadmeSheet());
    // An empty text would leave nothing to import, so a change in the layout of the README is
    // reported here and not as a lost position.
    ASSERT_FALSE(sheet.IsEmpty());
    using Place = std::pair<int, int>;
    const auto placeOf = [](const CWaerme &w) { return Place{w.GetId1(), w.GetId2()}; };
    {
        MultiTest t;
        std::vector<Place> places;
        for (const auto &w : t.doc.Waerme())
            places.push_back(placeOf(*w));
        ASSERT_EQ(places.size(), 2u);
        ASSERT_NE(places[0], places[1]);
        // A pair of two zeros is what an appliance without a place would have. The pairs must
        // differ from it and from each other, or a lost or exchanged position would go unnoticed.
        ASSERT_NE(places[0], Place(0, 0));
        ASSERT_NE(places[1], Place(0, 0));
        // Both appliances get the same sheet, so the position pair is the one thing that still
        // tells them apart afterwards.
        for (int i : {0, 1}) {
            orvui::CDlgWaermeM *page = t.Open(i);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->Actions().ImportDataSheet(sheet));
            Pump();
            EXPECT_DOUBLE_EQ(page->GetWaerme().m_Qn_TL.GetValue(), 9.0) << "the sheet is on the page";
            EXPECT_EQ(placeOf(page->GetWaerme()), places[static_cast<size_t>(i)]);
        }
        // the other appliance's page left the first one; the basic data leave the second
        t.host->Open(&t.doc.AufBauE().GetGrunddaten());
        for (int i : {0, 1}) {
            const CWaerme &w = *t.doc.Waerme().GetAtOrNull(i);
            EXPECT_DOUBLE_EQ(w.m_Qn.GetValue(), 15.0) << i;
            EXPECT_EQ(w.m_Teillast.GetValue(), 1) << i;
            EXPECT_EQ(placeOf(w), places[static_cast<size_t>(i)]) << i;
        }
    }
    // The single page keeps its position through the same import. Here the values reach the
    // project when another object of the tree is chosen.
    WaermeTest t(Ini());
    const Place place = placeOf(Appliance(t.doc));
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Actions().ImportDataSheet(sheet));
    Pump();
    EXPECT_EQ(placeOf(page->GetWaerme()), place);
    LeaveAppliance(t);
    EXPECT_DOUBLE_EQ(Appliance(t.doc).m_Qn.GetValue(), 15.0);
    EXPECT_EQ(placeOf(Appliance(t.doc)), place);
}

// The swap exchanges the contents of two stored appliances, not their places in the list. The
// references taken at the start stay valid and each shows the other's data afterwards, while the
// position pairs remain where they were.
TEST(CDlgWaermeM, SwappingKeepsThePositionsAndChangesTheStoredAppliances) {
    MultiTest t(Ini(), TwoEnteredAppliances);
    CWaerme &first = *t.doc.Waerme().GetAtOrNull(0);
    CWaerme &second = *t.doc.Waerme().GetAtOrNull(1);
    // Copied as numbers before the swap, since the references will show the state after it.
    const std::pair<int, int> p1{first.GetId1(), first.GetId2()}, p2{second.GetId1(), second.GetId2()};
    ASSERT_NE(p1, p2);
    orvui::CDlgWaermeM *page = t.Open(0);
    ASSERT_NE(page, nullptr);
    bool seen = false;
    OnNextModal<orvui::CDlgWrzWahl>([&](orvui::CDlgWrzWahl *dlg) {
        seen = true;
        ASSERT_EQ(dlg->List()->count(), 1) << "only the other appliance is listed";
        EXPECT_TRUE(dlg->List()->item(0)->text().contains("Zweiter"));
        EXPECT_TRUE(dlg->List()->item(0)->text().contains("35.0"));
        SavePicture(*dlg, "CDlgWrzWahl");
        dlg->OnCommand(orvui::CDlgWrzWahl::IDC_TAUSCHEN);
    });
    page->OnCommand(1240);
    Pump();
    EXPECT_TRUE(seen);
    EXPECT_EQ(first.m_Hersteller.GetValue(), "Zweiter");
    EXPECT_EQ(second.m_Hersteller.GetValue(), "Erster");
    EXPECT_EQ((std::pair{first.GetId1(), first.GetId2()}), p1);
    EXPECT_EQ((std::pair{second.GetId1(), second.GetId2()}), p2);
    // The page stays open on the first position, so its working copy has to be loaded again from
    // what now stands there. A copy left as it was would write the old appliance back on leaving.
    EXPECT_EQ(page->GetWaerme().m_Hersteller.GetValue(), "Zweiter");
    EXPECT_EQ((std::pair{page->GetWaerme().GetId1(), page->GetWaerme().GetId2()}), p1);
    EXPECT_DOUBLE_EQ(page->GetWaerme().m_Qn.GetValue(), 35.0);
}

TEST(CDlgWaermeM, SwappingTakesWhatWasJustTypedOnThePage) {
    // the page's working copy is the current appliance, not the stored one
    MultiTest t(Ini(), TwoEnteredAppliances);
    CWaerme &first = *t.doc.Waerme().GetAtOrNull(0);
    CWaerme &second = *t.doc.Waerme().GetAtOrNull(1);
    orvui::CDlgWaermeM *page = t.Open(0);
    ASSERT_NE(page, nullptr);
    TypeInto(page, 1035, "22");
    ASSERT_DOUBLE_EQ(page->GetWaerme().m_Qn.GetValue(), 22.0);
    OnNextModal<orvui::CDlgWrzWahl>(
        [&](orvui::CDlgWrzWahl *dlg) { dlg->OnCommand(orvui::CDlgWrzWahl::IDC_TAUSCHEN); });
    // The real button is clicked here, where the test before sent the command directly, so the
    // connection from the button to the command is covered too.
    auto *swap = Item<QAbstractButton>(page, 1240);
    ASSERT_NE(swap, nullptr);
    swap->click();
    Pump();
    EXPECT_DOUBLE_EQ(second.m_Qn.GetValue(), 22.0) << "the typed output went with the swap";
    EXPECT_EQ(second.m_Hersteller.GetValue(), "Erster");
    EXPECT_DOUBLE_EQ(first.m_Qn.GetValue(), 35.0);
    EXPECT_DOUBLE_EQ(page->GetWaerme().m_Qn.GetValue(), 35.0);
    EXPECT_EQ(Item<QLineEdit>(page, 1035)->text(), "35");
}

// A changed fuel makes the working copy unchecked, and an unchecked appliance is treated as new
// when its page opens. The swap must not let that status travel along, or the presets would
// replace the maker and fuel the user had chosen.
TEST(CDlgWaermeM, AnEnteredApplianceKeepsItsMakerAndFuelThroughSwaps) {
    // a changed fuel marks the page's copy as unchecked; the swapped appliance is still one the
    // user entered: its page shows it as it was, and "Weiter" keeps it (one swap and two)
    const int oil = FuelIndex(6);
    for (int swaps : {1, 2}) {
        SCOPED_TRACE(swaps);
        MultiTest t(Ini(), TwoEnteredAppliances);
        orvui::CDlgWaermeM *page = t.Open(0);
        ASSERT_NE(page, nullptr);
        Choose(Item<QComboBox>(page, 123), oil);
        ASSERT_EQ(page->GetWaerme().m_Brst.GetValue(), oil);
        for (int i = 0; i < swaps; ++i) {
            // Each handler serves one dialog, so it is registered again for every swap.
            OnNextModal<orvui::CDlgWrzWahl>(
                [&](orvui::CDlgWrzWahl *dlg) { dlg->OnCommand(orvui::CDlgWrzWahl::IDC_TAUSCHEN); });
            Item<QAbstractButton>(page, 1240)->click();
            Pump();
        }
        t.host->Press(1);
        const bool once = swaps == 1;
        CWaerme &other = *t.doc.Waerme().GetAtOrNull(1);
        // Read from the project after the swaps and compared again after the page of the second
        // appliance was opened and left. This shows that visiting the page changes nothing.
        const short otherFuel = other.m_Brst.GetValue();
        EXPECT_EQ(other.m_Hersteller.GetValue(), once ? "Erster" : "Zweiter");
        EXPECT_NE(other.GetOwnerStatus(), VRQ_UNGEPRUEFT);
        // After one swap the appliance with oil stands at the second place. After two it is back
        // at the first, so nothing is said here about the second one's fuel.
        if (once) {
            EXPECT_EQ(otherFuel, oil);
        }
        // Fetched anew, as the forward button has left the page the old pointer belonged to.
        page = t.Open(1);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetWaerme().m_Hersteller.GetValue(), once ? "Erster" : "Zweiter");
        EXPECT_EQ(page->GetWaerme().m_Brst.GetValue(), otherFuel);
        t.host->Press(1);
        EXPECT_EQ(other.m_Hersteller.GetValue(), once ? "Erster" : "Zweiter");
        EXPECT_EQ(other.m_Brst.GetValue(), otherFuel);
        CWaerme &first = *t.doc.Waerme().GetAtOrNull(0);
        EXPECT_EQ(first.m_Hersteller.GetValue(), once ? "Zweiter" : "Erster");
    }
}

// The appliance page and the curves page share one working copy. The test first shows how the
// part-load box on one page governs the rows of the other, then types coefficients and follows
// them back into the temperature and draught fields.
TEST(CDlgWrzKennlinien, RowsFollowPartLoadAndFreeCoefficientsDriveTheValues) {
    MultiTest t;
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    orvui::CDlgWrzKennlinien *curves = t.Curves();
    ASSERT_NE(curves, nullptr);
    CWaerme &copy = page->GetWaerme();
    Choose(Item<QComboBox>(page, 123), FuelIndex(6));
    // without part load and setting value their rows are hidden, the labels stay
    EXPECT_TRUE(Visible(curves, 1221));
    EXPECT_FALSE(Visible(curves, 1262));
    EXPECT_FALSE(Visible(curves, 1283));
    EXPECT_FALSE(Visible(curves, 1265));
    EXPECT_TRUE(Visible(curves, 1383));
    // The box of the appliance page brings the part-load rows of the curves page. The row of the
    // setting value stays hidden, because it has a box of its own that is still off.
    Item<QCheckBox>(page, 128)->click();
    Pump();
    EXPECT_TRUE(Visible(curves, 1262));
    EXPECT_TRUE(Visible(curves, 1283));
    EXPECT_FALSE(Visible(curves, 1265));

    // free entry: a coefficient typed on the curves page becomes the page's temperature
    Item<QRadioButton>(curves, 1610)->click();
    Pump();
    EXPECT_EQ(copy.m_KennlinienModus.GetValue(), 1);
    EXPECT_TRUE(Enabled(curves, 1609)) << "chosen by hand, EN 13384-2 stays offered";
    // The curves page hangs below the appliance in the tree. It has to be the visible page before
    // anything can be typed into its fields.
    t.host->master->Tree()->setCurrentItem(t.host->master->Tree()->currentItem()->child(0));
    Pump();
    ASSERT_TRUE(curves->isVisible());
    // full load, without steady state: y0 + y1 x^y2 at x = 1
    TypeInto(curves, 1221, "150");
    TypeInto(curves, 1222, "30");
    TypeInto(curves, 1223, "2");
    // At x = 1 the exponent has no effect: 150 + 30 * 1^2 = 180. The result counts as an entered
    // value, so it is treated like a temperature typed by the user.
    EXPECT_DOUBLE_EQ(copy.m_Tw.GetValue(), 180.0);
    EXPECT_EQ(copy.m_Tw.GetState(), WS_EINGABE);
    EXPECT_EQ(TextOf(page, 112), "180");
    // the draught curve at x = 1: b0 + b1 + b2 + b3 + b4
    TypeInto(curves, 1227, "4");
    TypeInto(curves, 1228, "1.5");
    // The remaining coefficients are 0, so the draught is the plain sum 4 + 1.5 = 5.5.
    EXPECT_DOUBLE_EQ(copy.m_Pw.GetValue(), 5.5);
    // both diagrams draw the page's working copy, so their repaint shows the new curves
    EXPECT_EQ(curves->TemperatureDiagram()->m_pWaerme, &copy);
    EXPECT_EQ(curves->DraughtDiagram()->m_pWaerme, &copy);
    SavePicture(*t.host->master, "CDlgWrzKennlinien");
    t.host->master->Tree()->setCurrentItem(t.host->master->Tree()->currentItem()->parent());
    Pump();
    SavePicture(*t.host->master, "CDlgWaermeM");
}

// The calculator works on data of its own, and the result code of the dialog decides: 2 throws the
// figures away, 1 takes them over. Both ways are tried on the same page, so the first must leave
// it as it was.
TEST(CDlgWaerme, TheSteamCalculatorGivesOutputsAndVolumeFlowOnTakeOverOnly) {
    WaermeTest t(Ini("[WRZ]\r\nCalcM=1\r\n"));
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    // A known temperature to compare with. It has to survive the first dialog and be replaced by
    // 185 after the second.
    copy.m_Tw.SetValue(150.0);
    // closed without taking: nothing changes
    OnNextModal<CDlgCalcMassenstrom>([](CDlgCalcMassenstrom *dlg) { dlg->done(2); });
    page->OnCommand(1750);
    Pump();
    EXPECT_EQ(copy.m_VolFlag, 0);
    EXPECT_DOUBLE_EQ(copy.m_Tw.GetValue(), 150.0);
    OnNextModal<CDlgCalcMassenstrom>([](CDlgCalcMassenstrom *dlg) {
        dlg->m_Calc.m_QN.SetValue(500.0);
        dlg->m_Calc.m_QF.SetValue(550.0);
        dlg->m_Calc.m_Eta.SetValue(91.0);
        dlg->m_Calc.m_VN.SetValue(800.0);
        dlg->m_Calc.m_TA.SetValue(185.0);
        dlg->done(1);
    });
    page->OnCommand(1750);
    Pump();
    // Taking over switches the first field from output to normal volume flow. That is why field
    // 1035 shows 800 and not the output of 500.
    EXPECT_EQ(copy.m_VolFlag, 1);
    EXPECT_DOUBLE_EQ(copy.m_Vol.GetValue(), 800.0);
    EXPECT_DOUBLE_EQ(copy.m_Tw.GetValue(), 185.0);
    EXPECT_DOUBLE_EQ(copy.m_LuftAbgas.GetValue(), 0.9);
    EXPECT_DOUBLE_EQ(copy.m_CalcMassenstrom.m_VN.GetValue(), 800.0) << "the calculator keeps its data";
    EXPECT_EQ(TextOf(page, 1036), QString::fromUtf8("Normvolume&nstrom"));
    EXPECT_EQ(TextOf(page, 1035), "800");
    EXPECT_EQ(page->focusWidget(), GetDlgItem(page, 1035));
}

// F2 stores the current choice as the preset for new appliances, one key per field. F6 acts on
// maker and type together, since an appliance is either taken from the database as a whole or
// named freely.
TEST(CDlgWaerme, F2KeepsThePresetsF6SwitchesBothNameFieldsToFreeEntryAndBack) {
    WaermeTest t(Ini("[WRZ]\r\nBrst=4\r\nDefault=Kessel AG\r\n"), 0, true);
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    Choose(page->ManufacturerCombo(), 1); // Ofenbau
    PressKey(page, 107, Qt::Key_F2);
    EXPECT_EQ(theApp.GetProfileString("WRZ", "Default", ""), "Ofenbau");
    Choose(Item<QComboBox>(page, 121), 2);
    PressKey(page, 121, Qt::Key_F2);
    EXPECT_EQ(theApp.GetProfileInt("WRZ", "QFORM", 0), 2);

    // The value 1 means that the names come from the database lists and 0 that they are free
    // entries. The button for the manufacturer information is shown in the first case alone.
    ASSERT_EQ(copy.m_DBGeprueft, 1);
    EXPECT_TRUE(page->InfoButton()->isVisibleTo(page));
    PressKey(page, 107, Qt::Key_F6);
    EXPECT_EQ(copy.m_DBGeprueft, 0);
    EXPECT_FALSE(page->ManufacturerCombo()->IsListShown());
    EXPECT_FALSE(page->TypeCombo()->IsListShown());
    EXPECT_FALSE(page->InfoButton()->isVisibleTo(page));
    // a name typed freely is kept
    CParsedEdit *typeEdit = page->TypeCombo()->GetCompanionEdit();
    ASSERT_NE(typeEdit, nullptr);
    TypeInto(page, GetDlgCtrlID(typeEdit), "Eigenbau 7");
    // Moves the contents of the controls into the working copy, as happens when the page is
    // checked or left. The free name must survive this although no list contains it.
    page->ExchangeValues(true);
    EXPECT_EQ(copy.m_Typ.GetValue(), "Eigenbau 7");
    Focus(typeEdit);
    // The lists are hidden in free entry, so the key goes to the edit field that has taken their
    // place, here the one of the type. It switches both fields back, not just its own.
    QTest::keyClick(typeEdit, Qt::Key_F6);
    Pump();
    EXPECT_EQ(copy.m_DBGeprueft, 1);
    EXPECT_TRUE(page->ManufacturerCombo()->IsListShown());
    EXPECT_TRUE(page->InfoButton()->isVisibleTo(page));
}

// An appliance with overpressure brings a question on a shared chimney. Yes sets its overpressure
// to 0, No keeps the 20 Pa of the record, and the draught value follows with the opposite sign in
// both cases.
TEST(CDlgWaermeM, AnOverpressureApplianceFromTheDatabaseAsksForNoOverpressure) {
    for (const auto &[answer, expected] : {std::pair{IDYES, 0.0}, std::pair{IDNO, 20.0}}) {
        SCOPED_TRACE(answer);
        MultiTest t(Ini(), [](COrvalinDoc &) {
            AddAppliances();
            // Added after AddAppliances, so the index has to be rebuilt once more for the type
            // list to find it. The record holds both signs: PW is -20 and PWU is 20.
            AddRecord(*theDatenbank.WAERMEDB, {{"HERSTELLER", "Kessel AG"},
                                               {"TYP", "Brennwert 11"},
                                               {"BRST", "6"},
                                               {"QN", "11"},
                                               {"PW", "-20"},
                                               {"PWU", "20"},
                                               {"PWUFLAG", "1"}});
            theDatenbank.WAERMEDB->Data().reindex();
        });
        orvui::CDlgWaermeM *page = t.Open();
        ASSERT_NE(page, nullptr);
        Choose(Item<QComboBox>(page, 123), FuelIndex(6));
        Choose(page->ManufacturerCombo(), page->ManufacturerCombo()->findText("Kessel AG"));
        const int row = page->TypeCombo()->findText("Brennwert 11");
        ASSERT_GE(row, 0);
        // Queued before the type is chosen, because the question comes up while the record is
        // being taken over.
        t.dialogs.env.ui.answers = {answer};
        Choose(page->TypeCombo(), row);
        const std::vector<CString> boxes = t.dialogs.Messages();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), LoadStringId(10579));
        EXPECT_DOUBLE_EQ(page->GetWaerme().m_Pwo.GetValue(), expected);
        EXPECT_DOUBLE_EQ(page->GetWaerme().m_Pw.GetValue(), -expected);
    }
}

// A project may name an appliance that the database no longer contains. The type list then has no
// current entry, and its empty selection must not be written over the stored name when the page is
// left.
TEST(CDlgWaerme, ANameMissingFromTheListsIsKeptWhenThePageIsLeft) {
    WaermeTest t(Ini("[WRZ]\r\nBrst=4\r\n"), 0, true);
    CWaerme &w = Appliance(t.doc);
    w.m_Brst.SetValue(4);
    w.m_Hersteller.SetValue("Kessel AG");
    w.m_Typ.SetValue("Alter Kessel 3");
    // Marks the appliance as entered, so that the page shows it as stored and does not start with
    // its presets.
    w.SetOwnerStatus(VRQ_OK);
    orvui::CDlgWaerme *page = OpenAppliance(t);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ManufacturerCombo()->currentText(), "Kessel AG");
    EXPECT_EQ(page->TypeCombo()->currentIndex(), -1) << "the type is no entry of the list";
    t.host->Press(1);
    EXPECT_EQ(w.m_Hersteller.GetValue(), "Kessel AG");
    EXPECT_EQ(w.m_Typ.GetValue(), "Alter Kessel 3");
}

// The fields for the actual overpressure appear after a calculation. With the setting value
// switched on, the single field 139 takes the place of the fields 118 for full load and 138 for
// part load.
TEST(CDlgWaerme, ACalculatedOverpressureApplianceShowsItsActualOverpressure) {
    const struct {
        bool calculated;
        int setting;
        bool full, part, settingShown;
    } kCases[] = {
        {false, 0, false, false, false}, {true, 0, true, true, false}, {true, 1, false, false, true}};
    for (const auto &k : kCases) {
        SCOPED_TRACE(testing::Message() << k.calculated << k.setting);
        WaermeTest t(Ini(), 0, false, [&k](COrvalinDoc &doc) {
            CWaerme &w = *doc.Waerme().GetAtOrNull(0);
            w.m_PwuFlag = 1;
            w.m_Teillast.SetValue(1);
            w.m_Einstellwert.SetValue(k.setting);
            doc.SetBerechnet(k.calculated);
        });
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Visible(page, 1048), k.calculated);
        EXPECT_EQ(Visible(page, 118), k.full);
        EXPECT_EQ(Visible(page, 138), k.part);
        EXPECT_EQ(Visible(page, 139), k.settingShown);
        EXPECT_TRUE(Item<CParsedEdit>(page, 118)->isReadOnly());
    }
}

// The other program is a separate process that exchanges data through a file. The test puts a
// small shell script in its place, so the whole way is run: writing the request, starting the
// program, reading the answer and filling the page.
TEST(CDlgWaermeM, TheDealerGroupButtonTakesTheProgramsApplianceAsAFreeEntry) {
    MultiTest t;
    // the stand-in for the dealer group's program: it writes the transfer file for its key
    const std::filesystem::path folder(CDlgMirel::ExchangeFolder().str());
    const std::filesystem::path program = std::filesystem::path(GetProgramFolder().str()) / "mirtool5.exe";
    // The script receives the request key as its second argument and puts it in place of @KEY@, as
    // the answer has to carry the key of the request. Its file names are relative, so it relies on
    // being started in the exchange folder.
    std::ofstream(program) << "#!/bin/sh\n"
                              "sed \"s/@KEY@/$2/\" transfer.in > vrq_transfer.ini\n";
    ::chmod(program.c_str(), 0755);
    // The answer describes a rectangular outlet and has no part-load values, so the page has to
    // show a second side and switch part load off.
    std::ofstream(folder / "transfer.in")
        << "[WRZ]\nKey=@KEY@\nHersteller=Ofenbau\nTyp=Kachel 7\nBrennstoff=11\nQn=7.5\nETA=80\n"
           "Tw=210\nCO2=8\nm=0.008\nPw=12\nQForm=2\nLW1=0.2\nLW2=0.3\n";
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    CWaerme &copy = page->GetWaerme();
    // Part load is switched on first. Otherwise the check that the transfer switches it off would
    // prove nothing.
    Item<QCheckBox>(page, 128)->click();
    Pump();
    ASSERT_TRUE(Enabled(page, 124));
    ASSERT_TRUE(page->DealerButton()->isVisible());
    ASSERT_TRUE(page->DealerButton()->isEnabled());
    page->DealerButton()->click();
    Pump();
    EXPECT_EQ(copy.m_ZusatzText.str().size(), 11u) << "the request key is kept with the appliance";
    EXPECT_EQ(copy.m_Hersteller.GetValue(), "Ofenbau");
    // the names are free entries, without the manufacturer information
    EXPECT_EQ(copy.m_DBGeprueft, 0);
    EXPECT_FALSE(page->ManufacturerCombo()->IsListShown());
    EXPECT_EQ(page->ManufacturerCombo()->GetCompanionEdit()->text(), "Ofenbau");
    EXPECT_EQ(page->TypeCombo()->GetCompanionEdit()->text(), "Kachel 7");
    EXPECT_FALSE(page->InfoButton()->isVisibleTo(page));
    // the controls, the fuel's kinds and the outlet follow
    EXPECT_EQ(Item<QComboBox>(page, 123)->currentIndex(), FuelIndex(11));
    // The list of kinds must belong to the new fuel 11 and not to the one the page showed before.
    EXPECT_EQ(Entries(Item<QComboBox>(page, 1215)), Strings(orvui::CDlgWaermeM::KindStrings(11)));
    EXPECT_EQ(TextOf(page, 1035), "7.5");
    EXPECT_EQ(TextOf(page, 113), "12");
    EXPECT_FALSE(Item<QCheckBox>(page, 128)->isChecked());
    EXPECT_FALSE(Enabled(page, 124)) << "part load off";
    EXPECT_EQ(Item<QComboBox>(page, 121)->currentIndex(), 2);
    EXPECT_TRUE(Visible(page, 122));
    EXPECT_EQ(TextOf(page, 122), "0.3");
}

namespace {

// The range-message id every coefficient of the curves carries, or -1 when they differ.
int CurveRangeMessage(const CWRZKennlinie &k) {
    // The first coefficient serves as the reference for all the others in every set. A mixed state
    // gives -1, so a switch that missed a single coefficient fails the comparisons with 0 and 1.
    const int id = k.GetSatz(0).Wert(0).GetRangeMessageId();
    for (int s = 0; s < CWRZKennlinie::kAnzahlSaetze; ++s)
        for (int i = 0; i < CWRZKennlinieFaktoren::kAnzahlWerte; ++i)
            if (k.GetSatz(s).Wert(i).GetRangeMessageId() != id)
                return -1;
    return id;
}

// Range messages of the curves with one coefficient far out of its range.
CString OutOfRangeMessages(const CWRZKennlinie &k) {
    // Works on a copy, so the curves of the page keep their values and the check can be repeated
    // at any point of a test.
    CWRZKennlinie probe;
    probe.CopyFrom(k);
    probe.GetSatz(1).m_c3.SetValue(5000.0);
    // The value is marked as entered by the user, the same state a typed coefficient has.
    probe.GetSatz(1).m_c3.SetState(WS_EINGABE);
    CString text;
    CIdList ids;
    probe.CheckLimits(&text, &ids);
    return text;
}

} // namespace

// The id is 1 while range messages are on and 0 while they are off. The mode can change in three
// ways, by the kind, by the buttons of the curves page and by the fuel, and each has to set the id
// on every coefficient again.
TEST(CDlgWaermeM, CurveRangeMessagesAreOffForFreeCurvesAndOnAgainAfterEN13384) {
    MultiTest t;
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    orvui::CDlgWrzKennlinien *curves = t.Curves();
    ASSERT_NE(curves, nullptr);
    CWaerme &copy = page->GetWaerme();
    Choose(Item<QComboBox>(page, 123), FuelIndex(6));
    auto *kind = Item<QComboBox>(page, 1215);
    // after EN 13384-2 a coefficient out of its range is reported
    EXPECT_EQ(CurveRangeMessage(copy.m_Kennlinie), 1);
    // The working copy and the curves page each have a set of curves of their own, so both are
    // checked after a change.
    EXPECT_EQ(CurveRangeMessage(curves->Curves()), 1);
    // Find gives -1 when the text is missing, so a message naming the coefficient must have been
    // written.
    EXPECT_NE(OutOfRangeMessages(curves->Curves()).Find("Kennlinienbeiwert:"), -1);
    // "unbekannt": free curves without range messages
    Choose(kind, kind->count() - 1);
    ASSERT_EQ(copy.m_KennlinienModus.GetValue(), 1);
    EXPECT_EQ(CurveRangeMessage(copy.m_Kennlinie), 0);
    EXPECT_EQ(CurveRangeMessage(curves->Curves()), 0);
    EXPECT_TRUE(OutOfRangeMessages(curves->Curves()).IsEmpty());
    // a kind again: back to EN 13384-2 and its range messages
    Choose(kind, 0);
    ASSERT_EQ(copy.m_KennlinienModus.GetValue(), 0);
    EXPECT_EQ(CurveRangeMessage(copy.m_Kennlinie), 1);
    EXPECT_EQ(CurveRangeMessage(curves->Curves()), 1);
    // the same through the curves page's own choice
    Item<QRadioButton>(curves, 1610)->click();
    Pump();
    EXPECT_EQ(CurveRangeMessage(curves->Curves()), 0);
    Item<QRadioButton>(curves, 1609)->click();
    Pump();
    EXPECT_EQ(CurveRangeMessage(copy.m_Kennlinie), 1);
    EXPECT_EQ(CurveRangeMessage(curves->Curves()), 1);
    // another fuel starts again after EN 13384-2
    Choose(kind, kind->count() - 1);
    // Makes sure that the messages are off before the fuel changes, so that finding them on
    // afterwards is the effect of the new fuel.
    ASSERT_EQ(CurveRangeMessage(curves->Curves()), 0);
    Choose(Item<QComboBox>(page, 123), FuelIndex(0));
    EXPECT_EQ(copy.m_KennlinienModus.GetValue(), 0);
    EXPECT_EQ(CurveRangeMessage(copy.m_Kennlinie), 1);
    EXPECT_EQ(CurveRangeMessage(curves->Curves()), 1);
}

// The same field 112 has two status texts: 47 on the page of a single appliance and 75 on a shared
// chimney. The prompt must begin with the right one, which Find reports as position 0.
TEST(CDlgWaermeM, TheTemperaturePromptOffersTheProposal) {
    const CString single = LoadStringId(47), multi = LoadStringId(75);
    // An empty string would be found at position 0 of any prompt, and two equal texts could not be
    // told apart, so both are ruled out first.
    ASSERT_FALSE(multi.IsEmpty());
    ASSERT_NE(single, multi);
    {
        WaermeTest t(Ini());
        orvui::CDlgWaerme *page = OpenAppliance(t);
        ASSERT_NE(page, nullptr);
        Focus(Item<QWidget>(page, 112));
        EXPECT_EQ(page->GetPrompt()->GetText().Find(single), 0) << page->GetPrompt()->GetText();
    }
    MultiTest t;
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    Focus(Item<QWidget>(page, 112));
    EXPECT_EQ(page->GetPrompt()->GetText().Find(multi), 0) << page->GetPrompt()->GetText();
    EXPECT_EQ(page->GetWaerme().m_Tw.GetStatusTextId(), 75);
    SavePicture(*t.host->master, "CDlgWaermeM_Abgastemperatur");
}

// Values written straight into the working copy do not reach the controls. Command 5 tells the
// page that its data were replaced, and it then refreshes its fields, derives the curves again and
// takes the appliance as unchecked.
TEST(CDlgWaermeM, CommandFiveShowsDataReplacedUnderThePage) {
    MultiTest t;
    orvui::CDlgWaermeM *page = t.Open();
    ASSERT_NE(page, nullptr);
    // the page's own value offers help only
    EXPECT_EQ(page->m_PageValue.GetControlId(), 1218);
    EXPECT_EQ(page->m_PageValue.GetHelpId(), 401);
    EXPECT_EQ(page->m_PageValue.GetStatusTextId(), 40);
    EXPECT_EQ(page->m_PageValue.GetActionBits(), WA_HILFE);

    Choose(Item<QComboBox>(page, 123), FuelIndex(6));
    CWaerme &copy = page->GetWaerme();
    // The starting state has to be the opposite of the one expected later, or the enabled field
    // and the visible second side would prove nothing.
    ASSERT_FALSE(Enabled(page, 116));
    ASSERT_FALSE(Visible(page, 122));
    // someone else replaces the working copy's data
    copy.m_Teillast.SetValue(1);
    copy.m_Tw.SetValue(170.0);
    copy.m_Tw_TL.SetValue(90.0);
    copy.m_Pw.SetValue(6.0);
    copy.m_Pw_TL.SetValue(2.5);
    copy.m_QForm.SetValue(2);
    copy.m_Art.SetValue(1);
    // Set to checked on purpose, so that the unchecked status found after the command can come
    // from nowhere else.
    copy.SetOwnerStatus(VRQ_OK);
    SendMessage(page, WM_COMMAND, 5, 0);
    Pump();
    EXPECT_TRUE(Enabled(page, 116)) << "part-load fields follow the data";
    EXPECT_TRUE(Visible(page, 122)) << "the outlet shape binds its fields";
    EXPECT_EQ(TextOf(page, 112), "170");
    EXPECT_EQ(copy.GetOwnerStatus(), VRQ_UNGEPRUEFT);
    // The kind 1 written above is dropped: for oil the list starts with kind 0, as after choosing
    // the fuel by hand.
    EXPECT_EQ(copy.m_Art.GetValue(), 0) << "the kind starts again from the fuel";
    const CWRZKennlinie &k = copy.m_Kennlinie;
    // Set 1 holds the references for full load and set 2 those for part load, each with the
    // draught at 0 and the temperature at 1. The new values must arrive as 6 and 170 in the first
    // and 2.5 and 90 in the second.
    EXPECT_DOUBLE_EQ(k.GetSatz(1).m_r[1], 170.0);
    EXPECT_DOUBLE_EQ(k.GetSatz(1).m_r[0], 6.0);
    EXPECT_DOUBLE_EQ(k.GetSatz(2).m_r[1], 90.0);
    EXPECT_DOUBLE_EQ(k.GetSatz(2).m_r[0], 2.5);
}

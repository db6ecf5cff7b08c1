#include <gtest/gtest.h>

#include <QDate>
#include <iostream>

#include "../dbdialogs/PlaceTestFixture.h"
#include "../values/DbTestFolder.h"
#include "ScenarioSupport.h"
#include "app/CFunkView.h"
#include "dbdialogs/CDlgInnenAus.h"
#include "dbdialogs/CDlgOrteSearch.h"
#include "dbdialogs/CTabListBox.h"
#include "dbdialogs/CdlgWrzSuche.h"
#include "pages/CDlgAufbau.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGeomet.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgWaerme.h"
#include "pages/CDlgZeta.h"
#include "uilib/CVRQBitmapButton.h"
#include "values/CHerstellTable.h"
#include "values/CWaermeDBTable.h"

using namespace scen;

namespace {

// Names of the pages of the master dialog and the tree, for the walk below.
std::string Describe(scen::Program &p) {
    std::string out;
    if (COrvMasterDLG *m = p.Master()) {
        out += m->isVisible() ? "master visible\n" : "master hidden\n";
        for (orvui::COrvDialog *page : m->Pages())
            out += std::string("  page ") + typeid(*page).name() + (page->isVisible() ? " *" : "") + "\n";
    }
    return out;
}

// A gas boiler of a maker in the heat-generator database (natural gas with burner fan, 24 kW
// with part load to 8 kW).
void AddGasBoiler() {
    CHerstellTable &h = *theDatenbank.HERSTELL;
    orvtest::AddRecord(h, {{"HERSTELLER", "Gastherm GmbH"}, {"VONWAS", "1"}, {"BRST", "00;01;"}});
    h.Data().reindex();
    CWaermeDBTable &w = *theDatenbank.WAERMEDB;
    orvtest::AddRecord(w, {{"HERSTELLER", "Gastherm GmbH"},
                           {"TYP", "GK 24"},
                           {"BRST", "0"},
                           {"QN", "24"},
                           {"QN_TL", "8"},
                           {"TLFLAG", "1"},
                           {"ETA", "92"},
                           {"CO2", "9"},
                           {"M", "0.0113"},
                           {"TW", "130"},
                           {"PW", "0"},
                           {"M_TL", "0.0046"},
                           {"TW_TL", "95"},
                           {"PW_TL", "0"},
                           {"ETA_TL", "91"},
                           {"CO2_TL", "7.5"},
                           {"DHW", "0.13"},
                           {"BETA", "0.95"},
                           {"BAUJAHR", "2020"}});
    w.Data().reindex();
    // the database is of this month: no reminder of its age
    const QString month = QDate::currentDate().toString("yyyy/MM");
    theApp.WriteProfileString("Datenbank", "Stand_W", month.toStdString().c_str());
}

} // namespace

TEST(Scenario1, Walk) {
    scen::ProgramFolder folder;
    scen::Program p(scen::StartNew(false, "s1_0_start_dialog"));
    ASSERT_TRUE(p.started);
    EXPECT_EQ(p.startDialogs, 1);
    ASSERT_NE(p.Doc(), nullptr);
    COrvalinDoc &doc = *p.Doc();
    orvtest::FillPlaceTable();
    AddGasBoiler();
    scen::Keep(*p.Main(), "s1_1_new_project");

    // 1. project data: number, site with its place found by the postcode search
    auto *project = p.PageAs<orvui::CDlgProjektV2>();
    ASSERT_NE(project, nullptr) << Describe(p);
    TypeInto(project, orvui::CDlgProjektV2::IDC_NUMMER, "S1-2026");
    TypeInto(project, orvui::CDlgProjektV2::IDC_SNAME1, "Familie Beispiel");
    OnNextModal<CDlgOrteSearch>([](CDlgOrteSearch *dlg) {
        TypeInto(dlg, 1551, "Nür");
        scen::Keep(*dlg, "s1_1_place_search");
        SendMessage(dlg, WM_COMMAND, 1, 0);
    });
    PressKey(project, orvui::CDlgProjektV2::IDC_SPLZ, Qt::Key_F4);
    scen::Keep(*p.Master(), "s1_1_project_page");
    p.MasterButton(1);
    EXPECT_EQ(doc.m_Projekt.m_SPlz.GetValue().str(), "90402");
    EXPECT_EQ(doc.m_Projekt.m_SOrt.GetValue().str(), "Nürnberg");
    // 2. make-up: wet operation (the boiler's flue gas may condense in the chimney), a chimney
    // of three sections
    auto *makeUp = p.PageAs<orvui::CDlgAufbau>();
    ASSERT_NE(makeUp, nullptr) << Describe(p);
    ChooseText(makeUp, 1667, "feucht");
    Choose(makeUp, 1674, 2);
    scen::Keep(*p.Master(), "s1_2_make_up");
    p.MasterButton(1);
    for (int step = 0; step < 8 && !p.PageAs<orvui::CDlgGrunddaten>(); ++step) {
        std::cout << Describe(p) << Boxes(folder.recorder);
        scen::Keep(*p.Master(), "s1_2_make_up_" + std::to_string(step));
        p.MasterButton(1);
    }
    std::cout << Describe(p) << Boxes(folder.recorder);
    EXPECT_EQ(doc.m_arSchorn.GetSize(), 3);
    auto *basic = p.PageAs<orvui::CDlgGrunddaten>();
    ASSERT_NE(basic, nullptr);
    scen::Keep(*p.Master(), "s1_3_basic_data");
    EXPECT_EQ(TextOf(basic, 1064), "309*");
    p.MasterButton(1);
    for (int step = 0; step < 4 && !p.PageAs<orvui::CDlgWaerme>(); ++step) {
        std::cout << Describe(p) << Boxes(folder.recorder);
        scen::Keep(*p.Master(), "s1_3_room_" + std::to_string(step));
        p.MasterButton(1);
    }

    // 4. the gas boiler from the heat-generator database
    auto *appliance = p.PageAs<orvui::CDlgWaerme>();
    ASSERT_NE(appliance, nullptr) << Describe(p);
    bool searched = false;
    OnNextModal<CdlgWrzSuche>([&searched](CdlgWrzSuche *dlg) {
        searched = true;
        Choose(dlg, CdlgWrzSuche::IDC_BRST, dlg->m_pFuel->findData(0));
        Choose(dlg, CdlgWrzSuche::IDC_HERSTELLER, dlg->m_pHersteller->findText("Gastherm GmbH"));
        QTest::mouseClick(Item<QAbstractButton>(dlg, CdlgWrzSuche::IDC_SUCHEN), Qt::LeftButton);
        Pump();
        ASSERT_EQ(dlg->m_pList->topLevelItemCount(), 1);
        QTreeWidgetItem *row = dlg->m_pList->topLevelItem(0);
        QTest::mouseClick(dlg->m_pList->viewport(), Qt::LeftButton, {},
                          dlg->m_pList->visualItemRect(row).center());
        scen::Keep(*dlg, "s1_4_appliance_search");
        QTest::mouseClick(Item<QAbstractButton>(dlg, 1), Qt::LeftButton);
    });
    scen::Keep(*p.Master(), "s1_4_appliance_empty");
    std::cout << "search button visible " << appliance->SearchButton()->isVisible() << " enabled "
              << appliance->SearchButton()->isEnabled() << std::endl;
    QTest::mouseClick(appliance->SearchButton(), Qt::LeftButton);
    Pump();
    ASSERT_TRUE(searched);
    scen::Keep(*p.Master(), "s1_4_appliance");
    std::cout << Describe(p) << Boxes(folder.recorder);
    p.MasterButton(1);
    std::cout << Describe(p) << Boxes(folder.recorder);
    EXPECT_EQ(doc.m_arWaerme.GetAt(0)->m_Typ.GetValue().str(), "GK 24");

    // 5. the connecting piece: a steel pipe of 130 mm from the size table, 1.5 m long, rising
    // 0.5 m, with two 87 degree bends
    CVerb &piece = *doc.m_arVerb.GetAt(0);
    auto *pieceMake = p.PageAs<orvui::CDlgBauart>();
    ASSERT_NE(pieceMake, nullptr) << Describe(p);
    ChooseText(pieceMake, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
    ChooseText(pieceMake, 1083, QString::fromUtf8("Verbindungsstück einwandig (Edelstahl 1 mm)"));
    scen::Keep(*p.Master(), "s1_5_connecting_piece");
    p.MasterButton(1);
    auto *pieceGeometry = p.PageAs<orvui::CDlgGeomet>();
    ASSERT_NE(pieceGeometry, nullptr) << Describe(p) << Boxes(folder.recorder);
    TypeInto(pieceGeometry, piece.m_L.GetControlId(), "1.5");
    TypeInto(pieceGeometry, piece.m_H.GetControlId(), "0.5");
    OnNextModal<CDlgInnenAus>([](CDlgInnenAus *dlg) {
        const std::vector<CString> sizes = dlg->m_pList->Texts();
        for (size_t i = 0; i < sizes.size(); ++i)
            if (std::string(sizes[i].c_str()).find("0.130") != std::string::npos)
                dlg->m_pList->SetCurSel(static_cast<int>(i));
        scen::Keep(*dlg, "s1_5_size_table");
        QTest::mouseClick(Item<QAbstractButton>(dlg, 1), Qt::LeftButton);
    });
    PressKey(pieceGeometry, piece.m_Dh.GetControlId(), Qt::Key_F4);
    scen::Keep(*p.Master(), "s1_5_connecting_piece_geometry");
    p.MasterButton(1);
    auto *pieceFittings = p.PageAs<orvui::CDlgZeta>();
    ASSERT_NE(pieceFittings, nullptr) << Describe(p) << Boxes(folder.recorder);
    TypeInto(pieceFittings, 1141, "2");
    ChooseText(pieceFittings, 1145, QString::fromUtf8("Bogen 87°"));
    scen::Keep(*p.Master(), "s1_5_connecting_piece_fittings");
    p.MasterButton(1);
    std::cout << Describe(p) << Boxes(folder.recorder);
    EXPECT_DOUBLE_EQ(piece.m_Dh.GetValue(), 0.13);
    EXPECT_DOUBLE_EQ(piece.m_L.GetValue(), 1.5);
    EXPECT_EQ(piece.m_Zeta.Eintrag(0).m_Anzahl.GetValue(), 2);

    // 6. three chimney sections of a double-walled steel system, each of 130 mm from its table
    const char *heights[3] = {"2.5", "2.8", "1.5"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        CSchorn &section = *doc.m_arSchorn.GetAt(i);
        auto *make = p.PageAs<orvui::CDlgBauart>();
        ASSERT_NE(make, nullptr) << n << Describe(p) << Boxes(folder.recorder);
        ChooseText(make, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
        ChooseText(make, 1083, QString::fromUtf8("Stahl doppelwandig, 25 mm Mineralwolle"));
        scen::Keep(*p.Master(), "s1_6_chimney_" + n);
        p.MasterButton(1);
        auto *geometry = p.PageAs<orvui::CDlgGeomet>();
        ASSERT_NE(geometry, nullptr) << n << Describe(p) << Boxes(folder.recorder);
        TypeInto(geometry, section.m_L.GetControlId(), heights[i]);
        TypeInto(geometry, section.m_H.GetControlId(), heights[i]);
        // the lowest section stands in the installation room, the next in the heated rooms,
        // the top one in the open
        // (a new section starts with the shares of the one below it)
        if (i > 0) {
            TypeInto(geometry, section.m_AnteilRaum.GetControlId(), "0");
            TypeInto(geometry, section.m_AnteilWarm.GetControlId(), i == 1 ? "100" : "0");
            TypeInto(geometry, section.m_AnteilFrei.GetControlId(), i == 1 ? "0" : "100");
        }
        OnNextModal<CDlgInnenAus>([](CDlgInnenAus *dlg) {
            const std::vector<CString> sizes = dlg->m_pList->Texts();
            for (size_t k = 0; k < sizes.size(); ++k)
                if (std::string(sizes[k].c_str()).find("0.130") != std::string::npos)
                    dlg->m_pList->SetCurSel(static_cast<int>(k));
            QTest::mouseClick(Item<QAbstractButton>(dlg, 1), Qt::LeftButton);
        });
        PressKey(geometry, section.m_Dh.GetControlId(), Qt::Key_F4);
        scen::Keep(*p.Master(), "s1_6_chimney_" + n + "_geometry");
        p.MasterButton(1);
        ASSERT_NE(p.PageAs<orvui::CDlgZeta>(), nullptr) << n << Describe(p) << Boxes(folder.recorder);
        p.MasterButton(1);
        EXPECT_DOUBLE_EQ(section.m_Dh.GetValue(), 0.13) << n;
    }
    // 7. the outlet and the chimney head
    auto *outlet = p.PageAs<orvui::COrvDialog>();
    ASSERT_NE(outlet, nullptr) << Describe(p);
    std::cout << Describe(p) << Boxes(folder.recorder);
    scen::Keep(*p.Master(), "s1_7_outlet");
    p.MasterButton(1);
    std::cout << Describe(p) << Boxes(folder.recorder);
    scen::Keep(*p.Master(), "s1_7_head");
    p.MasterButton(1);
    std::cout << Describe(p) << Boxes(folder.recorder);
    scen::Keep(*p.Main(), "s1_8_entered");
    scen::Keep(*p.Master(), "s1_8_entered_master");

    // 8. calculate from the toolbar
    p.Button(ID_BERECHNUNG);
    std::cout << Boxes(folder.recorder);
    ASSERT_TRUE(doc.IsCalculated()) << Boxes(folder.recorder);
    EXPECT_EQ(doc.m_SKopf.AllConditionsMet(), 1) << p.Window()->FunkView()->toPlainText().toStdString();
    scen::Keep(*p.Main(), "s1_8_calculated");

    // 9. save under a name of the user's choice
    const std::string saved = folder.File("Einfamilienhaus.ov1");
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    OnNextFileDialog(saved, "s1_9_save_dialog", &mode);
    p.Command(ID_FILE_SAVE);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    ASSERT_TRUE(std::filesystem::exists(saved)) << Boxes(folder.recorder);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName().str(), saved);
    const std::string first = orvtest::ReadText(saved);

    // 10. close it and open it again from the file menu
    p.Command(ID_FILE_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pump();
    ASSERT_TRUE(p.Main()->GetDocuments().empty()) << Boxes(folder.recorder);
    OnNextFileDialog(saved, "s1_10_open_dialog", &mode);
    p.Command(ID_FILE_OPEN);
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
    ASSERT_EQ(p.Main()->GetDocuments().size(), 1u) << Boxes(folder.recorder);
    COrvalinDoc &again = *p.Doc();
    EXPECT_EQ(again.GetPathName().str(), saved);
    EXPECT_TRUE(again.IsCalculated());
    EXPECT_EQ(again.m_SKopf.AllConditionsMet(), 1);
    EXPECT_EQ(again.m_arSchorn.GetSize(), 3);
    EXPECT_EQ(again.m_arWaerme.GetAt(0)->m_Typ.GetValue().str(), "GK 24");
    EXPECT_EQ(again.m_Projekt.m_SOrt.GetValue().str(), "Nürnberg");
    scen::Keep(*p.Main(), "s1_10_reopened");

    // 11. saved again under another name, the file is the same byte for byte
    const std::string copy = folder.File("Einfamilienhaus-2.ov1");
    OnNextFileDialog(copy);
    p.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(std::filesystem::exists(copy)) << Boxes(folder.recorder);
    EXPECT_TRUE(orvtest::ReadText(copy) == first) << "the file changed on its way through the program";
}

#include <gtest/gtest.h>

#include <QDate>
#include <QRadioButton>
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
#include "pages/CDlgMuendung.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgSKopf.h"
#include "pages/CDlgWaerme.h"
#include "pages/CDlgZeta.h"
#include "uilib/CVRQBitmapButton.h"
#include "values/CHerstellTable.h"
#include "values/CWaermeDBTable.h"

namespace Scenario1NewSingleProjectTest {

using namespace scen;

namespace {

// A gas boiler of a maker in the heat-generator database (natural gas with burner fan, 24 kW
// with part load to 8 kW).
void AddGasBoiler() {
    AddApplianceToDatabase("Gastherm GmbH", "00;01;",
                           {{"HERSTELLER", "Gastherm GmbH"},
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
}

} // namespace

TEST(Scenario1, NewSingleProjectFromTheStartDialogToTheSavedAndReopenedFile) {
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
    ASSERT_NE(project, nullptr) << p.PagesText();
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
    EXPECT_EQ(doc.Projekt().m_SPlz.GetValue().str(), "90402");
    EXPECT_EQ(doc.Projekt().m_SOrt.GetValue().str(), "Nürnberg");
    // 2. make-up: wet operation (the boiler's flue gas may condense in the chimney), a chimney
    // of three sections
    auto *makeUp = p.PageAs<orvui::CDlgAufbau>();
    ASSERT_NE(makeUp, nullptr) << p.PagesText();
    ChooseText(makeUp, 1667, "feucht");
    Choose(makeUp, 1674, 2);
    scen::Keep(*p.Master(), "s1_2_make_up");
    p.MasterButton(1);
    for (int step = 0; step < 8 && !p.PageAs<orvui::CDlgGrunddaten>(); ++step) {
        scen::Keep(*p.Master(), "s1_2_make_up_" + std::to_string(step));
        p.MasterButton(1);
    }
    EXPECT_EQ(doc.Schorn().GetSize(), 3);
    auto *basic = p.PageAs<orvui::CDlgGrunddaten>();
    ASSERT_NE(basic, nullptr);
    scen::Keep(*p.Master(), "s1_3_basic_data");
    EXPECT_EQ(TextOf(basic, 1064), "309*");
    p.MasterButton(1);
    for (int step = 0; step < 4 && !p.PageAs<orvui::CDlgWaerme>(); ++step) {
        scen::Keep(*p.Master(), "s1_3_room_" + std::to_string(step));
        p.MasterButton(1);
    }

    // 4. the gas boiler from the heat-generator database
    auto *appliance = p.PageAs<orvui::CDlgWaerme>();
    ASSERT_NE(appliance, nullptr) << p.PagesText();
    TakeApplianceFromDatabase(appliance, 0, "Gastherm GmbH", "s1_4_appliance_search");
    ASSERT_FALSE(HasFatalFailure());
    scen::Keep(*p.Master(), "s1_4_appliance");
    p.MasterButton(1);
    EXPECT_EQ(doc.Waerme().GetAt(0)->m_Typ.GetValue().str(), "GK 24");

    // 5. the connecting piece: a steel pipe of 130 mm from the size table, 1.5 m long, rising
    // 0.5 m, with two 87 degree bends
    CVerb &piece = *doc.Verb().GetAt(0);
    auto *pieceMake = p.PageAs<orvui::CDlgBauart>();
    ASSERT_NE(pieceMake, nullptr) << p.PagesText();
    ChooseText(pieceMake, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
    ChooseText(pieceMake, 1083, QString::fromUtf8("Verbindungsstück einwandig (Edelstahl 1 mm)"));
    scen::Keep(*p.Master(), "s1_5_connecting_piece");
    p.MasterButton(1);
    auto *pieceGeometry = p.PageAs<orvui::CDlgGeomet>();
    ASSERT_NE(pieceGeometry, nullptr) << p.PagesText() << Boxes(folder.recorder);
    TypeInto(pieceGeometry, piece.m_L.GetControlId(), "1.5");
    TypeInto(pieceGeometry, piece.m_H.GetControlId(), "0.5");
    ChooseSize(pieceGeometry, piece.m_Dh.GetControlId(), "0.130", "s1_5_size_table");
    scen::Keep(*p.Master(), "s1_5_connecting_piece_geometry");
    p.MasterButton(1);
    auto *pieceFittings = p.PageAs<orvui::CDlgZeta>();
    ASSERT_NE(pieceFittings, nullptr) << p.PagesText() << Boxes(folder.recorder);
    TypeInto(pieceFittings, 1141, "2");
    ChooseText(pieceFittings, 1145, QString::fromUtf8("Bogen 87°"));
    scen::Keep(*p.Master(), "s1_5_connecting_piece_fittings");
    p.MasterButton(1);
    EXPECT_DOUBLE_EQ(piece.m_Dh.GetValue(), 0.13);
    EXPECT_DOUBLE_EQ(piece.m_L.GetValue(), 1.5);
    EXPECT_EQ(piece.m_Zeta.Eintrag(0).m_Anzahl.GetValue(), 2);

    // 6. three chimney sections of a double-walled steel system, each of 130 mm from its table
    const char *heights[3] = {"2.5", "2.8", "1.5"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        CSchorn &section = *doc.Schorn().GetAt(i);
        auto *make = p.PageAs<orvui::CDlgBauart>();
        ASSERT_NE(make, nullptr) << n << p.PagesText() << Boxes(folder.recorder);
        ChooseText(make, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
        ChooseText(make, 1083, QString::fromUtf8("Stahl doppelwandig, 25 mm Mineralwolle"));
        scen::Keep(*p.Master(), "s1_6_chimney_" + n);
        p.MasterButton(1);
        auto *geometry = p.PageAs<orvui::CDlgGeomet>();
        ASSERT_NE(geometry, nullptr) << n << p.PagesText() << Boxes(folder.recorder);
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
        ChooseSize(geometry, section.m_Dh.GetControlId(), "0.130");
        scen::Keep(*p.Master(), "s1_6_chimney_" + n + "_geometry");
        p.MasterButton(1);
        ASSERT_NE(p.PageAs<orvui::CDlgZeta>(), nullptr) << n << p.PagesText() << Boxes(folder.recorder);
        p.MasterButton(1);
        EXPECT_DOUBLE_EQ(section.m_Dh.GetValue(), 0.13) << n;
    }
    // 7. the outlet 0.4 m above the ridge of a roof of 35 degrees (the shipped tables offer
    // no outlet designs to choose); the head insulated in the open
    auto *outlet = p.PageAs<orvui::CDlgMuendung>();
    ASSERT_NE(outlet, nullptr) << p.PagesText();
    TypeInto(outlet, 1219, "0.4");
    TypeInto(outlet, 1220, "35");
    scen::Keep(*p.Master(), "s1_7_outlet");
    p.MasterButton(1);
    auto *head = p.PageAs<orvui::CDlgSKopf>();
    ASSERT_NE(head, nullptr) << p.PagesText();
    QTest::mouseClick(Item<QRadioButton>(head, 1091), Qt::LeftButton);
    Pump();
    scen::Keep(*p.Master(), "s1_7_head");
    p.MasterButton(1);
    EXPECT_EQ(p.Page(), nullptr) << p.PagesText() << Boxes(folder.recorder);
    EXPECT_DOUBLE_EQ(doc.SKopf().m_Muendung.m_h.GetValue(), 0.4);
    EXPECT_DOUBLE_EQ(doc.SKopf().m_Muendung.m_Alpha.GetValue(), 35.0);
    EXPECT_EQ(doc.SKopf().m_DaemmArt.GetValue(), 1);
    scen::Keep(*p.Main(), "s1_8_entered");

    // 8. calculate from the toolbar
    p.Button(ID_BERECHNUNG);
    ASSERT_TRUE(doc.IsCalculated()) << Boxes(folder.recorder);
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 1) << p.Window()->FunkView()->toPlainText().toStdString();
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
    // beside it the exchange file; the window carries the file's name
    EXPECT_TRUE(std::filesystem::exists(folder.File("Einfamilienhaus.SNV")));
    EXPECT_EQ(p.Window()->windowTitle().toStdString(), "Einfamilienhaus.ov1");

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
    EXPECT_EQ(again.SKopf().AllConditionsMet(), 1);
    EXPECT_EQ(again.Schorn().GetSize(), 3);
    EXPECT_EQ(again.Waerme().GetAt(0)->m_Typ.GetValue().str(), "GK 24");
    EXPECT_EQ(again.Projekt().m_SOrt.GetValue().str(), "Nürnberg");
    scen::Keep(*p.Main(), "s1_10_reopened");
    // the opened project heads the recent files
    EXPECT_EQ(theApp.GetProfileString("Recent File List", "File1", "").str(), saved);

    // 11. saved again under another name, the file is the same byte for byte
    const std::string copy = folder.File("Einfamilienhaus-2.ov1");
    OnNextFileDialog(copy);
    p.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(std::filesystem::exists(copy)) << Boxes(folder.recorder);
    EXPECT_TRUE(orvtest::ReadText(copy) == first) << "the file changed on its way through the program";
}

} // namespace Scenario1NewSingleProjectTest

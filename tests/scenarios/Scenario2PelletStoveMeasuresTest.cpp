// A pellet stove in a room supplied through a combustion-air duct: the duct is too narrow and
// the pressure condition fails; the measures catalogue proposes the supply air, the user takes
// it, the project is calculated again and passes; undo brings the failure back.

#include <gtest/gtest.h>

#include <QRadioButton>

#include "ScenarioSupport.h"
#include "app/CFunkView.h"
#include "appliances/CAufRaum.h"
#include "pages/CDlgAufRaum.h"
#include "pages/CDlgAufbau.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGeomet.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgVLuftLeitung.h"
#include "pages/CDlgZeta.h"
#include "results/CDlgMassnahmeE.h"

namespace Scenario2PelletStoveMeasuresTest {

using namespace scen;

namespace {

// A pellet stove of 8 kW (part load 2.5 kW) that needs a little draught.
void AddPelletStove() {
    AddApplianceToDatabase("Pelletwerk AG", "13;",
                           {{"HERSTELLER", "Pelletwerk AG"},
                            {"TYP", "PO 8"},
                            {"BRST", "13"},
                            {"QN", "8"},
                            {"QN_TL", "2.5"},
                            {"TLFLAG", "1"},
                            {"ETA", "90"},
                            {"CO2", "11"},
                            {"M", "0.0062"},
                            {"TW", "170"},
                            {"PW", "3"},
                            {"M_TL", "0.0030"},
                            {"TW_TL", "130"},
                            {"PW_TL", "2"},
                            {"ETA_TL", "88"},
                            {"CO2_TL", "7"},
                            {"DHW", "0.08"},
                            {"BETA", "0.95"},
                            {"BAUJAHR", "2021"}});
}

// Presses "&Weiter  >" until the page of the class is shown (at most `steps` times).
template <class Page> Page *WeiterTo(Program &p, int steps = 6) {
    for (int i = 0; i < steps && !p.PageAs<Page>(); ++i)
        p.MasterButton(1);
    return p.PageAs<Page>();
}

// The summary of the result pane: its text.
std::string ResultText(Program &p) {
    return p.Window()->FunkView()->toPlainText().toStdString();
}

} // namespace

TEST(Scenario2, APelletStoveBehindANarrowDuctIsMendedByTheSupplyAirMeasureAndUndoBringsTheFailureBack) {
    scen::ProgramFolder folder;
    scen::Program p(scen::StartNew(false, "s2_0_start_dialog"));
    ASSERT_TRUE(p.started);
    ASSERT_NE(p.Doc(), nullptr);
    COrvalinDoc &doc = *p.Doc();
    AddPelletStove();

    // 1. project data and make-up as they come
    auto *project = p.PageAs<orvui::CDlgProjektV2>();
    ASSERT_NE(project, nullptr) << p.PagesText();
    TypeInto(project, orvui::CDlgProjektV2::IDC_NUMMER, "S2-2026");
    auto *room = WeiterTo<orvui::CDlgAufRaum>(p, 8);
    ASSERT_NE(room, nullptr) << p.PagesText() << Boxes(folder.recorder);

    // 2. the room gets its combustion air through a duct: 6 m of 60 mm with three bends
    QTest::mouseClick(Item<QRadioButton>(room, 1126), Qt::LeftButton);
    Pump();
    scen::Keep(*p.Master(), "s2_2_room");
    p.MasterButton(1);
    auto *duct = p.PageAs<orvui::CDlgVLuftLeitung>();
    ASSERT_NE(duct, nullptr) << p.PagesText() << Boxes(folder.recorder);
    CVerbLuft &air = *duct->Duct();
    TypeInto(duct, air.m_Durchmesser.GetControlId(), "0.06");
    TypeInto(duct, air.m_Laenge.GetControlId(), "6");
    TypeInto(duct, 1141, "3");
    ChooseText(duct, 1145, QString::fromUtf8("Bogen 87°"));
    scen::Keep(*p.Master(), "s2_2_duct");
    p.MasterButton(1);

    // 3. the pellet stove from the database
    auto *stove = p.PageAs<orvui::CDlgWaerme>();
    ASSERT_NE(stove, nullptr) << p.PagesText() << Boxes(folder.recorder);
    TakeApplianceFromDatabase(stove, 13, "Pelletwerk AG", "s2_3_stove_search");
    ASSERT_FALSE(HasFatalFailure());
    scen::Keep(*p.Master(), "s2_3_stove");
    p.MasterButton(1);

    // 4. connecting piece of 80 mm and one chimney section of 100 mm, 6 m high
    auto *pieceMake = p.PageAs<orvui::CDlgBauart>();
    ASSERT_NE(pieceMake, nullptr) << p.PagesText() << Boxes(folder.recorder);
    ChooseText(pieceMake, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
    ChooseText(pieceMake, 1083, QString::fromUtf8("Verbindungsstück einwandig (Edelstahl 1 mm)"));
    p.MasterButton(1);
    CVerb &piece = *doc.Verb().GetAt(0);
    auto *pieceGeometry = p.PageAs<orvui::CDlgGeomet>();
    ASSERT_NE(pieceGeometry, nullptr) << p.PagesText();
    TypeInto(pieceGeometry, piece.m_L.GetControlId(), "1");
    TypeInto(pieceGeometry, piece.m_H.GetControlId(), "0.3");
    ChooseSize(pieceGeometry, piece.m_Dh.GetControlId(), "0.080");
    p.MasterButton(1);
    ASSERT_NE(p.PageAs<orvui::CDlgZeta>(), nullptr) << p.PagesText();
    p.MasterButton(1);
    CSchorn &section = *doc.Schorn().GetAt(0);
    auto *make = p.PageAs<orvui::CDlgBauart>();
    ASSERT_NE(make, nullptr) << p.PagesText();
    ChooseText(make, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
    ChooseText(make, 1083, QString::fromUtf8("Stahl doppelwandig, 25 mm Mineralwolle"));
    p.MasterButton(1);
    auto *geometry = p.PageAs<orvui::CDlgGeomet>();
    ASSERT_NE(geometry, nullptr) << p.PagesText();
    TypeInto(geometry, section.m_L.GetControlId(), "6");
    TypeInto(geometry, section.m_H.GetControlId(), "6");
    ChooseSize(geometry, section.m_Dh.GetControlId(), "0.100");
    p.MasterButton(1);
    for (int i = 0; i < 4 && p.Page(); ++i)
        p.MasterButton(1);
    ASSERT_EQ(p.Page(), nullptr) << p.PagesText() << Boxes(folder.recorder);

    // 5. calculate: the duct costs more draught than the chimney gives
    p.Button(ID_BERECHNUNG);
    ASSERT_TRUE(doc.IsCalculated()) << Boxes(folder.recorder);
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0) << ResultText(p);
    EXPECT_GT(doc.AufRaum().m_Pl.GetValue(), 0.0) << "the duct costs draught (P_B > 0)";
    const double narrow = doc.AufRaum().m_VerbLuft.m_Durchmesser.GetValue();
    EXPECT_DOUBLE_EQ(narrow, 0.06);
    EXPECT_NE(ResultText(p).find("nicht erfüllt"), std::string::npos);
    scen::Keep(*p.Main(), "s2_5_failed");

    // 6. the measures: the catalogue offers the supply air; the user takes it ("Lösung")
    bool offered = false;
    OnNextModal<CDlgMassnahmeE>([&offered](CDlgMassnahmeE *dlg) {
        auto *supply = Item<CVRQBitmapButton>(dlg, 1485);
        offered = supply && supply->isEnabled();
        QTest::qWait(50); // the catalogue as the user sees it, its layout settled
        scen::Keep(*dlg, "s2_6_measures");
        if (offered)
            QTest::mouseClick(supply, Qt::LeftButton);
        scen::Keep(*dlg, "s2_6_measures_chosen");
        QTest::mouseClick(Item<QAbstractButton>(dlg, 1), Qt::LeftButton);
    });
    p.Command(ID_MASSNAHMEN);
    Pump(10);
    ASSERT_TRUE(offered) << "the supply air is not offered";
    EXPECT_GT(doc.AufRaum().m_VerbLuft.m_Durchmesser.GetValue(), narrow);
    // the view calculates again at once: now it passes
    ASSERT_TRUE(doc.IsCalculated()) << Boxes(folder.recorder);
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 1) << ResultText(p);
    scen::Keep(*p.Main(), "s2_7_passed");

    // 7. undo: the narrow duct and the failure are back
    p.Command(ID_RUECKGAENGIG);
    Pump(5);
    EXPECT_DOUBLE_EQ(doc.AufRaum().m_VerbLuft.m_Durchmesser.GetValue(), narrow);
    EXPECT_TRUE(doc.IsCalculated());
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0) << ResultText(p);
    EXPECT_NE(ResultText(p).find("nicht erfüllt"), std::string::npos);
    scen::Keep(*p.Main(), "s2_8_undone");

    // and redo takes the mended duct again
    p.Command(ID_WIEDERHERSTELLEN);
    Pump(5);
    EXPECT_GT(doc.AufRaum().m_VerbLuft.m_Durchmesser.GetValue(), narrow);
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 1) << ResultText(p);
}

} // namespace Scenario2PelletStoveMeasuresTest

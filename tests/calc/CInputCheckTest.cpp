// The check before a calculation: the flow safety coefficient and the first faulty object.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/DocumentTestSupport.h"
#include "MultiProjectSupport.h"
#include "calc/CInputCheck.h"
#include "model/CRechnen.h"
#include "resources/StringTable.h"
#include "support/ShippedData.h"
#include "values/CDatenbank.h"

TEST(CInputCheck, FlowSafetyCoefficientTable) {
    struct Case {
        const char *what;
        CSeInput in;
        double expected;
    };
    auto op = [](double pw, bool part, bool ew, double pwPart) {
        CSeInput s;
        s.overpressure = true;
        s.haveWrz = true;
        s.pwFull = pw;
        s.partLoad = part;
        s.einstellwert = ew;
        s.pwPart = pwPart;
        return s;
    };
    CSeInput noWrz;
    noWrz.overpressure = true;
    CSeInput roomAir;
    CSeInput sealed;
    sealed.roomSealed = true;
    CSeInput sealedFan = sealed;
    sealedFan.anyBurnerGroup1 = true;
    const Case cases[] = {
        {"overpressure, full-load draught 0", op(0.0, false, false, 0.0), 1.5},
        {"overpressure, needs no draught", op(-20.0, false, false, 0.0), 1.2},
        {"overpressure, part load needs draught", op(-20.0, true, false, 2.0), 1.5},
        {"overpressure, part load with setting value", op(-20.0, true, true, 2.0), 1.2},
        {"overpressure, part load without draught", op(-20.0, true, false, -1.0), 1.2},
        {"overpressure without appliance keeps S_E", noWrz, 1.3},
        {"negative pressure, room air", roomAir, 1.5},
        {"negative pressure, room sealed, no burner group 1", sealed, 1.2},
        {"negative pressure, room sealed, burner group 1", sealedFan, 1.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(CInputCheck::FlowSafetyCoefficient(c.in, 1.3), c.expected) << c.what;
}

TEST(CInputCheck, IncompleteMakeUpLeadsToItsPage) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    orvtest::CRecordingView view;
    doc.AddView(&view);
    doc.AufBauE().SetOwnerStatus(VRQ_FEHLER);
    EXPECT_FALSE(CInputCheck::CheckInputs(doc));
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].text, "Eingabe fehlerhaft oder unvollständig.");
    EXPECT_EQ(view.commands, (std::vector<int>{CHK_AUFBAU}));
    doc.RemoveView(&view);
}

namespace {

// The system's own data entered and right, and room sealed: the room is not looked at.
void RightRoomSealedSystem(COrvalinDoc &doc) {
    doc.AufBauE().SetOwnerStatus(VRQ_OK);
    doc.AufBauE().GetGrunddaten().SetOwnerStatus(VRQ_OK);
    doc.AufBauE().m_Zuluft.SetValue(1);
}

} // namespace

TEST(CInputCheck, FirstFaultyChimneySectionIsSelected) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    orvtest::CRecordingView view;
    doc.AddView(&view);
    RightRoomSealedSystem(doc);
    doc.AufRaum().SetOwnerStatus(VRQ_FEHLER);
    orvtest::AddSchorn(doc, 1, 1, 0, 0.2);
    orvtest::AddSchorn(doc, 2, 1, 0, 0.2).SetOwnerStatus(VRQ_FEHLER);
    EXPECT_FALSE(CInputCheck::CheckInputs(doc));
    EXPECT_EQ(view.commands, (std::vector<int>{CHK_SCHORN}));
    EXPECT_EQ(doc.GetAktSchorn(), 1);
    doc.RemoveView(&view);
}

namespace {

// A single-occupancy project whose every object is complete.
struct CompleteProject {
    CompleteProject() {
        orvtest::BuildCompleteSingleProject(doc);
        doc.AddView(&view);
    }
    ~CompleteProject() { doc.RemoveView(&view); }
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    orvtest::CRecordingView view;
};

} // namespace

TEST(CInputCheck, CompleteProjectPreparesItsValues) {
    CompleteProject p;
    CGrunddaten &gd = p.doc.AufBauE().GetGrunddaten();
    gd.m_Se.SetValue(1.3);
    gd.m_Se.SetState(WS_PROGRAMM);
    // an incomplete chimney head is not asked for while no section is outdoors
    p.doc.SKopf().m_DaemmArt.SetValue(1);
    p.doc.SKopf().SetOwnerStatus(VRQ_FEHLER);
    EXPECT_TRUE(CInputCheck::CheckInputs(p.doc));
    EXPECT_TRUE(p.env.ui.boxes.empty());
    EXPECT_TRUE(p.view.commands.empty());
    EXPECT_EQ(p.doc.SKopf().m_DaemmArt.GetValue(), 0);
    // negative pressure, room-air dependent: 1.5
    EXPECT_DOUBLE_EQ(gd.GetSe(), 1.5);
    // only the top section keeps a length above the shaft, and only with a construction
    EXPECT_DOUBLE_EQ(p.doc.Schorn().GetAt(0)->m_LSchacht.GetValue(), 0.0);
}

TEST(CInputCheck, EnteredSafetyCoefficientStaysAndOutdoorHeadIsDemanded) {
    CompleteProject p;
    CGrunddaten &gd = p.doc.AufBauE().GetGrunddaten();
    gd.m_Se.SetValue(1.3);
    gd.m_Se.SetState(WS_EINGABE);
    p.doc.Schorn().GetAt(1)->m_AnteilFrei.SetValue(20.0);
    p.doc.SKopf().m_DaemmArt.SetValue(1);
    p.doc.SKopf().SetOwnerStatus(VRQ_FEHLER);
    EXPECT_FALSE(CInputCheck::CheckInputs(p.doc));
    EXPECT_EQ(p.view.commands, (std::vector<int>{CHK_SKOPF}));
    p.doc.SKopf().SetOwnerStatus(VRQ_OK);
    p.view.commands.clear();
    EXPECT_TRUE(CInputCheck::CheckInputs(p.doc));
    EXPECT_DOUBLE_EQ(gd.GetSe(), 1.3);
}

TEST(CInputCheck, HeatGeneratorsAreCheckedFromTheLast) {
    CompleteProject p;
    p.doc.AufBauE().m_AnzWrz.SetValue(1);
    p.doc.BuildSingleStructure();
    ASSERT_EQ(p.doc.Waerme().GetSize(), 2);
    for (int i = 0; i < p.doc.Verb().GetSize(); ++i)
        p.doc.Verb().GetAt(i)->SetOwnerStatus(VRQ_OK);
    p.doc.Waerme().GetAt(0)->SetOwnerStatus(VRQ_FEHLER);
    p.doc.Waerme().GetAt(1)->SetOwnerStatus(VRQ_FEHLER);
    EXPECT_FALSE(CInputCheck::CheckInputs(p.doc));
    EXPECT_EQ(p.doc.GetAktWrz(), 1);
    EXPECT_EQ(p.view.commands, (std::vector<int>{CHK_WAERME}));
}

TEST(CInputCheck, OnlyTheTopSectionWithAConstructionKeepsItsLengthAboveTheShaft) {
    // two chimney sections with 0.5 m above the shaft each; the lower one never keeps it,
    // the top one only while it has a construction
    struct Row {
        int bauartUnten, bauartOben;
        double lUnten, lOben;
    };
    const Row rows[] = {
        {0, 0, 0.0, 0.0},
        {1, 0, 0.0, 0.0},
        {0, 1, 0.0, 0.5},
        {1, 1, 0.0, 0.5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "constructions " << r.bauartUnten << r.bauartOben);
        CompleteProject p;
        ASSERT_EQ(p.doc.Schorn().GetSize(), 2);
        CSchorn &unten = *p.doc.Schorn().GetAt(0);
        CSchorn &oben = *p.doc.Schorn().GetAt(1);
        ASSERT_LT(unten.GetId1(), oben.GetId1());
        ASSERT_DOUBLE_EQ(unten.m_LSchacht.GetValue(), 0.5);
        ASSERT_DOUBLE_EQ(oben.m_LSchacht.GetValue(), 0.5);
        unten.m_Bauart = r.bauartUnten;
        oben.m_Bauart = r.bauartOben;
        EXPECT_TRUE(CInputCheck::CheckInputs(p.doc));
        EXPECT_DOUBLE_EQ(unten.m_LSchacht.GetValue(), r.lUnten);
        EXPECT_DOUBLE_EQ(oben.m_LSchacht.GetValue(), r.lOben);
    }
}

TEST(CInputCheck, AnIncompleteDeviceOfTheMakeUpLeadsToItsPageOnlyWhenChosen) {
    // each device is looked at only when the make-up has it; an unchosen one may be incomplete
    struct Row {
        const char *what;
        std::function<void(CAufBauE &)> choose;
        std::function<CVRQBase &(COrvalinDoc &)> object;
        int command;
    };
    const Row rows[] = {
        {"installation room, room-air dependent", [](CAufBauE &a) { a.m_Zuluft.SetValue(0); },
         [](COrvalinDoc &d) -> CVRQBase & { return d.AufRaum(); }, CHK_AUFRAUM},
        // a room-sealed appliance's secondary-air device draws from the room all the same
        {"installation room, room-sealed with a secondary-air device",
         [](CAufBauE &a) { a.m_Nebenluft.SetValue(1); },
         [](COrvalinDoc &d) -> CVRQBase & { return d.AufRaum(); }, CHK_AUFRAUM},
        {"secondary-air device", [](CAufBauE &a) { a.m_Nebenluft.SetValue(1); },
         [](COrvalinDoc &d) -> CVRQBase & { return d.NebenLuft(); }, CHK_NEBENLUFT},
        {"heat exchanger in the connecting piece", [](CAufBauE &a) { a.m_WTauscher.SetValue(1); },
         [](COrvalinDoc &d) -> CVRQBase & { return d.WTauscher(); }, CHK_WTAUSCHER},
        {"flue-gas/exhaust-air system", [](CAufBauE &a) { a.m_AbgasAbluft.SetValue(1); },
         [](COrvalinDoc &d) -> CVRQBase & { return d.AbgasAbluft(); }, CHK_ABGASABLUFT},
    };
    for (const Row &r : rows) {
        for (bool chosen : {true, false}) {
            SCOPED_TRACE(::testing::Message() << r.what << (chosen ? ", chosen" : ", not chosen"));
            orvtest::DocumentTestEnv env;
            COrvalinDoc doc;
            orvtest::CRecordingView view;
            doc.AddView(&view);
            doc.AufBauE().m_Zuluft.SetValue(1);
            if (chosen)
                r.choose(doc.AufBauE());
            orvtest::BuildCompleteSingleProject(doc);
            r.object(doc).SetOwnerStatus(VRQ_FEHLER);
            EXPECT_EQ(CInputCheck::CheckInputs(doc), !chosen);
            EXPECT_EQ(view.commands, chosen ? std::vector<int>{r.command} : std::vector<int>{});
            doc.RemoveView(&view);
        }
    }
}

TEST(CInputCheck, AnExhaustAirValveWithoutZetaLeadsToItsSection) {
    // a valve nobody completed would be calculated without resistance; the second valve counts
    // only when it is switched on, and a section without the occupancy's valve is not asked;
    // a valve without a diameter (as one entered freely) has no velocity and so no loss
    struct Row {
        const char *what;
        double zeta1, zeta2;
        int second, valveOn;
        bool passes;
        double diameter = 0.1;
    };
    const Row rows[] = {
        {"new valve, no zeta", 0.0, 0.0, 0, 1, false},
        {"zeta typed", 2.5, 0.0, 0, 1, true},
        {"zeta typed, no diameter", 2.5, 0.0, 0, 1, false, 0.0},
        {"second valve switched on without zeta", 2.5, 0.0, 1, 1, false},
        {"both valves with zeta", 2.5, 0.1, 1, 1, true},
        {"second valve without a diameter", 2.5, 0.1, 1, 1, false, -1.0},
        {"zeta above the free range", 1000.5, 0.0, 0, 1, false},
        {"occupancy without a valve", 0.0, 0.0, 0, 0, true, 0.0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        CompleteProject p;
        CAufBauE &a = p.doc.AufBauE();
        p.doc.SetMehrfach(true);
        a.m_AbgasAbluft.SetValue(1);
        a.m_BelegAbluftventil[0].SetValue(static_cast<short>(r.valveOn));
        // the first occupancy's section: the other occupancies have no valve
        for (size_t i = 1; i < a.m_BelegAbluftventil.size(); ++i)
            a.m_BelegAbluftventil[i].SetValue(0);
        const int n = 1;
        CSchorn &s = *p.doc.Schorn().GetAt(0);
        ASSERT_EQ(s.GetId1(), 1);
        for (CWDouble *z : {&s.m_AbluftVentile.m_Zeta1, &s.m_AbluftVentile.m_Zeta2})
            z->SetLimits(0.1, 1000.0); // free entry
        s.m_AbluftVentile.m_Zeta1.SetValue(r.zeta1);
        s.m_AbluftVentile.m_Zeta2.SetValue(r.zeta2);
        s.m_AbluftVentile.m_nZweitesVentil = r.second;
        // -1: only the second valve lacks its diameter
        s.m_AbluftVentile.m_Durchmesser1.SetValue(r.diameter < 0.0 ? 0.1 : r.diameter);
        s.m_AbluftVentile.m_Durchmesser2.SetValue(r.diameter < 0.0 ? 0.0 : r.diameter);
        CAbluftVentil &v = p.doc.Schorn().GetAt(n - 1)->m_AbluftVentile;
        EXPECT_EQ(CInputCheck::CheckInputs(p.doc), r.passes);
        EXPECT_EQ(p.view.commands, r.passes ? std::vector<int>{} : std::vector<int>{CHK_SCHORN});
        if (!r.passes) {
            EXPECT_EQ(p.doc.GetAktSchorn(), n - 1);
            EXPECT_EQ(v.GetOwnerStatus(), VRQ_FEHLER);
        }
        // the section's own pages learn that its valves are at fault, never the numbers of the
        // valve page's fields, which name other controls on them ("Hersteller", the offset "v")
        CIdList ids;
        s.CheckLimits(nullptr, &ids);
        for (int id : {1215, 1216, 1219, 1220, int{CAbluftVentil::kCtrlDurchmesser1},
                       int{CAbluftVentil::kCtrlDurchmesser2}})
            EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kFieldOnPartPage), r.passes ? 0 : 1);
    }
}

TEST(CInputCheck, OneFanBurnerOnASharedRoomSealedChimneyGivesTheHigherSafetyCoefficient) {
    // Two appliances on one room-sealed chimney at negative pressure, their burner groups mixed
    // and the question about it answered "Ja": S_E is 1.5 whichever of them has the fan burner
    // (group 1), 1.2 only when neither has one. Fuel 7 gives group 1, as type 1 group 0.
    struct Row {
        const char *what;
        int artFirst, artLast;
        size_t questions;
        double se;
    };
    const Row rows[] = {
        {"first in group 1, last not", 0, 1, 1, 1.5},
        {"last in group 1, first not", 1, 0, 1, 1.5},
        {"neither in group 1", 1, 1, 0, 1.2},
    };
    // A chimney with P_H (1.2 - 0.8) 9.81 10 = 39.24 Pa and friction and form resistance
    // (0.02 10 / 0.2 + 1) 0.8 / 2 5^2 = 20 Pa against a required draught of 10 Pa:
    // with S_E 1.2, P_Z = 39.24 - 24 = 15.24 Pa meets it; with 1.5, P_Z = 39.24 - 30 = 9.24 Pa
    // falls short.
    const double required = 10.0;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        orvtest::MultiProject p(2);
        COrvalinDoc &doc = p.doc;
        CAufBauE &a = doc.AufBauE();
        a.m_Zuluft.SetValue(1);
        a.m_Druck.SetValue(0);
        CGrunddaten &gd = a.GetGrunddaten();
        gd.m_Se.SetValue(1.3);
        gd.m_Se.SetState(WS_PROGRAMM);
        ASSERT_EQ(doc.Waerme().GetSize(), 2);
        doc.Waerme().GetAt(0)->m_Art.SetValue(static_cast<short>(r.artFirst));
        doc.Waerme().GetAt(1)->m_Art.SetValue(static_cast<short>(r.artLast));
        orvtest::CheckAll(doc);
        p.env.ui.answers = {IDYES};

        ASSERT_TRUE(CInputCheck::CheckInputs(doc));
        ASSERT_EQ(p.env.ui.boxes.size(), r.questions);
        if (r.questions) {
            EXPECT_EQ(p.env.ui.boxes[0].text, LoadStringId(1065));
        }
        EXPECT_DOUBLE_EQ(gd.GetSe(), r.se);

        CRechnen chimney(&gd);
        chimney.m_Psi.SetValue(0.02);
        chimney.m_Rho.SetValue(0.8);
        chimney.m_W.SetValue(5.0);
        chimney.CalcWiderstandsdruck(10.0, 0.2, 1.0);
        chimney.CalcRuhedruck(10.0, 1.2);
        chimney.CalcTotalWiderstandsdruck();
        const double pz = chimney.m_PH.GetValue() - chimney.m_PR.GetValue();
        EXPECT_NEAR(pz, r.se == 1.5 ? 9.24 : 15.24, 1e-9);
        EXPECT_EQ(pz >= required, r.se == 1.2) << "P_Z " << pz << " Pa";
    }
}

// A chimney section the check refuses because a change of the make-up asked for it to be
// checked again is checked there: at fault (a shaft never chosen), it becomes a section with
// errors, whose pages open with the field at fault marked; without a fault it stays to be
// checked again. A section never entered stays so: its pages fill in their defaults when they
// first open.
TEST(CInputCheck, ASectionToBeCheckedAgainThatIsAtFaultOpensAsOneWithErrors) {
    struct Case {
        const char *what;
        int status;
        bool faulty;
        int after;
    } const cases[] = {{"to be checked again, at fault", 3, true, VRQ_FEHLER},
                       {"to be checked again, right", 3, false, 3},
                       {"never entered, at fault", VRQ_UNGEPRUEFT, true, VRQ_UNGEPRUEFT}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::DocumentTestEnv env;
        COrvalinDoc doc;
        orvtest::CRecordingView view;
        doc.AddView(&view);
        RightRoomSealedSystem(doc);
        CSchorn &s = orvtest::AddSchorn(doc, 1, 1, 0, 0.2);
        s.m_H.SetValue(s.m_L.GetValue());
        s.m_AnteilWarm.SetValue(100.0);
        s.m_Rauigkeit.SetValue(0.001);
        s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.001);
        ASSERT_EQ(s.CheckLimits(nullptr, nullptr), 0);
        if (c.faulty)
            s.m_Bauart = 1; // in a shaft, none chosen
        s.SetOwnerStatus(c.status);
        EXPECT_FALSE(CInputCheck::CheckInputs(doc));
        EXPECT_EQ(view.commands, (std::vector<int>{CHK_SCHORN}));
        EXPECT_EQ(s.GetOwnerStatus(), c.after);
        doc.RemoveView(&view);
    }
}

// A section that still counts as entered but holds an inner pipe of a system it cannot have
// (in a shaft, the ceramic chimney with insulation, which is no inner pipe of a shaft, nor a
// connecting piece): a change of the make-up that asked for no new check left it so. The check
// refuses it, in single and multiple occupancy, connecting piece and chimney section, and its
// pages open with the field at fault marked; the twin with a plastic flue pipe passes.
TEST(CInputCheck, AnEnteredSectionWithASystemItCannotHaveIsRefused) {
    orvtest::ShippedDataFolder shipped;
    theDatenbank.OpenAll();
    struct Close {
        ~Close() { theDatenbank.CloseAll(); }
    } close;
    for (const bool multi : {false, true})
        for (const bool piece : {true, false})
            for (const int sysnr : {3, 4}) {
                SCOPED_TRACE(std::string(multi ? "multiple" : "single") + (piece ? ", piece" : ", chimney") +
                             ", system " + std::to_string(sysnr));
                CompleteProject p;
                p.doc.SetMehrfach(multi);
                ASSERT_GE(p.doc.Verb().GetSize(), 1);
                CRohr &r = piece ? static_cast<CRohr &>(*p.doc.Verb().GetAt(0)) : *p.doc.Schorn().GetAt(0);
                r.m_Bauart = 3;
                ASSERT_TRUE(r.TakeOverBauartBySysNr(sysnr, 0));
                r.SetOwnerStatus(VRQ_OK);
                const bool refused = sysnr == 3;
                EXPECT_EQ(CInputCheck::CheckInputs(p.doc), !refused);
                EXPECT_EQ(p.view.commands,
                          refused ? std::vector<int>{piece ? CHK_VERB : CHK_SCHORN} : std::vector<int>{});
                EXPECT_EQ(r.GetOwnerStatus(), refused ? VRQ_FEHLER : VRQ_OK);
                if (refused) {
                    EXPECT_EQ(piece ? p.doc.GetAktVerb() : p.doc.GetAktSchorn(), 0);
                }
            }
}

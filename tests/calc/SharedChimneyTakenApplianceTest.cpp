// The shipped single-occupancy example made a shared chimney of two occupancies (one appliance
// each) by its make-up, as a user does it, and its appliances filled as the input check asks for
// them: typed in place, or taken over from an appliance made apart from the installation (as a
// data sheet's appliance is made). Either way each appliance keeps its place in the occupancy
// table, so the calculate command runs the shared chimney's passes over both and judges them
// alike. An appliance without its place, or a make-up that lets no appliance work in any pressure
// case, gives no verdict: the project stays uncalculated and the user is told so.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "calc/CMultiCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CErgebnisMatrix.h"
#include "components/CErgebnis_MF.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CAufBauE.h"
#include "model/ModelPages.h"
#include "resources/StringTable.h"
#include "values/ProgramGlobals.h"

namespace takenappliance {

using orvtest::TakeMakeUp;

enum class Route { Typed, Taken };

// The example as a shared chimney of two occupancies: every appliance gets the example's
// boiler (typed in place, or taken over from a copy made apart from the installation), every
// connecting piece the example's, the new top section the one below it.
void SharedChimney(COrvalinDoc &doc, Route route) {
    CWaerme boiler(&doc.AufBauE());
    boiler.CopyFrom(*doc.Waerme().GetAt(0));
    boiler.SetId(0, 0);
    CVerb piece;
    piece.CopyFrom(*doc.Verb().GetAt(0));
    ASSERT_NO_FATAL_FAILURE(TakeMakeUp(doc, [](CAufBauE &a) {
        a.m_AnzBelegungen.SetValue(2);
        a.m_BelegAnzahl[0].SetValue(1);
        a.m_BelegAnzahl[1].SetValue(1);
    }));
    ASSERT_TRUE(doc.IsMehrfach());
    ASSERT_EQ(doc.Waerme().GetSize(), 2);
    for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *doc.Waerme().GetAt(i);
        const int id1 = w.GetId1(), id2 = w.GetId2();
        if (route == Route::Taken) {
            w.TakeDataOf(boiler);
        } else {
            w.CopyFrom(boiler);
            w.SetId(id1, id2);
        }
        EXPECT_EQ(w.GetId1(), id1);
        EXPECT_EQ(w.GetId2(), id2);
        w.SetOwnerStatus(VRQ_OK);
    }
    for (int i = 0; i < doc.Verb().GetSize(); ++i) {
        CVerb &v = *doc.Verb().GetAt(i);
        const int id1 = v.GetId1(), id2 = v.GetId2();
        v.CopyFrom(piece);
        v.SetId(id1, id2);
        v.SetOwnerStatus(VRQ_OK);
    }
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
    orvtest::EnterNewTopSection(doc);
}

// The calculate command with the shared chimney's driver.
bool Calculate(orvtest::OpenedExample &e) {
    CMultiCalculation::Install();
    e.env.ui.boxes.clear();
    const bool ran = CCalcCommand::OnCalculate(e.doc);
    CCalcCommand::SetMultiDriver(nullptr);
    return ran;
}

std::string Boxes(const orvtest::OpenedExample &e) {
    std::string out;
    for (const auto &b : e.env.ui.boxes)
        out += b.text.str() + "\n";
    return out;
}

// What a judged run leaves: the passes, the cells of both appliances and the verdicts.
struct Judgement {
    std::vector<int> passes;
    std::vector<double> cells;
    std::vector<double> sections;
    int pressure = -1, temperature = -1;
};

Judgement Judge(COrvalinDoc &doc) {
    Judgement j;
    for (int p = 0; p < 7; ++p)
        j.passes.push_back(doc.MFFall()[p]);
    const CErgebnis_MF *r = doc.SKopf().m_pErgebnisMF.get();
    if (!r)
        return j;
    for (int m = CErgebnis_MF::MX_ALLE_VOLL; m <= CErgebnis_MF::MX_EINZEL_TEIL; ++m)
        for (int i = 0; i < 2; ++i)
            for (double v : r->GetMatrix(m).Cell(i, 0).m_dWert)
                j.cells.push_back(v);
    for (int k = 0; k < r->GetAbschnittAnzahl(); ++k)
        j.sections.push_back(r->GetAbschnitt(k).m_dWert[0] - r->GetAbschnitt(k).m_dWert[1]);
    j.pressure = r->CheckMatrixConditions(8);
    j.temperature = r->CheckCondition(9);
    return j;
}

} // namespace takenappliance

using namespace takenappliance;

// Taken over or typed, the appliances are the shared chimney's: the first calculation runs every
// pass over both (the example's boiler has part load, so the part-load passes run too), writes
// the cells of both appliances and gives the same record and verdict.
TEST(SharedChimneyTakenAppliance, AnApplianceTakenOverIsJudgedAtItsPlaceAsOneTypedThere) {
    std::vector<Judgement> judged;
    for (Route route : {Route::Typed, Route::Taken}) {
        SCOPED_TRACE(route == Route::Typed ? "typed" : "taken over");
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        ASSERT_NO_FATAL_FAILURE(SharedChimney(e.doc, route));
        ASSERT_TRUE(Calculate(e));
        ASSERT_TRUE(e.doc.IsCalculated()) << Boxes(e);
        EXPECT_EQ(g_BerechnungAktuell, 1);
        const Judgement j = Judge(e.doc);
        for (int p = 0; p < 4; ++p)
            EXPECT_GE(j.passes[static_cast<size_t>(p)], 0) << "pass " << p;
        EXPECT_GE(j.passes[6], 0) << "the temperature pass";
        const CErgebnis_MF &r = *e.doc.SKopf().m_pErgebnisMF;
        EXPECT_TRUE(r.Judged());
        for (int i = 0; i < 2; ++i)
            EXPECT_GT(r.GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(i, 0).m_dWert[0], 0.0)
                << "appliance " << i + 1;
        judged.push_back(j);
    }
    ASSERT_EQ(judged.size(), 2u);
    EXPECT_EQ(judged[1].passes, judged[0].passes);
    EXPECT_EQ(judged[1].cells, judged[0].cells);
    EXPECT_EQ(judged[1].sections, judged[0].sections);
    EXPECT_EQ(judged[1].pressure, judged[0].pressure);
    EXPECT_EQ(judged[1].temperature, judged[0].temperature);
}

// An appliance the occupancy table does not name (no place, or the place of another) would
// never be put into operation, and a make-up whose calculation tables let no appliance work in
// any pressure case leaves every appliance unjudged: no verdict, the project uncalculated, the
// user told why. The same project with its places and tables as entered calculates.
TEST(SharedChimneyTakenAppliance, ARunThatCannotJudgeEveryApplianceLeavesTheProjectUncalculated) {
    const struct {
        const char *name;
        std::function<void(COrvalinDoc &)> spoil;
        unsigned message; // 0: calculated
    } cases[] = {
        {"as entered", [](COrvalinDoc &) {}, 0},
        {"no place", [](COrvalinDoc &d) { d.Waerme().GetAt(0)->SetId(0, 0); }, 29303},
        {"beyond the occupancies", [](COrvalinDoc &d) { d.Waerme().GetAt(0)->SetId(3, 1); }, 29303},
        // the count a third occupancy left behind (as after a change from three to two) makes
        // the row no occupancy
        {"one row beyond the occupancies, with a count left there",
         [](COrvalinDoc &d) {
             d.AufBauE().m_BelegAnzahl[2].SetValue(1);
             d.Waerme().GetAt(0)->SetId(3, 1);
         },
         29303},
        {"beside its occupancy's one appliance", [](COrvalinDoc &d) { d.Waerme().GetAt(0)->SetId(1, 2); },
         29303},
        {"the place of the other",
         [](COrvalinDoc &d) {
             const CWaerme &other = *d.Waerme().GetAt(1);
             d.Waerme().GetAt(0)->SetId(other.GetId1(), other.GetId2());
         },
         29303},
        {"every pressure case off",
         [](COrvalinDoc &d) {
             CAufBauE &a = d.AufBauE();
             for (auto table :
                  {&CAufBauE::m_TabVollAlle, &CAufBauE::m_TabTeilAlle, &CAufBauE::m_TabVollEinzel,
                   &CAufBauE::m_TabTeilEinzel, &CAufBauE::m_TabMaxUnterdruck})
                 for (int i = 0; i < 2; ++i)
                     (a.*table).At(i, 0).SetValue(1);
         },
         29304},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        ASSERT_NO_FATAL_FAILURE(SharedChimney(e.doc, Route::Typed));
        c.spoil(e.doc);
        ASSERT_TRUE(Calculate(e));
        if (c.message == 0) {
            EXPECT_TRUE(e.doc.IsCalculated()) << Boxes(e);
            EXPECT_TRUE(e.doc.SKopf().m_pErgebnisMF->Judged());
            continue;
        }
        EXPECT_FALSE(e.doc.IsCalculated());
        EXPECT_EQ(g_BerechnungAktuell, 0);
        EXPECT_EQ(Boxes(e), LoadStringId(c.message).str() + "\n");
        if (const CErgebnis_MF *r = e.doc.SKopf().m_pErgebnisMF.get()) {
            EXPECT_EQ(r->AllConditionsMet(), 0);
        }
    }
}

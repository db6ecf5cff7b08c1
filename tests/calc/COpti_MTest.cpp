// The measures object of multiple occupancy: reset, copy and comparison reach every cell; what
// is offered on calculated projects when the chimney is wide or narrow, and what the chosen
// measures change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "MultiProjectSupport.h"
#include "ShippedTables.h"
#include "appliances/CWaerme.h"
#include "calc/CDlgBStatusMF.h"
#include "calc/CDriverMF.h"
#include "calc/CInputCheck.h"
#include "calc/CMassnahmenText.h"
#include "calc/CMultiCalculation.h"
#include "calc/COpti_M.h"
#include "calc/CalcCommand.h"
#include "components/CAbluftVentil.h"
#include "components/CSKopf.h"
#include "components/CSauger.h"
#include "components/CSchorn.h"
#include "model/CAufBauE.h"
#include "model/CRechnen.h"
#include "settings/DocInfo.h"
#include "support/FanRunSupport.h"
#include "support/TestSupport.h"

TEST(COpti_M, CopyAndComparisonCoverEveryFlagAndCell) {
    orvtest::DocumentTestEnv env("[Global]\r\nBelegung=6\r\nBelegFst=7\r\n");
    CAufBauE::ResetDefaultDimensions();
    COpti_M a;
    EXPECT_EQ(a.m_Matrix[3].rows, 6);
    EXPECT_EQ(a.m_Matrix[3].cols, 7);
    EXPECT_EQ(a.Zelle(0, 6, 0), nullptr);
    EXPECT_EQ(a.Zelle(4, 0, 0), nullptr);
    EXPECT_EQ(*a.Zelle(3, 5, 6), -1);
    COpti_M b;
    EXPECT_TRUE(a == b);
    int *changes[] = {&a.m_Allgemein[4], &a.m_Temperatur[0], &a.m_Geschwindigkeit[2], a.Zelle(3, 5, 6),
                      a.Zelle(0, 2, 3)};
    for (int *c : changes) {
        *c = 1;
        EXPECT_TRUE(a != b);
        b.CopyFrom(a);
        EXPECT_TRUE(a == b);
    }
    a.ResetFlags();
    EXPECT_EQ(*a.Zelle(3, 5, 6), -1);
    EXPECT_EQ(a.m_Allgemein[4], -1);
    CAufBauE::ResetDefaultDimensions();
}

using namespace orvtest;

namespace {

int CountOffered(const COptiMatrix &m) {
    int n = 0;
    for (int c : m.cells)
        n += c == 0 ? 1 : 0;
    return n;
}

} // namespace

TEST(COpti_M, AWideChimneyOffersNothingANarrowOneTheGeneralMeasures) {
    {
        // 0.2 m draws more than every appliance's own flow: every cell passes
        MultiProject p;
        CMultiCalculation(p.doc).CalculateMulti();
        COpti_M &m = COpti_M::OfDocument(p.doc);
        m.Evaluate(p.doc);
        for (int g : m.m_Allgemein)
            EXPECT_EQ(g, -1);
        for (const COptiMatrix &mx : m.m_Matrix)
            EXPECT_EQ(CountOffered(mx), 0);
    }
    // 0.07 m: the appliances get less than their own flows
    MultiProject p;
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i)
        MakeRound(*p.doc.Schorn().GetAt(i), 0.07, 0.051);
    // one connecting piece conducts heat badly
    CVerb &poor = *p.doc.Verb().GetAt(1);
    poor.m_Wdw.SetValue(0.05);
    CMultiCalculation(p.doc).CalculateMulti();
    const CWaerme *w = p.doc.Waerme().GetAt(0);
    const CRechnen *r = w->GetFaelle(0).GetAt(p.doc.MFFall()[PASS_ALL_FULL]);
    ASSERT_LT(r->m_Massenstrom, w->m_M.GetValue()) << "the narrow chimney must starve the appliance";
    EXPECT_EQ(p.doc.SKopf().AllConditionsMet(), 0);
    COpti_M &m = COpti_M::OfDocument(p.doc);
    m.Evaluate(p.doc);
    EXPECT_EQ(m.m_Allgemein[OPTIM_G_QUERSCHNITT], 0);
    EXPECT_EQ(m.m_Allgemein[OPTIM_G_SANIERUNG], 0);
    EXPECT_EQ(m.m_Allgemein[OPTIM_G_BAUWECHSEL], 0);
    EXPECT_EQ(m.m_Allgemein[OPTIM_G_AUFSATZ], 0) << "no top piece yet";
    EXPECT_EQ(m.m_Allgemein[OPTIM_G_SAUGER], 0) << "the fan is in use";
    // the insulation of the poor piece at its appliance's cell, and nowhere else
    const CModul *branch = poor.GetBranchOfKind(MK_WAERME, -1, -1);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(CountOffered(m.m_Matrix[OPTIM_M_VERBISO]), 1);
    EXPECT_EQ(m.m_Matrix[OPTIM_M_VERBISO].At(branch->GetId1() - 1, branch->GetId2() - 1), 0);
    // no fuel asks for a damper
    EXPECT_EQ(CountOffered(m.m_Matrix[OPTIM_M_KLAPPE]), 0);
}

// "wirksame Höhe Verbindungsstück" is offered to a failing appliance whose connecting piece
// rises less than half its length, not to one whose piece rises half of it or all of it.
TEST(COpti_M, TheRiseMeasureIsOfferedWhereThePieceRisesLessThanHalfItsLength) {
    MultiProject p;
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i)
        MakeRound(*p.doc.Schorn().GetAt(i), 0.07, 0.051);
    const struct {
        int occupancy;
        double l, h;
        bool offered;
    } cases[] = {{1, 2.0, 0.5, true}, {2, 2.0, 2.0, false}, {3, 1.0, 0.5, false}};
    for (const auto &c : cases)
        for (int i = 0; i < p.doc.Verb().GetSize(); ++i)
            if (CVerb *v = p.doc.Verb().GetAt(i); v->GetBranchOfKind(MK_WAERME, c.occupancy, 1)) {
                v->m_L.SetValue(c.l);
                v->m_H.SetValue(c.h);
            }
    CMultiCalculation(p.doc).CalculateMulti();
    const COptiMInput in = COpti_M::GatherInput(p.doc);
    COpti_M &m = COpti_M::OfDocument(p.doc);
    m.Evaluate(p.doc);
    for (const auto &c : cases) {
        const size_t cell = static_cast<size_t>((c.occupancy - 1) * in.cols);
        ASSERT_FALSE(COptiMEvaluation::CellPasses(in.cells[cell])) << "the appliance must fail";
        ASSERT_EQ(in.cells[cell].verbs.size(), 1u);
        EXPECT_EQ(m.m_Matrix[OPTIM_M_HOEHE].At(c.occupancy - 1, 0), c.offered ? 0 : -1)
            << "L " << c.l << " H " << c.h;
    }
}

TEST(COpti_M, ChosenMeasuresChangeTheProject) {
    MultiProject p;
    CAufBauE &a = p.doc.AufBauE();
    COpti_M &m = COpti_M::OfDocument(p.doc);
    m.ResetFlags();
    // the piece of the heat generator (1.1): insulation and the minimum rise
    CVerb *piece = nullptr;
    for (int i = 0; i < p.doc.Verb().GetSize(); ++i)
        if (p.doc.Verb().GetAt(i)->GetBranchOfKind(MK_WAERME, 1, 1))
            piece = p.doc.Verb().GetAt(i);
    ASSERT_NE(piece, nullptr);
    piece->m_H.SetValue(0.1);
    piece->SetGruppe(5);
    m.m_Matrix[OPTIM_M_HOEHE].At(0, 0) = 1;
    m.m_Temperatur[OPTIM_T_FEUCHT] = 1;
    m.m_Allgemein[OPTIM_G_AUFSATZ] = 1;
    const int sections = p.doc.Schorn().GetSize();
    m.Apply();
    EXPECT_EQ(a.m_Feuchte.GetValue(), 1);
    EXPECT_EQ(a.m_Aufsatz.GetValue(), 1);
    EXPECT_EQ(p.doc.Schorn().GetSize(), sections + 1) << "the top piece is a section of its own";
    EXPECT_EQ(p.doc.Schorn().GetAt(0)->m_IstAufsatz, 1);
    // after the rebuild: every connected piece has left its group
    for (int i = 0; i < p.doc.Verb().GetSize(); ++i) {
        const CVerb *v = p.doc.Verb().GetAt(i);
        if (!v->GetBranchOfKind(MK_WAERME, -1, -1))
            continue;
        EXPECT_EQ(v->GetGruppe(), 0);
        EXPECT_EQ(a.m_TabGruppeVerb.Get(v->GetId1() - 1, v->GetId2() - 1), 0);
    }
    for (int i = 0; i < p.doc.Verb().GetSize(); ++i) {
        const CVerb *v = p.doc.Verb().GetAt(i);
        if (v->GetBranchOfKind(MK_WAERME, 1, 1)) {
            EXPECT_DOUBLE_EQ(v->m_H.GetValue(), 0.5 * v->m_L.GetValue());
        }
    }
}

TEST(COpti_M, TheFanMeasureMakesTheNextRunOneWithFans) {
    MultiProject p;
    CRecordingView view;
    p.doc.AddView(&view);
    COpti_M &m = COpti_M::OfDocument(p.doc);
    m.m_Allgemein[OPTIM_G_SAUGER] = 1;
    EXPECT_TRUE(m.FanChosen());
    CMultiCalculation(p.doc).CalculateMulti();
    // no heat generator alone, the fan page follows, the measures are spent
    EXPECT_EQ(p.doc.MFFall()[PASS_SINGLE_FULL], -1);
    EXPECT_EQ(p.doc.Waerme().GetAt(0)->m_SaugerBetrieb, 1);
    ASSERT_FALSE(view.commands.empty());
    EXPECT_EQ(view.commands.back(), ID_RAUCHSAUGER);
    EXPECT_EQ(COpti_M::FindOfDocument(p.doc), nullptr);
    p.doc.RemoveView(&view);
}

TEST(COpti_M, MeasuresTextNamesTheFailedConditionsAndRenewsTheMeasures) {
    const auto info = [](int n) { return CString::Formatted("T%d;", n); };
    {
        // a passing installation of appliances that work with negative pressure: no text
        MultiProject p;
        CMultiCalculation(p.doc).CalculateMulti();
        ASSERT_NE(p.doc.SKopf().AllConditionsMet(), 0);
        EXPECT_EQ(CMassnahmenText::GetMassnahmenTextM(p.doc, info), CString());
        EXPECT_NE(COpti_M::FindOfDocument(p.doc), nullptr) << "the measures are renewed with the text";
    }
    // the narrow chimney starves the appliances: the mass-flow conditions name their texts
    MultiProject p;
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i)
        MakeRound(*p.doc.Schorn().GetAt(i), 0.07, 0.051);
    CMultiCalculation(p.doc).CalculateMulti();
    const CErgebnis_MF *mf = p.doc.SKopf().m_pErgebnisMF.get();
    ASSERT_NE(mf, nullptr);
    CString expected;
    const int codes[4][2] = {{0, 16}, {2, 17}, {4, 18}, {9, 19}};
    for (const auto &c : codes)
        if (!mf->CheckCondition(c[0]))
            expected += CString::Formatted("T%d;", c[1]);
    ASSERT_FALSE(expected.IsEmpty());
    // a choice left in the old object does not survive the renewal
    COpti_M::OfDocument(p.doc).m_Allgemein[OPTIM_G_QUERSCHNITT] = 1;
    const CString text = CMassnahmenText::GetMassnahmenTextM(p.doc, info);
    EXPECT_EQ(text.Left(expected.GetLength()), expected);
    EXPECT_NE(text.Find("T16;"), -1) << "the appliances' flows are not reached";
    const COpti_M *after = COpti_M::FindOfDocument(p.doc);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_Allgemein[OPTIM_G_QUERSCHNITT], 0) << "a new object offers the measures of the result";
}

namespace {

// The shipped shared chimney, opened as the program opens it.
bool OpenTheSharedExample(COrvalinDoc &doc) {
    return doc.OnOpenDocument(
        (std::filesystem::path(ORV_SOURCE_DIR) / "examples" / "Mehrfachbelegung-3-Feuerstaetten.ov3")
            .c_str());
}

// The shipped shared chimney with every valve at ζ 2 and Ø 0,1 m (or as shipped, without
// valves), open with a view, as the fan tests start from it.
struct ValvedSharedExample {
    explicit ValvedSharedExample(bool valves = true) : opened(OpenTheSharedExample(doc)) {
        doc.AddView(&view);
        if (opened && valves)
            orvtest::GiveEveryValve(doc, 2.0, 0.1);
    }
    COrvalinDoc doc;
    bool opened;
    COrvalinDoc::CScope scope{doc};
    CRecordingView view;
};

// The fan page as a run shows it, at its operating point, confirmed with the fan it holds.
std::unique_ptr<CSauger> ConfirmedFanPage(COrvalinDoc &doc) {
    int id = 0;
    std::unique_ptr<CSauger> p = doc.CreateSaugerPage(&id);
    p->CalcOperatingPoint();
    p->m_Merker1 = 0;
    p->SetOwnerStatus(VRQ_OK);
    return p;
}

} // namespace

// The shipped shared chimney with its first section narrowed starves its appliances; the fan
// measure calculates it with every appliance held at its flow. The fan has to make up the
// largest lack of draught: the page asks for it and the fan sheet prints it. A fan whose curve
// delivers it at the operating point leaves the run's verdict (Ø 0,08 m: met); one 10 Pa short
// cannot be used, and no verdict reads as met, also with the exhaust-air valves of a
// flue-gas/exhaust-air system, whose requirement takes in the appliances' lack too.
TEST(COpti_M, TheFanOfASharedChimneyHasToDeliverTheLargestLackOfDraught) {
    struct Case {
        const char *what;
        double d;         // first section, m
        double margin;    // what the fan's curve gives beyond the requirement, Pa
        double valveZeta; // the exhaust-air valves' ζ, 0: no exhaust air
        double valveD;    // their diameter, m
        bool lackDecides; // the appliances' lack is the requirement, else the valves' term
        bool met;
    };
    const Case cases[] = {
        {"0,05 m with a fan 10 Pa short", 0.05, -10.0, 0.0, 0.0, true, false},
        {"0,08 m with a fan 10 Pa short", 0.08, -10.0, 0.0, 0.0, true, false},
        {"0,08 m with a fan that delivers", 0.08, 10.0, 0.0, 0.0, true, true},
        {"exhaust air, 0,08 m, with a fan 10 Pa short", 0.08, -10.0, 1.0, 0.2, true, false},
        {"exhaust air, 0,08 m, with a fan that delivers", 0.08, 10.0, 1.0, 0.2, true, true},
        {"exhaust air through tight valves, with a fan 10 Pa short", 0.08, -10.0, 20.0, 0.1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShippedTables t;
        COrvalinDoc doc;
        ASSERT_TRUE(OpenTheSharedExample(doc));
        COrvalinDoc::CScope scope{doc};
        CRecordingView view;
        doc.AddView(&view);
        MakeRound(*doc.Schorn().GetAt(0), c.d, 0.051);
        if (c.valveZeta > 0.0) {
            orvtest::GiveEveryValve(doc, c.valveZeta, c.valveD);
        } else {
            COpti_M::OfDocument(doc).m_Allgemein[OPTIM_G_SAUGER] = 1;
        }
        CMultiCalculation(doc).CalculateMulti();
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(view.commands.empty());
        ASSERT_EQ(view.commands.back(), ID_RAUCHSAUGER) << "the fan page follows the run";
        const double lack = orvtest::LargestLackOfDraught(doc);
        ASSERT_GT(lack, 10.0) << "the narrow section starves the appliances";

        // the page: its requirement is the lack (the fan of a shared chimney has no damper
        // and no throttle loss of its own)
        int id = 0;
        std::unique_ptr<CSauger> page = doc.CreateSaugerPage(&id);
        ASSERT_NE(page, nullptr);
        page->CalcOperatingPoint();
        const double requirement = page->m_Zugbedarf.GetValue();
        // rounded to 1/100 Pa
        if (c.lackDecides) {
            EXPECT_NEAR(requirement, lack, 0.006);
        } else {
            EXPECT_GT(requirement, lack + 1.0) << "the valves ask more than the appliances lack";
        }
        // a fan of a flat curve that gives the requirement and the margin, at the curves' density
        const double rho = page->m_RhoAustritt.GetValue();
        ASSERT_GT(rho, 0.0);
        page->m_KD.SetValue((requirement + c.margin) * 1.2 / rho);
        page->m_VolMax.SetValue(100000.0);
        EXPECT_EQ(page->CoversDraught(), c.margin > 0.0);
        doc.TakeOverSauger(*page, 1);

        EXPECT_TRUE(doc.IsCalculated());
        EXPECT_DOUBLE_EQ(doc.Sauger().m_Zugbedarf.GetValue(), requirement)
            << "the sheet prints the requirement";
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
        EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt() != 0, c.met);
        doc.RemoveView(&view);
    }
}

namespace {

// The page a shared chimney's fan opens on, at its operating point.
std::unique_ptr<CSauger> FanPage(COrvalinDoc &doc) {
    int id = 0;
    std::unique_ptr<CSauger> page = doc.CreateSaugerPage(&id);
    if (page)
        page->CalcOperatingPoint();
    return page;
}

// What the page asks of the fan beyond the pressure it allows for its damper.
double AskedBeyondTheDamper(COrvalinDoc &doc) {
    const std::unique_ptr<CSauger> page = FanPage(doc);
    return page ? page->m_Zugbedarf.GetValue() - page->m_PKlappe.GetValue() : -1.0;
}

} // namespace

// A shared chimney narrowed so that its appliances lack draught, calculated with a fan, its
// first appliance out of operation with its flue open: the chimney draws air through it, and
// its record reads a larger lack than any appliance in operation. The fan is asked the largest
// lack of an appliance in operation and nothing for the one standing still (given a lack of
// 500 Pa there, the requirement stays; the same given to one in operation is asked). The same
// records read in overpressure (each pressure of the opposite sign, as that mode keeps them)
// ask the same positive requirement, so that a fan that delivers nothing never covers it.
TEST(COpti_M, TheFanOfASharedChimneyIsAskedTheLackOfTheAppliancesInOperationInEitherPressureMode) {
    orvtest::MultiProject p;
    COrvalinDoc &doc = p.doc;
    CRecordingView view;
    doc.AddView(&view);
    CAufBauE &a = doc.AufBauE();
    MakeRound(*doc.Schorn().GetAt(0), 0.09, 0.051);
    const CWaerme &still = *doc.Waerme().GetAt(0);
    a.m_TabVollAlle.At(still.GetId1() - 1, still.GetId2() - 1).SetValue(1);
    COpti_M::OfDocument(doc).m_Allgemein[OPTIM_G_SAUGER] = 1;
    CMultiCalculation(doc).CalculateMulti();
    ASSERT_TRUE(doc.IsCalculated());

    std::vector<CRechnen *> standing, working;
    double lack = 0.0, lackStanding = 0.0;
    for (const auto &w : doc.Waerme())
        for (int i = 0; i < w->GetFaelle(0).GetSize(); ++i) {
            CRechnen *r = w->GetFaelle(0).GetAtOrNull(i);
            if (!r || !(r->m_Massenstrom > 0.0))
                continue;
            (r->m_nFlag ? working : standing).push_back(r);
            double &largest = r->m_nFlag ? lack : lackStanding;
            largest = std::max(largest, r->m_dDruck2 - r->m_dDruck3);
        }
    ASSERT_EQ(standing.size(), 1u);
    ASSERT_EQ(working.size(), 2u);
    ASSERT_GT(lack, 10.0) << "the narrow section starves the appliances";
    ASSERT_GT(lackStanding, lack + 10.0) << "the open flue of the appliance standing still";
    // rounded to 1/100 Pa
    EXPECT_NEAR(AskedBeyondTheDamper(doc), lack, 0.006);

    const double demand[2] = {standing[0]->m_dDruck2, working[0]->m_dDruck2};
    standing[0]->m_dDruck2 = standing[0]->m_dDruck3 + 500.0;
    EXPECT_NEAR(AskedBeyondTheDamper(doc), lack, 0.006) << "an appliance out of operation asks nothing";
    working[0]->m_dDruck2 = working[0]->m_dDruck3 + 500.0;
    EXPECT_NEAR(AskedBeyondTheDamper(doc), 500.0, 0.006) << "one in operation is asked";
    standing[0]->m_dDruck2 = demand[0];
    working[0]->m_dDruck2 = demand[1];

    for (const bool overpressure : {false, true}) {
        SCOPED_TRACE(overpressure ? "overpressure" : "draught");
        if (overpressure) {
            a.m_Druck.SetValue(1);
            for (CRechnen *r : standing)
                std::tie(r->m_dDruck2, r->m_dDruck3) = std::pair(-r->m_dDruck2, -r->m_dDruck3);
            for (CRechnen *r : working)
                std::tie(r->m_dDruck2, r->m_dDruck3) = std::pair(-r->m_dDruck2, -r->m_dDruck3);
        }
        std::unique_ptr<CSauger> page = FanPage(doc);
        ASSERT_NE(page, nullptr);
        const double requirement = page->m_Zugbedarf.GetValue();
        EXPECT_NEAR(requirement - page->m_PKlappe.GetValue(), lack, 0.006);
        // a fan that delivers nothing, and the twin of a flat curve 10 Pa beyond the requirement
        page->m_VolMax.SetValue(100000.0);
        for (CWDouble *k : {&page->m_KA, &page->m_KB, &page->m_KC, &page->m_KD})
            k->SetValue(0.0);
        EXPECT_FALSE(page->CoversDraught());
        const double rho = page->m_RhoAustritt.GetValue();
        ASSERT_GT(rho, 0.0);
        page->m_KD.SetValue((requirement + 10.0) * 1.2 / rho);
        EXPECT_TRUE(page->CoversDraught());
    }
    doc.RemoveView(&view);
}

// The shipped shared chimney made a flue-gas/exhaust-air system, every valve ζ 2 and Ø 0,1 m:
// the run with fans asks the fan for 7,8 Pa, the largest lack of an appliance, and the page is
// confirmed. Section 1's valve at ζ 400 asks 668,99 Pa: its loss ζ·S_E·ρ·w²/2 (675,36 Pa at
// 40 m³/h of air at 15 °C through Ø 0,1 m) and the mixing loss (0,58 Pa) beyond the 6,94 Pa the
// sections draw down to it; that page is left by "Abbruch". Back at ζ 2 the run asks 7,8 Pa again with the
// verdict of the first run, also when the saved project is opened and calculated again; a file that keeps the
// balance of the ζ 400 run (−668,99 Pa) asks the requirement of its own run at its first page.
TEST(COpti_M, TheFansRequirementIsTheLackOfTheInputAsItIsNow) {
    ShippedTables t;
    CRecordingView view;
    auto open = [&](COrvalinDoc &doc, const std::vector<uint8_t> *bytes) {
        if (bytes)
            doc.LoadFromBytes(*bytes, "Mehrfachbelegung-3-Feuerstaetten.ov3");
        else
            ASSERT_TRUE(OpenTheSharedExample(doc));
        doc.AddView(&view);
    };
    auto run = [](COrvalinDoc &doc) {
        COrvalinDoc::CScope scope{doc};
        doc.SetModifiedFlag(true);
        CMultiCalculation(doc).CalculateMulti();
        EXPECT_TRUE(doc.IsCalculated());
    };
    // the page as the run shows it: its requirement
    auto page = [](COrvalinDoc &doc) { return ConfirmedFanPage(doc); };
    auto met = [](COrvalinDoc &doc) { return doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt(); };

    COrvalinDoc doc;
    open(doc, nullptr);
    orvtest::GiveEveryValve(doc, 2.0, 0.1);
    run(doc);
    std::unique_ptr<CSauger> p = page(doc);
    const double asked = p->m_Zugbedarf.GetValue();
    EXPECT_NEAR(asked, 7.8, 0.005);
    doc.TakeOverSauger(*p, 1);
    const int verdict = met(doc);
    const bool headMet = doc.SKopf().AllConditionsMet() != 0;

    // section 1, the lowest, which the walk from the top reaches last
    CSchorn *section1 = nullptr;
    for (const auto &s : doc.Schorn())
        if (s->GetId1() == 1)
            section1 = s.get();
    ASSERT_NE(section1, nullptr);
    CAbluftVentil &valve = section1->m_AbluftVentile;
    valve.m_Zeta1.SetValue(400.0);
    run(doc);
    p = page(doc);
    EXPECT_NEAR(p->m_Zugbedarf.GetValue(), 668.99, 0.005);
    doc.TakeOverSauger(*p, 2);

    valve.m_Zeta1.SetValue(2.0);
    run(doc);
    p = page(doc);
    EXPECT_NEAR(p->m_Zugbedarf.GetValue(), asked, 1e-9) << "the withdrawn ζ 400 is carried over";
    doc.TakeOverSauger(*p, 1);
    EXPECT_EQ(met(doc), verdict);
    EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, headMet);
    EXPECT_NEAR(doc.Sauger().m_Zugbedarf.GetValue(), asked, 1e-9) << "the fan sheet's requirement";
    const std::vector<uint8_t> saved = doc.StoreToBytes();
    // as an earlier program wrote it after the ζ 400 run
    doc.Sauger().m_PVerfuegbar = -668.99;
    const std::vector<uint8_t> stale = doc.StoreToBytes();
    doc.RemoveView(&view);

    // the saved project and the file that keeps the balance of the ζ 400 run, opened: at
    // their first page (they were saved calculated), then calculated again
    for (const bool fromStale : {false, true}) {
        SCOPED_TRACE(fromStale ? "the file of the ζ 400 balance" : "the saved project");
        COrvalinDoc reopened;
        open(reopened, fromStale ? &stale : &saved);
        ASSERT_TRUE(reopened.IsCalculated());
        EXPECT_NEAR(reopened.Sauger().m_PVerfuegbar, fromStale ? -668.99 : -asked, 0.005);
        EXPECT_NEAR(page(reopened)->m_Zugbedarf.GetValue(), asked, 1e-9) << "at the first page";
        run(reopened);
        p = page(reopened);
        EXPECT_NEAR(p->m_Zugbedarf.GetValue(), asked, 1e-9);
        reopened.TakeOverSauger(*p, 1);
        EXPECT_EQ(met(reopened), verdict);
        reopened.RemoveView(&view);
    }
}

// The shipped shared chimney as a flue-gas/exhaust-air system, every valve ζ 2 and Ø 0,1 m: the
// run with fans asks 7,8 Pa of the fan, and a fan of a flat curve beyond that is confirmed.
// Then the input changes before any calculation: section 1's valve at ζ 400 (its run asks
// 668,99 Pa, as worked out for the test above), or the lowest section narrowed to Ø 0,08 m. The
// fan page opened on the uncalculated project is confirmed with its fan; the run its "Weiter"
// asks for judges that fan on the input as it is now: the fan's requirement is the new run's,
// as a page opened on that run asks it, and the cases count as solved only where the fan
// delivers it.
TEST(COpti_M, TheRunTheFanPageAsksForOnAChangedInputJudgesTheFanOnThatInput) {
    struct Case {
        const char *what;
        double valveZeta; // section 1's valve, 0: unchanged
        double d;         // the lowest section's diameter, 0: unchanged
        double curve;     // the fan's flat curve at the curves' density, Pa
        double asked;     // the new run's requirement, 0: as its page asks
    };
    const Case cases[] = {
        {"ζ 400 with a fan of 17,8 Pa", 400.0, 0.0, 17.8, 668.99},
        {"ζ 400 with a fan of 700 Pa", 400.0, 0.0, 700.0, 668.99},
        {"Ø 0,08 m with a fan of 17,8 Pa", 0.0, 0.08, 17.8, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShippedTables t;
        ValvedSharedExample e;
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CRecordingView &view = e.view;
        doc.SetModifiedFlag(true);
        CMultiCalculation(doc).CalculateMulti();
        ASSERT_TRUE(doc.IsCalculated());
        auto page = [&doc]() { return ConfirmedFanPage(doc); };
        std::unique_ptr<CSauger> p = page();
        ASSERT_NEAR(p->m_Zugbedarf.GetValue(), 7.8, 0.005);
        p->m_KD.SetValue(c.curve * 1.2 / p->m_RhoAustritt.GetValue());
        p->m_VolMax.SetValue(100000.0);
        ASSERT_TRUE(p->CoversDraught());
        doc.TakeOverSauger(*p, 1);
        ASSERT_TRUE(doc.EveryCaseSolvedMF());

        CSchorn *lowest = nullptr;
        for (const auto &s : doc.Schorn())
            if (s->GetId1() == 1)
                lowest = s.get();
        ASSERT_NE(lowest, nullptr);
        if (c.valveZeta > 0.0)
            lowest->m_AbluftVentile.m_Zeta1.SetValue(c.valveZeta);
        if (c.d > 0.0)
            MakeRound(*lowest, c.d, 0.051);
        doc.SetModifiedFlag(true);
        ASSERT_FALSE(doc.IsCalculated());
        // the page opened before Strg+E, confirmed with the fan it holds
        p = page();
        view.commands.clear();
        doc.TakeOverSauger(*p, 1);
        ASSERT_EQ(view.commands, (std::vector<int>{ID_BERECHNUNG}));
        CMultiCalculation(doc).CalculateMulti();
        doc.SetFanPageAnswered(false);
        ASSERT_TRUE(doc.IsCalculated());
        const double judged = doc.Sauger().m_Zugbedarf.GetValue();
        const double fresh = page()->m_Zugbedarf.GetValue();
        EXPECT_NEAR(judged, fresh, 1e-9) << "the fan is judged on another requirement than the run's";
        if (c.asked > 0.0) {
            EXPECT_NEAR(judged, c.asked, 0.005);
        } else {
            EXPECT_GT(judged, 7.8 + 1.0) << "the narrowed section asks more";
        }
        const bool delivers = c.curve >= judged;
        EXPECT_EQ(doc.EveryCaseSolvedMF(), delivers);
        if (!delivers) {
            EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt(), 0);
            EXPECT_FALSE(doc.SKopf().AllConditionsMet());
        }
        doc.RemoveView(&view);
    }
}

namespace {

// How the input of the shared chimney changes after its fan was confirmed.
enum class Change { Valve400, Narrowed, Demand, Valve400Withdrawn };

// Section 1, the lowest, which the walk from the top reaches last.
CSchorn *SectionOne(COrvalinDoc &doc) {
    for (const auto &s : doc.Schorn())
        if (s->GetId1() == 1)
            return s.get();
    return nullptr;
}

// What a page and the run after it showed, to set the path through the menu against the one
// through Strg+E.
struct FanOutcome {
    double asked = -1.0, volume = -1.0, temperature = -1.0, massFlow = -1.0;
    bool covers = false, solved = false, met = false;
    double sheetAsked = -1.0; // the fan sheet's "benötigter Druck"
    int commandsAfterWeiter = 0;
};

} // namespace

// The shipped shared chimney as a flue-gas/exhaust-air system, every valve ζ 2 and Ø 0,1 m:
// its run asks 7,8 Pa of the fan, and a fan of a flat curve (17,8 or 700 Pa at the curves'
// density) is confirmed. Then the input changes: section 1's valve at ζ 400 (668,99 Pa, worked
// out for the test above), the lowest section narrowed to Ø 0,08 m, the first appliance's
// "Förderdruck" entered as 40 or 200 Pa instead of 5 (the fan holds the flows, so the chimney
// draws as before and the appliance's lack grows by what its demand rose by: 42,80 and
// 202,80 Pa), or ζ 400 calculated, its page left by "Abbruch", and ζ 2 again. The
// fan page opened before any calculation, as the menu opens it, shows what the page of the
// changed input's own run (Strg+E first, through the calculate command) shows: the same lack,
// flue-gas figures and mass flow; "Abbruch" leaves the project byte for byte; confirmed, the
// run "Weiter" asks for ends with the verdict and the fan sheet's requirement of that path. A
// project calculated since its change shows the page of its run.
TEST(COpti_M, TheFanPageOfAChangedSharedChimneyShowsTheInputAsItIsNow) {
    struct Case {
        const char *what;
        Change change;
        double curve; // the fan's flat curve, Pa
        double asked; // by hand; 0: more than 7,8 Pa
        double pw;    // the first appliance's "Förderdruck" entered (Change::Demand), Pa
    };
    const Case cases[] = {
        {"ζ 400, a fan of 17,8 Pa", Change::Valve400, 17.8, 668.99, 0.0},
        {"ζ 400, a fan of 700 Pa", Change::Valve400, 700.0, 668.99, 0.0},
        {"Ø 0,08 m, a fan of 17,8 Pa", Change::Narrowed, 17.8, 0.0, 0.0},
        {"Förderdruck 40, a fan of 17,8 Pa", Change::Demand, 17.8, 42.80, 40.0},
        {"Förderdruck 200, a fan of 700 Pa", Change::Demand, 700.0, 202.80, 200.0},
        {"ζ 2, 400 tried and withdrawn, a fan of 17,8 Pa", Change::Valve400Withdrawn, 17.8, 7.8, 0.0},
    };
    ScopedTempFolder tmp;
    ShippedTables t;
    InstalledMultiCalculation installed;
    auto calculate = [](COrvalinDoc &doc) {
        doc.SetFanPageAnswered(false);
        EXPECT_TRUE(CCalcCommand::OnCalculate(doc));
        doc.SetFanPageAnswered(false);
    };
    auto page = [](COrvalinDoc &doc) {
        int id = 0;
        std::unique_ptr<CSauger> p = doc.CreateSaugerPage(&id);
        p->CalcOperatingPoint();
        return p;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FanOutcome outcome[2];
        for (const bool menu : {false, true}) {
            SCOPED_TRACE(menu ? "the menu's page before Strg+E" : "Strg+E first");
            ValvedSharedExample e;
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            CRecordingView &view = e.view;
            doc.SetModifiedFlag(true);
            calculate(doc);
            ASSERT_TRUE(doc.IsCalculated());
            std::unique_ptr<CSauger> p = page(doc);
            ASSERT_NEAR(p->m_Zugbedarf.GetValue(), 7.8, 0.005);
            p->m_KD.SetValue(c.curve * 1.2 / p->m_RhoAustritt.GetValue());
            p->m_VolMax.SetValue(100000.0);
            p->m_Merker1 = 0;
            p->SetOwnerStatus(VRQ_OK);
            doc.TakeOverSauger(*p, 1);
            ASSERT_TRUE(doc.EveryCaseSolvedMF());

            CSchorn *lowest = SectionOne(doc);
            ASSERT_NE(lowest, nullptr);
            switch (c.change) {
            case Change::Valve400:
                lowest->m_AbluftVentile.m_Zeta1.SetValue(400.0);
                break;
            case Change::Narrowed:
                MakeRound(*lowest, 0.08, 0.051);
                break;
            case Change::Demand: {
                // as the appliance's page enters it: a shared chimney's appliance takes it into
                // its curves, which its runs read
                CWaerme &w = *doc.Waerme().GetAt(0);
                ASSERT_DOUBLE_EQ(w.m_Pw.GetValue(), 5.0);
                w.m_Pw.SetValue(c.pw);
                w.OnValueEdited(&w.m_Pw);
                break;
            }
            case Change::Valve400Withdrawn:
                lowest->m_AbluftVentile.m_Zeta1.SetValue(400.0);
                doc.SetModifiedFlag(true);
                calculate(doc);
                ASSERT_NEAR(page(doc)->m_Zugbedarf.GetValue(), 668.99, 0.005);
                doc.TakeOverSauger(*page(doc), 2);
                lowest->m_AbluftVentile.m_Zeta1.SetValue(2.0);
                break;
            }
            doc.SetModifiedFlag(true);
            ASSERT_FALSE(doc.IsCalculated());
            if (!menu)
                calculate(doc);
            const std::vector<uint8_t> before = doc.StoreToBytes();
            p = page(doc);
            EXPECT_TRUE(doc.StoreToBytes() == before) << "opening the page changed the project";
            if (menu) {
                EXPECT_FALSE(doc.IsCalculated()) << "the page calculated the project";
                // "Abbruch" on the uncalculated project
                doc.TakeOverSauger(*p, 2);
                EXPECT_TRUE(doc.StoreToBytes() == before) << "\"Abbruch\" changed the project";
                p = page(doc);
            }
            FanOutcome &o = outcome[menu ? 1 : 0];
            o.asked = p->m_Zugbedarf.GetValue();
            o.volume = p->m_V.GetValue();
            o.temperature = p->m_TRechnung;
            o.massFlow = p->m_Massenstrom;
            o.covers = p->CoversDraught();
            view.commands.clear();
            doc.TakeOverSauger(*p, 1);
            o.commandsAfterWeiter = static_cast<int>(view.commands.size());
            if (menu) {
                ASSERT_EQ(view.commands, (std::vector<int>{ID_BERECHNUNG}));
                // the run "Weiter" asks for, as the view runs it
                doc.SetFanPageAnswered(true);
                EXPECT_TRUE(CCalcCommand::OnCalculate(doc));
            }
            ASSERT_TRUE(doc.IsCalculated());
            o.solved = doc.EveryCaseSolvedMF();
            o.met = doc.SKopf().AllConditionsMet() != 0;
            o.sheetAsked = doc.Sauger().m_Zugbedarf.GetValue();
            EXPECT_NEAR(o.sheetAsked, o.asked, 1e-9)
                << "the fan is judged on another lack than its page showed";
            EXPECT_EQ(o.solved, o.covers);
            doc.RemoveView(&view);
        }
        const FanOutcome &control = outcome[0], &menu = outcome[1];
        EXPECT_NEAR(menu.asked, control.asked, 1e-9) << "the page's \"Zugbedarf\"";
        EXPECT_NEAR(menu.volume, control.volume, 1e-9) << "the page's \"Abgasmenge\"";
        EXPECT_NEAR(menu.temperature, control.temperature, 1e-9);
        EXPECT_NEAR(menu.massFlow, control.massFlow, 1e-12);
        EXPECT_EQ(menu.covers, control.covers);
        EXPECT_EQ(menu.solved, control.solved);
        EXPECT_EQ(menu.met, control.met);
        EXPECT_NEAR(menu.sheetAsked, control.sheetAsked, 1e-9);
        if (c.asked > 0.0) {
            EXPECT_NEAR(menu.asked, c.asked, 0.005);
        } else {
            EXPECT_GT(menu.asked, 7.8 + 1.0) << "the change asks more of the fan";
        }
    }
}

// The shipped shared chimney as a flue-gas/exhaust-air system, section 1's valve at ζ 400,
// calculated: its records ask 668,99 Pa of the fan. Then section 1 is left at fault, as a page
// left with a wrong value leaves it: the calculate command refuses the input, so no run of it
// can be made. The fan page opened then asks nothing, never the 668,99 Pa of the earlier
// input's records, and says nothing while it opens; its "Weiter" leads to the calculate
// command, which tells why and leaves the project uncalculated.
TEST(COpti_M, TheFanPageOfASharedChimneyThatCannotBeCalculatedAsksNothing) {
    ScopedTempFolder tmp;
    ShippedTables t;
    InstalledMultiCalculation installed;
    ValvedSharedExample e;
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CRecordingView &view = e.view;
    CSchorn *lowest = SectionOne(doc);
    ASSERT_NE(lowest, nullptr);
    lowest->m_AbluftVentile.m_Zeta1.SetValue(400.0);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    ASSERT_TRUE(doc.IsCalculated());
    int id = 0;
    ASSERT_NEAR(-doc.CreateSaugerPage(&id)->m_PVerfuegbar, 668.99, 0.005);

    lowest->SetOwnerStatus(VRQ_FEHLER);
    doc.SetModifiedFlag(true);
    const std::vector<uint8_t> before = doc.StoreToBytes();
    t.env.ui.boxes.clear();
    std::unique_ptr<CSauger> page = doc.CreateSaugerPage(&id);
    EXPECT_EQ(page->m_PVerfuegbar, 0.0) << "the page asks the earlier input's lack";
    EXPECT_TRUE(t.env.ui.boxes.empty()) << "opening the page said: " << t.env.ui.boxes[0].text.str();
    EXPECT_TRUE(doc.StoreToBytes() == before);
    page->CalcOperatingPoint();
    page->m_Merker1 = 0;
    page->SetOwnerStatus(VRQ_OK);
    view.commands.clear();
    doc.TakeOverSauger(*page, 1);
    ASSERT_EQ(view.commands, (std::vector<int>{ID_BERECHNUNG}));
    view.commands.clear();
    CCalcCommand::OnCalculate(doc);
    doc.SetFanPageAnswered(false);
    EXPECT_FALSE(doc.IsCalculated());
    ASSERT_FALSE(t.env.ui.boxes.empty()) << "the calculate command said nothing";
    EXPECT_EQ(view.commands, (std::vector<int>{CHK_SCHORN})) << "the input check leads to the section";
    doc.RemoveView(&view);
}

namespace {

// What the sketch's callout shows of the chimney head, every appliance and every chimney
// section: the head of a project that is not calculated shows no results.
std::vector<CString> CalloutLines(COrvalinDoc &doc) {
    std::vector<CString> lines;
    auto collect = [&lines](CVRQBase &owner) {
        int cookie = 0;
        CString label, value, unit;
        for (int guard = 0; guard < 1000 && owner.GetValueLines(cookie, label, value, unit, 0, 0); ++guard)
            lines.push_back(label + "=" + value + unit);
    };
    collect(doc.SKopf());
    for (const auto &w : doc.Waerme())
        collect(*w);
    for (const auto &s : doc.Schorn())
        collect(*s);
    return lines;
}

// "Ø" typed on the page of the first chimney section, its offer to give the other sections
// the same cross-section answered "Ja".
void EnterEverySectionsDiameter(COrvalinDoc &doc, double d) {
    CSchorn &s = *doc.Schorn().GetAt(0);
    s.m_Dh.SetValue(d);
    s.OnValueEdited(&s.m_Dh);
    doc.CopySchornQuerschnittToAll(&s);
    doc.SetModifiedFlag(true);
}

// ζ typed on the page of section 1's first exhaust-air valve.
void EnterValveZeta(COrvalinDoc &doc, double zeta) {
    CAbluftVentil &valve = SectionOne(doc)->m_AbluftVentile;
    valve.m_Zeta1.SetValue(zeta);
    valve.OnValueEdited(&valve.m_Zeta1);
    doc.SetModifiedFlag(true);
}

// "Maßnahmen", "Rauchsauger", "Lösung", as the project view takes the catalogue's choice: the
// calculation it asks for is left to the caller.
void ChooseTheFanMeasure(COrvalinDoc &doc) {
    CMassnahmenText::GetMassnahmenTextM(doc);
    COpti_M &m = COpti_M::OfDocument(doc);
    ASSERT_EQ(m.m_Allgemein[OPTIM_G_SAUGER], 0) << "the fan is not offered";
    m.m_Allgemein[OPTIM_G_SAUGER] = 1;
    m.Apply();
    doc.SetModifiedFlag(true);
}

// The progress window of a shared chimney's run whose "Abbruch" is pressed as it opens.
class CStoppedProgress : public orvtest::CQuietProgressView {
public:
    explicit CStoppedProgress(CDlgBStatusMF &logic) : m_logic(logic) {}
    void SetStatusText(const CString &) override { m_logic.OnCancel(); }

private:
    CDlgBStatusMF &m_logic;
};

} // namespace

// The fan page of a shared chimney, opened from the menu on a project not calculated since
// its change, for each way a shared chimney comes by a fan. The shipped example:
// - with every section at Ø 0,1 m fails, takes the catalogue's fan ("Rauchsauger", "Lösung"),
//   whose run is confirmed with a fan that delivers its lack, and is then widened to Ø 0,11 m:
//   the catalogue's fan counts for the run it was chosen for only, so the run "Weiter" starts
//   has no fan, and the page asks nothing of one;
// - the same with the run of the catalogue's fan stopped by "Abbruch" in its progress window:
//   the fan stays chosen for the run "Weiter" starts, whose lack the page asks;
// - as a flue-gas/exhaust-air system (every valve ζ 2, Ø 0,1 m) whose run's page was left by
//   "Abbruch" (its fan never entered), then section 1's valve at ζ 400;
// - as an overpressure system with the catalogue's fan, then at Ø 0,09 m; and with the valves,
//   then ζ 400.
// Opening the page and leaving it by "Abbruch" leave the project byte for byte, ask for no
// run and leave its results shown as not current; the page asks what the run its "Weiter"
// starts lacks, as that run's fan sheet prints it, or nothing where that run has no fan.
TEST(COpti_M, TheFanPageOfASharedChimneyOpenedBeforeTheRunAsksWhatTheRunOfItsWeiterLacks) {
    enum class Kind {
        Catalogue,
        CatalogueRunStopped,
        ValvesPageLeft,
        OverpressureCatalogue,
        OverpressureValves
    };
    struct Case {
        const char *what;
        Kind kind;
        bool withFans; // the run "Weiter" starts works with fans
    };
    const Case cases[] = {
        {"the catalogue's fan, then Ø 0,11 m", Kind::Catalogue, false},
        {"the catalogue's fan, its run stopped", Kind::CatalogueRunStopped, true},
        {"flue gas and exhaust air, the run's page left, then ζ 400", Kind::ValvesPageLeft, true},
        {"overpressure, the catalogue's fan, then Ø 0,09 m", Kind::OverpressureCatalogue, false},
        {"overpressure, flue gas and exhaust air, then ζ 400", Kind::OverpressureValves, true},
    };
    ScopedTempFolder tmp;
    ShippedTables t;
    InstalledMultiCalculation installed;
    struct NoProgressWindow {
        ~NoProgressWindow() { CMultiCalculation::SetProgressViewFactory(nullptr); }
    } noProgressWindow;
    auto page = [](COrvalinDoc &doc) {
        int id = 0;
        std::unique_ptr<CSauger> p = doc.CreateSaugerPage(&id);
        p->CalcOperatingPoint();
        return p;
    };
    // "Weiter" on the page with a fan of a flat curve 10 Pa beyond what it asks
    auto confirm = [&page](COrvalinDoc &doc) {
        std::unique_ptr<CSauger> p = page(doc);
        p->m_KD.SetValue((p->m_Zugbedarf.GetValue() + 10.0) * 1.2 / p->m_RhoAustritt.GetValue());
        p->m_VolMax.SetValue(100000.0);
        p->m_Merker1 = 0;
        p->SetOwnerStatus(VRQ_OK);
        doc.TakeOverSauger(*p, 1);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool valves = c.kind == Kind::ValvesPageLeft || c.kind == Kind::OverpressureValves;
        const bool overpressure = c.kind == Kind::OverpressureCatalogue || c.kind == Kind::OverpressureValves;
        ValvedSharedExample e(valves);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CRecordingView &view = e.view;
        if (overpressure) {
            MakeOverpressure(doc);
            doc.SetModifiedFlag(true);
        }
        if (valves) {
            doc.SetModifiedFlag(true);
            ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
            ASSERT_EQ(view.commands.back(), ID_RAUCHSAUGER) << "the run with fans shows no fan page";
            if (c.kind == Kind::ValvesPageLeft) {
                // the fan never entered goes, and the chimney is calculated again
                view.commands.clear();
                doc.TakeOverSauger(*page(doc), 2);
                ASSERT_EQ(view.commands, (std::vector<int>{ID_BERECHNUNG}));
                ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
                ASSERT_EQ(doc.Sauger().GetInputStatus(), VRQ_UNGEPRUEFT);
            } else {
                confirm(doc);
            }
            ASSERT_TRUE(doc.IsCalculated());
            EnterValveZeta(doc, 400.0);
        } else {
            if (!overpressure)
                EnterEverySectionsDiameter(doc, 0.1);
            ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
            ASSERT_TRUE(doc.IsCalculated());
            ASSERT_EQ(doc.SKopf().AllConditionsMet(), 0);
            ASSERT_NO_FATAL_FAILURE(ChooseTheFanMeasure(doc));
            view.commands.clear();
            if (c.kind == Kind::CatalogueRunStopped) {
                CMultiCalculation::SetProgressViewFactory([](COrvalinDoc &, CDlgBStatusMF &logic) {
                    return std::make_unique<CStoppedProgress>(logic);
                });
                CCalcCommand::OnCalculate(doc);
                CMultiCalculation::SetProgressViewFactory(nullptr);
                ASSERT_TRUE(view.commands.empty());
                ASSERT_TRUE(COpti_M::FindOfDocument(doc) && COpti_M::FindOfDocument(doc)->FanChosen());
            } else {
                ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
                ASSERT_EQ(view.commands, (std::vector<int>{ID_RAUCHSAUGER}));
                confirm(doc);
                ASSERT_TRUE(doc.IsCalculated());
                if (!overpressure) {
                    ASSERT_NE(doc.SKopf().AllConditionsMet(), 0) << "the fan covers the lack";
                }
                EnterEverySectionsDiameter(doc, overpressure ? 0.09 : 0.11);
            }
        }
        ASSERT_FALSE(doc.IsCalculated());
        ASSERT_TRUE(doc.IsCommandEnabled(ID_RAUCHSAUGER)) << "the menu offers no fan page";

        // "Eingabe" > "Rauchsauger...", then "Abbruch"
        const std::vector<uint8_t> before = doc.StoreToBytes();
        const std::vector<CString> shown = CalloutLines(doc);
        view.commands.clear();
        std::unique_ptr<CSauger> p = page(doc);
        const double asked = p->m_Zugbedarf.GetValue();
        EXPECT_TRUE(doc.StoreToBytes() == before) << "opening the page changed the project";
        EXPECT_TRUE(CalloutLines(doc) == shown) << "the earlier input's results are shown as current";
        doc.TakeOverSauger(*p, 2);
        EXPECT_TRUE(view.commands.empty()) << "\"Abbruch\" asked for a run";
        EXPECT_TRUE(doc.StoreToBytes() == before) << "\"Abbruch\" changed the project";
        EXPECT_FALSE(doc.IsCalculated());

        // again, and "Weiter": the run it asks for, as the view runs it
        p = page(doc);
        EXPECT_EQ(p->m_Zugbedarf.GetValue(), asked);
        p->m_Merker1 = 0;
        p->SetOwnerStatus(VRQ_OK);
        view.commands.clear();
        doc.TakeOverSauger(*p, 1);
        ASSERT_EQ(view.commands, (std::vector<int>{ID_BERECHNUNG}));
        ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
        ASSERT_TRUE(doc.IsCalculated());
        const bool withFans = doc.Sauger().m_Merker1 == 0;
        ASSERT_EQ(withFans, c.withFans);
        for (const auto &w : doc.Waerme())
            EXPECT_EQ(w->m_SaugerBetrieb, withFans ? 1 : 0);
        if (withFans) {
            EXPECT_NEAR(asked, doc.Sauger().m_Zugbedarf.GetValue(), 1e-9)
                << "the run's fan sheet asks another lack";
        } else {
            EXPECT_EQ(asked, 0.0) << "the page asks the lack of a run without fans";
        }
        doc.RemoveView(&view);
    }
}

// A visit changes nothing: every page reachable from the tree of a project, opened and left with
// "Weiter", leaves the saved project byte for byte as it was before the visit. The projects are
// both shipped examples, which are shipped as their own pages leave them (a visit keeps them
// calculated), and projects built in code that hold every kind of component.

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "appliances/CAufRaum.h"
#include "calc/CMultiCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CErgebnis.h"
#include "components/CNebenLuft.h"
#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "pages/CDlgAufbau.h"
#include "pages/CPInitBeleg.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

// The first byte where two saves differ, or -1.
long FirstDifference(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// A single-occupancy project with every component its make-up can have: two connecting-piece
// sections, two chimney sections, a top piece, secondary air, a heat exchanger, flue gas with
// exhaust air, combustion-air ducts and the chimney head's insulation.
void EverySingleComponent(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_AbsVerb.SetValue(1);
    a.m_AbsSchorn.SetValue(1);
    a.m_Aufsatz.SetValue(1);
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(0);
    a.m_WTauscher.SetValue(1);
    a.m_AbgasAbluft.SetValue(1);
    a.m_Zuluft.SetValue(1);
    a.m_Config.SetValue(0x3000);
    doc.BuildSingleStructure();
    a.SetOwnerStatus(VRQ_OK);
    doc.SKopf().m_DaemmArt.SetValue(1);
    // a listed secondary-air device of group 3
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_Hersteller.SetValue("Herstellerneutral");
    nl.m_Typ.SetValue("NLV Gruppe 3 (DIN 4795)");
    nl.m_NLGruppe.SetValue(2);
    nl.m_a1.SetValue(140.0);
    nl.m_a2.SetValue(11400.0);
}

// A multiple-occupancy project of two occupancies with an exhaust-air valve each, an overflow
// opening and secondary air.
void EveryMultiComponent(COrvalinDoc &doc) {
    TwoOccupanciesOfOneAppliance(doc);
    CAufBauE &a = doc.AufBauE();
    a.m_AbgasAbluft.SetValue(1);
    a.m_BelegAbluftventil[0].SetValue(1);
    a.m_BelegAbluftventil[1].SetValue(1);
    a.m_UeberStroem.SetValue(1);
    a.m_Nebenluft.SetValue(1);
    doc.BuildMultiStructure();
    a.SetOwnerStatus(VRQ_OK);
}

struct Visit {
    std::string project;
    QString item;
    long at;             // first byte that differs
    std::string context; // the bytes there, before and after
};

std::string Around(const std::vector<uint8_t> &bytes, long at) {
    std::string out;
    for (long i = std::max(0L, at - 24); i < std::min<long>(static_cast<long>(bytes.size()), at + 24); ++i) {
        const uint8_t c = bytes[static_cast<size_t>(i)];
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", c);
        out += (i == at ? "[" : "") + std::string(hex) +
               (c >= 32 && c < 127 ? std::string("'") + char(c) : "") + (i == at ? "]" : "") + " ";
    }
    return out + " size " + std::to_string(bytes.size());
}

// Opens every object of the tree in turn, walks its pages with "Weiter" until the next object
// is chosen, and compares the save after with the save before.
std::vector<Visit> VisitEveryPage(const std::string &name, COrvalinDoc &doc, MasterHost &host,
                                  std::vector<QString> *visited) {
    std::vector<Visit> changed;
    QTreeWidget *tree = host.master->Tree();
    std::vector<uint8_t> before = doc.StoreToBytes();
    const int objects = tree->topLevelItemCount();
    for (int k = 0; k < objects && k < tree->topLevelItemCount(); ++k) {
        QTreeWidgetItem *item = tree->topLevelItem(k);
        const QString text = item->text(0);
        visited->push_back(text);
        host.master->show();
        tree->setCurrentItem(item);
        Pump();
        // "Weiter" through the object's pages; the last one leads to the next object (after the
        // last object the first one is chosen, which takes the last one's pages over)
        for (int press = 0; press < 12; ++press) {
            QTreeWidgetItem *now = tree->currentItem();
            while (now && now->parent())
                now = now->parent();
            if (press > 0 && now != tree->topLevelItem(k))
                break;
            if (!host.master->isVisible())
                break;
            host.Press(1);
        }
        if (k + 1 >= tree->topLevelItemCount()) {
            host.master->show();
            tree->setCurrentItem(tree->topLevelItem(0));
            Pump();
        }
        std::vector<uint8_t> after = doc.StoreToBytes();
        const long at = FirstDifference(before, after);
        if (at >= 0)
            changed.push_back({name, text, at,
                               Around(before, at) + "\n  after: " + Around(after, at) + "\n  bytes: " +
                                   std::to_string(before.size()) + " -> " + std::to_string(after.size())});
        before = std::move(after);
    }
    return changed;
}

std::vector<Visit> VisitProject(const std::string &name, const std::function<void(COrvalinDoc &)> &make,
                                bool settle, std::vector<QString> *visited) {
    DialogTestEnv dialogs(WithDatabaseAccepted("[Global]\r\n"));
    orvui::RegisterInputPages();
    COrvalinDoc doc;
    theApp.SetActiveDocument(&doc);
    // the fuel table as the program loads it at its start
    theDatenbank.BRST->LoadFuelTable(0);
    make(doc);
    doc.SetModifiedFlag(false);
    const std::vector<uint8_t> opened = doc.StoreToBytes();
    std::vector<Visit> changed;
    {
        MasterHost host(doc);
        // a project built in code was never checked: a first visit gives each object its
        // input status and the values its pages set when they first open; the second visit
        // must change nothing
        if (settle)
            VisitEveryPage(name, doc, host, visited);
        visited->clear();
        changed = VisitEveryPage(name, doc, host, visited);
    }
    // a shipped example comes calculated and stays so through the visit; calculated again after
    // it, as "Berechnen" does, it gives the results it was opened with
    if (!settle) {
        EXPECT_TRUE(doc.IsCalculated());
        doc.SetBerechnet(false);
        CMultiCalculation::Install();
        EXPECT_TRUE(CCalcCommand::OnCalculate(doc));
        EXPECT_TRUE(doc.IsCalculated());
        const std::vector<uint8_t> recalculated = doc.StoreToBytes();
        const long at = FirstDifference(opened, recalculated);
        EXPECT_EQ(at, -1) << "calculated again after the visit, the example differs at byte " << at
                          << "\n  opened: " << Around(opened, at)
                          << "\n  after: " << Around(recalculated, at);
        for (const CString &m : dialogs.Messages())
            ADD_FAILURE() << m.c_str();
    }
    theApp.SetActiveDocument(nullptr);
    ClearFuelTable();
    return changed;
}

} // namespace

TEST(PageVisit, OpeningAndLeavingEveryPageChangesNoByteOfTheProject) {
    struct Project {
        std::string name;
        std::function<void(COrvalinDoc &)> make;
        bool settle = false; // built in code: visited once before
    };
    const Project projects[] = {
        {"Einzelbelegung-Gaskessel.ov1",
         [](COrvalinDoc &doc) {
             ASSERT_TRUE(doc.OnOpenDocument(ExampleFile("Einzelbelegung-Gaskessel.ov1").c_str()));
         }},
        {"Mehrfachbelegung-3-Feuerstaetten.ov3",
         [](COrvalinDoc &doc) {
             ASSERT_TRUE(doc.OnOpenDocument(ExampleFile("Mehrfachbelegung-3-Feuerstaetten.ov3").c_str()));
         }},
        // a concentric air-flue system as a walk in the program's window built it from an
        // empty start with the shipped tables, calculated as this program calculates it
        {"Luft-Abgas-System-konzentrisch.ov1",
         [](COrvalinDoc &doc) {
             const std::string file = (std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "data" / "document" /
                                       "Luft-Abgas-System-konzentrisch.ov1")
                                          .string();
             ASSERT_TRUE(doc.OnOpenDocument(file.c_str()));
             doc.SetBerechnet(false);
             CMultiCalculation::Install();
             ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
             ASSERT_TRUE(doc.IsCalculated());
         }},
        {"every single-occupancy component", EverySingleComponent, true},
        {"every multiple-occupancy component", EveryMultiComponent, true},
    };
    for (const Project &p : projects) {
        SCOPED_TRACE(p.name);
        std::vector<QString> visited;
        const std::vector<Visit> changed = VisitProject(p.name, p.make, p.settle, &visited);
        EXPECT_GE(visited.size(), 5u);
        for (const Visit &v : changed)
            ADD_FAILURE() << v.project << ": \"" << v.item.toStdString() << "\" changed the file at byte "
                          << v.at << "\n  before: " << v.context;
    }
}

namespace {

// The results of each run as the calculation stored them: draught, required draught and the
// supply-air draught taken.
std::vector<std::array<double, 3>> Pressures(COrvalinDoc &doc) {
    std::vector<std::array<double, 3>> runs;
    for (const auto &r : doc.SKopf().m_Ergebnisse)
        runs.push_back({r->m_Pz, r->m_Pze, r->m_PB});
    return runs;
}

} // namespace

// The shipped shared chimney taken to one occupancy on its occupancy table ("Anzahl Belegungen"
// 1, "Weiter") and calculated: each run takes the 3,0 Pa the installation room's page gives its
// "Heizraum mit Zuluftöffnung", and a visit of every page, that one among them, changes no byte of
// the project; calculated again after it, the project gives the results and the verdict it had.
TEST(PageVisit, ASharedChimneyTakenToOneOccupancyKeepsEveryByteThroughAVisit) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        ASSERT_TRUE(doc.OnOpenDocument(ExampleFile("Mehrfachbelegung-3-Feuerstaetten.ov3").c_str()));
    });
    theDatenbank.BRST->LoadFuelTable(0);
    COrvalinDoc &doc = t.doc;
    ASSERT_TRUE(doc.IsMehrfach());
    ASSERT_NE(t.host->Open<orvui::CDlgAufbau>(&doc.AufBauE()), nullptr);
    t.host->Press(1);
    auto *table = dynamic_cast<orvui::CPInitBeleg *>(t.host->Shown());
    ASSERT_NE(table, nullptr);
    Choose(table, 1215, 0);
    // "Weiter" through the make-up's pages takes the make-up over
    // (the table tells the project its occupancy at once; the structure follows the take-over)
    for (int press = 0; press < 8 && !doc.AufRaumMF().IsEmpty(); ++press)
        t.host->Press(1);
    ASSERT_TRUE(doc.AufRaumMF().IsEmpty());
    ASSERT_FALSE(doc.IsMehrfach());
    CMultiCalculation::Install();
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    ASSERT_TRUE(doc.IsCalculated());
    const std::vector<std::array<double, 3>> runs = Pressures(doc);
    ASSERT_EQ(runs.size(), 2u);
    for (const auto &run : runs)
        EXPECT_EQ(run[2], 3.0);
    const int met = doc.SKopf().AllConditionsMet();

    std::vector<QString> visited;
    for (const Visit &v : VisitEveryPage("3 -> 1", doc, *t.host, &visited))
        ADD_FAILURE() << "\"" << v.item.toStdString() << "\" changed the file at byte " << v.at
                      << "\n  before: " << v.context;
    EXPECT_NE(std::find(visited.begin(), visited.end(), QStringLiteral("Aufstellraum")), visited.end());
    EXPECT_TRUE(doc.IsCalculated());
    doc.SetBerechnet(false);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    EXPECT_EQ(Pressures(doc), runs);
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), met);
    CCalcCommand::SetMultiDriver(nullptr);
}

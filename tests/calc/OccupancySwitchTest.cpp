// A single project taken to a shared chimney and back, as the make-up's occupancy table does
// it: the appliance, its connecting piece and the chimney sections come back as they were,
// and a step back after a calculation as a shared chimney gives the single project.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ShippedTables.h"
#include "appliances/CWaerme.h"
#include "calc/CMultiCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CErgebnis_MF.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/ModelPages.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "settings/DocInfo.h"
#include "support/TestSupport.h"
#include "values/BrstTabelle.h"

using namespace orvtest;

namespace {

constexpr const char *kSingleExample = "Einzelbelegung-Gaskessel.ov1";

// A component's file record: everything of it that a file keeps.
template <class T> std::vector<uint8_t> FileRecord(T &component) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    component.Serialize(ar);
    return file.Detach();
}

// The records of the single project's appliance, connecting pieces and chimney sections.
struct SingleRecords {
    explicit SingleRecords(COrvalinDoc &doc) {
        for (const auto &w : doc.Waerme())
            waerme.push_back(FileRecord(*w));
        for (const auto &v : doc.Verb())
            verb.push_back(FileRecord(*v));
        for (const auto &s : doc.Schorn())
            schorn.push_back(FileRecord(*s));
        raum = FileRecord(doc.AufRaum());
    }
    std::vector<std::vector<uint8_t>> waerme, verb, schorn;
    std::vector<uint8_t> raum;
};

void ExpectSameRecords(const SingleRecords &before, const SingleRecords &after) {
    ASSERT_EQ(after.waerme.size(), before.waerme.size());
    ASSERT_EQ(after.verb.size(), before.verb.size());
    ASSERT_EQ(after.schorn.size(), before.schorn.size());
    for (size_t i = 0; i < before.waerme.size(); ++i)
        EXPECT_EQ(after.waerme[i], before.waerme[i]) << "Feuerstätte " << i;
    for (size_t i = 0; i < before.verb.size(); ++i)
        EXPECT_EQ(after.verb[i], before.verb[i]) << "Verbindungsstück " << i;
    for (size_t i = 0; i < before.schorn.size(); ++i)
        EXPECT_EQ(after.schorn[i], before.schorn[i]) << "Abgasanlage senkrecht " << i;
    EXPECT_EQ(after.raum, before.raum) << "Aufstellraum";
}

// The make-up's pages opened, the editing copy changed by change, the pages taken over.
template <class F> void TakeOverMakeUpPages(COrvalinDoc &doc, F change) {
    CPageList pages;
    doc.AufBauE().CreatePages(&pages, nullptr);
    auto *first = dynamic_cast<CAufbauPage *>(pages.GetAt(0));
    ASSERT_NE(first, nullptr);
    change(*first->GetAufBauE());
    CTreeCtrl tree;
    doc.AufBauE().ApplyDialog(&pages, &tree);
}

// "Anzahl Belegungen" chosen in the occupancy table and the make-up taken over: the table
// gives a new occupancy one appliance and empties the rows that go, and tells the project
// at once which occupancy it now has.
void ChooseOccupancies(COrvalinDoc &doc, int n) {
    TakeOverMakeUpPages(doc, [&](CAufBauE &copy) {
        copy.m_AnzBelegungen.SetValue(n);
        for (int i = 1; i < copy.GetBelegungen(); ++i) {
            copy.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(i < n ? 1 : 0);
            if (i >= n) {
                copy.m_BelegArt[static_cast<size_t>(i)].SetValue(0);
                copy.m_BelegAbluftventil[static_cast<size_t>(i)].SetValue(0);
            }
        }
        doc.QueryDocInfo(n > 1 ? DI_SWITCH_TO_MULTI : DI_SWITCH_TO_SINGLE, n > 1 ? n : 0, nullptr);
    });
}

// What a single project's appliance can be beside the shipped gas boiler.
enum class SingleAppliance { AsShipped, OilRoomSealedWithoutPartLoad, SolidFuelWithSettingValue };
// What the make-up keeps beside the chimney.
enum class KeptDevice { None, SecondaryAir, ExhaustAir };

struct TripCase {
    int occupancies;
    KeptDevice device;
    SingleAppliance appliance;
};

// The index of the first loaded fuel of a group (3 oils, 1 hand-fed solid fuels).
short FuelOfGroup(int group) {
    for (int i = 0; i <= g_BrstLetzterIndex; ++i)
        if (g_BrstTabelle[i].nGruppe == group)
            return static_cast<short>(i);
    ADD_FAILURE() << "no fuel of group " << group;
    return 0;
}

void PrepareTrip(COrvalinDoc &doc, const TripCase &c) {
    if (c.device != KeptDevice::None)
        TakeOverMakeUpPages(doc, [&](CAufBauE &copy) {
            if (c.device == KeptDevice::SecondaryAir) {
                copy.m_Nebenluft.SetValue(1);
                copy.m_NebenluftOrt.SetValue(0);
            } else {
                copy.m_AbgasAbluft.SetValue(1);
            }
        });
    CWaerme &w = *doc.Waerme().GetAt(0);
    switch (c.appliance) {
    case SingleAppliance::AsShipped:
        break;
    case SingleAppliance::OilRoomSealedWithoutPartLoad:
        w.m_Brst.SetValue(FuelOfGroup(3));
        w.m_Teillast.SetValue(0);
        w.m_LuftAnschluss.SetValue(1);
        w.m_Dhw.SetValue(0.13);
        break;
    case SingleAppliance::SolidFuelWithSettingValue:
        w.m_Brst.SetValue(FuelOfGroup(1));
        w.m_Einstellwert.SetValue(1);
        w.m_Qn_EW.SetValue(18.5);
        w.m_Tw_EW.SetValue(125.0);
        break;
    }
}

} // namespace

TEST(OccupancySwitch, ATripToASharedChimneyAndBackKeepsTheSingleProject) {
    const TripCase cases[] = {
        {2, KeptDevice::None, SingleAppliance::AsShipped},
        {3, KeptDevice::None, SingleAppliance::AsShipped},
        {2, KeptDevice::SecondaryAir, SingleAppliance::AsShipped},
        {2, KeptDevice::ExhaustAir, SingleAppliance::OilRoomSealedWithoutPartLoad},
        {3, KeptDevice::ExhaustAir, SingleAppliance::SolidFuelWithSettingValue},
    };
    for (const TripCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.occupancies << " Belegungen, Gerät " << static_cast<int>(c.device)
                     << ", Feuerstätte " << static_cast<int>(c.appliance));
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        PrepareTrip(e.doc, c);
        const SingleRecords before(e.doc);
        ASSERT_EQ(before.schorn.size(), 2u);
        const CWaerme &w0 = *e.doc.Waerme().GetAt(0);
        const double qn = w0.m_Qn.GetValue(), dhw = w0.m_Dhw.GetValue();
        const double verbL = e.doc.Verb().GetAt(0)->m_L.GetValue();
        const double lowL = e.doc.Schorn().GetAt(0)->m_L.GetValue(),
                     topL = e.doc.Schorn().GetAt(1)->m_L.GetValue();

        ChooseOccupancies(e.doc, c.occupancies);
        ASSERT_TRUE(e.doc.IsMehrfach());
        ASSERT_EQ(e.doc.Waerme().GetSize(), c.occupancies);
        // the single appliance is the lowest occupancy's, with what was entered; the sections
        // keep their places: the lowest above that occupancy, the upper one at the top
        const auto at = [&](int id1) -> const CSchorn * {
            for (const auto &s : e.doc.Schorn())
                if (s->GetId1() == id1)
                    return s.get();
            return nullptr;
        };
        for (const auto &w : e.doc.Waerme()) {
            if (w->GetId1() == 1) {
                EXPECT_EQ(w->m_Qn.GetValue(), qn);
                EXPECT_EQ(w->m_Dhw.GetValue(), dhw);
            } else {
                EXPECT_EQ(w->GetOwnerStatus(), VRQ_UNGEPRUEFT) << "a new occupancy starts empty";
            }
        }
        for (const auto &v : e.doc.Verb()) {
            if (v->GetId1() == 1) {
                EXPECT_EQ(v->m_L.GetValue(), verbL);
            }
        }
        ASSERT_NE(at(1), nullptr);
        ASSERT_NE(at(c.occupancies + 1), nullptr);
        EXPECT_EQ(at(1)->m_L.GetValue(), lowL);
        EXPECT_EQ(at(c.occupancies + 1)->m_L.GetValue(), topL);

        // what only the shared chimney has goes with it
        for (const auto &w : e.doc.Waerme())
            if (w->GetId1() > 1)
                w->m_Qn.SetValue(31.0);

        ChooseOccupancies(e.doc, 1);
        ASSERT_FALSE(e.doc.IsMehrfach());
        ExpectSameRecords(before, SingleRecords(e.doc));
        EXPECT_EQ(e.doc.Waerme().GetAt(0)->m_Qn.GetValue(), qn);
        EXPECT_EQ(e.doc.Verb().GetAt(0)->m_L.GetValue(), verbL);
        EXPECT_EQ(e.doc.Schorn().GetAt(0)->m_L.GetValue(), lowL);
        EXPECT_EQ(e.doc.Schorn().GetAt(1)->m_L.GetValue(), topL);

        ChooseOccupancies(e.doc, c.occupancies);
        for (const auto &w : e.doc.Waerme())
            EXPECT_EQ(w->m_Qn.GetValue(), w->GetId1() == 1 ? qn : 0.0) << w->GetId1();
    }
}

TEST(OccupancySwitch, AStepBackAfterTheSharedChimneysCalculationGivesTheSingleProject) {
    ScopedTempFolder tmp;
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CMultiCalculation::Install();
    // the example is shipped calculated: the state read is the one a step back returns to
    ASSERT_TRUE(doc.IsCalculated());
    const std::vector<uint8_t> makeUp = FileRecord(doc.AufBauE());
    const SingleRecords before(doc);

    ChooseOccupancies(doc, 2);
    // a change of the make-up is no calculated state: nothing to step back to yet
    EXPECT_FALSE(doc.IsCommandEnabled(ID_RUECKGAENGIG));
    // the second occupancy and the section between the two get the first ones' data, as
    // the user would enter them
    auto copyInto = [](auto &target, const auto &source) {
        const int id1 = target.GetId1(), id2 = target.GetId2(), gruppe = target.GetGruppe();
        target.CopyFrom(source);
        target.SetId(id1, id2);
        target.SetGruppe(gruppe);
    };
    auto find = [](const auto &array, int id1) {
        for (const auto &p : array)
            if (p->GetId1() == id1)
                return p.get();
        return decltype(array.GetAt(0))(nullptr);
    };
    ASSERT_NE(find(doc.Waerme(), 2), nullptr);
    copyInto(*find(doc.Waerme(), 2), *find(doc.Waerme(), 1));
    copyInto(*find(doc.Verb(), 2), *find(doc.Verb(), 1));
    copyInto(*find(doc.Schorn(), 2), *find(doc.Schorn(), 1));
    for (const auto &r : doc.AufRaumMF())
        r->SetOwnerStatus(VRQ_OK);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_TRUE(doc.IsCommandEnabled(ID_RUECKGAENGIG));

    ASSERT_TRUE(doc.SKopf().m_pErgebnisMF);
    ASSERT_TRUE(doc.OnUndo());
    EXPECT_FALSE(doc.IsMehrfach());
    // nothing of the shared chimney's calculation stays with the single project
    EXPECT_FALSE(doc.SKopf().m_pErgebnisMF);
    ExpectSameRecords(before, SingleRecords(doc));
    EXPECT_EQ(FileRecord(doc.AufBauE()), makeUp);
    CCalcCommand::SetMultiDriver(nullptr);
}

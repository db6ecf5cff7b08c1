// A single project taken to a shared chimney and back, as the make-up's occupancy table does
// it: the appliance, its connecting piece and the chimney sections come back as they were,
// and a step back after a calculation as a shared chimney gives the single project.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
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
// gives a new occupancy one appliance and empties the rows that go, tells the project at once
// which occupancy it now has, and a single project's connecting piece goes over with its
// sections; change edits the pages' copy after that.
template <class F> void ChooseOccupancies(COrvalinDoc &doc, int n, F change) {
    TakeOverMakeUpPages(doc, [&](CAufBauE &copy) {
        copy.m_AnzBelegungen.SetValue(n);
        for (int i = 1; i < copy.GetBelegungen(); ++i) {
            copy.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(i < n ? 1 : 0);
            if (i >= n) {
                copy.m_BelegArt[static_cast<size_t>(i)].SetValue(0);
                copy.m_BelegAbluftventil[static_cast<size_t>(i)].SetValue(0);
            }
        }
        const bool wasMulti =
            doc.QueryDocInfo(n > 1 ? DI_SWITCH_TO_MULTI : DI_SWITCH_TO_SINGLE, n > 1 ? n : 0, nullptr)
                .AsInt() != 0;
        if (n > 1 && !wasMulti)
            copy.CountSingleVerbForMulti();
        change(copy);
    });
}

void ChooseOccupancies(COrvalinDoc &doc, int n) {
    ChooseOccupancies(doc, n, [](CAufBauE &) {});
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

// The element of a shared chimney at a position pair, null when there is none.
template <class T> T *AtPlace(const CTypedObArray<T> &array, int id1, int id2) {
    for (const auto &p : array)
        if (p->GetId1() == id1 && p->GetId2() == id2)
            return p.get();
    return nullptr;
}

// The example's connecting piece given further sections up to the chimney, each entered as a
// copy of the one at the appliance with a length of its own; the make-up already counts them.
void EnterFurtherSections(COrvalinDoc &doc, const std::vector<double> &lengths) {
    ASSERT_EQ(doc.Verb().GetSize(), static_cast<int>(lengths.size()) + 1);
    for (size_t i = 0; i < lengths.size(); ++i) {
        CVerb &v = *doc.Verb().GetAt(static_cast<int>(i) + 1);
        const int id1 = v.GetId1(), id2 = v.GetId2();
        v.CopyFrom(*doc.Verb().GetAt(0));
        v.SetId(id1, id2);
        v.m_L.SetValue(lengths[i]);
        v.OnValueEdited(&v.m_L);
        v.m_H.SetValue(lengths[i]);
        v.OnValueEdited(&v.m_H);
        v.SetOwnerStatus(v.CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
        ASSERT_EQ(v.GetOwnerStatus(), VRQ_OK) << "Abschnitt " << i + 2;
    }
}

// The new occupancies of a shared chimney entered as the lowest one, as the user would.
void EnterOtherOccupancies(COrvalinDoc &doc) {
    auto copyInto = [](auto &target, const auto &source) {
        const int id1 = target.GetId1(), id2 = target.GetId2(), gruppe = target.GetGruppe();
        target.CopyFrom(source);
        target.SetId(id1, id2);
        target.SetGruppe(gruppe);
    };
    for (const auto &w : doc.Waerme())
        if (w->GetId1() > 1)
            copyInto(*w, *AtPlace(doc.Waerme(), 1, 1));
    for (const auto &v : doc.Verb())
        if (v->GetId1() > 1)
            copyInto(*v, *AtPlace(doc.Verb(), 1, 1));
    for (const auto &s : doc.Schorn())
        if (s->GetId1() > 1 && s->GetOwnerStatus() == VRQ_UNGEPRUEFT)
            copyInto(*s, *AtPlace(doc.Schorn(), 1, 0));
    for (const auto &r : doc.AufRaumMF())
        r->SetOwnerStatus(VRQ_OK);
}

// The lengths of the lowest occupancy's connecting-piece sections, from the appliance up.
std::vector<double> LowestOccupancyLengths(const COrvalinDoc &doc) {
    std::vector<double> lengths;
    for (int r = 1; const CVerb *v = AtPlace(doc.Verb(), 1, r); ++r)
        lengths.push_back(v->m_L.GetValue());
    return lengths;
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

TEST(OccupancySwitch, EverySectionOfTheConnectingPieceTravelsWithTheAppliance) {
    struct Case {
        std::vector<double> further; // sections above the shipped one, from the appliance up
        int occupancies;
    };
    const Case cases[] = {{{0.40}, 2}, {{0.75, 1.00}, 2}, {{0.40}, 5}, {{0.75, 1.00}, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.further.size() + 1 << " Abschnitte, " << c.occupancies << " Belegungen");
        ScopedTempFolder tmp;
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CMultiCalculation::Install();
        TakeOverMakeUpPages(
            doc, [&](CAufBauE &copy) { copy.m_AbsVerb.SetValue(static_cast<short>(c.further.size())); });
        ASSERT_NO_FATAL_FAILURE(EnterFurtherSections(doc, c.further));
        ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
        ASSERT_TRUE(doc.IsCalculated());
        const SingleRecords before(doc);
        std::vector<double> lengths{doc.Verb().GetAt(0)->m_L.GetValue()};
        lengths.insert(lengths.end(), c.further.begin(), c.further.end());

        // the lowest occupancy's appliance has every section, and the make-up counts them
        ChooseOccupancies(doc, c.occupancies);
        ASSERT_TRUE(doc.IsMehrfach());
        EXPECT_EQ(LowestOccupancyLengths(doc), lengths);
        EXPECT_EQ(doc.AufBauE().m_TabAbsVerb.Get(0, 0), static_cast<int>(lengths.size()));
        EXPECT_TRUE(e.env.ui.boxes.empty()) << "a shared chimney holds three sections without asking";

        // back in one occupancy the sections are as they were, and the same calculation
        // gives the same records
        ChooseOccupancies(doc, 1);
        ASSERT_FALSE(doc.IsMehrfach());
        ExpectSameRecords(before, SingleRecords(doc));
        EXPECT_EQ(doc.AufBauE().m_AbsVerb.GetValue(), static_cast<int>(c.further.size()));
        ASSERT_TRUE(CheckAndCalculate(doc));
        ExpectSameRecords(before, SingleRecords(doc));
        const std::string path = (tmp.path() / "Rueckweg.ov1").string();
        ASSERT_TRUE(doc.DoSave(path.c_str()));
        {
            COrvalinDoc reopened;
            COrvalinDoc::CScope scope(reopened);
            ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
            ExpectSameRecords(before, SingleRecords(reopened));
        }

        // the shared chimney's run goes through every section, and a step back after it
        // gives the single project
        ChooseOccupancies(doc, c.occupancies);
        EnterOtherOccupancies(doc);
        ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
        ASSERT_TRUE(doc.IsCalculated());
        const CVerb *other = AtPlace(doc.Verb(), 2, 1);
        ASSERT_NE(other, nullptr);
        const auto &chain = doc.GetModulListe();
        for (int r = 1; r <= static_cast<int>(lengths.size()); ++r) {
            const CVerb *v = AtPlace(doc.Verb(), 1, r);
            ASSERT_NE(v, nullptr) << r;
            EXPECT_NE(std::find(chain.begin(), chain.end(), v), chain.end())
                << "Verbindungsstück (1." << r << ")";
            EXPECT_EQ(v->GetRechnenCount(), other->GetRechnenCount()) << "Verbindungsstück (1." << r << ")";
        }
        ASSERT_TRUE(doc.OnUndo());
        EXPECT_FALSE(doc.IsMehrfach());
        ExpectSameRecords(before, SingleRecords(doc));
        CCalcCommand::SetMultiDriver(nullptr);
    }
}

TEST(OccupancySwitch, ASharedChimneyAsksBeforeItDropsWhatItCannotHold) {
    // a single project from a file: five sections of a connecting piece, or a second
    // appliance beside the first with a piece of its own and a common one; or two sections
    // of which the user leaves the lowest occupancy one on "Anzahl Verbindungsstücke"
    // a file may also count more sections in its table than a shared chimney holds
    enum class Single { FiveSections, FourSectionsTableFive, TwoAppliances, TwoSectionsCountedOne };
    struct Case {
        Single single;
        bool agree;
        const char *named;     // in the question
        std::vector<int> kept; // the single pieces the shared chimney keeps, from the appliance up
    };
    const Case cases[] = {
        {Single::FiveSections, false, "hat 5 Abschnitte, die erste Belegung 3", {}},
        {Single::FiveSections, true, "hat 5 Abschnitte, die erste Belegung 3", {0, 1, 2}},
        {Single::FourSectionsTableFive, true, "hat 4 Abschnitte, die erste Belegung 3", {0, 1, 2}},
        {Single::TwoAppliances, false, "übrigen 1 Feuerstätten", {}},
        {Single::TwoAppliances, true, "übrigen 1 Feuerstätten", {0, 2}},
        {Single::TwoSectionsCountedOne, false, "hat 2 Abschnitte, die erste Belegung 1", {}},
        {Single::TwoSectionsCountedOne, true, "hat 2 Abschnitte, die erste Belegung 1", {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.named << (c.agree ? ", Ja" : ", Nein"));
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CAufBauE &a = doc.AufBauE();
        if (c.single == Single::TwoAppliances)
            a.m_AnzWrz.SetValue(1);
        const int absVerb[] = {4, 3, 0, 1};
        a.m_AbsVerb.SetValue(static_cast<short>(absVerb[static_cast<int>(c.single)]));
        if (c.single == Single::FourSectionsTableFive)
            a.m_TabAbsVerb.At(0, 0).SetValue(5);
        doc.BuildSingleStructure();
        for (int i = 1; i < doc.Verb().GetSize(); ++i) {
            CVerb &v = *doc.Verb().GetAt(i);
            const int id1 = v.GetId1(), id2 = v.GetId2();
            v.CopyFrom(*doc.Verb().GetAt(0));
            v.SetId(id1, id2);
            v.m_L.SetValue(0.25 * (i + 1));
        }
        const SingleRecords before(doc);
        const std::vector<uint8_t> makeUp = FileRecord(doc.AufBauE());
        std::vector<double> way;
        for (int i : c.kept)
            way.push_back(doc.Verb().GetAt(i)->m_L.GetValue());
        e.env.ui.answers = {c.agree ? IDYES : IDNO};

        ChooseOccupancies(doc, 2, [&](CAufBauE &copy) {
            if (c.single == Single::TwoSectionsCountedOne)
                copy.m_TabAbsVerb.At(0, 0).SetValue(1);
        });
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        EXPECT_GE(e.env.ui.boxes[0].text.Find(c.named), 0) << e.env.ui.boxes[0].text;
        if (!c.agree) {
            // nothing went: the project is the single one it was
            EXPECT_FALSE(doc.IsMehrfach());
            EXPECT_EQ(doc.AufBauE().m_AnzBelegungen.GetValue(), 1);
            ExpectSameRecords(before, SingleRecords(doc));
            EXPECT_EQ(FileRecord(doc.AufBauE()), makeUp);
            continue;
        }
        ASSERT_TRUE(doc.IsMehrfach());
        EXPECT_EQ(LowestOccupancyLengths(doc), way);
        EXPECT_EQ(doc.AufBauE().m_TabAbsVerb.Get(0, 0), static_cast<int>(way.size()));
        EXPECT_EQ(AtPlace(doc.Waerme(), 1, 2), nullptr);
        // back in one occupancy: the appliance with the sections the shared chimney held
        ChooseOccupancies(doc, 1);
        ASSERT_FALSE(doc.IsMehrfach());
        EXPECT_EQ(doc.Waerme().GetSize(), 1);
        std::vector<double> back;
        for (const auto &v : doc.Verb())
            back.push_back(v->m_L.GetValue());
        EXPECT_EQ(back, way);
        EXPECT_EQ(e.env.ui.boxes.size(), 1u) << "the way back asks nothing";
    }
}

TEST(OccupancySwitch, ATripWithAnAttachmentGivesBackItsRecordsAndItsCalculation) {
    for (int occupancies : {2, 3}) {
        SCOPED_TRACE(testing::Message() << occupancies << " Belegungen");
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_Aufsatz.SetValue(1); });
        ASSERT_EQ(doc.Schorn().GetSize(), 3);
        // the attachment entered on its pages: 1 m of a system made for attachments, as wide
        // as the chimney below it
        CSchorn &aufsatz = *doc.Schorn().GetAt(2);
        ASSERT_EQ(aufsatz.m_IstAufsatz, 1);
        ASSERT_TRUE(aufsatz.TakeOverBauartBySysNr(2));
        aufsatz.m_L.SetValue(1.0);
        aufsatz.OnValueEdited(&aufsatz.m_L);
        aufsatz.m_Dh.SetValue(doc.Schorn().GetAt(1)->m_Dh.GetValue());
        aufsatz.OnValueEdited(&aufsatz.m_Dh);
        CString messages;
        aufsatz.SetOwnerStatus(aufsatz.CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
        ASSERT_EQ(aufsatz.GetOwnerStatus(), VRQ_OK) << messages;
        ASSERT_TRUE(CheckAndCalculate(doc));
        // its whole length stands outdoors: the air around it has the mouth's 0 °C of dry
        // operation (the basic data's preset), not the 15 °C of a section indoors
        EXPECT_DOUBLE_EQ(aufsatz.m_Tu.GetValue(), 0.0);
        const SingleRecords before(doc);

        ChooseOccupancies(doc, occupancies);
        ASSERT_TRUE(doc.IsMehrfach());
        const CSchorn *top = AtPlace(doc.Schorn(), occupancies + 2, 0);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->m_IstAufsatz, 1);
        EXPECT_EQ(top->m_LFrei.GetValue(), 1.0) << "the shared chimney's attachment stands outdoors as well";
        ChooseOccupancies(doc, 1);
        ASSERT_FALSE(doc.IsMehrfach());
        ExpectSameRecords(before, SingleRecords(doc));
        ASSERT_TRUE(CheckAndCalculate(doc));
        ExpectSameRecords(before, SingleRecords(doc));
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(2)->m_Tu.GetValue(), 0.0);
    }
}

TEST(OccupancySwitch, ASingleProjectWithoutConnectingPieceComesBackWithout) {
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    // "kein Verbindungsstück" on the components' page
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsVerb.SetValue(3); });
    ASSERT_EQ(doc.AufBauE().m_AbsVerb.GetValue(), -1);
    ASSERT_TRUE(doc.Verb().IsEmpty());
    const SingleRecords before(doc);
    // the shared chimney gives the appliance a piece of its own, which the way back drops
    ChooseOccupancies(doc, 2);
    ASSERT_TRUE(doc.IsMehrfach());
    EXPECT_NE(AtPlace(doc.Verb(), 1, 1), nullptr);
    ChooseOccupancies(doc, 1);
    ASSERT_FALSE(doc.IsMehrfach());
    EXPECT_EQ(doc.AufBauE().m_AbsVerb.GetValue(), -1);
    ExpectSameRecords(before, SingleRecords(doc));
}

TEST(OccupancySwitch, TheWayBackTakesTheSectionsTheSharedChimneyGave) {
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ChooseOccupancies(doc, 2);
    ASSERT_TRUE(doc.IsMehrfach());
    // a second section entered on "Anzahl Verbindungsstücke" and its pages
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_TabAbsVerb.At(0, 0).SetValue(2); });
    CVerb *added = AtPlace(doc.Verb(), 1, 2);
    ASSERT_NE(added, nullptr);
    added->CopyFrom(*AtPlace(doc.Verb(), 1, 1));
    added->SetId(1, 2);
    added->m_L.SetValue(0.4);
    const std::vector<uint8_t> record = FileRecord(*added);
    ChooseOccupancies(doc, 1);
    ASSERT_FALSE(doc.IsMehrfach());
    EXPECT_EQ(doc.AufBauE().m_AbsVerb.GetValue(), 1);
    ASSERT_EQ(doc.Verb().GetSize(), 2);
    EXPECT_EQ(FileRecord(*doc.Verb().GetAt(1)), record);
}

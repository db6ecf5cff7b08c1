// A single project taken to a shared chimney and back, as the make-up's occupancy table does
// it: the appliance, its connecting piece and the chimney sections come back as they were,
// what the program set on them follows the structure they stand in while the user's entries
// stay, and a step back after a calculation as a shared chimney gives the single project.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "appliances/CAufRaum.h"
#include "appliances/CVerbLuft.h"
#include "appliances/CWRZKennlinie.h"
#include "appliances/CWaerme.h"
#include "calc/CInputCheck.h"
#include "calc/CMultiCalculation.h"
#include "calc/COpti_M.h"
#include "calc/CalcCommand.h"
#include "components/CErgebnis.h"
#include "components/CErgebnis_MF.h"
#include "components/CMuendung.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/IVerbLuft.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "model/CGrunddaten.h"
#include "model/CrossSection.h"
#include "model/ModelPages.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"
#include "support/TestSupport.h"
#include "values/BrstTabelle.h"
#include "values/CWerte.h"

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

// "Aufsatz" ja on the make-up's page of the shipped single project: a third section on top.
void AddAttachment(COrvalinDoc &doc) {
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_Aufsatz.SetValue(1); });
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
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
        // as the page takes them: another fuel derives the values the program sets anew
        w.m_Brst.SetValue(FuelOfGroup(3));
        w.CalcDerivedValues();
        w.m_Teillast.SetValue(0);
        w.m_LuftAnschluss.SetValue(1);
        w.m_Dhw.SetValue(0.13);
        break;
    case SingleAppliance::SolidFuelWithSettingValue:
        w.m_Brst.SetValue(FuelOfGroup(1));
        w.CalcDerivedValues();
        w.m_Einstellwert.SetValue(1);
        w.m_Qn_EW.SetValue(18.5);
        w.OnValueEdited(&w.m_Qn_EW);
        // the setting value's temperature typed over the interpolated one
        w.m_Tw_EW.SetValue(125.0);
        w.m_Tw_EW.SetState(WS_EINGABE);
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
        {Single::FiveSections, false, "hat 5 Abschnitte, die erste Belegung nimmt 3 auf", {}},
        {Single::FiveSections, true, "hat 5 Abschnitte, die erste Belegung nimmt 3 auf", {0, 1, 2}},
        {Single::FourSectionsTableFive, true, "hat 4 Abschnitte, die erste Belegung nimmt 3 auf", {0, 1, 2}},
        {Single::TwoAppliances, false, "weiterer Feuerstätten: 1", {}},
        {Single::TwoAppliances, true, "weiterer Feuerstätten: 1", {0, 2}},
        {Single::TwoSectionsCountedOne, false, "hat 2 Abschnitte, die erste Belegung nimmt 1 auf", {}},
        {Single::TwoSectionsCountedOne, true, "hat 2 Abschnitte, die erste Belegung nimmt 1 auf", {0}},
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
        ASSERT_NO_FATAL_FAILURE(AddAttachment(doc));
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

// The attachment dropped in the same step that makes the single project a shared chimney: the
// attachment goes, the chimney sections the user entered stay.
TEST(OccupancySwitch, AnAttachmentDroppedOnTheWayToASharedChimneyTakesNoOtherSection) {
    for (int occupancies : {2, 3}) {
        SCOPED_TRACE(testing::Message() << occupancies << " Belegungen");
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        ASSERT_NO_FATAL_FAILURE(AddAttachment(doc));
        ASSERT_EQ(doc.Schorn().GetAt(2)->m_IstAufsatz, 1);
        const double lowest = doc.Schorn().GetAt(0)->m_L.GetValue();
        const double upper = doc.Schorn().GetAt(1)->m_L.GetValue();

        ChooseOccupancies(doc, occupancies, [](CAufBauE &copy) { copy.m_Aufsatz.SetValue(0); });
        ASSERT_TRUE(doc.IsMehrfach());
        EXPECT_EQ(doc.AufBauE().m_Aufsatz.GetValue(), 0);
        ASSERT_EQ(doc.Schorn().GetSize(), occupancies + 1);
        for (const auto &s : doc.Schorn())
            EXPECT_EQ(s->m_IstAufsatz, 0);
        const CSchorn *first = AtPlace(doc.Schorn(), 1, 0);
        const CSchorn *top = AtPlace(doc.Schorn(), occupancies + 1, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(first->m_L.GetValue(), lowest);
        EXPECT_NE(first->GetOwnerStatus(), VRQ_UNGEPRUEFT);
        EXPECT_EQ(top->m_L.GetValue(), upper);
        EXPECT_NE(top->GetOwnerStatus(), VRQ_UNGEPRUEFT);
    }
    // the same in a shared chimney that already is one: the attachment is its top section
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ASSERT_NO_FATAL_FAILURE(AddAttachment(doc));
    const double lowest = doc.Schorn().GetAt(0)->m_L.GetValue();
    ChooseOccupancies(doc, 2);
    ASSERT_TRUE(doc.IsMehrfach());
    ASSERT_EQ(doc.Schorn().GetSize(), 4);
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_Aufsatz.SetValue(0); });
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
    for (const auto &s : doc.Schorn())
        EXPECT_EQ(s->m_IstAufsatz, 0);
    const CSchorn *first = AtPlace(doc.Schorn(), 1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_L.GetValue(), lowest);
    EXPECT_NE(first->GetOwnerStatus(), VRQ_UNGEPRUEFT);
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
    CVerb entered;
    entered.CopyFrom(*added);
    ASSERT_EQ(FileRecord(entered), FileRecord(*added));
    ChooseOccupancies(doc, 1);
    ASSERT_FALSE(doc.IsMehrfach());
    EXPECT_EQ(doc.AufBauE().m_AbsVerb.GetValue(), 1);
    ASSERT_EQ(doc.Verb().GetSize(), 2);
    // the warm rest the shared chimney's room left is the single project's ventilated room's
    CVerb &back = *doc.Verb().GetAt(1);
    EXPECT_EQ(back.m_AnteilWarm.GetValue(), 0.0);
    EXPECT_EQ(back.m_AnteilRaum.GetValue(), 100.0);
    // everything else as entered
    for (CWDouble CRohr::*zone :
         {&CRohr::m_AnteilWarm, &CRohr::m_LWarm, &CRohr::m_AnteilRaum, &CRohr::m_LRaum}) {
        (entered.*zone).SetValue((back.*zone).GetValue());
        (entered.*zone).SetState((back.*zone).GetState());
    }
    EXPECT_EQ(FileRecord(back), FileRecord(entered));
}

namespace {

// A value typed on its page: the owner derives what follows from it.
template <class T> void Type(T &owner, CWDouble &value, double typed) {
    value.SetValue(typed);
    value.SetState(WS_EINGABE);
    owner.OnValueEdited(&value);
}

// The user goes through the pages of the pieces and sections: each is checked as its page
// is left.
void GoThroughPipePages(COrvalinDoc &doc) {
    for (const auto &v : doc.Verb())
        v->CheckLimits(nullptr, nullptr);
    for (const auto &s : doc.Schorn())
        s->CheckLimits(nullptr, nullptr);
}

// The proof's listing as it is printed: each row's place number, text, values and unit.
std::vector<std::string> Listing(COrvalinDoc &doc) {
    CAusgabeListe lines;
    int counter = 0;
    doc.SKopf().PrintTree(counter, 0, lines);
    doc.SKopf().m_Muendung.AddOutputLines(lines, counter);
    doc.AufRaum().AddOutputLines(counter, 0, lines);
    doc.AufBauE().GetGrunddaten().AddOutputLines(&counter, 0, lines);
    doc.SKopf().AddResultLinesTree(lines, counter);
    return ListingRows(lines);
}

// A box's text with the spaces that keep a number by its unit written as spaces.
CString Plain(CString text) {
    text.Replace("\u00A0", " ");
    return text;
}

bool ProgramSet(const CWDouble &v) {
    return v.GetState() != WS_EINGABE;
}

} // namespace

// The shipped single project taken to two occupancies, its boiler given 40 kW there, and taken
// back, against the same input given in one occupancy: the values the program set come back by
// the single project's rules, the place numbers as the single project has them, and with them
// the listing, the file's records and the calculation. The way in gives what the shared chimney
// proposes.
TEST(OccupancySwitch, WhatTheProgramSetFollowsTheStructureTheComponentsStandIn) {
    for (const double qn : {0.0, 40.0}) {
        SCOPED_TRACE(testing::Message() << "Nennwärmeleistung in zwei Belegungen " << qn);
        OpenedExample control(kSingleExample);
        OpenedExample trip(kSingleExample);
        ASSERT_TRUE(control.opened && trip.opened);
        if (qn > 0.0)
            Type(*control.doc.Waerme().GetAt(0), control.doc.Waerme().GetAt(0)->m_Qn, qn);

        ChooseOccupancies(trip.doc, 2);
        ASSERT_TRUE(trip.doc.IsMehrfach());
        CWaerme &kept = *At(trip.doc.Waerme(), 1);
        // a gas boiler's curves in a shared chimney ask no draught of their own: the shared
        // chimney proposes 0 Pa at every load, where one occupancy proposed 15 lg(24 kW)
        for (const CWDouble *v : {&kept.m_Pw, &kept.m_Pw_TL, &kept.m_Pw_EW}) {
            EXPECT_EQ(v->GetValue(), 0.0);
            EXPECT_TRUE(ProgramSet(*v));
        }
        EXPECT_EQ(kept.m_Pwo.GetValue(), 0.0);
        // the entered flue-gas temperature is the curves' at the nominal flow
        EXPECT_EQ(kept.m_Tw.GetValue(), 140.0);
        EXPECT_FALSE(ProgramSet(kept.m_Tw));
        EXPECT_EQ(kept.EvalKennlinie(KL_TEMP_VL, 1.0, 1.0), 140.0);
        EXPECT_EQ(kept.EvalKennlinie(KL_TEMP_TL, 1.0, 1.0), 130.0);
        EXPECT_EQ(kept.EvalKennlinie(KL_DRUCK_VL, 1.0, 1.0), 0.0);
        EXPECT_EQ(kept.EvalKennlinie(KL_DRUCK_TL, 1.0, 1.0), 0.0);
        if (qn > 0.0)
            Type(kept, kept.m_Qn, qn);
        EXPECT_EQ(kept.m_Pw.GetValue(), 0.0);
        // the shared chimney's rooms are not ventilated: what the outdoor and cold zones
        // leave is warm, as the program sets it
        GoThroughPipePages(trip.doc);
        for (CRohr *r :
             {static_cast<CRohr *>(At(trip.doc.Verb(), 1)), static_cast<CRohr *>(At(trip.doc.Schorn(), 1))}) {
            EXPECT_EQ(r->m_AnteilWarm.GetValue(), 100.0);
            EXPECT_TRUE(ProgramSet(r->m_AnteilWarm));
            EXPECT_EQ(r->m_AnteilRaum.GetValue(), 0.0);
        }

        ChooseOccupancies(trip.doc, 1);
        ASSERT_FALSE(trip.doc.IsMehrfach());
        const CWaerme &back = *trip.doc.Waerme().GetAt(0);
        if (qn > 0.0) {
            // 15 lg Q: 15 lg 40 = 24.03 and 15 lg 12 = 16.19 Pa; at the setting's 24 kW
            // 16.19 + (24 - 12) (24.03 - 16.19) / (40 - 12) = 19.55 Pa
            EXPECT_NEAR(back.m_Pw.GetValue(), 24.03, 1e-9);
            EXPECT_NEAR(back.m_Pwo.GetValue(), -24.03, 1e-9);
            EXPECT_NEAR(back.m_Pw_TL.GetValue(), 16.19, 1e-9);
            EXPECT_NEAR(back.m_Pw_EW.GetValue(), 19.55, 0.005);
            for (const CWDouble *v : {&back.m_Pw, &back.m_Pw_TL, &back.m_Pw_EW})
                EXPECT_TRUE(ProgramSet(*v));
        }
        ExpectSameRecords(SingleRecords(control.doc), SingleRecords(trip.doc));
        for (const auto &r : trip.doc.Verb())
            EXPECT_EQ(r->m_AnteilRaum.GetValue(), 100.0);
        for (const auto &r : trip.doc.Schorn())
            EXPECT_EQ(r->m_AnteilRaum.GetValue(), 100.0);

        ASSERT_TRUE(CheckAndCalculate(control.doc));
        ASSERT_TRUE(CheckAndCalculate(trip.doc));
        EXPECT_EQ(trip.doc.SKopf().AllConditionsMet(), control.doc.SKopf().AllConditionsMet());
        EXPECT_EQ(control.doc.SKopf().AllConditionsMet(), qn > 0.0 ? 0 : 1);
        const auto &tripRuns = trip.doc.SKopf().m_Ergebnisse;
        const auto &controlRuns = control.doc.SKopf().m_Ergebnisse;
        ASSERT_EQ(tripRuns.GetSize(), controlRuns.GetSize());
        for (int k = 0; k < tripRuns.GetSize(); ++k) {
            EXPECT_EQ(tripRuns.GetAt(k)->m_Pz - tripRuns.GetAt(k)->m_Pze,
                      controlRuns.GetAt(k)->m_Pz - controlRuns.GetAt(k)->m_Pze)
                << k;
            EXPECT_EQ(tripRuns.GetAt(k)->m_Tiob, controlRuns.GetAt(k)->m_Tiob) << k;
        }
        // the boiler's larger need than the chimney gives makes the pressure condition fail
        const int main = control.doc.SKopf().MainResultIndex();
        ASSERT_GE(main, 0);
        EXPECT_EQ(controlRuns.GetAt(main)->m_Pz<controlRuns.GetAt(main)->m_Pze, qn> 0.0);
        // the same listing, headings and place numbers included ("01.0.0 Feuerstätte")
        EXPECT_EQ(Listing(trip.doc), Listing(control.doc));
    }
}

// What the user entered stays as entered in either structure, and goes with the component
// both ways: a draught and a cold zone typed in one occupancy, a flue-gas temperature and an
// outdoor zone typed in two.
TEST(OccupancySwitch, WhatTheUserEnteredStaysInEitherStructure) {
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    Type(*doc.Waerme().GetAt(0), doc.Waerme().GetAt(0)->m_Pw, 18.0);
    Type(*doc.Schorn().GetAt(0), doc.Schorn().GetAt(0)->m_AnteilKalt, 20.0);

    ChooseOccupancies(doc, 2);
    CWaerme &w = *At(doc.Waerme(), 1);
    CSchorn &s = *At(doc.Schorn(), 1);
    EXPECT_EQ(w.m_Pw.GetValue(), 18.0);
    EXPECT_FALSE(ProgramSet(w.m_Pw));
    EXPECT_EQ(w.m_Pwo.GetValue(), -18.0);
    // the shared chimney's curves run through it
    EXPECT_EQ(w.EvalKennlinie(KL_DRUCK_VL, 1.0, 1.0), 18.0);
    EXPECT_EQ(s.m_AnteilKalt.GetValue(), 20.0);
    EXPECT_EQ(s.m_AnteilWarm.GetValue(), 80.0);
    Type(w, w.m_Tw, 150.0);
    Type(s, s.m_AnteilFrei, 10.0);
    EXPECT_EQ(s.m_AnteilWarm.GetValue(), 70.0);

    ChooseOccupancies(doc, 1);
    const CWaerme &w1 = *doc.Waerme().GetAt(0);
    const CSchorn &s1 = *doc.Schorn().GetAt(0);
    EXPECT_EQ(w1.m_Pw.GetValue(), 18.0);
    EXPECT_FALSE(ProgramSet(w1.m_Pw));
    EXPECT_EQ(w1.m_Tw.GetValue(), 150.0);
    EXPECT_FALSE(ProgramSet(w1.m_Tw));
    // the installation room takes what the entered zones leave: 100 - 20 - 10
    EXPECT_EQ(s1.m_AnteilKalt.GetValue(), 20.0);
    EXPECT_EQ(s1.m_AnteilFrei.GetValue(), 10.0);
    EXPECT_EQ(s1.m_AnteilWarm.GetValue(), 0.0);
    EXPECT_EQ(s1.m_AnteilRaum.GetValue(), 70.0);
    const SingleRecords once(doc);

    ChooseOccupancies(doc, 2);
    EXPECT_EQ(At(doc.Waerme(), 1)->m_Tw.GetValue(), 150.0);
    EXPECT_EQ(At(doc.Waerme(), 1)->EvalKennlinie(KL_TEMP_VL, 1.0, 1.0), 150.0);
    EXPECT_EQ(At(doc.Schorn(), 1)->m_AnteilFrei.GetValue(), 10.0);
    ChooseOccupancies(doc, 1);
    ExpectSameRecords(once, SingleRecords(doc));

    // curves entered freely in the shared chimney are the user's: they go with the appliance
    ChooseOccupancies(doc, 2);
    CWaerme &free = *At(doc.Waerme(), 1);
    free.m_Kennlinie.SetTyp(-1);
    free.m_Kennlinie.ApplyTypePresets();
    free.m_KennlinienModus.SetValue(1);
    free.m_Kennlinie.GetSatz(1).m_c6.SetValue(7.5);
    CWRZKennlinie entered;
    entered.CopyFrom(free.m_Kennlinie);
    ChooseOccupancies(doc, 1);
    ChooseOccupancies(doc, 2);
    const CWaerme &kept = *At(doc.Waerme(), 1);
    EXPECT_EQ(kept.m_KennlinienModus.GetValue(), 1);
    EXPECT_TRUE(kept.m_Kennlinie == entered);
}

// A boiler carried into a shared chimney is calculated there by its own flue-gas temperature:
// its connecting piece takes the gas at the entered 140 °C at the nominal flow.
TEST(OccupancySwitch, ASharedChimneyCalculatesACarriedBoilerAtItsOwnTemperature) {
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CMultiCalculation::Install();
    ChooseOccupancies(doc, 2);
    EnterSecondOccupancy(doc);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    ASSERT_TRUE(doc.IsCalculated());
    const CRechnen *run = At(doc.Verb(), 1)->GetRechnenS(0);
    ASSERT_NE(run, nullptr);
    EXPECT_NEAR(run->m_Te.GetValue(), 140.0, 1e-9);
    CCalcCommand::SetMultiDriver(nullptr);
}

namespace {

// The arrangements "teilweise im Schacht": room-air dependent with the shaft not ventilated
// and ventilated, room-sealed concentric in the shaft with a separate combustion-air pipe.
constexpr unsigned kShaftNotVentilated = 0x10000210;
constexpr unsigned kShaftVentilated = 0x10000220;
constexpr unsigned kShaftConcentric = 0x20001230;

// A chimney section of the shipped example entered for the kind its place gives it, with a
// length of its own: in a shaft the shipped plastic flue pipe in the shipped brick shaft of
// 0.20 m, with the combustion air in the annular gap the shipped concentric system's shaft
// round a 0.11 m pipe, else the example's chimney as shipped. The section keeps its place,
// kind and duct.
void EnterSection(CSchorn &s, const CSchorn &example, double length) {
    const int id1 = s.GetId1(), id2 = s.GetId2(), kind = s.m_Bauart, inlet = s.m_HatEintritt;
    std::unique_ptr<IVerbLuft> duct = s.GetVerbLuft() ? s.GetVerbLuft()->Clone() : nullptr;
    s.CopyFrom(example);
    s.SetId(id1, id2);
    s.m_Bauart = kind;
    s.m_HatEintritt = inlet;
    s.SetVerbLuft(std::move(duct));
    if (kind == 3) {
        ASSERT_TRUE(s.TakeOverBauartBySysNr(10, 4));
        s.m_Dh.SetValue(0.11);
        s.OnValueEdited(&s.m_Dh);
        ASSERT_GT(s.GetAirArea(), 0.0);
        s.GetVerbLuft()->m_Laenge.SetValue(length);
    } else if (kind != 0) {
        ASSERT_TRUE(s.TakeOverBauartBySysNr(4, 0));
        ASSERT_TRUE(s.TakeOverBauartBySysNr(8, 4));
        s.m_QFormSchacht.SetValue(QF_RUND);
        s.m_DhSchacht.SetValue(0.20);
        s.OnValueEdited(&s.m_DhSchacht);
    }
    s.m_L.SetValue(length);
    s.OnValueEdited(&s.m_L);
    s.m_H.SetValue(length);
    s.OnValueEdited(&s.m_H);
    s.UpdateZoneLengths();
    CString messages;
    s.SetOwnerStatus(s.CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
    ASSERT_EQ(s.GetOwnerStatus(), VRQ_OK) << messages.c_str();
}

// The attachment entered as the attachment trip above enters it: 1 m of the system made for
// attachments, as wide as the section below it.
void EnterAttachment(CSchorn &aufsatz, const CSchorn &below) {
    ASSERT_EQ(aufsatz.m_IstAufsatz, 1);
    ASSERT_TRUE(aufsatz.TakeOverBauartBySysNr(2));
    aufsatz.m_L.SetValue(1.0);
    aufsatz.OnValueEdited(&aufsatz.m_L);
    aufsatz.m_Dh.SetValue(below.m_Dh.GetValue());
    aufsatz.OnValueEdited(&aufsatz.m_Dh);
    CString messages;
    aufsatz.SetOwnerStatus(aufsatz.CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
    ASSERT_EQ(aufsatz.GetOwnerStatus(), VRQ_OK) << messages.c_str();
}

// The shipped single project given the arrangement (room-sealed: its boiler and its connecting
// piece with a separate combustion-air pipe of 2.5 m, round 0.08 m) and absSchorn, and its
// chimney sections entered from the lowest up 2.0 m, 2.5 m, 3.0 m ... long, with an attachment
// of 1 m on top.
void EnterPartlyInShaft(COrvalinDoc &doc, unsigned config, int absSchorn, bool aufsatz) {
    CSchorn example;
    example.CopyFrom(*doc.Schorn().GetAt(0));
    const bool sealed = config == kShaftConcentric;
    TakeOverMakeUpPages(doc, [&](CAufBauE &copy) {
        copy.m_Zuluft.SetValue(sealed ? 1 : 0);
        copy.m_Config.SetValue(static_cast<int>(config));
        copy.m_AbsSchorn.SetValue(static_cast<short>(absSchorn));
        copy.m_Aufsatz.SetValue(aufsatz ? 1 : 0);
    });
    // the section below the shaft beside those the count gives
    ASSERT_EQ(doc.Schorn().GetSize(), absSchorn + 2 + (aufsatz ? 1 : 0));
    if (sealed) {
        doc.Waerme().GetAt(0)->m_LuftAnschluss.SetValue(1);
        auto *duct = dynamic_cast<CVerbLuft *>(doc.Verb().GetAt(0)->GetVerbLuft());
        ASSERT_NE(duct, nullptr);
        duct->m_QForm.SetValue(0);
        duct->m_Durchmesser.SetValue(0.08);
        duct->ComputeCrossSection();
        duct->m_Laenge.SetValue(2.5);
        duct->m_Laenge.SetState(WS_EINGABE);
        duct->SetOwnerStatus(VRQ_OK);
    }
    for (const auto &v : doc.Verb())
        v->UpdateZoneLengths();
    const int regular = absSchorn + 2;
    for (int i = 0; i < regular; ++i) {
        SCOPED_TRACE(testing::Message() << "Abschnitt " << i + 1);
        ASSERT_NO_FATAL_FAILURE(EnterSection(*doc.Schorn().GetAt(i), example, 2.0 + 0.5 * i));
    }
    if (aufsatz) {
        ASSERT_NO_FATAL_FAILURE(
            EnterAttachment(*doc.Schorn().GetAt(regular), *doc.Schorn().GetAt(regular - 1)));
    }
}

} // namespace

// A single project partly in a shaft has a section below the shaft beside those its count
// gives. Taken to a shared chimney its section below the shaft is the lowest occupancy's, its
// sections in the shaft are the top sections, which the make-up counts one higher, and its
// attachment stays above them; each has its own length there. Back in one occupancy every
// section comes back as it was, record by record, with the same listing and the same
// calculation: the kinds the shared chimney's rules gave the sections for the trip (a shaft not
// ventilated counts as ventilated there, the annular gap goes to its top section) are not the
// user's and do not ask for a new check. (The shipped boiler room-sealed finds no solution in
// this chimney: that arrangement is checked, not calculated.)
TEST(OccupancySwitch, ATripPartlyInAShaftKeepsEverySectionInItsPlace) {
    for (const unsigned config : {kShaftNotVentilated, kShaftVentilated, kShaftConcentric})
        for (const bool aufsatz : {false, true})
            for (const int occupancies : {2, 3, 5}) {
                SCOPED_TRACE(testing::Message()
                             << std::hex << config << std::dec << (aufsatz ? ", Aufsatz, " : ", ")
                             << occupancies << " Belegungen");
                OpenedExample e(kSingleExample);
                ASSERT_TRUE(e.opened);
                COrvalinDoc &doc = e.doc;
                ASSERT_NO_FATAL_FAILURE(EnterPartlyInShaft(doc, config, 1, aufsatz));
                const bool calculates = config != kShaftConcentric;
                if (calculates) {
                    ASSERT_TRUE(CheckAndCalculate(doc));
                } else {
                    ASSERT_TRUE(CInputCheck::CheckInputs(doc));
                }
                const SingleRecords before(doc);
                const std::vector<std::string> listing = Listing(doc);
                const size_t boxes = e.env.ui.boxes.size();

                ChooseOccupancies(doc, occupancies);
                ASSERT_TRUE(doc.IsMehrfach());
                EXPECT_EQ(e.env.ui.boxes.size(), boxes) << "two top sections go without asking";
                EXPECT_EQ(doc.AufBauE().m_AbsSchorn.GetValue(), 2);
                ASSERT_EQ(doc.Schorn().GetSize(), occupancies + 2 + (aufsatz ? 1 : 0));
                const CSchorn *low = AtPlace(doc.Schorn(), 1, 0);
                const CSchorn *first = AtPlace(doc.Schorn(), occupancies + 1, 0);
                const CSchorn *second = AtPlace(doc.Schorn(), occupancies + 2, 0);
                ASSERT_TRUE(low && first && second);
                EXPECT_EQ(low->m_L.GetValue(), 2.0);
                EXPECT_EQ(first->m_L.GetValue(), 2.5);
                EXPECT_EQ(second->m_L.GetValue(), 3.0);
                if (aufsatz) {
                    const CSchorn *top = AtPlace(doc.Schorn(), occupancies + 3, 0);
                    ASSERT_NE(top, nullptr);
                    EXPECT_EQ(top->m_IstAufsatz, 1);
                    EXPECT_EQ(top->m_L.GetValue(), 1.0);
                }
                // the shared chimney's own kinds
                EXPECT_EQ(low->m_Bauart, 0);
                EXPECT_EQ(second->m_Bauart, config == kShaftConcentric ? 3 : 2);

                ChooseOccupancies(doc, 1);
                ASSERT_FALSE(doc.IsMehrfach());
                EXPECT_EQ(doc.AufBauE().m_AbsSchorn.GetValue(), 1);
                ExpectSameRecords(before, SingleRecords(doc));
                if (calculates) {
                    ASSERT_TRUE(CheckAndCalculate(doc));
                    ExpectSameRecords(before, SingleRecords(doc));
                } else {
                    ASSERT_TRUE(CInputCheck::CheckInputs(doc));
                }
                EXPECT_EQ(Listing(doc), listing);
            }
}

// Three sections in the shaft are more than the two top sections a shared chimney counts at
// most: the way in asks before the topmost one below the attachment goes. "Nein" keeps the
// single project as it was; "Ja" gives a shared chimney with the section below the shaft, two
// in the shaft and the attachment above them, and the way back gives these as a single project
// without asking again.
TEST(OccupancySwitch, ThreeSectionsInAShaftAskBeforeTheTopmostGoes) {
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "Ja" : "Nein");
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        ASSERT_NO_FATAL_FAILURE(EnterPartlyInShaft(doc, kShaftNotVentilated, 2, true));
        ASSERT_EQ(doc.Schorn().GetAt(3)->m_L.GetValue(), 3.5);
        const SingleRecords before(doc);
        const std::vector<uint8_t> makeUp = FileRecord(doc.AufBauE());
        e.env.ui.answers = {agree ? IDYES : IDNO};

        ChooseOccupancies(doc, 3);
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        EXPECT_GE(e.env.ui.boxes[0].text.Find("hat 3 Abschnitte im Schacht, oberhalb der Belegungen sind 2 "
                                              "möglich. Entfallende oberste Abschnitte im Schacht: 1"),
                  0)
            << e.env.ui.boxes[0].text.c_str();
        if (!agree) {
            EXPECT_FALSE(doc.IsMehrfach());
            ExpectSameRecords(before, SingleRecords(doc));
            EXPECT_EQ(FileRecord(doc.AufBauE()), makeUp);
            continue;
        }
        ASSERT_TRUE(doc.IsMehrfach());
        EXPECT_EQ(doc.AufBauE().m_AbsSchorn.GetValue(), 2);
        std::vector<double> shared;
        for (int id = 1; id <= 6; ++id)
            if (const CSchorn *s = AtPlace(doc.Schorn(), id, 0))
                shared.push_back(s->m_L.GetValue());
        // the other occupancies' sections are new
        EXPECT_EQ(shared, (std::vector<double>{2.0, 0.0, 0.0, 2.5, 3.0, 1.0}));
        EXPECT_EQ(AtPlace(doc.Schorn(), 6, 0)->m_IstAufsatz, 1);

        ChooseOccupancies(doc, 1);
        ASSERT_FALSE(doc.IsMehrfach());
        EXPECT_EQ(e.env.ui.boxes.size(), 1u) << "the way back asks nothing";
        EXPECT_EQ(doc.AufBauE().m_AbsSchorn.GetValue(), 1);
        ASSERT_EQ(doc.Schorn().GetSize(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(FileRecord(*doc.Schorn().GetAt(i)), before.schorn[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(FileRecord(*doc.Schorn().GetAt(3)), before.schorn[4]) << "Aufsatz";
    }
}

// A shared chimney partly in a shaft entered as such, with no top section beside its
// attachment or with one, taken to one occupancy: its lowest section is the one below the
// shaft, its top section the one in the shaft (or, with none, a new one), and its attachment
// stays on top.
TEST(OccupancySwitch, ASharedChimneyPartlyInAShaftLosesNoSectionInOneOccupancy) {
    for (const int top : {0, 1}) {
        SCOPED_TRACE(testing::Message() << top << " Abschnitte oberhalb der Belegungen");
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        ChooseOccupancies(doc, 2);
        TakeOverMakeUpPages(doc, [&](CAufBauE &copy) {
            copy.m_Config.SetValue(static_cast<int>(kShaftNotVentilated));
            copy.m_AbsSchorn.SetValue(static_cast<short>(top));
            copy.m_Aufsatz.SetValue(1);
        });
        ASSERT_TRUE(doc.IsMehrfach());
        ASSERT_EQ(doc.Schorn().GetSize(), 2 + top + 1);
        // each section a length of its own: 1.5 m, 2.5 m, ... by its place, the attachment 1 m
        for (const auto &s : doc.Schorn()) {
            s->m_L.SetValue(s->m_IstAufsatz ? 1.0 : s->GetId1() + 0.5);
            s->SetOwnerStatus(VRQ_OK);
        }
        const CSchorn *aufsatz = AtPlace(doc.Schorn(), 2 + top + 1, 0);
        ASSERT_NE(aufsatz, nullptr);
        ASSERT_EQ(aufsatz->m_IstAufsatz, 1);
        const int sysnr = aufsatz->GetSysNr();

        ChooseOccupancies(doc, 1);
        ASSERT_FALSE(doc.IsMehrfach());
        EXPECT_EQ(doc.AufBauE().m_AbsSchorn.GetValue(), 0);
        ASSERT_EQ(doc.Schorn().GetSize(), 3);
        EXPECT_EQ(doc.Schorn().GetAt(0)->m_L.GetValue(), 1.5);
        if (top == 1) {
            EXPECT_EQ(doc.Schorn().GetAt(1)->m_L.GetValue(), 3.5);
        } else {
            EXPECT_EQ(doc.Schorn().GetAt(1)->GetOwnerStatus(), VRQ_UNGEPRUEFT)
                << "a new section in the shaft";
        }
        const CSchorn &back = *doc.Schorn().GetAt(2);
        EXPECT_EQ(back.m_IstAufsatz, 1);
        EXPECT_EQ(back.m_L.GetValue(), 1.0);
        EXPECT_EQ(back.GetSysNr(), sysnr);
    }
}

namespace {

// The zones typed on the pages of the shipped single project: 40 % of the connecting piece and
// of the lowest chimney section in the warm zone beside the ventilated installation room (the
// room takes the other 60 %), 20 % of the upper section in the cold zone.
void TypeZones(COrvalinDoc &doc) {
    CVerb &piece = *doc.Verb().GetAt(0);
    CSchorn &lowest = *doc.Schorn().GetAt(0);
    CSchorn &upper = *doc.Schorn().GetAt(1);
    Type(piece, piece.m_AnteilWarm, 40.0);
    Type(lowest, lowest.m_AnteilWarm, 40.0);
    Type(upper, upper.m_AnteilKalt, 20.0);
}

// The inner wall temperature at the outlet of the main run, the verdict and Pz - Pze.
struct Verdict {
    explicit Verdict(COrvalinDoc &doc) {
        const int main = doc.SKopf().MainResultIndex();
        if (main < 0 || main >= doc.SKopf().m_Ergebnisse.GetSize()) {
            ADD_FAILURE() << "no main run";
            return;
        }
        const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(main);
        tiob = r.m_Tiob;
        pressure = r.m_Pz - r.m_Pze;
        met = doc.SKopf().AllConditionsMet();
    }
    double tiob = 0.0, pressure = 0.0;
    int met = -1;
};

// The project taken there and back and the control with the same input both calculate, to the
// same verdict and the same listing. The caller asserts no fatal failure: a project that does
// not calculate ends the test, as it ends a test that calculates it itself.
void ExpectSameCalculation(COrvalinDoc &trip, COrvalinDoc &control) {
    ASSERT_TRUE(CheckAndCalculate(control));
    ASSERT_TRUE(CheckAndCalculate(trip));
    const Verdict c(control), t(trip);
    EXPECT_EQ(t.tiob, c.tiob);
    EXPECT_EQ(t.pressure, c.pressure);
    EXPECT_EQ(t.met, c.met);
    EXPECT_EQ(Listing(trip), Listing(control));
}

} // namespace

// The zone shares typed in one occupancy, taken to a shared chimney and back, against the
// same project without the trip. The shared chimney's rooms are not ventilated, so there the
// warm zone is what the outdoor and cold zones leave, set by the program; back in one
// occupancy the shares typed come back as typed, with their state, whether or not the user
// went through the shared chimney's pages, and so do the listing and the calculation.
TEST(OccupancySwitch, AZoneShareTheUserTypedComesBackFromASharedChimney) {
    for (const int occupancies : {2, 5})
        for (const bool pages : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << occupancies << " Belegungen" << (pages ? ", Seiten geöffnet" : ""));
            OpenedExample control(kSingleExample);
            OpenedExample trip(kSingleExample);
            ASSERT_TRUE(control.opened && trip.opened);
            TypeZones(control.doc);
            TypeZones(trip.doc);
            const SingleRecords before(trip.doc);
            for (const CRohr *r : {static_cast<const CRohr *>(trip.doc.Verb().GetAt(0)),
                                   static_cast<const CRohr *>(trip.doc.Schorn().GetAt(0))}) {
                ASSERT_EQ(r->m_AnteilWarm.GetValue(), 40.0);
                ASSERT_EQ(r->m_AnteilRaum.GetValue(), 60.0);
            }

            ChooseOccupancies(trip.doc, occupancies);
            ASSERT_TRUE(trip.doc.IsMehrfach());
            for (CRohr *r : {static_cast<CRohr *>(At(trip.doc.Verb(), 1)),
                             static_cast<CRohr *>(At(trip.doc.Schorn(), 1))}) {
                EXPECT_EQ(r->m_AnteilWarm.GetValue(), 100.0);
                EXPECT_TRUE(ProgramSet(r->m_AnteilWarm));
                EXPECT_EQ(r->m_AnteilRaum.GetValue(), 0.0);
            }
            const CSchorn *upper = AtPlace(trip.doc.Schorn(), occupancies + 1, 0);
            ASSERT_NE(upper, nullptr);
            EXPECT_EQ(upper->m_AnteilKalt.GetValue(), 20.0);
            EXPECT_EQ(upper->m_AnteilWarm.GetValue(), 80.0);
            if (pages)
                GoThroughPipePages(trip.doc);

            ChooseOccupancies(trip.doc, 1);
            ASSERT_FALSE(trip.doc.IsMehrfach());
            ExpectSameRecords(before, SingleRecords(trip.doc));
            for (const CRohr *r : {static_cast<const CRohr *>(trip.doc.Verb().GetAt(0)),
                                   static_cast<const CRohr *>(trip.doc.Schorn().GetAt(0))}) {
                EXPECT_EQ(r->m_AnteilWarm.GetValue(), 40.0);
                EXPECT_FALSE(ProgramSet(r->m_AnteilWarm));
                EXPECT_FALSE(ProgramSet(r->m_LWarm));
                EXPECT_EQ(r->m_AnteilRaum.GetValue(), 60.0);
            }
            EXPECT_EQ(trip.doc.Schorn().GetAt(1)->m_AnteilKalt.GetValue(), 20.0);
            EXPECT_EQ(trip.doc.Schorn().GetAt(1)->m_AnteilRaum.GetValue(), 80.0);

            ASSERT_NO_FATAL_FAILURE(ExpectSameCalculation(trip.doc, control.doc));
        }
}

namespace {

constexpr const char *kMultiExample = "Mehrfachbelegung-3-Feuerstaetten.ov3";

// The file records of what a trip from a shared chimney carries: the lowest occupancy's
// appliance, its connecting piece and its chimney section, the section above the occupancies
// and the rooms of the lowest occupancy, by their places.
std::vector<std::vector<uint8_t>> CarriedRecords(COrvalinDoc &doc, int occupancies) {
    std::vector<std::vector<uint8_t>> records;
    for (const auto &w : doc.Waerme())
        if (w->GetId1() == 1)
            records.push_back(FileRecord(*w));
    for (const auto &v : doc.Verb())
        if (v->GetId1() == 1)
            records.push_back(FileRecord(*v));
    for (const int id1 : {1, occupancies + 1})
        if (CSchorn *s = AtPlace(doc.Schorn(), id1, 0))
            records.push_back(FileRecord(*s));
    for (const auto &r : doc.AufRaumMF())
        if (r->m_nBelegung == 1)
            records.push_back(FileRecord(*r));
    return records;
}

// The lowest occupancy's rooms made boiler rooms ("Heizraum"), each with the supply-air draught
// P_L its page proposes for one.
void LowestRoomsBoilerRooms(COrvalinDoc &doc) {
    for (const auto &r : doc.AufRaumMF())
        if (r->m_nBelegung == 1) {
            r->m_RaumArt.SetValue(0);
            r->SetProposal(&r->m_PlRef);
        }
}

} // namespace

// A project saved in the shared chimney during the trip keeps the trip for the way back while
// it stays open: the typed warm shares come back as typed. (The file does not hold the trip.)
TEST(OccupancySwitch, ASaveDuringATripKeepsTheWayBack) {
    ScopedTempFolder tmp;
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    TypeZones(doc);
    const SingleRecords before(doc);
    ChooseOccupancies(doc, 2);
    const std::string path = (tmp.path() / "Unterwegs.ov3").string();
    ASSERT_TRUE(doc.DoSave(path.c_str()));
    ChooseOccupancies(doc, 1);
    ExpectSameRecords(before, SingleRecords(doc));
    EXPECT_EQ(doc.Schorn().GetAt(0)->m_AnteilWarm.GetValue(), 40.0);
}

// The shipped shared chimney of three as it is, taken to one occupancy and back: the carried
// records come back byte for byte. Its file holds the warm rest beside the rooms that are not
// ventilated as entered (as an earlier build stored it): the way back leaves that state alone,
// and the appliance's curves, which one occupancy does not have, come back with the state the
// page of the curves had, also where the step before a calculation in one occupancy cleared
// them again.
TEST(OccupancySwitch, TheShippedSharedChimneyComesBackFromOneOccupancyByteForByte) {
    for (const int between : {0, 1, 2}) {
        SCOPED_TRACE(between == 1   ? "Seiten geöffnet"
                     : between == 2 ? "vor einer Berechnung"
                                    : "keine Seite geöffnet");
        OpenedExample e(kMultiExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        ASSERT_FALSE(ProgramSet(AtPlace(doc.Schorn(), 1, 0)->m_AnteilWarm));
        ASSERT_EQ(At(doc.Waerme(), 1)->m_Kennlinie.GetOwnerStatus(), VRQ_OK);
        const auto before = CarriedRecords(doc, 3);
        ChooseOccupancies(doc, 1);
        // the rest beside the shared chimney's rooms, which are not ventilated, was the
        // program's whatever the file says: the single project's ventilated room gives none
        EXPECT_EQ(doc.Schorn().GetAt(0)->m_AnteilWarm.GetValue(), 0.0);
        EXPECT_TRUE(ProgramSet(doc.Schorn().GetAt(0)->m_AnteilWarm));
        if (between == 1)
            GoThroughPipePages(doc);
        if (between == 2)
            doc.RederiveBeforeCalculation();
        ChooseOccupancies(doc, 3);
        const auto after = CarriedRecords(doc, 3);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << "Satz " << i;
    }
}

// The shipped shared chimney of three, its lowest occupancy's room made a boiler room
// ("Heizraum", ventilated) and beside it 40 % of the connecting piece and of the chimney
// section typed warm (the room takes 60 %), 20 % of the section above the occupancies cold;
// taken to one occupancy and back. Beside a single project's ventilated room the typed shares
// stay; beside one that is not the rest is warm there, set by the program. Back in the shared
// chimney the room is the boiler room the user chose and every carried record is as it was,
// byte for byte, whether or not he went through the single project's pages.
TEST(OccupancySwitch, ASharedChimneyComesBackFromOneOccupancyAsItWas) {
    for (const bool singleVentilated : {true, false})
        for (const bool pages : {false, true}) {
            SCOPED_TRACE(testing::Message() << (singleVentilated ? "Aufstellraum belüftet" : "nicht belüftet")
                                            << (pages ? ", Seiten geöffnet" : ""));
            OpenedExample e(kMultiExample);
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            ASSERT_TRUE(doc.IsMehrfach());
            doc.AufRaum().m_ZuluftArt.SetValue(singleVentilated ? 0 : 1);
            LowestRoomsBoilerRooms(doc);
            CVerb *piece = AtPlace(doc.Verb(), 1, 1);
            CSchorn *lowest = AtPlace(doc.Schorn(), 1, 0);
            CSchorn *top = AtPlace(doc.Schorn(), 4, 0);
            ASSERT_TRUE(piece && lowest && top);
            Type(*piece, piece->m_AnteilWarm, 40.0);
            Type(*lowest, lowest->m_AnteilWarm, 40.0);
            Type(*top, top->m_AnteilKalt, 20.0);
            for (const CRohr *r : {static_cast<const CRohr *>(piece), static_cast<const CRohr *>(lowest)})
                ASSERT_EQ(r->m_AnteilRaum.GetValue(), 60.0);
            ASSERT_EQ(top->m_AnteilWarm.GetValue(), 80.0);
            const auto before = CarriedRecords(doc, 3);
            ASSERT_EQ(before.size(), 5u);

            ChooseOccupancies(doc, 1);
            ASSERT_FALSE(doc.IsMehrfach());
            ASSERT_EQ(doc.Schorn().GetSize(), 2);
            for (const CRohr *r : {static_cast<const CRohr *>(doc.Verb().GetAt(0)),
                                   static_cast<const CRohr *>(doc.Schorn().GetAt(0))}) {
                EXPECT_EQ(r->m_AnteilWarm.GetValue(), singleVentilated ? 40.0 : 100.0);
                EXPECT_EQ(ProgramSet(r->m_AnteilWarm), !singleVentilated);
                EXPECT_EQ(r->m_AnteilRaum.GetValue(), singleVentilated ? 60.0 : 0.0);
            }
            if (pages)
                GoThroughPipePages(doc);

            ChooseOccupancies(doc, 3);
            ASSERT_TRUE(doc.IsMehrfach());
            const auto after = CarriedRecords(doc, 3);
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(after[i], before[i]) << "Satz " << i;
            for (const CRohr *r : {static_cast<const CRohr *>(AtPlace(doc.Verb(), 1, 1)),
                                   static_cast<const CRohr *>(AtPlace(doc.Schorn(), 1, 0))}) {
                EXPECT_EQ(r->m_AnteilWarm.GetValue(), 40.0);
                EXPECT_FALSE(ProgramSet(r->m_AnteilWarm));
                EXPECT_EQ(r->m_AnteilRaum.GetValue(), 60.0);
            }
        }
}

// Single projects out of the ordinary, their zones typed (40 % warm on the connecting piece
// and the lowest chimney section beside a ventilated room, 20 % cold on the section above),
// taken to two and to five occupancies and back: every record of the appliance, the pieces,
// the sections and the room comes back byte for byte.
TEST(OccupancySwitch, UnusualSingleProjectsComeBackByteForByte) {
    enum class Unusual {
        ThreeChimneySections,
        SectionOfLengthZero,
        Attachment,
        RoomSealedWithOpening,
        ThreePieces,
        InAVentilatedShaft
    };
    for (const Unusual u :
         {Unusual::ThreeChimneySections, Unusual::SectionOfLengthZero, Unusual::Attachment,
          Unusual::RoomSealedWithOpening, Unusual::ThreePieces, Unusual::InAVentilatedShaft})
        for (const int occupancies : {2, 5}) {
            SCOPED_TRACE(testing::Message()
                         << "Fall " << static_cast<int>(u) << ", " << occupancies << " Belegungen");
            OpenedExample e(kSingleExample);
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            CSchorn example;
            example.CopyFrom(*doc.Schorn().GetAt(0));
            switch (u) {
            case Unusual::ThreeChimneySections:
                TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(2); });
                ASSERT_EQ(doc.Schorn().GetSize(), 3);
                ASSERT_NO_FATAL_FAILURE(EnterSection(*doc.Schorn().GetAt(2), example, 1.5));
                break;
            case Unusual::SectionOfLengthZero: {
                CSchorn &upper = *doc.Schorn().GetAt(1);
                upper.m_L.SetValue(0.0);
                upper.OnValueEdited(&upper.m_L);
                break;
            }
            case Unusual::Attachment:
                ASSERT_NO_FATAL_FAILURE(AddAttachment(doc));
                ASSERT_NO_FATAL_FAILURE(EnterAttachment(*doc.Schorn().GetAt(2), *doc.Schorn().GetAt(1)));
                break;
            case Unusual::RoomSealedWithOpening:
                TakeOverMakeUpPages(doc, [](CAufBauE &copy) {
                    copy.m_Zuluft.SetValue(1);
                    copy.m_AbgasAbluft.SetValue(1);
                });
                doc.Waerme().GetAt(0)->m_LuftAnschluss.SetValue(1);
                break;
            case Unusual::ThreePieces:
                TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsVerb.SetValue(2); });
                ASSERT_NO_FATAL_FAILURE(EnterFurtherSections(doc, {0.75, 1.00}));
                break;
            case Unusual::InAVentilatedShaft:
                // "im Schacht", "hinterlüftet": both sections in the shipped brick shaft
                TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_Config.SetValue(0x10000120); });
                for (int i = 0; i < 2; ++i) {
                    ASSERT_NE(doc.Schorn().GetAt(i)->m_Bauart, 0);
                    ASSERT_NO_FATAL_FAILURE(EnterSection(*doc.Schorn().GetAt(i), example, 1.5 + 5.0 * i));
                }
                break;
            }
            // beside a room-sealed appliance the rest is warm: the warm share is no field there
            if (u == Unusual::RoomSealedWithOpening)
                Type(*doc.Schorn().GetAt(1), doc.Schorn().GetAt(1)->m_AnteilKalt, 20.0);
            else
                TypeZones(doc);
            GoThroughPipePages(doc);
            if (u == Unusual::RoomSealedWithOpening) {
                EXPECT_TRUE(ProgramSet(doc.Schorn().GetAt(0)->m_AnteilWarm));
            }
            const SingleRecords before(doc);

            ChooseOccupancies(doc, occupancies);
            ASSERT_TRUE(doc.IsMehrfach());
            ChooseOccupancies(doc, 1);
            ASSERT_FALSE(doc.IsMehrfach());
            ExpectSameRecords(before, SingleRecords(doc));
        }
}

// What the user changes on the section in the shared chimney meets the warm share he typed in
// one occupancy (40 % of the lowest section's 1.5 m, or 0.6 m typed as a length): cold and
// outdoor shares typed there stay beside it where they fit together (the room takes the rest,
// none where they fill the section exactly, also where the shares the lengths give add up to a
// hair above 100 %), and are his newer entry where they do not: the warm rest the shared
// chimney's room left goes again beside the ventilated room, set by the program, and the way
// back names the section, the share typed and the one it now has. A length typed there takes
// the share along, or keeps the length where the zones are entered as lengths (0 m: the share
// stays, as when typed).
TEST(OccupancySwitch, WhatTheUserChangesInTheSharedChimneyMeetsTheTypedWarmShare) {
    struct Case {
        const char *name;
        bool lengths;  // the zones entered as lengths
        double typed;  // the warm zone typed in one occupancy, as the page shows it
        double cold;   // the cold zone typed in the shared chimney, as the page shows it (0: none)
        bool outdoor;  // 30 % typed there outdoors
        double length; // the section's length typed there (negative: none)
        double warm, lWarm, room, lRoom;
        const char *told; // the line naming the section where the typed share does not come back
    };
    const Case cases[] = {
        {"nichts", false, 40.0, 0.0, false, -1.0, 40.0, 0.6, 60.0, 0.9, nullptr},
        {"Kaltbereich 20 %", false, 40.0, 20.0, false, -1.0, 40.0, 0.6, 40.0, 0.6, nullptr},
        {"Kaltbereich 60 %", false, 40.0, 60.0, false, -1.0, 40.0, 0.6, 0.0, 0.0, nullptr},
        {"Kaltbereich 1,1 m, Längen", true, 0.4, 1.1, false, -1.0, 0.4 * 100.0 / 1.5, 0.4, 0.0, 0.0, nullptr},
        {"Kaltbereich 70 %", false, 40.0, 70.0, false, -1.0, 0.0, 0.0, 30.0, 0.45,
         "  Abgasanlage senkrecht (1): Warmbereich eingegeben 40 %, jetzt 0 %*"},
        {"im Freien 30 %, Kaltbereich 40 %", false, 40.0, 40.0, true, -1.0, 0.0, 0.0, 30.0, 0.45,
         "  Abgasanlage senkrecht (1): Warmbereich eingegeben 40 %, jetzt 0 %*"},
        {"Länge 3 m", false, 40.0, 0.0, false, 3.0, 40.0, 1.2, 60.0, 1.8, nullptr},
        {"Länge 3 m, Längen", true, 0.6, 0.0, false, 3.0, 20.0, 0.6, 80.0, 2.4, nullptr},
        {"Länge 0, Längen", true, 0.6, 0.0, false, 0.0, 40.0, 0.6, 60.0, 0.0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CSchorn &lowest = *doc.Schorn().GetAt(0);
        ASSERT_EQ(lowest.m_L.GetValue(), 1.5);
        lowest.m_LaengenEingabe = c.lengths ? 1 : 0;
        Type(lowest, c.lengths ? lowest.m_LWarm : lowest.m_AnteilWarm, c.typed);

        ChooseOccupancies(doc, 2);
        CSchorn &shared = *At(doc.Schorn(), 1);
        if (c.cold > 0.0)
            Type(shared, c.lengths ? shared.m_LKalt : shared.m_AnteilKalt, c.cold);
        if (c.outdoor)
            Type(shared, shared.m_AnteilFrei, 30.0);
        if (c.length >= 0.0)
            Type(shared, shared.m_L, c.length);
        EXPECT_TRUE(ProgramSet(shared.m_AnteilWarm));
        e.env.ui.boxes.clear();
        ChooseOccupancies(doc, 1);

        const CSchorn &back = *doc.Schorn().GetAt(0);
        EXPECT_NEAR(back.m_AnteilWarm.GetValue(), c.warm, 1e-12);
        EXPECT_NEAR(back.m_LWarm.GetValue(), c.lWarm, 1e-12);
        EXPECT_EQ(ProgramSet(back.m_AnteilWarm), c.told != nullptr);
        EXPECT_EQ(ProgramSet(back.m_LWarm), c.told != nullptr);
        EXPECT_NEAR(back.m_AnteilRaum.GetValue(), c.room, 1e-12);
        EXPECT_NEAR(back.m_LRaum.GetValue(), c.lRoom, 1e-12);
        if (!c.told) {
            EXPECT_TRUE(e.env.ui.boxes.empty());
            continue;
        }
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        const CString text = Plain(e.env.ui.boxes[0].text);
        EXPECT_EQ(text.Find(LoadStringId(29362)), 0) << text.c_str();
        EXPECT_NE(text.Find(c.told), -1) << text.c_str();
        // only the section whose share does not come back
        EXPECT_EQ(text.Find("Verbindungsstück"), -1) << text.c_str();
    }
}

// A warm share typed anew in one occupancy during a trip from a shared chimney is the user's
// newer entry: back in the shared chimney it stays, not the one typed there before.
TEST(OccupancySwitch, AWarmShareTypedAnewOnTheWayStays) {
    OpenedExample e(kMultiExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    for (const auto &r : doc.AufRaumMF())
        if (r->m_nBelegung == 1)
            r->m_RaumArt.SetValue(0);
    CSchorn *lowest = AtPlace(doc.Schorn(), 1, 0);
    ASSERT_NE(lowest, nullptr);
    Type(*lowest, lowest->m_AnteilWarm, 40.0);
    ChooseOccupancies(doc, 1);
    Type(*doc.Schorn().GetAt(0), doc.Schorn().GetAt(0)->m_AnteilWarm, 30.0);
    ChooseOccupancies(doc, 3);
    const CSchorn *back = AtPlace(doc.Schorn(), 1, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_AnteilWarm.GetValue(), 30.0);
    EXPECT_FALSE(ProgramSet(back->m_AnteilWarm));
    EXPECT_EQ(back->m_AnteilRaum.GetValue(), 70.0);
}

// A shared chimney whose make-up changes during the trip is built anew: the way back gives the
// components the user then has, not what the trip carried to the places they now stand at. The
// upper section of one occupancy, 40 % typed warm, goes with "Anzahl Abschnitte" 0 and a new
// one comes with 1, entered with 10 % cold (as a copy of the lowest one, whose mark it takes
// along); back in one occupancy it is that new section, its rest the ventilated room's, set by
// the program, and the way back names it with the share typed on the one that went.
TEST(OccupancySwitch, ASectionBuiltAnewOnTheWayIsNamedOnTheWayBack) {
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CSchorn &upper = *doc.Schorn().GetAt(1);
    Type(upper, upper.m_AnteilWarm, 40.0);
    Type(*doc.Schorn().GetAt(0), doc.Schorn().GetAt(0)->m_AnteilWarm, 30.0);
    ChooseOccupancies(doc, 2);
    ASSERT_NE(AtPlace(doc.Schorn(), 3, 0), nullptr);
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(0); });
    ASSERT_EQ(AtPlace(doc.Schorn(), 3, 0), nullptr);
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(1); });
    CSchorn *fresh = AtPlace(doc.Schorn(), 3, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetOwnerStatus(), VRQ_UNGEPRUEFT);
    fresh->CopyFrom(*AtPlace(doc.Schorn(), 1, 0));
    fresh->SetId(3, 0);
    // entered by the user, it holds no warm zone typed on the section it was copied from
    fresh->m_MergedWarm = {};
    Type(*fresh, fresh->m_AnteilKalt, 10.0);
    EXPECT_TRUE(ProgramSet(fresh->m_AnteilWarm));

    e.env.ui.boxes.clear();
    ChooseOccupancies(doc, 1);
    ASSERT_EQ(doc.Schorn().GetSize(), 2);
    const CSchorn &back = *doc.Schorn().GetAt(1);
    EXPECT_EQ(back.m_AnteilKalt.GetValue(), 10.0);
    EXPECT_EQ(back.m_AnteilWarm.GetValue(), 0.0);
    EXPECT_TRUE(ProgramSet(back.m_AnteilWarm));
    EXPECT_EQ(back.m_AnteilRaum.GetValue(), 90.0);
    // the lowest section, which the changes left where it was, has its typed share again
    EXPECT_EQ(doc.Schorn().GetAt(0)->m_AnteilWarm.GetValue(), 30.0);
    EXPECT_FALSE(ProgramSet(doc.Schorn().GetAt(0)->m_AnteilWarm));
    ASSERT_EQ(e.env.ui.boxes.size(), 1u);
    const CString text = Plain(e.env.ui.boxes[0].text);
    EXPECT_NE(text.Find("  Abgasanlage senkrecht (2): Warmbereich eingegeben 40 %, jetzt 0 %*"), -1)
        << text.c_str();
    EXPECT_EQ(text.Find("(1)"), -1) << text.c_str();
}

// Both top sections of a single project of three built anew in the shared chimney: the warm
// share typed on the topmost (40 %) is named with the section now standing at its place, the
// topmost again, not with the first section built anew below it.
TEST(OccupancySwitch, AWarmShareWhoseSectionWasBuiltAnewIsNamedWithTheSectionAtItsPlace) {
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(2); });
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
    CSchorn &topmost = *doc.Schorn().GetAt(2);
    topmost.CopyFrom(*doc.Schorn().GetAt(1));
    Type(topmost, topmost.m_AnteilWarm, 40.0);
    ChooseOccupancies(doc, 2);
    ASSERT_NE(AtPlace(doc.Schorn(), 4, 0), nullptr);
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(0); });
    TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(2); });
    for (const int id1 : {3, 4}) {
        CSchorn *fresh = AtPlace(doc.Schorn(), id1, 0);
        ASSERT_NE(fresh, nullptr);
        fresh->CopyFrom(*AtPlace(doc.Schorn(), 1, 0));
        fresh->SetId(id1, 0);
        Type(*fresh, fresh->m_AnteilKalt, 10.0);
    }

    e.env.ui.boxes.clear();
    ChooseOccupancies(doc, 1);
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
    EXPECT_EQ(doc.Schorn().GetAt(2)->m_AnteilKalt.GetValue(), 10.0);
    EXPECT_TRUE(ProgramSet(doc.Schorn().GetAt(2)->m_AnteilWarm));
    ASSERT_EQ(e.env.ui.boxes.size(), 1u);
    const CString text = Plain(e.env.ui.boxes[0].text);
    EXPECT_NE(text.Find("  Abgasanlage senkrecht (3): Warmbereich eingegeben 40 %, jetzt 0 %*"), -1)
        << text.c_str();
    EXPECT_EQ(text.Find("(2): Warmbereich eingegeben 40 %"), -1) << text.c_str();
}

namespace {

// 30 % of the connecting piece and of the lowest chimney section typed warm on their pages of
// the shipped single project, beside its ventilated installation room (which takes 70 %).
void TypeWarmThirty(COrvalinDoc &doc) {
    Type(*doc.Verb().GetAt(0), doc.Verb().GetAt(0)->m_AnteilWarm, 30.0);
    Type(*doc.Schorn().GetAt(0), doc.Schorn().GetAt(0)->m_AnteilWarm, 30.0);
}

// The typed piece and section of the single project.
std::vector<const CRohr *> PieceAndLowestSection(const COrvalinDoc &doc) {
    return {doc.Verb().GetAt(0), doc.Schorn().GetAt(0)};
}

// The cold share typed on the page of the shared chimney's section at (id1, 0), the section
// returned.
CSchorn &TypeColdShare(COrvalinDoc &doc, int id1, double share) {
    CSchorn &s = *AtPlace(doc.Schorn(), id1, 0);
    Type(s, s.m_AnteilKalt, share);
    return s;
}

// The decimal separator of a German desktop for a test's scope.
struct GermanDecimals {
    GermanDecimals() { sDecimal = ","; }
    ~GermanDecimals() { sDecimal = before; }
    GermanDecimals(const GermanDecimals &) = delete;
    GermanDecimals &operator=(const GermanDecimals &) = delete;
    CString before = sDecimal;
};

} // namespace

// The shipped single project with 30 % typed warm on its connecting piece and its lowest
// section, taken to two and to five occupancies and back, the shared chimney built anew on the
// way: the moisture class "feucht" and back to "trocken" on the make-up's pages concerns no
// room and no zone, so the shares come back as typed, with their state, byte for byte, without
// a word, and with the listing and the calculation of the same project without the trip; so do
// they after the measure that puts a top piece on the shared chimney. Made
// "raumluftunabhängig" on the way, the single project's room takes no zone any more: the rest
// is warm, set by the program, and the way back names the piece and the section with the share
// typed and the one they now have (and the upper section with the 0 its page showed as entered).
TEST(OccupancySwitch, ATypedWarmShareComesBackThroughABuildThatConcernsNoRoomAndNoZone) {
    enum class Way { Moisture, TopPieceMeasure, RoomSealed };
    for (const Way way : {Way::Moisture, Way::TopPieceMeasure, Way::RoomSealed})
        for (const int occupancies : {2, 5}) {
            SCOPED_TRACE(testing::Message() << occupancies << " Belegungen, Weg " << static_cast<int>(way));
            OpenedExample control(kSingleExample);
            OpenedExample trip(kSingleExample);
            ASSERT_TRUE(control.opened && trip.opened);
            TypeWarmThirty(control.doc);
            TypeWarmThirty(trip.doc);
            const SingleRecords before(trip.doc);

            ChooseOccupancies(trip.doc, occupancies);
            ASSERT_TRUE(trip.doc.IsMehrfach());
            switch (way) {
            case Way::Moisture:
                TakeOverMakeUpPages(trip.doc, [](CAufBauE &copy) { copy.m_Feuchte.SetValue(1); });
                ASSERT_EQ(trip.doc.AufBauE().m_Feuchte.GetValue(), 1);
                TakeOverMakeUpPages(trip.doc, [](CAufBauE &copy) { copy.m_Feuchte.SetValue(0); });
                break;
            case Way::TopPieceMeasure: {
                COpti_M &measures = COpti_M::OfDocument(trip.doc);
                measures.m_Allgemein[OPTIM_G_AUFSATZ] = 1;
                measures.Apply();
                ASSERT_EQ(trip.doc.AufBauE().m_Aufsatz.GetValue(), 1);
                break;
            }
            case Way::RoomSealed:
                TakeOverMakeUpPages(trip.doc, [](CAufBauE &copy) { copy.m_Zuluft.SetValue(1); });
                ASSERT_TRUE(trip.doc.AufBauE().IsRoomSealed());
                break;
            }
            trip.env.ui.boxes.clear();
            ChooseOccupancies(trip.doc, 1);
            ASSERT_FALSE(trip.doc.IsMehrfach());

            if (way == Way::RoomSealed) {
                for (const CRohr *r : PieceAndLowestSection(trip.doc)) {
                    EXPECT_EQ(r->m_AnteilWarm.GetValue(), 100.0);
                    EXPECT_TRUE(ProgramSet(r->m_AnteilWarm));
                }
                ASSERT_EQ(trip.env.ui.boxes.size(), 1u);
                const CString text = Plain(trip.env.ui.boxes[0].text);
                EXPECT_EQ(text.Find(LoadStringId(29362)), 0) << text.c_str();
                for (const char *line :
                     {"  Verbindungsstück: Warmbereich eingegeben 30 %, jetzt 100 %*",
                      "  Abgasanlage senkrecht (1): Warmbereich eingegeben 30 %, jetzt 100 %*",
                      "  Abgasanlage senkrecht (2): Warmbereich eingegeben 0 %, jetzt 100 %*"})
                    EXPECT_NE(text.Find(line), -1) << text.c_str();
                continue;
            }
            EXPECT_TRUE(trip.env.ui.boxes.empty());
            for (const CRohr *r : PieceAndLowestSection(trip.doc)) {
                EXPECT_EQ(r->m_AnteilWarm.GetValue(), 30.0);
                EXPECT_FALSE(ProgramSet(r->m_AnteilWarm));
                EXPECT_FALSE(ProgramSet(r->m_LWarm));
                EXPECT_EQ(r->m_AnteilRaum.GetValue(), 70.0);
            }
            if (way == Way::TopPieceMeasure)
                continue;
            ExpectSameRecords(before, SingleRecords(trip.doc));
            ASSERT_NO_FATAL_FAILURE(ExpectSameCalculation(trip.doc, control.doc));
        }
}

// The same project saved as a shared chimney of two or five and opened again: the file keeps
// the format older versions read, and no trip, but the warm shares typed in one occupancy that
// the shared chimney's network books warm stand in it as typed, beside the room's rest. Taken
// back to one occupancy, the piece and the lowest section get their typed 30 % back beside the
// ventilated room; a section whose warm share no one typed is the room's (none), marked as the
// program's, never as entered, and the switch names it with the share it gives (not a top
// piece, which stands outdoors), asking for a share typed in one occupancy before to be typed
// again. The project then calculates as it stands. Beside a room that is not ventilated the
// rest is warm, as the program always sets it there: nothing is said.
TEST(OccupancySwitch, ASharedChimneyReadFromAFileGivesTheWarmSharesByTheRoomAndSaysSo) {
    enum class Single { AsShipped, TopPiece, RoomNotVentilated };
    for (const Single single : {Single::AsShipped, Single::TopPiece, Single::RoomNotVentilated})
        for (const int occupancies : {2, 5}) {
            SCOPED_TRACE(testing::Message()
                         << occupancies << " Belegungen, Fall " << static_cast<int>(single));
            ScopedTempFolder tmp;
            const std::string path = (tmp.path() / "Unterwegs.ov3").string();
            {
                OpenedExample e(kSingleExample);
                ASSERT_TRUE(e.opened);
                if (single == Single::TopPiece) {
                    ASSERT_NO_FATAL_FAILURE(AddAttachment(e.doc));
                    ASSERT_NO_FATAL_FAILURE(
                        EnterAttachment(*e.doc.Schorn().GetAt(2), *e.doc.Schorn().GetAt(1)));
                }
                TypeWarmThirty(e.doc);
                ChooseOccupancies(e.doc, occupancies);
                ASSERT_TRUE(e.doc.DoSave(path.c_str()));
            }
            OpenedExample e(path);
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            ASSERT_TRUE(doc.IsMehrfach());
            for (const CRohr *r : {static_cast<const CRohr *>(At(doc.Verb(), 1)),
                                   static_cast<const CRohr *>(At(doc.Schorn(), 1))})
                ASSERT_TRUE(ProgramSet(r->m_AnteilWarm));
            ASSERT_TRUE(e.env.ui.boxes.empty());
            const bool ventilated = single != Single::RoomNotVentilated;
            if (!ventilated)
                doc.AufRaum().m_ZuluftArt.SetValue(1);
            ChooseOccupancies(doc, 1);
            ASSERT_FALSE(doc.IsMehrfach());
            ASSERT_EQ(doc.Schorn().GetSize(), single == Single::TopPiece ? 3 : 2);
            for (const CRohr *r : PieceAndLowestSection(doc)) {
                EXPECT_EQ(r->m_AnteilWarm.GetValue(), ventilated ? 30.0 : 100.0);
                EXPECT_NEAR(r->m_LWarm.GetValue(), (ventilated ? 0.3 : 1.0) * r->m_L.GetValue(), 1e-12);
                EXPECT_EQ(ProgramSet(r->m_AnteilWarm), !ventilated);
                EXPECT_EQ(ProgramSet(r->m_LWarm), !ventilated);
                EXPECT_EQ(r->m_AnteilRaum.GetValue(), ventilated ? 70.0 : 0.0);
            }
            const CRohr &upper = *doc.Schorn().GetAt(1);
            EXPECT_EQ(upper.m_AnteilWarm.GetValue(), ventilated ? 0.0 : 100.0);
            EXPECT_EQ(upper.m_LWarm.GetValue(), ventilated ? 0.0 : upper.m_L.GetValue());
            EXPECT_TRUE(ProgramSet(upper.m_AnteilWarm));
            EXPECT_TRUE(ProgramSet(upper.m_LWarm));
            EXPECT_EQ(upper.m_AnteilRaum.GetValue(), ventilated ? 100.0 : 0.0);
            if (!ventilated) {
                EXPECT_TRUE(e.env.ui.boxes.empty());
                continue;
            }
            ASSERT_EQ(e.env.ui.boxes.size(), 1u);
            const CString text = Plain(e.env.ui.boxes[0].text);
            EXPECT_EQ(text.Find(LoadStringId(29360)), 0) << text.c_str();
            EXPECT_EQ(text.Find("Verbindungsstück"), -1) << text.c_str();
            EXPECT_EQ(text.Find("Abgasanlage senkrecht (1)"), -1) << text.c_str();
            // (the tree names the sections below a top piece without their numbers)
            EXPECT_GT(text.Find(single == Single::TopPiece ? "  Abgasanlage senkrecht: Warmbereich 0 %*"
                                                           : "  Abgasanlage senkrecht (2): Warmbereich 0 %*"),
                      0)
                << text.c_str();
            EXPECT_EQ(text.Right(LoadStringId(29361).GetLength()), LoadStringId(29361)) << text.c_str();
            EXPECT_TRUE(CheckAndCalculate(doc));
        }
}

// An installation taken over on the project's page in the shared chimney builds its structure
// anew: the trip that led there is forgotten, and the way back sets the warm shares by the room
// as after a file, saying so, instead of giving the earlier installation's typed shares back.
TEST(OccupancySwitch, AnInstallationTakenOverOnTheWayForgetsTheTrip) {
    OpenedExample e(kSingleExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    TypeWarmThirty(doc);
    ChooseOccupancies(doc, 2);
    ASSERT_TRUE(doc.IsMehrfach());
    // what the project page does when an installation is taken over
    doc.BuildMultiStructure();
    ASSERT_TRUE(e.env.ui.boxes.empty());
    ChooseOccupancies(doc, 1);
    ASSERT_FALSE(doc.IsMehrfach());
    for (const CRohr *r : {static_cast<const CRohr *>(doc.Verb().GetAt(0)),
                           static_cast<const CRohr *>(doc.Schorn().GetAt(0))}) {
        EXPECT_EQ(r->m_AnteilWarm.GetValue(), 0.0);
        EXPECT_TRUE(ProgramSet(r->m_AnteilWarm));
    }
    ASSERT_EQ(e.env.ui.boxes.size(), 1u);
    const CString text = Plain(e.env.ui.boxes[0].text);
    EXPECT_EQ(text.Find(LoadStringId(29360)), 0) << text.c_str();
    EXPECT_GT(text.Find("  Verbindungsstück: Warmbereich 0 %*"), 0) << text.c_str();
}

// A warm share of a hand-made file that does not fit beside the other zones (100,5 % of the
// lowest section), taken to a shared chimney and back, is not given back as it was: the
// ventilated room's rule gives none, set by the program, and the way back names the section
// with the share typed and the one it now has, in the desktop's decimals. Its twin that fills
// the section exactly (100 %) comes back as typed, without a word.
TEST(OccupancySwitch, AWarmShareThatDoesNotFitItsSectionIsNamedOnTheWayBack) {
    const GermanDecimals decimals;
    for (const double typed : {100.5, 100.0}) {
        SCOPED_TRACE(testing::Message() << "Warmbereich " << typed);
        OpenedExample e(kSingleExample);
        ASSERT_TRUE(e.opened);
        CSchorn &lowest = *e.doc.Schorn().GetAt(0);
        lowest.m_AnteilWarm.SetValue(typed);
        lowest.m_LWarm.SetValue(typed * lowest.m_L.GetValue() / 100.0);
        ChooseOccupancies(e.doc, 2);
        e.env.ui.boxes.clear();
        ChooseOccupancies(e.doc, 1);
        const CSchorn &back = *e.doc.Schorn().GetAt(0);
        if (typed == 100.0) {
            EXPECT_EQ(back.m_AnteilWarm.GetValue(), 100.0);
            EXPECT_FALSE(ProgramSet(back.m_AnteilWarm));
            EXPECT_TRUE(e.env.ui.boxes.empty());
            continue;
        }
        EXPECT_EQ(back.m_AnteilWarm.GetValue(), 0.0);
        EXPECT_TRUE(ProgramSet(back.m_AnteilWarm));
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        const CString text = Plain(e.env.ui.boxes[0].text);
        EXPECT_NE(text.Find("  Abgasanlage senkrecht (1): Warmbereich eingegeben 100,5 %, jetzt 0 %*"), -1)
            << text.c_str();
    }
}

// The shipped shared chimney of three, its section above the occupancies as the file holds it
// (the warm rest beside its room that is not ventilated stored as entered, as an earlier build
// stored it) or 20 % of it typed cold (the rest is warm, the program's), taken to one occupancy,
// where that section goes ("Anzahl Abschnitte" 0) and a new one comes (1): its warm zone was not
// the user's, so the way back names nothing though the section that carried it is gone.
TEST(OccupancySwitch, ASectionWhoseWarmZoneTheProgramHeldGoesWithoutAWord) {
    for (const bool cold : {true, false}) {
        SCOPED_TRACE(cold ? "20 % kalt" : "wie gespeichert");
        OpenedExample e(kMultiExample);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        if (cold) {
            const CSchorn &top = TypeColdShare(doc, 4, 20.0);
            ASSERT_TRUE(ProgramSet(top.m_AnteilWarm));
        } else {
            ASSERT_FALSE(ProgramSet(AtPlace(doc.Schorn(), 4, 0)->m_AnteilWarm));
        }
        ChooseOccupancies(doc, 1);
        ASSERT_EQ(doc.Schorn().GetSize(), 2);
        TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(0); });
        ASSERT_EQ(doc.Schorn().GetSize(), 1);
        TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(1); });
        ASSERT_EQ(doc.Schorn().GetSize(), 2);
        doc.Schorn().GetAt(1)->CopyFrom(*doc.Schorn().GetAt(0));
        doc.Schorn().GetAt(1)->SetId(2, 0);
        Type(*doc.Schorn().GetAt(1), doc.Schorn().GetAt(1)->m_L, 6.5);
        e.env.ui.boxes.clear();
        ChooseOccupancies(doc, 3);
        ASSERT_TRUE(doc.IsMehrfach());
        EXPECT_TRUE(e.env.ui.boxes.empty()) << (e.env.ui.boxes.empty() ? "" : e.env.ui.boxes[0].text.c_str());
    }
}

// The shipped shared chimney of three (read from a file: no trip) taken to one occupancy, after
// its lowest occupancy's room was made a boiler room ("Heizraum", ventilated) on the rooms
// page: the connecting piece's 40 % typed beside it is the user's and stays, unnamed; the
// lowest section's warm rest, which the program set before the room changed and nobody went
// through its pages since, is still the program's and is set by the single project's room and
// named; a section the make-up added on the way and nobody entered is not named (its pages
// fill it in when they first open).
TEST(OccupancySwitch, ASharedChimneyReadFromAFileNamesOnlyTheWarmZonesTheProgramHeld) {
    OpenedExample e(kMultiExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    const CSchorn &lowest = TypeColdShare(doc, 1, 0.0);
    ASSERT_TRUE(ProgramSet(lowest.m_AnteilWarm));
    ASSERT_EQ(lowest.m_AnteilWarm.GetValue(), 100.0);
    LowestRoomsBoilerRooms(doc);
    CVerb &piece = *AtPlace(doc.Verb(), 1, 1);
    Type(piece, piece.m_AnteilWarm, 40.0);
    const int sections = doc.AufBauE().m_AbsSchorn.GetValue();
    TakeOverMakeUpPages(doc, [&](CAufBauE &copy) { copy.m_AbsSchorn.SetValue(sections + 1); });
    ASSERT_EQ(AtPlace(doc.Schorn(), 5, 0)->GetOwnerStatus(), VRQ_UNGEPRUEFT);

    e.env.ui.boxes.clear();
    ChooseOccupancies(doc, 1);
    ASSERT_FALSE(doc.IsMehrfach());
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
    EXPECT_EQ(doc.Verb().GetAt(0)->m_AnteilWarm.GetValue(), 40.0);
    EXPECT_FALSE(ProgramSet(doc.Verb().GetAt(0)->m_AnteilWarm));
    EXPECT_EQ(doc.Schorn().GetAt(0)->m_AnteilWarm.GetValue(), 0.0);
    EXPECT_TRUE(ProgramSet(doc.Schorn().GetAt(0)->m_AnteilWarm));
    ASSERT_EQ(e.env.ui.boxes.size(), 1u);
    const CString text = Plain(e.env.ui.boxes[0].text);
    EXPECT_NE(text.Find("  Abgasanlage senkrecht (1): Warmbereich 0 %*"), -1) << text.c_str();
    EXPECT_EQ(text.Find("Verbindungsstück"), -1) << text.c_str();
    EXPECT_EQ(text.Find("(3)"), -1) << text.c_str();
}

namespace {

// The single installation room a shared chimney's file holds beside the rooms of its own, which
// nothing of the shared chimney reads, and the P_L its page gives the supply mode in one
// occupancy: a boiler room with an opening 3,0 Pa, a room of a ventilation network 4,0 Pa, by
// hand the value typed.
struct StaleRoom {
    const char *name;
    short mode;
    double filePl;
    double pagePl;
};
const StaleRoom kStaleRooms[] = {
    {"Heizraum mit 0 Pa", 0, 0.0, 3.0},         {"Heizraum mit 7 Pa", 0, 7.0, 3.0},
    {"Lüftungsverbund mit 0 Pa", 1, 0.0, 4.0},  {"Lüftungsverbund mit 3 Pa", 1, 3.0, 4.0},
    {"manuelle Vorgabe mit 5 Pa", 2, 5.0, 5.0},
};

// The shipped shared chimney of three made one of `occupancies` on its occupancy table (its top
// section, which the table gives another place, entered again there), the rooms of its lowest
// occupancy of the kind given (0 "Heizraum", 1 "Lüftungsverbund" as shipped), its single room
// record as the stale room has it (entered, checked), saved into path.
void SaveSharedWithStaleRoom(const std::string &path, int occupancies, short roomKind,
                             const StaleRoom &room) {
    OpenedExample e(kMultiExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    if (occupancies != 3) {
        CSchorn top;
        top.CopyFrom(*AtPlace(doc.Schorn(), 4, 0));
        ChooseOccupancies(doc, occupancies);
        CSchorn *now = AtPlace(doc.Schorn(), occupancies + 1, 0);
        ASSERT_NE(now, nullptr);
        now->CopyFrom(top);
        now->SetId(occupancies + 1, 0);
    }
    ASSERT_TRUE(doc.IsMehrfach());
    ASSERT_EQ(doc.AufBauE().m_AnzBelegungen.GetValue(), occupancies);
    if (roomKind == 0)
        LowestRoomsBoilerRooms(doc);
    ASSERT_FALSE(doc.IsEinRaum());
    CAufRaum &r = doc.AufRaum();
    r.m_ZuluftArt.SetValue(room.mode);
    r.m_Pl.SetValue(room.filePl);
    r.m_Pl.SetState(WS_EINGABE);
    r.SetOwnerStatus(VRQ_OK);
    ASSERT_TRUE(doc.DoSave(path.c_str()));
}

// The calculate command's steps: the values the program keeps by its rules set anew, the check,
// the run.
bool Calculate(COrvalinDoc &doc) {
    doc.RederiveBeforeCalculation();
    return CheckAndCalculate(doc);
}

// Draught, required draught and the supply-air draught taken, of each run of the calculation.
struct Pressures {
    explicit Pressures(COrvalinDoc &doc) {
        for (const auto &r : doc.SKopf().m_Ergebnisse)
            runs.push_back({r->m_Pz, r->m_Pze, r->m_PB});
    }
    struct Run {
        double pz, pze, pb;
    };
    std::vector<Run> runs;
};

} // namespace

// A shared chimney read from a file whose single room record is not what the room's page gives
// (as the shipped one: "Heizraum mit Zuluftöffnung" with 0 Pa), taken to one occupancy: the
// installation room needs what its page gives its kind, and each run of the calculation takes
// it (PB), the same after a save and a reopen; by hand, a P_L typed stays. Against the same
// project with 0 Pa typed by hand the required draught of each run is higher by P_L and nothing
// else moves: P_ZE = P_W + P_FV + P_B.
TEST(OccupancySwitch, ASharedChimneyTakenToOneOccupancyNeedsTheSupplyAirDraughtItsRoomsPageGives) {
    for (const int occupancies : {2, 3, 5})
        for (const short roomKind : {0, 1})
            for (const StaleRoom &room : kStaleRooms) {
                SCOPED_TRACE(testing::Message() << occupancies << " Belegungen, Räume der Art " << roomKind
                                                << ", " << room.name);
                ScopedTempFolder tmp;
                const std::string shared = (tmp.path() / "Mehrfach.ov3").string(),
                                  single = (tmp.path() / "Einfach.ov1").string();
                ASSERT_NO_FATAL_FAILURE(SaveSharedWithStaleRoom(shared, occupancies, roomKind, room));
                std::vector<Pressures::Run> taken;
                {
                    OpenedExample e(shared);
                    ASSERT_TRUE(e.opened);
                    ChooseOccupancies(e.doc, 1);
                    ASSERT_FALSE(e.doc.IsMehrfach());
                    const CAufRaum &r = e.doc.AufRaum();
                    EXPECT_EQ(r.m_ZuluftArt.GetValue(), room.mode);
                    EXPECT_EQ(r.m_Pl.GetValue(), room.pagePl);
                    EXPECT_EQ(ProgramSet(r.m_Pl), room.mode != ZULUFT_MANUELL);
                    EXPECT_EQ(r.GetOwnerStatus(), VRQ_OK);
                    ASSERT_TRUE(Calculate(e.doc));
                    taken = Pressures(e.doc).runs;
                    ASSERT_EQ(taken.size(), 2u);
                    for (const Pressures::Run &run : taken)
                        EXPECT_EQ(run.pb, room.pagePl);
                    ASSERT_TRUE(e.doc.DoSave(single.c_str()));
                }
                OpenedExample reopened(single);
                ASSERT_TRUE(reopened.opened);
                COrvalinDoc &doc = reopened.doc;
                EXPECT_EQ(doc.AufRaum().m_Pl.GetValue(), room.pagePl);
                doc.SetBerechnet(false);
                ASSERT_TRUE(Calculate(doc));
                const std::vector<Pressures::Run> again = Pressures(doc).runs;
                ASSERT_EQ(again.size(), taken.size());
                for (size_t i = 0; i < taken.size(); ++i) {
                    EXPECT_EQ(again[i].pb, taken[i].pb);
                    EXPECT_EQ(again[i].pze, taken[i].pze);
                }
                // "manuelle Vorgabe" with 0 Pa typed
                doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_MANUELL);
                doc.AufRaum().m_Pl.SetValue(0.0);
                doc.AufRaum().m_Pl.SetState(WS_EINGABE);
                doc.SetBerechnet(false);
                ASSERT_TRUE(Calculate(doc));
                const std::vector<Pressures::Run> none = Pressures(doc).runs;
                ASSERT_EQ(none.size(), taken.size());
                for (size_t i = 0; i < taken.size(); ++i) {
                    EXPECT_EQ(none[i].pb, 0.0);
                    EXPECT_EQ(none[i].pz, taken[i].pz);
                    EXPECT_NEAR(taken[i].pze - none[i].pze, room.pagePl, 1e-9);
                }
            }
}

namespace {

// The flue-gas temperatures typed on the appliance's page of one occupancy: 160 °C at full load,
// 154 °C at part load.
void TypeFlueGasTemperatures(COrvalinDoc &doc) {
    CWaerme &w = *doc.Waerme().GetAt(0);
    Type(w, w.m_Tw, 160.0);
    Type(w, w.m_Tw_TL, 154.0);
}

} // namespace

// The shipped shared chimney read from its file and taken to one occupancy sets each warm share
// by the single project's room, as the program's (its box says so). A later trip there and back
// (to three, two or five occupancies) with nothing typed on the way leaves every record of the
// single project as it was, byte for byte with the state of each value, says nothing, and gives
// the same calculation: the shares the program set stay the program's, and one the user typed in
// one occupancy after the first switch (30 % warm on the connecting piece beside a ventilated
// room, 20 % cold on the upper section beside one that is not) stays his. Beside the ventilated
// "Heizraum mit Zuluftöffnung" the part-load run's inner wall temperature at the outlet stays
// below the limit temperature: the installation fails before and after the trip.
TEST(OccupancySwitch, WhatTheProgramSetAfterASharedChimneysFileStaysItsThroughALaterTrip) {
    enum class Room { Ventilated, NotVentilated, RoomSealed };
    for (const Room room : {Room::Ventilated, Room::NotVentilated, Room::RoomSealed})
        for (const bool typed : {false, true})
            for (const int occupancies : {3, 2, 5}) {
                SCOPED_TRACE(testing::Message()
                             << "Raum " << static_cast<int>(room) << (typed ? ", getippt" : "")
                             << ", Fahrt über " << occupancies << " Belegungen");
                const bool ventilated = room == Room::Ventilated;
                // the shared chimney's file taken to one occupancy, the temperatures and a zone
                // typed there
                auto prepare = [&](OpenedExample &e) {
                    ASSERT_TRUE(e.opened);
                    COrvalinDoc &doc = e.doc;
                    const COrvalinDoc::CScope scope(doc);
                    if (room == Room::NotVentilated)
                        doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_VERBUND);
                    if (room == Room::RoomSealed)
                        TakeOverMakeUpPages(doc, [](CAufBauE &copy) { copy.m_Zuluft.SetValue(1); });
                    ChooseOccupancies(doc, 1);
                    ASSERT_FALSE(doc.IsMehrfach());
                    ASSERT_EQ(doc.Schorn().GetSize(), 2);
                    TypeFlueGasTemperatures(doc);
                    CVerb &piece = *doc.Verb().GetAt(0);
                    CSchorn &upper = *doc.Schorn().GetAt(1);
                    if (typed && ventilated)
                        Type(piece, piece.m_AnteilWarm, 30.0);
                    else if (typed)
                        Type(upper, upper.m_AnteilKalt, 20.0);
                };
                OpenedExample control(kMultiExample), trip(kMultiExample);
                ASSERT_NO_FATAL_FAILURE(prepare(control));
                ASSERT_NO_FATAL_FAILURE(prepare(trip));
                // the first switch names the shares it sets beside the ventilated room, once for each
                // project (the boxes of both are recorded where the last one opened)
                EXPECT_EQ(control.env.ui.boxes.size() + trip.env.ui.boxes.size(), ventilated ? 2u : 0u);
                control.env.ui.boxes.clear();
                trip.env.ui.boxes.clear();
                COrvalinDoc &doc = trip.doc;
                const SingleRecords before(doc);

                ChooseOccupancies(doc, occupancies);
                ASSERT_TRUE(doc.IsMehrfach());
                ChooseOccupancies(doc, 1);
                ASSERT_FALSE(doc.IsMehrfach());
                EXPECT_TRUE(trip.env.ui.boxes.empty()) << Plain(trip.env.ui.boxes[0].text).c_str();
                // beside the ventilated room none, else the rest: the program's, but for a typed one
                const double rest = ventilated ? 0.0 : 100.0;
                const CRohr *pieces[3] = {doc.Verb().GetAt(0), doc.Schorn().GetAt(0), doc.Schorn().GetAt(1)};
                const double shares[3] = {typed && ventilated ? 30.0 : rest, rest,
                                          typed && !ventilated ? 80.0 : rest};
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(pieces[i]->m_AnteilWarm.GetValue(), shares[i]) << i;
                    EXPECT_EQ(ProgramSet(pieces[i]->m_AnteilWarm), !(typed && ventilated && i == 0)) << i;
                }
                ExpectSameRecords(before, SingleRecords(doc));
                if (room == Room::RoomSealed) {
                    // the shipped boiler is no room-sealed one: checked alike, calculated by neither
                    EXPECT_EQ(Calculate(doc), Calculate(control.doc));
                    continue;
                }
                doc.RederiveBeforeCalculation();
                control.doc.RederiveBeforeCalculation();
                ASSERT_NO_FATAL_FAILURE(ExpectSameCalculation(doc, control.doc));
                if (ventilated) {
                    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0);
                }
            }
}

// After the shipped shared chimney's file was taken to one occupancy, the connecting piece's warm
// share is the program's (none beside the ventilated room). Taken to three occupancies again,
// its lowest rooms made boiler rooms ("Heizraum", ventilated) and 40 % typed warm on the piece
// there: that is the user's newer entry, and the way back keeps it, without a word, where the
// program's share of one occupancy would come back by the room's rule.
TEST(OccupancySwitch, AWarmShareTypedInTheSharedChimneyAfterAFileStaysOnTheWayBack) {
    OpenedExample e(kMultiExample);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ChooseOccupancies(doc, 1);
    ASSERT_TRUE(ProgramSet(doc.Verb().GetAt(0)->m_AnteilWarm));
    ChooseOccupancies(doc, 3);
    LowestRoomsBoilerRooms(doc);
    CVerb *piece = AtPlace(doc.Verb(), 1, 1);
    ASSERT_NE(piece, nullptr);
    Type(*piece, piece->m_AnteilWarm, 40.0);
    e.env.ui.boxes.clear();
    ChooseOccupancies(doc, 1);
    const CVerb &back = *doc.Verb().GetAt(0);
    EXPECT_EQ(back.m_AnteilWarm.GetValue(), 40.0);
    EXPECT_FALSE(ProgramSet(back.m_AnteilWarm));
    EXPECT_EQ(back.m_AnteilRaum.GetValue(), 60.0);
    EXPECT_TRUE(e.env.ui.boxes.empty());
}

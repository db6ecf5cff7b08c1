// The structure of an installation built from its make-up: the chain from the chimney head
// to the heat generators, the sketch symbols, the air-supply kinds of the CONFIG table, the
// merging of two sections, the take-over of an edited single-occupancy make-up and the
// move of construction data into the shaft.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DocumentDialogsTestSupport.h"
#include "DocumentTestSupport.h"
#include "document/CStructureBuilder.h"

using namespace orvtest;

namespace {

// The chain from the chimney head as text: each component, then its branch, then its
// continuation. K head, S<first id> chimney section, V<second id> connecting piece,
// W<index> heat generator, N secondary-air device, H Y-piece, A exhaust-air opening,
// J junction.
std::string StrukturLabel(const COrvalinDoc &doc, const CModul *m) {
    if (m == &doc.SKopf())
        return "K";
    if (m == &doc.NebenLuft())
        return "N";
    if (m == &doc.HosenSt())
        return "H";
    if (m == &doc.AbgasAbluft())
        return "A";
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        if (doc.Waerme().GetAt(i) == m)
            return "W" + std::to_string(i);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        if (doc.Schorn().GetAt(i) == m)
            return "S" + std::to_string(m->GetId1());
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        if (doc.Verb().GetAt(i) == m)
            return doc.IsMehrfach() ? "V" + std::to_string(m->GetId1()) + "." + std::to_string(m->GetId2())
                                    : "V" + std::to_string(m->GetId2());
    if (GetModulKind(m) == MK_ABZWEIGE)
        return "J";
    return "?";
}

void StrukturWalk(const COrvalinDoc &doc, const CModul *m, std::string &out) {
    if (!m)
        return;
    if (!out.empty())
        out += ' ';
    out += StrukturLabel(doc, m);
    StrukturWalk(doc, m->GetBranch(), out);
    StrukturWalk(doc, m->GetNext(), out);
}

std::string StrukturChain(const COrvalinDoc &doc) {
    std::string out;
    StrukturWalk(doc, doc.GetKette(), out);
    return out;
}

// The sketch as "<kind>:<number>" in walk order.
std::string Sketch(const COrvalinDoc &doc) {
    std::string out;
    if (const CNavigate *root = doc.GetNavRoot())
        root->ForEach([&](const CNavigate &s) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(s.m_nKind) + ":" + std::to_string(s.m_nNumber) + (s.m_pModel ? "" : "-");
        });
    return out;
}

struct SoCase {
    const char *name;
    int anzWrz, absVerb, absSchorn, hosen, nebenOrt; // nebenOrt -1: no device
    const char *chain;
    int verbCount;
};

} // namespace

TEST(COrvalinDocStrukturTest, ChainOrderOfTheSingleOccupancyMakeUps) {
    const SoCase cases[] = {
        {"one appliance", 0, 0, 1, 0, -1, "K S2 S1 V1 W0", 1},
        {"two appliances", 1, 0, 0, 0, -1, "K S1 V3 V1 W0 V2 W1", 3},
        {"three appliances", 2, 0, 0, 0, -1, "K S1 V5 V1 W0 V2 V3 W1 V4 W2", 5},
        {"Y-piece in the connecting piece", 0, 0, 0, 1, -1, "K S1 V2 H V1 W0", 2},
        {"Y-piece in the chimney", 0, 0, 0, 2, -1, "K S2 H S1 V1 W0", 1},
        {"secondary air at place 3, two sections", 0, 0, 1, 0, 3, "K S2 S1 N V1 W0", 1},
        {"secondary air at place 3, one section", 0, 0, 0, 0, 3, "K S1 N V1 W0", 1},
        {"secondary air on the connecting piece", 0, 0, 0, 0, 0, "K S1 V1 N W0", 1},
        {"secondary air at place 1", 0, 0, 0, 0, 1, "K S1 V2 N V1 W0", 2},
        {"without connecting piece", 0, -1, 0, 0, -1, "K S1 W0", 0},
    };
    for (const SoCase &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestEnv env;
        COrvalinDoc doc;
        CAufBauE &a = doc.AufBauE();
        a.m_AnzWrz.SetValue(c.anzWrz);
        a.m_AbsVerb.SetValue(c.absVerb);
        a.m_AbsSchorn.SetValue(c.absSchorn);
        a.m_Hosenstueck.SetValue(c.hosen);
        a.m_Nebenluft.SetValue(c.nebenOrt >= 0 ? 1 : 0);
        a.m_NebenluftOrt.SetValue(std::max(0, c.nebenOrt));
        doc.BuildSingleStructure();
        EXPECT_EQ(StrukturChain(doc), c.chain);
        EXPECT_EQ(doc.Verb().GetSize(), c.verbCount);
        EXPECT_EQ(doc.Waerme().GetSize(), c.anzWrz + 1);
        // every component of the chain once in the module list, junctions and Y-piece left out
        for (CModul *m : doc.GetModulListe()) {
            EXPECT_NE(GetModulKind(m), MK_ABZWEIGE);
            EXPECT_NE(m, &doc.HosenSt());
        }
    }
}

TEST(COrvalinDocStrukturTest, MinimumSectionsAreWrittenIntoTheMakeUp) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsVerb.SetValue(0);
    doc.AufBauE().m_Hosenstueck.SetValue(1);
    doc.BuildSingleStructure();
    EXPECT_EQ(doc.AufBauE().m_AbsVerb.GetValue(), 1);

    COrvalinDoc other;
    other.AufBauE().m_AbsSchorn.SetValue(0);
    other.AufBauE().m_WTauscher.SetValue(2);
    other.BuildSingleStructure();
    EXPECT_EQ(other.AufBauE().m_AbsSchorn.GetValue(), 1);
    EXPECT_EQ(other.Schorn().GetSize(), 2);
}

TEST(COrvalinDocStrukturTest, PiecesOfThreeAppliancesAndTheirJunctionFlags) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AnzWrz.SetValue(2);
    doc.AufBauE().m_AbsVerb.SetValue(0);
    doc.AufBauE().m_AbsSchorn.SetValue(0);
    doc.BuildSingleStructure();
    ASSERT_EQ(doc.Verb().GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.Verb().GetAt(i)->GetId1(), 1);
        EXPECT_EQ(doc.Verb().GetAt(i)->GetId2(), i + 1);
    }
    // the junction piece of the second appliance and the common piece carry a junction
    const int flags[5] = {0, 1, 0, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc.Verb().GetAt(i)->m_HatEintritt, flags[i]) << i;
    EXPECT_EQ(doc.Schorn().GetAt(0)->m_HatEintritt, 1);
    // the placeholder symbol of the last appliance has no component
    EXPECT_EQ(Sketch(doc), "7:0 4:1 5:5 5:1 2:1 6:2 5:3 2:2 6:4- 5:4 2:3");
}

TEST(COrvalinDocStrukturTest, SketchOfTheSecondaryAirDeviceAndTheExhaustAirOpening) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CAufBauE &a = doc.AufBauE();
    a.m_AbsSchorn.SetValue(1);
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(3);
    doc.BuildSingleStructure();
    // the junction takes the device into its branch and is closed by it
    const CNavigate *root = doc.GetNavRoot();
    ASSERT_NE(root, nullptr);
    const CNavigate *junction = nullptr;
    root->ForEach([&](const CNavigate &s) {
        if (s.m_nKind == NAV_ABZWEIGE)
            junction = &s;
    });
    ASSERT_NE(junction, nullptr);
    EXPECT_EQ(junction->m_bClosed, 1);
    ASSERT_NE(junction->m_pBranch, nullptr);
    EXPECT_EQ(junction->m_pBranch->m_nKind, NAV_NEB);
    EXPECT_EQ(junction->m_pBranch->m_bFlag1, 1);
    EXPECT_EQ(junction->m_pBranch->m_bFlag2, 1);
    EXPECT_EQ(junction->m_pNext->m_nKind, NAV_ROHR);
    EXPECT_EQ(doc.Abzweige().GetSize(), 1);

    COrvalinDoc abl;
    abl.AufBauE().m_AbgasAbluft.SetValue(1);
    abl.AufBauE().m_AbsSchorn.SetValue(1);
    abl.BuildSingleStructure();
    EXPECT_EQ(StrukturChain(abl), "K S2 A S1 V1 W0");
    int nWrz = 0, nVerb = 0, nSchorn = 0;
    abl.GetNavRoot()->CountKinds(nWrz, nVerb, nSchorn);
    EXPECT_EQ(nWrz, 1);
    EXPECT_EQ(nVerb, 1);
    EXPECT_EQ(nSchorn, 2);
}

TEST(COrvalinDocStrukturTest, RebuildKeepsEnteredData) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    doc.Schorn().GetAt(0)->m_L.SetValue(7.5);
    doc.Waerme().GetAt(0)->m_Qn.SetValue(24.0);
    doc.AufBauE().m_AnzWrz.SetValue(1);
    doc.BuildSingleStructure();
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_L.GetValue(), 7.5);
    EXPECT_DOUBLE_EQ(doc.Waerme().GetAt(0)->m_Qn.GetValue(), 24.0);
    EXPECT_EQ(doc.Waerme().GetSize(), 2);
    // a rebuild never leaves stale junctions or symbols behind
    doc.BuildSingleStructure();
    EXPECT_EQ(doc.NavTree().Count(), 9);
    EXPECT_EQ(StrukturChain(doc), "K S2 S1 V3 V1 W0 V2 W1");
}

// ---------------------------------------------------------------- CONFIG air kinds

TEST(COrvalinDocStrukturTest, AirKindTableOfTheConfigCode) {
    struct Row {
        unsigned code;
        int section0;
        int other;
    };
    const Row rows[] = {
        {0x10000000u, 0, 0}, {0x20001000u, 0, 0}, {0x20001230u, 0, 0}, {0x20003000u, 0, 0},
        {0x20010000u, 0, 0}, {0x20010230u, 0, 0}, {0x20012000u, 0, 0}, {0x10000110u, 1, 1},
        {0x20001110u, 1, 1}, {0x20003110u, 1, 1}, {0x20012110u, 1, 1}, {0x10000120u, 2, 2},
        {0x20001120u, 2, 2}, {0x20003120u, 2, 2}, {0x20012120u, 2, 2}, {0x20001130u, 3, 3},
        {0x20010130u, 3, 3}, {0x10000210u, 0, 1}, {0x20001210u, 0, 1}, {0x10000220u, 0, 2},
        {0x20001220u, 0, 2},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(CStructureBuilder::ConfigAirKind(r.code, 9, true), r.section0) << std::hex << r.code;
        EXPECT_EQ(CStructureBuilder::ConfigAirKind(r.code, 9, false), r.other) << std::hex << r.code;
    }
    // a code outside the table leaves the kind
    EXPECT_EQ(CStructureBuilder::ConfigAirKind(0x20002000u, 2, false), 2);
    EXPECT_EQ(CStructureBuilder::ConfigAirKind(0u, 1, true), 1);
}

TEST(COrvalinDocStrukturTest, BuilderSetsTheAirKindAndAsksForACheck) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CAufBauE &a = doc.AufBauE();
    a.m_AbsSchorn.SetValue(2);
    doc.BuildSingleStructure();
    for (int i = 0; i < 3; ++i)
        doc.Schorn().GetAt(i)->SetOwnerStatus(VRQ_OK);
    a.m_Config.SetValue(static_cast<int>(0x10000210u));
    doc.BuildSingleStructure();
    EXPECT_EQ(doc.Schorn().GetAt(0)->m_Bauart, 0);
    EXPECT_EQ(doc.Schorn().GetAt(1)->m_Bauart, 1);
    EXPECT_EQ(doc.Schorn().GetAt(2)->m_Bauart, 1);
    // the lowest section kept its kind and its status; the others are to be checked again
    EXPECT_EQ(doc.Schorn().GetAt(0)->GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(doc.Schorn().GetAt(1)->GetOwnerStatus(), 3);
    EXPECT_EQ(doc.Schorn().GetAt(2)->GetOwnerStatus(), 3);
}

// ---------------------------------------------------------------- merging sections

TEST(COrvalinDocStrukturTest, MergeTwoConnectingPieceSections) {
    DocumentTestEnv env;
    RecordingDocumentDialogs dialogs;
    COrvalinDoc doc;
    CVerb first, second;
    first.m_L.SetValue(1.5);
    first.m_H.SetValue(0.5);
    second.m_L.SetValue(2.0);
    second.m_H.SetValue(1.0);
    first.m_Zeta.Eintrag(0).m_nTyp = ZT_REVISION;
    first.m_Zeta.Eintrag(0).m_Anzahl.SetValue(1);
    second.m_Zeta.Eintrag(0).m_nTyp = ZT_KNICK_STUECK;
    second.m_Zeta.Eintrag(0).m_Anzahl.SetValue(1);
    int count = 1, flag = 1;

    // refused: nothing changes
    dialogs.mergeAnswer = false;
    EXPECT_EQ(doc.MergeRohrSections(0, &first, &second, count, flag), 0);
    EXPECT_EQ(dialogs.mergeQuestions, 1);
    EXPECT_DOUBLE_EQ(second.m_L.GetValue(), 2.0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(flag, 1);

    dialogs.mergeAnswer = true;
    EXPECT_EQ(doc.MergeRohrSections(0, &first, &second, count, flag), 1);
    EXPECT_DOUBLE_EQ(second.m_L.GetValue(), 3.5);
    EXPECT_DOUBLE_EQ(second.m_H.GetValue(), 1.5);
    EXPECT_EQ(second.m_Zeta.Eintrag(0).m_nTyp, ZT_KNICK_STUECK);
    EXPECT_EQ(second.m_Zeta.Eintrag(1).m_nTyp, ZT_REVISION);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(flag, 0);

    // nothing left to merge: no question
    EXPECT_EQ(doc.MergeRohrSections(0, &first, &second, count, flag), 0);
    EXPECT_EQ(dialogs.mergeQuestions, 2);
}

TEST(COrvalinDocStrukturTest, FailedMergeKeepsTheFittings) {
    DocumentTestEnv env;
    RecordingDocumentDialogs dialogs;
    dialogs.mergeAnswer = true;
    COrvalinDoc doc;
    CVerb first, second;
    for (int i = 0; i < CZeta::kFreieEintraege; ++i) {
        first.m_Zeta.Eintrag(i).m_nTyp = ZT_REVISION;
        first.m_Zeta.Eintrag(i).m_Anzahl.SetValue(1);
        second.m_Zeta.Eintrag(i).m_nTyp = ZT_KNICK_STUECK;
        second.m_Zeta.Eintrag(i).m_Anzahl.SetValue(1);
    }
    const CZeta before(second.m_Zeta);
    second.m_L.SetValue(2.0);
    int count = 1, flag = 1;
    EXPECT_EQ(doc.MergeRohrSections(0, &first, &second, count, flag), 0);
    EXPECT_TRUE(second.m_Zeta == before);
    EXPECT_DOUBLE_EQ(second.m_L.GetValue(), 2.0);
    EXPECT_EQ(count, 1);
}

TEST(COrvalinDocStrukturTest, MovingTheSecondaryAirDeviceMergesOnlyWhenItLeavesThePiece) {
    struct Case {
        int newOrt;
        int questions;
        int verbCount;
    };
    const Case cases[] = {{2, 0, 2}, {3, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.newOrt);
        DocumentTestEnv env;
        RecordingDocumentDialogs dialogs;
        dialogs.mergeAnswer = true;
        COrvalinDoc doc;
        doc.AufBauE().m_Nebenluft.SetValue(1);
        doc.AufBauE().m_NebenluftOrt.SetValue(1);
        doc.AufBauE().m_AbsVerb.SetValue(0);
        doc.BuildSingleStructure();
        ASSERT_EQ(doc.Verb().GetSize(), 2);
        doc.Verb().GetAt(0)->m_L.SetValue(1.0);
        doc.Verb().GetAt(1)->m_L.SetValue(2.0);
        CAufBauE edited;
        edited.CopyFrom(doc.AufBauE());
        edited.m_NebenluftOrt.SetValue(c.newOrt);
        doc.ApplyAufbauChange(&edited, 1, 1);
        EXPECT_EQ(dialogs.mergeQuestions, c.questions);
        EXPECT_EQ(doc.Verb().GetSize(), c.verbCount);
        if (c.verbCount == 1) {
            EXPECT_DOUBLE_EQ(doc.Verb().GetAt(0)->m_L.GetValue(), 3.0);
        }
    }
}

// ---------------------------------------------------------------- make-up change and shaft

TEST(COrvalinDocStrukturTest, FewerChimneySectionsDeleteTheTopOnes) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsSchorn.SetValue(3);
    doc.BuildSingleStructure();
    ASSERT_EQ(doc.Schorn().GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        doc.Schorn().GetAt(i)->m_L.SetValue(10.0 + i + 1); // 11 .. 14 by first id
    CAufBauE edited;
    edited.CopyFrom(doc.AufBauE());
    edited.m_AbsSchorn.SetValue(1);
    doc.ApplyAufbauChange(&edited, 1, 1);
    // the sections 4 and 3 went; 1 and 2 keep their data
    ASSERT_EQ(doc.Schorn().GetSize(), 2);
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_L.GetValue(), 11.0);
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(1)->m_L.GetValue(), 12.0);
    EXPECT_EQ(StrukturChain(doc), "K S2 S1 V1 W0");
    EXPECT_FALSE(doc.IsCalculated());
}

TEST(COrvalinDocStrukturTest, UnchangedMakeUpOnlyPresetsTheBasicData) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.BuildSingleStructure();
    doc.SetCalculated();
    CGrunddaten &gd = doc.AufBauE().GetGrunddaten();
    gd.m_Se.SetValue(9.0);
    gd.m_Se.SetState(WS_PROGRAMM);
    CAufBauE edited;
    edited.CopyFrom(doc.AufBauE());
    doc.ApplyAufbauChange(&edited, 1, 1);
    EXPECT_TRUE(doc.IsCalculated());
    EXPECT_DOUBLE_EQ(gd.m_Se.GetValue(), 1.5);
}

TEST(COrvalinDocStrukturTest, SwitchToPositivePressureReachesTheComponents) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    doc.Waerme().GetAt(0)->SetOwnerStatus(VRQ_OK);
    doc.Schorn().GetAt(0)->SetOwnerStatus(VRQ_OK);
    doc.Verb().GetAt(0)->SetOwnerStatus(VRQ_OK);
    CAufBauE edited;
    edited.CopyFrom(doc.AufBauE());
    edited.m_Druck.SetValue(1);
    doc.ApplyAufbauChange(&edited, 1, 1);
    EXPECT_EQ(doc.Waerme().GetAt(0)->m_PwuFlag, 1);
    EXPECT_EQ(doc.Waerme().GetAt(0)->GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(doc.Schorn().GetAt(0)->GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(doc.Schorn().GetAt(1)->GetOwnerStatus(), VRQ_UNGEPRUEFT);
    EXPECT_EQ(doc.Verb().GetAt(0)->GetOwnerStatus(), VRQ_FEHLER);
}

TEST(COrvalinDocStrukturTest, ConstructionDataMoveIntoTheShaftAndBack) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    for (int i = 0; i < 2; ++i) {
        CSchorn *s = doc.Schorn().GetAt(i);
        s->m_BauartName.SetValue("Edelstahl");
        s->m_QForm.SetValue(2);
        s->m_Dh.SetValue(0.18);
        s->m_Weite1.SetValue(0.16);
        s->m_Weite2.SetValue(0.2);
        s->m_Rauigkeit.SetValue(0.001);
        s->m_Wdw.SetValue(0.22);
        s->m_Bauart = 0;
        s->SetOwnerStatus(VRQ_OK);
    }
    // from index 1: the lowest section stays as it is
    doc.SaveOrRestoreSchornBauart(1, 1);
    const CSchorn *low = doc.Schorn().GetAt(0);
    CSchorn *s = doc.Schorn().GetAt(1);
    EXPECT_DOUBLE_EQ(low->m_Dh.GetValue(), 0.18);
    EXPECT_EQ(low->GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(s->m_SchachtBauartName.GetValue(), "Edelstahl");
    EXPECT_EQ(s->m_QFormSchacht.GetValue(), 2);
    EXPECT_DOUBLE_EQ(s->m_DhSchacht.GetValue(), 0.18);
    EXPECT_DOUBLE_EQ(s->m_Weite2Schacht.GetValue(), 0.2);
    EXPECT_DOUBLE_EQ(s->m_RauigkeitSchacht.GetValue(), 0.001);
    EXPECT_DOUBLE_EQ(s->m_WdwSchacht.GetValue(), 0.22);
    EXPECT_TRUE(s->m_BauartName.GetValue().IsEmpty());
    EXPECT_DOUBLE_EQ(s->m_Dh.GetValue(), 0.0);
    EXPECT_EQ(s->m_Rauigkeit.GetState(), 2);
    EXPECT_EQ(s->GetOwnerStatus(), 3);

    // sections with a shaft come back: not one the user never entered, but one the move in
    // left to be checked again (as one he checked in the shaft)
    s->m_Bauart = 2;
    s->SetOwnerStatus(VRQ_UNGEPRUEFT);
    doc.SaveOrRestoreSchornBauart(0, 0);
    EXPECT_EQ(s->GetOwnerStatus(), VRQ_UNGEPRUEFT);
    EXPECT_DOUBLE_EQ(s->m_DhSchacht.GetValue(), 0.18);
    EXPECT_DOUBLE_EQ(s->m_Dh.GetValue(), 0.0);
    s->SetOwnerStatus(3);
    doc.SaveOrRestoreSchornBauart(0, 0);
    EXPECT_EQ(s->GetOwnerStatus(), 3);
    EXPECT_EQ(s->m_BauartName.GetValue(), "Edelstahl");
    EXPECT_DOUBLE_EQ(s->m_Dh.GetValue(), 0.18);
    EXPECT_DOUBLE_EQ(s->m_Wdw.GetValue(), 0.22);
    EXPECT_TRUE(s->m_SchachtBauartName.GetValue().IsEmpty());
    EXPECT_DOUBLE_EQ(s->m_DhSchacht.GetValue(), 0.0);
    EXPECT_EQ(s->m_BauartIndex[2], -1);
    EXPECT_DOUBLE_EQ(low->m_Dh.GetValue(), 0.18); // kind 0: nothing to restore

    // a section with errors whose shaft has no size keeps its own data, and so does the one
    // already back from its shaft
    CSchorn *lowest = doc.Schorn().GetAt(0);
    lowest->m_Bauart = 2;
    lowest->SetOwnerStatus(VRQ_FEHLER);
    doc.SaveOrRestoreSchornBauart(0, 0);
    EXPECT_DOUBLE_EQ(lowest->m_Dh.GetValue(), 0.18);
    EXPECT_EQ(lowest->m_BauartName.GetValue(), "Edelstahl");
    EXPECT_EQ(lowest->GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_DOUBLE_EQ(s->m_Dh.GetValue(), 0.18);
    EXPECT_EQ(s->m_BauartName.GetValue(), "Edelstahl");
}

TEST(COrvalinDocStrukturTest, SplitProposalIsHalfTheArea) {
    DocumentTestEnv env;
    RecordingDocumentDialogs dialogs;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsVerb.SetValue(1);
    doc.SetKopie(true); // no question while building
    doc.BuildSingleStructure();
    doc.SetKopie(false);
    CVerb *first = doc.Verb().GetAt(0);
    first->m_A.SetValue(0.0314);
    first->m_L.SetValue(2.0);
    first->SetOwnerStatus(VRQ_OK);
    dialogs.splitAnswer = false;
    doc.ChooseSplitSection(1, 0, 1);
    ASSERT_EQ(dialogs.splits.size(), 1u);
    EXPECT_DOUBLE_EQ(dialogs.splits[0].d, 0.141);
    EXPECT_EQ(doc.GetSplitWahl1(), 0);
    EXPECT_DOUBLE_EQ(doc.Verb().GetAt(1)->m_L.GetValue(), 0.0);

    // confirmed: the second section becomes a copy with the dialog's parts
    dialogs.splitAnswer = true;
    dialogs.splitL1 = 0.5;
    dialogs.splitL2 = 1.5;
    doc.ChooseSplitSection(1, 0, 1);
    EXPECT_EQ(doc.GetSplitWahl1(), 1);
    EXPECT_DOUBLE_EQ(doc.Verb().GetAt(0)->m_L.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(doc.Verb().GetAt(1)->m_L.GetValue(), 1.5);
    EXPECT_EQ(doc.Verb().GetAt(1)->GetId2(), 2);
    EXPECT_EQ(doc.GetAktVerb(), 1);

    // an entered second section is not split again when only new ones are asked for
    doc.Verb().GetAt(1)->SetOwnerStatus(VRQ_OK);
    doc.ChooseSplitSection(1, 0, 1);
    EXPECT_EQ(dialogs.splits.size(), 2u);
}

TEST(COrvalinDocStrukturTest, ProjectTreeListsTheDataAndTheComponents) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    doc.Schorn().GetAt(1)->SetOwnerStatus(VRQ_OK);
    CTreeCtrl tree;
    doc.FillSystemTree(&tree);
    std::vector<CString> texts;
    std::vector<long> data;
    for (HTREEITEM i = tree.GetChildItem(nullptr); i; i = tree.GetNextSiblingItem(i)) {
        texts.push_back(i->text);
        data.push_back(tree.GetItemData(i));
    }
    ASSERT_EQ(texts.size(), 4u + doc.GetModulListe().size());
    EXPECT_EQ(texts[0], "Projektdaten");
    EXPECT_EQ(texts[1], "Aufbau Feuerungsanlage");
    EXPECT_EQ(texts[2], "Grunddaten der Berechnung");
    EXPECT_EQ(texts[3], "Aufstellraum");
    EXPECT_EQ(data[0], static_cast<long>(reinterpret_cast<intptr_t>(&doc.Projekt())));
    // the components in the order of the module list, each with its status as image
    const std::vector<CModul *> &mods = doc.GetModulListe();
    HTREEITEM item = tree.GetChildItem(nullptr);
    for (int k = 0; k < 4; ++k)
        item = tree.GetNextSiblingItem(item);
    for (CModul *m : mods) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree.GetItemData(item), static_cast<long>(reinterpret_cast<intptr_t>(m)));
        EXPECT_EQ(item->image, m->GetInputStatus());
        item = tree.GetNextSiblingItem(item);
    }
    EXPECT_EQ(std::count(mods.begin(), mods.end(), static_cast<CModul *>(doc.Schorn().GetAt(1))), 1);
    EXPECT_EQ(std::count(mods.begin(), mods.end(), static_cast<CModul *>(&doc.SKopf())), 1);
    // the sketch root is the document's answer to its query
    EXPECT_EQ(doc.QueryDocInfo(67, CDocInfoArg(), nullptr).AsObject(),
              static_cast<CObject *>(doc.GetNavRoot()));
    // a room-air independent installation has no installation-room item, unless a
    // secondary-air device draws from the room
    auto roomItems = [&] {
        doc.FillSystemTree(&tree);
        int n = 0;
        for (HTREEITEM i = tree.GetChildItem(nullptr); i; i = tree.GetNextSiblingItem(i))
            n += i->text == "Aufstellraum" ? 1 : 0;
        return n;
    };
    doc.AufBauE().m_Zuluft.SetValue(1);
    EXPECT_EQ(roomItems(), 0);
    doc.AufBauE().m_Nebenluft.SetValue(1);
    doc.BuildSingleStructure();
    EXPECT_EQ(roomItems(), 1);
}

// The tree of a project follows its own kind and data whichever project is the active one: the
// make-up's items of a shared chimney (groupings, connecting-piece sections, proof) and the
// valve item of its sections with exhaust-air valves, a single project's section count item.
TEST(COrvalinDocStrukturTest, EachProjectFillsItsTreeByItsOwnKindWhicheverIsActive) {
    DocumentTestEnv env;
    const std::string examples = std::string(ORV_SOURCE_DIR) + "/examples/";
    COrvalinDoc single, shared;
    ASSERT_TRUE(single.OnOpenDocument((examples + "Einzelbelegung-Gaskessel.ov1").c_str()));
    ASSERT_TRUE(shared.OnOpenDocument((examples + "Mehrfachbelegung-3-Feuerstaetten.ov3").c_str()));
    CAufBauE &a = shared.AufBauE();
    a.m_AbgasAbluft.SetValue(1);
    a.m_BelegAbluftventil.resize(static_cast<size_t>(a.GetBelegungen()));
    for (CWShort &valve : a.m_BelegAbluftventil)
        valve.SetValue(1);
    // every item, a child indented under its parent
    auto treeOf = [](COrvalinDoc &doc) {
        CTreeCtrl tree;
        doc.FillSystemTree(&tree);
        std::string out;
        for (HTREEITEM i = tree.GetChildItem(nullptr); i; i = tree.GetNextSiblingItem(i)) {
            out += std::string(i->text.c_str()) + "\n";
            for (HTREEITEM c = tree.GetChildItem(i); c; c = tree.GetNextSiblingItem(c))
                out += "  " + std::string(c->text.c_str()) + "\n";
        }
        return out;
    };
    COrvalinDoc *const docs[] = {&single, &shared};
    std::string own[2];
    for (int i = 0; i < 2; ++i) {
        docs[i]->Activate();
        own[i] = treeOf(*docs[i]);
    }
    for (const char *item : {"  Gruppierungen\n", "  Anzahl Verbindungsstücke\n", "  Berechnungsnachweis\n",
                             "  Abluftventil\n"}) {
        EXPECT_NE(own[1].find(item), std::string::npos) << item << own[1];
        EXPECT_EQ(own[0].find(item), std::string::npos) << item << own[0];
    }
    for (COrvalinDoc *active : docs) {
        active->Activate();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(treeOf(*docs[i]), own[i])
                << "with " << (active == &single ? "single" : "shared") << " occupancy active";
    }
    theApp.SetActiveDocument(nullptr);
}

TEST(COrvalinDocStrukturTest, YPiecePresetGoesIntoTheSectionThatCarriesIt) {
    struct Case {
        int hosen, absVerb;
        bool inVerb, inSchorn;
    };
    const Case cases[] = {
        {1, 0, true, false}, {2, 0, false, true}, {0, 0, false, false}, {1, -1, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hosen * 10 + c.absVerb);
        DocumentTestEnv env;
        COrvalinDoc doc;
        doc.AufBauE().m_Hosenstueck.SetValue(c.hosen);
        doc.AufBauE().m_AbsVerb.SetValue(c.absVerb);
        ASSERT_NO_THROW(doc.BuildSingleStructure());
        auto hasYPiece = [](const CZeta &z) {
            for (int i = 0; i < CZeta::kFreieEintraege; ++i)
                if (z.Eintrag(i).m_nTyp == ZT_HOSE)
                    return true;
            return false;
        };
        EXPECT_EQ(!doc.Verb().IsEmpty() && hasYPiece(doc.Verb().GetAt(0)->m_Zeta), c.inVerb);
        EXPECT_EQ(hasYPiece(doc.Schorn().GetAt(0)->m_Zeta), c.inSchorn);
    }
}

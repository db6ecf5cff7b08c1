// The separate combustion-air pipe of a room-sealed appliance ("raumluftunabhängig", "ohne Schacht
// / separate Verbrennungsluftleitung"): the make-up gives the checked connecting piece a pipe of
// no length and no size, which the calculate command names instead of calculating; a length
// typed on the pipe's page is the user's.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "appliances/CVerbLuft.h"
#include "calc/CalcCommand.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/IVerbLuft.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CVRQBase.h"

using namespace orvtest;

// a namespace of its own: the test files of this folder are built as one unit
namespace separatecombustionairpipe {

constexpr unsigned kSeparatePipe = 0x20001000;

CVerbLuft *PipeOf(CRohr &r) {
    return dynamic_cast<CVerbLuft *>(r.GetVerbLuft());
}

// A value typed on the pipe's page: the text taken, the pipe told.
void Type(CVerbLuft &pipe, CWDouble &value, const char *text) {
    value.SetText(text);
    pipe.OnValueEdited(&value);
}

// The shipped single project made room-sealed with a separate pipe on the make-up's page; the
// connecting piece (or, without one, the lowest chimney section, which then carries the pipe) was
// left complete before, the pipe's page never opened. Strg+E runs no calculation: the check leads
// to that piece or section, whose pages mark the pipe's length and diameter. Entered on its page,
// the pipe lets the project through the check.
TEST(SeparateCombustionAirPipe, APipeNeverEnteredIsNamedBeforeAnyRun) {
    for (const bool withPiece : {true, false})
        for (const bool entered : {false, true}) {
            SCOPED_TRACE(testing::Message() << (withPiece ? "Verbindungsstück" : "ohne Verbindungsstück")
                                            << (entered ? ", Seite ausgefüllt" : ", Seite nie geöffnet"));
            ScopedTempFolder tmp;
            OpenedExample e("Einzelbelegung-Gaskessel.ov1");
            ASSERT_TRUE(e.opened);
            TakeMakeUp(e.doc, [&](CAufBauE &a) {
                a.m_Zuluft.SetValue(1);
                a.m_Config.SetValue(static_cast<int>(kSeparatePipe));
                if (!withPiece)
                    a.m_AbsVerb.SetValue(-1);
            });
            ASSERT_EQ(e.doc.Verb().GetSize(), withPiece ? 1 : 0);
            CRohr &carrier = withPiece ? static_cast<CRohr &>(*e.doc.Verb().GetAt(0))
                                       : static_cast<CRohr &>(*e.doc.Schorn().GetAt(0));
            CVerbLuft *pipe = PipeOf(carrier);
            ASSERT_NE(pipe, nullptr);
            ASSERT_EQ(carrier.GetOwnerStatus(), VRQ_OK);
            EXPECT_EQ(pipe->GetOwnerStatus(), VRQ_UNGEPRUEFT);
            EXPECT_EQ(pipe->m_Laenge.GetText().Right(1), "*");
            if (entered) {
                // as the pipes' pages take them (without a connecting piece every chimney section
                // has one): the values typed, each carrier checked with its pipe
                std::vector<CRohr *> carriers;
                for (const auto &v : e.doc.Verb())
                    carriers.push_back(v.get());
                for (const auto &s : e.doc.Schorn())
                    carriers.push_back(s.get());
                for (CRohr *r : carriers) {
                    CVerbLuft *p = PipeOf(*r);
                    if (!p)
                        continue;
                    Type(*p, p->m_Laenge, "2.5");
                    Type(*p, p->m_Durchmesser, "0.08");
                    p->ComputeCrossSection();
                    r->SetOwnerStatus(r->CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
                    ASSERT_EQ(p->GetOwnerStatus(), VRQ_OK);
                }
            }
            e.doc.SetBerechnet(false);
            const bool ran = CCalcCommand::OnCalculate(e.doc);
            const int page = withPiece ? CHK_VERB : CHK_SCHORN;
            if (entered) {
                EXPECT_TRUE(ran);
                EXPECT_EQ(carrier.GetOwnerStatus(), VRQ_OK);
                EXPECT_NE(e.Page(), page);
                continue;
            }
            EXPECT_FALSE(ran);
            EXPECT_FALSE(e.doc.IsCalculated());
            EXPECT_EQ(e.Page(), page);
            EXPECT_EQ(withPiece ? e.doc.GetAktVerb() : e.doc.GetAktSchorn(), 0);
            ASSERT_FALSE(e.env.ui.boxes.empty());
            EXPECT_EQ(e.env.ui.boxes.back().text, "Eingabe fehlerhaft oder unvollständig.");
            EXPECT_EQ(carrier.GetOwnerStatus(), VRQ_FEHLER);
            EXPECT_EQ(pipe->GetOwnerStatus(), VRQ_FEHLER);
            // the pages open with the pipe's page at fault, its length and diameter marked
            CString messages;
            EXPECT_NE(carrier.CheckLimits(&messages, nullptr), 0);
            EXPECT_NE(messages.Find("gestreckte Länge"), -1) << messages.c_str();
            CIdList ids;
            EXPECT_NE(pipe->CheckLimits(nullptr, &ids), 0);
            for (int id : {1127, 1251})
                EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        }
}

// A length typed on the pipe's page is entered: it shows without the program's mark, and the
// chimney section whose length the pipe's length follows while the program sets it leaves a
// typed one alone.
TEST(SeparateCombustionAirPipe, ATypedLengthIsTheUsers) {
    DocumentTestEnv env;
    CAufBauE aufbau;
    CSchorn section;
    section.SetVerbLuft(IVerbLuft::Create(&aufbau));
    CVerbLuft &pipe = *PipeOf(section);
    section.m_L.SetValue(5.0);
    section.OnValueEdited(&section.m_L);
    EXPECT_EQ(pipe.m_Laenge.GetValue(), 5.0);
    EXPECT_EQ(pipe.m_Laenge.GetText(), "5*");

    for (const char *typed : {"1", "6"}) {
        SCOPED_TRACE(typed);
        Type(pipe, pipe.m_Laenge, typed);
        EXPECT_EQ(pipe.m_Laenge.GetText(), typed);
        EXPECT_EQ(pipe.m_Laenge.GetState(), WS_EINGABE);
    }
    section.m_L.SetValue(7.5);
    section.OnValueEdited(&section.m_L);
    EXPECT_EQ(pipe.m_Laenge.GetValue(), 6.0);
}

} // namespace separatecombustionairpipe

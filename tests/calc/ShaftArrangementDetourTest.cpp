// The shipped single example taken on the make-up's pages into a concentric air-flue system in
// the shaft and out of it again, to a separate combustion-air pipe without a shaft: the chimney
// sections come back as the user entered them, also where he left the concentric system's
// pages unconfirmed or confirmed them with errors on the way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedTables.h"
#include "components/CSchorn.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "values/CWerte.h"

using namespace orvtest;

namespace {

// "raumluftunabhängig" with the arrangement of the make-up's tree (its configuration code).
void ChooseRoomSealedArrangement(COrvalinDoc &doc, int config) {
    TakeOverMakeUpPages(doc, [config](CAufBauE &copy) {
        copy.m_Zuluft.SetValue(1);
        copy.m_Config.SetValue(config);
    });
}

// A section's cross-section, wall and the values worked out from them: each value with its
// state, "*" marking what the program set.
struct SectionData {
    explicit SectionData(CSchorn &s) {
        for (CWDouble *v :
             {&s.m_Dh, &s.m_A, &s.m_U, &s.m_Weite1, &s.m_Weite2, &s.m_Rauigkeit, &s.m_DickeInnen, &s.m_Wdw}) {
            values.push_back(v->GetValue());
            states.push_back(v->GetState());
        }
        form = s.m_QForm.GetValue();
        name = s.m_BauartName.GetValue();
        layer = s.m_Wand.m_Schicht[0].m_Name.GetValue();
    }
    bool operator==(const SectionData &) const = default;
    std::vector<double> values;
    std::vector<int> states;
    int form = 0;
    CString name, layer;
};

constexpr int kSeparatePipe = 0x20003000;    // ohne Schacht, separate Verbrennungsluftleitung
constexpr int kConcentricShaft = 0x20010130; // im Schacht, konzentrisch

} // namespace

TEST(ShaftArrangementDetour, TheChimneySectionsComeBackFromAConcentricSystemInTheShaft) {
    // how the user left the concentric system's section pages before he went back
    enum class Pages { NotVisited, ConfirmedWithErrors, Confirmed };
    for (const Pages pages : {Pages::NotVisited, Pages::ConfirmedWithErrors, Pages::Confirmed}) {
        SCOPED_TRACE(testing::Message() << "Seiten " << static_cast<int>(pages));
        OpenedExample straight("Einzelbelegung-Gaskessel.ov1");
        OpenedExample detour("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(straight.opened && detour.opened);
        const int sections = detour.doc.Schorn().GetSize();
        ASSERT_GE(sections, 2);
        std::vector<SectionData> entered;
        for (int i = 0; i < sections; ++i) {
            CSchorn &s = *detour.doc.Schorn().GetAt(i);
            ASSERT_EQ(s.GetOwnerStatus(), VRQ_OK) << i;
            ASSERT_GT(s.m_Dh.GetValue(), 0.0) << i;
            ASSERT_GT(s.m_Rauigkeit.GetValue(), 0.0) << i;
            ASSERT_GT(s.m_Wdw.GetValue(), 0.0) << i;
            entered.emplace_back(s);
        }

        ChooseRoomSealedArrangement(straight.doc, kSeparatePipe);
        ChooseRoomSealedArrangement(detour.doc, kConcentricShaft);
        for (int i = 0; i < detour.doc.Schorn().GetSize(); ++i) {
            CSchorn &s = *detour.doc.Schorn().GetAt(i);
            ASSERT_EQ(s.m_Bauart, 3) << i;
            if (pages == Pages::ConfirmedWithErrors)
                s.SetOwnerStatus(VRQ_FEHLER);
            else if (pages == Pages::Confirmed)
                s.SetOwnerStatus(VRQ_OK);
        }
        ChooseRoomSealedArrangement(detour.doc, kSeparatePipe);

        ASSERT_EQ(detour.doc.Schorn().GetSize(), sections);
        ASSERT_EQ(straight.doc.Schorn().GetSize(), sections);
        for (int i = 0; i < sections; ++i) {
            SCOPED_TRACE(testing::Message() << "Abschnitt " << i);
            CSchorn &back = *detour.doc.Schorn().GetAt(i);
            EXPECT_EQ(back.m_Bauart, 0);
            EXPECT_TRUE(SectionData(back) == entered[i]);
            EXPECT_TRUE(SectionData(*straight.doc.Schorn().GetAt(i)) == entered[i]);
            EXPECT_DOUBLE_EQ(back.m_Dh.GetValue(), entered[i].values[0]);
            EXPECT_DOUBLE_EQ(back.m_Rauigkeit.GetValue(), entered[i].values[5]);
            EXPECT_DOUBLE_EQ(back.m_Wdw.GetValue(), entered[i].values[7]);
        }
    }
}

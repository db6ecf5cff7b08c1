// What the document answers the chimney head, the connecting pieces and the heat exchanger.

#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "components/ISKopfDocument.h"
#include "model/CalcContext.h"
#include "platform/mfc/Exceptions.h"

using namespace orvtest;

TEST(COrvalinDocKopfTest, TheHeadReachesTheDocumentsSectionsAndFirstHeatGenerator) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    ASSERT_EQ(GetSKopfDocument(), static_cast<ISKopfDocument *>(&doc));
    EXPECT_EQ(doc.GetFirstSchorn(), nullptr);
    // without a heat generator the questions about it are refused
    EXPECT_THROW(doc.IsFirstWaermeUeberdruck(), CInvalidArgException);
    EXPECT_THROW(doc.GetFirstWaermeTeillast(), CInvalidArgException);

    CSchorn &s = AddSchorn(doc, 1, 0, 0, 0.2);
    EXPECT_EQ(doc.GetFirstSchorn(), &s);
    EXPECT_EQ(doc.GetVerbAt(5), nullptr);
    auto w = std::make_unique<CWaerme>();
    w->m_Teillast.SetValue(1);
    w->m_PwuFlag = 1;
    doc.Waerme().Add(std::move(w));
    EXPECT_TRUE(doc.IsFirstWaermeUeberdruck());
    EXPECT_EQ(doc.GetFirstWaermeTeillast(), 1);

    // a single chimney section has no joint below the top: no second temperature check
    doc.Waerme().GetAt(0)->m_PwuFlag = 0; // (an overpressure appliance needs its case records)
    CAbgasZustand state;
    state.m_dDruck[DS_DH] = 0.2;
    state.m_dDruck[DS_ALPHA_I] = 20.0;
    state.m_Temp.m_dT = 100.0;
    doc.SKopf().EvaluateOutlet(&state, LF_VOLLLAST, -1);
    EXPECT_EQ(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Tirb, 9999.0);
}

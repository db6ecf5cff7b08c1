/*
 * Drives the selection dialog for an air connection without a window, by calling its handlers
 * directly. OnInitDialog fills the lists and the default choice from the public members, so it has
 * to run before the selection handlers are used. A selection then writes the chosen list entry
 * back to the same members.
 */
#include <gtest/gtest.h>

#include "appliances/CLuftAnschluss.h"

TEST(CLuftAnschluss, ListsAndDefaultOnOpening) {
    CLuftAnschluss dlg;
    EXPECT_EQ(dlg.m_nArt, 1);
    EXPECT_TRUE(dlg.m_strDurchmesser.IsEmpty());
    EXPECT_TRUE(dlg.m_strPaar.IsEmpty());
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetTemplateId(), 538u);
    EXPECT_EQ(dlg.m_ArtListe, (std::vector<CString>{"-", "konzentrisch", "seperat"}));
    EXPECT_EQ(dlg.m_PaarListe, (std::vector<CString>{"40/30", "80/60", "55/30", "50/30", "75/30", "60/40"}));
    // The steps are 0.005: index 9 gives 0.080 + 9 · 0.005 = 0.125, and index 43 gives 0.295.
    ASSERT_EQ(dlg.m_DurchmesserListe.size(), 44u);
    EXPECT_EQ(dlg.m_DurchmesserListe.front(), CString("0.080"));
    EXPECT_EQ(dlg.m_DurchmesserListe[9], CString("0.125"));
    EXPECT_EQ(dlg.m_DurchmesserListe.back(), CString("0.295"));
    // the default diameter is shown although the list has it as "0.125" only by chance
    EXPECT_EQ(dlg.m_strEditDurchmesser, CString("0.125"));
    EXPECT_EQ(dlg.m_nArtAuswahl, 1);
}

TEST(CLuftAnschluss, ChoicesInTheLists) {
    CLuftAnschluss dlg;
    dlg.m_strDurchmesser = "0.200";
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_strDurchmesser, CString("0.200")); // a given diameter stays
    dlg.m_strEditPaar = "getippt";
    dlg.OnSelChange(CLuftAnschluss::IDC_DURCHMESSER_LISTE, -1); // nothing selected
    EXPECT_EQ(dlg.m_strDurchmesser, CString("0.200"));
    EXPECT_EQ(dlg.m_strPaar, CString("getippt")); // the controls were taken over
    dlg.OnSelChange(CLuftAnschluss::IDC_DURCHMESSER_LISTE, 0);
    EXPECT_EQ(dlg.m_strDurchmesser, CString("0.080"));
    EXPECT_EQ(dlg.m_strEditDurchmesser, CString("0.080"));
    EXPECT_EQ(dlg.m_nResult, 0);
    // A double click both takes entry 5 and closes with result 1, whereas a single selection
    // leaves the result at 0.
    dlg.OnDblClk(CLuftAnschluss::IDC_PAAR_LISTE, 5);
    EXPECT_EQ(dlg.m_strPaar, CString("60/40"));
    EXPECT_EQ(dlg.m_nResult, 1);
}

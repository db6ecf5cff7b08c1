/*
 * Checks a result record on its own: the state it starts in, that a copy carries over the listed
 * fields, and what a reset of its conditions touches. The copy test gives the source values that
 * differ from the defaults, copies it into a fresh record and compares the two. It then resets the
 * conditions on the copy, so it relies on the failed flags having been copied first.
 */
#include <gtest/gtest.h>

#include "components/CErgebnis.h"

// A new record counts as fulfilled until a check clears a flag, so code that skips a check leaves
// its condition met.
TEST(CErgebnisTest, NewRecordMeetsEveryCondition) {
    CErgebnis e;
    EXPECT_EQ(e.m_Erfuellt, 1);
    for (int flag : e.m_Bedingung)
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(e.m_Fkt_p, CString("ja"));
    EXPECT_EQ(e.m_Fkt_t, CString("ja"));
    EXPECT_TRUE(e.m_Fkt_pmin.IsEmpty());
    EXPECT_TRUE(e.m_Fkt_w.IsEmpty());
    EXPECT_TRUE(e.m_Fkt_hzud.IsEmpty());
    EXPECT_EQ(e.m_Reserve30, 30.0);
    EXPECT_EQ(e.m_StatDin, 1);
    EXPECT_EQ(e.m_StatIterationen, 0);
    EXPECT_EQ(e.m_Lastfall, 0);
}

TEST(CErgebnisTest, CopyTakesEveryFieldTextsAndStatisticsIncluded) {
    CErgebnis q;
    // The same order as the list zd below, because the two are compared index by index. A new
    // double field belongs in both lists at the same place.
    double *doubles[] = {&q.m_Pz,      &q.m_Pze,       &q.m_PzZusatz,  &q.m_PzeZusatz, &q.m_k,  &q.m_Tiob,
                         &q.m_Tirb,    &q.m_Tob,       &q.m_Pzmin,     &q.m_wmin,      &q.m_Wm, &q.m_Wo,
                         &q.m_HzuDmax, &q.m_HzuD,      &q.m_Tg,        &q.m_PB,        &q.m_Tu, &q.m_RhoL,
                         &q.m_Pfv2,    &q.m_Reserve30, &q.m_StatLaenge};
    double x = 1.0;
    // Numbers the fields 1 to 21, and the loop after it continues with 22 to 26. No two are equal,
    // so a value copied into the wrong field is noticed.
    for (double *d : doubles)
        *d = x++;
    for (double &d : q.m_OptMasse)
        d = x++;
    q.m_AnzVerb = 2;
    q.m_Lastfall = 130;
    q.m_Erfuellt = 0;
    // Two separate flags are cleared, so a copy that takes only the overall verdict or the first
    // entry fails.
    q.m_Bedingung[6] = 0;
    q.m_Bedingung[1] = 0;
    q.m_Fkt_p = "nein";
    q.m_Fkt_t = "nein";
    q.m_Fkt_pmin = "a";
    q.m_Fkt_w = "b";
    q.m_Fkt_hzud = "c";
    q.m_OptForm = 3;
    q.m_Text = " (Teillast)";
    q.m_StatDin = 0;
    q.m_StatIterationen = 41;

    CErgebnis z;
    z.CopyFrom(q);
    CErgebnis &zz = z;
    const double *zd[] = {&zz.m_Pz,        &zz.m_Pze,  &zz.m_PzZusatz, &zz.m_PzeZusatz, &zz.m_k,
                          &zz.m_Tiob,      &zz.m_Tirb, &zz.m_Tob,      &zz.m_Pzmin,     &zz.m_wmin,
                          &zz.m_Wm,        &zz.m_Wo,   &zz.m_HzuDmax,  &zz.m_HzuD,      &zz.m_Tg,
                          &zz.m_PB,        &zz.m_Tu,   &zz.m_RhoL,     &zz.m_Pfv2,      &zz.m_Reserve30,
                          &zz.m_StatLaenge};
    for (size_t n = 0; n < std::size(zd); ++n)
        EXPECT_EQ(*zd[n], *doubles[n]) << n;
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(z.m_OptMasse[n], q.m_OptMasse[n]);
    EXPECT_EQ(z.m_AnzVerb, 2);
    EXPECT_EQ(z.m_Lastfall, 130);
    EXPECT_EQ(z.m_Erfuellt, 0);
    for (int n = 0; n < BED_ANZAHL; ++n)
        EXPECT_EQ(z.m_Bedingung[n], q.m_Bedingung[n]);
    EXPECT_EQ(z.m_Fkt_p, CString("nein"));
    EXPECT_EQ(z.m_Fkt_t, CString("nein"));
    EXPECT_EQ(z.m_Fkt_pmin, CString("a"));
    EXPECT_EQ(z.m_Fkt_w, CString("b"));
    EXPECT_EQ(z.m_Fkt_hzud, CString("c"));
    EXPECT_EQ(z.m_OptForm, 3);
    EXPECT_EQ(z.m_Text, CString(" (Teillast)"));
    EXPECT_EQ(z.m_StatDin, 0);
    EXPECT_EQ(z.m_StatIterationen, 41);

    // The reset has something to undo here, since the copy arrived with its verdict and two flags
    // at 0.
    z.ResetConditions();
    EXPECT_EQ(z.m_Erfuellt, 1);
    for (int flag : z.m_Bedingung)
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(z.m_Fkt_p, CString("nein")); // the verdict texts are not conditions
}

#include <gtest/gtest.h>

#include "appliances/CLuftAnschluss.h"

TEST(CLuftAnschluss, StartsWithConcentricKindAndEmptyTexts) {
    CLuftAnschluss dlg;
    EXPECT_EQ(dlg.m_nArt, 1);
    EXPECT_TRUE(dlg.m_strDurchmesser.IsEmpty());
    EXPECT_TRUE(dlg.m_strPaar.IsEmpty());
}

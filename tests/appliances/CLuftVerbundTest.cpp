#include <gtest/gtest.h>

#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CLuftVerbund.h"

TEST(CLuftVerbund, AirSideClassesConstruct) {
    CAufRaum raum;
    CAufRaum_MF mf;
    CLuftVerbund net;
    CVerbLuftTRGI duct;
    CRaum dims;
    EXPECT_EQ(raum.m_VerbLuft.m_nBildNr, 62);
    EXPECT_EQ(net.GetCurrentBelegung(), 1);
}

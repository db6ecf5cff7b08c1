#include <gtest/gtest.h>

#include "appliances/CWaerme.h"

TEST(CWaerme, ConstructsWithoutMakeUp) {
    CWaerme w;
    EXPECT_EQ(w.GetLetzterFall(), -1);
    EXPECT_EQ(w.GetAufBauE(), nullptr);
}

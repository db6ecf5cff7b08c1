#include <gtest/gtest.h>

#include "values/CMEinheitListe.h"
#include "values/CWDouble.h"
#include "values/ValueExchange.h"
#include "values/ValueTestGuards.h"

namespace {

TEST(ValueExchangeTest, ControlTextGoesInOnlyWhenEditedAndComesBackWithTheUnit) {
    orvtest::ScopedValueGlobals globals;
    CWDouble w;
    w.DefineValue(1101, 0, 0, WA_EINHEIT, WE_ZAHL, EH_MBAR, EH_PA, 1102, WS_EINGABE, 0, 0, 0, 0);
    w.SetValue(250);
    TakeControlText(w, "9", false);
    EXPECT_DOUBLE_EQ(w.GetValue(), 250);
    TakeControlText(w, "1.5", true);
    EXPECT_DOUBLE_EQ(w.GetValue(), 150);
    CFieldDisplay d = GetFieldDisplay(w);
    EXPECT_EQ(d.text, "1.5");
    EXPECT_EQ(d.unit, "mbar");
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "values/CPostfixEvaluator.h"

namespace {

TEST(CPostfixEvaluatorTest, EvaluatesTokensEachEndedByAComma) {
    struct Case {
        const char *text;
        double result;
    };
    const Case cases[] = {
        {"2,3,+,", 5},
        {"2,3,-,", -1},
        {"2,3,*,", 6},
        {"3,2,/,", 1.5},
        {"20.000000,17.78,+,0.5556,/,", (20 + 17.78) / 0.5556},
        {"1.5,1e-3,*,", 1.5e-3},
        {"-2.5,4,*,", -10},
        {"60,cos,", std::cos(60 * 3.14 / 180)}, // pi written as 3.14, any case
        {"1,2,3,", 3},                          // the top of the stack; the rest is dropped
        {"4,5,+,99", 9},                        // a part after the last comma is not evaluated
        {"4,,5,+,", 4},                         // stops where the text begins with a comma
        {"abc,2,+,", 2},                        // no number reads as 0
        {"1,0,/,", INFINITY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CPostfixEvaluator e;
        ASSERT_TRUE(e.Evaluate(c.text));
        EXPECT_DOUBLE_EQ(e.GetResult(), c.result);
    }
}

TEST(CPostfixEvaluatorTest, TooFewValuesIsAnErrorNotACrash) {
    for (const char *text : {"+,", "1,*,", "cos,", "", ",1,", "5"}) {
        SCOPED_TRACE(text);
        CPostfixEvaluator e;
        EXPECT_FALSE(e.Evaluate(text));
        EXPECT_EQ(e.GetResult(), 0.0);
    }
}

} // namespace

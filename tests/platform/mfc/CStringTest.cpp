#include <gtest/gtest.h>

#include <clocale>
#include <utility>

#include "platform/mfc/CString.h"
#include "platform/mfc/CodePage.h"
#include "platform/mfc/NumberText.h"

namespace {

TEST(CStringTest, FormatIgnoresTheProcessLocale) {
    const char *prev = std::setlocale(LC_ALL, nullptr);
    std::string saved = prev ? prev : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    CString s;
    s.Format("%.3f|%g|%8.2f", 1.5, 0.25, -3.14159);
    EXPECT_EQ(s, "1.500|0.25|   -3.14");
    s.AppendFormat(" %d", 42);
    EXPECT_EQ(s, "1.500|0.25|   -3.14 42");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CStringTest, CuttingNeverSplitsACharacter) {
    CString s("Lüftung"); // ü is two bytes
    EXPECT_EQ(s.GetLength(), 8);
    EXPECT_EQ(s.Left(2), "L"); // would cut inside ü
    EXPECT_EQ(s.Left(3), "Lü");
    EXPECT_EQ(s.Right(6), "ftung");
    EXPECT_EQ(s.Mid(1, 2), "ü");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Left(-1), "");
}

TEST(CStringTest, CaseMappingCoversUmlauts) {
    CString s("Größe äöü abc");
    s.MakeUpper();
    EXPECT_EQ(s, "GRÖßE ÄÖÜ ABC");
    s.MakeLower();
    EXPECT_EQ(s, "größe äöü abc");
    EXPECT_EQ(CString("WÄRME").CompareNoCase("wärme"), 0);
    EXPECT_NE(CString("WÄRME").CompareNoCase("warme"), 0);
    // ÷ and × stand among the Latin-1 letters but are none: the lists that find an entry by
    // its upper-cased name (a fan's type) and the searches never take the one for the other
    CString signs("Typ 2÷3, Typ 2×3");
    signs.MakeUpper();
    EXPECT_EQ(signs, "TYP 2÷3, TYP 2×3");
    signs.MakeLower();
    EXPECT_EQ(signs, "typ 2÷3, typ 2×3");
}

TEST(CStringTest, SearchReplaceTrimTokenize) {
    CString s("  a;b;;c  ");
    s.Trim();
    EXPECT_EQ(s, "a;b;;c");
    EXPECT_EQ(s.Find(';'), 1);
    EXPECT_EQ(s.Find(";;"), 3);
    EXPECT_EQ(s.ReverseFind(';'), 4);
    EXPECT_EQ(s.Find('x'), -1);
    int pos = 0;
    std::vector<std::string> tokens;
    for (CString t = s.Tokenize(";", pos); pos >= 0; t = s.Tokenize(";", pos))
        tokens.push_back(t.str());
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.Replace(";", "--"), 3);
    EXPECT_EQ(s, "a--b----c");
    EXPECT_EQ(s.Remove('-'), 6);
    EXPECT_EQ(s, "abc");
    CString r("Äbc");
    r.MakeReverse();
    EXPECT_EQ(r, "cbÄ");
    CString z("000120");
    z.TrimLeft('0');
    EXPECT_EQ(z, "120");
}

TEST(CodePageTest, EveryByteSurvivesARoundTrip) {
    for (auto cp : {orv::CodePage::Cp1252, orv::CodePage::Cp1250}) {
        std::string all;
        for (int b = 1; b < 256; ++b)
            all += static_cast<char>(b);
        EXPECT_EQ(orv::Utf8ToDisk(orv::DiskToUtf8(all, cp), cp), all);
    }
    EXPECT_EQ(orv::Utf8ToDisk("Łódź", orv::CodePage::Cp1252), "?\xF3"
                                                              "d?");
    EXPECT_EQ(orv::Utf8ToDisk("Łódź", orv::CodePage::Cp1250), "\xA3\xF3"
                                                              "d\x9F");
    EXPECT_EQ(orv::Utf8ToDisk(std::string("\xC3", 1)), "?"); // broken UTF-8 does not crash
}

// A shown number that is no number is found as a word of its own, in any case and with a sign;
// the same letters within a word are text.
TEST(NumberTextTest, ANumberThatIsNoNumberIsFoundAsAWordNotWithinOne) {
    const std::pair<const char *, bool> cases[] = {
        {"Pz = nan Pa", true},  {"-inf", true},      {"NaN", true},
        {"T = 12,3 INF", true}, {"nan", true},       {"Abgaseinführung", false},
        {"Info", false},        {"Finanzen", false}, {"Einführungnan", false},
        {"12,34 Pa", false},    {"", false},         {"nanü", false},
    };
    for (const auto &[text, shows] : cases)
        EXPECT_EQ(ShowsNoNumber(text), shows) << text;
}

} // namespace

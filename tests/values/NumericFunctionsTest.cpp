#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "settings/COrvalinApp.h"
#include "support/TestSupport.h"
#include "values/NumericFunctions.h"

namespace {

TEST(NumericFunctionsTest, RoundToHalvesAwayFromZero) {
    struct Case {
        double x, n, expected;
    };
    const Case cases[] = {
        {2.125, 100, 2.13},
        {-2.125, 100, -2.13},
        {0.0014, 1000, 0.001},
        {0.0015, 1000, 0.002},
        {12.5, 1, 13},
        {-12.5, 1, -13},
        {0.0, 10, 0.0},
        {1e12, 1000, 1e12},
        // 2.345 is stored just below, but 2.345·100 in double is 234.50000000000003: it rounds up
        {2.345, 100, 2.35},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundTo(c.x, c.n), c.expected) << c.x << " at " << c.n;
}

// The settle test of the wall iteration asks only whether a difference rounds to 0; it must
// answer as the rounding itself does, on both sides of the half step and beyond.
TEST(NumericFunctionsTest, RoundsToZeroAnswersAsTheRounding) {
    const double inf = std::numeric_limits<double>::infinity();
    const double cases[] = {0.0,  -0.0,   0.0499,  -0.0499, 0.05, -0.05, 0.04999999999999999, 0.1,
                            -0.1, 1e-300, -1e-300, 1e300,   inf,  -inf,  std::nan("")};
    for (const double n : {10.0, 100.0, 1000.0})
        for (const double x : cases)
            EXPECT_EQ(RoundsToZero(x, n), RoundTo(x, n) == 0.0) << x << " at " << n;
    EXPECT_TRUE(RoundsToZero(0.0499, 10));
    EXPECT_FALSE(RoundsToZero(-0.05, 10));
}

// The rounding one step at a time, each intermediate forced through memory so that no
// compiler may fuse the multiplication and the addition into one rounding.
double SteppedRoundTo(double x, double n) {
    volatile double p = x * n;
    volatile double shifted = x < 0 ? p - 0.5 : p + 0.5;
    volatile double r = std::trunc(shifted);
    return r / n;
}

TEST(NumericFunctionsTest, RoundToGivesTheSteppedRoundingBitForBit) {
    // the resolutions the calculation rounds to, and values around the halves, negatives,
    // zeros of both signs and magnitudes far beyond the integer range
    const double resolutions[] = {1, 10, 100, 1000, 10000, 100000};
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  -1.5,
                                  2.345,
                                  -2.345,
                                  1e15,
                                  -1e15,
                                  1e300,
                                  -1e300,
                                  4503599627370495.5,
                                  -4503599627370495.5,
                                  0.49999999999999994};
    for (int k = -2000; k <= 2000; ++k) {
        values.push_back(k / 2000.0 + 0.00005); // halves of 1/10000
        values.push_back(k * 0.0005);           // halves of 1/1000 as decimals store them
        values.push_back(k * 0.05);
    }
    std::mt19937_64 gen(38);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 8);
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(gen) * std::pow(10.0, exponent(gen)));
    for (const double n : resolutions)
        for (const double x : values)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(RoundTo(x, n)),
                      std::bit_cast<std::uint64_t>(SteppedRoundTo(x, n)))
                << x << " at " << n;
}

TEST(NumericFunctionsTest, SignAndKelvin) {
    EXPECT_EQ(Sign(-0.1), -1.0);
    EXPECT_EQ(Sign(3), 1.0);
    EXPECT_EQ(Sign(0), 0.0);
    EXPECT_DOUBLE_EQ(CelsiusToKelvin(20), 293.15);
}

TEST(NumericFunctionsTest, FormatTrimmedDoubleKeepsOnlyNeededDecimals) {
    EXPECT_EQ(FormatTrimmedDouble(12.5, 0, 0), "12.5");
    EXPECT_EQ(FormatTrimmedDouble(3, 0, 0), "3");
    EXPECT_EQ(FormatTrimmedDouble(1.23456, 8, 2), "    1.23");
    EXPECT_EQ(FormatTrimmedDouble(-0.000001, 0, 0), "-0.000001");
    EXPECT_EQ(FormatTrimmedDouble(0.1234567, 0, 0), "0.123457");
}

TEST(NumericFunctionsTest, NumbersIgnoreAGermanLocale) {
    std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    EXPECT_DOUBLE_EQ(StringToDouble("  1.5e2xyz"), 150.0);
    EXPECT_DOUBLE_EQ(StringToDouble("2,75"), 2.0); // the comma ends the number
    EXPECT_DOUBLE_EQ(StringToDouble("+0.25"), 0.25);
    EXPECT_DOUBLE_EQ(StringToDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(StringToDouble(""), 0.0);
    EXPECT_EQ(FormatTrimmedDouble(1234.5, 0, 0), "1234.5");
    // Beyond the range of a double, too: what the C locale reads, not a number cut at the point.
    EXPECT_EQ(StringToDouble("1.5e400"), HUGE_VAL);
    EXPECT_EQ(StringToDouble("-1.5e400"), -HUGE_VAL);
    EXPECT_EQ(StringToDouble("2.5e-400"), 0.0);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumericFunctionsTest, DatabaseFoldersFollowTheSettings) {
    orvtest::TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    CString cwd = std::filesystem::current_path().string();
    EXPECT_EQ(GetDatabaseFolder("W"), cwd); // neither Pfad_W nor Pfad

    ResetDatabaseFolderCache();
    theApp.WriteProfileString("Datenbank", "Pfad", "/daten/orv/");
    EXPECT_EQ(GetDatabaseFolder("W"), "/daten/orv");
    EXPECT_EQ(GetDatabaseFolder(nullptr), "/daten/orv");
    theApp.WriteProfileString("Datenbank", "Pfad_W", "/daten/wdb\\");
    EXPECT_EQ(GetDatabaseFolder("W"), "/daten/wdb");
    EXPECT_EQ(WithDatabaseFolder("WAERMEDB.DBF", "W"), "/daten/wdb/WAERMEDB.DBF");
    theApp.WriteProfileString("Global", "WithDBPfad", "0");
    EXPECT_EQ(WithDatabaseFolder("WAERMEDB.DBF", "W"), "WAERMEDB.DBF");

    g_DBInProgrammPfad = true;
    EXPECT_EQ(GetDatabaseFolder("W"), GetProgramFolder());
    g_DBInProgrammPfad = false;
}

TEST(NumericFunctionsTest, ProgramFolderAndSeparators) {
    CString folder = GetProgramFolder();
    EXPECT_FALSE(folder.IsEmpty());
    EXPECT_NE(folder.Right(1), "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder.str()));
    EXPECT_EQ(BackslashIfMissing("/a/b"), "/");
    EXPECT_EQ(BackslashIfMissing("/a/b/"), "");
    EXPECT_EQ(BackslashIfMissing("C:\\daten\\"), "");
    EXPECT_EQ(BackslashIfMissing(""), "");
}

TEST(NumericFunctionsTest, WindowsPathsAreFoundWithoutRegardToCase) {
    orvtest::TempDir dir;
    std::filesystem::create_directory(dir.path() / "Daten");
    orvtest::WriteText(dir.path() / "Daten" / "waermedb.dbf", "");
    CString windows = dir.path().string() + "\\DATEN\\WAERMEDB.DBF";
    EXPECT_EQ(NativePath(windows), (dir.path() / "Daten" / "waermedb.dbf").string());
    EXPECT_EQ(NativePath(dir.path().string() + "/fehlt/x.dbf"), dir.path().string() + "/fehlt/x.dbf");
}

} // namespace

// Reading tables written by other dBASE programs, writing our own, and refusing damaged ones.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/xbase/Data4.h"
#include "platform/xbase/Dbfread.h"
#include "platform/xbase/Field4.h"
#include "platform/xbase/Relate4.h"
#include "platform/xbase/Tag4.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace orvtest;

namespace {

// The tables other dBASE programs wrote, in the shared folder beside the checkout (a test of them
// starts with ORV_REQUIRE_SHARED_FOLDER(kFixtures)).
const char *const kFixtures = "fixtures/dbf";

fs::path Fixture(const std::string &name) {
    return SharedDir() / kFixtures / name;
}

// Copies fixture files into a folder (the shared ones are read-only).
void CopyFixture(const TempDir &dir, std::initializer_list<const char *> names) {
    for (const char *n : names) {
        fs::copy_file(Fixture(n), dir.path() / n);
        fs::permissions(dir.path() / n, fs::perms::owner_read | fs::perms::owner_write);
    }
}

struct SummaryField {
    std::string name;
    char type;
    int len, dec;
};

std::vector<SummaryField> ReadSummary(const std::string &file, long &records) {
    std::istringstream in(ReadText(Fixture(file)));
    std::vector<SummaryField> fields;
    std::string line;
    bool inFields = false;
    while (std::getline(in, line)) {
        if (line.rfind("Records:", 0) == 0)
            records = std::stol(line.substr(8));
        if (line.rfind("-----", 0) == 0) {
            inFields = true;
            continue;
        }
        std::istringstream l(line);
        SummaryField f;
        if (inFields && (l >> f.name >> f.type >> f.len >> f.dec))
            fields.push_back(f);
    }
    return fields;
}

uint16_t Word(const std::vector<uint8_t> &b, size_t o) {
    return static_cast<uint16_t>(b[o] | (b[o + 1] << 8));
}
uint32_t DWord(const std::vector<uint8_t> &b, size_t o) {
    return Word(b, o) | (static_cast<uint32_t>(Word(b, o + 2)) << 16);
}

const Field4info kAllTypes[] = {
    {"NAME", 'C', 20, 0}, {"MENGE", 'N', 8, 2}, {"FAKTOR", 'F', 12, 4}, {"AKTIV", 'L', 1, 0},
    {"DATUM", 'D', 8, 0}, {"TEXT", 'M', 10, 0}, {"NR", 'N', 5, 0},
};

} // namespace

TEST(Data4, FixturesMatchTheirSummaries) {
    ORV_REQUIRE_SHARED_FOLDER(kFixtures);
    struct Case {
        const char *dbf;
        const char *summary;
        int version;
    };
    for (const Case c : {Case{"dbase_03.dbf", "dbase_03_summary.txt", 0x03},
                         Case{"dbase_83.dbf", "dbase_83_summary.txt", 0x83},
                         Case{"dbase_83_missing_memo.dbf", "dbase_83_summary.txt", 0x83},
                         Case{"dbase_8b.dbf", "dbase_8b_summary.txt", 0x8B}}) {
        SCOPED_TRACE(c.dbf);
        long records = -1;
        const auto expected = ReadSummary(c.summary, records);
        Code4 code;
        code.readOnly = true; // the shared fixtures are never written
        Data4 d;
        ASSERT_EQ(d.open(code, Fixture(c.dbf).string()), r4success) << code.errorText();
        EXPECT_EQ(d.version(), c.version);
        EXPECT_EQ(d.recCount(), records);
        ASSERT_EQ(d.numFields(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const FieldDesc4 &f = d.fields()[i];
            EXPECT_EQ(f.name, expected[i].name);
            EXPECT_EQ(f.type, expected[i].type);
            EXPECT_EQ(f.len, expected[i].len);
            EXPECT_EQ(f.dec, expected[i].dec);
        }
        long visited = 0;
        for (int rc = d.top(); rc == r4success; rc = d.skip()) {
            EXPECT_FALSE(d.deleted());
            ++visited;
        }
        EXPECT_EQ(visited, records);
        EXPECT_TRUE(d.eof());
    }
}

TEST(Data4, FixturesReadAsAnIndependentReaderReadsThem) {
    ORV_REQUIRE_SHARED_FOLDER(kFixtures);
    if (!DbfreadAvailable())
        GTEST_SKIP() << "python3-dbfread is not installed";
    for (const char *name : {"dbase_03.dbf", "dbase_83.dbf", "dbase_8b.dbf"}) {
        SCOPED_TRACE(name);
        bool ok = false;
        std::istringstream dump(DbfreadDump("records", Fixture(name), ok));
        ASSERT_TRUE(ok);
        Code4 code;
        code.readOnly = true;
        Data4 d(code, Fixture(name).string());
        ASSERT_TRUE(d.isValid());
        std::vector<Field4> fields(static_cast<size_t>(d.numFields()));
        for (int j = 0; j < d.numFields(); ++j)
            fields[static_cast<size_t>(j)].initNumber(d, j + 1);
        std::string line;
        long recNo = 0;
        int compared = 0;
        while (std::getline(dump, line)) {
            std::istringstream l(line);
            if (line.rfind("R ", 0) == 0) {
                ASSERT_EQ(d.go(++recNo), r4success);
                continue;
            }
            size_t idx;
            std::string kind, hex;
            l >> idx >> kind >> hex;
            const std::string v = FromHex(hex);
            const Field4 &f = fields.at(idx);
            SCOPED_TRACE("record " + std::to_string(recNo) + " field " + f.name());
            if (f.type() == 'M') {
                const std::string ours(f.memoStr());
                EXPECT_EQ(f.memoStatus(), r4success);
                if (d.version() == 0x8B) {
                    // That reader takes the dBASE IV length as the text length and cuts at
                    // 0x1F, so it may show up to 8 stale bytes after the text.
                    EXPECT_EQ(v.substr(0, ours.size()), ours);
                    EXPECT_LE(v.size(), ours.size() + 8);
                } else {
                    EXPECT_EQ(ours, v);
                }
            } else if (kind == "N") {
                EXPECT_TRUE(f.isBlank() || f.type() == 'L');
            } else if (kind == "F") {
                EXPECT_DOUBLE_EQ(f.getDouble(), std::stod(v));
            } else if (kind == "L") {
                EXPECT_EQ(f.getTrue(), v == "T");
            } else if (kind == "D") {
                const std::string_view s = f.str();
                EXPECT_EQ(std::string(s.substr(0, 4)) + "-" + std::string(s.substr(4, 2)) + "-" +
                              std::string(s.substr(6, 2)),
                          v);
            } else {
                std::string ours(f.str());
                while (!ours.empty() && (ours.back() == ' ' || ours.back() == '\0'))
                    ours.pop_back();
                EXPECT_EQ(ours, v);
            }
            ++compared;
        }
        EXPECT_EQ(recNo, d.recCount());
        EXPECT_EQ(compared, d.recCount() * d.numFields());
    }
}

TEST(Data4, DbaseIVMemoLengthCountsItsHeader) {
    ORV_REQUIRE_SHARED_FOLDER(kFixtures);
    Code4 code;
    code.readOnly = true;
    Data4 d(code, Fixture("dbase_8b.dbf").string());
    Field4memo memo(d, "MEMO");
    ASSERT_EQ(d.go(1), r4success);
    EXPECT_EQ(memo.memoStr(), "First memo\r\n");
    ASSERT_EQ(d.go(2), r4success);
    EXPECT_EQ(memo.memoStr(), "Second memo"); // the stale byte after it is not text
    ASSERT_EQ(d.go(10), r4success);
    EXPECT_EQ(memo.memoStr(), "");
    EXPECT_EQ(memo.memoStatus(), r4success);
}

TEST(Data4, MissingMemoFileReadsTheRestAndRefusesMemoAccess) {
    ORV_REQUIRE_SHARED_FOLDER(kFixtures);
    TempDir dir;
    CopyFixture(dir, {"dbase_83_missing_memo.dbf"});
    Code4 code;
    std::vector<std::string> reported;
    code.errorHook = [&](int, const std::string &t) { reported.push_back(t); };
    Data4 d;
    ASSERT_EQ(d.open(code, dir.file("dbase_83_missing_memo")), r4success);
    EXPECT_TRUE(d.memoFileMissing());
    Field4 name(d, "NAME"), desc(d, "DESC"), price(d, "PRICE");
    ASSERT_EQ(d.go(1), r4success);
    EXPECT_FALSE(name.isBlank());
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(desc.memoStr(), "");
    EXPECT_EQ(desc.memoStatus(), e4memo);
    ASSERT_FALSE(reported.empty());
    EXPECT_NE(reported.back().find("dbase_83_missing_memo.DBT"), std::string::npos) << reported.back();
    // Writing a memo is refused (a new empty memo file would make every pointer wrong);
    // other fields still write.
    EXPECT_EQ(desc.memoAssign("neu"), e4memo);
    EXPECT_EQ(price.assignDouble(9.5), r4success);
    EXPECT_EQ(d.flush(), r4success);
    EXPECT_FALSE(fs::exists(dir.path() / "dbase_83_missing_memo.DBT"));
    EXPECT_FALSE(fs::exists(dir.path() / "dbase_83_missing_memo.dbt"));
    d.close();
    Data4 again(code, dir.file("dbase_83_missing_memo"));
    Field4 price2(again, "PRICE");
    again.go(1);
    EXPECT_DOUBLE_EQ(price2.getDouble(), 9.5);
}

TEST(Data4, CreatesDbaseIVTablesByteExact) {
    TempDir dir;
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.create(code, dir.file("TEST"), kAllTypes), r4success) << code.errorText();
    Field4 name(d, "NAME"), menge(d, "MENGE"), faktor(d, "FAKTOR"), aktiv(d, "AKTIV"), datum(d, "DATUM"),
        nr(d, "NR");
    Field4memo text(d, "TEXT");
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(d.appendBlank(), r4success);
        EXPECT_EQ(name.assign("Name " + std::to_string(i)), r4success);
        EXPECT_EQ(menge.assignDouble(-1.005 * i), r4success);
        EXPECT_EQ(faktor.assignDouble(0.125), r4success);
        EXPECT_EQ(aktiv.assignLogical(i != 2), r4success);
        EXPECT_EQ(datum.assign("20240131"), r4success);
        EXPECT_EQ(nr.assignLong(i * 100), r4success);
        EXPECT_EQ(text.memoAssign(i == 2 ? "" : std::string(600 * i, 'a' + static_cast<char>(i))), r4success);
    }
    EXPECT_EQ(d.close(), r4success);

    const auto b = ReadBytes(dir.path() / "TEST.DBF");
    const uint32_t headerLen = 32 + 32 * 7 + 1;
    const uint32_t recLen = 1 + 20 + 8 + 12 + 1 + 8 + 10 + 5;
    EXPECT_EQ(b[0], 0x8B);
    EXPECT_EQ(DWord(b, 4), 3u);
    EXPECT_EQ(Word(b, 8), headerLen);
    EXPECT_EQ(Word(b, 10), recLen);
    EXPECT_EQ(b[29], 0x03);
    EXPECT_EQ(b[headerLen - 1], 0x0D);
    ASSERT_EQ(b.size(), headerLen + 3 * recLen + 1);
    EXPECT_EQ(b.back(), 0x1A);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&b[32]), 11), std::string("NAME\0\0\0\0\0\0\0", 11));
    const std::string rec1(reinterpret_cast<const char *>(&b[headerLen]), recLen);
    EXPECT_EQ(rec1.substr(0, 21), " Name 1              ");
    EXPECT_EQ(rec1.substr(21, 8), "   -1.00"); // -1.005 is stored just below the half
    EXPECT_EQ(rec1.substr(29, 12), "      0.1250");
    EXPECT_EQ(rec1.substr(41, 1), "T");
    EXPECT_EQ(rec1.substr(42, 8), "20240131");
    EXPECT_EQ(rec1.substr(50, 10), "         1");
    EXPECT_EQ(rec1.substr(60, 5), "  100");
    const std::string rec2(reinterpret_cast<const char *>(&b[headerLen + recLen]), recLen);
    EXPECT_EQ(rec2.substr(50, 10), std::string(10, ' ')); // empty memo: no block

    const auto m = ReadBytes(dir.path() / "TEST.DBT");
    EXPECT_EQ(Word(m, 20), 512);
    EXPECT_EQ(m[16], 0);
    EXPECT_EQ(m[18], 2);
    EXPECT_EQ(m[19], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&m[8]), 4), std::string("TEST"));
    // 600 bytes + 8 = 2 blocks at 1, 1800 + 8 = 4 blocks at 3; next free 7.
    EXPECT_EQ(DWord(m, 0), 7u);
    EXPECT_EQ(m.size(), 7u * 512);
    EXPECT_EQ(DWord(m, 512), 0x0008FFFFu);
    EXPECT_EQ(DWord(m, 516), 608u);
    EXPECT_EQ(DWord(m, 3 * 512 + 4), 1808u);

    if (DbfreadAvailable()) {
        bool ok = false;
        int version = 0;
        long count = 0;
        const auto layout =
            ParseDbfreadLayout(DbfreadDump("layout", dir.path() / "TEST.DBF", ok), version, count);
        ASSERT_TRUE(ok);
        EXPECT_EQ(version, 0x8B);
        EXPECT_EQ(count, 3);
        ASSERT_EQ(layout.size(), std::size(kAllTypes));
        for (size_t i = 0; i < layout.size(); ++i) {
            EXPECT_EQ(layout[i].name, kAllTypes[i].name);
            EXPECT_EQ(layout[i].type, kAllTypes[i].type);
            EXPECT_EQ(layout[i].len, kAllTypes[i].len);
            EXPECT_EQ(layout[i].dec, kAllTypes[i].dec);
        }
    }
}

TEST(Data4, MemoUpdatesAppendAndLeaveOldTextsIntact) {
    ORV_REQUIRE_SHARED_FOLDER(kFixtures);
    for (const char *base : {"dbase_83", "dbase_8b"}) {
        SCOPED_TRACE(base);
        TempDir dir;
        const std::string dbf = std::string(base) + ".dbf", dbt = std::string(base) + ".dbt";
        CopyFixture(dir, {dbf.c_str(), dbt.c_str()});
        const auto before = ReadBytes(dir.path() / dbt);
        Code4 code;
        std::string oldText2, newText;
        {
            Data4 d(code, dir.file(base));
            ASSERT_FALSE(d.isReadOnly());
            Field4memo memo(d, d.version() == 0x8B ? "MEMO" : "DESC");
            d.go(2);
            oldText2 = std::string(memo.memoStr());
            d.go(1);
            newText = "Neuer Text\r\nmit zwei Zeilen " + std::string(700, 'x');
            ASSERT_EQ(memo.memoAssign(newText), r4success);
            ASSERT_EQ(d.go(2), r4success); // moving writes the record
            EXPECT_EQ(memo.memoStr(), oldText2);
        }
        const auto after = ReadBytes(dir.path() / dbt);
        ASSERT_GT(after.size(), before.size());
        EXPECT_TRUE(
            std::equal(before.begin() + 512, before.end(), after.begin() + 512)); // nothing overwritten
        Data4 d(code, dir.file(base));
        Field4memo memo(d, d.version() == 0x8B ? "MEMO" : "DESC");
        d.go(1);
        EXPECT_EQ(memo.memoStr(), newText);
        d.go(2);
        EXPECT_EQ(memo.memoStr(), oldText2);
    }
}

TEST(Data4, DbaseIIIMemoRefusesItsEndMark) {
    ORV_REQUIRE_SHARED_FOLDER(kFixtures);
    TempDir dir;
    CopyFixture(dir, {"dbase_83.dbf", "dbase_83.dbt"});
    Code4 code;
    Data4 d(code, dir.file("dbase_83"));
    Field4memo memo(d, "DESC");
    d.go(1);
    const std::string old(memo.memoStr());
    ASSERT_EQ(memo.memoAssign(std::string("ab\x1A"
                                          "cd")),
              r4success);
    EXPECT_EQ(d.flush(), e4value);
    EXPECT_NE(code.errorText().find("dbase_83.dbt"), std::string::npos);
}

TEST(Data4, PackDropsDeletedRecordsAndDeadMemosKeepingTheHeader) {
    ORV_REQUIRE_SHARED_FOLDER(kFixtures);
    TempDir dir;
    CopyFixture(dir, {"dbase_8b.dbf", "dbase_8b.dbt"});
    // A word of our own at offset 12 and a code-page mark must survive every write.
    auto bytes = ReadBytes(dir.path() / "dbase_8b.dbf");
    bytes[12] = 0xFE;
    bytes[13] = 0xFF;
    bytes[29] = 0x57;
    WriteBytes(dir.path() / "dbase_8b.dbf", bytes);

    Code4 code;
    std::vector<std::string> kept;
    {
        Data4 d(code, dir.file("dbase_8b"));
        EXPECT_EQ(d.headerWord12(), -2);
        Field4 ch(d, "CHARACTER");
        Field4memo memo(d, "MEMO");
        for (int rc = d.top(); rc == r4success; rc = d.skip()) {
            if (d.recNo() % 3 == 0)
                ASSERT_EQ(d.deleteRec(), r4success);
            else
                kept.push_back(std::string(ch.str()) + "|" + std::string(memo.memoStr()));
        }
        d.go(1);
        memo.memoAssign("replaced"); // leaves dead space behind
        kept[0] = std::string(ch.str()) + "|replaced";
        ASSERT_EQ(d.flush(), r4success);
        EXPECT_EQ(d.recCount(), 10);
        ASSERT_EQ(d.pack(), r4success) << code.errorText();
        EXPECT_EQ(d.recCount(), 7);
        std::vector<std::string> now;
        for (int rc = d.top(); rc == r4success; rc = d.skip())
            now.push_back(std::string(ch.str()) + "|" + std::string(memo.memoStr()));
        EXPECT_EQ(now, kept);
    }
    const auto after = ReadBytes(dir.path() / "dbase_8b.dbf");
    EXPECT_EQ(after[12], 0xFE);
    EXPECT_EQ(after[13], 0xFF);
    EXPECT_EQ(after[29], 0x57);
    EXPECT_EQ(DWord(after, 4), 7u);
    EXPECT_EQ(after.size(), Word(after, 8) + 7u * Word(after, 10) + 1);
    // Only live memos remain: 6 one-block memos (record 10 has none) after the header.
    EXPECT_EQ(ReadBytes(dir.path() / "dbase_8b.dbt").size(), 7u * 512);
    for (const auto &e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().extension().string().find("tmp"), std::string::npos) << e.path();
}

TEST(Data4, FirstWriteClearsAStaleIndexFlagAndMovesTheIndexAside) {
    TempDir dir;
    Code4 code;
    {
        Data4 d;
        ASSERT_EQ(d.create(code, dir.file("T"), kAllTypes), r4success);
        d.appendBlank();
    }
    auto b = ReadBytes(dir.path() / "T.DBF");
    b[28] = 1;
    b[32 + 31] = 1;
    WriteBytes(dir.path() / "T.DBF", b);
    WriteText(dir.path() / "T.MDX", "stale index");
    {
        Data4 d(code, dir.file("T"));
        d.top();
        EXPECT_EQ(ReadBytes(dir.path() / "T.DBF")[28], 1); // reading changes nothing
        Field4 name(d, "NAME");
        name.assign("x");
        ASSERT_EQ(d.flush(), r4success);
    }
    b = ReadBytes(dir.path() / "T.DBF");
    EXPECT_EQ(b[28], 0);
    EXPECT_EQ(b[32 + 31], 0);
    EXPECT_FALSE(fs::exists(dir.path() / "T.MDX"));
    EXPECT_TRUE(fs::exists(dir.path() / "T.MDX.stale"));
}

TEST(Data4, NumbersAreWrittenExactlyOrRefused) {
    TempDir dir;
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.create(code, dir.file("N"), kAllTypes), r4success);
    Field4 menge(d, "MENGE"), nr(d, "NR"), name(d, "NAME");
    ASSERT_EQ(d.appendBlank(), r4success);
    EXPECT_TRUE(menge.isBlank());
    EXPECT_EQ(menge.getDouble(), 0.0);
    struct Case {
        double v;
        const char *text;
    };
    for (const Case c : {Case{0.0, "    0.00"}, Case{-0.001, "    0.00"}, Case{12345.67, "12345.67"},
                         Case{-1234.5, "-1234.50"}, Case{2.675, "    2.67"}, Case{0.125, "    0.12"}}) {
        SCOPED_TRACE(c.v);
        ASSERT_EQ(menge.assignDouble(c.v), r4success);
        EXPECT_EQ(menge.str(), c.text);
    }
    // Too wide: refused, field unchanged (never '*', never cut).
    EXPECT_EQ(menge.assignDouble(123456.7), e4value);
    EXPECT_EQ(menge.str(), "    0.12");
    EXPECT_EQ(nr.assignLong(123456), e4value);
    EXPECT_EQ(nr.assign("  -42"), r4success);
    EXPECT_EQ(nr.getInt(), -42);
    EXPECT_EQ(nr.assign("1,5"), e4value);
    // a minus sign belongs before the digits only
    for (const char *text : {"1-5", "-1-5", "15-"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(nr.assign(text), e4value);
        EXPECT_EQ(nr.getInt(), -42);
    }
    // Texts read as numbers the way atof and atol do (fan coefficients are stored as text),
    // a sign of either kind before them.
    struct TextCase {
        const char *text;
        double asDouble;
        long asLong;
    };
    for (const TextCase c : {TextCase{"-1.5E-03 abc", -0.0015, -1}, TextCase{"+12", 12.0, 12},
                             TextCase{"-12", -12.0, -12}, TextCase{"  +7.25 Pa", 7.25, 7}}) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(name.assign(c.text), r4success);
        EXPECT_DOUBLE_EQ(name.getDouble(), c.asDouble);
        EXPECT_EQ(name.getLong(), c.asLong);
    }
    // A damaged number reads 0 and is reported: a decimal comma, a minus sign within the digits
    // or after them.
    code.errorSet(0);
    d.flush();
    d.close();
    const auto written = ReadBytes(dir.path() / "N.DBF");
    for (const char *damaged : {"  1,5   ", "  12-5  ", " -1-5   ", "   7.5- "}) {
        SCOPED_TRACE(damaged);
        auto b = written;
        const size_t at = Word(b, 8) + 21;
        for (size_t i = 0; i < 8; ++i)
            b[at + i] = static_cast<uint8_t>(damaged[i]);
        WriteBytes(dir.path() / "N.DBF", b);
        code.errorSet(0);
        Data4 again(code, dir.file("N"));
        Field4 m2(again, "MENGE");
        again.go(1);
        EXPECT_EQ(m2.getDouble(), 0.0);
        EXPECT_EQ(code.errorCode(), e4data);
        EXPECT_NE(code.errorText().find("MENGE"), std::string::npos);
    }
}

namespace {
// The bytes of a table of three blank records as this engine writes it (GOOD.DBF in dir).
std::vector<uint8_t> ThreeRecordTable(Code4 &code, const TempDir &dir) {
    Data4 d;
    if (d.create(code, dir.file("GOOD"), kAllTypes) != r4success)
        return {};
    for (int i = 0; i < 3; ++i)
        d.appendBlank();
    d.close();
    return ReadBytes(dir.path() / "GOOD.DBF");
}
} // namespace

namespace {
// A dBASE III table of one logical field, a record for each byte of `values`, written byte by
// byte as another dBASE program saves it (LOGIK.DBF in dir).
void WriteLogicalTable(const TempDir &dir, const std::string &values) {
    std::vector<uint8_t> b(32, 0);
    b[0] = 0x03;
    b[1] = 124; // last written 2024-05-17
    b[2] = 5;
    b[3] = 17;
    for (int i = 0; i < 4; ++i)
        b[4 + i] = static_cast<uint8_t>(values.size() >> (8 * i));
    b[8] = 32 + 32 + 1; // the header: itself, one field, its end mark
    b[10] = 1 + 1;      // a record: the deletion mark and the field
    std::vector<uint8_t> field(32, 0);
    for (size_t i = 0; i < 5; ++i)
        field[i] = static_cast<uint8_t>("AKTIV"[i]);
    field[11] = 'L';
    field[16] = 1;
    b.insert(b.end(), field.begin(), field.end());
    b.push_back(0x0D);
    for (const char v : values) {
        b.push_back(' ');
        b.push_back(static_cast<uint8_t>(v));
    }
    b.push_back(0x1A);
    WriteBytes(dir.path() / "LOGIK.DBF", b);
}
} // namespace

// A logical field of a table another program saved is true for T, t, Y and y, and false for F,
// f, N and n, for "?" (not yet set) and for a blank; read so alike by a field and by a query.
TEST(Data4, ALogicalFieldReadsTheValuesOtherProgramsWriteInEitherCase) {
    const std::string values = "TtYyFfNn? ";
    const std::string trueOnes = "TtYy";
    TempDir dir;
    WriteLogicalTable(dir, values);
    Code4 code;
    code.readOnly = true;
    Data4 d;
    ASSERT_EQ(d.open(code, dir.file("LOGIK")), r4success) << code.errorText();
    ASSERT_EQ(d.recCount(), static_cast<long>(values.size()));
    Field4 aktiv(d, "AKTIV");
    std::vector<long> trueRecords;
    for (long r = 1; r <= d.recCount(); ++r) {
        const char v = values[static_cast<size_t>(r - 1)];
        SCOPED_TRACE(std::string("\"") + v + "\"");
        ASSERT_EQ(d.go(r), r4success);
        EXPECT_EQ(aktiv.str(), std::string(1, v));
        const bool expected = trueOnes.find(v) != std::string::npos;
        EXPECT_EQ(aktiv.getTrue(), expected);
        if (expected)
            trueRecords.push_back(r);
    }
    EXPECT_EQ(trueRecords, (std::vector<long>{1, 2, 3, 4}));
    for (const bool wanted : {true, false}) {
        SCOPED_TRACE(wanted ? "query for true" : "query for false");
        Relate4 rel;
        ASSERT_EQ(rel.init(d), r4success);
        ASSERT_EQ(rel.querySet(Cond4::logical("AKTIV", wanted)), r4success);
        std::vector<long> hits;
        for (int rc = rel.top(); rc == r4success; rc = rel.skip())
            hits.push_back(d.recNo());
        EXPECT_EQ(hits, wanted ? trueRecords : (std::vector<long>{5, 6, 7, 8, 9, 10}));
    }
}

TEST(Data4, DamagedTablesAreRefusedNamingTheFile) {
    TempDir dir;
    Code4 code;
    const auto good = ThreeRecordTable(code, dir);
    ASSERT_FALSE(good.empty());
    struct Case {
        const char *what;
        std::function<void(std::vector<uint8_t> &)> damage;
    };
    const Case cases[] = {
        {"short header", [](auto &b) { b.resize(20); }},
        {"header length beyond file",
         [](auto &b) {
             b[8] = 0xFF;
             b[9] = 0xFF;
         }},
        {"header length too small",
         [](auto &b) {
             b[8] = 40;
             b[9] = 0;
         }},
        {"record length zero",
         [](auto &b) {
             b[10] = 0;
             b[11] = 0;
         }},
        {"record length below fields",
         [](auto &b) {
             b[10] = 10;
             b[11] = 0;
         }},
        {"count beyond file", [](auto &b) { b[4] = 200; }},
        {"truncated records", [](auto &b) { b.resize(b.size() - 30); }},
        {"encrypted", [](auto &b) { b[15] = 1; }},
        {"FoxPro", [](auto &b) { b[0] = 0x30; }},
        {"no fields", [](auto &b) { b[32] = 0x0D; }},
        {"zero-width field", [](auto &b) { b[32 + 16] = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto b = good;
        c.damage(b);
        WriteBytes(dir.path() / "BAD.DBF", b);
        code.errorSet(0);
        Data4 d;
        EXPECT_LT(d.open(code, dir.file("BAD")), 0);
        EXPECT_FALSE(d.isValid());
        EXPECT_NE(code.errorText().find("BAD.DBF"), std::string::npos) << code.errorText();
    }
}

// Other dBASE tools end a table right after its last record, without the end-of-file byte
// 0x1A: such a table opens with every record, and only one byte less is refused.
TEST(Data4, ATableEndingRightAfterItsLastRecordOpens) {
    TempDir dir;
    Code4 code;
    auto bytes = ThreeRecordTable(code, dir);
    ASSERT_EQ(bytes.back(), 0x1A);
    bytes.pop_back();
    WriteBytes(dir.path() / "EXACT.DBF", bytes);
    {
        Data4 d;
        ASSERT_EQ(d.open(code, dir.file("EXACT")), r4success) << code.errorText();
        EXPECT_EQ(d.recCount(), 3);
        EXPECT_EQ(d.go(3), r4success);
    }
    bytes.pop_back(); // the last record cut by one byte
    WriteBytes(dir.path() / "CUT.DBF", bytes);
    code.errorSet(0);
    Data4 cut;
    EXPECT_LT(cut.open(code, dir.file("CUT")), 0);
    EXPECT_NE(code.errorText().find("CUT.DBF"), std::string::npos) << code.errorText();
}

TEST(Data4, TableNamesAreFoundWithoutRegardToCase) {
    TempDir dir;
    Code4 code;
    {
        Data4 d;
        ASSERT_EQ(d.create(code, dir.file("OrvAnwender"), kAllTypes), r4success);
    }
    fs::rename(dir.path() / "OrvAnwender.DBF", dir.path() / "orvanwender.dbf");
    fs::rename(dir.path() / "OrvAnwender.DBT", dir.path() / "ORVANWENDER.dbt");
    Data4 d;
    EXPECT_EQ(d.open(code, dir.file("ORVANWENDER")), r4success);
    EXPECT_FALSE(d.memoFileMissing());
    EXPECT_EQ(d.alias(), "orvanwender");
    // create with safety on refuses an existing table under another case.
    Data4 e;
    EXPECT_EQ(e.create(code, dir.file("OrvAnwender"), kAllTypes), r4noCreate);
}

TEST(Data4, RecordLocksAndAppendsOfTwoOpenersExcludeEachOther) {
    TempDir dir;
    Code4 code;
    code.lockAttempts = 1;
    Data4 a, b;
    ASSERT_EQ(a.create(code, dir.file("L"), kAllTypes), r4success);
    for (int i = 0; i < 3; ++i)
        a.appendBlank();
    ASSERT_EQ(b.open(code, dir.file("L")), r4success);
    Field4 nameB(b, "NAME");

    ASSERT_EQ(a.lock(2), r4success);
    EXPECT_EQ(b.lock(2), r4locked);
    EXPECT_EQ(b.lock(3), r4success);
    b.go(2);
    nameB.assign("von B");
    EXPECT_EQ(b.flush(), r4locked); // A holds record 2
    ASSERT_EQ(a.unlock(), r4success);
    EXPECT_EQ(b.flush(), r4success);
    b.unlock();

    ASSERT_EQ(a.lockAll(), r4success);
    EXPECT_EQ(b.appendBlank(), r4locked);
    a.unlock();
    // Appends of both land one after the other; each sees the other's record.
    ASSERT_EQ(b.appendBlank(), r4success);
    ASSERT_EQ(a.appendBlank(), r4success);
    EXPECT_EQ(a.recCount(), 5);
    EXPECT_EQ(a.recNo(), 5);
    // B takes in A's record when its next walk starts.
    long walked = 0;
    for (int rc = b.top(); rc == r4success; rc = b.skip())
        ++walked;
    EXPECT_EQ(walked, 5);
    EXPECT_EQ(b.recCount(), 5);
}

// Another program's change of a record, made behind the engine's back: a reader without locks
// sees it once its view of the file has aged (a tenth of a second), or at once when it takes
// a lock or when this process writes any table.
TEST(Data4, ChangesOfOtherProgramsAreSeenWhenTheViewAgesOrALockIsTaken) {
    TempDir dir;
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.create(code, dir.file("V"), kAllTypes), r4success);
    Field4 name(d, "NAME");
    for (const char *n : {"alt1", "alt2"}) {
        d.appendBlank();
        name.assign(n);
    }
    ASSERT_EQ(d.flush(), r4success);
    const std::string file = dir.file("V.DBF");
    // the other program writes record 1's name in the file directly
    auto otherProgramWrites = [&](const char *text) {
        const std::string bytes = ReadText(file);
        const size_t header =
            static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // record 1 starts after the header with its deletion mark; NAME is its first field
        f.seekp(static_cast<std::streamoff>(header + 1));
        f.write(text, 4);
    };
    auto nameOf1 = [&] {
        d.top();
        const std::string v(name.str());
        return v.substr(0, v.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(nameOf1(), "alt1");
    otherProgramWrites("neu1");
    // within the view the record read before is served again ...
    EXPECT_EQ(nameOf1(), "alt1");
    // ... a lock drops the view
    ASSERT_EQ(d.lock(1), r4success);
    EXPECT_EQ(nameOf1(), "neu1");
    d.unlock();
    EXPECT_EQ(nameOf1(), "neu1");
    otherProgramWrites("alt1");
    EXPECT_EQ(nameOf1(), "neu1");
    // a write of this process to any table drops every view
    {
        Data4 other;
        ASSERT_EQ(other.create(code, dir.file("W"), kAllTypes), r4success);
        other.appendBlank();
    }
    EXPECT_EQ(nameOf1(), "alt1");
    otherProgramWrites("neu2");
    EXPECT_EQ(nameOf1(), "alt1");
    // and the view ages
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(nameOf1(), "neu2");
}

TEST(Data4, ReadOnlyTablesOpenButRefuseWrites) {
    TempDir dir;
    Code4 code;
    {
        Data4 d;
        ASSERT_EQ(d.create(code, dir.file("R"), kAllTypes), r4success);
        d.appendBlank();
    }
    // A file without write permission opens the same way (not testable as root).
    code.readOnly = true;
    Data4 d(code, dir.file("R"));
    ASSERT_TRUE(d.isValid());
    EXPECT_TRUE(d.isReadOnly());
    Field4 name(d, "NAME");
    EXPECT_EQ(name.assign("x"), e4readOnly);
    EXPECT_EQ(d.appendBlank(), e4readOnly);
    EXPECT_EQ(d.pack(), e4readOnly);
}

TEST(Data4, UnboundFieldsReadEmptyAndWriteNothing) {
    TempDir dir;
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.create(code, dir.file("U"), kAllTypes), r4success);
    d.appendBlank();
    code.errFieldName = false;
    code.errorSet(0);
    Field4 missing(d, "GIBTSNICHT");
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(code.errorCode(), 0);
    EXPECT_EQ(missing.str(), "");
    EXPECT_EQ(missing.getDouble(), 0.0);
    EXPECT_NE(missing.assign("x"), r4success);
    code.errFieldName = true;
    Field4 again(d, "GIBTSNICHT");
    EXPECT_EQ(code.errorCode(), e4fieldName);
    // Handles of a closed table report themselves invalid.
    Field4 name(d, "NAME");
    d.close();
    EXPECT_FALSE(name.isValid());
    EXPECT_EQ(name.str(), "");
}

TEST(Data4, AppendStartWritesItsBufferAsANewRecord) {
    TempDir dir;
    Code4 code;
    Data4 d;
    const Tag4info tags[] = {{"NAME", "NAME"}};
    ASSERT_EQ(d.create(code, dir.file("A"), kAllTypes, tags), r4success);
    d.select("NAME");
    Field4 name(d, "NAME");
    Field4memo text(d, "TEXT");
    ASSERT_EQ(d.appendBlank(), r4success);
    name.assign("zweiter");
    ASSERT_EQ(d.appendStart(), r4success); // writes the record before
    name.assign("erster");
    text.memoAssign("mit Memo");
    ASSERT_EQ(d.append(), r4success);
    EXPECT_EQ(d.recNo(), 2);
    ASSERT_EQ(d.appendStart(), r4success);
    name.assign("verworfen");
    ASSERT_EQ(d.top(), r4success); // moving away drops a record never appended
    EXPECT_EQ(d.recCount(), 2);
    EXPECT_EQ(name.str().substr(0, 6), "erster");
    EXPECT_EQ(text.memoStr(), "mit Memo");
    ASSERT_EQ(d.skip(), r4success);
    EXPECT_EQ(name.str().substr(0, 7), "zweiter");
    // The delete flag is undone by recall.
    d.deleteRec();
    EXPECT_TRUE(d.deleted());
    d.recall();
    d.flush();
    EXPECT_FALSE(d.deleted());
}

TEST(Data4, ATableOutlivingItsContextIsClosedSafely) {
    TempDir dir;
    Data4 d;
    {
        Code4 code;
        ASSERT_EQ(d.create(code, dir.file("O"), kAllTypes), r4success);
        d.appendBlank();
        Field4(d, "NAME").assign("bleibt");
    } // the context closes (and writes) its tables
    EXPECT_FALSE(d.isValid());
    EXPECT_EQ(d.close(), r4success);
    Code4 code;
    Data4 again(code, dir.file("O"));
    Field4 name(again, "NAME");
    again.top();
    EXPECT_EQ(name.str().substr(0, 6), "bleibt");
}

// A dBASE III memo file (table version 0x83) written by a tool that puts a block size into
// the header as dBASE IV does: bytes 0-3 next free block, byte 16 the version 0x03, bytes
// 20-21 the block size 512; memos are raw text ended by 1A 1A, as in every dBASE III file.
TEST(Data4, DbaseIIIMemoWithABlockSizeInItsHeaderReadsAsDbaseIII) {
    TempDir dir;
    {
        Code4 code;
        Data4 d;
        const Field4info fields[] = {{"NR", 'N', 3, 0}, {"TEXT", 'M', 10, 0}};
        ASSERT_EQ(d.create(code, dir.file("III"), fields), r4success);
        ASSERT_EQ(d.appendBlank(), r4success);
        ASSERT_EQ(d.appendBlank(), r4success);
    }
    std::vector<uint8_t> dbf = ReadBytes(dir.path() / "III.DBF");
    dbf[0] = 0x83;
    const size_t rec1 = Word(dbf, 8), recLen = Word(dbf, 10);
    const std::string p1 = "         1", p2 = "         3";
    std::copy(p1.begin(), p1.end(), dbf.begin() + static_cast<long>(rec1 + 4));
    std::copy(p2.begin(), p2.end(), dbf.begin() + static_cast<long>(rec1 + recLen + 4));
    WriteBytes(dir.path() / "III.DBF", dbf);
    std::vector<uint8_t> dbt(512, 0);
    dbt[0] = 5;     // next free block
    dbt[16] = 0x03; // version
    dbt[20] = 0x00; // block size 512
    dbt[21] = 0x02;
    const std::string first = "Erster Text\r\n" + std::string(600, 'a'); // spans blocks 1-2
    const std::string second = "Zweiter";
    for (const std::string *t : {&first, &second}) {
        dbt.insert(dbt.end(), t->begin(), t->end());
        dbt.push_back(0x1A);
        dbt.push_back(0x1A);
        dbt.resize((dbt.size() + 511) / 512 * 512, 0);
    }
    fs::remove(dir.path() / "III.DBT");
    WriteBytes(dir.path() / "III.DBT", dbt);

    Code4 code;
    Data4 d;
    ASSERT_EQ(d.open(code, dir.file("III")), r4success);
    Field4 text(d, "TEXT");
    ASSERT_EQ(d.go(1), r4success);
    EXPECT_EQ(text.memoStr(), first);
    EXPECT_EQ(text.memoStatus(), r4success);
    ASSERT_EQ(d.go(2), r4success);
    EXPECT_EQ(text.memoStr(), second);
    // A new memo is written in the same style and read back.
    ASSERT_EQ(text.memoAssign("Dritter"), r4success);
    ASSERT_EQ(d.flush(), r4success);
    d.close();
    Data4 again(code, dir.file("III"));
    Field4 text2(again, "TEXT");
    again.go(2);
    EXPECT_EQ(text2.memoStr(), "Dritter");
    again.go(1);
    EXPECT_EQ(text2.memoStr(), first);
}

TEST(Data4, AMemoCutByTheEndOfItsFileIsReportedNotShortened) {
    TempDir dir;
    {
        Code4 code;
        Data4 d;
        const Field4info fields[] = {{"TEXT", 'M', 10, 0}};
        ASSERT_EQ(d.create(code, dir.file("CUT"), fields), r4success);
        ASSERT_EQ(d.appendStart(), r4success);
        Field4(d, "TEXT").memoAssign(std::string(1500, 'm')); // blocks 1-3
        ASSERT_EQ(d.append(), r4success);
    }
    fs::resize_file(dir.path() / "CUT.DBT", 512 * 3); // the last block is lost
    Code4 code;
    std::string reported;
    code.errorHook = [&](int, const std::string &t) { reported = t; };
    Data4 d;
    ASSERT_EQ(d.open(code, dir.file("CUT")), r4success);
    Field4 text(d, "TEXT");
    ASSERT_EQ(d.go(1), r4success);
    EXPECT_EQ(text.memoStr(), "");
    EXPECT_EQ(text.memoStatus(), e4memo);
    EXPECT_NE(reported.find("beschädigt"), std::string::npos) << reported;
}

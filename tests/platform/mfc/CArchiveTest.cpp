/*
 * Pins the bytes that archiving produces and checks that reading them gives the same values back,
 * then tries the in-memory file and the owning object array by themselves. Most tests get their
 * bytes from Store or write them out by hand, then read them through a loading archive over
 * LoadFile. Comparing with literal bytes catches a layout change that writer and reader would
 * share. CTestItem serves both the object protocol and the array tests. One test needs it absent
 * from the class registry before registering it, so nothing that runs earlier in the process may
 * register it.
 */
#include <gtest/gtest.h>

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArray.h"

#include <limits>

namespace {

// The bytes are detached while the archive is still alive and without closing it, so this relies
// on each write having reached the file when f returns.
std::vector<uint8_t> Store(const std::function<void(CArchive &)> &f) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    f(ar);
    return file.Detach();
}

// Callers keep the result in a local variable declared before the archive, because the archive is
// given its address.
CMemFile LoadFile(std::vector<uint8_t> bytes) {
    return CMemFile(std::move(bytes));
}

struct StringCase {
    size_t length;
    std::vector<uint8_t> prefix;
};

TEST(CArchiveTest, StringLengthPrefixesMatchTheFrameworkLayout) {
    // The lengths sit on both sides of each change of prefix: one byte up to 254, then FF and 16
    // bits, then FF FF FF and 32 bits, low byte first. 65534 already takes the long form, since FF
    // FE FF would be the UTF-16 marker. 70000 is 0x00011170, hence 70 11 01 00.
    const StringCase cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        // A running alphabet shows a byte lost or doubled in the middle, which equal letters would
        // hide.
        for (size_t i = 0; i < c.length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        auto bytes = Store([&](CArchive &ar) { ar << CString(text); });
        // Stops here on a wrong size, as the iterators below would otherwise run past the end.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())),
                  c.prefix);
        EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(c.prefix.size()), bytes.end()), text);

        CMemFile in = LoadFile(bytes);
        CArchive ar(&in, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back.str(), text);
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
}

TEST(CArchiveTest, UmlautsAreWindows1252OnDiskAndUtf8InMemory) {
    auto bytes = Store([](CArchive &ar) { ar << CString("Größe Ä€"); });
    // The length 8 counts the bytes stored, one for each character; the same text takes 13 bytes
    // in UTF-8.
    const std::vector<uint8_t> expected = {8, 'G', 'r', 0xF6, 0xDF, 'e', ' ', 0xC4, 0x80};
    EXPECT_EQ(bytes, expected);
    CMemFile in = LoadFile(bytes);
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(ar.ReadCString().str(), "Größe Ä€");
}

TEST(CArchiveTest, Utf16TextAfterMarkerIsRead) {
    // 0xFF 0xFFFE announces UTF-16, then the character count
    const std::vector<uint8_t> bytes = {0xFF, 0xFE, 0xFF, 3, 'O', 0, 0xFC, 0, 0xAC, 0x20};
    // The count 3 means six bytes, two for each character with the low byte first: AC 20 is
    // U+20AC, the euro sign.
    CMemFile in = LoadFile(bytes);
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(ar.ReadCString().str(), "Oü€");
}

TEST(CArchiveTest, NumbersAreLittleEndian) {
    auto bytes = Store([](CArchive &ar) {
        ar << static_cast<int16_t>(-2) << static_cast<int32_t>(0x01020304) << 1.0 << static_cast<uint8_t>(7);
    });
    // The values follow each other without padding, 2 + 4 + 8 + 1 = 15 bytes; the double 1.0 ends
    // in F0 3F, its sign and exponent.
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 7};
    EXPECT_EQ(bytes, expected);
    CMemFile in = LoadFile(bytes);
    CArchive ar(&in, CArchive::load);
    int16_t s;
    int32_t i;
    double d;
    uint8_t b;
    ar >> s >> i >> d >> b;
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(b, 7);
}

// Numbers that are no finite number: each written is counted; each read is noted with the record
// being read and, where a value object tells it, the value, up to the bound; past it only
// counted, and no later value is taken for the last one noted.
TEST(CArchiveTest, NumbersThatAreNoNumberAreNotedWithTheirRecordUpToTheBound) {
    const int bound = CArchive::kMaxNoNumbersNoted;
    for (const int count : {bound, bound + 1}) {
        SCOPED_TRACE(count);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        int written = 0;
        const auto bytes = Store([&](CArchive &ar) {
            ar << 1.5;
            for (int i = 0; i < count; ++i)
                ar << (i % 2 ? nan : -std::numeric_limits<double>::infinity());
            // Read inside the callback, because the archive is gone once Store returns.
            written = ar.NoNumbersWritten();
        });
        EXPECT_EQ(written, count);
        CMemFile in = LoadFile(bytes);
        CArchive ar(&in, CArchive::load);
        double d = 0.0;
        ar >> d; // a finite number is none of them
        // Only the addresses of these two matter; they stand in for a record and a value object.
        const int record = 0, value = 0;
        {
            const CArchive::CRecordScope scope(ar, &record);
            for (int i = 0; i < count; ++i)
                ar >> d;
            // the value object of the last number read
            ar.NoNumberIsValue(&value);
        }
        EXPECT_EQ(ar.NoNumbersRead(), count);
        ASSERT_EQ(static_cast<int>(ar.NoNumbers().size()), bound);
        EXPECT_EQ(ar.NoNumbers().front().record, &record);
        // At the bound, the last number read is also the last one noted and gets the address. With
        // one more, the last read was merely counted, so the last note keeps a null value.
        EXPECT_EQ(ar.NoNumbers().back().value, count == bound ? &value : nullptr);
    }
}

TEST(CArchiveTest, TruncatedStreamsRaiseTheTypedError) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                                         // nothing
        {5, 'a', 'b'},                              // text shorter than its length
        {0xFF, 0x10},                               // 16-bit length cut off
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // 2 GB text announced in 7 bytes
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF},       // marker twice
    };
    for (const auto &bytes : damaged) {
        CMemFile in = LoadFile(bytes);
        // The path is set before reading so that the exception can be checked for the file it
        // names.
        in.SetFilePath("kaputt.ov1");
        CArchive ar(&in, CArchive::load);
        try {
            ar.ReadCString();
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.m_strFileName, "kaputt.ov1");
        }
    }
    CMemFile in = LoadFile({1, 2, 3});
    CArchive ar(&in, CArchive::load);
    double d;
    EXPECT_THROW(ar >> d, CArchiveException);
}

TEST(CArchiveTest, DirectionIsChecked) {
    CMemFile f;
    CArchive ar(&f, CArchive::store);
    int32_t i;
    EXPECT_THROW(ar >> i, CArchiveException);
}

// A small serializable class for the object protocol.
class CTestItem : public CObject {
    DECLARE_SERIAL(CTestItem)
public:
    int32_t m_n = 0;
    // Both branches must handle the same fields in the same order, or the stored bytes are read
    // into the wrong fields.
    void Serialize(CArchive &ar) override {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
};
IMPLEMENT_SERIAL(CTestItem, CObject, 0xFFFF)

TEST(CArchiveTest, ObjectsCarryTheirClassOnceThenAClassReference) {
    CTestItem a, b;
    a.m_n = 1;
    b.m_n = 2;
    auto bytes = Store([&](CArchive &ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&b);
        ar.WriteObject(nullptr);
    });
    // The first FF FF announces a new class, the second is the schema number from
    // IMPLEMENT_SERIAL, and 9 0 is the length of the name that follows.
    std::vector<uint8_t> expected = {0xFF, 0xFF, 0xFF, 0xFF, 9, 0};
    for (char c : std::string("CTestItem"))
        expected.push_back(static_cast<uint8_t>(c));
    for (uint8_t x : {1, 0, 0, 0})
        expected.push_back(x);
    // the class got index 1, the first object index 2: the second object refers to class 1
    for (uint8_t x : {0x01, 0x80, 2, 0, 0, 0, 0, 0})
        expected.push_back(x);
    // In the second object's tag, 0x8001, the high bit marks a class index; the closing 0 0 is the
    // null object.
    EXPECT_EQ(bytes, expected);

    CMemFile in = LoadFile(bytes);
    CArchive ar(&in, CArchive::load);
    // Naming the class in the call makes it known to the reader, so this works without registering
    // it.
    auto ra = ar.ReadObjectAs<CTestItem>();
    auto rb = ar.ReadObjectAs<CTestItem>();
    auto rn = ar.ReadObjectAs<CTestItem>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->m_n, 1);
    EXPECT_EQ(rb->m_n, 2);
    EXPECT_FALSE(rn);
}

TEST(CArchiveTest, ObjectsOfAnUnrequestedClassNeedTheirClassRegistered) {
    CTestItem a;
    a.m_n = 5;
    auto bytes = Store([&](CArchive &ar) { ar.WriteObject(&a); });
    {
        // asked for as any object: only the registry knows the class
        CMemFile in = LoadFile(bytes);
        CArchive ar(&in, CArchive::load);
        // Were the class registered already, the read below would succeed and prove nothing.
        ASSERT_EQ(CRuntimeClass::FromName("CTestItem"), nullptr);
        EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException);
    }
    // Registering the same class twice must do no harm.
    CRuntimeClass::Register(RUNTIME_CLASS(CTestItem));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestItem));
    CMemFile in = LoadFile(bytes);
    CArchive ar(&in, CArchive::load);
    // ReadObject hands over a raw pointer, which the caller has to own.
    std::unique_ptr<CObject> p(ar.ReadObject(nullptr));
    ASSERT_TRUE(p && p->IsKindOf(RUNTIME_CLASS(CTestItem)));
    EXPECT_EQ(static_cast<CTestItem *>(p.get())->m_n, 5);
}

TEST(CArchiveTest, UnknownClassesAndBadIndicesAreRefused) {
    std::vector<uint8_t> unknown = {0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 'C', 'X', 'Y'};
    CMemFile f1 = LoadFile(unknown);
    CArchive a1(&f1, CArchive::load);
    EXPECT_THROW(a1.ReadObject(nullptr), CArchiveException);

    // This is the tag 0x8005, a reference to class 5 in an archive that has not read a class yet.
    std::vector<uint8_t> badIndex = {0x05, 0x80};
    CMemFile f2 = LoadFile(badIndex);
    CArchive a2(&f2, CArchive::load);
    EXPECT_THROW(a2.ReadObject(nullptr), CArchiveException);
}

// The in-memory file under every snapshot and undo copy: appends, overwrites inside and across
// its end after a seek, and the bytes it hands over.
TEST(CMemFileTest, WritesAppendOverwriteAndExtend) {
    CMemFile f;
    const uint8_t a[] = {1, 2, 3, 4, 5};
    f.Write(a, sizeof a);
    // An empty write must change neither the data nor the position, or the next write would land
    // elsewhere.
    f.Write(a, 0);
    f.Write(a + 1, 2);
    EXPECT_EQ(f.Data(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 2, 3}));
    f.SeekTo(1);
    const uint8_t b[] = {9, 8};
    f.Write(b, sizeof b);
    EXPECT_EQ(f.GetPosition(), 3u);
    EXPECT_EQ(f.Data(), (std::vector<uint8_t>{1, 9, 8, 4, 5, 2, 3}));
    // Position 6 is the last of seven bytes: the 9 overwrites it and the 8 extends the file to
    // eight.
    f.SeekTo(6);
    f.Write(b, sizeof b);
    EXPECT_EQ(f.Data(), (std::vector<uint8_t>{1, 9, 8, 4, 5, 2, 9, 8}));
    f.Write(a, 1);
    EXPECT_EQ(f.Detach(), (std::vector<uint8_t>{1, 9, 8, 4, 5, 2, 9, 8, 1}));
    EXPECT_EQ(f.GetPosition(), 0u);
}

TEST(CTypedObArrayTest, DeleteRangeClampsAndDeleteAllEmpties) {
    CTypedObArray<CTestItem> items;
    for (int i = 0; i < 5; ++i) {
        auto p = std::make_unique<CTestItem>();
        p->m_n = i;
        items.Add(std::move(p));
    }
    // The second argument is a count, so items 1 and 2 go and 0, 3, 4 remain.
    items.DeleteRange(1, 2);
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items[1]->m_n, 3);
    // Far more than exist are asked for; only the 4 at index 2 goes.
    items.DeleteRange(2, 99);
    EXPECT_EQ(items.GetSize(), 2);
    // The range covers -1 and 0, so just the item at index 0 is deleted and the 3 moves to the
    // front.
    items.DeleteRange(-1, 2); // a range starting before 0 deletes only what exists
    EXPECT_EQ(items.GetSize(), 1);
    EXPECT_EQ(items[0]->m_n, 3);
    EXPECT_THROW(items[5], CInvalidArgException);
    DeleteAllObjects(items);
    EXPECT_TRUE(items.IsEmpty());
}

} // namespace

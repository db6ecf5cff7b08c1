#include <gtest/gtest.h>

#include <cstring>

#include "platform/dib/CDib.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "platform/ui/UiHooks.h"

namespace {

void Put16(std::vector<uint8_t> &b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file written by hand: header fields, colour table and rows as the format lays
// them out (rows padded to 4 bytes).
std::vector<uint8_t> MakeBmp(int width, int height, int bits, uint32_t colours, uint32_t sizeImage,
                             uint8_t seed = 1) {
    uint32_t rowBytes = 4 * ((static_cast<uint32_t>(bits * width) + 31) / 32);
    uint32_t image = rowBytes * static_cast<uint32_t>(height < 0 ? -height : height);
    uint32_t table = 4 * colours;
    std::vector<uint8_t> b(14 + 40 + table + image);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, 54 + table);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint16_t>(bits));
    Put32(b, 34, sizeImage);
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    Put32(b, 46, bits <= 8 ? colours : 0);
    for (size_t i = 54; i < b.size(); ++i)
        b[i] = static_cast<uint8_t>(i * 7 + seed);
    return b;
}

struct Outcome {
    bool ok;
    std::vector<CString> boxes;
};

Outcome ReadBytes(const std::vector<uint8_t> &bytes, CDib &dib) {
    CRecordingUiHooks ui;
    CScopedUiHooks scope(&ui);
    CMemFile file(bytes);
    Outcome o{dib.Read(file), {}};
    for (auto &box : ui.boxes)
        o.boxes.push_back(box.text);
    return o;
}

} // namespace

TEST(CDibTest, RoundTripsIndexedAndTrueColourBitmapsByteForByte) {
    struct Case {
        int w, h, bits;
        uint32_t colours;
    };
    for (Case c : {Case{5, 3, 8, 4}, Case{10, 3, 4, 16}, Case{17, 2, 1, 2}, Case{3, 4, 24, 0},
                   Case{6, -2, 32, 0}, Case{7, 2, 16, 0}}) {
        SCOPED_TRACE(c.bits);
        uint32_t rowBytes = 4 * ((static_cast<uint32_t>(c.bits * c.w) + 31) / 32);
        std::vector<uint8_t> bytes =
            MakeBmp(c.w, c.h, c.bits, c.colours, rowBytes * static_cast<uint32_t>(std::abs(c.h)));
        CDib dib;
        ASSERT_TRUE(ReadBytes(bytes, dib).ok);
        EXPECT_EQ(dib.GetColorCount(), static_cast<int>(c.colours));
        EXPECT_EQ(dib.GetPalette().size(), c.colours);
        CMemFile out;
        ASSERT_TRUE(dib.Write(out));
        EXPECT_EQ(out.Data(), bytes);
    }
}

TEST(CDibTest, SizesAndPaletteFollowTheHeader) {
    // a 4-bit bitmap 10 wide and 3 high without a stated image size: 40 bits a row, padded
    // to two words (8 bytes); rounding the words down would give 12 bytes and leave the last
    // row unread
    std::vector<uint8_t> bytes = MakeBmp(10, 3, 4, 16, 0);
    CDib dib;
    ASSERT_TRUE(ReadBytes(bytes, dib).ok);
    EXPECT_EQ(dib.GetImageSize(), 24u);
    EXPECT_EQ(dib.GetWidth(), 10);
    EXPECT_EQ(dib.GetHeight(), 3);
    // the palette takes red, green and blue from entries stored blue, green, red, reserved
    const uint8_t *c = dib.GetColorTable();
    EXPECT_EQ(dib.GetPalette()[1], static_cast<uint32_t>(c[6] | (c[5] << 8) | (c[4] << 16)));
    // a 24-bit bitmap has no colour table and so no palette
    CDib rgb;
    ASSERT_TRUE(ReadBytes(MakeBmp(3, 2, 24, 0, 0), rgb).ok);
    EXPECT_EQ(rgb.GetColorCount(), 0);
    EXPECT_TRUE(rgb.GetPalette().empty());
}

TEST(CDibTest, DamagedFilesAreRefusedAndLeaveTheObjectEmpty) {
    const std::vector<uint8_t> good = MakeBmp(5, 3, 8, 4, 0);
    auto with = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        const char *message;
    };
    std::vector<Case> cases = {
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 10), "read error 1"},
        {"other letters", with([](auto &b) { b[0] = 'P'; }), "Invalid bitmap file"},
        {"offset beyond the file", with([](auto &b) { Put32(b, 10, 0x7FFFFFF0u); }), "Invalid bitmap file"},
        {"offset inside the file header", with([](auto &b) { Put32(b, 10, 20); }), "Invalid bitmap file"},
        {"bits cut off", std::vector<uint8_t>(good.begin(), good.end() - 3), "Invalid bitmap file"},
        {"huge width", with([](auto &b) { Put32(b, 18, 0x7FFFFFFFu); }), "Invalid bitmap file"},
        {"huge height", with([](auto &b) { Put32(b, 22, 0x80000000u); }), "Invalid bitmap file"},
        {"stated image size beyond the file", with([](auto &b) { Put32(b, 34, 0xFFFFFFF0u); }),
         "Invalid bitmap file"},
        {"stated image size below the rows", with([](auto &b) { Put32(b, 34, 4); }), "Invalid bitmap file"},
        {"colour count beyond the table", with([](auto &b) { Put32(b, 46, 200); }), "Invalid bitmap file"},
        {"colour count beyond the bits", with([](auto &b) { Put32(b, 46, 0x40000000u); }),
         "Invalid bitmap file"},
        {"bit count 7", with([](auto &b) { Put16(b, 28, 7); }), "Invalid bitmap file"},
        {"compressed", with([](auto &b) { Put32(b, 30, 1); }), "Invalid bitmap file"},
        {"other header size", with([](auto &b) { Put32(b, 14, 12); }), "Invalid bitmap file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        ASSERT_TRUE(ReadBytes(good, dib).ok); // a failed read empties what was there
        Outcome o = ReadBytes(c.bytes, dib);
        EXPECT_FALSE(o.ok);
        EXPECT_TRUE(dib.IsEmpty());
        EXPECT_EQ(dib.GetImageSize(), 0u);
        ASSERT_EQ(o.boxes.size(), 1u);
        EXPECT_EQ(o.boxes[0], c.message);
    }
}

TEST(CDibTest, PackedBitmapsAreCheckedAgainstTheirBlock) {
    std::vector<uint8_t> file = MakeBmp(5, 3, 8, 4, 0);
    std::vector<uint8_t> packed(file.begin() + 14, file.end());
    CDib dib;
    ASSERT_TRUE(dib.AttachPackedDib(packed.data(), packed.size(), false));
    EXPECT_EQ(dib.GetBits(), packed.data() + 40 + 16); // not owned: the bits stay in the block
    ASSERT_TRUE(dib.AttachPackedDib(packed.data(), packed.size(), true));
    EXPECT_NE(dib.GetBits(), packed.data() + 40 + 16);
    EXPECT_EQ(std::memcmp(dib.GetBits(), packed.data() + 56, dib.GetImageSize()), 0);
    EXPECT_FALSE(dib.AttachPackedDib(packed.data(), packed.size() - 1, false));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_FALSE(dib.AttachPackedDib(packed.data(), 39, false));
}

TEST(CDibTest, SerializeReadsAndWritesThroughTheArchivesFile) {
    std::vector<uint8_t> bytes = MakeBmp(4, 4, 8, 3, 0, 9);
    CMemFile in(bytes);
    CArchive load(&in, CArchive::load);
    CDib dib;
    dib.Serialize(load);
    ASSERT_FALSE(dib.IsEmpty());
    CMemFile out;
    CArchive store(&out, CArchive::store);
    dib.Serialize(store);
    EXPECT_EQ(out.Data(), bytes);
}

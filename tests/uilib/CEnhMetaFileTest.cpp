// Pictures of the picture table: enhanced metafiles drawn through their SVG form; a damaged
// metafile draws nothing.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "support/QtTestApp.h"
#include "support/ShippedData.h"
#include "uilib/CEnhMetaFile.h"
#include "uilib/COrvPage.h"
#include "values/COrvPictTable.h"
#include "values/DbTestFolder.h"

namespace {

// A metafile written record by record as the format describes it (independent of the
// writer the build uses): a 100 x 100 picture with a red rectangle from 20 to 80.
class EmfBytes {
public:
    using RecordWords = std::pair<uint32_t, std::vector<int64_t>>;
    explicit EmfBytes(const std::vector<RecordWords> &more = {}) {
        // header: bounds, frame (1/100 mm), signature, version, sizes filled in by Finish
        Record(1,
               {0, 0, 99, 99, 0, 0, 2646, 2646, 0x464D4520, 0x10000, 0, 0, 3, 0, 0, 0, 1024, 768, 271, 203});
        Record(38, {2, 0, 1, 0, 0x000000FF}); // CREATEPEN 2: solid, 1 wide, red
        Record(37, {2});                      // SELECTOBJECT
        Record(39, {1, 0, 0x000000FF, 0});    // CREATEBRUSHINDIRECT 1: solid red
        Record(37, {1});                      // SELECTOBJECT
        Record(43, {20, 20, 80, 80});         // RECTANGLE
        for (const auto &[type, words] : more)
            Record(type, words);
        Record(14, {0, 16, 20}); // EOF
        Finish();
    }
    std::string bytes;

private:
    void Record(uint32_t type, const std::vector<int64_t> &words) {
        Put(type);
        Put(static_cast<uint32_t>(8 + 4 * words.size()));
        for (int64_t w : words)
            Put(static_cast<uint32_t>(w));
        ++m_records;
    }
    void Put(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void Finish() {
        auto set = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        set(48, static_cast<uint32_t>(bytes.size())); // nBytes
        set(52, m_records);                           // nRecords
    }
    uint32_t m_records = 0;
};

// The picture played into a white 200 x 200 image through the drawing facade.
QImage Played(const CEnhMetaFile &picture) {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    picture.Play(dc, CRect(0, 0, 200, 200));
    painter.end();
    return image;
}

// The pictures of the picture table that the input pages draw.
constexpr long kPagePictures[] = {10, 11, 20, 21, 30, 31, 40, 50, 51, 52, 53, 54, 60, 61, 62, 63, 64, 70, 71};

bool AllWhite(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

class CEnhMetaFileTest : public testing::Test {
protected:
    CEnhMetaFileTest() {
        orvtest::EnsureQtApp();
        CEnhMetaFile::ClearCache();
    }
    ~CEnhMetaFileTest() override { CEnhMetaFile::ClearCache(); }
};

} // namespace

TEST_F(CEnhMetaFileTest, AMetafileIsDrawnIntoTheRectangle) {
    const EmfBytes emf;
    ASSERT_TRUE(CEnhMetaFile::IsWellFormed(emf.bytes));
    CEnhMetaFile picture(emf.bytes);
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.GetSize(), QSize(100, 100));
    const QImage image = Played(picture);
    // the rectangle lies from 40 to 160 in the 200 x 200 image
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(45, 155), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(180, 100), qRgb(255, 255, 255));
    // a wide rectangle keeps the picture's proportions, centred
    QImage wide(400, 200, QImage::Format_ARGB32);
    wide.fill(Qt::white);
    QPainter painter(&wide);
    CDC dc(&painter);
    picture.Play(dc, CRect(0, 0, 400, 200));
    painter.end();
    EXPECT_EQ(wide.pixel(200, 100), qRgb(255, 0, 0));
    EXPECT_EQ(wide.pixel(120, 100), qRgb(255, 255, 255)); // stretched it would be red here
}

TEST_F(CEnhMetaFileTest, ADamagedMetafileDrawsNothing) {
    const std::string good = EmfBytes().bytes;
    auto patched = [&](size_t at, uint32_t v) {
        std::string s = good;
        for (int i = 0; i < 4; ++i)
            s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string lastRecordShort = good.substr(0, good.size() - 4);
    const struct {
        const char *what;
        std::string bytes;
    } kDamaged[] = {
        {"empty", ""},
        {"cut inside the header", good.substr(0, 60)},
        {"cut after the header", good.substr(0, 88)},
        {"cut before the end record", good.substr(0, good.size() - 20)},
        {"cut inside the end record", lastRecordShort},
        {"size beyond the bytes", patched(48, static_cast<uint32_t>(good.size() + 4))},
        {"no signature", patched(40, 0x12345678)},
        {"a record of size 0", patched(88 + 4, 0)},
        {"a record size not in steps of 4", patched(88 + 4, 30)},
        {"a record running past the end", patched(88 + 4, 0x7FFFFFF0)},
        {"not a metafile", std::string("BM") + std::string(200, '\x7F')},
    };
    for (const auto &d : kDamaged) {
        SCOPED_TRACE(d.what);
        EXPECT_FALSE(CEnhMetaFile::IsWellFormed(d.bytes));
        const CEnhMetaFile picture(d.bytes);
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_TRUE(AllWhite(Played(picture)));
    }
    // the good one beside them does draw
    EXPECT_FALSE(AllWhite(Played(CEnhMetaFile(good))));
}

TEST_F(CEnhMetaFileTest, TextGivenAsGlyphNumbersIsDrawnAsCharacters) {
    // EXTTEXTOUTW: bounds, graphics mode, scales 1.0; the text record: reference point, two
    // characters at 76, the glyph-number option, its rectangle, the spacing at 80; "AB"; spacing
    const auto text = [](int64_t options) {
        return EmfBytes::RecordWords{84, {0,  0,       0, 0, 1, 0x3F800000, 0x3F800000, 10,         50, 2,
                                          76, options, 0, 0, 0, 0,          80,         0x00420041, 10, 10}};
    };
    for (int64_t options : {0x00, 0x10}) {
        SCOPED_TRACE(options);
        const EmfBytes emf({text(options)});
        ASSERT_TRUE(CEnhMetaFile::IsWellFormed(emf.bytes));
        const CEnhMetaFile picture(emf.bytes);
        ASSERT_FALSE(picture.IsEmpty());
        // the converter does not look the glyphs up in a font file (fontconfig, shared with Qt)
        EXPECT_TRUE(picture.GetSvg().contains("AB"));
    }
    // a text record too short for its kind is refused before the converter reads past it
    const EmfBytes shortText({{84, {0, 0, 0, 0}}});
    EXPECT_FALSE(CEnhMetaFile::IsWellFormed(shortText.bytes));
    EXPECT_TRUE(CEnhMetaFile(shortText.bytes).IsEmpty());
}

TEST_F(CEnhMetaFileTest, PicturesOfTheTableAreConvertedOnceAndFollowTheTable) {
    orvtest::DbTestFolder folder;
    theDatenbank.OpenAll();
    COrvPictTable &table = *theDatenbank.ORVPICT;
    const EmfBytes emf;
    table.Data().appendBlank();
    table.PICID.assignLong(77);
    ASSERT_EQ(table.PICTURE.memoAssign(emf.bytes), 0);
    table.Data().appendBlank();
    table.PICID.assignLong(78);
    ASSERT_EQ(table.PICTURE.memoAssign(emf.bytes.substr(0, 100)), 0); // damaged
    ASSERT_EQ(table.Data().flush(), 0);

    const int before = CEnhMetaFile::ConversionCount();
    const auto first = CEnhMetaFile::FromPictureTable(77);
    EXPECT_FALSE(first->IsEmpty());
    EXPECT_EQ(CEnhMetaFile::FromPictureTable(77), first); // the same converted picture
    EXPECT_EQ(CEnhMetaFile::ConversionCount(), before + 1);
    EXPECT_TRUE(CEnhMetaFile::FromPictureTable(78)->IsEmpty());
    EXPECT_TRUE(CEnhMetaFile::FromPictureTable(79)->IsEmpty()); // no such picture
    EXPECT_EQ(CEnhMetaFile::ConversionCount(), before + 1);     // damaged bytes are not converted

    // other bytes under the number are converted anew
    table.Data().go(2);
    ASSERT_EQ(table.PICTURE.memoAssign(emf.bytes), 0);
    ASSERT_EQ(table.Data().flush(), 0);
    EXPECT_FALSE(CEnhMetaFile::FromPictureTable(78)->IsEmpty());

    // a page plays a picture into the rectangle of its control, a damaged one not at all
    orvui::COrvDialog page(0, nullptr, nullptr, 0);
    page.resize(300, 200);
    auto *frame = new QWidget(&page);
    SetDlgCtrlID(frame, 1641);
    frame->setGeometry(150, 50, 100, 100);
    auto *other = new QWidget(&page);
    SetDlgCtrlID(other, 1642);
    other->setGeometry(10, 50, 100, 100);
    page.SetPicture(1641, 77);
    page.SetPicture(1642, 79);
    EXPECT_EQ(page.GetPicture(1641), 77);
    const QImage shot = page.grab().toImage();
    EXPECT_EQ(shot.pixel(200, 100), qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(160, 60), qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(60, 100), qRgb(255, 0, 0));
    theDatenbank.CloseAll();
}

TEST_F(CEnhMetaFileTest, TheShippedTableHoldsEveryPictureThePagesDraw) {
    orvtest::ShippedDataFolder folder;
    theDatenbank.OpenAll();
    for (long number : kPagePictures) {
        SCOPED_TRACE(number);
        const auto picture = CEnhMetaFile::FromPictureTable(number);
        ASSERT_FALSE(picture->IsEmpty());
        EXPECT_EQ(picture->GetSize(), QSize(400, 300));
        EXPECT_FALSE(AllWhite(Played(*picture)));
    }
    // the basic data's picture, kept to be looked at
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CEnhMetaFile::FromPictureTable(40)->Play(painter, QRectF(0, 0, 400, 300));
    painter.end();
    image.save(QString::fromStdString((orvtest::ArtifactDir() / "picture_40.png").string()));
    theDatenbank.CloseAll();
}

// The converter writes the picture's coordinates with the C library's number functions: a
// German number locale in the process, set by whoever, changes nothing of what the pages draw.
TEST_F(CEnhMetaFileTest, ThePagesPicturesAreTheSameUnderAGermanNumberLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    std::setlocale(LC_NUMERIC, saved.c_str());
    orvtest::ShippedDataFolder folder;
    theDatenbank.OpenAll();
    const QRectF frame(0, 0, 240, 180);
    for (long number : kPagePictures) {
        SCOPED_TRACE(number);
        std::setlocale(LC_NUMERIC, "C");
        CEnhMetaFile::ClearCache();
        const auto inC = CEnhMetaFile::FromPictureTable(number);
        const QImage imageInC = Played(*inC);
        const auto captionsInC = inC->PlaceCaptions(frame);

        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        CEnhMetaFile::ClearCache();
        const auto german = CEnhMetaFile::FromPictureTable(number);
        const QImage image = Played(*german);
        const auto captions = german->PlaceCaptions(frame);
        std::setlocale(LC_NUMERIC, saved.c_str());

        ASSERT_FALSE(german->IsEmpty());
        EXPECT_EQ(german->GetSize(), QSize(400, 300));
        EXPECT_EQ(german->GetSvg(), inC->GetSvg());
        EXPECT_TRUE(image == imageInC);
        ASSERT_EQ(captions.size(), captionsInC.size());
        for (size_t i = 0; i < captions.size(); ++i) {
            EXPECT_EQ(captions[i].text, captionsInC[i].text);
            EXPECT_EQ(captions[i].pixelSize, captionsInC[i].pixelSize);
            EXPECT_EQ(captions[i].box, captionsInC[i].box);
        }
    }
    theDatenbank.CloseAll();
}

TEST_F(CEnhMetaFileTest, AtItsOwnSizeADrawingKeepsItsCaptionsWhereAndAsLargeAsTheyWereDrawn) {
    // the heat generator's drawing: captions of 13 units, one of them set from its right end
    orvtest::ShippedDataFolder folder;
    theDatenbank.OpenAll();
    const auto picture = CEnhMetaFile::FromPictureTable(10);
    ASSERT_FALSE(picture->IsEmpty());
    const std::vector<CEnhMetaFile::PlacedCaption> captions = picture->PlaceCaptions(QRectF(0, 0, 400, 300));
    ASSERT_EQ(captions.size(), 6u);
    const struct {
        const char *text;
        double x; // where the drawing sets it: its left end, or for "Schornstein" its right end
        double baseline;
    } kDrawn[] = {{"Feuerstätte", 86, 292}, {"Verbindungsstück", 150, 100}, {"Abgas", 196, 140},
                  {"Schornstein", 294, 40}, {"Verbrennungsluft", 24, 210},  {"aus dem Raum", 24, 224}};
    for (size_t i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(kDrawn[i].text);
        const auto &c = captions[i];
        EXPECT_EQ(c.text, QString::fromUtf8(kDrawn[i].text));
        EXPECT_EQ(c.pixelSize, 13);
        const double x = i == 3 ? c.box.right() : c.box.left();
        EXPECT_NEAR(x, kDrawn[i].x * 400.0 / 399.0, 1.0);  // the converter spans 399 units
        EXPECT_GT(c.box.bottom(), kDrawn[i].baseline - 1); // the baseline lies inside the box
        EXPECT_LT(c.box.top(), kDrawn[i].baseline - 8);
        EXPECT_LT(c.box.bottom() - kDrawn[i].baseline, 5);
    }
    theDatenbank.CloseAll();
}

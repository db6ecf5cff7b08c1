#include "uilib/CEnhMetaFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <map>

#include "platform/qt/CDC.h"
#include "values/CDatenbank.h"
#include "values/COrvPictTable.h"

#include <emf2svg.h>
#include <uemf_safe.h>

namespace {

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrEof = 14;
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr size_t kHeaderSize = 88;             // the header record without its extensions

constexpr uint32_t kEmrExtTextOutA = 83;
constexpr uint32_t kEmrExtTextOutW = 84;
constexpr uint32_t kEmrSmallTextOut = 108;
constexpr uint32_t kEtoGlyphIndex = 0x10;

// The converter prints the picture's coordinates with the C library's number functions: on
// this thread they write "." while it runs, whatever locale the process has.
class CConverterNumbers {
public:
    CConverterNumbers() : m_prev(Locale() ? uselocale(Locale()) : static_cast<locale_t>(nullptr)) {}
    ~CConverterNumbers() {
        if (m_prev)
            uselocale(m_prev);
    }
    CConverterNumbers(const CConverterNumbers &) = delete;
    CConverterNumbers &operator=(const CConverterNumbers &) = delete;

private:
    static locale_t Locale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t m_prev;
};

uint32_t ReadU32(std::string_view s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

// Texts given as glyph numbers of a font file would make the converter look the font up
// through fontconfig and then shut fontconfig down under the feet of Qt, which uses it too:
// they are drawn as the characters of their numbers instead. The records are whole (checked
// before).
void DropGlyphIndexTexts(std::string &emf) {
    const size_t total = ReadU32(emf, 48);
    for (size_t pos = 0; pos + 8 <= total;) {
        const uint32_t kind = ReadU32(emf, pos);
        const size_t size = ReadU32(emf, pos + 4);
        size_t options = 0; // offset of the options in the record, 0: none
        if (kind == kEmrExtTextOutA || kind == kEmrExtTextOutW)
            options = 52;
        else if (kind == kEmrSmallTextOut)
            options = 20;
        if (options != 0 && options + 4 <= size)
            emf[pos + options] =
                static_cast<char>(static_cast<unsigned char>(emf[pos + options]) & ~kEtoGlyphIndex);
        pos += size;
    }
}

struct CachedPicture {
    std::string bytes;
    std::shared_ptr<const CEnhMetaFile> picture;
};

std::map<long, CachedPicture> &Cache() {
    static std::map<long, CachedPicture> cache;
    return cache;
}

int g_Conversions = 0;

// The narrowest line of a picture drawn smaller than its size, in pixels: wide enough that a
// smoothed line covers at least three quarters of some pixel, so a black line stays black.
constexpr double kMinLinePixels = 1.5;

// The part of r that the picture fills with its proportions, centred.
QRectF Fitted(const QRectF &r, QSize size) {
    if (size.isEmpty() || r.isEmpty())
        return r;
    const double scale = std::min(r.width() / size.width(), r.height() / size.height());
    const QSizeF s(size.width() * scale, size.height() * scale);
    return QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
}

// The offset of a "translate(x, y)" transform (an empty transform: none); false for any
// other kind of transform.
bool TranslationOf(QStringView transform, QPointF &offset) {
    offset = QPointF();
    if (transform.trimmed().isEmpty())
        return true;
    static const QRegularExpression translate(
        QStringLiteral(R"(^\s*translate\(\s*([-+0-9.eE]+)\s*(?:[, ]\s*([-+0-9.eE]+))?\s*\)\s*$)"));
    const QRegularExpressionMatch m = translate.match(transform.toString());
    if (!m.hasMatch())
        return false;
    bool okX = false, okY = true;
    const double x = m.captured(1).toDouble(&okX);
    const double y = m.capturedLength(2) > 0 ? m.captured(2).toDouble(&okY) : 0.0;
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        return false;
    offset = QPointF(x, y);
    return true;
}

// Every stroke narrower than minWidth made minWidth wide.
QByteArray WidenedStrokes(const QByteArray &svg, double minWidth) {
    static const QRegularExpression width(QStringLiteral(R"re(\bstroke-width="([^"]*)")re"));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (auto it = width.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const double w = m.captured(1).toDouble(&ok);
        out += QStringView(text).mid(done, m.capturedStart(0) - done);
        if (ok && w < minWidth)
            out += QStringLiteral("stroke-width=\"%1\"").arg(minWidth, 0, 'f', 4);
        else
            out += m.captured(0);
        done = m.capturedEnd(0);
    }
    out += QStringView(text).mid(done);
    return out.toUtf8();
}

} // namespace

// Splits the converted drawing into its lines (the SVG without its text elements) and its
// captions; false when the SVG is not plain enough to do so (unreadable XML, a transform other
// than a translation around a text).
bool CEnhMetaFile::SplitCaptions() {
    QXmlStreamReader in(m_Svg);
    QByteArray lines;
    QXmlStreamWriter out(&lines);
    std::vector<QPointF> offsets{QPointF()};
    std::vector<Caption> captions;
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType token = in.readNext();
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes a = in.attributes();
            QPointF offset;
            if (!TranslationOf(a.value(QStringLiteral("transform")), offset))
                return false;
            offset += offsets.back();
            if (in.name() == QStringLiteral("text")) {
                Caption c;
                c.at = offset + QPointF(a.value(QStringLiteral("x")).toDouble(),
                                        a.value(QStringLiteral("y")).toDouble());
                const QStringView anchor = a.value(QStringLiteral("text-anchor"));
                c.anchor = anchor == QStringLiteral("middle") ? 0 : anchor == QStringLiteral("end") ? 1 : -1;
                c.size = a.value(QStringLiteral("font-size")).toDouble();
                c.bold = a.value(QStringLiteral("font-weight")).toInt() >= 600;
                c.family = a.value(QStringLiteral("font-family")).toString();
                c.colour = QColor(a.value(QStringLiteral("fill")).toString());
                if (!c.colour.isValid())
                    c.colour = Qt::black;
                c.text = in.readElementText(QXmlStreamReader::IncludeChildElements);
                if (in.hasError())
                    break;
                if (!c.text.trimmed().isEmpty() && std::isfinite(c.at.x()) && std::isfinite(c.at.y()) &&
                    c.size > 0 && c.size < 10000)
                    captions.push_back(std::move(c));
                continue;
            }
            offsets.push_back(offset);
        } else if (token == QXmlStreamReader::EndElement) {
            offsets.pop_back();
            if (offsets.empty())
                return false;
        }
        out.writeCurrentToken(in);
    }
    if (in.hasError())
        return false;
    m_Lines = lines;
    m_Captions = std::move(captions);
    return true;
}

CEnhMetaFile::CEnhMetaFile(std::string_view emf) {
    if (!IsWellFormed(emf))
        return;
    ++g_Conversions;
    // the converter takes a writable buffer; it reads only what the header's size allows
    std::string buffer(emf);
    DropGlyphIndexTexts(buffer);
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    char *svg = nullptr;
    size_t length = 0;
    int converted = 0;
    {
        const CConverterNumbers numbers;
        converted = emf2svg(buffer.data(), buffer.size(), &svg, &length, &options);
    }
    const QByteArray text = svg ? QByteArray(svg, static_cast<qsizetype>(length)) : QByteArray();
    std::free(svg);
    if (converted != 1 || text.isEmpty())
        return;
    auto renderer = std::make_unique<QSvgRenderer>(text);
    if (!renderer->isValid() || renderer->defaultSize().isEmpty())
        return;
    m_Svg = text;
    // the header's bounds count both edges; the converter's extent leaves out the last one
    const auto extent = [&](size_t low, size_t high) {
        const int64_t e = int64_t{static_cast<int32_t>(ReadU32(emf, high))} -
                          int64_t{static_cast<int32_t>(ReadU32(emf, low))} + 1;
        return e > 0 && e <= 100000 ? static_cast<int>(e) : 0;
    };
    m_Size = QSize(extent(8, 16), extent(12, 20));
    if (m_Size.isEmpty())
        m_Size = renderer->defaultSize();
    m_pSvg = std::move(renderer);
    if (!SplitCaptions()) {
        m_Lines = m_Svg;
        m_Captions.clear();
    }
}

CEnhMetaFile::~CEnhMetaFile() = default;

bool CEnhMetaFile::IsWellFormed(std::string_view emf) {
    if (emf.size() < kHeaderSize || ReadU32(emf, 0) != kEmrHeader || ReadU32(emf, 40) != kEmfSignature)
        return false;
    const size_t total = ReadU32(emf, 48);
    if (total > emf.size() || total < kHeaderSize || ReadU32(emf, 4) < kHeaderSize)
        return false;
    // the records in a buffer of their own, aligned as the record checks read them
    const std::string records(emf.substr(0, total));
    size_t pos = 0;
    uint32_t kind = 0;
    while (pos < total) {
        if (total - pos < 8)
            return false;
        kind = ReadU32(emf, pos);
        const size_t size = ReadU32(emf, pos + 4);
        if (size < 8 || size % 4 != 0 || size > total - pos)
            return false;
        // each record as large as its kind needs, its counts and offsets inside it
        if (!U_emf_record_safe(records.data() + pos))
            return false;
        pos += size;
    }
    return kind == kEmrEof;
}

QSvgRenderer &CEnhMetaFile::Lines(double scale) const {
    // the renderers by the scale in hundredths, made when first asked for
    const int key = scale >= 1 || !std::isfinite(scale) ? 100 : std::max(1, static_cast<int>(scale * 100));
    std::unique_ptr<QSvgRenderer> &lines = m_LinesByScale[key];
    if (!lines) {
        if (m_LinesByScale.size() > 16) {
            m_LinesByScale.clear();
            return Lines(scale);
        }
        lines = std::make_unique<QSvgRenderer>(
            key >= 100 ? m_Lines : WidenedStrokes(m_Lines, kMinLinePixels * 100.0 / key));
    }
    return *lines;
}

std::vector<CEnhMetaFile::PlacedCaption> CEnhMetaFile::Place(const QRectF &fitted,
                                                             std::vector<const Caption *> *of) const {
    std::vector<PlacedCaption> placed;
    const QRectF view = m_pSvg ? m_pSvg->viewBoxF() : QRectF();
    if (view.isEmpty() || fitted.isEmpty())
        return placed;
    const double sx = fitted.width() / view.width(), sy = fitted.height() / view.height();
    for (const Caption &c : m_Captions) {
        QFont font(c.family);
        font.setStyleHint(QFont::SansSerif);
        font.setBold(c.bold);
        int pixels = std::max(kMinCaptionPixels, static_cast<int>(std::lround(c.size * sy)));
        font.setPixelSize(pixels);
        double width = QFontMetricsF(font).horizontalAdvance(c.text);
        // a caption wider than the picture gets smaller, as little as it must
        if (width > fitted.width() && width > 0) {
            pixels = std::max(1, static_cast<int>(pixels * fitted.width() / width));
            font.setPixelSize(pixels);
            width = QFontMetricsF(font).horizontalAdvance(c.text);
        }
        const QFontMetricsF metrics(font);
        const QPointF at(fitted.left() + (c.at.x() - view.left()) * sx,
                         fitted.top() + (c.at.y() - view.top()) * sy);
        const double left = at.x() - (c.anchor < 0 ? 0.0 : c.anchor == 0 ? width / 2 : width);
        const QRectF wanted(left, at.y() - metrics.ascent(), width, metrics.ascent() + metrics.descent());
        const auto inside = [&](QRectF box) {
            box.moveLeft(
                std::clamp(box.left(), fitted.left(), std::max(fitted.left(), fitted.right() - box.width())));
            box.moveTop(
                std::clamp(box.top(), fitted.top(), std::max(fitted.top(), fitted.bottom() - box.height())));
            return box;
        };
        const auto clash = [&](const QRectF &box) -> const PlacedCaption * {
            for (const PlacedCaption &p : placed)
                if (p.box.intersects(box))
                    return &p;
            return nullptr;
        };
        // where the drawing puts it; else just below or above the caption it runs into
        QRectF box = inside(wanted);
        // (only a caption made larger than drawn moves; a drawing of very many captions, which
        // no page holds, is not sorted out)
        const bool larger = pixels > std::lround(c.size * sy);
        for (int tries = 0; larger && tries < 8 && m_Captions.size() <= 64; ++tries) {
            const PlacedCaption *other = clash(box);
            if (!other)
                break;
            QRectF below = box, above = box;
            below.moveTop(other->box.bottom());
            above.moveBottom(other->box.top());
            below = inside(below);
            above = inside(above);
            if (!clash(below))
                box = below;
            else if (!clash(above))
                box = above;
            else
                box = below;
        }
        placed.push_back({c.text, box, pixels});
        if (of)
            of->push_back(&c);
    }
    return placed;
}

std::vector<CEnhMetaFile::PlacedCaption> CEnhMetaFile::PlaceCaptions(const QRectF &r) const {
    return Place(Fitted(r, m_Size), nullptr);
}

void CEnhMetaFile::Play(QPainter &painter, const QRectF &r) const {
    if (!m_pSvg)
        return;
    const QRectF fitted = Fitted(r, m_Size);
    const QRectF view = m_pSvg->viewBoxF();
    const double scale =
        view.isEmpty() ? 1.0 : std::min(fitted.width() / view.width(), fitted.height() / view.height());
    Lines(scale).render(&painter, fitted);
    std::vector<const Caption *> of;
    const std::vector<PlacedCaption> placed = Place(fitted, &of);
    painter.save();
    for (size_t i = 0; i < placed.size(); ++i) {
        QFont font(of[i]->family);
        font.setStyleHint(QFont::SansSerif);
        font.setBold(of[i]->bold);
        font.setPixelSize(placed[i].pixelSize);
        painter.setFont(font);
        painter.setPen(of[i]->colour);
        painter.drawText(QPointF(placed[i].box.left(), placed[i].box.top() + QFontMetricsF(font).ascent()),
                         placed[i].text);
    }
    painter.restore();
}

void CEnhMetaFile::Play(CDC &dc, const CRect &r) const {
    if (!m_pSvg || r.IsRectEmpty())
        return;
    // drawn as an image of the rectangle, so every device (a recording one too) takes it
    QImage image(r.Width(), r.Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Play(painter, QRectF(0, 0, r.Width(), r.Height()));
    painter.end();
    dc.DrawImage(r, image);
}

std::shared_ptr<const CEnhMetaFile> CEnhMetaFile::FromPictureTable(long number) {
    std::string bytes;
    if (theDatenbank.ORVPICT && theDatenbank.ORVPICT->IsOpen())
        bytes = theDatenbank.ORVPICT->LoadMetafile(number);
    CachedPicture &cached = Cache()[number];
    if (!cached.picture || cached.bytes != bytes) {
        cached.picture = std::make_shared<const CEnhMetaFile>(bytes);
        cached.bytes = std::move(bytes);
    }
    return cached.picture;
}

void CEnhMetaFile::ClearCache() {
    Cache().clear();
}

int CEnhMetaFile::ConversionCount() {
    return g_Conversions;
}

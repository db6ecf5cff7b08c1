// The job's pages: the page layer of Print() and the table rows of PrintFields() and
// PrintFieldsEnd(), with the rule that a row never goes missing.
//
// Invariants: m_pages.back() is the page being laid out; m_cursor lies between the top and the
// bottom of its table; a record is either placed whole, or (alone on its page) clipped, or
// (a rich text) split with its rest in m_pending, which the next call places first.

#include <QTextDocument>
#include <algorithm>

#include "platform/report/CReportJob.h"
#include "platform/report/CReportJobState.h"
#include "platform/report/ReportText.h"

namespace {

// The room between a cell's frame and its text, mm.
constexpr double kPadX = 0.8;
constexpr double kPadY = 0.4;
constexpr double kEps = 1e-6;

} // namespace

// ---------------------------------------------------------------- helpers

bool CReportJob::Holds(const CReportCondition &c) const {
    return c.Evaluate([this](std::string_view name, std::string &value) { return Lookup(name, value); });
}

const CReportStyle &CReportJob::PickStyle(const std::string &style,
                                          const std::vector<CReportStyleRule> &rules) const {
    for (const CReportStyleRule &r : rules)
        if (Holds(r.condition))
            return m_layout.Style(r.style);
    return m_layout.Style(style);
}

QString CReportJob::Substitute(const std::string &text, bool skipEmptyParts) const {
    std::string out;
    // With skipEmptyParts a line is a lead-in, then references with the literal texts between
    // them. A literal of blanks, commas, semicolons, slashes and dashes only (", ", " - ") is a
    // separator: it waits for the next reference and is printed only between two values that
    // are printed. Any other literal ("    Datum: ", ") ") is printed and begins the line anew.
    std::string separator;
    bool referenceOnLine = false; // the lead-in is behind us
    bool valueOnLine = false;     // a value has been printed since the line's last other text
    auto isText = [](const std::string &s) { return s.find_first_not_of(" \t,;/-") != std::string::npos; };
    auto literal = [&](char c) {
        if (!skipEmptyParts) {
            out += c;
            return;
        }
        if (c == '\n') {
            out += separator; // the text after the line's last reference stays
            separator.clear();
            referenceOnLine = valueOnLine = false;
            out += c;
            return;
        }
        (referenceOnLine ? separator : out) += c;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            literal(c);
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string::npos) {
                std::string value;
                Lookup(std::string_view(text).substr(i + 1, close - i - 1), value);
                i = close;
                if (!skipEmptyParts) {
                    out += value;
                    continue;
                }
                // a part is its value without surrounding blanks
                const size_t first = value.find_first_not_of(" \t");
                value = first == std::string::npos
                            ? std::string()
                            : value.substr(first, value.find_last_not_of(" \t") - first + 1);
                if (isText(separator)) {
                    out += separator;
                    valueOnLine = false;
                } else if (!value.empty() && valueOnLine) {
                    out += separator;
                }
                separator.clear();
                referenceOnLine = true;
                if (!value.empty()) {
                    out += value;
                    valueOnLine = true;
                }
                continue;
            }
        }
        literal(c);
    }
    out += separator;
    return QString::fromStdString(out);
}

int CReportJob::CurrentPage() const {
    return m_paintingPage > 0 ? m_paintingPage : static_cast<int>(m_pages.size());
}

double CReportJob::TableBottom() const {
    return m_table ? m_layout.PlacedY(m_table->rect.y + m_table->rect.h) : 0.0;
}

// ---------------------------------------------------------------- the page layer

void CReportJob::PlaceObject(const CReportObject &o, CReportPage &page) const {
    CReportItem it;
    it.x = o.rect.x + m_layout.MarginLeft();
    it.y = m_layout.PlacedY(o.rect.y);
    it.w = o.rect.w;
    // a text keeps its lines' height; what is drawn into its area gives way with the body
    it.h = o.kind == ReportObjectKind::Text || o.rect.y >= m_layout.FootTop()
               ? o.rect.h
               : m_layout.PlacedHeight(o.rect.h);
    it.name = o.name;
    it.style = PickStyle(o.style, o.styleIf);
    const CReportValue *source = nullptr;
    if (!o.source.empty()) {
        source = Field(o.source.c_str());
        if (!source)
            source = Variable(o.source.c_str());
    }
    switch (o.kind) {
    case ReportObjectKind::Text: {
        it.kind = CReportItem::Text;
        double height = 0.0;
        QString text = Substitute(o.text, o.skipEmptyParts);
        if (o.skipEmptyLines) {
            QStringList lines = text.split(QLatin1Char('\n'));
            lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
            text = lines.join(QLatin1Char('\n'));
        }
        it.lines = report::BreakText(text, it.style, o.rect.w, o.wrap, &height);
        if (!(it.h > 0.0))
            it.h = height;
        break;
    }
    case ReportObjectKind::Frame:
    case ReportObjectKind::Line:
        it.kind = o.kind == ReportObjectKind::Frame ? CReportItem::Frame : CReportItem::Line;
        it.pen = o.pen;
        it.color = o.color;
        it.fill = o.fill;
        break;
    case ReportObjectKind::Image:
        if (!source || source->image.isNull())
            return;
        it.kind = CReportItem::Image;
        it.image = source->image;
        break;
    case ReportObjectKind::Drawing:
        it.kind = CReportItem::Drawing;
        if (source && source->type == ReportValueType::Drawing)
            it.drawing = source->drawing;
        else if (source) // a drawing variable without drawing: nothing to draw
            return;
        break;
    case ReportObjectKind::RichText:
        if (!source)
            return;
        it.kind = CReportItem::RichText;
        it.document = report::MakeRichText(source->text, it.style, o.rect.w);
        it.from = 0.0;
        it.to = std::min(report::RichTextHeight(*it.document), it.h > 0.0 ? it.h : report::kReferenceDpi);
        if (!(it.h > 0.0))
            it.h = it.to;
        break;
    }
    page.items.push_back(std::move(it));
}

int CReportJob::Print() {
    if (!m_started)
        return kErrNotStarted;
    m_pages.emplace_back();
    m_pages.back().number = static_cast<int>(m_pages.size());
    for (const CReportObject &o : m_layout.objects)
        if (Holds(o.condition))
            PlaceObject(o, m_pages.back());
    m_table = nullptr;
    for (const CReportTable &t : m_layout.tables)
        if (Holds(t.condition)) {
            m_table = &t;
            break;
        }
    m_cursor = m_table ? m_layout.PlacedY(m_table->rect.y) : 0.0;
    m_rowsOnPage = 0;
    m_headerDone = false;
    return kOk;
}

// ---------------------------------------------------------------- table rows

std::vector<CReportJob::Block> CReportJob::BuildBlocks(ReportRowKind kind) const {
    std::vector<Block> blocks;
    if (!m_table)
        return blocks;
    const double left = m_table->rect.x + m_layout.MarginLeft();
    const double width = m_table->rect.w;
    for (const CReportRow &row : m_table->rows) {
        if (row.kind != kind || !Holds(row.condition))
            continue;
        Block b;
        const CReportStyle &rowStyle = PickStyle(row.style, row.styleIf);
        if (!row.richText.empty()) {
            const CReportValue *v = Field(row.richText.c_str());
            if (!v)
                v = Variable(row.richText.c_str());
            b.doc = report::MakeRichText(v ? v->text : CString(), rowStyle, width - 2.0 * kPadX);
            b.docHeight = report::RichTextHeight(*b.doc);
            b.height = std::max(row.height, b.docHeight + 2.0 * kPadY);
            b.rich.kind = CReportItem::RichText;
            b.rich.x = left + kPadX;
            b.rich.w = width - 2.0 * kPadX;
            b.rich.style = rowStyle;
            b.rich.document = b.doc;
            blocks.push_back(std::move(b));
            continue;
        }
        double h = row.height;
        std::vector<CReportItem> texts;
        for (const CReportCell &cell : row.cells) {
            CReportItem t;
            t.kind = CReportItem::Text;
            t.style = cell.style.empty() ? rowStyle : m_layout.Style(cell.style);
            t.x = left + cell.x + kPadX;
            t.y = kPadY;
            t.w = std::max(cell.w - 2.0 * kPadX, 0.0);
            double height = 0.0;
            const QString text = Substitute(cell.text);
            t.lines = report::BreakText(text, t.style, t.w, true, &height);
            // A number broken at its digits reads as two numbers: a single word (a value, a
            // unit) that is wider than its cell is set smaller, down to two thirds of its size,
            // before it is broken.
            if (t.lines.size() > 1 && !text.trimmed().contains(QLatin1Char(' ')) &&
                !text.contains(QLatin1Char('\n'))) {
                CReportStyle smaller = t.style;
                for (smaller.size -= 0.5; smaller.size >= t.style.size * 2.0 / 3.0; smaller.size -= 0.5) {
                    double h = 0.0;
                    std::vector<CReportTextLine> lines = report::BreakText(text, smaller, t.w, true, &h);
                    if (lines.size() == 1) {
                        t.style = smaller;
                        t.lines = std::move(lines);
                        height = h;
                        break;
                    }
                }
            }
            h = std::max(h, height + 2.0 * kPadY);
            texts.push_back(std::move(t));
        }
        if (row.background >= 0) {
            CReportItem bg;
            bg.kind = CReportItem::Frame;
            bg.x = left;
            bg.w = width;
            bg.h = h;
            bg.fill = row.background;
            b.items.push_back(bg);
        }
        for (CReportItem &t : texts) {
            t.h = h - 2.0 * kPadY;
            // a cell's background fills the whole cell, not only the room of its text
            if (t.style.background >= 0) {
                CReportItem bg;
                bg.kind = CReportItem::Frame;
                bg.x = t.x - kPadX;
                bg.w = t.w + 2.0 * kPadX;
                bg.h = h;
                bg.fill = t.style.background;
                b.items.push_back(bg);
                t.style.background = -1;
            }
            b.items.push_back(std::move(t));
        }
        if (row.border > 0.0)
            for (const CReportCell &cell : row.cells) {
                CReportItem f;
                f.kind = CReportItem::Frame;
                f.x = left + cell.x;
                f.w = cell.w;
                f.h = h;
                f.pen = row.border;
                b.items.push_back(f);
            }
        b.height = h;
        blocks.push_back(std::move(b));
    }
    return blocks;
}

void CReportJob::PlaceBlock(const Block &b, double top, double bottom) {
    for (const CReportItem &item : b.items) {
        CReportItem it = item;
        it.y += top;
        if (it.y + it.h > bottom)
            it.h = bottom - it.y; // clipped at the table's end
        if (it.h <= kEps && it.kind != CReportItem::Line)
            continue;
        m_pages.back().items.push_back(std::move(it));
    }
}

namespace {

// Places the rich text's part that fits below top (at least some of it, so that every call
// gets on); returns the end of the part.
double PlaceRichPart(std::vector<CReportItem> &items, const CReportItem &rich, double docHeight, double from,
                     double top, double bottom) {
    const double room = bottom - top - 2.0 * kPadY;
    double to = report::RichTextBreak(*rich.document, from, std::max(room, 0.0));
    if (to <= from + kEps)
        to = std::min(docHeight, from + std::max(room, 1.0));
    to = std::min(to, docHeight);
    CReportItem part = rich;
    part.y = top + kPadY;
    part.from = from;
    part.to = to;
    part.h = std::min(to - from, std::max(bottom - part.y, 0.0));
    items.push_back(std::move(part));
    return to;
}

} // namespace

std::vector<CReportJob::Block> CReportJob::PageHeader(double &height) const {
    height = 0.0;
    std::vector<Block> header = BuildBlocks(ReportRowKind::Header);
    for (const Block &h : header)
        height += h.height;
    // a header that would leave less than half of the table to the rows is left out
    if (height > 0.5 * m_table->rect.h) {
        header.clear();
        height = 0.0;
    }
    return header;
}

int CReportJob::PlaceRecord(std::vector<Block> blocks, bool countsAsRow) {
    std::vector<Block> header;
    double headerHeight = 0.0;
    if (!m_headerDone)
        header = PageHeader(headerHeight);
    double total = 0.0;
    for (const Block &b : blocks)
        total += b.height;
    const double bottom = TableBottom();
    const bool fits = total <= bottom - m_cursor - headerHeight + kEps;
    if (!fits && m_rowsOnPage > 0)
        return kDidNotFit;
    auto placeHeader = [&]() {
        if (m_headerDone)
            return;
        m_headerDone = true;
        for (const Block &h : header) {
            PlaceBlock(h, m_cursor, bottom);
            m_cursor = std::min(m_cursor + h.height, bottom);
        }
    };
    placeHeader();
    if (countsAsRow)
        ++m_rowsOnPage;
    for (size_t i = 0; i < blocks.size(); ++i) {
        Block &b = blocks[i];
        if (b.doc && !fits) {
            // alone on its page and too tall: as much as fits here, the rest on the next page
            const double to = PlaceRichPart(m_pages.back().items, b.rich, b.docHeight, 0.0, m_cursor, bottom);
            m_cursor = bottom;
            if (to < b.docHeight - kEps || i + 1 < blocks.size()) {
                m_pending = std::make_unique<Pending>();
                if (to < b.docHeight - kEps) {
                    m_pending->rich = b;
                    m_pending->from = to;
                }
                m_pending->rest.assign(std::make_move_iterator(blocks.begin() + static_cast<long>(i) + 1),
                                       std::make_move_iterator(blocks.end()));
                for (const auto &[k, v] : m_fields)
                    m_pending->fields[k] = v.text.str();
                return kDidNotFit;
            }
            return kOk;
        }
        if (b.doc) {
            PlaceRichPart(m_pages.back().items, b.rich, b.docHeight, 0.0, m_cursor, bottom);
        } else {
            PlaceBlock(b, m_cursor, bottom);
        }
        m_cursor = std::min(m_cursor + b.height, bottom);
    }
    return kOk;
}

bool CReportJob::SameFields() const {
    if (!m_pending || m_pending->fields.size() != m_fields.size())
        return false;
    for (const auto &[k, v] : m_fields) {
        const auto it = m_pending->fields.find(k);
        if (it == m_pending->fields.end() || it->second != v.text.str())
            return false;
    }
    return true;
}

int CReportJob::ContinuePending() {
    Pending &p = *m_pending;
    const double bottom = TableBottom();
    if (!m_headerDone) {
        m_headerDone = true;
        double headerHeight = 0.0;
        for (const Block &h : PageHeader(headerHeight)) {
            PlaceBlock(h, m_cursor, bottom);
            m_cursor = std::min(m_cursor + h.height, bottom);
        }
    }
    ++m_rowsOnPage;
    bool placed = false; // something of the record is on this page
    if (p.rich) {
        placed = true;
        const double to =
            PlaceRichPart(m_pages.back().items, p.rich->rich, p.rich->docHeight, p.from, m_cursor, bottom);
        m_cursor = std::min(m_cursor + (to - p.from) + 2.0 * kPadY, bottom);
        if (to < p.rich->docHeight - kEps) {
            p.from = to;
            return kDidNotFit;
        }
        p.rich.reset();
    }
    while (!p.rest.empty()) {
        Block b = std::move(p.rest.front());
        p.rest.erase(p.rest.begin());
        if (b.doc) {
            const double to = PlaceRichPart(m_pages.back().items, b.rich, b.docHeight, 0.0, m_cursor, bottom);
            m_cursor = std::min(m_cursor + to + 2.0 * kPadY, bottom);
            placed = true;
            if (to < b.docHeight - kEps) {
                p.from = to;
                p.rich = std::move(b);
                return kDidNotFit;
            }
            continue;
        }
        if (b.height > bottom - m_cursor + kEps && placed) {
            p.rest.insert(p.rest.begin(), std::move(b));
            return kDidNotFit;
        }
        PlaceBlock(b, m_cursor, bottom);
        m_cursor = std::min(m_cursor + b.height, bottom);
        placed = true;
    }
    m_pending.reset();
    return kOk;
}

int CReportJob::StartRows() {
    if (!m_started)
        return kErrNotStarted;
    // rows before the first page: the page comes first
    if (m_pages.empty())
        return Print();
    return kOk;
}

int CReportJob::PrintFields() {
    if (const int r = StartRows(); r != kOk)
        return r;
    if (!m_table)
        return kErrNoTable;
    if (m_pending) {
        // the same fields again: the waiting row goes on; other fields: it goes first
        const bool again = SameFields();
        const int r = ContinuePending();
        if (r != kOk || again)
            return r;
    }
    return PlaceRecord(BuildBlocks(ReportRowKind::Data), true);
}

int CReportJob::PrintFieldsEnd() {
    if (const int r = StartRows(); r != kOk)
        return r;
    if (!m_table)
        return kOk;
    if (m_pending)
        if (const int r = ContinuePending(); r != kOk)
            return r;
    std::vector<Block> footer = BuildBlocks(ReportRowKind::Footer);
    if (footer.empty())
        return kOk;
    return PlaceRecord(std::move(footer), false);
}

#include "platform/report/ReportLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/CFile.h"
#include "platform/report/AsciiText.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// A text value: surrounding double quotes keep blanks at its ends; "\n" is a new line and
// "\\" a backslash.
std::string TextValue(std::string_view v) {
    v = Trim(v);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size() && (v[i + 1] == 'n' || v[i + 1] == '\\')) {
            out += v[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += v[i];
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(std::string *error) : m_error(error) {}

    bool Fail(const std::string &section, const std::string &what) {
        if (m_ok && m_error)
            *m_error = "[" + section + "]: " + what;
        m_ok = false;
        return false;
    }
    bool ok() const { return m_ok; }

    bool Number(const std::string &section, const std::string &key, std::string_view v, double &out,
                double lo, double hi) {
        v = Trim(v);
        double d = 0.0;
        const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d, std::chars_format::fixed);
        if (v.empty() || ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d) || d < lo ||
            d > hi)
            return Fail(section, key + ": Zahl zwischen " + std::to_string(static_cast<long>(lo)) + " und " +
                                     std::to_string(static_cast<long>(hi)) + " erwartet");
        out = d;
        return true;
    }
    bool Integer(const std::string &section, const std::string &key, std::string_view v, long &out, long lo,
                 long hi) {
        v = Trim(v);
        long n = 0;
        const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < lo || n > hi)
            return Fail(section, key + ": ganze Zahl erwartet");
        out = n;
        return true;
    }
    bool Flag(const std::string &section, const std::string &key, std::string_view v, bool &out) {
        v = Trim(v);
        if (v == "0" || v == "1") {
            out = v == "1";
            return true;
        }
        return Fail(section, key + ": 0 oder 1 erwartet");
    }
    bool Colour(const std::string &section, const std::string &key, std::string_view v, int64_t &out,
                bool allowNone) {
        v = Trim(v);
        if (v.empty() && allowNone) {
            out = -1;
            return true;
        }
        unsigned long c = 0;
        if (v.size() == 7 && v[0] == '#') {
            const auto [p, ec] = std::from_chars(v.data() + 1, v.data() + 7, c, 16);
            if (ec == std::errc() && p == v.data() + 7) {
                out = static_cast<int64_t>(c);
                return true;
            }
        }
        return Fail(section, key + ": Farbe #RRGGBB erwartet");
    }
    bool Rect(const std::string &section, std::string_view v, CReportRect &r) {
        double n[4] = {};
        for (int i = 0; i < 4; ++i) {
            const size_t comma = v.find(',');
            const std::string_view part = i < 3 ? v.substr(0, comma) : v;
            if ((i < 3 && comma == std::string_view::npos) ||
                !Number(section, "Rect", part, n[i], i < 2 ? -CReportLayout::kMaxLength : 0.0,
                        CReportLayout::kMaxLength))
                return Fail(section, "Rect: x,y,Breite,Höhe in mm erwartet");
            if (i < 3)
                v.remove_prefix(comma + 1);
        }
        r = {n[0], n[1], n[2], n[3]};
        return true;
    }
    bool Condition(const std::string &section, const std::string &key, std::string_view v,
                   CReportCondition &c) {
        std::string why;
        if (!c.Parse(v, &why))
            return Fail(section, key + ": " + why);
        return true;
    }
    // "condition -> style"
    bool StyleRule(const std::string &section, const std::string &key, std::string_view v,
                   std::vector<CReportStyleRule> &rules) {
        const size_t arrow = v.rfind("->");
        if (arrow == std::string_view::npos)
            return Fail(section, key + ": \"Bedingung -> Stil\" erwartet");
        CReportStyleRule r;
        r.style = TextValue(v.substr(arrow + 2));
        if (!Condition(section, key, v.substr(0, arrow), r.condition))
            return false;
        rules.push_back(std::move(r));
        return true;
    }

private:
    std::string *m_error;
    bool m_ok = true;
};

// The parts of a cell: x|width|text|style, "\|" a bar inside the text.
std::vector<std::string> SplitBars(std::string_view v) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == '|') {
            parts.back() += '|';
            ++i;
        } else if (v[i] == '|') {
            parts.emplace_back();
        } else {
            parts.back() += v[i];
        }
    }
    return parts;
}

bool NumberedKey(const std::string &key, const char *prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (key.size() <= n || AsciiLower(key.substr(0, n)) != AsciiLower(prefix))
        return false;
    return std::all_of(key.begin() + static_cast<long>(n), key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool ReadStyle(Reader &r, const std::string &sec, const std::vector<std::pair<CString, CString>> &entries,
               CReportStyle &s) {
    for (const auto &[k, v] : entries) {
        const std::string key = AsciiLower(k.str());
        const std::string_view value = v.str();
        bool ok = true;
        if (key == "font")
            s.font = TextValue(value);
        else if (key == "size")
            ok = r.Number(sec, k.str(), value, s.size, 1.0, 200.0);
        else if (key == "bold")
            ok = r.Flag(sec, k.str(), value, s.bold);
        else if (key == "italic")
            ok = r.Flag(sec, k.str(), value, s.italic);
        else if (key == "underline")
            ok = r.Flag(sec, k.str(), value, s.underline);
        else if (key == "color") {
            int64_t c = 0;
            ok = r.Colour(sec, k.str(), value, c, false);
            s.color = static_cast<uint32_t>(c);
        } else if (key == "background")
            ok = r.Colour(sec, k.str(), value, s.background, true);
        else if (key == "align") {
            const std::string a = AsciiLower(Trim(value));
            if (a == "left")
                s.align = ReportAlign::Left;
            else if (a == "center")
                s.align = ReportAlign::Center;
            else if (a == "right")
                s.align = ReportAlign::Right;
            else
                ok = r.Fail(sec, "Align: left, center oder right erwartet");
        } else if (key == "valign") {
            const std::string a = AsciiLower(Trim(value));
            if (a == "top")
                s.valign = ReportVAlign::Top;
            else if (a == "middle")
                s.valign = ReportVAlign::Middle;
            else if (a == "bottom")
                s.valign = ReportVAlign::Bottom;
            else
                ok = r.Fail(sec, "VAlign: top, middle oder bottom erwartet");
        } else
            ok = r.Fail(sec, "unbekannter Schlüssel " + k.str());
        if (!ok)
            return false;
    }
    return true;
}

using Entries = std::vector<std::pair<CString, CString>>;

// [Layout]: the page, its margins and the base font of every style.
bool ReadLayoutSection(Reader &r, const std::string &sec, const CIniFile &ini, const CString &s,
                       const Entries &entries, CReportLayout &l) {
    // The profile functions read a key's first line: each margin is looked up once, so that a
    // file of many repeated margin lines costs no more than one pass.
    bool xRead = false, yRead = false;
    for (const auto &[k, v] : entries) {
        const std::string key = AsciiLower(k.str());
        bool ok = true;
        if (key == "format") {
            long f = 0;
            ok = r.Integer(sec, k.str(), v.str(), f, 1, 1);
            l.format = static_cast<int>(f);
        } else if (key == "title")
            l.title = TextValue(v.str());
        else if (key == "pagewidth")
            ok = r.Number(sec, k.str(), v.str(), l.pageWidth, 10.0, 2000.0);
        else if (key == "pageheight")
            ok = r.Number(sec, k.str(), v.str(), l.pageHeight, 10.0, 2000.0);
        // the margins as the profile functions read them: leading digits with a sign
        else if (key == "xoffset") {
            if (!std::exchange(xRead, true))
                l.xOffset = ini.GetInt(s, k, 0);
        } else if (key == "yoffset") {
            if (!std::exchange(yRead, true))
                l.yOffset = ini.GetInt(s, k, 0);
        } else if (key == "font")
            l.defaultStyle.font = TextValue(v.str());
        else if (key == "fontsize")
            ok = r.Number(sec, k.str(), v.str(), l.defaultStyle.size, 1.0, 200.0);
        else
            ok = r.Fail(sec, "unbekannter Schlüssel " + k.str());
        if (!ok)
            return false;
    }
    // a margin beyond the page counts as none
    if (std::abs(l.MarginLeft()) > CReportLayout::kMaxLength)
        l.xOffset = 0;
    if (std::abs(l.MarginTop()) > CReportLayout::kMaxLength)
        l.yOffset = 0;
    return true;
}

// [Object name]: one text, frame, line, image, drawing or rich text on the page.
bool ReadObjectSection(Reader &r, const std::string &sec, const std::string &name, const Entries &entries,
                       CReportLayout &l) {
    CReportObject o;
    o.name = name;
    bool haveKind = false;
    for (const auto &[k, v] : entries) {
        const std::string key = AsciiLower(k.str());
        const std::string_view value = v.str();
        bool ok = true;
        if (key == "kind") {
            static const std::pair<const char *, ReportObjectKind> kKinds[] = {
                {"text", ReportObjectKind::Text},       {"frame", ReportObjectKind::Frame},
                {"line", ReportObjectKind::Line},       {"image", ReportObjectKind::Image},
                {"drawing", ReportObjectKind::Drawing}, {"richtext", ReportObjectKind::RichText}};
            const std::string want = AsciiLower(Trim(value));
            ok = false;
            for (const auto &[n, kd] : kKinds)
                if (want == n) {
                    o.kind = kd;
                    ok = haveKind = true;
                }
            if (!ok)
                r.Fail(sec, "Kind: Text, Frame, Line, Image, Drawing oder RichText erwartet");
        } else if (key == "rect")
            ok = r.Rect(sec, value, o.rect);
        else if (key == "text")
            o.text = TextValue(value);
        else if (key == "source")
            o.source = TextValue(value);
        else if (key == "style")
            o.style = TextValue(value);
        else if (NumberedKey(k.str(), "StyleIf"))
            ok = r.StyleRule(sec, k.str(), value, o.styleIf);
        else if (key == "if")
            ok = r.Condition(sec, k.str(), value, o.condition);
        else if (key == "pen")
            ok = r.Number(sec, k.str(), value, o.pen, 0.0, 50.0);
        else if (key == "color") {
            int64_t c = 0;
            ok = r.Colour(sec, k.str(), value, c, false);
            o.color = static_cast<uint32_t>(c);
        } else if (key == "fill")
            ok = r.Colour(sec, k.str(), value, o.fill, true);
        else if (key == "wrap")
            ok = r.Flag(sec, k.str(), value, o.wrap);
        else if (key == "skipemptylines")
            ok = r.Flag(sec, k.str(), value, o.skipEmptyLines);
        else if (key == "skipemptyparts")
            ok = r.Flag(sec, k.str(), value, o.skipEmptyParts);
        else
            ok = r.Fail(sec, "unbekannter Schlüssel " + k.str());
        if (!ok)
            return false;
    }
    if (!haveKind)
        return r.Fail(sec, "Kind fehlt");
    l.objects.push_back(std::move(o));
    return true;
}

// [Table name]: where a table stands and when it prints.
bool ReadTableSection(Reader &r, const std::string &sec, const std::string &name, const Entries &entries,
                      CReportLayout &l) {
    CReportTable t;
    t.name = name;
    for (const auto &[k, v] : entries) {
        const std::string key = AsciiLower(k.str());
        bool ok = true;
        if (key == "rect")
            ok = r.Rect(sec, v.str(), t.rect);
        else if (key == "if")
            ok = r.Condition(sec, k.str(), v.str(), t.condition);
        else
            ok = r.Fail(sec, "unbekannter Schlüssel " + k.str());
        if (!ok)
            return false;
    }
    if (!(t.rect.h > 0.0) || !(t.rect.w > 0.0))
        return r.Fail(sec, "Rect mit Breite und Höhe fehlt");
    l.tables.push_back(std::move(t));
    return true;
}

// [Row table.name]: one row of a table described before it, with its cells.
bool ReadRowSection(Reader &r, const std::string &sec, const std::string &name, const Entries &entries,
                    CReportLayout &l) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
        return r.Fail(sec, "Zeile als [Row Tabelle.Name] erwartet");
    const std::string table = AsciiLower(Trim(name.substr(0, dot)));
    auto t = std::find_if(l.tables.begin(), l.tables.end(),
                          [&](const CReportTable &x) { return AsciiLower(x.name) == table; });
    if (t == l.tables.end())
        return r.Fail(sec, "Tabelle " + name.substr(0, dot) + " ist nicht vorher beschrieben");
    CReportRow row;
    row.name = std::string(Trim(name.substr(dot + 1)));
    for (const auto &[k, v] : entries) {
        const std::string key = AsciiLower(k.str());
        const std::string_view value = v.str();
        bool ok = true;
        if (key == "kind") {
            const std::string want = AsciiLower(Trim(value));
            if (want == "header")
                row.kind = ReportRowKind::Header;
            else if (want == "data")
                row.kind = ReportRowKind::Data;
            else if (want == "footer")
                row.kind = ReportRowKind::Footer;
            else
                ok = r.Fail(sec, "Kind: Header, Data oder Footer erwartet");
        } else if (key == "if")
            ok = r.Condition(sec, k.str(), value, row.condition);
        else if (key == "height")
            ok = r.Number(sec, k.str(), value, row.height, 0.0, CReportLayout::kMaxLength);
        else if (key == "border")
            ok = r.Number(sec, k.str(), value, row.border, 0.0, 50.0);
        else if (key == "background")
            ok = r.Colour(sec, k.str(), value, row.background, true);
        else if (key == "style")
            row.style = TextValue(value);
        else if (NumberedKey(k.str(), "StyleIf"))
            ok = r.StyleRule(sec, k.str(), value, row.styleIf);
        else if (key == "richtext")
            row.richText = TextValue(value);
        else if (NumberedKey(k.str(), "Cell")) {
            const std::vector<std::string> parts = SplitBars(value);
            CReportCell c;
            if (parts.size() < 3 || parts.size() > 4)
                ok = r.Fail(sec, k.str() + ": \"x|Breite|Text[|Stil]\" erwartet");
            else if (r.Number(sec, k.str(), parts[0], c.x, 0.0, CReportLayout::kMaxLength) &&
                     r.Number(sec, k.str(), parts[1], c.w, 0.0, CReportLayout::kMaxLength)) {
                c.text = TextValue(parts[2]);
                if (parts.size() == 4)
                    c.style = TextValue(parts[3]);
                if (row.cells.size() >= CReportLayout::kMaxCells)
                    ok = r.Fail(sec, "zu viele Zellen");
                else
                    row.cells.push_back(std::move(c));
            } else
                ok = false;
        } else
            ok = r.Fail(sec, "unbekannter Schlüssel " + k.str());
        if (!ok)
            return false;
    }
    t->rows.push_back(std::move(row));
    return true;
}

} // namespace

double CReportLayout::FootTop() const {
    if (tables.empty())
        return pageHeight;
    double body = 0.0;
    for (const CReportTable &t : tables)
        body = std::max(body, t.rect.y + t.rect.h);
    double foot = pageHeight;
    for (const CReportObject &o : objects)
        if (o.rect.y >= body)
            foot = std::min(foot, o.rect.y);
    return foot;
}

namespace {

// How much the body is pressed together so that, moved down by the margin, it still ends
// above the foot: not at all while it fits.
double BodyScale(const CReportLayout &l, double foot) {
    const double margin = l.MarginTop();
    if (!(margin > 0.0))
        return 1.0;
    double bottom = 0.0;
    for (const CReportTable &t : l.tables)
        bottom = std::max(bottom, t.rect.y + t.rect.h);
    for (const CReportObject &o : l.objects)
        if (o.rect.y < foot)
            bottom = std::max(bottom, o.rect.y + o.rect.h);
    if (!(bottom > 0.0) || bottom + margin <= foot)
        return 1.0;
    return std::max(0.0, foot - margin) / bottom;
}

} // namespace

double CReportLayout::PlacedY(double y) const {
    const double margin = MarginTop();
    if (!(margin > 0.0))
        return y + margin;
    const double foot = FootTop();
    if (y >= foot)
        return y;
    return margin + y * BodyScale(*this, foot);
}

double CReportLayout::PlacedHeight(double h) const {
    return h * BodyScale(*this, FootTop());
}

std::string CReportLayout::ReplaceMargins(std::string_view bytes, long xOffset, long yOffset) {
    // sections and keys exactly as the profile functions see them: lines end at "\n" (one "\r"
    // before it belongs to the end), blanks and tabs around names do not count, a "[" line
    // without "]" is no section, a line without "=" no key
    auto blanks = [](std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
            v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
            v.remove_suffix(1);
        return v;
    };
    std::string out;
    out.reserve(bytes.size() + 32);
    // a byte-order mark stays and is no part of the first line
    size_t pos = 0;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        out += bytes.substr(0, 3);
        pos = 3;
    }
    bool inLayout = false;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        const std::string_view line = bytes.substr(pos, end - pos);
        pos = end;
        std::string_view body = line;
        if (!body.empty() && body.back() == '\n') {
            body.remove_suffix(1);
            if (!body.empty() && body.back() == '\r')
                body.remove_suffix(1);
        }
        const std::string_view t = blanks(body);
        if (!t.empty() && t.front() == '[') {
            if (const size_t close = t.find(']'); close != std::string_view::npos)
                inLayout = AsciiLower(blanks(t.substr(1, close - 1))) == "layout";
        } else if (inLayout && !t.empty() && t.front() != ';') {
            const size_t eq = t.find('=');
            const std::string key =
                eq == std::string_view::npos || eq == 0 ? std::string() : AsciiLower(blanks(t.substr(0, eq)));
            if (key == "xoffset" || key == "yoffset") {
                const bool x = key == "xoffset";
                out += (x ? "xOffset=" : "yOffset=") + std::to_string(x ? xOffset : yOffset);
                out += line.substr(body.size()); // the line's own end
                continue;
            }
        }
        out += line;
    }
    return out;
}

const CReportStyle &CReportLayout::Style(std::string_view name) const {
    if (name.empty())
        return defaultStyle;
    const auto it = styles.find(AsciiLower(name));
    return it == styles.end() ? defaultStyle : it->second;
}

bool CReportLayout::Load(const std::string &path, CReportLayout &out, std::string *error) {
    // a regular file only: a FIFO or a device in its place is refused at once, never waited on
    std::string bytes;
    const ReadFileResult read = ReadRegularFile(path.c_str(), CIniFile::kMaxFileBytes, bytes);
    if (read != ReadFileResult::ok) {
        out = CReportLayout();
        if (error)
            *error = "Die Formulardatei " + path +
                     (read == ReadFileResult::tooLarge ? " ist zu groß." : " kann nicht gelesen werden.");
        return false;
    }
    if (!Parse(bytes, out, error)) {
        if (error)
            *error = path + ": " + *error;
        return false;
    }
    return true;
}

bool CReportLayout::Parse(std::string_view bytes, CReportLayout &out, std::string *error) {
    out = CReportLayout();
    const CIniFile ini = CIniFile::FromText(bytes);
    Reader r(error);
    if (ini.IsRefused())
        return r.Fail("Layout", "Datei zu groß");
    const std::vector<CString> sections = ini.GetSections();
    if (sections.size() > kMaxSections)
        return r.Fail("Layout", "zu viele Abschnitte");
    CReportLayout l;
    bool haveLayout = false;
    std::vector<std::string> seen;
    // [Layout] first (its font is every style's base), then the styles, then what uses them.
    for (int pass = 0; pass < 3 && r.ok(); ++pass) {
        for (const CString &s : sections) {
            const std::string sec = s.str();
            const std::string low = AsciiLower(Trim(sec));
            const size_t blank = low.find(' ');
            const std::string kind = low.substr(0, blank);
            const std::string name =
                blank == std::string::npos ? std::string() : std::string(Trim(sec.substr(blank)));
            const bool isLayout = kind == "layout" && name.empty();
            if (pass == 0 && std::find(seen.begin(), seen.end(), low) != seen.end())
                return r.Fail(sec, "Abschnitt doppelt");
            if (pass == 0)
                seen.push_back(low);
            if ((pass == 0) != isLayout || (pass == 1) != (kind == "style"))
                continue;
            const auto entries = ini.GetSectionEntries(s);
            if (kind == "style") {
                if (name.empty())
                    return r.Fail(sec, "Stil ohne Namen");
                CReportStyle st = l.defaultStyle;
                if (!ReadStyle(r, sec, entries, st))
                    return false;
                l.styles[AsciiLower(name)] = st;
                continue;
            }
            bool ok = true;
            if (kind == "layout" && name.empty()) {
                haveLayout = true;
                ok = ReadLayoutSection(r, sec, ini, s, entries, l);
            } else if (kind == "object" && !name.empty()) {
                ok = ReadObjectSection(r, sec, name, entries, l);
            } else if (kind == "table" && !name.empty()) {
                ok = ReadTableSection(r, sec, name, entries, l);
            } else if (kind == "row" && !name.empty()) {
                ok = ReadRowSection(r, sec, name, entries, l);
            } else {
                return r.Fail(sec, "unbekannter Abschnitt");
            }
            if (!ok)
                return false;
        }
    }
    if (!r.ok())
        return false;
    if (!haveLayout)
        return r.Fail("Layout", "Abschnitt fehlt");
    out = std::move(l);
    return true;
}

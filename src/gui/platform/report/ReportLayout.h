#pragma once
// A report layout: the page, its named styles, the objects of the page layer and the tables
// whose rows the job prints one by one. The layout files are readable INI texts of their own
// format (docs/report-layout.md describes it); the section [Layout] keeps the page margins
// xOffset and yOffset in 1/10000 cm, where the profile functions read and the form settings
// rewrite them. Lengths are millimetres from the page's top left corner, moved by the margins.
//
// Parsing is strict: an unknown section or key, a number that does not read, a condition that
// does not parse, a row of an unknown table or a second section of one name is an error
// naming the section, so that a mistyped layout never prints half a report in silence.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/ReportCondition.h"

struct CReportRect {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0; // mm
};

enum class ReportAlign { Left, Center, Right };
enum class ReportVAlign { Top, Middle, Bottom };

struct CReportStyle {
    std::string font = "DejaVu Sans";
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    uint32_t color = 0x000000; // 0xRRGGBB
    int64_t background = -1;   // 0xRRGGBB; -1 none
    ReportAlign align = ReportAlign::Left;
    ReportVAlign valign = ReportVAlign::Top;
};

// A style used instead of the object's own while the condition holds (the first that holds).
struct CReportStyleRule {
    CReportCondition condition;
    std::string style;
};

enum class ReportObjectKind { Text, Frame, Line, Image, Drawing, RichText };

struct CReportObject {
    std::string name;
    ReportObjectKind kind = ReportObjectKind::Text;
    CReportRect rect;
    std::string text;   // Text: with {Name} references
    std::string source; // Image, RichText: the variable; Drawing: a drawing variable (else the callback)
    std::string style;
    std::vector<CReportStyleRule> styleIf;
    CReportCondition condition;
    double pen = 0.2;            // Frame, Line: line width in mm (0: no line)
    uint32_t color = 0;          // Frame, Line: line colour
    int64_t fill = -1;           // Frame: fill colour, -1 none
    bool wrap = true;            // Text: break long lines at blanks
    bool skipEmptyLines = false; // Text: the lines its values leave empty are dropped (addresses)
    bool skipEmptyParts = false; // Text: empty values leave out the separator in front of them
};

struct CReportCell {
    double x = 0.0, w = 0.0; // mm from the table's left edge
    std::string text;
    std::string style; // empty: the row's
};

enum class ReportRowKind { Header, Data, Footer };

struct CReportRow {
    std::string name;
    ReportRowKind kind = ReportRowKind::Data;
    CReportCondition condition;
    double height = 5.0; // least height in mm; a row grows to its tallest cell
    double border = 0.0; // line width of the cell frames in mm (0: none)
    int64_t background = -1;
    std::string style;
    std::vector<CReportStyleRule> styleIf;
    std::vector<CReportCell> cells;
    std::string richText; // a row of one rich text over the table's width (splits over pages)
};

struct CReportTable {
    std::string name;
    CReportRect rect; // the table's area on every page
    CReportCondition condition;
    std::vector<CReportRow> rows;
};

class CReportLayout {
public:
    // Bounds of a layout (a report of this program needs a small part of them).
    static constexpr size_t kMaxSections = 2000;
    static constexpr size_t kMaxCells = 64;
    static constexpr double kMaxLength = 10000.0; // mm

    // The layout of a file's bytes (disk code page, or UTF-8 with a byte-order mark). False and
    // the reason in error when it is no layout; out is then empty.
    static bool Parse(std::string_view bytes, CReportLayout &out, std::string *error);
    static bool Load(const std::string &path, CReportLayout &out, std::string *error);

    // A style by name (without regard to case); the default style for an unknown or empty name.
    const CReportStyle &Style(std::string_view name) const;
    // The bytes of a layout file with the values of the margin keys xOffset and yOffset of
    // section [Layout] replaced (1/10000 cm); keys of those names in other sections, comments and
    // every other line stay byte for byte, line ends included. A file without the keys comes
    // back as it was: a layout without margins keeps none.
    static std::string ReplaceMargins(std::string_view bytes, long xOffset, long yOffset);

    // The margins in mm.
    double MarginLeft() const { return xOffset / 1000.0; }
    double MarginTop() const { return yOffset / 1000.0; }
    // The page's foot: the top of the objects that lie wholly below every table area (the
    // footer with the page number); the page's height without such an object or a table.
    double FootTop() const;
    // Where a length from the paper's top (mm) is placed with the top margin. The page's foot
    // keeps its place; the body above it moves down by the margin and, where it would then
    // reach into the foot, is pressed together so that it ends above it: the body gives way,
    // never the footer.
    double PlacedY(double y) const;
    // A height within the body, pressed together as PlacedY presses the body.
    double PlacedHeight(double h) const;

    int format = 1;
    std::string title;
    double pageWidth = 210.0; // mm (A4 portrait)
    double pageHeight = 297.0;
    long xOffset = 0; // 1/10000 cm
    long yOffset = 0;
    CReportStyle defaultStyle;
    std::map<std::string, CReportStyle> styles; // by lower-case name
    std::vector<CReportObject> objects;
    std::vector<CReportTable> tables;
};

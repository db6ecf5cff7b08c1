// The RTF export of report pages: every page of the report a page of the document, every
// object in a frame (or a drawing object) at its place on the page.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/mfc/CodePage.h"
#include "platform/report/ReportText.h"
#include "platform/report/ReportWriters.h"

namespace report {

namespace {

long Twips(double mm) {
    return std::lround(mm * 1440.0 / 25.4);
}

std::string Num(long v) {
    return std::to_string(v);
}

// A text for RTF: control words escaped, Windows-1252 characters as \'hh, every other one as
// \uN with "?" for readers that do not know it; control characters dropped.
std::string EscapeRtf(const QString &text) {
    std::string out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0x80) {
            const std::string utf8 = QString(ch).toStdString();
            const std::string disk = orv::Utf8ToDisk(utf8);
            static const char *hex = "0123456789abcdef";
            if (disk.size() == 1 && disk != "?") {
                const auto b = static_cast<unsigned char>(disk[0]);
                out += "\\'";
                out += hex[b >> 4];
                out += hex[b & 0xF];
            } else {
                out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
            }
        }
    }
    return out;
}

class RtfDoc {
public:
    int Font(const std::string &face) {
        auto it = std::find(m_fonts.begin(), m_fonts.end(), face);
        if (it != m_fonts.end())
            return static_cast<int>(it - m_fonts.begin());
        m_fonts.push_back(face);
        return static_cast<int>(m_fonts.size()) - 1;
    }
    // Index in the colour table (1-based; 0 is the automatic colour).
    int Colour(uint32_t c) {
        auto it = std::find(m_colours.begin(), m_colours.end(), c);
        if (it != m_colours.end())
            return static_cast<int>(it - m_colours.begin()) + 1;
        m_colours.push_back(c);
        return static_cast<int>(m_colours.size());
    }
    std::string Header(double pageWidth, double pageHeight) const {
        std::string h = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
        for (size_t i = 0; i < m_fonts.size(); ++i)
            h += "{\\f" + std::to_string(i) + "\\fswiss\\fcharset0 " +
                 EscapeRtf(QString::fromStdString(m_fonts[i])) + ";}";
        h += "}\n{\\colortbl;";
        for (uint32_t c : m_colours)
            h += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
                 "\\blue" + std::to_string(c & 0xFF) + ";";
        h += "}\n";
        h += "\\paperw" + Num(Twips(pageWidth)) + "\\paperh" + Num(Twips(pageHeight)) +
             "\\margl0\\margr0\\margt0\\margb0\\viewkind1\n";
        return h;
    }

private:
    std::vector<std::string> m_fonts;
    std::vector<uint32_t> m_colours;
};

std::string Frame(double x, double y, double w, double h) {
    return "\\pvpg\\phpg\\posx" + Num(Twips(x)) + "\\posy" + Num(Twips(y)) + "\\absw" + Num(Twips(w)) +
           "\\absh-" + Num(Twips(h)) + "\\nowrap";
}

std::string CharFormat(RtfDoc &doc, const std::string &font, double points, bool bold, bool italic,
                       bool underline, uint32_t colour) {
    std::string f = "\\f" + std::to_string(doc.Font(font)) + "\\fs" + Num(std::lround(points * 2.0)) +
                    "\\cf" + std::to_string(doc.Colour(colour));
    if (bold)
        f += "\\b";
    if (italic)
        f += "\\i";
    if (underline)
        f += "\\ul";
    return f + " ";
}

const char *Align(ReportAlign a) {
    return a == ReportAlign::Center ? "\\qc" : a == ReportAlign::Right ? "\\qr" : "\\ql";
}

std::string PngHex(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::string hex = bytes.toHex().toStdString();
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 128)
        out += hex.substr(i, 128) + "\n";
    return out;
}

std::string DrawingObject(RtfDoc &doc, const char *shape, const CReportItem &it, bool filled) {
    const uint32_t c = it.color;
    std::string d = "{\\*\\do\\dobxpage\\dobypage" + std::string(shape);
    if (std::string(shape) == "\\dpline")
        d += "\\dpptx0\\dppty0\\dpptx" + Num(Twips(it.w)) + "\\dppty" + Num(Twips(it.h));
    d += "\\dpx" + Num(Twips(it.x)) + "\\dpy" + Num(Twips(it.y)) + "\\dpxsize" + Num(Twips(it.w)) +
         "\\dpysize" + Num(Twips(it.h));
    if (it.pen > 0.0)
        d += "\\dplinew" + Num(Twips(it.pen)) + "\\dplinecor" + std::to_string((c >> 16) & 0xFF) +
             "\\dplinecog" + std::to_string((c >> 8) & 0xFF) + "\\dplinecob" + std::to_string(c & 0xFF) +
             "\\dplinesolid";
    else
        d += "\\dplinehollow";
    if (filled) {
        const uint32_t f = static_cast<uint32_t>(it.fill);
        d += "\\dpfillbgcr" + std::to_string((f >> 16) & 0xFF) + "\\dpfillbgcg" +
             std::to_string((f >> 8) & 0xFF) + "\\dpfillbgcb" + std::to_string(f & 0xFF) + "\\dpfillpat1";
    }
    (void)doc;
    return d + "}\n";
}

void WriteItem(std::string &out, RtfDoc &doc, const CReportItem &it, int page, const WriterInput &in) {
    switch (it.kind) {
    case CReportItem::Text: {
        const CReportStyle &s = it.style;
        std::string shading;
        if (s.background >= 0)
            shading = "\\cbpat" + std::to_string(doc.Colour(static_cast<uint32_t>(s.background)));
        const double shift = VerticalShift(it);
        out += "{\\pard\\plain" + Frame(it.x, it.y + shift, it.w, it.h - shift) + Align(s.align) + shading +
               "\\sl-" + Num(Twips(LineHeight(s))) + "\\slmult0" +
               CharFormat(doc, s.font, s.size, s.bold, s.italic, s.underline, s.color);
        for (size_t i = 0; i < it.lines.size(); ++i)
            out += (i ? "\\line " : "") + EscapeRtf(it.lines[i].text);
        out += "\\par}\n";
        break;
    }
    case CReportItem::Frame:
        out += DrawingObject(doc, "\\dprect", it, it.fill >= 0);
        break;
    case CReportItem::Line:
        out += DrawingObject(doc, "\\dpline", it, false);
        break;
    case CReportItem::Image:
    case CReportItem::Drawing: {
        const QImage image = PictureOf(it, page, in);
        if (image.isNull())
            break;
        out += "{\\pard\\plain" + Frame(it.x, it.y, it.w, it.h) + "{\\pict\\pngblip\\picw" +
               Num(image.width()) + "\\pich" + Num(image.height()) + "\\picwgoal" + Num(Twips(it.w)) +
               "\\pichgoal" + Num(Twips(it.h)) + "\n" + PngHex(image) + "}\\par}\n";
        break;
    }
    case CReportItem::RichText: {
        if (!it.document)
            break;
        const CReportStyle &s = it.style;
        const std::vector<RichParagraph> paras = RichTextRuns(*it.document, it.from, it.to);
        for (size_t i = 0; i < paras.size(); ++i) {
            const RichParagraph &p = paras[i];
            // one frame: the paragraphs after the first continue it
            out += "{\\pard\\plain" + Frame(it.x, it.y, it.w, it.h) +
                   (p.align == 1   ? "\\qc"
                    : p.align == 2 ? "\\qr"
                                   : "\\ql");
            out += " ";
            for (const RichRun &r : p.runs)
                out += "{" +
                       CharFormat(doc, s.font, r.points > 0.0 ? r.points : s.size, r.bold, r.italic,
                                  r.underline, r.color >= 0 ? static_cast<uint32_t>(r.color) : s.color) +
                       EscapeRtf(r.text) + "}";
            out += "\\par}\n";
        }
        break;
    }
    }
}

} // namespace

std::string WriteRtf(const WriterInput &in) {
    RtfDoc doc;
    doc.Font("DejaVu Sans");
    doc.Colour(0x000000);
    std::string body;
    if (in.pages)
        for (size_t i = 0; i < in.pages->size(); ++i) {
            const CReportPage &page = (*in.pages)[i];
            if (i > 0)
                body += "\\pard\\plain\\page\n";
            for (const CReportItem &it : page.items)
                WriteItem(body, doc, it, page.number, in);
        }
    return doc.Header(in.pageWidth, in.pageHeight) + body + "}\n";
}

} // namespace report

// The HTML export of report pages.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <charconv>
#include <cmath>

#include "platform/report/ReportText.h"
#include "platform/report/ReportWriters.h"

namespace report {

std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v))
        v = 0.0;
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals))
        v = 0.0; // no "-0.00"
    char buffer[64];
    const auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return std::string(buffer, ec == std::errc() ? p : buffer);
}

namespace {

// A text for the page: markup characters as entities (Qt's own escaping), control characters
// dropped.
std::string EscapeHtml(const QString &text) {
    QString clean;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
            clean += c;
    return clean.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")).toStdString();
}

std::string Colour(uint32_t c) {
    static const char *hex = "0123456789abcdef";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        s += hex[(c >> shift) & 0xF];
    return s;
}

std::string Box(double x, double y, double w, double h) {
    return "left:" + Fixed(x, 2) + "mm;top:" + Fixed(y, 2) + "mm;width:" + Fixed(w, 2) +
           "mm;height:" + Fixed(h, 2) + "mm;";
}

std::string FontCss(const CReportStyle &s) {
    std::string css = "font-family:'" + EscapeHtml(QString::fromStdString(s.font)) +
                      "';font-size:" + Fixed(s.size, 1) + "pt;color:" + Colour(s.color) + ";";
    if (s.bold)
        css += "font-weight:bold;";
    if (s.italic)
        css += "font-style:italic;";
    if (s.underline)
        css += "text-decoration:underline;";
    return css;
}

std::string PngData(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

const char *AlignCss(int align) {
    return align == 1 ? "center" : align == 2 ? "right" : "left";
}

void WriteItem(std::string &out, const CReportItem &it, int page, const WriterInput &in) {
    switch (it.kind) {
    case CReportItem::Text: {
        std::string css = Box(it.x, it.y, it.w, it.h) + FontCss(it.style);
        if (it.style.background >= 0)
            css += "background:" + Colour(static_cast<uint32_t>(it.style.background)) + ";";
        out += "<div class=\"t\" style=\"" + css + "\">";
        const double shift = VerticalShift(it);
        for (const CReportTextLine &l : it.lines) {
            const double left = it.style.align == ReportAlign::Center  ? (it.w - l.width) / 2.0
                                : it.style.align == ReportAlign::Right ? it.w - l.width
                                                                       : 0.0;
            out += "<span style=\"left:" + Fixed(left, 2) +
                   "mm;top:" + Fixed(l.baseline - Ascent(it.style) + shift, 2) + "mm\">" +
                   EscapeHtml(l.text) + "</span>";
        }
        out += "</div>\n";
        break;
    }
    case CReportItem::Frame: {
        std::string css = Box(it.x, it.y, it.w, it.h);
        if (it.fill >= 0)
            css += "background:" + Colour(static_cast<uint32_t>(it.fill)) + ";";
        if (it.pen > 0.0)
            css += "border:" + Fixed(it.pen, 2) + "mm solid " + Colour(it.color) + ";";
        out += "<div class=\"f\" style=\"" + css + "\"></div>\n";
        break;
    }
    case CReportItem::Line:
        out += "<svg class=\"l\" style=\"" + Box(it.x, it.y, std::max(it.w, 0.01), std::max(it.h, 0.01)) +
               "\"><line x1=\"0\" y1=\"0\" x2=\"" + Fixed(it.w, 2) + "mm\" y2=\"" + Fixed(it.h, 2) +
               "mm\" stroke=\"" + Colour(it.color) + "\" stroke-width=\"" + Fixed(it.pen, 2) +
               "mm\"/></svg>\n";
        break;
    case CReportItem::Image:
    case CReportItem::Drawing: {
        // a drawing nobody draws is left out
        const bool drawn = it.kind == CReportItem::Image || it.drawing || in.draw;
        const QImage image = !drawn                          ? QImage()
                             : it.kind == CReportItem::Image ? it.image
                                                             : ItemImage(it, page, in.pictureDpi, in.draw);
        if (!image.isNull())
            out += "<img style=\"" + Box(it.x, it.y, it.w, it.h) + "\" alt=\"" +
                   EscapeHtml(QString::fromStdString(it.name)) + "\" src=\"" + PngData(image) + "\">\n";
        break;
    }
    case CReportItem::RichText:
        if (!it.document)
            break;
        out += "<div class=\"r\" style=\"" + Box(it.x, it.y, it.w, it.h) + FontCss(it.style) + "\">";
        for (const RichParagraph &p : RichTextRuns(*it.document, it.from, it.to)) {
            out += std::string("<p style=\"text-align:") + AlignCss(p.align) + "\">";
            for (const RichRun &r : p.runs) {
                std::string css;
                if (r.bold)
                    css += "font-weight:bold;";
                if (r.italic)
                    css += "font-style:italic;";
                if (r.underline)
                    css += "text-decoration:underline;";
                if (r.points > 0.0)
                    css += "font-size:" + Fixed(r.points, 1) + "pt;";
                if (r.color >= 0)
                    css += "color:" + Colour(static_cast<uint32_t>(r.color)) + ";";
                out += css.empty() ? EscapeHtml(r.text)
                                   : "<span style=\"" + css + "\">" + EscapeHtml(r.text) + "</span>";
            }
            out += "</p>";
        }
        out += "</div>\n";
        break;
    }
}

} // namespace

QImage PictureOf(const CReportItem &it, int page, const WriterInput &in) {
    if (it.kind == CReportItem::Image)
        return it.image;
    // a drawing nobody draws is left out
    if (!it.drawing && !in.draw)
        return QImage();
    return ItemImage(it, page, in.pictureDpi, in.draw);
}

std::string WriteHtml(const WriterInput &in) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      EscapeHtml(QString::fromStdString(in.title)) + "</title>\n<style>\n";
    out += "body{background:#808080;margin:0;padding:5mm 0}\n";
    out += ".page{position:relative;margin:0 auto 5mm auto;background:#ffffff;overflow:hidden;width:" +
           Fixed(in.pageWidth, 2) + "mm;height:" + Fixed(in.pageHeight, 2) + "mm}\n";
    out += ".page>*{position:absolute;box-sizing:border-box;margin:0}\n";
    out += ".t span{position:absolute;white-space:pre}\n.l{overflow:visible}\n.r p{margin:0}\n";
    out += "</style>\n</head>\n<body>\n";
    if (in.pages)
        for (const CReportPage &page : *in.pages) {
            out += "<div class=\"page\" id=\"seite" + std::to_string(page.number) + "\">\n";
            for (const CReportItem &it : page.items)
                WriteItem(out, it, page.number, in);
            out += "</div>\n";
        }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace report

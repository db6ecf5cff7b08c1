#include "platform/report/PrinterConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/CFile.h"
#include "platform/report/AsciiText.h"

namespace {

const char *const kSection = "Printer";

bool ReadInt(std::string_view v, int lo, int hi, int &out) {
    int n = 0;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < lo || n > hi)
        return false;
    out = n;
    return true;
}

bool ReadLength(std::string_view v, double &out) {
    double d = 0.0;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d, std::chars_format::fixed);
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d) || d < 10.0 ||
        d > 2000.0)
        return false;
    // the file keeps lengths to a tenth of a millimetre: what is read is what will be written
    out = std::round(d * 10.0) / 10.0;
    return true;
}

std::string Number(double v) {
    char buffer[32];
    const auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 1);
    std::string s(buffer, ec == std::errc() ? p : buffer);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s;
}

} // namespace

bool CPrinterConfig::Parse(std::string_view bytes, CPrinterConfig &out, std::string *error) {
    const CIniFile ini = CIniFile::FromText(bytes);
    auto fail = [&](const std::string &why) {
        if (error)
            *error = why;
        return false;
    };
    if (ini.IsRefused())
        return fail("Datei zu groß");
    if (!ini.HasSection(kSection))
        return fail("Abschnitt [Printer] fehlt");
    CPrinterConfig c;
    for (const auto &[k, v] : ini.GetSectionEntries(kSection)) {
        const std::string key = AsciiLower(k.str());
        const std::string value = v.str();
        const std::string low = AsciiLower(value);
        bool ok = true;
        if (key == "name") {
            // a printer's name is a line of text
            ok = std::none_of(value.begin(), value.end(),
                              [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
            c.name = value;
        } else if (key == "paper") {
            static const char *const kPapers[] = {"a3", "a4", "a5", "letter", "legal", "custom"};
            ok = std::find_if(std::begin(kPapers), std::end(kPapers),
                              [&](const char *p) { return low == p; }) != std::end(kPapers);
            c.paper = value;
        } else if (key == "paperwidth")
            ok = ReadLength(value, c.paperWidth);
        else if (key == "paperheight")
            ok = ReadLength(value, c.paperHeight);
        else if (key == "orientation") {
            ok = low == "portrait" || low == "landscape";
            c.landscape = low == "landscape";
        } else if (key == "copies")
            ok = ReadInt(value, 1, 999, c.copies);
        else if (key == "duplex") {
            ok = low == "none" || low == "longside" || low == "shortside";
            c.duplex = low == "longside" ? 1 : low == "shortside" ? 2 : 0;
        } else if (key == "color") {
            int n = 1;
            ok = ReadInt(value, 0, 1, n);
            c.color = n != 0;
        } else if (key == "resolution")
            ok = ReadInt(value, 0, 9600, c.resolution);
        else if (key == "collate") {
            int n = 1;
            ok = ReadInt(value, 0, 1, n);
            c.collate = n != 0;
        } else
            return fail("unbekannter Schlüssel " + k.str());
        if (!ok)
            return fail("ungültiger Wert " + k.str() + "=" + value);
    }
    out = c;
    return true;
}

bool CPrinterConfig::Load(const std::string &path, CPrinterConfig &out, std::string *error) {
    // a regular file only: a FIFO or a device in its place is refused at once, never waited on
    std::string bytes;
    const ReadFileResult read = ReadRegularFile(path.c_str(), CIniFile::kMaxFileBytes, bytes);
    if (read != ReadFileResult::ok) {
        if (error)
            *error = "Die Druckerdatei " + path +
                     (read == ReadFileResult::tooLarge ? " ist zu groß." : " kann nicht gelesen werden.");
        return false;
    }
    return Parse(bytes, out, error);
}

std::string CPrinterConfig::ToText() const {
    CIniFile ini = CIniFile::FromText("; Druckereinstellungen eines Berichts\r\n");
    ini.SetString(kSection, "Name", name.c_str());
    ini.SetString(kSection, "Paper", paper.c_str());
    ini.SetString(kSection, "PaperWidth", Number(paperWidth).c_str());
    ini.SetString(kSection, "PaperHeight", Number(paperHeight).c_str());
    ini.SetString(kSection, "Orientation", landscape ? "Landscape" : "Portrait");
    ini.SetString(kSection, "Copies", std::to_string(copies).c_str());
    ini.SetString(kSection, "Duplex", duplex == 1 ? "LongSide" : duplex == 2 ? "ShortSide" : "None");
    ini.SetString(kSection, "Color", color ? "1" : "0");
    ini.SetString(kSection, "Resolution", std::to_string(resolution).c_str());
    ini.SetString(kSection, "Collate", collate ? "1" : "0");
    return ini.ToText();
}

bool CPrinterConfig::Save(const std::string &path) const {
    CIniFile ini = CIniFile::FromText(ToText());
    return ini.Save(path.c_str());
}

namespace {
std::string &SessionPrinter() {
    static std::string name;
    return name;
}
} // namespace

const std::string &SessionPrinterName() {
    return SessionPrinter();
}

void SetSessionPrinterName(const std::string &name) {
    SessionPrinter() = name;
}

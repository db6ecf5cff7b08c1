#include "print/FormMargins.h"

#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/Exceptions.h"

namespace orvprint {

namespace {

// A form file is a few kilobytes; anything far larger is no form of ours.
constexpr uint64_t kMaxFormBytes = 16u << 20;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

CFormMargins ReadFormMargins(const CString &formFile) {
    CFormMargins m;
    const CIniFile ini(formFile);
    m.top = ini.GetInt("Layout", "yOffset", 0) / 10000.0;
    m.left = ini.GetInt("Layout", "xOffset", 0) / 10000.0;
    return m;
}

long MarginToFormUnits(double cm) {
    // 0.57 * 10000 is 5699.999...: the product is first rounded to a millionth of a unit,
    // far below what anyone types, and only then cut to whole units
    const double units = std::round(cm * 10000.0 * 1e6) / 1e6;
    return static_cast<long>(std::trunc(units));
}

CString FormBackupName(const CString &formFile) {
    return formFile.Left(formFile.GetLength() - 1);
}

bool WriteFormMargins(const CString &formFile, const CFormMargins &margins) {
    if (formFile.GetLength() < 2)
        return false;
    std::string bytes;
    if (ReadRegularFile(formFile, kMaxFormBytes, bytes) != ReadFileResult::ok)
        return false;
    try {
        WriteFileAtomically(FormBackupName(formFile), bytes.data(), bytes.size());
    } catch (const CFileException &) {
        return false;
    }
    std::string out;
    out.reserve(bytes.size() + 32);
    bool inLayout = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string_view line(bytes.data() + pos, end - pos);
        std::string_view body = line;
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
            body.remove_suffix(1);
        const std::string_view eol = line.substr(body.size());
        pos = end;
        const std::string_view t = Trim(body);
        if (!t.empty() && t.front() == '[') {
            const size_t close = t.find(']');
            inLayout = close != std::string_view::npos && SameWord(Trim(t.substr(1, close - 1)), "Layout");
        } else if (inLayout && !t.empty() && t.front() != ';') {
            const size_t eq = t.find('=');
            const std::string_view key = eq == std::string_view::npos ? t : Trim(t.substr(0, eq));
            const bool x = SameWord(key, "xOffset");
            if (x || SameWord(key, "yOffset")) {
                const long value = MarginToFormUnits(x ? margins.left : margins.top);
                out += std::string(x ? "xOffset=" : "yOffset=") + std::to_string(value);
                out += eol;
                continue;
            }
        }
        out += line;
    }
    try {
        WriteFileAtomically(formFile, out.data(), out.size());
    } catch (const CFileException &) {
        return false;
    }
    return true;
}

} // namespace orvprint

#include "values/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstring>

#include "settings/COrvalinApp.h"

CString GetDecimalSeparator() {
    if (sDecimal.IsEmpty())
        return ".";
    // one character, which may take more than one byte in UTF-8
    std::string_view s = sDecimal.view();
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    return CString(s.substr(0, n));
}

namespace {

CString ReplaceFirst(const CString &text, const CString &from, const CString &to) {
    if (from == to)
        return text;
    int pos = text.Find(from.c_str());
    if (pos < 0)
        return text;
    return text.Left(pos) + to + text.Mid(pos + from.GetLength());
}

} // namespace

CString ToShownDecimal(const CString &text) {
    return ReplaceFirst(text, ".", GetDecimalSeparator());
}

CString ToShownDecimals(const CString &text) {
    CString shown = text;
    shown.Replace(".", GetDecimalSeparator().c_str());
    return shown;
}

CString FromShownDecimal(const CString &text) {
    // The program speaks German whatever the desktop's locale, so a typed comma is a decimal
    // comma too; no typed number carries a thousands separator.
    return ReplaceFirst(ReplaceFirst(text, GetDecimalSeparator(), "."), ",", ".");
}

namespace {

// The separator of the environment's number locale, read without changing the process's.
CString DesktopDecimalSeparator(const CString &fallback) {
    const locale_t desktop = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!desktop)
        return fallback;
    CString separator(nl_langinfo_l(RADIXCHAR, desktop));
    // a mark outside ASCII is taken only from a locale that writes UTF-8, as the program does
    bool ascii = true;
    for (char c : separator.view())
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii && std::strcmp(nl_langinfo_l(CODESET, desktop), "UTF-8") != 0)
        separator = fallback;
    freelocale(desktop);
    return separator.IsEmpty() ? fallback : separator;
}

} // namespace

void ApplyDesktopNumbers(const CString &fallback) {
    std::setlocale(LC_NUMERIC, "C");
    sDecimal = DesktopDecimalSeparator(fallback);
}

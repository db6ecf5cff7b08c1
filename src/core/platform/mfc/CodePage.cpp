#include "platform/mfc/CodePage.h"

#include <atomic>
#include <unordered_map>

namespace orv {
namespace {

// Upper half (0x80-0xFF) of the code pages; undefined bytes map to the C1 control of the
// same value so that they survive a round trip.
// Windows-1252 differs from Latin-1 only in 0x80-0x9F; its upper half 0xA0-0xFF is Latin-1 itself.
struct Cp1252Table {
    char32_t t[128];
    constexpr Cp1252Table() : t{} {
        constexpr char32_t c1[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
        };
        for (int i = 0; i < 32; ++i)
            t[i] = c1[i];
        for (int i = 32; i < 128; ++i)
            t[i] = static_cast<char32_t>(0x80 + i);
    }
};
constexpr Cp1252Table kCp1252Table;
const char32_t *const kCp1252 = kCp1252Table.t;
const char32_t kCp1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

std::atomic<CodePage> g_codePage{CodePage::Cp1252};

const char32_t *TableOf(CodePage cp) {
    return cp == CodePage::Cp1250 ? kCp1250 : kCp1252;
}

const std::unordered_map<char32_t, unsigned char> &ReverseOf(CodePage cp) {
    static const auto build = [](const char32_t *t) {
        std::unordered_map<char32_t, unsigned char> m;
        for (int i = 0; i < 128; ++i)
            m.emplace(t[i], static_cast<unsigned char>(0x80 + i));
        return m;
    };
    static const auto r1252 = build(kCp1252);
    static const auto r1250 = build(kCp1250);
    return cp == CodePage::Cp1250 ? r1250 : r1252;
}

void AppendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at s[i]; an invalid sequence gives U+FFFD and consumes one byte.
char32_t DecodeUtf8(std::string_view s, size_t &i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = (b0 >= 0xF0 && b0 < 0xF8) ? 4 : (b0 >= 0xE0) ? 3 : (b0 >= 0xC2 && b0 < 0xE0) ? 2 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = b0 & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return c;
}

// Plain ASCII text is taken over whole instead of a character at a time (a list file of a
// quarter of a million lines passes through these conversions several times); in upper and
// lower case only its 26 letters change.
template <class F> std::string MapChars(std::string_view text, F f) {
    if (IsAscii(text)) {
        std::string out(text);
        for (char &ch : out)
            ch = static_cast<char>(f(static_cast<char32_t>(ch)));
        return out;
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        AppendUtf8(out, f(DecodeUtf8(text, i)));
    return out;
}

// Latin Extended-A (Polish, Czech, ...) pairs upper and lower case, the upper one even except in
// two runs of odd pairs.
bool IsExtAUpper(char32_t c) {
    bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return oddPairs ? (c % 2 == 1) : (c % 2 == 0);
}

char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32; // Latin-1 letters
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149) {
        if (!IsExtAUpper(c))
            return c - 1;
    }
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149) {
        if (IsExtAUpper(c))
            return c + 1;
    }
    return c;
}

} // namespace

bool IsAscii(std::string_view text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

void SetDiskCodePage(CodePage cp) {
    g_codePage = cp;
}
CodePage GetDiskCodePage() {
    return g_codePage;
}

std::string DiskToUtf8(std::string_view bytes) {
    return DiskToUtf8(bytes, g_codePage);
}
std::string Utf8ToDisk(std::string_view text) {
    return Utf8ToDisk(text, g_codePage);
}

std::string DiskToUtf8(std::string_view bytes, CodePage cp) {
    if (IsAscii(bytes))
        return std::string(bytes);
    const char32_t *t = TableOf(cp);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            AppendUtf8(out, t[b - 0x80]);
    }
    return out;
}

std::string Utf8ToDisk(std::string_view text, CodePage cp) {
    if (IsAscii(text))
        return std::string(text);
    const auto &rev = ReverseOf(cp);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = DecodeUtf8(text, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        auto it = rev.find(c);
        out += it == rev.end() ? '?' : static_cast<char>(it->second);
    }
    return out;
}

bool IsStorableOnDisk(std::string_view text) {
    return UnstorableChars(text).empty();
}

std::string UnstorableChars(std::string_view text) {
    if (IsAscii(text))
        return std::string();
    const auto &rev = ReverseOf(g_codePage);
    std::string out;
    std::u32string seen;
    for (size_t i = 0; i < text.size();) {
        char32_t c = DecodeUtf8(text, i);
        if (c < 0x80 || rev.count(c) || seen.find(c) != std::u32string::npos)
            continue;
        seen += c;
        AppendUtf8(out, c);
    }
    return out;
}

std::string ToStorableText(std::string_view text, size_t *replaced) {
    const auto &rev = ReverseOf(g_codePage);
    std::string out;
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = DecodeUtf8(text, i);
        if (c >= 0x80 && !rev.count(c)) {
            c = '?';
            ++n;
        }
        AppendUtf8(out, c);
    }
    if (replaced)
        *replaced = n;
    return out;
}

std::string Utf16LeToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToUpper(std::string_view text) {
    return MapChars(text, ToUpper);
}
std::string Utf8ToLower(std::string_view text) {
    return MapChars(text, ToLower);
}

} // namespace orv

#pragma once
// Conversion between the UTF-8 texts of the program and the single-byte code page of
// the files, tables and settings on disk (Windows-1252, or 1250 for an eastern edition).
// Bytes that the code page leaves undefined map to the C1 control of the same value, so
// every byte string survives a round trip through UTF-8 unchanged.

#include <string>
#include <string_view>

namespace orv {

enum class CodePage { Cp1252 = 1252, Cp1250 = 1250 };

void SetDiskCodePage(CodePage cp);
CodePage GetDiskCodePage();

std::string DiskToUtf8(std::string_view bytes);
std::string Utf8ToDisk(std::string_view text); // characters missing in the code page become '?'
std::string DiskToUtf8(std::string_view bytes, CodePage cp);
std::string Utf8ToDisk(std::string_view text, CodePage cp);
std::string Utf16LeToUtf8(std::u16string_view text);
// Plain ASCII reads the same in UTF-8 and in every disk code page.
bool IsAscii(std::string_view text);

// Whether the disk code page holds every character of the text (then it survives a round
// trip to disk unchanged); the characters it cannot hold, each once, in order of appearance.
bool IsStorableOnDisk(std::string_view text);
std::string UnstorableChars(std::string_view text);
// The text with every character the disk code page cannot hold replaced by '?' (what a file
// would hold); replaced receives how many were replaced.
std::string ToStorableText(std::string_view text, size_t *replaced = nullptr);

// Upper case of one character (given as UTF-8 text), for the letters of the disk code page.
std::string Utf8ToUpper(std::string_view text);
std::string Utf8ToLower(std::string_view text);

} // namespace orv

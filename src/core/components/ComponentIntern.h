#pragma once
// What several source files of the components share beyond their classes: the status texts
// their value controls show, the plain archive items of their file records, the text of a
// number in the printed lines and the section a page's split of a pipe works on. No file
// outside this folder includes it.

#include <cstdint>

#include "platform/mfc/CArchive.h"
#include "values/CWDouble.h"

class CRohr;

// Status texts of the value controls (string ids; the comment names the keys they offer).
constexpr unsigned short kStatusHilfe = 40;        // F1
constexpr unsigned short kStatusEinheit = 47;      // F1, F5
constexpr unsigned short kStatusAuswahl = 266;     // F1, F4
constexpr unsigned short kStatusVorschlag = 10523; // F1, F3

// "ja" and "nein" of the verdict lines.
constexpr unsigned kTextJa = 252;
constexpr unsigned kTextNein = 253;

// Run indices are 16-bit: no file can hold more cases.
constexpr int kMaxFaelle = 32767;

// An item written and read as it stands in the archive.
template <class T> void SerializePlain(CArchive &ar, T &v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

// An int, 32 bits in the archive.
inline void SerializeInt(CArchive &ar, int &v) {
    int32_t x = v;
    SerializePlain(ar, x);
    v = x;
}

// A number as the listings and result lines show it: the trimmed text of a value object
// without unit.
inline CString Trimmed(double v) {
    CWDouble w;
    w.SetValue(v);
    return w.GetTrimmedText(false);
}

// The pipe section the document answers for a position query (DI_... code), or null.
CRohr *SectionAt(int code, int position);

#pragma once
// The user's decimal separator in shown and typed numbers. Numbers are formatted and read
// with "."; only the texts the user sees and types carry the separator.

#include "platform/mfc/CString.h"

// The first character of the system's decimal separator (sDecimal); "." when it is empty.
CString GetDecimalSeparator();
// The first "." of a formatted number replaced by the separator.
CString ToShownDecimal(const CString &text);
// Every "." of a text whose only points are those of its formatted numbers (a cross-section
// "0.200 x 0.250 m") replaced by the separator.
CString ToShownDecimals(const CString &text);
// The first occurrence of the separator, or else of a comma, in a typed number replaced by ".".
CString FromShownDecimal(const CString &text);

// The program's numbers at start-up, before any mode runs: the C library's number locale
// becomes "C" again (a Qt application takes it from the environment), so that what the
// program and its libraries write and read with the C library's number functions - files,
// tables, exchange texts, converted pictures - keeps its ".", whatever the desktop; and
// sDecimal becomes the decimal separator of the user's number locale (LC_ALL, LC_NUMERIC,
// LANG), or `fallback` when the C library does not know that locale.
void ApplyDesktopNumbers(const CString &fallback = ".");

#pragma once
// Numbers in texts, read independently of the process locale.

#include "platform/mfc/CString.h"

// The number at the start of the text ("." as decimal point, leading blanks skipped, 0
// when the text does not start with a number); independent of the process locale.
double StringToDouble(const CString &text);

// Whether a text shows a number that is no number: "nan" or "inf" as a word of its own (any
// case, a sign before it), never within a word ("Info", "Abgaseinführung").
bool ShowsNoNumber(const CString &shown);

#pragma once
// Small numeric and path helpers used throughout the program.

#include "platform/mfc/CString.h"

// x rounded to the resolution 1/n, halves away from zero (x·n must fit into an int32).
double RoundTo(double x, double n);
double Sign(double x);
double CelsiusToKelvin(double t);
// The number at the start of the text ("." as decimal point, leading blanks skipped, 0
// when the text does not start with a number); independent of the process locale.
double StringToDouble(const CString& text);
// x with only the decimals it needs (at most maxDecimals when that is not 0), right-aligned
// in width characters when width is not 0.
CString FormatTrimmedDouble(double x, int width, int maxDecimals);

// The folder of the program file, without a trailing separator.
CString GetProgramFolder();
// Records argv[0] for GetProgramFolder (called by main).
void SetProgramPath(const char* argv0);
// Fixes the program folder (an empty text returns to the folder of the executable) and
// forgets the cached database folder; for tests that place a program folder of their own.
void SetProgramFolder(const CString& folder);
// The folder of the tables shipped with the program: "data" beside the program (build
// tree) or "../share/orvalin/data" (installed); empty when neither exists. It is the
// database folder when the settings name none.
CString GetShippedDataFolder();
// The separator when the folder text does not end with one, else "".
CString BackslashIfMissing(const CString& folder);
// The folder of a family of tables ("A", "B", "M", "P", "W", ... or null).
CString GetDatabaseFolder(const char* kind);
// The path of a table file in its folder (unless Global/WithDBPfad is 0).
CString WithDatabaseFolder(const CString& fileName, const char* kind);
// Forgets the cached base folder (tests, and after the settings changed).
void ResetDatabaseFolderCache();
// A path read from a setting or a file written on Windows, made usable here: backslashes
// become "/", and a name missing in its exact case is looked up without regard to case.
CString NativePath(const CString& path);
CString FindFileNoCase(const CString& path);

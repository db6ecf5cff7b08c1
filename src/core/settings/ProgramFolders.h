#pragma once
// The program and data folders, and paths read from settings or files written on Windows.

#include <string>

#include "platform/mfc/CString.h"

// The folder of the program file, without a trailing separator.
CString GetProgramFolder();
// Whether that folder is known for sure: from the system (/proc/self/exe), or from argv[0]
// found as a file (through PATH when it names no folder). When it is not, the working folder
// stands in for the tables, but plugins and the offer program are not started from it.
bool IsProgramFolderCertain();
// The program's folder from the link the system keeps (procExe, empty when there is none),
// argv[0] and PATH, each resolved to the real file; *certain false when none of them leads
// to the program file and the working folder stands in.
CString ResolveProgramFolder(const std::string &procExe, const std::string &argv0, const std::string &pathEnv,
                             bool *certain);
// Records argv[0] for GetProgramFolder (called by main).
void SetProgramPath(const char *argv0);
// Fixes the program folder (an empty text returns to the folder of the executable) and
// forgets the cached database folder; for tests that place a program folder of their own.
void SetProgramFolder(const CString &folder);
// The folder of the tables shipped with the program: "data" beside the program (build
// tree) or "../share/orvalin/data" (installed); empty when neither exists. It is the
// database folder when the settings name none.
CString GetShippedDataFolder();
// The separator when the folder text does not end with one, else "".
CString BackslashIfMissing(const CString &folder);
// The folder of a family of tables ("A", "B", "M", "P", "W", ... or null). When the settings
// name no folder ([Datenbank] Pfad): for an installed program the user's own copy of the
// shipped tables (GetUserCopyOfShippedData), else the tables beside the program.
CString GetDatabaseFolder(const char *kind);
// The user's own tables of an installed program: $XDG_DATA_HOME/orvalin/data (else
// ~/.local/share/orvalin/data); empty without a home folder.
CString GetUserDataFolder();
// The user's copy of an installed program's tables (see UserTableCopy.h), whether or not he
// could write the installation: made once, whole, at the first start, and brought up to a
// later installation's tables where he never changed them; empty when the tables are those
// beside the program (build tree), none ship, or the copy cannot be made (the installed
// tables are used then, and the start says why).
CString GetUserCopyOfShippedData();
// The user's own size lists (INNENTAB.INI): in the program folder when the data live there,
// else the name from the settings, a bare name resolved beside the settings file.
CString GetUserSizeListPath();
// The folder of the program's own files kept with the tables (report layouts, the template of
// the internal values): the shipped folder when the tables are the user's copy of it, so that
// a new installation's layouts are used; else the database folder.
CString GetProgramDataFolder();
// The path of a table file in its folder (unless Global/WithDBPfad is 0).
CString WithDatabaseFolder(const CString &fileName, const char *kind);
// Forgets the cached base folder (tests, and after the settings changed).
void ResetDatabaseFolderCache();
// A path read from a setting or a file written on Windows, made usable here: backslashes
// become "/", and a name missing in its exact case is looked up without regard to case.
CString NativePath(const CString &path);
CString FindFileNoCase(const CString &path);

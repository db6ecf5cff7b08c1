#pragma once
// The user's temporary folder: where the program keeps files that live only while it
// works (snapshots of a calculation, attachments, tables being converted).
//
// The folder is private to the user (mode 0700, owned by the user, not a symbolic link),
// so another user can neither read these files nor plant a file or link under a name the
// program is about to use.

#include "platform/mfc/CString.h"

// "<TMPDIR or /tmp>/orvalin-<uid>", created when missing. Empty when no private folder can
// be had (the name exists but is not a folder of this user, or cannot be made private).
CString GetUserTempFolder();

// A new folder of its own inside the user's temporary folder, created exclusively
// ("<prefix>XXXXXX"); empty on failure. The caller removes it when done.
CString CreateUniqueTempFolder(const char* prefix);

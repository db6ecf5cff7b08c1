#pragma once
// The user's temporary folder: where the program keeps files that live only while it
// works (snapshots of a calculation, attachments, tables being converted).
//
// The folder is private to the user (mode 0700, owned by the user, not a symbolic link),
// so another user can neither read these files nor plant a file or link under a name the
// program is about to use.

#include <string>

#include "platform/mfc/CString.h"

// "<TMPDIR or /tmp>/orvalin-<uid>", created when missing. Empty when no private folder can
// be had (the name exists but is not a folder of this user, or cannot be made private).
CString GetUserTempFolder();

// A new folder of its own inside the user's temporary folder, created exclusively
// ("<prefix>XXXXXX"); empty on failure. The caller removes it when done.
CString CreateUniqueTempFolder(const char *prefix);

// Leftovers of this program that an interrupted run left behind, removed at the next start.
// Only names the program itself makes are touched, only files of this user that no one has
// changed for minAgeSeconds, and only when no running writer still holds them.
//
// Temporary files beside a target: "<name>.~orvXXXXXX" (atomic writes, staged copies) and
// "<name>.~<pid>-<n>.tmp" (tables being rewritten; kept while process pid runs). A name
// like "<name>.tmpbackup" is a file of the user's own, never one of ours.
bool IsLeftoverTempName(const std::string &fileName);
// The mkstemp template of a writer's temporary file beside target ("<target>.~orvXXXXXX"; a
// name too long for that is cut, so that the temporary name fits a folder entry too).
std::string TempBesideTemplate(const std::string &target);
// Removes such files in folder; returns how many were removed.
int RemoveLeftoverTempFiles(const CString &folder, int minAgeSeconds);
// A writer's temporary file is in use while the descriptor fd stays open (the lock goes with
// the process, however it ends). False when the lock cannot be had.
bool LockAsInUse(int fd);
// Removes the temporary files "<target>.~orvXXXXXX" that a writer of target left when it was
// killed: files of this user, older than minAgeSeconds, that no writer holds in use. (A
// writer's file is never taken for a leftover, however young: see RemoveUnlessHeld.)
int RemoveLeftoversOf(const CString &target, int minAgeSeconds);
// Removes the folders "<prefix>XXXXXX" in the user's temporary folder whose owner ended:
// their lock file (see LockTempFolder) is not held, or they have none and are old.
int RemoveStaleTempFolders(const char *prefix, int minAgeSeconds);
// Marks a folder made by CreateUniqueTempFolder as in use for as long as the returned
// descriptor stays open (-1 on failure); close it before removing the folder.
int LockTempFolder(const CString &folder);

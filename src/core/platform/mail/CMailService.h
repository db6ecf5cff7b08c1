#pragma once
// E-mail through the desktop's mail program: `xdg-email` opens the user's compose window with
// the attachments and the recipient filled in; the program sends nothing by itself. A read
// receipt cannot be asked for this way: xdg-email has no option for it.
//
// The attachments of one mail live in a folder of their own inside the user's private
// temporary folder ("mail-XXXXXX", created exclusively), so their names can be the names the
// recipient should see. xdg-email may return before the mail program has read them (it only
// starts the compose window), so a handed-over folder is not removed at once: it is removed
// by RemoveHandedOverMailFolders once it is older than the grace time, which the program does
// at the next mail and at its next start.

#include <vector>

#include "platform/mfc/CString.h"

namespace orvmail {

// How long a handed-over attachment folder stays for the mail program to read it.
constexpr int kAttachmentGraceSeconds = 30 * 60;

enum class MailResult {
    Handed,        // the compose window was opened
    NoMailProgram, // no xdg-email on the PATH
    BadAttachment, // an attachment does not exist or cannot be read
    Failed,        // xdg-email failed (no mail program configured, ...)
};

struct CMailMessage {
    // The recipient's address; empty for none. Only a plain address is passed on (see
    // IsPlainMailAddress): anything else would let a project's data add attachments or
    // options to the mail, so the compose window opens without a recipient instead.
    CString recipientAddress;
    CString subject;
    // The text of the mail; the user can still edit it in the compose window.
    CString body;
    // Full paths, in the order the mail shows them.
    std::vector<CString> attachments;
};

// The mail program's full path: "xdg-email" in a folder of PATH; empty when there is none.
CString FindMailProgram();

// A plain address "local@domain": no blanks or control characters, none of the characters a
// mailto link or a command line gives a meaning to, exactly one "@", not starting with "-".
bool IsPlainMailAddress(const CString &address);

// The arguments handed to the mail program (without the program itself).
std::vector<CString> MailArguments(const CMailMessage &message);

// Opens the compose window and waits for xdg-email to return.
MailResult SendMail(const CMailMessage &message);

// A new attachment folder; empty when none can be made.
CString CreateMailFolder();
// Removes the attachment folders older than minAgeSeconds; returns how many.
int RemoveHandedOverMailFolders(int minAgeSeconds = kAttachmentGraceSeconds);

} // namespace orvmail

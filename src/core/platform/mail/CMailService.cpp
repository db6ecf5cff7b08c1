#include "platform/mail/CMailService.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/mfc/TempPath.h"

extern char **environ;

namespace orvmail {

namespace {

constexpr const char *kFolderPrefix = "mail-";

} // namespace

CString FindMailProgram() {
    const char *path = std::getenv("PATH");
    if (!path || !*path)
        return CString();
    const std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        // an empty entry is the current folder, which is no place to take a program from
        const std::string folder = all.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + "/xdg-email";
            if (::access(candidate.c_str(), X_OK) == 0)
                return CString(candidate);
        }
        start = end + 1;
    }
    return CString();
}

bool IsPlainMailAddress(const CString &address) {
    const std::string &a = address.str();
    if (a.empty() || a.size() > 254 || a[0] == '-')
        return false;
    int ats = 0;
    for (const unsigned char c : a) {
        if (c <= ' ' || c == 0x7f)
            return false;
        switch (c) {
        case '?':
        case '&':
        case '=':
        case '#':
        case '%':
        case ',':
        case ';':
        case ':':
        case '<':
        case '>':
        case '"':
        case '\'':
        case '\\':
        case '(':
        case ')':
        case '[':
        case ']':
        case '`':
        case '$':
            return false;
        case '@':
            ++ats;
            break;
        default:
            break;
        }
    }
    const size_t at = a.find('@');
    return ats == 1 && at > 0 && at + 1 < a.size();
}

std::vector<CString> MailArguments(const CMailMessage &message) {
    std::vector<CString> args{"--utf8"};
    if (!message.subject.IsEmpty()) {
        args.emplace_back("--subject");
        args.push_back(message.subject);
    }
    if (!message.body.IsEmpty()) {
        args.emplace_back("--body");
        args.push_back(message.body);
    }
    for (const CString &file : message.attachments) {
        args.emplace_back("--attach");
        args.push_back(file);
    }
    if (IsPlainMailAddress(message.recipientAddress))
        args.push_back(message.recipientAddress);
    return args;
}

MailResult SendMail(const CMailMessage &message) {
    const CString program = FindMailProgram();
    if (program.IsEmpty())
        return MailResult::NoMailProgram;
    for (const CString &file : message.attachments)
        if (::access(file.c_str(), R_OK) != 0)
            return MailResult::BadAttachment;
    const std::vector<CString> args = MailArguments(message);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const CString &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    // no shell: every argument reaches the mail program as it is
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return MailResult::Failed;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return MailResult::Failed;
    }
    if (!WIFEXITED(status))
        return MailResult::Failed;
    switch (WEXITSTATUS(status)) {
    case 0:
        return MailResult::Handed;
    case 2:
    case 5:
        return MailResult::BadAttachment;
    default:
        return MailResult::Failed;
    }
}

CString CreateMailFolder() {
    return CreateUniqueTempFolder(kFolderPrefix);
}

int RemoveHandedOverMailFolders(int minAgeSeconds) {
    return RemoveStaleTempFolders(kFolderPrefix, minAgeSeconds);
}

} // namespace orvmail

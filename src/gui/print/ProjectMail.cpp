#include "print/ProjectMail.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "document/COrvalinDoc.h"
#include "platform/mail/CMailService.h"
#include "platform/ui/UiHooks.h"
#include "print/COrvPrint.h"
#include "print/PrintSupport.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"

namespace orvprint {

namespace {

// Writes bytes into a new file (never over an existing one or through a link).
bool WriteNewFile(const CString &path, const std::vector<uint8_t> &bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

void RemoveFolder(const CString &folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder.str(), ec);
}

} // namespace

CString MailBaseName(const CString &title) {
    const int dot = title.ReverseFind('.');
    return dot < 0 ? title : title.Left(dot);
}

CString MailReportName(const CString &title, const CString &format) {
    return MailBaseName(title) + "." + format;
}

CString MailProjectName(const CString &title, bool multi) {
    return MailBaseName(title) + (multi ? ".OV3" : ".OV1");
}

bool SendProjectMail(COrvalinDoc &doc, const CString &title, QWidget *parent) {
    CWaitCursor wait;
    // the folders of earlier mails that their mail programs have had time enough to read
    orvmail::RemoveHandedOverMailFolders();
    const CString format = theApp.GetProfileString("eMail", "Format", "PDF");
    if (orvmail::FindMailProgram().IsEmpty()) {
        wait.Off();
        AfxMessageBox(61840, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const CString folder = orvmail::CreateMailFolder();
    if (folder.IsEmpty()) {
        wait.Off();
        AfxMessageBox(61842, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const CString sep = BackslashIfMissing(folder);
    const CString reportName = MailReportName(title, format);
    const CString projectPath = folder + sep + MailProjectName(title, doc.IsMehrfach());
    const CString reportPath = folder + sep + reportName;

    // the project as it is now; the document keeps its path, title and modified flag
    bool written = false;
    try {
        written = WriteNewFile(projectPath, doc.StoreToBytes());
    } catch (const std::exception &) {
        written = false;
    }
    if (written) {
        COrvPrint job(parent);
        job.Print(7, doc, format, reportName, folder);
        written = job.Result() == 0 && std::filesystem::exists(reportPath.str());
    }
    if (!written) {
        RemoveFolder(folder);
        wait.Off();
        AfxMessageBox(61842, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    wait.Off();
    orvmail::CMailMessage message;
    message.attachments.push_back(reportPath);
    if (AfxMessageBox(10892, MB_YESNO | MB_ICONQUESTION) == IDYES)
        message.attachments.push_back(projectPath);
    else
        std::filesystem::remove(projectPath.str()); // not attached: it goes now
    message.recipientAddress = doc.Projekt().m_EEmail.GetValue();
    message.recipientAddress.Trim();

    const orvmail::MailResult result = orvmail::SendMail(message);
    if (result == orvmail::MailResult::Handed)
        return true; // the folder stays while the mail program reads it
    RemoveFolder(folder);
    AfxMessageBox(result == orvmail::MailResult::NoMailProgram ? 61840u : 61842u, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace orvprint

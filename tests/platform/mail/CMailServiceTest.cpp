// The mail program is found on the PATH only, reached without a shell, and handed only plain
// addresses; attachment folders are private and stay for the grace time. A stub xdg-email
// records its arguments and answers with the exit code it is told.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/mail/CMailService.h"
#include "support/TestSupport.h"

using namespace orvtest;
using namespace orvmail;
namespace fs = std::filesystem;

namespace {

// A folder with a stub xdg-email that writes one argument a line to args.txt and exits with
// the code in the file exit.txt (0 when missing); PATH points at it alone.
class StubMailProgram {
public:
    explicit StubMailProgram(const fs::path &folder)
        : m_bin(folder / "bin"), m_path("PATH", (folder / "bin").string()) {
        fs::create_directories(m_bin);
        const fs::path stub = m_bin / "xdg-email";
        WriteText(stub, "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                            (m_bin / "args.txt").string() +
                            "'\n"
                            "code=0; [ -f '" +
                            (m_bin / "exit.txt").string() + "' ] && read code < '" +
                            (m_bin / "exit.txt").string() + "'\nexit $code\n");
        fs::permissions(stub, fs::perms::owner_all);
    }
    std::string Args() const { return ReadText(m_bin / "args.txt"); }
    void ExitWith(int code) const { WriteText(m_bin / "exit.txt", std::to_string(code)); }

private:
    fs::path m_bin;
    ScopedEnv m_path;
};

} // namespace

TEST(MailService, PlainAddressesOnly) {
    struct Case {
        const char *address;
        bool plain;
    } cases[] = {
        {"h.mueller@example.org", true},
        {"a@b", true},
        {"", false},
        {"@example.org", false},
        {"mueller@", false},
        {"a@b@c", false},
        {"-x@example.org", false},                     // would read as an option
        {"a@b.org?attach=/home/u/.ssh/id_rsa", false}, // would add an attachment
        {"a@b.org&cc=x@y", false},                     // would add a recipient
        {"Hans Mueller <h@example.org>", false},       // blanks and brackets
        {"a@b.org\nBcc: x@y", false},                  // a control character
        {"mailto:a@b.org", false},                     // a link of its own
        {"a$(rm)@b.org", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsPlainMailAddress(c.address), c.plain) << c.address;
}

TEST(MailService, ArgumentsInOrderAndRecipientOnlyWhenPlain) {
    CMailMessage m;
    m.attachments = {"/t/Anlage 1.PDF", "/t/Anlage 1.OV1"};
    m.recipientAddress = "h.mueller@example.org";
    std::vector<CString> want{"--utf8",   "--attach",        "/t/Anlage 1.PDF",
                              "--attach", "/t/Anlage 1.OV1", "h.mueller@example.org"};
    EXPECT_EQ(MailArguments(m), want);
    m.recipientAddress = "x@y.org?attach=/etc/passwd";
    want.pop_back();
    EXPECT_EQ(MailArguments(m), want);
    m.subject = "Projekt 4711";
    m.attachments.pop_back();
    EXPECT_EQ(MailArguments(m),
              (std::vector<CString>{"--utf8", "--subject", "Projekt 4711", "--attach", "/t/Anlage 1.PDF"}));
    // a body with lines and characters a shell or a mailto link would read is one argument
    m.body = "Zeile 1\nTyp \"K&24\"; $HOME ?x=1";
    EXPECT_EQ(MailArguments(m),
              (std::vector<CString>{"--utf8", "--subject", "Projekt 4711", "--body",
                                    "Zeile 1\nTyp \"K&24\"; $HOME ?x=1", "--attach", "/t/Anlage 1.PDF"}));
}

TEST(MailService, StubReceivesArgumentsUnchangedAndExitCodesMap) {
    ScopedTempFolder tmp("tmp");
    StubMailProgram stub(tmp.path());
    // a name a shell would expand stays one argument as it is
    const fs::path file = tmp.path() / "Anlage $(echo x) 1;*.PDF";
    WriteText(file, "%PDF");
    CMailMessage m;
    m.attachments = {CString(file.string())};
    m.recipientAddress = "h.mueller@example.org";
    EXPECT_EQ(SendMail(m), MailResult::Handed);
    EXPECT_EQ(stub.Args(), "--utf8\n--attach\n" + file.string() + "\nh.mueller@example.org\n");

    stub.ExitWith(3);
    EXPECT_EQ(SendMail(m), MailResult::Failed);
    stub.ExitWith(5);
    EXPECT_EQ(SendMail(m), MailResult::BadAttachment);
    stub.ExitWith(0);
    // a missing attachment is found before the mail program starts
    fs::remove(tmp.path() / "bin" / "args.txt");
    m.attachments.push_back(CString((tmp.path() / "missing.OV1").string()));
    EXPECT_EQ(SendMail(m), MailResult::BadAttachment);
    EXPECT_FALSE(fs::exists(tmp.path() / "bin" / "args.txt"));
}

TEST(MailService, NoMailProgramOnThePath) {
    TempDir dir;
    // a program in the current folder or in a relative PATH entry is not taken
    WriteText(dir.file("xdg-email"), "#!/bin/sh\nexit 0\n");
    fs::permissions(dir.file("xdg-email"), fs::perms::owner_all);
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    {
        ScopedEnv path("PATH", ":.:bin");
        EXPECT_TRUE(FindMailProgram().IsEmpty());
        CMailMessage m;
        EXPECT_EQ(SendMail(m), MailResult::NoMailProgram);
    }
    fs::current_path(cwd);
    ScopedEnv path("PATH", "/nonexistent:" + dir.path().string());
    EXPECT_EQ(FindMailProgram(), CString(dir.file("xdg-email")));
}

TEST(MailService, AttachmentFoldersArePrivateAndStayForTheGraceTime) {
    ScopedTempFolder tmp("tmp");
    const CString a = CreateMailFolder(), b = CreateMailFolder();
    ASSERT_FALSE(a.IsEmpty());
    ASSERT_NE(a, b);
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    WriteText(a.str() + "/Anlage 1.PDF", "%PDF");
    EXPECT_EQ(RemoveHandedOverMailFolders(), 0);
    EXPECT_TRUE(fs::exists(a.str() + "/Anlage 1.PDF"));
    EXPECT_EQ(RemoveHandedOverMailFolders(0), 2);
    EXPECT_FALSE(fs::exists(a.str()));
    EXPECT_FALSE(fs::exists(b.str()));
}

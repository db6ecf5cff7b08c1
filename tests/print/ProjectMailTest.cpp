// The project by e-mail through a stub xdg-email that records its arguments: the attachments'
// names from the title and the report format, the project file only on Yes (and as .OV3 for
// multiple occupancy), the owner's address as recipient, nothing written without a mail
// program, and the files of a failed mail gone at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <filesystem>

#include "document/COrvalinDoc.h"
#include "platform/ui/UiHooks.h"
#include "print/ProjectMail.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "support/QtTestApp.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

class ProjectMailTest : public testing::Test {
protected:
    ProjectMailTest() {
        EnsureQtApp();
        fs::create_directories(bin);
        ResetDatabaseFolderCache();
        CNavSymbol::RegisterFactory();
        RegisterNavPicture();
        theDatenbank.OpenAll();
        if (theDatenbank.BRST)
            theDatenbank.BRST->LoadFuelTable(0);
    }

    // A stub mail program that records its arguments and exits with code.
    void InstallStub(int code = 0) {
        const fs::path stub = bin / "xdg-email";
        WriteText(stub, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args.string() +
                            "'\nexit " + std::to_string(code) + "\n");
        fs::permissions(stub, fs::perms::owner_all);
    }

    void Open(COrvalinDoc &doc, bool multi) {
        const fs::path file = TestDataDir() / "print" /
                              (multi ? "Mehrfachbelegung-3-Feuerstaetten-berechnet.ov3"
                                     : "Einzelbelegung-Gaskessel-berechnet.ov1");
        ASSERT_TRUE(doc.OnOpenDocument(CString(file.string())));
        ASSERT_TRUE(doc.IsCalculated());
    }

    // The folders of mails in the user's temporary folder.
    std::vector<fs::path> MailFolders() const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto &e : fs::recursive_directory_iterator(tmp.path(), ec))
            if (e.is_directory() && e.path().filename().string().rfind("mail-", 0) == 0)
                found.push_back(e.path());
        return found;
    }

    ScopedTempFolder tmp{"tmp"};
    ShippedDataFolder data;
    fs::path bin = tmp.path() / "bin";
    fs::path args = tmp.path() / "args.txt";
    ScopedEnv path{"PATH", bin.string()};
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
};

TEST_F(ProjectMailTest, Names) {
    EXPECT_EQ(orvprint::MailReportName("Anlage 1.ov1", "PDF"), "Anlage 1.PDF");
    EXPECT_EQ(orvprint::MailProjectName("Anlage 1.ov1", false), "Anlage 1.OV1");
    EXPECT_EQ(orvprint::MailProjectName("Anlage 1.ov1", true), "Anlage 1.OV3");
    EXPECT_EQ(orvprint::MailReportName("Projekt", "PDF"), "Projekt.PDF");
    EXPECT_EQ(orvprint::MailReportName("a.b.ov1", "RTF"), "a.b.RTF");
}

TEST_F(ProjectMailTest, YesAttachesReportAndProjectFileForTheOwner) {
    InstallStub();
    for (const bool multi : {false, true}) {
        COrvalinDoc doc;
        Open(doc, multi);
        COrvalinDoc::CScope scope(doc);
        doc.Projekt().m_EEmail.SetValue(" h.mueller@example.org ");
        const CString pathBefore = doc.GetPathName();
        ui.boxes.clear();
        ui.answers = {IDYES};
        ASSERT_TRUE(orvprint::SendProjectMail(doc, "Anlage 1.ov1", nullptr)) << multi;
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, LoadStringId(10892));
        const std::vector<std::string> a = Lines(ReadText(args));
        ASSERT_EQ(a.size(), 6u);
        EXPECT_EQ(a[0], "--utf8");
        EXPECT_EQ(a[1], "--attach");
        EXPECT_EQ(fs::path(a[2]).filename(), "Anlage 1.PDF");
        EXPECT_EQ(a[3], "--attach");
        EXPECT_EQ(fs::path(a[4]).filename(), multi ? "Anlage 1.OV3" : "Anlage 1.OV1");
        EXPECT_EQ(a[5], "h.mueller@example.org");
        // the files stay for the mail program to read them
        EXPECT_EQ(ReadText(a[2]).substr(0, 4), "%PDF");
        EXPECT_EQ(ReadBytes(a[4]), doc.StoreToBytes());
        EXPECT_EQ(fs::path(a[2]).parent_path(), fs::path(a[4]).parent_path());
        EXPECT_EQ(fs::status(fs::path(a[2]).parent_path()).permissions() & fs::perms::all,
                  fs::perms::owner_all);
        EXPECT_EQ(doc.GetPathName(), pathBefore);
    }
    EXPECT_EQ(MailFolders().size(), 2u);
}

// Records, when the question comes, which files the mail's folder holds.
class CFolderAtQuestion : public CRecordingUiHooks {
public:
    int MessageBox(const CString &text, const CString &caption, unsigned type) override {
        if (onBox)
            onBox();
        return CRecordingUiHooks::MessageBox(text, caption, type);
    }
    std::function<void()> onBox;
};

TEST_F(ProjectMailTest, NoSendsTheReportAloneAndRemovesTheProjectFile) {
    InstallStub();
    theApp.WriteProfileString("eMail", "Format", "RTF");
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    doc.Projekt().m_EEmail.SetValue("");
    CFolderAtQuestion asking;
    std::vector<std::string> atQuestion;
    asking.onBox = [&] {
        for (const fs::path &folder : MailFolders())
            for (const auto &e : fs::directory_iterator(folder))
                atQuestion.push_back(e.path().filename().string() + " " + std::to_string(e.file_size() > 0));
    };
    asking.answers = {IDNO};
    CScopedUiHooks scopedAsking(&asking);
    ASSERT_TRUE(orvprint::SendProjectMail(doc, "Projekt", nullptr));
    // both files were written before the question, the project file whole
    std::sort(atQuestion.begin(), atQuestion.end());
    EXPECT_EQ(atQuestion, (std::vector<std::string>{"Projekt.OV1 1", "Projekt.RTF 1"}));
    const std::vector<std::string> a = Lines(ReadText(args));
    ASSERT_EQ(a.size(), 3u); // no recipient
    EXPECT_EQ(fs::path(a[2]).filename(), "Projekt.RTF");
    EXPECT_EQ(ReadText(a[2]).substr(0, 5), "{\\rtf");
    EXPECT_FALSE(fs::exists(fs::path(a[2]).parent_path() / "Projekt.OV1"));
}

TEST_F(ProjectMailTest, WithoutMailProgramNothingIsWritten) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    EXPECT_FALSE(orvprint::SendProjectMail(doc, "Anlage 1.ov1", nullptr));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, LoadStringId(61840));
    EXPECT_TRUE(MailFolders().empty());
}

TEST_F(ProjectMailTest, AFailingMailProgramIsToldAndItsFilesGo) {
    InstallStub(3);
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    ui.answers = {IDYES};
    EXPECT_FALSE(orvprint::SendProjectMail(doc, "Anlage 1.ov1", nullptr));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, LoadStringId(61842));
    EXPECT_TRUE(fs::exists(args));
    EXPECT_TRUE(MailFolders().empty());
}

} // namespace

// Opening and saving projects: the previous file survives every failed write, damaged files
// give the load message and change nothing, the companion exchange file, the question
// before closing; the calculation snapshot and its recovery; undo, redo and the shadow.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DocumentDialogsTestSupport.h"
#include "DocumentTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "components/CErgebnis.h"
#include "components/CSchorn.h"
#include "platform/mfc/CodePage.h"
#include "platform/mfc/FaultInjection.h"
#include "platform/mfc/TempPath.h"
#include "resources/StringTable.h"
#include "support/TestSupport.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

CString CompanionText(COrvalinDoc &) {
    return "ABGASANLAGE <PROJEKT NAME=\"Süd\">";
}

// Replaces the companion text for one test; the program's own (the exchange text) comes back after.
struct CCompanionScope {
    explicit CCompanionScope(COrvalinDoc::CompanionTextBuilder builder = &CompanionText) {
        COrvalinDoc::SetCompanionTextBuilder(builder);
    }
    ~CCompanionScope() { COrvalinDoc::SetCompanionTextBuilder(&COrvalinDoc::ExchangeText); }
};

// The size limit of files this process writes (a full disk at that many bytes).
struct CFileSizeLimit {
    explicit CFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~CFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

size_t EntriesIn(const fs::path &dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

} // namespace

TEST(COrvalinDocFileTest, SaveOpenAndTheCompanionFile) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    CCompanionScope companion;
    const fs::path project = folder.path() / "Anlage.ov3";
    const fs::path other = folder.path() / "Anlage.ov3.bak";
    WriteBytes(other, std::vector<uint8_t>{1, 2, 3});

    COrvalinDoc doc;
    BuildMfProject(doc);
    doc.StoreToBytes(); // writing links the rooms of a multiple-occupancy project
    ASSERT_TRUE(doc.DoSave(project.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), CString(project.c_str()));
    const std::vector<uint8_t> saved = ReadBytes(project);
    EXPECT_EQ(saved, doc.StoreToBytes());
    const std::vector<uint8_t> snv = ReadBytes(folder.path() / "Anlage.SNV");
    EXPECT_EQ(std::string(snv.begin(), snv.end()), "ABGASANLAGE <PROJEKT NAME=\"S\xfc"
                                                   "d\">")
        << "one line in the disk code page, no line break";
    EXPECT_EQ(ReadBytes(other), (std::vector<uint8_t>{1, 2, 3}));

    // opening does not write the companion again
    fs::remove(folder.path() / "Anlage.SNV");
    COrvalinDoc back;
    ASSERT_TRUE(back.OnOpenDocument(project.c_str()));
    EXPECT_FALSE(back.IsModified());
    EXPECT_FALSE(fs::exists(folder.path() / "Anlage.SNV"));
    EXPECT_EQ(back.StoreToBytes(), saved);
    EXPECT_TRUE(env.ui.boxes.empty());
}

TEST(COrvalinDocFileTest, TheCompanionHoldsTheExchangeText) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc doc;
    BuildSoProject(doc);
    ASSERT_TRUE(doc.DoSave((folder.path() / "Anlage.ov1").c_str()));
    const std::vector<uint8_t> snv = ReadBytes(folder.path() / "Anlage.SNV");
    const std::string expected = orv::Utf8ToDisk(COrvalinDoc::ExchangeText(doc).str());
    EXPECT_EQ(std::string(snv.begin(), snv.end()), expected);
    EXPECT_NE(expected.find("ABGASANLAGE"), std::string::npos);
}

// Storing the project for anything but a save (the bytes of a hand-over, the calculation
// snapshot) leaves no companion behind, also when a path is set afterwards, as an import does.
TEST(COrvalinDocFileTest, OnlyASaveWritesTheCompanion) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    CCompanionScope companion;
    COrvalinDoc doc;
    BuildSoProject(doc);
    doc.StoreToBytes();
    ASSERT_TRUE(doc.WriteTempSnapshot());
    doc.SetPathName((folder.path() / "Import.ov1").c_str(), false);
    EXPECT_FALSE(fs::exists(folder.path() / "Import.SNV"));
    ASSERT_TRUE(doc.DoSave((folder.path() / "Anlage.ov1").c_str()));
    EXPECT_TRUE(fs::exists(folder.path() / "Anlage.SNV"));
    doc.StoreToBytes();
    doc.SetPathName((folder.path() / "Weiter.ov1").c_str(), false);
    EXPECT_FALSE(fs::exists(folder.path() / "Weiter.SNV"));
    COrvalinDoc::RemoveTempSnapshot();
}

TEST(COrvalinDocFileTest, CompanionNameReplacesTheExtension) {
    const struct {
        const char *project, *companion;
    } cases[] = {
        {"/p/Anlage.ov3", "/p/Anlage.SNV"},     {"/p/Anlage.ov1", "/p/Anlage.SNV"},
        {"/p/Anlage.projekt", "/p/Anlage.SNV"}, {"/p/Anlage.x", "/p/Anlage.SNV"},
        {"/p.d/Anlage", "/p.d/Anlage.SNV"},     {"/p/.ov3", "/p/.ov3.SNV"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(COrvalinDoc::CompanionPath(c.project), CString(c.companion)) << c.project;
}

TEST(COrvalinDocFileTest, FailedCompanionIsReportedAndNeverHitsTheProject) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    CCompanionScope companion;
    fs::create_directory(folder.path() / "Anlage.SNV"); // cannot be replaced by a file
    COrvalinDoc doc;
    BuildSoProject(doc);
    ASSERT_TRUE(doc.DoSave((folder.path() / "Anlage.ov1").c_str()));
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_NE(env.ui.boxes[0].text.Find("Anlage.SNV"), -1);
    EXPECT_TRUE(fs::is_directory(folder.path() / "Anlage.SNV"));

    // a project named like its companion keeps its bytes
    env.ui.boxes.clear();
    const fs::path snvProject = folder.path() / "Projekt.SNV";
    ASSERT_TRUE(doc.DoSave(snvProject.c_str()));
    EXPECT_EQ(ReadBytes(snvProject), doc.StoreToBytes());
    EXPECT_EQ(env.ui.boxes.size(), 1u);
}

TEST(COrvalinDocFileTest, FailedWriteLeavesThePreviousFile) {
    DocumentTestEnv env;
    CCompanionScope noCompanion(nullptr); // only the project file's own writes are counted here
    ScopedTempFolder folder{"tmp"};
    const fs::path project = folder.path() / "Anlage.ov1";
    COrvalinDoc doc;
    BuildSoProject(doc);
    ASSERT_TRUE(doc.DoSave(project.c_str()));
    const std::vector<uint8_t> previous = ReadBytes(project);
    const size_t entries = EntriesIn(folder.path());

    BuildSoProject(doc, 2);
    doc.Bemerkung().SetValue(CString('x', 20000)); // several buffer steps
    const size_t size = doc.StoreToBytes().size();
    ASSERT_GT(size, 12000u);
    const auto failedSaveKeepsTheFile = [&](const char *what) {
        SCOPED_TRACE(what);
        env.ui.boxes.clear();
        EXPECT_FALSE(doc.DoSave(project.c_str()));
        ASSERT_EQ(env.ui.boxes.size(), 1u);
        EXPECT_EQ(env.ui.boxes[0].text, LoadStringId(61698));
        EXPECT_EQ(ReadBytes(project), previous);
        EXPECT_EQ(EntriesIn(folder.path()), entries) << "no temporary file is left";
    };
    // the operations of one save
    orv::fio::FaultCounts seen;
    {
        const fs::path probe = folder.path() / "probe.ov1";
        orv::fio::CScopedFaults count(orv::fio::FaultPlan{});
        ASSERT_TRUE(doc.DoSave(probe.c_str()));
        seen = orv::fio::FaultsSeen();
        fs::remove(probe);
        doc.SetModifiedFlag(true);
    }
    ASSERT_GE(seen.writes, 3) << "a save writes in several steps";
    for (int n = 1; n <= seen.writes; ++n) {
        orv::fio::FaultPlan plan;
        plan.failWrite = n;
        orv::fio::CScopedFaults faults(plan);
        failedSaveKeepsTheFile(("write " + std::to_string(n)).c_str());
    }
    for (int n = 1; n <= seen.syncs; ++n) {
        orv::fio::FaultPlan plan;
        plan.failSync = n;
        orv::fio::CScopedFaults faults(plan);
        failedSaveKeepsTheFile("sync");
    }
    {
        orv::fio::FaultPlan plan;
        plan.failRename = 1;
        orv::fio::CScopedFaults faults(plan);
        failedSaveKeepsTheFile("rename");
    }
    for (long long room : {0LL, 1LL, 4096LL, static_cast<long long>(size) - 1}) {
        orv::fio::FaultPlan plan;
        plan.diskRoom = room;
        orv::fio::CScopedFaults faults(plan);
        failedSaveKeepsTheFile(("disk full at " + std::to_string(room)).c_str());
    }
    // the system's own limit on file size
    for (rlim_t limit : {rlim_t(0), rlim_t(4095), rlim_t(size - 1)}) {
        CFileSizeLimit full(limit);
        failedSaveKeepsTheFile("file size limit");
    }
    // the target cannot be replaced (a folder of that name)
    const fs::path folderTarget = folder.path() / "Ordner.ov1";
    fs::create_directory(folderTarget);
    EXPECT_FALSE(doc.DoSave(folderTarget.c_str()));
    EXPECT_TRUE(fs::is_directory(folderTarget));
    EXPECT_TRUE(doc.DoSave(project.c_str()));
    EXPECT_EQ(ReadBytes(project), doc.StoreToBytes());
}

TEST(COrvalinDocFileTest, DamagedFilesGiveTheMessageAndChangeNothing) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc good;
    BuildSoProject(good);
    const std::vector<uint8_t> bytes = good.StoreToBytes();
    const fs::path goodPath = folder.path() / "gut.ov1";
    WriteBytes(goodPath, bytes);

    const std::string text = "[Feuerstätte-1]\r\nHersteller=X\r\n";
    const std::vector<std::vector<uint8_t>> damaged = {
        {},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)),
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
        std::vector<uint8_t>(text.begin(), text.end()),
        {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},
    };
    COrvalinDoc doc;
    BuildMfProject(doc);
    doc.StoreToBytes();
    const std::vector<uint8_t> before = doc.StoreToBytes();
    const CString loadAgain = "Fehler beim Laden der Berechnung.\nLaden Sie die Berechnung erneut.";
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        const fs::path p = folder.path() / ("kaputt" + std::to_string(i) + ".ov1");
        WriteBytes(p, damaged[i]);
        g_bFirstLoadAttempt = 1;
        env.ui.boxes.clear();
        EXPECT_FALSE(doc.OnOpenDocument(p.c_str()));
        EXPECT_FALSE(doc.OnOpenDocument(p.c_str()));
        ASSERT_EQ(env.ui.boxes.size(), 2u);
        EXPECT_EQ(env.ui.boxes[0].text, loadAgain);
        EXPECT_EQ(env.ui.boxes[1].text, LoadStringId(61697))
            << "a second failure gets the framework's report";
        EXPECT_EQ(doc.StoreToBytes(), before);
        EXPECT_EQ(doc.GetPathName(), CString());
    }
    // a successful open in between starts the sequence again
    env.ui.boxes.clear();
    COrvalinDoc fresh;
    EXPECT_TRUE(fresh.OnOpenDocument(goodPath.c_str()));
    EXPECT_FALSE(doc.OnOpenDocument((folder.path() / "kaputt0.ov1").c_str()));
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].text, loadAgain);
    // a missing file
    env.ui.boxes.clear();
    EXPECT_FALSE(doc.OnOpenDocument((folder.path() / "fehlt.ov1").c_str()));
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].text, LoadStringId(61697));
    g_bFirstLoadAttempt = 1;
}

namespace {

// Runs a step in a child process that is ended after 20 s: a step that waits on a FIFO fails
// instead of holding the test up. True when the child ran through and its checks held.
bool RunsThrough(const std::function<bool()> &step) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// A FIFO, a folder or an oversized file in a project's place is refused at once with the
// failed-open message; a name file beside a snapshot that is no regular file or too long is
// passed over: the project is recovered without its name.
TEST(COrvalinDocFileTest, AProjectOrNameFileThatIsNoRegularFileIsRefusedAtOnce) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc good;
    BuildSoProject(good);
    const std::vector<uint8_t> bytes = good.StoreToBytes();
    const fs::path fifo = folder.path() / "pipe.ov1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path dir = folder.path() / "ordner.ov1";
    fs::create_directory(dir);
    // a sparse file one byte beyond the bound of a project, and one at it
    const fs::path huge = folder.path() / "riesig.ov1";
    std::ofstream(huge).close();
    fs::resize_file(huge, (256u << 20) + 1);
    for (const fs::path &p : {fifo, dir, huge}) {
        SCOPED_TRACE(p.filename().string());
        EXPECT_TRUE(RunsThrough([&] {
            g_bFirstLoadAttempt = 1;
            env.ui.boxes.clear();
            COrvalinDoc doc;
            return !doc.OnOpenDocument(p.c_str()) && env.ui.boxes.size() == 1 &&
                   env.ui.boxes[0].text == LoadStringId(61697) && doc.GetPathName().IsEmpty();
        }));
    }
    const fs::path twin = folder.path() / "gut.ov1";
    WriteBytes(twin, bytes);
    COrvalinDoc opened;
    EXPECT_TRUE(opened.OnOpenDocument(twin.c_str()));

    // the snapshot of a crashed run with a name file in each form
    const fs::path userTmp = GetUserTempFolder().c_str();
    const auto orphan = [&] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        const fs::path snapshot = userTmp / ("OrvTempCalc." + std::to_string(child) + ".$$$");
        WriteBytes(snapshot, bytes);
        return snapshot;
    };
    const std::string named = "/home/anwender/Projekt.ov1";
    const std::string longest = "/" + std::string(4095, 'a');
    struct Case {
        const char *what;
        std::function<void(const fs::path &)> make;
        std::string kept; // the name the recovered project proposes
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path &n) { ASSERT_EQ(::mkfifo(n.c_str(), 0600), 0); }, ""},
        {"a folder", [](const fs::path &n) { fs::create_directory(n); }, ""},
        {"200 MB",
         [](const fs::path &n) {
             std::ofstream(n) << "/x.ov1";
             fs::resize_file(n, 200u << 20);
         },
         ""},
        {"4097 bytes", [&](const fs::path &n) { std::ofstream(n) << longest << "a"; }, ""},
        {"4096 bytes", [&](const fs::path &n) { std::ofstream(n) << longest; }, longest},
        {"a path", [&](const fs::path &n) { std::ofstream(n) << named; }, named},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path snapshot = orphan();
        const fs::path nameFile = snapshot.string() + ".name";
        c.make(nameFile);
        EXPECT_TRUE(RunsThrough([&] {
            COrvalinDoc recovered;
            recovered.ReloadTempSnapshot();
            return recovered.StoreToBytes() == bytes && recovered.GetProposedPathName() == CString(c.kept);
        }));
        std::error_code ec;
        fs::remove(snapshot, ec);
        fs::remove_all(nameFile, ec);
    }
}

TEST(COrvalinDocFileTest, QuestionBeforeClosing) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc doc;
    BuildSoProject(doc);
    const fs::path project = folder.path() / "Anlage.ov1";
    ASSERT_TRUE(doc.DoSave(project.c_str()));
    env.ui.boxes.clear();
    EXPECT_TRUE(doc.SaveModified()) << "not modified: no question";
    EXPECT_TRUE(env.ui.boxes.empty());

    doc.SetModifiedFlag(true);
    env.ui.answers = {IDCANCEL, IDNO, IDYES};
    EXPECT_FALSE(doc.SaveModified());
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].text, CString("Änderungen in Anlage.ov1 speichern?"));
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(doc.IsModified()) << "Yes saved the project";
    EXPECT_EQ(doc.GetDokArt(), -1) << "the document kind comes back";
}

// A project whose file may not be written is saved under a name the user gives; the
// protected file stays as it was. The file-layer plan judges write access by the mode bits,
// so a run as the superuser (who may write any file) sees the protection too.
TEST(COrvalinDocFileTest, SavingOverAWriteProtectedFileAsksForANewName) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    RecordingDocumentDialogs dialogs;
    orv::fio::FaultPlan plan;
    plan.writeByModeBits = true;
    orv::fio::CScopedFaults byModeBits(plan);
    const fs::path project = folder.path() / "Anlage.ov1";
    const fs::path renamed = folder.path() / "Neu.ov1";
    COrvalinDoc doc;
    BuildSoProject(doc);
    ASSERT_TRUE(doc.DoSave(project.c_str()));
    const std::vector<uint8_t> before = ReadBytes(project);

    // writable: saved in place without a question
    doc.Projekt().m_Nummer.SetValue("4711");
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_TRUE(dialogs.saveQuestions.empty());
    const std::vector<uint8_t> inPlace = ReadBytes(project);
    EXPECT_NE(inPlace, before);
    EXPECT_EQ(inPlace, doc.StoreToBytes());

    fs::permissions(project, fs::perms(0444));
    doc.Projekt().m_Nummer.SetValue("4712");
    doc.SetModifiedFlag(true);
    // the question cancelled: nothing written, the project still modified
    EXPECT_FALSE(doc.OnFileSave());
    ASSERT_EQ(dialogs.saveQuestions.size(), 1u);
    EXPECT_EQ(dialogs.saveQuestions[0].first, 1);
    EXPECT_EQ(dialogs.saveQuestions[0].second, CString(project.c_str())) << "the old name is offered";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadBytes(project), inPlace);
    EXPECT_FALSE(fs::exists(renamed));

    // a new name given: saved there, the protected file untouched
    dialogs.saveAnswer = true;
    dialogs.savePath = renamed.c_str();
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_EQ(dialogs.saveQuestions.size(), 2u);
    EXPECT_EQ(ReadBytes(project), inPlace);
    EXPECT_EQ(ReadBytes(renamed), doc.StoreToBytes());
    EXPECT_EQ(doc.GetPathName(), CString(renamed.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetDokArt(), -1) << "the document kind comes back";
    fs::permissions(project, fs::perms(0644));

    // a multiple-occupancy project is offered as one
    const fs::path multiple = folder.path() / "Mehrfach.ov3";
    COrvalinDoc mf;
    BuildMfProject(mf);
    mf.StoreToBytes();
    ASSERT_TRUE(mf.DoSave(multiple.c_str()));
    fs::permissions(multiple, fs::perms(0444));
    dialogs.saveAnswer = false;
    EXPECT_FALSE(mf.OnFileSave());
    ASSERT_EQ(dialogs.saveQuestions.size(), 3u);
    EXPECT_EQ(dialogs.saveQuestions[2].first, 2);
    EXPECT_EQ(dialogs.saveQuestions[2].second, CString(multiple.c_str()));
    fs::permissions(multiple, fs::perms(0644));
}

// ---------------------------------------------------------------- snapshot

TEST(COrvalinDocFileTest, SnapshotBeforeCalculationAndRecoveryAfterACrash) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc doc;
    BuildSoProject(doc);
    doc.SetBerechnet(false);
    doc.PrepareCalculationUndo();
    const CString path = COrvalinDoc::TempSnapshotPath();
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(fs::path(path.c_str()).parent_path(), fs::path(GetUserTempFolder().c_str()));
    EXPECT_NE(path.Find(std::to_string(::getpid()).c_str()), -1) << "the instance is in the name";
    EXPECT_EQ(ReadBytes(path.c_str()), doc.StoreToBytes());
    EXPECT_FALSE(COrvalinDoc::HasTempSnapshot()) << "this run's own snapshot is no crash";

    // a snapshot of a run that is still going is not offered either
    const fs::path userTmp = GetUserTempFolder().c_str();
    fs::copy_file(path.c_str(), userTmp / ("OrvTempCalc." + std::to_string(::getppid()) + ".$$$"));
    EXPECT_FALSE(COrvalinDoc::HasTempSnapshot());

    // the run crashed: its process is gone
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    fs::rename(path.c_str(), userTmp / ("OrvTempCalc." + std::to_string(child) + ".$$$"));
    EXPECT_TRUE(COrvalinDoc::HasTempSnapshot());
    COrvalinDoc recovered;
    recovered.ReloadTempSnapshot();
    EXPECT_EQ(recovered.StoreToBytes(), doc.StoreToBytes());
    EXPECT_FALSE(COrvalinDoc::HasTempSnapshot()) << "the recovered snapshot is taken over";

    // a calculated project writes no snapshot; the normal end removes this run's
    doc.SetBerechnet(true);
    doc.PrepareCalculationUndo();
    EXPECT_FALSE(fs::exists(path.c_str()));
    doc.SetBerechnet(false);
    doc.PrepareCalculationUndo();
    EXPECT_TRUE(fs::exists(path.c_str()));
    COrvalinDoc::RemoveTempSnapshot();
    EXPECT_FALSE(fs::exists(path.c_str()));
}

// Two runs crashed: the recovery takes the snapshot written last, whichever process came first.
TEST(COrvalinDocFileTest, RecoveryTakesTheNewerOfTwoOrphanSnapshots) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    const fs::path userTmp = GetUserTempFolder().c_str();
    ASSERT_FALSE(userTmp.empty());
    const auto endedProcess = [] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    };
    COrvalinDoc older, newer;
    BuildSoProject(older);
    BuildSoProject(newer);
    older.Projekt().m_Nummer.SetValue("alt");
    newer.Projekt().m_Nummer.SetValue("neu");
    for (bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "the newer snapshot has the earlier process" : "the later process");
        const pid_t first = endedProcess();
        const pid_t second = endedProcess();
        const auto snapshot = [&](pid_t pid) {
            return userTmp / ("OrvTempCalc." + std::to_string(pid) + ".$$$");
        };
        const fs::path newerFile = snapshot(newerFirst ? first : second);
        const fs::path olderFile = snapshot(newerFirst ? second : first);
        WriteBytes(newerFile, newer.StoreToBytes());
        WriteBytes(olderFile, older.StoreToBytes());
        fs::last_write_time(olderFile, fs::last_write_time(newerFile) - std::chrono::minutes(10));
        ASSERT_TRUE(COrvalinDoc::HasTempSnapshot());
        COrvalinDoc recovered;
        recovered.ReloadTempSnapshot();
        EXPECT_EQ(recovered.Projekt().m_Nummer.GetValue(), CString("neu"));
        EXPECT_EQ(recovered.StoreToBytes(), newer.StoreToBytes());
        EXPECT_FALSE(fs::exists(newerFile)) << "the recovered snapshot is taken over";
        EXPECT_EQ(ReadBytes(olderFile), older.StoreToBytes());
        fs::remove(olderFile);
    }
}

// The calculate command keeps the input before and after its check: an unchanged project
// leaves the file it wrote in place; a change, a file removed or replaced meanwhile, or
// another project of the same process writes it anew.
TEST(COrvalinDocFileTest, SnapshotIsWrittenAnewOnlyWhenItWouldDiffer) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc doc;
    BuildSoProject(doc);
    ASSERT_TRUE(doc.WriteTempSnapshot());
    const fs::path path = COrvalinDoc::TempSnapshotPath().c_str();
    const auto inode = [&path] {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    };
    const auto first = inode();
    ASSERT_TRUE(doc.WriteTempSnapshot());
    EXPECT_EQ(inode(), first) << "the same bytes: the file stays";

    doc.Waerme().GetAt(0)->m_Qn.SetValue(31.0);
    ASSERT_TRUE(doc.WriteTempSnapshot());
    EXPECT_NE(inode(), first) << "changed input is written";
    EXPECT_EQ(ReadBytes(path), doc.StoreToBytes());

    // removed behind the program's back: written again
    fs::remove(path);
    ASSERT_TRUE(doc.WriteTempSnapshot());
    EXPECT_EQ(ReadBytes(path), doc.StoreToBytes());

    // overwritten with other bytes of the same length: written again
    std::vector<uint8_t> other = doc.StoreToBytes();
    other[other.size() / 2] ^= 0xFF;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(other.data()), static_cast<std::streamsize>(other.size()));
    }
    ASSERT_TRUE(doc.WriteTempSnapshot());
    EXPECT_EQ(ReadBytes(path), doc.StoreToBytes());

    // a second project of this process shares the file: each one's input lands in it
    COrvalinDoc second;
    BuildSoProject(second, 2);
    ASSERT_TRUE(second.WriteTempSnapshot());
    EXPECT_EQ(ReadBytes(path), second.StoreToBytes());
    ASSERT_TRUE(doc.WriteTempSnapshot());
    EXPECT_EQ(ReadBytes(path), doc.StoreToBytes());

    // removed by the program: the next snapshot is written again
    COrvalinDoc::RemoveTempSnapshot();
    ASSERT_TRUE(doc.WriteTempSnapshot());
    EXPECT_TRUE(fs::exists(path));
    COrvalinDoc::RemoveTempSnapshot();
}

// ---------------------------------------------------------------- undo

namespace {

// One calculation as the calculate command runs it around the calculation itself.
void Calculate(COrvalinDoc &doc, double qn) {
    doc.Waerme().GetAt(0)->m_Qn.SetValue(qn);
    const bool first = doc.PrepareCalculationUndo();
    doc.SetCalculated();
    doc.FinishCalculationUndo(first);
}

} // namespace

TEST(COrvalinDocFileTest, UndoAndRedoToTheConfiguredDepth) {
    DocumentTestEnv env("[Global]\r\nUndoBuffer=10\r\n");
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc doc;
    BuildMfProject(doc);
    doc.StoreToBytes();
    EXPECT_FALSE(doc.OnUndo());
    EXPECT_FALSE(doc.IsCommandEnabled(ID_RUECKGAENGIG));
    std::vector<std::vector<uint8_t>> states;
    for (int k = 0; k < 12; ++k) {
        Calculate(doc, 10.0 + k);
        states.push_back(doc.StoreToBytes());
        // the shadow holds the state just calculated
        EXPECT_EQ(doc.GetSchatten()->Waerme().GetAt(0)->m_Qn.GetValue(), 10.0 + k);
    }
    EXPECT_EQ(doc.GetUndoBuffer().GetUndoCount(), 10) << "the oldest entry is dropped";
    doc.Bemerkung().SetValue("nach der Berechnung");
    const CString remark = doc.GetBemerkung();
    for (int k = 10; k >= 1; --k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(doc.OnUndo());
        EXPECT_EQ(doc.GetBemerkung(), remark) << "the remark is not part of the copy";
        doc.Bemerkung().SetValue("Bemerkung\r\nzweite Zeile");
        EXPECT_EQ(doc.StoreToBytes(), states[static_cast<size_t>(k)]);
        doc.Bemerkung().SetValue(remark);
        EXPECT_EQ(doc.GetSchatten()->Waerme().GetAt(0)->m_Qn.GetValue(), 10.0 + k);
    }
    EXPECT_FALSE(doc.OnUndo());
    EXPECT_FALSE(doc.IsCommandEnabled(ID_RUECKGAENGIG));
    EXPECT_TRUE(doc.IsCommandEnabled(ID_WIEDERHERSTELLEN));
    for (int k = 2; k <= 11; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(doc.OnRedo());
        doc.Bemerkung().SetValue("Bemerkung\r\nzweite Zeile");
        EXPECT_EQ(doc.StoreToBytes(), states[static_cast<size_t>(k)]);
    }
    EXPECT_FALSE(doc.OnRedo());
    EXPECT_FALSE(doc.IsCommandEnabled(ID_WIEDERHERSTELLEN));
    EXPECT_TRUE(doc.IsCommandEnabled(ID_RUECKGAENGIG));
}

namespace {

// One calculation after a change, by turns, of an appliance's input, a connecting piece, a
// chimney section and a result in an appliance's case record (each kind shows in the bytes:
// the test requires every state to differ from the one before).
void UndoCalculateStep(COrvalinDoc &doc, int k) {
    CWaerme &w = *doc.Waerme().GetAt(k % doc.Waerme().GetSize());
    switch (k % 4) {
    case 0:
        w.m_Qn.SetValue(12.5 + k);
        break;
    case 1:
        doc.Verb().GetAt(k % doc.Verb().GetSize())->m_L.SetValue(0.25 * (k + 1));
        break;
    case 2:
        doc.Schorn().GetAt(k % doc.Schorn().GetSize())->m_L.SetValue(4.0 + k);
        break;
    default:
        w.GetFaelle(0).GetAt(1)->m_Tm.SetValue(80.0 + k);
        break;
    }
    const bool first = doc.PrepareCalculationUndo();
    doc.SetCalculated();
    doc.FinishCalculationUndo(first);
}

// The project as undo and redo restore it: everything but the remark, which they leave.
std::vector<uint8_t> UndoStateBytes(COrvalinDoc &doc) {
    const CString remark = doc.GetBemerkung();
    doc.Bemerkung().SetValue("Bemerkung");
    std::vector<uint8_t> bytes = doc.StoreToBytes();
    doc.Bemerkung().SetValue(remark);
    return bytes;
}

struct UndoProjectKind {
    const char *name;
    void (*build)(COrvalinDoc &);
};

void UndoBuildSo(COrvalinDoc &doc) {
    BuildSoProject(doc, 2);
}

} // namespace

// Every step back and forth gives exactly the state a calculation left, byte for byte, in
// both occupancies, also after calculating anew in the middle of the history.
TEST(COrvalinDocFileTest, UndoAndRedoRestoreTheCalculatedStatesExactly) {
    const UndoProjectKind kinds[] = {{"single occupancy", &UndoBuildSo},
                                     {"multiple occupancy", &BuildMfProject}};
    for (const UndoProjectKind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        DocumentTestEnv env("[Global]\r\nUndoBuffer=4\r\n");
        ScopedTempFolder folder{"tmp"};
        COrvalinDoc doc;
        kind.build(doc);
        doc.SetBerechnet(false);
        std::vector<std::vector<uint8_t>> states;
        for (int k = 0; k < 6; ++k) {
            UndoCalculateStep(doc, k);
            states.push_back(UndoStateBytes(doc));
            if (k > 0) {
                EXPECT_NE(states[static_cast<size_t>(k)], states[static_cast<size_t>(k - 1)]);
            }
        }
        ASSERT_EQ(doc.GetUndoBuffer().GetUndoCount(), 4) << "the two oldest states are gone";
        for (int k = 4; k >= 1; --k) {
            ASSERT_TRUE(doc.OnUndo()) << k;
            EXPECT_EQ(UndoStateBytes(doc), states[static_cast<size_t>(k)]) << k;
        }
        EXPECT_FALSE(doc.OnUndo());
        for (int k = 2; k <= 3; ++k) {
            ASSERT_TRUE(doc.OnRedo()) << k;
            EXPECT_EQ(UndoStateBytes(doc), states[static_cast<size_t>(k)]) << k;
        }
        // a calculation in the middle of the history: the state shown before it is the
        // newest step back, the redo entries stay
        const int redo = doc.GetUndoBuffer().GetRedoCount();
        UndoCalculateStep(doc, 6);
        const std::vector<uint8_t> newest = UndoStateBytes(doc);
        EXPECT_EQ(doc.GetUndoBuffer().GetRedoCount(), redo);
        ASSERT_TRUE(doc.OnUndo());
        EXPECT_EQ(UndoStateBytes(doc), states[3]);
        ASSERT_TRUE(doc.OnUndo());
        EXPECT_EQ(UndoStateBytes(doc), states[2]);
        ASSERT_TRUE(doc.OnRedo());
        EXPECT_EQ(UndoStateBytes(doc), states[3]);
        ASSERT_TRUE(doc.OnRedo());
        EXPECT_EQ(UndoStateBytes(doc), newest);
    }
}

// A first calculation that fails leaves no state behind: the next one that succeeds has
// nothing before it to step back to, and the one after it steps back to the first result.
TEST(COrvalinDocFileTest, AFailedFirstCalculationLeavesNothingToUndo) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    COrvalinDoc doc;
    BuildSoProject(doc);
    doc.SetBerechnet(false);
    ASSERT_TRUE(doc.PrepareCalculationUndo()) << "the first run; it fails and finishes nothing";
    UndoCalculateStep(doc, 0);
    EXPECT_EQ(doc.GetUndoBuffer().GetUndoCount(), 0);
    EXPECT_FALSE(doc.OnUndo());
    const std::vector<uint8_t> first = UndoStateBytes(doc);
    UndoCalculateStep(doc, 1);
    ASSERT_EQ(doc.GetUndoBuffer().GetUndoCount(), 1);
    ASSERT_TRUE(doc.OnUndo());
    EXPECT_EQ(UndoStateBytes(doc), first);
}

namespace {

// A calculation as the calculate command runs it around the driver; its result record holds
// the draught and the verdict of the state it was calculated from.
void CalculateWithResult(COrvalinDoc &doc, double pz, bool met) {
    const bool first = doc.PrepareCalculationUndo();
    doc.SKopf().m_Ergebnisse.DeleteAllObjects();
    auto record = std::make_unique<CErgebnis>();
    record->m_Pz = pz;
    record->m_Erfuellt = met ? 1 : 0;
    doc.SKopf().m_Ergebnisse.Add(std::move(record));
    doc.SetCalculated();
    doc.FinishCalculationUndo(first);
}

} // namespace

// A step back or forth replaces the project shown with a state of the undo store: a change to
// the project as much as the step that led away from that state was. Closing asks (the
// project is modified) and "Ja" saves what the window shows, also right after a save; the
// state keeps its calculated flag and its results. Two ways to the second state: a size the
// cross-section table puts into the chimney (it comes with the results calculated for it, so
// the project stays calculated until the table closes and calculates it again), and the
// appliance's "Förderdruck" typed on its page, then Strg+E.
TEST(COrvalinDocFileTest, AStepBackOrForthIsAChangeThatClosingAsksToSave) {
    enum Route { kTableSize, kTypedValue };
    const struct {
        const char *name;
        Route route;
        bool saved; // saved after the second state and after each step
    } cases[] = {{"size from the table, saved", kTableSize, true},
                 {"typed value, saved", kTypedValue, true},
                 {"size from the table, never saved", kTableSize, false},
                 {"typed value, never saved", kTypedValue, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestEnv env;
        ScopedTempFolder folder{"tmp"};
        const fs::path file = folder.path() / "Anlage.ov1";
        const auto shown = [&c](COrvalinDoc &d) {
            return c.route == kTableSize ? d.Schorn().GetAt(0)->m_Dh.GetValue()
                                         : d.Waerme().GetAt(0)->m_Pw.GetValue();
        };
        COrvalinDoc doc;
        BuildSoProject(doc);
        doc.SetBerechnet(false);
        CalculateWithResult(doc, 11.0, true);
        ASSERT_TRUE(doc.DoSave(file.c_str()));
        ASSERT_FALSE(doc.IsModified());
        const double first = shown(doc);

        if (c.route == kTableSize) {
            for (int i = 0; i < doc.Schorn().GetSize(); ++i)
                doc.Schorn().GetAt(i)->m_Dh.SetValue(0.16);
            doc.SetModifiedFlagOnly(true);
            ASSERT_TRUE(doc.IsCalculated());
            doc.SetBerechnet(false); // the table closes
        } else {
            doc.Waerme().GetAt(0)->m_Pw.SetValue(24.0);
            doc.SetModifiedFlag(true);
        }
        CalculateWithResult(doc, 22.0, false);
        const double second = shown(doc);
        ASSERT_NE(second, first);
        if (c.saved) {
            ASSERT_TRUE(doc.DoSave(file.c_str()));
            ASSERT_FALSE(doc.IsModified());
        }

        const struct {
            bool undo;
            double value, pz;
            bool met;
        } steps[] = {{true, first, 11.0, true}, {false, second, 22.0, false}};
        for (const auto &step : steps) {
            SCOPED_TRACE(step.undo ? "Strg+Z" : "Strg+Y");
            ASSERT_TRUE(step.undo ? doc.OnUndo() : doc.OnRedo());
            EXPECT_EQ(shown(doc), step.value);
            EXPECT_TRUE(doc.IsModified()) << "closing would not ask";
            EXPECT_TRUE(doc.IsCalculated());
            ASSERT_EQ(doc.SKopf().m_Ergebnisse.GetSize(), 1);
            EXPECT_EQ(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz, step.pz);
            EXPECT_EQ(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Erfuellt != 0, step.met);
            if (!c.saved)
                continue;
            // "Ja": the file holds what the window shows
            ASSERT_TRUE(doc.DoSave(file.c_str()));
            EXPECT_FALSE(doc.IsModified());
            COrvalinDoc saved;
            ASSERT_TRUE(saved.OnOpenDocument(file.c_str()));
            EXPECT_EQ(shown(saved), step.value);
        }
    }
}

TEST(COrvalinDocFileTest, ReadingAProjectEmptiesTheUndoStore) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    BuildSoProject(doc);
    Calculate(doc, 20.0);
    Calculate(doc, 21.0);
    ASSERT_EQ(doc.GetUndoBuffer().GetUndoCount(), 1);
    const std::vector<uint8_t> bytes = doc.StoreToBytes();
    doc.LoadFromBytes(bytes, "a.ov1");
    EXPECT_EQ(doc.GetUndoBuffer().GetUndoCount(), 0);
    EXPECT_DOUBLE_EQ(doc.GetSchatten()->Waerme().GetAt(0)->m_Qn.GetValue(), 21.0)
        << "the shadow takes the project just read";
}

TEST(COrvalinDocFileTest, CalculationFileGivesASingleOccupancyProject) {
    DocumentTestEnv env;
    ScopedTempFolder folder{"tmp"};
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << int32_t(118) << CString("Programm") << CString("1.0");
        CWString remark;
        remark.SetValue("aus der Berechnungsdatei");
        remark.Serialize(ar);
        CAufBauE aufbau;
        aufbau.Serialize(ar);
        CAufRaum raum;
        raum.m_ZuluftArt.SetValue(ZULUFT_MANUELL);
        raum.m_Pl.SetValue(4.0);
        raum.Serialize(ar);
        CWaerme waerme(&aufbau);
        waerme.m_Qn.SetValue(31.0);
        waerme.Serialize(ar);
        CVerb verb;
        verb.m_L.SetValue(2.5);
        verb.Serialize(ar);
        CSchorn schorn;
        schorn.m_L.SetValue(9.0);
        schorn.Serialize(ar);
        CProjekt projekt;
        projekt.m_Text1 = "Import";
        projekt.Serialize(ar);
        CSKopf kopf;
        kopf.Serialize(ar);
    }
    const fs::path path = folder.path() / "calc.dat";
    WriteBytes(path, file.Data());
    CRecordingView view;
    COrvalinDoc doc;
    doc.AddView(&view);
    ASSERT_TRUE(doc.LoadBerechnungFile(path.c_str()));
    doc.RemoveView(&view);
    EXPECT_EQ(doc.IsMehrfach(), 0);
    ASSERT_EQ(doc.Waerme().GetSize(), 1);
    EXPECT_DOUBLE_EQ(doc.Waerme().GetAt(0)->m_Qn.GetValue(), 31.0);
    ASSERT_GE(doc.Verb().GetSize(), 1);
    EXPECT_DOUBLE_EQ(doc.Verb().GetAt(0)->m_L.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(doc.AufRaum().m_Pl.GetValue(), 4.0);
    EXPECT_EQ(doc.Projekt().m_Text1, CString("Import"));
    EXPECT_EQ(doc.GetBemerkung(), CString("aus der Berechnungsdatei"));
    EXPECT_NE(doc.SKopf().GetOwnerStatus(), 0) << "the head is checked";
    EXPECT_EQ(view.commands, std::vector<int>{ID_BERECHNUNG});

    // a file that ends early passes the archive's exception on
    std::vector<uint8_t> shorter = file.Data();
    shorter.resize(shorter.size() / 2);
    WriteBytes(path, shorter);
    COrvalinDoc other;
    EXPECT_THROW(other.LoadBerechnungFile(path.c_str()), CException);
}

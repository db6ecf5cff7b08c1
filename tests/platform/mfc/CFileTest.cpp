// Atomic file writes under failure: whichever write, sync or rename fails, and however full
// the disk is, the old file stays byte for byte and no temporary file is left behind.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "platform/mfc/CFile.h"
#include "platform/mfc/FaultInjection.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace orvtest;
using orv::fio::FaultPlan;

TEST(CAtomicFile, EveryFailureLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const fs::path target = dir.path() / "projekt.orv";
    const std::vector<uint8_t> old(3000, 0x41);
    std::string fresh;
    for (int i = 0; i < 500; ++i)
        fresh += "Zeile " + std::to_string(i) + "\n";
    for (int kind = 0; kind < 4; ++kind) {
        for (int n = 1;; ++n) {
            WriteBytes(target, old);
            FaultPlan plan;
            if (kind == 0)
                plan.failWrite = n;
            else if (kind == 1)
                plan.failSync = n;
            else if (kind == 2)
                plan.failRename = n;
            else
                plan.diskRoom = (n - 1) * 1000;
            bool failed = false;
            orv::fio::FaultCounts seen;
            {
                orv::fio::CScopedFaults faults(plan);
                try {
                    CAtomicFile f(target.string());
                    // several writes, as an archive makes them
                    for (size_t at = 0; at < fresh.size(); at += 1024)
                        f.Write(fresh.data() + at, std::min<size_t>(1024, fresh.size() - at));
                    f.Commit();
                } catch (const CFileException &) {
                    failed = true;
                }
                seen = orv::fio::FaultsSeen();
            }
            SCOPED_TRACE("kind " + std::to_string(kind) + ", n " + std::to_string(n));
            if (kind == 1 && n == 1) {
                EXPECT_TRUE(failed); // data not known to be on the disk must not replace the old file
            }
            if (failed)
                EXPECT_EQ(ReadBytes(target), old);
            else
                EXPECT_EQ(ReadText(target), fresh);
            size_t files = 0;
            for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir.path()))
                ++files;
            EXPECT_EQ(files, 1u);
            const bool reached = kind == 0   ? seen.writes >= n
                                 : kind == 1 ? seen.syncs >= n
                                 : kind == 2 ? seen.renames >= n
                                             : failed;
            if (!reached) {
                EXPECT_FALSE(failed);
                break;
            }
            ASSERT_LT(n, 100);
        }
    }
}

TEST(CAtomicFile, ACopyAgainstAProgramCrashIsRenamedWithoutWaitingForTheDisk) {
    TempDir dir;
    const fs::path target = dir.path() / "snapshot.$$$";
    for (bool durable : {true, false}) {
        SCOPED_TRACE(durable);
        WriteBytes(target, std::vector<uint8_t>(10, 0x41));
        fs::permissions(target, fs::perms(0640));
        FaultPlan plan;
        orv::fio::CScopedFaults faults(plan);
        CAtomicFile f(target.string());
        f.SetDurable(durable);
        f.Write("neu", 3);
        f.Commit();
        EXPECT_EQ(orv::fio::FaultsSeen().syncs, durable ? 1 : 0);
        EXPECT_EQ(orv::fio::FaultsSeen().renames, 1);
        EXPECT_EQ(ReadText(target), "neu");
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, fs::perms(0640))
            << "the mode it replaced";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

// A project in a shared folder keeps the mode it had, so colleagues can still read it; a new
// file gets what any program's new file gets (0666 less the umask), never the private mode of
// the temporary it was written to.
TEST(CAtomicFile, KeepsTheModeOfTheFileItReplacesAndGivesANewFileTheUmasksMode) {
    TempDir dir;
    const mode_t oldMask = ::umask(002);
    const auto write = [](const fs::path &p) {
        CAtomicFile f(p.string());
        f.Write("neu", 3);
        f.Commit();
    };
    const auto mode = [](const fs::path &p) { return fs::status(p).permissions() & fs::perms::mask; };
    const fs::path shared = dir.path() / "gemeinsam.ov1";
    WriteText(shared, "alt");
    for (const fs::perms kept : {fs::perms(0640), fs::perms(0604)}) {
        fs::permissions(shared, kept);
        write(shared);
        EXPECT_EQ(mode(shared), kept);
        EXPECT_EQ(ReadText(shared), "neu");
    }
    const fs::path fresh = dir.path() / "neu.ov1";
    write(fresh);
    EXPECT_EQ(mode(fresh), fs::perms(0664));
    ::umask(oldMask);
}

TEST(ReadRegularFile, ReadsRegularFilesUpToTheBoundAndRefusesEverythingElseWithoutWaiting) {
    TempDir dir;
    const fs::path file = dir.path() / "anfrage.txt";
    std::string bytes;
    WriteText(file, std::string(100, 'x'));
    // the bound itself is read, one byte more is refused
    EXPECT_EQ(ReadRegularFile(file.string(), 100, bytes), ReadFileResult::ok);
    EXPECT_EQ(bytes, std::string(100, 'x'));
    EXPECT_EQ(ReadRegularFile(file.string(), 99, bytes), ReadFileResult::tooLarge);
    EXPECT_TRUE(bytes.empty());
    WriteText(file, "");
    EXPECT_EQ(ReadRegularFile(file.string(), 100, bytes), ReadFileResult::ok);
    EXPECT_EQ(ReadRegularFile((dir.path() / "fehlt.txt").string(), 100, bytes), ReadFileResult::missing);
    // a FIFO without a writer would block an ordinary open for ever
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadRegularFile(fifo.string(), 100, bytes), ReadFileResult::notRegular);
    EXPECT_EQ(ReadRegularFile("/dev/zero", 100, bytes), ReadFileResult::notRegular);
    EXPECT_EQ(ReadRegularFile(dir.path().string(), 100, bytes), ReadFileResult::notRegular);
    // a link to a regular file is read like the file
    fs::create_symlink(file, dir.path() / "link.txt");
    WriteText(file, "abc");
    EXPECT_EQ(ReadRegularFile((dir.path() / "link.txt").string(), 100, bytes), ReadFileResult::ok);
    EXPECT_EQ(bytes, "abc");
}

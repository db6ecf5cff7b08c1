// Atomic file writes under failure: whichever write, sync or rename fails, and however full
// the disk is, the old file stays byte for byte and no temporary file is left behind.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "platform/mfc/CFile.h"
#include "platform/mfc/FaultInjection.h"
#include "platform/mfc/TempPath.h"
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

namespace {

// What stands under a name, as lstat sees it, with a link's target: to tell that a thing was
// left exactly as it was (the same inode, the same kind, the same target).
struct Seen {
    bool exists = false;
    mode_t type = 0;
    ino_t ino = 0;
    std::string target;
    bool operator==(const Seen &) const = default;
};

Seen Look(const fs::path &p) {
    Seen s;
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.type = st.st_mode & S_IFMT;
    s.ino = st.st_ino;
    if (S_ISLNK(st.st_mode))
        s.target = fs::read_symlink(p).string();
    return s;
}

// Names in the folder that a writer's temporary file would have.
std::vector<std::string> Leftovers(const fs::path &dir) {
    std::vector<std::string> found;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".~orv") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

// The things an export's name may hold that are no regular file, made under p.
struct Kind {
    const char *name;
    TargetKind kind;
    std::function<bool(const fs::path &p, const fs::path &dir)> make; // false: cannot be made here
};

const std::vector<Kind> &OtherKinds() {
    static const std::vector<Kind> kinds = {
        {"empty folder", TargetKind::folder,
         [](const fs::path &p, const fs::path &) { return fs::create_directory(p); }},
        {"FIFO", TargetKind::other,
         [](const fs::path &p, const fs::path &) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        // a device of its own (the system's would do as well, but must never be risked)
        {"device", TargetKind::other,
         [](const fs::path &p, const fs::path &) {
             return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
         }},
        {"link to a regular file", TargetKind::link,
         [](const fs::path &p, const fs::path &dir) {
             WriteText(dir / "ziel.pdf", "das Ziel");
             fs::create_symlink("ziel.pdf", p);
             return true;
         }},
        {"link to nothing", TargetKind::link,
         [](const fs::path &p, const fs::path &) {
             fs::create_symlink("fehlt.pdf", p);
             return true;
         }},
        {"link to a folder", TargetKind::link,
         [](const fs::path &p, const fs::path &dir) {
             fs::create_directory(dir / "ordner");
             fs::create_symlink("ordner", p);
             return true;
         }},
    };
    return kinds;
}

} // namespace

// Only a regular file is replaced or removed; whatever else holds the name stays as it was and
// is named by its kind, a link also when it points at a regular file or at nothing.
TEST(ReplaceRegularFile, ReplacesOrRemovesOnlyARegularFile) {
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "remove" : "replace");
        const auto act = [&](const fs::path &p) {
            return remove ? RemoveRegularFile(p.string()) : ReplaceRegularFile(p.string(), "neu", 3);
        };
        for (const Kind &k : OtherKinds()) {
            SCOPED_TRACE(k.name);
            TempDir dir;
            const fs::path target = dir.path() / "bericht.pdf";
            if (!k.make(target, dir.path())) {
                ASSERT_NE(::geteuid(), 0u) << "cannot make the " << k.name;
                continue; // a device needs the superuser
            }
            const Seen before = Look(target);
            EXPECT_EQ(act(target), k.kind);
            EXPECT_TRUE(Look(target) == before) << "changed";
            EXPECT_TRUE(Leftovers(dir.path()).empty());
            if (fs::exists(dir.path() / "ziel.pdf")) {
                EXPECT_EQ(ReadText(dir.path() / "ziel.pdf"), "das Ziel");
            }
            EXPECT_FALSE(fs::exists(dir.path() / "fehlt.pdf"));
            if (k.kind == TargetKind::folder) {
                EXPECT_TRUE(fs::is_empty(target));
            }
        }
        // a regular file goes or takes the new text, with its mode; nothing there stays so or
        // gets the file
        TempDir dir;
        const fs::path target = dir.path() / "bericht.pdf";
        WriteText(target, "alt");
        fs::permissions(target, fs::perms(0640));
        EXPECT_EQ(act(target), TargetKind::regular);
        if (remove) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        } else {
            EXPECT_EQ(ReadText(target), "neu");
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, fs::perms(0640));
        }
        fs::remove(target);
        EXPECT_EQ(act(target), TargetKind::none);
        EXPECT_EQ(fs::exists(target), !remove);
        EXPECT_TRUE(Leftovers(dir.path()).empty());
        // no folder: the cause, and nothing made
        EXPECT_THROW(act(dir.path() / "fehlt" / "bericht.pdf"), CFileException);
    }
}

// Another program puts a FIFO or a link under the name between the look at it and the rename
// (the test's hook runs right before the first rename): what it put there stays, and the writer
// says what it found.
TEST(ReplaceRegularFile, AFileOfAnotherKindPutThereMeanwhileIsPutBack) {
    struct Case {
        const char *name;
        bool remove;
        bool regularBefore; // a regular file stood there at the look
        bool link;          // a link comes, else a FIFO
    } const cases[] = {
        {"replace a regular file, a FIFO comes", false, true, false},
        {"replace a regular file, a link comes", false, true, true},
        {"write a new file, a FIFO comes", false, false, false},
        {"remove a regular file, a FIFO comes", true, true, false},
        {"remove a regular file, a link comes", true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path target = dir.path() / "bericht.pdf";
        const fs::path ready = dir.path() / "bereit";
        if (c.link)
            fs::create_symlink("fehlt.pdf", ready);
        else
            ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
        if (c.regularBefore)
            WriteText(target, "alt");
        Seen came;
        FaultPlan plan;
        plan.beforeRename = [&](int n) {
            if (n != 1)
                return;
            came = Look(ready);
            ASSERT_EQ(::rename(ready.c_str(), target.c_str()), 0);
        };
        TargetKind kind = TargetKind::none;
        {
            orv::fio::CScopedFaults faults(plan);
            kind =
                c.remove ? RemoveRegularFile(target.string()) : ReplaceRegularFile(target.string(), "neu", 3);
        }
        ASSERT_TRUE(came.exists) << "the hook did not run";
        EXPECT_EQ(kind, c.link ? TargetKind::link : TargetKind::other);
        EXPECT_TRUE(Look(target) == came) << "what came was replaced or removed";
        EXPECT_TRUE(Leftovers(dir.path()).empty());
    }
}

namespace {

// Every entry of the folder with its kind, inode and bytes: to tell that nothing in it changed.
std::map<std::string, std::string> FolderNow(const fs::path &dir) {
    std::map<std::string, std::string> all;
    for (const auto &e : fs::directory_iterator(dir)) {
        const Seen s = Look(e.path());
        std::string what = std::to_string(s.type) + " " + std::to_string(s.ino) + " " + s.target;
        if (S_ISREG(s.type))
            what += " " + ReadText(e.path());
        all[e.path().filename().string()] = what;
    }
    return all;
}

// Runs a writer of target in a child process that is killed right before its rename, as a
// report writer is killed (SIGKILL, SIGTERM) or ends at a file-size limit; true when it was.
bool KilledBeforeItsRename(const fs::path &target, const std::string &text) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        FaultPlan plan;
        plan.killAtRename = 1;
        orv::fio::ArmFaults(plan);
        try {
            ReplaceRegularFile(target.string(), text.data(), text.size());
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

// A writer killed before its rename leaves its temporary file whole beside the target; the
// next write of that target clears it, however young, but never the temporary file of a
// writer that still runs (it holds it locked), so kills do not pile files up and two writers
// at once both end with a whole file.
TEST(ReplaceRegularFile, AKilledWritersTemporaryGoesWithTheNextWriteARunningWritersStays) {
    TempDir dir;
    const fs::path target = dir.path() / "bericht.pdf";
    WriteText(target, "alt");
    const std::string report(200000, 'R');
    for (int kill = 1; kill <= 3; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ASSERT_TRUE(KilledBeforeItsRename(target, report));
        EXPECT_EQ(ReadText(target), "alt");
        const std::vector<std::string> left = Leftovers(dir.path());
        ASSERT_EQ(left.size(), 1u) << "the killed writers' files pile up";
        EXPECT_EQ(fs::file_size(dir.path() / left.front()), report.size());
    }
    // a writer that runs: its file made and held as a writer holds it
    std::string live = TempBesideTemplate(target.string());
    const int fd = ::mkostemp(live.data(), O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(LockAsInUse(fd));
    ASSERT_EQ(::write(fd, "halb", 4), 4);
    EXPECT_EQ(ReplaceRegularFile(target.string(), "neu", 3), TargetKind::regular);
    EXPECT_EQ(ReadText(target), "neu");
    EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>{fs::path(live).filename().string()})
        << "the killed one's stayed, or the running one's went";
    EXPECT_EQ(ReadText(live), "halb");
    ::close(fd); // that writer was killed too now
    EXPECT_EQ(ReplaceRegularFile(target.string(), "neuer", 5), TargetKind::regular);
    EXPECT_TRUE(Leftovers(dir.path()).empty());
    EXPECT_EQ(ReadText(target), "neuer");
}

// Writers of one target at once, each clearing what it takes for a killed writer's file: none
// takes another's temporary file (also not one just made, before its lock), each puts its own
// whole file in place, and nothing stays beside it.
TEST(ReplaceRegularFile, WritersOfOneTargetAtOnceEachPutAWholeFileInPlace) {
    TempDir dir;
    const fs::path target = dir.path() / "bericht.pdf";
    constexpr int kWriters = 4, kRounds = 150;
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            const std::string text(3000 + w, static_cast<char>('a' + w));
            for (int round = 0; round < kRounds; ++round) {
                try {
                    ReplaceRegularFile(target.string(), text.data(), text.size());
                } catch (const CFileException &) {
                    ++failed;
                }
            }
        });
    for (std::thread &t : writers)
        t.join();
    EXPECT_EQ(failed.load(), 0);
    const std::string last = ReadText(target);
    ASSERT_GE(last.size(), 3000u);
    EXPECT_EQ(last, std::string(last.size(), last.front()));
    EXPECT_TRUE(Leftovers(dir.path()).empty());
}

// Every name the file system takes can be written, also the longest (whose temporary name
// would not fit a folder entry if it were the name and the mark), with a character of two
// bytes where the name is cut; a killed writer's file of such a name goes with the next write.
TEST(ReplaceRegularFile, EveryNameTheFileSystemTakesIsWritten) {
    const std::string umlaut = "\xC3\xA4"; // ä
    const struct {
        const char *what;
        std::string name;
    } cases[] = {
        {"244 bytes", std::string(240, 'b') + ".pdf"},
        {"245 bytes", std::string(241, 'b') + ".pdf"},
        {"250 bytes", std::string(246, 'b') + ".pdf"},
        {"255 bytes", std::string(251, 'b') + ".pdf"},
        {"255 bytes, an umlaut across the cut",
         std::string(243, 'b') + umlaut + std::string(6, 'c') + ".pdf"},
        {"255 bytes of umlauts and a point",
         [&] {
             std::string n;
             while (n.size() < 250)
                 n += umlaut;
             return n + "x.pdf";
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.name.size(), 255u);
        TempDir dir;
        const fs::path target = dir.path() / c.name;
        EXPECT_EQ(ReplaceRegularFile(target.string(), "neu", 3), TargetKind::none);
        EXPECT_EQ(ReadText(target), "neu");
        ASSERT_TRUE(KilledBeforeItsRename(target, "neuer"));
        const std::vector<std::string> left = Leftovers(dir.path());
        ASSERT_EQ(left.size(), 1u);
        ASSERT_LE(left.front().size(), 255u);
        // the name's beginning, cut between two characters, and the mark
        const size_t kept = left.front().size() - std::string(".~orvXXXXXX").size();
        EXPECT_EQ(left.front().substr(0, kept), c.name.substr(0, kept));
        EXPECT_TRUE(kept == c.name.size() || (static_cast<unsigned char>(c.name[kept]) & 0xC0) != 0x80)
            << "cut inside a character";
        EXPECT_EQ(ReadText(target), "neu");
        EXPECT_EQ(ReplaceRegularFile(target.string(), "am Ende", 7), TargetKind::regular);
        EXPECT_EQ(ReadText(target), "am Ende");
        EXPECT_TRUE(Leftovers(dir.path()).empty());
        EXPECT_EQ(FolderNow(dir.path()).size(), 1u);
    }
    // a name the file system refuses is refused, and nothing is made
    TempDir dir;
    EXPECT_THROW(ReplaceRegularFile((dir.path() / std::string(256, 'b')).string(), "neu", 3), CFileException);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A set of files (the pages of a report as pictures) is put in place only when every file is
// written: a full disk, a failed write or a FIFO under a later page's name leaves every page
// of the older set as it was (names, kinds, bytes) and nothing beside them, and names the page.
TEST(ReplaceRegularFiles, ASetGoesInPlaceOnlyWhenEveryFileIsWritten) {
    const std::string page(5000, 'N');
    const struct {
        const char *what;
        int failWrite;
        long long diskRoom;
        bool fifo;
    } cases[] = {
        {"a full disk on page 3", 0, 2 * 5000 + 100, false},
        {"a failed write on page 3", 3, -1, false},
        {"a FIFO under page 3's name", 0, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<fs::path> names;
        for (int i = 1; i <= 4; ++i) {
            names.push_back(dir.path() / ("seite_" + std::to_string(i) + ".jpg"));
            WriteText(names.back(), "alte Seite " + std::to_string(i));
        }
        if (c.fifo) {
            fs::remove(names[2]);
            ASSERT_EQ(::mkfifo(names[2].c_str(), 0600), 0);
        }
        const auto before = FolderNow(dir.path());
        std::vector<FileToWrite> set;
        for (const fs::path &n : names)
            set.push_back(FileToWrite{n.string(), page.data(), page.size()});
        FaultPlan plan;
        plan.failWrite = c.failWrite;
        plan.diskRoom = c.diskRoom;
        size_t at = 99;
        bool threw = false;
        TargetKind kind = TargetKind::regular;
        {
            orv::fio::CScopedFaults faults(plan);
            try {
                kind = ReplaceRegularFiles(set, at);
            } catch (const CFileException &) {
                threw = true;
            }
        }
        EXPECT_EQ(threw, !c.fifo);
        if (c.fifo) {
            EXPECT_EQ(kind, TargetKind::other);
        }
        EXPECT_EQ(at, 2u);
        EXPECT_TRUE(FolderNow(dir.path()) == before) << "a page of the old set changed";
        EXPECT_TRUE(Leftovers(dir.path()).empty());
        if (c.fifo)
            fs::remove(names[2]);
        // written whole, the set takes the old one's place
        EXPECT_EQ(ReplaceRegularFiles(set, at), TargetKind::regular);
        for (const fs::path &n : names)
            EXPECT_EQ(ReadText(n), page);
        EXPECT_TRUE(Leftovers(dir.path()).empty());
    }
}

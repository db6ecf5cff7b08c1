// Writers of tables under failure: every write, sync or rename that fails, a disk that fills
// up and a crash between the renames leave either the old files byte for byte or the new
// ones whole; and every open of a table, also from another process, keeps pack away.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/mfc/FaultInjection.h"
#include "platform/xbase/Data4.h"
#include "platform/xbase/Field4.h"
#include "platform/xbase/Replace4.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace orvtest;
using orv::fio::FaultPlan;

namespace {

const Field4info kReplaceFields[] = {{"NR", 'N', 6, 0}, {"NAME", 'C', 20, 0}, {"TEXT", 'M', 10, 0}};

// Record i holds its number, a name and a memo that names it (long enough to span blocks
// for some records), so that a memo paired with the wrong record shows.
std::string MemoOf(int i) {
    return "Memo von Satz " + std::to_string(i) + std::string(static_cast<size_t>((i % 3) * 400), 'x');
}

void WriteTable(const std::string &path, int count, bool deleteOdd) {
    Code4 code;
    code.safety = false;
    Data4 d;
    ASSERT_EQ(d.create(code, path, kReplaceFields), r4success) << code.errorText();
    Field4 nr(d, "NR"), name(d, "NAME"), text(d, "TEXT");
    for (int i = 1; i <= count; ++i) {
        ASSERT_EQ(d.appendStart(), r4success);
        nr.assignLong(i);
        name.assign("Name " + std::to_string(i));
        text.memoAssign(MemoOf(i));
        ASSERT_EQ(d.append(), r4success);
        if (deleteOdd && i % 2 == 1)
            d.deleteRec();
    }
    ASSERT_EQ(d.close(), r4success);
}

// Every record's memo belongs to it; returns the record numbers (NR) in record order.
std::vector<int> CheckTable(const std::string &path) {
    Code4 code;
    Data4 d;
    std::vector<int> out;
    EXPECT_EQ(d.open(code, path), r4success) << code.errorText();
    Field4 nr(d, "NR"), text(d, "TEXT");
    for (int rc = d.top(); rc == r4success; rc = d.skip(1)) {
        const int n = static_cast<int>(nr.getLong());
        EXPECT_EQ(text.memoStr(), MemoOf(n)) << "record " << d.recNo();
        EXPECT_EQ(text.memoStatus(), r4success);
        out.push_back(n);
    }
    return out;
}

struct Files {
    std::vector<uint8_t> dbf, dbt;
};

Files Snapshot(const TempDir &dir) {
    return {ReadBytes(dir.path() / "T.DBF"), ReadBytes(dir.path() / "T.DBT")};
}

// Runs op under the nth fault of a kind until it runs clean; after each failed run the files
// are byte for byte what they were, after a run that succeeded check() holds.
void EveryFault(const TempDir &dir, const std::function<int()> &op, const std::function<void()> &check,
                const std::function<void()> &reset) {
    for (int kind = 0; kind < 5; ++kind) {
        for (int n = 1;; ++n) {
            reset();
            const Files before = Snapshot(dir);
            FaultPlan plan;
            if (kind == 0)
                plan.failWrite = n;
            else if (kind == 1)
                plan.failSync = n;
            else if (kind == 2 || kind == 4)
                plan.failRename = n;
            else
                plan.diskRoom = (n - 1) * 700;
            plan.renamesStayFailed = kind == 4;
            int rc = 0;
            orv::fio::FaultCounts seen;
            {
                orv::fio::CScopedFaults faults(plan);
                rc = op();
                seen = orv::fio::FaultsSeen();
            }
            SCOPED_TRACE("kind " + std::to_string(kind) + ", n " + std::to_string(n));
            if (rc == e4unfinished) {
                // Committed but not in place: the next open finishes the replacement.
                check();
            } else if (rc != r4success) {
                const Files after = Snapshot(dir);
                EXPECT_EQ(after.dbf, before.dbf);
                EXPECT_EQ(after.dbt, before.dbt);
            } else {
                check();
            }
            const bool reached = kind == 0                ? seen.writes >= n
                                 : kind == 1              ? seen.syncs >= n
                                 : kind == 2 || kind == 4 ? seen.renames >= n
                                                          : rc != r4success;
            if (!reached) {
                EXPECT_EQ(rc, r4success);
                break;
            }
            ASSERT_LT(n, 400);
        }
    }
}

} // namespace

TEST(Replace4, AppendPackAndCreateLeaveTheOldFilesUnderEveryFault) {
    TempDir dir;
    const std::string table = dir.file("T");
    const auto reset = [&] { WriteTable(table, 6, true); };

    // Append with a memo.
    EveryFault(
        dir,
        [&] {
            Code4 code;
            code.errorHook = nullptr;
            Data4 d;
            if (d.open(code, table) != r4success)
                return -1;
            Field4 nr(d, "NR"), text(d, "TEXT");
            d.appendStart();
            nr.assignLong(7);
            text.memoAssign(MemoOf(7));
            const int rc = d.append();
            d.close();
            return rc;
        },
        [&] {
            EXPECT_EQ(CheckTable(table), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        },
        reset);

    // Pack: the deleted odd records go, the memos stay with their records.
    EveryFault(
        dir,
        [&] {
            Code4 code;
            Data4 d;
            if (d.open(code, table) != r4success)
                return -1;
            return d.pack();
        },
        [&] {
            EXPECT_EQ(CheckTable(table), (std::vector<int>{2, 4, 6}));
        },
        reset);

    // Creating a table over an existing one (safety off).
    EveryFault(
        dir,
        [&] {
            Code4 code;
            code.safety = false;
            Data4 d;
            return d.create(code, table, kReplaceFields);
        },
        [&] { EXPECT_TRUE(CheckTable(table).empty()); }, reset);
    for (const auto &e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".roll"), std::string::npos) << e.path();
}

// A pack killed at each rename (journal, memo file, table): the next open finds the old pair
// or the new pair, never the new memo file with the old table.
TEST(Replace4, APackKilledBetweenTheRenamesIsFinishedAtTheNextOpen) {
    for (int killAt = 1; killAt <= 3; ++killAt) {
        TempDir dir;
        const std::string table = dir.file("T");
        WriteTable(table, 40, true);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Code4 code;
            Data4 d;
            if (d.open(code, table) != r4success)
                ::_exit(2);
            FaultPlan plan;
            plan.killAtRename = killAt;
            orv::fio::ArmFaults(plan);
            d.pack();
            ::_exit(3); // not reached: the rename ends the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill at rename " << killAt << ", status " << status;
        std::vector<int> expected;
        for (int i = killAt == 1 ? 1 : 2; i <= 40; i += killAt == 1 ? 1 : 2)
            expected.push_back(i);
        EXPECT_EQ(CheckTable(table), expected) << "kill at rename " << killAt;
        EXPECT_FALSE(fs::exists(JournalPath4(dir.file("T.DBF"))));
    }
}

// A table held open by another process the way a wrapper holds it (no lock of its own) is
// neither packed nor opened exclusively under it.
TEST(Replace4, ATableOpenInAnotherProcessIsNotPackedUnderIt) {
    TempDir dir;
    const std::string table = dir.file("T");
    WriteTable(table, 4, true);
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Code4 code;
        Data4 d;
        const char ok = d.open(code, table) == r4success ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    const Files before = Snapshot(dir);
    {
        // both contexts outlive the table handle that was attached to them
        Code4 code;
        code.lockAttempts = 1;
        Code4 exclusive;
        exclusive.lockAttempts = 1;
        exclusive.accessMode = 1;
        Data4 d;
        ASSERT_EQ(d.open(code, table), r4success);
        EXPECT_EQ(d.pack(), r4locked);
        EXPECT_EQ(d.recCount(), 4); // and it goes on working with the table
        d.close();
        EXPECT_EQ(d.open(exclusive, table), r4locked);
    }
    EXPECT_EQ(Snapshot(dir).dbf, before.dbf);
    EXPECT_EQ(Snapshot(dir).dbt, before.dbt);
    (void)!::write(release[1], "x", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.open(code, table), r4success);
    EXPECT_EQ(d.pack(), r4success);
    d.close();
    EXPECT_EQ(CheckTable(table), (std::vector<int>{2, 4}));
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

// A journal that was never finished (no end line) is dropped: the live files stay.
TEST(Replace4, AnUncommittedJournalIsIgnored) {
    TempDir dir;
    const std::string table = dir.file("T");
    WriteTable(table, 3, false);
    WriteBytes(dir.path() / "T.DBT.~1-1.tmp", {1, 2, 3});
    WriteText(dir.path() / "T.DBF.roll", "ORVALIN-ROLL 1\nT.DBT.~1-1.tmp\tT.DBT\n");
    const Files before = Snapshot(dir);
    EXPECT_EQ(CheckTable(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Snapshot(dir).dbt, before.dbt);
    EXPECT_FALSE(fs::exists(dir.path() / "T.DBF.roll"));
}

// Leftovers of an interrupted run: the start-up removes this program's own temporary files
// and upgrade folders once their writer has ended, finishes committed replacements, and
// leaves everything else alone.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/mfc/TempPath.h"
#include "values/DbTestFolder.h"
#include "values/Leftovers.h"

namespace fs = std::filesystem;
using namespace orvtest;

namespace {

void MakeOld(const fs::path &p) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(2));
}

fs::path Touch(const fs::path &p, bool old) {
    WriteText(p, "x");
    if (old)
        MakeOld(p);
    return p;
}

TEST(Leftovers, TheStartUpRemovesOnlyWhatThisProgramLeftAndNoOneUses) {
    DbTestFolder folder;
    TempDir tmpDir;
    ScopedEnv tmp("TMPDIR", tmpDir.path().string());
    const fs::path db = folder.path();
    const std::string alive = std::to_string(::getpid());
    const fs::path gone[] = {
        Touch(db / "ADRESSE.DBF.~orvAb12Cd", true),     // a staged copy of an upgrade
        Touch(db / "BAUART.DBF.~99999999-3.tmp", true), // a pack whose process ended
        Touch(db / "test.ini.~orvQ1w2E3", true),        // a settings write
        Touch(db / "T.DBF.roll.~orvZz9Yy8", true),      // a journal never committed
    };
    const fs::path kept[] = {
        Touch(db / "BAUART.DBF.~" += alive + "-4.tmp", true), // its writer still runs
        Touch(db / "SONST.DBF.~orvR4t5Y6", false),            // just written
        Touch(db / "notizen.tmp", true),                      // not a name of ours
        Touch(db / "ADRESSE.DBF.~orvAb12C", true),            // not one either
        Touch(db / "test.ini.tmpbackup", true),               // the user's own file
        Touch(db / "ADRESSE.DBF.tmpAb12Cd", true),            // a name our writers never make
        Touch(db / "test.ini.~orvHe1d00", true),              // its writer still runs
    };
    // the last one's writer holds it as an atomic write does
    const int writer = ::open(kept[6].c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(LockAsInUse(writer));
    const CString stale = CreateUniqueTempFolder("upgrade-");
    const CString busy = CreateUniqueTempFolder("upgrade-");
    const CString young = CreateUniqueTempFolder("upgrade-");
    ASSERT_FALSE(stale.IsEmpty() || busy.IsEmpty() || young.IsEmpty());
    Touch(stale.str() + "/ADRESSE.DBF", true);
    Touch(stale.str() + "/.lock", true);
    MakeOld(stale.str());
    const int held = LockTempFolder(busy);
    ASSERT_GE(held, 0);
    MakeOld(busy.str());

    CDatenbank manager;
    manager.OpenAll();
    for (const fs::path &p : gone)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path &p : kept)
        EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_FALSE(fs::exists(stale.str()));
    EXPECT_TRUE(fs::exists(busy.str()));
    EXPECT_TRUE(fs::exists(young.str()));
    ::close(held);
    ::close(writer);
    EXPECT_EQ(RemoveStaleTempFolders("upgrade-", 600), 1); // the busy one, now that it ended
}

TEST(Leftovers, ACommittedReplacementIsFinishedNotRemoved) {
    DbTestFolder folder;
    TempDir tmpDir;
    ScopedEnv tmp("TMPDIR", tmpDir.path().string());
    const Field4info fields[] = {{"NAME", 'C', 10, 0}};
    folder.createTable("OLD", fields);
    folder.createTable("NEW", fields);
    {
        Code4 code;
        Data4 d(code, folder.table("NEW"));
        d.appendBlank();
        Field4(d, "NAME").assign("neu");
    }
    const fs::path db = folder.path();
    fs::rename(db / "NEW.DBF", db / "OLD.DBF.~99999999-1.tmp");
    MakeOld(db / "OLD.DBF.~99999999-1.tmp");
    WriteText(db / "OLD.DBF.roll", "ORVALIN-ROLL 1\nOLD.DBF.~99999999-1.tmp\tOLD.DBF\nEND\n");
    EXPECT_EQ(CleanUpLeftovers(), 0);
    EXPECT_FALSE(fs::exists(db / "OLD.DBF.roll"));
    Code4 code;
    Data4 d(code, folder.table("OLD"));
    ASSERT_EQ(d.recCount(), 1);
    EXPECT_EQ(Field4(d, "NAME").str().substr(0, 3), "neu");
}

} // namespace

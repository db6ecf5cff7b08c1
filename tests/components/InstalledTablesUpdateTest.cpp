// An installed program's tables across installations, as a user who cannot write the
// installation meets them: a later installation's tables reach his copy where he never
// changed them, his own rows stay, the start names what it kept; a copy that cannot be made
// is told; what killed starts left beside the copy goes when no start holds it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "components/CRohr.h"
#include "platform/ini/CIniFile.h"
#include "platform/mfc/FaultInjection.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Code4.h"
#include "platform/xbase/Data4.h"
#include "platform/xbase/Field4.h"
#include "settings/ProgramFolders.h"
#include "settings/UserTableCopy.h"
#include "support/InstalledTree.h"
#include "support/TestSupport.h"
#include "values/CAdresseTable.h"
#include "values/CBauartTable.h"
#include "values/CBemerkunTable.h"
#include "values/CDatenbank.h"
#include "values/CHerstellTable.h"
#include "values/CPlzOrtTable.h"
#include "values/CWaermeDBTable.h"
#include "values/DbColumns.h"
#include "values/TableLayouts.h"

namespace fs = std::filesystem;
using namespace orvtest;

namespace {

// The live rows of a table, each the texts of the columns named, joined by "/".
std::vector<std::string> Rows(Data4 &d, const std::vector<const char *> &columns) {
    std::vector<std::string> out;
    for (long r = 1; r <= d.recCount(); ++r) {
        if (d.go(r) != r4success || d.deleted())
            continue;
        std::string row;
        for (const char *c : columns) {
            Field4 f(d, c);
            row += (row.empty() ? "" : "/") + ReadFieldTrimmed(f).str();
        }
        out.push_back(row);
    }
    return out;
}

// The same of a table file (path without extension) that no one has open.
std::vector<std::string> RowsOf(const fs::path &table, const std::vector<const char *> &columns) {
    Code4 code;
    Data4 d;
    if (d.open(code, table.string()) != r4success)
        return {"not read: " + table.string()};
    std::vector<std::string> out = Rows(d, columns);
    d.close();
    return out;
}

bool Has(const std::vector<std::string> &rows, const std::string &row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Appends a row to a table, texts by column.
void AppendTo(Data4 &d, const std::vector<std::pair<const char *, const char *>> &values) {
    ASSERT_EQ(d.appendBlank(), r4success);
    for (const auto &[name, text] : values) {
        Field4 f(d, name);
        AssignFieldString(f, text);
    }
    ASSERT_EQ(d.flush(), r4success);
}

// The same into a table file (path without extension) that no one has open.
void AppendRow(const fs::path &table, const std::vector<std::pair<const char *, const char *>> &values) {
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.open(code, table.string()), r4success) << table;
    AppendTo(d, values);
    d.close();
}

// A new release installed over the old one, as the install does it.
void Reinstall(const InstalledTree &tree, const std::function<void()> &change) {
    tree.SetWritable(true);
    change();
    tree.SetWritable(false);
}

// The user's entries of a first hour: a place, an address, an appliance with its maker.
void FirstHour(CDatenbank &db) {
    AppendTo(db.PLZORT->Data(), {{"PLZ", "79098"}, {"ORT", "Freiburg"}});
    AppendTo(db.ADRESSE->Data(), {{"NAME1", "Heizungsbau Käfer"}});
    ASSERT_NE(db.WAERMEDB, nullptr);
    AppendTo(db.HERSTELL->Data(), {{"HERSTELLER", "Kessel"}});
    AppendTo(db.WAERMEDB->Data(), {{"HERSTELLER", "Kessel"}, {"TYP", "AG Blau 15"}});
}

// The first hour in the user's copy, opened and closed again.
void SpendFirstHour() {
    CDatenbank db;
    db.OpenAll();
    FirstHour(db);
    db.CloseAll();
}

// Whether the user's entries of the first hour are all there.
void ExpectFirstHour(CDatenbank &db) {
    EXPECT_TRUE(Has(Rows(db.PLZORT->Data(), {"PLZ", "ORT"}), "79098/Freiburg"));
    EXPECT_TRUE(Has(Rows(db.ADRESSE->Data(), {"NAME1"}), "Heizungsbau Käfer"));
    EXPECT_TRUE(Has(Rows(db.WAERMEDB->Data(), {"HERSTELLER", "TYP"}), "Kessel/AG Blau 15"));
    EXPECT_TRUE(Has(Rows(db.HERSTELL->Data(), {"HERSTELLER"}), "Kessel"));
}

constexpr const char *kNewConstruction = "Neue Bauart 2027";

void AddConstruction(const InstalledTree &tree) {
    AppendRow(tree.shippedData() / "BAUART", {{"BEZEICHNUN", kNewConstruction}, {"SYSNR", "4711"}});
}

bool HasNewConstruction(CDatenbank &db) {
    return Has(Rows(db.BAUART->Data(), {"BEZEICHNUN"}), kNewConstruction);
}

std::string Boxes(const CRecordingUiHooks &ui) {
    std::string out;
    for (const auto &b : ui.boxes)
        out += b.text.str() + "\n";
    return out;
}

// What the killed starts left beside the user's copy.
std::vector<std::string> Beside(const InstalledTree &tree) {
    std::vector<std::string> out;
    for (const auto &e : fs::directory_iterator(tree.userData().parent_path()))
        if (e.path().filename() != "data" && e.path().filename() != "data.lock")
            out.push_back(e.path().filename().string());
    return out;
}

// Another start of the program that runs: it holds the user's copy shared (the lock file's
// first byte).
class OtherStart {
public:
    explicit OtherStart(const InstalledTree &tree)
        : m_fd(::open(UserCopyLockFile(CString(tree.userData().string())).c_str(), O_RDWR | O_CLOEXEC)) {
        struct flock fl {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_len = 1;
        m_held = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &fl) == 0;
    }
    ~OtherStart() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OtherStart(const OtherStart &) = delete;
    OtherStart &operator=(const OtherStart &) = delete;
    bool Held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

} // namespace

// (a) and the size lists: an unchanged construction table and a new size reach the user,
// his place, address and appliance with its maker stay, and nothing needs saying; a size
// list of his own is kept and named when the shipped one changes.
TEST(InstalledTablesUpdate, ALaterInstallationsTablesReachTheUserAndHisRowsStay) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        ASSERT_FALSE(db.HasError());
        FirstHour(db);
        db.CloseAll();
    }
    const std::vector<CString> sizes = CRohr::InnenTabEntries("R");
    ASSERT_FALSE(sizes.empty());
    const CString shippedSizes(FindFileNoCase(CString((tree.shippedData() / "INNENTAB.INI").string())));
    Reinstall(tree, [&] {
        AddConstruction(tree);
        ASSERT_TRUE(WritePrivateProfileString(
            "INNENTAB", CString::Formatted("R%d", static_cast<int>(sizes.size()) + 1).c_str(), "0.999",
            shippedSizes));
    });
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        ASSERT_FALSE(db.HasError());
        EXPECT_TRUE(HasNewConstruction(db));
        ExpectFirstHour(db);
        db.CloseAll();
    }
    EXPECT_EQ(CRohr::InnenTabEntries("R").back(), "0.999");
    EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);
    EXPECT_EQ(tree.Contents().at("share/orvalin/data/BAUART.DBF"), ReadText(tree.userData() / "BAUART.DBF"));

    // going back to the older installation takes its constructions back the same way
    const std::string newer = ReadText(tree.shippedData() / "BAUART.DBF");
    Reinstall(tree, [&] {
        WriteText(tree.shippedData() / "BAUART.DBF", tree.Installed().at("share/orvalin/data/BAUART.DBF"));
    });
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        EXPECT_FALSE(HasNewConstruction(db));
        ExpectFirstHour(db);
        db.CloseAll();
    }
    Reinstall(tree, [&] { WriteText(tree.shippedData() / "BAUART.DBF", newer); });

    // a size list of his own is never replaced; a changed shipped one is named, once
    std::vector<CString> own = CRohr::InnenTabEntries("R");
    own.insert(own.begin(), "0.111");
    ASSERT_TRUE(CRohr::WriteInnenTabList("R", own, static_cast<int>(own.size()) - 1));
    Reinstall(tree, [&] {
        ASSERT_TRUE(WritePrivateProfileString(
            "INNENTAB", CString::Formatted("R%d", static_cast<int>(sizes.size()) + 2).c_str(), "1.111",
            shippedSizes));
    });
    for (int start = 0; start < 2; ++start) {
        tree.Start();
        CDatenbank db;
        db.OpenAll();
        db.CloseAll();
    }
    EXPECT_EQ(CRohr::InnenTabEntries("R"), own);
    ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
    EXPECT_NE(Boxes(ui).find(CRohr::InnenTabUserFile().str()), std::string::npos) << Boxes(ui);
    EXPECT_NE(Boxes(ui).find(tree.shippedData().string()), std::string::npos) << Boxes(ui);
}

// (b) a table the program upgraded at its opening stays the one the user never changed; (d)
// one he changed, or of a copy made before records existed, is kept and named once.
TEST(InstalledTablesUpdate, AnUpgradedTableCountsAsUnchangedAChangedOneIsKeptAndNamed) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    // the installed remarks in the layout of an older release: the first start converts them
    const auto &layout = TableLayouts::BEMERKUN;
    const std::vector<Field4info> older(layout.fields.begin(), layout.fields.end() - 1);
    const std::string first(older.front().name);
    Reinstall(tree, [&] {
        for (const char *ext : {".DBF", ".DBT", ".dbf", ".dbt"})
            fs::remove(tree.shippedData() / (std::string("BEMERKUN") + ext));
        Code4 code;
        code.safety = false;
        Data4 d;
        ASSERT_EQ(d.create(code, (tree.shippedData() / "BEMERKUN").string(), older), r4success);
        d.close();
    });
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        ASSERT_FALSE(db.HasError());
        Data4 &d = db.BEMERKUN->Data();
        EXPECT_EQ(d.numFields(), static_cast<int>(layout.fields.size())) << "converted";
        FirstHour(db);
        db.CloseAll();
    }
    Reinstall(tree, [&] {
        AddConstruction(tree);
        AppendRow(tree.shippedData() / "BEMERKUN", {{first.c_str(), "Neu"}});
    });
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        EXPECT_EQ(Rows(db.BEMERKUN->Data(), {first.c_str()}), std::vector<std::string>{"Neu"});
        EXPECT_TRUE(HasNewConstruction(db));
        ExpectFirstHour(db);
        db.CloseAll();
    }
    EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);

    // (d) the user's copy as a release before records made it, his place in it
    fs::remove(UserCopyRecordsFile(CString(tree.userData().string())).str());
    Reinstall(tree, [&] { AppendRow(tree.shippedData() / "BAUART", {{"BEZEICHNUN", "Noch eine"}}); });
    for (int start = 0; start < 2; ++start) {
        tree.Start();
        CDatenbank db;
        db.OpenAll();
        EXPECT_FALSE(Has(Rows(db.BAUART->Data(), {"BEZEICHNUN"}), "Noch eine"));
        ExpectFirstHour(db);
        db.CloseAll();
    }
    ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
    const std::string said = Boxes(ui);
    for (const char *kept : {"BAUART", "PLZORT", "ADRESSE", "WAERMEDB", "HERSTELL"})
        EXPECT_NE(said.find(kept), std::string::npos) << kept << "\n" << said;
    EXPECT_EQ(said.find("SONST"), std::string::npos) << "the same as installed\n" << said;
    EXPECT_NE(said.find(tree.shippedData().string()), std::string::npos) << said;
}

// (c) a start while another runs replaces nothing and says nothing; the next start alone
// does. (e) a start killed anywhere in the swap leaves the old copy usable.
TEST(InstalledTablesUpdate, OnlyAStartAloneReplacesAndAKilledSwapLeavesTheOldCopy) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    tree.Start();
    SpendFirstHour();
    Reinstall(tree, [&] { AddConstruction(tree); });
    {
        OtherStart other(tree);
        ASSERT_TRUE(other.Held());
        tree.Start();
        CDatenbank db;
        db.OpenAll();
        EXPECT_FALSE(HasNewConstruction(db));
        ExpectFirstHour(db);
        db.CloseAll();
    }
    EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);

    // the renames of the swap: the records into the new folder, the new folder in place
    for (int killAt = 1; killAt <= 2; ++killAt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tree.Start();
            orv::fio::FaultPlan plan;
            plan.killAtRename = killAt;
            orv::fio::ArmFaults(plan);
            GetDatabaseFolder(nullptr);
            ::_exit(3); // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << killAt << " " << status;
        CDatenbank db;
        tree.Start();
        db.OpenAll();
        EXPECT_EQ(fs::path(db.PLZORT->Path().str()).parent_path(), tree.userData()) << killAt;
        ASSERT_FALSE(db.HasError());
        ExpectFirstHour(db);
        EXPECT_TRUE(HasNewConstruction(db)) << killAt;
        db.CloseAll();
        EXPECT_EQ(Beside(tree), std::vector<std::string>{}) << killAt;
        // the construction back out for the next round
        Reinstall(tree, [&] { AppendRow(tree.shippedData() / "BAUART", {{"BEZEICHNUN", "Runde"}}); });
    }
    EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);
}

// An installed program whose prefix the user owns works on his copy too: a second install
// of the same prefix does not take his place. From the build tree, the tables beside the
// program are used as they are.
TEST(InstalledTablesUpdate, AWritablePrefixStillGetsTheUsersCopy) {
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    tree.SetWritable(true);
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        EXPECT_EQ(fs::path(db.PLZORT->Path().str()).parent_path(), tree.userData());
        FirstHour(db);
        db.CloseAll();
    }
    for (const char *name : {"PLZORT.DBF", "ADRESSE.DBF", "ADRESSE.DBT"})
        fs::copy_file(DataBuildDir() / name, tree.shippedData() / name, fs::copy_options::overwrite_existing);
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        ExpectFirstHour(db);
        db.CloseAll();
    }
    EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);

    // the build tree: data/ beside the program
    TempDir build;
    fs::copy(DataBuildDir(), build.path() / "data", fs::copy_options::recursive);
    SetProgramFolder(CString(build.path().string()));
    tree.Start();
    EXPECT_EQ(fs::path(GetDatabaseFolder("B").str()), build.path() / "data");
    SetProgramFolder(CString(tree.bin().string()));
}

// A copy that cannot be made is said once at the start, with the folder and the cause; the
// installed tables are used then. Its twin: a home that takes the copy says nothing.
TEST(InstalledTablesUpdate, ACopyThatCannotBeMadeIsToldWithItsFolderAndCause) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    struct Case {
        const char *name;
        std::function<void(const fs::path &xdg)> make;
        long long diskRoom;
        const char *cause; // empty: the copy is made
    };
    const std::vector<Case> cases = {
        {"a home that takes it", [](const fs::path &) {}, -1, ""},
        {"a regular file", [](const fs::path &xdg) { WriteText(xdg, "x"); }, -1, "kein Ordner"},
        {"a dangling link", [](const fs::path &xdg) { fs::create_symlink(xdg.parent_path() / "weg", xdg); },
         -1, "kein Ordner"},
        {"no room", [](const fs::path &) {}, 4096, "kein Platz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingUiHooks ui;
        CScopedUiHooks hooks{&ui};
        InstalledTree tree;
        const fs::path xdg = tree.scratch() / "xdg";
        c.make(xdg);
        ScopedEnv env("XDG_DATA_HOME", xdg.string());
        tree.Start();
        CDatenbank db;
        {
            orv::fio::FaultPlan plan;
            plan.diskRoom = c.diskRoom;
            orv::fio::CScopedFaults faults(plan);
            GetDatabaseFolder(nullptr);
        }
        db.OpenAll();
        const fs::path own = xdg / "orvalin" / "data";
        if (!*c.cause) {
            EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);
            EXPECT_EQ(fs::path(GetDatabaseFolder("B").str()), own);
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
            EXPECT_NE(Boxes(ui).find(own.string()), std::string::npos) << Boxes(ui);
            EXPECT_NE(Boxes(ui).find(c.cause), std::string::npos) << Boxes(ui);
            EXPECT_EQ(fs::path(GetDatabaseFolder("B").str()), tree.shippedData());
            std::error_code ec;
            if (fs::is_directory(own.parent_path(), ec)) {
                for (const auto &e : fs::directory_iterator(own.parent_path()))
                    EXPECT_EQ(e.path().filename(), "data.lock") << "nothing half made is left";
            }
        }
        db.CloseAll();
        EXPECT_EQ(tree.Contents(), tree.Installed());
    }
}

// A killed copy's staging folder goes at the next start that holds the copy alone; while
// another start runs, it stays.
TEST(InstalledTablesUpdate, AKilledCopysStagingFolderGoesWhenNoStartHoldsIt) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    InstalledTree tree;
    tree.Start();
    GetDatabaseFolder(nullptr);
    const fs::path staging = tree.userData().parent_path() / "data.tmpAb12Cd";
    fs::create_directories(staging);
    WriteText(staging / "BAUART.DBF", "halb");
    const fs::path mine = tree.userData().parent_path() / "data.tmpbackup";
    WriteText(mine, "eigen");
    {
        OtherStart other(tree);
        ASSERT_TRUE(other.Held());
        tree.Start();
        GetDatabaseFolder(nullptr);
        EXPECT_TRUE(fs::exists(staging));
    }
    tree.Start();
    GetDatabaseFolder(nullptr);
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_TRUE(fs::exists(mine)) << "not a name of ours";
    EXPECT_TRUE(fs::is_directory(tree.userData()));
}

namespace {

// A start of the program in a process of its own (with its own hold of the lock), the plan
// armed once its settings are read; `work` checks what that start sees.
pid_t Spawn(const InstalledTree &tree, const std::function<void()> &work,
            const orv::fio::FaultPlan &plan = {}) {
    const pid_t child = ::fork();
    if (child == 0) {
        tree.Start();
        orv::fio::ArmFaults(plan);
        work();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return child;
}

int Wait(pid_t child) {
    int status = -1;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return status;
}

int RunStart(const InstalledTree &tree, const std::function<void()> &work,
             const orv::fio::FaultPlan &plan = {}) {
    return Wait(Spawn(tree, work, plan));
}

// A start that opens the tables: his first hour's rows are there, the tables beside the
// program are not used, and it said what `said` says (nothing when empty).
void OpensHisRows(const InstalledTree &tree, CRecordingUiHooks &ui,
                  const std::vector<std::string> &said = {}) {
    CDatenbank db;
    db.OpenAll();
    EXPECT_EQ(fs::path(db.PLZORT->Path().str()).parent_path(), tree.userData());
    ASSERT_FALSE(db.HasError());
    ExpectFirstHour(db);
    db.CloseAll();
    if (said.empty()) {
        EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);
        return;
    }
    ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
    for (const std::string &text : said)
        EXPECT_NE(Boxes(ui).find(text), std::string::npos) << text << "\n" << Boxes(ui);
}

} // namespace

// A swap cut short anywhere, on a file system that swaps two names at once and on one that
// needs two renames: the starts that waited for the cut one (here two, while a third start
// holds the copy) and the next start alone all find the user's rows, and the next start
// alone takes the new tables and leaves nothing beside the copy.
TEST(InstalledTablesUpdate, AStartCutShortInTheSwapLosesNoRowsToTheStartsThatWaited) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    ASSERT_EQ(RunStart(tree, SpendFirstHour), 0);
    int round = 0;
    // the renames: the records into the new folder, then the swap (one exchange; or the
    // exchange refused, the copy aside, the new folder in, the old copy away)
    for (const bool exchange : {true, false})
        for (int killAt = 1; killAt <= (exchange ? 2 : 5); ++killAt) {
            SCOPED_TRACE(std::string(exchange ? "exchange" : "two renames") + ", killed at rename " +
                         std::to_string(killAt));
            const std::string construction = "Runde " + std::to_string(++round);
            Reinstall(tree, [&] {
                AppendRow(tree.shippedData() / "BAUART", {{"BEZEICHNUN", construction.c_str()}});
            });
            orv::fio::FaultPlan plan;
            plan.killAtRename = killAt;
            plan.noExchange = !exchange;
            const int cut = RunStart(
                tree, [] { GetDatabaseFolder(nullptr); }, plan);
            ASSERT_TRUE(WIFSIGNALED(cut)) << cut;
            {
                OtherStart other(tree);
                ASSERT_TRUE(other.Held());
                const pid_t first = Spawn(tree, [&] { OpensHisRows(tree, ui); });
                const pid_t second = Spawn(tree, [&] { OpensHisRows(tree, ui); });
                EXPECT_EQ(Wait(first), 0);
                EXPECT_EQ(Wait(second), 0);
            }
            EXPECT_EQ(RunStart(tree,
                               [&] {
                                   OpensHisRows(tree, ui);
                                   CDatenbank db;
                                   db.OpenAll();
                                   EXPECT_TRUE(Has(Rows(db.BAUART->Data(), {"BEZEICHNUN"}), construction));
                                   db.CloseAll();
                               }),
                      0);
            EXPECT_EQ(Beside(tree), std::vector<std::string>{});
        }
}

// An earlier state of the user's copy beside a whole copy (as a start cut short between the
// renames left it, with a fresh copy made in its place by an older release) is never
// removed: it is kept under a name no tidy-up takes and named once.
TEST(InstalledTablesUpdate, AnEarlierStateBesideAWholeCopyIsKeptAndNamedOnce) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    tree.Start();
    SpendFirstHour();
    const fs::path earlier = tree.userData().parent_path() / "data.oldQw3rTz";
    fs::rename(tree.userData(), earlier);
    fs::create_directory(tree.userData());
    for (const auto &e : fs::directory_iterator(tree.shippedData()))
        if (e.is_regular_file()) {
            fs::copy_file(e.path(), tree.userData() / e.path().filename());
            fs::permissions(tree.userData() / e.path().filename(), fs::perms::owner_write,
                            fs::perm_options::add);
        }
    for (int start = 0; start < 2; ++start) {
        tree.Start();
        CDatenbank db;
        db.OpenAll();
        db.CloseAll();
    }
    ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
    const std::vector<std::string> beside = Beside(tree);
    ASSERT_EQ(beside.size(), 1u);
    const fs::path kept = tree.userData().parent_path() / beside.front();
    EXPECT_NE(Boxes(ui).find(kept.string()), std::string::npos) << Boxes(ui);
    EXPECT_TRUE(Has(RowsOf(kept / "PLZORT", {"PLZ", "ORT"}), "79098/Freiburg"));
}

// A swap records the tables of the copy it put aside. An earlier state a swap cut short left
// beside the copy that holds just those tables goes at the next start; one that holds other
// tables (a row more) is kept under a name no tidy-up takes and named once.
TEST(InstalledTablesUpdate, AnEarlierStateGoesOnlyWhenItHoldsTheTablesTheLastSwapPutAside) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    tree.Start();
    SpendFirstHour();
    const fs::path before = tree.scratch() / "vor-dem-tausch";
    fs::copy(tree.userData(), before);
    Reinstall(tree, [&] { AddConstruction(tree); });
    tree.Start();
    {
        CDatenbank db;
        db.OpenAll();
        ASSERT_TRUE(HasNewConstruction(db)) << "the swap took the new tables";
        db.CloseAll();
    }
    ASSERT_TRUE(ui.boxes.empty()) << Boxes(ui);
    ASSERT_NE(CIniFile(UserCopyRecordsFile(CString(tree.userData().string())))
                  .GetString("Installation", "Vorher", "")
                  .str(),
              "")
        << "the copy records what its swap put aside";

    const fs::path same = tree.userData().parent_path() / "data.oldSame01";
    const fs::path other = tree.userData().parent_path() / "data.oldMore02";
    fs::copy(before, same);
    fs::copy(before, other);
    AppendRow(other / "PLZORT", {{"PLZ", "89073"}, {"ORT", "Ulm"}});
    for (int start = 0; start < 2; ++start) {
        tree.Start();
        CDatenbank db;
        db.OpenAll();
        ExpectFirstHour(db);
        EXPECT_TRUE(HasNewConstruction(db));
        db.CloseAll();
    }
    EXPECT_FALSE(fs::exists(same));
    const fs::path kept = tree.userData().parent_path() / "data.frueherMore02";
    EXPECT_EQ(Beside(tree), std::vector<std::string>{kept.filename().string()});
    ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
    EXPECT_NE(Boxes(ui).find(kept.string()), std::string::npos) << Boxes(ui);
    EXPECT_EQ(Boxes(ui).find("Same01"), std::string::npos) << Boxes(ui);
    EXPECT_TRUE(Has(RowsOf(kept / "PLZORT", {"PLZ", "ORT"}), "89073/Ulm"));
}

// A data folder the user moved elsewhere and linked back stays linked; the new tables are
// not put beside either folder, and the start says once that they cannot be taken there.
// Moved back, the folder takes them at the next start.
TEST(InstalledTablesUpdate, ALinkedDataFolderStaysLinkedAndTheStartSaysWhatItCannotTake) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    tree.Start();
    SpendFirstHour();
    const fs::path chosen = tree.scratch() / "sicherung" / "orvalin-daten";
    fs::create_directories(chosen.parent_path());
    fs::rename(tree.userData(), chosen);
    fs::create_directory_symlink(chosen, tree.userData());
    Reinstall(tree, [&] { AddConstruction(tree); });
    for (int start = 0; start < 2; ++start) {
        tree.Start();
        CDatenbank db;
        db.OpenAll();
        ExpectFirstHour(db);
        EXPECT_FALSE(HasNewConstruction(db));
        AppendTo(db.PLZORT->Data(), {{"PLZ", "89073"}, {"ORT", "Ulm"}});
        db.CloseAll();
    }
    ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
    for (const std::string &text : {tree.userData().string(), chosen.string(), tree.shippedData().string()})
        EXPECT_NE(Boxes(ui).find(text), std::string::npos) << text << "\n" << Boxes(ui);
    EXPECT_NE(Boxes(ui).find("Verweis"), std::string::npos) << Boxes(ui);
    EXPECT_TRUE(fs::is_symlink(tree.userData()));
    EXPECT_EQ(fs::read_symlink(tree.userData()), chosen);
    EXPECT_EQ(Beside(tree), std::vector<std::string>{});
    std::vector<std::string> besideChosen;
    for (const auto &e : fs::directory_iterator(chosen.parent_path()))
        besideChosen.push_back(e.path().filename().string());
    EXPECT_EQ(besideChosen, std::vector<std::string>{"orvalin-daten"});
    const std::vector<std::string> towns = RowsOf(chosen / "PLZORT", {"ORT"});
    EXPECT_EQ(std::count(towns.begin(), towns.end(), "Ulm"), 2) << "what he entered reached his folder";

    fs::remove(tree.userData());
    fs::rename(chosen, tree.userData());
    tree.Start();
    CDatenbank db;
    db.OpenAll();
    EXPECT_TRUE(HasNewConstruction(db));
    ExpectFirstHour(db);
    EXPECT_TRUE(Has(Rows(db.PLZORT->Data(), {"ORT"}), "Ulm"));
    db.CloseAll();
    EXPECT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
}

// A later installation whose tables cannot be taken (no room for the new folder, a folder
// the user cannot write) is said at the start, with the folder and the cause; his rows stay
// and nothing half made is left. Its twin takes the tables and says nothing.
TEST(InstalledTablesUpdate, ALaterInstallationThatCannotBeTakenIsToldWithItsFolderAndCause) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    struct Case {
        const char *name;
        long long diskRoom;
        bool readOnlyParent;
        const char *cause; // empty: the new tables are taken
    };
    const std::vector<Case> cases = {
        {"room and rights", -1, false, ""},
        {"a full disk during the copy", 4096, false, "kein Platz"},
        {"a folder he cannot write", -1, true, "keine Schreibberechtigung"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingUiHooks ui;
        CScopedUiHooks hooks{&ui};
        InstalledTree tree;
        tree.Start();
        SpendFirstHour();
        Reinstall(tree, [&] { AddConstruction(tree); });
        const fs::path parent = tree.userData().parent_path();
        if (c.readOnlyParent)
            fs::permissions(parent, fs::perms::owner_write, fs::perm_options::remove);
        tree.Start();
        {
            orv::fio::FaultPlan plan;
            plan.diskRoom = c.diskRoom;
            orv::fio::CScopedFaults faults(plan);
            GetDatabaseFolder(nullptr);
        }
        fs::permissions(parent, fs::perms::owner_write, fs::perm_options::add);
        CDatenbank db;
        db.OpenAll();
        ExpectFirstHour(db);
        EXPECT_EQ(HasNewConstruction(db), !*c.cause);
        db.CloseAll();
        if (!*c.cause) {
            EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u) << Boxes(ui);
            for (const std::string &text : {tree.userData().string(), std::string(c.cause)})
                EXPECT_NE(Boxes(ui).find(text), std::string::npos) << text << "\n" << Boxes(ui);
        }
        EXPECT_EQ(Beside(tree), std::vector<std::string>{});
        // the next start with room takes them
        tree.Start();
        CDatenbank next;
        next.OpenAll();
        EXPECT_TRUE(HasNewConstruction(next));
        ExpectFirstHour(next);
        next.CloseAll();
        EXPECT_EQ(ui.boxes.size(), *c.cause ? 1u : 0u) << Boxes(ui);
    }
}

// A copy whose lock file cannot be opened for writing (a read-only mount) is never held alone,
// so a later installation is not taken: the start says so once for each installation, with the
// folder and the cause, and his rows stay. Its twin: the start that can open the lock file takes
// the new tables and says nothing.
TEST(InstalledTablesUpdate, ALaterInstallationIsToldOnceWhereTheLockFileCannotBeWritten) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    // a start; `readOnly`: the lock file's open for writing refused as on a read-only mount (the
    // lock a start could open stays open in this process, so every start before is refused too)
    auto start = [&](bool readOnly) {
        tree.Start();
        orv::fio::FaultPlan plan;
        plan.failOpenWrite = readOnly ? 1 : 0;
        orv::fio::CScopedFaults faults(plan);
        GetDatabaseFolder(nullptr);
    };
    const char *const secondConstruction = "Neue Bauart 2028";
    auto hasSecond = [&](CDatenbank &db) {
        return Has(Rows(db.BAUART->Data(), {"BEZEICHNUN"}), secondConstruction);
    };
    start(true);
    SpendFirstHour();
    ASSERT_TRUE(ui.boxes.empty()) << Boxes(ui);
    const std::string cause = "keine Schreibberechtigung";
    for (int installation = 1; installation <= 2; ++installation) {
        SCOPED_TRACE(installation);
        Reinstall(tree, [&] {
            if (installation == 1)
                AddConstruction(tree);
            else
                AppendRow(tree.shippedData() / "BAUART",
                          {{"BEZEICHNUN", secondConstruction}, {"SYSNR", "4712"}});
        });
        for (int again = 0; again < 2; ++again) {
            start(true);
            CDatenbank db;
            db.OpenAll();
            ExpectFirstHour(db);
            EXPECT_FALSE(HasNewConstruction(db));
            EXPECT_FALSE(hasSecond(db));
            db.CloseAll();
        }
        ASSERT_EQ(ui.boxes.size(), static_cast<size_t>(installation)) << Boxes(ui);
        const std::string said = ui.boxes.back().text.str();
        for (const std::string &text : {tree.userData().string(), cause, tree.shippedData().string()})
            EXPECT_NE(said.find(text), std::string::npos) << text << "\n" << said;
        EXPECT_EQ(Beside(tree), std::vector<std::string>{});
    }
    start(false);
    CDatenbank db;
    db.OpenAll();
    EXPECT_TRUE(HasNewConstruction(db));
    EXPECT_TRUE(hasSecond(db));
    ExpectFirstHour(db);
    db.CloseAll();
    EXPECT_EQ(ui.boxes.size(), 2u) << Boxes(ui);
}

namespace {

bool WriteProcFile(const char *file, const std::string &text) {
    std::ofstream out(file);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// Runs `body` in a child process that sees `folder` mounted read-only (a bind mount of its own, in
// a user and mount namespace of its own, every capability dropped before `body` runs), and
// returns body's result; -1 where such a mount cannot be made here.
pid_t StartWithReadOnlyMount(const fs::path &folder, const std::function<int()> &body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
            !WriteProcFile("/proc/self/gid_map", gid + " " + gid + " 1") ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(255);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[2] = {};
        if (::syscall(SYS_capset, &header, none) != 0)
            ::_exit(255);
        const int rc = body();
        std::fflush(nullptr);
        ::_exit(rc);
    }
    return pid;
}

// The result of such a child; -1 where the mount could not be made.
int EndOf(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

int WithReadOnlyMount(const fs::path &folder, const std::function<int()> &body) {
    return EndOf(StartWithReadOnlyMount(folder, body));
}

// A start whose open of the copy's lock file is refused as on a read-only mount (a lock a start
// could open would stay open in this process, and the starts after it would hold the copy).
void StartWithoutTheLock(const InstalledTree &tree) {
    tree.Start();
    orv::fio::FaultPlan plan;
    plan.failOpenWrite = 1;
    orv::fio::CScopedFaults faults(plan);
    GetDatabaseFolder(nullptr);
}

// The user's first hour in a copy made by a start without the lock, then a later installation
// with a new construction.
void FirstHourThenALaterInstallation(const InstalledTree &tree, const CRecordingUiHooks &ui) {
    StartWithoutTheLock(tree);
    SpendFirstHour();
    ASSERT_TRUE(ui.boxes.empty()) << Boxes(ui);
    Reinstall(tree, [&] { AddConstruction(tree); });
}

// Whether this process sees the user's copy on the read-only mount (a write there is refused so).
bool OnTheReadOnlyMount(const InstalledTree &tree) {
    const int probe = ::open((tree.userData() / "probe").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    return probe < 0 && errno == EROFS;
}

} // namespace

// The same on a real read-only mount of the folder the user's copy lies in (where this machine lets
// a test make one).
TEST(InstalledTablesUpdate, ALaterInstallationIsToldOnceWhereTheCopyLiesOnAReadOnlyMount) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    // the first start's lock stays open in this process: it was refused, so that the starts on
    // the mount open the lock file themselves
    ASSERT_NO_FATAL_FAILURE(FirstHourThenALaterInstallation(tree, ui));
    const fs::path said = tree.scratch() / "gesagt.txt";
    // two starts on the mount, each in a process of its own; what they said is added to `said`,
    // each message after a line "--"
    for (int again = 0; again < 2; ++again) {
        const int rc = WithReadOnlyMount(tree.userData().parent_path(), [&] {
            if (!OnTheReadOnlyMount(tree))
                return 2; // not the read-only mount meant
            tree.Start();
            GetDatabaseFolder(nullptr);
            CDatenbank db;
            db.OpenAll();
            const bool rowsStay = Has(Rows(db.PLZORT->Data(), {"PLZ", "ORT"}), "79098/Freiburg");
            const bool taken = HasNewConstruction(db);
            db.CloseAll();
            std::ofstream out(said, std::ios::app);
            for (const auto &box : ui.boxes)
                out << "--\n" << box.text.str() << "\n";
            return rowsStay && !taken ? 0 : 1;
        });
        if (rc < 0)
            GTEST_SKIP()
                << "no read-only mount can be made here (no user namespaces); the lock file's refused "
                   "open stands for it in ALaterInstallationIsToldOnceWhereTheLockFileCannotBeWritten";
        EXPECT_EQ(rc, 0) << "his rows stay, the new tables are not taken";
    }
    const std::string boxes = ReadText(said);
    size_t messages = 0;
    for (size_t at = boxes.find("--\n"); at != std::string::npos; at = boxes.find("--\n", at + 3))
        ++messages;
    EXPECT_EQ(messages, 1u) << boxes;
    for (const std::string &text : {tree.userData().string(), std::string("keine Schreibberechtigung")})
        EXPECT_NE(boxes.find(text), std::string::npos) << text << "\n" << boxes;
    // without the mount the start takes them
    tree.Start();
    CDatenbank db;
    db.OpenAll();
    EXPECT_TRUE(HasNewConstruction(db));
    ExpectFirstHour(db);
    db.CloseAll();
}

// Two starts at the same moment on the read-only mount, each writing its settings slowly (as on
// a busy disk): the later installation is told by one of them only.
TEST(InstalledTablesUpdate, TwoStartsAtOnceOnAReadOnlyMountTellTheLaterInstallationOnce) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    ASSERT_NO_FATAL_FAILURE(FirstHourThenALaterInstallation(tree, ui));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // the two starts wait at the gate until both are there
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> starts;
        for (int n = 0; n < 2; ++n) {
            const fs::path said = tree.scratch() / ("gesagt" + std::to_string(n) + ".txt");
            fs::remove(said);
            starts.push_back(StartWithReadOnlyMount(tree.userData().parent_path(), [&, said] {
                ::close(gate[1]);
                if (!OnTheReadOnlyMount(tree))
                    return 2; // not the read-only mount meant
                char go = 0;
                if (::read(gate[0], &go, 1) != 0)
                    return 3;
                orv::fio::FaultPlan slow;
                slow.beforeRename = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
                orv::fio::CScopedFaults faults(slow);
                tree.Start();
                GetDatabaseFolder(nullptr);
                CDatenbank db; // the start tells what it found as the tables open
                db.OpenAll();
                const bool taken = HasNewConstruction(db);
                db.CloseAll();
                std::ofstream out(said);
                for (const auto &box : ui.boxes)
                    out << "--\n" << box.text.str() << "\n";
                return taken ? 1 : 0;
            }));
        }
        ::close(gate[1]);
        ::close(gate[0]);
        std::vector<int> ends;
        for (const pid_t pid : starts)
            ends.push_back(EndOf(pid));
        if (ends[0] < 0 || ends[1] < 0)
            GTEST_SKIP() << "no read-only mount can be made here (no user namespaces)";
        EXPECT_EQ(ends, (std::vector<int>{0, 0}));
        std::string boxes;
        for (int n = 0; n < 2; ++n)
            boxes += ReadText(tree.scratch() / ("gesagt" + std::to_string(n) + ".txt"));
        size_t messages = 0;
        for (size_t at = boxes.find("--\n"); at != std::string::npos; at = boxes.find("--\n", at + 3))
            ++messages;
        // told in the first round, and not again in the second
        EXPECT_EQ(messages, round == 0 ? 1u : 0u) << boxes;
    }
}

// A start that cannot hold the copy alone says nothing while the copy already holds the
// installed tables: nothing was left out.
TEST(InstalledTablesUpdate, AStartWithoutTheLockSaysNothingWhereTheCopyIsUpToDate) {
    ORV_RUN_AS_USER_WITHOUT_ROOT();
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    InstalledTree tree;
    // the first start makes the copy, the user works in it, and the tables open after each start
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        StartWithoutTheLock(tree);
        if (start == 0) {
            SpendFirstHour();
            continue;
        }
        CDatenbank db;
        db.OpenAll();
        ExpectFirstHour(db);
        db.CloseAll();
        EXPECT_TRUE(ui.boxes.empty()) << Boxes(ui);
    }
}

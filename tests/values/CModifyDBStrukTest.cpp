// The structure upgrade: older tables are converted with their records and the first
// backups kept; a table that needs nothing stays untouched; a table in use is refused; a
// conversion that fails leaves the table as it was, and usable.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/mfc/FaultInjection.h"
#include "settings/COrvalinApp.h"
#include "values/CAdresseTable.h"
#include "values/CBauartTable.h"
#include "values/CBemerkunTable.h"
#include "values/CModifyDBStruk.h"
#include "values/COrvAnwenderTable.h"
#include "values/DbTestFolder.h"

namespace fs = std::filesystem;
using namespace orvtest;

namespace {

using Row = std::map<std::string, std::string>;

// A layout's fields with one field changed (width) or left out (width 0).
std::vector<Field4info> Changed(const TableLayout &layout, std::string_view name, int width) {
    std::vector<Field4info> out;
    for (Field4info f : layout.fields) {
        if (f.name == name) {
            if (width == 0)
                continue;
            f.len = width;
        }
        out.push_back(f);
    }
    return out;
}

// Writes a table of that layout with the rows (deleted when the row has "*" set).
void WriteTable(const std::string &path, std::span<const Field4info> fields, const std::vector<Row> &rows) {
    Code4 code;
    code.safety = false;
    Data4 d;
    ASSERT_EQ(d.create(code, path, fields), r4success) << code.errorText();
    for (const Row &row : rows) {
        ASSERT_EQ(d.appendStart(), r4success);
        for (const auto &[name, value] : row) {
            if (name != "*") {
                ASSERT_EQ(Field4(d, name).assign(value), r4success) << name;
            }
        }
        ASSERT_EQ(d.append(), r4success);
        if (row.count("*"))
            d.deleteRec();
    }
    d.close();
}

struct ReadRecord {
    Row values;
    bool deleted = false;
};

std::vector<ReadRecord> ReadTable(const std::string &path, std::vector<FieldDesc4> *fields = nullptr) {
    Code4 code;
    Data4 d;
    std::vector<ReadRecord> out;
    EXPECT_EQ(d.open(code, path), r4success) << code.errorText();
    if (fields)
        *fields = d.fields();
    for (long r = 1; r <= d.recCount(); ++r) {
        d.go(r);
        ReadRecord rec;
        rec.deleted = d.deleted();
        for (const FieldDesc4 &f : d.fields()) {
            Field4 field(d, f.name);
            std::string v(f.type == 'M' ? field.memoStr() : field.str());
            while (!v.empty() && v.back() == ' ')
                v.pop_back();
            rec.values[f.name] = v;
        }
        out.push_back(rec);
    }
    return out;
}

std::vector<std::string> FilesIn(const fs::path &dir) {
    std::vector<std::string> out;
    for (const auto &e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class ModifyDBStruk : public ::testing::Test {
protected:
    ModifyDBStruk() : tmp("TMPDIR", tmpDir.path().string()) { db.lockAttempts = 1; }
    std::string Table(const char *name) const { return folder.table(name); }
    fs::path File(const std::string &name) const { return folder.path() / name; }
    // Every conversion cleans up after itself in the user's temporary folder.
    void ExpectNoTemporaryFiles() const {
        for (const auto &e : fs::recursive_directory_iterator(tmpDir.path()))
            EXPECT_TRUE(e.is_directory() && fs::is_empty(e.path())) << e.path();
    }

    DbTestFolder folder;
    TempDir tmpDir;
    ScopedEnv tmp; // temporary files of the program go below the test's own folder
    CDatenbank db;
};

const std::vector<Row> kAddresses = {
    {{"MATCH", "MEIER"}, {"NAME1", "Meier Heizungsbau GmbH & Co. KG Nord"}, {"BEMERKUNG", "Kunde seit 1998"}},
    {{"MATCH", "ALT"}, {"NAME1", "Gel\xF6schter Kunde"}, {"*", ""}},
    {{"MATCH", "SCHMIDT"}, {"NAME1", "Schmidt"}, {"ORT", "K\xF6ln"}, {"EIGEN", "x1"}},
};

std::vector<Field4info> OlderAddressLayout() {
    auto fields = Changed(TableLayouts::ADRESSE, "NAME1", 40);
    fields.push_back({"EIGEN", 'C', 5, 0}); // a field of the file's own
    return fields;
}

TEST_F(ModifyDBStruk, AnOlderFieldWidthIsConvertedWithTheRecordsAndTheBackupsKept) {
    WriteTable(Table("ADRESSE"), OlderAddressLayout(), kAddresses);
    WriteText(File("ADRESSE.MDX"), "index of the old file");
    fs::permissions(File("ADRESSE.DBF"), fs::perms(0640));
    const auto oldDbf = ReadBytes(File("ADRESSE.DBF"));
    const auto oldDbt = ReadBytes(File("ADRESSE.DBT"));

    CModifyDBStruk upgrade(db);
    EXPECT_TRUE(upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
    EXPECT_EQ(upgrade.m_nQuit, 0);
    EXPECT_TRUE(folder.ui.boxes.empty());

    std::vector<FieldDesc4> fields;
    const auto records = ReadTable(Table("ADRESSE"), &fields);
    ASSERT_EQ(fields.size(), TableLayouts::ADRESSE.fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, TableLayouts::ADRESSE.fields[i].name);
        EXPECT_EQ(fields[i].len, TableLayouts::ADRESSE.fields[i].len);
    }
    // Same count, same order, the names and the memo unchanged, the deleted one still deleted.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].values.at("NAME1"), "Meier Heizungsbau GmbH & Co. KG Nord");
    EXPECT_EQ(records[0].values.at("BEMERKUNG"), "Kunde seit 1998");
    EXPECT_EQ(records[1].values.at("MATCH"), "ALT");
    EXPECT_TRUE(records[1].deleted);
    EXPECT_FALSE(records[0].deleted || records[2].deleted);
    EXPECT_EQ(records[2].values.at("ORT"), "K\xF6ln"); // bytes of the table's code page
    EXPECT_EQ(records[2].values.count("EIGEN"), 0u);

    // The three old files are kept beside the new ones; the stale index is moved aside.
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBF.OLD")), oldDbf);
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBT.OLD")), oldDbt);
    EXPECT_EQ(ReadText(File("ADRESSE.MDX.OLD")), "index of the old file");
    EXPECT_FALSE(fs::exists(File("ADRESSE.MDX")));
    EXPECT_EQ(fs::status(File("ADRESSE.DBF")).permissions(),
              fs::perms(0640)); // a shared database stays shared
    EXPECT_EQ(fs::status(File("ADRESSE.DBF.OLD")).permissions(), fs::perms(0640));
    EXPECT_EQ(FilesIn(folder.path()),
              (std::vector<std::string>{"ADRESSE.DBF", "ADRESSE.DBF.OLD", "ADRESSE.DBT", "ADRESSE.DBT.OLD",
                                        "ADRESSE.MDX.OLD", "test.ini"}));
    ExpectNoTemporaryFiles();

    // The converted table needs nothing more; a later conversion keeps the first backups.
    EXPECT_FALSE(CModifyDBStruk(db).Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
    WriteTable(Table("ADRESSE"), Changed(TableLayouts::ADRESSE, "URL", 30), {{{"MATCH", "NEU"}}});
    EXPECT_TRUE(CModifyDBStruk(db).Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBF.OLD")), oldDbf);
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBT.OLD")), oldDbt);
    EXPECT_EQ(ReadTable(Table("ADRESSE"))[0].values.at("MATCH"), "NEU");
}

TEST_F(ModifyDBStruk, ATableWithEveryExpectedFieldIsLeftAlone) {
    // The expected fields in another order, and two of the file's own.
    std::vector<Field4info> fields(TableLayouts::ADRESSE.fields.rbegin(),
                                   TableLayouts::ADRESSE.fields.rend());
    fields.push_back({"EIGEN1", 'C', 5, 0});
    fields.push_back({"EIGEN2", 'N', 4, 0});
    WriteTable(Table("ADRESSE"), fields, {{{"MATCH", "A"}}});
    const auto before = ReadBytes(File("ADRESSE.DBF"));
    CModifyDBStruk upgrade(db);
    EXPECT_FALSE(upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
    EXPECT_EQ(upgrade.m_nQuit, 0);
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBF")), before);
    EXPECT_FALSE(fs::exists(File("ADRESSE.DBF.OLD")));
    EXPECT_TRUE(folder.ui.boxes.empty());

    // A missing table is left to its wrapper: nothing made, nothing said.
    EXPECT_FALSE(upgrade.Convert(Table("BEMERKUN"), TableLayouts::BEMERKUN));
    EXPECT_EQ(upgrade.m_nQuit, 0);
    EXPECT_FALSE(fs::exists(File("BEMERKUN.DBF")));
    EXPECT_TRUE(folder.ui.boxes.empty());
    ExpectNoTemporaryFiles();
}

TEST_F(ModifyDBStruk, AMissingFieldIsAddedBlankAndAChangedTypeConverted) {
    auto fields = Changed(TableLayouts::ORVANWENDER, "NAME3", 0);
    for (Field4info &f : fields)
        if (f.name == "TEL")
            f = {"TEL", 'N', 12, 0}; // a number in an older file, a text now
    WriteTable(Table("ORVANWENDER"), fields,
               {{{"SNR", "1"}, {"NAME1", "Ofenbau Kurz"}, {"TEL", "4930123456"}}, {{"SNR", "2"}}});
    EXPECT_TRUE(CModifyDBStruk(db).Convert(Table("ORVANWENDER"), TableLayouts::ORVANWENDER));
    const auto records = ReadTable(Table("ORVANWENDER"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].values.at("NAME1"), "Ofenbau Kurz");
    EXPECT_EQ(records[0].values.at("TEL"), "4930123456");
    EXPECT_EQ(records[0].values.at("NAME3"), "");
    EXPECT_EQ(records[1].values.at("SNR"), "2");
    EXPECT_TRUE(fs::exists(File("ORVANWENDER.DBF.OLD")));
    EXPECT_FALSE(fs::exists(File("ORVANWENDER.DBT"))); // no memo field, no memo file
}

TEST_F(ModifyDBStruk, ATableInUseIsNotConvertedAndTheProgramEnds) {
    WriteTable(Table("ADRESSE"), OlderAddressLayout(), kAddresses);
    const auto before = ReadBytes(File("ADRESSE.DBF"));
    Code4 other;
    Data4 held;
    ASSERT_EQ(held.open(other, Table("ADRESSE")), r4success);
    ASSERT_EQ(held.lockAll(), r4success);

    CModifyDBStruk upgrade(db);
    EXPECT_FALSE(upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
    EXPECT_EQ(upgrade.m_nQuit, 1);
    ASSERT_EQ(folder.ui.boxes.size(), 1u);
    const CString p = Table("ADRESSE");
    EXPECT_EQ(folder.ui.boxes[0].text,
              "Die Datenbank " + p + " muss konvertiert werden.\nDazu müssen alle Programme, die auf " + p +
                  " zugreifen beendet werden.\nStarten Sie danach die Software nochmals.");
    EXPECT_EQ(folder.ui.boxes[0].type & 0xF0, static_cast<unsigned>(MB_ICONSTOP));
    EXPECT_EQ(folder.ui.quits, std::vector<int>{0});
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBF")), before);
    EXPECT_FALSE(fs::exists(File("ADRESSE.DBF.OLD")));
    ExpectNoTemporaryFiles();
}

// Copies the first record, then fails as if the disk had filled up.
class CFailingUpgrade : public CModifyDBStruk {
public:
    using CModifyDBStruk::CModifyDBStruk;
    bool CopyRecords() override {
        m_Source.top();
        m_Target.appendBlank();
        Field4(m_Target, "MATCH").assign("HALB");
        m_Target.flush();
        m_Error = "Kein Platz auf dem Datenträger";
        return false;
    }
};

TEST_F(ModifyDBStruk, AConversionThatFailsHalfwayLeavesTheTableAsItWas) {
    WriteTable(Table("ADRESSE"), OlderAddressLayout(), kAddresses);
    const auto before = ReadBytes(File("ADRESSE.DBF"));
    CFailingUpgrade upgrade(db);
    EXPECT_FALSE(upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
    EXPECT_EQ(upgrade.m_nQuit, 0);
    ASSERT_EQ(folder.ui.boxes.size(), 1u);
    EXPECT_NE(folder.ui.boxes[0].text.Find(Table("ADRESSE").c_str()), -1);
    EXPECT_NE(folder.ui.boxes[0].text.Find("Kein Platz auf dem Datenträger"), -1);
    EXPECT_TRUE(folder.ui.quits.empty());
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBF")), before);
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"ADRESSE.DBF", "ADRESSE.DBT", "test.ini"}));
    ExpectNoTemporaryFiles();
    EXPECT_EQ(ReadTable(Table("ADRESSE"))[2].values.at("MATCH"), "SCHMIDT");
}

TEST_F(ModifyDBStruk, AValueThatDoesNotFitLeavesTheTableUsable) {
    // A system number of an older, wider field that the current width cannot hold.
    WriteTable(
        Table("BAUART"), Changed(TableLayouts::BAUART, "SYSNR", 8),
        {{{"BEZEICHNUN", "System A"}, {"SYSNR", "12"}}, {{"BEZEICHNUN", "System B"}, {"SYSNR", "123456"}}});
    const auto before = ReadBytes(File("BAUART.DBF"));
    CModifyDBStruk upgrade(db);
    EXPECT_FALSE(upgrade.Convert(Table("BAUART"), TableLayouts::BAUART));
    EXPECT_EQ(upgrade.m_nQuit, 0);
    ASSERT_EQ(folder.ui.boxes.size(), 1u);
    EXPECT_NE(upgrade.m_Error.Find("Satz 2, Feld SYSNR"), -1) << upgrade.m_Error.c_str();
    EXPECT_EQ(ReadBytes(File("BAUART.DBF")), before);
    EXPECT_FALSE(fs::exists(File("BAUART.DBF.OLD")));
    ExpectNoTemporaryFiles();

    // The program goes on with the table as it is.
    db.OpenAll();
    EXPECT_FALSE(db.HasError());
    ASSERT_TRUE(db.BAUART);
    EXPECT_EQ(db.BAUART->GetNameBySysNr(123456), "System B");
}

TEST_F(ModifyDBStruk, TheManagerConvertsTheFilesItOpens) {
    // Remarks: without GlobalDBPfad they are opened from the general folder, not from the
    // folder of kind "B".
    TempDir kindB, globalDb;
    theApp.WriteProfileString("Datenbank", "Pfad_B", kindB.path().c_str());
    const auto olderRemarks = Changed(TableLayouts::BEMERKUN, "MATCH", 10);
    WriteTable(Table("BEMERKUN"), olderRemarks, {{{"MATCH", "Kamin"}}});
    WriteTable(kindB.file("BEMERKUN"), olderRemarks, {{{"MATCH", "B"}}});
    db.OpenAll();
    ASSERT_FALSE(db.HasError()) << db.errorText();
    ASSERT_TRUE(db.BEMERKUN);
    EXPECT_EQ(db.BEMERKUN->MATCH.len(), 20);
    db.BEMERKUN->Data().top();
    EXPECT_EQ(ReadFieldTrimmed(db.BEMERKUN->MATCH), "Kamin");
    EXPECT_TRUE(fs::exists(File("BEMERKUN.DBF.OLD")));
    EXPECT_FALSE(fs::exists(kindB.path() / "BEMERKUN.DBF.OLD"));
    db.CloseAll();

    // Users: opened from the general folder whatever GlobalDBPfad says; addresses from
    // GlobalDBPfad.
    theApp.WriteProfileString("Global", "GlobalDBPfad", globalDb.path().c_str());
    const auto olderUsers = Changed(TableLayouts::ORVANWENDER, "NAME3", 0);
    WriteTable(Table("ORVANWENDER"), olderUsers, {{{"NAME1", "Nutzer"}}});
    WriteTable(globalDb.file("ORVANWENDER"), olderUsers, {{{"NAME1", "anderer"}}});
    WriteTable(globalDb.file("ADRESSE"), OlderAddressLayout(), kAddresses);
    db.OpenAll();
    ASSERT_FALSE(db.HasError()) << db.errorText();
    ASSERT_TRUE(db.ADRESSE && db.ORVANWENDER);
    EXPECT_EQ(db.ADRESSE->NAME1.len(), 50);
    EXPECT_TRUE(db.ORVANWENDER->NAME3.isValid());
    EXPECT_TRUE(fs::exists(globalDb.path() / "ADRESSE.DBF.OLD"));
    EXPECT_TRUE(fs::exists(File("ORVANWENDER.DBF.OLD")));
    EXPECT_FALSE(fs::exists(globalDb.path() / "ORVANWENDER.DBF.OLD"));
}

TEST_F(ModifyDBStruk, ARefusalAtStartUpOpensNoTable) {
    WriteTable(Table("BAUART"), Changed(TableLayouts::BAUART, "KLASSI", 80), {{{"BEZEICHNUN", "S"}}});
    Code4 other;
    Data4 held;
    ASSERT_EQ(held.open(other, Table("BAUART")), r4success);
    ASSERT_EQ(held.lock(1), r4success); // one record being edited elsewhere is enough
    db.OpenAll();
    EXPECT_TRUE(db.HasError());
    EXPECT_FALSE(db.BAUART || db.ADRESSE || db.BRST || db.ORVANWENDER);
    EXPECT_EQ(folder.ui.quits, std::vector<int>{0});
}

} // namespace

// Every write, sync or rename of the upgrade that fails, and a disk that fills up: the old
// files stay byte for byte with the message that says so, or the table is converted whole
// (at once, or by the next open when the replacement was committed but not finished).
TEST_F(ModifyDBStruk, AnUpgradeUnderEveryFaultLeavesTheOldTableOrConvertsItWhole) {
    for (int kind = 0; kind < 5; ++kind) {
        for (int n = 1;; ++n) {
            for (const char *f : {"ADRESSE.DBF", "ADRESSE.DBT", "ADRESSE.DBF.OLD", "ADRESSE.DBT.OLD"})
                fs::remove(File(f));
            WriteTable(Table("ADRESSE"), OlderAddressLayout(), kAddresses);
            const auto dbf = ReadBytes(File("ADRESSE.DBF"));
            const auto dbt = ReadBytes(File("ADRESSE.DBT"));
            folder.ui.boxes.clear();
            orv::fio::FaultPlan plan;
            if (kind == 0)
                plan.failWrite = n;
            else if (kind == 1)
                plan.failSync = n;
            else if (kind == 2 || kind == 4)
                plan.failRename = n;
            else
                plan.diskRoom = (n - 1) * 2000;
            plan.renamesStayFailed = kind == 4;
            CModifyDBStruk upgrade(db);
            bool converted = false;
            orv::fio::FaultCounts seen;
            {
                orv::fio::CScopedFaults faults(plan);
                converted = upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE);
                seen = orv::fio::FaultsSeen();
            }
            SCOPED_TRACE("kind " + std::to_string(kind) + ", n " + std::to_string(n));
            if (!converted && !upgrade.m_bUnfinished) {
                EXPECT_EQ(ReadBytes(File("ADRESSE.DBF")), dbf);
                EXPECT_EQ(ReadBytes(File("ADRESSE.DBT")), dbt);
                ASSERT_EQ(folder.ui.boxes.size(), 1u);
                EXPECT_NE(folder.ui.boxes[0].text.Find("unverändert"), -1);
            } else {
                if (upgrade.m_bUnfinished) {
                    ASSERT_EQ(folder.ui.boxes.size(), 1u);
                    EXPECT_NE(folder.ui.boxes[0].text.Find("beim nächsten Öffnen"), -1);
                }
                std::vector<FieldDesc4> fields;
                const auto records = ReadTable(Table("ADRESSE"), &fields);
                ASSERT_EQ(records.size(), 3u);
                EXPECT_EQ(fields.size(), TableLayouts::ADRESSE.fields.size());
                EXPECT_EQ(records[0].values.at("BEMERKUNG"), "Kunde seit 1998");
                EXPECT_EQ(records[2].values.at("MATCH"), "SCHMIDT");
            }
            const bool reached = kind == 0                ? seen.writes >= n
                                 : kind == 1              ? seen.syncs >= n
                                 : kind == 2 || kind == 4 ? seen.renames >= n
                                                          : !converted;
            if (!reached) {
                EXPECT_TRUE(converted);
                break;
            }
            ASSERT_LT(n, 400);
        }
    }
}

// An upgrade killed at each rename: the next open finds the old table or the new one, each
// with its own memos (dead memo space makes the two memo files differ in their blocks).
TEST_F(ModifyDBStruk, AnUpgradeKilledBetweenItsRenamesIsFinishedAtTheNextOpen) {
    for (int killAt = 1;; ++killAt) {
        for (const char *f : {"ADRESSE.DBF", "ADRESSE.DBT", "ADRESSE.DBF.OLD", "ADRESSE.DBT.OLD"})
            fs::remove(File(f));
        WriteTable(Table("ADRESSE"), OlderAddressLayout(), kAddresses);
        {
            Code4 code;
            Data4 d(code, Table("ADRESSE"));
            d.go(1);
            Field4(d, "BEMERKUNG").memoAssign("Entwurf");
            d.go(3);
            Field4(d, "BEMERKUNG").memoAssign("Kunde in K\xF6ln");
            d.go(1);
            Field4(d, "BEMERKUNG").memoAssign("Kunde seit 1998");
            ASSERT_EQ(d.close(), r4success);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            orv::fio::FaultPlan plan;
            plan.killAtRename = killAt;
            orv::fio::ArmFaults(plan);
            CModifyDBStruk upgrade(db);
            ::_exit(upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::vector<FieldDesc4> fields;
        const auto records = ReadTable(Table("ADRESSE"), &fields);
        SCOPED_TRACE("kill at rename " + std::to_string(killAt));
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0].values.at("BEMERKUNG"), "Kunde seit 1998");
        EXPECT_EQ(records[2].values.at("BEMERKUNG"), "Kunde in K\xF6ln");
        EXPECT_FALSE(fs::exists(File("ADRESSE.DBF.roll")));
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(fields.size(), TableLayouts::ADRESSE.fields.size());
            break;
        }
        ASSERT_LT(killAt, 20);
    }
}

// A table held open by another process, the way a table wrapper holds it (open, no lock):
// the upgrade is refused and the table stays as it is.
TEST_F(ModifyDBStruk, ATableOpenInAnotherProcessIsNotConverted) {
    WriteTable(Table("ADRESSE"), OlderAddressLayout(), kAddresses);
    const auto before = ReadBytes(File("ADRESSE.DBF"));
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Code4 code;
        Data4 d;
        const char ok = d.open(code, Table("ADRESSE")) == r4success ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    CModifyDBStruk upgrade(db);
    EXPECT_FALSE(upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
    EXPECT_EQ(upgrade.m_nQuit, 1);
    EXPECT_EQ(ReadBytes(File("ADRESSE.DBF")), before);
    (void)!::write(release[1], "x", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
    EXPECT_TRUE(CModifyDBStruk(db).Convert(Table("ADRESSE"), TableLayouts::ADRESSE));
}

// A dBASE III table (version 0x83) whose memo file carries a block size in its header, as
// other dBASE tools write it: its memos are read as dBASE III and the table is converted.
TEST_F(ModifyDBStruk, ADbaseIIITableWithABlockSizeInItsMemoHeaderIsConverted) {
    WriteTable(Table("ADRESSE"), OlderAddressLayout(), kAddresses);
    // Only the first record has a memo, in block 1: the pointers stay as they are.
    auto dbf = ReadBytes(File("ADRESSE.DBF"));
    dbf[0] = 0x83;
    WriteBytes(File("ADRESSE.DBF"), dbf);
    std::vector<uint8_t> dbt(512, 0);
    dbt[0] = 2;     // next free block
    dbt[16] = 0x03; // version
    dbt[21] = 0x02; // block size 512 at bytes 20-21
    const std::string memo = "Kunde seit 1998";
    dbt.insert(dbt.end(), memo.begin(), memo.end());
    dbt.push_back(0x1A);
    dbt.push_back(0x1A);
    dbt.resize(1024, 0);
    WriteBytes(File("ADRESSE.DBT"), dbt);

    CModifyDBStruk upgrade(db);
    EXPECT_TRUE(upgrade.Convert(Table("ADRESSE"), TableLayouts::ADRESSE)) << upgrade.m_Error.c_str();
    const auto records = ReadTable(Table("ADRESSE"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].values.at("BEMERKUNG"), "Kunde seit 1998");
    EXPECT_EQ(records[0].values.at("NAME1"), "Meier Heizungsbau GmbH & Co. KG Nord");
}

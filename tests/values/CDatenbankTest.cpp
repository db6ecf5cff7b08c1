// The database manager: opening an empty folder creates every table with its layout, the
// settings that leave tables closed, damaged and older files, the version word.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/xbase/Dbfread.h"
#include "platform/xbase/Tag4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CAdresseTable.h"
#include "values/CBauartTable.h"
#include "values/CBemerkunTable.h"
#include "values/CBrstTable.h"
#include "values/CHerstellTable.h"
#include "values/CInfoDBTable.h"
#include "values/CMatKennwTable.h"
#include "values/CMaterialTable.h"
#include "values/COrvAnwenderTable.h"
#include "values/COrvPictTable.h"
#include "values/CPlzOrtTable.h"
#include "values/CQuerschnTable.h"
#include "values/CSaugerTable.h"
#include "values/CSonstTable.h"
#include "values/CVarianteTable.h"
#include "values/CWaermeDBTable.h"
#include "values/CZetaZubTable.h"
#include "values/DbTestFolder.h"

namespace fs = std::filesystem;
using namespace orvtest;

namespace {

struct ExpectedTable {
    std::vector<DbfreadField> fields;
    std::vector<std::tuple<std::string, bool, std::string>> tags; // name, descending, expression
};

// The layouts as written down in the test data (kept apart from the program's own list).
std::map<std::string, ExpectedTable> ExpectedLayouts() {
    std::map<std::string, ExpectedTable> out;
    std::istringstream in(ReadText(TestDataDir() / "dbf" / "layouts.txt"));
    std::string line, current;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string kind;
        l >> kind;
        if (kind == "TABLE") {
            l >> current;
        } else if (kind == "FIELD") {
            DbfreadField f;
            l >> f.name >> f.type >> f.len >> f.dec;
            out[current].fields.push_back(f);
        } else if (kind == "TAG") {
            std::string name, order, expr;
            l >> name >> order;
            std::getline(l >> std::ws, expr);
            out[current].tags.emplace_back(name, order == "D", expr);
        }
    }
    return out;
}

Data4 *TableOf(CDatenbank &db, const std::string &name) {
    if (name == "BAUART")
        return db.BAUART ? &db.BAUART->Data() : nullptr;
    if (name == "QUERSCHN")
        return db.QUERSCHN ? &db.QUERSCHN->Data() : nullptr;
    if (name == "MATERIAL")
        return db.MATERIAL ? &db.MATERIAL->Data() : nullptr;
    if (name == "MATKENNW")
        return db.MATKENNW ? &db.MATKENNW->Data() : nullptr;
    if (name == "HERSTELL")
        return db.HERSTELL ? &db.HERSTELL->Data() : nullptr;
    if (name == "WAERMEDB")
        return db.WAERMEDB ? &db.WAERMEDB->Data() : nullptr;
    if (name == "BRST")
        return db.BRST ? &db.BRST->Data() : nullptr;
    if (name == "SAUGER")
        return db.SAUGER ? &db.SAUGER->Data() : nullptr;
    if (name == "ZETAZUB")
        return db.ZETAZUB ? &db.ZETAZUB->Data() : nullptr;
    if (name == "SONST")
        return db.SONST ? &db.SONST->Data() : nullptr;
    if (name == "VARIANTE")
        return db.VARIANTE ? &db.VARIANTE->Data() : nullptr;
    if (name == "INFODB")
        return db.INFODB ? &db.INFODB->Data() : nullptr;
    if (name == "ORVPICT")
        return db.ORVPICT ? &db.ORVPICT->Data() : nullptr;
    if (name == "PLZORT")
        return db.PLZORT ? &db.PLZORT->Data() : nullptr;
    if (name == "ADRESSE")
        return db.ADRESSE ? &db.ADRESSE->Data() : nullptr;
    if (name == "BEMERKUN")
        return db.BEMERKUN ? &db.BEMERKUN->Data() : nullptr;
    if (name == "ORVANWENDER")
        return db.ORVANWENDER ? &db.ORVANWENDER->Data() : nullptr;
    return nullptr;
}

} // namespace

TEST(CDatenbank, OpeningAnEmptyFolderCreatesEveryTableWithItsLayout) {
    DbTestFolder folder;
    const auto expected = ExpectedLayouts();
    ASSERT_EQ(expected.size(), 17u);
    {
        CDatenbank db;
        db.OpenAll();
        EXPECT_FALSE(db.HasError()) << db.errorText();
        EXPECT_TRUE(folder.ui.boxes.empty());
        for (const auto &[name, table] : expected) {
            SCOPED_TRACE(name);
            Data4 *d = TableOf(db, name);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->recCount(), 0);
            // The tags the layout lists, with their keys and order.
            ASSERT_EQ(d->numTags(), static_cast<int>(table.tags.size()));
            for (size_t i = 0; i < table.tags.size(); ++i) {
                const TagIndex4 *t = d->tagAt(static_cast<int>(i));
                EXPECT_EQ(t->name(), std::get<0>(table.tags[i]));
                EXPECT_EQ(t->descending(), std::get<1>(table.tags[i]));
                EXPECT_EQ(t->expr().source(), std::get<2>(table.tags[i]));
            }
        }
        // The tags selected after construction.
        EXPECT_EQ(db.WAERMEDB->Data().tagSelected()->name(), "KEY_H");
        EXPECT_EQ(db.PLZORT->Data().tagSelected()->name(), "PLZ");
        EXPECT_EQ(db.BRST->Data().tagSelected()->name(), "BRSTNR");
        EXPECT_EQ(db.SONST->Data().tagSelected()->name(), "PRIMARY");
        EXPECT_EQ(db.ADRESSE->Data().tagSelected(), nullptr); // its index was built on this open
        EXPECT_EQ(db.VARIANTE->Data().tagSelected(), nullptr);
        EXPECT_TRUE(db.PLZORT->HasGasSupplierColumns());
        EXPECT_TRUE(db.WAERMEDB->HasDHA());
    }
    // No production index is written: the tags live in memory.
    for (const auto &e : fs::directory_iterator(folder.path()))
        EXPECT_NE(e.path().extension(), ".MDX") << e.path();
    // Every file read back by an independent dBASE reader has the layout.
    if (!DbfreadAvailable())
        GTEST_SKIP() << "python3-dbfread is not installed";
    for (const auto &[name, table] : expected) {
        SCOPED_TRACE(name);
        const fs::path dbf = folder.path() / (name + ".DBF");
        ASSERT_TRUE(fs::exists(dbf));
        bool ok = false;
        int version = 0;
        long count = -1;
        const auto fields = ParseDbfreadLayout(DbfreadDump("layout", dbf, ok), version, count);
        ASSERT_TRUE(ok);
        const bool memo = std::any_of(table.fields.begin(), table.fields.end(),
                                      [](const auto &f) { return f.type == 'M'; });
        EXPECT_EQ(version, memo ? 0x8B : 0x03);
        EXPECT_EQ(fs::exists(folder.path() / (name + ".DBT")), memo);
        EXPECT_EQ(count, 0);
        ASSERT_EQ(fields.size(), table.fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].name, table.fields[i].name);
            EXPECT_EQ(fields[i].type, table.fields[i].type) << fields[i].name;
            EXPECT_EQ(fields[i].len, table.fields[i].len) << fields[i].name;
            EXPECT_EQ(fields[i].dec, table.fields[i].dec) << fields[i].name;
        }
    }
}

TEST(CDatenbank, SettingsLeaveTablesClosed) {
    {
        DbTestFolder folder("[Global]\nPelvamor=1\n");
        CDatenbank db;
        db.OpenAll();
        EXPECT_TRUE(db.IsCustomerMode());
        EXPECT_FALSE(db.ADRESSE);
        EXPECT_TRUE(db.BAUART && db.ORVANWENDER && db.BRST);
        EXPECT_FALSE(fs::exists(folder.path() / "ADRESSE.DBF"));
    }
    {
        DbTestFolder folder("[Global]\nWDBPreOpen=0\n");
        CDatenbank db;
        db.OpenAll();
        EXPECT_FALSE(db.WAERMEDB);
        db.OpenWaermeDB(true);
        ASSERT_TRUE(db.WAERMEDB);
        const CWaermeDBTable *first = db.WAERMEDB.get();
        db.OpenWaermeDB(true);
        EXPECT_EQ(db.WAERMEDB.get(), first);
        db.OpenWaermeDB(false);
        EXPECT_FALSE(db.WAERMEDB);
        db.OpenBemerkunDB(false);
        EXPECT_FALSE(db.BEMERKUN);
        db.OpenBemerkunDB(true);
        EXPECT_TRUE(db.BEMERKUN);
    }
    {
        DbTestFolder folder;
        CDatenbank db;
        db.OpenAll();
        db.OpenWaermeDB(false); // WDBPreOpen 1: on-demand calls do nothing
        EXPECT_TRUE(db.WAERMEDB);
        db.CloseAll();
        EXPECT_FALSE(db.WAERMEDB || db.BAUART || db.ORVANWENDER);
        EXPECT_TRUE(db.openTables().empty());
    }
}

TEST(CDatenbank, ADamagedTableIsReportedAndLeftUntouched) {
    DbTestFolder folder;
    const std::string garbage(300, 'x');
    WriteText(folder.path() / "HERSTELL.DBF", garbage);
    CDatenbank db;
    db.OpenAll();
    EXPECT_TRUE(db.HasError());
    EXPECT_TRUE(db.BAUART && db.MATERIAL && db.MATKENNW);
    EXPECT_FALSE(db.HERSTELL);
    EXPECT_FALSE(db.QUERSCHN); // the tables after it stay closed
    ASSERT_EQ(folder.ui.boxes.size(), 1u);
    EXPECT_NE(folder.ui.boxes[0].text.Find("HERSTELL.DBF"), -1) << folder.ui.boxes[0].text.c_str();
    EXPECT_EQ(ReadText(folder.path() / "HERSTELL.DBF"), garbage);
}

TEST(CDatenbank, ARefusedUpgradeOpensNothing) {
    DbTestFolder folder;
    CDatenbank db;
    std::vector<std::string> asked;
    db.m_StructureUpgrade = [&](CDatenbank &, const CString &path, const TableLayout &layout) {
        asked.push_back(std::string(layout.name));
        EXPECT_NE(path.Find(std::string(layout.name).c_str()), -1);
        return layout.name != "BAUART";
    };
    db.OpenAll();
    EXPECT_TRUE(db.HasError());
    EXPECT_EQ(asked, (std::vector<std::string>{"ADRESSE", "BAUART"}));
    EXPECT_FALSE(db.BAUART || db.ADRESSE || db.ORVANWENDER || db.BRST);
    // The address pages refuse their work with this message while the flag is set.
    EXPECT_EQ(LoadStringId(193), "Fehler beim Öffnen der Adressdatenbank !");
}

TEST(CDatenbank, OlderFilesOpenWithTheirMissingColumnsUnbound) {
    DbTestFolder folder;
    // PLZORT without the gas-supplier columns, WAERMEDB of the first version (up to HAND).
    const auto plz = TableLayouts::PLZORT.fields.first(5);
    folder.createTable("PLZORT", plz);
    folder.createTable("WAERMEDB", TableLayouts::WAERMEDB.fields.first(46));
    CDatenbank db;
    db.OpenAll();
    ASSERT_FALSE(db.HasError()) << db.errorText();
    ASSERT_TRUE(db.PLZORT);
    EXPECT_FALSE(db.PLZORT->HasGasSupplierColumns());
    EXPECT_FALSE(db.PLZORT->tagID.isValid());
    EXPECT_TRUE(db.PLZORT->tagPLZ.isValid());
    EXPECT_TRUE(db.PLZORT->tagKEYORT.isValid());
    ASSERT_TRUE(db.WAERMEDB);
    EXPECT_TRUE(db.WAERMEDB->HAND.isValid());
    EXPECT_FALSE(db.WAERMEDB->HasDHA());
    EXPECT_FALSE(db.WAERMEDB->PST.isValid());
    EXPECT_FALSE(db.WAERMEDB->BRST.isValid());
    EXPECT_FALSE(db.WAERMEDB->tagPRIM_E.isValid()); // its key needs BRST
    EXPECT_TRUE(db.WAERMEDB->tagKEY_H.isValid());
    // Reading an unbound column gives nothing, and never crashes.
    AddRecord(*db.WAERMEDB, {{"HERSTELLER", "Alt"}});
    EXPECT_EQ(ReadFieldTrimmed(db.WAERMEDB->PST), "");
    EXPECT_EQ(db.WAERMEDB->BRST.getInt(), 0);
}

TEST(CDatenbank, TheVersionWordIsReadOnceAsASignedValue) {
    DbTestFolder folder;
    CDatenbank db;
    EXPECT_EQ(db.GetWaermeDBVersion(), 0); // no file: 0
    db.m_nWaermeDBVersion = -1;
    db.OpenAll();
    db.WAERMEDB->Data().appendBlank();
    db.CloseAll();
    auto bytes = ReadBytes(folder.path() / "WAERMEDB.DBF");
    bytes[12] = 0xFE;
    bytes[13] = 0xFF;
    WriteBytes(folder.path() / "WAERMEDB.DBF", bytes);
    db.m_nWaermeDBVersion = -1;
    EXPECT_EQ(db.GetWaermeDBVersion(), -2);
    bytes[12] = 5;
    bytes[13] = 0;
    WriteBytes(folder.path() / "WAERMEDB.DBF", bytes);
    EXPECT_EQ(db.GetWaermeDBVersion(), -2); // cached for the run
    // Writing the table keeps the word.
    db.OpenAll();
    AddRecord(*db.WAERMEDB, {{"HERSTELLER", "Neu"}, {"QN", "12.5"}});
    db.CloseAll();
    bytes = ReadBytes(folder.path() / "WAERMEDB.DBF");
    EXPECT_EQ(bytes[12], 5);
    EXPECT_EQ(bytes[13], 0);
}

TEST(CDatenbank, WDBNeuIsResetAndTheRebuildRuns) {
    DbTestFolder folder("[Global]\nWDBPreOpen=0\n");
    theApp.WriteProfileString("Datenbank", "WDBNeu", "1");
    CDatenbank db;
    int rebuilt = 0;
    db.m_RebuildHerstellFuelLists = [&](CDatenbank &d) {
        ++rebuilt;
        EXPECT_TRUE(d.WAERMEDB && d.HERSTELL);
    };
    db.OpenAll();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(theApp.GetProfileInt("Datenbank", "WDBNeu", 1), 0);
    EXPECT_FALSE(db.WAERMEDB); // opened for the rebuild only
}

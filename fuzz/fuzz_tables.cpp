// Feeds damaged tables of the program's own layouts to the structure upgrade and the table
// wrappers: the upgrade either converts the table or leaves its file byte for byte, and the
// manager opens (or refuses) it and walks it without a crash.
// Input: 1 byte layout, 1 byte flags (1 with a memo file), 4 bytes of .DBF length, the
// .DBF bytes, the .DBT bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "values/CAdresseTable.h"
#include "values/CBauartTable.h"
#include "values/CBemerkunTable.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/CDbTable.h"
#include "values/CHerstellTable.h"
#include "values/CInfoDBTable.h"
#include "values/CMatKennwTable.h"
#include "values/CMaterialTable.h"
#include "values/CModifyDBStruk.h"
#include "values/COrvAnwenderTable.h"
#include "values/COrvPictTable.h"
#include "values/CPlzOrtTable.h"
#include "values/CQuerschnTable.h"
#include "values/CSaugerTable.h"
#include "values/CSonstTable.h"
#include "values/CVarianteTable.h"
#include "values/CWaermeDBTable.h"
#include "values/CZetaZubTable.h"
#include "values/NumericFunctions.h"
#include "values/TableLayouts.h"

namespace fs = std::filesystem;

namespace {

using fuzzsupport::Write;

struct FuzzFolder : fuzzsupport::TempFolder {
    FuzzFolder() : TempFolder("fuzz_tables") {
        fs::create_directories(path + "/tmp");
        ::setenv("TMPDIR", (path + "/tmp").c_str(), 1);
        std::ofstream(path + "/orvalin.ini") << "[Datenbank]\nPfad=" << path << "\n";
        theApp.SetProfilePath((path + "/orvalin.ini").c_str());
        ResetDatabaseFolderCache();
        SetUiHooks(&silent);
    }
    CSilentUiHooks silent{nullptr};
};

const std::string &Folder() {
    static const FuzzFolder folder;
    return folder.path;
}

std::vector<char> Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Walk(CDbTable *table) {
    if (!table || !table->IsOpen())
        return;
    Data4 &d = table->Data();
    std::vector<Field4> fields(static_cast<size_t>(d.numFields()));
    for (int j = 0; j < d.numFields(); ++j)
        fields[static_cast<size_t>(j)].initNumber(d, j + 1);
    for (int rc = d.top(); rc == r4success; rc = d.skip()) {
        for (Field4 &f : fields) {
            (void)f.str();
            (void)f.getDouble();
            (void)f.memoStr();
        }
    }
    if (table->HasRelation())
        for (int rc = table->Relation().top(); rc == r4success; rc = table->Relation().skip()) {
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 6)
        return 0;
    const auto &layouts = TableLayouts::All();
    const TableLayout &layout = *layouts[data[0] % layouts.size()];
    const uint8_t flags = data[1];
    size_t dbfLen = static_cast<size_t>(data[2]) | (static_cast<size_t>(data[3]) << 8) |
                    (static_cast<size_t>(data[4]) << 16) | (static_cast<size_t>(data[5]) << 24);
    data += 6;
    size -= 6;
    if (dbfLen > size)
        dbfLen = size;

    const std::string base = Folder() + "/" + std::string(layout.name);
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(Folder(), ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(std::string(layout.name) + ".", 0) == 0)
            fs::remove(e.path(), ec);
    }
    Write(base + ".DBF", data, dbfLen);
    if (flags & 1)
        Write(base + ".DBT", data + dbfLen, size - dbfLen);
    const std::vector<char> before = Bytes(base + ".DBF");

    CDatenbank db;
    db.lockAttempts = 1;
    CModifyDBStruk upgrade(db);
    const bool converted = upgrade.Convert(CString(base), layout);
    // A conversion that did not happen leaves the table as it was.
    if (!converted && !upgrade.m_bUnfinished && Bytes(base + ".DBF") != before)
        __builtin_trap();

    db.OpenAll();
    CDbTable *const wrappers[] = {
        db.BAUART.get(),   db.MATERIAL.get(),    db.MATKENNW.get(), db.HERSTELL.get(), db.WAERMEDB.get(),
        db.QUERSCHN.get(), db.ADRESSE.get(),     db.BEMERKUN.get(), db.INFODB.get(),   db.SONST.get(),
        db.PLZORT.get(),   db.SAUGER.get(),      db.ZETAZUB.get(),  db.ORVPICT.get(),  db.VARIANTE.get(),
        db.BRST.get(),     db.ORVANWENDER.get(),
    };
    for (CDbTable *t : wrappers)
        if (t && t->Layout().name == layout.name)
            Walk(t);
    db.CloseAll();
    return 0;
}

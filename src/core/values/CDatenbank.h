#pragma once
// The database manager: the engine context and one wrapper per table of the program.
// Exactly one exists, theDatenbank. OpenAll opens every table once at start-up; they stay
// open for the run (the heat-generator table and the remarks table can also be opened and
// closed on demand); CloseAll closes everything.
//
// Other parts read the wrapper pointers directly: a null pointer means the table is not
// open. They test the error flag before address work (message 193).

#include <functional>
#include <memory>

#include "platform/mfc/CString.h"
#include "platform/xbase/Code4.h"
#include "values/TableLayouts.h"

class CBauartTable;
class CMaterialTable;
class CMatKennwTable;
class CHerstellTable;
class CWaermeDBTable;
class CQuerschnTable;
class CAdresseTable;
class CBemerkunTable;
class CInfoDBTable;
class CSonstTable;
class CPlzOrtTable;
class CSaugerTable;
class CZetaZubTable;
class COrvPictTable;
class CVarianteTable;
class CBrstTable;
class COrvAnwenderTable;

class CDatenbank : public Code4 {
public:
    CDatenbank();
    ~CDatenbank();

    void OpenAll();
    void CloseAll();
    // On demand (only when the setting Global/WDBPreOpen is 0).
    void OpenWaermeDB(bool open);
    void OpenBemerkunDB(bool open);
    // The signed version word at offset 12 of WAERMEDB.DBF (0 when unreadable); read once.
    int GetWaermeDBVersion();
    // Rebuilds the manufacturers' fuel lists from the heat-generator table and numbers the
    // heat-generator makers (both tables must be open).
    void RebuildHerstellFuelLists();

    bool HasError() const { return m_nError != 0; }
    bool IsCustomerMode() const { return m_nPelvamor != 0; }

    // The wrappers, in declaration order of the tables.
    std::unique_ptr<CBauartTable> BAUART;
    std::unique_ptr<CMaterialTable> MATERIAL;
    std::unique_ptr<CMatKennwTable> MATKENNW;
    std::unique_ptr<CHerstellTable> HERSTELL;
    std::unique_ptr<CWaermeDBTable> WAERMEDB;
    std::unique_ptr<CQuerschnTable> QUERSCHN;
    std::unique_ptr<CAdresseTable> ADRESSE;
    std::unique_ptr<CBemerkunTable> BEMERKUN;
    std::unique_ptr<CInfoDBTable> INFODB;
    std::unique_ptr<CSonstTable> SONST;
    std::unique_ptr<CPlzOrtTable> PLZORT;
    std::unique_ptr<CSaugerTable> SAUGER;
    std::unique_ptr<CZetaZubTable> ZETAZUB;
    std::unique_ptr<COrvPictTable> ORVPICT;
    std::unique_ptr<CVarianteTable> VARIANTE;
    std::unique_ptr<CBrstTable> BRST;
    std::unique_ptr<COrvAnwenderTable> ORVANWENDER;

    int m_nError = 0;            // set when an upgrade was refused or a table could not be opened
    int m_nPelvamor = 0;         // customer mode (setting Global/Pelvamor)
    int m_nWaermeDBVersion = -1; // cache of GetWaermeDBVersion; -1 not read yet

    // Replacements of the structure upgrade of one table before it is opened (by default
    // CModifyDBStruk) and of the rebuild of the fuel lists, for tests. The upgrade returns
    // false when the conversion was refused and the program must quit.
    using StructureUpgrade =
        std::function<bool(CDatenbank &db, const CString &path, const TableLayout &layout)>;
    StructureUpgrade m_StructureUpgrade;
    std::function<void(CDatenbank &db)> m_RebuildHerstellFuelLists;

private:
    // Constructs a wrapper; on failure shows the engine's message, sets the error flag
    // and returns false.
    template <class T> bool Construct(std::unique_ptr<T> &slot);
    bool Upgrade(const CString &path, const TableLayout &layout);
    // Says what the start found making or updating the user's copy of the tables.
    void SayUserCopyNotice();
};

extern CDatenbank theDatenbank;

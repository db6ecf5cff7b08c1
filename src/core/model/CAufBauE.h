#pragma once
// The make-up of an installation: how the flue-gas system is built before any component
// exists. Operating mode, combustion-air supply, position, the eight-digit arrangement code
// CONFIG, the component options and, for multiple occupancy, the occupancy table with its
// groupings, section counts and calculation modes. It owns its basic data.
//
// The occupancy dimensions (R rows of occupancies, A appliance columns) belong to each
// make-up: the settings give the default for a new one, a project file sets those of the
// make-up it is read into, and a copy takes the dimensions of its source. So two projects
// with different dimensions never walk each other's tables.

#include <span>
#include <vector>

#include "model/CGrunddaten.h"
#include "model/CVRQBase.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"
#include "values/CWShort.h"
#include "values/CWString.h"

class CPageList;
class CTreeCtrl;
class CVarianteTable;
class CWnd;
struct CTreeItem;

// Values of the arrangement class (GetArrangement).
enum : int {
    ANORDNUNG_OHNE_SCHACHT = 0,
    ANORDNUNG_NICHT_HINTERLUEFTET = 1,
    ANORDNUNG_HINTERLUEFTET = 2,
    ANORDNUNG_KONZENTRISCH = 3,
};

// The rectangle of an appliance box in the last occupancy sketch.
struct CSketchItem {
    int left = 0, top = 0, right = 0, bottom = 0;
    int belegung = 0; // occupancy number, from 1
    int anzahl = 0;   // appliance number within the occupancy, from 1
};

// One entry of the arrangement trees the structure page offers: the group it hangs under
// (0 for an entry at the root), its text, the arrangement code it selects and the image
// indexes of the group and of the entry in the tree's image list.
struct CConfigTreeEntry {
    unsigned short group; // string id of the group node, 0 at the root
    unsigned short text;  // string id of the entry
    unsigned code;
    unsigned char groupImage; // image of the group node (unused at the root)
    unsigned char image;      // image of the entry
};

// An occupancy table: rows (occupancies) by columns (slots or appliances), row-major.
class CBelegTabelle {
public:
    void Build(int rows, int cols);
    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }
    CWShort &At(int i, int j) { return m_Elements[static_cast<size_t>(i * m_nCols + j)]; }
    const CWShort &At(int i, int j) const { return m_Elements[static_cast<size_t>(i * m_nCols + j)]; }
    // Value of an element; 0 outside the table.
    int Get(int i, int j) const { return Inside(i, j) ? At(i, j).GetValue() : 0; }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < m_nRows && j < m_nCols; }

private:
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<CWShort> m_Elements;
};

class CAufBauE : public CObject, public CVRQBase {
    DECLARE_SERIAL(CAufBauE)
public:
    CAufBauE();
    ~CAufBauE() override;
    CAufBauE(const CAufBauE &) = delete;
    CAufBauE &operator=(const CAufBauE &) = delete;

    // --- data object
    void Serialize(CArchive &ar) override;
    void InsertTreeItems(CTreeCtrl *tree, CTreeItem *item);
    int GetInputStatus() const { return GetOwnerStatus(); }
    // Creates the editing copy and its six pages (the structure page owns the copy).
    void CreatePages(CPageList *pages, CWnd *parent);
    // Takes the edited copy (held by the first page) over into the document.
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree);
    // The pages go without a take-over ("Abbruch"): the occupancy mode the occupancy table
    // told the document goes back to what it was when the pages were made.
    void CancelDialog(CPageList *pages);

    // --- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "INIT-EINFACH"; }
    // Multiple occupancy only: closes gaps in the occupancy table, checks the appliance
    // counts, needs two appliances in all and normalises the section counts.
    int CheckLimits(CString *messages, CIdList *ids) override;

    // --- copy and compare
    void CopyFrom(const CAufBauE &other);
    bool operator==(const CAufBauE &other) const;
    bool operator!=(const CAufBauE &other) const { return !(*this == other); }

    // --- arrangement code
    // True when every non-zero hexadecimal digit of flag appears at the same place in the
    // code (flag 0 is always true).
    static bool HasConfigFlag(unsigned code, unsigned flag);
    bool HasConfigFlag(unsigned flag) const;
    // 0 without shaft, 1 not back-ventilated, 2 back-ventilated, 3 concentric.
    int GetArrangement() const;
    // Temperature set of the basic data: 1 for class 2, 2 for class 3, else 0.
    int GetTemperatureSet() const;
    // The arrangement class of the air around the chimney head (its outlet temperature).
    int GetHeadArrangement() const;
    int GetOption4() const { return m_Lage.GetValue(); }
    bool IsAirSupplyConfig() const;
    // Whether the installation room's supply takes part in the calculation: the appliances
    // draw their air from it, or a device does (below).
    bool UsesInstallationRoom(bool multi) const;
    // A room-sealed make-up: the appliances take their combustion air from outside through
    // their own supply, never through the installation room.
    bool IsRoomSealed() const { return m_Zuluft.GetValue() != 0; }
    // Whether a secondary-air device or an exhaust-air opening (single occupancy) draws air
    // from the installation room, also where a room-sealed appliance takes its own from outside.
    bool DeviceDrawsFromRoom(bool multi) const;
    // Presets the code from the construction type of another program's calculation file.
    void SetConfigPreset(int type);
    // The arrangement tree of a combustion-air value (1 room-air independent, else dependent),
    // in the order the structure page shows it.
    static std::span<const CConfigTreeEntry> GetConfigTree(int zuluft);
    // The code selected when the combustion-air value is switched.
    static unsigned GetDefaultConfig(int zuluft) { return zuluft == 1 ? 0x20010130u : 0x10000000u; }

    // --- variants
    void ParseVariante(const CString &text);
    // Takes a stored variant over only when it reads whole: five or six whole numbers (the
    // top piece 0 when it has five) and an arrangement code of the tree of its air supply.
    // Anything else leaves every setting as it was and answers false.
    bool ApplyVariante(const CString &text);
    // True when the code is an entry of the arrangement tree of the combustion-air value.
    static bool IsTreeConfig(int zuluft, unsigned code);
    CString FormatVariante() const;
    void CopyVariante(const CAufBauE &other);

    // True when no iteration switch is set and every calculation mode is "Norm".
    bool IsStandardCalculation() const;
    bool IsOccupancyEmpty() const { return IsStandardCalculation(); }

    // Presets the basic data from the operating mode and the arrangement.
    void InitGrunddaten();

    // --- occupancy
    int GetBelegungen() const { return m_nR; } // R: occupancy rows
    int GetBelegFst() const { return m_nA; }   // A: appliance columns per occupancy
    int GetAnzahl(int belegung) const;         // appliances of an occupancy
    int GetArt(int belegung) const;            // 0 cascade, 1 collector, 2 double connection
    // Connecting-piece slots of an occupancy: 2n - 1, or 2n for a collector with n > 1.
    int GetVerbSlots(int belegung) const;
    // The most sections a connecting-piece slot of a shared chimney has.
    static constexpr int kMaxVerbAbschnitteMF = 3;
    // The largest count of chimney sections (less one) the make-up's page offers.
    static constexpr int kMaxAbsSchorn = 2;
    // The pages' copy of a single make-up that the occupancy table turns into a shared
    // chimney: the sections of its connecting piece on the first appliance's way become the
    // lowest occupancy's count, as far as a shared chimney holds them.
    void CountSingleVerbForMulti();
    // Control id of the position grid element [i][j]; 0 outside the 5 x 10 grid.
    static unsigned short PositionId(int i, int j);

    // The dimensions a new make-up gets: [Global] Belegung and BelegFst (below 6: 5), read
    // once per run by the first construction.
    static int GetDefaultBelegungen();
    static int GetDefaultBelegFst();
    // Reads the defaults again at the next construction (tests, changed settings).
    static void ResetDefaultDimensions();
    // Largest dimension accepted from the settings or a file.
    static constexpr int kMaxDimension = 64;

    // The lookup of a named variant: its CONFIG text and construction type. By default
    // the variant table of the database (a typed condition on the name); tests install
    // others, null restores the default.
    using VarianteLookup = bool (*)(const CString &name, CString *config, int *bart);
    static void SetVarianteLookup(VarianteLookup lookup);
    // The first record of the table whose name equals the text; false when there is none
    // or the table is not open. The query stays set.
    static bool FindVariante(CVarianteTable &table, const CString &name, CString *config, int *bart);

    CGrunddaten &GetGrunddaten() { return m_Grunddaten; }
    const CGrunddaten &GetGrunddaten() const { return m_Grunddaten; }
    bool IsGueltig() const { return m_bGueltig != 0; }
    int GetVarianteBauart() const { return m_nVarianteBauart; }
    void SetVarianteBauart(int bart) { m_nVarianteBauart = bart; }

    // --- value objects, in the order of their declaration
    CWShort m_Anordnung;       // 0 negative pressure dry, 1 negative pressure wet, 2 positive
    CWShort m_AltePosition;    // position of files before the variants
    CWShort m_AbsSchorn;       // chimney sections less one
    CWShort m_Sanierung;       // renovated chimney
    CWShort m_Aufsatz;         // top piece
    CWShort m_AbgasAbluft;     // flue gas with exhaust air
    CWShort m_Hosenstueck;     // Y-piece: 0 none, 1 in the connecting piece, 2 vertical, 3 per standard
    CWShort m_HosenEinsatz;    // Y-piece liners
    CWShort m_HosenNorm;       // Y-piece per standard
    CWShort m_AbsVerb;         // connecting-piece sections less one; -1 without connecting piece
    CWShort m_AnzWrz;          // number of appliances (preset only)
    CWShort m_ArtFeuerstaette; // kind of appliance
    CWShort m_Zuluft;          // combustion air: 0 room-air dependent, 1 independent
    CWShort m_Nebenluft;       // secondary-air device
    CWShort m_NebenluftOrt;    // secondary-air location
    CWShort m_WTauscher;       // heat exchanger
    CWShort m_UeberStroem;     // overflow opening
    CWShort m_AnzBelegungen;   // occupancies in use, 1..R
    CWShort m_OhneIteration;   // calculation without iterations
    CWString m_VarianteName;   // name of the chosen variant
    CWShort m_Druck;           // 0 negative pressure, 1 positive pressure
    CWShort m_Feuchte;         // 0 dry, 1 wet
    CWShort m_Lage;            // 0 in the building, 1 at the building, 2 free-standing
    CWShort m_Config;          // arrangement code

    // --- per occupancy (R entries)
    std::vector<CWShort> m_BelegAnzahl;       // appliances of the occupancy
    std::vector<CWShort> m_BelegArt;          // connection kind
    std::vector<CWShort> m_BelegAbluftventil; // exhaust-air valve

    // --- per position (R rows; 2A columns for the first six, A for the calculation modes)
    CBelegTabelle m_TabGruppeWrz;     // appliance groups
    CBelegTabelle m_TabReserve;       // reserved slot table
    CBelegTabelle m_TabGruppeVerb;    // connecting-piece groups
    CBelegTabelle m_TabGruppeSchorn;  // chimney-section groups
    CBelegTabelle m_TabAufstellraum;  // installation rooms
    CBelegTabelle m_TabAbsVerb;       // connecting-piece sections
    CBelegTabelle m_TabVollAlle;      // full load, all appliances
    CBelegTabelle m_TabTeilAlle;      // part load, all appliances
    CBelegTabelle m_TabVollEinzel;    // full load, single appliance
    CBelegTabelle m_TabTeilEinzel;    // part load, single appliance
    CBelegTabelle m_TabTemperatur;    // temperature condition
    CBelegTabelle m_TabMaxUnterdruck; // maximum permissible negative pressure

    CTypedObArray<CSketchItem> m_SketchItems;

    // Two options no page of the make-up sets and the project file does not hold (a file
    // opens with 0 for both and is written as before); the fan page reads them. Copies and
    // comparisons take them along.
    int m_nMehrzuegig = 0;   // multi-flue arrangement 0-2: not 0 offers merging the flues
    int m_nSaugerOption = 0; // multiple occupancy works with a fan: it cannot be switched off

private:
    // Allocates the lists and tables for R rows and A columns and defines their elements;
    // all earlier contents are lost.
    void BuildTables(int rows, int cols);
    void DefineValues();
    CBelegTabelle *SlotTables(int n); // the six tables of 2A columns, 0..5
    const CBelegTabelle *SlotTables(int n) const;
    CBelegTabelle *ModeTables(int n); // the six calculation-mode tables, 0..5
    const CBelegTabelle *ModeTables(int n) const;
    void SerializeOccupancy(CArchive &ar, int version);
    void CheckFileCounts(CArchive &ar) const;
    void ReadOldOccupancy(CArchive &ar, int version);
    void ConvertOldArrangement();

    int m_nR = 5;
    int m_nA = 5;
    int m_nVarianteBauart = -1;
    unsigned char m_bGueltig = 1;
    CGrunddaten m_Grunddaten;
};

#pragma once
// The upkeep of the chimney-system database ("Erfassen/pflegen Schornsteindatenbank."): one
// construction system of BAUART at a time with its use flags, up to three wall layers, its
// thermal resistance and group, roughness, maximum temperature and angle, approval and
// validity, its classification after EN 1443 in eight parts, and its sizes in QUERSCHN. New
// manufacturers of chimney systems are added to HERSTELL.
//
// The dialog works on the tables' current records: browsing moves them, saving writes the
// record the dialog shows. Its own texts and numbers hold what the controls show.

#include <array>
#include <vector>

#include "components/CRohr.h"
#include "uilib/CVRQDialog.h"

class CTabListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class CDlgSchornDB : public CVRQDialog {
public:
    explicit CDlgSchornDB(QWidget *parent = nullptr);
    ~CDlgSchornDB() override;

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id) override;
    // "Fertig" closes; nothing is saved.
    void OnOK() override;

    // --- records
    // The first system of the current manufacturer (none: empty fields, saved as a new record).
    void ShowFirstOfManufacturer();
    void OnFirst();
    void OnPrevious();
    void OnNext();
    // One record on in the order of the manufacturers (direction 1) or back (-1).
    void StepRecord(int direction);
    void OnLast();
    void OnGo();
    void OnManufacturerChosen();
    // The current record of BAUART into the fields and the controls.
    void LoadRecord();
    void SaveRecord();
    void OnNew();
    void OnDelete();
    void OnCopy();
    // The number of the manufacturer named in the list's text; a new name becomes a new
    // manufacturer of chimney systems.
    int StoreHersteller();
    void SaveQuerschnitte();

    // --- cross-section rows
    void OnAddRow();
    // Runs the size entry for a letter ("R*", "Q*", "O*" or "*"); 1 with its text.
    // Replaceable for tests.
    virtual int RunSizeEntry(const CString &letter, CString &text);

    // --- dependent fields
    void ApplyAirFlueRule(bool clearDisabled);
    void OnGroupChosen();
    void OnResistanceLeft();
    void OnResistanceClassTyped();
    void OnTemperatureLeft();
    void OnTemperatureClassChosen();
    void OnWetClicked();
    void OnWetClassChosen();
    void OnOverpressureClicked();
    void OnPressureClassChosen();

    // --- texts of the record (no window needed)
    // The classification "T400-N1-W1-G50-R48-free" split into the eight lists' texts; the
    // temperature class "-" when the text has none.
    static std::array<CString, 8> ParseKlassi(const CString &klassi);
    // The eight texts joined as the classification (the corrosion class directly after D or
    // W, the distance directly after G or O).
    static CString ComposeKlassi(const std::array<CString, 8> &parts);
    // The thermal-resistance group (0 I, 1 IIa, 2 II, 3 III, 4 IV) of a value, and the value
    // of a group.
    static int GroupOfResistance(double wdw);
    static double ResistanceOfGroup(int group);
    // "R%02d" with the value in hundredths, rounded; false for a typed class that is no such
    // text (then the value stays).
    static CString ResistanceClass(double wdw);
    static bool ResistanceOfClass(const CString &text, double *wdw);
    // A cross-section row: "0.200", "0.200 x 0.300", "... * 0.0010", each optionally followed
    // by the shaft part in parentheses.
    static CString FormatRow(const QuerschnRow &row);
    // Reads a row (a comma read as the point): sizes, wall thicknesses and shaft sizes; a
    // row with a shaft part takes the wall thickness for a missing inner one and the third
    // layer's thickness for a missing shaft one.
    static QuerschnRow ParseRow(const CString &text, double wangendicke, double layer3);

    // --- the fields as the controls show them
    CString m_strHersteller;
    CString m_strBezeichnung;
    // VERB, SCHORN, LAS_HL, SCHACHT, EROHR, FU, PUE, AUFSATZ, LAS_NHL
    std::array<bool, 9> m_Flags{};
    std::array<int, 3> m_Material{-1, -1, -1}; // S1-S3: material numbers, -1 none
    double m_dWangendicke = 0.0;
    std::array<double, 3> m_Dicke{}; // W1 (unused in the controls), W2, W3
    double m_dRauhigkeit = 0.0;
    double m_dRauhAussen = 0.0;
    int m_nWdwGruppe = -1;
    double m_dWdw = 0.0;
    double m_dTmax = 0.0;
    CString m_strZNr;
    double m_dMaxWinkel = 0.0;
    CString m_strGueltig;
    CString m_strKlNorm;
    std::array<CString, 8> m_Klassi;
    CString m_strKlassi;
    CString m_strCeNr;
    int m_nQForm = -1;
    int m_nQFormSchacht = -1;
    int m_nGoSysNr = 0;

    // --- state
    int m_nMaxHnr = 500;
    long m_nMaxSysNr = 0;
    int m_nHnr = 0;
    long m_nSysNr = 0;
    long m_nRecNo = 0; // the BAUART record the fields came from (0: none)
    int m_bNeu = 0;
    CTabListBox *m_pRows;

private:
    // The dialog's controls, top to bottom, and the rules between them.
    void AddSystemRows(QVBoxLayout *layout);
    void AddWallRows(QVBoxLayout *layout);
    void AddValueRows(QVBoxLayout *layout);
    void AddClassificationRows(QVBoxLayout *layout);
    void AddSizeTable(QVBoxLayout *layout);
    void AddRecordButtons(QVBoxLayout *layout);
    void ConnectControls();
    bool HasKlassi() const;
    void FillManufacturers();
    void FillMaterials();
    void SelectManufacturer(int hnr);

    QComboBox *m_pHersteller;
    std::array<QCheckBox *, 9> m_pFlags{};
    std::array<QComboBox *, 3> m_pMaterial{};
    std::array<QComboBox *, 8> m_pKlassi{};
    QComboBox *m_pGruppe;
    QComboBox *m_pQForm;
    QComboBox *m_pQFormSchacht;
};

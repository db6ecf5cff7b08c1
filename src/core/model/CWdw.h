#pragma once
// The wall of a flue-gas section as up to five layers, and its thermal resistance 1/Λ for
// the heat transmission of EN 13384-1. Each layer has a thickness and either a thermal
// conductivity (its resistance follows from the cylinder formula) or a given resistance;
// both may depend on temperature and thickness through the material's table (MATKENNW).
// Layers are filled from a material (MATERIAL, MATKENNW) or from a construction of a
// manufacturer's system (BAUART); a construction can bring several layers at once.

#include <span>
#include <vector>

#include "model/CVRQBase.h"
#include "model/SCHICHT.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"

struct BauartRecord;

class CWdw : public CVRQBase, public CObject {
    DECLARE_DYNCREATE(CWdw)
public:
    static constexpr int kSchichten = 5;

    // Five empty layers with their value definitions and limits.
    CWdw();
    CWdw(const CWdw &other);
    CWdw &operator=(const CWdw &other);
    ~CWdw() override;

    // --- CVRQBase
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *value) override;
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "WDW"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The thickness of a layer in use and both the conductivity and the resistance of one whose
    // values are entered (the one not entered follows from the other and stands in its field).
    std::vector<CWerte *> OtherNumbers() override;
    // What the page does not take: the thickness of a layer not in use (the wall's thickness
    // counts it; the take-over gives it that of an empty layer), and what a layer in use takes
    // from its material or its construction: its conductivity and resistance when they follow
    // the temperature or the construction's layers, and its material table (the layer's
    // material chosen again gives them anew).
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;

    // --- calculation
    // The thermal resistance m_Wdw of the wall and the layers' λ and R. Dh hydraulic
    // diameter of the flue; D1 diameter at the inner surface of layer 0 (0: Dh); shape of the
    // cross-section (0 round, 1 square, 2 rectangular, 3 oval); T flue-gas temperature (0: no
    // temperature dependence); k coefficient of heat transmission; Tu surrounding
    // temperature; Twi inner wall temperature; f a factor (1 for the ordinary call); the
    // construction kind of the section; temps receives the temperature at the outer surface
    // of each layer. Returns 1. Throws CCalcExeption when a layer gives no finite resistance
    // (a conductivity of 0).
    int CalcThermalResistance(double Dh, double D1, int shape, double T, double k, double Tu, double Twi,
                              double f, int bauart, std::span<CWDouble> temps = {});
    // The layer temperatures for the surface check; boundaries (when given) receives the
    // temperature at the inner surface of each calculation layer and, last, at the outer
    // surface of the wall. Returns whether a layer's values depend on temperature.
    bool CalcLayerTemperatures(double Dh, double T, double Tu, int bauart, double alphaI, double alphaA,
                               std::vector<double> *boundaries = nullptr);

    // Puts back, when it ends, what an evaluation changes on the wall (each layer's thickness,
    // conductivity and resistance, the wall's resistance and thickness), so the wall can be
    // evaluated at another temperature and keep the results it had. Its calculation layers
    // are left as the evaluation filled them: every evaluation fills them again.
    class CKeepResults {
    public:
        explicit CKeepResults(CWdw &wall);
        ~CKeepResults();
        CKeepResults(const CKeepResults &) = delete;
        CKeepResults &operator=(const CKeepResults &) = delete;

    private:
        struct Kept {
            double value;
            short state;
        };
        static Kept Take(const CWDouble &v) { return {v.GetValue(), v.GetState()}; }
        static void Put(CWDouble &v, const Kept &k);
        CWdw &m_wall;
        Kept m_layers[kSchichten][3];
        Kept m_wdw;
        Kept m_dicke;
    };

    // --- filling layers from the tables (0 or the engine's error code; a material or
    // construction that is not found leaves the layer unchanged)
    // Loads the layer's table from MATKENNW.
    int SetMaterialNr(int i, int matnr);
    // Fills the layer from MATERIAL with the given thickness and loads its table.
    int SetLayerValue(int i, int matnr, double thickness);
    // Fills the layer (or, for an air-flue construction, the whole wall) from the BAUART
    // record and returns the roughness values (inner, outer, shaft).
    int SetLayerFromMaterial(int i, long recNo, double *rauh, double *rausen, double *rschacht,
                             int lasMarker);
    bool SetLayerMaterialByName(const CString &name, int i, double *rauh, double *rausen, double *rschacht,
                                int lasMarker);
    int SetLayerMaterialByNr(int sysnr, int i, double *rauh, double *rausen, double *rschacht, int lasMarker);
    // The name of the first layer that stands for a construction the tables do not hold (the
    // calculation could only use the layer's own values for it); empty when there is none.
    CString MissingConstruction() const;

    // The values of a layer at a temperature from its table (air layers by the air-layer
    // formula).
    static void LookupLayerValues(SCHICHT &layer, double theta);
    // A layer's values depend on temperature: its table is in use or it is an air layer.
    static bool IsTempDependent(const SCHICHT &layer);
    // The system numbers of older files.
    static int ConvertSysNr(int sysnr);
    // Reads the limits again at the next construction (after the settings changed, tests).
    static void ResetLimits();

    void CopyFrom(const CWdw &other);
    bool operator==(const CWdw &other) const;
    bool operator!=(const CWdw &other) const { return !(*this == other); }
    void Serialize(CArchive &ar) override;

    SCHICHT m_Schicht[kSchichten];            // from the inside (flue side) outwards
    CTypedObArray<SCHICHT> m_Rechenschichten; // the layers of the last calculation
    CWDouble m_Wdw;                           // thermal resistance 1/Λ, m²·K/W (result)
    CWDouble m_Dicke;                         // total thickness, m (result)
    int m_nLas = 0;                           // built from an air-flue construction

private:
    void DefineValues();
    // The calculation layers from the five layers (constructions expanded).
    void BuildCalculationLayers(int bauart, double Dh);
    // Appends the layers of the construction of user; false when the construction is not in
    // the tables (then the layer counts with its own values).
    bool AppendConstructionLayers(SCHICHT &user, int pos, double Dh, int &used);
    // The next of the calculation layers (used counts them): a copy of from at position pos.
    // fixedForRun: from stays as it is for the whole run (a construction's layer as the run
    // read it), so a layer copied from it before in the run still holds its name and table.
    SCHICHT &NextCalculationLayer(int &used, const SCHICHT &from, int pos, bool fixedForRun = false);
    void BuildWallFromConstruction(const BauartRecord &b);
    void WriteBackCalculationLayers();
    double SumThickness();
    int FindLayer(const CWerte *value, int &which) const;

    // Within a run, the layers built for the same kind of section, diameter and layer kinds as
    // the last time: each calculation layer copied again from the source it was built from
    // (the calculation changes the values; a construction's layers keep their names and
    // tables for the run). False, with nothing changed, when they must be built afresh.
    bool RefreshCalculationLayers(int bauart, double Dh);

    // Per calculation layer: the run and the unchanging layer it was last copied from in full
    // (no run or no such layer: a full copy next time), the layer it was copied from at the
    // last build and the position it stands for.
    struct CalcLayerSource {
        unsigned run = 0;
        const SCHICHT *from = nullptr;
        const SCHICHT *source = nullptr;
        int pos = -1;
    };
    std::vector<CalcLayerSource> m_calcSources;

    // What decides which calculation layers the five layers give, as at the last build: the
    // run (0: built outside a run, never reused), the kind of section, the diameter, and per
    // layer whether it is air, from a construction and which one. The construction layers
    // read for a run do not change in that run.
    struct CalcLayerShape {
        unsigned run = 0;
        int bauart = 0;
        double Dh = 0.0;
        int luft[kSchichten] = {};
        int ausBauart[kSchichten] = {};
        int sysNr[kSchichten] = {};
        int airGapAt = -1;                      // the air gap that ended the layers
        bool fromConstruction[kSchichten] = {}; // thickness = sum of its construction's layers
    };
    CalcLayerShape m_calcShape;
};

// Step 1 of filling a layer: its table from MATKENNW.
int LoadMaterialTable(SCHICHT &layer, int matnr);
// Step 2: the layer from MATERIAL with the thickness, then its table.
int FillLayerFromMaterial(SCHICHT &layer, int matnr, double thickness);

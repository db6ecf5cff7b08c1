#pragma once
// The exhaust-air valves of a pipe section: one or two valves through which a fixed volume
// flow of exhaust air at a given temperature enters the flue of a chimney section in
// multiple occupancy. Every pipe section carries one; the section's calculation calls it
// with its working state when the storey has exhaust-air valves. The valves mix their air
// into that state in place and keep per-case result sets for the listings: valve 1 and
// valve 2, each for the pressure-condition and the temperature-condition block.

#include "components/CNebWerte.h"
#include "model/CVRQBase.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"
#include "values/CWString.h"

#include <vector>

class CAbgasZustand;
class CArchive;
class CAufBauE;

class CAbluftVentil : public CVRQBase {
public:
    // Which of the four per-case arrays.
    enum : int {
        V1_DRUCK = 0, // valve 1, pressure-condition block
        V1_TEMP = 1,  // valve 1, temperature-condition block
        V2_DRUCK = 2, // valve 2, pressure-condition block
        V2_TEMP = 3,  // valve 2, temperature-condition block
        ANZAHL_LISTEN = 4
    };

    CAbluftVentil();
    ~CAbluftVentil() override;
    CAbluftVentil(const CAbluftVentil &) = delete;
    CAbluftVentil &operator=(const CAbluftVentil &) = delete;

    // Mixes the valves' air into the state in place (area: the section's inner area). The
    // case index follows the run rules of the components (-1 starts anew). Throws
    // CCalcExeption when a valve gives no finite numbers (no diameter, no area).
    virtual void Calculate(CAbgasZustand &state, double area, short caseCode, short caseIndex);
    // Mixes one valve into the state and fills its result set.
    void CalcValve(CNebWerte &set, CAbgasZustand &state, double diameter, double zeta, double area);
    // The mixing draught plus the valve loss of the first pressure-condition set of valve 0
    // or 1; 0 without results.
    double GetPressureLoss(int valve) const;

    // Values, flags, diameters and the make-up link; not the results.
    void CopyFrom(const CAbluftVentil &other);
    bool operator==(const CAbluftVentil &other) const;
    bool operator!=(const CAbluftVentil &other) const { return !(*this == other); }
    // The record inside the pipe section's record.
    void Serialize(CArchive &ar);

    // --- CVRQBase
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "ABLVTL"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    // The message of a diameter field whose valve has no diameter.
    CString &GetValueText(CString &out, int controlId) override;

    // --- results
    const CTypedObArray<CNebWerte> &GetWerte(int list) const { return m_Werte[list]; }
    int GetLastCase() const { return m_nLetzterFall; }

    // --- values
    CWDouble m_Volumenstrom; // exhaust-air volume flow V, m³/h
    CWDouble m_Temperatur;   // exhaust-air temperature TA, °C
    CWString m_Typ1;         // type of valve 1
    CWString m_Typ2;         // type of valve 2
    CWDouble m_Zeta1;        // resistance coefficient of valve 1
    CWDouble m_Zeta2;        // resistance coefficient of valve 2
    // m, set by a chosen valve type that names one, else typed on the page; the file keeps
    // them as plain numbers behind the per-case count
    CWDouble m_Durchmesser1;
    CWDouble m_Durchmesser2;
    // valve 1 chosen from the product list (0: type entered freely); the file keeps it, and
    // with it the ζ range the valve is checked against wherever it is checked
    int m_nAusListe1 = 1;
    int m_nAusListe2 = 1;
    int m_nZweitesVentil = 0;       // a second valve is present
    CAufBauE *m_pAufBauE = nullptr; // not owned

    // A valve type of the table SONST (key "ABLV"): its name and its value text
    // ("minimum;maximum", optionally "#diameter").
    struct ValveType {
        CString name;
        CString values;
    };
    // The valve types in the table's order; none without the table.
    static std::vector<ValveType> ReadValveTypes();
    // The ζ range a type's value text gives; false when it gives none.
    static bool ZetaRangeOf(const CString &values, double &minimum, double &maximum);
    // The index of the type a stored name stands for: the type of that name, else the first
    // whose name begins with it; -1 for an empty name or none.
    static int FindValveType(const std::vector<ValveType> &types, const CString &name);
    // The range of a ζ typed freely: anywhere a resistance coefficient can lie.
    static constexpr double kFreeZetaMin = 0.1;
    static constexpr double kFreeZetaMax = 1000.0;

    // The controls of the diameters on the valve page.
    static constexpr unsigned short kCtrlDurchmesser1 = 1225;
    static constexpr unsigned short kCtrlDurchmesser2 = 1226;

private:
    void DefineValues();
    // The check's message of a valve without a diameter.
    static CString NoDiameterMessage(int valve);
    // The check's message of a valve from the list without a type of the list.
    static CString NoTypeMessage(int valve);
    // Gives the ζ of valve 0 or 1 the range it is checked against: the free range while its
    // type is entered freely (or the table holds no types, so the page enters it freely),
    // else the range of its type. False when the valve is from the list and its type is none
    // of the list.
    bool FitZetaLimits(int valve, const std::vector<ValveType> &types);
    // The profile value of the volume flow and the temperature.
    static double ProfileVolumenstrom();
    static double ProfileTemperatur();
    // The make-up of the calculation: the link, else the document's.
    CAufBauE *AufBauE() const;
    // Fits the four arrays to the case index.
    void StartCase(int caseIndex);

    CTypedObArray<CNebWerte> m_Werte[ANZAHL_LISTEN];
    int m_nLetzterFall = -1;
};

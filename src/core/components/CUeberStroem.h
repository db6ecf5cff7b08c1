#pragma once
// The overflow opening at the foot of a multiple-occupancy chimney: combustion air passes
// from the annular gap around the flue through it into the flue, below the lowest
// occupancy. For each case it finds the air mass flow at which the negative pressure at the
// opening equals the resistance of the opening plus that of the annular gap, one secant
// step per pressure check. The bottom chimney section owns it and hands it its calls; it is
// no link of the component chain.

#include <vector>

#include "model/CModul.h"
#include "model/CVRQBase.h"
#include "platform/mfc/CArray.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"

// The values of one case of the opening.
class CWerteUeberStroem : public CObject {
    DECLARE_SERIAL(CWerteUeberStroem)
public:
    CWerteUeberStroem();
    ~CWerteUeberStroem() override = default;
    CWerteUeberStroem(const CWerteUeberStroem &) = delete;
    CWerteUeberStroem &operator=(const CWerteUeberStroem &) = delete;

    void CopyFrom(const CWerteUeberStroem &other);
    void Serialize(CArchive &ar) override;

    CWDouble m_RhoR;    // mean density in the annular gap, kg/m³
    CWDouble m_RhoO;    // density at the opening, kg/m³
    CWDouble m_M;       // combustion-air mass flow through the opening (the iterated value), kg/s
    CWDouble m_PU;      // negative pressure at the opening, Pa
    CWDouble m_DpO;     // resistance pressure of the opening, Pa
    CWDouble m_DpR;     // resistance pressure of the annular gap, Pa
    CWDouble m_TL;      // combustion-air temperature, °C
    int m_nAufrufe = 0; // pressure checks of this set
};

class CUeberStroem : public CModul, public CVRQBase {
    DECLARE_DYNCREATE(CUeberStroem)
public:
    static constexpr double kPi = 3.141592654;
    // The only trial step of the iteration, kg/s.
    static constexpr double kProbeSchritt = 0.00001;

    CUeberStroem();
    ~CUeberStroem() override;

    CUeberStroem &CopyFrom(const CUeberStroem &other);
    bool operator==(const CUeberStroem &other) const;
    bool operator!=(const CUeberStroem &other) const { return !(*this == other); }

    // The flow area of the cross-section (π as 3.141592654).
    double CalcArea() const;
    // A new estimate from the set of case k: the mass flow that the pressure difference at
    // the opening drives, divided by n; halved when there is no positive difference (or no
    // resistance to divide by).
    void UpdateMassFlow(int n, int k);
    // The index of the smallest absolute residual of the history (the first on ties); its
    // iterate becomes the estimate. -1 and no change with an empty history. clear empties
    // both histories afterwards.
    int TakeBestIterate(bool clear);
    // The mass flow of the current case (list 1, else list 2), also kept as the estimate;
    // the estimate when there is no current set.
    double GetMassFlow();

    CWerteUeberStroem &GetSet(int list, int k);
    int GetSetCount() const { return m_Liste1.GetSize(); }
    double GetEstimate() const { return m_dSchaetzung; }
    void SetEstimate(double m) { m_dSchaetzung = m; }
    const std::vector<double> &GetResidualHistory() const { return m_Residuen; }
    void AddHistory(double residual, double iterate) {
        m_Residuen.push_back(residual);
        m_Iterierte.push_back(iterate);
    }

    // --- CModul
    void Serialize(CArchive &ar) override;
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override;
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag) override;
    int GetInputStatus() override { return 0; }
    int GetVariantCode() override { return -1; }
    CString &GetBezeichnung(CString &text) override {
        text.Empty();
        return text;
    }
    void DeleteLastCase() override;
    int DeleteCase(int runIndex) override;
    void PrintFields(int &counter, int spare, CAusgabeListe &lines) override;
    void AddInternaLines(int firstRun, int endRun, int &counter, CAusgabeListe &lines) override;

    // --- CVRQBase
    void SetProposal(CWerte *value) override;
    void SavePresets() override;
    void OnUnitChanged(CWerte *value) override;
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "UeberStroem"; }
    // Clear width 1, clear width 2 for a rectangle or oval, and ζ. A ζ of 0 is refused
    // whatever the limits say: the estimate of the flow divides by it.
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;

    CWShort m_QForm;  // 0 round, 1 square, 2 rectangular, 3 oval
    CWDouble m_Lw1;   // diameter, side or first clear width, m
    CWDouble m_Lw2;   // second clear width, m
    CWDouble m_A;     // flow area, m²
    CWDouble m_Zeta;  // resistance coefficient of the opening
    CWDouble m_SE;    // flow safety coefficient (kept, not used by the balance)
    int m_nLauf = -1; // current case index

private:
    CWerteUeberStroem &CurrentSet(int list, int k);

    double m_dSchaetzung = 0.0001; // estimate of the mass flow, kg/s
    CTypedObArray<CWerteUeberStroem> m_Liste1;
    CTypedObArray<CWerteUeberStroem> m_Liste2;
    CAbgasZustand m_Out;
    unsigned char m_bErsterSchritt = 0;
    double m_dMAlt = 0.0;
    double m_dRAlt = 0.0;
    double m_dProbe = kProbeSchritt;
    std::vector<double> m_Residuen;
    std::vector<double> m_Iterierte;
};

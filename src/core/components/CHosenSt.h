#pragma once
// The Y-piece of an installation: the fitting where two connecting pipes meet. It halves the
// flue-gas mass flow it hands on, gives the outgoing state its own flow area and the
// equivalent round diameter of that area, and, when half of the incoming flow area is
// smaller than its own area, adds the pressure loss of a sharp widening. It keeps one result
// record per calculation run for the sketch information.

#include "components/CHosenErgebnis.h"
#include "model/CModul.h"
#include "model/CVRQBase.h"
#include "platform/mfc/CArray.h"
#include "values/CWDouble.h"

class CAufBauE;

class CHosenSt : public CModul, public CVRQBase {
    DECLARE_SERIAL(CHosenSt)
public:
    CHosenSt() = default;
    ~CHosenSt() override = default;

    // --- component
    void Serialize(CArchive &ar) override;
    // in must be given. Throws CCalcExeption when the widening gives no finite numbers
    // (an incoming area of 0).
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override;
    void SetNeighbourArea(double area) override { m_A2.SetValue(area); }
    // The components below see no area of their own neighbour.
    double GetArea() override { return -1.0; }
    int GetInputStatus() override { return GetOwnerStatus(); }
    void DeleteLastCase() override;
    int DeleteCase(int runIndex) override;

    // --- value owner
    void SetProposal(CWerte *) override {}
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return CString(); }
    int CheckLimits(CString *messages, CIdList *) override;
    // The sketch information of a run: mass flow, temperatures, pressure, diameter and the
    // widening loss. The cookie counts the lines of the caller (0 at the first call).
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    // The four values, the make-up link, the last run and a deep copy of the records.
    void CopyFrom(const CHosenSt &other);

    void SetAufBauE(CAufBauE *aufbau) { m_pAufBauE = aufbau; }
    int GetLastRun() const { return m_nLetzterLauf; }
    const CAbgasZustand &GetAbgas() const { return m_Abgas; }
    const CTypedObArray<CHosenErgebnis> &GetErgebnisse() const { return m_Ergebnisse; }

    CWDouble m_A1;   // incoming flow area, m²
    CWDouble m_A2;   // own flow area, m²
    CWDouble m_Dhw;  // equivalent diameter, m
    CWDouble m_Zeta; // coefficient of the widening

private:
    CAufBauE *AufBauE() const;

    CAufBauE *m_pAufBauE = nullptr; // not owned
    CAbgasZustand m_Abgas;          // outgoing state
    int m_nLetzterLauf = -1;
    CTypedObArray<CHosenErgebnis> m_Ergebnisse;
};

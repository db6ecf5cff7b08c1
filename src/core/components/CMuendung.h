#pragma once
// The outlet (mouth) of the chimney: the design of the outlet and, for air-flue systems, of
// the combustion-air inlet with their zeta values, and the position of the outlet at the
// building and among obstacles. From the position it derives the wind pressure that the
// chimney head must overcome, and an advice text on raising or shortening the chimney.
// The chimney head owns one as a member and reads the stored wind pressure; the outlet
// page edits a copy. It is no component of the chain.

#include "model/CAusgabeZeile.h"
#include "model/CVRQBase.h"
#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/CWString.h"

class CMuendung : public CObject, public CVRQBase {
    DECLARE_SERIAL(CMuendung)
public:
    CMuendung();
    ~CMuendung() override;
    CMuendung(const CMuendung &) = delete;
    CMuendung &operator=(const CMuendung &) = delete;

    // The wind pressure (Pa) from the position; stores it and writes the advice text.
    double CalcWinddruck();
    // Horizontal and elevation angle from L, s1, s2 and the obstacle's height.
    void CalcAngles();
    // The number in the last two characters of the inlet design text; -1 when it is empty.
    int GetLuftCode() const;
    // The values of a new outlet with the design "Offene Mündung".
    void ResetToOpenOutlet();
    // Every member but the value-owner status and the advice text.
    void CopyFrom(const CMuendung &other);
    bool operator==(const CMuendung &other) const;
    bool operator!=(const CMuendung &other) const { return !(*this == other); }
    bool IsEqual(const CMuendung &other) const { return *this == other; }
    bool IsDifferent(const CMuendung &other) const { return !(*this == other); }
    void AddOutputLines(CAusgabeListe &lines, int &counter);
    void Serialize(CArchive &ar) override;
    int GetInputStatus() const { return GetOwnerStatus(); }

    // --- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override;
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "MUENDUNG"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    // The position at the roof and, with obstacles, their values; nothing for a design
    // without wind pressure.
    std::vector<CWerte *> RangeCheckedValues() override;
    // The outlet's coefficients (the air entry's where the page shows it, with an air supply),
    // the position at the roof unless the design has no wind pressure, and with obstacles
    // their distances: the page takes them, the calculation and the printout read them as
    // they stand.
    std::vector<CWerte *> OtherNumbers() override;
    // What the calculation or the printout reads and the page does not take: the wind pressure
    // and the angles to obstacles (they follow the position: the take-over works them out), the
    // air entry's coefficient without an air supply and the position at the roof of a design
    // without wind pressure (the take-over gives them the values of a new outlet).
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;

    double GetWinddruck() const { return m_Winddruck.GetValue(); }
    const CString &GetHinweis() const { return m_Hinweis; }

    CWString m_Gestaltung;    // design text of the outlet
    CWShort m_GestaltungCode; // design code (from the design's preset)
    CWString m_EintrittLuft;  // design text of the combustion-air inlet
    int m_bVergittert = 0;    // grilled inlet
    int m_bOhneWinddruck = 0; // design without wind pressure
    CWDouble m_ZetaAustritt;  // zeta of the exit
    CWDouble m_ZetaEintritt;  // zeta of the entry
    CWDouble m_a;             // horizontal distance to the roof surface, m
    CWDouble m_h;             // vertical distance to the ridge (negative below), m
    CWDouble m_Alpha;         // roof pitch, °
    CWShort m_LageZuluft;     // combustion-air supply: 0 same side, 1 opposite side
    CWShort m_Region;         // 0 inland, 1 coast
    CWShort m_Hindernis;      // 0 no obstacles, 1 buildings, mountains, trees
    CWDouble m_L;             // distance to the obstacle, m
    CWDouble m_WinkelH;       // horizontal angle, °
    CWDouble m_WinkelV;       // elevation angle, °
    CWDouble m_Winddruck;     // wind pressure, Pa
    CWDouble m_s1;            // length s1, m
    CWDouble m_s2;            // length s2, m
    CWDouble m_hHindernis;    // height h of the obstacle, m
    double m_dZetaEintrittVorschlag = 0.0;
    double m_dZetaAustrittVorschlag = 0.0;

private:
    void DefineValues();
    CString m_Hinweis; // advice text
};

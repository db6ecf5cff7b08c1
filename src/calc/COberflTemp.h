#pragma once
// The surface-temperature check of one section of the flue-gas system: the temperature a
// building wall reaches where it adjoins the section. Heat flows from the flue gas through
// the section's wall (layer 1), an insulation (layers 2 and 3) and the building wall (layers
// 4 and 5) into the room; the result is the temperature between insulation and wall.

#include <memory>

#include "model/CWdw.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CArchive;
class CRohr;

class COberflTemp : public CObject {
public:
    COberflTemp();
    ~COberflTemp() override;
    COberflTemp(const COberflTemp &) = delete;
    COberflTemp &operator=(const COberflTemp &) = delete;

    // The surface temperature from the entry temperature of the section; nothing without a
    // section copy.
    void Calculate();
    // Ts = Tu + (te - Tu)(R45 + 1/αa) / (1/αi + R1 + R23 + R45 + 1/αa), in whole degrees
    // (halves away from zero).
    static double SurfaceTemperature(double te, double tu, double alphaI, double alphaA, double r1,
                                     double r23, double r45);

    // Every stored member, a new section copy of the source's class, the wall.
    void CopyFrom(const COberflTemp &other);
    // Stored members, texts and wall; the section copy and the case index take no part.
    bool operator==(const COberflTemp &other) const;
    bool operator!=(const COberflTemp &other) const { return !(*this == other); }
    void Serialize(CArchive &ar) override;

    // Takes a copy of the section (connecting piece or chimney section) to check.
    void SetSection(const CRohr &section, int caseIndex);
    CRohr *GetSection() const { return m_pRohr.get(); }

    double m_dAlphaA = 0.0; // outer heat-transfer coefficient, W/(m²K)
    double m_dAlphaI = 0.0; // inner heat-transfer coefficient, W/(m²K)
    double m_dR1 = 0.0;     // layer 1, m²K/W
    double m_dR23 = 0.0;    // layers 2 and 3
    double m_dR45 = 0.0;    // layers 4 and 5
    double m_dTu = 0.0;     // ambient air temperature, °C
    double m_dTe = 0.0;     // entry temperature of the section, °C
    double m_dTs = 0.0;     // surface temperature, whole degrees
    int m_nArt = 0;         // 1 chimney section, 0 connecting piece
    int m_nId2 = 0;         // second position number
    int m_nId1 = 0;         // first position number
    double m_dDh = 0.0;     // inner hydraulic diameter, m
    double m_dDha = 0.0;    // outer hydraulic diameter, m
    int m_nQForm = 0;       // 0 round, 1 square, 2 rectangular, 3 oval
    double m_dWert1 = 0.0;  // two values of the calculation record, kept for the report
    double m_dWert2 = 0.0;
    CString m_strName;
    CString m_strBemerkung;
    CWdw m_Wand;
    int m_nFall = 0; // index of the section's calculation record (not stored)

private:
    std::unique_ptr<CRohr> m_pRohr; // not stored
};

#pragma once
// The stored part of the surface-temperature check of one section: the inputs and the
// result that the project file keeps, with the wall layers. The evaluation and its page
// build on these members.

#include "model/CWdw.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CArchive;

class COberflTemp : public CObject {
public:
    COberflTemp() = default;
    ~COberflTemp() override = default;
    COberflTemp(const COberflTemp &) = delete;
    COberflTemp &operator=(const COberflTemp &) = delete;

    // The record in the project file; it has no version gates of its own.
    void Serialize(CArchive &ar) override;
    void CopyFrom(const COberflTemp &other);
    bool operator==(const COberflTemp &other) const;
    bool operator!=(const COberflTemp &other) const { return !(*this == other); }

    double m_dAlphaA = 0.0; // outer heat-transfer coefficient, W/(m²K)
    double m_dAlphaI = 0.0; // inner heat-transfer coefficient, W/(m²K)
    double m_dR1 = 0.0;     // resistance of layer 1, m²K/W
    double m_dR23 = 0.0;    // resistance of layers 2 and 3
    double m_dR45 = 0.0;    // resistance of layers 4 and 5
    double m_dTu = 0.0;     // ambient air temperature, °C
    double m_dTe = 0.0;     // flue-gas temperature at the section's entry, °C
    double m_dTo = 0.0;     // surface temperature (the result), °C
    int m_nArt = 0;         // 1 chimney section, 0 connecting piece
    int m_nId2 = 0;         // the section's second position number
    int m_nId1 = 0;         // the section's first position number
    double m_dDi = 0.0;     // inner (hydraulic) diameter, m
    double m_dDa = 0.0;     // outer hydraulic diameter, m
    int m_nForm = 0;        // inner shape code
    double m_dWert1 = 0.0;  // two values of the section's calculation record
    double m_dWert2 = 0.0;
    CString m_strName;      // the section's designation
    CString m_strBemerkung; // the user's remark for the report
    CWdw m_Wdw;             // five layers
};

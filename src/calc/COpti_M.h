#pragma once
// The measures of multiple occupancy: five general measures of the pressure condition, four
// per heat generator (one matrix cell per occupancy and appliance), five of the temperature
// condition and three of the minimum velocity. States as in COpti: -1 not offered, 0 offered,
// 1 chosen. The twelve single-occupancy flags of the base are not used.

#include "calc/COpti.h"
#include "calc/COptiMEvaluation.h"

class COpti_M : public COpti {
public:
    static constexpr int kAllgemein = 5, kMatrizen = 4, kTemperatur = 5, kGeschwindigkeit = 3;

    // The matrices at the configured size (the make-up's default dimensions), all -1.
    COpti_M();
    // Every cell of the four matrices and all thirteen flags to -1.
    void ResetFlags();
    // The flags, the cells and the document pointer.
    void CopyFrom(const COpti_M &other);
    bool operator==(const COpti_M &other) const;
    bool operator!=(const COpti_M &other) const { return !(*this == other); }

    void Evaluate(COrvalinDoc &doc) override;
    // The decision on values gathered from a result and its project.
    void Evaluate(const COptiMInput &in);
    void Apply() override;

    // A cell of matrix k (0..3) at the 0-based occupancy and appliance; null outside.
    int *Zelle(int k, int belegung, int geraet);

    int m_Allgemein[kAllgemein];
    COptiMatrix m_Matrix[kMatrizen];
    int m_Temperatur[kTemperatur];
    int m_Geschwindigkeit[kGeschwindigkeit];
};

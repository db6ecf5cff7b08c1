#pragma once
// The part-load characteristic curves of one heat generator in multiple occupancy: four
// curve sets (0 idle, 1 full load, 2 part load, 3 setting value), each with two flue-gas
// temperature curves (with and without thermal steady state) and one draught curve over the
// mass-flow ratio x = m / m_ref. A set's coefficients are either entered freely (type -1)
// or computed from a curve type and its reference values.

#include "model/CVRQBase.h"
#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"

class CArchive;

// Kinds of curve for Evaluate, ResetReference and SetReferenceValue (low 16 bits).
enum : int {
    KL_DRUCK_VL = 0,            // draught, full load
    KL_DRUCK_TL = 1,            // draught, part load
    KL_DRUCK_EW = 2,            // draught, setting value
    KL_TEMP_VL = 3,             // temperature, full load
    KL_TEMP_TL = 4,             // temperature, part load
    KL_TEMP_EW = 5,             // temperature, setting value
    KL_TEMP_LUFT = 6,           // reference only: the idle air temperature r2 of all sets
    KL_TEMP_AUS = 7,            // temperature, idle
    KL_DRUCK_AUS = 8,           // draught, idle
    KL_MIT_BEHARRUNG = 1 << 16, // high bits of a temperature kind: the curve with steady state
};

// One curve set.
class CWRZKennlinieFaktoren : public CObject {
    DECLARE_SERIAL(CWRZKennlinieFaktoren)
public:
    static constexpr int kAnzahlWerte = 11;

    CWRZKennlinieFaktoren();
    ~CWRZKennlinieFaktoren() override;
    CWRZKennlinieFaktoren(const CWRZKennlinieFaktoren &) = delete;
    CWRZKennlinieFaktoren &operator=(const CWRZKennlinieFaktoren &) = delete;

    // 11 values, r0-r4, p0-p4, type, in-operation flag.
    void Serialize(CArchive &ar) override;
    void CopyFrom(const CWRZKennlinieFaktoren &other);
    bool operator==(const CWRZKennlinieFaktoren &other) const;
    bool operator!=(const CWRZKennlinieFaktoren &other) const { return !(*this == other); }

    // The value definitions of the set (0-3): control ids, prompt, limits.
    void DefineValues(int set);
    // Stores the curve type and the in-operation flag; unless the type is -1 the presets
    // of the type are written, copied into the reference values and the coefficients
    // recomputed.
    void ApplyType(int type, int inBetrieb);
    // The coefficients from the reference values (nothing for type -1 and unknown types).
    void Recalculate();
    // Presets and reference values of a damaged or hand-made file that are no number, set anew:
    // a preset is its type's, a reference value starts from its preset (the coefficients follow);
    // with coefficients entered freely, where nothing reads them, they take a new set's 0.
    void RenewStoredNumbers();
    // Temperature curve at x (steady state: c0-c2, else c3-c5), rounded to 0.1.
    double EvalTemperatur(double x, bool mitBeharrung) const;
    // Draught curve at x, rounded to 0.01.
    double EvalDruck(double x) const;
    // Stores a reference value by kind (0-2 r0, 3-5 r1, 6 r2) and recomputes.
    void SetReference(int kind, double value);
    // Reset of a reference value to its preset (see the curves' ResetReference).
    double ResetReference(int kind);

    CWDouble &Wert(int i) { return *m_Werte[i]; }
    const CWDouble &Wert(int i) const { return *m_Werte[i]; }

    CWDouble m_c0, m_c1, m_c2;              // temperature with steady state: c0 + c1 x^c2
    CWDouble m_c3, m_c4, m_c5;              // temperature without steady state: c3 + c4 x^c5
    CWDouble m_c6, m_c7, m_c8, m_c9, m_c10; // draught: c6 + c7 x + c8 x² + c9 x³ + c10 x⁴
    int m_nReserve = 0;
    double m_r[5] = {};   // reference values r0-r4
    double m_p[5] = {};   // presets p0-p4
    int m_nTyp = -1;      // curve type 0-3, -1 entered freely
    int m_nInBetrieb = 1; // 0 for the idle set

private:
    CWDouble *m_Werte[kAnzahlWerte];
};

class CWRZKennlinie : public CVRQBase {
public:
    static constexpr int kAnzahlSaetze = 4;

    CWRZKennlinie();
    ~CWRZKennlinie() override;
    CWRZKennlinie(const CWRZKennlinie &) = delete;
    CWRZKennlinie &operator=(const CWRZKennlinie &) = delete;

    // --- value owner
    void SetProposal(CWerte *) override {}
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    // The curve type has no value object of its own: the page reports its change with a
    // null item, which applies the type's presets (ApplyTypePresets) and gives 1. Any
    // coefficient value: 0.
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "WRZKennlinie"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    // The coefficients of every set.
    std::vector<CWerte *> RangeCheckedValues() override;

    void Serialize(CArchive &ar);
    void CopyFrom(const CWRZKennlinie &other);
    bool operator==(const CWRZKennlinie &other) const;
    bool operator!=(const CWRZKennlinie &other) const { return !(*this == other); }

    // Stores the curve type in every set and applies the presets of the type.
    void ApplyTypePresets();
    // Every set's presets and reference values that are no number, set anew (see the set's).
    void RenewStoredNumbers();
    // One curve at x = b / a (kinds above); 0 for unknown kinds.
    double Evaluate(int kind, double a, double b) const;
    // Resets reference values to their presets; returns the preset (see the source).
    double ResetReference(int kind);
    // Stores a reference value in the sets it belongs to and recomputes.
    void SetReferenceValue(int kind, double value);
    // The range-message id of all 44 coefficient values.
    void SetRangeMessageId(unsigned short id);

    CWRZKennlinieFaktoren &GetSatz(int i) { return m_Saetze[i]; }
    const CWRZKennlinieFaktoren &GetSatz(int i) const { return m_Saetze[i]; }
    int GetTyp() const { return m_nTyp; }
    void SetTyp(int type) { m_nTyp = type; }
    int GetSchluessel() const { return m_nSchluessel; }
    void SetSchluessel(int key) { m_nSchluessel = key; }

private:
    CWRZKennlinieFaktoren m_Saetze[kAnzahlSaetze];
    int m_nSchluessel = 0; // appliance kind << 16 | fuel number
    int m_nTyp = -1;
};

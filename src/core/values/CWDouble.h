#pragma once
// A number value: held in its stored unit, shown and typed in its shown unit.

#include "values/CWerte.h"

class CWDouble : public CWerte {
    DECLARE_DYNAMIC(CWDouble)
public:
    CWDouble();
    CWDouble(const CWDouble &other);
    CWDouble &operator=(const CWDouble &other);

    double GetValue() const { return m_dValue; }
    void SetValue(double v) { m_dValue = v; }
    // The number last shown or typed, in the shown unit.
    double GetDisplayValue() const { return m_dDisplay; }

    // The value printed with the format of its unit, trailing zeros removed, with the user's
    // decimal separator and a "*" when the program set it; "*" alone for a result while the
    // results are outdated. Refreshes the display value.
    CString GetText(bool raw = false) const override;
    // Reads a typed number (user's decimal separator) in the shown unit; a number different
    // from the one shown marks the results outdated. A text that gives no finite number reads
    // as 0.
    void SetText(const CString &text) override;
    CString CheckRange(CIdList *ids = nullptr, int *flag = nullptr) override;
    bool IsOutOfRange() const override;
    std::unique_ptr<CWerte> Clone() const override;
    void Assign(const CWerte &other) override;
    void CopyFrom(const CWDouble &other);
    // Makes the value object what a new one is (value 0, attributes as at construction), in
    // the memory it has: cheaper than destroying and constructing it. undoSize: GetUndoSize(),
    // read once by a caller that resets many.
    void ResetAsNew() { ResetAsNew(GetUndoSize()); }
    void ResetAsNew(int undoSize) {
        CWerte::ResetAsNew(undoSize);
        m_dValue = 0.0;
        m_dDisplay = 0.0;
    }
    // value (double), state, shown unit, enabled
    void Serialize(CArchive &ar) override;

    // Listing texts: four decimal places wide, trailing zeros as blanks; empty for an exact 0
    // when emptyIfZero is set. GetTrimmedText starts from the shown text, GetTrimmedValueText
    // from the stored value.
    CString GetTrimmedText(bool emptyIfZero) const;
    CString GetTrimmedValueText(bool emptyIfZero) const;

    // The decimals a value of the unit is shown with (6 for units without a format of their own).
    static int DecimalsForUnit(unsigned short unit);

private:
    double m_dValue = 0.0;
    mutable double m_dDisplay = 0.0;
};

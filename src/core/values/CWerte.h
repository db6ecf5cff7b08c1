#pragma once
// The value object behind an input field: the value with its control ids, prompt, allowed
// function keys, accepted characters, stored and shown unit, limits and range message,
// state, enabled flag and input history. CWDouble, CWShort and CWString hold the value.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include "values/CUndoBuffer.h"

// The control ids of the fields whose range check failed, in the order of the checks.
using CIdList = std::vector<int>;

// Function keys and field-menu entries a field allows (action bits).
enum : unsigned short {
    WA_VORSCHLAG = 0x01, // F3 proposal: the owner computes a value
    WA_VORGABE = 0x02,   // F2 presetting: the owner saves its presets
    WA_EINHEIT = 0x04,   // F5 unit choice
    WA_HILFE = 0x08,     // F1 help for the field
    WA_EINGABE = 0x10,   // F6 the field's input dialog
    WA_AUSWAHL = 0x20,   // F4 selection dialog
};

// Characters the attached edit accepts (input kinds).
enum : unsigned short {
    WE_GANZZAHL = 1,      // digits and "-"
    WE_ZIFFERN = 2,       // digits
    WE_ZAHL = 4,          // digits, ".", the decimal separator and "-"
    WE_POSITIV = 8,       // digits, "." and the decimal separator
    WE_BELIEBIG = 0xFFFF, // any character
};

// Value states.
enum : short {
    WS_EINGABE = 0,  // entered or accepted by the user
    WS_PROGRAMM = 2, // set by the program (any state but 0 and 3 means this)
    WS_ERGEBNIS = 3, // a calculated result: never range-checked, "*" while results are outdated
};

class CWerte : public CObject {
    DECLARE_DYNAMIC(CWerte)
public:
    ~CWerte() override;
    CWerte(const CWerte &) = delete;
    CWerte &operator=(const CWerte &) = delete;

    // All attributes in one call (ten 16-bit values, the limits and the flags). The value,
    // the enabled flag and the history stay as they are.
    void DefineValue(unsigned short controlId, unsigned short helpId, unsigned short statusTextId,
                     unsigned short actionBits, unsigned short inputKind, unsigned short shownUnit,
                     unsigned short storedUnit, unsigned short unitLabelId, short state,
                     unsigned short rangeMessageId, double minimum, double maximum, int flags);

    // The text shown in the field (raw: in the stored unit, without conversion).
    virtual CString GetText(bool raw = false) const = 0;
    // Takes the text the user typed.
    virtual void SetText(const CString &text) = 0;
    // The range message; empty when the value is inside its limits. When a message results,
    // the control id is appended to ids and *flag set to 1 (each when given).
    virtual CString CheckRange(CIdList *ids = nullptr, int *flag = nullptr) = 0;
    // A copy of the value object (attributes, history, value; not the modified flag).
    virtual std::unique_ptr<CWerte> Clone() const = 0;
    // CopyFrom through the base: other must be of the same kind (else nothing happens).
    virtual void Assign(const CWerte &other) = 0;

    // Takes a typed text like SetText, but refuses a value outside the limits under the
    // current limits mode: then the previous value, display value and history stay, the
    // range message (if the field has one) goes to *message, and the result is false.
    bool SetTextChecked(const CString &text, CString *message = nullptr, CIdList *ids = nullptr);
    // True when the value lies outside its limits under the current limits mode (the limits
    // compared at six decimals), whether or not the field has a range message.
    virtual bool IsOutOfRange() const { return false; }

    // The name of the shown unit.
    CString GetUnitText() const;
    // The message of a field whose value is no number (a damaged or hand-made file): the
    // field named as its range message names it, with no limits to give.
    CString NoNumberMessage() const;
    // The same message for a value named by its owner.
    static CString NoNumberMessage(const CString &name);

    // The prompt of the field: its status text (or "F1 = Hilfe"), with the note that the
    // program set the value when the state is not 0.
    CString GetPromptText() const;
    // Whether the attached edit accepts a typed character (Backspace always).
    bool AcceptsChar(char32_t ch) const;
    static bool AcceptsChar(unsigned short inputKind, char32_t ch);
    // Whether function key F1..F8 is offered for the field.
    bool AllowsFunctionKey(int n) const;

    // --- input history
    bool HasHistory() const;
    void PushHistory(const CString &text);
    // Alt+Backspace: the entry at the history index, moving it towards the oldest; beeps and
    // returns false when there is nothing to step back to.
    bool GetPreviousInput(CString &out);
    // The history dialog: with restart from the newest entry, each call the next older one;
    // false (and empty) past the oldest. One browse position serves all value objects.
    bool BrowseHistory(CString &out, bool restart);
    // Number of history entries of every value object (settings Global/UndoSize, read once
    // per run by the first value object constructed; capped).
    static int GetUndoSize();
    // Reads UndoSize again at the next construction (after the settings changed, and tests).
    static void ResetUndoSize();
    static constexpr int kMaxUndoSize = 100;
    const CString &GetHistoryEntry(int i) const;
    int GetHistoryIndex() const { return m_nHistoryIndex; }

    // --- attributes
    unsigned short GetControlId() const { return m_nCtrlId; }
    // Another field edits the value (two values that share one edit).
    void SetControlId(unsigned short id) { m_nCtrlId = id; }
    unsigned short GetHelpId() const { return m_nHelpId; }
    unsigned short GetStatusTextId() const { return m_nStatusTextId; }
    // Pages whose fields mean different things by the installation re-word a field's prompt.
    void SetStatusTextId(unsigned short id) { m_nStatusTextId = id; }
    unsigned short GetActionBits() const { return m_nActions; }
    void SetActionBits(unsigned short bits) { m_nActions = bits; }
    unsigned short GetInputKind() const { return m_nInputKind; }
    short GetState() const { return m_nState; }
    void SetState(short state) { m_nState = state; }
    unsigned short GetUnitLabelId() const { return m_nUnitLabelId; }
    unsigned short GetShownUnit() const { return m_nShownUnit; }
    void SetShownUnit(unsigned short unit) { m_nShownUnit = unit; }
    unsigned short GetStoredUnit() const { return m_nStoredUnit; }
    unsigned short GetRangeMessageId() const { return m_nRangeMsgId; }
    void SetRangeMessageId(unsigned short id) { m_nRangeMsgId = id; }
    double GetMin() const { return m_dMin; }
    double GetMax() const { return m_dMax; }
    void SetMin(double v) { m_dMin = v; }
    void SetMax(double v) { m_dMax = v; }
    void SetLimits(double minimum, double maximum) {
        m_dMin = minimum;
        m_dMax = maximum;
    }
    int GetFlags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled ? 1 : 0; }
    bool IsModified() const { return m_bModified != 0; }
    void SetModified(bool modified = true) { m_bModified = modified ? 1 : 0; }

    // A number as the range check compares it: printed with six decimals and read back.
    static double SixDecimals(double x);

protected:
    CWerte();
    // Makes the common part what a new value object has (attributes, limits, flags, a history
    // of undoSize empty entries, undoSize being GetUndoSize()), in the memory it has: a history
    // whose entries are all empty and of that size stays as it is.
    void ResetAsNew(int undoSize) {
        m_nCtrlId = 0;
        m_nHelpId = 0;
        m_nStatusTextId = 0;
        m_nActions = 0;
        m_nInputKind = 0;
        m_nState = 0;
        m_nUnitLabelId = 0;
        m_nShownUnit = 0;
        m_nStoredUnit = 0;
        m_nRangeMsgId = 0;
        m_dMin = 0.0;
        m_dMax = 0.0;
        m_bEnabled = 1;
        m_bModified = 0;
        m_nFlags = 0;
        m_nHistoryIndex = -1;
        if (undoSize != 0 || m_History.GetSize() != 0)
            ResetHistoryAsNew(undoSize);
    }
    void ResetHistoryAsNew(int undoSize);
    // Assignment of the common part (CopyFrom of the kinds): the ten 16-bit attributes, the
    // limits, flags, enabled flag, history index and history texts; not the modified flag.
    void CopyFrom(const CWerte &other);
    // Step 1 of every SetText: a modified field saves its current text in the history.
    void SaveTextBeforeInput();
    // The common tail of the file record: state, shown unit, enabled flag.
    void StoreTail(CArchive &ar) const;
    // The value's bytes (little-endian, up to 8) and the tail in one write: a project holds
    // thousands of values, and the archive's file is called once per write.
    void StoreValueAndTail(CArchive &ar, uint64_t valueBits, size_t valueBytes) const;
    struct Tail {
        int16_t state = 0;
        uint16_t shownUnit = 0;
        int32_t enabled = 1;
    };
    static Tail LoadTail(CArchive &ar);
    // checkUnit: a shown unit that cannot be converted to the stored unit (a damaged file)
    // keeps the unit the owner defined.
    void ApplyTail(const Tail &tail, bool checkUnit);
    // Whether the limits are checked at all (limits mode, state, limits and flags).
    bool LimitsApply() const;
    // Whether the value has limits at all (a result has none): the limits mode of the settings
    // may switch their check off, but a value that is not a finite number is out of any range.
    bool HasLimits() const;
    // The widening factor of the limits mode.
    static double LimitsFactor();
    // The range message text: the format of the message id filled with the limits, a blank
    // and the name of the shown unit.
    CString FormatRangeMessage(double minimum) const;
    CString FormatRangeMessage(double minimum, double maximum) const;
    void ReportRange(CIdList *ids, int *flag) const;

    unsigned short m_nCtrlId = 0;
    unsigned short m_nHelpId = 0;
    unsigned short m_nStatusTextId = 0;
    unsigned short m_nActions = 0;
    unsigned short m_nInputKind = 0;
    short m_nState = 0;
    unsigned short m_nUnitLabelId = 0;
    unsigned short m_nShownUnit = 0;
    unsigned short m_nStoredUnit = 0;
    unsigned short m_nRangeMsgId = 0;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    int m_bEnabled = 1;
    int m_bModified = 0;
    int m_nFlags = 0;
    CTypedObArray<CUndoBuffer> m_History;
    int m_nHistoryIndex = -1;
};

#pragma once
// The interface of every object that owns value objects and is edited on input pages:
// proposals, presets, unit changes, edits, the settings section, the limit check of all its
// values, and the per-field unit memory in the settings file.

#include <initializer_list>
#include <vector>

#include "platform/mfc/CString.h"
#include "values/CWerte.h"

// Value-owner status.
enum : int {
    VRQ_UNGEPRUEFT = 0, // not checked
    VRQ_OK = 1,         // checked without errors
    VRQ_FEHLER = 2,     // checked with errors
};

// The id an owner reports for a fault of a part that it holds and that is edited on a page of
// its own (fittings, exhaust-air valves, duct, overflow opening): no control carries it, so the
// owner's pages mark none of their own controls for it, and the check of the pages goes on
// to the part's page, which marks the field at fault.
constexpr int kFieldOnPartPage = -1;

class CArchive;

class CVRQBase {
public:
    CVRQBase() = default;
    CVRQBase(const CVRQBase &) = default;
    CVRQBase &operator=(const CVRQBase &) = default;

    // F3: sets the proposed value of one field (its state becomes "set by the program").
    virtual void SetProposal(CWerte *value) = 0;
    // F2: stores the current values as presets in the owner's settings section.
    virtual void SavePresets() = 0;
    // The shown unit of the value was changed in the unit choice.
    virtual void OnUnitChanged(CWerte *value) = 0;
    // A value was entered: recompute what depends on it; the result tells the page whether
    // the owner handled the value.
    virtual int OnValueEdited(CWerte *value) = 0;
    // Recompute derived values.
    virtual void UpdateDependentValues() = 0;
    // The settings section of the owner's limits, presets and unit memory.
    virtual CString GetSection() const = 0;
    // Collects the range messages of all values into *messages (when given) and the control
    // ids of the fields in error into *ids (when given); nonzero when a value is out of its
    // limits.
    virtual int CheckLimits(CString *messages, CIdList *ids) = 0;
    // The lines of the sketch information (label, value, unit), one per call; the caller
    // starts with cookie 0. Nonzero while a line is delivered; by default there is none.
    virtual int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                              int flag);
    // The text a page shows for a field in error whose range message is empty; by default
    // an empty text.
    virtual CString &GetValueText(CString &out, int controlId);
    // The check of a part edited on a page of its own (see kFieldOnPartPage): its messages
    // are appended to *messages; *ids gets kFieldOnPartPage once when the part is at fault.
    // True when the part is at fault.
    static bool CheckPart(CVRQBase &part, CString *messages, CIdList *ids);

    // The values the range check looks at as the owner stands now (its choices decide which),
    // each a field of one of the owner's pages, in the order of their messages; none by default.
    // CheckLimits names each of them when it is out of its limits.
    virtual std::vector<CWerte *> RangeCheckedValues();
    // The parts edited on pages of their own (see CheckPart) that must be free of faults for
    // the owner to be complete; none by default.
    virtual std::vector<CVRQBase *> RangeCheckedParts();
    // The further values of the owner's record that a calculation or a printout reads as they
    // stand, each a field of one of the owner's pages as the owner stands now: fields the range
    // check does not look at (no limits, a value the program derives and shows, a value whose
    // range a file may exceed). None by default. Only a value that is no number is a fault
    // among them: the range check never looks at a finite one.
    virtual std::vector<CWerte *> OtherNumbers();
    // The values of the owner's record that nothing takes as the owner stands now: no
    // calculation reads them, no check looks at them, no printout shows them (fields its
    // choices leave aside). A value of a file that is no number there keeps the file from
    // nothing. None by default.
    virtual std::vector<CWerte *> IdleNumbers();
    // A number of the owner's record that the calculation or a printout reads and that no field
    // of its pages shows, named by name. The take-over of the owner's pages sets it anew (it
    // follows from the values they show, or takes the value of a new owner): a page leaves it
    // unmarked, and the input check names it in its message.
    struct CHiddenNumber {
        double value;
        CString name;
    };
    virtual std::vector<CHiddenNumber> HiddenNumbers();
    // The take-over of the owner's pages: a hidden number that is no number and that nothing
    // on the pages sets anew takes the value of a new owner; the parts do the same. By default
    // only the parts.
    virtual void RenewHiddenNumbers();
    // What the input check finds before a calculation in an owner whose pages were left
    // complete: a value of a damaged or hand-made file that is no finite number, among the
    // values the range check looks at, the other numbers and the hidden ones, the owner's own
    // and its parts'. Each is named as the range check names it: its message into *messages
    // (emptied first, when given), its field into *ids, a part's fault as kFieldOnPartPage
    // (once for each part), and that part counts as one with errors, so that its page marks
    // the field too. Finite values are not looked at: whatever their limits, they keep their
    // number. Nonzero when one is found.
    int CheckNumbers(CString *messages, CIdList *ids);
    // The faults among the other numbers (see OtherNumbers): messages appended to *messages,
    // fields to *ids. Returns their number. A CheckLimits adds them to its own, so that the
    // owner's pages mark them.
    int CheckOtherNumbers(CString *messages, CIdList *ids);
    // Whether CheckNumbers would find one, without marking a part.
    bool HoldsNoNumber();
    // What CheckNumbers finds, each value named as no number ("Länge: keine gültige Zahl"), a
    // line each, the owner's and its parts': for a text that names them away from their pages.
    // Nothing is marked. An owner whose fields stand several times on one page names each with
    // its place.
    virtual CString NoNumberMessages();
    // The messages of the hidden numbers, the owner's and its parts', that are no number:
    // no page shows them.
    CString HiddenNumberMessages();

    virtual ~CVRQBase() = default;

    int GetOwnerStatus() const { return m_nOwnerStatus; }
    void SetOwnerStatus(int status) { m_nOwnerStatus = status; }
    // The status as the 32-bit number of a file record: written, or read and taken over.
    void SerializeOwnerStatus(CArchive &ar);

    // --- unit memory: section GetSection(), key "0x%04X" of the control id, text "%d # 0x%04X"
    // Stores the value's shown unit (after the user chose a unit).
    void WriteUnit(const CWerte &value);
    // The remembered shown unit of a field, for DefineValue. defaultText is written like the
    // stored texts ("768 # 0x0300"). A missing key gives the default; so does an entry that
    // holds no unit of the default unit's group (a damaged or hand-edited file).
    unsigned short ReadUnit(unsigned short controlId, const CString &defaultText);
    // The same with the section given, for constructors of owners whose GetSection is not
    // callable yet.
    static unsigned short ReadUnit(const CString &section, unsigned short controlId,
                                   const CString &defaultText);
    // The text stored for a unit ("768 # 0x0300").
    static CString FormatUnitEntry(unsigned short unit);

    // F5 was confirmed with a unit: the value shows it, the owner is told, the choice is
    // stored. (The page refreshes its controls afterwards.)
    void ApplyUnitChoice(CWerte &value, unsigned short unit);

protected:
    // The range check of the given values in this order: their messages are joined into
    // *messages (emptied first, when given), the control ids of the fields in error go to
    // *ids. Returns the number of values that reported a message.
    static int CheckValues(std::initializer_list<CWerte *> values, CString *messages, CIdList *ids);
    // The same for a list of values that depends on the owner's state.
    static int CheckValues(const std::vector<CWerte *> &values, CString *messages, CIdList *ids);
    // The values of the list that are no number, named as the range check names them: messages
    // appended to *messages, fields to *ids. Returns their number; a number is not looked at.
    static int CheckNoNumbers(const std::vector<CWerte *> &values, CString *messages, CIdList *ids);

    int m_nOwnerStatus = VRQ_UNGEPRUEFT;
};

// A copy of the text with every double quote replaced by an apostrophe (for tag attributes
// of the exchange text).
CString QuotesToApostrophes(const CString &text);

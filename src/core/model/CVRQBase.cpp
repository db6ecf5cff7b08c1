/*
 * Supplies the shared behaviour behind value owners: empty defaults for the lists an owner may
 * override, range checks, a search for values that are NaN or infinite, and a per-field unit
 * memory in the application profile. The checks pull their work from the virtual list methods and
 * descend through RangeCheckedParts, so an owner takes part by overriding those lists.
 * CheckNumbers reports and marks parts with an error status, while HoldsNoNumber and the message
 * methods walk the same values without changing a status. Unit choices travel from the value
 * object to the profile as text and come back through ReadUnit, which falls back to a default.
 */
#include "model/CVRQBase.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/mfc/CArchive.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/CWDouble.h"

namespace {

CString UnitKey(unsigned short controlId) {
    return CString::Formatted("0x%04X", controlId);
}

// The decimal number at the start of a unit entry; false when there is none or it does not
// fit a unit code.
bool ParseUnitEntry(const CString &text, unsigned short &unit) {
    // Reading stops at the first character after the digits, so "768 # 0x0300" yields 768 and the
    // hexadecimal part is ignored. On failure unit keeps the value the caller gave it.
    const char *p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    unsigned long n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // The limit is tested after each digit, so n never exceeds 655359 and cannot wrap: 65535
        // passes, 65536 is refused.
        n = n * 10 + static_cast<unsigned long>(*p++ - '0');
        if (n > 0xFFFF)
            return false;
    }
    unit = static_cast<unsigned short>(n);
    return true;
}

} // namespace

int CVRQBase::GetValueLines(int &, CString &, CString &, CString &, int, int) {
    return 0;
}

CString &CVRQBase::GetValueText(CString &out, int) {
    out.Empty();
    return out;
}

// The part writes into a local text and a local id list, because a CheckLimits built on
// CheckValues empties the text it is given and would wipe what the owner has already collected.
bool CVRQBase::CheckPart(CVRQBase &part, CString *messages, CIdList *ids) {
    CString text;
    CIdList own;
    // the part's ids are those of its own page: on the owner's pages the same numbers name
    // other controls
    const bool fault = part.CheckLimits(&text, ids ? &own : nullptr) != 0;
    if (messages)
        *messages += text;
    if (fault && ids)
        ids->push_back(kFieldOnPartPage);
    return fault;
}

std::vector<CWerte *> CVRQBase::RangeCheckedValues() {
    return {};
}

std::vector<CVRQBase *> CVRQBase::RangeCheckedParts() {
    return {};
}

std::vector<CWerte *> CVRQBase::OtherNumbers() {
    return {};
}

std::vector<CWerte *> CVRQBase::IdleNumbers() {
    return {};
}

std::vector<CVRQBase::CHiddenNumber> CVRQBase::HiddenNumbers() {
    return {};
}

// An override replaces this walk, so it has to call the base method or visit the parts itself if
// they are to be renewed too.
void CVRQBase::RenewHiddenNumbers() {
    for (CVRQBase *part : RangeCheckedParts())
        if (part)
            part->RenewHiddenNumbers();
}

int CVRQBase::CheckNoNumbers(const std::vector<CWerte *> &values, CString *messages, CIdList *ids) {
    int count = 0;
    for (CWerte *v : values) {
        // The cast gives null for a null entry and for a value that is no CWDouble, so both are
        // skipped along with finite numbers.
        const auto *d = dynamic_cast<const CWDouble *>(v);
        if (!d || std::isfinite(d->GetValue()))
            continue;
        int flag = 0;
        const CString message = v->CheckRange(ids, &flag);
        if (messages)
            *messages += message;
        count += flag;
    }
    return count;
}

int CVRQBase::CheckOtherNumbers(CString *messages, CIdList *ids) {
    // a value the range check looks at is named there, and each value once
    const std::vector<CWerte *> ranged = RangeCheckedValues();
    std::vector<CWerte *> others;
    for (CWerte *v : OtherNumbers())
        if (std::find(ranged.begin(), ranged.end(), v) == ranged.end() &&
            std::find(others.begin(), others.end(), v) == others.end())
            others.push_back(v);
    return CheckNoNumbers(others, messages, ids);
}

namespace {

// The own values of an owner the range check looks at that are no number, named as that check
// names them.
int OwnValuesThatAreNoNumbers(const std::vector<CWerte *> &values, CString &text, CIdList *ids) {
    int flag = 0;
    for (CWerte *v : values) {
        const auto *d = dynamic_cast<const CWDouble *>(v);
        // only a value that is no number is checked here: the range check would round a
        // finite one to six decimals
        if (d && !std::isfinite(d->GetValue()))
            text += v->CheckRange(ids, &flag);
    }
    return flag;
}

// The own hidden numbers that are no number, named.
int OwnHiddenNumbers(const std::vector<CVRQBase::CHiddenNumber> &numbers, CString &text) {
    int count = 0;
    for (const CVRQBase::CHiddenNumber &h : numbers)
        if (!std::isfinite(h.value)) {
            text += CWerte::NoNumberMessage(h.name);
            ++count;
        }
    return count;
}

} // namespace

int CVRQBase::CheckNumbers(CString *messages, CIdList *ids) {
    CString text;
    int flag = OwnValuesThatAreNoNumbers(RangeCheckedValues(), text, ids);
    if (CheckOtherNumbers(&text, ids) != 0)
        flag = 1;
    if (OwnHiddenNumbers(HiddenNumbers(), text) != 0)
        flag = 1;
    for (CVRQBase *part : RangeCheckedParts()) {
        if (!part)
            continue;
        // CheckNumbers assigns its text instead of appending, so each part needs its own string;
        // passing the shared one would lose the earlier messages.
        CString own;
        // The part gets no id list, since its control numbers mean nothing on the owner's pages.
        // Parts nested deeper are marked inside this call.
        if (part->CheckNumbers(&own, nullptr) == 0)
            continue;
        text += own;
        part->SetOwnerStatus(VRQ_FEHLER);
        if (ids)
            ids->push_back(kFieldOnPartPage);
        flag = 1;
    }
    if (messages)
        *messages = text;
    return flag;
}

bool CVRQBase::HoldsNoNumber() {
    const auto noNumber = [](const CWerte *v) {
        const auto *d = dynamic_cast<const CWDouble *>(v);
        return d && !std::isfinite(d->GetValue());
    };
    // A value present in both lists is simply tested twice, which does not matter for a yes or no
    // answer.
    for (const std::vector<CWerte *> &values : {RangeCheckedValues(), OtherNumbers()})
        if (std::any_of(values.begin(), values.end(), noNumber))
            return true;
    for (const CHiddenNumber &h : HiddenNumbers())
        if (!std::isfinite(h.value))
            return true;
    for (CVRQBase *part : RangeCheckedParts())
        if (part && part->HoldsNoNumber())
            return true;
    return false;
}

CString CVRQBase::NoNumberMessages() {
    CString text;
    std::vector<CWerte *> values = RangeCheckedValues();
    // The search runs over the growing list, so a value of OtherNumbers that is already there is
    // not named again.
    for (CWerte *v : OtherNumbers())
        if (std::find(values.begin(), values.end(), v) == values.end())
            values.push_back(v);
    for (CWerte *v : values)
        if (const auto *d = dynamic_cast<const CWDouble *>(v); d && !std::isfinite(d->GetValue()))
            text += v->NoNumberMessage();
    OwnHiddenNumbers(HiddenNumbers(), text);
    for (CVRQBase *part : RangeCheckedParts())
        if (part)
            text += part->NoNumberMessages();
    return text;
}

CString CVRQBase::HiddenNumberMessages() {
    CString text;
    OwnHiddenNumbers(HiddenNumbers(), text);
    for (CVRQBase *part : RangeCheckedParts())
        if (part)
            text += part->HiddenNumberMessages();
    return text;
}

CString CVRQBase::FormatUnitEntry(unsigned short unit) {
    return CString::Formatted("%d # 0x%04X", unit, unit);
}

void CVRQBase::WriteUnit(const CWerte &value) {
    theApp.WriteProfileString(GetSection().c_str(), UnitKey(value.GetControlId()).c_str(),
                              FormatUnitEntry(value.GetShownUnit()).c_str());
}

unsigned short CVRQBase::ReadUnit(unsigned short controlId, const CString &defaultText) {
    return ReadUnit(GetSection(), controlId, defaultText);
}

unsigned short CVRQBase::ReadUnit(const CString &section, unsigned short controlId,
                                  const CString &defaultText) {
    unsigned short def = 0;
    // A default text that cannot be parsed leaves def at 0, and 0 is then what the fallbacks below
    // return.
    ParseUnitEntry(defaultText, def);
    // A missing key returns the default text itself, which parses to def and so skips the
    // conversion test.
    CString text = theApp.GetProfileString(section.c_str(), UnitKey(controlId).c_str(), defaultText.c_str());
    unsigned short unit = 0;
    if (!ParseUnitEntry(text, unit))
        return def;
    // Only a unit that the field's values can be converted to is taken: any other would turn
    // every typed number into 0.
    if (unit != def && !g_EinheitListe.IsConvertible(def, unit))
        return def;
    return unit;
}

void CVRQBase::ApplyUnitChoice(CWerte &value, unsigned short unit) {
    // The unit must be set first: WriteUnit stores what GetShownUnit reports, and OnUnitChanged
    // receives the value with its new unit.
    value.SetShownUnit(unit);
    OnUnitChanged(&value);
    WriteUnit(value);
}

int CVRQBase::CheckValues(std::initializer_list<CWerte *> values, CString *messages, CIdList *ids) {
    // The explicit vector selects the other overload; passing the initializer list on would call
    // this one again without end.
    return CheckValues(std::vector<CWerte *>(values), messages, ids);
}

int CVRQBase::CheckValues(const std::vector<CWerte *> &values, CString *messages, CIdList *ids) {
    // Only the text is emptied, ids keeps its entries. Checks that append, such as
    // CheckOtherNumbers, therefore have to run after this one when they share the same text.
    if (messages)
        messages->Empty();
    int count = 0;
    for (CWerte *v : values) {
        if (!v)
            continue;
        int flag = 0;
        CString msg = v->CheckRange(ids, &flag);
        if (flag)
            ++count;
        if (messages)
            *messages += msg;
    }
    return count;
}

CString QuotesToApostrophes(const CString &text) {
    CString out = text;
    out.Replace('"', '\'');
    return out;
}

void CVRQBase::SerializeOwnerStatus(CArchive &ar) {
    if (ar.IsStoring()) {
        // The fixed 32-bit type keeps writing and reading at the same width, so the fields that
        // follow in the archive stay aligned.
        ar << static_cast<int32_t>(m_nOwnerStatus);
    } else {
        int32_t status = 0;
        ar >> status;
        m_nOwnerStatus = status;
    }
}

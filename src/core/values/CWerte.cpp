#include "values/CWerte.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/mfc/CodePage.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"
#include "values/SafeFormat.h"

IMPLEMENT_DYNAMIC(CWerte, CObject)

namespace {

constexpr unsigned kIdsF1Hilfe = 40;
constexpr unsigned kIdsNichtSpeicherbar = 29104;
constexpr unsigned kIdsKeineZahl = 29330;    // "keine gültige Zahl"
constexpr unsigned kIdsFeldOhneName = 29331; // "Wert im markierten Feld"
constexpr unsigned kIdsWertVomProgramm = 90;

int s_nUndoSize = -1;  // -1: not read yet
int s_nBrowsePos = -1; // history dialog position, shared by all value objects

const CString kEmpty;

} // namespace

int CWerte::GetUndoSize() {
    if (s_nUndoSize < 0) {
        double d = StringToDouble(theApp.GetProfileString("Global", "UndoSize", "0"));
        // A hand-edited huge or broken number must not make every field allocate without end.
        if (!(d >= 0.0))
            d = 0.0;
        s_nUndoSize = static_cast<int>(std::min(d, static_cast<double>(kMaxUndoSize)));
    }
    return s_nUndoSize;
}

void CWerte::ResetUndoSize() {
    s_nUndoSize = -1;
    s_nBrowsePos = -1;
}

CWerte::CWerte() {
    const int n = GetUndoSize();
    for (int i = 0; i < n; ++i)
        m_History.Add(std::make_unique<CUndoBuffer>());
}

void CWerte::ResetHistoryAsNew(int undoSize) {
    bool asNew = m_History.GetSize() == undoSize;
    for (int i = 0; asNew && i < undoSize; ++i)
        asNew = m_History[i]->m_strText.IsEmpty();
    if (asNew)
        return;
    m_History.DeleteAllObjects();
    for (int i = 0; i < undoSize; ++i)
        m_History.Add(std::make_unique<CUndoBuffer>());
}

CWerte::~CWerte() {
    m_History.DeleteAllObjects();
}

void CWerte::DefineValue(unsigned short controlId, unsigned short helpId, unsigned short statusTextId,
                         unsigned short actionBits, unsigned short inputKind, unsigned short shownUnit,
                         unsigned short storedUnit, unsigned short unitLabelId, short state,
                         unsigned short rangeMessageId, double minimum, double maximum, int flags) {
    m_nCtrlId = controlId;
    m_nHelpId = helpId;
    m_nStatusTextId = statusTextId;
    m_nActions = actionBits;
    m_nInputKind = inputKind;
    m_nShownUnit = shownUnit;
    m_nStoredUnit = storedUnit;
    m_nUnitLabelId = unitLabelId;
    m_nState = state;
    m_nRangeMsgId = rangeMessageId;
    m_dMin = minimum;
    m_dMax = maximum;
    m_nFlags = flags;
}

void CWerte::CopyFrom(const CWerte &other) {
    if (this == &other)
        return;
    m_nCtrlId = other.m_nCtrlId;
    m_nHelpId = other.m_nHelpId;
    m_nStatusTextId = other.m_nStatusTextId;
    m_nActions = other.m_nActions;
    m_nInputKind = other.m_nInputKind;
    m_nState = other.m_nState;
    m_nUnitLabelId = other.m_nUnitLabelId;
    m_nShownUnit = other.m_nShownUnit;
    m_nStoredUnit = other.m_nStoredUnit;
    m_nRangeMsgId = other.m_nRangeMsgId;
    m_dMin = other.m_dMin;
    m_dMax = other.m_dMax;
    m_nFlags = other.m_nFlags;
    m_bEnabled = other.m_bEnabled;
    m_nHistoryIndex = other.m_nHistoryIndex;
    const int n = std::min(m_History.GetSize(), other.m_History.GetSize());
    for (int i = 0; i < n; ++i)
        *m_History[i] = *other.m_History[i];
}

CString CWerte::GetUnitText() const {
    return g_EinheitListe.GetUnitText(m_nShownUnit);
}

CString CWerte::GetPromptText() const {
    CString prompt = LoadStringId(m_nStatusTextId != 0 ? m_nStatusTextId : kIdsF1Hilfe);
    if (m_nState != WS_EINGABE) {
        prompt += ", ";
        prompt += LoadStringId(kIdsWertVomProgramm);
    }
    return prompt;
}

bool CWerte::AcceptsChar(unsigned short inputKind, char32_t ch) {
    if (ch == U'\b')
        return true;
    const bool digit = ch >= U'0' && ch <= U'9';
    // the separator's first character (it may be any character of the system settings)
    CString sep = GetDecimalSeparator();
    char32_t sepCh = U'.';
    {
        std::string_view s = sep.view();
        unsigned char c0 = static_cast<unsigned char>(s[0]);
        if (c0 < 0x80 || s.size() < 2) {
            sepCh = c0;
        } else {
            int extra = c0 >= 0xF0 ? 3 : c0 >= 0xE0 ? 2 : 1;
            sepCh = c0 & (0x3F >> extra);
            for (int i = 1; i <= extra && static_cast<size_t>(i) < s.size(); ++i)
                sepCh = (sepCh << 6) | (static_cast<unsigned char>(s[static_cast<size_t>(i)]) & 0x3F);
        }
    }
    // a point and a comma are decimal separators whatever the locale
    const bool point = ch == U'.' || ch == U',' || ch == sepCh;
    switch (inputKind) {
    case WE_GANZZAHL:
        return digit || ch == U'-';
    case WE_ZIFFERN:
        return digit;
    case WE_ZAHL:
        return digit || point || ch == U'-';
    case WE_POSITIV:
        return digit || point;
    case WE_BELIEBIG: {
        // any character the files can hold: others would be saved as "?"
        if (ch < 0x80)
            return true;
        std::string utf8;
        if (ch < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F))};
        } else if (ch < 0x10000) {
            utf8 = {static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (ch & 0x3F))};
        } else {
            return false; // beyond every single-byte code page
        }
        return orv::IsStorableOnDisk(utf8);
    }
    default:
        return false;
    }
}

bool CWerte::AcceptsChar(char32_t ch) const {
    return AcceptsChar(m_nInputKind, ch);
}

bool CWerte::AllowsFunctionKey(int n) const {
    switch (n) {
    case 1:
        return (m_nActions & WA_HILFE) != 0;
    case 2:
        return (m_nActions & WA_VORGABE) != 0;
    case 3:
        return (m_nActions & WA_VORSCHLAG) != 0;
    case 4:
        return (m_nActions & WA_AUSWAHL) != 0;
    case 5:
        return (m_nActions & WA_EINHEIT) != 0;
    case 6:
        return (m_nActions & WA_EINGABE) != 0;
    case 7:
        return HasHistory();
    case 8:
        return true;
    default:
        return false;
    }
}

// --- input history

bool CWerte::HasHistory() const {
    return GetUndoSize() >= 1 && m_nHistoryIndex >= 0;
}

void CWerte::PushHistory(const CString &text) {
    const int n = m_History.GetSize();
    if (n == 0)
        return;
    if (m_History[n - 1]->m_strText == text)
        return;
    for (int i = 0; i + 1 < n; ++i)
        *m_History[i] = *m_History[i + 1];
    m_History[n - 1]->m_strText = text;
    m_nHistoryIndex = n - 1;
}

bool CWerte::GetPreviousInput(CString &out) {
    if (m_nHistoryIndex < 0 || m_nHistoryIndex >= m_History.GetSize()) {
        MessageBeep();
        return false;
    }
    out = m_History[m_nHistoryIndex]->m_strText;
    --m_nHistoryIndex;
    return true;
}

bool CWerte::BrowseHistory(CString &out, bool restart) {
    if (restart)
        s_nBrowsePos = m_History.GetSize() - 1;
    if (s_nBrowsePos < 0 || s_nBrowsePos >= m_History.GetSize()) {
        out.Empty();
        return false;
    }
    out = m_History[s_nBrowsePos]->m_strText;
    --s_nBrowsePos;
    return true;
}

const CString &CWerte::GetHistoryEntry(int i) const {
    const CUndoBuffer *p = m_History.GetAtOrNull(i);
    return p ? p->m_strText : kEmpty;
}

void CWerte::SaveTextBeforeInput() {
    if (m_bModified) {
        PushHistory(GetText(false));
        m_bModified = 0;
    }
}

// --- file record

void CWerte::StoreTail(CArchive &ar) const {
    ar << static_cast<int16_t>(m_nState) << static_cast<uint16_t>(m_nShownUnit)
       << static_cast<int32_t>(m_bEnabled);
}

void CWerte::StoreValueAndTail(CArchive &ar, uint64_t valueBits, size_t valueBytes) const {
    valueBytes = std::min<size_t>(valueBytes, 8);
    const uint64_t tail = static_cast<uint64_t>(static_cast<uint16_t>(m_nState)) |
                          static_cast<uint64_t>(m_nShownUnit) << 16 |
                          static_cast<uint64_t>(static_cast<uint32_t>(m_bEnabled)) << 32;
    uint8_t record[16];
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(record, &valueBits, 8);
        std::memcpy(record + valueBytes, &tail, 8);
    } else {
        for (size_t i = 0; i < valueBytes; ++i)
            record[i] = static_cast<uint8_t>(valueBits >> (8 * i));
        for (size_t i = 0; i < 8; ++i)
            record[valueBytes + i] = static_cast<uint8_t>(tail >> (8 * i));
    }
    ar.Write(record, valueBytes + 8);
}

CWerte::Tail CWerte::LoadTail(CArchive &ar) {
    Tail t;
    ar >> t.state >> t.shownUnit >> t.enabled;
    return t;
}

void CWerte::ApplyTail(const Tail &tail, bool checkUnit) {
    m_nState = tail.state;
    if (!checkUnit || tail.shownUnit == m_nStoredUnit ||
        g_EinheitListe.IsConvertible(m_nStoredUnit, tail.shownUnit))
        m_nShownUnit = tail.shownUnit;
    m_bEnabled = tail.enabled;
}

// --- range check

bool CWerte::HasLimits() const {
    return (m_dMin != m_dMax || m_nFlags != 0) && m_nState != WS_ERGEBNIS;
}

bool CWerte::LimitsApply() const {
    return HasLimits() && Grenzen != GRENZEN_KEINE;
}

double CWerte::LimitsFactor() {
    return Grenzen == GRENZEN_ERWEITERT ? 10.0 : 1.0;
}

double CWerte::SixDecimals(double x) {
    return std::isfinite(x) ? StringToDouble(CString::Formatted("%f", x)) : x;
}

namespace {

// The decimals a limit needs to be read as it is (at most six): 0.01 needs two, 200 none.
int DecimalsOfLimit(double x) {
    if (!std::isfinite(x))
        return 0;
    CString text = CString::Formatted("%.6f", x);
    int n = text.GetLength();
    while (n > 0 && text.GetAt(n - 1) == '0')
        --n;
    const int point = text.Find('.');
    return point < 0 ? 0 : std::max(0, n - point - 1);
}

// The range message's text with its limits: each number with at least the decimals the text
// asks for and as many as the limit needs, and with the user's decimal separator.
CString FormatLimitText(const CString &format, std::initializer_list<double> limits) {
    const std::vector<double> args(limits);
    size_t next = 0;
    return FillConversions(format, "fFeEgGdi", [&](const FormatSpec &fmt) -> CString {
        if (next >= args.size())
            return CString(); // a limit the message does not have (a minimum alone) stays empty
        const double x = args[next++];
        const bool integer = fmt.conv == 'd' || fmt.conv == 'i';
        FormatSpec shown = fmt;
        shown.precision = std::max(integer ? 0 : (fmt.precision < 0 ? 6 : fmt.precision), DecimalsOfLimit(x));
        return ToShownDecimal(CString::Formatted((shown.Prefix() + "f").c_str(), x));
    });
}

// The unit after the range text, unless the text names it itself ("... bis %.1f m").
CString AppendRangeUnit(const CString &text, const CString &unit) {
    CString trimmed = text;
    trimmed.TrimRight();
    if (!unit.IsEmpty() && trimmed.GetLength() > unit.GetLength() &&
        trimmed.Right(unit.GetLength()) == unit &&
        trimmed.GetAt(trimmed.GetLength() - unit.GetLength() - 1) == ' ')
        return text;
    return text + " " + unit;
}

} // namespace

CString CWerte::FormatRangeMessage(double minimum) const {
    return AppendRangeUnit(FormatLimitText(LoadStringId(m_nRangeMsgId), {minimum}), GetUnitText());
}

CString CWerte::FormatRangeMessage(double minimum, double maximum) const {
    return AppendRangeUnit(FormatLimitText(LoadStringId(m_nRangeMsgId), {minimum, maximum}), GetUnitText());
}

CString CWerte::NoNumberMessage(const CString &name) {
    return name + ":\t\t\t" + LoadStringId(kIdsKeineZahl) + "\r\n";
}

CString CWerte::NoNumberMessage() const {
    // the range messages begin with the field's name: "Winkel:\t\t\t%.1f <= Gamma <= %.1f"
    CString name = m_nRangeMsgId != 0 ? LoadStringId(m_nRangeMsgId) : CString();
    const int colon = name.Find(':');
    name = colon > 0 ? name.Left(colon) : LoadStringId(kIdsFeldOhneName);
    name.TrimRight();
    return NoNumberMessage(name);
}

void CWerte::ReportRange(CIdList *ids, int *flag) const {
    if (ids)
        ids->push_back(m_nCtrlId);
    if (flag)
        *flag = 1;
}

bool CWerte::SetTextChecked(const CString &text, CString *message, CIdList *ids) {
    // A character the files cannot hold would turn into "?" on the next save: refused here,
    // where the user can still choose another.
    const std::string unstorable = orv::UnstorableChars(text.view());
    if (!unstorable.empty()) {
        if (message)
            *message = FormatMessageText(LoadStringId(kIdsNichtSpeicherbar), {CString(unstorable)});
        return false;
    }
    std::unique_ptr<CWerte> before = Clone();
    const int aktuell = g_BerechnungAktuell;
    const int modified = m_bModified;
    SetText(text);
    if (!IsOutOfRange()) {
        if (message)
            message->Empty();
        return true;
    }
    CString msg = CheckRange(ids);
    // everything back as it was before the text was typed
    Assign(*before);
    m_bModified = modified;
    g_BerechnungAktuell = aktuell;
    if (message)
        *message = msg;
    return false;
}

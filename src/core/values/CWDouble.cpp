#include "values/CWDouble.h"

#include <bit>
#include <cmath>

#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

IMPLEMENT_DYNAMIC(CWDouble, CWerte)

namespace {

// Four decimals wide: trailing zeros and a trailing point become blanks, then the point
// becomes the user's separator.
CString TrimmedFourDecimals(double y) {
    y += y < 0 ? -0.00004 : 0.00004;
    CString t = CString::Formatted("%.4f", y);
    if (t.Find('.') >= 0) {
        int i = t.GetLength() - 1;
        while (i >= 0 && t.GetAt(i) == '0')
            t.SetAt(i--, ' ');
        if (i >= 0 && t.GetAt(i) == '.')
            t.SetAt(i, ' ');
    }
    return ToShownDecimal(t);
}

} // namespace

CWDouble::CWDouble() = default;

CWDouble::CWDouble(const CWDouble &other) : CWerte() {
    CopyFrom(other);
}

CWDouble &CWDouble::operator=(const CWDouble &other) {
    CopyFrom(other);
    return *this;
}

void CWDouble::CopyFrom(const CWDouble &other) {
    if (this == &other)
        return;
    CWerte::CopyFrom(other);
    m_dValue = other.m_dValue;
    m_dDisplay = other.m_dDisplay;
}

std::unique_ptr<CWerte> CWDouble::Clone() const {
    return std::make_unique<CWDouble>(*this);
}

void CWDouble::Assign(const CWerte &other) {
    if (auto p = dynamic_cast<const CWDouble *>(&other))
        CopyFrom(*p);
}

int CWDouble::DecimalsForUnit(unsigned short unit) {
    switch (unit) {
    case 0x102:
    case 0x103:
    case 0x200:
    case 0x202:
    case 0x203:
    case 0x303:
    case 0x305:
    case 0x403:
    case 0x503:
    case 0x600:
    case 0x700:
        return 1;
    case 0x100:
    case 0x101:
    case 0x201:
    case 0x300:
    case 0x401:
    case 0x402:
    case 0x502:
    case 0xB000:
        return 2;
    case 0x301:
    case 0x501:
    case 0x504:
        return 3;
    case 0x302:
    case 0x304:
    case 0x500:
    case 0x800:
        return 4;
    case 0x400:
        return 5;
    default:
        return 6;
    }
}

CString CWDouble::GetText(bool raw) const {
    double x = m_dValue;
    unsigned short unit = m_nStoredUnit;
    if (!raw && m_nShownUnit != m_nStoredUnit) {
        x = g_EinheitListe.ConvertUnit(m_dValue, m_nStoredUnit, m_nShownUnit);
        unit = m_nShownUnit;
    }
    m_dDisplay = x;
    if (m_nState == WS_ERGEBNIS && g_BerechnungAktuell == 0)
        return "*";

    CString text = ToShownDecimal(CString::Formatted("%.*f", DecimalsForUnit(unit), x));
    const CString sep = GetDecimalSeparator();
    if (m_nShownUnit != EH_FEST2 && text.Find(sep.c_str()) >= 0) {
        // 12.500 gives 12.5, 3.000 gives 3
        int n = text.GetLength();
        while (n > 0 && text.GetAt(n - 1) == '0')
            --n;
        text.Truncate(n);
        if (text.GetLength() >= sep.GetLength() && text.Right(sep.GetLength()) == sep)
            text.Truncate(text.GetLength() - sep.GetLength());
    }
    if (m_nState != WS_EINGABE)
        text += "*";
    return text;
}

void CWDouble::SetText(const CString &text) {
    SaveTextBeforeInput();
    double number = StringToDouble(FromShownDecimal(text));
    if (!std::isfinite(number))
        number = 0.0;
    if (number != m_dDisplay)
        g_BerechnungAktuell = 0;
    m_dDisplay = number;
    m_dValue = m_nShownUnit != m_nStoredUnit ? g_EinheitListe.ConvertUnit(number, m_nShownUnit, m_nStoredUnit)
                                             : number;
}

bool CWDouble::IsOutOfRange() const {
    // a value that is no finite number is never inside, whatever the limits mode, also where
    // the field has no limits at all
    if (!std::isfinite(m_dValue))
        return true;
    if (!LimitsApply())
        return false;
    const double v = SixDecimals(m_dValue);
    const double mn = SixDecimals(m_dMin);
    const double mx = SixDecimals(m_dMax);
    const double f = LimitsFactor();
    // mode 1 widens the range tenfold on each side
    const double lo = mn >= 0 ? mn / f : mn * f;
    const double hi = mx >= 0 ? mx * f : mx / f;
    return v < lo || v > hi;
}

CString CWDouble::CheckRange(CIdList *ids, int *flag) {
    const bool number = std::isfinite(m_dValue);
    if (!LimitsApply() && number)
        return CString();
    if (!number && (!HasLimits() || m_nRangeMsgId == 0)) {
        // A value that is no number (a damaged or hand-made file) is out of any range, also
        // where the field has none or no range message: the field is marked and named.
        ReportRange(ids, flag);
        return NoNumberMessage();
    }
    // The check keeps the numbers it compared: value and limits at six decimals.
    m_dValue = SixDecimals(m_dValue);
    m_dMin = SixDecimals(m_dMin);
    m_dMax = SixDecimals(m_dMax);
    if (!IsOutOfRange())
        return CString();
    if (m_nRangeMsgId == 0)
        return CString();

    double mn = m_dMin, mx = m_dMax;
    if (m_nShownUnit != m_nStoredUnit) {
        mn = g_EinheitListe.ConvertUnit(mn, m_nStoredUnit, m_nShownUnit);
        mx = g_EinheitListe.ConvertUnit(mx, m_nStoredUnit, m_nShownUnit);
    }
    CString message = m_dMin <= m_dMax ? FormatRangeMessage(mn, mx) : FormatRangeMessage(mn);
    message += "\r\n";
    ReportRange(ids, flag);
    return message;
}

void CWDouble::Serialize(CArchive &ar) {
    if (ar.IsStoring()) {
        StoreValueAndTail(ar, std::bit_cast<uint64_t>(m_dValue), sizeof m_dValue);
        if (!std::isfinite(m_dValue))
            ar.NoNumberWritten();
    } else {
        // read the whole record first, so that a short file leaves the value as it was
        double value = 0.0;
        ar >> value;
        if (!std::isfinite(value))
            ar.NoNumberIsValue(static_cast<const CWerte *>(this));
        Tail tail = LoadTail(ar);
        m_dValue = value;
        ApplyTail(tail, true);
    }
}

CString CWDouble::GetTrimmedText(bool emptyIfZero) const {
    if (emptyIfZero && m_dValue == 0.0)
        return CString();
    return TrimmedFourDecimals(StringToDouble(FromShownDecimal(GetText(false))));
}

CString CWDouble::GetTrimmedValueText(bool emptyIfZero) const {
    if (emptyIfZero && m_dValue == 0.0)
        return CString();
    return TrimmedFourDecimals(SixDecimals(m_dValue));
}

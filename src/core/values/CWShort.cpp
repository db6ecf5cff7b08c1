#include "values/CWShort.h"

#include <cmath>
#include <limits>

#include "values/NumericFunctions.h"

IMPLEMENT_DYNAMIC(CWShort, CWerte)

CWShort::CWShort() = default;

CWShort::CWShort(const CWShort &other) : CWerte() {
    CopyFrom(other);
}

CWShort &CWShort::operator=(const CWShort &other) {
    CopyFrom(other);
    return *this;
}

void CWShort::CopyFrom(const CWShort &other) {
    if (this == &other)
        return;
    CWerte::CopyFrom(other);
    m_nValue = other.m_nValue;
}

std::unique_ptr<CWerte> CWShort::Clone() const {
    return std::make_unique<CWShort>(*this);
}

void CWShort::Assign(const CWerte &other) {
    if (auto p = dynamic_cast<const CWShort *>(&other))
        CopyFrom(*p);
}

CString CWShort::GetText(bool) const {
    return CString::Formatted("%d", m_nValue);
}

void CWShort::SetText(const CString &text) {
    SaveTextBeforeInput();
    double d = std::trunc(StringToDouble(text));
    // a text that gives no finite number reads as 0; numbers beyond the integer range are
    // cut to it
    if (!std::isfinite(d))
        d = 0.0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        m_nValue = std::numeric_limits<int>::max();
    else if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        m_nValue = std::numeric_limits<int>::min();
    else
        m_nValue = static_cast<int>(d);
}

bool CWShort::IsOutOfRange() const {
    if (!LimitsApply())
        return false;
    // the bounds are truncated towards zero, whatever their signs
    const double f = LimitsFactor();
    const double lo = std::trunc(SixDecimals(m_dMin) / f);
    const double hi = std::trunc(SixDecimals(m_dMax) * f);
    return m_nValue < lo || m_nValue > hi;
}

CString CWShort::CheckRange(CIdList *ids, int *flag) {
    if (!LimitsApply())
        return CString();
    m_dMin = SixDecimals(m_dMin);
    m_dMax = SixDecimals(m_dMax);
    if (!IsOutOfRange() || m_nRangeMsgId == 0)
        return CString();
    // both limits always, as they are defined
    CString message = FormatRangeMessage(m_dMin, m_dMax);
    if (ids)
        message += "\r\n";
    ReportRange(ids, flag);
    return message;
}

void CWShort::Serialize(CArchive &ar) {
    if (ar.IsStoring()) {
        StoreValueAndTail(ar, static_cast<uint32_t>(static_cast<int32_t>(m_nValue)), sizeof(int32_t));
    } else {
        int32_t value = 0;
        ar >> value;
        Tail tail = LoadTail(ar);
        m_nValue = value;
        ApplyTail(tail, false);
    }
}

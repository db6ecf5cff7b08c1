/*
 * Adds to the general pipe section what is particular to a connecting piece: manufacturer presets
 * from the profile, default insulation, the fit check, a minimum rise and a proposed round
 * cross-section.
 */
#include "components/CVerb.h"

#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"

IMPLEMENT_DYNCREATE(CVerb, CModul)

CVerb::CVerb() {
    m_IstVerb = 1;
    m_HerstellerSys = theApp.GetProfileInt("Global", "HerstellerSysV", 0);
    m_HerstellerSysSchacht = theApp.GetProfileInt("Global", "HerstellerSysV_S", 0);
}

CVerb::~CVerb() = default;

CVerb &CVerb::CopyFrom(const CVerb &other) {
    CRohr::CopyFrom(other);
    m_dVerbReserve = other.m_dVerbReserve;
    return *this;
}

void CVerb::SetDefaultInsulation() {
    if (m_Bauart == 0)
        return;
    // A gap under 0.015 m leaves the insulation thickness as it was.
    const double gap = CalcRingSpalt();
    if (gap >= 0.015)
        m_DickeDaemm.SetValue(gap);
}

Cond4 CVerb::GetBauartFilter(long hersteller) {
    return Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller)) &&
           Cond4::logical("VERB", true);
}

int CVerb::CheckLimits(CString *messages, CIdList *ids) {
    int flag = 0;
    CString text;
    if (m_Bauart != 0)
        CheckInnerFitsShaft(&text, ids, &flag);
    // Assigned even when nothing was found, so an old message is cleared.
    if (messages)
        *messages = text;
    SetOwnerStatus(flag ? VRQ_FEHLER : VRQ_OK);
    return flag;
}

void CVerb::ApplyMinRise() {
    // The length test also prevents a division by zero. With L = 2 and H = 0.8 the ratio is 0.4,
    // so H becomes 1.0.
    if (m_L.GetValue() > 0.0 && m_H.GetValue() / m_L.GetValue() < 0.5) {
        m_EintrittReset = 1;
        m_H.SetValue(0.5 * m_L.GetValue());
        DocQuery::TakeInletTree();
    }
}

void CVerb::ProposeQuerschnitt(double massFlow) {
    m_QForm.SetValue(0);
    // The two widths enter the estimate with their present values, the other results with zero.
    double d = 0.0, w1 = m_Weite1.GetValue(), w2 = m_Weite2.GetValue(), a = 0.0, u = 0.0;
    EstimateQuerschnitt(0, massFlow, &d, &w1, &w2, &a, &u);
    m_Dh.SetValue(d);
    m_Weite1.SetValue(w1);
    m_Weite2.SetValue(w2);
    m_A.SetValue(a);
    m_U.SetValue(u);
}

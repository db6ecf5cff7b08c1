#include "model/SCHICHT.h"

#include <algorithm>

namespace {

void CopyValue(CWDouble &to, double v, short state) {
    to.SetValue(v);
    to.SetState(state);
}

} // namespace

void SCHICHT::CopyFrom(const SCHICHT &o) {
    if (this == &o)
        return;
    m_Name.SetValue(o.m_Name.GetValue());
    m_Name.SetState(o.m_Name.GetState());
    CopyValuesFrom(o);
    std::copy(&o.m_Tab[0][0], &o.m_Tab[0][0] + kZeilen * 4, &m_Tab[0][0]);
}

void SCHICHT::CopyValuesFrom(const SCHICHT &o) {
    if (this == &o)
        return;
    CopyValue(m_Dicke, o.m_Dicke.GetValue(), o.m_Dicke.GetState());
    CopyValue(m_Wlz, o.m_Wlz.GetValue(), o.m_Wlz.GetState());
    CopyValue(m_Wdw, o.m_Wdw.GetValue(), o.m_Wdw.GetState());
    m_nTabelle = o.m_nTabelle;
    m_nLuft = o.m_nLuft;
    m_nTempAbh = o.m_nTempAbh;
    m_nWlzRechnen = o.m_nWlzRechnen;
    m_nSysNr = o.m_nSysNr;
    m_nInUse = o.m_nInUse;
    m_nAusBauart = o.m_nAusBauart;
    m_nPos = o.m_nPos;
}

void SCHICHT::Clear() {
    m_Name.SetValue(CString());
    m_Name.SetState(WS_EINGABE);
    CopyValue(m_Dicke, 0.0, WS_EINGABE);
    CopyValue(m_Wlz, 0.0, WS_EINGABE);
    CopyValue(m_Wdw, 0.0, WS_EINGABE);
    m_nTabelle = 0;
    m_nLuft = 0;
    m_nTempAbh = 1;
    m_nWlzRechnen = 1;
    m_nSysNr = 0;
    m_nInUse = 0;
    m_nAusBauart = 0;
    m_nPos = -1;
    ClearTable();
}

void SCHICHT::ClearTable() {
    std::fill(&m_Tab[0][0], &m_Tab[0][0] + kZeilen * 4, 0.0);
}

int SCHICHT::TableRows() const {
    int n = 0;
    while (n < kZeilen) {
        const double *row = m_Tab[n];
        if (n > 0 && row[0] == 0.0 && row[1] == 0.0 && row[2] == 0.0 && row[3] == 0.0)
            break;
        ++n;
    }
    return n;
}

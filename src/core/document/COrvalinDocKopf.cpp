// What the chimney head's evaluation, the connecting pieces' pages and the heat exchanger's
// pages ask of the document: its sections, its first heat generator and its fan; and whether
// the head's insulation counts.

#include "document/COrvalinDoc.h"
#include "platform/mfc/Exceptions.h"

namespace {

CWaerme &First(CTypedObArray<CWaerme> &array) {
    CWaerme *w = array.GetSize() > 0 ? array.GetAt(0) : nullptr;
    if (!w)
        throw CInvalidArgException("kein Wärmeerzeuger");
    return *w;
}

} // namespace

CRohr *COrvalinDoc::GetFirstSchorn() {
    return m_arSchorn.GetSize() > 0 ? m_arSchorn.GetAt(0) : nullptr;
}

bool COrvalinDoc::IsChimneyOutdoors() const {
    for (int i = 0; i < m_arSchorn.GetSize(); ++i)
        if (m_arSchorn.GetAt(i)->m_AnteilFrei.GetValue() != 0.0)
            return true;
    return false;
}

bool COrvalinDoc::IsHeadInsulationCounted() const {
    return m_SKopf.m_DaemmArt.GetValue() != 0 && IsChimneyOutdoors();
}

CRohr *COrvalinDoc::GetVerbAt(int k) {
    return k >= 0 && k < m_arVerb.GetSize() ? m_arVerb.GetAt(k) : nullptr;
}

bool COrvalinDoc::IsFirstWaermeSaugerGruppe() {
    return First(m_arWaerme).IsSaugerGruppe();
}

bool COrvalinDoc::IsFirstWaermeUeberdruck() {
    return First(m_arWaerme).m_PwuFlag != 0;
}

double COrvalinDoc::ClampToUeberdruck(int runIndex, int caseCode, double x) {
    return First(m_arWaerme).ClampToUeberdruck(runIndex, caseCode, x);
}

double COrvalinDoc::GetSaugerFlowPressure(double massFlow, double rho) {
    // The fan case calculates the chimney with the fan at its top standing still, the flue gas
    // passing through it: the draught loses the fan's resistance out of operation,
    // Omega m² / rho with the coefficient of the chosen fan. The fan's switch "considered"
    // only decides whether the fan sheet prints that resistance: a standing fan resists the
    // flow whatever the sheet shows, and leaving it out would overstate the draught.
    if (!(rho > 0.0))
        return 0.0;
    return m_Sauger.CalcStillstandDruck(massFlow, rho);
}

double COrvalinDoc::GetStutzenMasse(CModul *waerme, CVerb *piece, bool setSizes) {
    auto *w = dynamic_cast<CWaerme *>(waerme);
    double d = 0.0, w1 = 0.0, w2 = 0.0, u1 = 0.0, dLuft = 0.0, a = 0.0, b = 0.0, u2 = 0.0;
    if (!w || !w->GetStutzenMasse(&d, &w1, &w2, &u1, &dLuft, &a, &b, &u2))
        return 0.0;
    if (setSizes && piece) {
        // the piece takes the outlet's cross-section whole, its form with its sizes: a
        // rectangular outlet gives a rectangular piece, not a circle of its hydraulic diameter;
        // the appliance's air connector is round
        const bool air = dLuft > 0.0;
        piece->SetCrossSection(d, w1, w2, w->m_QForm.GetValue(), air ? dLuft : piece->m_DhSchacht.GetValue(),
                               air ? 0.0 : piece->m_Weite1Schacht.GetValue(),
                               air ? 0.0 : piece->m_Weite2Schacht.GetValue(),
                               air ? 0 : piece->m_QFormSchacht.GetValue());
    }
    return d;
}

bool COrvalinDoc::GetGroupFlag() {
    return QueryDocInfo(DI_IS_MULTI, 0, nullptr).AsInt() != 0;
}

int COrvalinDoc::GetFirstWaermeTeillast() {
    return First(m_arWaerme).m_Teillast.GetValue();
}

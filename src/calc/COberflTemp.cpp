/*
 * Calculates a temperature inside a layered wall from the heat resistances between flue gas and
 * surroundings. SetSection takes a private copy of a pipe section and the index of a case;
 * Calculate then gets the inner heat transfer from that case, has the wall work out its layers and
 * puts the result into m_dTs. Temperatures, the diameter and the outer heat transfer must be set
 * before Calculate. Results can be copied, compared and archived without calculating again.
 */
#include "calc/COberflTemp.h"

#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CRechnen.h"
#include "platform/mfc/CArchive.h"
#include "values/NumericFunctions.h"

COberflTemp::COberflTemp() = default;
COberflTemp::~COberflTemp() = default;

double COberflTemp::SurfaceTemperature(double te, double tu, double alphaI, double alphaA, double r1,
                                       double r23, double r45) {
    // The temperature drop divides in proportion to the resistances, and the point looked at lies
    // between r23 and r45. With te 200, tu 20, alphaI 10, alphaA 8, r1 0.05, r23 0.2 and r45
    // 0.025, outer is 0.15 and total 0.5, so the result is 20 + 180 * 0.3 = 74. Neither alpha may
    // be zero.
    const double outer = r45 + 1.0 / alphaA;
    const double total = 1.0 / alphaI + r1 + r23 + outer;
    return RoundTo(tu + (te - tu) * outer / total, 1.0);
}

void COberflTemp::SetSection(const CRohr &section, int caseIndex) {
    // The copy must have the same kind as the source, since connecting pieces and chimney sections
    // are separate classes. Later changes to the source do not reach it.
    if (dynamic_cast<const CVerb *>(&section))
        m_pRohr = std::make_unique<CVerb>();
    else
        m_pRohr = std::make_unique<CSchorn>();
    m_pRohr->CopyFrom(section);
    m_nFall = caseIndex;
}

void COberflTemp::Calculate() {
    if (!m_pRohr)
        return;
    // An index outside the section's records counts as no case; the method then returns and the
    // earlier results stay as they were.
    CRechnen *rec =
        m_nFall >= 0 && m_nFall < m_pRohr->GetRechnenCount() ? m_pRohr->GetRechnenV(m_nFall) : nullptr;
    if (!rec)
        return;
    // Has to run before the next line, which reads the inner heat transfer from the same record.
    m_pRohr->CalcOberflTemp(m_dTe, true, rec);
    m_dAlphaI = rec->m_AlphaI.GetValue();
    m_Wand.m_Wdw.SetValue(0.0);
    // Needs the m_dAlphaI just read, and must come before the layer resistances are collected
    // below.
    m_Wand.CalcLayerTemperatures(m_dDh, m_dTe, m_dTu, 0, m_dAlphaI, m_dAlphaA);
    m_dR1 = m_Wand.m_Schicht[0].m_Wdw.GetValue();
    // The five layers are reduced to three groups: layer 0, layers 1 and 2, and layers 3 and 4.
    // The temperature therefore applies to the boundary between layers 2 and 3.
    m_dR23 = m_Wand.m_Schicht[1].m_Wdw.GetValue() + m_Wand.m_Schicht[2].m_Wdw.GetValue();
    m_dR45 = m_Wand.m_Schicht[3].m_Wdw.GetValue() + m_Wand.m_Schicht[4].m_Wdw.GetValue();
    m_dTs = SurfaceTemperature(m_dTe, m_dTu, m_dAlphaI, m_dAlphaA, m_dR1, m_dR23, m_dR45);
}

void COberflTemp::CopyFrom(const COberflTemp &o) {
    m_dAlphaA = o.m_dAlphaA;
    m_dAlphaI = o.m_dAlphaI;
    m_dR1 = o.m_dR1;
    m_dR23 = o.m_dR23;
    m_dR45 = o.m_dR45;
    m_dTu = o.m_dTu;
    m_dTe = o.m_dTe;
    m_dTs = o.m_dTs;
    m_nArt = o.m_nArt;
    m_nId2 = o.m_nId2;
    m_nId1 = o.m_nId1;
    m_dDh = o.m_dDh;
    m_dDha = o.m_dDha;
    m_nQForm = o.m_nQForm;
    m_dWert1 = o.m_dWert1;
    m_dWert2 = o.m_dWert2;
    m_strName = o.m_strName;
    m_strBemerkung = o.m_strBemerkung;
    // The old section goes first, so that a source without a section leaves none behind. Otherwise
    // SetSection makes a separate copy, and the two objects share no section.
    m_pRohr.reset();
    if (o.m_pRohr)
        SetSection(*o.m_pRohr, o.m_nFall);
    // Set again because SetSection, which also stores the index, is skipped when the source has no
    // section.
    m_nFall = o.m_nFall;
    m_Wand.CopyFrom(o.m_Wand);
}

// Compares values and wall exactly, without tolerance; the section copy and the case index do not
// count.
bool COberflTemp::operator==(const COberflTemp &o) const {
    return m_dAlphaA == o.m_dAlphaA && m_dAlphaI == o.m_dAlphaI && m_dR1 == o.m_dR1 && m_dR23 == o.m_dR23 &&
           m_dR45 == o.m_dR45 && m_dTu == o.m_dTu && m_dTe == o.m_dTe && m_dTs == o.m_dTs &&
           m_nArt == o.m_nArt && m_nId2 == o.m_nId2 && m_nId1 == o.m_nId1 && m_dDh == o.m_dDh &&
           m_dDha == o.m_dDha && m_nQForm == o.m_nQForm && m_dWert1 == o.m_dWert1 && m_dWert2 == o.m_dWert2 &&
           m_strName == o.m_strName && m_strBemerkung == o.m_strBemerkung && m_Wand == o.m_Wand;
}

// The order of the fields is the storage format, so both branches must change together. The
// section and case index are not stored: a newly loaded object has its results, but Calculate does
// nothing until SetSection is called.
void COberflTemp::Serialize(CArchive &ar) {
    if (ar.IsStoring()) {
        ar << m_dAlphaA << m_dAlphaI << m_dR1 << m_dR23 << m_dR45 << m_dTu << m_dTe << m_dTs;
        ar << static_cast<int32_t>(m_nArt) << static_cast<int32_t>(m_nId2) << static_cast<int32_t>(m_nId1);
        ar << m_dDh << m_dDha << static_cast<int32_t>(m_nQForm) << m_dWert1 << m_dWert2;
        ar << m_strName << m_strBemerkung;
    } else {
        // Integers are stored with 32 bits and read into locals of exactly that width before they
        // reach the members.
        int32_t art = 0, id2 = 0, id1 = 0, form = 0;
        ar >> m_dAlphaA >> m_dAlphaI >> m_dR1 >> m_dR23 >> m_dR45 >> m_dTu >> m_dTe >> m_dTs;
        ar >> art >> id2 >> id1;
        ar >> m_dDh >> m_dDha >> form >> m_dWert1 >> m_dWert2;
        ar >> m_strName >> m_strBemerkung;
        m_nArt = art;
        m_nId2 = id2;
        m_nId1 = id1;
        m_nQForm = form;
    }
    m_Wand.Serialize(ar);
}

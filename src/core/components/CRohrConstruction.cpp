// What the construction page of a pipe section asks of the section without any window: which
// constructions suit it, which default construction and manufacturer keys of the settings
// belong to it, and the wall thickness its layers give.
//
// The keys F2 writes and the keys a new section reads are made by the same functions here,
// so a preset stored from the page is the one the next section of its kind starts with.

#include "components/CRohr.h"
#include "model/CAufBauE.h"
#include "platform/xbase/Cond4.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/CBauartTable.h"

namespace {

// The construction names offered when a heat generator burns a fuel of kind 1 or 2; the
// settings may name others.
const char *const kBrennstoffBauartVerb = "Verbindungsstück einwandig, Art.-Nr. 10-100";
const char *const kBrennstoffBauartSchorn = "Schornstein mit Dämmung, Art.-Nr. 10-200";

bool Ueberdruck(const CAufBauE *a) {
    return a && a->m_Druck.GetValue() != 0;
}

// "DefBauArt%d" with the suffix of the shaft, of a top piece or of a wet make-up without
// overpressure.
CString DefBauArtKey(int index, bool shaft, bool topPiece, const CAufBauE *a) {
    CString key = CString::Formatted("DefBauArt%d", index);
    if (shaft)
        key += "_S";
    else if (topPiece)
        key += "_A";
    else if (a && a->m_Feuchte.GetValue() != 0 && a->m_Druck.GetValue() == 0)
        key += "_FU";
    return key;
}

} // namespace

int CRohr::GetDefBauArtIndex() const {
    const bool ueberdruck = Ueberdruck(AufBauE());
    if (m_IstVerb)
        return ueberdruck ? 8 : 1;
    if (m_IstAufsatz)
        return m_Bauart == 0 ? 2 : (ueberdruck ? 8 : 16);
    switch (m_Bauart) {
    case 0:
        return 2;
    case 1:
        return 16;
    case 2:
    case 3:
        return ueberdruck ? 8 : 16;
    default:
        return 2;
    }
}

bool CRohr::AcceptsShaftBauart() {
    CBauartTable *t = BauartTable();
    if (!t || !t->IsOpen())
        return false;
    const bool shaftSystem = t->SCHACHT.isValid() && t->SCHACHT.getTrue();
    if (m_Bauart != 3)
        return shaftSystem;
    Cond4::Bound filter;
    std::string error;
    // a table of an older layout without the columns of the filter offers its shafts
    if (GetBauartFilter(t->HERSTELLER.getInt(), true, -1).bind(t->Data().fields(), filter, error) != 0)
        return shaftSystem;
    return filter.matches(t->Data().record().data());
}

CString CRohr::GetDefBauArtKey(int index, bool shaft) const {
    return DefBauArtKey(index, shaft, m_IstAufsatz != 0, AufBauE());
}

void CRohr::GetDefaultBauart(CString *out, int type, bool shaft) {
    if (!out)
        return;
    const CString section = GetSection();
    if (shaft || m_IstAufsatz) {
        *out = theApp.GetProfileString(section.c_str(), GetDefBauArtKey(type, shaft).c_str(), "");
        // The top piece's overpressure key came later: without it the top piece takes what
        // other sections of that index take, as it always did.
        if (shaft || type == 2 || type == 16 || !out->IsEmpty())
            return;
    }
    if (DocQuery::BurnsFuelKind12()) {
        *out = m_IstVerb ? kBrennstoffBauartVerb : kBrennstoffBauartSchorn;
        return;
    }
    *out = theApp.GetProfileString(section.c_str(), DefBauArtKey(type, false, false, AufBauE()).c_str(), "");
}

const char *CRohr::GetHerstellerPresetKey() const {
    if (m_IstAufsatz)
        return "HerstellerSysA";
    return m_IstVerb ? "HerstellerSysV" : "HerstellerSysS";
}

void CRohr::WriteConstructionPreset(PresetField field) {
    const CString key = GetHerstellerPresetKey();
    const CString section = GetSection();
    switch (field) {
    case PRESET_HERSTELLER:
        theApp.WriteProfileInt("Global", key.c_str(), m_HerstellerSys);
        break;
    case PRESET_HERSTELLER_SCHACHT:
        theApp.WriteProfileInt("Global", (key + "_S").c_str(), m_HerstellerSysSchacht);
        break;
    case PRESET_SCHICHT1:
        theApp.WriteProfileInt("Global", key.c_str(), m_HerstellerSys);
        theApp.WriteProfileString(section.c_str(), GetDefBauArtKey(GetDefBauArtIndex(), false).c_str(),
                                  m_Wand.m_Schicht[0].m_Name.GetValue().c_str());
        break;
    case PRESET_SCHICHT5:
        theApp.WriteProfileInt("Global", (key + "_S").c_str(), m_HerstellerSysSchacht);
        theApp.WriteProfileString(section.c_str(), GetDefBauArtKey(GetDefBauArtIndex(), true).c_str(),
                                  m_Wand.m_Schicht[4].m_Name.GetValue().c_str());
        break;
    }
}

CString CRohr::ConstructionText() const {
    CString text = m_BauartName.GetValue();
    text.Trim();
    if (text.IsEmpty()) {
        text = m_Wand.m_Schicht[0].m_Name.GetValue();
        text.Trim();
    }
    return text;
}

double CRohr::SumWangendicke() const {
    const SCHICHT *L = m_Wand.m_Schicht;
    double wall = L[0].m_Dicke.GetValue() + L[1].m_Dicke.GetValue() + L[2].m_Dicke.GetValue();
    if (m_Bauart == 0 || m_Bauart == 1)
        wall += L[3].m_Dicke.GetValue() + L[4].m_Dicke.GetValue();
    return wall;
}

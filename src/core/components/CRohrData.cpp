// The pipe section as data: members and their definitions, proposals, the assignment by
// groups, the comparison, default constructions, presets and the per-run record lists.

#include <string>

#include "components/CRohr.h"
#include "components/CUeberStroem.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "model/RunEntries.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/CBauartTable.h"
#include "values/NumericFunctions.h"

int CRohr::s_KopieMaske = ROHR_KOPIE_ALLES;
bool CRohr::s_RSVariante = true;

namespace {

bool Has(int mask, int group) {
    return (mask & group) != 0;
}

} // namespace

CRohr::CRohr() {
    AddInstance();
    DefineBaseValues();
    s_RSVariante = theApp.GetProfileInt("Global", "RSVariante", 1) != 0;
}

void CRohr::DefineBaseValues() {
    m_KennzHersteller.DefineValue(1743, 0, 40, 8, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_BauartName.DefineValue(1083, 0, 214, 26, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_SchachtBauartName.DefineValue(1185, 0, 215, 24, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_DaemmName.DefineValue(1084, 0, 222, 56, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_SchichtModus.DefineValue(1638, 0, 223, 8, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_SchichtModus.SetValue(1);
    m_Aufbauhoehe.DefineValue(1038, 0, 40, 8, WE_ZAHL, 0x0500, 0x0500, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_VersatzWinkel.DefineValue(1218, 0, 40, 8, WE_POSITIV, 0, 0, 0, WS_EINGABE, 91, 0.0, 80.0, 0);
    const unsigned short ids[3] = {1219, 1220, 1221};
    CWDouble *versatz[3] = {&m_VersatzV, &m_VersatzL, &m_VersatzH};
    for (int i = 0; i < 3; ++i)
        versatz[i]->DefineValue(ids[i], 0, 40, 8, WE_POSITIV, 0, 0, 0, WS_EINGABE, 59, 0.0, 99999.0, 0);
}

CRohr::~CRohr() {
    RemoveInstance();
}

void CRohr::TakePresets(double rauigkeit, const char *herstellerKey, const char *section,
                        int qFormSchachtDefault) {
    m_Rauigkeit.SetValue(rauigkeit);
    m_HerstellerSys = theApp.GetProfileInt("Global", herstellerKey, 0);
    m_HerstellerSysSchacht = theApp.GetProfileInt("Global", (CString(herstellerKey) + "_S").c_str(), 0);
    m_QForm.SetValue(theApp.GetProfileInt(section, "QFORM", 0));
    m_QFormSchacht.SetValue(theApp.GetProfileInt(section, "QFORM_S", qFormSchachtDefault));
}

const CRechnen *CRohr::BeginValueLine(int &cookie, CString &label, CString &value, CString &unit, int run,
                                      const CRechnen **temperature, int *line) {
    label.Empty();
    value.Empty();
    unit.Empty();
    if (GetOwnerStatus() != VRQ_OK)
        return nullptr;
    const CRechnen *s = m_RechnenS.GetAtOrNull(run);
    if (!s)
        return nullptr;
    *temperature = m_RechnenV.GetAtOrNull(run);
    *line = cookie < 0 ? 0 : cookie;
    cookie = *line + 1;
    if (*line >= 5 && !*temperature)
        return nullptr;
    return s;
}

Cond4 CRohr::GetBauartFilter(long) {
    return Cond4();
}

Cond4 CRohr::GetBauartFilter(long, bool shaft, long) {
    return shaft ? Cond4::logical("SCHACHT", true) : Cond4();
}

CAufBauE *CRohr::AufBauE() const {
    return m_pAufBauE ? m_pAufBauE : GetDocumentAufBauE();
}

CGrunddaten *CRohr::Grunddaten() const {
    CAufBauE *a = AufBauE();
    return a ? &a->GetGrunddaten() : nullptr;
}

bool CRohr::IsVerbClass() const {
    return CString(ClassName()) == "CVerb";
}
bool CRohr::IsSchornClass() const {
    return CString(ClassName()) == "CSchorn";
}

void CRohr::SetVerbLuft(std::unique_ptr<IVerbLuft> duct) {
    m_pVerbLuft = std::move(duct);
}
void CRohr::SetUeberStroem(std::unique_ptr<CUeberStroem> opening) {
    m_pUeberStroem = std::move(opening);
    m_HatUeberStroem = m_pUeberStroem ? 1 : 0;
}

// ---------------------------------------------------------------- small slots

void CRohr::SetNeighbourArea(double a) {
    m_ANachbar.SetValue(a == -1.0 ? m_A.GetValue() : a);
}

void CRohr::SetNeighbourAirArea(double a) {
    if (m_pVerbLuft)
        m_pVerbLuft->m_dNachbarFlaeche = a;
}

void CRohr::AddTotalLength(double x) {
    if (m_LSumme == 0.0)
        ResetTotalLength();
    m_LSumme += x;
}

int CRohr::HasJunctionFitting() {
    for (int i = 0; i < CZeta::kEintraege; ++i)
        if (m_Zeta.Eintrag(i).m_nTyp == ZT_ABZWEIG)
            return 1;
    return 0;
}

void CRohr::PassConnectionValues(int *i, double *x, double *y) {
    const int oldI = m_nVerbindung;
    const double oldX = m_dVerbindungX, oldY = m_dVerbindungY;
    if (i)
        m_nVerbindung = *i;
    if (x)
        m_dVerbindungX = *x;
    if (y)
        m_dVerbindungY = *y;
    if (i)
        *i = oldI;
    if (x)
        *x = oldX;
    if (y)
        *y = oldY;
}

void CRohr::TakeInletValue(double *angle) {
    if (!angle)
        return;
    if (*angle != 0.0 && m_HatEintritt) {
        m_EintrittWinkel.SetValue(*angle);
        *angle = 0.0;
    } else if (m_EintrittReset) {
        m_EintrittReset = 0;
        *angle = StringToDouble(theApp.GetProfileString("Eintritt", "WKL", "60.0"));
    }
}

bool CRohr::CopyGeometry(double *d, double *w1, double *w2, double, double *dS, double *w1S, double *w2S,
                         double) {
    if (GetOwnerStatus() != VRQ_OK)
        return false;
    if (d)
        *d = m_Dh.GetValue();
    if (w1)
        *w1 = m_Weite1.GetValue();
    if (w2)
        *w2 = m_Weite2.GetValue();
    if (m_Bauart != 0) {
        if (dS)
            *dS = m_DhSchacht.GetValue();
        if (w1S)
            *w1S = m_Weite1Schacht.GetValue();
        if (w2S)
            *w2S = m_Weite2Schacht.GetValue();
    }
    return true;
}

// ---------------------------------------------------------------- per-run records

void CRohr::DeleteLastCase() {
    if (m_Lauf >= 0) {
        m_RechnenS.DeleteRange(m_Lauf, 1);
        m_RechnenV.DeleteRange(m_Lauf, 1);
        --m_Lauf;
    }
    if (m_pUeberStroem)
        m_pUeberStroem->DeleteLastCase();
}

int CRohr::DeleteCase(int run) {
    if (run < 0)
        throw CInvalidArgException("CRohr::DeleteCase: Index " + std::to_string(run));
    if (run <= m_Lauf) {
        DeleteRunEntry(m_RechnenV, m_Lauf, run);
        DeleteRunEntry(m_RechnenS, m_Lauf, run);
        --m_Lauf;
    }
    if (m_pUeberStroem)
        return m_pUeberStroem->DeleteCase(run);
    return run;
}

// ---------------------------------------------------------------- system numbers

int CRohr::GetSysNr() const {
    const int n = m_Wand.m_Schicht[0].m_nSysNr;
    return n > 0 ? n : -1;
}

int CRohr::GetSchachtSysNr() const {
    const int n = m_Wand.m_Schicht[4].m_nSysNr;
    return n > 0 ? n : -1;
}

bool CRohr::HasShaftTable() const {
    return m_Wand.m_nLas != 0;
}

void CRohr::DeleteBauartListe(int which) {
    if (which == 0 || which == 1)
        m_BauartListe[which].DeleteAllObjects();
}

bool CRohr::IsGegenstrom(CAufBauE *makeUp) {
    CAufBauE *saved = m_pAufBauE;
    m_pAufBauE = makeUp;
    const bool result = GetBauart() == 3;
    m_pAufBauE = saved;
    return result;
}

void CRohr::CreateVerbLuft(CAufBauE *makeUp) {
    if (!m_pVerbLuft)
        m_pVerbLuft = IVerbLuft::Create(makeUp);
}

// ---------------------------------------------------------------- F3 proposal

void CRohr::SetProposal(CWerte *value) {
    auto selected = [&](int list) -> const CBauart * {
        const int i = m_BauartIndex[list];
        if (i < 0 || i >= m_BauartListe[list].GetSize() || !m_BauartNutzen[list])
            return nullptr;
        return m_BauartListe[list][i];
    };
    const CBauart *r1 = selected(0);
    const CBauart *r2 = selected(1);
    auto set = [](CWDouble &v, double x) {
        v.SetValue(x);
        v.SetState(WS_PROGRAMM);
    };
    CAufBauE *aufbau = AufBauE();
    if (value == &m_H) {
        set(m_H, m_L.GetValue());
    } else if (value == &m_Dh) {
        m_Dh.SetValue(m_DhVorschlag);
    } else if (value == &m_Rauigkeit && r1) {
        set(m_Rauigkeit, r1->m_dRauigkeit);
    } else if (value == &m_WandArt && r1) {
        m_WandArt.SetState(WS_PROGRAMM);
    } else if (value == &m_RauigkeitAussen && m_BauartNutzen[0]) {
        set(m_RauigkeitAussen, m_Rauigkeit.GetValue());
    } else if (value == &m_DickeSchacht && r2) {
        set(m_DickeSchacht, r2->m_dWandDicke);
    } else if (value == &m_RauigkeitSchacht && r2) {
        set(m_RauigkeitSchacht, r2->m_dRauigkeit);
    } else if (value == &m_WandArtSchacht && r2) {
        // the shaft's own wall kind and the shaft's record
        m_WandArtSchacht.SetState(WS_PROGRAMM);
        m_WdwSchacht.SetState(WS_PROGRAMM);
    } else if ((value == &m_LFrei || value == &m_AnteilFrei) &&
               ((aufbau && aufbau->GetOption4() != 0) || m_IstAufsatz)) {
        set(m_LFrei, m_L.GetValue());
        set(m_AnteilFrei, 100.0);
    }
    m_Wand.SetProposal(value);
}

// ---------------------------------------------------------------- assignment by groups

CRohr &CRohr::CopyFrom(const CRohr &o) {
    if (this == &o)
        return *this;
    const int mask = s_KopieMaske;
    if (Has(mask, ROHR_KOPIE_REST)) {
        SetOwnerStatus(o.GetOwnerStatus());
        CopyPosition(o);
        for (auto [dst, src] : {std::pair{&m_L, &o.m_L},
                                {&m_H, &o.m_H},
                                {&m_Aufbauhoehe, &o.m_Aufbauhoehe},
                                {&m_AnteilFrei, &o.m_AnteilFrei},
                                {&m_LFrei, &o.m_LFrei},
                                {&m_AnteilKalt, &o.m_AnteilKalt},
                                {&m_LKalt, &o.m_LKalt},
                                {&m_AnteilWarm, &o.m_AnteilWarm},
                                {&m_LWarm, &o.m_LWarm},
                                {&m_LRaum, &o.m_LRaum},
                                {&m_AnteilRaum, &o.m_AnteilRaum},
                                {&m_ZetaSumme, &o.m_ZetaSumme},
                                {&m_AlphaA, &o.m_AlphaA},
                                {&m_Tu, &o.m_Tu},
                                {&m_LSchacht, &o.m_LSchacht},
                                {&m_EintrittWinkel, &o.m_EintrittWinkel},
                                {&m_ZetaSummeSchacht, &o.m_ZetaSummeSchacht},
                                {&m_VersatzWinkel, &o.m_VersatzWinkel},
                                {&m_VersatzV, &o.m_VersatzV},
                                {&m_VersatzL, &o.m_VersatzL},
                                {&m_VersatzH, &o.m_VersatzH},
                                {&m_ANachbar, &o.m_ANachbar}})
            dst->CopyFrom(*src);
        m_LSumme = o.m_LSumme;
        m_dArbeit1 = o.m_dArbeit1;
        m_dArbeit2 = o.m_dArbeit2;
        m_Zeta.CopyFrom(o.m_Zeta);
        m_ZetaLuft.CopyFrom(o.m_ZetaLuft);
        m_ZetaAuswahl.CopyFrom(o.m_ZetaAuswahl);
        m_HatEintritt = o.m_HatEintritt;
        m_dArbeit3 = o.m_dArbeit3;
        m_dArbeit4 = o.m_dArbeit4;
        m_nReserveShort = o.m_nReserveShort;
        m_LaengenEingabe = o.m_LaengenEingabe;
        m_TripMark = o.m_TripMark;
        m_MergedWarm = o.m_MergedWarm;
        m_WarmNotBack = o.m_WarmNotBack;
        m_IstAufsatz = o.m_IstAufsatz;
        m_HatUeberStroem = o.m_HatUeberStroem;
        m_pUeberStroem.reset();
        if (o.m_pUeberStroem) {
            m_pUeberStroem = std::make_unique<CUeberStroem>();
            m_pUeberStroem->CopyFrom(*o.m_pUeberStroem);
        }
        m_AbluftVentile.CopyFrom(o.m_AbluftVentile);
        m_Bauart = o.m_Bauart;
        m_pVerbLuft.reset();
        if (o.m_pVerbLuft)
            m_pVerbLuft = o.m_pVerbLuft->Clone();
        for (int i = 0; i < 5; ++i)
            m_VersatzModus[i] = o.m_VersatzModus[i];
        m_SchachtFrei = o.m_SchachtFrei;
        m_Lauf = o.m_Lauf;
        auto copyList = [this](CTypedObArray<CRechnen> &dst, const CTypedObArray<CRechnen> &src) {
            dst.DeleteAllObjects();
            for (const auto &r : src) {
                auto copy = NewRechnen();
                copy->CopyFrom(*r);
                dst.Add(std::move(copy));
            }
        };
        copyList(m_RechnenV, o.m_RechnenV);
        copyList(m_RechnenS, o.m_RechnenS);
        m_DinBezeichnung.CopyFrom(o.m_DinBezeichnung);
    }
    if (Has(mask, ROHR_KOPIE_QUERSCHNITT)) {
        m_QForm.CopyFrom(o.m_QForm);
        m_QFormSchacht.CopyFrom(o.m_QFormSchacht);
        for (auto [dst, src] : {std::pair{&m_Dh, &o.m_Dh},
                                {&m_A, &o.m_A},
                                {&m_U, &o.m_U},
                                {&m_Weite1, &o.m_Weite1},
                                {&m_Weite2, &o.m_Weite2},
                                {&m_Dha, &o.m_Dha},
                                {&m_DhSchacht, &o.m_DhSchacht},
                                {&m_ASchacht, &o.m_ASchacht},
                                {&m_USchacht, &o.m_USchacht},
                                {&m_Weite1Schacht, &o.m_Weite1Schacht},
                                {&m_Weite2Schacht, &o.m_Weite2Schacht},
                                {&m_UaSchacht, &o.m_UaSchacht},
                                {&m_DhaSchacht, &o.m_DhaSchacht}})
            dst->CopyFrom(*src);
    }
    if (Has(mask, ROHR_KOPIE_BAUART)) {
        m_pAufBauE = o.m_pAufBauE;
        for (int i = 0; i < 3; ++i)
            m_BauartNutzen[i] = o.m_BauartNutzen[i];
        m_BauartName.CopyFrom(o.m_BauartName);
        m_KennzHersteller.CopyFrom(o.m_KennzHersteller);
        m_HerstellerSysSchacht = o.m_HerstellerSysSchacht;
        m_WandArt.CopyFrom(o.m_WandArt);
        for (auto [dst, src] : {std::pair{&m_Wangendicke, &o.m_Wangendicke},
                                {&m_Wdw, &o.m_Wdw},
                                {&m_Rauigkeit, &o.m_Rauigkeit},
                                {&m_RauigkeitAussen, &o.m_RauigkeitAussen},
                                {&m_DickeInnen, &o.m_DickeInnen},
                                {&m_DickeDaemm, &o.m_DickeDaemm},
                                {&m_WdwSchacht, &o.m_WdwSchacht},
                                {&m_DickeSchacht, &o.m_DickeSchacht},
                                {&m_RauigkeitSchacht, &o.m_RauigkeitSchacht}})
            dst->CopyFrom(*src);
        m_Wand.CopyFrom(o.m_Wand);
        m_SchichtModus.CopyFrom(o.m_SchichtModus);
        m_DaemmName.CopyFrom(o.m_DaemmName);
        m_SchachtBauartName.CopyFrom(o.m_SchachtBauartName);
        m_WandArtSchacht.CopyFrom(o.m_WandArtSchacht);
        for (int i = 0; i < 3; ++i) {
            m_BauartIndex[i] = o.m_BauartIndex[i];
            m_BauartListe[i].DeleteAllObjects();
        }
        m_HerstellerSys = o.m_HerstellerSys;
        m_AufBauEWert = o.m_AufBauEWert;
    }
    return *this;
}

// ---------------------------------------------------------------- comparison

bool CRohr::operator==(const CRohr &o) const {
    const CWDouble CRohr::*doubles[] = {
        &CRohr::m_L,
        &CRohr::m_H,
        &CRohr::m_Aufbauhoehe,
        &CRohr::m_Dh,
        &CRohr::m_A,
        &CRohr::m_U,
        &CRohr::m_Weite1,
        &CRohr::m_Weite2,
        &CRohr::m_Wangendicke,
        &CRohr::m_Dha,
        &CRohr::m_Wdw,
        &CRohr::m_AnteilFrei,
        &CRohr::m_LFrei,
        &CRohr::m_AnteilKalt,
        &CRohr::m_LKalt,
        &CRohr::m_AnteilWarm,
        &CRohr::m_LWarm,
        &CRohr::m_Rauigkeit,
        &CRohr::m_ZetaSumme,
        &CRohr::m_AlphaA,
        &CRohr::m_Tu,
        &CRohr::m_RauigkeitAussen,
        &CRohr::m_LSchacht,
        &CRohr::m_DickeInnen,
        &CRohr::m_DickeDaemm,
        &CRohr::m_EintrittWinkel,
        &CRohr::m_DhSchacht,
        &CRohr::m_ASchacht,
        &CRohr::m_USchacht,
        &CRohr::m_Weite1Schacht,
        &CRohr::m_Weite2Schacht,
        &CRohr::m_RauigkeitSchacht,
        &CRohr::m_DickeSchacht,
        &CRohr::m_ZetaSummeSchacht,
        &CRohr::m_VersatzWinkel,
        &CRohr::m_VersatzV,
        &CRohr::m_VersatzL,
        &CRohr::m_VersatzH,
    };
    for (auto p : doubles)
        if ((this->*p).GetValue() != (o.*p).GetValue())
            return false;
    if (m_LSumme != o.m_LSumme || m_dArbeit1 != o.m_dArbeit1 || m_dArbeit2 != o.m_dArbeit2 ||
        m_dArbeit3 != o.m_dArbeit3 || m_dArbeit4 != o.m_dArbeit4)
        return false;
    if (m_BauartName.GetValue() != o.m_BauartName.GetValue() ||
        m_KennzHersteller.GetValue() != o.m_KennzHersteller.GetValue() ||
        m_DaemmName.GetValue() != o.m_DaemmName.GetValue() ||
        m_SchachtBauartName.GetValue() != o.m_SchachtBauartName.GetValue())
        return false;
    const CWShort CRohr::*shorts[] = {&CRohr::m_QForm,          &CRohr::m_WandArt,
                                      &CRohr::m_ZetaAuswahl,    &CRohr::m_QFormSchacht,
                                      &CRohr::m_WandArtSchacht, &CRohr::m_SchichtModus};
    for (auto p : shorts)
        if ((this->*p).GetValue() != (o.*p).GetValue())
            return false;
    if (m_HatEintritt != o.m_HatEintritt || m_Bauart != o.m_Bauart ||
        GetOwnerStatus() != o.GetOwnerStatus() || m_nReserveShort != o.m_nReserveShort ||
        m_LaengenEingabe != o.m_LaengenEingabe || m_BauartIndex[0] != o.m_BauartIndex[0] ||
        m_BauartIndex[1] != o.m_BauartIndex[1] || m_HerstellerSys != o.m_HerstellerSys ||
        m_HerstellerSysSchacht != o.m_HerstellerSysSchacht || m_AufBauEWert != o.m_AufBauEWert ||
        m_IstAufsatz != o.m_IstAufsatz || m_HatUeberStroem != o.m_HatUeberStroem ||
        m_SchachtFrei != o.m_SchachtFrei)
        return false;
    for (int i = 0; i < 5; ++i)
        if (m_VersatzModus[i] != o.m_VersatzModus[i])
            return false;
    for (int i = 0; i < 3; ++i)
        if (m_BauartNutzen[i] != o.m_BauartNutzen[i])
            return false;
    if (m_AbluftVentile != o.m_AbluftVentile || m_Zeta != o.m_Zeta || m_ZetaLuft != o.m_ZetaLuft ||
        m_Wand != o.m_Wand)
        return false;
    if (m_pVerbLuft && o.m_pVerbLuft && !m_pVerbLuft->IsEqual(*o.m_pVerbLuft))
        return false;
    if (m_pUeberStroem && o.m_pUeberStroem && *m_pUeberStroem != *o.m_pUeberStroem)
        return false;
    return true;
}

// ---------------------------------------------------------------- default constructions

void CRohr::SetInnerConstruction(const CString &name) {
    double rauh = m_Rauigkeit.GetValue(), rausen = m_RauigkeitAussen.GetValue(),
           rschacht = m_RauigkeitSchacht.GetValue();
    if (m_Wand.SetLayerMaterialByName(name, 0, &rauh, &rausen, &rschacht, 0)) {
        m_Rauigkeit.SetValue(rauh);
        m_RauigkeitAussen.SetValue(rausen);
        m_RauigkeitSchacht.SetValue(rschacht);
    }
}

void CRohr::SetImportedConstruction(bool found, CString construction) {
    for (CWDouble *v : {&m_Wangendicke, &m_Rauigkeit, &m_RauigkeitAussen, &m_RauigkeitSchacht})
        v->SetState(WS_PROGRAMM);
    if (!found || construction.IsEmpty())
        GetDefaultBauart(&construction, 8, false);
    SetInnerConstruction(construction);
    m_WandArt.SetValue(6);
    m_Wdw.SetState(WS_ERGEBNIS);
}

void CRohr::AddImportedBends(const char *section, const CString &path) {
    const struct {
        const char *key;
        int type;
        double angle;
    } bends[] = {{"AnzahlBögen30", 2, 30.0}, {"AnzahlBögen45", 2, 45.0}, {"AnzahlBögen90", 6, 90.0}};
    for (const auto &b : bends) {
        int n = 0;
        COrvalinApp::ReadIniInt(section, b.key, &n, path, 0);
        if (n > 0)
            m_Zeta.AddPresetFitting(b.type, b.angle, 0, 1, n);
    }
}

void CRohr::InitAufsatz() {
    const double h = StringToDouble(theApp.GetProfileString("Aufsatz", "Höhe", "0.5"));
    for (CWDouble *v : {&m_H, &m_L, &m_LFrei})
        v->SetValue(h);
    m_AnteilFrei.SetValue(100.0);
    if (auto *below = dynamic_cast<CRohr *>(GetBranch())) {
        m_QForm.SetValue(below->m_QForm.GetValue());
        m_Dh.SetValue(below->m_Dh.GetValue());
        m_Weite1.SetValue(below->m_Weite1.GetValue());
        m_Weite2.SetValue(below->m_Weite2.GetValue());
        UpdateCrossSection(m_QForm.GetValue(), m_Dh, m_Weite1, m_Weite2, m_Wangendicke.GetValue(), m_A, m_U,
                           m_Ua, m_Dha);
    }
    CAufBauE *aufbau = AufBauE();
    const int type = (aufbau && aufbau->m_Druck.GetValue() != 0) ? 8 : (m_Bauart != 0 ? 16 : 2);
    m_Rauigkeit.SetState(WS_PROGRAMM);
    m_Wdw.SetState(WS_PROGRAMM);
    m_Wangendicke.SetState(WS_PROGRAMM);
    m_WandArt.SetState(WS_PROGRAMM);
    m_WandArt.SetValue(6);
    m_SchichtModus.SetValue(1);
    CString name;
    GetDefaultBauart(&name, type, false);
    SetInnerConstruction(name);
    SetOwnerStatus(CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
}

void CRohr::SetDefaultFitting() {
    CAufBauE *aufbau = AufBauE();
    if (!m_HatEintritt || !aufbau || aufbau->m_AbsVerb.GetValue() < 0 || GetOwnerStatus() != VRQ_UNGEPRUEFT)
        return;
    if (aufbau->m_Druck.GetValue() != 0)
        m_ZetaAuswahl.SetValue(1);
    const int k = m_ZetaAuswahl.GetValue();
    CZetaEintrag &e = m_Zeta.Eintrag(0);
    e.m_Zeta.SetState(WS_ERGEBNIS);
    e.m_Winkel.SetValue(kInletFittingAngle);
    e.m_Anzahl.SetValue(1);
    e.m_nFlag = 1;
    m_EintrittWinkel.SetValue(kInletFittingAngle);
    m_Zeta.m_KlappeVorhanden.SetValue(0);
    switch (k) {
    case 0:
        e.m_Text.SetValue(LoadStringId(281));
        e.m_nTyp = ZT_ABZWEIG;
        e.m_dZetaStueck = 0.0;
        e.m_dWinkelMax = 90.0;
        e.m_nBerechnet = 1;
        e.m_Winkel.SetLimits(0.0, 90.0);
        return;
    case 1:
        e.m_Text.SetValue("Segmentbogen 87°");
        e.m_nTyp = kInletSegmentBend;
        e.m_dZetaStueck = 0.04;
        e.m_dWinkelMax = 0.0;
        e.m_nBerechnet = 0;
        break;
    case 2:
        e.m_Text.SetValue("Segmentbogen 87°");
        e.m_nTyp = kInletSegmentBend;
        e.m_dZetaStueck = 0.4;
        e.m_dWinkelMax = 0.0;
        e.m_Winkel.SetValue(kInletFittingAngle);
        e.m_nBerechnet = 0;
        m_Zeta.CalcEntryZeta(0);
        e.m_dWinkelMax = 90.0;
        e.m_Winkel.SetLimits(60.0, 90.0);
        break;
    default:
        return;
    }
    m_Zeta.CalcEntryZeta(0);
}

bool CRohr::InletAngleShown() const {
    // the fittings page shows the angle of a computed fitting that is counted, and takes it
    const CZetaEintrag &e = m_Zeta.Eintrag(0);
    return e.m_Anzahl.GetValue() != 0 && e.m_nBerechnet != 0;
}

bool CRohr::InletFittingAngle(double &angle) const {
    const CZetaEintrag &e = m_Zeta.Eintrag(0);
    // an empty entry, or a fitting of the user's own name and coefficient: the angle they hold
    if (!e.IsUsed() || e.m_nTyp == ZT_FREI) {
        angle = 0.0;
        return true;
    }
    // the fittings the section puts in itself (SetDefaultFitting)
    if (e.m_nTyp == ZT_ABZWEIG || e.m_nTyp == kInletSegmentBend) {
        angle = kInletFittingAngle;
        return true;
    }
    return false;
}

double CRohr::GetMaxWinkel() {
    const int sys = GetSysNr();
    if (sys <= 0)
        return -1.0;
    CBauartTable *t = BauartTable();
    if (!t)
        return -1.0;
    CTagRestore restore(t->Data());
    t->Data().select(t->tagKEY_SYS);
    if (t->Data().seekDouble(sys) != 0)
        return -1.0;
    const double w = t->MAXWINKEL.getDouble();
    return w == 0.0 ? -1.0 : w;
}

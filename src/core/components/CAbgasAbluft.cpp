#include "components/CAbgasAbluft.h"

#include <cmath>

#include "components/AbgasAbluftPages.h"
#include "components/DimensionChecks.h"
#include "components/IZuluftRaum.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

IMPLEMENT_SERIAL(CAbgasAbluft, CNebenLuft, 0xFFFF)

namespace {

constexpr const char *kAbgasAbluftSection = "ABGASABL";
constexpr unsigned short kCtrlDh = 1590;

// Limits of the dimensions, shared by every opening of the run, read by the first construction.
struct AALimits {
    bool gelesen = false;
    double dhMin = 0.05;
    double dhMax = 2.0;
    unsigned short unit = EH_M;
};
AALimits g_AALimits;

void ReadLimits() {
    if (g_AALimits.gelesen)
        return;
    g_AALimits.dhMin = StringToDouble(theApp.GetProfileString(kAbgasAbluftSection, "Dh_min", "0.05"));
    g_AALimits.dhMax = StringToDouble(theApp.GetProfileString(kAbgasAbluftSection, "Dh_max", "2.0"));
    g_AALimits.unit = CVRQBase::ReadUnit(kAbgasAbluftSection, kCtrlDh, "1280 # 0x0500");
    g_AALimits.gelesen = true;
}

} // namespace

CAbgasAbluft::CAbgasAbluft() {
    ReadLimits();
    DefineValues();
    m_QForm.SetValue(QF_RECHTECK);
    m_Weite1.SetValue(0.1);
    m_Weite2.SetValue(0.15);
    // the opening's own fittings: a bend and the opening itself
    const struct {
        short typ;
        int klasse;
    } eintraege[] = {{1, 128}, {24, 64}};
    for (int i = 0; i < 2; ++i) {
        CZetaEintrag &e = m_Zeta.Eintrag(i);
        e.m_nTyp = eintraege[i].typ;
        e.m_Winkel.SetValue(90.0);
        e.m_Anzahl.SetValue(1);
        e.m_Zeta.SetValue(0.0);
        e.m_Text.SetValue(CString());
        e.m_nFlag = eintraege[i].klasse;
    }
}

CAbgasAbluft::~CAbgasAbluft() = default;

void CAbgasAbluft::ResetLimits() {
    g_AALimits.gelesen = false;
}

void CAbgasAbluft::DefineValues() {
    const AALimits &l = g_AALimits;
    m_QForm.DefineValue(1589, 0, 266, WA_HILFE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0,
                        0);
    m_Dh.DefineValue(kCtrlDh, 0, 47, WA_EINHEIT | WA_HILFE, WE_ZAHL, l.unit, EH_M, 1591, WS_EINGABE, 63,
                     l.dhMin, l.dhMax, 0);
    m_Weite1.DefineValue(kCtrlDh, 0, 47, WA_EINHEIT | WA_HILFE, WE_ZAHL, l.unit, EH_M, 1591, WS_EINGABE, 65,
                         l.dhMin, l.dhMax, 0);
    m_Weite2.DefineValue(1592, 0, 47, WA_EINHEIT | WA_HILFE, WE_ZAHL, l.unit, EH_M, 1593, WS_EINGABE, 65,
                         l.dhMin, l.dhMax, 0);
    m_ZetaSumme.DefineValue(1260, 199, 40, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
}

CString &CAbgasAbluft::GetBezeichnung(CString &text) {
    text = LoadStringId(10612);
    return text;
}

// ---------------------------------------------------------------- calculation

double CAbgasAbluft::ReferenceFor(double need, int load, bool normalRun) const {
    // In a normal run the opening passes what the appliance needs at its height: air enters
    // only while the chimney there lies below the room, never against an overpressure. A
    // room-sealed appliance draws its air from outside through its own supply, which takes its
    // share of the junction's draught before the appliance gets any: the opening passes that on
    // top, as a device's setting does. In a run of the largest draught there is no need to pass:
    // the appliance's limit caps what it may get, not what the hole lets in, so air enters until
    // the junction lies just the opening's loss below the room. (A need that is no number stays
    // one.)
    if (std::isnan(need))
        return need;
    if (!normalRun)
        return 0.0;
    const double atIntake = NeedWithOwnSupply(need, load);
    return atIntake < 0.0 ? 0.0 : atIntake;
}

void CAbgasAbluft::CalcMixing(CNebWerte &set, CAbgasZustand &state, int flag) {
    CAufBauE *aufbau = AufBauE();
    if (!aufbau)
        throw MakeCalcExeption();
    const CGrunddaten &gd = aufbau->GetGrunddaten();
    const double mG = state.m_dMassenstrom1;
    const double mA = m_mNL.GetValue();
    const double TA = m_TLein.GetValue();
    const double pL = gd.GetAirPressure();
    const double SE = gd.GetSe();
    const double A = m_dFlaeche;
    const CString who = MakeCalcExeption().m_strText;
    auto finite = [&](double v) { return CCalcExeption::CheckFinite(v, who); };

    if (const double *n = DocQuery::ZulExponent())
        m_Exponent.SetValue(*n);

    double AA = m_Flaeche.GetValue(), U = m_Umfang.GetValue(), Dh = m_Dh.GetValue();
    ComputeRoundCrossSection(m_Dh.GetValue(), m_Weite1.GetValue(), m_Weite2.GetValue(), m_QForm.GetValue(),
                             AA, U, Dh);
    m_Flaeche.SetValue(AA);
    m_Umfang.SetValue(U);
    m_Dh.SetValue(Dh);

    const double rhoA = finite(pL / 288.0 / (TA + 273.15));
    set.m_dPset = finite(mA / rhoA * 3600.0); // the opening has no setting pressure: its volume flow
    const double wA = finite(mA / AA / rhoA);

    const AirMixture mix = MixSecondaryAir(state, flag, gd, who);

    const double zeta = CZeta::Zeta23(state.m_dFlaeche, A, mG, mG + mA, m_dWinkel);
    m_ZetaNL.SetValue(zeta);

    // the room's figure holds for the appliance's combustion air crossing it
    const double PL = finite(RoomDraughtFor(state, mA, state.m_dMassenstromL, true));

    m_ZetaSumme.SetValue(m_Zeta.CalcZetaValues(0.0, 0.0, 0.0, 0.0, 0.0, 0));
    const double PNL =
        SE * (m_ZetaSumme.GetValue() * rhoA * 0.5 * wA * wA + (zeta + 1.0) * mix.rho * 0.5 * mix.w * mix.w) +
        m_dRefDruck;

    mix.StoreIn(set);
    set.m_dPL = PL;
    set.m_dPNL = finite(PNL);
}

// ---------------------------------------------------------------- value owner

void CAbgasAbluft::OnUnitChanged(CWerte *value) {
    CWDouble *gruppe[] = {&m_Dh, &m_Weite1, &m_Weite2};
    bool drin = false;
    for (CWDouble *v : gruppe)
        drin = drin || v == value;
    if (!drin)
        return;
    for (CWDouble *v : gruppe)
        if (v != value) {
            v->SetShownUnit(value->GetShownUnit());
            WriteUnit(*v);
        }
}

std::vector<CWerte *> CAbgasAbluft::RangeCheckedValues() {
    std::vector<CWerte *> values{&m_TLein, &m_RelFeuchte};
    switch (m_QForm.GetValue()) {
    case QF_RUND:
        values.push_back(&m_Dh);
        break;
    case QF_QUADRAT:
        values.push_back(&m_Weite1);
        break;
    case QF_RECHTECK:
    case QF_OVAL:
        values.push_back(&m_Weite1);
        values.push_back(&m_Weite2);
        break;
    default:
        break;
    }
    return values;
}

std::vector<CVRQBase *> CAbgasAbluft::RangeCheckedParts() {
    return {&m_Zeta};
}

int CAbgasAbluft::CheckLimits(CString *messages, CIdList *ids) {
    int flag = 0;
    CString text;
    for (CWerte *v : RangeCheckedValues()) {
        // the opening's size divides the flow: 0 is refused whatever the limits mode
        if (v == &m_Dh || v == &m_Weite1 || v == &m_Weite2)
            text += CheckDimension(static_cast<CWDouble &>(*v), ids, &flag);
        else
            text += v->CheckRange(ids, &flag);
    }
    if (messages)
        *messages = text;
    return flag;
}

int CAbgasAbluft::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                                int flag) {
    label.Empty();
    value.Empty();
    unit.Empty();
    if (flag)
        return 0;
    const int line = cookie < 0 ? 0 : cookie;
    cookie = line + 1;
    const CNebWerte *set = m_WerteOhne.GetAtOrNull(caseIndex);
    const int shape = m_QForm.GetValue();
    if (line >= 3 && line <= 6 && !set)
        return 0;
    struct Source {
        const CAbgasAbluft &opening;
        const CNebWerte *set;
    };
    static const ValueLineRow<Source> kLines[] = {
        {10171, [](const Source &q) { return q.opening.m_ZetaSumme.GetValue(); }, "", 0},
        {10013, [](const Source &q) { return q.set->m_dMNL * 1000.0; }, "g/s", 0},
        {10662, [](const Source &q) { return q.set->m_dT; }, "°C", 0},
        {10596, [](const Source &q) { return q.set->m_dPNL; }, "Pa", 0},
        {10210, [](const Source &q) { return q.set->m_dPset; }, "m³/h", 0},
    };
    switch (line) {
    case 0: {
        const CWDouble &v = shape <= QF_QUADRAT ? m_Dh : m_Weite1;
        label = LoadStringId(shape == QF_RUND ? 10190 : 10191);
        value = v.GetText();
        unit = m_Dh.GetUnitText();
        return 1;
    }
    case 1:
        if (shape == QF_RECHTECK || shape == QF_OVAL) {
            label = LoadStringId(10192);
            value = m_Weite2.GetText();
            unit = m_Weite2.GetUnitText();
        }
        return 1;
    default:
        return TableValueLine(kLines, line - 2, Source{*this, set}, label, value, unit) ? 1 : 0;
    }
}

// ---------------------------------------------------------------- listings

CString CAbgasAbluft::GetVolumenstromText() const {
    const CNebWerte *set = m_WerteOhne.GetAtOrNull(0);
    if (!set)
        return "*";
    CWDouble v;
    v.SetValue(RoundTo(set->m_dPset, 10));
    return v.GetText();
}

void CAbgasAbluft::AddResultLines(CAusgabeListe &lines, int &counter) {
    ++counter;
    auto line = [&](int kind) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, counter, m_nId1, m_nId2, kind);
    };
    CAusgabeZeile &kopf = line(AZ_INFO);
    kopf.m_Bezeichnung = LoadStringId(10612);
    if (m_WerteOhne.IsEmpty()) {
        kopf.m_Bezeichnung += LoadStringId(10054);
        return;
    }
    auto titel = [&](unsigned id, const CString &zusatz = CString()) {
        line(AZ_UNTERTITEL).m_Bezeichnung = LoadStringId(id) + zusatz;
    };
    auto wert = [&](unsigned textId, const CString &v1, const CString &v2, const char *unit) {
        AddValueLine(lines, counter, textId, v1, v2, unit);
    };
    for (int i = 0; i < m_WerteOhne.GetSize(); ++i) {
        const CNebWerte *ohne = m_WerteOhne[i];
        const CNebWerte *mit = m_WerteMit[i];
        if (!ohne || !mit || ohne->m_dMNL == 0.0)
            continue;
        titel(10040, mit->m_strText);
        wert(10613, Zahl(ohne->m_dMNL), "", "kg/s");
        wert(10620, Zahl(ohne->m_dPset), "", "m³/h");
        AddMixtureLines(lines, counter, *ohne, *mit, 10614);
        titel(10615);
        line(AZ_LEER);
        wert(10051, Zahl(ohne->m_dPL), "", "Pa");
        wert(10616, Zahl(ohne->m_dZeta), "", "");
        wert(10052, m_ZetaSumme.GetTrimmedValueText(false), "", "");
        wert(10617, Zahl(ohne->m_dPNL), "", "Pa");
    }
}

void CAbgasAbluft::PrintFields(int &counter, int, CAusgabeListe &lines) {
    ++counter;
    auto line = [&](int kind, unsigned textId) -> CAusgabeZeile & {
        CAusgabeZeile &z = AddAusgabeZeile(lines, counter, 0, 0, kind);
        z.m_Bezeichnung = LoadStringId(textId);
        return z;
    };
    line(AZ_INFO, 10612);
    const int shape = m_QForm.GetValue();
    line(AZ_INFO, 10157).m_Wert1 =
        LoadStringId(196 + static_cast<unsigned>(shape >= 0 && shape <= 3 ? shape : 0));
    auto wert = [&](unsigned textId, const CWDouble &v) {
        CAusgabeZeile &z = line(AZ_WERT, textId);
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = v.GetUnitText();
    };
    if (shape == QF_RUND)
        wert(10158, m_Dh);
    else if (shape == QF_QUADRAT)
        wert(10159, m_Dh);
    else {
        wert(10160, m_Weite1);
        wert(10161, m_Weite2);
        wert(10162, m_Dh);
    }
    wert(10618, m_TLein);
    CAusgabeZeile &feuchte = line(AZ_WERT, 10619);
    feuchte.m_Wert1 = m_RelFeuchte.GetTrimmedText(false);
    feuchte.m_Einheit = "%";
    // an opening never calculated has no volume flow to list
    CAusgabeZeile &volumen = line(AZ_WERT, 10620);
    const CNebWerte *set = m_WerteOhne.GetAtOrNull(0);
    volumen.m_Wert1 = set ? Zahl(RoundTo(set->m_dPset, 10)) : CString("*");
    volumen.m_Einheit = "m³/h";
    bool kopf = false;
    for (int i = 0; i < CZeta::kEintraege; ++i) {
        const CZetaEintrag &e = m_Zeta.Eintrag(i);
        if (e.m_Anzahl.GetValue() == 0)
            continue;
        if (!kopf) {
            CAusgabeZeile &k = line(AZ_INFO, 10168);
            k.m_Wert1 = LoadStringId(10169);
            k.m_Wert2 = LoadStringId(10170);
            k.m_Wert3 = LoadStringId(10171);
            kopf = true;
        }
        CAusgabeZeile &z = AddAusgabeZeile(lines, counter, 0, 0, AZ_WERT);
        z.m_Bezeichnung = e.m_Text.GetValue();
        z.m_Wert1 = CString::Formatted("%d", static_cast<int>(e.m_Anzahl.GetValue()));
        if (e.m_Winkel.GetValue() != 0.0)
            z.m_Wert2 = e.m_Winkel.GetTrimmedValueText(false);
        z.m_Wert3 = e.m_Zeta.GetTrimmedValueText(false);
    }
}

// ---------------------------------------------------------------- pages and tree

void CAbgasAbluft::CreatePages(CPageList *pages, CWnd *parent) {
    auto page = std::make_unique<CDlgAbgasABL>(parent);
    page->GetAbgasAbluft().CopyFrom(*this);
    if (g_BerechnungAktuell)
        page->m_strVolumenstrom = GetVolumenstromText();
    auto zeta = std::make_unique<CDlgZeta>(parent, &page->GetAbgasAbluft().m_Zeta, 193, LoadStringId(10611));
    page->Create(434, parent, "");
    zeta->Create(442, parent, "");
    if (pages) {
        pages->Add(std::move(page));
        pages->Add(std::move(zeta));
    }
}

void CAbgasAbluft::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *page = pages ? dynamic_cast<CDlgAbgasABL *>(pages->GetAt(0)) : nullptr;
    if (!page)
        return;
    const CAbgasAbluft &copy = page->GetAbgasAbluft();
    if (copy != *this)
        if (IModelDocument *doc = GetModelDocument())
            doc->SetModifiedFlag(true);
    CopyFrom(copy);
    CString text;
    m_Zeta.CheckLimits(&text, nullptr);
    m_Zeta.SetOwnerStatus(text.IsEmpty() ? VRQ_OK : VRQ_FEHLER);
    int status = CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK;
    if (m_Zeta.GetOwnerStatus() == VRQ_FEHLER)
        status = VRQ_FEHLER;
    SetOwnerStatus(status);
    if (!tree || !item)
        return;
    tree->SetItemImage(item, status, status);
    for (HTREEITEM c = tree->GetChildItem(item); c; c = tree->GetNextSiblingItem(c)) {
        const int s = tree->GetItemData(c) == 1 ? m_Zeta.GetOwnerStatus() : VRQ_FEHLER;
        tree->SetItemImage(c, s, s);
    }
}

void CAbgasAbluft::InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) {
    if (!tree)
        return;
    HTREEITEM child = tree->InsertItem(LoadStringId(10611), item);
    tree->SetItemImage(child, m_Zeta.GetOwnerStatus(), m_Zeta.GetOwnerStatus());
    tree->SetItemData(child, 1);
}

// ---------------------------------------------------------------- copy, compare, file

void CAbgasAbluft::CopyFrom(const CAbgasAbluft &other) {
    if (this == &other)
        return;
    CNebenLuft::CopyFrom(other);
    m_QForm.CopyFrom(other.m_QForm);
    m_Dh.CopyFrom(other.m_Dh);
    m_Weite1.CopyFrom(other.m_Weite1);
    m_Weite2.CopyFrom(other.m_Weite2);
    m_Flaeche.CopyFrom(other.m_Flaeche);
    m_Umfang.CopyFrom(other.m_Umfang);
    m_Zeta.CopyFrom(other.m_Zeta);
    m_ZetaSumme.CopyFrom(other.m_ZetaSumme);
}

bool CAbgasAbluft::operator==(const CAbgasAbluft &o) const {
    return CNebenLuft::operator==(o) && m_Dh.GetValue() == o.m_Dh.GetValue() &&
           m_Weite1.GetValue() == o.m_Weite1.GetValue() && m_Weite2.GetValue() == o.m_Weite2.GetValue() &&
           m_QForm.GetValue() == o.m_QForm.GetValue() && m_Zeta == o.m_Zeta;
}

void CAbgasAbluft::Serialize(CArchive &ar) {
    CNebenLuft::Serialize(ar);
    for (CWerte *v :
         std::initializer_list<CWerte *>{&m_QForm, &m_Dh, &m_Weite1, &m_Weite2, &m_Flaeche, &m_Umfang})
        v->Serialize(ar);
    m_Zeta.Serialize(ar);
    m_ZetaSumme.Serialize(ar);
    if (ar.IsStoring() || ar.GetDateiVersion() >= 59)
        SerializeOwnerStatus(ar);
}

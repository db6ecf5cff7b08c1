#include "model/CGrunddaten.h"

#include <cmath>

#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "model/ModelPages.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"

IMPLEMENT_SERIAL(CGrunddaten, CObject, 0xFFFF)

namespace {

constexpr const char *kGrunddatenSection = "Grunddaten";
constexpr unsigned kIdsDritteLufttemperatur = 29332;

// The limits and shown units shared by every basic-data object; each construction reads
// them again from the settings.
enum : int {
    LIM_GEOH,
    LIM_SE,
    LIM_SH,
    LIM_TL,
    LIM_TL_NEB,
    LIM_TUO,
    LIM_TUF,
    LIM_TUK,
    LIM_TUW,
    LIM_TUA,
    LIM_COUNT
};
struct LimitKey {
    const char *minKey;
    const char *maxKey;
    const char *minDef;
    const char *maxDef;
};
constexpr LimitKey kLimitKeys[LIM_COUNT] = {
    {"GeoH_min", "GeoH_max", "0", "5000"},     {"Se_min", "Se_max", "1.0", "1.5"},
    {"Sh_min", "Sh_max", "0.5", "1.0"},        {"m_dTl_min", "m_dTl_max", "-30", "30"},
    {"Tl_neb_min", "Tl_neb_max", "-30", "30"}, {"Tuo_min", "Tuo_max", "-30", "30"},
    {"Tuf_min", "Tuf_max", "-30", "30"},       {"Tuk_min", "Tuk_max", "-30", "30"},
    {"Tuw_min", "Tuw_max", "-30", "30"},       {"Tua_min", "Tua_max", "-30", "30"},
};
struct SharedLimits {
    double min[LIM_COUNT] = {0, 1.0, 0.5, -30, -30, -30, -30, -30, -30, -30};
    double max[LIM_COUNT] = {5000, 1.5, 1.0, 30, 30, 30, 30, 30, 30, 30};
};
SharedLimits g_Limits;

// Shown units by the control id under which the unit memory keeps them.
enum : int { U_GEOH, U_TL, U_TL_NEB, U_TUO, U_TUL, U_TUU, U_TUH, U_TUB, U_COUNT };
constexpr unsigned short kUnitCtrl[U_COUNT] = {1064, 1072, 1074, 1077, 1078, 1079, 1080, 1085};
unsigned short g_Units[U_COUNT] = {EH_M,      EH_GRAD_C, EH_GRAD_C, EH_GRAD_C,
                                   EH_GRAD_C, EH_GRAD_C, EH_GRAD_C, EH_GRAD_C};

// The default table: stem (with the set number for "%d") and the default per set.
struct DefaultStem {
    const char *stem;
    const char *def[GD_SETS];
};
constexpr DefaultStem kDefaultStems[GD_STEMS] = {
    {"Tl%d", {"15.0", "15.0", "15.0"}}, {"Tl_neb%d", {"0", "0", "0"}},
    {"Tuo%d", {"0", "0", "0"}},         {"Tuo_f%d", {"-15.0", "-15.0", "-15.0"}},
    {"Tul%d", {"0", "15", "0"}},        {"Tul_f%d", {"-15.0", "0", "-15"}},
    {"Tuu%d", {"0", "15", "0"}},        {"Tuu_f%d", {"0", "0", "-15"}},
    {"Tuh%d", {"20", "20", "0"}},       {"Tub%d", {"15", "15", "0"}},
};

// Attributes of the ambient value objects per stem (GD_TUO..GD_TUB).
struct AmbientDef {
    unsigned short ctrl;
    unsigned short unitLabel;
    unsigned short rangeMsg;
    int limit;
    int unit;
};
constexpr AmbientDef kAmbientDefs[GD_STEMS] = {
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {1077, 1081, 118, LIM_TUO, U_TUO},
    {1092, 1093, 118, LIM_TUO, U_TUO},
    {1078, 1082, 119, LIM_TUF, U_TUL},
    {0, 0, 119, LIM_TUF, U_TUL},
    {1079, 1083, 120, LIM_TUK, U_TUU},
    {1090, 1091, 120, LIM_TUK, U_TUU},
    {1080, 1084, 121, LIM_TUW, U_TUH},
    {1085, 1086, 10726, LIM_TUA, U_TUB},
};

// The listing's label of each stem (GD_TUO..GD_TUB), and what tells a stem from its twin that
// shares the label: the names an ambient temperature is named by away from the page.
struct AmbientLabel {
    unsigned label;
    const char *twin;
};
constexpr AmbientLabel kAmbientLabels[GD_STEMS] = {
    {0, ""},     {0, ""},
    {10102, ""}, {10102, " (feucht)"},
    {10103, ""}, {10103, " (zweiter Wert)"},
    {10104, ""}, {10104, " (L>5 m)"},
    {10105, ""}, {10727, ""},
};

double ReadNumber(const char *key, const char *def) {
    return StringToDouble(theApp.GetProfileString(kGrunddatenSection, key, def));
}

CGrunddaten::ProjectHeightSource g_HeightSource = nullptr;

// Value, state, shown unit and enabled flag of a value object.
void CopyWhole(CWDouble &to, const CWDouble &from) {
    to.CopyFrom(from);
}

} // namespace

CGrunddaten::CGrunddaten() {
    SetOwnerStatus(VRQ_UNGEPRUEFT);
    SetDefaults();
    SetLimits();
    m_dTl.SetValue(15.0);
    m_Tl_neb.SetValue(0.0);
    m_T3.SetValue(-15.0);
    m_Se.SetValue(1.5);
    m_Sh.SetValue(0.5);
    m_RL.SetValue(288.0);
    m_dDefaultSe = 1.5;
    m_dDefaultSh = 0.5;
    m_dFaktor09 = 0.9;
    m_dAktTemp = m_dAktDichte = m_dAktDruck = 0.0;
    // again, so that the height and the Reynolds number are those of the settings
    SetLimits();
    DefineValues();
    SetDefaults();
    SetArrangement(0);
    SetArrangement(2);
    SetArrangement(3);
}

CGrunddaten::~CGrunddaten() = default;

void CGrunddaten::SetProjectHeightSource(ProjectHeightSource source) {
    g_HeightSource = source;
}

int CGrunddaten::SetOfClass(int arrangementClass) {
    if (arrangementClass == 2)
        return 1;
    if (arrangementClass == 3)
        return 2;
    return 0;
}

bool CGrunddaten::TakesEntry(const CAmbientUse &use, int stem, int set) {
    const auto has = [](unsigned classes, int c) { return ((classes >> c) & 1u) != 0; };
    for (int c = 0; c <= 3; ++c) {
        if (SetOfClass(c) != set)
            continue;
        const bool section = has(use.sectionClasses, c);
        // the outlet, of every class a section is calculated with or whose outlet is asked: the
        // wet value or the dry one; class 2 takes the dry one for short lengths whatever the
        // moisture (GetAirTemperature, GetAmbientTemperatures)
        if (section || has(use.outletClasses, c)) {
            if (stem == (use.wet ? GD_TUO_F : GD_TUO) || (c == 2 && stem == GD_TUO))
                return true;
        }
        if (!section)
            continue;
        // the zones of a section (GetAmbientTemperatures, GetSectionTemperature): the warm zone,
        // the cold one and the room in every class; outdoors and the cold zone of long sections
        // beside a shaft that is back-ventilated or concentric
        switch (stem) {
        case GD_TUH:
        case GD_TUU:
        case GD_TUB:
            return true;
        case GD_TUL:
        case GD_TUU_F:
            if (c >= 2)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

bool CGrunddaten::ShownInSet(int stem, int set) {
    switch (stem) {
    case GD_TUO:
    case GD_TUO_F:
    case GD_TUU:
    case GD_TUH:
    case GD_TUB:
        return set >= 0 && set < GD_SETS;
    case GD_TUL:
        // without a back-ventilated shaft outdoors is the outlet's temperature
        return set == 1 || set == 2;
    case GD_TUU_F:
        return set == 1;
    default:
        return false;
    }
}

unsigned CGrunddaten::TakenEntries() {
    CAmbientUse use;
    IModelDocument *doc = GetModelDocument();
    const bool known = doc && doc->GetAmbientUse(use);
    unsigned taken = 0;
    for (int s = 0; s < GD_SETS; ++s)
        for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
            if (!known || TakesEntry(use, stem, s))
                taken |= EntryBit(stem, s);
    return taken;
}

CString CGrunddaten::SetName(int set) {
    return set >= 0 && set < GD_SETS ? LoadStringId(10849u + static_cast<unsigned>(set)) : CString();
}

CWDouble *CGrunddaten::AmbientArray(int stem) {
    switch (stem) {
    case GD_TUO:
        return m_Tuo;
    case GD_TUO_F:
        return m_Tuo_f;
    case GD_TUL:
        return m_Tul;
    case GD_TUL_F:
        return m_Tul_f;
    case GD_TUU:
        return m_Tuu;
    case GD_TUU_F:
        return m_Tuu_f;
    case GD_TUH:
        return m_Tuh;
    case GD_TUB:
        return m_Tub;
    default:
        return nullptr;
    }
}

CWDouble *CGrunddaten::GetTemperatureValue(int stem, int set) {
    if (stem == GD_TL)
        return &m_dTl;
    if (stem == GD_TL_NEB)
        return &m_Tl_neb;
    if (set < 0 || set >= GD_SETS)
        return nullptr;
    CWDouble *a = AmbientArray(stem);
    return a ? &a[set] : nullptr;
}

bool CGrunddaten::FindAmbient(const CWDouble &v, int &stem, int &set) const {
    for (int s = 0; s < GD_SETS; ++s)
        for (int st = GD_TUO; st <= GD_TUB; ++st)
            if (&AmbientArray(st)[s] == &v) {
                stem = st;
                set = s;
                return true;
            }
    return false;
}

CString CGrunddaten::AmbientName(int stem, int set) {
    if (stem < GD_TUO || stem > GD_TUB)
        return CString();
    CString label = LoadStringId(kAmbientLabels[stem].label);
    label.Trim();
    return "Umgebungsluft " + label + kAmbientLabels[stem].twin + ", " + SetName(set);
}

template <class F> void CGrunddaten::ForEachAmbient(F f) {
    for (int s = 0; s < GD_SETS; ++s)
        for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
            f(AmbientArray(stem)[s], stem, s);
}

double CGrunddaten::GetCurrentDefault(int stem) const {
    return stem >= 0 && stem < GD_STEMS ? m_dCurDefaults[stem] : 0.0;
}

double CGrunddaten::GetDefault(int set, int stem) const {
    if (set < 0 || set >= GD_SETS || stem < 0 || stem >= GD_STEMS)
        return 0.0;
    return m_dDefaults[set][stem];
}

double CGrunddaten::GetCasePressure(int airCase) const {
    return airCase >= 0 && airCase < 3 ? m_pL[airCase].GetValue() : 0.0;
}

double CGrunddaten::GetCaseDensity(int airCase) const {
    return airCase >= 0 && airCase < 3 ? m_RhoL[airCase].GetValue() : 0.0;
}

// ---------------------------------------------------------------- settings

void CGrunddaten::SetDefaults() {
    for (int stem = 0; stem < GD_STEMS; ++stem)
        for (int s = 0; s < GD_SETS; ++s) {
            CString key = CString::Formatted(kDefaultStems[stem].stem, s);
            m_dDefaults[s][stem] = ReadNumber(key.c_str(), kDefaultStems[stem].def[s]);
        }
}

void CGrunddaten::SetLimits() {
    for (int i = 0; i < LIM_COUNT; ++i) {
        g_Limits.min[i] = ReadNumber(kLimitKeys[i].minKey, kLimitKeys[i].minDef);
        g_Limits.max[i] = ReadNumber(kLimitKeys[i].maxKey, kLimitKeys[i].maxDef);
    }
    m_ReKrit.SetValue(ReadNumber("ReynoldsZahl", "2300.0"));
    for (int i = 0; i < U_COUNT; ++i)
        g_Units[i] = CVRQBase::ReadUnit(kGrunddatenSection, kUnitCtrl[i],
                                        i == U_GEOH ? "1280 # 0x0500" : "512 # 0x0200");
    m_dGeoHVorschlag = ReadNumber("GeoHoehe", "325");
    m_GeoH.SetValue(m_dGeoHVorschlag);
}

void CGrunddaten::DefineValues() {
    const auto &lo = g_Limits.min;
    const auto &hi = g_Limits.max;
    m_GeoH.DefineValue(1064, 118, 271, 47, WE_ZAHL, g_Units[U_GEOH], EH_M, 1065, WS_PROGRAMM, 112,
                       lo[LIM_GEOH], hi[LIM_GEOH], 0);
    m_Se.DefineValue(1068, 0, 85, 9, WE_POSITIV, 0, 0, 0, WS_PROGRAMM, 113, lo[LIM_SE], hi[LIM_SE], 0);
    m_Sh.DefineValue(1069, 0, 85, 9, WE_POSITIV, 0, 0, 0, WS_PROGRAMM, 114, lo[LIM_SH], hi[LIM_SH], 0);
    m_dTl.DefineValue(1072, 0, 111, 13, WE_ZAHL, g_Units[U_TL], EH_GRAD_C, 1073, WS_PROGRAMM, 116, lo[LIM_TL],
                      hi[LIM_TL], 0);
    m_Tl_neb.DefineValue(1074, 0, 111, 13, WE_ZAHL, g_Units[U_TL_NEB], EH_GRAD_C, 1075, WS_PROGRAMM, 117,
                         lo[LIM_TL_NEB], hi[LIM_TL_NEB], 0);
    ForEachAmbient([&](CWDouble &v, int stem, int) {
        const AmbientDef &d = kAmbientDefs[stem];
        v.DefineValue(d.ctrl, 123, 111, 13, WE_ZAHL, g_Units[d.unit], EH_GRAD_C, d.unitLabel, WS_PROGRAMM,
                      d.rangeMsg, lo[d.limit], hi[d.limit], 0);
    });
}

// ---------------------------------------------------------------- temperature sets

void CGrunddaten::SetArrangement(int arrangementClass) {
    const int s = SetOfClass(arrangementClass);
    for (int stem = 0; stem < GD_STEMS; ++stem)
        m_dCurDefaults[stem] = m_dDefaults[s][stem];
    if (m_dTl.GetState() != WS_EINGABE)
        m_dTl.SetValue(m_dCurDefaults[GD_TL]);
    if (m_Tl_neb.GetState() != WS_EINGABE)
        m_Tl_neb.SetValue(m_dCurDefaults[GD_TL_NEB]);
    for (int stem = GD_TUO; stem <= GD_TUB; ++stem) {
        CWDouble &v = AmbientArray(stem)[s];
        if (v.GetState() != WS_EINGABE)
            v.SetValue(m_dCurDefaults[stem]);
    }
}

// ---------------------------------------------------------------- air

void CGrunddaten::CalcAirPressure() {
    const double z = m_GeoH.GetValue();
    const double rl = m_RL.GetValue();
    const double t[3] = {m_dTl.GetValue(), m_Tl_neb.GetValue(), m_T3.GetValue()};
    for (int i = 0; i < 3; ++i) {
        const double T = t[i] + 273.15;
        const double p = 97000.0 * std::exp(-9.81 * z / (rl * T));
        m_pL[i].SetValue(p);
        m_RhoL[i].SetValue(p / (rl * T));
    }
    SelectAirCase(0);
}

void CGrunddaten::SelectAirCase(int airCase) {
    const CWDouble *temps[3] = {&m_dTl, &m_Tl_neb, &m_T3};
    if (airCase < 0 || airCase > 2)
        return;
    m_dAktTemp = temps[airCase]->GetValue();
    m_dAktDichte = m_RhoL[airCase].GetValue();
    m_dAktDruck = m_pL[airCase].GetValue();
}

double CGrunddaten::GetAirTemperature(int arrangementClass, int wet, double length) const {
    const int s = SetOfClass(arrangementClass);
    if (arrangementClass == 2 && length <= 5.0)
        return m_Tuo[1].GetValue();
    return wet ? m_Tuo_f[s].GetValue() : m_Tuo[s].GetValue();
}

void CGrunddaten::GetAmbientTemperatures(double length, int wet, int arrangementClass, double *warm,
                                         double *cold, double *room, double *outdoor) const {
    auto set = [&](double w, double c, double r, double o) {
        if (warm)
            *warm = w;
        if (cold)
            *cold = c;
        if (room)
            *room = r;
        if (outdoor)
            *outdoor = o;
    };
    auto outlet = [&](int s) { return wet ? m_Tuo_f[s].GetValue() : m_Tuo[s].GetValue(); };
    switch (arrangementClass) {
    case 0:
    case 1:
        set(m_Tuh[0].GetValue(), m_Tuu[0].GetValue(), m_Tub[0].GetValue(), outlet(0));
        break;
    case 2:
        if (length <= 5.0)
            set(m_Tuh[1].GetValue(), m_Tuu[1].GetValue(), m_Tub[1].GetValue(), m_Tul[1].GetValue());
        else
            set(m_Tuh[1].GetValue(), m_Tuu_f[1].GetValue(), m_Tub[1].GetValue(), outlet(1));
        break;
    case 3:
        if (length <= 5.0)
            set(m_Tuh[2].GetValue(), m_Tuu[2].GetValue(), m_Tub[2].GetValue(), m_Tul[2].GetValue());
        else
            set(m_Tuh[2].GetValue(), outlet(2), m_Tub[2].GetValue(), outlet(2));
        break;
    default:
        break;
    }
}

double CGrunddaten::GetSectionTemperature(int arrangementClass, double lOutdoors, double lCold, double lWarm,
                                          double lRoom, int mode) const {
    const int s = SetOfClass(arrangementClass);
    if (mode == 1) {
        if (lCold == 0.0 && lWarm == 0.0)
            return m_Tub[s].GetValue();
        if (lCold == 0.0 && lWarm != 0.0 && lRoom == 0.0)
            return m_Tuh[s].GetValue();
        if ((arrangementClass == 2 || arrangementClass == 3) && lOutdoors + lCold > 5.0)
            return m_Tuu_f[s].GetValue();
        return m_Tuu[s].GetValue();
    }
    return lRoom == 0.0 ? m_Tuh[s].GetValue() : m_Tub[s].GetValue();
}

// ---------------------------------------------------------------- project height

void CGrunddaten::TakeProjectHeight(double siteHeight, double otherHeight) {
    if (m_GeoH.GetState() == WS_EINGABE && GetOwnerStatus() == VRQ_OK)
        return;
    // Without a known height of the project's places the height stays as it is: one the
    // program set (taken from the place search, say) must not fall back to the preset.
    // (a height that is no number, of a damaged file, is no known height either)
    const double height = std::isfinite(siteHeight) && siteHeight > -99.0 ? siteHeight : otherHeight;
    if (!std::isfinite(height) || height <= -99.0)
        return;
    m_dGeoHVorschlag = height;
    m_GeoH.SetState(WS_PROGRAMM);
    m_GeoH.SetValue(m_dGeoHVorschlag);
}

// ---------------------------------------------------------------- value owner

bool CGrunddaten::ProposalOf(const CWerte *value, double &proposal) const {
    if (!value)
        return false;
    if (value == &m_GeoH)
        proposal = m_dGeoHVorschlag;
    else if (value == &m_Se)
        proposal = m_dDefaultSe;
    else if (value == &m_Sh)
        proposal = m_dDefaultSh;
    else if (value == &m_dTl)
        proposal = m_dCurDefaults[GD_TL];
    else if (value == &m_Tl_neb)
        proposal = m_dCurDefaults[GD_TL_NEB];
    else {
        int stem = -1, set = -1;
        const auto *d = dynamic_cast<const CWDouble *>(value);
        if (!d || !FindAmbient(*d, stem, set))
            return false;
        proposal = m_dDefaults[set][stem];
    }
    return true;
}

void CGrunddaten::SetProposal(CWerte *value) {
    double proposal = 0.0;
    if (!ProposalOf(value, proposal))
        return;
    auto *d = static_cast<CWDouble *>(value);
    d->SetValue(proposal);
    d->SetState(WS_PROGRAMM);
}

void CGrunddaten::SavePresets() {
    theApp.WriteProfileString(kGrunddatenSection, "GeoHoehe",
                              CString::Formatted("%f", m_dGeoHVorschlag).c_str());
}

int CGrunddaten::OnValueEdited(CWerte *value) {
    bool mine = value == &m_GeoH || value == &m_Se || value == &m_Sh || value == &m_dTl || value == &m_Tl_neb;
    if (!mine)
        ForEachAmbient([&](CWDouble &v, int, int) { mine = mine || &v == value; });
    if (!mine)
        return 0;
    value->SetState(WS_EINGABE);
    return 1;
}

std::vector<CWerte *> CGrunddaten::RangeCheckedValues() {
    std::vector<CWerte *> values{&m_GeoH, &m_Se, &m_Sh, &m_dTl, &m_Tl_neb};
    const unsigned taken = TakenEntries();
    ForEachAmbient([&](CWDouble &v, int stem, int s) {
        if (ShownInSet(stem, s) && (taken & EntryBit(stem, s)) != 0)
            values.push_back(&v);
    });
    return values;
}

std::vector<CWerte *> CGrunddaten::IdleNumbers() {
    std::vector<CWerte *> values;
    const unsigned taken = TakenEntries();
    ForEachAmbient([&](CWDouble &v, int stem, int s) {
        if ((taken & EntryBit(stem, s)) == 0)
            values.push_back(&v);
    });
    return values;
}

std::vector<CVRQBase::CHiddenNumber> CGrunddaten::HiddenNumbers() {
    std::vector<CHiddenNumber> numbers{{m_RL.GetValue(), LoadStringId(10866)},
                                       {m_T3.GetValue(), LoadStringId(kIdsDritteLufttemperatur)}};
    const unsigned taken = TakenEntries();
    ForEachAmbient([&](CWDouble &v, int stem, int s) {
        if (!ShownInSet(stem, s) && (taken & EntryBit(stem, s)) != 0)
            numbers.push_back({v.GetValue(), AmbientName(stem, s)});
    });
    return numbers;
}

void CGrunddaten::RenewHiddenNumbers() {
    const CGrunddaten fresh;
    if (!std::isfinite(m_RL.GetValue()))
        m_RL.CopyFrom(fresh.m_RL);
    if (!std::isfinite(m_T3.GetValue()))
        m_T3.CopyFrom(fresh.m_T3);
    // an entry no field shows cannot have been typed: its set's default, as the program's
    ForEachAmbient([&](CWDouble &v, int stem, int s) {
        if (!ShownInSet(stem, s) && !std::isfinite(v.GetValue()) && std::isfinite(m_dDefaults[s][stem])) {
            v.SetValue(m_dDefaults[s][stem]);
            v.SetState(WS_PROGRAMM);
        }
    });
    RenewProgramValues();
}

bool CGrunddaten::IsProgramNoNumber(const CWDouble &v) const {
    double proposal = 0.0;
    return v.GetState() != WS_EINGABE && !std::isfinite(v.GetValue()) && ProposalOf(&v, proposal) &&
           std::isfinite(proposal);
}

bool CGrunddaten::RenewProgramValues() {
    bool changed = false;
    const auto renew = [&](CWDouble &v) {
        if (!IsProgramNoNumber(v))
            return;
        SetProposal(&v);
        changed = true;
    };
    for (CWDouble *v : {&m_dTl, &m_Tl_neb, &m_Se, &m_Sh})
        renew(*v);
    ForEachAmbient([&](CWDouble &v, int, int) { renew(v); });
    return changed;
}

CString CGrunddaten::ProgramNoNumberMessages() {
    CString text;
    for (CWDouble *v : {&m_dTl, &m_Tl_neb, &m_Se, &m_Sh})
        if (IsProgramNoNumber(*v))
            text += v->NoNumberMessage();
    const unsigned taken = TakenEntries();
    ForEachAmbient([&](CWDouble &v, int stem, int s) {
        if (IsProgramNoNumber(v) && (taken & EntryBit(stem, s)) != 0)
            text += CWerte::NoNumberMessage(AmbientName(stem, s));
    });
    return text;
}

CString CGrunddaten::NoNumberMessages() {
    CString text;
    for (CWerte *w : RangeCheckedValues()) {
        const auto *v = dynamic_cast<const CWDouble *>(w);
        if (!v || std::isfinite(v->GetValue()))
            continue;
        int stem = -1, set = -1;
        if (FindAmbient(*v, stem, set))
            text += CWerte::NoNumberMessage(AmbientName(stem, set));
        else
            text += w->NoNumberMessage();
    }
    for (const CHiddenNumber &h : HiddenNumbers())
        if (!std::isfinite(h.value))
            text += CWerte::NoNumberMessage(h.name);
    return text;
}

int CGrunddaten::SetAtFault(int preferred) {
    const unsigned taken = TakenEntries();
    const auto faulty = [this, taken](int s) {
        for (int stem = GD_TUO; stem <= GD_TUB; ++stem) {
            CWDouble &v = AmbientArray(stem)[s];
            if (!ShownInSet(stem, s) || (taken & EntryBit(stem, s)) == 0)
                continue;
            int flag = 0;
            v.CheckRange(nullptr, &flag);
            if (flag || !std::isfinite(v.GetValue()))
                return true;
        }
        return false;
    };
    if (preferred >= 0 && preferred < GD_SETS && faulty(preferred))
        return preferred;
    for (int s = 0; s < GD_SETS; ++s)
        if (faulty(s))
            return s;
    return -1;
}

int CGrunddaten::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    int errors = 0;
    for (CWerte *w : RangeCheckedValues()) {
        // every set shares the page's fields: only those of the set shown are marked
        int stem = -1, set = -1;
        const auto *v = dynamic_cast<const CWDouble *>(w);
        const bool elsewhere = m_nShownSet >= 0 && v && FindAmbient(*v, stem, set) && set != m_nShownSet;
        int flag = 0;
        text += w->CheckRange(elsewhere ? nullptr : ids, &flag);
        errors += flag;
    }
    errors += CheckOtherNumbers(&text, ids);
    if (messages)
        *messages = text;
    return errors ? 1 : 0;
}

void CGrunddaten::ResetProposals() {
    m_dTl.SetState(WS_PROGRAMM);
    m_Tl_neb.SetState(WS_PROGRAMM);
    ForEachAmbient([](CWDouble &v, int, int) { v.SetState(WS_PROGRAMM); });
    m_Se.SetValue(m_dDefaultSe);
    m_Se.SetState(WS_PROGRAMM);
    m_Sh.SetValue(m_dDefaultSh);
    m_Sh.SetState(WS_PROGRAMM);
    SetArrangement(0);
    SetArrangement(2);
    SetArrangement(3);
}

// ---------------------------------------------------------------- copy and compare

void CGrunddaten::CopyFrom(const CGrunddaten &other) {
    if (this == &other)
        return;
    SetOwnerStatus(other.GetOwnerStatus());
    CopyWhole(m_pL[0], other.m_pL[0]);
    CopyWhole(m_dTl, other.m_dTl);
    CopyWhole(m_T3, other.m_T3);
    CopyWhole(m_Tl_neb, other.m_Tl_neb);
    CopyWhole(m_Se, other.m_Se);
    CopyWhole(m_Sh, other.m_Sh);
    CopyWhole(m_RL, other.m_RL);
    CopyWhole(m_GeoH, other.m_GeoH);
    for (int s = 0; s < GD_SETS; ++s)
        for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
            CopyWhole(AmbientArray(stem)[s], other.AmbientArray(stem)[s]);
    CopyWhole(m_ReKrit, other.m_ReKrit);
    m_dGeoHVorschlag = other.m_dGeoHVorschlag;
    m_dDefaultSe = other.m_dDefaultSe;
    m_dDefaultSh = other.m_dDefaultSh;
    m_dFaktor09 = other.m_dFaktor09;
    for (int i = 0; i < GD_STEMS; ++i)
        m_dCurDefaults[i] = other.m_dCurDefaults[i];
}

void CGrunddaten::CopyAirState(const CGrunddaten &other) {
    if (this == &other)
        return;
    for (int i = 1; i < 3; ++i)
        CopyWhole(m_pL[i], other.m_pL[i]);
    for (int i = 0; i < 3; ++i)
        CopyWhole(m_RhoL[i], other.m_RhoL[i]);
    m_dAktTemp = other.m_dAktTemp;
    m_dAktDichte = other.m_dAktDichte;
    m_dAktDruck = other.m_dAktDruck;
}

bool CGrunddaten::operator==(const CGrunddaten &o) const {
    if (m_pL[0].GetValue() != o.m_pL[0].GetValue() || m_dTl.GetValue() != o.m_dTl.GetValue() ||
        m_Tl_neb.GetValue() != o.m_Tl_neb.GetValue() || m_T3.GetValue() != o.m_T3.GetValue() ||
        m_Se.GetValue() != o.m_Se.GetValue() || m_Sh.GetValue() != o.m_Sh.GetValue() ||
        m_RL.GetValue() != o.m_RL.GetValue() || m_GeoH.GetValue() != o.m_GeoH.GetValue() ||
        m_dGeoHVorschlag != o.m_dGeoHVorschlag || m_dDefaultSe != o.m_dDefaultSe ||
        m_dDefaultSh != o.m_dDefaultSh || m_dFaktor09 != o.m_dFaktor09 ||
        m_ReKrit.GetValue() != o.m_ReKrit.GetValue() || GetOwnerStatus() != o.GetOwnerStatus())
        return false;
    for (int i = 0; i < GD_STEMS; ++i)
        if (m_dCurDefaults[i] != o.m_dCurDefaults[i])
            return false;
    for (int s = 0; s < GD_SETS; ++s)
        for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
            if (AmbientArray(stem)[s].GetValue() != o.AmbientArray(stem)[s].GetValue())
                return false;
    return true;
}

// ---------------------------------------------------------------- file record

void CGrunddaten::Serialize(CArchive &ar) {
    const int version = ar.IsStoring() ? CArchive::kCurrentVersion : ar.GetDateiVersion();
    m_pL[0].Serialize(ar);
    m_dTl.Serialize(ar);
    m_Tl_neb.Serialize(ar);
    if (version >= 55) {
        m_Se.Serialize(ar);
        m_Sh.Serialize(ar);
        m_RL.Serialize(ar);
        CWDouble placeholder; // a value no longer used: written as 0, read and dropped
        placeholder.Serialize(ar);
        m_GeoH.Serialize(ar);
        ForEachAmbient([&](CWDouble &v, int, int) { v.Serialize(ar); });
    } else {
        m_Tuo[0].Serialize(ar);
        m_Se.Serialize(ar);
        m_Sh.Serialize(ar);
        m_RL.Serialize(ar);
        CWDouble placeholder;
        placeholder.Serialize(ar);
        m_GeoH.Serialize(ar);
        m_Tul[0].Serialize(ar);
        m_Tuu[0].Serialize(ar);
        m_Tuh[0].Serialize(ar);
        m_Tub[0].Serialize(ar);
        // the file knows only set 0 without the wet and long-section values: the others
        // take their defaults. The arrangement rebuild would also overwrite what the file
        // holds wherever the program had set it, so those values are put back afterwards.
        std::vector<std::pair<CWDouble *, double>> stored{{&m_dTl, m_dTl.GetValue()},
                                                          {&m_Tl_neb, m_Tl_neb.GetValue()}};
        ForEachAmbient([&](CWDouble &v, int stem, int s) {
            const bool inFile = s == 0 && (stem == GD_TUO || stem == GD_TUL || stem == GD_TUU ||
                                           stem == GD_TUH || stem == GD_TUB);
            if (inFile)
                stored.emplace_back(&v, v.GetValue());
            else
                v.SetState(WS_PROGRAMM);
        });
        SetArrangement(0);
        SetArrangement(2);
        SetArrangement(3);
        for (auto &[v, value] : stored)
            v->SetValue(value);
    }
    m_RhoL[0].Serialize(ar);
    m_RhoL[1].Serialize(ar);
    SerializeOwnerStatus(ar);
    if (version >= 105) {
        m_T3.Serialize(ar);
        m_RhoL[2].Serialize(ar);
    }
    if (version >= 108) {
        if (ar.IsStoring()) {
            ar << m_dAktTemp << m_dAktDichte << m_dAktDruck;
        } else {
            double t = 0, rho = 0, p = 0;
            ar >> t >> rho >> p;
            m_dAktTemp = t;
            m_dAktDichte = rho;
            m_dAktDruck = p;
        }
    }
}

// ---------------------------------------------------------------- pages

void CGrunddaten::CreatePages(CPageList *pages, CWnd *parent) {
    double site = -99.0, other = -99.0;
    if (g_HeightSource)
        g_HeightSource(&site, &other);
    TakeProjectHeight(site, other);
    auto page = std::make_unique<CDlgGrunddaten>(parent);
    page->GetGrunddaten().CopyFrom(*this);
    // the page shows what the program sets in place of a value of its own that is no number
    page->GetGrunddaten().RenewProgramValues();
    page->Create(153, parent, "");
    page->m_nCommandId = 40006;
    auto *aufbau = GetDocumentAufBauE();
    page->m_bUeberdruck = aufbau && aufbau->m_Anordnung.GetValue() == 2 ? 1 : 0;
    if (pages)
        pages->Add(std::move(page));
}

void CGrunddaten::ApplyDialog(CPageList *pages, CTreeCtrl *tree, CTreeItem *item) {
    auto *page = pages ? dynamic_cast<CDlgGrunddaten *>(pages->GetAt(0)) : nullptr;
    if (!page)
        return;
    CGrunddaten &copy = page->GetGrunddaten();
    copy.RenewHiddenNumbers();
    if (copy != *this)
        if (IModelDocument *doc = GetModelDocument())
            doc->SetModifiedFlag(true);
    CopyFrom(copy);
    SetOwnerStatus(CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    if (tree && item)
        tree->SetItemImage(item, GetOwnerStatus(), GetOwnerStatus());
}

// ---------------------------------------------------------------- listing

void CGrunddaten::AddOutputLines(int *counter, int, CAusgabeListe &lines) {
    int dummy = 0;
    int &n = counter ? *counter : dummy;
    ++n;
    auto line = [&](unsigned textId) -> CAusgabeZeile & {
        CAusgabeZeile &z = AddAusgabeZeile(lines, n, 0, 0, 0);
        z.m_Bezeichnung = LoadStringId(textId);
        return z;
    };
    auto value = [&](unsigned textId, const CWDouble &v) {
        CAusgabeZeile &z = line(textId);
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = v.GetUnitText();
    };
    // an entry that is no number is one the project does not take (a calculation names any
    // other): its cell stays empty
    auto entry = [](const CWDouble &v) {
        return std::isfinite(v.GetValue()) ? v.GetTrimmedText(false) : CString();
    };
    auto sets = [&](unsigned textId, const CWDouble *a) {
        CAusgabeZeile &z = line(textId);
        z.m_Wert1 = entry(a[0]);
        z.m_Wert2 = entry(a[1]);
        z.m_Wert3 = entry(a[2]);
        z.m_Einheit = a[0].GetUnitText();
    };
    auto fixed = [&](unsigned textId, const CWDouble &v, const char *unit) {
        CAusgabeZeile &z = line(textId);
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = unit;
    };
    line(10095);
    value(10096, m_GeoH);
    value(10097, m_Se);
    if (theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty())
        return;
    value(10098, m_Sh);
    value(10100, m_dTl);
    line(10101);
    auto *aufbau = GetDocumentAufBauE();
    const bool wet = aufbau && aufbau->m_Feuchte.GetValue() == 1;
    sets(10102, wet ? m_Tuo_f : m_Tuo);
    sets(10103, m_Tul);
    sets(10104, m_Tuu);
    sets(10105, m_Tuh);
    sets(10727, m_Tub);
    fixed(10863, m_pL[0], "Pa");
    fixed(10864, m_RhoL[0], "kg/m³");
    fixed(10865, m_RhoL[1], "kg/m³");
    fixed(10866, m_RL, "J/(kg*K)");
}

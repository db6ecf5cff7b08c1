/*
 * Builds the connecting piece on the general pipe section: its value definitions, the
 * constructions it may have, the range check, the result lines and the measures that change its
 * geometry. One set of limits is shared by the pieces; the first constructor loads it and every
 * constructor then defines its values from it. The document's occupancy and the make-up's pressure
 * and moisture modes are queried when a rule needs them, so names, filters and checks follow the
 * current project. An edited length passes on to the height range and the zones, and the range
 * check sets the height range again before it tests the height.
 */
#include "components/CVerb.h"

#include <algorithm>
#include <cmath>

#include "components/CRohrPrivate.h"
#include "components/DimensionChecks.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelTables.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/CBauartTable.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"
#include "values/SafeFormat.h"

IMPLEMENT_DYNCREATE(CVerb, CModul)

namespace {

constexpr const char *kVerbSection = "VERB";
constexpr unsigned kIdsEintrittWinkel = 29341;
// the default wall of a piece without construction kind: wall type "from layers", steel and
// the insulation of the material table
constexpr short kVerbWandAusSchichten = 6;
constexpr int kVerbMaterialStahl = 3;
constexpr int kVerbMaterialDaemmung = 36;
// the insulation laid into an annular gap
constexpr int kMaterialRingspaltDaemmung = 43;
using orvmath::kPi;

// Limits and presets shared by every connecting piece of the run.
PipeLimits g_Verb;

// Asks the document on every call and keeps nothing, so a change of occupancy takes effect at the
// next call. The minimum of H set in DefineValues is older than that, which is why CheckLimits
// sets it again.
bool IsMulti() {
    return theApp.QueryDocInfo(DI_IS_MULTI).AsInt() != 0;
}

// The connecting pieces a single-occupancy document holds for its make-up: one per section,
// and a second one behind a Y-piece in the connecting piece.
int VerbCount(const CAufBauE *a) {
    // Without a make-up the count is 1, and GetBezeichnung then adds no number to the name.
    if (!a)
        return 1;
    // A negative m_AbsVerb counts as 0, so there is at least one piece. Example: m_AbsVerb 2 with
    // a Y-piece gives 2 + 1 + 1 = 4.
    return std::max(0, static_cast<int>(a->m_AbsVerb.GetValue())) + 1 +
           (a->m_Hosenstueck.GetValue() == 1 ? 1 : 0);
}

} // namespace

// g_QuelmarModus is read only while loading. Changing it later has no effect on g_Verb until
// ResetLimits has run and the limits are loaded again.
void CVerb::LoadLimits() {
    // a batch request never takes more than 30 m, whatever the setting says
    LoadPipeLimits(g_Verb,
                   {kVerbSection, kVerbSection, "40.0", "-40.0", "40.0", g_QuelmarModus != 0 ? 30.0 : -1.0});
}

void CVerb::ResetLimits() {
    // Drops the shared set only. DefineValues is not run again for pieces that already exist; the
    // next constructor finds nothing loaded and reads the settings.
    g_Verb.Forget();
}

CVerb::CVerb() {
    m_IstVerb = 1;
    // Has to come before DefineValues, which reads g_Verb without checking that it is loaded.
    if (!g_Verb.IsLoaded())
        LoadLimits();
    DefineValues();
}

CVerb::~CVerb() = default;

void CVerb::DefineValues() {
    const PipeLimits &l = g_Verb;
    m_DhVorschlag = 0.0;
    TakePresets(l.rVor, "HerstellerSysV", kVerbSection, 0);
    // In a multiple-occupancy document H may not be negative, so 0 replaces the minimum from the
    // settings. Otherwise the loaded minimum holds until an edit or a check narrows it to -L.
    const double hMin = IsMulti() ? 0.0 : l.hMin;
    DefineSectionValues(l, {.lStatus = 47,
                            .hStatus = 47,
                            .hActions = 0x0C,
                            .hState = 0,
                            .hMin = hMin,
                            .weite2Status = 47,
                            .weite2UnitLabel = 1189,
                            .wandArtState = 2,
                            .wdwStatus = 40,
                            .wdwActions = 0x08,
                            .wdwState = 0,
                            .dickeDaemmState = 0,
                            .anteilActions = 0x18,
                            .anteilWarmStatus = 234,
                            .anteilWarmActions = 0x19,
                            .laengeActions = 0x1C,
                            .laengeMax = 40.0,
                            .lWarmStatus = 235,
                            .lWarmActions = 0x1D,
                            .lSchachtStatus = 47,
                            .lSchachtActions = 0x0C,
                            .wdwSchachtState = 0,
                            .wandArtSchachtKind = 4,
                            .weite2SchachtStatus = 47});
}

// CRohr copies its own part; the members that CVerb adds are copied by hand. A new member of CVerb
// needs a line here, or copies of a piece keep their old value for it.
CVerb &CVerb::CopyFrom(const CVerb &other) {
    CRohr::CopyFrom(other);
    m_DhVorschlag = other.m_DhVorschlag;
    m_dVerbReserve = other.m_dVerbReserve;
    return *this;
}

// From area / 2 = π·d² / 4 follows d = √(2·area / π). Example: a 200 mm pipe has 0.0314159 m², the
// root gives 0.14142 and the result is 0.141 m.
double CVerb::HalfAreaDiameter(double area) {
    return RoundTo(std::sqrt(2.0 * area / kPi), 1000);
}

CString &CVerb::GetBezeichnung(CString &text) {
    text = LoadStringId(10106);
    // Multiple occupancy shows both ids, as in "(2.1)". A single occupancy shows only the second
    // id, and only when there is more than one piece to tell apart.
    if (IsMulti())
        text += CString::Formatted(" (%d.%d)", GetId1(), GetId2());
    else if (VerbCount(AufBauE()) > 1)
        text += CString::Formatted(" (%d)", GetId2());
    return text;
}

void CVerb::GetPageCaption(CString &text) {
    const CAufBauE *a = AufBauE();
    const bool ueberdruck = a && a->m_Druck.GetValue() == 1;
    // Behind a Y-piece the two pieces have captions of their own: 243 and 244, or 245 and 246 in
    // overpressure. Other ids take the general caption below.
    if (a && a->m_Hosenstueck.GetValue() == 1 && (GetId2() == 1 || GetId2() == 2)) {
        const unsigned vor = ueberdruck ? 245 : 243;
        text = LoadStringId(GetId2() == 1 ? vor : vor + 1);
        // An empty string resource falls through to the general caption, so the page does not end
        // up with a blank title here.
        if (!text.IsEmpty())
            return;
    }
    const CString base = LoadStringId(ueberdruck ? 10207 : 10206);
    if (IsMulti())
        text = FormatMessageText(LoadStringId(10208),
                                 {base, static_cast<long long>(GetId1()), static_cast<long long>(GetId2())});
    else if (a && a->m_AbsVerb.GetValue() != 0)
        text = FormatMessageText(LoadStringId(10199), {base, static_cast<long long>(GetId2())});
    else
        text = base;
}

bool CVerb::IsSystemAllowed(int sysnr) {
    const CAufBauE *a = AufBauE();
    if (a && a->m_Druck.GetValue() == 1)
        return sysnr != 51702 && sysnr != 51708 && sysnr != 51709;
    return true;
}

// Judges the record the construction table currently stands on, so the caller has to position the
// table first. Without a table nothing is suitable. A column without a valid value counts as not
// set.
bool CVerb::IsBauartSuitable() {
    CBauartTable *t = BauartTable();
    if (!t)
        return false;
    auto is = [](CBoolCol &c) { return c.isValid() && c.getTrue(); };
    const CAufBauE *a = AufBauE();
    if (!is(t->VERB))
        return false;
    // Overpressure is decided before moisture, so the moisture mode plays no part there.
    // Construction kind 3 also rules out records marked LAS_HL.
    if (a && a->m_Druck.GetValue() == 1)
        return is(t->PUE) && (m_Bauart != 3 || !is(t->LAS_HL));
    // A record approved for overpressure (PUE) also qualifies here without the FU mark.
    if (a && a->m_Feuchte.GetValue() == 1)
        return is(t->FU) || is(t->PUE);
    return true;
}

bool CVerb::IsBauartSuitable2() {
    if (m_Bauart != 0)
        return true;
    // A missing table does not exclude anything here, unlike in IsBauartSuitable.
    CBauartTable *t = BauartTable();
    if (!t)
        return true;
    auto is = [](CBoolCol &c) { return c.isValid() && c.getTrue(); };
    // Only a record with LAS_HL set and LAS_NHL not set is refused; one that carries both marks
    // passes.
    return !(is(t->LAS_HL) && !is(t->LAS_NHL));
}

void CVerb::SetDefaultInsulation() {
    if (m_Bauart == 0) {
        // Without a construction kind the piece becomes a steel pipe of 1 mm under 30 mm of
        // insulation, no longer a maker's product, its wall calculated from the two layers.
        m_SchichtModus.SetValue(1);
        m_KennzHersteller.SetValue(CString());
        m_Rauigkeit.SetState(WS_EINGABE);
        m_HerstellerSys = 0;
        m_BauartNutzen[0] = 0;
        m_WandArt.SetValue(kVerbWandAusSchichten);
        m_Wdw.SetState(WS_ERGEBNIS);
        m_Wand.SetLayerValue(0, kVerbMaterialStahl, 0.001);
        m_Wand.SetMaterialNr(0, kVerbMaterialStahl);
        m_Wand.SetLayerValue(1, kVerbMaterialDaemmung, 0.03);
        m_Wand.SetMaterialNr(1, kVerbMaterialDaemmung);
        return;
    }
    // A piece in a shaft: an annular gap wide enough takes insulation over its whole width.
    const double gap = CalcRingSpalt();
    // A narrower gap leaves the piece as it is. With a gap of 0.02 m both the thickness field and
    // layer 1 become 0.02 m, so that the field and the wall agree.
    if (gap < 0.015)
        return;
    m_DickeDaemm.SetValue(gap);
    m_Wand.SetLayerValue(1, kMaterialRingspaltDaemmung, gap);
    m_Wand.m_Schicht[1].m_nInUse = 1;
    MaterialRecord m;
    // The name changes only when the material record could be read; otherwise the previous name
    // stays while the layer is already set.
    if (ModelTables().ReadMaterial(kMaterialRingspaltDaemmung, m) == 0)
        m_DaemmName.SetValue(m.bez);
    SetAirGapLayer();
}

// The short form filters for the inner pipe; -1 means that there is no second manufacturer.
Cond4 CVerb::GetBauartFilter(long hersteller) {
    return GetBauartFilter(hersteller, false, -1);
}

Cond4 CVerb::GetBauartFilter(long hersteller, bool shaft, long hersteller2) {
    auto T = [](const char *f) { return Cond4::logical(f, true); };
    // The two manufacturers are joined by "or" before anything else is added, so the conditions
    // that follow apply to both of them.
    const Cond4 h = hersteller2 != -1
                        ? (Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller)) ||
                           Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller2)))
                        : Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller));
    // The shaft's filter returns before the make-up is looked at: pressure and moisture restrict
    // only the inner pipe.
    if (shaft)
        return m_Bauart == 3 ? h && T("VERB") && (T("SCHACHT") || T("LAS_HL"))
                             : h && T("VERB") && T("SCHACHT");
    const CAufBauE *a = AufBauE();
    // IsBauartSuitable asks the same columns of a single record. A rule changed here has to be
    // changed there too, or the list offers constructions which that test then refuses.
    if (a && a->m_Druck.GetValue() == 1) {
        if (m_Bauart == 3)
            return h && T("VERB") && T("PUE") && Cond4::logical("LAS_HL", false);
        return h && T("VERB") && T("PUE");
    }
    if (!a || a->m_Feuchte.GetValue() == 0)
        return h && T("VERB");
    return h && T("VERB") && (T("FU") || T("PUE"));
}

void CVerb::SetProposal(CWerte *value) {
    if (value == &m_Dh) {
        m_Dh.SetValue(m_DhVorschlag);
        return;
    }
    CRohr::SetProposal(value);
}

// Only the stretched length is handled here; other values go to CRohr. The order matters: the
// total length is set first, then the single zones, and UpdateZoneLengths runs on the finished
// values.
int CVerb::OnValueEdited(CWerte *value) {
    if (value != &m_L)
        return CRohr::OnValueEdited(value);
    const double L = m_L.GetValue();
    // With L = 3 m the height may lie between -3 and 3 m. In multiple occupancy the minimum is
    // left alone, since DefineValues has set it to 0.
    m_H.SetMax(L);
    if (!IsMulti())
        m_H.SetMin(-L);
    SetTotalLength(L);
    // When shares are entered, the lengths follow from them: 25 % of L = 4 m gives 1 m. A zone
    // whose share has state 0 keeps its length.
    if (!m_LaengenEingabe) {
        const std::pair<CWDouble *, CWDouble *> zones[] = {
            {&m_LKalt, &m_AnteilKalt}, {&m_LFrei, &m_AnteilFrei}, {&m_LWarm, &m_AnteilWarm}};
        for (auto [len, share] : zones)
            if (share->GetState() != 0)
                len->SetValue(share->GetValue() * L / 100.0);
    } else {
        // When lengths are entered there is no share to scale by, so each zone length in use gets
        // its proposal again and an entered length can be replaced.
        for (CWDouble *len : {&m_LKalt, &m_LFrei, &m_LWarm})
            if (len->GetState() != 0)
                SetProposal(len);
    }
    UpdateZoneLengths();
    return 1;
}

// Collects the fields without checking them. The branches for shaft, cross-section and zone mode
// follow those of CheckLimits, so a field added to one usually belongs in the other.
std::vector<CWerte *> CVerb::RangeCheckedValues() {
    std::vector<CWerte *> values = WallRangeCheckedValues();
    if (m_Bauart != 0) {
        // a locked inner size its system does not list hides the shaft, which is not checked
        if (!IsLockedSizeUnlisted()) {
            switch (m_QFormSchacht.GetValue()) {
            case QF_RUND:
            case QF_QUADRAT:
                values.push_back(&m_DhSchacht);
                break;
            case QF_RECHTECK:
                values.push_back(&m_Weite1Schacht);
                values.push_back(&m_Weite2Schacht);
                break;
            default:
                break;
            }
        }
        values.push_back(&m_RauigkeitSchacht);
    }
    values.push_back(&m_L);
    values.push_back(&m_H);
    switch (m_QForm.GetValue()) {
    case QF_RUND:
    case QF_QUADRAT:
        values.push_back(&m_Dh);
        break;
    case QF_RECHTECK:
        values.push_back(&m_Weite1);
        values.push_back(&m_Weite2);
        break;
    default:
        break;
    }
    if (m_LaengenEingabe) {
        values.push_back(&m_LKalt);
        values.push_back(&m_LFrei);
    } else {
        values.push_back(&m_AnteilKalt);
        values.push_back(&m_AnteilFrei);
    }
    values.push_back(&m_Rauigkeit);
    // (the entry angle has no limits: it is checked as the first fitting's angle)
    return values;
}

// The pointers refer to members of this piece and to the duct it holds. They must not be deleted,
// nor kept after the piece or its duct is gone.
std::vector<CVRQBase *> CVerb::RangeCheckedParts() {
    std::vector<CVRQBase *> parts{&m_Zeta};
    if (m_Bauart == 3)
        parts.push_back(&m_ZetaLuft);
    const CAufBauE *a = AufBauE();
    if (a && m_pVerbLuft && (a->HasConfigFlag(0x1000) || a->HasConfigFlag(0x3000)))
        parts.push_back(m_pVerbLuft.get());
    return parts;
}

// Each number added here has its counterpart in RenewHiddenNumbers. One without it would be
// reported to a user who has no field to correct it.
std::vector<CVRQBase::CHiddenNumber> CVerb::HiddenNumbers() {
    std::vector<CHiddenNumber> numbers = CRohr::HiddenNumbers();
    numbers.push_back({m_LSchacht.GetValue(), LoadStringId(10155)});
    numbers.push_back({m_EintrittWinkel.GetValue(), LoadStringId(kIdsEintrittWinkel)});
    return numbers;
}

void CVerb::RenewHiddenNumbers() {
    CRohr::RenewHiddenNumbers();
    // Only a value that is not a finite number is replaced by 0; a valid one stays, because the
    // value lines add it to L and H.
    if (!std::isfinite(m_LSchacht.GetValue()))
        m_LSchacht.SetValue(0.0);
    if (!std::isfinite(m_EintrittWinkel.GetValue()))
        m_EintrittWinkel.SetValue(0.0);
}

// The check runs to the end instead of stopping at the first fault: the messages gather in text,
// the fields in ids, and r stays set once a fault is found. It is not a pure query, as it also
// sets the range of H and the piece's status.
int CVerb::CheckLimits(CString *messages, CIdList *ids) {
    int r = 0;
    CString text;
    auto check = [&](CWDouble &v) { text += v.CheckRange(ids, &r); };
    auto dimension = [&](CWDouble &v) { text += CheckDimension(v, ids, &r); };

    // the construction page, the section's first, lets the user on to the geometry when the
    // first field at fault is not its own, so the choices and the wall lead the list
    bool sizeUnlisted = false;
    text += CheckChoicesAndWall(ids, &r, &sizeUnlisted);
    if (m_Bauart != 0) {
        if (!sizeUnlisted) {
            switch (m_QFormSchacht.GetValue()) {
            case QF_RUND:
            case QF_QUADRAT:
                dimension(m_DhSchacht);
                break;
            case QF_RECHTECK:
                dimension(m_Weite1Schacht);
                dimension(m_Weite2Schacht);
                break;
            default:
                break;
            }
        }
        check(m_RauigkeitSchacht);
        // The comparison of inner pipe and shaft is skipped along with the shaft's dimensions when
        // the locked size is not listed.
        if (!sizeUnlisted) {
            CString passt;
            CheckInnerFitsShaft(&passt, ids, &r);
            text += passt;
        }
    }
    // a connecting piece of no length has no flow path: refused whatever the limits mode
    dimension(m_L);
    // The range is taken from the present L, which may have been set without OnValueEdited, for
    // instance by CopyFrom. With L = 2.5 m a height of -3 m is refused, as the range is -2.5 to
    // 2.5 m.
    m_H.SetMax(m_L.GetValue());
    m_H.SetMin(IsMulti() ? 0.0 : -m_L.GetValue());
    check(m_H);
    switch (m_QForm.GetValue()) {
    case QF_RUND:
    case QF_QUADRAT:
        dimension(m_Dh);
        break;
    case QF_RECHTECK: {
        dimension(m_Weite1);
        dimension(m_Weite2);
        const double w1 = m_Weite1.GetValue(), w2 = m_Weite2.GetValue();
        // A notice only: r stays unchanged, so the piece can still pass. Example: 0.30 by 0.18 m
        // gives 1.67 and shows the message. The tests for values above 0 come first to keep the
        // divisions from meeting a zero width.
        if (g_Tuev && w1 > 0.0 && w2 > 0.0 && (w1 / w2 > 1.5 || w2 / w1 > 1.5))
            AfxMessageBox(273);
        break;
    }
    default:
        break;
    }
    text += CheckLockedSize(ids, &r);
    MergeRoomZone();
    // the warm zone is a field beside a ventilated room: one that does not fit the piece is
    // marked there (one that is no number is named below)
    for (CWerte *v : ZoneOtherNumbers())
        if (auto *warm = dynamic_cast<CWDouble *>(v); warm && std::isfinite(warm->GetValue()))
            check(*warm);
    CWDouble &kalt = m_LaengenEingabe ? m_LKalt : m_AnteilKalt;
    check(kalt);
    check(m_LaengenEingabe ? m_LFrei : m_AnteilFrei);
    // the sum of the zones, reported with the cold zone's message when it exceeds L (100 %)
    CWDouble summe = ZoneSum(kalt);
    check(summe);
    check(m_Rauigkeit);
    // the warm zone when it is no number
    if (CheckNoNumbers(ZoneOtherNumbers(), &text, ids) != 0)
        r = 1;

    // the fittings and the duct are edited on pages of their own, which mark their fields:
    // the section's pages only learn that they are at fault
    for (CVRQBase *part : RangeCheckedParts())
        if (CheckPart(*part, &text, ids))
            r = 1;
    // The caller may pass no message string; the status below is set either way, and
    // GetInputStatus returns it later.
    if (messages)
        *messages = text;
    SetOwnerStatus(r ? VRQ_FEHLER : VRQ_OK);
    return r;
}

int CVerb::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int run, int flag) {
    const CRechnen *v = nullptr;
    int line = 0;
    const CRechnen *s = BeginValueLine(cookie, label, value, unit, run, &v, &line);
    if (!s)
        return 0;
    if (line >= 7 && IsMulti())
        return 0;
    // Formats a number through a copy of the field shown, so it takes over that field's format and
    // unit while the field itself keeps its value.
    auto laenge = [&](double x, const CWDouble &shown, unsigned id) {
        label = LoadStringId(id);
        CWDouble tmp(shown);
        tmp.SetValue(x);
        value = tmp.GetText();
        unit = shown.GetUnitText();
    };
    switch (line) {
    case 0:
        label = m_Wand.m_Schicht[0].m_Name.GetValue();
        return 1;
    case 1:
        // The hidden length above the shaft counts in both length and height: L = 2 m with 3 m
        // above the shaft is listed as 5 m.
        laenge(m_L.GetValue() + m_LSchacht.GetValue(), m_L, 10200);
        return 1;
    case 2:
        laenge(m_H.GetValue() + m_LSchacht.GetValue(), m_H, 10201);
        return 1;
    case 3:
        if (m_QForm.GetValue() == QF_RUND)
            laenge(m_Dh.GetValue(), m_Dh, 10202);
        else
            laenge(m_Weite1.GetValue(), m_Weite1, 10191);
        return 1;
    case 4:
        if (m_QForm.GetValue() == QF_RECHTECK || m_QForm.GetValue() == QF_OVAL)
            laenge(m_Weite2.GetValue(), m_Weite2, 10192);
        return 1;
    case 11:
        if (flag) {
            label = LoadStringId(10667);
            unit = "°C";
            value = "*.**";
            return 1;
        }
        [[fallthrough]];
    default:
        return PipeValueLine(line - 5, *s, *v, v->m_TSchichtA, label, value, unit) ? 1 : 0;
    }
}

void CVerb::ApplyMinRise() {
    // The test for L above 0 guards the division. Example: L = 4 m and H = 1 m give 0.25, and H
    // becomes 2 m. A negative H is raised as well, while a ratio of exactly 0.5 is left alone.
    if (m_L.GetValue() > 0.0 && m_H.GetValue() / m_L.GetValue() < 0.5) {
        m_EintrittReset = 1;
        m_H.SetValue(0.5 * m_L.GetValue());
        DocQuery::TakeInletTree();
    }
}

void CVerb::ProposeQuerschnitt(double massFlow) {
    m_QForm.SetValue(0);
    // The widths start from their present values, so a width the estimate does not touch is
    // written back unchanged. The area is stored together with the diameter because
    // GetConnectorArea returns it without calculating it again.
    double d = 0.0, w1 = m_Weite1.GetValue(), w2 = m_Weite2.GetValue(), a = 0.0, u = 0.0;
    EstimateQuerschnitt(0, massFlow, &d, &w1, &w2, &a, &u);
    m_Dh.SetValue(d);
    m_Weite1.SetValue(w1);
    m_Weite2.SetValue(w2);
    m_A.SetValue(a);
    m_U.SetValue(u);
}

// Replaces whatever damper was entered: kind 3 is set, the values for closed and open go back to
// their proposals, the first text is emptied and the second comes from the string table.
void CVerb::SetThermalDamper() {
    m_Zeta.m_KlappeVorhanden.SetValue(3);
    m_Zeta.SetProposal(&m_Zeta.m_KlappeZu);
    m_Zeta.SetProposal(&m_Zeta.m_KlappeAuf);
    m_Zeta.m_KlappeText1.SetValue(CString());
    m_Zeta.m_KlappeText2.SetValue(LoadStringId(1069));
}

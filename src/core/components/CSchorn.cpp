/*
 * Gives a chimney section what it has beyond the common pipe section: value limits, names, the
 * constructions that suit it, its answers to edits, limit checks, output lines and its step in the
 * pressure pass. The first section constructed fills g_Schorn, which later ones share, and each
 * defines its values from it. Pressure, moisture and arrangement come from the make-up (AufBauE),
 * and the code allows for there being none. A limit check runs over the section's own values and
 * then its parts. The pressure pass goes down through the branch and then the next component, and
 * the results come back up into the run's record.
 */
#include "components/CSchorn.h"

#include "components/CAbzweige.h"
#include "components/CRohrPrivate.h"
#include "components/CUeberStroem.h"
#include "components/DimensionChecks.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "platform/mfc/Exceptions.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CBauartTable.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"
#include "values/SafeFormat.h"

IMPLEMENT_DYNCREATE(CSchorn, CModul)

namespace {

constexpr const char *kSchornSection = "SCHORN";
constexpr unsigned short kBeliebig = 0xFFFF;

// Limits and presets shared by every chimney section of the run.
PipeLimits g_Schorn;

// The state a value had before a call that marks it: restored afterwards.
class KeepState {
public:
    // Takes the state at construction, so the guard must be created before the call that marks the
    // value and must live until that call is over. It holds only a reference, so the value has to
    // outlive it.
    explicit KeepState(CWerte &v) : m_v(v), m_state(v.GetState()) {}
    ~KeepState() { m_v.SetState(m_state); }
    // A copy would put the state back a second time, at the end of its own scope.
    KeepState(const KeepState &) = delete;
    KeepState &operator=(const KeepState &) = delete;

private:
    CWerte &m_v;
    short m_state;
};

} // namespace

// One preset depends on g_QuelmarModus at the moment of loading, so a later change of that mode
// does not reach limits that are already loaded.
void CSchorn::LoadLimits() {
    LoadPipeLimits(g_Schorn,
                   {"Schorn", kSchornSection, g_QuelmarModus == 1 ? "30.0" : "200.0", "0.0", "200.0"});
}

void CSchorn::ResetLimits() {
    g_Schorn.Forget();
}

CSchorn::CSchorn() {
    // Has to come before DefineValues, which takes its presets and ranges from g_Schorn.
    if (!g_Schorn.IsLoaded())
        LoadLimits();
    DefineValues();
}

CSchorn::~CSchorn() = default;

void CSchorn::DefineValues() {
    const PipeLimits &l = g_Schorn;
    TakePresets(l.rVor, "HerstellerSysS", kSchornSection, 1);
    DefineSectionValues(l, {.lStatus = 58,
                            .hStatus = 1081,
                            .hActions = 13,
                            .hState = 2,
                            .hMin = l.hMin,
                            .weite2Status = 62,
                            .weite2UnitLabel = 1190,
                            .wandArtState = 0,
                            .wdwStatus = 85,
                            .wdwActions = 9,
                            .wdwState = 3,
                            .dickeDaemmState = 2,
                            .anteilActions = 25,
                            .anteilWarmStatus = 77,
                            .anteilWarmActions = 24,
                            .laengeActions = 29,
                            .laengeMax = 200.0,
                            .lWarmStatus = 78,
                            .lWarmActions = 28,
                            .lSchachtStatus = 111,
                            .lSchachtActions = 13,
                            .wdwSchachtState = 2,
                            .wandArtSchachtKind = kBeliebig,
                            .weite2SchachtStatus = 62});
    // Set after the common definition, which is itself given a state for m_WdwSchacht; in the
    // other order it could replace WS_PROGRAMM.
    m_WdwSchacht.SetState(WS_PROGRAMM);
    m_WandArtSchacht.SetState(WS_PROGRAMM);
    m_BauartName.DefineValue(1083, 0, 266, 8, kBeliebig, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_SchachtBauartName.DefineValue(1185, 0, 266, 8, kBeliebig, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
}

// The section has no data members of its own, so the pipe section's copy is complete. Which groups
// of values it takes over depends on the copy mask in force.
CSchorn &CSchorn::CopyFrom(const CSchorn &other) {
    CRohr::CopyFrom(other);
    return *this;
}

// ---------------------------------------------------------------- names

int CSchorn::GetVariantCode() {
    return (m_Bauart == 1 || m_Bauart == 2) ? 9 : 1;
}

bool CSchorn::ShowsPosition() const {
    const CAufBauE *a = AufBauE();
    if (!a)
        return false;
    // A shared chimney has a section per occupancy, which the single-occupancy count of the
    // make-up does not hold: the document answers whether there is a second section to tell
    // apart (a top piece alone beside the section does not count).
    if (theApp.QueryDocInfo(DI_IS_MULTI).AsInt() != 0)
        return theApp.QueryDocInfo(DI_SECOND_ROHR, 2).AsObject() != nullptr;
    // With m_AbsSchorn at 1, n is 2 and the number is shown unless a top piece is the second
    // section. At 2, n is 3 and it is shown with or without a top piece. At 0 there is nothing to
    // tell apart.
    const int n = a->m_AbsSchorn.GetValue() + 1;
    return n > 1 && !(n == 2 && a->m_Aufsatz.GetValue());
}

CString &CSchorn::GetBezeichnung(CString &text) {
    // The order decides: the overflow opening wins over the top piece, and neither of these two
    // names carries a position number.
    if (m_HatUeberStroem) {
        text = LoadStringId(145) + " (" + LoadStringId(10946) + ")";
    } else if (m_IstAufsatz) {
        text = LoadStringId(1072);
    } else {
        text = LoadStringId(145);
        if (ShowsPosition())
            text += CString::Formatted(" (%d)", GetId1());
    }
    return text;
}

void CSchorn::GetPageCaption(CString &text) {
    text.Empty();
    if (m_IstAufsatz) {
        text = LoadStringId(10196);
        return;
    }
    // Without a make-up the section counts as not over-pressure and as the only one, so the plain
    // caption is used unless the project has multiple occupancy.
    const CAufBauE *a = AufBauE();
    const bool ueberdruck = a && a->m_Druck.GetValue() == 1;
    if (a && a->m_Hosenstueck.GetValue() == 2) {
        // Only section 1 with m_HosenNorm at 0 takes the first text of each pair; any other
        // section of a vertical Y-piece takes the second.
        const bool vor = GetId1() == 1 && a->m_HosenNorm.GetValue() == 0;
        text = LoadStringId(ueberdruck ? (vor ? 247 : 248) : (vor ? 249 : 250));
        // An empty text falls through to the general caption below, so the page does not end up
        // without a title.
        if (!text.IsEmpty())
            return;
    }
    const CString basis = LoadStringId(ueberdruck ? 10198 : 10197);
    if (!IsMultiOccupancy() && (!a || a->m_AbsSchorn.GetValue() == 0))
        text = basis;
    else
        text = FormatMessageText(LoadStringId(10199), {basis, static_cast<long long>(GetId1())});
}

// ---------------------------------------------------------------- constructions

bool CSchorn::IsSystemAllowed(int sysnr) {
    // The first group of numbers is ruled out by over-pressure or by moisture, the second by
    // over-pressure alone, and any other number passes. Without a make-up both conditions are
    // false and every system is allowed.
    const CAufBauE *a = AufBauE();
    const bool ueberdruck = a && a->m_Druck.GetValue() != 0;
    const bool feucht = a && a->m_Feuchte.GetValue() != 0;
    switch (sysnr) {
    case 51701:
    case 51703:
    case 51706:
    case 51707:
    case 51718:
        return !ueberdruck && !feucht;
    case 51702:
    case 51708:
    case 51709:
        return !ueberdruck;
    default:
        return true;
    }
}

void CSchorn::MakeTopPiece() {
    m_IstAufsatz = 1;
    // a section the user has already worked on keeps its manufacturers when the structure is
    // rebuilt
    if (GetOwnerStatus() != VRQ_UNGEPRUEFT)
        return;
    // without a preset of its own the top piece keeps the chimney's shaft manufacturer
    m_HerstellerSys = theApp.GetProfileInt("Global", GetHerstellerPresetKey(), 0);
    // The shaft's key is the flue pipe's key with _S appended. The flue pipe's own manufacturer,
    // read just above, falls to 0 when no preset is stored.
    m_HerstellerSysSchacht = theApp.GetProfileInt(
        "Global", (CString(GetHerstellerPresetKey()) + "_S").c_str(), m_HerstellerSysSchacht);
}

bool CSchorn::IsBauartSuitable() {
    // Judges the record the construction table stands on at the moment; without a table nothing is
    // suitable.
    CBauartTable *t = BauartTable();
    if (!t)
        return false;
    // An invalid column counts as not set, so a construction without the entry fails wherever the
    // property is required.
    auto is = [](CBoolCol &c) { return c.isValid() && c.getTrue(); };
    const CAufBauE *a = AufBauE();
    const bool ueberdruck = a && a->m_Druck.GetValue() == 1;
    const bool feucht = a && a->m_Feuchte.GetValue() == 1;
    if (m_IstAufsatz) {
        if (!is(t->AUFSATZ))
            return false;
        // A top piece has to meet both conditions when both apply: moist operation under
        // over-pressure needs FU and PUE.
        bool ok = true;
        if (feucht)
            ok = ok && is(t->FU);
        if (ueberdruck)
            ok = ok && is(t->PUE);
        return ok;
    }
    // Kind 0 is judged by the SCHORN column, the other kinds by EROHR.
    CBoolCol &art = m_Bauart == 0 ? t->SCHORN : t->EROHR;
    // Over-pressure takes precedence here: when it is set, PUE is required and FU is not asked
    // for.
    bool ok = ueberdruck ? is(art) && is(t->PUE) : feucht ? is(art) && is(t->FU) : is(art);
    // The SHFT columns exclude instead of allowing: a construction with SHFT_GLH set is refused
    // for kind 2 even if EROHR is set, but stays suitable for kinds 1 and 3 as far as this column
    // goes. They are consulted only when SHFT_NH is valid.
    if (m_Bauart != 0 && ok && t->SHFT_NH.isValid()) {
        if ((m_Bauart == 1 && is(t->SHFT_NH)) || (m_Bauart == 2 && is(t->SHFT_GLH)) ||
            (m_Bauart == 3 && is(t->SHFT_GEH)))
            ok = false;
    }
    return ok;
}

Cond4 CSchorn::GetBauartFilter(long hersteller) {
    // The value -1 stands for no second manufacturer.
    return GetBauartFilter(hersteller, false, -1);
}

Cond4 CSchorn::GetBauartFilter(long hersteller, bool shaft, long hersteller2) {
    // With a second manufacturer, the shaft's list offers the constructions of both. The flue
    // pipe's filters further down use the first one only.
    const Cond4 her = hersteller2 != -1
                          ? (Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller)) ||
                             Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller2)))
                          : Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller));
    auto T = [](const char *f) { return Cond4::logical(f, true); };
    if (shaft) {
        if (hersteller2 == -1) {
            const Cond4 h = Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller));
            // For kind 3 the shaft may also be a construction marked LAS_HL, not only one marked
            // SCHACHT.
            return m_Bauart == 3 ? h && (T("SCHACHT") || T("LAS_HL")) : h && T("SCHACHT");
        }
        return m_Bauart == 3 ? her && (T("SCHACHT") || T("LAS_HL")) : her && T("SCHACHT");
    }
    const Cond4 h = Cond4::number("HERSTELLER", Cond4::Eq, static_cast<double>(hersteller));
    const CAufBauE *a = AufBauE();
    const bool ueberdruck = a && a->m_Druck.GetValue() == 1;
    const bool feucht = a && a->m_Feuchte.GetValue() == 1;
    if (m_IstAufsatz) {
        if (ueberdruck)
            return h && T("PUE") && T("AUFSATZ");
        if (!feucht)
            return h && T("AUFSATZ");
        // In moist operation a construction marked for over-pressure is offered too, so either
        // mark is enough.
        return h && (T("FU") || T("PUE")) && T("AUFSATZ");
    }
    const char *art = m_Bauart == 0 ? "SCHORN" : "EROHR";
    if (ueberdruck) {
        // For kind 3 under over-pressure the LAS_HL constructions are left out of the flue pipe's
        // list; the shaft's filter above is where they are offered.
        if (m_Bauart == 3)
            return h && T(art) && T("PUE") && Cond4::logical("LAS_HL", false);
        return h && T(art) && T("PUE");
    }
    if (!feucht)
        return h && T(art);
    return h && T(art) && (T("FU") || T("PUE"));
}

// Outside a shaft this changes the construction itself; inside one it keeps the construction and
// changes only the thickness of the insulation layer, picked in steps by the annular gap.
void CSchorn::ImproveInsulation() {
    const CAufBauE *a = AufBauE();
    const bool konzentrisch = a && a->HasConfigFlag(0x130);
    const bool imSchacht = a && (konzentrisch || a->HasConfigFlag(0x110) || a->HasConfigFlag(0x120));
    if (!imSchacht) {
        SelectBauartByWdw();
        return;
    }
    const double g = CalcRingSpalt();
    double d = 0.0;
    // The concentric arrangement needs a wider gap for the same layer. A gap of 0.06 gives 0.015
    // there, but 0.03 in the other shaft arrangements.
    if (konzentrisch)
        d = g >= 0.08 ? 0.03 : g >= 0.05 ? 0.015 : 0.0;
    else
        d = g >= 0.03 ? 0.03 : g >= 0.015 ? 0.015 : 0.0;
    // In a gap too narrow for the thinnest layer the present insulation stays as it is; it is not
    // set to zero.
    if (d == 0.0)
        return;
    // The thickness is held twice, in the section's value and in layer 1 of the wall, and both
    // have to be written together. ApplyDialog later derives the value from the wall layers again.
    m_DickeDaemm.SetValue(d);
    m_Wand.SetLayerValue(1, 43, d);
}

// ---------------------------------------------------------------- value owner

int CSchorn::OnValueEdited(CWerte *value) {
    // A new length pulls the values that depend on it along, but leaves those the user entered.
    // The return value 1 here and below means the edit was dealt with; anything else goes to the
    // pipe section.
    if (value == &m_L) {
        // The height cannot exceed the length, so its upper limit moves first, before the height
        // may be set to the new length.
        m_H.SetMax(m_L.GetValue());
        // An entered height survives, except when it is 0: with an entered height of 8, a new
        // length of 10 leaves 8, while a height of 0 becomes 10.
        if (m_H.GetValue() == 0.0 || m_H.GetState() != WS_EINGABE)
            m_H.SetValue(m_L.GetValue());
        if (m_LFrei.GetState() != WS_EINGABE)
            CRohr::SetProposal(&m_LFrei);
        if (m_LKalt.GetState() != WS_EINGABE)
            CRohr::SetProposal(&m_LKalt);
        const std::pair<CWDouble *, CWDouble *> zonen[] = {
            {&m_AnteilKalt, &m_LKalt}, {&m_AnteilFrei, &m_LFrei}, {&m_AnteilWarm, &m_LWarm}};
        // The guards are made anew for each zone and restore the states at the end of each pass.
        // Without them the zones could end up marked as entered and no longer follow a later
        // length.
        for (const auto &[anteil, laenge] : zonen) {
            // the zone follows the new length without counting as entered
            KeepState a(*anteil), l(*laenge);
            // The side the user works with is handed on: the length when lengths are entered,
            // otherwise the share.
            CRohr::OnValueEdited(m_LaengenEingabe ? static_cast<CWerte *>(laenge) : anteil);
        }
        m_LSumme = m_L.GetValue();
        UpdateZoneLengths();
        // The duct follows the length of the section until its own length is entered. For kind 3
        // it is left alone.
        if (m_pVerbLuft && m_Bauart != 3 && m_pVerbLuft->m_Laenge.GetState() != WS_EINGABE)
            m_pVerbLuft->m_Laenge.SetValue(m_L.GetValue());
        return 1;
    }
    if (value == &m_H) {
        // From now on a new length no longer overwrites the height, unless the height is 0.
        m_H.SetState(WS_EINGABE);
        return 1;
    }
    if (value == &m_LSchacht) {
        m_LSchacht.SetState(WS_EINGABE);
        return 1;
    }
    return CRohr::OnValueEdited(value);
}

// The selection by construction kind, shape and m_LaengenEingabe follows the one in CheckLimits; a
// value added to one of the two belongs in the other as well.
std::vector<CWerte *> CSchorn::RangeCheckedValues() {
    std::vector<CWerte *> values = WallRangeCheckedValues();
    if (m_Bauart != 0) {
        // a locked inner size its system does not list hides the shaft, which is not checked
        if (!IsLockedSizeUnlisted()) {
            switch (m_QFormSchacht.GetValue()) {
            case QF_RUND:
                values.push_back(&m_DhSchacht);
                break;
            case QF_QUADRAT:
                values.push_back(&m_Weite1Schacht);
                break;
            case QF_RECHTECK:
                values.push_back(&m_Weite1Schacht);
                values.push_back(&m_Weite2Schacht);
                break;
            default:
                break;
            }
        }
        values.push_back(&m_LSchacht);
        values.push_back(&m_RauigkeitSchacht);
    }
    values.push_back(&m_L);
    values.push_back(&m_H);
    // A square flue pipe keeps its side in m_Dh, like a diameter, whereas a square shaft keeps it
    // in m_Weite1Schacht.
    switch (m_QForm.GetValue()) {
    case QF_RUND:
    case QF_QUADRAT:
        values.push_back(&m_Dh);
        break;
    case QF_RECHTECK:
    case QF_OVAL:
        values.push_back(&m_Weite1);
        values.push_back(&m_Weite2);
        break;
    default:
        break;
    }
    if (m_LaengenEingabe) {
        values.push_back(&m_LKalt);
        values.push_back(&m_LFrei);
        values.push_back(&m_LWarm);
    } else {
        values.push_back(&m_AnteilKalt);
        values.push_back(&m_AnteilFrei);
        values.push_back(&m_AnteilWarm);
    }
    values.push_back(&m_Rauigkeit);
    return values;
}

// CheckLimits goes through the parts in this order, so it also sets the order of their messages.
// The pointers stay owned by the section and are valid only while its parts are not replaced.
std::vector<CVRQBase *> CSchorn::RangeCheckedParts() {
    std::vector<CVRQBase *> parts{&m_Zeta};
    if (m_Bauart == 3)
        parts.push_back(&m_ZetaLuft);
    const CAufBauE *a = AufBauE();
    // Occupancies count from 1 and the valve list from 0. The size is compared before the access
    // because the list may be shorter than the number of occupancies.
    if (a && IsMultiOccupancy() && GetId1() >= 1 && GetId1() <= a->GetBelegungen() &&
        a->m_AbgasAbluft.GetValue() && GetId1() - 1 < static_cast<int>(a->m_BelegAbluftventil.size()) &&
        a->m_BelegAbluftventil[static_cast<size_t>(GetId1() - 1)].GetValue())
        parts.push_back(&m_AbluftVentile);
    // The same arrangements give the section a duct page and a tree item in the editing code; a
    // top piece is left out there too.
    if (a && !m_IstAufsatz && m_pVerbLuft &&
        (a->HasConfigFlag(0x2000) || a->HasConfigFlag(0x3000) ||
         (a->m_AbsVerb.GetValue() == -1 && a->HasConfigFlag(0x1000))))
        parts.push_back(m_pVerbLuft.get());
    if (m_pUeberStroem)
        parts.push_back(m_pUeberStroem.get());
    return parts;
}

int CSchorn::CheckLimits(CString *messages, CIdList *ids) {
    int r = 0;
    CString text;
    // Both helpers append their text and hand r on, so one broken limit does not stop the checks
    // and the caller gets all messages at once.
    auto check = [&](CWDouble &v) { text += v.CheckRange(ids, &r); };
    auto dimension = [&](CWDouble &v) { text += CheckDimension(v, ids, &r); };

    // the choices and the wall first, as for the connecting piece
    bool sizeUnlisted = false;
    // Has to run before the shaft's checks, because it finds out whether the locked size is
    // unlisted, which switches some of them off.
    text += CheckChoicesAndWall(ids, &r, &sizeUnlisted);
    if (m_Bauart != 0) {
        if (!sizeUnlisted) {
            switch (m_QFormSchacht.GetValue()) {
            case QF_RUND:
                dimension(m_DhSchacht);
                break;
            case QF_QUADRAT:
                dimension(m_Weite1Schacht);
                break;
            case QF_RECHTECK:
                dimension(m_Weite1Schacht);
                dimension(m_Weite2Schacht);
                break;
            default:
                break;
            }
        }
        // Length and roughness of the shaft are checked even when its dimensions are skipped.
        check(m_LSchacht);
        check(m_RauigkeitSchacht);
        if (!sizeUnlisted) {
            CString passt;
            // Asks for valid shaft dimensions, so it is skipped along with them when the locked
            // size is unlisted.
            CheckInnerFitsShaft(&passt, ids, &r);
            text += passt;
        }
    }
    check(m_L);
    // The length may have changed without passing through OnValueEdited, so the height's upper
    // limit is renewed before the height is checked.
    m_H.SetMax(m_L.GetValue());
    check(m_H);
    switch (m_QForm.GetValue()) {
    case QF_RUND:
    case QF_QUADRAT:
        dimension(m_Dh);
        break;
    case QF_RECHTECK:
    case QF_OVAL: {
        // an oval has no range of its own, but its widths must not be zero either
        dimension(m_Weite1);
        dimension(m_Weite2);
        // The widths are tested for being above zero before they are divided. A rectangle of 0.30
        // by 0.18 has a ratio of 1.67 and brings up the message; 0.30 by 0.20 is just at the
        // limit. The message leaves r as it is, so it does not count as a broken limit.
        const double w1 = m_Weite1.GetValue(), w2 = m_Weite2.GetValue();
        if (m_QForm.GetValue() == QF_RECHTECK && g_Tuev && w1 > 0.0 && w2 > 0.0 &&
            (w1 / w2 > 1.5 || w2 / w1 > 1.5))
            AfxMessageBox(273);
        break;
    }
    default:
        break;
    }
    text += CheckLockedSize(ids, &r);
    // Stays ahead of the zone checks, so that they see the zones as merged.
    MergeRoomZone();
    const bool lengths = m_LaengenEingabe != 0;
    // Lengths or shares are checked, never both: the side the user does not enter is left out, and
    // the sum is formed for the same side.
    CWDouble &frei = lengths ? m_LFrei : m_AnteilFrei;
    check(lengths ? m_LKalt : m_AnteilKalt);
    check(frei);
    check(lengths ? m_LWarm : m_AnteilWarm);
    // the sum of the zones, reported with the outdoor zone's message
    CWDouble summe = ZoneSum(frei);
    check(summe);
    check(m_Rauigkeit);
    // the fittings, the valves, the duct and the overflow opening are edited on pages of
    // their own, which mark their fields: the section's pages only learn that they are at fault
    for (CVRQBase *part : RangeCheckedParts())
        if (CheckPart(*part, &text, ids))
            r = 1;
    // only reports: the callers decide what a broken limit means for the status
    if (messages)
        *messages = text;
    return r;
}

int CSchorn::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int run, int flag) {
    const CRechnen *v = nullptr;
    int line = 0;
    // Null means there is no line for this cookie, and the 0 returned then ends the listing.
    const CRechnen *s = BeginValueLine(cookie, label, value, unit, run, &v, &line);
    if (!s)
        return 0;
    // Adds the shaft's length to the one shown: 8 and 2 give 10. The sum is set in a copy, which
    // keeps the format of the value and leaves the section's own value untouched.
    auto mitSchacht = [&](const CWDouble &w) {
        CWDouble t(w);
        t.SetValue(w.GetValue() + m_LSchacht.GetValue());
        value = t.GetText();
        unit = w.GetUnitText();
    };
    switch (line) {
    case 0:
        label = m_Wand.m_Schicht[0].m_Name.GetValue();
        return 1;
    case 1:
        label = LoadStringId(10188);
        mitSchacht(m_L);
        return 1;
    case 2:
        label = LoadStringId(10189);
        mitSchacht(m_H);
        return 1;
    case 3: {
        const CWDouble &d = m_QForm.GetValue() == QF_RUND ? m_Dh : m_Weite1;
        label = LoadStringId(m_QForm.GetValue() == QF_RUND ? 10190 : 10191);
        value = d.GetText();
        unit = d.GetUnitText();
        return 1;
    }
    case 4:
        // For other shapes nothing is filled in, yet 1 is returned, so the listing carries on.
        if (m_QForm.GetValue() == QF_RECHTECK || m_QForm.GetValue() == QF_OVAL) {
            label = LoadStringId(10192);
            value = m_Weite2.GetText();
            unit = m_Weite2.GetUnitText();
        }
        return 1;
    case 5:
        if (GetId1() == 1) {
            label = LoadStringId(10675);
            // With the flag set, a placeholder stands in for the number.
            value = flag ? CString("*.**") : CString::Formatted("%.1f", v->m_Lk.GetValue());
            unit = "m";
        }
        break;
    default:
        if (line == 12 && flag) {
            label = LoadStringId(10667);
            value = "*.**";
            unit = "°C";
        } else if (!PipeValueLine(line - 6, *s, *v, v->m_TSchichtE, label, value, unit)) {
            return 0;
        }
        break;
    }
    // Reached only by the lines that leave the switch with break, such as the number formatted
    // above; the earlier ones have already returned.
    if (!value.IsEmpty())
        value = ToShownDecimal(value);
    // in multiple occupancy the temperatures are listed elsewhere
    if (line == 7 && IsMultiOccupancy())
        cookie = 1000;
    return 1;
}

// ---------------------------------------------------------------- pressure walk

CAbgasZustand *CSchorn::CheckPressureTree(const CAbgasZustand *in, int flag) {
    // Without a result for the section itself, neither the branch nor the next component is
    // visited and no record is written.
    CAbgasZustand *R = CRohr::CheckPressure(in, g_Lastfall, g_Lauf, flag);
    if (!R)
        return nullptr;
    if (CModul *b = GetBranch()) {
        const CAbgasZustand *q = b->CheckPressureTree(R, flag);
        // A null result from below stands for R itself, so the assignments that follow change
        // nothing.
        if (!q)
            q = R;
        // One unmet condition anywhere below makes the result of this section unmet as well.
        R->m_nAlleErfuellt = (R->m_nAlleErfuellt && q->m_nAlleErfuellt) ? 1 : 0;
        // The sums are taken over, not added here. The next component is called afterwards and so
        // receives R with the branch's sums already in it.
        R->m_dDruck[DS_SUMME_VERB] = q->m_dDruck[DS_SUMME_VERB];
        R->m_dDruck[DS_SUMME_LUFT] = q->m_dDruck[DS_SUMME_LUFT];
    }
    if (CModul *n = GetNext()) {
        const CAbgasZustand *q = n->CheckPressureTree(R, flag);
        if (!q)
            q = R;
        R->m_nAlleErfuellt = (R->m_nAlleErfuellt && q->m_nAlleErfuellt) ? 1 : 0;
        R->m_dDruck[DS_SUMME_VERB] = q->m_dDruck[DS_SUMME_VERB];
        R->m_dDruck[DS_SUMME_LUFT] = q->m_dDruck[DS_SUMME_LUFT];
    }
    // The result itself tells which of the two sets of records the run belongs to.
    CTypedObArray<CRechnen> &list = R->m_Abzweig.m_nMFTemperaturLauf ? m_RechnenV : m_RechnenS;
    CRechnen *rec = list.GetAt(m_Lauf);
    if (!rec)
        throw CInvalidArgException("CSchorn: run index outside the records");
    // Written last, after the branch and the next component have put their sums into R.
    rec->m_dDruck3 = R->m_dDruck[DS_SUMME_SCHORN];
    rec->m_dDruck2 = R->m_dDruck[DS_SUMME_VERB];
    rec->m_dWert5 = R->m_dDruck[DS_SUMME_LUFT];
    return R;
}

void CSchorn::GetRoomPressure(double *pressure, int *room, int runIndex) {
    CModul *b = GetBranch();
    // Only a junction as branch supplies this pressure; otherwise the caller's variables and the
    // record stay untouched.
    if (GetModulKind(b) != MK_ABZWEIGE)
        return;
    b->GetRoomPressure(pressure, room, runIndex);
    CRechnen *rec = m_RechnenS.GetAtOrNull(runIndex);
    if (!rec)
        throw CInvalidArgException("CSchorn: run index outside the records");
    // A caller may pass no pressure pointer; the record then gets 0.
    rec->m_dFoerderdruckZuluft = pressure ? *pressure : 0.0;
}

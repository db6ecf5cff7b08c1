// The component commands of the document: the legend, the preparation and take-over of the
// fan page, the split of the first section for a Y-piece, the move of a chimney section's
// construction data into its shaft data and back, and the take-over of an edited
// single-occupancy make-up.

#include <algorithm>
#include <cmath>

#include "components/CErgebnis_MF.h"
#include "document/COrvalinDoc.h"
#include "model/CCalcExeption.h"
#include "model/CGrunddaten.h"
#include "model/CrossSection.h"
#include "platform/mfc/Exceptions.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/NumericFunctions.h"

namespace {

constexpr int kCommandNeuPruefen = 3;

COrvalinDoc::PassHandler g_SinglePass = nullptr;
COrvalinDoc::FanRunHandler g_MultiPass = nullptr;

void ClearValue(CWDouble &v) {
    v.SetValue(0.0);
}

// The section and shaft values that move together.
struct ShaftPair {
    CWDouble CRohr::*section;
    CWDouble CRohr::*shaft;
};
constexpr ShaftPair kShaftPairs[] = {
    {&CRohr::m_Dh, &CRohr::m_DhSchacht},
    {&CRohr::m_A, &CRohr::m_ASchacht},
    {&CRohr::m_U, &CRohr::m_USchacht},
    {&CRohr::m_Weite1, &CRohr::m_Weite1Schacht},
    {&CRohr::m_Weite2, &CRohr::m_Weite2Schacht},
    {&CRohr::m_Rauigkeit, &CRohr::m_RauigkeitSchacht},
    {&CRohr::m_DickeInnen, &CRohr::m_DickeSchacht},
    {&CRohr::m_Wdw, &CRohr::m_WdwSchacht},
};

void CopyWerte(CWDouble &target, const CWDouble &source) {
    target.SetValue(source.GetValue());
    target.SetState(source.GetState());
}

} // namespace

// ---------------------------------------------------------------- legend

void COrvalinDoc::OnLegend() {
    if (IDocumentDialogs *dialogs = DocumentDialogs())
        dialogs->ShowLegend(GetInfoText(50));
}

// ---------------------------------------------------------------- construction data and shaft

void COrvalinDoc::SaveOrRestoreSchornBauart(int save, int first) {
    for (int i = std::max(0, first); i < m_arSchorn.GetSize(); ++i) {
        CSchorn *s = m_arSchorn.GetAtOrNull(i);
        // Into the shaft go the checked sections. Out of it come the checked ones and every
        // other entered one whose shaft holds a cross-section: the move in marked each section
        // to be checked again, and one the user left unconfirmed or with errors in the shaft
        // still has its own data waiting there.
        const int status = s->GetOwnerStatus();
        const bool shaftSized = s->m_ASchacht.GetValue() > 0.0 || s->m_DhSchacht.GetValue() > 0.0;
        const bool moves = status == VRQ_OK || (!save && status != VRQ_UNGEPRUEFT && shaftSized);
        if (!moves)
            continue;
        if (save) {
            if (s->GetBauart() != 0)
                continue;
            s->m_SchachtBauartName.SetValue(s->m_BauartName.GetValue());
            s->m_QFormSchacht.SetValue(s->m_QForm.GetValue());
            for (const ShaftPair &p : kShaftPairs)
                CopyWerte(s->*p.shaft, s->*p.section);
            s->m_WandArtSchacht.SetValue(s->m_WandArt.GetValue());
            s->m_BauartNutzen[1] = s->m_BauartNutzen[0];
            s->m_BauartIndex[1] = s->m_BauartIndex[0];
            s->m_BauartName.SetValue(CString());
            s->m_QForm.SetValue(0);
            for (const ShaftPair &p : kShaftPairs)
                ClearValue(s->*p.section);
            s->m_Rauigkeit.SetState(2);
            s->m_DickeInnen.SetState(2);
            s->m_WandArt.SetValue(0);
            s->m_ZetaSumme.SetValue(0.0);
            s->m_BauartNutzen[0] = 1;
            s->m_BauartIndex[0] = -1;
        } else {
            if (s->GetBauart() == 0)
                continue;
            s->m_BauartName.SetValue(s->m_SchachtBauartName.GetValue());
            s->m_QForm.SetValue(s->m_QFormSchacht.GetValue());
            for (const ShaftPair &p : kShaftPairs)
                CopyWerte(s->*p.section, s->*p.shaft);
            s->m_WandArt.SetValue(s->m_WandArtSchacht.GetValue());
            s->m_BauartNutzen[0] = s->m_BauartNutzen[1];
            s->m_BauartIndex[0] = s->m_BauartIndex[1];
            s->m_SchachtBauartName.SetValue(CString());
            s->m_QFormSchacht.SetValue(0);
            for (const ShaftPair &p : kShaftPairs)
                ClearValue(s->*p.shaft);
            s->m_WandArtSchacht.SetValue(0);
            s->m_ZetaSummeSchacht.SetValue(0.0);
            s->m_BauartNutzen[1] = 1;
            s->m_BauartIndex[1] = -1;
            s->m_BauartIndex[2] = -1;
            s->m_Wand.m_Schicht[1].m_Dicke.SetValue(0.0);
            s->m_Wand.m_Schicht[4] = SCHICHT();
        }
        s->SetOwnerStatus(kCommandNeuPruefen);
    }
}

// ---------------------------------------------------------------- split for a Y-piece

void COrvalinDoc::ChooseSplitSection(int mode, int place, int onlyNew) {
    auto scope = Scoped();
    CRohr *first = place == 0 ? static_cast<CRohr *>(m_arVerb.GetAtOrNull(0)) : m_arSchorn.GetAtOrNull(0);
    CRohr *second = place == 0 ? static_cast<CRohr *>(m_arVerb.GetAtOrNull(1)) : m_arSchorn.GetAtOrNull(1);
    if (!first || !second || first->GetOwnerStatus() != VRQ_OK)
        return;
    if (second->GetOwnerStatus() != VRQ_UNGEPRUEFT && onlyNew == 1)
        return;
    int &akt = place == 0 ? m_nAktVerb : m_nAktSchorn;
    CSplitRequest req;
    req.mode = mode;
    req.place = place;
    if (second->GetOwnerStatus() != VRQ_UNGEPRUEFT) {
        req.d = second->m_Dh.GetValue();
        req.w1 = second->m_Weite1.GetValue();
        req.w2 = second->m_Weite2.GetValue();
        req.shape = second->m_QForm.GetValue();
    } else {
        req.d = RoundTo(std::sqrt(2.0 * first->m_A.GetValue() / 3.141592654), 1000);
    }
    if (!first->m_Zeta.SetYPiecePreset(m_AufBauE.m_HosenNorm.GetValue() != 0, 1)) {
        akt = 0;
        return;
    }
    req.zeta1.CopyFrom(first->m_Zeta);
    req.zeta2.CopyFrom(second->m_Zeta);
    req.l1 = first->m_L.GetValue();
    req.h1 = first->m_H.GetValue();
    req.l2 = second->m_L.GetValue();
    req.h2 = second->m_H.GetValue();
    req.sumL = req.l1 + req.l2;
    req.sumH = req.h1 + req.h2;
    IDocumentDialogs *dialogs = DocumentDialogs();
    if (!dialogs || !dialogs->ChooseSplit(req))
        return;
    const int statusVorher = second->GetOwnerStatus();
    const int id1 = second->GetId1(), id2 = second->GetId2();
    if (place == 0)
        static_cast<CVerb *>(second)->CopyFrom(*static_cast<CVerb *>(first));
    else
        static_cast<CSchorn *>(second)->CopyFrom(*static_cast<CSchorn *>(first));
    second->SetId(id1, id2);
    first->m_L.SetValue(req.l1);
    first->m_H.SetValue(req.h1);
    first->m_Zeta.CopyFrom(req.zeta1);
    second->m_L.SetValue(req.l2);
    second->m_H.SetValue(req.h2);
    second->m_Zeta.CopyFrom(req.zeta2);
    second->m_HatEintritt = 0;
    second->m_Dh.SetValue(req.d);
    second->m_Weite1.SetValue(req.w1);
    second->m_Weite2.SetValue(req.w2);
    second->m_QForm.SetValue(req.shape);
    UpdateCrossSection(req.shape, second->m_Dh, second->m_Weite1, second->m_Weite2,
                       second->m_DickeInnen.GetValue(), second->m_A, second->m_U, second->m_Ua,
                       second->m_Dha);
    akt = 1;
    if (statusVorher != VRQ_OK) {
        first->SetOwnerStatus(VRQ_UNGEPRUEFT);
        first->SetDefaultFitting();
    }
    for (CRohr *r : {second, first}) {
        r->OnValueEdited(&r->m_L);
        r->OnValueEdited(&r->m_H);
        if (!r->CheckLimits(nullptr, nullptr))
            r->SetOwnerStatus(VRQ_OK);
    }
    m_nSplitWahl1 = 1;
}

// ---------------------------------------------------------------- fan page

void COrvalinDoc::SetSinglePassHandler(PassHandler handler) {
    g_SinglePass = handler;
}

void COrvalinDoc::SetMultiPassHandler(FanRunHandler handler) {
    g_MultiPass = handler;
}

namespace {

// Preparing the fan for its page sets, besides the operating data of the run, values the file
// keeps (the flue-gas temperature, the flap, the fuel class, the cross-section, the balance of
// the draught). They stay as last confirmed until a page is confirmed: a page left by
// "Abbruch" changes nothing of the project.
void KeepStoredFanValues(CSauger &fan, const CSauger &stored) {
    fan.m_PVerfuegbar = stored.m_PVerfuegbar;
    fan.m_T.CopyFrom(stored.m_T);
    fan.m_Klappe.CopyFrom(stored.m_Klappe);
    fan.m_PKlappe.CopyFrom(stored.m_PKlappe);
    fan.m_Merker2 = stored.m_Merker2;
    fan.m_AQuer = stored.m_AQuer;
}

// Whether the document's fan delivers what the input as it is now lacks, the balance the page
// was prepared with: preparing the page gave the fan that input's operating data, while its
// operating point (volume flow, requirement) is still the one it was confirmed at, perhaps
// for another input.
bool CoversTheLackNow(const CSauger &fan, const CSauger &page) {
    CSauger now;
    now.CopyFrom(fan);
    now.m_PVerfuegbar = page.m_PVerfuegbar;
    now.CalcOperatingPoint();
    return now.CoversDraught();
}

} // namespace

std::unique_ptr<CSauger> COrvalinDoc::CreateSaugerPage(int *dialogId) {
    auto scope = Scoped();
    CSauger stored;
    stored.CopyFrom(m_Sauger);
    PrepareSauger();
    if (dialogId)
        *dialogId = 101;
    auto copy = std::make_unique<CSauger>();
    copy->CopyFrom(m_Sauger);
    KeepStoredFanValues(m_Sauger, stored);
    return copy;
}

void COrvalinDoc::PrepareSauger() {
    // The records of an uncalculated project are those of an earlier input (after a fan's
    // cover they even read no lack at all; a shared chimney's appliances keep the lack, the
    // flue gas and the fan of that input). One run on a copy of the project works out what the
    // input as it is now lacks; the project keeps its own records, so that a page left by
    // "Abbruch" changes nothing of it.
    const bool fresh = !m_bBerechnet &&
                       (m_bMehrfach ? g_MultiPass != nullptr : g_SinglePass && m_SKopf.FindErgebnis(1) >= 0);
    if (!fresh) {
        // a calculated project holds the records of its own run
        PrepareSaugerOnRecords(true, true);
        return;
    }
    COrvalinDoc scratch;
    scratch.CopyForRun(*this);
    bool calculated = true;
    bool withFans = false;
    {
        const CCopyRunScope run;
        CScope scope(scratch);
        // the run is calculated with what the rules give for this structure, as Strg+E would
        scratch.RederiveBeforeCalculation();
        try {
            if (m_bMehrfach)
                g_MultiPass(scratch, *this);
            else
                g_SinglePass(scratch);
            // a shared chimney's run with fans keeps the fan in use; one without puts a new
            // fan, switched off, in its place
            withFans = !m_bMehrfach || scratch.m_Sauger.m_Merker1 == 0;
        } catch (int) {
            calculated = false;
        } catch (const CCalcExeption &) {
            calculated = false;
        }
        // The page shows the project's own fan with the operating data of this input: a run
        // without fans has put a new fan in the copy's place (the catalogue's fan is chosen
        // for one run only), and that one would leave the project with a fan never entered.
        scratch.m_Sauger.CopyFrom(m_Sauger);
        // without a result of this input the page asks nothing, and the run its "Weiter"
        // asks for tells the user why
        scratch.PrepareSaugerOnRecords(calculated, withFans);
    }
    m_Sauger.CopyFrom(scratch.m_Sauger);
}

void COrvalinDoc::PrepareSaugerOnRecords(bool recordsHold, bool withFans) {
    CAufBauE &a = m_AufBauE;
    // The requirement is what the results of the input as it is now lack: the stored
    // available pressure is the balance prepared last, perhaps for another input, and never
    // its ground.
    double A = 0.0;
    CSchorn *feed =
        m_arSchorn.IsEmpty() ? nullptr : (m_bMehrfach ? m_arSchorn.GetAtOrNull(0) : m_arSchorn.GetLast());
    int f = recordsHold ? m_SKopf.FindErgebnis(1) : -1;
    if (f < 0 && recordsHold && !m_bMehrfach && g_SinglePass) {
        g_SinglePass(*this);
        f = m_SKopf.FindErgebnis(1);
    }
    int fuelClass = 2;
    if (!m_arWaerme.IsEmpty()) {
        const int nr = m_arWaerme.GetAtOrNull(0)->Brennstoff().nBrstNr;
        const bool solid = nr >= 11 && nr <= 16;
        if (a.m_ArtFeuerstaette.GetValue() == 1)
            fuelClass = solid ? 9 : 4;
        else
            fuelClass = solid ? 1 : 2;
    }
    if (!m_bMehrfach) {
        const CErgebnis *full = f >= 0 ? m_SKopf.m_Ergebnisse.GetAtOrNull(f) : nullptr;
        const int t = f >= 0 ? m_SKopf.FindErgebnis(2) : -1;
        const CErgebnis *part = t >= 0 ? m_SKopf.m_Ergebnisse.GetAtOrNull(t) : nullptr;
        if (CoveredByConfirmedFan(full, part)) {
            // these results give every case its requirement as draught: what the chimney
            // lacks is the balance the fan was confirmed for, on these same results
            A = m_Sauger.m_PVerfuegbar;
        } else {
            if (full)
                A = full->m_Pz - full->m_Pze;
            if (part)
                A = std::min(A, part->m_Pz - part->m_Pze);
        }
    } else if (recordsHold && withFans) {
        // The fan has to make up the largest lack of draught of any appliance in any case
        // as the chimney gives it alone; the records of a run with fans count the demand as
        // available, which would ask nothing of the fan. A run without fans balanced the
        // appliances' flows on the chimney's draught alone: what they lack there is no
        // requirement of a fan, and its "Weiter" leads to such a run again.
        for (const auto &w : m_arWaerme)
            A = std::min(A, w->SmallestDraughtReserve());
        if (a.m_AbgasAbluft.GetValue() != 0) {
            double S = 0.0;
            for (const auto &s : m_arSchorn) {
                const int b = s->GetId1() - 1;
                if (b < 0 || b >= static_cast<int>(a.m_BelegAbluftventil.size()) ||
                    a.m_BelegAbluftventil[static_cast<size_t>(b)].GetValue() == 0)
                    continue;
                double v = 0.0;
                s->GetRunValue(false, 0, 8, &v);
                S += v;
                A = std::min(A, S - std::max(s->m_AbluftVentile.GetPressureLoss(0),
                                             s->m_AbluftVentile.GetPressureLoss(1)));
            }
        }
    }
    const CGrunddaten &gd = a.GetGrunddaten();
    m_Sauger.m_PLuft = gd.GetAirPressure();
    if (feed && recordsHold) {
        const bool firstList = !m_bMehrfach;
        const int run = m_bMehrfach ? 0 : f;
        feed->GetRunValue(firstList, run, 1, &m_Sauger.m_TRechnung);
        feed->GetRunValue(firstList, run, 5, &m_Sauger.m_RGas);
        feed->GetRunValue(firstList, run, 4, &m_Sauger.m_Massenstrom);
    }
    if (m_Sauger.m_T.GetState() != 0)
        m_Sauger.m_T.SetValue(m_Sauger.m_TRechnung);
    if (!m_bMehrfach) {
        const int t = std::max(0, m_SKopf.FindErgebnis(2));
        CVerb *v = m_arVerb.GetAtOrNull(0);
        CWaerme *w = m_arWaerme.GetAtOrNull(0);
        auto value = [&](int run, int code, double *out) {
            if (v)
                v->GetRunValue(true, run, code, out);
            else if (w)
                w->GetCaseValue(0, run, code, out);
        };
        value(f, 7, &m_Sauger.m_RhoSauger);
        value(f, 6, &m_Sauger.m_WSauger);
        value(t, 7, &m_Sauger.m_RhoKlappe);
        value(t, 6, &m_Sauger.m_WKlappe);
    }
    const int gruppe = m_arWaerme.IsEmpty() ? 0 : m_arWaerme.GetAtOrNull(0)->GetBrennerGruppe();
    m_Sauger.SetOperatingData(gd.m_Se.GetValue(), A, gruppe != 0, m_bMehrfach, fuelClass,
                              feed ? feed->m_A.GetValue() : 0.0);
}

bool COrvalinDoc::CoveredByConfirmedFan(const CErgebnis *full, const CErgebnis *part) const {
    // The take-over of a fan that covers the lack sets every case's draught to its
    // requirement, and only a fan confirmed on a calculated project has been taken over so;
    // a run gives the two exactly equal only by chance. Any change of the input since clears
    // the calculated state.
    if (!m_bBerechnet || m_bMehrfach || m_Sauger.m_Merker1 != 0 || m_Sauger.GetOwnerStatus() != VRQ_OK ||
        !full)
        return false;
    return full->m_Pz == full->m_Pze && (!part || part->m_Pz == part->m_Pze);
}

void COrvalinDoc::JudgeFanMF() {
    auto scope = Scoped();
    PrepareSauger();
    m_Sauger.CalcOperatingPoint();
    JudgeRunWithFan(m_Sauger);
}

void COrvalinDoc::JudgeFanSingle() {
    auto scope = Scoped();
    PrepareSauger();
    m_Sauger.CalcOperatingPoint();
    if (m_Sauger.CoversDraught()) {
        TakeOverFanCover();
        return;
    }
    // the run lacks more than the fan confirmed on the page delivers: it never enters the
    // project, which is calculated without a fan and offers the fan measure again
    AfxMessageBox(10533u, MB_OK | MB_ICONEXCLAMATION);
    m_Sauger.CopyFrom(CSauger());
    m_Sauger.SetOwnerStatus(VRQ_UNGEPRUEFT);
    CVRQDoc::SetModifiedFlag(true);
    m_bBerechnet = 0;
    g_BerechnungAktuell = 0;
    PostToView(ID_BERECHNUNG);
}

void COrvalinDoc::ShowVerdictForPageFan(const CSauger &fan) {
    CErgebnis_MF *r = m_SKopf.m_pErgebnisMF.get();
    // only a calculated run with fans counted on the fan
    if (!r || !m_bMehrfach || !m_bBerechnet || m_Sauger.m_Merker1 != 0)
        return;
    auto scope = Scoped();
    const bool held = r->SolutionsHeld();
    JudgeRunWithFan(fan);
    if (r->SolutionsHeld() != held)
        UpdateAllViews(HINT_VERDICT);
}

bool COrvalinDoc::EveryCaseSolvedMF() const {
    const CErgebnis_MF *r = m_SKopf.m_pErgebnisMF.get();
    return !r || r->EveryCaseSolved();
}

void COrvalinDoc::JudgeRunWithFan(const CSauger &fan) {
    CErgebnis_MF *r = m_SKopf.m_pErgebnisMF.get();
    if (!r)
        return;
    // the run counted on a fan that delivers what the chimney lacks: with this one it stands
    if (fan.CoversDraught()) {
        if (!r->SolutionsHeld())
            return;
        r->ReleaseSolutions();
    } else {
        r->HoldSolutions(LoadStringId(10533));
    }
    m_SKopf.m_bMFErfuellt = r->AllConditionsMet();
}

void COrvalinDoc::TakeOverOberflTemp(const COberflTemp &page, int result) {
    if ((result == 1 || result == 3) && page != m_OberflTemp) {
        m_OberflTemp.CopyFrom(page);
        CVRQDoc::SetModifiedFlag(true);
    }
}

void COrvalinDoc::TakeOverSauger(const CSauger &page, int result) {
    auto scope = Scoped();
    auto recalculate = [&]() {
        m_bBerechnet = 0;
        g_BerechnungAktuell = 0;
        m_bFanPageAnswered = true;
        PostToView(ID_BERECHNUNG);
    };
    if (result == 1 && !m_bMehrfach && page.m_Merker1 == 0 && !page.CoversDraught()) {
        // In single occupancy a fan takes part only by covering what the chimney lacks: one
        // that cannot deliver it (the page has said so) never enters the project. A fan
        // confirmed before that covers it stays; one only switched on for the run that
        // brought the page, or one that cannot deliver what the input as it is now lacks
        // either, goes, and the project is calculated without a fan, which offers the fan
        // measure again.
        if (m_Sauger.m_Merker1 != 0 || m_Sauger.GetOwnerStatus() != VRQ_OK ||
            !CoversTheLackNow(m_Sauger, page)) {
            const CSauger neu;
            if (m_Sauger != neu) {
                m_Sauger.CopyFrom(neu);
                CVRQDoc::SetModifiedFlag(true);
            }
            m_Sauger.SetOwnerStatus(VRQ_UNGEPRUEFT);
            recalculate();
        } else if (!m_bBerechnet) {
            // the fan that stays is the ground of the run the page asks for, as one confirmed
            recalculate();
        }
    } else if (result == 1) {
        if (page != m_Sauger) {
            m_Sauger.CopyFrom(page);
            // the fan's data alone leave the results as they are
            CVRQDoc::SetModifiedFlag(true);
        }
        if (m_Sauger.m_Merker1 != 0) {
            const CSauger neu;
            m_Sauger.CopyFrom(neu);
            m_Sauger.SetOwnerStatus(VRQ_UNGEPRUEFT);
            recalculate();
        } else if (!m_bBerechnet) {
            // results left from an earlier input are no ground for a verdict: the project is
            // calculated with the fan as entered
            recalculate();
        } else if (!m_bMehrfach) {
            // the fan delivers the requirement (one that cannot was refused above)
            if (m_Sauger.CoversDraught())
                TakeOverFanCover();
        } else {
            // a shared chimney's run with fans has counted on the fan: one that cannot
            // deliver the requirement solves none of its cases
            JudgeRunWithFan(m_Sauger);
        }
    } else if (m_Sauger.GetInputStatus() == VRQ_UNGEPRUEFT && (m_bBerechnet || !m_bMehrfach)) {
        // a fan never entered leaves the run that showed its page to the chimney alone; a
        // shared chimney's page opened before the calculation was shown by no run, and left
        // it leaves the project as it was
        m_Sauger.m_Merker1 = 1;
        recalculate();
    } else if (m_bMehrfach && m_bBerechnet && m_Sauger.m_Merker1 == 0) {
        // left without confirming, the fan entered before decides the run with fans
        JudgeFanMF();
    }
    UpdateAllViews(HINT_MODIFIED);
}

void COrvalinDoc::TakeOverFanCover() {
    m_SKopf.CopyPzeToPz();
    m_Sauger.m_MitStillstand.SetValue(theApp.GetProfileInt("Sauger", "DIN18160", 0) != 0 ? 1 : 0);
    bool ok = true;
    if (m_Sauger.m_MitStillstand.GetValue() != 0 && g_SinglePass &&
        QueryDocInfo(DI_FUEL_KIND_12, {}, nullptr).AsInt() != 0) {
        // Solid fuel: the proof by DIN 18160 asks that the chimney carry the flue gas with the
        // fan standing still, so its own draught decides, as one pass calculates it.
        m_bSaugerUebernommen = 1;
        try {
            g_SinglePass(*this);
        } catch (int) {
            SetKeineLoesung(true);
        }
        m_bSaugerUebernommen = 0;
        ok = !IsKeineLoesung();
    }
    m_bBerechnet = ok ? 1 : 0;
    g_BerechnungAktuell = m_bBerechnet;
}

// ---------------------------------------------------------------- single-occupancy make-up

void COrvalinDoc::ApplyAufbauChange(CAufBauE *edited, int, int) {
    if (!edited || edited == &m_AufBauE)
        return;
    auto scope = Scoped();
    CAufBauE &cur = m_AufBauE;
    CAufBauE &e = *edited;
    if (e != cur) {
        CountMultiInSingle(cur, e);
        const bool switched = m_bStrukturMehrfach;
        PlaceMultiInSingle(cur, e);
        // 1: the pressure mode reaches the heat generators and every entered section
        if (e.m_Druck.GetValue() != cur.m_Druck.GetValue()) {
            SetWrzModeFlag(e.m_Druck.GetValue() != 0);
            for (const auto &s : m_arSchorn)
                if (s->GetOwnerStatus() != VRQ_UNGEPRUEFT)
                    s->SetOwnerStatus(VRQ_FEHLER);
            for (const auto &v : m_arVerb)
                if (v->GetOwnerStatus() != VRQ_UNGEPRUEFT)
                    v->SetOwnerStatus(VRQ_FEHLER);
        }
        // 2
        const int artAlt = cur.GetArrangement(), artNeu = e.GetArrangement();
        if (artAlt != 0 && artNeu == 0)
            SaveOrRestoreSchornBauart(0, 0);
        else if (artAlt == 0 && artNeu != 0)
            SaveOrRestoreSchornBauart(1, e.HasConfigFlag(0x200) ? 1 : 0);
        // 3
        const bool lasAlt = cur.HasConfigFlag(0x10000), lasNeu = e.HasConfigFlag(0x10000);
        if (lasAlt != lasNeu)
            for (const auto &v : m_arVerb) {
                if (lasAlt) {
                    v->m_HerstellerSysSchacht = 0;
                    v->m_Wand.m_Schicht[4] = SCHICHT();
                }
                if (v->GetOwnerStatus() != VRQ_UNGEPRUEFT)
                    v->SetOwnerStatus(kCommandNeuPruefen);
            }
        // 4
        if (e.m_ArtFeuerstaette.GetValue() != cur.m_ArtFeuerstaette.GetValue() && !m_arWaerme.IsEmpty()) {
            CWaerme *w = m_arWaerme.GetAtOrNull(0);
            const int id1 = w->GetId1(), id2 = w->GetId2();
            const CWaerme neu(&e);
            w->CopyFrom(neu);
            w->SetId(id1, id2);
            if (theDatenbank.BRST && theDatenbank.BRST->IsOpen())
                theDatenbank.BRST->LoadFuelTable(e.m_ArtFeuerstaette.GetValue());
        }
        // 5: sections an old device split are merged again
        auto merge = [&](int device, int place) {
            const bool verb = place == 0;
            const int size = verb ? m_arVerb.GetSize() : m_arSchorn.GetSize();
            if (size < 2)
                return;
            CRohr *first = verb ? static_cast<CRohr *>(m_arVerb.GetAtOrNull(1)) : m_arSchorn.GetAtOrNull(1);
            CRohr *second = verb ? static_cast<CRohr *>(m_arVerb.GetAtOrNull(0)) : m_arSchorn.GetAtOrNull(0);
            CWShort &countValue = verb ? e.m_AbsVerb : e.m_AbsSchorn;
            int count = countValue.GetValue();
            int &akt = verb ? m_nAktVerb : m_nAktSchorn;
            if (!MergeRohrSections(device, first, second, count, akt))
                return;
            countValue.SetValue(count);
            UnlinkChain();
            if (verb)
                m_arVerb.RemoveAt(1);
            else
                m_arSchorn.RemoveAt(1);
        };
        const bool nebAlt = cur.m_Nebenluft.GetValue() != 0, nebNeu = e.m_Nebenluft.GetValue() != 0;
        const int ortAlt = cur.m_NebenluftOrt.GetValue(), ortNeu = e.m_NebenluftOrt.GetValue();
        if (nebAlt && !nebNeu) {
            if (ortAlt == 1 && e.m_AbsVerb.GetValue() >= 0)
                merge(0, 0);
            if (ortAlt == 5)
                merge(0, 1);
        } else if (nebAlt && nebNeu) {
            if (ortAlt == 1 && (ortNeu == 0 || ortNeu > 2))
                merge(0, 0);
            if (ortAlt == 5 && ortNeu < 5)
                merge(0, 1);
        }
        const int hosenAlt = cur.m_Hosenstueck.GetValue(), hosenNeu = e.m_Hosenstueck.GetValue();
        if (hosenAlt != hosenNeu) {
            if (hosenAlt == 1 && e.m_AbsVerb.GetValue() >= 0)
                merge(1, 0);
            if (hosenAlt == 2 && cur.m_HosenEinsatz.GetValue() == 0)
                merge(1, 1);
        } else if (hosenAlt == 2 && cur.m_HosenEinsatz.GetValue() != e.m_HosenEinsatz.GetValue() &&
                   m_arSchorn.GetSize() > 1) {
            merge(1, 1);
        }
        const int wtAlt = cur.m_WTauscher.GetValue(), wtNeu = e.m_WTauscher.GetValue();
        if (wtAlt != wtNeu) {
            if (wtAlt == 1 && e.m_AbsVerb.GetValue() >= 0)
                merge(2, 0);
            if (wtAlt == 2 && e.m_AbsSchorn.GetValue() >= 0)
                merge(2, 1);
        }
        // 6
        if (cur.m_Aufsatz.GetValue() != 0 && e.m_Aufsatz.GetValue() == 0) {
            UnlinkChain();
            for (int i = m_arSchorn.GetSize() - 1; i >= 0; --i)
                if (m_arSchorn.GetAtOrNull(i)->m_IstAufsatz) {
                    m_arSchorn.RemoveAt(i);
                    break;
                }
        }
        // 7: fewer sections: the top ones go, from the highest
        // (a shared chimney partly in a shaft counts one section more than the single project)
        const int absAlt = cur.m_AbsSchorn.GetValue() - (switched && e.HasConfigFlag(0x200) ? 1 : 0);
        const int absNeu = e.m_AbsSchorn.GetValue();
        if (absNeu < absAlt) {
            UnlinkChain();
            for (int k = 0; k <= absAlt - absNeu - 1; ++k) {
                const int id = absAlt - k + 1;
                for (int i = 0; i < m_arSchorn.GetSize(); ++i)
                    if (m_arSchorn.GetAtOrNull(i)->GetId1() == id) {
                        m_arSchorn.RemoveAt(i);
                        break;
                    }
            }
        }
        // 8
        m_AufBauE.CopyFrom(e);
        SetModifiedFlag(true);
        RebuildStructure(false);
        if (switched)
            RederiveAfterOccupancySwitch();
    }
    m_AufBauE.InitGrunddaten();
}

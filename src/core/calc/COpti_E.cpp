#include "calc/COpti_E.h"

#include "components/CErgebnis.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "model/SCHICHT.h"
#include "settings/COrvalinApp.h"

namespace {
const unsigned kArrangements[] = {0x10u, 0x20u, 0x30u};
} // namespace

void COpti_E::EvaluatePressure(const COptiEInput &in, const CErgebnis &r) {
    // too little draught for the flue gas or for the combustion air
    const bool tooLittleDraught = !r.m_Bedingung[BED_DRUCK] || !r.m_Bedingung[BED_MINDRUCK];
    if (!tooLittleDraught && r.m_Bedingung[BED_MAXZUG])
        return;
    // The measures text proposes the optimisation whenever the pressure condition fails, and
    // the optimisation command serves every single-occupancy layout (a Y-piece, several
    // sections, the connecting pieces under overpressure): offered as the text proposes it.
    // It tries the sizes from the smallest up and shows the verdict of each, so it also
    // serves a draught that is too strong, where a smaller section is the remedy.
    if (!in.multi)
        m_Flag[OPTI_QUERSCHNITT] = 0;
    // A room-air dependent chimney in draught operation that draws more than the appliance
    // tolerates is tamed by a secondary-air device, the first remedy the information text
    // names: it takes in room air and so lowers the draught at the appliance, also where the
    // smallest section of the system already draws too much.
    if (!r.m_Bedingung[BED_MAXZUG] && !in.overpressure && !in.nebenluft && in.zuluft == 0) {
        m_Flag[OPTI_NEBENLUFT] = 0;
        m_bNebenluftGegenZug = true;
    }
    // The others lower the resistances or add air or a fan: they strengthen the draught, so
    // they fit a draught that is too weak and never one that is already too strong.
    if (!tooLittleDraught)
        return;
    if (in.absVerb >= 0 && in.junctionZeta > 1.2)
        m_Flag[OPTI_EINTRITT] = 0;
    if (in.roughness0 > 0.0015)
        m_Flag[OPTI_SANIERUNG_P] = 0;
    if (in.zuluft == 0)
        m_Flag[OPTI_ZULUFT] = 0;
    if (in.saugerInUse)
        m_Flag[OPTI_SAUGER] = 0;
}

void COpti_E::EvaluateTemperature(const COptiEInput &in, const CErgebnis &r) {
    if (r.m_Bedingung[BED_TEMPERATUR])
        return;
    if (!in.wet)
        m_Flag[OPTI_FEUCHT] = 0;
    if (in.absVerb >= 0 && in.verbR0 < 0.12)
        m_Flag[OPTI_VERBISO] = 0;
    if (r.m_Bedingung[BED_DRUCK] && !in.overpressure && !in.nebenluft && in.zuluft == 0 &&
        r.m_Pz - r.m_Pze >= 5.0)
        m_Flag[OPTI_NEBENLUFT] = 0;
    if (in.mantelFreiTop > 0.0)
        m_Flag[OPTI_KALTFREI] = 0;
    if (in.arrangementSet) {
        if (in.schornR0 < 0.65 && in.layer0FromTable && in.daemmDicke0 == 0.0)
            m_Flag[OPTI_BAUWECHSEL] = 0;
    } else {
        m_Flag[OPTI_BAUWECHSEL] = 0;
        m_Flag[OPTI_SANIERUNG_T] = 0;
    }
    if (in.wet && in.kondensation == 0)
        m_Flag[OPTI_KONDENSATION] = 0;
}

void COpti_E::Evaluate(const COptiEInput &in, const std::vector<const CErgebnis *> &records) {
    ResetFlags();
    for (int load : {LF_VOLLLAST, LF_TEILLAST}) {
        // The run of the largest permissible negative pressure follows its case and carries
        // its load bit, but it checks nothing but the largest draught, whose failure the
        // merge of the results hands to the case it belongs to: the case itself decides, or
        // a failed pressure or temperature condition would go without measures.
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (!*it || ((*it)->m_Lastfall & load) == 0 || ((*it)->m_Lastfall & LF_MAX_UNTERDRUCK))
                continue;
            EvaluatePressure(in, **it);
            EvaluateTemperature(in, **it);
            break;
        }
    }
}

COptiEInput COpti_E::GatherInput(COrvalinDoc &doc) {
    COptiEInput in;
    const CAufBauE &a = doc.AufBauE();
    in.yPiece = a.m_Hosenstueck.GetValue() != 0;
    in.absSchorn = a.m_AbsSchorn.GetValue();
    in.absVerb = a.m_AbsVerb.GetValue();
    in.multi = doc.IsMehrfach();
    in.overpressure = a.m_Druck.GetValue() != 0;
    in.wet = a.m_Feuchte.GetValue() != 0;
    in.nebenluft = a.m_Nebenluft.GetValue() != 0;
    in.zuluft = a.m_Zuluft.GetValue();
    if (doc.Schorn().GetSize() > 0) {
        CSchorn *s = doc.Schorn().GetAt(0);
        double zeta = 0.0;
        if (s->m_Zeta.GetJunctionZeta(zeta))
            in.junctionZeta = zeta;
        in.roughness0 = s->m_Rauigkeit.GetValue();
        in.schornR0 = s->m_Wdw.GetValue();
        in.layer0FromTable = s->m_Wand.m_Schicht[0].m_nTabelle != 0;
        in.daemmDicke0 = s->m_DickeDaemm.GetValue();
    }
    if (in.absSchorn >= 0 && in.absSchorn < doc.Schorn().GetSize())
        in.mantelFreiTop = doc.Schorn().GetAt(in.absSchorn)->m_AnteilFrei.GetValue();
    if (doc.Verb().GetSize() > 0)
        in.verbR0 = doc.Verb().GetAt(0)->m_Wdw.GetValue();
    in.saugerInUse = doc.Sauger().m_Merker1 != 0;
    for (unsigned f : kArrangements)
        in.arrangementSet = in.arrangementSet || a.HasConfigFlag(f);
    in.kondensation = doc.QueryDocInfo(DI_KONDENSAT, {}, nullptr).AsInt();
    return in;
}

void COpti_E::Evaluate(COrvalinDoc &doc) {
    m_pDoc = &doc;
    // with a secondary-air device the runs the verdicts are judged on: those with it open,
    // where it opened
    const bool device = doc.AufBauE().m_Nebenluft.GetValue() != 0;
    std::vector<const CErgebnis *> records;
    for (int i = 0; i < doc.SKopf().m_Ergebnisse.GetSize(); ++i)
        if (!device || doc.SKopf().IsJudgedRecord(i))
            records.push_back(doc.SKopf().m_Ergebnisse.GetAt(i));
    Evaluate(GatherInput(doc), records);
}

void COpti_E::SplitInlet(double length, double &newLength, double &oldLength) {
    newLength = length >= 0.6 ? 0.3 : length / 2.0;
    oldLength = length - newLength;
}

void COpti_E::Apply() {
    if (!m_pDoc)
        return;
    COrvalinDoc &doc = *m_pDoc;
    CAufBauE &a = doc.AufBauE();
    if (m_Flag[OPTI_EINTRITT] == 1 && a.m_AbsVerb.GetValue() < 2) {
        const int n = a.m_AbsVerb.GetValue() + 1;
        a.m_AbsVerb.SetValue(n);
        doc.RebuildStructure(false);
        if (n >= 1 && n < doc.Verb().GetSize()) {
            CVerb *old = doc.Verb().GetAt(n - 1);
            CVerb *neu = doc.Verb().GetAt(n);
            neu->CopyFrom(*old);
            neu->m_Zeta.CopyFrom(CZeta());
            neu->m_H.SetValue(0.0);
            double newLength = 0.0, oldLength = 0.0;
            SplitInlet(old->m_L.GetValue(), newLength, oldLength);
            neu->m_L.SetValue(newLength);
            old->m_L.SetValue(oldLength);
            if (doc.Schorn().GetSize() > 0)
                neu->m_Dh.SetValue(doc.Schorn().GetAt(0)->m_Dh.GetValue());
            UpdateCrossSection(neu->m_QForm.GetValue(), neu->m_Dh, neu->m_Weite1, neu->m_Weite2,
                               neu->m_DickeInnen.GetValue(), neu->m_A, neu->m_U, neu->m_Ua, neu->m_Dha);
        }
    }
    if (m_Flag[OPTI_SANIERUNG_P] == 1)
        SwitchToDefaultSystem();
    if (m_Flag[OPTI_ZULUFT] == 1)
        doc.AufRaum().SetDefaultVerbLuft();
    if (m_Flag[OPTI_FEUCHT] == 1)
        a.m_Feuchte.SetValue(1);
    if (m_Flag[OPTI_VERBISO] == 1)
        for (int i = 0; i < doc.Verb().GetSize(); ++i)
            doc.Verb().GetAt(i)->SetDefaultInsulation();
    if (m_Flag[OPTI_NEBENLUFT] == 1) {
        a.m_Nebenluft.SetValue(1);
        a.m_NebenluftOrt.SetValue(4);
        doc.NebenLuft().ApplyRecommendedGroup();
        doc.NebenLuft().SetOwnerStatus(VRQ_OK);
        doc.RebuildStructure(false);
    }
    if (m_Flag[OPTI_KALTFREI] == 1)
        InsulateHeadFrostFree();
    if (m_Flag[OPTI_SANIERUNG_T] == 1)
        SwitchToDefaultSystem();
    if (m_Flag[OPTI_BAUWECHSEL] == 1)
        for (int i = 0; i < doc.Schorn().GetSize(); ++i)
            if (CSchorn *s = doc.Schorn().GetAt(i); !s->m_IstAufsatz)
                s->SetDefaultInsulation();
    if (m_Flag[OPTI_KONDENSATION] == 1) {
        double one = 1.0;
        doc.QueryDocInfo(41, 1, &one);
    }
}

void COpti::InsulateHeadFrostFree() {
    CSKopf &k = m_pDoc->SKopf();
    k.m_DaemmArt.SetValue(2);
    k.m_WdwAusSchichten = 1;
    k.m_Wand.SetLayerValue(0, 36, 0.03);
    k.SetOwnerStatus(VRQ_OK);
}

namespace {

// The liner a renovation lays when the settings name none: the shipped single-wall stainless
// pipe, which a shaft takes in every size of its table.
constexpr int kDefaultLinerSysNr = 1;

// The old chimney's wall as the one layer of the shaft around the liner: the construction it
// stood for, or else its resistance over its thickness.
SCHICHT OldWallAsShaft(const CSchorn &s) {
    const CWdw &w = s.m_Wand;
    bool onlyFirst = true;
    for (int i = 1; i < CWdw::kSchichten; ++i)
        onlyFirst = onlyFirst && !(w.m_Schicht[i].m_Dicke.GetValue() > 0.0);
    SCHICHT shaft;
    if (s.m_WandArtSchacht.GetValue() == 6 && onlyFirst && w.m_Schicht[0].m_nAusBauart) {
        shaft = w.m_Schicht[0];
    } else {
        double thickness = s.m_Wangendicke.GetValue();
        if (s.m_WandArtSchacht.GetValue() == 6) {
            thickness = 0.0;
            for (const SCHICHT &L : w.m_Schicht)
                thickness += L.m_Dicke.GetValue();
        }
        shaft.m_Name.SetValue(!s.m_SchachtBauartName.GetValue().IsEmpty() ? s.m_SchachtBauartName.GetValue()
                                                                          : w.m_Schicht[0].m_Name.GetValue());
        shaft.m_Dicke.SetValue(thickness);
        shaft.m_Wdw.SetValue(s.m_WdwSchacht.GetValue());
        shaft.m_nTempAbh = 0;
        shaft.m_nWlzRechnen = 0;
    }
    shaft.m_nInUse = 1;
    return shaft;
}

// Lays the liner's construction into the wall of a section whose old wall moved into its shaft.
void LayLiner(CSchorn &s, const CString &bauart) {
    const SCHICHT shaft = OldWallAsShaft(s);
    for (int i = 0; i < CWdw::kSchichten; ++i)
        s.m_Wand.m_Schicht[i].Clear();
    double rauh = s.m_Rauigkeit.GetValue(), aussen = s.m_RauigkeitAussen.GetValue(), schacht = 0.0;
    const bool laid =
        bauart.IsEmpty()
            ? s.m_Wand.SetLayerMaterialByNr(kDefaultLinerSysNr, 0, &rauh, &aussen, &schacht, 0) == 0
            : s.m_Wand.SetLayerMaterialByName(bauart, 0, &rauh, &aussen, &schacht, 0);
    if (laid) {
        s.m_Rauigkeit.SetValue(rauh);
        s.m_RauigkeitAussen.SetValue(aussen);
        // the shaft is the old chimney: it keeps its own roughness when it has one
        if (!(s.m_RauigkeitSchacht.GetValue() > 0.0))
            s.m_RauigkeitSchacht.SetValue(schacht);
    }
    s.m_Wand.m_Schicht[CWdw::kSchichten - 1] = shaft;
    s.m_DickeInnen.SetValue(s.m_Wand.m_Schicht[0].m_Dicke.GetValue());
    s.m_DickeDaemm.SetValue(s.m_Wand.m_Schicht[1].m_Dicke.GetValue() +
                            s.m_Wand.m_Schicht[2].m_Dicke.GetValue());
    s.m_DickeSchacht.SetValue(shaft.m_Dicke.GetValue());
    s.m_SchichtModus.SetValue(1);
    s.m_WandArt.SetValue(6);
    s.m_Wdw.SetState(WS_ERGEBNIS);
    // the shaft is the chimney that stands there, not a size of the liner's table
    s.m_SchachtFrei = 1;
}

} // namespace

void COpti::SwitchToDefaultSystem() {
    if (!m_pDoc)
        return;
    COrvalinDoc &doc = *m_pDoc;
    doc.SaveOrRestoreSchornBauart(1, 0);
    CAufBauE &a = doc.AufBauE();
    a.m_Config.SetValue(static_cast<int>(RenovationConfig(static_cast<unsigned>(a.m_Config.GetValue()))));
    a.m_VarianteName.SetValue(CString());
    doc.RebuildStructure(doc.IsMehrfach());
    const CString bauart = theApp.GetProfileString("SCHORN", "DefBauArt16", "");
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *doc.Schorn().GetAt(i);
        s.m_Rauigkeit.SetState(WS_PROGRAMM);
        s.m_DickeInnen.SetState(WS_PROGRAMM);
        s.m_Wdw.SetValue(0.0);
        s.m_ZetaSumme.SetValue(0.0);
        LayLiner(s, bauart);
    }
    // the target cross-section: the first heat generator's flue outlet; on a shared chimney the
    // estimate for the flue gas of all heat generators together, in the liner's sizes
    double d = 0.0;
    if (doc.IsMehrfach()) {
        double m = 0.0;
        for (int i = 0; i < doc.Waerme().GetSize(); ++i)
            m += doc.Waerme().GetAt(i)->m_M.GetValue();
        if (doc.Schorn().GetSize() > 0 && m > 0.0)
            doc.Schorn().GetAt(0)->EstimateQuerschnitt(0, m, &d, nullptr, nullptr, nullptr, nullptr);
    } else if (doc.Waerme().GetSize() > 0) {
        d = doc.Waerme().GetAt(0)->m_Dhw.GetValue();
    }
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *doc.Schorn().GetAt(i);
        s.m_QForm.SetValue(0);
        if (d > 0.0) {
            s.m_Dh.SetValue(d);
            s.m_Weite1.SetValue(0.0);
            s.m_Weite2.SetValue(0.0);
        }
        // step down the liner's sizes until it fits the old chimney with a gap
        for (int guard = 0; guard < 100 && s.CalcRingSpalt() <= 0.0; ++guard) {
            double nd = s.m_Dh.GetValue(), w2 = 0.0, w1 = 0.0;
            s.GetNextQuerschnitt(1, 0, &nd, &w2, &w1, false);
            if (nd == s.m_Dh.GetValue() || nd <= 0.0)
                break;
            s.m_Dh.SetValue(nd);
        }
        UpdateCrossSection(0, s.m_Dh, s.m_Weite1, s.m_Weite2, s.m_DickeInnen.GetValue(), s.m_A, s.m_U, s.m_Ua,
                           s.m_Dha);
        UpdateCrossSection(s.m_QFormSchacht.GetValue(), s.m_DhSchacht, s.m_Weite1Schacht, s.m_Weite2Schacht,
                           s.m_DickeSchacht.GetValue(), s.m_ASchacht, s.m_USchacht, s.m_UaSchacht,
                           s.m_DhaSchacht);
        s.SetAirGapLayer();
        if (s.CheckLimits(nullptr, nullptr) == 0)
            s.SetOwnerStatus(VRQ_OK);
    }
}

#include "calc/CSingleCalculation.h"

#include "components/CAbgasAbluft.h"
#include "components/CErgebnis.h"
#include "components/CErgebnis_MF.h"
#include "components/CJudgedRecords.h"
#include "components/CNebWerte.h"
#include "components/CNebenLuft.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/ProgramGlobals.h"

CSingleCalculation::CSingleCalculation(COrvalinDoc &doc, CSingleCalcData &data) : m_doc(doc), m_data(data) {}

// ---------------------------------------------------------------- the case iteration

CIterationCheck CSingleCalculation::Walk() {
    const CAbgasZustand *s = m_doc.SKopf().CalculateChain();
    CIterationCheck c;
    if (!s)
        return c;
    // only air-flue sections with counter-flow need the two air temperatures iterated
    c.needed = s->m_bGegenstrom != 0;
    c.dev1 = s->m_Temp.m_dTL - s->m_dZusatzT;
    c.valid1 = s->m_bTempOk != 0;
    // the air of the pressure condition settles at the outside air of the case being
    // calculated (the third, lowest temperature in the cases of the largest draught)
    c.dev2 = s->m_Druck.m_dTL - m_doc.AufBauE().GetGrunddaten().GetAirCaseTemperature();
    c.valid2 = s->m_bDruckOk != 0;
    return c;
}

void CSingleCalculation::SetStatistics(bool dinKorrektur, int cycles, double maxDistance) {
    const int index = m_doc.SKopf().m_nLetzterFall;
    if (index >= 0 && index < m_doc.SKopf().m_Ergebnisse.GetSize())
        m_doc.SKopf().SetErgebnisStat(index, dinKorrektur, cycles, maxDistance);
}

bool CSingleCalculation::IterateSingleSystem() {
    const COrvalinDoc::CIterationRefs v = m_doc.IterationRefs();
    CSingleIteration it({v.wert1, v.wert2, v.maxDistance, v.dinKorrektur, v.keineLoesung});
    return it.Run(*this);
}

// ---------------------------------------------------------------- the load cases

bool CSingleCalculation::HasMaxUnterdruck() {
    return m_doc.Waerme().GetSize() > 0 && m_doc.Waerme().GetAt(0)->m_PuMaxFlag.GetValue() != 0;
}

bool CSingleCalculation::HasPartLoad() {
    // the make-up holds the index of the last heat generator, not their number
    const int last = m_doc.AufBauE().m_AnzWrz.GetValue();
    if (m_doc.Waerme().GetSize() == 0)
        return false;
    for (int i = 0; i <= last && i < m_doc.Waerme().GetSize(); ++i) {
        const CWaerme *w = m_doc.Waerme().GetAt(i);
        if (w->m_Teillast.GetValue() == 0 || w->m_Einstellwert.GetValue() != 0)
            return false;
    }
    return true;
}

int CSingleCalculation::SecondaryAirKind() {
    const CAufBauE &a = m_doc.AufBauE();
    if (a.m_AbgasAbluft.GetValue() != 0)
        return NL_ABGAS_ABLUFT;
    if (a.m_Nebenluft.GetValue() != 0)
        return a.m_Nebenluft.GetValue();
    if (m_doc.QueryDocInfo(0, {}, nullptr).AsInt() != 0 && a.m_Hosenstueck.GetValue() == 0 &&
        CCalcRunContext::StroemSicherung() && m_doc.Waerme().GetSize() > 0)
        return NL_STROEMSICHERUNG;
    return NL_KEINE;
}

CModul *CSingleCalculation::SecondaryAirObject() {
    switch (m_nKind) {
    case NL_ABGAS_ABLUFT:
        return &m_doc.AbgasAbluft();
    case NL_STROEMSICHERUNG:
        return m_doc.Waerme().GetSize() > 0 ? &m_doc.Waerme().GetAt(0)->m_NebenLuft : nullptr;
    default:
        return &m_doc.NebenLuft();
    }
}

void CSingleCalculation::SelectAirCase(int airCase) {
    m_doc.AufBauE().GetGrunddaten().SelectAirCase(airCase);
}

void CSingleCalculation::SetMaxDraughtFactors(bool on) {
    CGrunddaten &gd = m_doc.AufBauE().GetGrunddaten();
    if (on && !m_savedFactors) {
        m_savedFactors =
            CSavedFactors{gd.m_Se.GetValue(), gd.m_Sh.GetValue(), gd.m_Se.GetState(), gd.m_Sh.GetState()};
        gd.m_Se.SetValue(1.0);
        gd.m_Se.SetState(0);
        gd.m_Sh.SetValue(1.0);
        gd.m_Sh.SetState(0);
    } else if (!on && m_savedFactors) {
        gd.m_Se.SetValue(m_savedFactors->se);
        gd.m_Se.SetState(m_savedFactors->seState);
        gd.m_Sh.SetValue(m_savedFactors->sh);
        gd.m_Sh.SetState(m_savedFactors->shState);
        m_savedFactors.reset();
    }
}

void CSingleCalculation::SetStartValues(bool partLoad) {
    if (m_doc.Waerme().GetSize() == 0)
        return;
    const CWaerme *w = m_doc.Waerme().GetAt(0);
    const double tw = partLoad ? w->m_Tw_TL.GetValue() : w->m_Tw.GetValue();
    m_doc.SetIterWert1(m_doc.AverageForLayout(tw, m_dT3));
    m_doc.SetIterWert2(m_doc.AverageForLayout(tw, m_dTb));
}

CDraughtPoint CSingleCalculation::Record(int runIndex) {
    CDraughtPoint p;
    const CSKopf &k = m_doc.SKopf();
    if (runIndex >= 0 && runIndex < k.m_Ergebnisse.GetSize()) {
        if (const CErgebnis *e = k.m_Ergebnisse.GetAt(runIndex)) {
            p.pz = e->m_Pz;
            p.pze = e->m_Pze;
        }
    }
    return p;
}

CDraughtPoint CSingleCalculation::WalkChain() {
    const CAbgasZustand *s = m_doc.SKopf().CalculateChain();
    CDraughtPoint p = Record(g_Lauf);
    if (s)
        p.x0 = s->m_dMassenstrom1;
    return p;
}

double CSingleCalculation::GetSecondaryFlow() {
    if (auto *nl = dynamic_cast<CNebenLuft *>(SecondaryAirObject()))
        return nl->m_mNL.GetValue();
    return 0.0;
}

void CSingleCalculation::SetSecondaryFlow(double v) {
    if (auto *nl = dynamic_cast<CNebenLuft *>(SecondaryAirObject()))
        nl->m_mNL.SetValue(v);
}

void CSingleCalculation::SetRecordPzToPze(int runIndex) {
    CSKopf &k = m_doc.SKopf();
    if (runIndex >= 0 && runIndex < k.m_Ergebnisse.GetSize())
        if (CErgebnis *e = k.m_Ergebnisse.GetAt(runIndex))
            e->m_Pz = e->m_Pze;
}

void CSingleCalculation::JudgeDraughtBehindDevice(int runIndex) {
    const CNebenLuft &device = m_doc.NebenLuft();
    if (device.IsAktiv())
        JudgeDraughtHeldAt(device, runIndex);
}

void CSingleCalculation::JudgeDraughtBelowOpening(int runIndex) {
    const auto *opening = dynamic_cast<const CNebenLuft *>(SecondaryAirObject());
    if (!opening)
        return;
    if (dynamic_cast<const CAbgasAbluft *>(opening)) {
        JudgeDraughtHeldAt(*opening, runIndex);
        return;
    }
    // A draught diverter belongs to the appliance, whose limit holds at the diverter: only
    // where the pieces below it already give more is the run not met.
    m_doc.SKopf().JudgeDraughtBelowOpening(runIndex, opening->GetBedarfFall());
}

void CSingleCalculation::JudgeDraughtHeldAt(const CNebenLuft &device, int runIndex) {
    if (runIndex < 0 || runIndex >= device.GetWerteOhneBeharrung().GetSize())
        return;
    const CNebWerte *set = device.GetWerteOhneBeharrung().GetAt(runIndex);
    if (!set || !(set->m_dMNL > 0.0))
        return;
    // The draught held at the junction against the installation room is the whole PNL at the
    // flow let in (a device's characteristic from its set pressure, an opening's loss, and the
    // junction's own loss), against outside PNL and the room's draught P_L; the appliance's
    // need or limit reaches the junction as what the case needed there without the air (the
    // limit and every piece and section between them, less the flue gas's own change of speed
    // into the junction), in the booking the device's setting was made in.
    m_doc.SKopf().JudgeDraughtBehindDevice(runIndex, device.GetBedarfFall(), set->m_dPNL, set->m_dPL);
}

void CSingleCalculation::NoteOwnSupply(short code) {
    // the own supply of the same load's normal run, as the judgement behind the device or the
    // exhaust-air opening takes it
    auto *nl = dynamic_cast<CNebenLuft *>(SecondaryAirObject());
    if (!nl)
        return;
    const int load = (static_cast<unsigned short>(code) & LF_TEILLAST) ? 1 : 0;
    nl->SetOwnSupply(load, m_doc.SKopf().OwnSupplyDraught(code, 0.0));
}

void CSingleCalculation::DeleteLastCaseTree() {
    m_doc.SKopf().DeleteLastCaseTree();
}
void CSingleCalculation::DeleteCaseTree(int runIndex) {
    m_doc.SKopf().DeleteCaseTree(runIndex);
}
void CSingleCalculation::Merge() {
    m_doc.SKopf().MergeTeillastErgebnisse();
}

void CSingleCalculation::Designations() {
    CSKopf &k = m_doc.SKopf();
    if (m_doc.Waerme().GetSize() == 0 || k.m_Ergebnisse.GetSize() == 0 || !k.m_Ergebnisse.GetAt(0))
        return;
    const double pz = k.m_Ergebnisse.GetAt(0)->m_Pz;
    const int fuel = m_doc.Waerme().GetAt(0)->m_Brst.GetValue();
    auto build = [&](CRohr &r, bool verb) {
        if (r.GetRechnenCount() == 0 || !r.GetRechnenV(0) || !r.GetRechnenS(0))
            return;
        r.m_DinBezeichnung.Build(*r.GetRechnenV(0), *r.GetRechnenS(0), pz, fuel, verb);
    };
    for (int i = 0; i < m_doc.Verb().GetSize(); ++i)
        build(*m_doc.Verb().GetAt(i), true);
    for (int i = 0; i < m_doc.Schorn().GetSize(); ++i)
        build(*m_doc.Schorn().GetAt(i), false);
}

bool CSingleCalculation::CalculateSinglePass() {
    CCalcRunContext run;
    if (m_doc.GetMaxDistance() == 0.0) {
        double md = 0.3;
        COrvalinApp::ReadIniDouble("Global", "MaxDistance", &md, theApp.GetProfilePath(), 0.3);
        m_doc.SetMaxDistance(md);
    }
    m_doc.SetKeineLoesung(false);
    CGrunddaten &gd = m_doc.AufBauE().GetGrunddaten();
    const double *len = m_doc.QueryDocInfo(DI_LEN_OUTDOORS, {}, nullptr).AsDoublePtr();
    m_dT3 = gd.GetStartTemperature(m_doc.AufBauE().m_Feuchte.GetValue(), len ? *len : 0.0);
    gd.SelectAirCase(0);
    m_dTb = gd.m_dTl.GetValue();
    m_nKind = SecondaryAirKind();
    // the path's device joins the flue gas at the first chimney section's junction angle
    if (auto *nl = dynamic_cast<CNebenLuft *>(SecondaryAirObject()); nl && m_doc.Schorn().GetSize() > 0)
        nl->SetWinkel(m_doc.Schorn().GetAt(0)->m_Zeta.Eintrag(0).m_Winkel.GetValue());

    // the single-occupancy walk runs without junction objects: the component before a
    // junction takes its branch and continuation. The junctions stay owned by the document,
    // since the sketch may still point to them.
    (m_doc.GetKette() ? m_doc.GetKette() : &m_doc.SKopf())->RemoveJunctions();
    gd.CalcAirPressure();
    m_doc.SKopf().UpdateTotalLengths();
    gd.SelectAirCase(0);
    m_doc.SKopf().m_dReserve = -1.0;

    CSingleLoadCases pass(*this);
    const bool ok = pass.Run();
    if (ok)
        m_doc.SetMaxDistance(0.0);
    if (ok && m_nKind == NL_NEBENLUFT)
        m_doc.NebenLuft().KeepSettingInSets();
    return ok;
}

// ---------------------------------------------------------------- the driver

bool CSingleCalculation::FanMeasureChosen() {
    if (m_data.opti && m_data.opti->m_Flag[OPTI_SAUGER] == 1)
        return true;
    // The measure acts on one run only, but the fan confirmed on the page that run showed asks
    // for a calculation of its own: that calculation works with the fan as entered.
    return m_doc.IsFanPageAnswered() && m_doc.Sauger().m_Merker1 == 0;
}

void CSingleCalculation::ApplyFanMeasure(bool on) {
    for (int i = 0; i < m_doc.Waerme().GetSize(); ++i)
        m_doc.Waerme().GetAt(i)->m_SaugerBetrieb = on ? 1 : 0;
    if (on)
        m_doc.Sauger().m_Merker1 = 0;
    else
        m_doc.Sauger().CopyFrom(CSauger());
}

bool CSingleCalculation::GetOptimierung() {
    return m_doc.IsOptimierung();
}
void CSingleCalculation::SetOptimierung(bool on) {
    m_doc.SetOptimierung(on);
}

int CSingleCalculation::GetStartIndex() {
    const CAufBauE &a = m_doc.AufBauE();
    return a.m_Hosenstueck.GetValue() >= 2 && a.m_HosenNorm.GetValue() == 0 ? 1 : 0;
}

int CSingleCalculation::GetSchornCount() {
    return m_doc.Schorn().GetSize();
}

int CSingleCalculation::GetTopSchornIndex() {
    const CAufBauE &a = m_doc.AufBauE();
    return a.m_AbsSchorn.GetValue() + (a.m_Aufsatz.GetValue() != 0 ? 1 : 0);
}

CQuerschnittKandidat CSingleCalculation::NextCandidate(const CQuerschnittKandidat &c) {
    const int start = GetStartIndex();
    if (start >= m_doc.Schorn().GetSize())
        return {};
    CSchorn *s = m_doc.Schorn().GetAt(start);
    CQuerschnittKandidat n = c;
    n.shape = s->m_QForm.GetValue();
    s->GetNextQuerschnitt(0, n.shape, &n.d, &n.b, &n.a, false);
    return n;
}

bool CSingleCalculation::ApplyTo(CRohr &r, const CQuerschnittKandidat &c, int shape) {
    r.m_QForm.SetValue(shape);
    r.m_Dh.SetValue(c.d);
    r.m_Weite1.SetValue(c.a);
    r.m_Weite2.SetValue(c.b);
    UpdateCrossSection(shape, r.m_Dh, r.m_Weite1, r.m_Weite2, r.m_DickeInnen.GetValue(), r.m_A, r.m_U, r.m_Ua,
                       r.m_Dha);
    return r.UpdateShaftGeometry() != 0;
}

bool CSingleCalculation::ConnectingPiecesTakePart() {
    const CAufBauE &a = m_doc.AufBauE();
    const bool yInChimney = a.m_Hosenstueck.GetValue() >= 2;
    return (a.m_Druck.GetValue() != 0 || g_QuelmarModus) && m_doc.Verb().GetSize() > 0 && !yInChimney;
}

bool CSingleCalculation::ApplyCandidate(int i, const CQuerschnittKandidat &c) {
    if (i < 0 || i >= m_doc.Schorn().GetSize())
        return true;
    const int start = GetStartIndex();
    const int shape = m_doc.Schorn().GetAt(start)->m_QForm.GetValue();
    bool fits = ApplyTo(*m_doc.Schorn().GetAt(i), c, shape);
    if (ConnectingPiecesTakePart()) {
        const int from = m_doc.AufBauE().m_Hosenstueck.GetValue() == 1 ? 1 : 0;
        for (int v = from; v < m_doc.Verb().GetSize(); ++v)
            fits = ApplyTo(*m_doc.Verb().GetAt(v), c, shape) && fits;
    }
    return fits;
}

void CSingleCalculation::SaveUserCrossSections() {
    auto save = [](auto &array, std::vector<CSaved> &out) {
        out.clear();
        for (int i = 0; i < array.GetSize(); ++i) {
            const CRohr *r = array.GetAt(i);
            out.push_back(
                {r->m_QForm.GetValue(), r->m_Dh.GetValue(), r->m_Weite1.GetValue(), r->m_Weite2.GetValue()});
        }
    };
    save(m_doc.Schorn(), m_savedSchorn);
    save(m_doc.Verb(), m_savedVerb);
}

void CSingleCalculation::RestoreUserCrossSections() {
    auto restore = [](auto &array, const std::vector<CSaved> &in) {
        for (int i = 0; i < array.GetSize() && i < static_cast<int>(in.size()); ++i) {
            const CSaved &s = in[static_cast<size_t>(i)];
            ApplyTo(*array.GetAt(i), {s.shape, s.d, s.a, s.b}, s.shape);
        }
    };
    restore(m_doc.Schorn(), m_savedSchorn);
    restore(m_doc.Verb(), m_savedVerb);
}

void CSingleCalculation::KeepCandidateResults() {
    const int start = GetStartIndex();
    const CSchorn *s = start < m_doc.Schorn().GetSize() ? m_doc.Schorn().GetAt(start) : nullptr;
    std::vector<std::unique_ptr<CErgebnis>> list;
    const CSKopf &k = m_doc.SKopf();
    for (int i = 0; i < k.m_Ergebnisse.GetSize(); ++i) {
        const CErgebnis *e = k.m_Ergebnisse.GetAt(i);
        if (!e)
            continue;
        auto copy = std::make_unique<CErgebnis>();
        copy->CopyFrom(*e);
        if (s) {
            copy->m_OptForm = static_cast<short>(s->m_QForm.GetValue());
            copy->m_OptMasse[0] = s->m_Dh.GetValue();
            copy->m_OptMasse[1] = s->m_Weite1.GetValue();
            copy->m_OptMasse[2] = s->m_Weite2.GetValue();
            copy->m_OptMasse[3] = s->m_A.GetValue();
            copy->m_OptMasse[4] = s->m_U.GetValue();
        }
        list.push_back(std::move(copy));
    }
    m_data.candidates.push_back(std::move(list));
    if (s)
        m_data.candidateSizes.push_back(
            {s->m_QForm.GetValue(), s->m_Dh.GetValue(), s->m_Weite1.GetValue(), s->m_Weite2.GetValue()});
    else
        m_data.candidateSizes.push_back({});
}

bool CSingleCalculation::StopAtFirstMet() {
    return m_data.stopAtFirstMet || g_QuelmarModus != 0;
}

std::pair<CString, CString> CSingleCalculation::DescribeLastCandidateFailure() {
    if (m_data.candidates.empty() || m_data.candidateSizes.empty())
        return {};
    const CQuerschnittKandidat &size = m_data.candidateSizes.back();
    const CString sizeText = CErgebnis_MF::FormatTriedQuerschnitt(size.shape, size.d, size.a, size.b);
    struct Named {
        int flag;
        const char *name;
    };
    static const Named kConditions[] = {{BED_DRUCK, "Druckbedingung"},
                                        {BED_TEMPERATUR, "Temperaturbedingung"},
                                        {BED_MINDRUCK, "Druckbedingung der Verbrennungsluftversorgung"},
                                        {BED_GESCHW, "min. Abgasgeschwindigkeit"},
                                        {BED_MAXZUG, "Druckbedingung bei max. Unterdruck"}};
    // the condition the size's verdict fails on: a run the verdict does not judge (the run
    // without a device that opened) is no reason
    const auto &records = m_data.candidates.back();
    const bool device = m_doc.AufBauE().m_Nebenluft.GetValue() != 0;
    const int unmet = CJudgedRecords::Of(records, device).FirstUnmet();
    if (unmet >= 0) {
        const CErgebnis *r = records[static_cast<size_t>(unmet)].get();
        for (const Named &c : kConditions) {
            if (r->m_Bedingung[c.flag] != 0)
                continue;
            CString text = CString(c.name) + ((r->m_Lastfall & LF_TEILLAST) ? " (Teillast" : " (Volllast");
            if (r->m_Lastfall & LF_NEBENLUFT)
                text += ", Nebenluftvorrichtung";
            return {sizeText, text + ")"};
        }
    }
    // no record names a condition: the run itself gave no answer
    return {sizeText, m_doc.IsKeineLoesung() ? LoadStringId(10914) : CString("Funktionsnachweis")};
}

bool CSingleCalculation::AllConditionsMet() {
    return m_doc.SKopf().AllConditionsMet() != 0;
}
bool CSingleCalculation::GetKeineLoesung() {
    return m_doc.IsKeineLoesung();
}
void CSingleCalculation::SetKeineLoesung() {
    m_doc.SetKeineLoesung(true);
}

void CSingleCalculation::SetCalculated(bool calculated) {
    if (calculated) {
        m_doc.SetCalculated();
    } else {
        m_doc.SetBerechnet(false);
        g_BerechnungAktuell = 0;
    }
}

void CSingleCalculation::SetCalculatedMirror(bool calculated) {
    g_BerechnungAktuell = calculated ? 1 : 0;
}

void CSingleCalculation::ResetMeasures() {
    if (m_data.opti)
        m_data.opti->ResetFlags();
}

void CSingleCalculation::OpenFanPage() {
    // the fan page shows the run's operating point, unless the run is the one it asked for:
    // that run is judged with the fan confirmed on it
    if (!m_doc.IsFanPageAnswered())
        m_doc.PostToView(ID_RAUCHSAUGER);
    else if (m_doc.IsCalculated())
        m_doc.JudgeFanSingle();
}

void CSingleCalculation::Install() {
    COrvalinDoc::SetSinglePassHandler([](COrvalinDoc &doc) {
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSinglePass();
    });
}

void CSingleCalculation::CalculateSingle() {
    COrvalinDoc::CScope scope(m_doc);
    CCalcRunContext run;
    CSingleDriver(*this).Run();
}

#include "calc/COpti_M.h"

#include <algorithm>

#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "values/BrstTabelle.h"

namespace {

constexpr unsigned kArrangementsM[] = {0x10, 0x20, 0x30};

// The connecting pieces whose branch is the heat generator.
template <class F> void ForEachVerbOf(COrvalinDoc &doc, const CWaerme &w, F &&f) {
    for (int k = 0; k < doc.Verb().GetSize(); ++k) {
        CVerb *v = doc.Verb().GetAt(k);
        if (v->GetBranchOfKind(MK_WAERME, w.GetId1(), w.GetId2()) == &w)
            f(*v);
    }
}

CWaerme *FindWaerme(COrvalinDoc &doc, int id1, int id2) {
    for (int k = 0; k < doc.Waerme().GetSize(); ++k) {
        CWaerme *w = doc.Waerme().GetAt(k);
        if (w->GetId1() == id1 && w->GetId2() == id2)
            return w;
    }
    return nullptr;
}

} // namespace

COpti_M::COpti_M() {
    for (COptiMatrix &m : m_Matrix)
        m.Resize(CAufBauE::GetDefaultBelegungen(), CAufBauE::GetDefaultBelegFst());
    ResetFlags();
}

void COpti_M::ResetFlags() {
    COpti::ResetFlags();
    std::fill(std::begin(m_Allgemein), std::end(m_Allgemein), -1);
    std::fill(std::begin(m_Temperatur), std::end(m_Temperatur), -1);
    std::fill(std::begin(m_Geschwindigkeit), std::end(m_Geschwindigkeit), -1);
    for (COptiMatrix &m : m_Matrix)
        std::fill(m.cells.begin(), m.cells.end(), -1);
}

void COpti_M::CopyFrom(const COpti_M &other) {
    COpti::CopyFrom(other);
    std::copy(std::begin(other.m_Allgemein), std::end(other.m_Allgemein), std::begin(m_Allgemein));
    std::copy(std::begin(other.m_Temperatur), std::end(other.m_Temperatur), std::begin(m_Temperatur));
    std::copy(std::begin(other.m_Geschwindigkeit), std::end(other.m_Geschwindigkeit),
              std::begin(m_Geschwindigkeit));
    for (int k = 0; k < kMatrizen; ++k)
        m_Matrix[k] = other.m_Matrix[k];
}

bool COpti_M::operator==(const COpti_M &other) const {
    for (int k = 0; k < kMatrizen; ++k)
        if (m_Matrix[k].rows != other.m_Matrix[k].rows || m_Matrix[k].cols != other.m_Matrix[k].cols ||
            m_Matrix[k].cells != other.m_Matrix[k].cells)
            return false;
    return std::equal(std::begin(m_Allgemein), std::end(m_Allgemein), std::begin(other.m_Allgemein)) &&
           std::equal(std::begin(m_Temperatur), std::end(m_Temperatur), std::begin(other.m_Temperatur)) &&
           std::equal(std::begin(m_Geschwindigkeit), std::end(m_Geschwindigkeit),
                      std::begin(other.m_Geschwindigkeit));
}

int *COpti_M::Zelle(int k, int belegung, int geraet) {
    if (k < 0 || k >= kMatrizen)
        return nullptr;
    COptiMatrix &m = m_Matrix[k];
    if (belegung < 0 || geraet < 0 || belegung >= m.rows || geraet >= m.cols ||
        static_cast<size_t>(belegung * m.cols + geraet) >= m.cells.size())
        return nullptr;
    return &m.At(belegung, geraet);
}

void COpti_M::Evaluate(const COptiMInput &in) {
    COptiMEvaluation e;
    e.Reset(m_Matrix[0].rows, m_Matrix[0].cols);
    e.Evaluate(in);
    ResetFlags();
    std::copy(e.general.begin(), e.general.end(), std::begin(m_Allgemein));
    std::copy(e.temperature.begin(), e.temperature.end(), std::begin(m_Temperatur));
    std::copy(e.velocity.begin(), e.velocity.end(), std::begin(m_Geschwindigkeit));
    for (int k = 0; k < kMatrizen; ++k)
        m_Matrix[k] = e.matrix[static_cast<size_t>(k)];
}

bool COpti_M::FanChosen() const {
    return m_Allgemein[OPTIM_G_SAUGER] == 1 || m_Geschwindigkeit[OPTIM_V_SAUGER] == 1;
}

bool COpti_M::OptimisationChosen() const {
    return m_Allgemein[OPTIM_G_QUERSCHNITT] == 1 || m_Geschwindigkeit[OPTIM_V_QUERSCHNITT] == 1;
}

COptiMInput COpti_M::GatherInput(COrvalinDoc &doc) {
    COptiMInput in;
    const CAufBauE &a = doc.AufBauE();
    in.rows = CAufBauE::GetDefaultBelegungen();
    in.cols = CAufBauE::GetDefaultBelegFst();
    in.cells.assign(static_cast<size_t>(in.rows * in.cols), COptiMCell{});
    const int occupancies = std::min(a.m_AnzBelegungen.GetValue(), in.rows);
    for (int i = 0; i < occupancies; ++i)
        in.appliances.push_back(a.GetAnzahl(i));
    const CErgebnis_MF *r = doc.SKopf().m_pErgebnisMF.get();
    for (int i = 0; i < occupancies; ++i) {
        for (int j = 0; j < std::min(a.GetAnzahl(i), in.cols); ++j) {
            COptiMCell &c = in.cells[static_cast<size_t>(i * in.cols + j)];
            if (r)
                for (int m = 0; m < 4; ++m) {
                    const CErgebnisMatrix &mx = r->GetMatrix(m);
                    if (!mx.Inside(i, j))
                        continue;
                    for (int v = 0; v < 5; ++v)
                        c.result[static_cast<size_t>(m)][static_cast<size_t>(v)] = mx.Cell(i, j).m_dWert[v];
                }
            const CWaerme *w = FindWaerme(doc, i + 1, j + 1);
            if (!w)
                continue;
            c.massFlow = w->m_M.GetValue();
            c.brstNr = w->Brennstoff().nBrstNr;
            ForEachVerbOf(doc, *w, [&](CVerb &v) {
                COptiMVerb mv;
                mv.thermalR = v.m_Wdw.GetValue();
                mv.heightRatio = v.m_L.GetValue() > 0.0 ? v.m_H.GetValue() / v.m_L.GetValue() : 1.0;
                mv.innerD = v.m_Dh.GetValue();
                mv.damperKind = v.m_Zeta.m_KlappeVorhanden.GetValue();
                c.verbs.push_back(mv);
            });
        }
    }
    in.aufsatz = a.m_Aufsatz.GetValue() != 0;
    in.saugerInUse = doc.Sauger().m_Merker1 != 0;
    if (r)
        for (int k = 0; k < r->GetAbschnittAnzahl(); ++k) {
            const CErgebnisAbschnitt &s = r->GetAbschnitt(k);
            in.records.push_back({s.m_dWert[0], s.m_dWert[1], s.m_dWert[2], s.m_dWert[3]});
        }
    in.wet = a.m_Feuchte.GetValue() != 0;
    for (const auto &v : doc.Verb())
        in.verbLowRNotKind3 = in.verbLowRNotKind3 || (v->m_Wdw.GetValue() < 0.12 && v->GetBauart() != 3);
    for (unsigned f : kArrangementsM)
        in.arrangementSet = in.arrangementSet || a.HasConfigFlag(f);
    if (!doc.Schorn().IsEmpty()) {
        const CSchorn *s = doc.Schorn().GetAt(0);
        in.mantelFrei0 = s->m_AnteilFrei.GetValue();
        in.roughness0 = s->m_Rauigkeit.GetValue();
        // as the single-occupancy measure: a layered chimney without insulation, or no
        // arrangement at all
        in.insulationFlag8 =
            !in.arrangementSet || (s->m_Wdw.GetValue() < 0.65 && s->m_Wand.m_Schicht[0].m_nTabelle != 0 &&
                                   s->m_DickeDaemm.GetValue() == 0.0);
    }
    return in;
}

void COpti_M::Evaluate(COrvalinDoc &doc) {
    m_pDoc = &doc;
    Evaluate(GatherInput(doc));
}

void COpti_M::Apply() {
    if (!m_pDoc)
        return;
    COrvalinDoc &doc = *m_pDoc;
    CAufBauE &a = doc.AufBauE();
    auto insulateSections = [&]() {
        for (const auto &s : doc.Schorn())
            if (!s->m_IstAufsatz)
                s->SetDefaultInsulation();
    };
    // the chimney as a whole
    if (m_Allgemein[OPTIM_G_SANIERUNG] == 1)
        SwitchToDefaultSystem();
    if (m_Allgemein[OPTIM_G_BAUWECHSEL] == 1)
        insulateSections();
    if (m_Allgemein[OPTIM_G_AUFSATZ] == 1) {
        a.m_Aufsatz.SetValue(1);
        doc.RebuildStructure(true);
        for (const auto &s : doc.Schorn())
            if (s->m_IstAufsatz) {
                s->InitAufsatz();
                break;
            }
    }
    // per heat generator: its first connecting piece
    const COptiMatrix &m0 = m_Matrix[0];
    for (int i = 0; i < m0.rows; ++i) {
        for (int j = 0; j < m0.cols; ++j) {
            CVerb *p = nullptr;
            CWaerme *wrz = nullptr;
            for (int k = 0; k < doc.Waerme().GetSize() && !p; ++k) {
                CWaerme *w = doc.Waerme().GetAt(k);
                if (w->GetId1() != i + 1 || w->GetId2() != j + 1)
                    continue;
                ForEachVerbOf(doc, *w, [&](CVerb &v) {
                    if (!p) {
                        p = &v;
                        wrz = w;
                    }
                });
            }
            if (!p)
                continue;
            auto chosen = [&](int m) { return m_Matrix[m].At(i, j) == 1; };
            if (chosen(OPTIM_M_VERBISO))
                p->SetDefaultInsulation();
            if (chosen(OPTIM_M_KLAPPE))
                p->SetThermalDamper();
            if (chosen(OPTIM_M_HOEHE))
                p->ApplyMinRise();
            if (chosen(OPTIM_M_QUERSCHNITT))
                p->ProposeQuerschnitt(wrz->m_M.GetValue());
            // the piece no longer shares its data with its group
            p->SetGruppe(0);
            const int row = p->GetId1() - 1, col = p->GetId2() - 1;
            if (a.m_TabGruppeVerb.Inside(row, col))
                a.m_TabGruppeVerb.At(row, col).SetValue(0);
        }
    }
    // temperature and velocity
    if (m_Temperatur[OPTIM_T_FEUCHT] == 1)
        a.m_Feuchte.SetValue(1);
    if (m_Temperatur[OPTIM_T_VERBISO] == 1)
        for (const auto &v : doc.Verb())
            v->SetDefaultInsulation();
    if (m_Temperatur[OPTIM_T_KALTFREI] == 1)
        InsulateHeadFrostFree();
    if (m_Temperatur[OPTIM_T_SANIERUNG] == 1)
        SwitchToDefaultSystem();
    if (m_Temperatur[OPTIM_T_BAUWECHSEL] == 1)
        insulateSections();
    if (m_Geschwindigkeit[OPTIM_V_SANIERUNG] == 1)
        SwitchToDefaultSystem();
}

COpti_M *COpti_M::FindOfDocument(const COrvalinDoc &doc) {
    return dynamic_cast<COpti_M *>(doc.OptiM().get());
}

COpti_M &COpti_M::OfDocument(COrvalinDoc &doc) {
    if (COpti_M *m = FindOfDocument(doc))
        return *m;
    auto m = std::make_unique<COpti_M>();
    m->m_pDoc = &doc;
    COpti_M &ref = *m;
    doc.OptiM() = std::move(m);
    return ref;
}

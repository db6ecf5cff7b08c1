#include "components/CHosenSt.h"

#include <cmath>

#include "model/CAufBauE.h"
#include "model/CZeta.h"
#include "model/ModelDocument.h"
#include "model/RunEntries.h"
#include "resources/StringTable.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

IMPLEMENT_SERIAL(CHosenSt, CModul, 0xFFFF)

namespace {

using orvmath::kPi;
// Run indices are 16-bit: no file can hold more runs.
constexpr int kMaxLaeufe = 32767;

} // namespace

CAufBauE *CHosenSt::AufBauE() const {
    return m_pAufBauE ? m_pAufBauE : GetDocumentAufBauE();
}

CAbgasZustand *CHosenSt::Calculate(const CAbgasZustand *in, short, short runIndex, const CAbgasZustand *,
                                   int) {
    if (!in)
        throw MakeCalcExeption();
    m_Abgas.Reset();
    CHosenErgebnis &r =
        RunEntry(m_Ergebnisse, m_nLetzterLauf, runIndex, [] { return std::make_unique<CHosenErgebnis>(); });
    const CString who = MakeCalcExeption().m_strText;
    auto finite = [&](double v) { return CCalcExeption::CheckFinite(v, who); };

    const double mG = in->m_dMassenstrom1;
    r.m_dM = 0.5 * mG;
    r.m_dTw = in->m_Druck.m_dT;
    r.m_dTwb = in->m_Temp.m_dT;
    r.m_dPw = in->m_dDruck[DS_SUMME_VERB];
    const double A1 = in->m_dFlaeche;
    const double A2 = m_A2.GetValue();
    m_A1.SetValue(A1);
    m_Dhw.SetValue(RoundTo(finite(std::sqrt(A2 * 4.0 / kPi)), 1000.0));

    if (0.5 * A1 < A2) {
        // a sharp widening from half the incoming area to the own area
        const CAufBauE *aufbau = AufBauE();
        if (!aufbau)
            throw MakeCalcExeption();
        const CGrunddaten &gd = aufbau->GetGrunddaten();
        const double rho = finite(gd.GetAirPressure() / in->m_Druck.m_dR / (in->m_Druck.m_dT + 273.15));
        const double w = finite(mG / A1 / rho);
        const double halb = 0.5 * A1;
        const double zeta = halb != 0.0 ? CZeta::SharpSmallLargeZeta(halb / A2) : 0.0;
        const double pr = finite(zeta * gd.GetSe() * rho * w * w * 0.5);
        r.m_dRho = rho;
        r.m_dW = w;
        r.m_dPr = pr;
        m_Zeta.SetValue(zeta);
        r.m_dPw += pr;
    }

    m_Abgas.CopyFrom(*in);
    m_Abgas.m_dMassenstrom1 = r.m_dM;
    m_Abgas.PassArea(A2);
    m_Abgas.m_dDruck[DS_SUMME_VERB] = r.m_dPw;
    m_Abgas.m_dDruck[DS_DH] = m_Dhw.GetValue();
    m_Abgas.m_dDruck[DS_SUMME_GESAMT] = 0.0;
    r.m_dPw -= m_Abgas.m_dDruck[DS_SUMME_LUFT];
    return &m_Abgas;
}

void CHosenSt::DeleteLastCase() {
    if (m_nLetzterLauf < 0 || !m_Ergebnisse[m_nLetzterLauf])
        return;
    DeleteLastRunEntry(m_Ergebnisse, m_nLetzterLauf);
    --m_nLetzterLauf;
}

int CHosenSt::DeleteCase(int runIndex) {
    if (m_nLetzterLauf < 0 || !m_Ergebnisse[m_nLetzterLauf])
        return runIndex;
    if (DeleteRunEntry(m_Ergebnisse, m_nLetzterLauf, runIndex))
        --m_nLetzterLauf;
    return runIndex;
}

int CHosenSt::CheckLimits(CString *messages, CIdList *) {
    if (messages)
        messages->Empty();
    return 0;
}

int CHosenSt::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                            int flag) {
    label.Empty();
    value.Empty();
    unit.Empty();
    const CHosenErgebnis *r = m_Ergebnisse.GetAtOrNull(caseIndex);
    if (flag || !r)
        return 0;
    const int line = cookie < 0 ? 0 : cookie;
    cookie = line + 1;
    struct Source {
        const CHosenSt &piece;
        const CHosenErgebnis &result;
    };
    static const ValueLineRow<Source> kLines[] = {
        {10013, [](const Source &q) { return q.result.m_dM * 1000.0; }, "g/s", 0},
        {10014, [](const Source &q) { return q.result.m_dTw; }, "°C", 0},
        {10015, [](const Source &q) { return q.result.m_dTwb; }, "°C", 0},
        {10017, [](const Source &q) { return q.result.m_dPw; }, "Pa", 0},
        {10018, [](const Source &q) { return q.piece.m_Dhw.GetValue(); }, "m", 0},
        {10019, [](const Source &q) { return q.result.m_dPr; }, "Pa", 0},
    };
    if (line == 0)
        return 1;
    if (line == 4) {
        // a positive-pressure system shows the overpressure
        const CAufBauE *aufbau = AufBauE();
        if (aufbau && aufbau->m_Druck.GetValue() == 1) {
            NumberValueLine(10016, -r->m_dPw, "Pa", 0, label, value, unit);
            return 1;
        }
    }
    return TableValueLine(kLines, line - 1, Source{*this, *r}, label, value, unit) ? 1 : 0;
}

void CHosenSt::CopyFrom(const CHosenSt &other) {
    if (this == &other)
        return;
    m_A1.CopyFrom(other.m_A1);
    m_A2.CopyFrom(other.m_A2);
    m_Dhw.CopyFrom(other.m_Dhw);
    m_Zeta.CopyFrom(other.m_Zeta);
    m_pAufBauE = other.m_pAufBauE;
    m_nLetzterLauf = other.m_nLetzterLauf;
    m_Ergebnisse.DeleteAllObjects();
    for (const auto &r : other.m_Ergebnisse)
        m_Ergebnisse.Add(r ? std::make_unique<CHosenErgebnis>(*r) : nullptr);
}

void CHosenSt::Serialize(CArchive &ar) {
    if (ar.IsLoading())
        m_Ergebnisse.DeleteAllObjects();
    for (CWDouble *v : {&m_A1, &m_A2, &m_Dhw, &m_Zeta})
        v->Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nLetzterLauf);
        for (int i = 0; i <= m_nLetzterLauf; ++i) {
            CHosenErgebnis leer;
            CHosenErgebnis *r = m_Ergebnisse.GetAtOrNull(i);
            (r ? r : &leer)->Serialize(ar);
        }
        return;
    }
    int32_t n = 0;
    ar >> n;
    if (n < -1 || n > kMaxLaeufe)
        ar.ThrowError(CArchiveException::badIndex, "run index out of range");
    for (int i = 0; i <= n; ++i) {
        auto r = std::make_unique<CHosenErgebnis>();
        r->Serialize(ar);
        m_Ergebnisse.Add(std::move(r));
    }
    m_nLetzterLauf = n;
}

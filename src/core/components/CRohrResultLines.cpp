// The pipe section's calculated values in the printed documents: the detailed results of
// every run (one block per run, the steady-state record beside the one without steady
// state) and its rows of the internal-values table (one column per run).
//
// The section keeps two record lists that a complete calculation fills to the same length,
// and its combustion-air duct one record per run. A listing never relies on that: a run
// missing from a list leaves its values empty and nothing is read out of range.

#include <algorithm>

#include "components/CRohr.h"
#include "components/CUeberStroem.h"
#include "components/ComponentIntern.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "resources/StringTable.h"
#include "values/SafeFormat.h"

namespace {

// What the numbers of a section's sketch information come from.
struct PipeLineSource {
    const CRohr &pipe;
    const CRechnen &pressure;
    const CRechnen &temperature;
    const CWDouble (&layers)[5];
};

double LastLayerTemperature(const CWDouble (&layers)[5]) {
    double t = 0.0;
    for (const CWDouble &layer : layers) {
        if (layer.GetValue() == 0.0)
            break;
        t = layer.GetValue();
    }
    return t;
}

const ValueLineRow<PipeLineSource> kPipeLines[] = {
    {10171, [](const PipeLineSource &p) { return p.pipe.m_ZetaSumme.GetValue(); }, "", 100},
    {10668, [](const PipeLineSource &p) { return p.pipe.m_AlphaA.GetValue(); }, "", 100},
    {10664, [](const PipeLineSource &p) { return p.temperature.m_Tm.GetValue(); },
     "\xC2\xB0"
     "C",
     10},
    {10665, [](const PipeLineSource &p) { return p.temperature.m_Te.GetValue(); },
     "\xC2\xB0"
     "C",
     10},
    {10666, [](const PipeLineSource &p) { return p.temperature.m_To.GetValue(); },
     "\xC2\xB0"
     "C",
     10},
    {10671, [](const PipeLineSource &p) { return p.temperature.m_Tiob.GetValue(); },
     "\xC2\xB0"
     "C",
     10},
    {10667, [](const PipeLineSource &p) { return LastLayerTemperature(p.layers); },
     "\xC2\xB0"
     "C",
     10},
    {10669, [](const PipeLineSource &p) { return p.pipe.m_Tu.GetValue(); },
     "\xC2\xB0"
     "C",
     10},
    {10329, [](const PipeLineSource &p) { return p.pressure.m_W.GetValue(); }, "m/s", 100},
    {10670, [](const PipeLineSource &p) { return p.pressure.m_Rho.GetValue(); }, "kg/m\xC2\xB3", 100},
    {10193, [](const PipeLineSource &p) { return p.pressure.m_PH.GetValue(); }, "Pa", 100},
    {10194, [](const PipeLineSource &p) { return p.pressure.m_PR.GetValue(); }, "Pa", 100},
};

const char *const kGrad = "\xC2\xB0"
                          "C";
const char *const kWm2K = "W/(m\xC2\xB2*K)";
const char *const kVisk = "* 1E-6 * Ns/m\xC2\xB2";

CString ResultText(unsigned id) {
    return LoadStringId(id);
}

using Getter = double (*)(const CRechnen &);

// A row of the detailed results: the value of the first and of the second record.
struct BothRow {
    unsigned id;
    const char *unit;
    Getter get;
};

// The rows of the flue gas and of the air in the annular gap, around the outer heat transfer
// and the ambient temperature that stand between them.
const BothRow kGasRows[] = {
    {10110, kVisk, [](const CRechnen &r) { return r.m_Eta.GetValue() * 1000000.0; }},
    {10111, "kg/m\xC2\xB3", [](const CRechnen &r) { return r.m_Rho.GetValue(); }},
    {10187, "J/(kg*K)", [](const CRechnen &r) { return r.m_R.GetValue(); }},
    {10112, "m/s", [](const CRechnen &r) { return r.m_W.GetValue(); }},
    {10113, "", [](const CRechnen &r) { return r.m_Re.GetValue(); }},
    {10114, "W/(m*K)", [](const CRechnen &r) { return r.m_Lambda.GetValue(); }},
    {10115, "J/(kg*K)", [](const CRechnen &r) { return r.m_Cp.GetValue(); }},
    {10116, "", [](const CRechnen &r) { return r.m_Pr.GetValue(); }},
    {10117, "", [](const CRechnen &r) { return r.m_PsiGlatt.GetValue(); }},
    {10118, "", [](const CRechnen &r) { return r.m_Psi.GetValue(); }},
    {10119, "", [](const CRechnen &r) { return r.m_Nu.GetValue(); }},
    {10120, kWm2K, [](const CRechnen &r) { return r.m_AlphaI.GetValue(); }},
};
const BothRow kGasRows2[] = {
    {10122, kWm2K, [](const CRechnen &r) { return r.m_k.GetValue(); }},
    {10123, "", [](const CRechnen &r) { return r.m_Abkuehlzahl.GetValue(); }},
};
const BothRow kGasRows3[] = {
    {10124, kGrad, [](const CRechnen &r) { return r.m_Tm.GetValue(); }},
    {10125, kGrad, [](const CRechnen &r) { return r.m_To.GetValue(); }},
    {10126, "kg/m\xC2\xB3", [](const CRechnen &r) { return r.m_RhoA.GetValue(); }},
    {10127, "m/s", [](const CRechnen &r) { return r.m_WA.GetValue(); }},
};
const BothRow kAirRows[] = {
    {10110, kVisk, [](const CRechnen &r) { return r.m_EtaL.GetValue() * 1000000.0; }},
    {10111, "kg/m\xC2\xB3", [](const CRechnen &r) { return r.m_RhoL.GetValue(); }},
    {10112, "m/s", [](const CRechnen &r) { return r.m_WL.GetValue(); }},
    {10113, "", [](const CRechnen &r) { return r.m_ReL.GetValue(); }},
    {10114, "W/(m*K)", [](const CRechnen &r) { return r.m_LambdaL.GetValue(); }},
    {10115, "J/(kg*K)", [](const CRechnen &r) { return r.m_CpL.GetValue(); }},
    {10116, "", [](const CRechnen &r) { return r.m_PrL.GetValue(); }},
    {10117, "", [](const CRechnen &r) { return r.m_PsiGlattL.GetValue(); }},
    {10118, "", [](const CRechnen &r) { return r.m_PsiL.GetValue(); }},
    {10119, "", [](const CRechnen &r) { return r.m_NuL.GetValue(); }},
    {10120, kWm2K, [](const CRechnen &r) { return r.m_AlphaLi.GetValue(); }},
    {10121, kWm2K, [](const CRechnen &r) { return r.m_AlphaLa.GetValue(); }},
    {10122, kWm2K, [](const CRechnen &r) { return r.m_kL.GetValue(); }},
    {10123, "", [](const CRechnen &r) { return r.m_AbkuehlzahlL.GetValue(); }},
    {10180, kGrad, [](const CRechnen &r) { return r.m_TeL.GetValue(); }},
    {10124, kGrad, [](const CRechnen &r) { return r.m_TmL.GetValue(); }},
    {10125, kGrad, [](const CRechnen &r) { return r.m_ToL.GetValue(); }},
    {10126, "kg/m\xC2\xB3", [](const CRechnen &r) { return r.m_RhoLA.GetValue(); }},
    {10127, "m/s", [](const CRechnen &r) { return r.m_WLA.GetValue(); }},
};

} // namespace

// ---------------------------------------------------------------- detailed results

void CRohr::AddResultLines(CAusgabeListe &lines, int &counter) {
    ++counter;
    const int group = counter, id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, group, id1, id2, kind, label);
    };
    const CAufBauE *aufbau = AufBauE();
    if (IsVerbClass())
        row(AZ_INFO, ResultText(10106));
    else if (IsSchornClass())
        row(AZ_INFO, ResultText(aufbau && aufbau->m_Druck.GetValue() != 0 ? 10108 : 10107));
    else
        row(AZ_WERT, CString());

    auto both = [&](const CString &label, const char *unit, const CRechnen *v, const CRechnen *s,
                    Getter get) {
        CAusgabeZeile &z = row(AZ_WERT, label);
        if (v)
            z.m_Wert1 = Trimmed(get(*v));
        if (s)
            z.m_Wert2 = Trimmed(get(*s));
        z.m_Einheit = unit;
    };
    auto first = [&](const CString &label, const char *unit, const CRechnen *r, Getter get) {
        CAusgabeZeile &z = row(AZ_WERT, label);
        if (r)
            z.m_Wert1 = Trimmed(get(*r));
        z.m_Einheit = unit;
    };
    auto subheading = [&](unsigned id) {
        row(AZ_UNTERTITEL, ResultText(id));
        row(AZ_LEER, CString());
    };
    const bool schichten = m_WandArt.GetValue() == 6;
    auto layerRows = [&](const CWDouble(&temps)[5]) {
        for (int k = 1; k < 5; ++k) {
            CAusgabeZeile &z =
                row(AZ_WERT, FormatMessageText(ResultText(10605), {static_cast<long long>(k + 1)}));
            z.m_Wert1 = Trimmed(temps[k].GetValue());
            z.m_Einheit = kGrad;
        }
    };

    const CGrunddaten *gd = Grunddaten();
    const bool nebenluft = aufbau && aufbau->m_Nebenluft.GetValue() != 0;
    const bool luftZiffer = aufbau && (aufbau->HasConfigFlag(0x1000) || aufbau->HasConfigFlag(0x2000) ||
                                       aufbau->HasConfigFlag(0x3000));
    for (int i = 0; i < m_RechnenV.GetSize(); ++i) {
        const CRechnen *v = m_RechnenV.GetAt(i);
        const CRechnen *s = m_RechnenS.GetAtOrNull(i);
        row(AZ_UNTERTITEL, ResultText(10109) + v->m_Text);
        row(AZ_LEER, CString());

        // flue gas
        for (const BothRow &b : kGasRows)
            both(ResultText(b.id), b.unit, v, s, b.get);
        {
            CAusgabeZeile &z = row(AZ_WERT, ResultText(10121));
            z.m_Wert1 = z.m_Wert2 = m_AlphaA.GetTrimmedText(false);
            z.m_Einheit = kWm2K;
        }
        for (const BothRow &b : kGasRows2)
            both(ResultText(b.id), b.unit, v, s, b.get);
        {
            CAusgabeZeile &z = row(AZ_WERT, ResultText(10686));
            z.m_Wert1 = m_Tu.GetTrimmedText(false);
            if (gd) {
                const bool mitNebenluft = s && (s->m_Fall & 8) && nebenluft;
                z.m_Wert2 = (mitNebenluft ? gd->m_Tl_neb : gd->m_dTl).GetTrimmedText(false);
            }
            z.m_Einheit = kGrad;
        }
        for (const BothRow &b : kGasRows3)
            both(ResultText(b.id), b.unit, v, s, b.get);
        first(ResultText(10603), kGrad, v, [](const CRechnen &r) { return r.m_TwiE.GetValue(); });
        first(ResultText(10604), kGrad, v, [](const CRechnen &r) { return r.m_TSchichtE[0].GetValue(); });
        first("Srad", "", v, [](const CRechnen &r) { return r.m_Q6.GetValue(); });
        if (schichten)
            layerRows(v->m_TSchichtE);
        first(ResultText(10606), kGrad, v, [](const CRechnen &r) { return r.m_TwiA.GetValue(); });
        first(ResultText(10607), kGrad, v, [](const CRechnen &r) { return r.m_TSchichtA[0].GetValue(); });
        if (schichten)
            layerRows(v->m_TSchichtA);

        // air in the annular gap
        if (m_InGrenzWdw) {
            subheading(10133);
            for (const BothRow &b : kAirRows)
                both(ResultText(b.id), b.unit, v, s, b.get);
        }

        // pressures, of the record without steady state
        subheading(10128);
        first(ResultText(10129), "Pa", s, [](const CRechnen &r) { return r.m_PReibung.GetValue(); });
        first(ResultText(10130), "Pa", s, [](const CRechnen &r) { return r.m_PG.GetValue(); });
        first(ResultText(10131), "Pa", s, [](const CRechnen &r) { return r.m_PR.GetValue(); });
        first(ResultText(10132), "Pa", s, [](const CRechnen &r) { return r.m_PH.GetValue(); });
        first(ResultText(10225), "Pa", s,
              [](const CRechnen &r) { return r.m_PH.GetValue() - r.m_PR.GetValue(); });

        // the air supply
        const bool duct = m_pVerbLuft && m_pVerbLuft->GetRunCount() > 0;
        if ((m_Bauart == 3 || luftZiffer) && duct) {
            subheading(m_Bauart == 3 ? 10133 : 10356);
            AddDuctResultRows(lines, group, i);
        } else if (m_Bauart == 3) {
            subheading(10133);
            first(ResultText(10129), "Pa", s, [](const CRechnen &r) { return r.m_PReibungL.GetValue(); });
            first(ResultText(10130), "Pa", s, [](const CRechnen &r) { return r.m_PGL.GetValue(); });
            first(ResultText(10131), "Pa", s, [](const CRechnen &r) { return r.m_PRL.GetValue(); });
            first(ResultText(10132), "Pa", s, [](const CRechnen &r) { return r.m_PHL.GetValue(); });
            first(ResultText(10003), "Pa", s,
                  [](const CRechnen &r) { return r.m_PRL.GetValue() + r.m_PHL.GetValue(); });
        }
    }
}

void CRohr::AddDuctResultRows(CAusgabeListe &lines, int group, int run) {
    auto value = [&](const CString &label, const char *unit, bool has, double v) {
        CAusgabeZeile &z = AddAusgabeZeile(lines, group, GetId1(), GetId2(), AZ_WERT, label);
        if (has)
            z.m_Wert1 = Trimmed(v);
        z.m_Einheit = unit;
    };
    const IVerbLuft &d = *m_pVerbLuft;
    VerbLuftLauf r;
    const bool has = d.GetRunValues(run, r);
    value(ResultText(10134), "m", true, d.m_dDh);
    value(ResultText(10135), "m", true, d.m_dUmfang);
    value(ResultText(10136), "m\xC2\xB2", true, d.m_dFlaeche);
    value(ResultText(10137), "", has, r.psi);
    value(ResultText(10138), "kg/m\xC2\xB3", has, r.rho);
    value(ResultText(10139), "m/s", has, r.w);
    value("Zeta13", "", has, r.zeta13);
    value("P13", "Pa", has, r.p13);
    value("Zeta23", "", has, r.zeta23);
    value("P23", "Pa", has, r.p23);
    value(ResultText(10140), "Pa", has, r.p);
}

// ---------------------------------------------------------------- internal values

namespace {

// A row of the internal values: one value per run, or the section's own value repeated.
struct InternaRow {
    unsigned id; // 0: the fixed text
    const char *text;
    const char *unit;
    Getter get; // null: the section's own value (own)
    int own;    // 1 outer heat transfer, 2 the wall's resistance
};

// The flue gas of every run.
const InternaRow kGas[] = {
    {10179, nullptr, "kg/s", [](const CRechnen &r) { return r.m_Massenstrom; }, 0},
    {10180, nullptr, kGrad, [](const CRechnen &r) { return r.m_Te.GetValue(); }, 0},
    {10181, nullptr, kGrad, [](const CRechnen &r) { return r.m_To.GetValue(); }, 0},
    {0, "mittlere Abgastemperatur", kGrad, [](const CRechnen &r) { return r.m_Tm.GetValue(); }, 0},
    {0,
     "Oberfl\xC3\xA4"
     "chentemperatur Austritt",
     kGrad, [](const CRechnen &r) { return r.m_Tiob.GetValue(); }, 0},
    {0, "W\xC3\xA4rmeinhalt - Eintritt", "J/s", [](const CRechnen &r) { return r.m_WaermeE.GetValue(); }, 0},
    {0, "W\xC3\xA4rmeinhalt - Austritt", "J/s", [](const CRechnen &r) { return r.m_WaermeA.GetValue(); }, 0},
    {0, "W\xC3\xA4rmeinhalt - mittlere", "J/s", [](const CRechnen &r) { return r.m_WaermeM.GetValue(); }, 0},
    {0,
     "innerer W\xC3\xA4rme\xC3\xBC"
     "bergangskoeffizient",
     "W/(m\xC2\xB2K)", [](const CRechnen &r) { return r.m_AlphaI.GetValue(); }, 0},
    {0, "Reynolds-Zahl", "", [](const CRechnen &r) { return r.m_Re.GetValue(); }, 0},
    {0, "Nusselt-Zahl", "", [](const CRechnen &r) { return r.m_Nu.GetValue(); }, 0},
    {0, "Prandtl-Zahl", "", [](const CRechnen &r) { return r.m_Pr.GetValue(); }, 0},
    {0, "Rohrreibunsgzahl, rauh", "", [](const CRechnen &r) { return r.m_Psi.GetValue(); }, 0},
    {0, "Rohrreibunsgzahl, glatt", "", [](const CRechnen &r) { return r.m_PsiGlatt.GetValue(); }, 0},
    {0,
     "a\xC3\xBC\xC3\x9F"
     "erer W\xC3\xA4rme\xC3\xBC"
     "bergangskoeffizient",
     "W/(m\xC2\xB2K)", nullptr, 1},
    {0, "W\xC3\xA4rmedurchla\xC3\x9Fwiderstand", "m\xC2\xB2K/W", nullptr, 2},
    {0, "W\xC3\xA4rmedurchgangskoeffizient", "W/(m\xC2\xB2K)",
     [](const CRechnen &r) { return r.m_k.GetValue(); }, 0},
    {0, "Abk\xC3\xBChlzahl", "", [](const CRechnen &r) { return r.m_Abkuehlzahl.GetValue(); }, 0},
    {10186, nullptr, "kg/m\xC2\xB3", [](const CRechnen &r) { return r.m_Rho.GetValue(); }, 0},
    {10187, nullptr, "J/(KG*K)", [](const CRechnen &r) { return r.m_R.GetValue(); }, 0},
    {10048, nullptr, "m/s", [](const CRechnen &r) { return r.m_W.GetValue(); }, 0},
    {10185, nullptr, "Pa", [](const CRechnen &r) { return r.m_PG.GetValue(); }, 0},
    {0, "Druck. Reibung+Formwiderstand", "Pa", [](const CRechnen &r) { return r.m_PReibung.GetValue(); }, 0},
    {0, "Zeta13", "", [](const CRechnen &r) { return r.m_Zeta13.GetValue(); }, 0},
    {0, "P13", "Pa", [](const CRechnen &r) { return r.m_P13.GetValue(); }, 0},
    {0, "Zeta23", "", [](const CRechnen &r) { return r.m_Zeta23.GetValue(); }, 0},
    {0, "P23", "Pa", [](const CRechnen &r) { return r.m_P23.GetValue(); }, 0},
    {10182, nullptr, "Pa", [](const CRechnen &r) { return r.m_PH.GetValue(); }, 0},
    {10183, nullptr, "Pa", [](const CRechnen &r) { return r.m_PR.GetValue(); }, 0},
    {10173, nullptr, "Pa", [](const CRechnen &r) { return r.m_PH.GetValue() - r.m_PR.GetValue(); }, 0},
};

// The air in the annular gap of every run.
const InternaRow kAir[] = {
    {10867, nullptr, "kg/s", [](const CRechnen &r) { return r.m_MassenstromL; }, 0},
    {10180, nullptr, kGrad, [](const CRechnen &r) { return r.m_TeL.GetValue(); }, 0},
    {10181, nullptr, kGrad, [](const CRechnen &r) { return r.m_ToL.GetValue(); }, 0},
    {10124, nullptr, kGrad, [](const CRechnen &r) { return r.m_TmL.GetValue(); }, 0},
    {10186, nullptr, "kg/m\xC2\xB3", [](const CRechnen &r) { return r.m_RhoL.GetValue(); }, 0},
    {10868, nullptr, "m/s", [](const CRechnen &r) { return r.m_WL.GetValue(); }, 0},
    {0,
     "innerer W\xC3\xA4rme\xC3\xBC"
     "bergangskoeffizient",
     "W/(m\xC2\xB2K)", [](const CRechnen &r) { return r.m_AlphaLi.GetValue(); }, 0},
    {0, "Reynolds-Zahl", "", [](const CRechnen &r) { return r.m_ReL.GetValue(); }, 0},
    {0, "Nusselt-Zahl", "", [](const CRechnen &r) { return r.m_NuL.GetValue(); }, 0},
    {0, "Prandtl-Zahl", "", [](const CRechnen &r) { return r.m_PrL.GetValue(); }, 0},
    {0, "Rohrreibunsgzahl, rauh", "", [](const CRechnen &r) { return r.m_PsiL.GetValue(); }, 0},
    {0, "Rohrreibunsgzahl, glatt", "", [](const CRechnen &r) { return r.m_PsiGlattL.GetValue(); }, 0},
    {0,
     "a\xC3\xBC\xC3\x9F"
     "erer W\xC3\xA4rme\xC3\xBC"
     "bergangskoeffizient",
     "W/(m\xC2\xB2K)", [](const CRechnen &r) { return r.m_AlphaLa.GetValue(); }, 0},
    {0, "Zeta13", "", [](const CRechnen &r) { return r.m_Zeta13L.GetValue(); }, 0},
    {0, "P13", "Pa", [](const CRechnen &r) { return r.m_P13L.GetValue(); }, 0},
    {0, "Zeta23", "", [](const CRechnen &r) { return r.m_Zeta23L.GetValue(); }, 0},
    {0, "P23", "Pa", [](const CRechnen &r) { return r.m_P23L.GetValue(); }, 0},
    {10185, nullptr, "Pa", [](const CRechnen &r) { return r.m_PGL.GetValue(); }, 0},
    {0, "Druck. Reibung+Formwiderstand", "Pa", [](const CRechnen &r) { return r.m_PReibungL.GetValue(); }, 0},
    {10182, nullptr, "Pa", [](const CRechnen &r) { return r.m_PHL.GetValue(); }, 0},
    {10183, nullptr, "Pa", [](const CRechnen &r) { return r.m_PRL.GetValue(); }, 0},
    {10253, nullptr, "Pa", [](const CRechnen &r) { return r.m_dFoerderdruckZuluft; }, 0},
};

// A row of the combustion-air duct: one value per run.
using DuctGetter = double (*)(const VerbLuftLauf &);
struct DuctRow {
    unsigned id; // 0: the fixed text
    const char *text;
    const char *unit;
    DuctGetter get;
};

const DuctRow kDuct[] = {
    {10867, nullptr, "kg/s", [](const VerbLuftLauf &r) { return r.m; }},
    {10357, nullptr, kGrad, [](const VerbLuftLauf &r) { return r.tl; }},
    {10113, nullptr, "", [](const VerbLuftLauf &r) { return r.re; }},
    {10110, nullptr, kVisk, [](const VerbLuftLauf &r) { return r.eta * 1000000.0; }},
    {10137, nullptr, "", [](const VerbLuftLauf &r) { return r.psi; }},
    {10186, nullptr, "kg/m\xC2\xB3", [](const VerbLuftLauf &r) { return r.rho; }},
    {10868, nullptr, "m/s", [](const VerbLuftLauf &r) { return r.w; }},
    {0, "Zeta13", "", [](const VerbLuftLauf &r) { return r.zeta13; }},
    {0, "P13", "Pa", [](const VerbLuftLauf &r) { return r.p13; }},
    {0, "Zeta23", "", [](const VerbLuftLauf &r) { return r.zeta23; }},
    {0, "P23", "Pa", [](const VerbLuftLauf &r) { return r.p23; }},
    {10183, nullptr, "Pa", [](const VerbLuftLauf &r) { return r.p; }},
};

} // namespace

void CRohr::AddInternaLines(int firstRun, int endRun, int &counter, CAusgabeListe &lines) {
    // the components behind the section first
    CModul::AddInternaLines(firstRun, endRun, counter, lines);
    endRun = std::min(endRun, m_RechnenS.GetSize());
    firstRun = std::max(firstRun, 0);
    const int group = counter, id1 = GetId1(), id2 = GetId2();
    auto row = [&](int kind, const CString &label) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, group, id1, id2, kind, label);
    };
    row(AZ_INFO, " ");
    CString caption;
    GetPageCaption(caption);
    caption.MakeUpper();
    row(AZ_UNTERTITEL, caption);
    if (m_pUeberStroem) {
        m_pUeberStroem->AddInternaLines(firstRun, endRun, counter, lines);
        row(AZ_UNTERTITEL, " ");
    }

    // The record of a run: the one without steady state unless it carries no mass flow.
    auto record = [&](int run) -> const CRechnen * {
        const CRechnen *s = m_RechnenS.GetAtOrNull(run);
        if (s && s->m_Massenstrom != 0.0)
            return s;
        return m_RechnenV.GetAtOrNull(run);
    };
    auto perRun = [&](const CString &label, const char *unit, Getter get) {
        CAusgabeZeile &z = row(AZ_WERT, label);
        z.m_Einheit = unit;
        int column = 0;
        for (int run = firstRun; run < endRun; ++run)
            if (const CRechnen *r = record(run))
                SetAusgabeWert(column, z, get(*r));
            else
                ++column;
    };
    auto repeated = [&](const CString &label, const char *unit, double v) {
        CAusgabeZeile &z = row(AZ_WERT, label);
        z.m_Einheit = unit;
        int column = 0;
        for (int run = firstRun; run < endRun; ++run)
            SetAusgabeWert(column, z, v);
    };
    auto label = [](const InternaRow &r) { return r.id ? ResultText(r.id) : CString(r.text); };

    for (const InternaRow &r : kGas) {
        if (r.get)
            perRun(label(r), r.unit, r.get);
        else
            repeated(label(r), r.unit, r.own == 1 ? m_AlphaA.GetValue() : m_Wdw.GetValue());
    }

    // The duct's cross-section, its value in the first column only.
    auto ductSection = [&]() {
        const IVerbLuft &d = *m_pVerbLuft;
        const struct {
            unsigned id;
            const char *unit;
            double v;
        } rows[] = {{10136, "m\xC2\xB2", d.m_dFlaeche}, {10135, "m", d.m_dUmfang}, {10134, "m", d.m_dDh}};
        for (const auto &x : rows) {
            CAusgabeZeile &z = row(AZ_WERT, ResultText(x.id));
            z.m_Wert1 = Trimmed(x.v);
            z.m_Einheit = x.unit;
        }
    };

    if (m_InGrenzWdw) {
        row(AZ_INFO, ResultText(10133));
        if (m_pVerbLuft)
            ductSection();
        for (const InternaRow &r : kAir)
            perRun(label(r), r.unit, r.get);
    }

    if (m_pVerbLuft && m_pVerbLuft->GetRunCount() > 0) {
        row(AZ_INFO, ResultText(10356));
        ductSection();
        for (const auto &d : kDuct) {
            CAusgabeZeile &z = row(AZ_WERT, d.id ? ResultText(d.id) : CString(d.text));
            z.m_Einheit = d.unit;
            int column = 0;
            for (int run = firstRun; run < endRun; ++run) {
                VerbLuftLauf r;
                if (m_pVerbLuft->GetRunValues(run, r))
                    SetAusgabeWert(column, z, d.get(r));
                else
                    ++column;
            }
        }
    }
}

bool CRohr::PipeValueLine(int row, const CRechnen &pressure, const CRechnen &temperature,
                          const CWDouble (&layers)[5], CString &label, CString &value, CString &unit) const {
    return TableValueLine(kPipeLines, row, PipeLineSource{*this, pressure, temperature, layers}, label, value,
                          unit);
}

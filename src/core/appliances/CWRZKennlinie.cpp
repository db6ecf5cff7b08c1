#include "appliances/CWRZKennlinie.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "appliances/WaermeIntern.h"
#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "platform/mfc/CArchive.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"

IMPLEMENT_SERIAL(CWRZKennlinieFaktoren, CObject, 0xFFFF)

namespace {

// Control ids of the 11 coefficient values per set (0 idle, 1 full load, 2 part load,
// 3 setting value).
constexpr unsigned short kControlIds[4][CWRZKennlinieFaktoren::kAnzahlWerte] = {
    {1232, 1233, 1234, 1218, 1219, 1220, 1224, 1225, 1226, 1230, 1285},
    {1235, 1236, 1237, 1221, 1222, 1223, 1227, 1228, 1229, 1231, 1282},
    {1268, 1269, 1270, 1262, 1263, 1264, 1274, 1275, 1276, 1277, 1283},
    {1271, 1272, 1273, 1265, 1266, 1267, 1278, 1279, 1280, 1281, 1284},
};

// The set a curve kind (low 16 bits) is evaluated on; -1 for kinds without a curve.
int SetOfKind(int kind) {
    switch (kind & 0xFFFF) {
    case KL_DRUCK_VL:
    case KL_TEMP_VL:
        return 1;
    case KL_DRUCK_TL:
    case KL_TEMP_TL:
        return 2;
    case KL_DRUCK_EW:
    case KL_TEMP_EW:
        return 3;
    case KL_TEMP_AUS:
    case KL_DRUCK_AUS:
        return 0;
    default:
        return -1;
    }
}

bool IsTemperatureKind(int kind) {
    const int k = kind & 0xFFFF;
    return k == KL_TEMP_VL || k == KL_TEMP_TL || k == KL_TEMP_EW || k == KL_TEMP_AUS;
}

// The overpressure mode: the make-up works with overpressure and WRZ/PwuModus is on.
bool UeberdruckModus() {
    const CAufBauE *aufbau = GetDocumentAufBauE();
    if (!aufbau || aufbau->m_Druck.GetValue() == 0)
        return false;
    return theApp.GetProfileInt("WRZ", "PwuModus", 0) != 0;
}

} // namespace

// ---------------------------------------------------------------- one set

CWRZKennlinieFaktoren::CWRZKennlinieFaktoren()
    : m_Werte{&m_c0, &m_c1, &m_c2, &m_c3, &m_c4, &m_c5, &m_c6, &m_c7, &m_c8, &m_c9, &m_c10} {}

CWRZKennlinieFaktoren::~CWRZKennlinieFaktoren() = default;

void CWRZKennlinieFaktoren::DefineValues(int set) {
    for (int i = 0; i < kAnzahlWerte; ++i) {
        const bool temperatur = i < 6;
        // c0, c1, c3, c4 carry the temperature unit, c2 and c5 are exponents.
        const bool einheitT = temperatur && i != 2 && i != 5;
        const unsigned short unit = temperatur ? (einheitT ? EH_GRAD_C : 0) : EH_PA;
        const double limit = temperatur ? 1000.0 : 1000000.0;
        m_Werte[i]->DefineValue(kControlIds[set][i], 0, kStatusHilfe, WA_HILFE, WE_ZAHL, unit, unit, 0,
                                WS_PROGRAMM, 0, -limit, limit, 0);
    }
}

void CWRZKennlinieFaktoren::CopyFrom(const CWRZKennlinieFaktoren &other) {
    if (this == &other)
        return;
    for (int i = 0; i < kAnzahlWerte; ++i)
        m_Werte[i]->CopyFrom(*other.m_Werte[i]);
    m_nReserve = other.m_nReserve;
    for (int i = 0; i < 5; ++i) {
        m_r[i] = other.m_r[i];
        m_p[i] = other.m_p[i];
    }
    m_nTyp = other.m_nTyp;
    m_nInBetrieb = other.m_nInBetrieb;
}

bool CWRZKennlinieFaktoren::operator==(const CWRZKennlinieFaktoren &other) const {
    for (int i = 0; i < kAnzahlWerte; ++i)
        if (m_Werte[i]->GetValue() != other.m_Werte[i]->GetValue())
            return false;
    for (int i = 0; i < 5; ++i)
        if (m_r[i] != other.m_r[i] || m_p[i] != other.m_p[i])
            return false;
    return m_nReserve == other.m_nReserve && m_nTyp == other.m_nTyp && m_nInBetrieb == other.m_nInBetrieb;
}

void CWRZKennlinieFaktoren::Serialize(CArchive &ar) {
    for (int i = 0; i < kAnzahlWerte; ++i)
        m_Werte[i]->Serialize(ar);
    if (ar.IsStoring()) {
        for (double r : m_r)
            ar << r;
        for (double p : m_p)
            ar << p;
        ar << static_cast<int32_t>(m_nTyp) << static_cast<int32_t>(m_nInBetrieb);
    } else {
        for (double &r : m_r)
            ar >> r;
        for (double &p : m_p)
            ar >> p;
        int32_t typ = 0, inBetrieb = 0;
        ar >> typ >> inBetrieb;
        m_nTyp = typ;
        m_nInBetrieb = inBetrieb;
    }
}

namespace {

// The presets p0-p4 of a curve type, for a set in operation or the idle one; false for types
// without presets.
bool TypePresets(int type, bool an, double (&p)[5]) {
    // p4 is the same for every type
    const auto presets = [&p](double p0, double p1, double p2, double p3) {
        p[0] = p0;
        p[1] = p1;
        p[2] = p2;
        p[3] = p3;
        p[4] = 20.0;
        return true;
    };
    switch (type) {
    case 0:
    case 1:
        return presets(an ? 9.0 : 13.5, 0.0, 0.0, an ? 250.0 : 0.0);
    case 2:
        return presets(an ? 3.1 : 3.6, 0.0, 0.0, an ? 130.0 : 0.0);
    case 3:
        return presets(0.0, 50.0, -50.0, an ? 130.0 : 0.0);
    default:
        return false;
    }
}

// The preset each reference value r0-r4 starts from.
constexpr int kPresetOfReference[5] = {0, 3, 4, 2, 1};

} // namespace

void CWRZKennlinieFaktoren::ApplyType(int type, int inBetrieb) {
    m_nTyp = type;
    m_nInBetrieb = inBetrieb;
    if (type == -1 || !TypePresets(type, inBetrieb != 0, m_p))
        return;
    for (int i = 0; i < 5; ++i)
        m_r[i] = m_p[kPresetOfReference[i]];
    Recalculate();
}

void CWRZKennlinieFaktoren::RenewStoredNumbers() {
    const auto noNumber = [](const double(&v)[5]) {
        return std::any_of(std::begin(v), std::end(v), [](double x) { return !std::isfinite(x); });
    };
    if (!noNumber(m_p) && !noNumber(m_r))
        return;
    double presets[5] = {};
    if (!TypePresets(m_nTyp, m_nInBetrieb != 0, presets)) {
        // coefficients entered freely: nothing reads the presets and reference values, which
        // take those of a new set
        for (int i = 0; i < 5; ++i) {
            if (!std::isfinite(m_p[i]))
                m_p[i] = 0.0;
            if (!std::isfinite(m_r[i]))
                m_r[i] = 0.0;
        }
        return;
    }
    // the presets are the type's; a reference value starts from its preset, as a reset gives it
    for (int i = 0; i < 5; ++i)
        if (!std::isfinite(m_p[i]))
            m_p[i] = presets[i];
    if (!noNumber(m_r))
        return;
    for (int i = 0; i < 5; ++i)
        if (!std::isfinite(m_r[i]))
            m_r[i] = m_p[kPresetOfReference[i]];
    Recalculate();
}

void CWRZKennlinieFaktoren::Recalculate() {
    if (m_nTyp < 0 || m_nTyp > 3)
        return;
    double c[kAnzahlWerte] = {};
    const double r0 = m_r[0], r1 = m_r[1], r2 = m_r[2], r3 = m_r[3], r4 = m_r[4];
    if (m_nInBetrieb) {
        switch (m_nTyp) {
        case 0:
            if (theApp.GetProfileInt("Global", "EN13384A3", 0) != 0) {
                c[0] = r1;
                c[3] = r1;
            } else {
                c[1] = c[4] = r1;
                c[2] = c[5] = 0.8;
            }
            c[10] = r0;
            break;
        case 1:
            c[0] = c[3] = r1;
            c[8] = r0;
            break;
        case 2:
            c[0] = r2;
            c[1] = r1 - r2;
            c[2] = -1.0;
            c[3] = 15.0;
            c[4] = r1 - 15.0;
            c[5] = -1.0;
            c[8] = r0;
            break;
        case 3:
            c[0] = c[3] = r1;
            c[6] = r0 + r3;
            c[8] = r4;
            break;
        }
    } else {
        c[0] = r2;
        c[3] = 15.0;
        c[8] = m_nTyp == 3 ? r4 : r0;
        if (m_nTyp == 3 && r0 < 0.0) {
            // The idle appliance is shut: no air passes.
            c[0] = c[3] = 0.0;
            c[8] = 1000000.0;
        }
    }
    for (int i = 0; i < kAnzahlWerte; ++i)
        m_Werte[i]->SetValue(c[i]);
}

double CWRZKennlinieFaktoren::EvalTemperatur(double x, bool mitBeharrung) const {
    const double t = mitBeharrung ? m_c0.GetValue() + m_c1.GetValue() * std::pow(x, m_c2.GetValue())
                                  : m_c3.GetValue() + m_c4.GetValue() * std::pow(x, m_c5.GetValue());
    return RoundTo(t, 10);
}

double CWRZKennlinieFaktoren::EvalDruck(double x) const {
    const double p = m_c6.GetValue() + m_c7.GetValue() * x + m_c8.GetValue() * x * x +
                     m_c9.GetValue() * x * x * x + m_c10.GetValue() * x * x * x * x;
    return RoundTo(p, 100);
}

void CWRZKennlinieFaktoren::SetReference(int kind, double value) {
    switch (kind & 0xFFFF) {
    case 0:
    case 1:
    case 2:
        m_r[0] = value;
        break;
    case 3:
    case 4:
    case 5:
        m_r[1] = value;
        break;
    case 6:
        m_r[2] = value;
        break;
    default:
        return;
    }
    Recalculate();
}

double CWRZKennlinieFaktoren::ResetReference(int kind) {
    const int k = kind & 0xFFFF;
    if (m_nTyp == -1) {
        // Freely entered coefficients: the curve's value at the nominal point.
        return (k >= 3 && k <= 5) ? EvalTemperatur(1.0, (kind >> 16) != 0) : EvalDruck(1.0);
    }
    double result = 0.0;
    if (k >= 0 && k <= 2) {
        m_r[0] = m_p[0];
        result = m_p[0];
    } else if (k >= 3 && k <= 5) {
        m_r[1] = m_p[3];
        result = m_p[3];
    }
    Recalculate();
    return result;
}

// ---------------------------------------------------------------- the curves

CWRZKennlinie::CWRZKennlinie() {
    for (int s = 0; s < kAnzahlSaetze; ++s) {
        m_Saetze[s].DefineValues(s);
        m_Saetze[s].m_nInBetrieb = s == 0 ? 0 : 1;
    }
}

CWRZKennlinie::~CWRZKennlinie() = default;

int CWRZKennlinie::OnValueEdited(CWerte *value) {
    if (value != nullptr)
        return 0;
    ApplyTypePresets();
    return 1;
}

std::vector<CWerte *> CWRZKennlinie::RangeCheckedValues() {
    std::vector<CWerte *> values;
    for (auto &satz : m_Saetze)
        for (int i = 0; i < CWRZKennlinieFaktoren::kAnzahlWerte; ++i)
            values.push_back(&satz.Wert(i));
    return values;
}

int CWRZKennlinie::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    const int n = CheckValues(RangeCheckedValues(), &text, ids);
    if (messages)
        *messages += text;
    return n > 0 ? 1 : 0;
}

void CWRZKennlinie::Serialize(CArchive &ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nSchluessel) << static_cast<int32_t>(m_nTyp);
    } else {
        int32_t key = 0, typ = 0;
        ar >> key >> typ;
        m_nSchluessel = key;
        m_nTyp = typ;
    }
    for (auto &satz : m_Saetze)
        satz.Serialize(ar);
    if (ar.IsStoring())
        SerializeOwnerStatus(ar);
    else if (ar.GetDateiVersion() >= 59)
        SerializeOwnerStatus(ar);
}

void CWRZKennlinie::CopyFrom(const CWRZKennlinie &other) {
    if (this == &other)
        return;
    SetOwnerStatus(other.GetOwnerStatus());
    for (int s = 0; s < kAnzahlSaetze; ++s)
        m_Saetze[s].CopyFrom(other.m_Saetze[s]);
    m_nSchluessel = other.m_nSchluessel;
    m_nTyp = other.m_nTyp;
}

bool CWRZKennlinie::operator==(const CWRZKennlinie &other) const {
    for (int s = 0; s < kAnzahlSaetze; ++s)
        if (m_Saetze[s] != other.m_Saetze[s])
            return false;
    return m_nSchluessel == other.m_nSchluessel && m_nTyp == other.m_nTyp;
}

void CWRZKennlinie::RenewStoredNumbers() {
    for (auto &satz : m_Saetze)
        satz.RenewStoredNumbers();
}

void CWRZKennlinie::ApplyTypePresets() {
    for (int s = 0; s < kAnzahlSaetze; ++s)
        m_Saetze[s].ApplyType(m_nTyp, s == 0 ? 0 : 1);
}

double CWRZKennlinie::Evaluate(int kind, double a, double b) const {
    const int set = SetOfKind(kind);
    if (set < 0)
        return 0.0;
    const double x = b / a;
    const CWRZKennlinieFaktoren &satz = m_Saetze[set];
    if (IsTemperatureKind(kind))
        return satz.EvalTemperatur(x, (kind >> 16) != 0);
    return satz.EvalDruck(x);
}

double CWRZKennlinie::ResetReference(int kind) {
    switch (kind & 0xFFFF) {
    case 0:
        m_Saetze[0].ResetReference(kind);
        return m_Saetze[1].ResetReference(kind);
    case 1:
        return m_Saetze[2].ResetReference(kind);
    case 2:
        return m_Saetze[3].ResetReference(kind);
    case 3: {
        const double r = m_Saetze[1].ResetReference(kind);
        m_Saetze[0].ResetReference(kind);
        return r;
    }
    case 4:
        return m_Saetze[2].ResetReference(kind);
    case 5:
        return m_Saetze[3].ResetReference(kind);
    default:
        return 0.0;
    }
}

void CWRZKennlinie::SetReferenceValue(int kind, double value) {
    switch (kind & 0xFFFF) {
    case 0:
        m_Saetze[1].SetReference(0, value);
        if (UeberdruckModus())
            m_Saetze[0].SetReference(0, value);
        else
            m_Saetze[0].ResetReference(0);
        break;
    case 1:
    case 4:
        m_Saetze[2].SetReference(kind, value);
        break;
    case 3:
        m_Saetze[1].SetReference(kind, value);
        break;
    case 2:
    case 5:
        m_Saetze[3].SetReference(kind, value);
        break;
    case 6:
        for (auto &satz : m_Saetze)
            satz.SetReference(6, value);
        break;
    default:
        break;
    }
}

void CWRZKennlinie::SetRangeMessageId(unsigned short id) {
    for (auto &satz : m_Saetze)
        for (int i = 0; i < CWRZKennlinieFaktoren::kAnzahlWerte; ++i)
            satz.Wert(i).SetRangeMessageId(id);
}

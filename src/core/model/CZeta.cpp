/*
 * Works out the flow resistance coefficients (zeta) of the fittings in one section: bends,
 * junctions, Y-pieces and cross-section transitions. Fittings sit in a fixed array of entries
 * whose first slots are free for the user or for presets, while further slots belong to the
 * junction and the two transitions. A typical run fills entries through ParseEntry, then
 * CalcZetaValues recomputes bends and junctions, sets the transitions from the neighbouring areas
 * and returns the rounded sum from GetZetaSumme. The pure table and formula functions change
 * nothing; the Calc methods around them store results in the entries. The state of a coefficient
 * tells a typed value from a proposal, and edits recompute only the latter. Limits and proposals
 * come from settings cached for all objects.
 */
#include "model/CZeta.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "model/CCalcExeption.h"
#include "model/ModelTables.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

IMPLEMENT_DYNCREATE(CZeta, CObject)

namespace {

using orvmath::kPi;

// Prompts of the fitting rows: count, name, coefficient.
constexpr unsigned short kIdsF1Hilfe = 40;
constexpr unsigned short kIdsPromptAuswahl = 224;
constexpr unsigned short kIdsPromptVorschlag = 85;

// Limits and proposals from the settings, read once per run.
struct ZetaLimits {
    // These initial values repeat the default texts handed to the settings reader below; a change
    // to one should be made to the other as well.
    double anzMax = 10.0;
    double zetaMin = -100.0;
    double zetaMax = 100.0;
    double pSchallMin = 0.0;
    double pSchallMax = 1000.0;
    double zSchallMin = 0.0;
    double zSchallMax = 5.0;
    double klappeZu = 50.0;
    double klappeAuf = 1.2;
    unsigned short druckEinheit = 0x0300;
};

// Set only after the whole set has been read; ResetLimits clears it, so the next call of
// ZetaLimitsRead reads the settings again.
bool g_zetaLimitsRead = false;
ZetaLimits g_zetaLimits;

// The default goes through the same text conversion as a stored setting, so it has to be written
// as a number StringToDouble can read.
double ProfileNumber(const char *section, const char *key, const char *def) {
    return StringToDouble(theApp.GetProfileString(section, key, def));
}

// Reads on first use and afterwards returns the same shared object. The proposals of m_KlappeAuf
// and m_KlappeZu are fetched here each time they are needed, whereas the limits are handed to the
// values in DefineValues, so an existing CZeta keeps its old limits after a reset.
const ZetaLimits &ZetaLimitsRead() {
    if (!g_zetaLimitsRead) {
        g_zetaLimits.anzMax = ProfileNumber("ZETA", "AnzZETAmax", "10");
        g_zetaLimits.zetaMin = ProfileNumber("ZETA", "ZETAmin", "-100");
        g_zetaLimits.zetaMax = ProfileNumber("ZETA", "ZETAmax", "100");
        g_zetaLimits.pSchallMin = ProfileNumber("ZETA", "PSchallmin", "0");
        g_zetaLimits.pSchallMax = ProfileNumber("ZETA", "PSchallmax", "1000");
        g_zetaLimits.zSchallMin = ProfileNumber("ZETA", "PZetachallmin", "0");
        g_zetaLimits.zSchallMax = ProfileNumber("ZETA", "PZetachallmax", "5");
        g_zetaLimits.klappeZu = ProfileNumber("WRZ", "KlappeZu", "50.0");
        g_zetaLimits.klappeAuf = ProfileNumber("WRZ", "KlappeAuf", "1.2");
        g_zetaLimits.druckEinheit = CVRQBase::ReadUnit("ZETA", 1108, "768 # 0x0300");
        g_zetaLimitsRead = true;
    }
    return g_zetaLimits;
}

// Linear interpolation in a table of breakpoints; constant outside.
template <size_t N> double Interpolate(const double (&xs)[N], const double (&ys)[N], double x) {
    // xs must rise strictly, since the loop takes the first breakpoint not below x and divides by
    // the distance to the one before it. With breakpoints 60 and 90 and values 0.5 and 1.2, x = 75
    // gives 0.5 + 0.7 * 15 / 30 = 0.85.
    if (x <= xs[0])
        return ys[0];
    for (size_t k = 1; k < N; ++k) {
        if (x <= xs[k])
            return ys[k - 1] + (ys[k] - ys[k - 1]) * (x - xs[k - 1]) / (xs[k] - xs[k - 1]);
    }
    return ys[N - 1];
}

double Round100(double x) {
    return RoundTo(x, 100);
}

// Angles are kept in degrees throughout the entries; only this conversion turns them into radians.
double Cosine(double angleDegrees) {
    return std::cos(angleDegrees * kPi / 180.0);
}

// The two ratios of the junction formulas: x = q1/q2, w = A2/A1 when that is at least 1.
void JunctionRatios(double A1, double A2, double q1, double q2, double &x, double &w) {
    // Divides by q2 and A1 without a test of its own, so callers must rule out zeros first, as
    // both junction formulas do with AnyZero. A ratio A2/A1 of 0.5 is raised to w = 1.
    x = q1 / q2;
    w = A2 / A1;
    if (w < 1.0)
        w = 1.0;
}

bool AnyZero(double a, double b, double c, double d) {
    return a == 0.0 || b == 0.0 || c == 0.0 || d == 0.0;
}

// Splits the text into trimmed fields and keeps empty ones, so a field's position stays its
// meaning: "a;;b" gives three parts with an empty middle one.
std::vector<CString> SplitSemicolons(const CString &text) {
    std::vector<CString> parts;
    int start = 0;
    const int n = text.GetLength();
    // The test is <= and not <, so that a text ending in a semicolon yields a last empty field and
    // an empty text yields one empty field.
    while (start <= n) {
        int pos = text.Find(';', start);
        if (pos < 0)
            pos = n;
        CString part = text.Mid(start, pos - start);
        part.Trim();
        parts.push_back(part);
        start = pos + 1;
    }
    return parts;
}

// A field beyond the end counts as 0, which lets presets with fewer fields be read without a
// length check at each call.
double PartNumber(const std::vector<CString> &parts, size_t i) {
    return i < parts.size() ? StringToDouble(parts[i]) : 0.0;
}

// Fractions are cut off toward zero, so a field of 2.9 becomes 2.
int PartInt(const std::vector<CString> &parts, size_t i) {
    const double v = PartNumber(parts, i);
    // a damaged preset must not turn into an undefined conversion
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0)
        return 0;
    return static_cast<int>(v);
}

// The types for which AddPresetFitting takes over the caller's angle. The range test relies on the
// bend types being numbered without a gap from ZT_KNICK_A to ZT_BOGEN_D3.
bool IsAngleType(int type) {
    return (type >= ZT_KNICK_A && type <= ZT_BOGEN_D3) || type == ZT_ABZWEIG || type == ZT_HOSE;
}

} // namespace

void CZeta::ResetLimits() {
    g_zetaLimitsRead = false;
}

// The definitions come first and the two proposals after them, because DefineValue sets up state
// and limits of the same values. WS_PROGRAMM marks both as proposals until the user types
// something else.
CZeta::CZeta() {
    DefineValues();
    const ZetaLimits &lim = ZetaLimitsRead();
    m_KlappeAuf.SetValue(lim.klappeAuf);
    m_KlappeAuf.SetState(WS_PROGRAMM);
    m_KlappeZu.SetValue(lim.klappeZu);
    m_KlappeZu.SetState(WS_PROGRAMM);
}

// The bases are built empty and CopyFrom then carries over the owner's status and id. The values
// need their definitions before anything is copied into them.
CZeta::CZeta(const CZeta &other) : CVRQBase(), CObject() {
    DefineValues();
    CopyFrom(other);
}

CZeta &CZeta::operator=(const CZeta &other) {
    CopyFrom(other);
    return *this;
}

CZeta::~CZeta() = default;

void CZeta::DefineValues() {
    const ZetaLimits &lim = ZetaLimitsRead();
    for (int i = 0; i < kFreieEintraege; ++i) {
        const auto id = static_cast<unsigned short>(i);
        CZetaEintrag &e = m_Eintrag[i];
        // The ids of count, text, angle and coefficient lie in blocks four apart (1141, 1145,
        // 1149, 1153), and the entry index is added to each. More than four free entries would
        // make one block run into the next.
        e.m_Anzahl.DefineValue(1141 + id, 0, kIdsF1Hilfe, WA_HILFE, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 98, 0.0,
                               lim.anzMax, 0);
        e.m_Text.DefineValue(1145 + id, 0, kIdsPromptAuswahl, WA_HILFE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0,
                             WS_EINGABE, 0, 0.0, 0.0, 0);
        // the angle limits come with the preset of the fitting
        e.m_Winkel.DefineValue(1149 + id, 0, 0, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 91, 0.0, 0.0, 0);
        e.m_Zeta.DefineValue(1153 + id, 0, kIdsPromptVorschlag, WA_HILFE | WA_VORSCHLAG, WE_ZAHL, 0, 0, 0,
                             WS_EINGABE, 0, lim.zetaMin, lim.zetaMax, 0);
    }
    m_SchallText.DefineValue(1106, 0, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_SchallDruck.DefineValue(1108, 0, 0, WA_HILFE | WA_EINHEIT, WE_POSITIV, lim.druckEinheit, 0x0300, 0,
                              WS_EINGABE, 0, lim.pSchallMin, lim.pSchallMax, 0);
    m_SchallZeta.DefineValue(1109, 0, 0, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 0, lim.zSchallMin,
                             lim.zSchallMax, 0);
    m_SchallText2.DefineValue(1215, 0, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_GKModus.DefineValue(1157, 0, 0, WA_HILFE, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_GKZeta.DefineValue(1105, 0, 0, WA_HILFE, WE_ZAHL, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    // The range of 30 to 90 degrees is the one covered by the angle rows in ConicalLargeSmallZeta.
    m_GKWinkel.DefineValue(1104, 0, 0, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 91, 30.0, 90.0, 0);
    m_KGModus.DefineValue(1132, 0, 0, WA_HILFE, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_KGZeta.DefineValue(1107, 0, 0, WA_HILFE, WE_ZAHL, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_KGWinkel.DefineValue(0, 0, 0, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_KlappeVorhanden.DefineValue(1216, 0, 0, WA_HILFE, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    // The current state is passed back in, so defining the value does not turn a proposal into an
    // entry or the reverse. The upper limit 1.2 here meets the lower limit of m_KlappeZu.
    m_KlappeAuf.DefineValue(1218, 0, 0, WA_HILFE | WA_VORSCHLAG, WE_POSITIV, 0, 0, 0, m_KlappeAuf.GetState(),
                            92, 0.0, 1.2, 0);
    m_KlappeZu.DefineValue(1220, 0, 0, WA_HILFE | WA_VORSCHLAG, WE_POSITIV, 0, 0, 0, m_KlappeZu.GetState(),
                           92, 1.2, 1000.0, 0);
    m_KlappeText1.DefineValue(1216, 0, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_KlappeText2.DefineValue(1217, 0, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
}

bool CZeta::IsMultiOccupancy() const {
    return DocQuery::IsMultiOccupancy();
}

// ---------------------------------------------------------------- coefficient tables

double CZeta::BendTableZeta(int type, double angle, int count) {
    if (type == ZT_KNICK_A || type == ZT_KNICK_B) {
        static const double xs[] = {10, 30, 45, 60, 90};
        static const double a[] = {0.1, 0.2, 0.3, 0.5, 1.2};
        static const double b[] = {0.1, 0.3, 0.4, 0.7, 1.6};
        if (angle > 90.0)
            angle -= 90.0;
        if (angle <= 0.0)
            return 0.0;
        if (angle <= 10.0)
            return 0.1; // not multiplied by the count
        // Two bends of type ZT_KNICK_A at 75 degrees: the table gives 0.85 between 0.5 at 60 and
        // 1.2 at 90, times 2 makes 1.70.
        return Round100(count * Interpolate(xs, type == ZT_KNICK_A ? a : b, angle));
    }
    if (type >= ZT_BOGEN_C1 && type <= ZT_BOGEN_D3) {
        // value at 60° and at 90° by type 3..8
        static const double at60[] = {0.6, 1.0, 0.2, 0.3, 0.1, 0.1};
        static const double at90[] = {1.0, 1.2, 0.25, 0.3, 0.2, 0.2};
        // Both tables are indexed by the distance from ZT_BOGEN_C1, so renumbering these types
        // means reordering the columns too.
        const int k = type - ZT_BOGEN_C1;
        // Angles outside 60 to 90 degrees take the nearer end value. Type ZT_BOGEN_C1 at 75
        // degrees gives 0.6 + 0.4 * 15 / 30 = 0.8 per piece, and at 45 degrees the 0.6 of 60
        // degrees.
        const double a = std::clamp(angle, 60.0, 90.0);
        return Round100(count * (at60[k] + (at90[k] - at60[k]) * (a - 60.0) / 30.0));
    }
    return 0.0;
}

// Takes no count, since a Y-piece stands once in its entry. At 45 degrees the result is 0.7, the
// same figure SetYPiecePreset proposes for that angle.
double CZeta::YPieceTableZeta(double angle) {
    static const double xs[] = {10, 30, 45, 60, 90};
    static const double ys[] = {0.1, 0.3, 0.7, 1.0, 1.4};
    // below 10° the 10° value, above 90° the 90° value
    return Round100(Interpolate(xs, ys, angle));
}

// r is the smaller area over the larger one. For r = 0.5 the result lies midway between 0.33 and
// 0.25, thus 0.29; from r = 1 on there is no narrowing and no resistance.
double CZeta::SharpLargeSmallZeta(double r) {
    if (r >= 1.0)
        return 0.0;
    static const double xs[] = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
    static const double ys[] = {0.6, 0.45, 0.33, 0.25, 0.15, 0.0};
    return Round100(Interpolate(xs, ys, r));
}

// Same breakpoints as for the narrowing but with its own values: r = 0.5 gives 0.3, midway between
// 0.4 and 0.2.
double CZeta::SharpSmallLargeZeta(double r) {
    if (r >= 1.0)
        return 0.0;
    static const double xs[] = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
    static const double ys[] = {1.0, 0.7, 0.4, 0.2, 0.1, 0.0};
    return Round100(Interpolate(xs, ys, r));
}

double CZeta::ConicalSmallLargeZeta(double angle, double r) {
    // Below 10 degrees the widening counts as free of resistance; CalcTransitionSmallLargeConical
    // uses the same bound to decide on its warning.
    if (angle < 10.0 || r >= 1.0)
        return 0.0;
    static const double angles[] = {10, 15, 20, 30, 40, 60};
    static const double ratios[] = {0.25, 0.33, 0.5};
    static const double table[6][3] = {{0.13, 0.11, 0.07}, {0.20, 0.16, 0.09}, {0.28, 0.22, 0.13},
                                       {0.46, 0.36, 0.21}, {0.62, 0.48, 0.27}, {0.63, 0.50, 0.28}};
    // Interpolates twice: first each angle row over the area ratio, then the six results over the
    // angle. With r = 0.5 and 25 degrees the rows for 20 and 30 degrees give 0.13 and 0.21, so the
    // result is 0.17. Ratios from 0.5 up to just under 1 keep the 0.5 column, and angles above 60
    // degrees the 60 degree row.
    double rows[6];
    for (int k = 0; k < 6; ++k)
        rows[k] = Interpolate(ratios, table[k], r);
    return Round100(Interpolate(angles, rows, angle));
}

double CZeta::ConicalLargeSmallZeta(double angle, double r) {
    // Under 30 degrees the result is 0, not the 30 degree row, so the coefficient steps up from
    // nothing at exactly 30 degrees.
    if (angle < 30.0 || r >= 1.0)
        return 0.0;
    static const double angles[] = {30, 60, 90};
    static const double ratios[] = {0.1, 0.25, 0.45, 1.0};
    static const double table[3][4] = {
        {0.05, 0.04, 0.05, 0.0}, {0.08, 0.07, 0.07, 0.0}, {0.19, 0.17, 0.14, 0.0}};
    // The same two-stage interpolation as in the widening case: r = 0.25 at 75 degrees lies midway
    // between 0.07 and 0.17 and gives 0.12. The last ratio column is 0, so the values run out
    // smoothly toward equal areas.
    double rows[3];
    for (int k = 0; k < 3; ++k)
        rows[k] = Interpolate(ratios, table[k], r);
    // above 90° the 90° row
    return Round100(Interpolate(angles, rows, angle));
}

double CZeta::Zeta13(double A1, double A2, double q1, double q2, double angle) {
    // A missing area or flow means the junction cannot be calculated and counts as 0; the test
    // also keeps the divisions in JunctionRatios from meeting a zero.
    if (AnyZero(A1, A2, q1, q2))
        return 0.0;
    double x = 0.0, w = 0.0;
    JunctionRatios(A1, A2, q1, q2, x, w);
    const double E = Cosine(angle);
    // The result may be negative, which is why the coefficient is defined as a signed number. With
    // w = 1 and 90 degrees, x = 0.1 gives 0.09 + 0.012 - 0.7452 = -0.6432, while x = 1 gives 1.2.
    const double z = x * (1 - x) * (2 - 1 / w) -
                     x * x * (1.2 * (E * w - 1) + 0.8 * (1 - w * w) - E * (w - 1)) - 0.92 * (1 - x) * (1 - x);
    return CCalcExeption::CheckFinite(z, "CZeta::CalcZeta13");
}

double CZeta::Zeta23(double A1, double A2, double q1, double q2, double angle) {
    if (AnyZero(A1, A2, q1, q2))
        return 0.0;
    double x = 0.0, w = 0.0;
    JunctionRatios(A1, A2, q1, q2, x, w);
    const double E = Cosine(angle);
    // Shares ratios and angle with Zeta13 but has its own weights: with all ratios 1 and 90
    // degrees only the middle term remains and gives 1.62 - 1 = 0.62.
    const double z = 0.03 * (1 - x) * (1 - x) - x * x * (1.62 * (E * w - 1) + 1 - 0.38 * (1 - 1 / w)) +
                     x * (1 - x) * (2 - 1 / w);
    return CCalcExeption::CheckFinite(z, "CZeta::CalcZeta23");
}

// ---------------------------------------------------------------- coefficients of the list

double CZeta::EntryZeta(const CZetaEintrag &e) {
    // Types that have no rule of their own start from and return the stored coefficient, so
    // calling this for a free entry or a transition yields what is already there.
    const int count = e.EffectiveCount();
    const double angle = e.m_Winkel.GetValue();
    double z = e.m_Zeta.GetValue();
    switch (e.m_nTyp) {
    case ZT_FREI:
        // entered by the user
        break;
    case ZT_KNICK_A:
    case ZT_KNICK_B:
    case ZT_BOGEN_C1:
    case ZT_BOGEN_D1:
    case ZT_BOGEN_C2:
    case ZT_BOGEN_D2:
    case ZT_BOGEN_C3:
    case ZT_BOGEN_D3:
        z = BendTableZeta(e.m_nTyp, angle, count);
        break;
    case ZT_ABZWEIG:
        // without the section's areas and flows: all ratios 1 (90° when no angle is set)
        z = Round100(Zeta13(1.0, 1.0, 1.0, 1.0, angle != 0.0 ? angle : 90.0));
        break;
    case ZT_HOSE:
        z = YPieceTableZeta(angle);
        break;
    case ZT_UEBERG_GK:
    case ZT_UEBERG_GK_KONISCH:
    case ZT_UEBERG_KG:
    case ZT_UEBERG_KG_KONISCH:
        // set by the transition calculations from the areas
        break;
    case ZT_KNICK_STUFEN:
        // A fixed coefficient per piece in three angle steps: three pieces at 20 degrees give 3 *
        // 0.3 = 0.9.
        z = count * (angle <= 15.0 ? 0.2 : angle <= 30.0 ? 0.3 : 0.4);
        break;
    default:
        // Every remaining type uses the coefficient per piece, which ParseEntry or SetYPiecePreset
        // put into m_dZetaStueck, times the count.
        z = Round100(e.m_dZetaStueck * count);
        break;
    }
    return z;
}

// Stores the coefficient in the entry and returns it, but leaves the state of m_Zeta alone;
// callers that want it marked as a proposal set WS_PROGRAMM themselves. An index outside the array
// gives 0 and changes nothing.
double CZeta::CalcEntryZeta(int i) {
    if (i < 0 || i >= kEintraege)
        return 0.0;
    CZetaEintrag &e = m_Eintrag[i];
    const double z = EntryZeta(e);
    // a junction and a Y-piece count once
    if (e.m_nTyp == ZT_ABZWEIG || e.m_nTyp == ZT_HOSE)
        e.m_Anzahl.SetValue(1);
    e.m_Zeta.SetValue(z);
    return z;
}

// The entry receives the rounded value while the caller gets the unrounded one. With an index
// outside the array nothing is stored, so the formula can be used for its result alone.
double CZeta::StoreJunctionZeta(int i, double z) {
    if (i >= 0 && i < kEintraege) {
        m_Eintrag[i].m_Anzahl.SetValue(1);
        m_Eintrag[i].m_Zeta.SetValue(Round100(z));
    }
    return z;
}

double CZeta::CalcZeta13(int i, double A1, double A2, double q1, double q2, double angle) {
    return StoreJunctionZeta(i, Zeta13(A1, A2, q1, q2, angle));
}

double CZeta::CalcZeta23(int i, double A1, double A2, double q1, double q2, double angle) {
    return StoreJunctionZeta(i, Zeta23(A1, A2, q1, q2, angle));
}

namespace {

// Sets type, count and coefficient together, because the type decides how EntryZeta and EntryName
// treat the slot later. The text is left to CalcZetaValues.
void SetTransitionEntry(CZetaEintrag &e, short type, double zeta) {
    e.m_nTyp = type;
    e.m_Anzahl.SetValue(1);
    e.m_Zeta.SetValue(zeta);
}

} // namespace

double CZeta::CalcTransitionLargeSmall(double A1, double A2) {
    double z = 0.0;
    if (A1 != 0.0 && A2 != 0.0) {
        const double r = A2 / A1;
        // The flag marks narrowings outside 0.4 to 0.8 but does not stop the calculation: areas
        // 0.04 and 0.012 give r = 0.3, which is flagged and still yields 0.39. Equal or growing
        // areas are no narrowing and raise no flag.
        if (r < 1.0 && (r < 0.4 || r > 0.8)) {
            m_nWarnFlags |= ZW_VERHAELTNIS;
            m_dWarnVerhaeltnis = r;
        }
        z = SharpLargeSmallZeta(r);
    }
    SetTransitionEntry(m_Eintrag[kUebergangGK], ZT_UEBERG_GK, z);
    return z;
}

double CZeta::CalcTransitionSmallLarge(double A1, double A2) {
    // The ratio is again small over large, here A1 / A2, since the flow goes from the narrow to
    // the wide section. A missing area gives 0 but the slot is still set as a transition.
    const double z = (A1 != 0.0 && A2 != 0.0) ? SharpSmallLargeZeta(A1 / A2) : 0.0;
    SetTransitionEntry(m_Eintrag[kUebergangKG], ZT_UEBERG_KG, z);
    return z;
}

double CZeta::CalcTransitionSmallLargeConical(double angle, double A1, double A2) {
    double z = 0.0;
    if (A1 != 0.0 && A2 != 0.0) {
        const double r = A1 / A2;
        // The same two conditions under which ConicalSmallLargeZeta looks into its table, so the
        // warning appears just when the cone is steep enough to count.
        if (angle >= 10.0 && r < 1.0) {
            m_nWarnFlags |= ZW_KONISCH;
            m_dWarnWinkel = angle;
        }
        z = ConicalSmallLargeZeta(angle, r);
    }
    SetTransitionEntry(m_Eintrag[kUebergangKG], ZT_UEBERG_KG_KONISCH, z);
    m_Eintrag[kUebergangKG].m_Winkel.SetValue(angle);
    return z;
}

double CZeta::CalcTransitionLargeSmallConical(double angle, double A1, double A2) {
    // No warning is raised for a conical narrowing, unlike the sharp one, whatever the ratio.
    const double z = (A1 != 0.0 && A2 != 0.0) ? ConicalLargeSmallZeta(angle, A2 / A1) : 0.0;
    SetTransitionEntry(m_Eintrag[kUebergangGK], ZT_UEBERG_GK_KONISCH, z);
    m_Eintrag[kUebergangGK].m_Winkel.SetValue(angle);
    return z;
}

CString CZeta::DescribeWarnings() const {
    CString text;
    // The flags go through Serialize but the two numbers beside them do not, so a flag can be set
    // while its number is 0. The text then leaves out the ratio here and falls back to m_KGWinkel
    // for the cone below.
    if (m_nWarnFlags & ZW_VERHAELTNIS) {
        // the numbers with the separator of the value texts
        text += LoadStringId(135) + ": Querschnittsverhältnis";
        if (m_dWarnVerhaeltnis > 0.0)
            text += " " + ToShownDecimal(CString::Formatted("%.2f", m_dWarnVerhaeltnis));
        text += " (Bereich " + ToShownDecimal("0.40") + " bis " + ToShownDecimal("0.80") + ")\r\n";
    }
    if (m_nWarnFlags & ZW_KONISCH) {
        const double angle = m_dWarnWinkel > 0.0 ? m_dWarnWinkel : m_KGWinkel.GetValue();
        text += "Übergang konisch klein -> groß: Winkel " +
                ToShownDecimal(CString::Formatted("%.1f", angle)) + "° (Bereich unter 10°)\r\n";
    }
    return text;
}

CString CZeta::EntryName(int i) const {
    const CZetaEintrag &e = m_Eintrag[i];
    CString name = e.m_Text.GetValue();
    // Trimming serves only the test for a blank text; a text that has content is returned with its
    // spaces. A blank one is replaced by a name that follows from the type.
    name.Trim();
    if (!name.IsEmpty())
        return e.m_Text.GetValue();
    switch (e.m_nTyp) {
    case ZT_ABZWEIG:
        return LoadStringId(281);
    case ZT_UEBERG_KG:
        return LoadStringId(134);
    case ZT_UEBERG_GK:
        return LoadStringId(135);
    case ZT_UEBERG_KG_KONISCH:
    case ZT_UEBERG_GK_KONISCH:
        return LoadStringId(136);
    default:
        return "Einzelwiderstand";
    }
}

void CZeta::SetEntryText(int i, unsigned stringId) {
    m_Eintrag[i].m_Text.SetValue(LoadStringId(stringId));
}

// A is the area of this section, An that of the one before and At that of the one after. The
// entries are brought up to date first, then both transition slots, and the sum comes last because
// it reads them all. Free entries of other types, such as Y-pieces, keep the coefficient they
// have.
double CZeta::CalcZetaValues(double A, double An, double At, double q1, double q2, int noTransition) {
    const bool multi = IsMultiOccupancy();
    for (int i = 0; i < kFreieEintraege; ++i) {
        CZetaEintrag &e = m_Eintrag[i];
        if (e.m_nTyp >= ZT_KNICK_A && e.m_nTyp <= ZT_BOGEN_D3) {
            CalcEntryZeta(i);
        } else if (e.m_nTyp == ZT_ABZWEIG) {
            // In a multi-occupancy system a junction in the free entries contributes nothing;
            // otherwise it is calculated with the real areas and flows, in place of the ratios of
            // 1 that EntryZeta assumes.
            if (multi)
                e.m_Zeta.SetValue(0.0);
            else
                CalcZeta13(i, An, A, q1, q2, e.m_Winkel.GetValue());
        }
    }
    // Only the transition calculations below raise these flags, so they are cleared first;
    // otherwise a warning from earlier areas would remain after the areas changed.
    m_nWarnFlags = 0;
    m_dWarnVerhaeltnis = 0.0;
    m_dWarnWinkel = 0.0;

    // small -> large: the section after this one is wider
    if (A < At && m_KGModus.GetValue() < 3 && noTransition == 0) {
        // Set before the switch as the text for the sharp transition; the conical and the typed
        // mode replace it. Mode 0 is sharp, 1 conical, 2 a typed coefficient, and from 3 on there
        // is no transition.
        SetEntryText(kUebergangKG, 134);
        switch (m_KGModus.GetValue()) {
        case 0:
            CalcTransitionSmallLarge(A, At);
            break;
        case 1:
            CalcTransitionSmallLargeConical(m_KGWinkel.GetValue(), A, At);
            SetEntryText(kUebergangKG, 136);
            break;
        default:
            SetTransitionEntry(m_Eintrag[kUebergangKG], ZT_UEBERG_KG, m_KGZeta.GetValue());
            SetEntryText(kUebergangKG, 1070);
            break;
        }
        // In modes 0 and 1 this shows the calculated result in the page's field; in mode 2 it
        // writes back the value just read from it.
        m_KGZeta.SetValue(m_Eintrag[kUebergangKG].m_Zeta.GetValue());
    } else {
        m_Eintrag[kUebergangKG].Clear();
        m_KGZeta.SetValue(0.0);
    }

    // large -> small: the section before this one is wider
    if (An > A && m_GKModus.GetValue() < 3) {
        SetEntryText(kUebergangGK, 135);
        switch (m_GKModus.GetValue()) {
        case 0:
            CalcTransitionLargeSmall(An, A);
            break;
        case 1:
            CalcTransitionLargeSmallConical(m_GKWinkel.GetValue(), An, A);
            SetEntryText(kUebergangGK, 136);
            break;
        default:
            SetTransitionEntry(m_Eintrag[kUebergangGK], ZT_UEBERG_GK, m_GKZeta.GetValue());
            SetEntryText(kUebergangGK, 1070);
            break;
        }
        m_GKZeta.SetValue(m_Eintrag[kUebergangGK].m_Zeta.GetValue());
    } else {
        m_Eintrag[kUebergangGK].Clear();
        m_GKZeta.SetValue(0.0);
    }
    return GetZetaSumme();
}

// Adds what the entries hold and calculates nothing, so CalcZetaValues must have run after a
// change of areas or flows.
double CZeta::GetZetaSumme() const {
    const bool multi = IsMultiOccupancy();
    double sum = 0.0;
    for (int i = 0; i < kEintraege; ++i) {
        // The junction's own slot is left out for a multi-occupancy system; HiddenNumbers follows
        // the same rule.
        if (i == kAbzweig && multi)
            continue;
        // Each part is rounded before adding, so the total agrees with the sum of the two-decimal
        // values: 0.124 and 0.124 count as 0.12 each and give 0.24, not 0.25.
        sum += Round100(m_Eintrag[i].m_Zeta.GetValue());
    }
    if (m_nSchallZetaAddieren)
        sum += m_SchallZeta.GetValue();
    return Round100(sum);
}

// Finds the first junction among the free entries only. When there is none, zeta keeps the
// caller's value, so the return value must be looked at first.
bool CZeta::GetJunctionZeta(double &zeta) const {
    for (int i = 0; i < kFreieEintraege; ++i) {
        if (m_Eintrag[i].m_nTyp == ZT_ABZWEIG) {
            zeta = m_Eintrag[i].m_Zeta.GetValue();
            return true;
        }
    }
    return false;
}

// Counts only the three types named here; the ZT_BOGEN types and ZT_KNICK_STUFEN do not make it
// true. A negative start is treated as 0.
bool CZeta::HasBendFrom(int i) const {
    for (int k = std::max(i, 0); k < kFreieEintraege; ++k) {
        const short t = m_Eintrag[k].m_nTyp;
        if (t == ZT_KNICK_A || t == ZT_KNICK_B || t == ZT_KNICK_STUECK)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- list upkeep

int CZeta::FirstFreeEntry(int from) const {
    for (int i = std::max(from, 0); i < kFreieEintraege; ++i)
        if (!m_Eintrag[i].IsUsed())
            return i;
    return -1;
}

// Fills an entry from a preset of the form name;kind;type;calculated;value;second value. A
// negative i picks the first free entry; the result is the index used or -1. The count is not part
// of the text, so a caller that sets one afterwards has to recalculate, as AddPresetFitting does.
int CZeta::ParseEntry(const CString &text, int i, double maxAngle) {
    if (i < 0)
        i = FirstFreeEntry();
    if (i < 0 || i >= kEintraege)
        return -1;
    const std::vector<CString> parts = SplitSemicolons(text);
    CZetaEintrag &e = m_Eintrag[i];
    const int kind = PartInt(parts, 1);
    e.m_Text.SetValue(parts.empty() ? CString() : parts[0]);
    e.m_nTyp = static_cast<short>(PartInt(parts, 2));
    e.m_nBerechnet = PartInt(parts, 3);
    const double value = PartNumber(parts, 4);
    const double second = PartNumber(parts, 5);
    e.m_dZetaStueck = value;
    // the preset's coefficient is a proposal: a new count or angle recomputes it
    e.m_Zeta.SetState(WS_PROGRAMM);
    // The meaning of the last two fields depends on this one: at 0 they are the coefficient per
    // piece and the angle, otherwise the smallest and largest angle.
    if (e.m_nBerechnet == 0) {
        e.m_Zeta.SetValue(value * e.EffectiveCount());
        e.m_Winkel.SetValue(second);
    } else {
        // value and second value are the angle limits of the fitting
        e.m_dWinkelMax = second;
        double upper = second;
        // A caller may narrow the upper limit for the two ZT_KNICK types. With 10 and 90 in the
        // preset and maxAngle 45 the range becomes 10 to 45, and an entry still at 0 degrees
        // starts at 45.
        if ((e.m_nTyp == ZT_KNICK_A || e.m_nTyp == ZT_KNICK_B) && kind != 4 && maxAngle >= 1.0)
            upper = maxAngle;
        e.m_Winkel.SetLimits(value, upper);
        // a new fitting starts at an angle its range allows: the fitting's largest, the one
        // with the larger resistance
        const double angle = e.m_Winkel.GetValue();
        // The first condition also protects std::clamp, which is undefined when the lower bound
        // exceeds the upper. An angle already inside the range is kept.
        if (value <= upper && (angle < value || angle > upper)) {
            e.m_Winkel.SetValue(std::clamp(second, value, upper));
            e.m_Winkel.SetState(WS_PROGRAMM);
        }
    }
    return i;
}

int CZeta::AddPresetFitting(int type, double angle, int flag, int mask, int count, const CString &name,
                            int from) {
    // Both early exits come before the presets are read, so nothing is changed when there is
    // nothing to add or no room for it.
    if (count == 0)
        return -1;
    const int free = FirstFreeEntry(from);
    if (free < 0)
        return -1;
    std::vector<ZetaPreset> presets;
    ModelTables().ReadZetaPresets(presets);
    CString wanted = name;
    wanted.Trim();
    for (const ZetaPreset &p : presets) {
        // The preset is the name followed by the memo, whose fields begin with a ";" (as
        // the fittings pages read it); a memo written without that leading ";" is joined
        // with one, so both forms give name;mask;type;...
        const CString text = p.werte.Left(1) == ";" ? p.bez + p.werte : p.bez + ";" + p.werte;
        const std::vector<CString> fields = SplitSemicolons(text);
        // mask selects presets by the bits of their kind field; one shared bit is enough. A kind
        // of 0 is therefore never found.
        if ((PartInt(fields, 1) & mask) == 0)
            continue;
        CString bez = p.bez;
        bez.Trim();
        // With a name given, only the name decides and type is ignored; with a blank name the type
        // decides. The first match in table order is taken.
        if (!wanted.IsEmpty() ? bez != wanted : PartInt(fields, 2) != type)
            continue;

        const int idx = ParseEntry(text, free);
        if (idx < 0)
            return -1;
        CZetaEintrag &e = m_Eintrag[idx];
        e.m_nFlag = flag;
        // Count and angle must be in place before CalcEntryZeta below, because ParseEntry worked
        // out its coefficient with the values the entry held before.
        e.m_Anzahl.SetValue(count);
        if (IsAngleType(e.m_nTyp)) {
            e.m_Winkel.SetValue(angle);
            e.m_Winkel.SetState(WS_PROGRAMM);
        }
        CalcEntryZeta(idx);
        return idx;
    }
    return -1;
}

// Returns false only when there is no room for the Y-piece. With the setting switched off it
// returns true and changes nothing, so true does not prove that an entry exists.
bool CZeta::SetYPiecePreset(bool perStandard, int kind) {
    if (theApp.GetProfileInt("ZETAVorEin", "Hose", 1) != 1)
        return true;
    const short type = !perStandard ? ZT_HOSE : (kind == 1 ? ZT_HOSE_ZVH_EINFACH : ZT_HOSE_ZVH_ABZWEIG);
    int idx = -1;
    // An entry of any of the three Y-piece types is reused, so switching between the standard and
    // the plain form replaces the fitting rather than adding a second one.
    for (int i = 0; i < kFreieEintraege && idx < 0; ++i) {
        const short t = m_Eintrag[i].m_nTyp;
        if (t == ZT_HOSE || t == ZT_HOSE_ZVH_EINFACH || t == ZT_HOSE_ZVH_ABZWEIG)
            idx = i;
    }
    if (idx < 0)
        idx = FirstFreeEntry();
    if (idx < 0) {
        AfxMessageBox(10365, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    double zeta = 0.7;
    unsigned text = 10359;
    if (type == ZT_HOSE_ZVH_EINFACH) {
        zeta = 0.6;
        text = 10582;
    } else if (type == ZT_HOSE_ZVH_ABZWEIG) {
        zeta = 2.6;
        text = 10581;
    }
    CZetaEintrag &e = m_Eintrag[idx];
    e.m_nTyp = type;
    e.m_Anzahl.SetValue(1);
    e.m_Winkel.SetValue(45.0);
    e.m_Winkel.SetState(WS_PROGRAMM);
    e.m_Winkel.SetLimits(10.0, 90.0);
    // Kept per piece as well, because for the two ZVH types a later recalculation may have nothing
    // but this figure to go by, while ZT_HOSE follows the angle table.
    e.m_dZetaStueck = zeta;
    e.m_Zeta.SetValue(zeta);
    e.m_Zeta.SetState(WS_PROGRAMM);
    SetEntryText(idx, text);
    return true;
}

void CZeta::RemoveYPiecePresets() {
    RemoveType(ZT_HOSE);
    RemoveType(ZT_HOSE_ZVH_EINFACH);
    RemoveType(ZT_HOSE_ZVH_ABZWEIG);
}

// Copies the used entries one by one into free slots. If room runs out, those already copied stay
// and false is returned, so a caller wanting all or nothing has to keep its own copy.
bool CZeta::MergeEntries(const CZeta &other) {
    for (int j = 0; j < kFreieEintraege; ++j) {
        if (!other.m_Eintrag[j].IsUsed())
            continue;
        const int idx = FirstFreeEntry();
        if (idx < 0) {
            AfxMessageBox(10370, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        m_Eintrag[idx].AssignValues(other.m_Eintrag[j]);
    }
    return true;
}

// Closes the gap by moving the later entries up one place, so an index held for a later entry is
// off by one afterwards. The fixed slots are out of reach here.
void CZeta::RemoveEntry(int i) {
    if (i < 0 || i >= kFreieEintraege)
        return;
    for (int k = i; k + 1 < kFreieEintraege; ++k)
        m_Eintrag[k].AssignValues(m_Eintrag[k + 1]);
    m_Eintrag[kFreieEintraege - 1].Clear();
    m_Eintrag[kFreieEintraege - 1].m_Winkel.SetLimits(0.0, 0.0);
}

void CZeta::RemoveType(int type) {
    // Runs backwards because RemoveEntry moves the next entry into slot i: with the type in slots
    // 1 and 2, a forward loop would remove slot 1, go on to 2 and miss the one that moved up.
    for (int i = kFreieEintraege - 1; i >= 0; --i)
        if (m_Eintrag[i].m_nTyp == type)
            RemoveEntry(i);
}

// Empties the slot in place, in contrast to RemoveEntry: the others keep their index, and the
// junction and transition slots may be given too.
void CZeta::ClearEntry(int i) {
    if (i >= 0 && i < kEintraege)
        m_Eintrag[i].Clear();
}

// Covers the fixed slots and the warnings, but leaves the transition modes and the sound and flap
// values as they are.
void CZeta::ClearAll() {
    for (auto &e : m_Eintrag)
        e.Clear();
    m_nWarnFlags = 0;
    m_dWarnVerhaeltnis = 0.0;
    m_dWarnWinkel = 0.0;
}

// ---------------------------------------------------------------- value owner

void CZeta::SetProposal(CWerte *value) {
    // Only the coefficients of the free entries and the two flap values have a proposal; a call
    // with another value does nothing. The comparison is by address, so the pointer must be to a
    // member of this very object.
    for (int i = 0; i < kFreieEintraege; ++i) {
        if (value == &m_Eintrag[i].m_Zeta) {
            CalcEntryZeta(i);
            m_Eintrag[i].m_Zeta.SetState(WS_PROGRAMM);
            return;
        }
    }
    if (value == &m_KlappeAuf) {
        m_KlappeAuf.SetValue(ZetaLimitsRead().klappeAuf);
        m_KlappeAuf.SetState(WS_PROGRAMM);
    } else if (value == &m_KlappeZu) {
        m_KlappeZu.SetValue(ZetaLimitsRead().klappeZu);
        m_KlappeZu.SetState(WS_PROGRAMM);
    }
}

// The coefficient the type of entry i gives, the entry left as it is; false for a free entry
// and a transition, whose coefficient is only ever typed or set from the areas.
bool CZeta::ComputedEntryZeta(int i, double &zeta) {
    const short t = m_Eintrag[i].m_nTyp;
    if (t == ZT_FREI || (t >= ZT_UEBERG_GK && t <= ZT_UEBERG_KG_KONISCH))
        return false;
    // CalcEntryZeta writes the coefficient and, for junctions and Y-pieces, the count. The entry
    // is saved and put back so that asking for the proposal does not overwrite what the user just
    // typed.
    const CZetaEintrag saved = m_Eintrag[i];
    zeta = CalcEntryZeta(i);
    m_Eintrag[i] = saved;
    return true;
}

int CZeta::OnValueEdited(CWerte *value) {
    if (!value)
        return 0;
    // a typed coefficient equal to its proposal counts as the proposal, any other as entered
    const auto stateAgainst = [](CWDouble &v, bool hasProposal, double proposal) {
        // Both sides are rounded before comparing: with a proposal of 0.85 a typed 0.851 counts as
        // the proposal and follows later changes, while 0.86 is kept as entered.
        v.SetState(hasProposal && Round100(v.GetValue()) == Round100(proposal) ? WS_PROGRAMM : WS_EINGABE);
    };
    for (int i = 0; i < kFreieEintraege; ++i) {
        CZetaEintrag &e = m_Eintrag[i];
        if (value == &e.m_Anzahl) {
            // Count, angle and text are always the user's own entry; only the coefficient and the
            // flap values are compared with a proposal. The return value is 1 when the value
            // belongs to this list and was handled, otherwise 0.
            value->SetState(WS_EINGABE);
            // a count of 0 removes the fitting; it would count as one otherwise
            if (e.m_Anzahl.GetValue() == 0)
                e.Clear();
            else if (e.m_Zeta.GetState() != WS_EINGABE)
                CalcEntryZeta(i);
            return 1;
        }
        if (value == &e.m_Winkel) {
            value->SetState(WS_EINGABE);
            // a coefficient the user typed stays
            if (e.m_Zeta.GetState() != WS_EINGABE)
                CalcEntryZeta(i);
            return 1;
        }
        if (value == &e.m_Zeta) {
            double computed = 0.0;
            const bool hasProposal = ComputedEntryZeta(i, computed);
            stateAgainst(e.m_Zeta, hasProposal, computed);
            return 1;
        }
        if (value == &e.m_Text) {
            value->SetState(WS_EINGABE);
            return 1;
        }
    }
    if (value == &m_KlappeAuf) {
        stateAgainst(m_KlappeAuf, true, ZetaLimitsRead().klappeAuf);
        return 1;
    }
    if (value == &m_KlappeZu) {
        stateAgainst(m_KlappeZu, true, ZetaLimitsRead().klappeZu);
        return 1;
    }
    return 0;
}

int CZeta::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    // Both checks write into the same text and their error counts are added; the status is then
    // set from that sum. The caller's text is replaced, not extended, and may be left out.
    const int errors = CheckValues(RangeCheckedValues(), &text, ids) + CheckOtherNumbers(&text, ids);
    if (messages)
        *messages = text;
    m_nOwnerStatus = errors ? VRQ_FEHLER : VRQ_OK;
    return errors;
}

std::vector<CWerte *> CZeta::RangeCheckedValues() {
    std::vector<CWerte *> values;
    // Unused entries are skipped so that their empty fields are not reported. The pointers lead
    // into this object and lose their meaning with it.
    for (int i = 0; i < kFreieEintraege; ++i) {
        CZetaEintrag &e = m_Eintrag[i];
        if (!e.IsUsed())
            continue;
        values.push_back(&e.m_Anzahl);
        values.push_back(&e.m_Winkel);
        values.push_back(&e.m_Zeta);
    }
    // The angle matters only for the conical narrowing (mode 1), and the flap values only when a
    // flap is present.
    if (m_GKModus.GetValue() == 1)
        values.push_back(&m_GKWinkel);
    if (m_KlappeVorhanden.GetValue() != 0) {
        values.push_back(&m_KlappeAuf);
        values.push_back(&m_KlappeZu);
    }
    values.push_back(&m_SchallDruck);
    values.push_back(&m_SchallZeta);
    return values;
}

std::vector<CWerte *> CZeta::OtherNumbers() {
    // In mode 2 the coefficient is typed; in the other modes CalcZetaValues overwrites it with its
    // result. The counterpart for the widening is listed in HiddenNumbers.
    if (m_GKModus.GetValue() == 2)
        return {&m_GKZeta};
    return {};
}

std::vector<CWerte *> CZeta::IdleNumbers() {
    // These angles are copies which the conical calculations leave in the slots; the calculation
    // itself reads m_KGWinkel and m_GKWinkel.
    return {&m_Eintrag[kUebergangKG].m_Winkel, &m_Eintrag[kUebergangGK].m_Winkel};
}

std::vector<CVRQBase::CHiddenNumber> CZeta::HiddenNumbers() {
    std::vector<CHiddenNumber> numbers;
    // a shared chimney's sum leaves the junction entry out
    if (!IsMultiOccupancy())
        numbers.push_back({m_Eintrag[kAbzweig].m_Zeta.GetValue(), LoadStringId(29333)});
    // Follows the modes of CalcZetaValues: the angle is used only by the conical widening, the
    // coefficient is an input only when typed.
    if (m_KGModus.GetValue() == 1)
        numbers.push_back({m_KGWinkel.GetValue(), LoadStringId(134) + " - " + LoadStringId(10170).Trim()});
    if (m_KGModus.GetValue() == 2)
        numbers.push_back({m_KGZeta.GetValue(), LoadStringId(134) + " - Zeta"});
    return numbers;
}

void CZeta::RenewHiddenNumbers() {
    // A newly built object supplies the starting values. Only numbers that are not finite are
    // replaced, so usable ones survive.
    const CZeta fresh;
    if (!std::isfinite(m_Eintrag[kAbzweig].m_Zeta.GetValue()))
        m_Eintrag[kAbzweig].m_Zeta.SetValue(0.0);
    if (!std::isfinite(m_KGWinkel.GetValue()))
        m_KGWinkel.SetValue(fresh.m_KGWinkel.GetValue());
    if (!std::isfinite(m_KGZeta.GetValue()))
        m_KGZeta.SetValue(fresh.m_KGZeta.GetValue());
}

// ---------------------------------------------------------------- copy, compare, file

void CZeta::CopyFrom(const CZeta &o) {
    if (this == &o)
        return;
    // A new member has to be added here by hand, and in operator== and Serialize too if it counts
    // as content; the copy constructor and the assignment both rely on this method.
    m_nOwnerStatus = o.m_nOwnerStatus;
    for (int i = 0; i < kEintraege; ++i)
        m_Eintrag[i].CopyFrom(o.m_Eintrag[i]);
    m_SchallText.CopyFrom(o.m_SchallText);
    m_SchallText2.CopyFrom(o.m_SchallText2);
    m_SchallDruck.CopyFrom(o.m_SchallDruck);
    m_SchallZeta.CopyFrom(o.m_SchallZeta);
    m_nSchallZetaAddieren = o.m_nSchallZetaAddieren;
    m_GKModus.CopyFrom(o.m_GKModus);
    m_GKZeta.CopyFrom(o.m_GKZeta);
    m_GKWinkel.CopyFrom(o.m_GKWinkel);
    m_KGModus.CopyFrom(o.m_KGModus);
    m_KGZeta.CopyFrom(o.m_KGZeta);
    m_KGWinkel.CopyFrom(o.m_KGWinkel);
    m_KlappeVorhanden.CopyFrom(o.m_KlappeVorhanden);
    m_KlappeAuf.CopyFrom(o.m_KlappeAuf);
    m_KlappeZu.CopyFrom(o.m_KlappeZu);
    m_KlappeText1.CopyFrom(o.m_KlappeText1);
    m_KlappeText2.CopyFrom(o.m_KlappeText2);
    m_nWarnFlags = o.m_nWarnFlags;
    m_dWarnVerhaeltnis = o.m_dWarnVerhaeltnis;
    m_dWarnWinkel = o.m_dWarnWinkel;
    m_nOwnerId = o.m_nOwnerId;
}

bool CZeta::operator==(const CZeta &o) const {
    for (int i = 0; i < kEintraege; ++i)
        if (m_Eintrag[i] != o.m_Eintrag[i])
            return false;
    // For the members outside the entries only the values count, not whether they were typed or
    // proposed. Warnings and owner id are left out, since they do not belong to the content, but
    // the owner status does count.
    return m_SchallText.GetValue() == o.m_SchallText.GetValue() &&
           m_SchallText2.GetValue() == o.m_SchallText2.GetValue() &&
           m_SchallDruck.GetValue() == o.m_SchallDruck.GetValue() &&
           m_SchallZeta.GetValue() == o.m_SchallZeta.GetValue() &&
           m_nSchallZetaAddieren == o.m_nSchallZetaAddieren &&
           m_GKModus.GetValue() == o.m_GKModus.GetValue() && m_GKZeta.GetValue() == o.m_GKZeta.GetValue() &&
           m_GKWinkel.GetValue() == o.m_GKWinkel.GetValue() &&
           m_KGModus.GetValue() == o.m_KGModus.GetValue() && m_KGZeta.GetValue() == o.m_KGZeta.GetValue() &&
           m_KGWinkel.GetValue() == o.m_KGWinkel.GetValue() &&
           m_KlappeVorhanden.GetValue() == o.m_KlappeVorhanden.GetValue() &&
           m_KlappeAuf.GetValue() == o.m_KlappeAuf.GetValue() &&
           m_KlappeZu.GetValue() == o.m_KlappeZu.GetValue() &&
           m_KlappeText1.GetValue() == o.m_KlappeText1.GetValue() &&
           m_KlappeText2.GetValue() == o.m_KlappeText2.GetValue() && m_nOwnerStatus == o.m_nOwnerStatus;
}

// The order of the calls is the file layout, and each version test marks fields added later. A new
// field needs a test of its own and must be written always; moving a line would shift everything
// read after it.
void CZeta::Serialize(CArchive &ar) {
    const int version = ar.GetDateiVersion();
    for (auto &e : m_Eintrag) {
        e.SerializeBody(ar);
        if (ar.IsStoring()) {
            // The warning flags are written once per entry although they belong to the whole list;
            // reading has to consume each of these copies to stay in step.
            ar << static_cast<int32_t>(m_nWarnFlags) << static_cast<int32_t>(e.m_nReserve);
        } else {
            int32_t v = 0;
            if (version >= 2) {
                ar >> v;
                m_nWarnFlags = v; // each entry's copy overwrites the one before
            }
            if (version >= 16) {
                ar >> v;
                e.m_nReserve = v;
            }
        }
    }

    m_SchallText.Serialize(ar);
    m_SchallDruck.Serialize(ar);
    if (ar.IsStoring()) {
        m_SchallZeta.Serialize(ar);
        ar << static_cast<int32_t>(m_nSchallZetaAddieren);
        m_SchallText2.Serialize(ar);
    } else if (version >= 19) {
        m_SchallZeta.Serialize(ar);
        int32_t add = 1;
        ar >> add;
        m_nSchallZetaAddieren = add;
        m_SchallText2.Serialize(ar);
    } else {
        // Files before version 19 hold neither the switch nor the second text. The switch is set
        // to 1, so the sound coefficient is included in the sum.
        m_nSchallZetaAddieren = 1;
        m_SchallText2.SetValue(CString());
    }

    m_GKModus.Serialize(ar);
    m_GKZeta.Serialize(ar);
    m_GKWinkel.Serialize(ar);
    m_KGModus.Serialize(ar);
    m_KGZeta.Serialize(ar);
    if (ar.IsStoring() || version >= 2)
        m_KGWinkel.Serialize(ar);

    SerializeOwnerStatus(ar);

    // For files before version 4 the flap values keep what the object already holds, which in a
    // newly built one are the proposals from the settings.
    if (ar.IsStoring() || version >= 4) {
        m_KlappeVorhanden.Serialize(ar);
        m_KlappeAuf.Serialize(ar);
        m_KlappeZu.Serialize(ar);
    }
    if (ar.IsStoring() || version >= 47) {
        m_KlappeText1.Serialize(ar);
        m_KlappeText2.Serialize(ar);
    }
}

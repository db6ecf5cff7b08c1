/*
 * Holds the geometry, air temperature and fittings of a combustion-air duct and works out its
 * pressure loss case by case. Pipe sections write plain numbers; a mirror of what was last
 * published shows which of them changed, and only those are pulled into the value objects before
 * work starts. The loss divides by the stored area and hydraulic diameter, so the cross-section
 * has to be computed before a loss is asked for. A loss calculation writes one record for its
 * case, and the run queries, the listing and the archive read these records later.
 */
#include "appliances/CVerbLuft.h"

#include <cmath>

#include "model/CAbgasZustand.h"
#include "model/CAufBauE.h"
#include "model/CCalcExeption.h"
#include "model/CGrunddaten.h"
#include "model/CrossSection.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

namespace {
using orvmath::kPi;

// Every installation-room duct, and every pipe section's duct, is one of these: the pipe
// sections create theirs through the factory of the interface.
const bool s_bFactoryInstalled = [] {
    // The initialiser of a namespace-scope constant does the registration, so no start-up call is
    // needed; the bool only gives the lambda something to initialise.
    IVerbLuft::SetFactory([](CAufBauE *makeUp) { return std::make_unique<CVerbLuft>(makeUp); });
    return true;
}();

// The default is passed as text, so a missing entry and a stored one go through the same
// conversion.
double ProfileNumber(const char *key, const char *def) {
    return StringToDouble(theApp.GetProfileString("VerbLuft", key, def));
}
} // namespace

// These start values repeat the defaults in ReadLimits; a change to one set belongs in the other
// too.
double CVerbLuft::s_dLmin = 0.1, CVerbLuft::s_dLmax = 50.0, CVerbLuft::s_dDhmin = 0.05,
       CVerbLuft::s_dDhmax = 2.0, CVerbLuft::s_drmin = 0.0005, CVerbLuft::s_drmax = 0.005,
       CVerbLuft::s_dTlmin = 0.0, CVerbLuft::s_dTlmax = 30.0;
unsigned short CVerbLuft::s_nUnitL = EH_M, CVerbLuft::s_nUnitD = EH_M, CVerbLuft::s_nUnitR = EH_M,
               CVerbLuft::s_nUnitT = EH_GRAD_C;

// Both constructors call this before DefineValues. The targets are static, so each new duct
// rereads the settings for the whole class.
void CVerbLuft::ReadLimits() {
    (void)s_bFactoryInstalled;
    s_dLmin = ProfileNumber("Lmin", ".1");
    s_dLmax = ProfileNumber("Lmax", "50.0");
    s_dDhmin = ProfileNumber("Dhmin", "0.05");
    s_dDhmax = ProfileNumber("Dhmax", "2.0");
    s_drmin = ProfileNumber("rmin", "0.0005");
    s_drmax = ProfileNumber("rmax", "0.005");
    s_dTlmin = ProfileNumber("Tlmin", "0.0");
    s_dTlmax = ProfileNumber("Tlmax", "30.0");
    const CString length = CVRQBase::FormatUnitEntry(EH_M);
    s_nUnitL = CVRQBase::ReadUnit("VerbLuft", 1127, length);
    s_nUnitD = CVRQBase::ReadUnit("VerbLuft", 1251, length);
    s_nUnitR = CVRQBase::ReadUnit("VerbLuft", 1256, length);
    s_nUnitT = CVRQBase::ReadUnit("VerbLuft", 1258, CVRQBase::FormatUnitEntry(EH_GRAD_C));
}

// ---------------------------------------------------------------- construction and copies

CVerbLuft::CVerbLuft(CAufBauE *owner) {
    // DefineValues hands the limits and units on, so they are read first. Publishing comes last,
    // which leaves plain numbers and mirror equal to the freshly defined values.
    ReadLimits();
    DefineValues();
    SetOwner(owner);
    SyncToInterface();
}

// The bases are built afresh, not copied, so the content has to arrive through CopyFrom. While
// this constructor runs, the virtual call resolves to this class's version, and a derived class
// must copy its own fields itself.
CVerbLuft::CVerbLuft(const CVerbLuft &other) : CObject(), IVerbLuft() {
    ReadLimits();
    DefineValues();
    CopyFrom(other);
}

CVerbLuft &CVerbLuft::operator=(const CVerbLuft &other) {
    CopyFrom(other);
    return *this;
}

CVerbLuft::~CVerbLuft() = default;

// Area, perimeter and safety coefficient are not defined here because the calculation fills them.
// Length and temperature begin in state WS_PROGRAMM and change to WS_EINGABE in OnValueEdited.
void CVerbLuft::DefineValues() {
    const unsigned short help = WA_HILFE | WA_EINHEIT;
    m_Laenge.DefineValue(1127, 0, 74, help, WE_POSITIV, s_nUnitL, EH_M, 1262, WS_PROGRAMM, 232, s_dLmin,
                         s_dLmax, 0);
    m_Durchmesser.DefineValue(1251, 0, 74, help, WE_POSITIV, s_nUnitD, EH_M, 1252, WS_EINGABE, 63, s_dDhmin,
                              s_dDhmax, 0);
    // The widths take the limits and the unit of the diameter.
    m_Weite1.DefineValue(1251, 0, 74, help, WE_POSITIV, s_nUnitD, EH_M, 1252, WS_EINGABE, 65, s_dDhmin,
                         s_dDhmax, 0);
    m_Weite2.DefineValue(1254, 0, 74, help, WE_POSITIV, s_nUnitD, EH_M, 1255, WS_EINGABE, 64, s_dDhmin,
                         s_dDhmax, 0);
    m_QForm.DefineValue(1249, 0, 57, WA_HILFE | WA_VORGABE | WA_AUSWAHL, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0,
                        0.0, 0.0, 0);
    m_Rauigkeit.DefineValue(1256, 0, 221, WA_HILFE | WA_AUSWAHL | WA_EINHEIT, WE_POSITIV, s_nUnitR, EH_M,
                            1257, WS_EINGABE, 76, s_drmin, s_drmax, 0);
    // In metres, so 1 mm, which lies inside the default limits of 0.5 mm to 5 mm.
    m_Rauigkeit.SetValue(0.001);
    m_TL.DefineValue(1258, 0, 111, WA_HILFE | WA_VORSCHLAG | WA_EINHEIT, WE_ZAHL, s_nUnitT, EH_GRAD_C, 1259,
                     WS_PROGRAMM, 231, s_dTlmin, s_dTlmax, 0);
    // SetProposal restores this same 15 °C; the two numbers belong together.
    m_TL.SetValue(15.0);
    m_ZetaSum.DefineValue(1260, 0, 40, WA_HILFE, WE_ZAHL, 0, 0, 0, WS_ERGEBNIS, 0, -10.0, 10.0, 0);
}

// The basic data are derived from the owner, so both pointers are set together and a null owner
// clears both. The duct deletes neither of them.
void CVerbLuft::SetOwner(CAufBauE *owner) {
    m_pAufBauE = owner;
    m_pGrunddaten = owner ? &owner->GetGrunddaten() : nullptr;
}

// Works on the value objects alone. The caller has to pull pending numbers into the source
// beforehand and publish this duct's numbers afterwards, as CopyFrom does.
void CVerbLuft::CopyDuct(const CVerbLuft &o) {
    SetOwnerStatus(o.GetOwnerStatus());
    m_Laenge.CopyFrom(o.m_Laenge);
    m_Durchmesser.CopyFrom(o.m_Durchmesser);
    m_Weite1.CopyFrom(o.m_Weite1);
    m_Weite2.CopyFrom(o.m_Weite2);
    m_QForm.CopyFrom(o.m_QForm);
    m_Flaeche.CopyFrom(o.m_Flaeche);
    m_Umfang.CopyFrom(o.m_Umfang);
    m_Rauigkeit.CopyFrom(o.m_Rauigkeit);
    m_TL.CopyFrom(o.m_TL);
    m_SE.CopyFrom(o.m_SE);
    m_ZetaSum.CopyFrom(o.m_ZetaSum);
    m_Zeta.CopyFrom(o.m_Zeta);
    m_pAufBauE = o.m_pAufBauE;
    m_nBildNr = o.m_nBildNr;
    m_nFallIndex = o.m_nFallIndex;
    // Each duct has its own records, so they are duplicated one by one. Without emptying the list
    // first, the copies would land behind the old records and the case index would point at the
    // wrong ones.
    m_Werte.DeleteAllObjects();
    for (const auto &w : o.m_Werte) {
        auto copy = std::make_unique<CVerbLuftWerte>();
        copy->CopyFrom(*w);
        m_Werte.Add(std::move(copy));
    }
    // what the owning pipe section wrote besides the values
    m_nZetaMaske = o.m_nZetaMaske;
}

void CVerbLuft::CopyFrom(const CVerbLuft &other) {
    // Needed beyond saving work: CopyDuct empties the record list before it reads the source's, so
    // a self-copy would lose the records.
    if (&other == this)
        return;
    // The source may still hold numbers from a pipe section that have not reached its values.
    // Pulling them in changes where they are kept, not what the duct describes, hence the cast on
    // a const source.
    const_cast<CVerbLuft &>(other).SyncFromInterface();
    CopyDuct(other);
    SyncToInterface();
}

// If the other object is not a CVerbLuft, nothing is copied and this duct stays as it was.
void CVerbLuft::CopyFrom(const IVerbLuft &other) {
    if (const auto *duct = dynamic_cast<const CVerbLuft *>(&other))
        CopyFrom(*duct);
}

std::unique_ptr<IVerbLuft> CVerbLuft::Clone() const {
    return std::make_unique<CVerbLuft>(*this);
}

// Compares the numbers exactly, without a tolerance, so a NaN makes a duct unequal even to itself.
// Records, case index, picture number and owner do not count. CalcPressureLoss writes m_SE and
// m_ZetaSum, so calculating just one of two equal ducts can make them differ.
bool CVerbLuft::operator==(const CVerbLuft &o) const {
    const_cast<CVerbLuft *>(this)->SyncFromInterface();
    const_cast<CVerbLuft &>(o).SyncFromInterface();
    return m_Laenge.GetValue() == o.m_Laenge.GetValue() &&
           m_Durchmesser.GetValue() == o.m_Durchmesser.GetValue() &&
           m_Weite1.GetValue() == o.m_Weite1.GetValue() && m_Weite2.GetValue() == o.m_Weite2.GetValue() &&
           m_Flaeche.GetValue() == o.m_Flaeche.GetValue() && m_Umfang.GetValue() == o.m_Umfang.GetValue() &&
           m_Rauigkeit.GetValue() == o.m_Rauigkeit.GetValue() && m_TL.GetValue() == o.m_TL.GetValue() &&
           m_SE.GetValue() == o.m_SE.GetValue() && m_ZetaSum.GetValue() == o.m_ZetaSum.GetValue() &&
           m_QForm.GetValue() == o.m_QForm.GetValue() && GetOwnerStatus() == o.GetOwnerStatus() &&
           m_Zeta == o.m_Zeta;
}

// An object that is not a CVerbLuft counts as unequal.
bool CVerbLuft::IsEqual(const IVerbLuft &other) const {
    const auto *duct = dynamic_cast<const CVerbLuft *>(&other);
    return duct && *this == *duct;
}

// ---------------------------------------------------------------- the two views

void CVerbLuft::SyncFromInterface() {
    // A number that is none (a damaged file) is as unchanged as any other: else it would be
    // taken over again at every look and cover whatever a page put in its place.
    const auto changed = [](double now, double published) {
        return now != published && !(std::isnan(now) && std::isnan(published));
    };
    // Only numbers that differ from the mirror are taken over. If 0.20 was published for width 1
    // and a section writes 0.25, m_Weite1 becomes 0.25; if a page sets m_Weite1 to 0.30 while the
    // plain number is still 0.20, the 0.30 stays. If both diameters were changed, the hydraulic
    // one wins. The mirror is not renewed here, so until the next SyncToInterface a repeated pull
    // applies the same changes again.
    if (m_nQForm != m_Mirror.form)
        m_QForm.SetValue(m_nQForm);
    // the diameter and the hydraulic diameter are one value of the duct
    if (changed(m_dDh, m_Mirror.dh))
        m_Durchmesser.SetValue(m_dDh);
    else if (changed(m_dDurchmesser, m_Mirror.d))
        m_Durchmesser.SetValue(m_dDurchmesser);
    if (changed(m_dWeite1, m_Mirror.w1))
        m_Weite1.SetValue(m_dWeite1);
    if (changed(m_dWeite2, m_Mirror.w2))
        m_Weite2.SetValue(m_dWeite2);
    if (changed(m_dRauigkeit, m_Mirror.r))
        m_Rauigkeit.SetValue(m_dRauigkeit);
    if (changed(m_dFlaeche, m_Mirror.a))
        m_Flaeche.SetValue(m_dFlaeche);
    if (changed(m_dUmfang, m_Mirror.u))
        m_Umfang.SetValue(m_dUmfang);
    if (changed(m_dZetaSumme, m_Mirror.zeta))
        m_ZetaSum.SetValue(m_dZetaSumme);
}

// Sets each plain number and its mirror entry in one assignment, so directly afterwards nothing
// counts as changed. A number written by a section and not yet pulled in is overwritten here,
// which is why SyncFromInterface has to run first.
void CVerbLuft::SyncToInterface() {
    m_Mirror.form = m_nQForm = m_QForm.GetValue();
    m_Mirror.d = m_dDurchmesser = m_Durchmesser.GetValue();
    m_Mirror.dh = m_dDh = m_Durchmesser.GetValue();
    m_Mirror.w1 = m_dWeite1 = m_Weite1.GetValue();
    m_Mirror.w2 = m_dWeite2 = m_Weite2.GetValue();
    m_Mirror.r = m_dRauigkeit = m_Rauigkeit.GetValue();
    m_Mirror.a = m_dFlaeche = m_Flaeche.GetValue();
    m_Mirror.u = m_dUmfang = m_Umfang.GetValue();
    m_Mirror.zeta = m_dZetaSumme = m_ZetaSum.GetValue();
}

// Pulls first, so that sizes written by a pipe section enter the result, and publishes at the end,
// so that the section can read area, perimeter and diameter back.
void CVerbLuft::ComputeCrossSection() {
    SyncFromInterface();
    double a = 0.0, u = 0.0, dh = 0.0;
    ComputeRoundCrossSection(m_Durchmesser.GetValue(), m_Weite1.GetValue(), m_Weite2.GetValue(),
                             m_QForm.GetValue(), a, u, dh);
    m_Flaeche.SetValue(a);
    m_Umfang.SetValue(u);
    m_Durchmesser.SetValue(dh);
    SyncToInterface();
}

// ---------------------------------------------------------------- archive

void CVerbLuft::Serialize(CArchive &ar) {
    const int version = ar.GetDateiVersion();
    // The archive stores the value objects, so pending numbers of a pipe section must reach them
    // before writing.
    if (ar.IsStoring())
        SyncFromInterface();
    // This sequence is the file format, shared by reading and writing. Moving or inserting a line
    // would make existing files unreadable.
    m_Laenge.Serialize(ar);
    m_Durchmesser.Serialize(ar);
    m_Weite1.Serialize(ar);
    m_Weite2.Serialize(ar);
    m_QForm.Serialize(ar);
    m_Flaeche.Serialize(ar);
    m_Umfang.Serialize(ar);
    m_Rauigkeit.Serialize(ar);
    m_TL.Serialize(ar);
    m_SE.Serialize(ar);
    m_ZetaSum.Serialize(ar);
    m_Zeta.Serialize(ar);
    // Older files hold no status; reading one leaves the present status in place.
    if (ar.IsStoring() || version >= 18)
        SerializeOwnerStatus(ar);
    if (ar.IsStoring()) {
        // the records 0 .. case index; the index is always below the record count
        const int last = std::min(m_nFallIndex, m_Werte.GetSize() - 1);
        // With no records this writes -1, and the reading loop then runs zero times. A 2 is
        // followed by three records, numbers 0 to 2.
        ar << static_cast<int32_t>(last < 0 ? -1 : last);
        for (int i = 0; i <= last; ++i) {
            const CVerbLuftWerte &w = *m_Werte.GetAt(i);
            // The junction terms of a record are not stored; after loading they come back only
            // with a new calculation.
            ar << w.m_dEta << w.m_dRe << w.m_dPsi << w.m_dRho << w.m_dW << w.m_dP;
            ar << w.m_dM << w.m_dV << w.m_dTL << w.m_dPZusatz;
        }
        return;
    }
    int32_t index = 0;
    ar >> index;
    // one record per calculated case: a count beyond any case set is a damaged file
    if (index < -1 || index > 4096)
        ar.ThrowError(CArchiveException::badIndex, "Verbrennungsluftleitung");
    m_Werte.DeleteAllObjects();
    for (int i = 0; i <= index; ++i) {
        CVerbLuftWerte &w = *m_Werte.GetAt(AppendVerbLuftWerte(m_Werte));
        ar >> w.m_dEta >> w.m_dRe >> w.m_dPsi >> w.m_dRho >> w.m_dW >> w.m_dP;
        // A record grew with the file version: six numbers below 91, eight from 91, ten from 110.
        // For an older file the later members keep what a newly appended record holds.
        if (version >= 91)
            ar >> w.m_dM >> w.m_dV;
        if (version >= 110)
            ar >> w.m_dTL >> w.m_dPZusatz;
    }
    m_nFallIndex = index;
    // Publishing after the last read replaces the plain numbers and the mirror, so numbers from
    // before the load cannot be pulled back over the loaded values.
    SyncToInterface();
}

// ---------------------------------------------------------------- calculation

double CVerbLuft::CalcFrictionFactor(double re, double roughness, int) {
    // The literal must stay a double: an integer 0 would select this same overload again and
    // recurse without end. The flag of the interface is not used.
    return CalcFrictionFactor(re, roughness, 0.0);
}

double CVerbLuft::CalcFrictionFactor(double re, double r, double dh) {
    // Only the duct's own diameter needs the pull; with a given dh the duct is not touched.
    if (dh == 0.0) {
        SyncFromInterface();
        dh = m_Durchmesser.GetValue();
    }
    return CalcColebrook(re, r, dh, kColebrookRounds);
}

double CVerbLuft::CalcColebrook(double re, double r, double dh, int maxRounds) {
    // The start value for a smooth wall is separate for a reason: with r = 0 the first formula
    // gives psi 0, which equals the initial previous value, and the loop would stop at once with
    // 0. dh is a divisor and must be above zero.
    double psi = r > 0.0 ? 0.118 * std::pow(r, 0.25) / std::pow(dh, 0.4) : 0.3457 / std::pow(dh, 0.4);
    // Also keeps the division in the loop away from zero when the air stands still.
    if (re < 2300.0)
        re = 2300.0;
    double previous = 0.0;
    // A run that does not settle within the round limit keeps its last iterate: it is
    // nearer the solution than the start value.
    for (int round = 0; round < maxRounds; ++round) {
        // Settled means equal at five decimals. With re 100000, r 0.001 and dh 0.2, psi starts at
        // about 0.0399, drops to 0.0312 and settles near 0.0313.
        if (RoundTo(psi, 100000.0) == RoundTo(previous, 100000.0))
            break;
        previous = psi;
        const double x = -2.0 * std::log10(2.51 / (re * std::sqrt(psi)) + r / (3.71 * dh));
        psi = 1.0 / (x * x);
    }
    return psi;
}

// Geometry and fittings stay. Index -1 makes a following calculation for case 0 count as a new
// case and append the first record.
void CVerbLuft::ResetResults() {
    m_Werte.DeleteAllObjects();
    m_nFallIndex = -1;
}

// Either pointer may be null if the caller does not want that number. Without a record for the
// index the result is false and the targets are left untouched.
bool CVerbLuft::GetCaseFlow(int runIndex, double *w, double *rho) const {
    const CVerbLuftWerte *rec = m_Werte.GetAtOrNull(runIndex);
    if (!rec)
        return false;
    if (w)
        *w = rec->m_dW;
    if (rho)
        *rho = rec->m_dRho;
    return true;
}

// Without a record, out keeps its former content, so the result has to be tested before out is
// used.
bool CVerbLuft::GetRunValues(int run, VerbLuftLauf &out) const {
    const CVerbLuftWerte *rec = m_Werte.GetAtOrNull(run);
    if (!rec)
        return false;
    out.eta = rec->m_dEta;
    out.re = rec->m_dRe;
    out.psi = rec->m_dPsi;
    out.rho = rec->m_dRho;
    out.w = rec->m_dW;
    out.p = rec->m_dP;
    out.m = rec->m_dM;
    out.tl = rec->m_dTL;
    // kind 1 is the straight passage (2 to 3), kind 2 the branch into the common flow (1 to 3)
    out.zeta13 = rec->m_Zeta2.GetValue();
    out.p13 = rec->m_dP2.GetValue();
    out.zeta23 = rec->m_Zeta1.GetValue();
    out.p23 = rec->m_dP1.GetValue();
    return true;
}

// Turns the state's air mass flow into velocity, friction and loss, and leaves the details in the
// record of the current case. Besides the returned loss, it renews m_SE and m_ZetaSum.
double CVerbLuft::CalcPressureLoss(CAbgasZustand &state, short, short caseIndex, int, int) {
    SyncFromInterface();
    // 1. the record of the case
    if (caseIndex < 0) {
        // A negative index starts a new series: the old records go and case 0 is current.
        m_Werte.DeleteAllObjects();
        m_nFallIndex = 0;
        AppendVerbLuftWerte(m_Werte);
    } else if (caseIndex > m_nFallIndex) {
        // The index moves forward only; calculating the same case again rewrites its record. Going
        // from index 1 with two records to case 3 appends two more, so that record 3 exists.
        m_nFallIndex = caseIndex;
        do {
            AppendVerbLuftWerte(m_Werte);
        } while (m_Werte.GetSize() <= m_nFallIndex);
    }
    // Covers an index that already stands but has too few records behind it. The record is
    // dereferenced next without a null test.
    while (m_Werte.GetSize() <= m_nFallIndex)
        AppendVerbLuftWerte(m_Werte);
    CVerbLuftWerte &rec = *m_Werte.GetAt(m_nFallIndex);

    // 2.-9. the air in the duct
    double m = state.m_dMassenstromL;
    // A nonzero value here doubles the flow the state gives; a duct without owner takes the
    // state's flow as it is.
    if (m_pAufBauE && m_pAufBauE->m_Hosenstueck.GetValue() != 0)
        m *= 2.0;
    const double tL = m_TL.GetValue();
    // Dynamic viscosity in Pa·s: at 15 °C, 1.5e-5 + 7.05e-7 - 4.5e-9, about 1.57e-5.
    const double eta = 1.5e-5 + 4.7e-8 * tL - 2e-11 * tL * tL;
    // a copy keeps its owner but not the owner's basic data: they are the owner's anyway
    const CGrunddaten *gd = m_pGrunddaten ? m_pGrunddaten
                            : m_pAufBauE  ? &m_pAufBauE->GetGrunddaten()
                                          : nullptr;
    const double pL = gd ? gd->GetAirPressure() : 0.0;
    // Ideal gas law with 288 J/(kg K): 97000 Pa at 15 °C gives 97000 / (288 · 288.15), about 1.169
    // kg/m³. Without basic data the pressure is 0 and so is rho, and the divisions below end in a
    // loss that is not finite.
    const double rho = pL / (288.0 * (tL + 273.15));
    const double area = m_Flaeche.GetValue();
    const double dh = m_Durchmesser.GetValue();
    // 0.02 kg/s through 0.04 m² at 1.169 kg/m³ gives about 0.43 m/s.
    const double w = m / area / rho;
    const double re = w * dh * rho / eta;
    const double psi = CalcFrictionFactor(re, m_Rauigkeit.GetValue(), 0.0);
    // Kept in the value object and not just in a local, because the listing, the archive and the
    // comparison read it from there.
    m_SE.SetValue(1.2);
    const double se = m_SE.GetValue();

    // 10. fittings, and the inlet the air passes before the duct
    m_ZetaSum.SetValue(m_Zeta.CalcZetaValues(area, m_dNachbarFlaeche, state.m_dLuftFlaeche, 1.0, 1.0, 0) +
                       m_dZetaVorgeschaltet);

    // 11. junction terms: index 1 the joined stream, 2 the branch, so that D·R is the ratio of
    // the branch's velocity to the joined stream's
    const CAbzweigDaten &j = state.m_Abzweig;
    const double m1 = j.m_dLuftMassenstromVereint, m2 = j.m_dLuftMassenstromAbzweig;
    const double a1 = j.m_dLuftFlaecheVereint, a2 = j.m_dLuftFlaecheAbzweig;
    const double dyn = j.m_dLuftRho / 2.0 * j.m_dLuftW * j.m_dLuftW;
    double zeta1 = 0.0, dP1 = 0.0, zeta2 = 0.0, dP2 = 0.0;
    // Both terms stay 0 when the state names neither kind of junction or when a flow or area used
    // as a divisor is not positive.
    if (j.m_nArt == AB_DURCHGANG && m1 > 0.0) {
        // If the branch brings 0.01 of a joined 0.04 kg/s, the ratio is 0.25 and zeta 0.35 ·
        // 0.0625, about 0.022.
        zeta1 = 0.35 * (m2 / m1) * (m2 / m1);
        dP1 = zeta1 * dyn;
    } else if (j.m_nArt == AB_ABZWEIG && m1 > 0.0 && a2 > 0.0) {
        const double d = m2 / m1, r = a1 / a2;
        const double gamma = j.m_dWinkel * kPi / 180.0;
        // For d = 0.25, r = 1 and a right angle the cosine term vanishes: 1.0625 · (1 - 0.3 ·
        // 0.859), about 0.79.
        zeta2 = (1.0 + (d * r) * (d * r) - 2.0 * d * r * std::cos(gamma)) *
                (1.0 - 0.3 * std::pow(r, 0.27) * std::pow(d, 0.11));
        dP2 = zeta2 * dyn;
    }
    // Both pairs are written on each run, zeros included, so a rewritten record cannot keep the
    // junction term of an earlier run.
    rec.m_Zeta1.SetValue(zeta1);
    rec.m_dP1.SetValue(dP1);
    rec.m_Zeta2.SetValue(zeta2);
    rec.m_dP2.SetValue(dP2);

    // 12.-13. the loss; a negative junction term is not enlarged by the safety coefficient
    const double extra = 0.0;
    const double g1 = dP1 >= 0.0 ? se : 1.0, g2 = dP2 >= 0.0 ? se : 1.0;
    // Rounded to 0.01 Pa. With psi 0.03, length 5 m, dh 0.2 m, zeta sum 2, rho 1.17 and w 2 m/s,
    // and no junction: 1.2 · (0.75 + 2) · 0.585 · 4 = 7.722, so 7.72 Pa.
    const double dP =
        RoundTo(se * (psi * m_Laenge.GetValue() / dh + m_ZetaSum.GetValue()) * rho / 2.0 * w * w + g1 * dP1 +
                    g2 * dP2 + extra,
                100.0);
    // a duct without area or air pressure has no loss to carry on
    CCalcExeption::CheckFinite(dP, "CVerbLuft::CalcPressureLoss");

    // 14.-15. the record
    rec.m_dEta = eta;
    rec.m_dRe = re;
    rec.m_dPsi = psi;
    rec.m_dRho = rho;
    rec.m_dW = w;
    rec.m_dP = dP;
    rec.m_dM = m;
    // From kg/s to m³/h, to one decimal: 0.02 / 1.169 · 3600 gives 61.6.
    rec.m_dV = RoundTo(m / rho * 3600.0, 10.0);
    rec.m_dTL = tL;
    rec.m_dPZusatz = extra;
    SyncToInterface();
    return dP;
}

// ---------------------------------------------------------------- value owner

void CVerbLuft::SetProposal(CWerte *value) {
    // The temperature is the only value with a proposal here. Its state goes back to WS_PROGRAMM,
    // which undoes what OnValueEdited set when the user typed a number.
    if (value == &m_TL) {
        SyncFromInterface();
        m_TL.SetValue(15.0);
        m_TL.SetState(WS_PROGRAMM);
        SyncToInterface();
    }
}

int CVerbLuft::OnValueEdited(CWerte *value) {
    // The pull does not undo the edit: the edited value's plain number still equals its mirror, so
    // it does not count as changed. The final publish then carries the edit to the pipe sections.
    SyncFromInterface();
    int result = 0;
    // The length and the temperature start as the program's (the length follows a chimney
    // section's): typed, they are the user's and nothing sets them anew.
    if (value == &m_TL || value == &m_Laenge) {
        static_cast<CWDouble *>(value)->SetState(WS_EINGABE);
        result = 1;
    } else {
        // Anything but temperature and length is offered to the fittings, and their answer becomes
        // the result.
        result = m_Zeta.OnValueEdited(value);
    }
    SyncToInterface();
    return result;
}

void CVerbLuft::OnUnitChanged(CWerte *value) {
    // diameter and the two sides are shown in one unit
    const auto share = [&](CWDouble &from, CWDouble &a, CWDouble &b) {
        // In each of the three calls at least one of the two values written carries id 1251, the
        // id under which ReadLimits reads the unit common to diameter and widths.
        a.SetShownUnit(from.GetShownUnit());
        b.SetShownUnit(from.GetShownUnit());
        WriteUnit(a);
        WriteUnit(b);
    };
    if (value == &m_Durchmesser)
        share(m_Durchmesser, m_Weite1, m_Weite2);
    else if (value == &m_Weite1)
        share(m_Weite1, m_Durchmesser, m_Weite2);
    else if (value == &m_Weite2)
        share(m_Weite2, m_Weite1, m_Durchmesser);
    else if (value == &m_Rauigkeit || value == &m_TL)
        WriteUnit(*value);
}

std::vector<CWerte *> CVerbLuft::RangeCheckedValues() {
    SyncFromInterface();
    // Length, roughness and temperature count for any shape. Of the sizes only those the shape
    // uses are added, so a second width left over from a rectangle cannot fail a round duct;
    // shapes other than 0 to 2 add none.
    std::vector<CWerte *> values{&m_Laenge, &m_Rauigkeit, &m_TL};
    switch (m_QForm.GetValue()) {
    case 0:
        values.push_back(&m_Durchmesser);
        break;
    case 1:
        values.push_back(&m_Weite1);
        break;
    case 2:
        values.push_back(&m_Weite1);
        values.push_back(&m_Weite2);
        break;
    default:
        break;
    }
    return values;
}

std::vector<CVRQBase *> CVerbLuft::RangeCheckedParts() {
    return {&m_Zeta};
}

std::vector<CVRQBase::CHiddenNumber> CVerbLuft::HiddenNumbers() {
    return {{m_Flaeche.GetValue(), LoadStringId(29337)}, {m_Umfang.GetValue(), LoadStringId(10135)}};
}

// Only a NaN or infinite area or perimeter triggers the recalculation; finite numbers stay as
// loaded or entered, even if they are 0.
void CVerbLuft::RenewHiddenNumbers() {
    CVRQBase::RenewHiddenNumbers();
    if (!std::isfinite(m_Flaeche.GetValue()) || !std::isfinite(m_Umfang.GetValue()))
        ComputeCrossSection();
}

// The fittings are looked at only when the duct's own values pass. Failing fittings set the status
// to VRQ_FEHLER but neither add messages nor change the result, which reports the duct's own
// values alone.
int CVerbLuft::CheckLimits(CString *messages, CIdList *ids) {
    const int errors = CheckValues(RangeCheckedValues(), messages, ids);
    SetOwnerStatus(errors ? VRQ_FEHLER : VRQ_OK);
    if (!errors) {
        if (m_Zeta.CheckLimits(nullptr, nullptr)) {
            m_Zeta.SetOwnerStatus(VRQ_FEHLER);
            SetOwnerStatus(VRQ_FEHLER);
        } else {
            m_Zeta.SetOwnerStatus(VRQ_OK);
        }
    }
    // what a page entered is published to the pipe section that reads the plain numbers
    SyncToInterface();
    return errors ? 1 : 0;
}

int CVerbLuft::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int, int) {
    label.Empty();
    value.Empty();
    unit.Empty();
    if (GetOwnerStatus() != VRQ_OK)
        return 0;
    SyncFromInterface();
    const int line = cookie < 0 ? 0 : cookie;
    cookie = line + 1;
    const int form = m_QForm.GetValue();
    const auto show = [&](unsigned id, const CWDouble &v, bool withUnit) {
        label = LoadStringId(id);
        value = v.GetText();
        if (withUnit)
            unit = v.GetUnitText();
    };
    switch (line) {
    case 0:
        show(10188, m_Laenge, true);
        break;
    case 1:
        if (form == 0)
            show(10190, m_Durchmesser, true);
        else
            show(10191, m_Weite1, true);
        break;
    case 2:
        // Other shapes leave this line empty but still return 1; a 0 would end the run before
        // roughness, temperature and zeta sum.
        if (form == 2 || form == 3)
            show(10192, m_Weite2, true);
        break;
    case 3:
        show(10382, m_Rauigkeit, true);
        break;
    case 4:
        show(10383, m_TL, true);
        break;
    case 5:
        show(10384, m_ZetaSum, false);
        break;
    default:
        return 0;
    }
    if (!value.IsEmpty())
        value = ToShownDecimal(value);
    return 1;
}

// ---------------------------------------------------------------- listing

void CVerbLuft::AddOutputLines(int group, int, CAusgabeListe &lines) {
    SyncFromInterface();
    const auto valueLine = [&](unsigned id, const CWDouble &v) {
        CAusgabeZeile &z = AddAusgabeZeile(lines, group, 0, 0, AZ_WERT);
        z.m_Bezeichnung = LoadStringId(id);
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = v.GetUnitText();
    };
    AddAusgabeZeile(lines, group, 0, 0, AZ_INFO).m_Bezeichnung = LoadStringId(10356);
    valueLine(10144, m_Laenge);
    const int form = m_QForm.GetValue();
    CAusgabeZeile &shape = AddAusgabeZeile(lines, group, 0, 0, AZ_INFO);
    shape.m_Bezeichnung = LoadStringId(10157);
    // The shape texts have the ids 196 to 199. Clamping keeps an odd shape number from picking an
    // unrelated text: 7 shows 199.
    shape.m_Wert1 = LoadStringId(196 + static_cast<unsigned>(std::clamp(form, 0, 3)));
    if (form == 0) {
        valueLine(10158, m_Durchmesser);
    } else if (form == 1) {
        // The hydraulic diameter of a square equals its side, 4·s² / (4·s) = s, so once the
        // cross-section is computed this prints the side.
        valueLine(10159, m_Durchmesser);
    } else {
        valueLine(10160, m_Weite1);
        valueLine(10161, m_Weite2);
        valueLine(10162, m_Durchmesser);
    }
    valueLine(10149, m_Rauigkeit);
    valueLine(10357, m_TL);
    // The flows come from record 0 whichever case is current; before a calculation both lines are
    // left out. The two local values exist to give the bare numbers a unit and a text format.
    if (const CVerbLuftWerte *first = m_Werte.GetAtOrNull(0)) {
        CWDouble m, v;
        m.DefineValue(0, 0, 0, 0, 0, EH_KG_S, EH_KG_S, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
        v.DefineValue(0, 0, 0, 0, 0, EH_M3_H, EH_M3_H, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
        m.SetValue(first->m_dM);
        v.SetValue(first->m_dV);
        valueLine(10893, m);
        valueLine(10894, v);
    }
    valueLine(10097, m_SE);
    bool head = false;
    for (int i = 0; i < CZeta::kEintraege; ++i) {
        const CZetaEintrag &e = m_Zeta.Eintrag(i);
        if (e.m_Anzahl.GetValue() == 0)
            continue;
        // The heading is held back until the first fitting with a count, so a duct without
        // fittings gets none.
        if (!head) {
            CAusgabeZeile &k = AddAusgabeZeile(lines, group, 0, 0, AZ_WERT);
            k.m_Bezeichnung = LoadStringId(10168);
            k.m_Wert1 = LoadStringId(10169);
            k.m_Wert2 = LoadStringId(10170);
            k.m_Wert3 = LoadStringId(10171);
            head = true;
        }
        CAusgabeZeile &z = AddAusgabeZeile(lines, group, 0, 0, AZ_WERT);
        z.m_Bezeichnung = e.m_Text.GetValue();
        z.m_Wert1 = CString::Formatted("%d", e.m_Anzahl.GetValue());
        // The angle appears only for these two types and for computed entries, and a zeta of 0
        // leaves its column blank.
        if (e.m_nTyp == ZT_KNICK_A || e.m_nTyp == ZT_KNICK_B || e.m_nBerechnet)
            z.m_Wert2 = e.m_Winkel.GetTrimmedValueText(false);
        if (e.m_Zeta.GetValue() != 0.0)
            z.m_Wert3 = e.m_Zeta.GetTrimmedValueText(false);
    }
}

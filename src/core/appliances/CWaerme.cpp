// The heat generator's data side: value set-up and limits, copy and comparison, texts, the
// edit dependencies, the limit check and the pages.

#include "appliances/CWaerme.h"
#include "appliances/IWaermeDocument.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "appliances/WaermeIntern.h"
#include "appliances/WaermePages.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "model/ModelPages.h"
#include "platform/mfc/Exceptions.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "values/BrstTabelle.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

IMPLEMENT_SERIAL(CWaerme, CModul, 0xFFFF)

namespace {

constexpr const char *kWaermeSection = "WRZ";

// The edited number is not zero (a value of neither number kind counts as zero).
bool IsNonZero(const CWerte *value) {
    if (auto *d = dynamic_cast<const CWDouble *>(value))
        return d->GetValue() != 0.0;
    if (auto *s = dynamic_cast<const CWShort *>(value))
        return s->GetValue() != 0;
    return false;
}

// Input kinds by the format column: 8 positive numbers, 4 numbers with sign, - any text.
constexpr unsigned short F8 = WE_POSITIV;
constexpr unsigned short F4 = WE_ZAHL;
constexpr unsigned short FT = WE_BELIEBIG;

double ReadLimit(const char *key, const char *def) {
    // A key that is not a number reads as 0, as the C library's conversion gives it.
    return StringToDouble(theApp.GetProfileString(kWaermeSection, key, def));
}

} // namespace

SWrzLimits &WrzLimits() {
    static SWrzLimits limits;
    return limits;
}

// ---------------------------------------------------------------- construction

CWaerme::CWaerme() {
    InitValues();
}

CWaerme::CWaerme(CAufBauE *aufbau) {
    m_pAufBauE = aufbau;
    InitValues();
}

CWaerme::~CWaerme() = default;

void CWaerme::SetLimits() {
    SWrzLimits &l = WrzLimits();
    l.Qnmin = ReadLimit("Qnmin", "0.5");
    l.Qnmax = ReadLimit("Qnmax", "99999.0");
    l.Qfmin = ReadLimit("Qfmin", "0.5");
    l.Qfmax = ReadLimit("Qfmax", "99999.0");
    l.Etamin = ReadLimit("Etamin", "1.0");
    l.Etamax = ReadLimit("Etamax", "130.0");
    l.Volmin = ReadLimit("Volmin", "1.0");
    l.Volmax = ReadLimit("Volmax", "150000.0");
    l.CO2min = ReadLimit("CO2min", "0.5");
    l.CO2max = ReadLimit("CO2max", "25.0");
    l.O2min = ReadLimit("O2min", "1.0");
    l.O2max = ReadLimit("O2max", "21.0");
    l.Mmin = ReadLimit("Mmin", "0.00001");
    l.Mmax = ReadLimit("Mmax", "50.0");
    l.Twmin = ReadLimit("Twmin", "20.0");
    l.Twmax = ReadLimit("Twmax", "999.0");
    l.Geomin = ReadLimit("Geomin", "0.05");
    l.Geomax = ReadLimit("Geomax", "2.0");
    l.Pwmin = ReadLimit("Pwmin", "0.0");
    l.Pwmax = ReadLimit("Pwmax", "500.0");
    l.Pwumin = ReadLimit("Pwumin", "0.0");
    l.Pwumax = ReadLimit("Pwumax", "9999999.0");
    l.unitQ = CVRQBase::ReadUnit(kWaermeSection, 1035, "256 # 0x0100");
    l.unitM = CVRQBase::ReadUnit(kWaermeSection, 111, "1024 # 0x0400");
    l.unitT = CVRQBase::ReadUnit(kWaermeSection, 112, "512 # 0x0200");
    l.unitP = CVRQBase::ReadUnit(kWaermeSection, 113, "768 # 0x0300");
    l.unitGeo = CVRQBase::ReadUnit(kWaermeSection, 120, "1280 # 0x0500");
    l.unitFeu = CVRQBase::ReadUnit(kWaermeSection, 104, "1280 # 0x0500");
    l.gelesen = true;
}

void CWaerme::ResetLimits() {
    WrzLimits().gelesen = false;
}

void CWaerme::InitValues() {
    // 1. the calculation state
    ClearCases();
    m_MSchaetzung = 0.0;
    m_InBetrieb = 1;
    m_AlleAus = 0;
    m_Gesperrt = 0;
    m_pAufRaumMF = nullptr;
    m_Fixiert = 0;
    m_SchrittBegonnen = 0.0;
    m_dUntereGrenze = -99999999.0;
    m_dObereGrenze = 99999999.0;
    m_dArbeitswert = 0.0;
    m_Schrittweite = 5.0;
    m_bArbeitsbyte = 0;
    m_NebenLuft.SetAktiv(false);
    m_ExtraWert = 0.0;
    m_ZusatzNr = 0;
    m_Reserve = 0;
    m_DBGeprueft = 1;
    // 2. the input switches
    m_VolFlag = m_QfFlag = m_VolO2 = m_PwuFlag = 0;
    if (m_pAufBauE && m_pAufBauE->m_Druck.GetValue() != 0)
        m_PwuFlag = 1;
    // 3. the shared limits
    if (!WrzLimits().gelesen)
        SetLimits();
    // 4. the value definitions
    DefineValues();
    m_QForm.SetValue(theApp.GetProfileInt(kWaermeSection, "QFORM", 0));
    m_Einstellwert.SetValue(0);
    m_LuftAbgas.SetState(WS_PROGRAMM);
}

void CWaerme::DefineValues() {
    const SWrzLimits &l = WrzLimits();
    // texts
    m_Hersteller.DefineValue(107, 131, 10419, 58, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Typ.DefineValue(108, 131, 10712, 24, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Baujahr.DefineValue(109, 131, 0, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Beschreibung.DefineValue(1594, 133, 0, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_CENR.DefineValue(110, 0, 0, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Brst.DefineValue(123, 132, 54, 10, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    // full load
    m_Qn.DefineValue(1035, 143, 41, 28, F8, l.unitQ, EH_KW, 129, 0, 23, l.Qnmin, l.Qnmax, 0);
    m_Vol.DefineValue(1035, 0, 52, 24, F8, EH_M3_H, EH_M3_H, 129, 0, 24, l.Volmin, l.Volmax, 0);
    m_Eta.DefineValue(103, 147, 42, 29, F8, EH_PROZENT, EH_PROZENT, 1042, 2, 26, l.Etamin, l.Etamax, 0);
    m_Qf.DefineValue(103, 148, 43, 29, F8, l.unitQ, EH_KW, 1042, 2, 25, l.Qfmin, l.Qfmax, 0);
    m_CO2.DefineValue(101, 149, 44, 29, F8, EH_PROZENT, EH_PROZENT, 0, 2, 29, l.CO2min, l.CO2max, 0);
    m_O2.DefineValue(101, 0, 45, 24, F8, EH_PROZENT, EH_PROZENT, 0, 0, 28, l.O2min, l.O2max, 0);
    m_M.DefineValue(111, 150, 46, 13, F8, l.unitM, EH_KG_S, 1039, 2, 31, l.Mmin, l.Mmax, 0);
    m_MBer.DefineValue(0, 0, 0, 0, F8, EH_KG_S, EH_KG_S, 0, 2, 0, 0.0, 0.0, 0);
    m_Tw.DefineValue(112, 151, 47, 12, F8, l.unitT, EH_GRAD_C, 1040, 0, 32, l.Twmin, l.Twmax, 0);
    m_Pw.DefineValue(113, 152, 49, 29, F8, l.unitP, EH_PA, 1041, 2, 34, l.Pwmin, l.Pwmax, 0);
    m_Pwo.DefineValue(113, 152, 50, 28, F8, l.unitP, EH_PA, 1041, 0, 33, l.Pwmin, l.Pwmax, 0);
    m_PuMax.DefineValue(1071, 152, 40, 12, F4, l.unitP, EH_PA, 1047, 0, 34, -9999.0, 9999.0, 0);
    m_PuMaxFlag.DefineValue(1772, 0, 0, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    // part load
    m_Qn_TL.DefineValue(124, 143, 238, 29, F8, l.unitQ, EH_KW, 129, 0, 23, l.Qnmin, l.Qnmax, 0);
    m_Vol_TL.DefineValue(124, 0, 52, 24, F8, EH_M3_H, EH_M3_H, 129, 0, 24, l.Volmin, l.Volmax, 0);
    m_Eta_TL.DefineValue(106, 147, 42, 25, F8, EH_PROZENT, EH_PROZENT, 0, 2, 26, l.Etamin, l.Etamax, 0);
    m_Qf_TL.DefineValue(106, 148, 43, 29, F8, l.unitQ, EH_KW, 1042, 2, 25, l.Qfmin, l.Qfmax, 0);
    m_CO2_TL.DefineValue(114, 149, 44, 25, F8, EH_PROZENT, EH_PROZENT, 0, 2, 29, l.CO2min, l.CO2max, 0);
    m_O2_TL.DefineValue(114, 0, 45, 24, F8, EH_PROZENT, EH_PROZENT, 0, 0, 28, l.O2min, l.O2max, 0);
    m_M_TL.DefineValue(115, 150, 46, 13, F8, l.unitM, EH_KG_S, 1039, 2, 31, l.Mmin, l.Mmax, 0);
    m_Tw_TL.DefineValue(116, 151, 48, 13, F8, l.unitT, EH_GRAD_C, 1040, 0, 32, l.Twmin, l.Twmax, 0);
    m_Pw_TL.DefineValue(117, 152, 50, 29, F8, l.unitP, EH_PA, 1041, 2, 34, l.Pwmin, l.Pwmax, 0);
    m_Pwo_TL.DefineValue(117, 152, 49, 28, F8, l.unitP, EH_PA, 1041, 0, 33, l.Pwmin, l.Pwmax, 0);
    m_PuMax_TL.DefineValue(1072, 152, 40, 12, F4, l.unitP, EH_PA, 1047, 0, 34, -9999.0, 9999.0, 0);
    // setting-value set
    m_Einstellwert.DefineValue(1324, 142, 272, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Qn_EW.DefineValue(130, 0, 40, 8, F8, l.unitQ, EH_KW, 0, 0, 23, l.Qnmin, l.Qnmax, 0);
    m_Vol_EW.DefineValue(130, 0, 40, 8, F8, EH_M3_H, EH_M3_H, 0, 0, 24, l.Volmin, l.Volmax, 0);
    m_Qf_EW.DefineValue(131, 0, 40, 8, F8, l.unitQ, EH_KW, 0, 2, 25, l.Qfmin, l.Qfmax, 0);
    m_Eta_EW.DefineValue(131, 0, 40, 8, F8, EH_PROZENT, EH_PROZENT, 0, 2, 26, l.Etamin, l.Etamax, 0);
    m_O2_EW.DefineValue(132, 0, 40, 8, F8, EH_PROZENT, EH_PROZENT, 0, 2, 28, l.O2min, l.O2max, 0);
    m_CO2_EW.DefineValue(132, 0, 40, 8, F8, EH_PROZENT, EH_PROZENT, 0, 2, 29, l.CO2min, l.CO2max, 0);
    m_M_EW.DefineValue(133, 0, 40, 8, F8, l.unitM, EH_KG_S, 0, 2, 31, l.Mmin, l.Mmax, 0);
    m_Tw_EW.DefineValue(134, 0, 40, 8, F8, l.unitT, EH_GRAD_C, 0, 2, 32, l.Twmin, l.Twmax, 0);
    m_Pw_EW.DefineValue(135, 0, 40, 8, F8, l.unitP, EH_PA, 0, 2, 34, l.Pwmin, l.Pwmax, 0);
    m_Pwo_EW.DefineValue(135, 0, 40, 8, F8, l.unitP, EH_PA, 0, 2, 33, l.Pwmin, l.Pwmax, 0);
    // ratio, outlet, air connection, firebox
    m_LuftAbgas.DefineValue(1070, 0, 10523, 9, F8, 0, 0, 0, 2, 115, 0.1, 10.0, 0);
    m_QForm.DefineValue(121, 154, 57, 10, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Dhw.DefineValue(120, 155, 51, 12, F8, l.unitGeo, EH_M, 1043, 0, 36, l.Geomin, l.Geomax, 0);
    m_L1.DefineValue(120, 155, 51, 12, F8, l.unitGeo, EH_M, 1043, 0, 37, l.Geomin, l.Geomax, 0);
    m_L2.DefineValue(122, 155, 51, 12, F8, l.unitGeo, EH_M, 127, 0, 37, l.Geomin, l.Geomax, 0);
    m_Dha.DefineValue(136, 155, 51, 12, F8, l.unitGeo, EH_M, 137, 0, 10602, 0.04, l.Geomax, 0);
    m_LuftAnschluss.DefineValue(1216, 0, 266, 40, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_FeuBr.DefineValue(1044, 146, 53, 12, F8, l.unitFeu, EH_M, 129, 0, 0, 0.0, 0.0, 0);
    m_FeuH.DefineValue(104, 146, 53, 12, F8, l.unitFeu, EH_M, 1042, 0, 0, 0.0, 0.0, 0);
    m_FeuA.DefineValue(104, 146, 53, 12, F8, EH_M2, EH_M2, 1042, 0, 0, 0.0, 0.0, 0);
    m_Art.DefineValue(1215, 0, 266, 40, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Gruppe.DefineValue(1218, 0, 40, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_KennlinienModus.DefineValue(1394, 136, 40, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Teillast.DefineValue(128, 141, 56, 8, FT, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
}

void CWaerme::ClearCases() {
    m_Faelle[0].DeleteAllObjects();
    m_Faelle[1].DeleteAllObjects();
    m_Iterationen[0].clear();
    m_Iterationen[1].clear();
    m_LetzterFall = -1;
}

CAufBauE *CWaerme::AufBauE() const {
    return m_pAufBauE ? m_pAufBauE : GetDocumentAufBauE();
}

int CWaerme::AnlagenArt() const {
    const CAufBauE *a = AufBauE();
    return a ? a->m_ArtFeuerstaette.GetValue() : 0;
}

CRechnen &CWaerme::Fall(int a, int i) const {
    CRechnen *r = m_Faelle[a].GetAtOrNull(i);
    if (!r)
        throw CInvalidArgException("CWaerme: no case record at this index");
    return *r;
}

const BRSTSATZ &CWaerme::Brennstoff() const {
    return GetFuelRecord(m_Brst.GetValue());
}

// ---------------------------------------------------------------- copy and compare

namespace {

// Every value object of the appliance, in one order for copy and comparison.
template <class W, class F> void ForEachValue(W &w, F f) {
    f(w.m_Hersteller);
    f(w.m_Typ);
    f(w.m_Baujahr);
    f(w.m_Beschreibung);
    f(w.m_CENR);
    for (auto *v :
         {&w.m_M,        &w.m_MBer,   &w.m_CO2,    &w.m_Tw,        &w.m_Pw,          &w.m_Pwo,
          &w.m_M_TL,     &w.m_CO2_TL, &w.m_Tw_TL,  &w.m_Pw_TL,     &w.m_Pwo_TL,      &w.m_Qn,
          &w.m_Qf,       &w.m_Eta,    &w.m_Vol,    &w.m_O2,        &w.m_Qn_TL,       &w.m_Qf_TL,
          &w.m_Eta_TL,   &w.m_Vol_TL, &w.m_O2_TL,  &w.m_LuftAbgas, &w.m_PuMax,       &w.m_PuMax_TL,
          &w.m_Qn_EW,    &w.m_Qf_EW,  &w.m_Eta_EW, &w.m_Vol_EW,    &w.m_O2_EW,       &w.m_M_EW,
          &w.m_CO2_EW,   &w.m_Tw_EW,  &w.m_Pw_EW,  &w.m_Pwo_EW,    &w.m_Dhw,         &w.m_AStutzen,
          &w.m_UStutzen, &w.m_L1,     &w.m_L2,     &w.m_LStutzen,  &w.m_WertReserve, &w.m_ZetaStutzen,
          &w.m_Dha,      &w.m_ALuft,  &w.m_FeuBr,  &w.m_FeuH,      &w.m_FeuA})
        f(*v);
    for (auto *v : {&w.m_Brst, &w.m_PuMaxFlag, &w.m_Einstellwert, &w.m_QForm, &w.m_LuftAnschluss, &w.m_Art,
                    &w.m_KennlinienModus, &w.m_Gruppe, &w.m_Teillast, &w.m_MVorgabe})
        f(*v);
}

} // namespace

CWaerme &CWaerme::CopyFrom(const CWaerme &other) {
    if (this == &other)
        return *this;
    SetOwnerStatus(other.GetOwnerStatus());
    CopyPosition(other);
    // the value objects pairwise, all attributes, history and value
    std::vector<CWerte *> mine;
    std::vector<const CWerte *> theirs;
    ForEachValue(*this, [&](CWerte &v) { mine.push_back(&v); });
    ForEachValue(other, [&](const CWerte &v) { theirs.push_back(&v); });
    for (size_t i = 0; i < mine.size(); ++i)
        mine[i]->Assign(*theirs[i]);
    // the neighbour's area is written with the appliance: a copy keeps it
    m_ANachbar.Assign(other.m_ANachbar);
    m_Zeta.CopyFrom(other.m_Zeta);
    m_Kennlinie.CopyFrom(other.m_Kennlinie);
    // the record of its own secondary air, which the file keeps with the appliance and its listing
    // shows (the calculation links it to the project it runs in)
    m_NebenLuft.CopyFrom(other.m_NebenLuft);
    m_CalcMassenstrom.CopyFrom(other.m_CalcMassenstrom);
    m_ReserveShort = other.m_ReserveShort;
    m_LetzterFall = other.m_LetzterFall;
    m_VolFlag = other.m_VolFlag;
    m_QfFlag = other.m_QfFlag;
    m_VolO2 = other.m_VolO2;
    m_PwuFlag = other.m_PwuFlag;
    m_DBGeprueft = other.m_DBGeprueft;
    m_Reserve = other.m_Reserve;
    m_ZusatzText = other.m_ZusatzText;
    m_ZusatzText2 = other.m_ZusatzText2;
    m_ZusatzNr = other.m_ZusatzNr;
    m_ExtraWert = other.m_ExtraWert;
    m_pAufBauE = other.m_pAufBauE;
    m_SaugerQn = other.m_SaugerQn;
    m_SaugerPw = other.m_SaugerPw;
    m_SaugerPwo = other.m_SaugerPwo;
    // the case records deeply: second array first, then the first
    for (int a : {1, 0}) {
        m_Faelle[a].DeleteAllObjects();
        for (const auto &rec : other.m_Faelle[a]) {
            auto copy = std::make_unique<CRechnen>(rec ? rec->GetGrunddaten() : nullptr);
            if (rec)
                copy->CopyFrom(*rec);
            m_Faelle[a].Add(std::move(copy));
        }
    }
    return *this;
}

CWaerme &CWaerme::TakeDataOf(const CWaerme &other) {
    const int id1 = GetId1(), id2 = GetId2();
    CopyFrom(other);
    SetId(id1, id2);
    return *this;
}

bool CWaerme::operator==(const CWaerme &o) const {
    if (m_Hersteller.GetValue() != o.m_Hersteller.GetValue() || m_Typ.GetValue() != o.m_Typ.GetValue() ||
        m_Baujahr.GetValue() != o.m_Baujahr.GetValue() ||
        m_Beschreibung.GetValue() != o.m_Beschreibung.GetValue() ||
        m_CENR.GetValue() != o.m_CENR.GetValue() || m_ZusatzText != o.m_ZusatzText)
        return false;
    std::vector<double> a, b;
    auto collect = [](std::vector<double> &out) {
        return [&out](const CWerte &v) {
            if (auto *d = dynamic_cast<const CWDouble *>(&v))
                out.push_back(d->GetValue());
            else if (auto *s = dynamic_cast<const CWShort *>(&v))
                out.push_back(s->GetValue());
        };
    };
    ForEachValue(*this, collect(a));
    ForEachValue(o, collect(b));
    if (a != b)
        return false;
    if (m_Zeta != o.m_Zeta || m_Kennlinie != o.m_Kennlinie || m_CalcMassenstrom != o.m_CalcMassenstrom)
        return false;
    return m_LetzterFall == o.m_LetzterFall && m_PwuFlag == o.m_PwuFlag && m_VolO2 == o.m_VolO2 &&
           m_QfFlag == o.m_QfFlag && m_VolFlag == o.m_VolFlag && m_ReserveShort == o.m_ReserveShort &&
           m_ZusatzNr == o.m_ZusatzNr && GetOwnerStatus() == o.GetOwnerStatus();
}

// ---------------------------------------------------------------- texts

CString CWaerme::GetFeuerstaettenArtText() const {
    const int code = Brennstoff().nBrstNr;
    const int art = m_Art.GetValue();
    if (code > 16)
        return CString();
    unsigned id = 1053;
    if (code == 0 || code == 2 || code == 4) {
        if (art == 0)
            id = 1060;
    } else if (code == 1 || code == 3 || code == 5) {
        static constexpr unsigned ids[] = {1055, 1056, 1057, 1083, 1058, 1059};
        if (art >= 0 && art <= 5)
            id = ids[art];
    } else if (code >= 6 && code <= 10) {
        if (art == 0)
            id = 1054;
    } else if (code >= 11) {
        static constexpr unsigned ids[] = {1051, 1052, 1078};
        if (art >= 0 && art <= 2)
            id = ids[art];
    }
    return LoadStringId(id);
}

CString CWaerme::GetBrennstoffText() const {
    const int art = AnlagenArt();
    if (art == 2)
        return LoadStringId(10584);
    const CString name = LoadStringId(static_cast<unsigned>(Brennstoff().nResId));
    if (art == 1) {
        // The fuel's name goes in literally, whatever it holds.
        CString text = LoadStringId(174);
        text.Replace("%s", name.c_str());
        return text;
    }
    return name;
}

CString &CWaerme::GetBezeichnung(CString &text) {
    text = LoadStringId(57682);
    if (IsMultiOccupancy())
        text += PositionSuffix();
    return text;
}

// ---------------------------------------------------------------- edits

// What an edit of an appliance value changes beside it: the value steps of the full load, the
// part load and the rest. Each step answers nothing for a value that is not its own.

void CWaerme::DeriveAndInterpolate() {
    CalcDerivedValues();
    InterpolateEinstellwerte();
}

std::optional<int> CWaerme::EditFullLoadFlow(CWerte *value, int art) {
    if (value == &m_FeuBr || value == &m_FeuH) {
        CalcDerivedValues();
    } else if (value == &m_Qn) {
        DeriveAndInterpolate();
    } else if (value == &m_Vol) {
        for (CWDouble *v : {&m_CO2, &m_CO2_TL, &m_Pw, &m_Pw_TL})
            v->SetState(0);
        if (IsNonZero(value))
            DeriveAndInterpolate();
    } else if (value == &m_Eta) {
        if (IsNonZero(value)) {
            m_CalcMassenstrom.m_Eta.SetValue(m_Eta.GetValue());
            m_Qf.SetState(0);
            m_Eta.SetState(0);
            DeriveAndInterpolate();
        }
    } else if (value == &m_Qf) {
        if (IsNonZero(value)) {
            m_Qf.SetState(0);
            m_Eta.SetState(0);
            DeriveAndInterpolate();
        }
    } else if (value == &m_CO2) {
        if (IsNonZero(value)) {
            m_CO2.SetState(0);
            DeriveAndInterpolate();
        }
    } else if (value == &m_M) {
        if (IsNonZero(value)) {
            m_M.SetState(0);
            if (m_MVorgabe.GetValue() != 0 && art == 0)
                DeriveFromMassenstrom(1);
            InterpolateEinstellwerte();
            if (m_LuftAbgas.GetState() != 0)
                CalcLuftAbgasVerhaeltnis();
        }
    } else {
        return std::nullopt;
    }
    return 1;
}

std::optional<int> CWaerme::EditFullLoadTempDraught(CWerte *value, int art, bool multi, bool kurven) {
    // A typed flue-gas temperature or draught is the user's in either structure, also where
    // nothing follows from it yet: marked as the program's, the next derivation (an output
    // entered, a trip to the other structure) would put the program's value in its place.
    if (value == &m_Tw) {
        m_Tw.SetState(WS_EINGABE);
        if (multi) {
            m_Kennlinie.SetReferenceValue(KL_TEMP_VL, m_Tw.GetValue());
            m_CalcMassenstrom.m_TA.SetValue(m_Tw.GetValue());
        } else {
            if (m_VolFlag)
                DeriveAndInterpolate();
            m_CalcMassenstrom.m_TA.SetValue(m_Tw.GetValue());
        }
    } else if (value == &m_Pw) {
        m_Pw.SetState(WS_EINGABE);
        if (kurven) {
            if (m_Qn.GetValue() != 0.0) {
                m_Kennlinie.SetReferenceValue(KL_DRUCK_VL, m_Pw.GetValue());
                m_Pwo.SetValue(-m_Pw.GetValue());
                m_Pwo.SetState(0);
                InterpolateEinstellwerte();
            }
        } else if (!multi) {
            if (m_Qn.GetValue() != 0.0 || art != 0) {
                m_Pwo.SetValue(-m_Pw.GetValue());
                InterpolateEinstellwerte();
            }
        } else {
            return 0;
        }
    } else if (value == &m_Pwo) {
        m_Pw.SetValue(-m_Pwo.GetValue());
        m_Pw.SetState(0);
        m_Pwo.SetState(0);
        if (kurven)
            m_Kennlinie.SetReferenceValue(KL_DRUCK_VL, 0.0);
        InterpolateEinstellwerte();
    } else {
        return std::nullopt;
    }
    return 1;
}

std::optional<int> CWaerme::EditPartLoad(CWerte *value, bool kurven) {
    if (value == &m_Qn_TL) {
        if (IsNonZero(value))
            DeriveAndInterpolate();
    } else if (value == &m_Eta_TL) {
        if (IsNonZero(value)) {
            m_Eta_TL.SetState(0);
            DeriveAndInterpolate();
        }
    } else if (value == &m_Qf_TL) {
        if (IsNonZero(value)) {
            m_Qf_TL.SetState(0);
            m_Eta_TL.SetState(0);
            DeriveAndInterpolate();
        }
    } else if (value == &m_CO2_TL) {
        if (IsNonZero(value)) {
            m_CO2_TL.SetState(0);
            DeriveAndInterpolate();
        }
    } else if (value == &m_M_TL) {
        if (IsNonZero(value)) {
            m_M_TL.SetState(0);
            if (m_MVorgabe.GetValue() != 0)
                DeriveFromMassenstrom(2);
            InterpolateEinstellwerte();
        }
    } else if (value == &m_Tw_TL) {
        m_Tw_TL.SetState(WS_EINGABE);
        if (kurven)
            m_Kennlinie.SetReferenceValue(KL_TEMP_TL, m_Tw_TL.GetValue());
        else
            InterpolateEinstellwerte();
    } else if (value == &m_Pw_TL) {
        m_Pw_TL.SetState(WS_EINGABE);
        if (kurven) {
            m_Pwo_TL.SetState(0);
            m_Kennlinie.SetReferenceValue(KL_DRUCK_TL, m_Pw_TL.GetValue());
            m_Pwo_TL.SetValue(-m_Pw_TL.GetValue());
            InterpolateEinstellwerte();
        } else if (m_Qn_TL.GetValue() != 0.0) {
            m_Pwo_TL.SetValue(-m_Pw_TL.GetValue());
            m_Pwo_TL.SetState(0);
            InterpolateEinstellwerte();
        }
    } else if (value == &m_Pwo_TL) {
        m_Pw_TL.SetValue(-m_Pwo_TL.GetValue());
        m_Pw_TL.SetState(0);
        m_Pwo_TL.SetState(0);
        if (kurven)
            m_Kennlinie.SetReferenceValue(KL_DRUCK_TL, 0.0);
        InterpolateEinstellwerte();
    } else {
        return std::nullopt;
    }
    return 1;
}

int CWaerme::OnValueEdited(CWerte *value) {
    const int art = AnlagenArt();
    const bool multi = IsMultiOccupancy();
    const bool kurven = multi && art == 0;
    if (const std::optional<int> r = EditFullLoadFlow(value, art))
        return *r;
    if (const std::optional<int> r = EditFullLoadTempDraught(value, art, multi, kurven))
        return *r;
    if (const std::optional<int> r = EditPartLoad(value, kurven))
        return *r;
    if (value == &m_O2 || value == &m_O2_TL) {
        InterpolateEinstellwerte();
    } else if (value == &m_Dhw || value == &m_L1 || value == &m_L2) {
        double a = 0.0, u = 0.0, dh = 0.0;
        ComputeRoundCrossSection(m_Dhw.GetValue(), m_L1.GetValue(), m_L2.GetValue(), m_QForm.GetValue(), a, u,
                                 dh);
        m_AStutzen.SetValue(a);
        m_UStutzen.SetValue(u);
        m_Dhw.SetValue(dh);
        CalcLuftflaeche();
        if (art == 1)
            CalcDerivedValues();
    } else if (value == &m_Dha) {
        CalcLuftflaeche();
        return 0;
    } else if (value == &m_Qn_EW) {
        InterpolateEinstellwerte();
    } else if (value == &m_LuftAbgas) {
        m_LuftAbgas.SetState(0);
    } else {
        return 0;
    }
    return 1;
}

std::vector<CWerte *> CWaerme::RangeCheckedValues() {
    const int art = AnlagenArt();
    std::vector<CWerte *> values;
    auto check = [&](CWerte &v) { values.push_back(&v); };
    // 1. outputs
    if (art == 0) {
        check(m_VolFlag ? static_cast<CWerte &>(m_Vol) : m_Qn);
        if (!m_VolFlag)
            check(m_QfFlag ? static_cast<CWerte &>(m_Qf) : m_Eta);
    } else {
        check(m_FeuBr);
        check(m_FeuH);
    }
    // 2. flue-gas composition
    if (art != 2)
        check(m_VolO2 ? static_cast<CWerte &>(m_O2) : m_CO2);
    // 3. mass flow, temperature, draught
    check(m_M);
    check(m_Tw);
    check(m_PwuFlag ? static_cast<CWerte &>(m_Pwo) : m_Pw);
    if (m_PuMaxFlag.GetValue())
        check(m_PuMax);
    check(m_LuftAbgas);
    // 4. part load
    if (m_Teillast.GetValue()) {
        if (art == 0) {
            check(m_VolFlag ? static_cast<CWerte &>(m_Vol_TL) : m_Qn_TL);
            if (!m_VolFlag)
                check(m_QfFlag ? static_cast<CWerte &>(m_Qf_TL) : m_Eta_TL);
        }
        if (art != 2)
            check(m_VolO2 ? static_cast<CWerte &>(m_O2_TL) : m_CO2_TL);
        check(m_M_TL);
        check(m_Tw_TL);
        check(m_PwuFlag ? static_cast<CWerte &>(m_Pwo_TL) : m_Pw_TL);
        if (m_PuMaxFlag.GetValue())
            check(m_PuMax_TL);
        if (m_Einstellwert.GetValue())
            check(m_Qn_EW);
    }
    // 5. outlet
    switch (m_QForm.GetValue()) {
    case 0:
    case 1:
        check(m_Dhw);
        break;
    case 2:
        check(m_L1);
        check(m_L2);
        break;
    default:
        break;
    }
    // 6. combustion-air connection
    const CAufBauE *aufbau = AufBauE();
    if (m_LuftAnschluss.GetValue() != 0 && aufbau && aufbau->IsRoomSealed())
        check(m_Dha);
    return values;
}

std::vector<CWerte *> CWaerme::OtherNumbers() {
    std::vector<CWerte *> values{&m_Pw, &m_Pwo};
    if (AnlagenArt() == 0)
        values.insert(values.end(), {&m_Qn, &m_Vol, &m_Qf, &m_Eta});
    if (AnlagenArt() != 2)
        values.insert(values.end(), {&m_CO2, &m_O2});
    if (m_Teillast.GetValue()) {
        values.insert(values.end(), {&m_Pw_TL, &m_Pwo_TL});
        if (AnlagenArt() == 0)
            values.insert(values.end(), {&m_Qn_TL, &m_Vol_TL, &m_Qf_TL, &m_Eta_TL});
        if (AnlagenArt() != 2)
            values.insert(values.end(), {&m_CO2_TL, &m_O2_TL});
    }
    return values;
}

std::vector<CVRQBase *> CWaerme::RangeCheckedParts() {
    if (IsMultiOccupancy())
        return {&m_Kennlinie};
    return {};
}

std::vector<CVRQBase::CHiddenNumber> CWaerme::HiddenNumbers() {
    std::vector<CHiddenNumber> numbers{{m_AStutzen.GetValue(), LoadStringId(29337)},
                                       {m_UStutzen.GetValue(), LoadStringId(10135)},
                                       {m_LStutzen.GetValue(), LoadStringId(29338)}};
    // the air connection's diameter, which the listing of a room-sealed system prints and the
    // page takes only with an air connection
    const CAufBauE *aufbau = AufBauE();
    if (aufbau && aufbau->IsRoomSealed() && m_LuftAnschluss.GetValue() == 0)
        numbers.push_back({m_Dha.GetValue(), LoadStringId(29343)});
    return numbers;
}

void CWaerme::RenewHiddenNumbers() {
    CVRQBase::RenewHiddenNumbers();
    if (!std::isfinite(m_AStutzen.GetValue()) || !std::isfinite(m_UStutzen.GetValue())) {
        // as an entry of the outlet's sizes works them out
        double a = 0.0, u = 0.0, dh = 0.0;
        ComputeRoundCrossSection(m_Dhw.GetValue(), m_L1.GetValue(), m_L2.GetValue(), m_QForm.GetValue(), a, u,
                                 dh);
        m_AStutzen.SetValue(a);
        m_UStutzen.SetValue(u);
    }
    if (!std::isfinite(m_LStutzen.GetValue()))
        m_LStutzen.SetValue(0.0);
    const CAufBauE *aufbau = AufBauE();
    if (aufbau && aufbau->IsRoomSealed() && m_LuftAnschluss.GetValue() == 0 &&
        !std::isfinite(m_Dha.GetValue()))
        m_Dha.SetValue(0.0);
}

bool CWaerme::LargestDraughtBelowZero(const CWerte *value) const {
    if (m_PwuFlag || !m_PuMaxFlag.GetValue())
        return false;
    if (value == &m_PuMax)
        return m_PuMax.GetValue() < 0.0;
    return value == &m_PuMax_TL && m_Teillast.GetValue() && m_PuMax_TL.GetValue() < 0.0;
}

CString CWaerme::LargestDraughtMessage() const {
    // in the form of a range message: the name, the limit the value may not go below, the unit
    return LoadStringId(10933) + ":\t\t" + ToShownDecimal(CString::Formatted("%.1f", 0.0)) + " <= Pu " +
           m_PuMax.GetUnitText() + "\r\n";
}

CString &CWaerme::GetValueText(CString &out, int controlId) {
    out.Empty();
    for (const CWerte *v : {static_cast<const CWerte *>(&m_PuMax), static_cast<const CWerte *>(&m_PuMax_TL)})
        if (v->GetControlId() == controlId && LargestDraughtBelowZero(v))
            out = LargestDraughtMessage();
    return out;
}

int CWaerme::CheckLimits(CString *messages, CIdList *ids) {
    UpdateDependentValues();
    CString text;
    int flag = 0;
    // 1. to 6.
    for (CWerte *v : RangeCheckedValues()) {
        const CString msg = v->CheckRange(ids, &flag);
        text += msg;
        // the part-load composition's message stands apart from what follows
        if (v == &m_CO2_TL && !msg.IsEmpty())
            text += "\r\n";
        if (!v->IsOutOfRange() && LargestDraughtBelowZero(v)) {
            text += LargestDraughtMessage();
            if (ids)
                ids->push_back(v->GetControlId());
            flag = 1;
        }
    }
    // 7. notices on values limited by the formulas
    if (theApp.GetProfileInt("Global", "Tuev", 1) != 0) {
        if (m_Eta.GetState() == 1)
            AfxMessageBox(27u, MB_OK);
        if (m_CO2.GetState() == 1 && !m_VolO2)
            AfxMessageBox(30u, MB_OK);
        if (m_Pw.GetState() == 1)
            AfxMessageBox(35u, MB_OK);
    }
    // the partners of the values entered, when they are no number
    if (CheckOtherNumbers(&text, ids) != 0)
        flag = 1;
    // 8.
    if (messages)
        *messages = text;
    return flag;
}

int CWaerme::CheckCalculationValues(CString *messages, CIdList *ids) {
    CString text;
    int flag = CheckNumbers(&text, ids);
    for (CWerte *v : RangeCheckedValues()) {
        if (LargestDraughtBelowZero(v)) {
            text += LargestDraughtMessage();
            if (ids)
                ids->push_back(v->GetControlId());
            flag = 1;
        }
    }
    if (messages)
        *messages = text;
    return flag;
}

// ---------------------------------------------------------------- pages and tree

void CWaerme::CreatePages(CPageList *pages, CWnd *parent) {
    if (!pages)
        return;
    theApp.QueryDocInfo(DI_DOCUMENT);
    const bool multi = IsMultiOccupancy();
    std::unique_ptr<CDlgWaerme> page =
        multi ? std::make_unique<CDlgWaermeM>(parent) : std::make_unique<CDlgWaerme>(parent);
    CWaerme &copy = page->GetWaerme();
    copy.CopyFrom(*this);
    if (multi && copy.GetOwnerStatus() == VRQ_UNGEPRUEFT) {
        // A new appliance starts with the data of the one before it, when that one is complete.
        const int a = GetId1(), b = GetId2();
        const int pa = b == 1 ? a - 1 : a;
        const int pb = b == 1 ? 1 : b - 1;
        CModul *root = theApp.QueryDocInfo(DI_SKOPF).As<CModul>();
        CWaerme *prev =
            pa != 0 && root ? dynamic_cast<CWaerme *>(FindModulById(root, MK_WAERME, pa, pb)) : nullptr;
        if (prev && prev != this && prev->GetOwnerStatus() == VRQ_OK) {
            const int id1 = copy.GetId1(), id2 = copy.GetId2(), gruppe = copy.GetGruppe();
            const CString zusatz = copy.m_ZusatzText;
            const int zusatzNr = copy.m_ZusatzNr;
            copy.CopyFrom(*prev);
            copy.SetId(id1, id2);
            copy.SetGruppe(gruppe);
            copy.m_ZusatzText = zusatz;
            copy.m_ZusatzNr = zusatzNr;
        }
    }
    std::unique_ptr<CDlgWrzKennlinien> kurven;
    if (multi) {
        kurven = std::make_unique<CDlgWrzKennlinien>(parent);
        kurven->m_pMainPage = page.get();
        kurven->m_pWaerme = &copy;
        kurven->m_Kennlinie.CopyFrom(copy.m_Kennlinie);
        kurven->Create(346, parent, CString());
    }
    page->Create(102, parent, CString());
    pages->Add(std::move(page));
    if (kurven)
        pages->Add(std::move(kurven));
}

void CWaerme::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *page = pages ? dynamic_cast<CDlgWaerme *>(pages->GetAt(0)) : nullptr;
    if (!page)
        return;
    CWaerme &copy = page->GetWaerme();
    // the page's window checks the copy and sets its input status; without one, the limits
    const bool checked = page->CheckInput();
    if (copy != *this) {
        if (IModelDocument *doc = GetModelDocument())
            doc->SetModifiedFlag(true);
    }
    CopyFrom(copy);
    RenewHiddenNumbers();
    if (!checked)
        CheckLimits(nullptr, nullptr) ? SetOwnerStatus(VRQ_FEHLER) : SetOwnerStatus(VRQ_OK);
    IWaermeDocument *doc = GetWaermeDocument();
    // with a heat exchanger the make-up ties its part-load values to the appliance's
    if (const CAufBauE *aufbau = AufBauE(); doc && aufbau && aufbau->m_WTauscher.GetValue() != 0)
        doc->SetWTauscherTeillast(m_Teillast.GetValue() != 0);
    if (tree && item)
        tree->SetItemImage(item, GetOwnerStatus(), GetOwnerStatus());
    if (IsMultiOccupancy()) {
        // the appliances of one group are one model: they all take the edit
        if (doc)
            doc->CopyWrzToGroup(this);
        if (tree && item)
            if (HTREEITEM child = tree->GetChildItem(item))
                tree->SetItemImage(child, m_Kennlinie.GetOwnerStatus(), m_Kennlinie.GetOwnerStatus());
    }
}

IWaermeDocument *GetWaermeDocument() {
    return dynamic_cast<IWaermeDocument *>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
}

void CWaerme::InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) {
    if (!tree)
        return;
    if (theApp.GetProfileInt(kWaermeSection, "Restrikt", 0) == 0 && IsMultiOccupancy()) {
        HTREEITEM child = tree->InsertItem(LoadStringId(10641), item);
        tree->SetItemImage(child, m_Kennlinie.GetOwnerStatus(), m_Kennlinie.GetOwnerStatus());
        tree->SetItemData(child, 1);
    }
}

// ---------------------------------------------------------------- units

std::vector<std::vector<CWerte *>> CWaerme::UnitGroups() {
    return {
        {&m_Qn, &m_Qf, &m_Qn_TL, &m_Qf_TL, &m_Qn_EW, &m_Qf_EW},
        {&m_M, &m_M_TL, &m_M_EW},
        {&m_Tw, &m_Tw_TL, &m_Tw_EW},
        {&m_Pw, &m_Pwo, &m_Pw_TL, &m_Pwo_TL, &m_Pw_EW, &m_Pwo_EW, &m_PuMax, &m_PuMax_TL},
        {&m_Dhw, &m_L1, &m_L2, &m_Dha},
        {&m_FeuBr, &m_FeuH},
    };
}

void CWaerme::OnUnitChanged(CWerte *value) {
    if (!value)
        return;
    SWrzLimits &l = WrzLimits();
    const std::vector<std::vector<CWerte *>> groups = UnitGroups();
    unsigned short *defaults[] = {&l.unitQ, &l.unitM, &l.unitT, &l.unitP, &l.unitGeo, &l.unitFeu};
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto &group = groups[g];
        if (std::find(group.begin(), group.end(), value) == group.end())
            continue;
        const unsigned short unit = value->GetShownUnit();
        for (CWerte *v : group) {
            v->SetShownUnit(unit);
            WriteUnit(*v);
        }
        *defaults[g] = unit;
        return;
    }
}

void CWaerme::ShowUnitInGroup(const CWerte &value) {
    for (const std::vector<CWerte *> &group : UnitGroups()) {
        if (std::find(group.begin(), group.end(), &value) == group.end())
            continue;
        for (CWerte *v : group)
            v->SetShownUnit(value.GetShownUnit());
        return;
    }
}

// ---------------------------------------------------------------- outlet and links

bool CWaerme::SetCrossSection(double d, double w1, double w2, int shape, double dS, double, double, int) {
    m_Dhw.SetValue(d);
    m_L1.SetValue(w1);
    m_L2.SetValue(w2);
    m_QForm.SetValue(shape);
    double a = 0.0, u = 0.0, dh = 0.0;
    ComputeRoundCrossSection(d, w1, w2, shape, a, u, dh);
    m_AStutzen.SetValue(a);
    m_UStutzen.SetValue(u);
    m_Dhw.SetValue(dh);
    m_Dha.SetValue(dS);
    return true;
}

bool CWaerme::GetStutzenMasse(double *d, double *w1, double *w2, double *, double *dLuft, double *a,
                              double *b, double *) {
    if (GetOwnerStatus() != VRQ_OK)
        return false;
    if (d)
        *d = m_Dhw.GetValue();
    if (w1)
        *w1 = m_L1.GetValue();
    if (w2)
        *w2 = m_L2.GetValue();
    if (dLuft)
        *dLuft = m_Dha.GetValue();
    if (a)
        *a = 0.0;
    if (b)
        *b = 0.0;
    return true;
}

void CWaerme::PassConnectionValues(int *i, double *x, double *y) {
    // in: the connecting piece's transition towards the appliance; out: the list's second
    // transition
    if (i)
        m_Zeta.m_KGModus.SetValue(*i);
    if (x)
        m_Zeta.m_KGZeta.SetValue(*x);
    if (y)
        m_Zeta.m_KGWinkel.SetValue(*y);
    if (i)
        *i = m_Zeta.m_GKModus.GetValue();
    if (x)
        *x = m_Zeta.m_GKZeta.GetValue();
    if (y)
        *y = m_Zeta.m_GKWinkel.GetValue();
}

// Feeds arbitrary bytes to the records of the flue-gas fan, the exhaust-air valves and the
// exhaust-air opening, read through the version gates of any file version, then works with
// what was read (operating point, standstill pressure, valve and opening calculation,
// listings, limits) and writes the record again: a damaged file must give an archive error or
// a calculation error, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "components/CAbgasAbluft.h"
#include "components/CAbluftVentil.h"
#include "components/CSauger.h"
#include "model/CAbgasZustand.h"
#include "model/CAufBauE.h"
#include "model/CCalcExeption.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"

namespace {

CAbgasZustand FuzzState() {
    CAbgasZustand in;
    in.m_dMassenstrom1 = 0.02;
    for (CAbgasBlock *b : {&in.m_Druck, &in.m_Temp}) {
        b->m_dT = 180.0;
        b->m_dR = 290.0;
        b->m_dCp = 1100.0;
        b->m_dSigmaCO2 = 9.0;
        b->m_dSigmaH2O = 12.0;
        b->m_dFc0 = 3.3;
        b->m_dFc1 = 0.014;
        b->m_dFc2 = -5.4e-6;
        b->m_dFc3 = 0.0125;
    }
    in.m_dFlaeche = 0.03;
    in.m_nBetriebsweise = 1;
    return in;
}

template <class T> void StoreAgain(T &object) {
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    object.Serialize(ar);
}

void Fan(CArchive &ar) {
    CSauger s;
    try {
        s.Serialize(ar);
    } catch (const CException &) {
        return;
    }
    CString text;
    (void)s.CheckLimits(&text, nullptr);
    s.m_Massenstrom = 0.02;
    s.m_RGas = 290.0;
    s.m_PLuft = 97000.0;
    s.m_RhoKlappe = 0.8;
    s.m_WKlappe = 3.0;
    s.m_RhoSauger = 0.8;
    s.SetOperatingData(1.5, 10.0, true, 0, 1, s.m_AQuer);
    s.CalcOperatingPoint();
    try {
        (void)s.CalcStillstandDruck(0.02, s.m_RhoAustritt.GetValue());
    } catch (const CCalcExeption &) {
    }
    CString label, value, unit;
    for (int cookie = 0; s.GetValueLines(cookie, label, value, unit, 0, 0) && cookie < 1000;) {
    }
    StoreAgain(s);
}

void Valves(CArchive &ar, CAufBauE &aufbau) {
    CAbluftVentil v;
    v.m_pAufBauE = &aufbau;
    try {
        v.Serialize(ar);
    } catch (const CException &) {
        return;
    }
    // recalculate the loaded last case and append one
    for (short c : {static_cast<short>(v.GetLastCase()), static_cast<short>(v.GetLastCase() + 1)}) {
        CAbgasZustand in = FuzzState();
        try {
            v.Calculate(in, 0.03, 1, c);
        } catch (const CCalcExeption &) {
        }
    }
    (void)v.GetPressureLoss(0);
    (void)v.GetPressureLoss(1);
    CString text;
    (void)v.CheckLimits(&text, nullptr);
    StoreAgain(v);
}

void Opening(CArchive &ar, CAufBauE &aufbau) {
    CAbgasAbluft a;
    a.SetAufBauE(&aufbau);
    try {
        a.Serialize(ar);
    } catch (const CException &) {
        return;
    }
    const CAbgasZustand in = FuzzState();
    for (short run : {short(0), short(1)}) {
        try {
            a.Calculate(&in, 9, run, nullptr, 0);
        } catch (const CCalcExeption &) {
        }
    }
    CAusgabeListe lines;
    int counter = 0;
    a.AddResultLines(lines, counter);
    CString label, value, unit, text;
    for (int cookie = 0; a.GetValueLines(cookie, label, value, unit, 0, 0) && cookie < 1000;) {
    }
    (void)a.CheckLimits(&text, nullptr);
    StoreAgain(a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    static CAufBauE aufbau;
    if (size < 2)
        return 0;
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    const int which = data[1] % 3;
    CMemFile file(data + 2, size - 2);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    if (which == 0)
        Fan(ar);
    else if (which == 1)
        Valves(ar, aufbau);
    else
        Opening(ar, aufbau);
    return 0;
}

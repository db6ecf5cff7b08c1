// Feeds arbitrary bytes to the records of the project data, the secondary-air device and the
// Y-piece, read through the version gates of any file version, then calculates the devices
// with what was read and makes a file name of the project number: a damaged file must give
// an archive error or a calculation error, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "components/CHosenSt.h"
#include "components/CNebenLuft.h"
#include "model/CAufBauE.h"
#include "model/CCalcExeption.h"
#include "model/CProjekt.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"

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

    CProjekt projekt;
    CNebenLuft nl;
    CHosenSt hose;
    nl.SetAufBauE(&aufbau);
    hose.SetAufBauE(&aufbau);
    try {
        if (which == 0)
            projekt.Serialize(ar);
        else if (which == 1)
            nl.Serialize(ar);
        else
            hose.Serialize(ar);
    } catch (const CException &) {
    }
    (void)CProjekt::SafeFileName(projekt.m_Nummer.GetValue());
    CProjektAnlage anlage;
    int code = 0;
    CProjekt::DecodeAnlagenArt(projekt.m_EName1.GetValue(), &code, anlage);

    CAbgasZustand in;
    in.m_dMassenstrom1 = 0.02;
    in.m_Druck.m_dT = in.m_Temp.m_dT = 180.0;
    in.m_Druck.m_dR = in.m_Temp.m_dR = 290.0;
    in.m_Druck.m_dCp = in.m_Temp.m_dCp = 1100.0;
    in.m_dFlaeche = 0.03;
    in.m_nBetriebsweise = 1;
    for (short run : {short(0), short(1)}) {
        try {
            nl.Calculate(&in, 9, run, nullptr, 0);
        } catch (const CCalcExeption &) {
        }
        try {
            hose.Calculate(&in, 1, run, nullptr, 0);
        } catch (const CCalcExeption &) {
        }
    }
    CAusgabeListe lines;
    int counter = 0;
    nl.AddResultLines(lines, counter);
    CString label, value, unit;
    for (int cookie = 0; nl.GetValueLines(cookie, label, value, unit, 0, 0);) {
    }
    for (int cookie = 0; hose.GetValueLines(cookie, label, value, unit, 0, 0);) {
    }
    nl.DeleteCase(0);
    hose.DeleteLastCase();
    return 0;
}

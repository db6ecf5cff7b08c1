// Feeds arbitrary bytes to the records of the air side (installation room with its duct, TRGI
// duct, room-air network), read through the version gates of any file version, then runs
// the balance, the listing and the sketch layout of what was read: a damaged file must give
// an archive error or a calculation error, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "appliances/CAufRaum.h"
#include "appliances/CLuftVerbund.h"
#include "appliances/CVerbLuftTRGI.h"
#include "model/CAbgasZustand.h"
#include "model/CAufBauE.h"
#include "model/CCalcExeption.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    static CAufBauE aufbau;
    if (size < 3)
        return 0;
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    const int which = data[1] % 3;
    const int belegungen = 1 + data[2] % 12;
    CMemFile file(data + 3, size - 3);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);

    CAufRaum raum;
    CVerbLuftTRGI duct(&aufbau);
    CLuftVerbund net(belegungen);
    try {
        if (which == 0)
            raum.Serialize(ar);
        else if (which == 1)
            duct.Serialize(ar);
        else
            net.Serialize(ar);
    } catch (const CException &) {
    }
    CAbgasZustand state;
    state.m_dMassenstromL = 0.02;
    try {
        raum.GetFoerderdruckZuluft(state, &aufbau);
    } catch (const CCalcExeption &) {
    }
    duct.CalcLuftvolumenstrom();
    for (int n = 1; n <= net.GetBelegungen(); ++n) {
        net.SetCurrentBelegung(n);
        net.CalcBilanz();
        (void)net.GetLuftvolumenstrom();
    }
    CAusgabeListe lines;
    int group = 0;
    net.AddOutputLines(&group, lines);
    (void)net.LayoutSketch(0, 0);
    CString text;
    (void)net.CheckLimits(&text, nullptr);
    return 0;
}

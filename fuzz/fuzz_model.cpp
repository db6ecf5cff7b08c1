// Feeds arbitrary bytes to the records of walls and individual resistances, read through the
// version gates of any file version, and calculates with what was read: a damaged file must
// give an archive error or a calculation error, never a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "model/CCalcExeption.h"
#include "model/CWdw.h"
#include "model/CZeta.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    if (size < 2)
        return 0;
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    const int shape = data[1] % 4;
    CMemFile file(data + 2, size - 2);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);

    CWdw wall;
    CZeta zeta;
    try {
        wall.Serialize(ar);
        zeta.Serialize(ar);
    } catch (const CException &) {
    }
    try {
        wall.CalcThermalResistance(0.2, 0.0, shape, 200.0, 2.0, 15.0, 180.0, 1.0, data[1] % 4);
    } catch (const CCalcExeption &) {
    }
    try {
        wall.CalcLayerTemperatures(0.2, 400.0, 20.0, data[1] % 4, 30.0, 8.0);
    } catch (const CCalcExeption &) {
    }
    try {
        (void)zeta.CalcZetaValues(0.01, 0.02, 0.005, 0.3, 0.6, 0);
        for (int i = 0; i < CZeta::kEintraege; ++i)
            (void)zeta.CalcEntryZeta(i);
    } catch (const CCalcExeption &) {
    }
    CString messages;
    (void)wall.CheckLimits(&messages, nullptr);
    (void)zeta.CheckLimits(&messages, nullptr);
    return 0;
}

// Feeds arbitrary bytes to the records of the make-up (with its basic data), the outlet and
// the section record, read through the version gates of any file version, then checks and
// calculates with what was read: a damaged file must give an archive error or a calculation
// error, never a crash, a huge allocation or a hang.
#include <cstddef>
#include <cstdint>

#include "components/CMuendung.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CCalcExeption.h"
#include "model/CRechnen.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    if (size < 2)
        return 0;
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    COrvalinDoc doc;
    doc.SetMehrfach((data[1] & 1) != 0);
    COrvalinDoc::CScope scope(doc);
    CMemFile file(data + 2, size - 2);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);

    CAufBauE aufbau;
    CMuendung muendung;
    CRechnen rechnen(&aufbau.GetGrunddaten());
    try {
        switch ((data[1] >> 1) % 3) {
        case 0:
            aufbau.Serialize(ar);
            break;
        case 1:
            muendung.Serialize(ar);
            break;
        default:
            rechnen.Serialize(ar);
            break;
        }
    } catch (const CException &) {
    }
    rechnen.SetGrunddaten(&aufbau.GetGrunddaten());
    CString text;
    (void)aufbau.CheckLimits(&text, nullptr);
    (void)aufbau.IsStandardCalculation();
    (void)aufbau.FormatVariante();
    for (int i = 0; i < aufbau.GetBelegungen(); ++i)
        (void)aufbau.GetVerbSlots(i);
    aufbau.InitGrunddaten();
    CGrunddaten &gd = aufbau.GetGrunddaten();
    (void)gd.CheckLimits(&text, nullptr);
    gd.CalcAirPressure();
    (void)gd.GetAirTemperature(aufbau.GetArrangement(), 1, 4.0);
    (void)muendung.CalcWinddruck();
    (void)muendung.CheckLimits(&text, nullptr);
    (void)muendung.GetLuftCode();
    try {
        rechnen.CalcDensity(rechnen.m_Tm.GetValue());
        rechnen.CalcHeatTransmission(0.2, 8.0, 0.15, 0.2, 1.0);
        rechnen.CalcCondensationLength(0.47, 0.0, 10.0, 0.02, 5.0, data[1] & 8);
        rechnen.CalcCondensation(0.2, 0.0, 0.02, 0.02, rechnen.m_Te.GetValue(), 0.2, 8.0, 0.15, 0.2, 0.47,
                                 0.0177, 1.0);
    } catch (const CCalcExeption &) {
    } catch (int) {
    }
    return 0;
}

// Feeds arbitrary bytes to the value objects: their file records, typed texts, unit
// conversions between any two codes, conversion formulas and message formats.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"
#include "values/CMEinheitListe.h"
#include "values/CPostfixEvaluator.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/CWString.h"
#include "values/ProgramGlobals.h"
#include "values/SafeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    if (size < 6)
        return 0;
    const unsigned short stored = static_cast<unsigned short>(data[0] | data[1] << 8);
    const unsigned short shown = static_cast<unsigned short>(data[2] | data[3] << 8);
    Grenzen = data[4] % 3;
    const uint8_t kind = data[5];
    data += 6;
    size -= 6;
    std::string_view text(reinterpret_cast<const char *>(data), size);

    CWDouble d;
    d.DefineValue(1, 0, 0, 0, WE_ZAHL, shown, stored, 0, static_cast<short>(kind & 3), 148, -5, 5, kind & 4);
    CWShort s;
    s.DefineValue(2, 0, 0, 0, WE_GANZZAHL, shown, stored, 0, 0, 148, 1.5, 6.9, 0);
    CWString w;
    CMemFile file(data, size);
    CArchive ar(&file, CArchive::load);
    try {
        d.Serialize(ar);
        s.Serialize(ar);
        w.Serialize(ar);
    } catch (const CException &) {
    }
    CIdList ids;
    (void)d.GetText(false);
    (void)d.CheckRange(&ids);
    (void)d.GetTrimmedText(false);
    (void)d.GetTrimmedValueText(false);
    (void)s.CheckRange(&ids);
    d.SetModified();
    d.SetText(CString(text));
    s.SetText(CString(text));
    (void)g_EinheitListe.ConvertUnit(d.GetValue(), stored, shown);

    CPostfixEvaluator eval;
    (void)eval.Evaluate(text);
    (void)FormatMessageText(CString(text), {1LL, 2.5, CString("x")});
    return 0;
}

// Feeds arbitrary bytes to the make-up record (any file version, single or multiple
// occupancy) and draws the make-up's sketch of what was read at a size taken from the input,
// then hit-tests and looks up its boxes: the counts of a damaged file must never make the
// sketch run away in time or memory, nor crash it.
#include <cstddef>
#include <cstdint>

#include "model/CAufBauE.h"
#include "model/CAufBauSkizze.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"

namespace {

// A document that answers only whether it is a multiple occupancy.
class FuzzDoc : public IDocInfoProvider {
public:
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg, double *) override {
        return code == DI_IS_MULTI ? CDocInfoResult(multi ? 1 : 0) : CDocInfoResult();
    }
    bool multi = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    if (size < 4)
        return 0;
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    FuzzDoc doc;
    doc.multi = (data[1] & 1) != 0;
    const int flags = data[1] >> 1;
    const int width = 50 + data[2] * 4;
    const int height = 50 + data[3] * 4;
    COrvalinApp::CCurrentDocScope scope(theApp, &doc);
    CMemFile file(data + 4, size - 4);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);

    CAufBauE aufbau;
    try {
        aufbau.Serialize(ar);
    } catch (const CException &) {
        // a refused file leaves a half-read make-up: the sketch must still cope with it
    }
    const CSkizzeLayout layout = CAufBauSkizze::LayoutSketch(aufbau, width, height, flags);
    (void)layout;
    int belegung = 0, geraet = 0;
    for (int x = 0; x < width; x += 37)
        for (int y = 0; y < height; y += 29)
            (void)CAufBauSkizze::HitTestSketch(aufbau, x, y, &belegung, &geraet);
    CSkizzeRechteck rect{};
    for (int i = 0; i <= aufbau.GetBelegungen(); ++i)
        for (int j = 0; j <= aufbau.GetBelegFst(); ++j)
            (void)CAufBauSkizze::GetSketchRect(aufbau, &rect, i, j);
    return 0;
}

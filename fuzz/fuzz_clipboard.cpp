// Feeds arbitrary text to the project data's exchange import from the clipboard (half of
// the runs behind the exchange header, so the key reading is reached), the user answering
// yes: another program's text must give plain values or no import, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/CProjekt.h"
#include "platform/ui/UiHooks.h"

namespace {

class ClipboardHooks : public CSilentUiHooks {
public:
    ClipboardHooks() : CSilentUiHooks(nullptr) {}
    int MessageBox(const CString &, const CString &, unsigned) override { return IDYES; }
    bool GetClipboardText(CString &out) override {
        out = text;
        return true;
    }
    CString text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static ClipboardHooks hooks;
    SetUiHooks(&hooks);
    if (size < 1)
        return 0;
    std::string text;
    if (data[0] & 1) {
        text = CProjekt::kExchangeHeader;
        text += "\r\n";
    }
    text.append(reinterpret_cast<const char *>(data + 1), size - 1);
    hooks.text = CString(text);
    CProjekt projekt;
    CProjektAnlage anlage;
    if (projekt.ImportExchangeData(anlage)) {
        (void)CProjekt::SafeFileName(projekt.m_Nummer.GetValue());
        int code = 0;
        CProjekt::DecodeAnlagenArt(projekt.m_EName1.GetValue(), &code, anlage);
    }
    return 0;
}

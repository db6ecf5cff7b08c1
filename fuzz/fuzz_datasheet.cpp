// Feeds arbitrary text to the reader of makers' appliance data sheets (half of the runs
// behind the sheet's first line, so the keyword lines are reached): any text must give an
// appliance with finite values or no sheet at all (lines it cannot read named, not taken),
// never a crash or a hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "appliances/CWaerme.h"
#include "pages/CWaermeDbActions.h"
#include "platform/ui/UiHooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks hooks(nullptr);
    SetUiHooks(&hooks);
    if (size < 1)
        return 0;
    std::string text;
    if (data[0] & 1)
        text = "Feuerstätte\r\n";
    text.append(reinterpret_cast<const char *>(data + 1), size - 1);
    CWaerme w;
    std::vector<CString> notTaken;
    bool partLoadValues = false;
    if (CWaermeDbActions::ReadDataSheet(CString(text), w, &notTaken, nullptr, &partLoadValues)) {
        for (const CWDouble *v :
             {&w.m_Qn, &w.m_Qn_TL, &w.m_Qf, &w.m_Qf_TL, &w.m_Eta, &w.m_Eta_TL, &w.m_CO2, &w.m_M, &w.m_Tw,
              &w.m_Pw, &w.m_Pwo, &w.m_Dhw, &w.m_L1, &w.m_L2, &w.m_LuftAbgas})
            if (!std::isfinite(v->GetValue()))
                std::abort();
        if (w.m_QForm.GetValue() < 0 || w.m_QForm.GetValue() > 3)
            std::abort();
        // a sheet without a second value gives no part-load values
        if (partLoadValues && text.find('\t', text.find('\t') + 1) == std::string::npos)
            std::abort();
    }
    return 0;
}

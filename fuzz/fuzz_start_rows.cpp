// Feeds arbitrary rows of the inner-size list (a text file the user may edit) to the choice of
// the start cross-section for every shape: a value must give dimensions or none, never a
// crash or a read past the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/CStartQuerschnitt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const int shape = data[0] % 5;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    CStartQuerschnitt q;
    q.m_nShape = shape;
    q.m_dRequiredArea = 0.01;
    const CString row = CStartQuerschnitt::FormatListValue(CString(text.c_str()));
    (void)q.TakeRow(row);
    (void)q.Preselect({row, CString(text.c_str())});
    return 0;
}

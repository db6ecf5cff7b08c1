// Feeds arbitrary bytes to the connecting piece's exchanges with other programs: as the
// project text import (section "Verbindungsstück-1"), or as a connecting-piece record of
// another program's calculation file (any file version) that is then taken over, exported
// and measured. The exported text is read back by the tag parser. Untrusted input must give
// defaults, an archive error or a faulty status, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "components/CVerb.h"
#include "document/CTagParser.h"

namespace {

const std::string &ImportPath() {
    static const std::string path = fuzzsupport::ProcessFile("fuzz_verb_");
    return path;
}

void ReadBack(const CString &text) {
    CTagParser p;
    int pos = 0;
    while (p.FindNextTag(text, pos)) {
        CString v;
        p.GetAttribute("BEZEICHNUNG", v);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    uint8_t mode = 0;
    if (!fuzzsupport::TakeMode(data, size, mode))
        return 0;

    if (mode % 2 == 0) {
        CVerb v;
        v.SetId(1, 1 + mode % 3);
        ReadBack(fuzzsupport::ImportText(v, ImportPath(), data, size));
        (void)v.GetMasseXml();
        return 0;
    }

    CVerb source;
    if (!fuzzsupport::LoadForeign(source, data, size, mode))
        return 0;
    CVerb target;
    target.TakeOverFromImport(source);
    CString text;
    source.ExportTags(text, 0);
    target.ExportTags(text, 0);
    ReadBack(text);
    (void)target.GetMasseXml();
    return 0;
}

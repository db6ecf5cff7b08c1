// Feeds arbitrary bytes to the automated runs' readers of outside input: a batch request
// file, a command line, a web-shop project text and the online service's text file. Bad input
// must give defaults or a refusal, never a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/CBatchRequest.h"
#include "document/COrvalinDoc.h"
#include "document/CStartRequest.h"
#include "document/CTextImport.h"
#include "document/CWebShopImport.h"
#include "platform/ui/UiHooks.h"

namespace {

const std::filesystem::path &Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("fuzz_requests_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void WriteFile(const std::filesystem::path &p, const uint8_t *data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
}

bool Lookup(CWaerme &w, long) {
    w.m_Qn.SetValue(24.0);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    if (size < 1)
        return 0;
    const uint8_t mode = data[0] % 4;
    ++data;
    --size;
    if (mode == 0) {
        const auto in = Folder() / "anfrage.txt";
        WriteFile(in, data, size);
        CBatchRequest b(in.string().c_str(), (Folder() / "antwort.txt").string().c_str(), 0);
        if (b.ReadRequest(nullptr)) {
            CAufBauE aufbau;
            b.m_Request.SetupCandidate1(&aufbau);
            b.m_Request.SetupCandidate2(&aufbau);
            CBatchRequest::BuildResultLines(CBatchSolution{});
        }
    } else if (mode == 1) {
        std::vector<std::string> args;
        std::string cur;
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == 0) {
                args.push_back(cur);
                cur.clear();
            } else {
                cur += static_cast<char>(data[i]);
            }
        }
        args.push_back(cur);
        CStartRequest req;
        req.Parse(args, "/tmp");
    } else if (mode == 2) {
        CWebShopImport::SetWaermeLookup(&Lookup);
        COrvalinDoc doc;
        CWebShopImport shop;
        CString messages;
        shop.BuildFromText(doc, CString(std::string(reinterpret_cast<const char *>(data), size).c_str()),
                           messages);
    } else {
        WriteFile(Folder() / "Orvalin.txt", data, size);
        COrvalinDoc doc;
        CString path;
        orv::textimport::ImportTolvekText(doc, Folder().string().c_str(), &path);
    }
    return 0;
}

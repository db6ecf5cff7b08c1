// A stand-in web-shop plugin: hands out the text the test set and records every result it
// is given, one line per call.

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string g_text;
std::string g_calls;
} // namespace

extern "C" {

void TestSetProjectText(const char *text) {
    g_text = text ? text : "";
}
const char *TestCalls() {
    return g_calls.c_str();
}
void TestReset() {
    g_calls.clear();
}

char *GetProjektDaten(const char *projectId) {
    g_calls += std::string("GetProjektDaten|") + projectId + "\n";
    if (g_text.empty())
        return nullptr;
    char *copy = static_cast<char *>(std::malloc(g_text.size() + 1));
    std::memcpy(copy, g_text.c_str(), g_text.size() + 1);
    return copy;
}

void OrvFreeText(char *text) {
    std::free(text);
}

int WriteBerechnug(const char *projectId, const unsigned char *, std::size_t length) {
    g_calls += std::string("WriteBerechnug|") + projectId + "|" + std::to_string(length) + "\n";
    return 1;
}

int WriteErgebnis(const char *projectId, const char *code, const char *text, const char *text2,
                  const char *text3, int flag) {
    g_calls += std::string("WriteErgebnis|") + projectId + "|" + code + "|" + text + "|" + text2 + "|" +
               text3 + "|" + std::to_string(flag) + "\n";
    return 1;
}

void StoppDAO() {
    g_calls += "StoppDAO\n";
}
}

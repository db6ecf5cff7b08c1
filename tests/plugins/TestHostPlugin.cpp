// A stand-in host module of the online service: hands out the stored project the test set
// and records every hand-over, one line per call.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
std::vector<unsigned char> g_stored;
std::vector<unsigned char> g_written;
std::string g_calls;
} // namespace

extern "C" {

void TestHostSetStored(const unsigned char *data, std::size_t length) {
    g_stored.assign(data, data + length);
}
const char *TestHostCalls() {
    return g_calls.c_str();
}
const unsigned char *TestHostWritten(std::size_t *length) {
    *length = g_written.size();
    return g_written.data();
}
void TestHostReset() {
    g_calls.clear();
    g_stored.clear();
    g_written.clear();
}

int ReadBerechnung(int berechnungId, unsigned char **data, std::size_t *length) {
    g_calls += "ReadBerechnung|" + std::to_string(berechnungId) + "\n";
    if (g_stored.empty())
        return 0;
    *data = static_cast<unsigned char *>(std::malloc(g_stored.size()));
    std::memcpy(*data, g_stored.data(), g_stored.size());
    *length = g_stored.size();
    return 1;
}

int WriteBerechnung(int anlageId, int *spare, int *berechnungId, const unsigned char *data,
                    std::size_t length, const char *text1, const char *text2, int flag1, int flag2) {
    g_written.assign(data, data + length);
    g_calls += "WriteBerechnung|" + std::to_string(anlageId) + "|" + std::to_string(*spare) + "|" +
               std::to_string(*berechnungId) + "|" + text1 + "|" + text2 + "|" + std::to_string(flag1) + "|" +
               std::to_string(flag2) + "\n";
    return 1;
}
}

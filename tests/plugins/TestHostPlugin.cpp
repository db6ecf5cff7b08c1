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
int g_start = 1;
bool g_hostile = false;

void Put(char *buf, const std::string &text) {
    std::strncpy(buf, text.c_str(), 50);
    buf[50] = '\0';
}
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
void TestHostSetStart(int start, int hostile) {
    g_start = start;
    g_hostile = hostile != 0;
}
void TestHostReset() {
    g_start = 1;
    g_hostile = false;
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

int Start() {
    g_calls += "Start\n";
    return g_start;
}

void StoppDAO() {
    g_calls += "StoppDAO\n";
}

// Two occupancies, the second with two heat generators (or counts no make-up can hold).
int GetAufbau(int *mehrfach, int *anordnung, int *occupancies, int *counts, int capacity) {
    g_calls += "GetAufbau|" + std::to_string(capacity) + "\n";
    *mehrfach = 1;
    *anordnung = g_hostile ? 77 : 0;
    *occupancies = g_hostile ? 1000 : 2;
    if (capacity >= 2) {
        counts[0] = g_hostile ? 999 : 1;
        counts[1] = g_hostile ? -5 : 2;
    }
    return 1;
}

int GetWrzVerb(int pos1, int pos2, char *description, char *maker, char *type, int *fuel, double *qn,
               double *qnTeil, char *verbBauart, int *verbForm, double *verbD, double *verbB,
               double *verbLaenge, double *verbHoehe) {
    g_calls += "GetWrzVerb|" + std::to_string(pos1) + "|" + std::to_string(pos2) + "\n";
    Put(description, "Kessel " + std::to_string(pos1) + "." + std::to_string(pos2));
    Put(maker, "Hersteller \xC4G"); // Windows-1252
    // a type that fills the whole buffer, without its terminating zero
    std::memset(type, 'T', 51);
    *fuel = 1;
    *qn = 10.0 * pos1 + pos2;
    *qnTeil = *qn / 2.0;
    Put(verbBauart, "Verbindungsrohr");
    *verbForm = 0;
    *verbD = 0.13;
    *verbB = 0.0;
    *verbLaenge = 1.0 + pos2;
    *verbHoehe = 0.5;
    return 1;
}

int GetSchorn(char *bauart, int *form, double *d, double *b, double *laenge, double *hoehe) {
    g_calls += "GetSchorn\n";
    Put(bauart, "Schacht eckig");
    *form = 1;
    *d = 0.2;
    *b = 0.2;
    *laenge = 8.0;
    *hoehe = 7.5;
    return 1;
}

int GetProjekt(char *texts[11]) {
    g_calls += "GetProjekt\n";
    for (int i = 0; i < 10; ++i)
        Put(texts[i], "T" + std::to_string(i));
    Put(texts[10], "P-4711");
    return 1;
}
}

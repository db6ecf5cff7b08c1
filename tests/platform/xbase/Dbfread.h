#pragma once
// Runs the independent dBASE reader (Debian's python3-dbfread) on a table, for tests that
// check our files against a reader we did not write.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace orvtest {

// Debian's interpreter, where the python3-dbfread package lives (a python3 earlier in
// PATH, e.g. from pyenv, would not see it).
inline std::string Python3() {
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

inline bool DbfreadAvailable() {
    return std::system((Python3() + " -c 'import dbfread' >/dev/null 2>&1").c_str()) == 0;
}

// The dump script's output for a table ("layout" or "records"); ok false on failure.
inline std::string DbfreadDump(const std::string &mode, const std::filesystem::path &dbf, bool &ok) {
    const std::filesystem::path script = TestDataDir() / "dbf" / "dbfread_dump.py";
    const std::string cmd = Python3() + " '" + script.string() + "' " + mode + " '" + dbf.string() + "' 2>&1";
    std::string out;
    ok = false;
    if (FILE *p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ok = ::pclose(p) == 0;
    }
    return out;
}

inline std::string FromHex(const std::string &hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

struct DbfreadField {
    std::string name;
    char type;
    int len;
    int dec;
};

// Parses the "layout" dump.
inline std::vector<DbfreadField> ParseDbfreadLayout(const std::string &dump, int &version, long &count) {
    std::vector<DbfreadField> fields;
    std::istringstream in(dump);
    std::string tag;
    while (in >> tag) {
        if (tag == "V") {
            std::string v;
            in >> v >> count;
            version = std::stoi(v, nullptr, 16);
        } else if (tag == "F") {
            DbfreadField f;
            in >> f.name >> f.type >> f.len >> f.dec;
            fields.push_back(f);
        }
    }
    return fields;
}

} // namespace orvtest

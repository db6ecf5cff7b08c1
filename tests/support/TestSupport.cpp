#include "support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace orvtest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("orvtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                         std::to_string(rd() % 100000));
        if (std::filesystem::create_directory(p)) {
            m_path = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path SharedDir() {
    return ORV_SHARED_DIR;
}
std::filesystem::path TestDataDir() {
    return ORV_TEST_DATA;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path &p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path &p, const std::vector<uint8_t> &bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::filesystem::path &p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path &p, const std::string &text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

ScopedEnv::ScopedEnv(const char *name, const std::string &value) : m_name(name) {
    if (const char *prev = std::getenv(name)) {
        m_prev = prev;
        m_had = true;
    }
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (m_had)
        ::setenv(m_name.c_str(), m_prev.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

static std::string TmpFolderIn(const TempDir &root, const std::string &sub) {
    const std::filesystem::path p = sub.empty() ? root.path() : root.path() / sub;
    std::filesystem::create_directories(p);
    return p.string();
}

ScopedTempFolder::ScopedTempFolder(const std::string &sub) : m_env("TMPDIR", TmpFolderIn(m_root, sub)) {}

} // namespace orvtest

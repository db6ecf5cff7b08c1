#include "support/TestSupport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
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

UserRun RunAsUserWithoutRoot(std::string *why) {
    const char *mark = std::getenv("ORV_TEST_AS_USER_MARK");
    if (::geteuid() != 0) {
        // the parent learns that the body was reached
        if (mark && *mark)
            std::ofstream(mark) << "ran\n";
        return UserRun::Here;
    }
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
        *why = "skipped: running as root, and there is no user \"nobody\" to run the test as";
        return UserRun::Impossible;
    }
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = "--gtest_filter=" + std::string(info->test_suite_name()) + "." + info->name();
    std::error_code ec;
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    // a temporary folder of the other user's own
    std::string folder = (std::filesystem::temp_directory_path() / "orvtest-user-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data()) || ::chown(folder.c_str(), uid, gid) != 0) {
        *why = "skipped: running as root, and no folder could be given to the user \"nobody\"";
        if (folder.find("XXXXXX") == std::string::npos)
            std::filesystem::remove_all(folder, ec);
        return UserRun::Impossible;
    }
    const std::string ran = folder + "/ran";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TMPDIR", folder.c_str(), 1);
        ::setenv("ORV_TEST_AS_USER_MARK", ran.c_str(), 1);
        const std::string uidArg = "--reuid=" + std::to_string(uid);
        const std::string gidArg = "--regid=" + std::to_string(gid);
        ::execlp("setpriv", "setpriv", uidArg.c_str(), gidArg.c_str(), "--clear-groups", exe.c_str(),
                 filter.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
    const bool reached = std::filesystem::exists(ran, ec);
    std::filesystem::remove_all(folder, ec);
    if (!reached) {
        *why = "skipped: running as root, and the test could not be run as the user \"nobody\" "
               "(setpriv failed, or that user cannot read the test program)";
        return UserRun::Impossible;
    }
    EXPECT_TRUE(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed when run as the user \"nobody\" (its output above)";
    return UserRun::DoneInChild;
}

} // namespace orvtest

#include "support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvtest {

namespace {

// Each test program keeps its runtime folder, where the program puts its exchange service's
// socket, inside the run's temporary folder: tests that run at the same time never reach
// each other's service, and nothing is left outside that folder.
struct OwnRuntimeFolder {
    OwnRuntimeFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string made = (base / "orvtest-run-XXXXXX").string();
        if (!ec && ::mkdtemp(made.data())) { // mkdtemp makes it 0700, as a runtime folder must be
            m_path = made;
            ::setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
        }
    }
    ~OwnRuntimeFolder() {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    OwnRuntimeFolder(const OwnRuntimeFolder &) = delete;
    OwnRuntimeFolder &operator=(const OwnRuntimeFolder &) = delete;

private:
    std::string m_path;
};
const OwnRuntimeFolder g_runtimeFolder;

} // namespace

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
std::string SharedFolderMissing(const std::filesystem::path &sub) {
    const std::filesystem::path folder = SharedDir() / sub;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return {};
    return "the shared fixtures are not there: no folder " + folder.string() +
           " (configure with -DORV_SHARED_DIR=<folder holding " + sub.string() + ">)";
}
bool SharedFoldersRequired() {
#ifdef ORV_SHARED_REQUIRED
    return true;
#else
    return false;
#endif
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

// The copies a test run as another user works with (named by the environment of its process),
// else the build's own folders.
static std::filesystem::path FolderFromEnv(const char *name, const char *fallback) {
    const char *given = std::getenv(name);
    return given && *given ? std::filesystem::path(given) : std::filesystem::path(fallback);
}
std::filesystem::path DataBuildDir() {
    return FolderFromEnv("ORV_TEST_DATA_BUILD_DIR", ORV_DATA_BUILD_DIR);
}
std::filesystem::path ExamplesDir() {
    return FolderFromEnv("ORV_TEST_EXAMPLES_DIR", ORV_SOURCE_DIR "/examples");
}

namespace {

// Which of `paths` the user uid (group gid, no others) may reach as access(2)'s `mode` says:
// asked of the kernel in one child process that becomes that user (raw system calls: the only
// thread of a forked process changes its own ids), which answers a byte a path.
std::vector<bool> UserMay(uid_t uid, gid_t gid, const std::vector<std::filesystem::path> &paths, int mode) {
    std::vector<bool> out(paths.size(), false);
    int answer[2];
    if (::pipe(answer) != 0)
        return out;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(answer[0]);
        if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setgid, gid) != 0 ||
            ::syscall(SYS_setuid, uid) != 0)
            ::_exit(2);
        for (const auto &p : paths) {
            const char may = ::access(p.c_str(), mode) == 0 ? 1 : 0;
            if (::write(answer[1], &may, 1) != 1)
                ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(answer[1]);
    for (size_t i = 0; pid > 0 && i < paths.size(); ++i) {
        char may = 0;
        if (::read(answer[0], &may, 1) != 1)
            break;
        out[i] = may == 1;
    }
    ::close(answer[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return out;
}
bool UserMay(uid_t uid, gid_t gid, const std::filesystem::path &path, int mode) {
    return UserMay(uid, gid, std::vector<std::filesystem::path>{path}, mode).front();
}

// Everything below `p` (and `p`) given to the user.
void GiveTo(const std::filesystem::path &p, uid_t uid, gid_t gid, std::error_code &ec) {
    if (::lchown(p.c_str(), uid, gid) != 0)
        ec.assign(errno, std::generic_category());
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(p)))
        return;
    for (std::filesystem::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
        if (::lchown(it->path().c_str(), uid, gid) != 0)
            ec.assign(errno, std::generic_category());
}

// The shared libraries the running program has loaded (from /proc/self/maps).
std::vector<std::filesystem::path> LoadedLibraries() {
    std::vector<std::filesystem::path> out;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos ||
            line.find(" (deleted)", slash) != std::string::npos)
            continue;
        const std::filesystem::path lib = line.substr(slash);
        if (std::find(out.begin(), out.end(), lib) == out.end())
            out.push_back(lib);
    }
    return out;
}

// How the test is started again as another user.
struct ChildFolder {
    std::string exe;                                      // the program the child runs
    std::vector<std::pair<std::string, std::string>> env; // what the child's environment sets
};

// What a test started again as another user reads of the build and the source tree, copied into
// that user's own folder: a checkout in a folder only its owner may enter (a clone in root's home,
// or in a folder made by mktemp) is out of his reach. The program itself and the libraries it
// loaded from such a place are copied too, and the sanitizers' suppression files the environment
// names. The child's environment names the copies; false with `why` when they could not be made.

bool PrepareChildFolder(const std::filesystem::path &folder, uid_t uid, gid_t gid, ChildFolder *out,
                        std::string *why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto copyIn = [&](const fs::path &from, const fs::path &to) {
        if (!ec)
            fs::copy(from, to, fs::copy_options::recursive, ec);
        if (!ec)
            GiveTo(to, uid, gid, ec);
        if (ec)
            *why = "skipped: running as root, and " + from.string() + " could not be copied for the user " +
                   "\"nobody\": " + ec.message();
        return !ec;
    };
    if (!copyIn(DataBuildDir(), folder / "build-data") || !copyIn(ExamplesDir(), folder / "examples"))
        return false;
    out->env.emplace_back("ORV_TEST_DATA_BUILD_DIR", (folder / "build-data").string());
    out->env.emplace_back("ORV_TEST_EXAMPLES_DIR", (folder / "examples").string());
    fs::create_directory(folder / "artifacts", ec);
    GiveTo(folder / "artifacts", uid, gid, ec);
    out->env.emplace_back("ORV_TEST_ARTIFACT_DIR", (folder / "artifacts").string());

    out->exe = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        *why = "skipped: running as root, and the test program's own path could not be read";
        return false;
    }
    if (!UserMay(uid, gid, out->exe, R_OK | X_OK)) {
        const fs::path copy = folder / fs::path(out->exe).filename();
        if (!copyIn(out->exe, copy))
            return false;
        out->exe = copy.string();
    }
    std::string libs;
    const std::vector<fs::path> loaded = LoadedLibraries();
    const std::vector<bool> readable = UserMay(uid, gid, loaded, R_OK);
    for (size_t i = 0; i < loaded.size(); ++i)
        if (!readable[i]) {
            fs::create_directory(folder / "lib", ec);
            if (!copyIn(loaded[i], folder / "lib" / loaded[i].filename()))
                return false;
            libs = (folder / "lib").string();
        }
    if (!libs.empty()) {
        const char *prev = std::getenv("LD_LIBRARY_PATH");
        out->env.emplace_back("LD_LIBRARY_PATH", libs + (prev && *prev ? ":" + std::string(prev) : ""));
    }
    for (const char *var : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char *value = std::getenv(var);
        if (!value)
            continue;
        std::string options = value;
        const std::string key = "suppressions=";
        const size_t at = options.find(key);
        if (at == std::string::npos || (at > 0 && options[at - 1] != ':'))
            continue;
        const size_t from = at + key.size();
        const size_t to = std::min(options.find(':', from), options.size());
        const fs::path copy = folder / (std::string(var) + ".supp");
        if (!copyIn(options.substr(from, to - from), copy))
            return false;
        options.replace(from, to - from, copy.string());
        out->env.emplace_back(var, options);
    }
    return true;
}

} // namespace

UserRun RunAsUserWithoutRoot(std::string *why, const char *artifactDir) {
    namespace fs = std::filesystem;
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
    // a temporary folder of the other user's own, in the temporary folder when he may pass
    // through it, else in /tmp
    std::string folder;
    for (const fs::path &base : {fs::temp_directory_path(ec), fs::path("/tmp")}) {
        std::string made = (base / "orvtest-user-XXXXXX").string();
        if (!base.empty() && ::mkdtemp(made.data())) {
            if (::chown(made.c_str(), uid, gid) == 0 && UserMay(uid, gid, made, R_OK | W_OK | X_OK)) {
                folder = made;
                break;
            }
            fs::remove_all(made, ec);
        }
    }
    if (folder.empty()) {
        *why = "skipped: running as root, and no folder the user \"nobody\" may reach could be given to him";
        return UserRun::Impossible;
    }
    ChildFolder child;
    if (!PrepareChildFolder(folder, uid, gid, &child, why)) {
        fs::remove_all(folder, ec);
        return UserRun::Impossible;
    }
    const std::string ran = folder + "/ran";
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // the child starts in its own folder: the test's working folder may be out of its reach
        if (::chdir(folder.c_str()) != 0)
            ::_exit(127);
        ::setenv("TMPDIR", folder.c_str(), 1);
        ::setenv("ORV_TEST_AS_USER_MARK", ran.c_str(), 1);
        for (const auto &[name, value] : child.env)
            ::setenv(name.c_str(), value.c_str(), 1);
        // the one test runs whatever share of the tests this process was given, and writes no
        // report into the build tree
        for (const char *name :
             {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
            ::unsetenv(name);
        const std::string uidArg = "--reuid=" + std::to_string(uid);
        const std::string gidArg = "--regid=" + std::to_string(gid);
        ::execlp("setpriv", "setpriv", uidArg.c_str(), gidArg.c_str(), "--clear-groups", child.exe.c_str(),
                 filter.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    const bool waited = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    const bool reached = fs::exists(ran, ec);
    // the pictures the child kept, where the test's own would be
    if (artifactDir && *artifactDir)
        for (fs::directory_iterator it(fs::path(folder) / "artifacts", ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code ce;
            fs::create_directories(artifactDir, ce);
            fs::copy(it->path(), fs::path(artifactDir) / it->path().filename(),
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive, ce);
        }
    fs::remove_all(folder, ec);
    if (!reached) {
        *why = "skipped: running as root, and the test could not be run as the user \"nobody\" "
               "(setpriv failed, or the test program did not start)";
        return UserRun::Impossible;
    }
    EXPECT_TRUE(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed when run as the user \"nobody\" (its output above)";
    return UserRun::DoneInChild;
}

} // namespace orvtest

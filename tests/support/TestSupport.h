#pragma once
// Helpers shared by the tests: temporary folders, fixture paths, byte files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvtest {

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &path() const { return m_path; }
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// ../shared next to the source tree (fixtures and format notes written by other programs), or
// the folder the build was configured with (ORV_SHARED_DIR).
std::filesystem::path SharedDir();
// Empty when SharedDir() holds the folder `sub` ("fixtures/dbf", say); else why not, naming the
// folder looked in and how to give another. A clone of the project alone has no such folder.
std::string SharedFolderMissing(const std::filesystem::path &sub);
// Whether the build asks for those folders (ORV_REQUIRE_SHARED, as CI configures): a test then
// fails without them instead of skipping.
bool SharedFoldersRequired();
// tests/data of the source tree.
std::filesystem::path TestDataDir();
// The tables the build writes for a new installation (data/ of the build tree), and the example
// projects (examples/ of the source tree). A test run again as another user
// (ORV_RUN_AS_USER_WITHOUT_ROOT) gets copies of them in a folder of his own.
std::filesystem::path DataBuildDir();
std::filesystem::path ExamplesDir();

std::vector<uint8_t> ReadBytes(const std::filesystem::path &p);
void WriteBytes(const std::filesystem::path &p, const std::vector<uint8_t> &bytes);
std::string ReadText(const std::filesystem::path &p);
void WriteText(const std::filesystem::path &p, const std::string &text);

// Points the program's settings file at a file in a temporary folder for one test.
class ScopedSettings {
public:
    explicit ScopedSettings(const std::string &iniPath);
    ~ScopedSettings();

private:
    std::string m_prev;
};

// Sets an environment variable for one test (TMPDIR, say) and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string m_name;
    std::string m_prev;
    bool m_had = false;
};

// A fresh folder of one test with TMPDIR pointing into it (at the sub-folder `sub`, created, when
// given), so whatever the program puts in its temporary folder is this test's own.
class ScopedTempFolder {
public:
    explicit ScopedTempFolder(const std::string &sub = {});
    const std::filesystem::path &path() const { return m_root.path(); }

private:
    TempDir m_root; // made before TMPDIR points into it, removed after TMPDIR is restored
    ScopedEnv m_env;
};

// Where a test that needs a user without root's power over file modes runs its body.
enum class UserRun {
    Here,        // the test runs as such a user: the caller runs the body
    DoneInChild, // under root: the body ran in a child process as "nobody", its result reported
    Impossible,  // under root, and no child could be run as another user (why says so)
};
// artifactDir: where the test keeps its pictures (empty: none); the child's are put there.
UserRun RunAsUserWithoutRoot(std::string *why, const char *artifactDir);

} // namespace orvtest

#ifdef ORV_ARTIFACT_DIR
#define ORV_TEST_ARTIFACTS_ ORV_ARTIFACT_DIR
#else
#define ORV_TEST_ARTIFACTS_ ""
#endif

// Starts a test that reads the folder `sub` of SharedDir(): without it the test is skipped, saying
// where it looked, or fails so where the build requires the folder.
#define ORV_REQUIRE_SHARED_FOLDER(sub)                                                                       \
    do {                                                                                                     \
        const std::string orvMissing_ = ::orvtest::SharedFolderMissing(sub);                                 \
        if (!orvMissing_.empty() && ::orvtest::SharedFoldersRequired())                                      \
            GTEST_FAIL() << orvMissing_;                                                                     \
        if (!orvMissing_.empty())                                                                            \
            GTEST_SKIP() << orvMissing_;                                                                     \
    } while (false)

// Starts a test that must not run as root (read-only folders mean nothing to root): under root it
// runs again as "nobody" in a child process, with what it reads of the build and the source tree
// (DataBuildDir, ExamplesDir, the program itself where he cannot reach it) copied into his own
// temporary folder first, and its pictures (ArtifactDir) brought back; a test that cannot drop
// root is skipped, saying so.
#define ORV_RUN_AS_USER_WITHOUT_ROOT()                                                                       \
    do {                                                                                                     \
        std::string orvWhy_;                                                                                 \
        const ::orvtest::UserRun orvRun_ = ::orvtest::RunAsUserWithoutRoot(&orvWhy_, ORV_TEST_ARTIFACTS_);   \
        if (orvRun_ == ::orvtest::UserRun::Impossible)                                                       \
            GTEST_SKIP() << orvWhy_;                                                                         \
        if (orvRun_ == ::orvtest::UserRun::DoneInChild)                                                      \
            return;                                                                                          \
    } while (false)

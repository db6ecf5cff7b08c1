// The user's private temporary folder: made private, refused when it is not the user's own.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/mfc/TempPath.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string &p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(TempPath, TheFolderIsPrivateAndEachUniqueFolderIsNew) {
    orvtest::TempDir dir;
    orvtest::ScopedEnv tmp("TMPDIR", dir.path().string() + "/");
    const CString folder = GetUserTempFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(fs::path(folder.str()).parent_path(), dir.path());
    EXPECT_EQ(ModeOf(folder.str()), 0700u);
    // An existing folder of ours that is too open is made private again.
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(GetUserTempFolder(), folder);
    EXPECT_EQ(ModeOf(folder.str()), 0700u);

    const CString a = CreateUniqueTempFolder("upgrade-");
    const CString b = CreateUniqueTempFolder("upgrade-");
    ASSERT_FALSE(a.IsEmpty());
    ASSERT_FALSE(b.IsEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a.str()).parent_path(), fs::path(folder.str()));
    EXPECT_EQ(fs::path(a.str()).filename().string().rfind("upgrade-", 0), 0u);
    EXPECT_EQ(ModeOf(a.str()), 0700u);
}

TEST(TempPath, ANameThatIsNotOurFolderIsRefused) {
    orvtest::TempDir dir;
    orvtest::ScopedEnv tmp("TMPDIR", dir.path().string());
    const std::string name = (dir.path() / ("orvalin-" + std::to_string(::geteuid()))).string();
    // A link planted under the name (pointing to a folder someone else chose) is not used.
    fs::create_directory(dir.path() / "elsewhere");
    fs::create_directory_symlink(dir.path() / "elsewhere", name);
    EXPECT_TRUE(GetUserTempFolder().IsEmpty());
    EXPECT_TRUE(CreateUniqueTempFolder("x").IsEmpty());
    fs::remove(name);
    // Nor is a plain file of that name.
    orvtest::WriteText(name, "x");
    EXPECT_TRUE(GetUserTempFolder().IsEmpty());
}

} // namespace

// Starting programs from an argument vector and loading plugins by plain names only.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/ext/ExternalProgram.h"
#include "support/TestSupport.h"

using namespace orv::ext;

TEST(ExternalProgramTest, PlainIds) {
    for (const char *ok : {"1", "P4711", "abcXYZ09"})
        EXPECT_TRUE(IsPlainId(ok)) << ok;
    for (const char *bad : {"", "../x", "a b", "a;rm", "a/b", "12.3", "ä", "a\\b", "$(x)"})
        EXPECT_FALSE(IsPlainId(bad)) << bad;
}

TEST(ExternalProgramTest, RelativePathsResolveAgainstCallerFolder) {
    EXPECT_EQ("/home/u/req.txt", ResolveAgainst("req.txt", "/home/u"));
    EXPECT_EQ("/home/u/a/req.txt", ResolveAgainst("a/req.txt", "/home/u/"));
    EXPECT_EQ("/abs/req.txt", ResolveAgainst("/abs/req.txt", "/home/u"));
    EXPECT_EQ("", ResolveAgainst("", "/home/u"));
}

TEST(ExternalProgramTest, ArgumentsReachTheProgramUnchanged) {
    const orvtest::TempDir tmp;
    const std::string dir = tmp.path().string();
    const std::string script = dir + "/kvr";
    const std::string log = dir + "/argv.txt";
    {
        std::ofstream f(script);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << log << "\"\nexit 3\n";
    }
    chmod(script.c_str(), 0700);
    int code = 0;
    std::string err;
    // Shell characters stay plain text: no shell interprets the arguments.
    ASSERT_TRUE(RunProgramAndWait(dir, "kvr", {"<QUELMAR IN=a.txt>", "$(touch x); `id`", "a b"}, &code, &err))
        << err;
    EXPECT_EQ(3, code);
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ("<QUELMAR IN=a.txt>\n$(touch x); `id`\na b\n", ss.str());
    EXPECT_NE(0, access((dir + "/x").c_str(), F_OK));

    EXPECT_FALSE(RunProgramAndWait(dir, "../kvr", {}, &code, &err));
    EXPECT_FALSE(RunProgramAndWait(dir, "fehlt", {}, &code, &err));

    // In a working folder of the caller's choice, where its relative paths lead.
    const std::string where = dir + "/where";
    const std::string work = dir + "/arbeit";
    mkdir(work.c_str(), 0700);
    {
        std::ofstream f(script);
        f << "#!/bin/sh\npwd > \"" << where << "\"\n";
    }
    ASSERT_TRUE(RunProgramAndWait(dir, "kvr", {}, &code, &err, work)) << err;
    std::ifstream w(where);
    std::string pwd;
    std::getline(w, pwd);
    EXPECT_EQ(pwd, work);
    unlink(where.c_str());
    rmdir(work.c_str());
    unlink(log.c_str());
    unlink(script.c_str());
    rmdir(dir.c_str());
}

TEST(ExternalProgramTest, PluginsLoadOnlyByPlainNameFromTheFolder) {
    CPlugin p;
    std::string err;
    EXPECT_FALSE(p.Load("/tmp", "../etc/x.so", &err));
    EXPECT_FALSE(p.Load("relative", "x.so", &err));
    EXPECT_FALSE(p.Load("/nonexistent-folder", "libvrq_tarkelo.so", &err));
    EXPECT_FALSE(p.IsLoaded());
    EXPECT_EQ(nullptr, p.Symbol("GetProjektDaten"));
}

TEST(ExternalProgramTest, SameFileSeesThroughLinksAndDots) {
    const orvtest::TempDir tmp;
    const std::string dir = tmp.path().string();
    const std::string a = dir + "/anfrage.txt";
    std::ofstream(a) << "x";
    symlink(a.c_str(), (dir + "/link.txt").c_str());
    link(a.c_str(), (dir + "/hart.txt").c_str());
    EXPECT_TRUE(SameFile(a, dir + "/./anfrage.txt"));
    EXPECT_TRUE(SameFile(a, dir + "/link.txt"));
    EXPECT_TRUE(SameFile(a, dir + "/hart.txt"));
    EXPECT_TRUE(SameFile(dir + "/neu.txt", dir + "/x/../neu.txt")); // neither exists yet
    EXPECT_FALSE(SameFile(a, dir + "/neu.txt"));
    EXPECT_FALSE(SameFile(a, ""));
    for (const char *name : {"/anfrage.txt", "/link.txt", "/hart.txt"})
        unlink((dir + name).c_str());
    rmdir(dir.c_str());
}

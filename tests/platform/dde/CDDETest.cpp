// The local exchange service against a client in another process of the same user, and the
// refusals: a self-connection, an unknown topic, a format other than text.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dde/CDDE.h"

using namespace orv::dde;

namespace {

int g_beeps = 0;
std::string ProjectText() {
    return "<ABGASANLAGE FORMAT=1><PROJEKT NAME=\"A\"></PROJEKT></ABGASANLAGE>";
}

struct Folder {
    std::string path;
    Folder() {
        char tmpl[] = "/tmp/orvddeXXXXXX";
        path = mkdtemp(tmpl); // mkdtemp makes it 0700
    }
    ~Folder() { rmdir(path.c_str()); }
};

// Runs fn in a child process (another program instance) while the server serves; the
// child's exit code is what fn returned.
template <class F> int InOtherProcess(CDDESrv &srv, F fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        RenewInstanceId();
        _exit(fn());
    }
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
        srv.Poll(50);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(CDDETest, OtherProgramOfSameUserGetsTextAndCommands) {
    Folder dir;
    COrvalinDDE handler;
    CDDESrv srv;
    ASSERT_TRUE(srv.Start(kServiceName, dir.path));
    EXPECT_TRUE(srv.Start(kServiceName, dir.path)); // a second start keeps the one server
    srv.AddTopic(kTopicName, &handler, &handler, &handler);
    struct stat st {};
    ASSERT_EQ(0, stat(srv.SocketPath().c_str(), &st));

    COrvalinDDE::SetTextProvider(nullptr);
    EXPECT_EQ(0, InOtherProcess(srv, [&] {
                  std::string text;
                  const unsigned r = ClientTransact(kServiceName, kTopicName, Transaction::Request, kCfText,
                                                    {}, &text, kClientTimeoutMs, dir.path);
                  return r == 1 && text == "<ABGASANLAGE FORMAT=0></ABGASANLAGE>" ? 0 : 1;
              }));

    COrvalinDDE::SetTextProvider(&ProjectText);
    g_beeps = 0;
    COrvalinDDE::SetBeepHook([] { ++g_beeps; });
    EXPECT_EQ(0, InOtherProcess(srv, [&] {
                  std::string text;
                  if (ClientTransact(kServiceName, kTopicName, Transaction::Request, kCfText, {}, &text,
                                     kClientTimeoutMs, dir.path) != 1 ||
                      text != ProjectText())
                      return 1;
                  // A request in another format gets nothing; an unknown topic is refused.
                  if (ClientTransact(kServiceName, kTopicName, Transaction::Request, 13, {}, &text,
                                     kClientTimeoutMs, dir.path) != 0 ||
                      !text.empty())
                      return 2;
                  if (ClientTransact(kServiceName, "ANDERES", Transaction::Request, kCfText, {}, &text,
                                     kClientTimeoutMs, dir.path) != 0)
                      return 3;
                  std::string beep("Beep!");
                  beep.push_back('\0');
                  if (ClientTransact(kServiceName, kTopicName, Transaction::Execute, kCfText, beep, nullptr,
                                     kClientTimeoutMs, dir.path) != kDdeFack)
                      return 4;
                  // Other commands are accepted and do nothing; "beep!" is one of them.
                  if (ClientTransact(kServiceName, kTopicName, Transaction::Execute, kCfText, "beep!",
                                     nullptr, kClientTimeoutMs, dir.path) != kDdeFack)
                      return 5;
                  if (ClientTransact(kServiceName, kTopicName, Transaction::Poke, kCfText, "x", nullptr,
                                     kClientTimeoutMs, dir.path) != kDdeFack)
                      return 6;
                  return 0;
              }));
    // The beep rang in the server's process, once.
    EXPECT_EQ(1, g_beeps);
    COrvalinDDE::SetTextProvider(nullptr);
    COrvalinDDE::SetBeepHook(nullptr);

    srv.Stop();
    EXPECT_NE(0, stat(srv.SocketPath().c_str(), &st));
}

TEST(CDDETest, SelfConnectionIsRefused) {
    Folder dir;
    COrvalinDDE handler;
    CDDESrv srv;
    ASSERT_TRUE(srv.Start(kServiceName, dir.path));
    srv.AddTopic(kTopicName, &handler, &handler, &handler);
    // The client of this instance connects (the socket accepts) but gets no answer: the
    // server runs in the same instance. Serve from a child that shares the instance id.
    InstanceId();
    const pid_t pid = fork();
    if (pid == 0) {
        srv.Poll(3000);
        _exit(0);
    }
    std::string text;
    EXPECT_EQ(0u, ClientTransact(kServiceName, kTopicName, Transaction::Request, kCfText, {}, &text,
                                 kClientTimeoutMs, dir.path));
    EXPECT_TRUE(text.empty());
    int status = 0;
    waitpid(pid, &status, 0);
}

TEST(CDDETest, FolderOpenToOthersIsNotUsed) {
    Folder dir;
    chmod(dir.path.c_str(), 0755);
    CDDESrv srv;
    EXPECT_FALSE(srv.Start(kServiceName, dir.path));
    EXPECT_EQ(0u, ClientTransact(kServiceName, kTopicName, Transaction::Request, kCfText, {}, nullptr,
                                 kClientTimeoutMs, dir.path));
    // No service: the client's calls fail quietly.
    chmod(dir.path.c_str(), 0700);
    EXPECT_EQ(0u, ClientTransact(kServiceName, kTopicName, Transaction::Request, kCfText, {}, nullptr, 200,
                                 dir.path));
}

// The local exchange service against a client in another process of the same user, and the
// refusals: a self-connection, an unknown topic, a format other than text.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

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
        std::string tmpl = (std::filesystem::temp_directory_path() / "orvddeXXXXXX").string();
        path = mkdtemp(tmpl.data()); // mkdtemp makes it 0700
    }
    ~Folder() { rmdir(path.c_str()); }
};

// The service of this program in a private folder, serving the one topic.
struct Service {
    Service() {
        started = srv.Start(kServiceName, dir.path);
        srv.AddTopic(kTopicName, &handler, &handler, &handler);
    }
    Folder dir;
    COrvalinDDE handler;
    CDDESrv srv;
    bool started = false;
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
    Service service;
    ASSERT_TRUE(service.started);
    CDDESrv &srv = service.srv;
    const Folder &dir = service.dir;
    // The client of this instance connects (the socket accepts) but gets no answer: the
    // server runs in the same instance. Serve from a child that shares the instance id.
    InstanceId();
    const pid_t pid = fork();
    if (pid == 0) {
        for (int i = 0; i < 10; ++i)
            srv.Poll(100);
        _exit(0);
    }
    std::string text;
    EXPECT_EQ(0u, ClientTransact(kServiceName, kTopicName, Transaction::Request, kCfText, {}, &text,
                                 kClientTimeoutMs, dir.path));
    EXPECT_TRUE(text.empty());
    int status = 0;
    waitpid(pid, &status, 0);
}

TEST(CDDETest, AStartBesideAProgramThatDoesNotServeItsQueueNeitherWaitsNorTakesItsPlace) {
    // the program that runs first has not come round to its waiting connections (it hangs,
    // or is busy) and its queue is full
    Service first;
    ASSERT_TRUE(first.started);
    const std::string path = first.dir.path + "/" + kServiceName + ".sock";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    std::vector<int> queued;
    for (int i = 0; i < 64; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            close(fd);
            ASSERT_EQ(EAGAIN, errno);
            break;
        }
        queued.push_back(fd);
    }
    ASSERT_LT(queued.size(), 64u) << "the queue never filled";
    CDDESrv second;
    auto started = std::async(std::launch::async, [&] { return second.Start(kServiceName, first.dir.path); });
    const bool answered = started.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered)
        first.srv.Stop(); // lets the waiting start go, so that the test ends
    EXPECT_TRUE(answered) << "the start waited for the other program";
    EXPECT_FALSE(started.get()) << "the other program's live service was replaced";
    for (const int fd : queued)
        close(fd);
    // the first program's service is still there and answers once it serves again
    if (answered) {
        std::string text;
        COrvalinDDE::SetTextProvider(&ProjectText);
        EXPECT_EQ(1, InOtherProcess(first.srv, [&] {
                      return static_cast<int>(ClientTransact(kServiceName, kTopicName, Transaction::Request,
                                                             kCfText, {}, &text, kClientTimeoutMs,
                                                             first.dir.path));
                  }));
        COrvalinDDE::SetTextProvider(nullptr);
    }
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

namespace {

// A connection that sends what it is given and then nothing; -1 when the service's queue
// refused it.
int RawConnection(const std::string &socketPath, const std::string &bytes = {}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    if (!bytes.empty() && send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// Idle clients (connected, sending nothing), a slow one (half a message, then silence) and a
// flood of connections from another program of the user: each turn of the service returns
// at once, no more connections are held than its bound, and a well-behaved client is
// answered in the middle of it all, long before the idle ones reach their deadline.
TEST(CDDETest, IdleSlowAndFloodingClientsNeverHoldTheService) {
    Service service;
    ASSERT_TRUE(service.started);
    CDDESrv &srv = service.srv;
    const Folder &dir = service.dir;
    COrvalinDDE::SetTextProvider(&ProjectText);
    const std::string path = srv.SocketPath();
    const pid_t pid = fork();
    if (pid == 0) {
        RenewInstanceId();
        CDDEMessage msg;
        msg.type = static_cast<unsigned>(Transaction::Request);
        msg.instance = InstanceId();
        msg.format = kCfText;
        msg.topic = kTopicName;
        const std::string whole = EncodeMessage(msg);
        std::vector<int> held;
        held.push_back(RawConnection(path, whole.substr(0, whole.size() / 2))); // slow
        for (int i = 0; i < 60; ++i) {
            held.push_back(RawConnection(path)); // idle, as fast as the queue takes them
            if (held.back() < 0)
                ::poll(nullptr, 0, 2);
        }
        const auto start = std::chrono::steady_clock::now();
        std::string text;
        const unsigned r = ClientTransact(kServiceName, kTopicName, Transaction::Request, kCfText, {}, &text,
                                          kClientTimeoutMs, dir.path);
        const auto took = std::chrono::steady_clock::now() - start;
        if (r != 1 || text != ProjectText())
            _exit(1);
        // answered while the idle connections still wait for their deadline
        _exit(took < std::chrono::milliseconds(kMessageDeadlineMs / 2) ? 0 : 2);
    }
    std::chrono::steady_clock::duration longestTurn{};
    std::size_t mostHeld = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const auto start = std::chrono::steady_clock::now();
        srv.Poll(0);
        longestTurn = std::max(longestTurn, std::chrono::steady_clock::now() - start);
        mostHeld = std::max(mostHeld, srv.PendingConnections());
        ::poll(nullptr, 0, 1);
    }
    COrvalinDDE::SetTextProvider(nullptr);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longestTurn).count(), 500);
    EXPECT_LE(mostHeld, kMaxPendingConnections);
    // the child's connections went with it: the next turns let them go
    for (int i = 0; i < 10 && srv.PendingConnections() > 0; ++i)
        srv.Poll(10);
    EXPECT_EQ(srv.PendingConnections(), 0u);
}

// Messages as the service reads them: whole, cut anywhere, or beyond what it accepts.
TEST(CDDETest, MessagesAreReadWholeOrRefused) {
    CDDEMessage msg;
    msg.type = static_cast<unsigned>(Transaction::Execute);
    msg.instance = 42;
    msg.format = kCfText;
    msg.topic = kTopicName;
    msg.data = std::string("Beep!\0", 6);
    const std::string whole = EncodeMessage(msg);
    CDDEMessage back;
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(ParseMessage(std::string_view(whole).substr(0, n), back), ParseState::incomplete) << n;
    ASSERT_EQ(ParseMessage(whole + "rest", back), ParseState::complete);
    EXPECT_EQ(back.type, msg.type);
    EXPECT_EQ(back.instance, 42u);
    EXPECT_EQ(back.topic, msg.topic);
    EXPECT_EQ(back.data, msg.data);
    // a foreign magic is refused as soon as it is seen; lengths beyond the bounds too
    EXPECT_EQ(ParseMessage("HTTP", back), ParseState::bad);
    msg.data.assign(kMaxIncomingBytes, 'x');
    EXPECT_EQ(ParseMessage(EncodeMessage(msg), back), ParseState::complete);
    msg.data.push_back('x');
    EXPECT_EQ(ParseMessage(EncodeMessage(msg).substr(0, 40), back), ParseState::bad);
    msg.data.clear();
    msg.topic.assign(kMaxTopicBytes + 1, 'T');
    EXPECT_EQ(ParseMessage(EncodeMessage(msg), back), ParseState::bad);
}

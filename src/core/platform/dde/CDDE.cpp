#include "platform/dde/CDDE.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace orv::dde {

namespace {

constexpr std::uint32_t kMagic = 0x4544444f; // "ODDE"

struct Header {
    std::uint32_t magic;
    std::uint32_t type;
    std::uint64_t instance;
    std::uint32_t format;
    std::uint32_t topicLen;
    std::uint32_t dataLen;
};

struct Reply {
    std::uint32_t result;
    std::uint32_t dataLen;
};

bool IsServiceName(const std::string &s) {
    if (s.empty() || s.size() > 64)
        return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_'))
            return false;
    return true;
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

// Waits until fd is ready for events, at most until the deadline.
bool WaitReady(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }
}

// The whole buffer, or false when the peer goes or the deadline passes (fd non-blocking).
bool SendAll(int fd, const char *c, std::size_t n, Clock::time_point deadline) {
    while (n) {
        const ssize_t w = send(fd, c, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitReady(fd, POLLOUT, deadline))
                return false;
            continue;
        }
        if (w <= 0)
            return false;
        c += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool RecvAll(int fd, char *c, std::size_t n, Clock::time_point deadline) {
    while (n) {
        const ssize_t r = recv(fd, c, n, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitReady(fd, POLLIN, deadline))
                return false;
            continue;
        }
        if (r <= 0)
            return false;
        c += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

void SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

template <class T> void Put(std::string &out, const T &v) {
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

bool MakeAddress(const std::string &path, sockaddr_un &addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The folder must be a real directory of ours, with no access for group or others.
bool IsPrivateFolder(const std::string &folder) {
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

std::string SocketPathOf(const std::string &folder, const std::string &service) {
    return folder + "/" + service + ".sock";
}

std::string ReplyBytes(std::uint32_t result, const std::string &answer) {
    std::string out;
    const Reply r{result, static_cast<std::uint32_t>(answer.size())};
    Put(out, r);
    out += answer;
    return out;
}

COrvalinDDE::TextProvider g_textProvider = nullptr;
COrvalinDDE::BeepHook g_beepHook = nullptr;

} // namespace

namespace {
std::uint64_t g_instance = 0;
}

ParseState ParseMessage(std::string_view bytes, CDDEMessage &msg) {
    Header h{};
    if (bytes.size() < sizeof h) {
        // a wrong magic is known as soon as it has arrived
        std::uint32_t magic = 0;
        if (bytes.size() >= sizeof magic) {
            std::memcpy(&magic, bytes.data(), sizeof magic);
            if (magic != kMagic)
                return ParseState::bad;
        }
        return ParseState::incomplete;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.magic != kMagic || h.topicLen > kMaxTopicBytes || h.dataLen > kMaxIncomingBytes)
        return ParseState::bad;
    const std::size_t total = sizeof h + std::size_t{h.topicLen} + std::size_t{h.dataLen};
    if (bytes.size() < total)
        return ParseState::incomplete;
    msg.type = h.type;
    msg.instance = h.instance;
    msg.format = h.format;
    msg.topic.assign(bytes.substr(sizeof h, h.topicLen));
    msg.data.assign(bytes.substr(sizeof h + h.topicLen, h.dataLen));
    return ParseState::complete;
}

std::string EncodeMessage(const CDDEMessage &msg) {
    Header h{}; // its padding too goes out as zeros
    h.magic = kMagic;
    h.type = msg.type;
    h.instance = msg.instance;
    h.format = msg.format;
    h.topicLen = static_cast<std::uint32_t>(msg.topic.size());
    h.dataLen = static_cast<std::uint32_t>(msg.data.size());
    std::string out;
    Put(out, h);
    return out + msg.topic + msg.data;
}

std::uint64_t InstanceId() {
    if (!g_instance)
        RenewInstanceId();
    return g_instance;
}

void RenewInstanceId() {
    std::random_device rd;
    const std::uint64_t v =
        (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ static_cast<std::uint64_t>(getpid());
    g_instance = v ? v : 1;
}

std::string SocketFolder() {
    std::string base;
    if (const char *rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt == '/')
        base = std::string(rt) + "/orvalin-dde";
    else
        base = "/tmp/orvalin-dde-" + std::to_string(getuid());
    if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(base) ? base : std::string();
}

CDDESrv::~CDDESrv() {
    Stop();
}

bool CDDESrv::Start(const std::string &service, const std::string &folder) {
    if (m_fd >= 0)
        return true;
    if (!IsServiceName(service) || folder.empty() || !IsPrivateFolder(folder))
        return false;
    const std::string path = SocketPathOf(folder, service);
    sockaddr_un addr{};
    if (!MakeAddress(path, addr))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A socket left by a program that ended without stopping is replaced; a live one answers
    // a connect and stays. The look never waits: a program that hangs, or that has not come
    // round to its waiting connections, keeps them queued, and once its queue is full a
    // waiting connect would hold this start until that program ends; a full queue answers
    // at once that someone listens.
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const bool alive =
            probe >= 0 && (connect(probe, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 ||
                           errno == EAGAIN || errno == EINPROGRESS);
        if (probe >= 0)
            close(probe);
        if (alive || unlink(path.c_str()) != 0 ||
            bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            close(fd);
            return false;
        }
    }
    SetNonBlocking(fd);
    if (listen(fd, 8) != 0) {
        close(fd);
        unlink(path.c_str());
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void CDDESrv::AddTopic(const std::string &name, CDDEData *poke, CDDEData *request, CDDEData *command) {
    m_topics.push_back({name, poke, request, command});
}

void CDDESrv::CloseConnections() {
    for (Connection &c : m_conns)
        close(c.fd);
    m_conns.clear();
}

void CDDESrv::Stop() {
    CloseConnections();
    m_topics.clear();
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_path.c_str());
        m_fd = -1;
        m_path.clear();
    }
}

const CDDESrv::Topic *CDDESrv::FindTopic(const std::string &name) const {
    for (const auto &t : m_topics)
        if (t.name == name)
            return &t;
    return nullptr;
}

void CDDESrv::AcceptWaiting() {
    for (int n = 0; n < kMaxAcceptsPerTurn; ++n) {
        const int c = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0)
            return; // nothing waiting (or a connection that went again)
        // Full: the connection that has waited longest without a whole message makes room, so
        // idle connections cannot keep a well-behaved client out.
        if (m_conns.size() >= kMaxPendingConnections) {
            auto oldest =
                std::find_if(m_conns.begin(), m_conns.end(), [](const Connection &x) { return !x.answered; });
            if (oldest == m_conns.end()) {
                close(c);
                return;
            }
            close(oldest->fd);
            m_conns.erase(oldest);
        }
        // Only this user's programs: another user's connection goes at once.
        ucred cred{};
        socklen_t len = sizeof cred;
        if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
            close(c);
            continue;
        }
        Connection conn;
        conn.fd = c;
        conn.deadline = Clock::now() + std::chrono::milliseconds(kMessageDeadlineMs);
        m_conns.push_back(std::move(conn));
    }
}

bool CDDESrv::Serve(Connection &c, int &answersLeft, int &answered) {
    if (!c.answered) {
        // Read what has arrived, never more than the message can be.
        char buf[16384];
        for (;;) {
            const ssize_t r = recv(c.fd, buf, sizeof buf, 0);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            if (r <= 0)
                return false; // the client went before its message was whole
            c.in.append(buf, static_cast<std::size_t>(r));
            if (c.in.size() > sizeof(Header) + kMaxTopicBytes + kMaxIncomingBytes)
                break; // more than any message: the parse refuses it
        }
        CDDEMessage msg;
        switch (ParseMessage(c.in, msg)) {
        case ParseState::incomplete:
            return true;
        case ParseState::bad:
            c.out = ReplyBytes(0, {});
            break;
        case ParseState::complete:
            // A handler may take time (the exchange text of a large project): a few per turn.
            if (answersLeft <= 0)
                return true;
            --answersLeft;
            c.out = Answer(msg);
            ++answered;
            break;
        }
        c.answered = true;
        c.in.clear();
    }
    while (c.sent < c.out.size()) {
        const ssize_t w = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true; // the rest in a later turn, while the deadline allows
        if (w <= 0)
            return false;
        c.sent += static_cast<std::size_t>(w);
    }
    return false; // answered in full
}

int CDDESrv::Poll(int timeoutMs) {
    if (m_fd < 0)
        return 0;
    // Wait, at most timeoutMs and never past a connection's deadline, for anything to do.
    std::vector<pollfd> fds;
    fds.push_back({m_fd, POLLIN, 0});
    auto wake = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (const Connection &c : m_conns) {
        fds.push_back({c.fd, static_cast<short>(c.answered ? POLLOUT : POLLIN), 0});
        wake = std::min(wake, c.deadline);
    }
    if (timeoutMs > 0)
        while (::poll(fds.data(), fds.size(), MillisecondsLeft(wake)) < 0 && errno == EINTR) {
        }
    AcceptWaiting();
    int answersLeft = kMaxAnswersPerTurn;
    int answered = 0;
    const auto now = Clock::now();
    for (std::size_t i = 0; i < m_conns.size();) {
        Connection &c = m_conns[i];
        const bool keep = c.deadline > now && Serve(c, answersLeft, answered);
        if (keep) {
            ++i;
            continue;
        }
        close(c.fd);
        m_conns.erase(m_conns.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return answered;
}

std::string CDDESrv::Answer(const CDDEMessage &msg) {
    std::uint32_t result = 0;
    std::string answer;
    try {
        // The program never talks to itself.
        if (msg.instance == InstanceId())
            throw CDDEerrConn();
        const Topic *t = FindTopic(msg.topic);
        if (!t)
            throw CDDEerrTopic();
        std::string data = msg.data;
        switch (static_cast<Transaction>(msg.type)) {
        case Transaction::Request:
            if (msg.format != kCfText)
                throw CDDEerrType();
            if (!t->request)
                throw CDDEerrNoRequest();
            t->request->Data(answer, false);
            result = 1;
            break;
        case Transaction::Execute: {
            const auto z = data.find('\0');
            if (z != std::string::npos)
                data.resize(z);
            if (data.empty())
                throw CDDEerrData();
            if (!t->command)
                throw CDDEerrNoCommand();
            t->command->Command(data);
            result = kDdeFack;
            break;
        }
        case Transaction::Poke:
            if (msg.format != kCfText)
                throw CDDEerrType();
            if (data.empty())
                throw CDDEerrData();
            if (!t->poke)
                throw CDDEerrNoPoke();
            t->poke->Data(data, true);
            result = kDdeFack;
            break;
        default:
            break;
        }
    } catch (const CDDEerr &) {
        result = 0;
        answer.clear();
    }
    if (answer.size() > kMaxAnswerBytes)
        answer.resize(kMaxAnswerBytes);
    return ReplyBytes(result, answer);
}

unsigned ClientTransact(const std::string &service, const std::string &topic, Transaction type,
                        unsigned format, const std::string &data, std::string *answer, int timeoutMs,
                        const std::string &folder) {
    if (answer)
        answer->clear();
    if (!IsServiceName(service) || topic.size() > kMaxTopicBytes || data.size() > kMaxIncomingBytes ||
        folder.empty() || !IsPrivateFolder(folder))
        return 0;
    sockaddr_un addr{};
    if (!MakeAddress(SocketPathOf(folder, service), addr))
        return 0;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return 0;
    // One deadline for the whole transaction: a server that answers slowly, byte by byte,
    // does not hold the caller longer than that.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    unsigned result = 0;
    // A full queue of the service refuses at once: try again until the deadline.
    bool connected = false;
    for (;;) {
        if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0) {
            connected = true;
            break;
        }
        if ((errno != EAGAIN && errno != EINTR) || MillisecondsLeft(deadline) == 0)
            break;
        ::poll(nullptr, 0, std::min(10, MillisecondsLeft(deadline)));
    }
    if (connected) {
        CDDEMessage msg;
        msg.type = static_cast<unsigned>(type);
        msg.instance = InstanceId();
        msg.format = format;
        msg.topic = topic;
        msg.data = data;
        const std::string bytes = EncodeMessage(msg);
        Reply r{};
        if (SendAll(fd, bytes.data(), bytes.size(), deadline) &&
            RecvAll(fd, reinterpret_cast<char *>(&r), sizeof r, deadline) && r.dataLen <= kMaxAnswerBytes) {
            std::string text(r.dataLen, '\0');
            if (RecvAll(fd, text.data(), text.size(), deadline)) {
                result = r.result;
                if (answer && result)
                    *answer = std::move(text);
            }
        }
    }
    close(fd);
    return result;
}

void COrvalinDDE::SetTextProvider(TextProvider provider) {
    g_textProvider = provider;
}
void COrvalinDDE::SetBeepHook(BeepHook hook) {
    g_beepHook = hook;
}

void COrvalinDDE::Data(std::string &text, bool incoming) {
    if (incoming)
        return;
    text = g_textProvider ? g_textProvider() : std::string("<ABGASANLAGE FORMAT=0></ABGASANLAGE>");
}

void COrvalinDDE::Command(const std::string &text) {
    if (text == "Beep!") {
        if (g_beepHook)
            g_beepHook();
        else
            std::fputc('\a', stderr);
    }
}

unsigned COrvalinDDE::Execute(const std::string &topic, const std::string &command,
                              const std::string &service) {
    // The command goes with its terminating zero.
    std::string data = command;
    data.push_back('\0');
    return ClientTransact(service.empty() ? kServiceName : service, topic, Transaction::Execute, kCfText,
                          data, nullptr);
}

void COrvalinDDE::Poke(const std::string &topic, const std::string &service) {
    std::string text;
    Data(text, false);
    ClientTransact(service.empty() ? kServiceName : service, topic, Transaction::Poke, kCfText, text,
                   nullptr);
}

void COrvalinDDE::Request(const std::string &topic, const std::string &service) {
    std::string text;
    if (ClientTransact(service.empty() ? kServiceName : service, topic, Transaction::Request, kCfText, {},
                       &text))
        Data(text, true);
}

} // namespace orv::dde

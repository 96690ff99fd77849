// The resident-copy socket: answers to its own user only, a stale socket of a killed copy
// blocks no new start, and garbage gets no answer and leaves the copy answering.
#include "terminal/resident_socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fault_session.h"

namespace term {
namespace {

constexpr char kId[8] = {'V', 'E', 'L', 'T', 'R', 'A', 'N', 'O'};
constexpr char kOtherId[8] = {'O', 'T', 'H', 'E', 'R', 'T', 'S', 'R'};
constexpr uid_t kNobody = 65534;

// A directory of the test's own, removed with what is in it.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/veltrano-socket-test-XXXXXX";
    path_ = mkdtemp(name) ? name : "";
  }
  ~TempDir() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A client connected to the socket at path, or -1.
int Connect(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// Everything the other side sends until it closes (its answer, if any).
std::string ReadToEnd(int fd) {
  std::string got;
  char buf[64];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, FaultSession::kGuardMs) <= 0) {
      ADD_FAILURE() << "the socket neither answered nor closed";
      return got;
    }
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return got;
    got.append(buf, static_cast<size_t>(n));
  }
}

// A query as a copy starting up sends it.
std::string Query(const char id[8]) { return std::string("VLT1") + '\0' + std::string(id, 8); }

// Waits until the listening socket has a connection to answer.
void WaitForCaller(const ResidentSocket& s) {
  pollfd p{s.Fd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, FaultSession::kGuardMs), 1) << "no caller came";
}

// Serves until no connection waits for its query any more; what was asked.
SocketRequest ServeAll(ResidentSocket& socket, uint16_t number) {
  SocketRequest asked = socket.Serve(kId, number);
  for (;;) {
    std::vector<pollfd> fds;
    socket.AddPollFds(fds);
    if (fds.size() <= 1) return asked;
    if (poll(fds.data(), fds.size(), FaultSession::kGuardMs) <= 0) {
      ADD_FAILURE() << "a caller neither asked nor closed";
      return asked;
    }
    if (const SocketRequest r = socket.Serve(kId, number); r != SocketRequest::None) asked = r;
  }
}

// Sends bytes from a client, lets the resident copy answer one caller, and returns what
// the client got back.
std::string Exchange(ResidentSocket& socket, const std::string& bytes) {
  const int fd = Connect(socket.Path());
  EXPECT_GE(fd, 0);
  if (fd < 0) return "";
  if (!bytes.empty()) {
    EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  shutdown(fd, SHUT_WR);
  WaitForCaller(socket);
  ServeAll(socket, 3);
  const std::string got = ReadToEnd(fd);
  close(fd);
  return got;
}

class ResidentSocketTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    std::string error;
    ASSERT_TRUE(socket_.Listen(dir_.Path(), error)) << error;
  }

  std::string Exchange(const std::string& bytes) { return term::Exchange(socket_, bytes); }

  TempDir dir_;
  ResidentSocket socket_;
};

TEST_F(ResidentSocketTest, FindsItsOwnIdAndCountsOthers) {
  const std::string same = Exchange(Query(kId));
  ASSERT_EQ(same.size(), 8u);
  EXPECT_EQ(same.substr(0, 4), "VLT1");
  EXPECT_EQ(static_cast<uint8_t>(same[4]) | static_cast<uint8_t>(same[5]) << 8, 0xFFFF);  // AX = -1
  EXPECT_EQ(static_cast<uint8_t>(same[6]) | static_cast<uint8_t>(same[7]) << 8, 3);
  const std::string other = Exchange(Query(kOtherId));
  ASSERT_EQ(other.size(), 8u);
  EXPECT_EQ(static_cast<uint8_t>(other[4]) | static_cast<uint8_t>(other[5]) << 8, 0);
  EXPECT_EQ(static_cast<uint8_t>(other[6]) | static_cast<uint8_t>(other[7]) << 8, 4);
}

TEST_F(ResidentSocketTest, GarbageIsAnsweredWithNothingAndTheCopyAnswersOn) {
  const std::vector<std::string> garbage = {
      "",                                                // connects and says nothing
      "x",                                               // too short
      "VLT1",                                            // the magic alone
      std::string("VLT2") + '\0' + std::string(kId, 8),  // another magic
      std::string("VLT1") + '\1' + std::string(kId, 8),  // a sub-function there is none of
      std::string(4096, '\xff'),                         // a flood
      "GET / HTTP/1.0\r\n\r\n",
  };
  for (const std::string& g : garbage) {
    SCOPED_TRACE(testing::PrintToString(g.substr(0, 20)));
    EXPECT_EQ(Exchange(g), "");
  }
  EXPECT_EQ(Exchange(Query(kId)).size(), 8u) << "the copy no longer answers";
  uint16_t number = 0;
  EXPECT_EQ(AskResidentCopy(socket_.Path() + "-none", kId, number), 0);
}

// A connection held open without a word holds up nothing: a query behind it is answered at
// once, and the one held is dropped once more callers than the copy keeps have come.
TEST_F(ResidentSocketTest, ConnectionHeldOpenDelaysNoAnswer) {
  // Fewer than the socket's backlog, so that connecting does not wait.
  std::vector<int> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(Connect(socket_.Path()));
    ASSERT_GE(held.back(), 0);
  }
  const int asker = Connect(socket_.Path());
  ASSERT_GE(asker, 0);
  const std::string q = Query(kId);
  ASSERT_EQ(send(asker, q.data(), q.size(), MSG_NOSIGNAL), static_cast<ssize_t>(q.size()));
  WaitForCaller(socket_);
  socket_.Serve(kId, 3);  // once: it must not wait for any of them
  pollfd p{asker, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 0), 1) << "the query behind the held connections was not answered";
  char answer[8];
  EXPECT_EQ(read(asker, answer, sizeof answer), 8);
  close(asker);
  // More held than the copy keeps: the one held longest is dropped.
  for (int i = 0; i < 20; ++i) {
    held.push_back(Connect(socket_.Path()));
    socket_.Serve(kId, 3);
  }
  pollfd first{held.front(), POLLIN, 0};
  EXPECT_EQ(poll(&first, 1, 0), 1) << "the connection held longest was not dropped";
  EXPECT_EQ(read(held.front(), answer, sizeof answer), 0);
  for (int fd : held) close(fd);
}

TEST(ResidentSocketDirectory, SomeoneElsesDirectoryGivesWayToAPrivateOne) {
  unsetenv("XDG_RUNTIME_DIR");
  struct Case {
    const char* name;
    void (*plant)(const std::string& path, const std::string& tmp);
  };
  const std::vector<Case> cases = {
      {"a link", [](const std::string& path, const std::string& tmp) {
         ASSERT_EQ(symlink(tmp.c_str(), path.c_str()), 0);
       }},
      {"a directory others can enter", [](const std::string& path, const std::string&) {
         ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
         ASSERT_EQ(chmod(path.c_str(), 0777), 0);
       }},
      {"a file", [](const std::string& path, const std::string&) {
         std::FILE* f = std::fopen(path.c_str(), "w");
         ASSERT_TRUE(f != nullptr);
         std::fclose(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string planted = tmp.Path() + "/veltrano-" + std::to_string(getuid());
    c.plant(planted, tmp.Path());
    std::string error;
    bool temporary = false;
    const std::string dir = SocketDirectory(error, temporary, tmp.Path());
    ASSERT_FALSE(dir.empty()) << error;
    EXPECT_TRUE(temporary);
    EXPECT_NE(dir, planted);
    EXPECT_EQ(dir.rfind(planted + "-", 0), 0u) << dir;
    struct stat st;
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());
    // The socket in it answers, and closing removes the directory with it.
    {
      ResidentSocket socket;
      ASSERT_TRUE(socket.Listen(dir, error, temporary)) << error;
      EXPECT_EQ(Exchange(socket, Query(kId)).size(), 8u);
    }
    EXPECT_NE(lstat(dir.c_str(), &st), 0) << "the private directory was left behind";
  }
  // Its own directory is used as it is.
  TempDir tmp;
  std::string error;
  bool temporary = true;
  EXPECT_EQ(SocketDirectory(error, temporary, tmp.Path()), tmp.Path() + "/veltrano-" + std::to_string(getuid()));
  EXPECT_FALSE(temporary);
}

TEST(ResidentSocketPeer, CheckComparesThePeersUser) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(PeerRunsAs(pair[0], getuid()));
  EXPECT_FALSE(PeerRunsAs(pair[0], getuid() + 1));
  close(pair[0]);
  close(pair[1]);
  EXPECT_FALSE(PeerRunsAs(-1, getuid()));  // no socket: no peer to believe
}

TEST(ResidentSocketPeer, PeerOfAnotherUserIsRefusedBothWays) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run a second user";
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  chmod(dir.Path().c_str(), 0777);  // so that the other user can reach the socket at all
  ResidentSocket socket;
  std::string error;
  ASSERT_TRUE(socket.Listen(dir.Path(), error)) << error;
  chmod(socket.Path().c_str(), 0777);

  // A caller of another user gets no answer, though it asks for the right id.
  const pid_t caller = fork();
  if (caller == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    const int fd = Connect(socket.Path());
    if (fd < 0) _exit(98);
    const std::string q = Query(kId);
    (void)!send(fd, q.data(), q.size(), MSG_NOSIGNAL);
    char buf[16];
    _exit(read(fd, buf, sizeof buf) <= 0 ? 0 : 1);  // closed or reset: no answer
  }
  WaitForCaller(socket);
  ServeAll(socket, 1);
  int status = 0;
  waitpid(caller, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 99) << "could not become the other user";
  ASSERT_NE(WEXITSTATUS(status), 98) << "the other user could not connect";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a caller of another user got an answer";
  EXPECT_EQ(Exchange(socket, Query(kId)).size(), 8u) << "the copy no longer answers its own user";

  // A copy of another user is not believed, though it answers "found".
  const std::string theirs = dir.Path() + "/theirs";
  mkdir(theirs.c_str(), 0777);
  chmod(theirs.c_str(), 0777);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t resident = fork();
  if (resident == 0) {
    close(ready[0]);
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    ResidentSocket other;
    std::string why;
    if (!other.Listen(theirs, why)) _exit(98);
    chmod(other.Path().c_str(), 0777);
    (void)!write(ready[1], other.Path().data(), other.Path().size());
    close(ready[1]);
    pollfd p{other.Fd(), POLLIN, 0};
    if (poll(&p, 1, FaultSession::kGuardMs) != 1) _exit(97);
    // Answers "found" to anyone: what a hostile copy would do.
    const int client = accept(other.Fd(), nullptr, nullptr);
    char q[13];
    (void)!read(client, q, sizeof q);
    const char answer[8] = {'V', 'L', 'T', '1', '\xff', '\xff', 7, 0};
    (void)!write(client, answer, sizeof answer);
    close(client);
    _exit(0);
  }
  close(ready[1]);
  char path[256] = {};
  ASSERT_GT(read(ready[0], path, sizeof path - 1), 0) << "the other user's copy did not start";
  close(ready[0]);
  uint16_t number = 99;
  const int16_t found = AskResidentCopy(path, kId, number);
  EXPECT_EQ(found, 0) << "a copy of another user was believed";
  EXPECT_EQ(number, 0);
  kill(resident, SIGKILL);
  waitpid(resident, nullptr, 0);
}

TEST(ResidentSocketStale, SocketOfAKilledCopyBlocksNoNewStart) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  // A killed copy leaves its socket file with nobody listening.
  std::string stale;
  {
    const pid_t killed = fork();
    if (killed == 0) {
      ResidentSocket s;
      std::string error;
      if (!s.Listen(dir.Path(), error)) _exit(1);
      raise(SIGKILL);
    }
    waitpid(killed, nullptr, 0);
    stale = dir.Path() + "/resident-" + std::to_string(killed) + ".sock";
    struct stat st;
    ASSERT_EQ(stat(stale.c_str(), &st), 0) << "the killed copy left no socket";
  }
  // A copy started where the variable still names it: nothing answers, so it installs.
  uint16_t number = 99;
  EXPECT_EQ(AskResidentCopy(stale, kId, number), 0);
  EXPECT_EQ(number, 0);
  // A new copy listens beside it, even when a stale socket has the very name it takes (its
  // process number used again), and a later start finds the new one.
  const std::string own_name = dir.Path() + "/resident-" + std::to_string(getpid()) + ".sock";
  {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, own_name.c_str(), sizeof addr.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
  }
  ResidentSocket fresh;
  std::string error;
  ASSERT_TRUE(fresh.Listen(dir.Path(), error)) << error;
  EXPECT_EQ(fresh.Path(), own_name);
  const pid_t asker = fork();
  if (asker == 0) {
    uint16_t n = 0;
    _exit(AskResidentCopy(fresh.Path(), kId, n) == -1 && n == 5 ? 0 : 1);
  }
  WaitForCaller(fresh);
  ServeAll(fresh, 5);
  int status = 0;
  waitpid(asker, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the new copy was not found";
}

// A status query gets the copy's settings; a remove query is handed to the copy's owner.
// Both only for the copy's own id.
TEST_F(ResidentSocketTest, StatusAndRemoveForItsOwnIdOnly) {
  socket_.SetStatus(ResidentStatus{52.5, -13.4, 'Q', 'R', 0});
  auto answer = [&](auto ask) {
    std::thread client(ask);
    WaitForCaller(socket_);
    const SocketRequest request = ServeAll(socket_, 3);
    client.join();
    return request;
  };
  ResidentStatus got;
  bool answered = false;
  EXPECT_EQ(answer([&] { answered = AskResidentStatus(socket_.Path(), kId, got); }), SocketRequest::Status);
  ASSERT_TRUE(answered);
  EXPECT_EQ(got.latitude, 52.5);
  EXPECT_EQ(got.longitude, -13.4);
  EXPECT_EQ(got.key, 'Q');
  EXPECT_EQ(got.shift, 'R');
  EXPECT_EQ(got.pid, getpid());
  EXPECT_EQ(answer([&] { answered = AskResidentStatus(socket_.Path(), kOtherId, got); }), SocketRequest::None);
  EXPECT_FALSE(answered);
  EXPECT_EQ(answer([&] { answered = AskResidentRemove(socket_.Path(), kOtherId); }), SocketRequest::None);
  EXPECT_FALSE(answered);
  EXPECT_EQ(answer([&] { answered = AskResidentRemove(socket_.Path(), kId); }), SocketRequest::Remove);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(AskResidentStatus(socket_.Path() + "-none", kId, got)) << "nothing listens there";
}

TEST_F(ResidentSocketTest, SocketPathsInTheDirectory) {
  EXPECT_EQ(ResidentSocketPaths(dir_.Path()), std::vector<std::string>{socket_.Path()});
  EXPECT_TRUE(ResidentSocketPaths(dir_.Path() + "/none").empty());
}

}  // namespace
}  // namespace term

// Unix-domain socket of the resident copy.
#include "terminal/resident_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace term {

namespace {

// Lets a newly started copy find out, over a Unix-domain socket, whether a running one already
// holds its 8-byte id. The resident side gets a directory from SocketDirectory, binds with Listen,
// then serves one connection per AnswerOne call until Close. The asking side, AskResidentCopy,
// sends a Query and waits for an Answer. Both sides check the peer's user before exchanging data
// and the magic before using what arrived, and both build addresses with Address and read through
// ReadAll.
constexpr char kMagic[4] = {'V', 'L', 'T', '1'};
constexpr int kReplyTimeoutMs = 1000;  // a starting copy waits this long for the answer
constexpr int kQueryTimeoutMs = 100;   // the resident copy waits this long for a query

// A query: magic, sub-function 0 (find a copy), the 8-byte id.
struct Query {
  char magic[4];
  uint8_t function;
  char id[8];
} __attribute__((packed));

// The answer: magic, AX (-1 found) and CX (a number).
struct Answer {
  char magic[4];
  // Both numbers travel in host byte order, which works because the two ends share one machine.
  int16_t ax;
  uint16_t cx;
} __attribute__((packed));

// Whether path is a directory of this user's that nobody else can enter (not a link).
bool PrivateDirectory(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link to a directory fails the S_ISDIR test below.
  if (lstat(path.c_str(), &st) != 0) return false;
  // The mask keeps the group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and fails.
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// Makes (or accepts an existing) private directory.
bool MakePrivateDirectory(const std::string& path) {
  // An existing entry is no error here; the check that follows decides whether it is acceptable.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return PrivateDirectory(path);
}

bool Address(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // Equal length is refused too, because the terminating NUL copied below needs a byte.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Reads exactly n bytes within the timeout.
bool ReadAll(int fd, void* buf, size_t n, int timeout_ms) {
  char* p = static_cast<char*>(buf);
  while (n > 0) {
    pollfd pfd{fd, POLLIN, 0};
    if (poll(&pfd, 1, timeout_ms) <= 0) return false;
    const ssize_t got = read(fd, p, n);
    // Zero means the peer closed before all n bytes came, which counts as failure.
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

bool PeerRunsAs(int fd, uid_t user) {
  ucred cred{};
  socklen_t len = sizeof cred;
  // The kernel supplies these credentials, so the answer does not depend on anything the peer
  // sends.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred &&
         cred.uid == user;
}

std::string SocketDirectory(std::string& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && PrivateDirectory(runtime)) {
    const std::string dir = std::string(runtime) + "/veltrano";
    if (MakePrivateDirectory(dir)) return dir;
  }
  const std::string dir = "/tmp/veltrano-" + std::to_string(getuid());
  if (MakePrivateDirectory(dir)) return dir;
  error = "no private directory for the resident socket (" + dir +
          " is not the user's own with mode 0700)";
  return "";
}

ResidentSocket::~ResidentSocket() { Close(); }

bool ResidentSocket::Listen(const std::string& directory, std::string& error) {
  path_ = directory + "/resident-" + std::to_string(getpid()) + ".sock";
  sockaddr_un addr;
  if (!Address(path_, addr)) {
    error = "socket path too long: " + path_;
    return false;
  }
  // A file left at this path, say by an earlier process with the same pid, would make bind fail.
  unlink(path_.c_str());
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(fd_, 8) != 0) {
    // The message is built before Close, whose calls may change errno.
    error = "cannot listen on " + path_ + ": " + std::strerror(errno);
    Close();
    return false;
  }
  return true;
}

void ResidentSocket::AnswerOne(const char own_id[8], uint16_t own_number) {
  if (fd_ < 0) return;
  const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  Query q;
  if (PeerRunsAs(client, getuid()) && ReadAll(client, &q, sizeof q, kQueryTimeoutMs) &&
      std::memcmp(q.magic, kMagic, 4) == 0 && q.function == 0) {
    Answer a;
    std::memcpy(a.magic, kMagic, 4);
    const bool same = std::memcmp(q.id, own_id, 8) == 0;
    a.ax = same ? -1 : 0;
    // With own number 3, a matching id gets -1 and 3, another id gets 0 and 4; 65535 wraps to 0.
    a.cx = same ? own_number : static_cast<uint16_t>(own_number + 1);
    (void)!send(client, &a, sizeof a, MSG_NOSIGNAL);
  }
  close(client);
}

void ResidentSocket::Close() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
    // Removed only when a socket was open, so a repeated Close, as from the destructor, does
    // nothing.
    unlink(path_.c_str());
  }
}

int16_t AskResidentCopy(const std::string& path, const char id[8], uint16_t& number) {
  // Set first, so that each failure below reports 0.
  number = 0;
  sockaddr_un addr;
  if (path.empty() || !Address(path, addr)) return 0;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  int16_t result = 0;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      PeerRunsAs(fd, getuid())) {
    Query q;
    std::memcpy(q.magic, kMagic, 4);
    q.function = 0;
    std::memcpy(q.id, id, 8);
    Answer a;
    if (send(fd, &q, sizeof q, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof q) &&
        ReadAll(fd, &a, sizeof a, kReplyTimeoutMs) && std::memcmp(a.magic, kMagic, 4) == 0) {
      result = a.ax == -1 ? -1 : 0;
      number = a.cx;
    }
  }
  close(fd);
  return result;
}

}  // namespace term

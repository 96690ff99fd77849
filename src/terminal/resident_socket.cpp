// Unix-domain socket of the resident copy.
#include "terminal/resident_socket.h"

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace term {

namespace {

constexpr char kMagic[4] = {'V', 'L', 'T', '1'};
constexpr int kReplyTimeoutMs = 1000;  // a starting copy waits this long for the answer
constexpr int kQueryTimeoutMs = 1000;  // a connection's query must come within this
constexpr size_t kMostCallers = 16;    // connections waiting for their query at once

// Sub-functions: 0 finds a copy, 12h asks it to unload (as the multiplex interface has them);
// 80h asks for its status.
constexpr uint8_t kFind = 0x00;
constexpr uint8_t kRemove = 0x12;
constexpr uint8_t kStatus = 0x80;

// A query: magic, sub-function, the 8-byte id.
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

// The answer to a status query: the answer, then the copy's settings.
struct StatusAnswer {
  Answer answer;
  double latitude;
  double longitude;
  char key;
  char shift;
  int32_t pid;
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

namespace {

// The shared directory, or empty with shared_path set to the one that is someone else's.
std::string SharedSocketDirectory(const std::string& tmp, std::string& shared_path) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && PrivateDirectory(runtime)) {
    const std::string dir = std::string(runtime) + "/veltrano";
    if (MakePrivateDirectory(dir)) return dir;
  }
  shared_path = tmp + "/veltrano-" + std::to_string(getuid());
  return MakePrivateDirectory(shared_path) ? shared_path : "";
}

}  // namespace

std::string SocketDirectory(std::string& error) {
  std::string dir;
  const std::string shared = SharedSocketDirectory("/tmp", dir);
  if (shared.empty())
    error = "no private directory for the resident socket (" + dir + " is not the user's own with mode 0700)";
  return shared;
}

std::string SocketDirectory(std::string& error, bool& temporary, const std::string& tmp) {
  temporary = false;
  std::string dir;
  if (std::string shared = SharedSocketDirectory(tmp, dir); !shared.empty()) return shared;
  // Someone else's (a link, a file, or a directory others can enter): one of our own
  // instead, whose path goes to the shell with the socket's.
  std::string own = dir + "-XXXXXX";
  if (mkdtemp(own.data()) && PrivateDirectory(own)) {
    temporary = true;
    return own;
  }
  error = "no private directory for the resident socket (" + dir +
          " is not the user's own with mode 0700, and none could be made in " + tmp + ": " +
          std::strerror(errno) + ")";
  return "";
}

ResidentSocket::~ResidentSocket() { Close(); }

bool ResidentSocket::Listen(const std::string& directory, std::string& error, bool remove_directory) {
  path_ = directory + "/resident-" + std::to_string(getpid()) + ".sock";
  directory_ = remove_directory ? directory : "";
  sockaddr_un addr;
  if (!Address(path_, addr)) {
    error = "socket path too long: " + path_;
    return false;
  }
  unlink(path_.c_str());
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(fd_, 8) != 0) {
    error = "cannot listen on " + path_ + ": " + std::strerror(errno);
    Close();
    return false;
  }
  return true;
}

void ResidentSocket::SetStatus(const ResidentStatus& status) {
  status_ = status;
  status_.pid = static_cast<int32_t>(getpid());
}

void ResidentSocket::AddPollFds(std::vector<pollfd>& fds) const {
  if (fd_ < 0) return;
  fds.push_back({fd_, POLLIN, 0});
  for (const Caller& c : callers_) fds.push_back({c.fd, POLLIN, 0});
}

bool ResidentSocket::ServeCaller(Caller& c, const char own_id[8], uint16_t own_number,
                                 SocketRequest& request) {
  char buf[sizeof(Query)];
  for (;;) {
    const ssize_t got = read(c.fd, buf, sizeof buf - c.query.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN)
      return std::chrono::steady_clock::now() - c.since > std::chrono::milliseconds(kQueryTimeoutMs);
    if (got <= 0) return true;  // closed before its query came whole
    c.query.append(buf, static_cast<size_t>(got));
    if (c.query.size() < sizeof(Query)) continue;
    Query q;
    std::memcpy(&q, c.query.data(), sizeof q);
    if (std::memcmp(q.magic, kMagic, 4) != 0) return true;
    const bool same = std::memcmp(q.id, own_id, 8) == 0;
    StatusAnswer a{};
    std::memcpy(a.answer.magic, kMagic, 4);
    a.answer.ax = same ? -1 : 0;
    a.answer.cx = same ? own_number : static_cast<uint16_t>(own_number + 1);
    size_t size = 0;
    if (q.function == kFind) {
      request = SocketRequest::Find;
      size = sizeof a.answer;
    } else if (q.function == kStatus && same) {
      request = SocketRequest::Status;
      a.latitude = status_.latitude;
      a.longitude = status_.longitude;
      a.key = status_.key;
      a.shift = status_.shift;
      a.pid = status_.pid;
      size = sizeof a;
    } else if (q.function == kRemove && same) {
      request = SocketRequest::Remove;
      size = sizeof a.answer;
    }
    // The caller's socket takes an answer this small at once: never a wait.
    if (size > 0) (void)!send(c.fd, &a, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    return true;
  }
}

SocketRequest ResidentSocket::Serve(const char own_id[8], uint16_t own_number) {
  if (fd_ < 0) return SocketRequest::None;
  for (;;) {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) break;
    if (!PeerRunsAs(client, getuid())) {
      close(client);
      continue;
    }
    if (callers_.size() >= kMostCallers) {  // the one waiting longest makes room
      close(callers_.front().fd);
      callers_.erase(callers_.begin());
    }
    callers_.push_back({client, std::chrono::steady_clock::now(), {}});
  }
  SocketRequest result = SocketRequest::None;
  for (size_t i = 0; i < callers_.size();) {
    SocketRequest request = SocketRequest::None;
    if (ServeCaller(callers_[i], own_id, own_number, request)) {
      close(callers_[i].fd);
      callers_.erase(callers_.begin() + static_cast<long>(i));
      if (request != SocketRequest::None && result != SocketRequest::Remove) result = request;
    } else {
      ++i;
    }
  }
  return result;
}

void ResidentSocket::Close() {
  for (const Caller& c : callers_) close(c.fd);
  callers_.clear();
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
    unlink(path_.c_str());
    if (!directory_.empty()) rmdir(directory_.c_str());
  }
}

namespace {

// Sends a query to the copy at path and reads an answer of `size` bytes into `answer`.
bool Ask(const std::string& path, const char id[8], uint8_t function, void* answer, size_t size) {
  sockaddr_un addr;
  if (path.empty() || !Address(path, addr)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && PeerRunsAs(fd, getuid())) {
    Query q;
    std::memcpy(q.magic, kMagic, 4);
    q.function = function;
    std::memcpy(q.id, id, 8);
    answered = send(fd, &q, sizeof q, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof q) &&
               ReadAll(fd, answer, size, kReplyTimeoutMs) &&
               std::memcmp(static_cast<const Answer*>(answer)->magic, kMagic, 4) == 0;
  }
  close(fd);
  return answered;
}

}  // namespace

int16_t AskResidentCopy(const std::string& path, const char id[8], uint16_t& number) {
  number = 0;
  Answer a;
  if (!Ask(path, id, kFind, &a, sizeof a)) return 0;
  number = a.cx;
  return a.ax == -1 ? -1 : 0;
}

bool AskResidentStatus(const std::string& path, const char id[8], ResidentStatus& status) {
  StatusAnswer a;
  if (!Ask(path, id, kStatus, &a, sizeof a) || a.answer.ax != -1) return false;
  status = ResidentStatus{a.latitude, a.longitude, a.key, a.shift, a.pid};
  return true;
}

bool AskResidentRemove(const std::string& path, const char id[8]) {
  Answer a;
  return Ask(path, id, kRemove, &a, sizeof a) && a.ax == -1;
}

std::vector<std::string> ResidentSocketPaths(const std::string& directory) {
  std::vector<std::string> paths;
  DIR* dir = directory.empty() ? nullptr : opendir(directory.c_str());
  if (!dir) return paths;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.starts_with("resident-") && name.ends_with(".sock")) paths.push_back(directory + "/" + name);
  }
  closedir(dir);
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace term

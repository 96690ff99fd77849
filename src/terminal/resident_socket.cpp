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
constexpr int kQueryTimeoutMs = 100;   // the resident copy waits this long for a query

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
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// Makes (or accepts an existing) private directory.
bool MakePrivateDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return PrivateDirectory(path);
}

bool Address(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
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

SocketRequest ResidentSocket::AnswerOne(const char own_id[8], uint16_t own_number) {
  if (fd_ < 0) return SocketRequest::None;
  const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return SocketRequest::None;
  SocketRequest request = SocketRequest::None;
  Query q;
  if (PeerRunsAs(client, getuid()) && ReadAll(client, &q, sizeof q, kQueryTimeoutMs) &&
      std::memcmp(q.magic, kMagic, 4) == 0) {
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
    if (size > 0) (void)!send(client, &a, size, MSG_NOSIGNAL);
  }
  close(client);
  return request;
}

void ResidentSocket::Close() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
    unlink(path_.c_str());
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

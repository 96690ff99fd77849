// The resident-copy protocol on Linux: the resident copy answers on a Unix-domain socket in
// a directory only the user can enter; a copy started in its shell asks there.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace term {

// The environment variable that carries the resident copy's socket to its shell.
inline constexpr const char* kSocketVariable = "VELTRANO_SOCKET";

// The user's private directory for sockets: $XDG_RUNTIME_DIR/veltrano when that is a
// directory of the user's that only the user can enter, else <tmp>/veltrano-<uid>, made
// with mode 0700 (an existing one must be the user's own, mode 0700, not a link). When
// that one is someone else's, a new private directory <tmp>/veltrano-<uid>-XXXXXX is made
// (mkdtemp) and temporary is set: the caller removes it when done. Empty, with the
// reason, when there is none to be had.
std::string SocketDirectory(std::string& error, bool& temporary, const std::string& tmp = "/tmp");
// The same directory where the copies that share it are found: no private one is made.
std::string SocketDirectory(std::string& error);

// What the resident copy tells --status.
struct ResidentStatus {
  double latitude = 0;   // north positive
  double longitude = 0;  // WEST positive
  char key = 0;          // the pop-up key's letter or digit
  char shift = 0;        // 'L', 'R' or 'N'
  int32_t pid = 0;       // the resident copy's process
};

// What a caller asked the resident copy.
enum class SocketRequest { None, Find, Status, Remove };

class ResidentSocket {
 public:
  ResidentSocket() = default;
  ~ResidentSocket();
  ResidentSocket(const ResidentSocket&) = delete;
  ResidentSocket& operator=(const ResidentSocket&) = delete;

  // Listens on a new socket in the directory; remove_directory: Close removes the
  // directory too.
  bool Listen(const std::string& directory, std::string& error, bool remove_directory = false);
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // What this copy tells a status query (its pid is filled in here).
  void SetStatus(const ResidentStatus& status);
  // Appends what to wait on for reading: the listening socket and the connections whose
  // query is still to come. Nothing once closed.
  void AddPollFds(std::vector<pollfd>& fds) const;
  // Serves without waiting: takes the new connections, and answers each whose query has
  // come whole and whose sender runs as this user: -1 and this copy's number when the id
  // asked for is this copy's id, else 0 and the next number; a status query for this
  // copy's id gets the status too. A remove query for this copy's id is answered -1 and
  // returned as Remove: the caller then removes the copy. A connection that sent anything
  // else, closed, waited too long or is one too many is dropped unanswered.
  SocketRequest Serve(const char own_id[8], uint16_t own_number);
  // Stops answering: the socket is closed and removed.
  void Close();

 private:
  struct Caller {
    int fd;
    std::chrono::steady_clock::time_point since;
    std::string query;  // what came of it so far
  };

  // Reads what a caller sent; true when it is finished with (answered or dropped), with
  // what it asked.
  bool ServeCaller(Caller& c, const char own_id[8], uint16_t own_number, SocketRequest& request);

  int fd_ = -1;
  std::string path_;
  std::string directory_;  // removed with the socket, when set
  std::vector<Caller> callers_;
  ResidentStatus status_;
};

// Whether any of the descriptors from the first on (those AddPollFds appended) has
// something to serve.
inline bool SocketReady(const std::vector<pollfd>& fds, size_t first) {
  for (size_t i = first; i < fds.size(); ++i)
    if (fds[i].revents) return true;
  return false;
}

// Whether the process at the other end of a connected Unix-domain socket runs as the user.
bool PeerRunsAs(int fd, uid_t user);

// Asks the copy listening at path (empty: none) for the id: -1 with its number when it has
// that id, 0 with the number for a new copy otherwise (0 when nothing answers). A copy not
// running as this user is not believed.
int16_t AskResidentCopy(const std::string& path, const char id[8], uint16_t& number);

// Asks the copy at path for its status; false when it does not answer as a copy with the id.
bool AskResidentStatus(const std::string& path, const char id[8], ResidentStatus& status);

// Asks the copy at path to remove itself, as F10 in its pop-up does; false when it does not
// answer as a copy with the id.
bool AskResidentRemove(const std::string& path, const char id[8]);

// The sockets of resident copies in the user's socket directory, oldest name first.
std::vector<std::string> ResidentSocketPaths(const std::string& directory);

}  // namespace term

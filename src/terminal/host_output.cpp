#include "terminal/host_output.h"

#include <poll.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>

namespace term {

bool WriteAll(int fd, std::string_view first, std::string_view second,
              const std::chrono::steady_clock::time_point* deadline) {
  while (!first.empty() || !second.empty()) {
    iovec pieces[2];
    int count = 0;
    for (std::string_view piece : {first, second})
      if (!piece.empty()) pieces[count++] = {const_cast<char*>(piece.data()), piece.size()};
    const ssize_t n = writev(fd, pieces, count);
    if (n > 0) {
      const size_t from_first = std::min(first.size(), static_cast<size_t>(n));
      first.remove_prefix(from_first);
      second.remove_prefix(static_cast<size_t>(n) - from_first);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (deadline && std::chrono::steady_clock::now() >= *deadline) return false;
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return false;
    }
  }
  return true;
}

bool WriteAll(int fd, const char* data, size_t length,
              const std::chrono::steady_clock::time_point* deadline) {
  return WriteAll(fd, std::string_view(data, length), std::string_view(), deadline);
}

void WriteAll(int fd, std::string_view s) { WriteAll(fd, s.data(), s.size()); }

}  // namespace term

#include <poll.h>
#include <unistd.h>

#include <chrono>

#include "e2e/x_server.h"

namespace e2e {
namespace {

// The display number Xvfb writes on its -displayfd pipe, or empty.
std::string ReadDisplay(int fd) {
  std::string number;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return "";
}

}  // namespace

XServer::XServer() {
  error_ = MissingPrograms({{"Xvfb", "xvfb"}});
  if (!error_.empty()) return;
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  xvfb_ = std::make_unique<Child>(
      std::vector<std::string>{FindProgram("Xvfb"), "-displayfd", std::to_string(fds[1]), "-screen",
                               "0", "800x600x24", "-nolisten", "tcp", "-noreset"},
      TestEnvironment(dir_.Path(), {}), dir_.File("xvfb.log"), fds[1]);
  close(fds[1]);
  const std::string number = ReadDisplay(fds[0]);
  close(fds[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start: " + ReadFile(dir_.File("xvfb.log"));
    return;
  }
  display_ = ":" + number;
}

}  // namespace e2e

// The user's terminal given back on the way out.
#include "terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Regression, once a fault (a full non-blocking terminal lost the leaving bytes): the
// program in the shell left the alternate screen on, the terminal's buffer is full when
// Veltrano leaves, and its reader only comes back afterwards.
TEST(RestoreTerminal, WaitsForAFullNonBlockingTerminal) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ASSERT_TRUE(term::EnterRawMode(slave));
  fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
  const std::string leaving = "\x1b[?1049l\x1b[?25h";
  term::SetLeavingBytes(leaving);
  const std::string fill(4096, 'x');
  size_t filled = 0;
  // Full: no room comes back once the kernel has moved what it could towards the reader.
  for (pollfd p{slave, POLLOUT, 0};;) {
    const ssize_t n = write(slave, fill.data(), fill.size());
    if (n > 0) filled += static_cast<size_t>(n);
    else if (poll(&p, 1, 100) == 0) break;
  }
  ASSERT_GT(filled, 0u);

  std::promise<void> leaving_now;
  std::future<std::string> seen = std::async(std::launch::async, [&, started = leaving_now.get_future()]() mutable {
    started.wait();
    std::string got;
    char buf[8192];
    // Reads all that is due, or until the terminal has been quiet for a second.
    for (pollfd p{master, POLLIN, 0}; got.size() < filled + leaving.size() && poll(&p, 1, 1000) > 0;) {
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  });
  leaving_now.set_value();
  term::RestoreTerminal();
  const std::string got = seen.get();
  EXPECT_EQ(got.size(), filled + leaving.size());
  EXPECT_EQ(got.substr(got.size() - std::min(got.size(), leaving.size())), leaving);
  close(slave);
  close(master);
}

}  // namespace

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "station/rotctld.h"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollEvery = std::chrono::milliseconds(50);

// rotctld on the PATH, or empty.
std::string FindRotctld() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/rotctld";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

}  // namespace

uint16_t UnusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  uint16_t port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

DummyRotator::~DummyRotator() { Stop(); }

void DummyRotator::Stop() {
  if (pid_ < 0) return;
  kill(pid_, SIGTERM);
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

station::RotatorSettings DummyRotator::Settings() const {
  station::RotatorSettings settings;
  settings.address = station::RotatorAddress{"127.0.0.1", port_};
  settings.timeout = std::chrono::milliseconds(2000);
  return settings;
}

::testing::AssertionResult DummyRotator::Start(const std::string& config) {
  const std::string rotctld = FindRotctld();
  if (rotctld.empty())
    return ::testing::AssertionFailure()
           << "rotctld not found on the PATH: install libhamlib-utils (scripts/install-deps)";
  // The port may be taken between the look and the daemon's bind: then try another.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = UnusedPort();
    std::vector<std::string> args = {
        rotctld, "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
    if (!config.empty()) args.push_back("--set-conf=" + config);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
      pid_ = -1;
      return ::testing::AssertionFailure() << "cannot start " << rotctld << ": " << strerror(errno);
    }
    if (pid_ == 0) {
      // The daemon goes with the test process, also when a test aborts.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execv(rotctld.c_str(), argv.data());
      _exit(127);
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (Clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      station::RotatorConnection probe(Settings());
      std::string error;
      if (probe.Open(error)) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(kPollEvery);
    }
    Stop();
  }
  return ::testing::AssertionFailure()
         << "rotctld -m 1 did not take connections on a loopback port";
}

::testing::AssertionResult DummyRotator::SettlesAt(double azimuth) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
  station::RotatorConnection rotator(Settings());
  std::string error;
  if (!rotator.Open(error)) return ::testing::AssertionFailure() << error;
  double now = 0;
  double elevation = 0;
  int readsThere = 0;  // two in a row: it stopped there rather than passing by
  double last = NAN;
  Clock::time_point stillSince = Clock::now();
  while (Clock::now() < deadline) {
    if (!rotator.ReadPosition(now, elevation, error)) return ::testing::AssertionFailure() << error;
    readsThere = std::fabs(now - azimuth) < 0.05 ? readsThere + 1 : 0;
    if (readsThere == 2) return ::testing::AssertionSuccess();
    if (now != last) {
      last = now;
      stillSince = Clock::now();
    } else if (Clock::now() - stillSince > std::chrono::seconds(3)) {
      break;  // a turning dummy reads differently every few polls
    }
    std::this_thread::sleep_for(kPollEvery);
  }
  return ::testing::AssertionFailure() << "the rotator stays at " << now << ", not " << azimuth;
}

}  // namespace testing_support

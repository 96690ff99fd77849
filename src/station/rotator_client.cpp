#include "station/rotator_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace station {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxAnswerBytes = 64 * 1024;  // dump_caps is a few kilobytes
constexpr double kLowestAzimuth = -360;
constexpr double kHighestAzimuth = 720;

// The daemon's error codes and what they mean.
struct ReplyCode {
  int code;
  const char* meaning;
};
constexpr ReplyCode kReplyCodes[] = {
    {-1, "invalid parameter"}, {-2, "invalid configuration"},
    {-3, "out of memory"},     {-4, "not implemented"},
    {-5, "timeout"},           {-6, "I/O error"},
    {-7, "internal error"},    {-8, "protocol error"},
    {-9, "command rejected"},  {-10, "argument truncated"},
    {-11, "not available"},    {-12, "target not available"},
    {-13, "bus error"},        {-14, "bus busy"},
    {-15, "invalid argument"}, {-17, "argument out of domain"},
};

const char* CodeMeaning(int code) {
  for (const ReplyCode& r : kReplyCodes)
    if (r.code == code) return r.meaning;
  return "unknown error";
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A whole decimal number, nothing before or after it.
template <typename Number>
bool ReadWhole(std::string_view text, Number& value) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The number after "label" in one of the lines, as "Label: 12.5".
bool FindValue(const std::vector<std::string>& lines, std::string_view label, double& value) {
  for (const std::string& line : lines) {
    std::string_view l(line);
    if (l.substr(0, label.size()) == label && ReadWhole(l.substr(label.size()), value)) return true;
  }
  return false;
}

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

bool ParseRotatorAddress(std::string_view text, RotatorAddress& address, std::string& error) {
  std::string_view host;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos || text.substr(close + 1, 1) != ":") {
      error = "expected [IPV6-ADDRESS]:PORT, e.g. [::1]:4533";
      return false;
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
      error = "expected HOST:PORT, e.g. localhost:4533";
      return false;
    }
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find(':') != std::string_view::npos) {
      error = "an IPv6 address goes in brackets, e.g. [::1]:4533";
      return false;
    }
  }
  if (host.empty()) {
    error = "the host is missing, e.g. localhost:4533";
    return false;
  }
  unsigned number = 0;
  if (port.empty() || port.front() == '+' || !ReadWhole(port, number) || number == 0 ||
      number > 65535) {
    error = "the port must be a number from 1 to 65535, e.g. localhost:4533";
    return false;
  }
  address.host = std::string(host);
  address.port = static_cast<uint16_t>(number);
  return true;
}

std::string AddressText(const RotatorAddress& address) {
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

bool ParseAzimuthRange(std::string_view text, AzimuthRange& range, std::string& error) {
  // The separator is the first colon after the first character (which may be a sign).
  const size_t colon = text.find(':', 1);
  double low = 0;
  double high = 0;
  if (colon == std::string_view::npos || !ReadWhole(text.substr(0, colon), low) ||
      !ReadWhole(text.substr(colon + 1), high)) {
    error = "expected MIN:MAX in degrees, e.g. -180:180 or 0:450";
    return false;
  }
  if (!(low < high) || low < kLowestAzimuth || high > kHighestAzimuth) {
    error = "MIN must be below MAX, both within -360 to 720 degrees";
    return false;
  }
  range = AzimuthRange{low, high};
  return true;
}

std::optional<int> AzimuthInRange(int heading, const AzimuthRange& range) {
  for (int azimuth : {heading, heading - 360, heading + 360})
    if (azimuth >= range.min && azimuth <= range.max) return azimuth;
  return std::nullopt;
}

RotatorConnection::RotatorConnection(RotatorSettings settings) : settings_(std::move(settings)) {}

RotatorConnection::~RotatorConnection() {
  if (fd_ >= 0) close(fd_);
}

std::string RotatorConnection::Failure(std::string_view what) const {
  return "rotator " + AddressText(settings_.address) + ": " + std::string(what);
}

bool RotatorConnection::Open(std::string& error) {
  const Clock::time_point deadline = Clock::now() + settings_.timeout;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(settings_.address.port);
  if (int rc = getaddrinfo(settings_.address.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    error = Failure(std::string("cannot find the host: ") + gai_strerror(rc));
    return false;
  }
  std::string why = "no address to connect to";
  for (addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      why = std::strerror(errno);
      continue;
    }
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int ready;
      do {
        ready = poll(&p, 1, RemainingMs(deadline));
      } while (ready < 0 && errno == EINTR);
      int soerr = 0;
      socklen_t len = sizeof soerr;
      if (ready == 0) {
        soerr = ETIMEDOUT;
      } else if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len) != 0) {
        soerr = errno;
      }
      rc = soerr == 0 ? 0 : -1;
      errno = soerr;
    }
    if (rc == 0) {
      fd_ = fd;
    } else {
      why = errno == ETIMEDOUT
                ? "no connection within " + std::to_string(settings_.timeout.count()) + " ms"
                : std::string(std::strerror(errno));
      close(fd);
    }
  }
  freeaddrinfo(found);
  if (fd_ < 0) {
    error = Failure("cannot connect (" + why + "); is rotctld running and listening there?");
    return false;
  }
  return true;
}

bool RotatorConnection::SendAll(std::string_view bytes, Clock::time_point deadline,
                                std::string& error) {
  while (!bytes.empty()) {
    ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      const int ready = poll(&p, 1, RemainingMs(deadline));
      if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
      error = Failure("cannot send within " + std::to_string(settings_.timeout.count()) + " ms");
      return false;
    }
    error = Failure(std::string("cannot send: ") + std::strerror(errno));
    return false;
  }
  return true;
}

bool RotatorConnection::ReadLine(std::string& line, Clock::time_point deadline,
                                 std::string& error) {
  for (;;) {
    const size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      line.assign(pending_, 0, newline);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      pending_.erase(0, newline + 1);
      return true;
    }
    if (pending_.size() > kMaxAnswerBytes) {
      error =
          Failure("answers with a line longer than " + std::to_string(kMaxAnswerBytes) + " bytes");
      return false;
    }
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      error = Failure("no answer within " + std::to_string(settings_.timeout.count()) + " ms");
      return false;
    }
    char buffer[4096];
    const ssize_t n = ready < 0 ? -1 : recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      pending_.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      error = Failure("closed the connection before answering");
      return false;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      error = Failure(std::string("cannot read the answer: ") + std::strerror(errno));
      return false;
    }
  }
}

bool RotatorConnection::Command(std::string_view command, std::vector<std::string>& lines,
                                std::string& error) {
  lines.clear();
  if (fd_ < 0) {
    error = Failure("not connected");
    return false;
  }
  const Clock::time_point deadline = Clock::now() + settings_.timeout;
  const std::string shown = "'" + std::string(command) + "'";
  bool ok = SendAll("+" + std::string(command) + "\n", deadline, error);
  size_t total = 0;
  std::string line;
  while (ok && (ok = ReadLine(line, deadline, error))) {
    total += line.size() + 1;
    if (line.rfind("RPRT ", 0) == 0) {
      int code = 0;
      if (!ReadWhole(std::string_view(line).substr(5), code)) {
        error = Failure("answers " + shown + " with '" + line + "'");
        ok = false;
      } else if (code != 0) {
        error = Failure("refuses " + shown + ": " + CodeMeaning(code) + " (RPRT " +
                        std::to_string(code) + ")");
        return false;  // a whole answer: the connection stays usable
      }
      break;
    }
    if (total > kMaxAnswerBytes) {
      error = Failure("answers " + shown + " with more than " + std::to_string(kMaxAnswerBytes) +
                      " bytes");
      ok = false;
      break;
    }
    lines.push_back(line);
  }
  if (!ok) {
    // What is left of an unfinished answer would be read as the next one's.
    close(fd_);
    fd_ = -1;
    pending_.clear();
    if (error.find(shown) == std::string::npos) error += " (to " + shown + ")";
  }
  return ok;
}

bool RotatorConnection::ReadRange(AzimuthRange& range, std::string& error) {
  std::vector<std::string> lines;
  // The state holds the limits the daemon was configured with; the capabilities hold the
  // model's own, for daemons that do not tell their state.
  if (Command("\\dump_state", lines, error) && FindValue(lines, "Minimum Azimuth:", range.min) &&
      FindValue(lines, "Maximum Azimuth:", range.max))
    return true;
  if (fd_ < 0) return false;
  if (Command("\\dump_caps", lines, error) && FindValue(lines, "Min Azimuth:", range.min) &&
      FindValue(lines, "Max Azimuth:", range.max))
    return true;
  if (fd_ >= 0)
    error = Failure("tells no azimuth range in '\\dump_state' or '\\dump_caps'; set rotator-range");
  return false;
}

bool RotatorConnection::ReadPosition(double& azimuth, double& elevation, std::string& error) {
  std::vector<std::string> lines;
  if (!Command("p", lines, error)) return false;
  if (FindValue(lines, "Azimuth:", azimuth) && FindValue(lines, "Elevation:", elevation))
    return true;
  error = Failure("answers 'p' without an azimuth and an elevation");
  return false;
}

bool RotatorConnection::SetAzimuth(int azimuth, std::string& error) {
  std::vector<std::string> lines;
  return Command("P " + std::to_string(azimuth) + " 0", lines, error);
}

TurnResult TurnRotator(const RotatorSettings& settings, int heading) {
  TurnResult result;
  RotatorConnection rotator(settings);
  if (!rotator.Open(result.message)) return result;
  AzimuthRange range;
  if (settings.range) {
    range = *settings.range;
  } else if (!rotator.ReadRange(range, result.message)) {
    return result;
  }
  const std::optional<int> azimuth = AzimuthInRange(heading, range);
  const std::string where = "rotator " + AddressText(settings.address);
  if (!azimuth) {
    result.message = where + ": the heading " + std::to_string(heading) +
                     " lies outside its range " + Degrees(range.min) + " to " + Degrees(range.max);
    return result;
  }
  if (!rotator.SetAzimuth(*azimuth, result.message)) return result;
  result.ok = true;
  result.sent = *azimuth;
  result.message = where + ": turning to " + std::to_string(heading) + " degrees";
  if (*azimuth != heading) result.message += " (sent as " + std::to_string(*azimuth) + ")";
  return result;
}

}  // namespace station

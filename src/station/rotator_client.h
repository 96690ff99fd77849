// A client of the rotator daemon's text protocol on TCP (rotctld): turn the antenna, read
// its position and learn its azimuth range. Every call is bounded by a short timeout and
// every failure comes back as a message naming the daemon and what went wrong.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

// Where the daemon listens: "HOST:PORT", or "[IPV6]:PORT".
struct RotatorAddress {
  std::string host;
  uint16_t port = 0;
};

// Parses "HOST:PORT"; on failure false with the reason (without the text) in error.
bool ParseRotatorAddress(std::string_view text, RotatorAddress& address, std::string& error);
// "HOST:PORT" again, with brackets around an IPv6 host.
std::string AddressText(const RotatorAddress& address);

// The azimuths a rotator can be sent, in degrees (e.g. 0..360, -180..180, 0..450).
struct AzimuthRange {
  double min = 0;
  double max = 360;
};

// Parses "MIN:MAX" (MIN < MAX, each within -360..720); on failure false with the reason.
bool ParseAzimuthRange(std::string_view text, AzimuthRange& range, std::string& error);

// The azimuth that points a rotator of this range at a heading of 0..360 degrees: the
// heading itself, or one turn less or more; none when no turn of it lies in the range.
std::optional<int> AzimuthInRange(int heading, const AzimuthRange& range);

struct RotatorSettings {
  RotatorAddress address;
  std::optional<AzimuthRange> range;        // none: asked of the daemon
  std::chrono::milliseconds timeout{1500};  // for connecting, and for each answer
};

// One connection to the daemon. Commands are sent with the extended-answer prefix "+",
// so that every answer ends with its "RPRT <code>" line.
class RotatorConnection {
 public:
  explicit RotatorConnection(RotatorSettings settings);
  ~RotatorConnection();
  RotatorConnection(const RotatorConnection&) = delete;
  RotatorConnection& operator=(const RotatorConnection&) = delete;

  // Connects; false with error set when the daemon cannot be reached in time.
  bool Open(std::string& error);
  // Sends one command and collects the answer's lines up to and without "RPRT 0"; false
  // with error set on a timeout, a closed connection or an error code.
  bool Command(std::string_view command, std::vector<std::string>& lines, std::string& error);

  // The range the daemon is configured with (its state, else its model's capabilities).
  bool ReadRange(AzimuthRange& range, std::string& error);
  // The current azimuth and elevation in degrees.
  bool ReadPosition(double& azimuth, double& elevation, std::string& error);
  // Starts a turn to the azimuth at elevation 0; the daemon answers before it arrives.
  bool SetAzimuth(int azimuth, std::string& error);

 private:
  // "rotator HOST:PORT: " + what.
  std::string Failure(std::string_view what) const;
  bool SendAll(std::string_view bytes, std::chrono::steady_clock::time_point deadline,
               std::string& error);
  bool ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline,
                std::string& error);

  RotatorSettings settings_;
  int fd_ = -1;
  std::string pending_;  // received bytes not yet taken as lines
};

struct TurnResult {
  bool ok = false;
  int sent = 0;         // the azimuth sent, in the rotator's range
  std::string message;  // what happened, for the user
};

// Turns the rotator to a heading of 0..360 degrees, in its own range (configured, else
// asked of the daemon, else 0..360).
TurnResult TurnRotator(const RotatorSettings& settings, int heading);

}  // namespace station

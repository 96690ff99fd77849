// A dummy rotator daemon (rotctld -m 1) on a free loopback port, started by Start and
// stopped when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

#include "station/rotator_client.h"

namespace testing_support {

class DummyRotator {
 public:
  DummyRotator() = default;
  ~DummyRotator();
  DummyRotator(const DummyRotator&) = delete;
  DummyRotator& operator=(const DummyRotator&) = delete;

  // Starts the daemon, with configuration parameters such as "min_az=-180,max_az=180",
  // and waits until it takes connections.
  ::testing::AssertionResult Start(const std::string& config = "");

  uint16_t Port() const { return port_; }
  // Settings that reach the daemon, with a short timeout.
  station::RotatorSettings Settings() const;

  // Polls the position until the azimuth is reached; the dummy turns at a few degrees a
  // second, so a long turn takes most of a minute.
  ::testing::AssertionResult SettlesAt(double azimuth);

 private:
  void Stop();

  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

// A loopback port that nothing listens on (it was free a moment ago).
uint16_t UnusedPort();

}  // namespace testing_support

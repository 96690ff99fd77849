#include "station/rotator_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "station/rotctld.h"

namespace {

using station::AzimuthRange;
using station::RotatorAddress;
using ::testing::HasSubstr;
using testing_support::DummyRotator;

TEST(RotatorAddressTest, TakesHostAndPort) {
  struct Case {
    const char* text;
    const char* host;
    uint16_t port;
  };
  for (const Case& c : {Case{"localhost:4533", "localhost", 4533},
                        Case{"10.0.0.7:1", "10.0.0.7", 1}, Case{"[::1]:65535", "::1", 65535}}) {
    SCOPED_TRACE(c.text);
    RotatorAddress address;
    std::string error;
    ASSERT_TRUE(station::ParseRotatorAddress(c.text, address, error)) << error;
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.port, c.port);
    EXPECT_EQ(station::AddressText(address), c.text);
  }
}

TEST(RotatorAddressTest, RefusesWhatIsNotHostAndPort) {
  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case& c :
       {Case{"localhost", "expected HOST:PORT"}, Case{":4533", "host is missing"},
        Case{"localhost:", "port must be"}, Case{"localhost:0", "port must be"},
        Case{"localhost:65536", "port must be"}, Case{"localhost:45x", "port must be"},
        Case{"localhost:+45", "port must be"}, Case{"::1:4533", "in brackets"},
        Case{"[::1]4533", "expected [IPV6-ADDRESS]:PORT"}}) {
    SCOPED_TRACE(c.text);
    RotatorAddress address;
    std::string error;
    EXPECT_FALSE(station::ParseRotatorAddress(c.text, address, error));
    EXPECT_THAT(error, HasSubstr(c.why));
  }
}

TEST(AzimuthRangeTest, ParsesMinAndMax) {
  struct Case {
    const char* text;
    bool ok;
    double min, max;
  };
  for (const Case& c : {Case{"-180:180", true, -180, 180}, Case{"0:450", true, 0, 450},
                        Case{"-90.5:270", true, -90.5, 270}, Case{"180:-180", false, 0, 0},
                        Case{"0:0", false, 0, 0}, Case{"0", false, 0, 0}, Case{"a:b", false, 0, 0},
                        Case{"0:360x", false, 0, 0}, Case{"-400:0", false, 0, 0},
                        Case{"0:800", false, 0, 0}, Case{"", false, 0, 0}}) {
    SCOPED_TRACE(c.text);
    AzimuthRange range;
    std::string error;
    ASSERT_EQ(station::ParseAzimuthRange(c.text, range, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(range.min, c.min);
      EXPECT_EQ(range.max, c.max);
    } else {
      EXPECT_THAT(error, HasSubstr("MIN"));
    }
  }
}

TEST(AzimuthRangeTest, PutsTheHeadingInTheRotatorsRange) {
  struct Case {
    int heading;
    AzimuthRange range;
    std::optional<int> azimuth;
  };
  for (const Case& c :
       {Case{320, {0, 360}, 320}, Case{320, {-180, 180}, -40}, Case{180, {-180, 180}, 180},
        Case{181, {-180, 180}, -179}, Case{360, {-180, 180}, 0}, Case{0, {-180, 180}, 0},
        Case{30, {0, 450}, 30}, Case{320, {-180, 450}, 320}, Case{10, {90, 450}, 370},
        Case{300, {0, 270}, std::nullopt}}) {
    SCOPED_TRACE(std::to_string(c.heading) + " in " + std::to_string(c.range.min) + ".." +
                 std::to_string(c.range.max));
    EXPECT_EQ(station::AzimuthInRange(c.heading, c.range), c.azimuth);
  }
}

TEST(RotatorClientTest, TurnsTheDummyRotator) {
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start());
  const station::TurnResult turn = station::TurnRotator(rotator.Settings(), 25);
  ASSERT_TRUE(turn.ok) << turn.message;
  EXPECT_EQ(turn.sent, 25);
  EXPECT_THAT(turn.message, HasSubstr("turning to 25 degrees"));
  EXPECT_TRUE(rotator.SettlesAt(25));
}

TEST(RotatorClientTest, LearnsASouthStopRangeFromTheDaemon) {
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start("min_az=-180,max_az=180"));
  station::RotatorConnection connection(rotator.Settings());
  std::string error;
  ASSERT_TRUE(connection.Open(error)) << error;
  AzimuthRange range;
  ASSERT_TRUE(connection.ReadRange(range, error)) << error;
  EXPECT_EQ(range.min, -180);
  EXPECT_EQ(range.max, 180);

  const station::TurnResult turn = station::TurnRotator(rotator.Settings(), 320);
  ASSERT_TRUE(turn.ok) << turn.message;
  EXPECT_EQ(turn.sent, -40);
  EXPECT_THAT(turn.message, HasSubstr("(sent as -40)"));
  EXPECT_TRUE(rotator.SettlesAt(-40));
}

TEST(RotatorClientTest, ReportsARefusedTurnAndStaysUsable) {
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start("min_az=-180,max_az=180"));
  station::RotatorSettings settings = rotator.Settings();
  settings.range = AzimuthRange{0, 360};  // a configured range wins over the daemon's
  const station::TurnResult turn = station::TurnRotator(settings, 320);
  EXPECT_FALSE(turn.ok);
  EXPECT_THAT(turn.message, HasSubstr("rotator 127.0.0.1:" + std::to_string(rotator.Port())));
  EXPECT_THAT(turn.message, HasSubstr("refuses 'P 320 0': invalid parameter (RPRT -1)"));

  station::RotatorConnection connection(settings);
  std::string error;
  ASSERT_TRUE(connection.Open(error)) << error;
  EXPECT_FALSE(connection.SetAzimuth(320, error));
  double azimuth = -1;
  double elevation = -1;
  EXPECT_TRUE(connection.ReadPosition(azimuth, elevation, error)) << error;
}

TEST(RotatorClientTest, SendsNothingForAHeadingOutsideTheRange) {
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start());
  station::RotatorSettings settings = rotator.Settings();
  settings.range = AzimuthRange{0, 270};
  const station::TurnResult turn = station::TurnRotator(settings, 300);
  EXPECT_FALSE(turn.ok);
  EXPECT_THAT(turn.message, HasSubstr("the heading 300 lies outside its range 0 to 270"));
  EXPECT_TRUE(rotator.SettlesAt(0));
}

TEST(RotatorClientTest, ReportsAnUnreachableDaemon) {
  station::RotatorSettings settings;
  settings.address = RotatorAddress{"127.0.0.1", testing_support::UnusedPort()};
  const station::TurnResult turn = station::TurnRotator(settings, 140);
  EXPECT_FALSE(turn.ok);
  EXPECT_THAT(turn.message, HasSubstr("rotator 127.0.0.1:" + std::to_string(settings.address.port) +
                                      ": cannot connect (Connection refused)"));
  EXPECT_THAT(turn.message, HasSubstr("is rotctld running"));
}

// A daemon that takes one connection, reads a line, answers with a canned text and closes;
// with no answer it never accepts (the kernel still completes the connection).
class FakeDaemon {
 public:
  explicit FakeDaemon(std::optional<std::string> answer) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 1);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (!answer) return;
    server_ = std::thread([this, text = *answer] {
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      char c = 0;
      while (recv(fd, &c, 1, 0) == 1 && c != '\n') {
      }
      send(fd, text.data(), text.size(), MSG_NOSIGNAL);
      close(fd);
    });
  }
  ~FakeDaemon() {
    if (server_.joinable()) server_.join();
    close(listener_);
  }
  station::RotatorSettings Settings() const {
    station::RotatorSettings settings;
    settings.address = RotatorAddress{"127.0.0.1", port_};
    settings.timeout = std::chrono::milliseconds(200);
    return settings;
  }

 private:
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread server_;
};

TEST(RotatorClientTest, ReportsABrokenAnswer) {
  struct Case {
    std::optional<std::string> answer;
    const char* error;
  };
  for (const Case& c :
       {Case{std::nullopt, "no answer within 200 ms (to 'p')"},
        Case{"", "closed the connection before answering (to 'p')"},
        Case{"get_pos:\nAzimuth: 1", "closed the connection before answering (to 'p')"},
        Case{"get_pos:\nRPRT zero\n", "answers 'p' with 'RPRT zero'"},
        Case{"get_pos:\nRPRT -6\n", "refuses 'p': I/O error (RPRT -6)"},
        Case{"get_pos:\nRPRT 0\n", "answers 'p' without an azimuth and an elevation"}}) {
    SCOPED_TRACE(c.answer.value_or("(none)"));
    FakeDaemon daemon(c.answer);
    station::RotatorConnection connection(daemon.Settings());
    std::string error;
    ASSERT_TRUE(connection.Open(error)) << error;
    double azimuth = 0;
    double elevation = 0;
    EXPECT_FALSE(connection.ReadPosition(azimuth, elevation, error));
    EXPECT_THAT(error, HasSubstr("rotator 127.0.0.1:"));
    EXPECT_THAT(error, HasSubstr(c.error));
  }
}

}  // namespace

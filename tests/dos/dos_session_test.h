// A test of the real VELTRANO.EXE through one DOSBox session; it fails where DOSBox or the
// DOS build is missing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dosbox_session.h"

namespace dos_test {

class DosSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!DosSession::Available(&why)) GTEST_FAIL() << why;
  }

  // Runs the session; a failure stops the test.
  void Execute() {
    std::string error;
    ASSERT_TRUE(session.Execute(&error)) << error;
  }

  DosSession session;
};

}  // namespace dos_test

// A private X server: Xvfb on a display number it picks itself, ended when dropped.
#pragma once

#include <memory>
#include <string>

#include "e2e/process.h"

namespace e2e {

class XServer {
 public:
  XServer();
  ~XServer() = default;
  // Empty when the server runs, else what went wrong.
  const std::string& Error() const { return error_; }
  const std::string& Display() const { return display_; }

 private:
  TempDir dir_;
  std::unique_ptr<Child> xvfb_;
  std::string display_;
  std::string error_;
};

}  // namespace e2e

// A window's picture as xwd takes it from the X server: its pixels, compared exactly.
#pragma once

#include <cstdint>
#include <string>

namespace e2e {

class Screenshot {
 public:
  Screenshot() = default;
  // Reads an X window dump (XWD) file's contents; Valid() is false when it is not one.
  explicit Screenshot(std::string xwd);

  bool Valid() const { return width_ > 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Same size and every pixel the same.
  bool operator==(const Screenshot& other) const;
  // How many pixels differ and the box around them, for a failure message.
  std::string DifferenceFrom(const Screenshot& other) const;
  const std::string& Xwd() const { return xwd_; }

 private:
  uint32_t Pixel(int x, int y) const;

  std::string xwd_;
  size_t pixels_at_ = 0;
  int width_ = 0;
  int height_ = 0;
  int bytes_per_line_ = 0;
  int bytes_per_pixel_ = 0;
};

}  // namespace e2e

#include "e2e/screenshot.h"

#include <algorithm>
#include <sstream>

namespace e2e {
namespace {

// XWD headers are big-endian 32-bit fields.
uint32_t Field(const std::string& data, int index) {
  const size_t at = static_cast<size_t>(index) * 4;
  if (data.size() < at + 4) return 0;
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
  return v;
}

enum : int {
  kHeaderSize = 0,
  kWidth = 4,
  kHeight = 5,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kColours = 19,
  kFields = 25,
};

constexpr size_t kColourSize = 12;

}  // namespace

Screenshot::Screenshot(std::string xwd) : xwd_(std::move(xwd)) {
  if (xwd_.size() < kFields * 4) return;
  const uint32_t bits = Field(xwd_, kBitsPerPixel);
  if (bits % 8 != 0 || bits == 0 || bits > 32) return;
  const size_t at = Field(xwd_, kHeaderSize) + Field(xwd_, kColours) * kColourSize;
  const int width = static_cast<int>(Field(xwd_, kWidth));
  const int height = static_cast<int>(Field(xwd_, kHeight));
  const int line = static_cast<int>(Field(xwd_, kBytesPerLine));
  if (xwd_.size() < at + static_cast<size_t>(line) * static_cast<size_t>(height)) return;
  pixels_at_ = at;
  bytes_per_line_ = line;
  bytes_per_pixel_ = static_cast<int>(bits / 8);
  height_ = height;
  width_ = width;
}

uint32_t Screenshot::Pixel(int x, int y) const {
  const size_t at = pixels_at_ + static_cast<size_t>(y) * static_cast<size_t>(bytes_per_line_) +
                    static_cast<size_t>(x) * static_cast<size_t>(bytes_per_pixel_);
  uint32_t v = 0;
  for (int i = 0; i < bytes_per_pixel_; ++i) v = (v << 8) | static_cast<unsigned char>(xwd_[at + static_cast<size_t>(i)]);
  return v;
}

bool Screenshot::operator==(const Screenshot& other) const {
  if (!Valid() || width_ != other.width_ || height_ != other.height_ || bytes_per_pixel_ != other.bytes_per_pixel_)
    return false;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Pixel(x, y) != other.Pixel(x, y)) return false;
  return true;
}

std::string Screenshot::DifferenceFrom(const Screenshot& other) const {
  std::ostringstream out;
  if (!Valid() || !other.Valid()) return "not a window dump";
  if (width_ != other.width_ || height_ != other.height_)
    return "sizes differ: " + std::to_string(width_) + "x" + std::to_string(height_) + " and " +
           std::to_string(other.width_) + "x" + std::to_string(other.height_);
  long count = 0;
  int left = width_, top = height_, right = -1, bottom = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Pixel(x, y) != other.Pixel(x, y)) {
        ++count;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  out << count << " pixels differ";
  if (count) out << ", within x " << left << ".." << right << ", y " << top << ".." << bottom;
  return out.str();
}

}  // namespace e2e

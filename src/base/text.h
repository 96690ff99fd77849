// Fixed-capacity, length-prefixed texts for the core: no heap, a longer value is cut.
#pragma once

#include <cstdint>

// A read-only run of characters: what drawing and matching operations take.
struct TextSpan {
  const char* data = nullptr;
  uint16_t length = 0;

  constexpr TextSpan() = default;
  constexpr TextSpan(const char* chars, uint16_t count) : data(chars), length(count) {}
  // From a string literal; the terminating NUL is not part of the text.
  template <uint16_t N>
  constexpr TextSpan(const char (&literal)[N]) : data(literal), length(N - 1) {}

  constexpr char operator[](uint16_t i) const { return data[i]; }
  constexpr bool Empty() const { return length == 0; }
};

// Length of a NUL-terminated string, for callers holding one.
constexpr uint16_t CStringLength(const char* s) {
  uint16_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// The capacity-free base of every Text<N>: operations take any capacity through it.
class TextRef {
 public:
  uint8_t Length() const { return length_; }
  uint8_t Capacity() const { return capacity_; }
  bool Empty() const { return length_ == 0; }
  const char* Data() const { return data_; }
  char* MutableData() { return data_; }
  char operator[](uint8_t i) const { return data_[i]; }
  char& operator[](uint8_t i) { return data_[i]; }
  operator TextSpan() const { return TextSpan(data_, length_); }

  void Clear() { length_ = 0; }
  // Keeps the first n characters (no-op when the text is shorter).
  void Truncate(uint16_t n) {
    if (n < length_) length_ = static_cast<uint8_t>(n);
  }
  // Replaces the contents; characters beyond the capacity are dropped.
  void Assign(TextSpan s) {
    length_ = 0;
    Append(s);
  }
  void Append(TextSpan s) {
    for (uint16_t i = 0; i < s.length && length_ < capacity_; ++i) data_[length_++] = s.data[i];
  }
  void Append(char c) {
    if (length_ < capacity_) data_[length_++] = c;
  }
  // Appends count copies of c.
  void AppendRepeated(char c, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) Append(c);
  }
  // Characters first..last (1-based, inclusive), or fewer where the text is shorter.
  TextSpan Columns(uint16_t first, uint16_t last) const {
    if (first < 1 || first > length_ || last < first) return TextSpan(data_, 0);
    if (last > length_) last = length_;
    return TextSpan(data_ + first - 1, static_cast<uint16_t>(last - first + 1));
  }
  bool Equals(TextSpan s) const {
    if (s.length != length_) return false;
    for (uint8_t i = 0; i < length_; ++i)
      if (data_[i] != s.data[i]) return false;
    return true;
  }

 protected:
  TextRef(char* data, uint8_t capacity) : data_(data), capacity_(capacity) {}
  TextRef(const TextRef&) = delete;
  TextRef& operator=(const TextRef&) = delete;
  ~TextRef() = default;

 private:
  char* data_;
  uint8_t capacity_;
  uint8_t length_ = 0;
};

template <uint8_t N>
class Text : public TextRef {
 public:
  Text() : TextRef(storage_, N) {}
  Text(TextSpan s) : TextRef(storage_, N) { Assign(s); }
  template <uint16_t M>
  Text(const char (&literal)[M]) : TextRef(storage_, N) { Assign(TextSpan(literal)); }
  Text(const Text& other) : TextRef(storage_, N) { Assign(other); }
  Text& operator=(const Text& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  Text& operator=(TextSpan s) {
    Assign(s);
    return *this;
  }

 private:
  char storage_[N];
};

// The system's capacities.
using Text8 = Text<8>;
using Text20 = Text<20>;
using Text38 = Text<38>;
using Text45 = Text<45>;
using Text255 = Text<255>;

// Where the scanner is between characters and sequences, the shell's output may be cut.
#include "terminal/output_boundary.h"

#include <cstring>

namespace term {

namespace {

// The boundary needs no events, only the scanner's states.
struct NoEvents {
  void Text(const char*, size_t) {}
  void Control(unsigned char) {}
  void Escape(const Sequence&, unsigned char) {}
  void Csi(const Sequence&, unsigned char) {}
};

}  // namespace

// Bytes with no ESC: text with no C1 control coded as UTF-8 either, read from ground state,
// leaves the scanner between characters after each of its ASCII bytes, so only the bytes
// after the last one need reading. kNone when the bytes are not such text or hold no ASCII
// near their end.
size_t OutputBoundary::CutText(const char* bytes, size_t length) {
  constexpr size_t kNone = OutputScanner::kNone;
  constexpr size_t kLookBack = 64;
  if (!scanner_.InGround()) return kNone;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  for (const void* c = memchr(p, 0xC2, length); c; ) {
    const size_t at = static_cast<size_t>(static_cast<const unsigned char*>(c) - p);
    if (at + 1 < length && p[at + 1] >= 0x80 && p[at + 1] <= 0x9F) return kNone;
    c = at + 1 < length ? memchr(p + at + 1, 0xC2, length - at - 1) : nullptr;
  }
  size_t ascii_end = length;
  while (ascii_end > 0 && length - ascii_end < kLookBack && p[ascii_end - 1] >= 0x80) --ascii_end;
  if (ascii_end == 0 || p[ascii_end - 1] >= 0x80) return kNone;
  NoEvents none;
  return ascii_end + scanner_.Scan(bytes + ascii_end, length - ascii_end, none);
}

// The last offset at which the terminal is between characters and sequences. An ESC
// leaves the scanner in the same state whatever came before it: where the bytes after one
// of the last few ESCs hold such an offset, only they are read (text with escape sequences
// is then read from its last one, not whole).
size_t OutputBoundary::Cut(const char* bytes, size_t length) {
  NoEvents none;
  size_t from = length;
  for (int tries = 0; tries < 4; ++tries) {
    const void* e = memrchr(bytes, 0x1B, from);
    if (!e) {
      if (tries > 0) break;
      if (const size_t cut = CutText(bytes, length); cut != OutputScanner::kNone) return cut;
      break;
    }
    from = static_cast<size_t>(static_cast<const char*>(e) - bytes);
    OutputScanner after = scanner_;
    after.AfterEscape();
    const size_t last = after.Scan(bytes + from + 1, length - from - 1, none);
    if (last != OutputScanner::kNone) {
      scanner_ = after;
      return from + 1 + last;
    }
  }
  return scanner_.Scan(bytes, length, none);
}

OutputBoundary::Release OutputBoundary::Take(const char* bytes, size_t length) {
  released_.clear();
  const size_t cut = Cut(bytes, length);
  constexpr size_t kNone = OutputScanner::kNone;
  if (cut == kNone && unfinished_) return {{}, {bytes, length}};  // the terminal is inside it already
  const size_t tail = cut == kNone ? tail_.size() + length : length - cut;
  if (tail > kMaxHeld) {  // too long to hold: it goes on unfinished
    unfinished_ = true;
    released_.swap(tail_);
    return {released_, {bytes, length}};
  }
  if (cut == kNone) {  // all inside the same character or sequence
    tail_.append(bytes, length);
    return {};
  }
  unfinished_ = false;
  released_.swap(tail_);
  tail_.assign(bytes + cut, length - cut);
  return {released_, {bytes, cut}};
}

std::string_view OutputBoundary::Flush() {
  released_.clear();
  if (tail_.empty()) return {};
  unfinished_ = true;
  released_.swap(tail_);
  return released_;
}

std::string_view OutputBoundary::EndUnfinished() {
  if (!unfinished_) return {};
  unfinished_ = false;
  scanner_.Cancel();
  return "\x18";  // CAN: a terminal drops the sequence or string it is inside
}

}  // namespace term

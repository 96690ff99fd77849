// The terminal's parser as far as the relay needs it: whether it is between characters and
// sequences. ESC, CAN, SUB and the C1 controls act from any state, as in a VT parser; only
// the bytes from the last few ESCs of a read are followed, and plain text there is skipped
// with memchr.
#include "terminal/output_boundary.h"

#include <cstring>

namespace term {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr unsigned char kBel = 0x07, kCan = 0x18, kSub = 0x1A, kEsc = 0x1B;
constexpr unsigned char kC1Lead = 0xC2;  // U+0080-U+009F are C2 80-C2 9F

// The length of the UTF-8 sequence a byte starts (0: it starts none).
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Where text from..to (no ESC, no 0xC2) stops being whole: before a UTF-8 character that
// its last bytes only start. need is set to the bytes that character still lacks.
size_t WholeTextEnd(const unsigned char* p, size_t from, size_t to, uint8_t& need) {
  for (size_t back = 1; back <= 3 && back <= to - from; ++back) {
    const unsigned char b = p[to - back];
    if ((b & 0xC0) == 0x80) continue;
    const size_t length = Utf8Length(b);
    if (length > back) {
      need = static_cast<uint8_t>(length - back);
      return to - back;
    }
    break;
  }
  return to;
}

// Where text from..to ends with no UTF-8 character unfinished: before the characters at its
// end that are cut short only by the lead of the next one (a terminal that has not seen
// that lead still waits inside them).
size_t BeforeUnfinished(const unsigned char* p, size_t from, size_t to) {
  for (bool moved = true; moved;) {
    moved = false;
    for (size_t back = 1; back <= 3 && back <= to - from; ++back) {
      const unsigned char b = p[to - back];
      if ((b & 0xC0) == 0x80) continue;
      if (Utf8Length(b) > back) {
        to -= back;
        moved = true;
      }
      break;
    }
  }
  return to;
}

}  // namespace

// The state after a C1 control (coded as UTF-8), from any state: CSI, the start of a
// string (bel_ends_ set for OSC), or ground for ST and the controls that act at once.
OutputBoundary::State OutputBoundary::C1State(unsigned char code) {
  switch (code) {
    case 0x9B: return State::Csi;
    case 0x9D: bel_ends_ = true; return State::String;
    case 0x90: case 0x98: case 0x9E: case 0x9F: bel_ends_ = false; return State::String;
    default: return State::Ground;
  }
}

// The last offset in bytes at which the terminal is between characters and sequences
// (kNone: none), the parser's state left as after them. An ESC puts the parser in the same
// state whatever came before it: when the bytes from one of the last few ESCs on hold such
// an offset, only they need following.
size_t OutputBoundary::Scan(const char* bytes, size_t length) {
  const State before = state_;
  size_t from = length;
  for (int tries = 0; tries < 4; ++tries) {
    const void* e = memrchr(bytes, kEsc, from);
    if (!e) break;
    from = static_cast<size_t>(static_cast<const char*>(e) - bytes);
    state_ = State::Esc;
    const size_t last = Follow(bytes + from + 1, length - from - 1);
    if (last != kNone) return from + 1 + last;
  }
  state_ = before;
  return Follow(bytes, length);
}

// Follows the terminal's parser over bytes; returns the last offset at which it is between
// characters and sequences (kNone: none in these bytes).
size_t OutputBoundary::Follow(const char* data, size_t length) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  State state = state_;
  size_t last = state == State::Ground ? 0 : kNone;
  size_t esc_at = kNone;  // the next ESC after a long stretch of text, once looked for
  size_t broken_at = kNone;  // a character was cut short by this byte: the terminal waits before it
  size_t i = 0;
  while (i < length) {
    switch (state) {
      case State::Ground: {
        // Plain text, up to an ESC or a 0xC2 that may start a C1 control: a few bytes
        // looked at one by one (text between sequences is often short), the rest with memchr.
        size_t stop = i;
        const size_t near = length - i < 16 ? length : i + 16;
        while (stop < near && p[stop] != kEsc && p[stop] != kC1Lead) ++stop;
        if (stop == near && near < length) {
          if (esc_at == kNone || esc_at < stop) {
            const void* e = std::memchr(p + stop, kEsc, length - stop);
            esc_at = e ? static_cast<size_t>(static_cast<const unsigned char*>(e) - p) : length;
          }
          const void* c2 = std::memchr(p + stop, kC1Lead, esc_at - stop);
          stop = c2 ? static_cast<size_t>(static_cast<const unsigned char*>(c2) - p) : esc_at;
        }
        if (stop == length) {
          const size_t end = WholeTextEnd(p, i, length, need_);
          state_ = end < length ? State::Utf8 : State::Ground;
          const size_t whole = BeforeUnfinished(p, i, end);
          return whole == broken_at ? last : whole;
        }
        const size_t whole = BeforeUnfinished(p, i, stop);
        if (whole != broken_at) last = whole;
        state = p[stop] == kEsc ? State::Esc : State::Utf8C2;
        i = stop + 1;
        continue;
      }
      case State::Csi:
        while (i < length && p[i] >= 0x20 && p[i] < 0x40) ++i;  // parameters, intermediates
        if (i == length) continue;
        break;
      case State::String:
        while (i < length && p[i] >= 0x20 && p[i] != kC1Lead) ++i;  // the string's text
        if (i == length) continue;
        break;
      default: break;
    }
    const unsigned char b = p[i];
    switch (state) {
      case State::Ground: break;  // (handled above)
      case State::Utf8:
        if ((b & 0xC0) != 0x80) {  // broken off: the byte starts anew
          state = State::Ground;
          broken_at = i;
          continue;
        }
        if (--need_ == 0) state = State::Ground;
        break;
      case State::Utf8C2:
        if (b >= 0x80 && b <= 0x9F) {
          state = C1State(b);
        } else {
          state = State::Ground;
          if (b < 0x80 || b > 0xBF) {  // broken off
            broken_at = i;
            continue;
          }
        }
        break;
      case State::Esc:
        if (b == kCan || b == kSub) {
          state = State::Ground;
        } else if (b < 0x20 || b == 0x7F) {
          // C0 controls act without ending the sequence; ESC starts it again
        } else if (b == '[') {
          state = State::Csi;
        } else if (b == ']') {
          state = State::String;
          bel_ends_ = true;
        } else if (b == 'P' || b == 'X' || b == '^' || b == '_') {
          state = State::String;
          bel_ends_ = false;
        } else if (b < 0x30) {
          state = State::EscIntermediate;
        } else if (b < 0x7F) {
          state = State::Ground;
        } else {  // not a sequence after all
          state = State::Ground;
          continue;
        }
        break;
      case State::EscIntermediate:
      case State::Csi: {
        const unsigned char final_from = state == State::Csi ? 0x40 : 0x30;
        if (b == kEsc) {
          state = State::Esc;
        } else if (b == kCan || b == kSub) {
          state = State::Ground;
        } else if (b < final_from || b == 0x7F) {
          // parameters, intermediates and C0 controls
        } else if (b < 0x7F) {
          state = State::Ground;
        } else {
          state = State::Ground;
          continue;
        }
        break;
      }
      case State::String:
        if (b == kBel) {
          if (bel_ends_) state = State::Ground;
        } else if (b == kEsc) {
          state = State::StringEsc;
        } else if (b == kCan || b == kSub) {
          state = State::Ground;
        } else if (b == kC1Lead) {
          state = State::StringC2;
        }
        break;
      case State::StringEsc:
        if (b != '\\') {  // the string is over; the ESC starts a sequence
          state = State::Esc;
          continue;
        }
        state = State::Ground;
        break;
      case State::StringC2:
        if (b < 0x80 || b > 0x9F) {
          state = State::String;
          continue;
        }
        state = C1State(b);
        break;
    }
    ++i;
    if (state == State::Ground) last = i;
  }
  state_ = state;
  return last;
}

OutputBoundary::Release OutputBoundary::Take(const char* bytes, size_t length) {
  released_.clear();
  const size_t cut = Scan(bytes, length);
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
  state_ = State::Ground;
  need_ = 0;
  return "\x18";  // CAN: a terminal drops the sequence or string it is inside
}

}  // namespace term

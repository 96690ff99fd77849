// The shell's output read as a terminal's parser reads it: text in whole UTF-8 characters,
// C0 controls, escape and control sequences with their parameters, and the control strings
// (OSC, DCS, SOS, PM, APC), which nothing here needs the content of. The states and what
// each byte does in them are one constant table; a reader gets the events through a
// handler of its own:
//   void Text(const char* bytes, size_t length);  // whole characters, U+FFFD for broken ones
//   void Control(unsigned char c);                // a C0 control, also inside a sequence
//   void Escape(const Sequence& s, unsigned char final);
//   void Csi(const Sequence& s, unsigned char final);
// ESC, CAN and SUB act in any state; a byte past ASCII ends a sequence and is read anew as
// text; a C1 control coded as UTF-8 acts as ESC and its 7-bit form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "terminal/utf8.h"

namespace term {

// An escape or control sequence as dispatched.
struct Sequence {
  static constexpr int kMaxParams = 64;
  static constexpr int32_t kMaxValue = 99999;

  char leader = 0;  // < = > or ? before the parameters
  uint8_t count = 0;  // parameters (none when the sequence had no parameter bytes)
  uint8_t intermediate_count = 0;
  bool overflow = false;  // more parameters or intermediates than are kept
  char intermediates[2] = {};
  uint64_t colons = 0;  // bit k: parameter k came after a colon (a sub-parameter)
  int32_t params[kMaxParams] = {};  // -1: left empty

  // Parameter k, or fallback when it is missing or empty.
  int Param(int k, int fallback) const { return k < count && params[k] >= 0 ? params[k] : fallback; }
  bool SubParam(int k) const { return (colons >> k) & 1; }
  // The only intermediate, 0 for none (or more than one).
  char Intermediate() const { return intermediate_count == 1 ? intermediates[0] : 0; }
  // The last intermediate, 0 for none.
  char LastIntermediate() const { return intermediate_count ? intermediates[intermediate_count - 1] : 0; }
  // (The parameters are written before they are read: only the counts go back.)
  void Clear() {
    leader = 0;
    count = intermediate_count = 0;
    overflow = false;
    colons = 0;
  }
};

enum class ScanState : uint8_t {
  Ground,
  Utf8,  // inside a character
  Escape,
  EscapeIntermediate,
  CsiEntry,
  CsiParam,
  CsiIntermediate,
  CsiIgnore,  // an invalid control sequence, ignored up to its final byte
  String,
  StringEscape,  // ESC inside a string: ST, or the start of a sequence that ends the string
  StringC2,      // 0xC2 inside a string: maybe a C1 control coded as UTF-8
};
inline constexpr int kScanStates = 11;

enum class ScanAction : uint8_t {
  None,
  Print,
  Execute,
  Clear,    // a new escape sequence
  Collect,  // an intermediate
  Leader,
  Param,
  EscDispatch,
  CsiDispatch,
  StringStart,
  StringBel,    // BEL ends an OSC string only
  Utf8Lead,
  Utf8Next,
  C1InString,   // 0x80-0x9F after 0xC2 in a string: as ESC and its 7-bit form
  Reprocess,    // the byte is read again in the next state
};

struct ScanRow {
  uint8_t first, last;
  ScanAction action;
  ScanState next;
};

namespace scan_table {

using A = ScanAction;
using S = ScanState;

// What ends or interrupts a sequence in any of the escape and control sequence states
// (their own rows come after these).
#define VELTRANO_SCAN_ANYWHERE(self)                                                            \
  ScanRow{0x00, 0x17, A::Execute, self}, ScanRow{0x18, 0x18, A::None, S::Ground},              \
      ScanRow{0x19, 0x19, A::Execute, self}, ScanRow{0x1A, 0x1A, A::None, S::Ground},          \
      ScanRow{0x1B, 0x1B, A::Clear, S::Escape}, ScanRow{0x1C, 0x1F, A::Execute, self},         \
      ScanRow{0x7F, 0x7F, A::None, self}, ScanRow{0x80, 0xFF, A::Reprocess, S::Ground}

inline constexpr ScanRow kGround[] = {
    {0x00, 0x1A, A::Execute, S::Ground}, {0x1B, 0x1B, A::Clear, S::Escape},
    {0x1C, 0x1F, A::Execute, S::Ground}, {0x20, 0x7E, A::Print, S::Ground},
    {0x7F, 0x7F, A::None, S::Ground},    {0x80, 0xFF, A::Utf8Lead, S::Utf8},
};
inline constexpr ScanRow kUtf8[] = {{0x00, 0xFF, A::Utf8Next, S::Ground}};
inline constexpr ScanRow kEscape[] = {
    VELTRANO_SCAN_ANYWHERE(S::Escape),
    {0x20, 0x2F, A::Collect, S::EscapeIntermediate},
    {'P', 'P', A::StringStart, S::String},
    {'X', 'X', A::StringStart, S::String},
    {'[', '[', A::None, S::CsiEntry},
    {']', ']', A::StringStart, S::String},
    {'^', '_', A::StringStart, S::String},
    {0x30, 0x7E, A::EscDispatch, S::Ground},
};
inline constexpr ScanRow kEscapeIntermediate[] = {
    VELTRANO_SCAN_ANYWHERE(S::EscapeIntermediate),
    {0x20, 0x2F, A::Collect, S::EscapeIntermediate},
    {0x30, 0x7E, A::EscDispatch, S::Ground},
};
inline constexpr ScanRow kCsiEntry[] = {
    VELTRANO_SCAN_ANYWHERE(S::CsiEntry),
    {0x20, 0x2F, A::Collect, S::CsiIntermediate},
    {0x30, 0x3B, A::Param, S::CsiParam},
    {0x3C, 0x3F, A::Leader, S::CsiParam},
    {0x40, 0x7E, A::CsiDispatch, S::Ground},
};
inline constexpr ScanRow kCsiParam[] = {
    VELTRANO_SCAN_ANYWHERE(S::CsiParam),
    {0x20, 0x2F, A::Collect, S::CsiIntermediate},
    {0x30, 0x3B, A::Param, S::CsiParam},
    {0x3C, 0x3F, A::None, S::CsiIgnore},
    {0x40, 0x7E, A::CsiDispatch, S::Ground},
};
inline constexpr ScanRow kCsiIntermediate[] = {
    VELTRANO_SCAN_ANYWHERE(S::CsiIntermediate),
    {0x20, 0x2F, A::Collect, S::CsiIntermediate},
    {0x30, 0x3F, A::None, S::CsiIgnore},
    {0x40, 0x7E, A::CsiDispatch, S::Ground},
};
inline constexpr ScanRow kCsiIgnore[] = {
    VELTRANO_SCAN_ANYWHERE(S::CsiIgnore),
    {0x20, 0x3F, A::None, S::CsiIgnore},
    {0x40, 0x7E, A::None, S::Ground},
};
inline constexpr ScanRow kString[] = {
    {0x07, 0x07, A::StringBel, S::String},  {0x18, 0x18, A::None, S::Ground},
    {0x1A, 0x1A, A::None, S::Ground},       {0x1B, 0x1B, A::None, S::StringEscape},
    {0xC2, 0xC2, A::None, S::StringC2},     {0x00, 0xFF, A::None, S::String},
};
inline constexpr ScanRow kStringEscape[] = {
    {'\\', '\\', A::None, S::Ground},
    {0x00, 0xFF, A::Reprocess, S::Escape},
};
inline constexpr ScanRow kStringC2[] = {
    {0x80, 0x9F, A::C1InString, S::StringEscape},
    {0x00, 0xFF, A::Reprocess, S::String},
};

#undef VELTRANO_SCAN_ANYWHERE

struct Entry {
  ScanAction action;
  ScanState next;
};
using Table = std::array<std::array<Entry, 256>, kScanStates>;

// Each byte of a state takes the first of its rows that holds it.
template <size_t N>
constexpr void Fill(std::array<Entry, 256>& out, const ScanRow (&rows)[N]) {
  for (int b = 0; b < 256; ++b) {
    out[b] = Entry{A::None, S::Ground};
    for (const ScanRow& r : rows) {
      if (b >= r.first && b <= r.last) {
        out[b] = Entry{r.action, r.next};
        break;
      }
    }
  }
}

constexpr Table Build() {
  Table t{};
  Fill(t[static_cast<int>(S::Ground)], kGround);
  Fill(t[static_cast<int>(S::Utf8)], kUtf8);
  Fill(t[static_cast<int>(S::Escape)], kEscape);
  Fill(t[static_cast<int>(S::EscapeIntermediate)], kEscapeIntermediate);
  Fill(t[static_cast<int>(S::CsiEntry)], kCsiEntry);
  Fill(t[static_cast<int>(S::CsiParam)], kCsiParam);
  Fill(t[static_cast<int>(S::CsiIntermediate)], kCsiIntermediate);
  Fill(t[static_cast<int>(S::CsiIgnore)], kCsiIgnore);
  Fill(t[static_cast<int>(S::String)], kString);
  Fill(t[static_cast<int>(S::StringEscape)], kStringEscape);
  Fill(t[static_cast<int>(S::StringC2)], kStringC2);
  return t;
}

inline constexpr Table kTable = Build();

}  // namespace scan_table

class OutputScanner {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Reads bytes; returns the last offset in them (0 to length) after which the scanner is
  // in ground state, between characters and sequences; kNone when there is none.
  template <typename Handler>
  size_t Scan(const char* bytes, size_t length, Handler& h) {
    return Read(bytes, length, h, false);
  }
  // Reads up to the end of the text, character, control or sequence that the bytes start
  // with (or go on with), or to their end; returns the bytes taken.
  template <typename Handler>
  size_t ScanOne(const char* bytes, size_t length, Handler& h) {
    const size_t last = Read(bytes, length, h, true);
    return last == kNone || last == 0 ? length : last;
  }

  ScanState State() const { return state_; }
  bool InGround() const { return state_ == ScanState::Ground; }
  // As just after an ESC, which leaves every state the same (in a string it ends the string
  // or starts its ST: either way ground follows as it would here).
  void AfterEscape() {
    state_ = ScanState::Escape;
    seq_.Clear();
    carry_length_ = 0;
  }
  // Back to ground state, as after CAN: what was begun is dropped.
  void Cancel() {
    state_ = ScanState::Ground;
    carry_length_ = 0;
  }

 private:
  template <typename Handler>
  size_t Read(const char* bytes, size_t length, Handler& h, bool one);
  static size_t PrintableEnd(const unsigned char* p, size_t i, size_t length);
  template <typename Handler>
  bool Step(unsigned char b, Handler& h);
  template <typename Handler>
  void Act(ScanAction action, unsigned char b, Handler& h);
  template <typename Handler>
  void C1(unsigned char code, Handler& h);
  template <typename Handler>
  void EndText(const char* bytes, size_t end, Handler& h) {
    if (text_from_ != kNone && end > text_from_) h.Text(bytes + text_from_, end - text_from_);
    text_from_ = kNone;
  }

  ScanState state_ = ScanState::Ground;
  bool osc_ = false;  // the string is an OSC one, which BEL ends
  Sequence seq_;
  Utf8Decoder utf8_;
  // The character being read: where it starts in these bytes (kNone: in earlier ones,
  // whose bytes of it are in carry_), and where whole text starts.
  size_t char_from_ = kNone;
  size_t text_from_ = kNone;
  char carry_[4] = {};
  size_t carry_length_ = 0;
};

// Where the printable ASCII from p[i] on ends: 16 bytes looked at at once where the compiler
// has vectors.
inline size_t OutputScanner::PrintableEnd(const unsigned char* p, size_t i, size_t length) {
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  using Bytes16 = unsigned char __attribute__((vector_size(16)));
  for (; i + 16 <= length; i += 16) {
    Bytes16 v;
    std::memcpy(&v, p + i, sizeof v);
    const auto other = (v < 0x20) | (v >= 0x7F);  // lanes 0 or all set
    uint64_t low, high;
    std::memcpy(&low, &other, 8);
    std::memcpy(&high, reinterpret_cast<const char*>(&other) + 8, 8);
    if (low) return i + static_cast<size_t>(__builtin_ctzll(low)) / 8;
    if (high) return i + 8 + static_cast<size_t>(__builtin_ctzll(high)) / 8;
  }
#endif
  while (i < length && p[i] >= 0x20 && p[i] < 0x7F) ++i;
  return i;
}

// one: stops at the first offset after a byte where the state is ground.
template <typename Handler>
size_t OutputScanner::Read(const char* bytes, size_t length, Handler& h, bool one) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  size_t last = state_ == ScanState::Ground ? 0 : kNone;
  text_from_ = kNone;
  char_from_ = kNone;
  size_t i = 0;
  while (i < length) {
    if (one && last != kNone && last > 0) {
      length = last;
      break;
    }
    if (state_ == ScanState::Ground) {
      // Printable ASCII, the bulk of most output, a run at a time.
      const size_t j = PrintableEnd(p, i, length);
      if (j > i) {
        if (text_from_ == kNone) text_from_ = i;
        i = j;
        last = j;
        continue;
      }
    }
    const unsigned char b = p[i];
    const scan_table::Entry e = scan_table::kTable[static_cast<int>(state_)][b];
    if (e.action == ScanAction::Utf8Lead || e.action == ScanAction::Utf8Next) {
      if (e.action == ScanAction::Utf8Lead) char_from_ = i;
      const Utf8Decoder::Step s = e.action == ScanAction::Utf8Lead ? utf8_.Lead(b) : utf8_.Next(b);
      if (s == Utf8Decoder::Step::More) {
        state_ = ScanState::Utf8;
        ++i;
        continue;
      }
      state_ = ScanState::Ground;
      if (s == Utf8Decoder::Step::Broken) {
        // U+FFFD for what came of the character; a byte that did not continue it is read
        // anew (the terminal waits inside the character until that byte comes).
        EndText(bytes, char_from_ == kNone ? 0 : char_from_, h);
        carry_length_ = 0;
        h.Text(kReplacementUtf8, 3);
        if (e.action == ScanAction::Utf8Lead) last = ++i;
        continue;
      }
      const char32_t cp = utf8_.Char();
      if (cp >= 0x80 && cp <= 0x9F) {
        EndText(bytes, char_from_ == kNone ? 0 : char_from_, h);
        carry_length_ = 0;
        C1(static_cast<unsigned char>(cp - 0x40), h);
      } else if (char_from_ == kNone) {
        // The character began in earlier bytes: given whole from carry_.
        for (size_t k = 0; k <= i && carry_length_ < sizeof carry_; ++k) carry_[carry_length_++] = bytes[k];
        h.Text(carry_, carry_length_);
        carry_length_ = 0;
      } else if (text_from_ == kNone) {
        text_from_ = char_from_;
      }
      ++i;
      if (state_ == ScanState::Ground) last = i;
      continue;
    }
    if (text_from_ != kNone && e.action != ScanAction::Print) EndText(bytes, i, h);
    if (Step(b, h)) continue;  // a byte past ASCII ended a sequence: it is text
    ++i;
    if (state_ == ScanState::Ground) last = i;
  }
  if (state_ == ScanState::Utf8) {
    // The bytes end inside a character: it is kept for the next ones.
    const size_t from = char_from_ == kNone ? 0 : char_from_;
    EndText(bytes, from, h);
    if (char_from_ != kNone) carry_length_ = 0;
    for (size_t k = from; k < length && carry_length_ < sizeof carry_; ++k) carry_[carry_length_++] = bytes[k];
  } else {
    EndText(bytes, length, h);
  }
  return last;
}

// One byte that is not text; true when it is to be read again in ground state, as text.
template <typename Handler>
bool OutputScanner::Step(unsigned char b, Handler& h) {
  for (;;) {
    const scan_table::Entry e = scan_table::kTable[static_cast<int>(state_)][b];
    const ScanState from = state_;
    state_ = e.next;
    if (e.action == ScanAction::Reprocess) {
      if (state_ == ScanState::Ground) return true;
      if (from == ScanState::StringEscape) seq_.Clear();  // the ESC that ended the string
      continue;
    }
    Act(e.action, b, h);
    return false;
  }
}

template <typename Handler>
void OutputScanner::Act(ScanAction action, unsigned char b, Handler& h) {
  switch (action) {
    case ScanAction::None:
    case ScanAction::Print:  // (text runs are taken apart)
      break;
    case ScanAction::Execute:
      h.Control(b);
      break;
    case ScanAction::Clear:
      seq_.Clear();
      break;
    case ScanAction::Collect:
      if (seq_.intermediate_count < 2) seq_.intermediates[seq_.intermediate_count++] = static_cast<char>(b);
      else seq_.overflow = true;
      break;
    case ScanAction::Leader:
      seq_.leader = static_cast<char>(b);
      break;
    case ScanAction::Param:
      if (seq_.count == 0) seq_.params[seq_.count++] = -1;
      if (b == ';' || b == ':') {
        if (seq_.count < Sequence::kMaxParams) {
          if (b == ':') seq_.colons |= uint64_t{1} << seq_.count;
          seq_.params[seq_.count++] = -1;
        } else {
          seq_.overflow = true;
        }
      } else if (!seq_.overflow) {
        int32_t& v = seq_.params[seq_.count - 1];
        v = v < 0 ? b - '0' : v * 10 + (b - '0');
        if (v > Sequence::kMaxValue) v = Sequence::kMaxValue;
      }
      break;
    case ScanAction::EscDispatch:
      h.Escape(seq_, b);
      break;
    case ScanAction::CsiDispatch:
      h.Csi(seq_, b);
      break;
    case ScanAction::StringStart:
      osc_ = b == ']';
      break;
    case ScanAction::StringBel:
      if (osc_) state_ = ScanState::Ground;
      break;
    case ScanAction::C1InString:
      Step(static_cast<unsigned char>(b - 0x40), h);
      break;
    case ScanAction::Utf8Lead:
    case ScanAction::Utf8Next:
    case ScanAction::Reprocess:
      break;  // (handled by the callers)
  }
}

// A C1 control coded as UTF-8, read in ground state: ESC, then its 7-bit form.
template <typename Handler>
void OutputScanner::C1(unsigned char code, Handler& h) {
  Step(0x1B, h);
  Step(code, h);
}

}  // namespace term

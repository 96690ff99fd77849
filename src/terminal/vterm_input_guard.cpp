// What libvterm 0.1.4 is given of the shell's output.
#include "terminal/vterm_input_guard.h"

#include <algorithm>
#include <cstring>

#include "terminal/utf8.h"

namespace term {

void AppendParams(std::string& out, const Sequence& s, int from, int to) {
  for (int k = from; k < to; ++k) {
    if (k > from) out += s.SubParam(k) ? ':' : ';';
    if (s.params[k] < 0) continue;
    char digits[12];
    int n = 0;
    for (int32_t v = s.params[k]; n == 0 || v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
    while (n > 0) out += digits[--n];
  }
}

namespace {

void AppendCsi(std::string& out, const Sequence& s, int from, int to, unsigned char final) {
  out += "\x1b[";
  if (s.leader) out += s.leader;
  AppendParams(out, s, from, to);
  out.append(s.intermediates, s.intermediate_count);
  out += static_cast<char>(final);
}

}  // namespace

void VtermInputGuard::Text(const char* bytes, size_t length) {
  if (modes_.OtherSetInUse()) {
    // libvterm reads a run of text in the set of its first byte: ASCII after UTF-8 goes in
    // a write of its own, in the set in use.
    size_t from = 0;
    for (size_t i = 1; i < length; ++i) {
      if (static_cast<unsigned char>(bytes[i]) < 0x80 && static_cast<unsigned char>(bytes[i - 1]) >= 0x80) {
        copy_.Write(bytes + from, i - from);
        copy_.Flush();
        from = i;
      }
    }
    copy_.Write(bytes + from, length - from);
    copy_.Flush();
  } else {
    copy_.Write(bytes, length);
  }
  // The last character that takes columns, for a repeat.
  for (size_t end = length, tries = 0; end > 0 && tries < 8; ++tries) {
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && Utf8Continuation(static_cast<unsigned char>(bytes[start]))) --start;
    size_t n;
    char32_t cp;
    if (DecodeUtf8(bytes + start, end - start, n, cp) && n == end - start && widths_.Of(cp) > 0) {
      last_.assign(bytes + start, n);
      return;
    }
    end = start;
  }
}

void VtermInputGuard::Control(unsigned char c) {
  if (c == 0x18 || c == 0x1A) return;  // (nothing to cancel: libvterm gets whole sequences)
  const char byte = static_cast<char>(c);
  copy_.Write(&byte, 1);
}

void VtermInputGuard::Escape(const Sequence& s, unsigned char final) {
  if (s.overflow) return;
  // A final byte that libvterm reads as the start of a control sequence or string; ST with
  // no string to end.
  if (s.intermediate_count > 0 && std::strchr("[]PX^_", final)) return;
  if (s.intermediate_count == 0 && final == '\\') return;
  out_.clear();
  const TrackedModes& m = modes_.Modes();
  if (s.intermediate_count == 0 && final == '8' && m.origin != m.saved_origin) {
    out_ += m.saved_origin ? "\x1b[?6h" : "\x1b[?6l";  // libvterm restores no origin mode
  }
  out_ += '\x1b';
  out_.append(s.intermediates, s.intermediate_count);
  out_ += static_cast<char>(final);
  copy_.Write(out_);
  if (s.intermediate_count == 0 && final == 'c') last_.clear();
  if (s.Intermediate() == '#' && (final == '3' || final == '4' || final == '6')) copy_.KeepCursorInRow();
}

void VtermInputGuard::Csi(const Sequence& s, unsigned char final) {
  const bool plain = !s.leader && s.intermediate_count == 0;
  if (final == 'b' && plain) return Repeat(s);
  if (final == 'p' && !s.leader && s.LastIntermediate() == '!') return SoftReset();
  if ((final == 'h' || final == 'l') && s.intermediate_count == 0 && (!s.leader || s.leader == '?')) {
    return Modes(s, final);
  }
  if (final == 'm' && plain && s.count > kMaxArgs) return Sgr(s);
  out_.clear();
  if (final == 'r' && plain && s.count >= 2 && s.params[1] == 0) {
    AppendCsi(out_, s, 0, 1, final);  // a bottom of 0 is the last row (libvterm ignores it)
  } else {
    AppendCsi(out_, s, 0, std::min<int>(s.count, kMaxArgs), final);
  }
  copy_.Write(out_);
}

// A repeat of the last character, as the character drawn again (libvterm loops for ever on
// one of no width and writes past the row with a wide one). More copies than the screen
// holds only scroll it: the column they end in is kept.
void VtermInputGuard::Repeat(const Sequence& s) {
  if (last_.empty()) return;
  long count = std::max(s.Param(0, 1), 1);
  const long cells = static_cast<long>(copy_.Rows()) * copy_.Cols();
  if (count > cells) count = cells + (count - cells) % copy_.Cols();
  out_.clear();
  out_.reserve(static_cast<size_t>(count) * last_.size());
  for (long k = 0; k < count; ++k) out_ += last_;
  copy_.Write(out_);
}

// libvterm sets or resets only the first mode of a list: each goes in a sequence of its own.
void VtermInputGuard::Modes(const Sequence& s, unsigned char final) {
  out_.clear();
  const TrackedModes& m = modes_.Modes();
  for (int k = 0; k < s.count; ++k) {
    if (s.params[k] < 0) continue;
    const bool restore = s.leader == '?' && final == 'l' && (s.params[k] == 1048 || s.params[k] == 1049);
    if (restore && m.origin != m.saved_origin) out_ += m.saved_origin ? "\x1b[?6h" : "\x1b[?6l";
    AppendCsi(out_, s, k, k + 1, final);
  }
  copy_.Write(out_);
}

// SGR of more parameters than libvterm holds, as several sequences split between
// attributes: a colour stays whole; an attribute of too many parts is left out.
void VtermInputGuard::Sgr(const Sequence& s) {
  out_.clear();
  int from = 0, in_sequence = 0;
  auto flush = [&](int to) {
    if (to > from) AppendCsi(out_, s, from, to, 'm');
  };
  for (int k = 0; k < s.count;) {
    int take = 1;
    while (k + take < s.count && s.SubParam(k + take)) ++take;
    const int p = s.params[k];
    if (take == 1 && (p == 38 || p == 48 || p == 58) && k + 1 < s.count) {
      if (s.params[k + 1] == 5) take = 3;
      if (s.params[k + 1] == 2) take = 5;
      take = std::min(take, s.count - k);
    }
    if (take > kMaxArgs) {
      flush(k);
      k += take;
      from = k;
      in_sequence = 0;
      continue;
    }
    if (in_sequence + take > kMaxArgs) {
      flush(k);
      from = k;
      in_sequence = 0;
    }
    in_sequence += take;
    k += take;
  }
  flush(s.count);
  copy_.Write(out_);
}

// The soft reset, which libvterm ignores: the modes, margins, character sets and pen it
// resets, the cursor left where it was.
void VtermInputGuard::SoftReset() {
  const VTermPos pos = copy_.Cursor();
  copy_.Write("\x1b[?25h\x1b[4l\x1b[?6l\x1b[r\x1b[?7h\x1b(B\x1b)B\x0f\x1b[0m\x1b[" + std::to_string(pos.row + 1) + ";" +
              std::to_string(pos.col + 1) + "H");
}

}  // namespace term

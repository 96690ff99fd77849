// PC text cells <-> terminal cells.
#include "terminal/cell_mapping.h"

#include <string>

#include "terminal/vterm_widths.h"
#include "virtual_pc/virtual_pc.h"

namespace term {

namespace {

// PC colour number (blue = 1, red = 4) -> ANSI colour number (red = 1, blue = 4), and back.
constexpr uint8_t kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA text palette, in PC order.
constexpr uint8_t kPcRgb[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The 256 glyphs as UTF-32, decoded once from the emulated PC's table.
struct GlyphTable {
  char32_t glyph[256];
  GlyphTable() {
    for (int i = 0; i < 256; ++i) {
      const std::string s = vpc::Cp437ToUtf8(static_cast<uint8_t>(i));
      char32_t cp = ' ';
      if (!s.empty()) {
        const unsigned char b0 = static_cast<unsigned char>(s[0]);
        // Three bytes suffice, as the code page's characters all lie below U+10000. For example C3
        // A9 gives (3 << 6) | 0x29 = 0xE9.
        if (b0 < 0x80) cp = b0;
        else if (s.size() == 2) cp = ((b0 & 0x1F) << 6) | (s[1] & 0x3F);
        else if (s.size() == 3) cp = ((b0 & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
      }
      // A 0 would end Cell::chars, so no entry may hold one.
      glyph[i] = (i == 0 || cp == 0) ? U' ' : cp;
    }
  }
};

// Searches kPcToAnsi in reverse and carries the bright bit across: ANSI 9 finds PC 4 and returns
// 12.
uint8_t AnsiToPc(uint8_t ansi) {
  for (uint8_t pc = 0; pc < 8; ++pc)
    if (kPcToAnsi[pc] == (ansi & 7)) return static_cast<uint8_t>(pc | (ansi & 8));
  return 7;
}

// The PC colour nearest to a terminal colour; default colours give the fallback.
uint8_t PcColorOf(const Color& c, uint8_t fallback) {
  switch (c.kind) {
    case Color::Kind::Default: return fallback;
    case Color::Kind::Indexed:
      if (c.index < 16) return AnsiToPc(c.index);
      {
        uint8_t r, g, b;
        RgbOfIndexed(c.index, r, g, b);
        return NearestPcColor(r, g, b);
      }
    case Color::Kind::Rgb: return NearestPcColor(c.r, c.g, c.b);
  }
  return fallback;
}

}  // namespace

char32_t GlyphOfCp437(uint8_t ch) {
  static const GlyphTable table;
  return table.glyph[ch];
}

Cell TerminalCellOfPc(PcCell pc, Palette palette) {
  Cell cell;
  cell.chars[0] = GlyphOfCp437(pc.ch);
  cell.blink = pc.attr & 0x80;
  // Bit 7 is taken by blink, which leaves the background three bits and so only the eight dark
  // colours.
  const uint8_t fg = pc.attr & 0x0F, bg = (pc.attr >> 4) & 0x07;
  if (palette == Palette::Mono) {
    const uint8_t fg_bits = fg & 7;
    cell.bold = fg & 8;
    // Tested on the low three bits, so intensity combines with the others: 0x09 is bold and
    // underlined. Values that match no case show as plain text.
    if (fg_bits == 0 && bg == 7) {
      cell.reverse = true;
    } else if (fg_bits == 0 && bg == 0) {
      cell.chars[0] = U' ';  // the monochrome adapter's invisible attributes
      cell.bold = false;
    } else if (fg_bits == 1 && bg == 0) {
      cell.underline = 1;
    }
    return cell;
  }
  // The mask ignores blink, so 0x87 also keeps the default colours, with the blink set above.
  if ((pc.attr & 0x7F) == 0x07) return cell;
  // Attribute 0x1E has foreground 14 and background 1, which become ANSI 11 and 4.
  cell.fg = Color::Indexed(static_cast<uint8_t>(kPcToAnsi[fg & 7] | (fg & 8)));
  cell.bg = Color::Indexed(kPcToAnsi[bg]);
  return cell;
}

PcCell PcCellOfTerminal(const Cell& cell, Palette palette) {
  PcCell pc;
  // The second half of a wide character becomes a blank, so later columns stay aligned. Combining
  // marks are dropped, as only the base character is read.
  const char32_t cp = cell.width == 0 ? U' ' : cell.chars[0];
  if (cp < 0x20) {
    pc.ch = ' ';
  } else if (cp < 0x7F) {
    // These codes are the same in Unicode and code page 437, so they skip the lookup.
    pc.ch = static_cast<uint8_t>(cp);
  } else {
    const int c = vpc::Cp437FromUnicode(cp);
    pc.ch = c >= 0 ? static_cast<uint8_t>(c) : '?';
  }
  if (palette == Palette::Mono) {
    // Reverse wins over underline, since the byte can express only one of them.
    uint8_t attr = cell.reverse ? 0x70 : (cell.underline ? 0x01 : 0x07);
    if (cell.bold) attr |= 0x08;
    if (cell.blink) attr |= 0x80;
    pc.attr = attr;
    return pc;
  }
  // With these fallbacks a default cell becomes 0x07, which TerminalCellOfPc turns back into
  // default colours.
  uint8_t fg = PcColorOf(cell.fg, 7), bg = PcColorOf(cell.bg, 0);
  // Bold brightens the text colour before the swap. A bold, reversed default cell goes from 15 on
  // 0 to 0 on 15, and the mask below cuts that background to 7, giving 0x70.
  if (cell.bold && fg < 8) fg = static_cast<uint8_t>(fg | 8);
  if (cell.reverse) {
    const uint8_t t = fg;
    fg = bg;
    bg = t;
  }
  pc.attr = static_cast<uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | (cell.blink ? 0x80 : 0));
  return pc;
}

uint8_t NearestPcColor(uint8_t r, uint8_t g, uint8_t b) {
  uint8_t best = 0;
  long best_d = -1;
  for (uint8_t i = 0; i < 16; ++i) {
    const long dr = r - kPcRgb[i][0], dg = g - kPcRgb[i][1], db = b - kPcRgb[i][2];
    const long d = dr * dr + dg * dg + db * db;
    // A negative best_d means nothing has been compared yet; on a tie the lower number stays. Grey
    // 128,128,128 is 5292 from colour 7 and 5547 from colour 8, so 7 wins.
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

int ColumnsOf(char32_t cp) {
  if (cp < 0x300) return 1;  // no marks nor wide characters before the combining diacritics
  // Surrogates and values past the Unicode range are not characters and never reach the width
  // lookup.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  // Each thread builds its own on its first lookup and keeps it, so threads never share one.
  thread_local VtermWidths widths;
  return widths.Of(cp);
}

void RgbOfIndexed(uint8_t index, uint8_t& r, uint8_t& g, uint8_t& b) {
  if (index < 16) {
    // The palette is in PC order, so index 1, red, must read entry 4.
    const uint8_t pc = AnsiToPc(index);
    r = kPcRgb[pc][0];
    g = kPcRgb[pc][1];
    b = kPcRgb[pc][2];
  } else if (index < 232) {
    static constexpr uint8_t kLevels[6] = {0, 95, 135, 175, 215, 255};  // xterm's colour cube
    // The three levels are base-6 digits: 208 leaves 192 = 5*36 + 2*6 + 0, which gives 255, 135,
    // 0.
    const int i = index - 16;
    r = kLevels[i / 36];
    g = kLevels[(i / 6) % 6];
    b = kLevels[i % 6];
  } else {
    // The grey ramp runs from 8 at index 232 to 238 at 255, so it fits a byte.
    r = g = b = static_cast<uint8_t>(8 + 10 * (index - 232));
  }
}

}  // namespace term

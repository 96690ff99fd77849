// The host's start-up: the terminal and the emulated PC set up, the program's start-up
// boxes on the alternate screen, then resident or gone.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/text.h"
#include "pc/machine.h"
#include "startup/program.h"
#include "terminal/host.h"
#include "terminal/host_output.h"
#include "terminal/host_pc_hooks.h"
#include "terminal/host_popup.h"
#include "terminal/host_relay.h"
#include "terminal/host_signals.h"
#include "terminal/host_state.h"
#include "terminal/tty.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace term {

namespace {

// Whether the terminal shows colour: not with NO_COLOR, nor on terminals known to be
// monochrome.
bool TerminalHasColor() {
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color && *no_color) return false;
  const char* t = std::getenv("TERM");
  if (!t || !*t) return false;
  const std::string name = t;
  if (name == "dumb" || name == "vt100" || name == "vt102" || name == "vt220") return false;
  return !(name.size() > 2 &&
           (name.compare(name.size() - 2, 2, "-m") == 0 ||
            (name.size() > 5 && name.compare(name.size() - 5, 5, "-mono") == 0)));
}

// Whether the locale codes characters in UTF-8 (by the variables setlocale reads).
bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string s = v;
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
  }
  return false;
}

// Whether the terminal sends Alt as the eighth bit of a key: xterm does by default (it
// sets XTERM_VERSION for its programs). VELTRANO_EIGHT_BIT_META=1 or 0 says so instead,
// for other terminals set that way, or to type the hot key's character itself in xterm.
bool EightBitMeta() {
  if (const char* v = std::getenv("VELTRANO_EIGHT_BIT_META"); v && *v) return std::strcmp(v, "0") != 0;
  const char* version = std::getenv("XTERM_VERSION");
  const char* t = std::getenv("TERM");
  return version && *version && t && std::strncmp(t, "xterm", 5) == 0;
}

// The screen facts from the terminal: a VGA-class PC, colour or monochrome, 80 or 40 columns.
void SetUpPc(Host& h) {
  const bool color = TerminalHasColor();
  h.narrow = h.cols < 80;
  vpc::Setup setup;
  setup.profile = vpc::Profile::Vga;
  setup.mode = h.narrow ? (color ? 1 : 0) : (color ? 3 : 7);
  setup.cols = static_cast<uint8_t>(h.narrow ? 40 : std::min(h.cols, 255));
  int pc_rows = std::clamp(h.rows, 25, 255);
  pc_rows = std::min(pc_rows, 16384 / setup.cols);
  setup.rows = static_cast<uint8_t>(pc_rows);
  const pc::Date today = [] {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return pc::Date{static_cast<uint16_t>(local.tm_year + 1900),
                    static_cast<uint8_t>(local.tm_mon + 1), static_cast<uint8_t>(local.tm_mday)};
  }();
  setup.year = today.year;
  setup.month = today.month;
  setup.day = today.day;
  vpc::Reset(setup);
  vpc::SetCountryFileHook(h.options.country_file);
  vpc::SetRotatorHook(h.options.rotator);
  h.palette = color ? Palette::Color : Palette::Mono;
  h.visible_cursor_type = vpc::CursorType();
  InstallPcHooks(h);
  h.decoder.utf8 = LocaleIsUtf8();
  h.drawing.SetTextCoding(h.decoder.utf8 ? TextCoding::Utf8 : TextCoding::EightBit);
  h.eight_bit_meta = EightBitMeta();
}

}  // namespace

int RunHost(const HostOptions& options) {
  static Host h;
  h.options = options;
  h.in = STDIN_FILENO;
  h.out = STDOUT_FILENO;
  if (!isatty(h.in) || !isatty(h.out)) {
    std::fprintf(stderr, "veltrano: needs a terminal\n");
    return 1;
  }
  if (!TerminalSize(h.out, h.rows, h.cols)) {
    h.rows = 25;
    h.cols = 80;
  }
  // Large blocks (frames, the tracked screens, the tracker's buffers) go back to the system
  // when freed, rather than staying in the heap at a threshold that grows with them.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  if (!InstallSignalHandlers(h)) return 1;
  SetUpPc(h);

  if (!EnterRawMode(h.in)) {
    std::fprintf(stderr, "veltrano: cannot set up the terminal\n");
    return 1;
  }
  // Start-up boxes on the alternate screen: the user's screen comes back untouched.
  SetLeavingBytes("\x1b[0m\x1b[?25h\x1b[?1049l");
  WriteAll(h.out, "\x1b[?1049h\x1b[0m\x1b[H\x1b[2J");
  h.base = Frame(h.rows, h.cols);
  h.loaded = CurrentPcScreen();
  h.have_last = h.last_is_base = true;

  const std::string& tail = h.options.command_tail;
  const int code = VeltranoMain(
      TextSpan(tail.data(), static_cast<uint16_t>(std::min<size_t>(tail.size(), 0xFFFF))));
  Render(h);
  RingBells(h);
  WriteAll(h.out, "\x1b[0m\x1b[?25h\x1b[?1049l");
  SetLeavingBytes("\x1b[0m\x1b[?25h");
  if (!vpc::Resident().resident) {
    RestoreTerminal();
    return h.options.after_startup ? h.options.after_startup(code) : code;
  }
  return RunResident(h);
}

}  // namespace term

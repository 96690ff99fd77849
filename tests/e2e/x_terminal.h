// A private X server (Xvfb on a free display) with one X terminal (xterm or kitty)
// running Veltrano over a plain shell: keys typed as real key events (xdotool), the
// window's pixels read back (xwd), and, to know when to look, what xterm was sent (its
// log) or what kitty shows (its remote control).
#pragma once

#include <memory>
#include <string>

#include "e2e/process.h"
#include "e2e/screenshot.h"
#include "e2e/x_server.h"

namespace e2e {

enum class XProgram { XTerm, Kitty };

struct XTerminalOptions {
  std::string locale = "C.UTF-8";
  bool meta_sends_escape = false;  // xterm's; else Debian's default: Alt sets the eighth bit
  XProgram program = XProgram::XTerm;

  static XTerminalOptions XTerm(const std::string& locale, bool meta_sends_escape) {
    XTerminalOptions o;
    o.locale = locale;
    o.meta_sends_escape = meta_sends_escape;
    return o;
  }
  static XTerminalOptions Kitty() {
    XTerminalOptions o;
    o.program = XProgram::Kitty;
    return o;
  }
};

class XTerminal {
 public:
  // Starts the terminal (80x25, a fixed font, no blinking) with Veltrano in it on its
  // own X server, and waits for the shell's first prompt.
  explicit XTerminal(const XTerminalOptions& options = {});
  ~XTerminal();
  XTerminal(const XTerminal&) = delete;
  XTerminal& operator=(const XTerminal&) = delete;

  const std::string& Error() const { return error_; }

  // xdotool key names, e.g. "alt+shift+b", "Escape", "Return".
  void Key(const std::string& keys);
  // Types text as key presses.
  void TypeText(const std::string& text);
  // Writes a script and types the line that runs it in the shell.
  void RunScript(const std::string& script);

  // Waits until xterm has been sent `text` since the last Mark(), or until kitty shows
  // it. The pop-up moves the cursor between words: look for one word of it.
  bool WaitForOutput(const std::string& text);
  void Mark();
  // What xterm was sent since the last Mark(), or what kitty shows, for failure messages.
  std::string Sent();

  Screenshot Shoot();
  // Waits for two pictures in a row to agree and returns that picture.
  Screenshot Settled();
  // Waits until the window shows exactly `want`; false after a generous bound.
  bool WaitForPicture(const Screenshot& want);
  // Saves pictures of a failure under the artifact folder; returns where.
  std::string Save(const std::string& name, const Screenshot& picture);
  const TempDir& Dir() const { return dir_; }

 private:
  std::string Xdotool(const std::vector<std::string>& args);
  std::vector<std::string> XTermCommand(const XTerminalOptions& options);
  std::vector<std::string> KittyCommand();
  std::string KittyText();

  TempDir dir_;
  XServer server_;
  std::unique_ptr<Child> xterm_;
  std::vector<std::string> env_;
  std::string window_;
  XProgram program_ = XProgram::XTerm;
  std::string log_;
  std::string kitty_socket_;
  size_t mark_ = 0;
  int scripts_ = 0;
  std::string error_;
};

}  // namespace e2e

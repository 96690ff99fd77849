// A private tmux server (its own socket, no configuration file) with one pane running
// Veltrano over a plain shell, driven as a user drives it: bytes typed into the pane,
// the pane's cells, colours and cursor read back.
#pragma once

#include <sys/types.h>

#include <string>

#include "e2e/process.h"

namespace e2e {

// The bytes a terminal sends for the default hot key, Alt+Shift+B.
inline constexpr const char* kHotKey = "\x1b" "B";
inline constexpr const char* kPrompt = "vsh$ ";
// The prompt as the pane's text shows it, trailing blanks cut.
inline constexpr const char* kPromptText = "vsh$";
inline constexpr const char* kMenuTitle = "Search Heading by:";

// What the pane shows: every line (the scrollback, then the screen) with its colours and
// attributes as escape sequences, and the cursor.
struct PaneState {
  std::string cells;
  int cursor_x = -1;
  int cursor_y = -1;
  bool cursor_visible = false;
  bool alternate = false;
  bool operator==(const PaneState&) const = default;
};

// Where two pane states first differ, for a failure message; empty when they are equal.
std::string Difference(const PaneState& want, const PaneState& got);

struct TmuxOptions {
  int cols = 80;
  int rows = 25;
  std::string locale = "C.UTF-8";
  Environment shell_env;  // more variables for Veltrano and its shell

  static TmuxOptions Locale(const std::string& locale) {
    TmuxOptions o;
    o.locale = locale;
    return o;
  }
};

class TmuxServer {
 public:
  // Starts the server and Veltrano in it, and waits for the shell's first prompt. When
  // Veltrano ends, the pane's program writes its exit status to a file, prints
  // "[outer]" where the cursor was left and stays.
  explicit TmuxServer(const TmuxOptions& options = {});
  ~TmuxServer();
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  // Empty when the server, Veltrano and its shell came up, else what went wrong.
  const std::string& Error() const { return error_; }

  // Types bytes into the pane exactly as given.
  void Type(const std::string& bytes);
  // Types a command line and Enter.
  void Command(const std::string& line) { Type(line + "\r"); }
  // Types a command that ends by printing `marker`, and waits for the marker to be printed
  // (not only echoed) and the prompt after it.
  bool Run(const std::string& line, const std::string& marker);

  PaneState State();
  // The visible screen as plain text, rows joined by newlines.
  std::string Text();
  bool WaitForText(const std::string& text);
  bool WaitForNoText(const std::string& text);
  // Waits until the pane shows exactly `state`; false (after a generous bound) if not.
  bool WaitForState(const PaneState& state);

  // Presses the hot key (as given) and waits for the main menu.
  bool OpenPopUp(const std::string& key = kHotKey);
  // Presses Esc in the main menu and waits until the pane is exactly `before`.
  bool CloseAndWaitFor(const PaneState& before);

  void Resize(int cols, int rows);
  // Veltrano's process, and the shell it runs.
  pid_t VeltranoPid();
  pid_t ShellPid();
  // The size of the shell's terminal (the one Veltrano gives it) as "COLSxROWS".
  std::string ShellTerminalSize();
  // Veltrano's exit status once it has ended; -1 while it runs (waits a generous bound).
  int WaitForExitStatus();
  const TempDir& Dir() const { return dir_; }
  std::string Tmux(const std::vector<std::string>& args);

 private:
  TempDir dir_;
  std::string tmux_;
  std::string socket_;
  std::vector<std::string> env_;
  std::string error_;
};

}  // namespace e2e

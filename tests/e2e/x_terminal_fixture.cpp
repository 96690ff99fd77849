#include "e2e/x_terminal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "e2e/tmux_server.h"

namespace e2e {

XTerminal::XTerminal(const XTerminalOptions& options) : program_(options.program) {
  const bool kitty = program_ == XProgram::Kitty;
  error_ = MissingPrograms({{kitty ? "kitty" : "xterm", kitty ? "kitty" : "xterm"},
                            {"xdotool", "xdotool"},
                            {"xwd", "x11-apps"}});
  const std::string veltrano = VeltranoPath();
  if (veltrano.empty()) error_ += " veltrano is not built: set VELTRANO_BUILD_DIR to its build folder";
  if (error_.empty()) error_ = server_.Error();
  if (!error_.empty()) return;
  const std::string runtime = dir_.File("run");
  mkdir(runtime.c_str(), 0700);
  log_ = dir_.File("xterm.log");
  env_ = TestEnvironment(dir_.Path(), {{"DISPLAY", server_.Display()}, {"LANG", options.locale},
                                       {"LC_ALL", options.locale}, {"SHELL", "/bin/sh"}, {"PS1", kPrompt},
                                       {"XDG_RUNTIME_DIR", runtime}});
  kitty_socket_ = dir_.File("kitty.sock");
  std::vector<std::string> argv = kitty ? KittyCommand() : XTermCommand(options);
  argv.insert(argv.end(), {veltrano, "LA39.0", "LO94.66"});
  xterm_ = std::make_unique<Child>(argv, env_, dir_.File("xterm.out"));
  if (!WaitUntil([&] {
        window_ = Xdotool({"search", "--onlyvisible", "--pid", std::to_string(xterm_->Pid())});
        return !window_.empty();
      })) {
    error_ = "the terminal did not open its window: " + ReadFile(dir_.File("xterm.out"));
    return;
  }
  window_ = window_.substr(0, window_.find('\n'));
  // Without a window manager the pointer's window has the keyboard.
  Xdotool({"mousemove", "100", "100"});
  Xdotool({"windowfocus", window_});
  if (!WaitForOutput("ALT-LeftShift-B") || !WaitForOutput(kPrompt))
    error_ = "Veltrano's banner and the shell's prompt did not come; the terminal has:\n" + Sent();
}

std::vector<std::string> XTerminal::XTermCommand(const XTerminalOptions& options) {
  std::vector<std::string> argv = {FindProgram("xterm"), "-geometry", "80x25+0+0", "-fn", "7x13",
                                   "-xrm", "XTerm*cursorBlink: false", "-l", "-lf", log_};
  if (options.meta_sends_escape) argv.insert(argv.end(), {"-xrm", "XTerm*metaSendsEscape: true"});
  argv.push_back("-e");
  return argv;
}

std::vector<std::string> XTerminal::KittyCommand() {
  std::vector<std::string> argv = {FindProgram("kitty"), "--config", "NONE", "--listen-on", "unix:" + kitty_socket_};
  for (const char* option : {"allow_remote_control=yes", "cursor_blink_interval=0", "font_family=DejaVu Sans Mono",
                             "font_size=10", "initial_window_width=80c", "initial_window_height=25c",
                             "remember_window_size=no", "enable_audio_bell=no"})
    argv.insert(argv.end(), {"-o", option});
  return argv;
}

std::string XTerminal::KittyText() {
  return Run({FindProgram("kitty"), "@", "--to", "unix:" + kitty_socket_, "get-text"}, env_).output;
}

XTerminal::~XTerminal() = default;

std::string XTerminal::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {FindProgram("xdotool")};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, env_).output;
}

void XTerminal::Key(const std::string& keys) { Xdotool({"key", "--clearmodifiers", keys}); }

void XTerminal::TypeText(const std::string& text) { Xdotool({"type", "--delay", "5", text}); }

void XTerminal::RunScript(const std::string& script) {
  const std::string file = dir_.File("script" + std::to_string(++scripts_));
  WriteFile(file, script);
  TypeText(". " + file);
  Key("Return");
}

bool XTerminal::WaitForOutput(const std::string& text) {
  if (program_ == XProgram::Kitty) {
    // Its screen's lines come without trailing blanks.
    std::string shown = text;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return WaitUntil([&] { return KittyText().find(shown) != std::string::npos; });
  }
  return WaitUntil([&] { return ReadFile(log_).find(text, mark_) != std::string::npos; });
}

std::string XTerminal::Sent() {
  if (program_ == XProgram::Kitty) return KittyText();
  const std::string log = ReadFile(log_);
  return mark_ < log.size() ? log.substr(mark_) : "";
}

void XTerminal::Mark() { mark_ = ReadFile(log_).size(); }

Screenshot XTerminal::Shoot() { return Screenshot(Run({FindProgram("xwd"), "-id", window_, "-silent"}, env_).output); }

Screenshot XTerminal::Settled() {
  Screenshot last = Shoot();
  WaitUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Screenshot next = Shoot();
    const bool same = next == last;
    last = std::move(next);
    return same;
  });
  return last;
}

bool XTerminal::WaitForPicture(const Screenshot& want) {
  return WaitUntil([&] { return Shoot() == want; }, std::chrono::seconds(15));
}

std::string XTerminal::Save(const std::string& name, const Screenshot& picture) {
  const std::string path = ArtifactDir() + "/" + name + ".xwd";
  WriteFile(path, picture.Xwd());
  return path;
}

}  // namespace e2e

#include "e2e/tmux_server.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace e2e {
namespace {

// One line of a multi-line text, numbered from 1, for messages.
std::string LineOf(const std::string& text, size_t at, int& number) {
  number = 1;
  size_t start = 0;
  for (size_t i = 0; i < at && i < text.size(); ++i)
    if (text[i] == '\n') ++number, start = i + 1;
  const size_t end = text.find('\n', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string Visible(const std::string& s) {
  std::string out;
  for (const char c : s) out += c == '\x1b' ? std::string("\\e") : std::string(1, c);
  return out;
}

}  // namespace

std::string Difference(const PaneState& want, const PaneState& got) {
  std::ostringstream out;
  if (want.cells != got.cells) {
    size_t at = 0;
    while (at < want.cells.size() && at < got.cells.size() && want.cells[at] == got.cells[at]) ++at;
    int want_line = 0;
    int got_line = 0;
    const std::string w = LineOf(want.cells, at, want_line);
    const std::string g = LineOf(got.cells, at, got_line);
    out << "cells differ at line " << want_line << " (of the scrollback and screen):\n  want: " << Visible(w)
        << "\n  got:  " << Visible(g) << "\n";
  }
  if (want.cursor_x != got.cursor_x || want.cursor_y != got.cursor_y)
    out << "cursor: want " << want.cursor_x << "," << want.cursor_y << " got " << got.cursor_x << ","
        << got.cursor_y << "\n";
  if (want.cursor_visible != got.cursor_visible) out << "cursor visible: want " << want.cursor_visible << "\n";
  if (want.alternate != got.alternate) out << "alternate screen: want " << want.alternate << "\n";
  return out.str();
}

TmuxServer::TmuxServer(const TmuxOptions& options) {
  error_ = MissingPrograms({{"tmux", "tmux"}});
  const std::string veltrano = VeltranoPath();
  if (veltrano.empty()) error_ += " veltrano is not built: set VELTRANO_BUILD_DIR to its build folder";
  if (!error_.empty()) return;
  tmux_ = FindProgram("tmux");
  socket_ = dir_.File("tmux.sock");
  const std::string runtime = dir_.File("run");
  mkdir(runtime.c_str(), 0700);
  Environment extra = {{"LANG", options.locale}, {"LC_ALL", options.locale}, {"SHELL", "/bin/sh"},
                       {"PS1", kPrompt}, {"XDG_RUNTIME_DIR", runtime}};
  extra.insert(extra.end(), options.shell_env.begin(), options.shell_env.end());
  env_ = TestEnvironment(dir_.Path(), extra);
  const std::string outer =
      "\"$0\" LA39.0 LO94.66; echo $? > \"$1\".new && mv \"$1\".new \"$1\"; printf '[outer]'; exec sleep 100000";
  const CommandResult started =
      e2e::Run({tmux_, "-S", socket_, "-f", "/dev/null", "start-server", ";", "set", "-g", "default-terminal",
           "tmux-256color", ";", "set", "-g", "history-limit", "3000", ";", "new-session", "-d", "-x",
           std::to_string(options.cols), "-y", std::to_string(options.rows), "--", "/bin/sh", "-c", outer,
           veltrano, dir_.File("status")},
          env_);
  if (started.status != 0) {
    error_ = "tmux did not start: " + started.output;
    return;
  }
  if (!WaitForText("Press ALT-LeftShift-B to Pop-Up.") || !WaitForText(kPromptText))
    error_ = "Veltrano's banner and the shell's prompt did not come; the pane shows:\n" + Text();
}

TmuxServer::~TmuxServer() {
  if (!socket_.empty()) e2e::Run({tmux_, "-S", socket_, "kill-server"}, env_);
}

std::string TmuxServer::Tmux(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {tmux_, "-S", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::Run(argv, env_).output;
}

void TmuxServer::Type(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-H"};
  for (const unsigned char c : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.push_back(hex);
  }
  Tmux(args);
}

bool TmuxServer::Run(const std::string& line, const std::string& marker) {
  Command(line);
  return WaitForText(marker + "\n" + kPromptText);
}

PaneState TmuxServer::State() {
  const std::string out = Tmux({"capture-pane", "-p", "-e", "-S", "-", "-E", "-", ";", "display", "-p",
                                "#{cursor_x} #{cursor_y} #{cursor_flag} #{alternate_on}"});
  PaneState s;
  const size_t last = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
  const size_t split = last == std::string::npos ? 0 : last + 1;
  s.cells = out.substr(0, split);
  int visible = 0;
  int alternate = 0;
  std::sscanf(out.c_str() + split, "%d %d %d %d", &s.cursor_x, &s.cursor_y, &visible, &alternate);
  s.cursor_visible = visible != 0;
  s.alternate = alternate != 0;
  return s;
}

std::string TmuxServer::Text() {
  std::string text = Tmux({"capture-pane", "-p"});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool TmuxServer::WaitForText(const std::string& text) {
  return WaitUntil([&] { return Text().find(text) != std::string::npos; });
}

bool TmuxServer::WaitForNoText(const std::string& text) {
  return WaitUntil([&] { return Text().find(text) == std::string::npos; });
}

bool TmuxServer::WaitForState(const PaneState& state) {
  return WaitUntil([&] { return State() == state; });
}

bool TmuxServer::OpenPopUp(const std::string& key) {
  Type(key);
  return WaitForText(kMenuTitle);
}

bool TmuxServer::CloseAndWaitFor(const PaneState& before) {
  Type("\x1b");
  return WaitUntil([&] { return State() == before; }, std::chrono::seconds(15));
}

void TmuxServer::Resize(int cols, int rows) {
  Tmux({"resize-window", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

pid_t TmuxServer::VeltranoPid() {
  const std::string pane = Tmux({"display", "-p", "#{pane_pid}"});
  const std::vector<pid_t> children = ChildrenOf(static_cast<pid_t>(std::atoi(pane.c_str())));
  return children.empty() ? -1 : children.front();
}

pid_t TmuxServer::ShellPid() {
  const pid_t veltrano = VeltranoPid();
  if (veltrano <= 0) return -1;
  const std::vector<pid_t> children = ChildrenOf(veltrano);
  return children.empty() ? -1 : children.front();
}

std::string TmuxServer::ShellTerminalSize() {
  const int fd = open(("/proc/" + std::to_string(ShellPid()) + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "";
  winsize ws{};
  const int got = ioctl(fd, TIOCGWINSZ, &ws);
  close(fd);
  return got == 0 ? std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row) : "";
}

int TmuxServer::WaitForExitStatus() {
  const std::string file = dir_.File("status");
  if (!WaitUntil([&] { return Exists(file); })) return -1;
  return std::atoi(ReadFile(file).c_str());
}

}  // namespace e2e

// Small process and file helpers for driving real programs: running a command for its
// output, a child kept running in the background, a private directory, and waiting for a
// state with a generous bound.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

// The built program under test; empty when it is missing.
std::string VeltranoPath();

// The full path of a program found on PATH, or empty.
std::string FindProgram(const std::string& name);

// Empty when every program is there, else what is missing and how to install it.
std::string MissingPrograms(const std::vector<std::pair<std::string, std::string>>& program_and_package);

// A small fixed environment: PATH, HOME, sanitizer settings passed on, then `extra`.
std::vector<std::string> TestEnvironment(const std::string& home, const Environment& extra);

struct CommandResult {
  int status = -1;  // exit status, or 128 + signal
  std::string output;  // standard output and error together
};

// Runs a command to its end.
CommandResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env);

// A program left running in the background; ended (SIGTERM, then SIGKILL) when dropped.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::string& output_file, int pass_fd = -1);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t Pid() const { return pid_; }
  bool Running();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// A private directory, removed with everything in it when dropped.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
bool Exists(const std::string& path);

// Polls `ready` until it holds; false when `bound` passes first (a hang, not a timing
// check: the bound is generous).
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds bound = std::chrono::seconds(40));

// The direct children of a process, from /proc.
std::vector<pid_t> ChildrenOf(pid_t pid);

// Where a failing test leaves its pictures and captures.
std::string ArtifactDir();

}  // namespace e2e

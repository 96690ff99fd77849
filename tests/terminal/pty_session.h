// A user's terminal for driving build/veltrano: a pseudo-terminal whose far end runs the
// program, with libvterm (the screen tracker) showing what a terminal would show.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "terminal/frame.h"
#include "terminal/screen_tracker.h"

namespace term {

// The program under test, or empty when it is not built yet.
std::string VeltranoPath();

class PtySession {
 public:
  PtySession(int rows, int cols, const std::vector<std::string>& args,
             const std::vector<std::pair<std::string, std::string>>& env = {});
  ~PtySession();

  // Types bytes as the user's terminal sends them.
  void Type(const std::string& bytes);
  // Reads output until the screen satisfies the condition; false when the program ends or
  // a generous guard time passes first (a hang, not a timing check).
  bool WaitFor(const std::function<bool(const Frame&)>& condition, const std::string& what);
  bool WaitForText(const std::string& text);
  // Waits for the program to end; its exit code, or -1.
  int WaitExit();
  Frame Screen() const { return tracker_->Snapshot(); }
  std::string ScreenText() const;
  const std::string& Output() const { return output_; }
  void Resize(int rows, int cols);

 private:
  bool Pump(int timeout_ms);

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::unique_ptr<ScreenTracker> tracker_;
  std::string output_;
};

// The screen's text, rows joined by newlines, trailing blanks cut (UTF-8).
std::string FrameText(const Frame& f);

}  // namespace term

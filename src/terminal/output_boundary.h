// Where the shell's output may be cut on its way to the terminal. A read of the pseudo-
// terminal can end inside a UTF-8 character, a control sequence or a control string; the
// relay writes up to the last point where the terminal is between them and holds the
// unfinished tail for the next write, so that the pop-up's drawing never lands inside one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/output_scanner.h"

namespace term {

class OutputBoundary {
 public:
  // What goes to the terminal now, in this order: the tail held from before, then the new
  // bytes up to the last boundary.
  struct Release {
    std::string_view held;
    std::string_view now;
  };

  // Takes the shell's next bytes. The views last until the next call.
  Release Take(const char* bytes, size_t length);
  // Gives up the held tail (the shell went quiet): the terminal then waits inside it.
  std::string_view Flush();
  // Before drawing over the screen: the bytes that end what the terminal waits inside (an
  // unfinished tail was flushed), for the terminal and the screen tracker alike; empty when
  // it waits inside nothing.
  std::string_view EndUnfinished();

  // Whether a tail is held.
  bool Holding() const { return !tail_.empty(); }
  // Whether the terminal was given an unfinished tail and waits inside it.
  bool Unfinished() const { return unfinished_; }

  // The most held: a longer control string goes on unfinished.
  static constexpr size_t kMaxHeld = 64 << 10;

 private:
  size_t Cut(const char* bytes, size_t length);
  size_t CutText(const char* bytes, size_t length);

  OutputScanner scanner_;
  bool unfinished_ = false;
  std::string tail_;      // held back from the terminal
  std::string released_;  // the tail being released, behind Release::held
};

}  // namespace term

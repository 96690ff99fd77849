#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace terminfo {

bool HasAlternateScreen() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  char name[] = "smcup";
  const char* smcup = tigetstr(name);
  const bool has = smcup != nullptr && smcup != reinterpret_cast<char*>(-1) && *smcup != '\0';
  del_curterm(cur_term);
  return has;
}

}  // namespace terminfo

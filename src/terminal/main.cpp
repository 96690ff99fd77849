// build/veltrano: the terminal host.
#include <string>

#include "terminal/host.h"

int main(int argc, char** argv) {
  term::HostOptions options;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) options.command_tail += ' ';
    options.command_tail += argv[i];
  }
  return term::RunHost(options);
}

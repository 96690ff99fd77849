// build/veltrano: the terminal host.
#include "terminal/host.h"

int main(int argc, char** argv) { return term::RunHost(argc, argv); }

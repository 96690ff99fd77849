// Writing to the user's terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace term {

// Writes everything, the two pieces in one write where they fit (one wake-up of the
// terminal, not two), waiting while the terminal cannot take more (until the deadline, when
// there is one); false when the terminal failed or the time ran out.
bool WriteAll(int fd, std::string_view first, std::string_view second,
              const std::chrono::steady_clock::time_point* deadline = nullptr);
bool WriteAll(int fd, const char* data, size_t length,
              const std::chrono::steady_clock::time_point* deadline = nullptr);
void WriteAll(int fd, std::string_view s);

}  // namespace term

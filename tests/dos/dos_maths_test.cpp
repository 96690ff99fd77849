// The result screens of the real VELTRANO.EXE with the x87 and of the same program that
// finds none (no-coprocessor/, all its maths in software): lookups of places all over the
// earth, from two homes, must show the same headings, distances and sun times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dosbox_session.h"

namespace {

using dos_test::CommandResult;
using dos_test::DosSession;
using dos_test::ProgramDir;
using dos_test::Record;

constexpr uint8_t kAltLeftShift = 0x0A;
// Both hemispheres, near the antipode of the built-in home, polar and across the date line.
const char* const kPrefixes[] = {"K4", "JA", "VK", "ZS", "CE", "KL7", "KH6", "VU", "LU", "OH"};

// The figure rows (prefix, both paths, sun at both ends) of every result screen shown.
std::vector<std::string> ResultRows(const CommandResult& r) {
  std::vector<std::string> rows;
  for (const Record& w : r.records) {
    if (w.kind != 'W' || w.Text(10, 21, 8) != " Short :") continue;
    for (int row = 9; row <= 13; ++row) rows.push_back(w.Text(row, 21, 38));
  }
  return rows;
}

// Every lookup in one DOSBox run of the program in `dir`, from the home the words give.
std::vector<std::string> Lookups(const std::string& dir, const std::string& words,
                                 std::string* error) {
  const std::string saved = ProgramDir();
  setenv("VELTRANO_DOS_DIR", dir.c_str(), 1);
  DosSession session;
  session.Command("DATE 2025 12 21");
  session.Run(words);
  std::vector<size_t> popUps;  // one lookup each
  for (const char* prefix : kPrefixes)
    popUps.push_back(session.Hot(kAltLeftShift, std::string("1\r") + prefix + "\r\r \r\\e"));
  const bool ran = session.Execute(error);
  setenv("VELTRANO_DOS_DIR", saved.c_str(), 1);
  std::vector<std::string> rows;
  if (!ran) return rows;
  for (size_t popUp : popUps)
    for (std::string& row : ResultRows(session[popUp])) rows.push_back(std::move(row));
  return rows;
}

TEST(DosMathsTest, ResultScreensAreTheSameWithAndWithoutTheCoprocessor) {
  std::string why;
  if (!DosSession::Available(&why)) GTEST_FAIL() << why;
  for (const char* words : {"LE1", "LA-33.87 LO-151.21 LE1"}) {
    std::string error;
    const std::vector<std::string> x87 = Lookups(ProgramDir(), words, &error);
    ASSERT_EQ(x87.size(), 5 * std::size(kPrefixes)) << words << ": " << error;
    const std::vector<std::string> software =
        Lookups(ProgramDir() + "/no-coprocessor", words, &error);
    ASSERT_EQ(software.size(), x87.size()) << words << ": " << error;
    for (size_t i = 0; i < x87.size(); ++i)
      EXPECT_EQ(software[i], x87[i]) << words << ", row " << i;
  }
}

}  // namespace

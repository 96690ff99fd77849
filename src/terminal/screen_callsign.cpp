#include "terminal/screen_callsign.h"

#include "base/text.h"
#include "console/line_editor.h"
#include "startup/station_options.h"

namespace term {

namespace {

constexpr size_t kShortest = 3;
constexpr size_t kLongest = 12;

bool IsLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A cell that can be part of a word: one plain ASCII letter, digit or "/".
bool IsWordCell(const Cell& cell) {
  const char32_t c = cell.chars[0];
  return cell.width == 1 && cell.chars[1] == 0 && (IsLetter(c) || IsDigit(c) || c == U'/');
}

bool IsCallsignLike(const std::string& word) {
  if (word.size() < kShortest || word.size() > kLongest) return false;
  const size_t slash = word.find('/');
  if (slash != std::string::npos &&
      (slash == 0 || slash + 1 == word.size() || word.find('/', slash + 1) != std::string::npos))
    return false;
  bool letter = false, digit = false;
  for (char c : word) {
    letter = letter || IsLetter(static_cast<char32_t>(c));
    digit = digit || IsDigit(static_cast<char32_t>(c));
  }
  return letter && digit;
}

}  // namespace

// Walks the words of the row that begin at or before the cursor and keeps the last one
// that looks like a callsign.
std::string CallsignNearCursor(const Frame& frame) {
  const int row = frame.cursor_row;
  if (row < 0 || row >= frame.rows || frame.cols <= 0) return {};
  const int last = frame.cursor_col < frame.cols ? frame.cursor_col : frame.cols - 1;
  std::string found;
  int col = 0;
  while (col <= last) {
    if (!IsWordCell(frame.At(row, col))) {
      ++col;
      continue;
    }
    std::string word;
    for (; col < frame.cols && IsWordCell(frame.At(row, col)); ++col)
      word += static_cast<char>(frame.At(row, col).chars[0]);
    if (IsCallsignLike(word)) found = word;
  }
  return found;
}

void OfferCallsignOnScreen(const Frame& frame) {
  if (!CallsignSearch) return;
  const std::string call = CallsignNearCursor(frame);
  if (!call.empty()) OfferEarlierText(TextSpan(call.data(), static_cast<uint16_t>(call.size())));
}

}  // namespace term

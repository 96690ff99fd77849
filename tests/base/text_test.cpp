/*
 * Checks text values of fixed capacity by their contents: each test builds one, changes it and
 * compares the bytes that Str copies out.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "base/upcase_text.h"

namespace {

std::string Str(const TextRef& t) { return std::string(t.Data(), t.Length()); }

TEST(Text, LongerValuesAreCutToCapacity) {
  Text<8> t("VELTRANO.EXE");
  EXPECT_EQ(Str(t), "VELTRANO");
  t.Append('X');
  EXPECT_EQ(t.Length(), 8);
  Text<4> small;
  small.Assign(TextSpan("AB"));
  small.Append(TextSpan("CDEF"));
  EXPECT_EQ(Str(small), "ABCD");
}

TEST(Text, CopiesKeepTheirOwnStorage) {
  Text45 a("K4");
  Text45 b(a);
  b.Append('X');
  EXPECT_EQ(Str(a), "K4");
  EXPECT_EQ(Str(b), "K4X");
  a = b;
  EXPECT_EQ(Str(a), "K4X");
}

TEST(Text, ColumnsAreOneBasedAndClipped) {
  Text45 t("W7  |ARIZONA");
  EXPECT_EQ(std::string(t.Columns(1, 4).data, t.Columns(1, 4).length), "W7  ");
  // The bar is column 5, so column 6 starts the last seven characters, and a request reaching past
  // them is cut there.
  TextSpan tail = t.Columns(6, 40);
  EXPECT_EQ(std::string(tail.data, tail.length), "ARIZONA");
  EXPECT_EQ(t.Columns(20, 30).length, 0);
  EXPECT_EQ(t.Columns(0, 3).length, 0);
}

TEST(UpcaseText, OnlyAsciiLettersChange) {
  // The z after byte E1h shows that codes above 127 don't end the scan.
  Text45 t("k4 la39.5 /lo-2\x84\xe1z");
  UpcaseText(t);
  EXPECT_EQ(Str(t), "K4 LA39.5 /LO-2\x84\xe1Z");
}

}  // namespace

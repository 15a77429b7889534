/*
 * Checks the small printf family: the variadic functions t_sprintf, t_snprintf, t_print and
 * t_printf, and the typed GlobalData::mySprintf. One macro sends a format through both t_sprintf
 * and mySprintf and compares text and returned length. The later tests cover what differs between
 * them: bounds, cutting, and argument types.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "core/GlobalData.h"
#include "core/TPrint.h"
#include "support/LogCapture.h"

namespace {

// Each case runs through both entry points: the C argument list (t_sprintf) and the typed form
// (mySprintf), which must agree byte for byte.
#define EXPECT_FORMAT(expected, format, ...)                                        \
  do {                                                                              \
    char viaC[128];                                                                 \
    std::memset(viaC, 'Z', sizeof(viaC));                                           \
    const int countC = t_sprintf(viaC, format, ##__VA_ARGS__);                      \
    EXPECT_EQ(std::string(expected), std::string(viaC)) << "t_sprintf " << format;  \
    EXPECT_EQ(static_cast<int>(std::strlen(expected)), countC) << format;           \
    char typed[128];                                                                \
    std::memset(typed, 'Z', sizeof(typed));                                         \
    const int countTyped = GlobalData::mySprintf(typed, format, ##__VA_ARGS__);     \
    EXPECT_EQ(std::string(expected), std::string(typed)) << "mySprintf " << format; \
    EXPECT_EQ(countC, countTyped) << format;                                        \
  } while (0)

TEST(TPrintTest, FormatsTheClientsOwnTexts) {
  EXPECT_FORMAT("75%", "%d%%", 75);
  EXPECT_FORMAT("01:05:09", "%02d:%02d:%02d", 1, 5, 9);
  EXPECT_FORMAT("15级开放", "%d级开放", 15);
  EXPECT_FORMAT("(最大：40%)", "(最大：%d%%)", 40);
  EXPECT_FORMAT("   ab", "%5s", "ab");
  EXPECT_FORMAT("ab   .", "%-5s.", "ab");
  // The zero flag fills strings as well as numbers.
  EXPECT_FORMAT("000ab", "%05s", "ab");
  EXPECT_FORMAT("  -42", "%5d", -42);
  // The sign counts towards the width and goes before the zeros: '-', two zeros and 42 make five
  // characters.
  EXPECT_FORMAT("-0042", "%05d", -42);
  EXPECT_FORMAT("-42", "%d", -42);
  EXPECT_FORMAT("ff FF", "%x %X", 255, 255);
  // The bits of -1 read as an unsigned 32-bit number.
  EXPECT_FORMAT("4294967295", "%u", -1);
  // The positive counterpart of INT_MIN does not fit an int, so flipping the sign and printing the
  // digits would not do.
  EXPECT_FORMAT("-2147483648", "%d", INT_MIN);
  EXPECT_FORMAT("0", "%d", 0);
  EXPECT_FORMAT("  0", "%3d", 0);
  EXPECT_FORMAT("  7", "%3d", 7);
  // The width is a minimum; a longer number is never shortened.
  EXPECT_FORMAT("12345", "%3d", 12345);
  EXPECT_FORMAT("A", "%c", 'A');
  EXPECT_FORMAT("B", "%c", 0x142);  // low byte only
  EXPECT_FORMAT("  x|", "%3c|", 'x');
  EXPECT_FORMAT("x  |", "%-3c|", 'x');
  EXPECT_FORMAT("武侠", "%s", "武侠");
}

TEST(TPrintTest, EdgesOfTheFormat) {
  EXPECT_FORMAT("abc", "abc%");
  EXPECT_FORMAT("abc", "abc%05");   // the format ends inside a conversion
  EXPECT_FORMAT("abc", "abc%-");
  EXPECT_FORMAT("1f", "%.1f");      // unknown conversion: dropped, no argument taken
  EXPECT_FORMAT("ld", "%lld");
  // The characters up to and including '-' are dropped as an unknown conversion, and "5d" is
  // copied as plain text.
  EXPECT_FORMAT("5d", "%0-5d");     // a '-' after the '0' is no flag
  // The unknown conversion leaves the argument list alone, so 7 is still there for the %d.
  EXPECT_FORMAT("1f7", "%.1f%d", 7);
  EXPECT_FORMAT("", "");
}

TEST(TPrintTest, NullStringPrintsNull) {
  const char* none = nullptr;
  char c[16];
  EXPECT_EQ(6, t_sprintf(c, "%s", none));
  EXPECT_STREQ("(null)", c);
  char typed[16];
  EXPECT_EQ(6, GlobalData::mySprintf(typed, "%s", none));
  EXPECT_STREQ("(null)", typed);
  // "(null)" is padded like other strings: six characters in a width of 8 get two spaces in front.
  EXPECT_EQ(8, GlobalData::mySprintf(typed, "%8s", nullptr));
  EXPECT_STREQ("  (null)", typed);
}

TEST(TPrintTest, ReturnCountsFillCharacters) {
  char buffer[16];
  EXPECT_EQ(3, t_sprintf(buffer, "%3d", 7));
  EXPECT_STREQ("  7", buffer);
  EXPECT_EQ(5, GlobalData::mySprintf(buffer, "%-5d", 7));
  EXPECT_STREQ("7    ", buffer);
}

TEST(TPrintTest, PrintAdvancesTheWritePosition) {
  char buffer[32];
  char* position = buffer;
  // t_print takes a va_list, so this variadic lambda is there to make one.
  auto printInto = [](char** out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int count = t_print(out, format, args);
    va_end(args);
    return count;
  };
  EXPECT_EQ(2, printInto(&position, "%d", 42));
  // The position now stands on the terminator of "42", and the next call overwrites it, giving
  // "42-ab".
  EXPECT_EQ(buffer + 2, position);
  EXPECT_EQ(3, printInto(&position, "-%s", "ab"));
  EXPECT_STREQ("42-ab", buffer);
}

TEST(TPrintTest, PrintfWritesToStandardOutput) {
  testing::internal::CaptureStdout();
  const int count = t_printf("%s=%04d\n", "lv", 12);
  EXPECT_EQ("lv=0012\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(8, count);
}

TEST(TPrintTest, SnprintfStopsAtItsSize) {
  char buffer[8];
  std::memset(buffer, 'Z', sizeof(buffer));
  // Size 4 leaves room for three characters and the terminator. The return value is the 3
  // characters stored, not the 5 the full text would have, unlike the standard snprintf.
  EXPECT_EQ(3, t_snprintf(buffer, 4, "%d", 12345));
  EXPECT_STREQ("123", buffer);
  EXPECT_EQ('Z', buffer[4]);

  std::memset(buffer, 'Z', sizeof(buffer));
  // With size 0 not even a terminator is written.
  EXPECT_EQ(0, t_snprintf(buffer, 0, "%d", 12345));
  EXPECT_EQ('Z', buffer[0]);

  EXPECT_EQ(2, t_snprintf(buffer, sizeof(buffer), "%d", 42));
  EXPECT_STREQ("42", buffer);
  // Fill characters count against the size too: of three spaces and "ab" only the first space
  // fits.
  EXPECT_EQ(1, t_snprintf(buffer, 2, "%5s", "ab"));
  EXPECT_STREQ(" ", buffer);
}

TEST(TPrintTest, BoundedFormNeverWritesPastTheArray) {
  testing_support::LogCapture logs;
  // Both members are char arrays, so guard follows text directly and a write past the end would
  // change its first 'Z'.
  struct {
    char text[6];
    char guard[4];
  } area;
  std::memset(&area, 'Z', sizeof(area));
  // The full text is "1234-overflowing"; six bytes hold five characters and the terminator.
  EXPECT_EQ(5, GlobalData::mySprintf(area.text, "%d-%s", 1234, "overflowing"));
  EXPECT_STREQ("1234-", area.text);
  EXPECT_EQ(std::string("ZZZZ"), std::string(area.guard, 4));
  EXPECT_TRUE(logs.contains("mySprintf: text cut"));

  // A huge width stops at the end of the buffer instead of filling forever.
  char small[4];
  EXPECT_EQ(3, GlobalData::mySprintf(small, "%999999999d", 1));
  EXPECT_STREQ("   ", small);
}

TEST(TPrintTest, BoundedFormCutsOnCharacterBoundaries) {
  char buffer[8];  // "状态" is 6 bytes, "剩" would need 3 more
  // Seven bytes are usable. The third character would start at byte 7 and be cut, so the text is
  // shortened to 6 bytes.
  EXPECT_EQ(6, GlobalData::mySprintf(buffer, "%s", "状态剩余"));
  EXPECT_STREQ("状态", buffer);
  char exact[7];
  // Six bytes and the terminator fill the array exactly, so nothing may be cut.
  EXPECT_EQ(6, GlobalData::mySprintf(exact, "状态"));
  EXPECT_STREQ("状态", exact);
  char four[6];  // "a" + a four-byte character + "b" = 6 bytes
  EXPECT_EQ(5, GlobalData::mySprintf(four, "a%sb", "𠀀"));
  EXPECT_STREQ("a𠀀", four);
}

TEST(TPrintTest, TypedFormTakesWhatCallersPass) {
  char buffer[64];
  const std::string name = "令狐冲";
  char fixedName[16] = "冲";
  const int64_t big = 0x100000007LL;  // only the low 32 bits are a %d
  const short level = 12;
  // As an unsigned char, 200 must print as 200 and not as a negative number.
  const unsigned char grade = 200;
  enum { kTag = 5 };
  EXPECT_EQ(static_cast<int>(std::strlen("令狐冲 冲 7 12 200 5")),
            GlobalData::mySprintf(buffer, "%s %s %d %d %u %d", name.c_str(), fixedName, big, level, grade, kTag));
  EXPECT_STREQ("令狐冲 冲 7 12 200 5", buffer);

  // A pointer carries no array size, so the caller must provide enough room.
  char* pointer = buffer;  // the unbounded form, as callers with a pointer always had it
  EXPECT_EQ(2, GlobalData::mySprintf(pointer, "%d", 42));
  EXPECT_STREQ("42", buffer);
}

TEST(TPrintTest, TypedFormDropsMissingOrMismatchedArguments) {
  testing_support::LogCapture logs;
  char buffer[32];
  // The second %d finds no argument and prints nothing, while the plain text before it stays.
  EXPECT_EQ(2, GlobalData::mySprintf(buffer, "%d:%d", 5));
  EXPECT_STREQ("5:", buffer);
  EXPECT_TRUE(logs.contains("no argument left"));
  // A string offered to %d is dropped rather than printed as an address, and the text after it
  // follows.
  EXPECT_EQ(1, GlobalData::mySprintf(buffer, "%d|", "text"));
  EXPECT_STREQ("|", buffer);
  EXPECT_EQ(6, GlobalData::mySprintf(buffer, "%s", 0));  // a literal 0 is a null string
  EXPECT_STREQ("(null)", buffer);
}

}  // namespace

/*
 * Holds the number, text and date functions to fixed tables of inputs and expected results. A call
 * that should fail is wrapped in a lambda and goes through ErrorOf, so that its error number is
 * compared like any other result. DayNumber and YmdOfDay are run there and back, each checking the
 * other.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/strings.h"

namespace {

using vb::RuntimeError;

// 0 means that nothing was raised, as no ErrorNumber is 0. An exception of another type is not
// caught here and fails the calling test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(Rounding, HalvesGoToTheEvenInteger) {
  // The values stay within 16 bits so that one table serves both CInt and CLng. Rounding comes
  // before the range check: -32768.4 becomes -32768 and passes.
  struct Case { double in; int out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.4, -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(vb::CInt(c.in), c.out) << c.in;
    EXPECT_EQ(vb::CLng(c.in), c.out) << c.in;
  }
  EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
}

TEST(Format, DigitMaskRoundsHalvesAwayFromZeroAndPadsWithZeros) {
  // A half goes away from zero here, unlike in CInt: 2.5 gives "003", not 2. The mask sets a least
  // width, not a greatest, and the sign is not counted in it.
  const std::pair<double, const char*> cas[] = {{25, "025"},     {33.3, "033"}, {100.0 / 3, "033"}, {160, "160"},
                                                {1200, "1200"},  {0, "000"},    {2.5, "003"},       {3.5, "004"},
                                                {99.5, "100"},   {-7, "-007"},  {-2.5, "-003"},     {0.4, "000"}};
  for (const auto& [valeur, texte] : cas) EXPECT_EQ(vb::Format(valeur, "000"), texte) << valeur;
  EXPECT_EQ(vb::Format(7, "0"), "7");
  EXPECT_EQ(ErrorOf([] { vb::Format(7, "#0"); }), 5);
  EXPECT_EQ(ErrorOf([] { vb::Format(7, ""); }), 5);
}

TEST(Rounding, OutOfRangeIsOverflow) {
  // 32767.5 lies halfway and goes to the even 32768, one too many for int16_t. -32768.5 would go
  // to the even -32768 and fit, hence -32768.6 below.
  EXPECT_EQ(ErrorOf([] { vb::CInt(32767.5); }), 6);
  EXPECT_EQ(ErrorOf([] { vb::CInt(-32768.6); }), 6);
  EXPECT_EQ(ErrorOf([] { vb::CLng(2147483647.5); }), 6);
  EXPECT_EQ(ErrorOf([] { vb::CInt(std::string_view("abc")); }), 13);
  EXPECT_EQ(vb::CInt(std::string_view(" 12.5 ")), 12);
}

TEST(Val, ReadsTheLeadingNumber) {
  // Reading stops where the number cannot go on: at the second point of 3.14.15, the comma of 1,5,
  // an E without digits. &HFFFF is taken as a signed 16-bit number, hence -1.
  struct Case { const char* in; double out; } cases[] = {
      {"", 0}, {"abc", 0}, {"12abc", 12}, {"  42", 42}, {"1 2 3", 123}, {"-7.5x", -7.5},
      {"3.14.15", 3.14}, {"1e3", 1000}, {"2E", 2}, {"&H1F", 31}, {"&HFFFF", -1}, {"&O17", 15},
      {".5", 0.5}, {"+8", 8}, {"1,5", 1}, {"18500", 18500}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.in), c.out) << c.in;
  // Whole numbers read as the library reads them, to the last bit, short or long.
  for (const char* texte : {"0", "-0", "007", "-0012", " 1850 ", "999999999999999", "1000000000000000",
                            "-123456789012345", "12345678901234567890", "9007199254740993"}) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows whether the rounding
    // agrees with strtod.
    const double attendu = std::strtod(vb::Replace(texte, " ", "").c_str(), nullptr);
    EXPECT_EQ(vb::Val(texte), attendu) << texte;
    // -0 compares equal to 0, so the sign needs its own check.
    EXPECT_EQ(std::signbit(vb::Val(texte)), std::signbit(attendu)) << texte;
  }
}

TEST(Str, PositiveNumbersGetALeadingBlank) {
  EXPECT_EQ(vb::Str(60), " 60");
  EXPECT_EQ(vb::Str(0), " 0");
  EXPECT_EQ(vb::Str(-3), "-3");
  EXPECT_EQ(vb::Str(0.5), " .5");
  EXPECT_EQ(vb::Str(-0.25), "-.25");
  EXPECT_EQ(vb::Str(1850), " 1850");
  EXPECT_EQ(vb::CStr(0.5), "0.5");
  EXPECT_EQ(vb::CStr(1234567), "1234567");
  EXPECT_DOUBLE_EQ(vb::Val(vb::Str(-12.75)), -12.75);
}

TEST(IsNumeric, AcceptsNumbersOnly) {
  for (const char* yes : {"1", " 12 ", "-3.5", "+4", "1e5", ".5", "&H10"})
    EXPECT_TRUE(vb::IsNumeric(yes)) << yes;
  for (const char* no : {"", " ", "abc", "12a", "1.2.3", "-", ".", "1e", "&H"})
    EXPECT_FALSE(vb::IsNumeric(no)) << no;
}

TEST(IntFix, FloorAndTruncation) {
  EXPECT_EQ(vb::Int(-2.5), -3);
  EXPECT_EQ(vb::Fix(-2.5), -2);
  EXPECT_EQ(vb::Int(2.9), 2);
}

TEST(DayNumbers, FixedPoints) {
  // 1 March 1900 is day 61: 1 January is day 2, then come 31 and 28 days, as 1900 has no 29
  // February.
  struct Case { int y, m, d; int32_t day; } cases[] = {
      {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1900, 3, 12, 72},
      {1900, 3, 1, 61}, {2000, 1, 1, 36526}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465}};
  for (const auto& c : cases) {
    EXPECT_EQ(vb::DayNumber(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    vb::YmdOfDay(c.day, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
}

TEST(DayNumbers, LeapYears) {
  EXPECT_FALSE(vb::IsValidYmd(1900, 2, 29));
  EXPECT_TRUE(vb::IsValidYmd(2000, 2, 29));
  EXPECT_TRUE(vb::IsValidYmd(1904, 2, 29));
  EXPECT_FALSE(vb::IsValidYmd(1900, 2, 31));
  EXPECT_FALSE(vb::IsValidYmd(99, 12, 31));
  EXPECT_FALSE(vb::IsValidYmd(10000, 1, 1));
  EXPECT_EQ(ErrorOf([] { vb::DayNumber(1900, 2, 29); }), 5);
  // Going round the whole range keeps every day.
  for (int32_t day = -657434; day <= 2958465; day += 997) {
    int y, m, d;
    vb::YmdOfDay(day, y, m, d);
    ASSERT_EQ(vb::DayNumber(y, m, d), day);
  }
}

TEST(DayNumbers, DateSerialCarries) {
  EXPECT_EQ(vb::DateSerial(1900, 13, 1), vb::DayNumber(1901, 1, 1));
  EXPECT_EQ(vb::DateSerial(1900, 3, 0), vb::DayNumber(1900, 2, 28));
  EXPECT_EQ(vb::DateSerial(2000, 0, 1), vb::DayNumber(1999, 12, 1));
  EXPECT_EQ(ErrorOf([] { vb::DateSerial(99, 1, 1); }), 5);
}

TEST(DayNumbers, Weekdays) {
  EXPECT_EQ(vb::Weekday(0), 7);                            // Saturday 30/12/1899
  EXPECT_EQ(vb::Weekday(1), 1);                            // Sunday
  EXPECT_EQ(vb::Weekday(vb::DayNumber(2000, 1, 1)), 7);    // a Saturday
  EXPECT_EQ(vb::Weekday(vb::DayNumber(1789, 7, 14)), 3);   // a Tuesday
  // Days before day 0 are negative, yet the result must stay within 1 to 7: -657434 is one day
  // before a multiple of 7, so the day before a Saturday.
  EXPECT_EQ(vb::Weekday(vb::DayNumber(100, 1, 1)), 6);     // a Friday
}

}  // namespace

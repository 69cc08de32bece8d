// Run-time functions and run-time errors: the few run-time behaviours that
// the program relies on exactly, written once.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vb {

// Run-time error numbers used by the program.
enum ErrorNumber : int {
  ErrInvalidCall = 5,        // invalid procedure call or argument
  ErrOverflow = 6,
  ErrSubscript = 9,
  ErrTypeMismatch = 13,
  ErrBadFileNameOrNumber = 52,
  ErrFileNotFound = 53,
  ErrBadFileMode = 54,
  ErrFileAlreadyOpen = 55,
  ErrDeviceIO = 57,
  ErrFileExists = 58,
  ErrDiskFull = 61,
  ErrInputPastEnd = 62,
  ErrPermissionDenied = 70,
  ErrPathFileAccess = 75,
  ErrPathNotFound = 76,
  ErrInvalidPropertyValue = 380,
  ErrNotWithinPage = 396,      // a printer property set while a page is open
  ErrCannotCreateImage = 480,  // the persistent image of a picture cannot be made
  ErrPrinter = 482,
};

// A run-time error: its number and its description (Windows-1252 text).
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, std::string description);
  int number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string description_;
};

// The standard description of a run-time error number (French).
std::string ErrorDescription(int number);

// Raises run-time error `number`; an empty description takes the standard one.
[[noreturn]] void Raise(int number, std::string description = {});

// ---- numbers -------------------------------------------------------------

// Leading number of a text: blanks, tabs and line feeds are skipped anywhere
// in the number, "." is the decimal point, "&H"/"&O" prefixes, E/D exponent.
// A text with no leading number gives 0.
double Val(std::string_view text);

// Rounding to the nearest integer, halves to the even integer, with the
// run-time overflow error (6) outside the type's range.
int16_t CInt(double value);
int32_t CLng(double value);
// Text forms: the text must be numeric (IsNumeric), else error 13.
int16_t CInt(std::string_view text);
int32_t CLng(std::string_view text);
double CDbl(std::string_view text);

// The run time's Format of a number with a mask of digit placeholders "0"
// ("000"): rounded to a whole number, halves away from zero, at least as
// many digits as the mask has, with leading zeros (25 -> "025", 33.3 ->
// "033", 160 -> "160", -7 -> "-007"). Error 5 for any other mask.
std::string Format(double value, std::string_view mask);

// Largest integer not above the value; Fix truncates toward zero.
double Int(double value);
double Fix(double value);

// Decimal text of a number with a leading blank for positive numbers and 0
// ("-" for negative ones), at most 15 significant digits.
std::string Str(double value);
// The run time's CStr of a number: no blank, "." decimal point, "0.5".
std::string CStr(double value);

// True when the text reads as a number (optional blanks, sign, digits with
// at most one "." and an optional exponent, or a "&H"/"&O" number).
bool IsNumeric(std::string_view text);

// ---- day numbers ---------------------------------------------------------
// Day 0 is 30 December 1899; years 100 to 9999 of the proleptic Gregorian
// calendar.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

bool IsValidYmd(int year, int month, int day);
// Day number of a valid date; error 5 for an invalid one.
int32_t DayNumber(int year, int month, int day);
// The run time's DateSerial: months and days outside their range carry
// into the next unit (month 13 is January of the next year, day 0 the last
// day of the previous month). Error 5 outside years 100 to 9999.
int32_t DateSerial(int year, int month, int day);
void YmdOfDay(int32_t day, int& year, int& month, int& dayOfMonth);
int DaysInMonth(int year, int month);
// 1 = Sunday ... 7 = Saturday (the run time's default first day); day 0 is a Saturday.
int Weekday(int32_t day);

// Today's day number (local time), or the day a test fixed.
int32_t Today();
// Tests: Today() answers `day` until FreeToday() is called.
void FixToday(int32_t day);
void FreeToday();

}  // namespace vb

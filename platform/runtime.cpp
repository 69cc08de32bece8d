/*
 * Converts between numbers and text and between calendar dates and day numbers, and defines the
 * error that these functions throw. Text reaches a number through Val, which reads as far as it
 * can, or through CDbl, which first has IsNumeric check the whole text; the integer conversions
 * then round and test the range. Dates pass through a count of days from 1970, shifted so that day
 * 0 is 30/12/1899. Bad input leaves through Raise as a RuntimeError. The one shared state is the
 * fixed day that Today returns in place of the clock's.
 */
#include "platform/runtime.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace vb {

// what() gives only the number, in English; the text meant for the user is kept apart in
// description_.
RuntimeError::RuntimeError(int number, std::string description)
    : std::runtime_error("run-time error " + std::to_string(number)),
      number_(number),
      description_(std::move(description)) {}

// A number outside the list still gets a text, with the number in it, so the result is never
// empty.
std::string ErrorDescription(int number) {
  switch (number) {
    case 5: return "Argument ou appel de procédure incorrect";
    case 6: return "Dépassement de capacité";
    case 7: return "Mémoire insuffisante";
    case 9: return "L'indice n'appartient pas à la sélection";
    case 11: return "Division par zéro";
    case 13: return "Type incompatible";
    case 52: return "Nom ou numéro de fichier incorrect";
    case 53: return "Fichier introuvable";
    case 54: return "Mode d'accès au fichier incorrect";
    case 55: return "Fichier déjà ouvert";
    case 57: return "Erreur d'entrée/sortie de périphérique";
    case 58: return "Le fichier existe déjà";
    case 61: return "Disque plein";
    case 62: return "L'entrée dépasse la fin de fichier";
    case 70: return "Permission refusée";
    case 71: return "Disque non prêt";
    case 75: return "Erreur d'accès au chemin/fichier";
    case 76: return "Chemin d'accès introuvable";
    case 380: return "Valeur de propriété incorrecte";
    case 396: return "Propriété non définissable dans une page";
    case 480: return "Impossible de créer l'image persistante";
    case 482: return "Erreur d'imprimante";
    default: return "Erreur d'exécution " + std::to_string(number);
  }
}

// Never returns. An empty description is replaced by the standard one for the number, so callers
// usually pass the number alone.
void Raise(int number, std::string description) {
  if (description.empty()) description = ErrorDescription(number);
  throw RuntimeError(number, std::move(description));
}

// ---- numbers -------------------------------------------------------------

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a "&H"/"&O" number at text[i] (after the "&"); returns its value.
bool ReadRadix(std::string_view text, size_t i, double& out, size_t* end) {
  if (i + 1 >= text.size() + 1) return false;
  if (i >= text.size()) return false;
  char k = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  int base = 0;
  size_t j = i + 1;
  if (k == 'H') base = 16;
  else if (k == 'O') base = 8;
  else if (std::isdigit(static_cast<unsigned char>(k))) { base = 8; j = i; }
  else return false;
  // Held in 64 bits so that a value just above 32 bits can be seen before it is cut down.
  long long v = 0;
  size_t start = j;
  for (; j < text.size(); ++j) {
    int d;
    char c = text[j];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
      d = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    else break;
    // An 8 or a 9 ends an octal number: "&O178" gives 15 and stops at the 8.
    if (d >= base) break;
    v = v * base + d;
    // Stops before v can overflow. j stays on the digit that went too far, so IsNumeric finds text
    // left over and refuses the number.
    if (v > 0xFFFFFFFFLL) break;
  }
  // A prefix without digits counts as 0 here; the width decides the sign below: &HFFFF gives -1,
  // &H10000 gives 65536 and &HFFFFFFFF gives -1 again.
  if (j == start) { out = 0; if (end) *end = j; return true; }
  // 16-bit or 32-bit two's complement, as the run time reads them.
  if (v <= 0xFFFF) out = static_cast<double>(static_cast<int16_t>(v));
  else out = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
  if (end) *end = j;
  return true;
}

}  // namespace

namespace {

// Val of a whole number of up to 15 digits (the years and counts of the
// base), which strtod would give to the same double: false for any other
// text.
bool WholeVal(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int64_t whole = 0;
  int count = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Blanks between digits are skipped, as in Val: "1 234" gives 1234.
    if (IsBlank(c)) continue;
    if (c < '0' || c > '9') {
      // A point or an exponent letter may continue the number, so the full reader must decide. Any
      // other character ends it: "12 rue" gives 12.
      if (c == '.' || c == 'e' || c == 'E' || c == 'd' || c == 'D') return false;
      break;
    }
    // Integers of 15 digits are below 2^53, so the conversion to double is exact; longer ones go
    // to strtod.
    if (++count > 15) return false;
    whole = whole * 10 + (c - '0');
  }
  if (count == 0) return false;
  value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  return true;
}

}  // namespace

// Reads the longest number at the start of the text and ignores the rest; a text without one gives
// 0, not an error. Blanks are dropped wherever they stand, and the characters kept are gathered in
// digits for strtod.
double Val(std::string_view text) {
  if (double whole; WholeVal(text, whole)) return whole;
  std::string digits;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '&') {
    double v = 0;
    if (ReadRadix(text, i + 1, v, nullptr)) return v;
    return 0;
  }
  bool seenDigit = false, seenPoint = false, seenExp = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits += text[i++];
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsBlank(c)) continue;
    if (c >= '0' && c <= '9') { digits += c; seenDigit = true; continue; }
    if (c == '.' && !seenPoint && !seenExp) { digits += c; seenPoint = true; continue; }
    if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && seenDigit && !seenExp) {
      // An exponent only counts when digits follow it.
      size_t j = i + 1;
      while (j < text.size() && IsBlank(text[j])) ++j;
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
      while (j < text.size() && IsBlank(text[j])) ++j;
      if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        // D marks an exponent too, but strtod knows only e, so either letter is written as e:
        // "1.5D3" gives 1500.
        digits += 'e';
        seenExp = true;
        ++i;
        while (i < text.size() && IsBlank(text[i])) ++i;
        // The look-ahead found a digit further on, so i is still inside the text here.
        if (text[i] == '+' || text[i] == '-') digits += text[i++];
        // Steps back one place because the loop's own ++i comes next; without it the first
        // exponent digit would be lost.
        --i;
        continue;
      }
      break;
    }
    break;
  }
  if (!seenDigit) return 0;
  return std::strtod(digits.c_str(), nullptr);
}

namespace {

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. This holds while the floating-point
// rounding mode is left at its default.
double RoundHalfEven(double v) {
  double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  return r;
}

}  // namespace

// Takes only masks made of zeros, whose length is the least number of digits: 7 with "00" gives
// "07", and 123 stays "123". The sign is not counted in that width, and -0.4 gives "0" without a
// sign. Halves round away from zero, unlike in CInt.
std::string Format(double value, std::string_view mask) {
  if (mask.empty() || mask.find_first_not_of('0') != std::string_view::npos) Raise(ErrInvalidCall);
  const double r = std::round(value);  // halves away from zero
  std::string chiffres = std::to_string(static_cast<int64_t>(std::fabs(r)));
  if (chiffres.size() < mask.size()) chiffres.insert(0, mask.size() - chiffres.size(), '0');
  return (r < 0 ? "-" : "") + chiffres;
}

int16_t CInt(double value) {
  double r = RoundHalfEven(value);
  // The test comes after rounding, so 32767.4 passes and 32767.5 overflows. Written as a negation,
  // it also refuses NaN, for which every comparison is false.
  if (!(r >= -32768.0 && r <= 32767.0)) Raise(ErrOverflow);
  return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(ErrOverflow);
  return static_cast<int32_t>(r);
}

// Stricter than Val: "12 rue" raises a type mismatch here, where Val gives 12.
double CDbl(std::string_view text) {
  if (!IsNumeric(text)) Raise(ErrTypeMismatch);
  return Val(text);
}

int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }
int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

std::string CStr(double value) {
  // Catches negative zero too, which would otherwise print as "-0".
  if (value == 0) return "0";
  // Whole numbers of up to 15 digits are written out in full; the rest get 15 significant digits,
  // which hides binary noise: 0.1 + 0.2 gives "0.3".
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  // "%G" may give "1.5E+20": the run time writes "1.5E+20" too.
  size_t e = s.find('E');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string exp = e == std::string::npos ? "" : s.substr(e);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  if (!exp.empty()) {
    // E+020 -> E+20
    std::string sign = exp.substr(1, 1);
    std::string num = exp.substr(2);
    while (num.size() > 2 && num[0] == '0') num.erase(0, 1);
    exp = "E" + sign + num;
  }
  return mant + exp;
}

std::string Str(double value) {
  // Str drops the leading zero of a fraction: " .5", "-.25".
  std::string s = CStr(value);
  // The zero must go before the space is added, since both tests look at the very start of the
  // text.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  // The space holds the place of the minus sign: 5 gives " 5".
  if (value >= 0) s.insert(s.begin(), ' ');
  return s;
}

// The whole text must be one number, with blanks allowed around it and after the sign but not
// between digits.
bool IsNumeric(std::string_view text) {
  size_t i = 0, n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  if (i == n) return false;
  if (text[i] == '&') {
    size_t end = 0;
    double v;
    if (!ReadRadix(text, i + 1, v, &end) || end == i + 2) return false;
    while (end < n && IsBlank(text[end])) ++end;
    return end == n;
  }
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < n && IsBlank(text[i])) ++i;
  bool digits = false;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; digits = true; }
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; digits = true; }
  }
  // "5." and ".5" pass; a lone point or sign does not.
  if (!digits) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool ed = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; ed = true; }
    // Val would drop an exponent without digits; here it makes the text invalid.
    if (!ed) return false;
  }
  while (i < n && IsBlank(text[i])) ++i;
  return i == n;
}

// ---- day numbers ---------------------------------------------------------

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from the civil epoch 1970-01-01 (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Month lengths from March come out of integer division: April, month 1, starts at (153 + 2) / 5
  // = 31, and May at 308 / 5 = 61.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, through the same eras of 400 years, or 146097 days.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing by 365: day 1460, a 29 February, gives 1459
  // / 365 = 3, not 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// Equals -25569, so subtracting it makes 1970-01-01 day 25569.
const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

}  // namespace

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeap(year)) return 29;
  return kDays[month - 1];
}

bool IsValidYmd(int year, int month, int day) {
  return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

// Accepts only a real date and raises an error otherwise; DateSerial is the one that carries over.
int32_t DayNumber(int year, int month, int day) {
  if (!IsValidYmd(year, month, day)) Raise(ErrInvalidCall);
  return static_cast<int32_t>(DaysFromCivil(year, static_cast<unsigned>(month),
                                            static_cast<unsigned>(day)) - kEpochOffset);
}

int32_t DateSerial(int year, int month, int day) {
  int64_t y = year;
  int64_t m = month - 1;
  // Months outside 1 to 12 move the year: month 14 is February of the next year, month 0 December
  // of the year before. Division truncates toward zero, hence the separate form for negatives.
  y += (m >= 0 ? m / 12 : -((11 - m) / 12));
  m = ((m % 12) + 12) % 12;
  if (y < kMinYear || y > kMaxYear) Raise(ErrInvalidCall);
  int64_t first = DaysFromCivil(y, static_cast<unsigned>(m + 1), 1) - kEpochOffset;
  // The day may run past the month either way: day 0 of March 2024 gives 29 February. That can
  // leave the allowed years, so the range is tested again below.
  int64_t result = first + day - 1;
  int64_t lo = DaysFromCivil(kMinYear, 1, 1) - kEpochOffset;
  int64_t hi = DaysFromCivil(kMaxYear, 12, 31) - kEpochOffset;
  if (result < lo || result > hi) Raise(ErrInvalidCall);
  return static_cast<int32_t>(result);
}

void YmdOfDay(int32_t day, int& year, int& month, int& dayOfMonth) {
  int64_t y;
  unsigned m, d;
  CivilFromDays(static_cast<int64_t>(day) + kEpochOffset, y, m, d);
  year = static_cast<int>(y);
  month = static_cast<int>(m);
  dayOfMonth = static_cast<int>(d);
}

int Weekday(int32_t day) {
  // Day 0 (30/12/1899) is a Saturday, 7.
  int w = static_cast<int>(((static_cast<int64_t>(day) + 6) % 7 + 7) % 7);
  // Sunday is 1 and Saturday 7; the second modulo above keeps days before day 0 in that range.
  return w + 1;
}

namespace {
bool todayFixed = false;
int32_t fixedToday = 0;
}  // namespace

void FixToday(int32_t day) {
  todayFixed = true;
  fixedToday = day;
}

void FreeToday() { todayFixed = false; }

int32_t Today() {
  // A fixed day wins over the clock until FreeToday is called; after that, each call reads the
  // local date afresh.
  if (todayFixed) return fixedToday;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return DayNumber(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace vb

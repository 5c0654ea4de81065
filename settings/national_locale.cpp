/*
 * Derives raw national values from the strftime-style formats of a locale. Tokenise flattens a
 * format into conversions and literal bytes, DeriveDate and DeriveTime look for the first field of
 * each kind, and the literal text after the leading field becomes the separator.
 * HostNationalValues runs this on the user's locale and adds the digit separator. Keys that cannot
 * be derived stay absent, which leaves them to the defaults of ResolveNationalSettings.
 */
#include "settings/national_locale.h"

#include <langinfo.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vyx {
namespace {

// One piece of a strftime-style format: a conversion letter, or a literal byte.
struct Token {
  bool conversion;
  char c;
};

// Conversions that stand for several others.
std::string_view Expansion(char c) {
  switch (c) {
    case 'D': return "%m/%d/%y";
    case 'F': return "%Y-%m-%d";
    case 'T': return "%H:%M:%S";
    case 'R': return "%H:%M";
    case 'r': return "%I:%M:%S %p";
    default: return {};
  }
}

// Appends to out, so a caller that reuses the vector clears it between formats. For example "%-d.
// %B" gives conversion d, the literals '.' and ' ', then conversion B. The recursion goes one
// level deep, since the expansions contain no composite letters themselves.
void Tokenise(std::string_view format, std::vector<Token>& out) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out.push_back({false, format[i]});
      continue;
    }
    // Skip the glibc flags, a field width and the E/O modifiers.
    size_t j = i + 1;
    while (j < format.size() && std::string_view("-_0^#").find(format[j]) != std::string_view::npos) ++j;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
    if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
    // A format that ends inside a conversion drops that unfinished piece.
    if (j >= format.size()) return;
    char c = format[j];
    i = j;
    if (c == '%') {
      out.push_back({false, '%'});
    } else if (c == 't') {
      out.push_back({false, '\t'});
    } else if (c == 'n') {
      out.push_back({false, '\n'});
    } else if (std::string_view e = Expansion(c); !e.empty()) {
      Tokenise(e, out);
    } else {
      out.push_back({true, c});
    }
  }
}

bool IsOneOf(const Token& t, std::string_view letters) {
  return t.conversion && letters.find(t.c) != std::string_view::npos;
}

// Weekday letters are in none of these sets, so "%a %d.%m.%Y" still has the day as its first date
// field.
constexpr std::string_view kDay = "de";
constexpr std::string_view kMonth = "mbBh";
constexpr std::string_view kYear = "yYCGg";
constexpr std::string_view kHour = "HkIl";
constexpr std::string_view kTwelveHour = "IlpP";

// Index of the first token that is one of `letters`, or npos.
size_t FindFirst(const std::vector<Token>& tokens, std::string_view letters, size_t from = 0) {
  for (size_t i = from; i < tokens.size(); ++i) {
    if (IsOneOf(tokens[i], letters)) return i;
  }
  return std::string::npos;
}

// The literal bytes after the token at `field` up to the next conversion.
std::string LiteralAfter(const std::vector<Token>& tokens, size_t field) {
  std::string text;
  for (size_t i = field + 1; i < tokens.size() && !tokens[i].conversion; ++i) text += tokens[i].c;
  return text;
}

bool BeginsNonAscii(const std::string& text) {
  return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x80;
}

void DeriveDate(const std::vector<Token>& tokens, NationalValues& values) {
  size_t day = FindFirst(tokens, kDay);
  size_t month = FindFirst(tokens, kMonth);
  size_t year = FindFirst(tokens, kYear);
  if (day == std::string::npos || month == std::string::npos) return;
  // Only a year ahead of both other fields means order 2. Otherwise "%d.%m.%Y" gives 1 and
  // "%m/%d/%y" gives 0.
  if (year != std::string::npos && year < day && year < month) {
    values.iDate = "2";
  } else {
    values.iDate = day < month ? "1" : "0";
  }
  // npos is the largest size_t, so a missing year never wins.
  size_t first = std::min({day, month, year});
  std::string sep = LiteralAfter(tokens, first);
  // Empty and absent differ: DateSeparator turns an empty text into '/', while an absent value
  // would end as the default '.'.
  values.sDate = BeginsNonAscii(sep) ? std::string() : sep;
}

void DeriveTime(const std::vector<Token>& tokens, NationalValues& values) {
  size_t hour = FindFirst(tokens, kHour);
  if (FindFirst(tokens, kTwelveHour) != std::string::npos) {
    values.iTime = "0";
  } else if (hour != std::string::npos) {
    values.iTime = "1";
  }
  if (hour == std::string::npos) return;
  std::string sep = LiteralAfter(tokens, hour);
  if (!sep.empty() && !BeginsNonAscii(sep)) values.sTime = sep;
}

}  // namespace

NationalValues NationalValuesFromFormats(std::string_view date_format, std::string_view time_format) {
  NationalValues values;
  std::vector<Token> tokens;
  Tokenise(date_format, tokens);
  DeriveDate(tokens, values);
  tokens.clear();
  Tokenise(time_format, tokens);
  DeriveTime(tokens, values);
  return values;
}

NationalValues NationalValuesFromLocale(locale_t locale) {
  return NationalValuesFromFormats(nl_langinfo_l(D_FMT, locale), nl_langinfo_l(T_FMT, locale));
}

NationalValues HostNationalValues() {
  // newlocale builds a separate object, so the program's global locale is untouched. The object
  // must be freed, but only after the values have been copied out of it.
  locale_t locale = newlocale(LC_TIME_MASK, "", locale_t{});
  if (!locale) locale = newlocale(LC_TIME_MASK, "C", locale_t{});
  if (!locale) return NationalValuesFromFormats("%m/%d/%y", "%H:%M:%S");  // the C locale's formats
  NationalValues values = NationalValuesFromLocale(locale);
  freelocale(locale);
  // The digit groups as LC_NUMERIC separates them ("" in the C locale).
  if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{})) {
    // A multi-byte separator is passed on as it stands; ThousandsSeparator later rejects it as not
    // ASCII.
    if (const char* separator = nl_langinfo_l(THOUSEP, numeric); separator && *separator) values.sThousand = separator;
    freelocale(numeric);
  }
  return values;
}

}  // namespace vyx

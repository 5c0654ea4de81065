/*
 * Turns the console arguments into a CliOptions record and lays that record over a SearchSession.
 * The parse walks the arguments once, storing each option as it comes, then checks the
 * combinations that can only be judged with the whole line known; the first problem ends it with a
 * message. Small parsers return nullopt for a malformed value and leave the wording of the error
 * to the caller. Applying the record expects one that passed the parse, and leaves most session
 * fields alone unless their option was given. The string checks and the real search fill their
 * text records through the same helper.
 */
#include "cli/cli_options.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <utility>
#include <string_view>

#include "commands/command_records.h"
#include "platform/ascii_upper.h"
#include "platform/program_release.h"
#include "search/search_session.h"
#include "settings/metacharacters.h"
#include "settings/national_dates.h"
#include "text/regex_program.h"
#include "text/string_rules.h"

namespace vyx {
namespace {

using Result = std::expected<CliOptions, std::string>;

// The result has at least one part: an empty text gives one empty string, "a,,b" gives three parts
// and "a," gives two. Empty parts are kept, so a caller that can't use them must refuse them
// itself.
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the count is npos - start, which is still at least the rest of the
    // text, and substr cuts it off at the end.
    parts.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// The whole text must be decimal digits. from_chars skips no blanks and takes no sign for an
// unsigned type, the end test refuses "12k", and a number above 64 bits comes back as an error
// instead of wrapping.
std::optional<uint64_t> ParseNumber(std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The month must be 1 to 12, because it indexes the table. The century rule matters within the
// accepted years: 2000 divides by 400 and has a 29 February, 2100 does not.
unsigned DaysInMonth(uint64_t year, uint64_t month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD", a day that exists, within the range a packed date can hold.
std::optional<FDATE> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // The length and the two dashes were tested above, so these fixed slices lie inside the text and
  // each must be all digits.
  auto y = ParseNumber(text.substr(0, 4)), m = ParseNumber(text.substr(5, 2)), d = ParseNumber(text.substr(8, 2));
  // The order of the tests counts: the month is known to be 1 to 12 before DaysInMonth uses it as
  // an index. "2023-02-29" fails at the last test, as 29 is more than 28.
  if (!y || !m || !d || *y < 1980 || *y > 2107 || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*y, *m)) {
    return std::nullopt;
  }
  return FDATE::Make(static_cast<unsigned>(*y), static_cast<unsigned>(*m), static_cast<unsigned>(*d));
}

// Hexadecimal digits with blanks between them skipped; nullopt for anything
// else (a letter other than A-F would search for another byte), or none.
std::optional<std::string> HexDigitsOnly(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c == ' ') continue;
    // isxdigit is defined only for unsigned char values and EOF, so a byte from 0x80 up must not
    // reach it as a negative char.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    digits.push_back(c);
  }
  if (digits.empty()) return std::nullopt;
  return digits;
}

// ".", "..", or a path that begins with one of them.
bool StartsRelativeToHere(std::string_view text) {
  // The dots must be a whole path component. "./a" and "..\b" match because a separator follows
  // the dots, while ".profile" and "..." do not.
  for (std::string_view dots : {std::string_view(".."), std::string_view(".")}) {
    if (text.starts_with(dots) && (text.size() == dots.size() || text[dots.size()] == '/' || text[dots.size()] == '\\')) {
      return true;
    }
  }
  return false;
}

std::optional<char> ParseDrive(std::string_view text) {
  // "L", "L:" or the drive list's own "[-L-]".
  if (text.size() == 5 && text.starts_with("[-") && text.ends_with("-]")) text = text.substr(2, 1);
  // The wrappings come off one after the other until a single letter is left: "[-c-]" becomes "c"
  // and then 'C'. Anything that is not one letter from A to Z after upper-casing is refused.
  if (text.size() == 2 && text[1] == ':') text = text.substr(0, 1);
  if (text.size() != 1) return std::nullopt;
  const char letter = UpperAscii(text[0]);
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return letter;
}

// Reads a list such as "r=1,h=0". Attributes the list doesn't name keep the default of
// AttributeCriteria, and when a letter comes twice the last value holds. Each part must be exactly
// three characters, so an empty text, a blank after a comma or a trailing comma makes the whole
// list invalid.
std::optional<AttributeCriteria> ParseAttributes(std::string_view text) {
  AttributeCriteria criteria;
  criteria.on = 1;
  for (const std::string& part : SplitCommas(text)) {
    if (part.size() != 3 || part[1] != '=' || part[2] < '0' || part[2] > '2') return std::nullopt;
    const int32_t value = part[2] - '0';
    switch (part[0]) {
      case 'r': criteria.read_only = value; break;
      case 'h': criteria.hidden = value; break;
      case 's': criteria.system = value; break;
      case 'a': criteria.archive = value; break;
      default: return std::nullopt;
    }
  }
  return criteria;
}

// Splits at the first colon: "gt:1024" gives kSizeGreaterThan and 1024. The number is plain bytes,
// so a unit such as "1k" is refused by ParseNumber.
std::optional<std::pair<int32_t, uint64_t>> ParseSize(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view relation = text.substr(0, colon);
  const auto value = ParseNumber(text.substr(colon + 1));
  if (!value) return std::nullopt;
  if (relation == "eq") return std::pair{kSizeEqual, *value};
  if (relation == "gt") return std::pair{kSizeGreaterThan, *value};
  if (relation == "lt") return std::pair{kSizeLessThan, *value};
  return std::nullopt;
}

// Splits at the first colon; "between" then needs exactly two dates, the other relations exactly
// one. The order of the two dates is not judged here, because the caller has a message of its own
// for a reversed range. For a single date, second keeps its default.
std::optional<DateOption> ParseDate(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view relation = text.substr(0, colon);
  const std::string_view dates = text.substr(colon + 1);
  DateOption option;
  if (relation == "between") {
    const std::vector<std::string> two = SplitCommas(dates);
    if (two.size() != 2) return std::nullopt;
    auto first = ParseIsoDate(two[0]), second = ParseIsoDate(two[1]);
    if (!first || !second) return std::nullopt;
    return DateOption{kDateBetween, *first, *second};
  }
  auto first = ParseIsoDate(dates);
  if (!first) return std::nullopt;
  if (relation == "on") option.relation = kDateOn;
  else if (relation == "after") option.relation = kDateAfter;
  else if (relation == "before") option.relation = kDateBefore;
  else return std::nullopt;
  option.first = *first;
  return option;
}

std::optional<DuplicateOption> ParseDuplicates(std::string_view text) {
  if (text == "name") return DuplicateOption::Name;
  if (text == "size") return DuplicateOption::Size;
  if (text == "contents") return DuplicateOption::Contents;
  return std::nullopt;
}

// A statement name field of the duplicate finder: 260 bytes with the end.
constexpr std::size_t kStatementNameMax = 259;
// The file field of the CONFIG.SYS maintenance: 260 bytes with the end.
constexpr std::size_t kConfigFileMax = 259;

// Statement names, none empty, at most as many as the duplicate finder and
// the CONFIG.SYS check keep.
std::optional<std::vector<std::string>> ParseStatementNames(std::string_view text) {
  // This parser serves both --in-path and --config-check, so one limit has to fit both users. If
  // the two constants drift apart, the build stops here.
  static_assert(DuplicateState::kMaxPathNames == ConfigSysRequest::kMaxStatements);
  std::vector<std::string> names = SplitCommas(text);
  if (names.size() > DuplicateState::kMaxPathNames) return std::nullopt;
  for (const std::string& name : names) {
    // An empty part, as in "PATH,,DPATH", makes the whole list invalid rather than being dropped.
    if (name.empty() || name.size() > kStatementNameMax) return std::nullopt;
  }
  return names;
}

std::optional<ExtremeOption> ParseExtreme(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = text.substr(0, colon);
  const auto count = ParseNumber(text.substr(colon + 1));
  // The count is compared with the maximum while it still has 64 bits, so the cast to int32_t
  // below can't turn a huge number into a small or negative one.
  if (!count || *count > kExtremeCountMax) return std::nullopt;
  // The kind given here only fills the field: each accepted word sets it again below, and an
  // unknown word returns nullopt. "largest:10" ends as Largest with 10.
  ExtremeOption option{ExtremeKind::Smallest, static_cast<int32_t>(*count)};
  if (kind == "smallest") option.kind = ExtremeKind::Smallest;
  else if (kind == "largest") option.kind = ExtremeKind::Largest;
  else if (kind == "oldest") option.kind = ExtremeKind::Oldest;
  else if (kind == "newest") option.kind = ExtremeKind::Newest;
  else return std::nullopt;
  return option;
}

// The date as the criteria dialog would show it: the national date order.
std::string DateText(FDATE date) { return FormatFileDateTime(date, FTIME{}).substr(0, 10); }

// What the console user chose for a string, as the windows would read it.
StringChoice ChoiceOf(const TextOption& t) {
  // Translates one --text option with its modifiers into the form SetString takes. Both the checks
  // and the real search go through this, so a new modifier has to be passed on here to reach
  // either.
  StringChoice c;
  c.text = t.text;
  // A string without --replace gets an empty replacement. ParseCliOptions refuses an empty
  // --replace, so empty can't also stand for one that was given.
  c.replacement = t.replacement ? std::string_view(*t.replacement) : std::string_view();
  // A regular expression carries the special flag too, so --regex sets both flags although the
  // user may not combine --regex with --special.
  c.options = {.case_sensitive = t.case_sensitive, .word = t.word, .all = t.all, .negate = t.negate,
               .hex = t.hex, .special = t.special || t.regex, .regex = t.regex};
  c.join = t.join;
  return c;
}

// The record's strings from the --text options: string i from texts[i], the
// strings after the last one given cleared.
void SetTextStrings(const std::vector<TextOption>& texts, TextSearch& ts, char start_of_line, char end_of_line) {
  // The loop covers every slot, not just the strings given. With two --text options, slots 0 and 1
  // are filled and the others cleared, so strings a stored request left in the record don't join
  // the new search.
  for (std::size_t i = 0; i < kTextStringCount; ++i) {
    if (i >= texts.size()) {
      ts.ClearString(i);
      continue;
    }
    SetString(ts, i, ChoiceOf(texts[i]), start_of_line, end_of_line);
  }
  ts.more_strings_on = texts.size() > 1 ? 1 : 0;
}

void ApplyTextOptions(const std::vector<TextOption>& texts, SearchSession& session) {
  // The line-start and line-end characters are read from the session at this moment, so its
  // metacharacters must have their final values before the options are applied.
  const MetaCharacters& meta = session.metacharacters;
  SetTextStrings(texts, session.state.text_search, meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
}

// The usage error for a --replace that repeats its own string, as the
// string check judges it; nullopt when every replacement may run.
std::optional<std::string> EndlessReplacementError(const std::vector<TextOption>& texts) {
  // The strings go into a scratch record, so the check can run while parsing, before there is a
  // session. It has no configured line characters either, which is why both are passed as NUL.
  TextSearch ts;
  SetTextStrings(texts, ts, '\0', '\0');
  const std::optional<StringRefusal> refused = CheckStrings(ts, 0, kTextStringCount);
  if (!refused) return std::nullopt;
  // The refusal's index is a slot number. Slots are filled in the order of the --text options, so
  // the same index finds the option whose text and replacement the message quotes.
  const TextOption& t = texts.at(refused->index);
  return "--replace: '" + t.replacement.value_or("") + "' contains the string '" + t.text +
         "' again after its start; every replacement would be replaced again";
}

// The usage error for a --regex string that does not compile (PCRE2's
// reason and offset) or whose --replace names a group it lacks.
std::optional<std::string> ExpressionError(const std::vector<TextOption>& texts, bool utf8) {
  // Compiles each regular expression in a scratch record and drops the program again; only the
  // verdict is wanted. A bad expression thus ends the run as a usage error before any file is
  // opened. Strings are taken in option order, and the first problem is the one reported.
  TextSearch ts;
  SetTextStrings(texts, ts, '\0', '\0');
  ts.regex_utf8 = utf8 ? 1 : 0;
  for (std::size_t i = 0; i < texts.size() && i < kTextStringCount; ++i) {
    if (!ts.IsRegex(i)) continue;
    const auto program =
        RegexProgram::Compile(ts.text[i], {.caseless = ts.case_sensitive[i] != 1, .utf8 = utf8});
    if (!program) {
      return "--regex '" + texts[i].text + "': " + program.error().message + " at offset " +
             std::to_string(program.error().offset);
    }
    // Only a string with a replacement has a template to check. The template is held against the
    // program just compiled, because that program knows which groups exist.
    if (ts.replace[i] != 1) continue;
    if (const auto problem = (*program)->CheckTemplate(ts.replacement[i])) {
      return "--replace '" + ts.replacement[i] + "': " + *problem;
    }
  }
  return std::nullopt;
}

// The directory field of the directory tools' dialogs holds 260
// characters; a folder title becomes one directory name (255 bytes).
constexpr std::size_t kToolPathMax = 260;
constexpr std::size_t kFolderTitleMax = 255;

}  // namespace

// args must start behind the program's own name, since element 0 is already read as an option or a
// PATH. Nothing is printed: an error comes back as text and the half-filled record is dropped.
// When a single-value option is repeated the last one holds, while --text, --drive and PATH
// collect.
std::expected<CliOptions, std::string> ParseCliOptions(std::span<const char* const> args) {
  CliOptions o;
  BatchOption batch;
  bool batch_options = false;  // an option of the command file was given
  bool options_ended = false;  // "--" came: the rest are PATHs
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (options_ended || !arg.starts_with('-')) {
      // An empty argument doesn't begin with a dash and so counts as a PATH. It is refused here,
      // often the result of an unset shell variable. A lone "-" does begin with a dash and ends as
      // an unknown option.
      if (arg.empty()) return std::unexpected(std::string("an empty PATH names no directory"));
      o.paths.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // "--name=value" is "--name value"; an option that takes no value
    // refuses one given so (checked after the option is handled).
    std::optional<std::string_view> joined;
    // Only the first '=' splits, so "--attr=r=1,h=0" gives "--attr" and the value "r=1,h=0". Short
    // options are not split: "-q=1" stays whole and is refused as unknown.
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      joined = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // Hands out the joined value first and empties it, which is how the test at the end of the
    // loop knows that it was used. Otherwise the next argument is taken whatever it looks like, by
    // moving i on: "--text --case" searches for the string "--case".
    auto value = [&]() -> std::optional<std::string_view> {
      if (joined) return std::exchange(joined, std::nullopt);
      if (i + 1 >= args.size()) return std::nullopt;
      return std::string_view(args[++i]);
    };
    auto missing = [&] { return std::unexpected(std::string(arg) + " needs a value"); };
    auto bad = [&](std::string_view v) { return std::unexpected(std::string(arg) + ": bad value '" + std::string(v) + "'"); };
    // A typed field holds only so much; a longer value is refused rather
    // than cut, since a cut pattern or path would search for something else.
    auto too_long = [&](std::size_t limit) {
      return std::unexpected(std::string(arg) + ": longer than " + std::to_string(limit) + " characters");
    };

    // One chain handles every option, and a name no branch knows falls through to the error at its
    // end. Switches just set a field, so of --yes, --no and --ask the last one given holds. --undo
    // without a run stores an empty string: the presence of the value, not its content, marks the
    // request.
    if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--version") o.version = true;
    else if (arg == "--quiet" || arg == "-q") o.quiet = true;
    else if (arg == "--list-drives") o.list_drives = true;
    else if (arg == "--list-undo") o.list_undo = true;
    else if (arg == "--no-undo") o.no_undo = true;
    else if (arg == "--undo") {
      // RUN is optional: joined with "=", or the next argument when it is
      // spelled as a run id (it begins with a digit).
      if (joined) o.undo = std::string(*std::exchange(joined, std::nullopt));
      else if (i + 1 < args.size() && std::isdigit(static_cast<unsigned char>(args[i + 1][0]))) o.undo = args[++i];
      else o.undo = std::string();
    }
    else if (arg == "--format") {
      const auto v = value();
      if (!v) return missing();
      if (*v == "text") o.format = OutputFormat::Text;
      else if (*v == "json") o.format = OutputFormat::Json;
      else if (*v == "csv") o.format = OutputFormat::Csv;
      else if (*v == "paths") o.format = OutputFormat::Paths;
      else if (*v == "jsonl") o.format = OutputFormat::JsonLines;
      else return bad(*v);
    }
    else if (arg == "--null" || arg == "-0") o.null_separated = true;
    else if (arg == "--exclude") o.exclude = true;
    else if (arg == "--no-subdirs") o.no_subdirs = true;
    else if (arg == "--not83") o.not83 = true;
    else if (arg == "--case" || arg == "--word" || arg == "--all" || arg == "--hex" || arg == "--special" ||
             arg == "--regex" || arg == "--not" || arg == "--and" || arg == "--or") {
      // The modifiers belong to the latest --text, so their place on the line matters. Without
      // this test, back() would be called on an empty vector.
      if (o.texts.empty()) return std::unexpected(std::string(arg) + " must follow --text");
      TextOption& t = o.texts.back();
      if (arg == "--case") t.case_sensitive = true;
      else if (arg == "--word") t.word = true;
      else if (arg == "--all") t.all = true;
      else if (arg == "--hex") t.hex = true;
      else if (arg == "--special") t.special = true;
      else if (arg == "--regex") t.regex = true;
      else if (arg == "--not") t.negate = true;
      else if (arg == "--and") t.join = kJoinAnd;
      else t.join = kJoinOr;
      // The three exclusions are tested after every modifier, not once at the end, so either order
      // is caught: "--hex --case" fails at --case, "--case --hex" at --hex.
      if (t.hex && (t.case_sensitive || t.special)) {
        return std::unexpected(std::string("--hex goes with neither --case nor --special"));
      }
      if (t.hex && t.regex) return std::unexpected(std::string("--hex does not go with --regex"));
      if (t.special && t.regex) return std::unexpected(std::string("--special does not go with --regex"));
    }
    else if (arg == "--template-only" || arg == "--rexx" || arg == "--comment-in-path" ||
             arg == "--comment-identical") {
      // Remembers that a command file option came. Whether that is an error is not known yet,
      // since --make-batch may still follow.
      batch_options = true;
      if (arg == "--template-only") batch.template_only = true;
      else if (arg == "--rexx") batch.rexx = true;
      else if (arg == "--comment-in-path") batch.comment_in_path = true;
      else batch.comment_identical = true;
    }
    else if (arg == "--make-batch" || arg == "--command" || arg == "--parameters" || arg == "--template") {
      const auto v = value();
      if (!v) return missing();
      // The command maker's fields: longer values are refused, not cut.
      const std::size_t limit = arg == "--command" ? BatchSettings::kCommandMax
                                : arg == "--parameters" ? BatchSettings::kParametersMax
                                : arg == "--template" ? BatchSettings::kTemplateMax
                                                      : BatchSettings::kFileNameMax;
      if (v->size() > limit) return too_long(limit);
      if (arg == "--make-batch") {
        batch.name = std::string(*v);
        // This copy mainly marks that a command file is wanted. It holds only the options seen so
        // far; those that come later reach batch alone and are brought over after the loop.
        o.make_batch = batch;
      } else {
        batch_options = true;
        if (arg == "--command") batch.command = std::string(*v);
        else if (arg == "--parameters") batch.parameters = std::string(*v);
        else batch.templ = std::string(*v);
      }
    }
    else if (arg == "--warn-access") o.warn_access = true;
    else if (arg == "--regex-utf8") o.regex_utf8 = true;
    else if (arg == "--dirs-only") o.dirs_only = true;
    else if (arg == "--empty-only") o.empty_only = true;
    else if (arg == "--copies") o.copies = true;
    else if (arg == "--dir-report" || arg == "--delete-dir" || arg == "--fill-folder") {
      const auto v = value();
      if (!v) return missing();
      if (v->empty()) return bad(*v);
      if (arg == "--fill-folder") {
        if (v->size() > kFolderTitleMax) return too_long(kFolderTitleMax);
        o.fill_folder = std::string(*v);
      } else {
        // A DOS path goes to one of two fields; the conditional picks the field to assign to, not
        // the value.
        if (v->size() > kToolPathMax) return too_long(kToolPathMax);
        (arg == "--dir-report" ? o.dir_report : o.delete_dir) = std::string(*v);
      }
    }
    else if (arg == "--config-overwrite") o.config_overwrite = true;
    else if (arg == "--found-line") o.found_line = 1;
    else if (arg == "--no-found-line") o.found_line = 0;
    else if (arg == "--text" || arg == "--threads" || arg == "--schedule" || arg == "--size-limit" ||
             arg == "--context") {
      const auto v = value();
      if (!v) return missing();
      if (arg == "--text") {
        // The full list must be refused before the next line, because the number of strings so far
        // is also the slot this one will take, and TextMax is asked for the limit of exactly that
        // slot.
        if (o.texts.size() == kTextStringCount) return std::unexpected(std::string("at most five --text strings"));
        const std::size_t max = TextSearch::TextMax(o.texts.size());
        if (v->empty() || v->size() > max) return std::unexpected("--text: empty or longer than " + std::to_string(max) + " characters");
        o.texts.push_back(TextOption{std::string(*v)});
      } else if (arg == "--schedule") {
        if (*v == "memory") o.schedule = 1;
        else if (*v == "count") o.schedule = 0;
        else return bad(*v);
      } else {
        // --threads, --context and --size-limit share this number. The first two are tested
        // against their range before the cast to int32_t, so the cast loses nothing. The size
        // limit keeps all 64 bits and has no range of its own.
        const auto n = ParseNumber(*v);
        if (!n) return bad(*v);
        if (arg == "--threads") {
          if (*n < 1 || *n > 4095) return bad(*v);
          o.threads = static_cast<int32_t>(*n);
        } else if (arg == "--context") {
          if (*n > 99) return bad(*v);
          o.context_lines = static_cast<int32_t>(*n);
        } else {
          o.size_limit = *n;
        }
      }
    }
    else if (arg == "--verbose") o.verbose = 1;
    else if (arg == "--no-verbose") o.verbose = 0;
    else if (arg == "--yes") o.answers = ConsoleAnswers::Yes;
    else if (arg == "--ask") o.answers = ConsoleAnswers::Ask;
    else if (arg == "--replace") {
      // A replacement belongs to the latest --text: in "--text a --replace b --text c" only "a" is
      // replaced, and "c" is just searched for.
      if (o.texts.empty()) return std::unexpected(std::string(arg) + " must follow --text");
      const auto v = value();
      if (!v) return missing();
      // An empty replacement is refused, so a string can't be deleted this way.
      if (v->empty() || v->size() > kReplacementMax) {
        return std::unexpected("--replace: empty or longer than " + std::to_string(kReplacementMax) + " characters");
      }
      o.texts.back().replacement = std::string(*v);
    }
    else if (arg == "--no") o.answers = ConsoleAnswers::No;
    else if (arg == "--ini" || arg == "--drive" || arg == "--path" || arg == "--pattern" || arg == "--patterns" ||
             arg == "--env" || arg == "--attr" || arg == "--size" || arg == "--date" || arg == "--date-kind") {
      const auto v = value();
      if (!v) return missing();
      if (arg == "--ini") o.ini = std::string(*v);
      else if (arg == "--path") {
        if (v->size() > kSearchPathMax) return too_long(kSearchPathMax);
        // The path runs from each drive's root, so "." would be the root:
        // a directory relative to the working directory is a PATH.
        if (StartsRelativeToHere(*v)) {
          return std::unexpected("--path: '" + std::string(*v) +
                                 "' would be taken from each drive's root, not from the working directory; give "
                                 "that directory as a PATH");
        }
        o.path = std::string(*v);
      } else if (arg == "--pattern") {
        if (v->size() > kDosPatternMax) return too_long(kDosPatternMax);
        o.pattern = std::string(*v);
      } else if (arg == "--env") {
        if (v->size() > kEnvironmentNameMax) return too_long(kEnvironmentNameMax);
        o.env = std::string(*v);
      } else if (arg == "--patterns") {
        // Empty parts keep their place: "*.c,,*.h" leaves the second further pattern empty and
        // puts "*.h" into the third. More than four parts are an error, not cut.
        auto list = SplitCommas(*v);
        if (list.size() > 4) return bad(*v);
        for (const std::string& pattern : list) {
          if (pattern.size() > kFurtherPatternMax) return too_long(kFurtherPatternMax);
        }
        o.patterns = std::move(list);
      } else if (arg == "--drive") {
        auto letter = ParseDrive(*v);
        if (!letter) return bad(*v);
        // Letters are kept in the order given, repeats included.
        o.drives.push_back(*letter);
      } else if (arg == "--attr") {
        // The assignment and the test are one step: the parser's nullopt lands in the option and
        // makes the condition true. The branches for --size, --date and others below work the same
        // way.
        if (!(o.attributes = ParseAttributes(*v))) return bad(*v);
      } else if (arg == "--size") {
        if (!(o.size = ParseSize(*v))) return bad(*v);
      } else if (arg == "--date") {
        if (!(o.date = ParseDate(*v))) return bad(*v);
        // A reversed range gets its own message instead of the plain "bad value". Two equal dates
        // pass and mean a range of one day.
        if (o.date->relation == kDateBetween && o.date->second < o.date->first) {
          return std::unexpected(
              "--date: Search for file date from ... To is set. The from date is greater then the to date. Correct "
              "this and try again.");
        }
      } else if (arg == "--date-kind") {
        if (*v == "write") o.date_kind = kDateLastWrite;
        else if (*v == "access") o.date_kind = kDateLastAccess;
        else if (*v == "creation") o.date_kind = kDateCreation;
        else return bad(*v);
      }
    } else if (arg == "--print-list") {
      const auto pdf = value();
      if (!pdf) return missing();
      if (pdf->empty()) return bad(*pdf);
      o.print_list = std::string(*pdf);
    } else if (arg == "--print-file") {
      // The two values must be fetched in two statements, since each call may move i on. With
      // "--print-file=A B" the first call returns the joined A and the second takes B from the
      // next argument.
      const auto file = value();
      const auto pdf = value();
      if (!file || !pdf) return std::unexpected(std::string("--print-file needs a file and a PDF file"));
      if (file->empty() || pdf->empty()) return std::unexpected(std::string("--print-file: empty file name"));
      o.print_file = std::pair{std::string(*file), std::string(*pdf)};
    } else if (arg == "--duplicates" || arg == "--in-path" || arg == "--extreme" || arg == "--config-check" ||
               arg == "--config-write") {
      const auto v = value();
      if (!v) return missing();
      if (arg == "--config-check") {
        // An unusable list leaves the option empty and ends the parse, so a filled config_check
        // holds at least one name and no empty ones.
        if (!(o.config_check = ParseStatementNames(*v))) return bad(*v);
      } else if (arg == "--config-write") {
        if (v->empty()) return bad(*v);
        if (v->size() > kConfigFileMax) return too_long(kConfigFileMax);
        o.config_write = std::string(*v);
      } else if (arg == "--duplicates") {
        if (!(o.duplicates = ParseDuplicates(*v))) return bad(*v);
      } else if (arg == "--in-path") {
        if (!(o.in_path = ParseStatementNames(*v))) return bad(*v);
      } else if (!(o.extreme = ParseExtreme(*v))) {
        return bad(*v);
      }
    } else {
      return std::unexpected("unknown option '" + std::string(arg) + "'");
    }
    // A joined value still present was not asked for by the branch that ran, so "--quiet=1" ends
    // here. The switch has already been set by then, but the error drops the whole record.
    if (joined) return std::unexpected(std::string(arg) + " takes no value");
  }
  // The checks from here on look at combinations. They have to wait for the end of the loop,
  // because options may come in any order and a conflict may show only with the last one.
  if (!o.paths.empty() && (!o.drives.empty() || o.path || o.env)) {
    return std::unexpected(std::string("a PATH goes with neither --drive, --path nor --env"));
  }
  if (!o.paths.empty() && (o.dir_report || o.delete_dir || o.config_check || o.print_file || o.list_drives)) {
    return std::unexpected(
        std::string("a PATH goes with neither --dir-report, --delete-dir, --config-check, --print-file nor --list-drives"));
  }
  // Undoing or listing runs is a job of its own: no search with it.
  if (o.undo && o.list_undo) return std::unexpected(std::string("--undo and --list-undo exclude each other"));
  // o.undo is tested for presence, so a plain --undo with its empty string counts as well. An
  // option that starts a new kind of search or tool has to be added to this list, or it would be
  // accepted beside --undo and then be ignored or run with it.
  if ((o.undo || o.list_undo) &&
      (!o.paths.empty() || !o.texts.empty() || !o.drives.empty() || o.path || o.env || o.dir_report ||
       o.delete_dir || o.duplicates || o.extreme || o.config_check || o.print_file || o.print_list ||
       o.make_batch || o.fill_folder || o.dirs_only || o.list_drives || o.no_undo)) {
    return std::unexpected(std::string("--undo and --list-undo run no search: they take no PATH and no search option"));
  }
  // Options that only refine another one are refused without it, rather than being silently
  // without effect.
  if (o.in_path && !o.duplicates) return std::unexpected(std::string("--in-path needs --duplicates"));
  if (o.empty_only && !o.dir_report) return std::unexpected(std::string("--empty-only needs --dir-report"));
  if (o.copies && !o.fill_folder) return std::unexpected(std::string("--copies needs --fill-folder"));
  if (o.dir_report && o.delete_dir) return std::unexpected(std::string("--dir-report and --delete-dir exclude each other"));
  if ((o.dir_report || o.delete_dir) && o.dirs_only) {
    return std::unexpected(std::string("--dirs-only is a search; it goes with neither --dir-report nor --delete-dir"));
  }
  if (o.delete_dir && o.fill_folder) return std::unexpected(std::string("--fill-folder: the deleter lists nothing to put in a folder"));
  // The directory search lists directories by name: no file contents, no
  // comparison modes, no path list (as the main window locks them).
  if (o.dirs_only && (!o.texts.empty() || o.duplicates || o.extreme || o.env)) {
    return std::unexpected(std::string("--dirs-only takes no --text, --duplicates, --extreme or --env"));
  }
  if (o.print_list && o.print_file) return std::unexpected(std::string("--print-list and --print-file exclude each other"));
  // This can't be tested in the loop, because --format may come after --null. The format must be
  // exactly Paths at the end, whatever was given in between.
  if (o.null_separated && o.format != OutputFormat::Paths) return std::unexpected(std::string("--null goes with --format paths"));
  if ((o.config_write || o.config_overwrite) && !o.config_check) {
    return std::unexpected(std::string("--config-write and --config-overwrite need --config-check"));
  }
  if (o.config_write && o.config_overwrite) {
    return std::unexpected(std::string("--config-write and --config-overwrite exclude each other"));
  }
  // The yes must have been typed. The yes that --duplicates implies is set only further down, and
  // --duplicates is refused together with --config-check, so it can't open the way to rewriting
  // CONFIG.SYS.
  if (o.config_overwrite && o.answers != ConsoleAnswers::Yes) {
    return std::unexpected(std::string("--config-overwrite rewrites CONFIG.SYS: it needs --yes"));
  }
  // The CONFIG.SYS check is a mode of its own: no files, no text.
  if (o.config_check && (o.duplicates || o.extreme || o.env || !o.texts.empty())) {
    return std::unexpected(std::string("--config-check takes no --env, --text, --duplicates or --extreme"));
  }
  if (batch_options && !o.make_batch) return std::unexpected(std::string("the command file options need --make-batch"));
  // Takes over everything collected in batch, so the order on the line doesn't matter. For
  // "--make-batch X --command copy", the copy stored at --make-batch has no command yet, while
  // batch holds "copy" by now. The name is kept from the stored copy.
  if (o.make_batch) {
    const std::string name = o.make_batch->name;
    o.make_batch = batch;
    o.make_batch->name = name;
  }
  if ((o.dir_report || o.delete_dir || o.dirs_only) && (o.config_check || o.print_file)) {
    return std::unexpected(std::string("the directory tools and --dirs-only go with neither --config-check nor --print-file"));
  }
  // The two comparison modes list files, not text: strings are locked out.
  if ((o.duplicates || o.extreme) && !o.texts.empty()) {
    return std::unexpected(std::string("--duplicates and --extreme take no --text"));
  }
  // Asking for --duplicates is the go-ahead its start notice asks for; no
  // other question comes up in that mode.
  if (o.duplicates && o.answers == ConsoleAnswers::Safe) {
    // No option sets Safe, so this is reached only when none of --yes, --no and --ask was given; a
    // typed --no stays a no. The second field records that the yes was derived and not typed.
    o.answers = ConsoleAnswers::Yes;
    o.answers_implied = true;
  }
  // A hex string holds digits only, as the window's hex field takes them.
  for (TextOption& t : o.texts) {
    if (!t.hex) continue;
    // The digits are cleaned before the string checks below, which therefore compare "0D0A" and
    // not "0D 0A". The length was tested when the option was read, with the blanks still in, and
    // removing them only makes the text shorter.
    const std::optional<std::string> text = HexDigitsOnly(t.text);
    if (!text) return std::unexpected("--hex: '" + t.text + "' is not hexadecimal digits");
    t.text = *text;
    if (t.replacement) {
      // With --hex the replacement is digits too and follows the same rule. This waits until after
      // the loop because --hex may come behind --replace.
      const std::optional<std::string> replacement = HexDigitsOnly(*t.replacement);
      if (!replacement) return std::unexpected("--replace: '" + *t.replacement + "' is not hexadecimal digits");
      t.replacement = *replacement;
    }
  }
  // Expressions are checked before the test for endless replacement, so one that doesn't compile
  // is reported with its own reason and offset.
  if (auto bad = ExpressionError(o.texts, o.regex_utf8)) return std::unexpected(std::move(*bad));
  if (auto endless = EndlessReplacementError(o.texts)) return std::unexpected(std::move(*endless));
  return o;
}

// Lays the options over a session that already holds the stored request. It has no way to report
// an error and repeats none of the checks, so the record must come from a successful
// ParseCliOptions. The PATH arguments, the output format and the answers are not touched here;
// they are left to the caller.
void ApplyCliOptions(const CliOptions& o, SearchSession& session) {
  SearchState& st = session.state;
  // The given letters replace the session's drives; they are not added to them.
  if (!o.drives.empty()) session.selection.drives = o.drives;
  if (o.path) session.selection.path = *o.path;
  if (o.pattern) st.pszDosPattern = *o.pattern;
  if (o.patterns) {
    for (int n = PatternSet::kFirst; n <= PatternSet::kLast; ++n) {
      const std::size_t k = static_cast<std::size_t>(n - PatternSet::kFirst);
      // All further pattern slots are written, not just those given. With "*.c,*.h" the first two
      // are filled and the rest emptied, so no pattern of the stored request stays active beside
      // the new ones.
      st.patterns.SetPattern(n, k < o.patterns->size() ? (*o.patterns)[k] : std::string());
    }
    st.patterns.active = 1;
  }
  if (o.exclude) st.iExclusiveSearch = 1;
  if (o.no_subdirs) st.iSpezDirOnly = 1;
  // Unlike the switches around it, this field is written either way: a directory search left on in
  // the stored request is turned off unless --dirs-only is given.
  st.iDirSearch = o.dirs_only ? 1 : 0;
  if (o.env) {
    st.pszEnvironment = *o.env;
    st.iEnv = 1;
    st.iSpezDirOnly = 1;  // an environment list names the directories themselves
  }
  // The whole criterion is replaced, its on switch included, so attributes not named in --attr
  // don't keep their stored values.
  if (o.attributes) st.attributes = *o.attributes;
  if (o.size) {
    // The number and its text are set together, so the session never shows one size and searches
    // for another.
    st.size_date.size_on = 1;
    st.size_date.size_relation = o.size->first;
    st.size_date.size_value = o.size->second;
    st.size_date.size_text = std::to_string(o.size->second);
  }
  if (o.date) {
    st.size_date.date_on = 1;
    st.size_date.date_relation = o.date->relation;
    st.size_date.first_date = o.date->first;
    // Outside "between" the second date is just the default of DateOption, and its text is emptied
    // below so that no stored second date stays visible.
    st.size_date.second_date = o.date->second;
    st.size_date.first_date_text = DateText(o.date->first);
    st.size_date.second_date_text = o.date->relation == kDateBetween ? DateText(o.date->second) : std::string();
  }
  // This doesn't depend on --date: the kind may be changed alone, and then it works on the stored
  // date criterion.
  if (o.date_kind) st.size_date.date_kind = *o.date_kind;
  if (o.not83) st.size_date.only_8_3 = 1;
  if (o.duplicates) {
    DuplicateState& d = session.duplicates;
    d.on = 1;
    // The levels build on each other: name sets neither flag, size sets same_size, and contents
    // sets both, since files with equal contents also have equal sizes.
    d.same_size = *o.duplicates != DuplicateOption::Name ? 1 : 0;
    d.same_contents = *o.duplicates == DuplicateOption::Contents ? 1 : 0;
    if (o.in_path) {
      // The path check is switched on only with --in-path; without it, the session's own setting
      // is left as it is.
      d.path_check = 1;
      d.path_names = *o.in_path;
    }
  }
  if (o.extreme) {
    ExtremeFiles& ex = st.extremes;
    ex.on = 1;
    // All four flags are written from the one kind, so exactly one is on and a stored choice can't
    // remain beside it.
    ex.smallest = o.extreme->kind == ExtremeKind::Smallest;
    ex.largest = o.extreme->kind == ExtremeKind::Largest;
    ex.oldest = o.extreme->kind == ExtremeKind::Oldest;
    ex.newest = o.extreme->kind == ExtremeKind::Newest;
    ex.count = o.extreme->count;
  }
  if (o.config_check) {
    ConfigSysRequest& r = session.config_sys;
    r.iMaintenance = 1;
    r.statements = *o.config_check;
    // iChange is set for either way of writing and iOverwrite only for CONFIG.SYS itself. The file
    // name of --config-write is not stored here.
    r.iChange = o.config_write || o.config_overwrite ? 1 : 0;
    r.iOverwrite = o.config_overwrite ? 1 : 0;
  }
  // The tests from here on ask whether an option was given, not what it holds. --no-verbose stores
  // 0, which is present and so overrides a stored 1; --size-limit 0 and --context 0 work the same
  // way.
  if (o.verbose) st.options.verbose_search_results = *o.verbose;
  if (o.threads) st.options.threads_limit = *o.threads;
  if (o.schedule) st.options.schedule_method = *o.schedule;
  if (o.size_limit) st.options.file_size_limit = *o.size_limit;
  if (o.warn_access) st.options.warn_on_access_denied = 1;
  if (o.regex_utf8) st.options.regex_utf8 = 1;
  if (o.found_line) st.options.display_found_line = *o.found_line;
  if (o.context_lines) st.options.context_lines = *o.context_lines;
  // Without any --text the stored strings stay as they are. With even one, all slots are
  // rewritten, because SetTextStrings clears those beyond the last string given.
  if (!o.texts.empty()) ApplyTextOptions(o.texts, session);
}

// The text is a raw string, so quotes, backslashes and line starts are printed just as they stand
// and must not be indented to fit the code. Its limits are typed in by hand: 1-4095 for --threads
// or 260 characters for --dir-report repeat the tests in ParseCliOptions, and a change there has
// to be made here too.
const char* CliHelpText() {
  return R"(Usage: vyxcli [OPTION]... [PATH]...
Runs one VYX search or directory tool without a window and prints the
output list, report included, one line per line (or as JSON or CSV). The
request stored in VYX.INI is used, with these options over it. A value
follows its option ("--drive C") or is joined to it ("--drive=C"); "--"
ends the options (what follows is a PATH even when it begins with "-").

Where to search:
  PATH...              search these directories (host paths such as /srv/x
                       or src, relative to the working directory; "." is
                       the working directory); they are shown in DOS form
                       through the drive map. Without a PATH, --drive,
                       --path or --env the working directory is searched
  --drive L            search drive L (L, L: or [-L-]); repeat for more
                       drives; they are searched A to Z, each once
  --path TEXT          start directory on each drive, from its root
                       (default: the root; at most 259 characters)
  --env NAME           search the directories of environment variable NAME
  --no-subdirs         only the start directory, not its subdirectories
File patterns and criteria:
  --pattern P          main DOS pattern (default from VYX.INI, else *)
  --patterns P2,P3,..  up to four further patterns, switched on
                       (a pattern holds at most 30 characters, a further
                       pattern 32; a longer one is refused)
  --exclude            list the files that do NOT match the patterns
  --attr r=1,h=0,s=2,a=2
                       attributes read-only, hidden, system, archive:
                       1 must be set, 0 must be clear, 2 either
  --size eq:N|gt:N|lt:N
                       file size equal to, greater or less than N bytes
  --date on:D|after:D|before:D|between:D1,D2
                       file date (YYYY-MM-DD, a day that exists; D1 not
                       after D2)
  --date-kind write|access|creation
                       which date the criterion and the date lines use
  --not83              only names that break the 8.3 convention
Directories (the request's drives, path and pattern apply to --dirs-only):
  --dirs-only          list the directories whose names match the pattern,
                       instead of files (no --text, --duplicates, --extreme
                       or --env with it)
  --dir-report PATH    for every directory below PATH: its files, their
                       bytes, the space allocated for them and its
                       subdirectories, with totals (PATH is a DOS path,
                       "C:\work"; at most 260 characters)
  --empty-only         with --dir-report: only the directories that are
                       empty or hold nothing but files of size 0
  --delete-dir PATH    remove directory PATH with everything in it; asks
                       first, so nothing is removed without --yes (or a yes
                       to --ask). Drive roots are refused; symbolic links
                       are removed as links, never followed; a file system
                       mounted inside is left as it is
Results folder:
  --fill-folder TITLE  after the run, make the folder TITLE in the results
                       folder location (profile key FolderPath; default the
                       desktop directory) and put a symbolic link to every
                       listed file or directory in it. A folder TITLE an
                       earlier fill made is replaced (only the links and
                       copies it put there go); anything else named TITLE
                       stays, and the folder takes the name TITLE (2)
  --copies             with --fill-folder: copies instead of links
Duplicates and extremes (no --text with these):
  --duplicates name|size|contents
                       list groups of files with the same name (case
                       ignored), also the same size, also the same contents
  --in-path NAME[,NAME...]
                       with --duplicates: tell for each listed file whether
                       its directory is in one of these CONFIG.SYS
                       statements (PATH, LIBPATH ...); CONFIG.SYS is as
                       for --config-check below
  --extreme smallest|largest|oldest|newest:N
                       list the N (0-100000) smallest, largest, oldest or
                       most recent files (dates of --date-kind, default last
                       write)
CONFIG.SYS path check (no other search with it):
  --config-check NAME[,NAME...]
                       check the directories of these statements (PATH,
                       LIBPATH, HELP ...) of CONFIG.SYS, each occurrence in
                       file order, and report those that do not exist
  --config-write FILE  also write a new CONFIG.SYS without them to FILE
  --config-overwrite   also rewrite CONFIG.SYS itself without them, after
                       saving it to the profile's ConfigSysSaveFile
                       (default CONFIG_VYX.ORIG beside CONFIG.SYS;
                       when that exists, it stays and the save goes to
                       the next free name of FILE.1, FILE.2 ...);
                       needs --yes. Not offered when the statements come
                       from the environment.
                       CONFIG.SYS is the file VYX_CONFIG_SYS or the profile
                       key ConfigSysName names, else the boot drive's
                       CONFIG.SYS, else a text made from the environment
                       (SET NAME=value for each variable, LIBPATH= from
                       LD_LIBRARY_PATH)
Text strings (up to five; options after --text apply to that string):
  --text S             search the files for S
  --case               letters must match in case
  --word               whole words only
  --all                every occurrence (default: the first one)
  --hex                S is hexadecimal digits ("0D0A"; blanks between them
                       are skipped)
  --special            S is written in the pattern language (or is a regular
                       expression when the working option RegularExpressions
                       is 1)
  --regex              S is a regular expression (PCRE2, Perl syntax), tried
                       within each line: ^ and $ are the line's ends; with
                       --replace, R may name groups ($1, ${2}, ${name}; $$
                       is one $); the scan goes on behind each replacement
  --regex-utf8         regular expressions read the text as UTF-8 (\w, ., and
                       classes take characters; invalid bytes never match)
  --not                the condition uses the absence of S
  --and, --or          how S joins the strings before it (default --or)
  --replace R          replace S by R in the files (hex digits with --hex;
                       never a pattern; groups with --regex); R must not
                       hold S again after its first character (see
                       "Replacing" below)
Working options:
  --threads N          text searches running at once (1-4095)
  --schedule memory|count
                       admit text searches by memory and count, or by count
  --size-limit BYTES   files below this size start at once (memory schedule)
  --warn-access        report files that cannot be opened, read or written
  --found-line, --no-found-line
                       show the line of each occurrence, or not
  --context N          context lines around a found line (0-99)
Command file (written from the output list when the search has ended):
  --make-batch NAME    write NAME.CMD; NAME is a DOS path without extension
                       (C:\out\COPYALL); an existing file is replaced only
                       with --yes (or a yes to --ask)
  --command C          the command of each line ("copy"; without one the
                       file only lists the entries, which needs --yes)
  --parameters P       text put behind each line
  --template T         second operand of each line from the entry: %D%
                       drive, %P% directory, %P1%-%P10% its levels, %F%
                       name, %E% extension, %S% name and extension
  --template-only      leave the entry itself out of the lines
  --rexx               write a REXX program instead of a REM-style file
  --comment-in-path    with --in-path: comment out the files in a path
  --comment-identical  with --duplicates: comment out each identical file
Output and answers:
  --format text|json|csv|paths|jsonl
                       write the results as the output list reads (text,
                       the default, the report at the top), as one JSON
                       document, as CSV rows (one per file and per
                       occurrence, with a header), as the found files'
                       host paths (paths, one a line), or as JSON Lines
                       (jsonl: "begin", a "match" per occurrence and "end"
                       per file, a "summary" at the end); paths and jsonl
                       are written while the search runs
  --null, -0           with --format paths: end each path with a NUL
                       byte instead of a line feed (for xargs -0)
  --quiet, -q          no progress line on standard error (it is shown
                       only when standard error is a terminal) and no
                       notice that only informs (a question answered
                       without asking, the results folder made)
  --list-drives        print the drive map (letter and directory, one
                       drive a line) and end; no search is run
  --verbose            option summary and count lines also for empty drives
  --no-verbose         neither
  --yes, --no          answer every question so, without printing it
                       (default: the answer that changes nothing, with the
                       question printed)
  --ask                ask every question on the terminal (the answer is
                       read from standard input)
  --ini FILE           take the request and settings from FILE
Undo of replacement runs (no search with --undo or --list-undo):
  --no-undo            replace without keeping the originals (otherwise a
                       run whose originals cannot be kept writes nothing)
  --list-undo          list the runs the undo store keeps, oldest first:
                       id, start (local time), files and bytes
  --undo [RUN]         undo run RUN (default: the last run); asks first,
                       so nothing is restored without --yes (or a yes to
                       --ask). A file is restored only while it holds
                       exactly what the run wrote; every file is listed
                       as restored or not restored (and why)
  --help               this text
  --version            the program's release
Printing (page title, left margin, tab width and printer font of VYX.INI):
  --print-list PDF     after the search, also print the output list into
                       the PDF file PDF
  --print-file DOSPATH PDF
                       print the file DOSPATH (C:\dir\name) into the PDF
                       file PDF; no search is run

Replacing: with --yes every file is written without asking; with --ask
the start warning and each file's question are asked; otherwise (also with
--no) no file is written and each replacement is listed as
"!!! NOT REPLACED !!!". A file is written to a new file in its directory
that is then renamed over it, so a failure never loses the original.
Before a file is written, its original is kept in the undo store
($XDG_STATE_HOME/vyx/undo, default ~/.local/state/vyx/undo; the profile key
UndoStoreLimit caps it, default 256M, the oldest runs going first); when it
cannot be kept (the limit, a full disk), the file is not written and the
run stops (exit status 2) unless --no-undo is given.

Exit status: 0 when something was found (or a tool did its job), 1 when
nothing was found (for --delete-dir: the question was not answered yes),
2 for an error: a usage error, a start directory or drive that does not
exist, a refused request, or any step that failed: a replacement not
written, --delete-dir leaving anything it was to remove or refusing the
directory, a CONFIG.SYS not read, saved or written, a results folder not
made or not filled, a command file not written, a print that failed, an
original that could not be kept for undo. The reason goes to stderr.
--undo: 0 when every file of the run was restored, 1 when the question
was not answered yes, 2 when any file was not restored or the run could
not be read. --list-undo: 0 when a run is listed, 1 when there is none.
Drive letters map onto directories as VYX_DRIVES ("C=/;D=/srv/data"), the
profile key DriveMap, or the mounted file systems say.
)";
}

std::string CliVersionText() { return VersionLine("vyxcli"); }

}  // namespace vyx

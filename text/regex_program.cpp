#define PCRE2_CODE_UNIT_WIDTH 8
#include "text/regex_program.h"

#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace vyx {
namespace {

// What one thread needs to run any program: match data (grown to the most
// groups asked for), a match context with the match limit and a JIT stack
// of its own.
class Scratch {
 public:
  Scratch() {
    context_ = pcre2_match_context_create(nullptr);
    if (context_ != nullptr) {
      pcre2_set_match_limit(context_, kRegexMatchLimit);
      stack_ = pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr);
      if (stack_ != nullptr) pcre2_jit_stack_assign(context_, nullptr, stack_);
    }
  }
  ~Scratch() {
    pcre2_match_data_free(data_);
    pcre2_jit_stack_free(stack_);
    pcre2_match_context_free(context_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  pcre2_match_data* Data(uint32_t pairs) {
    if (pairs > pairs_ || data_ == nullptr) {
      pcre2_match_data_free(data_);
      data_ = pcre2_match_data_create(std::max<uint32_t>(pairs, 16), nullptr);
      pairs_ = data_ != nullptr ? pcre2_get_ovector_count(data_) : 0;
    }
    return data_;
  }
  pcre2_match_context* context() const { return context_; }

 private:
  pcre2_match_data* data_ = nullptr;
  uint32_t pairs_ = 0;
  pcre2_match_context* context_ = nullptr;
  pcre2_jit_stack* stack_ = nullptr;
};

Scratch& ThisThreadsScratch() {
  thread_local Scratch scratch;
  return scratch;
}

PCRE2_SPTR Bytes(std::string_view s) {
  static const char kEmpty[] = "";
  return reinterpret_cast<PCRE2_SPTR>(s.data() != nullptr ? s.data() : kEmpty);
}

std::string ErrorMessage(int code) {
  PCRE2_UCHAR buffer[256];
  const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// Constructs whose meaning at a line's ends depends on whether the line
// stands alone or inside the whole text (lookaround reads past the ends;
// \A, \z, \Z and \G know the subject's ends; verbs and conditions may
// test either). Read textually: a false alarm only costs speed.
bool ReadsPastLineEnds(std::string_view e) {
  for (const std::string_view s : {"(?=", "(?!", "(?<=", "(?<!", "(*", "(?(", "\\A", "\\z", "\\Z", "\\G"}) {
    if (e.find(s) != std::string_view::npos) return true;
  }
  return false;
}

// The index just past the character class that opens at e[i] ('['), or
// npos when it does not close.
std::size_t SkipClass(std::string_view e, std::size_t i) {
  std::size_t j = i + 1;
  if (j < e.size() && e[j] == '^') ++j;
  if (j < e.size() && e[j] == ']') ++j;
  while (j < e.size() && e[j] != ']') {
    if (e[j] == '\\') {
      j += 2;
    } else if (e[j] == '[' && j + 1 < e.size() && e[j + 1] == ':') {
      const std::size_t close = e.find(":]", j + 2);
      if (close == std::string_view::npos) return std::string_view::npos;
      j = close + 2;
    } else {
      ++j;
    }
  }
  return j < e.size() ? j + 1 : std::string_view::npos;
}

// The index just past the group that opens at e[i] ('('), or npos.
std::size_t SkipGroup(std::string_view e, std::size_t i) {
  int depth = 0;
  std::size_t j = i;
  while (j < e.size()) {
    const char c = e[j];
    if (c == '\\') {
      j += 2;
    } else if (c == '[') {
      j = SkipClass(e, j);
      if (j == std::string_view::npos) return j;
    } else {
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return j + 1;
      ++j;
    }
  }
  return std::string_view::npos;
}

// A quantifier in braces at e[i] ("{2}", "{1,}", "{0,3}"): its minimum and
// the index past it; nullopt when the braces are a plain character.
std::optional<std::pair<unsigned, std::size_t>> BraceQuantifier(std::string_view e, std::size_t i) {
  std::size_t j = i + 1;
  unsigned min = 0;
  bool digits = false;
  while (j < e.size() && std::isdigit(static_cast<unsigned char>(e[j]))) {
    min = std::min(min * 10 + static_cast<unsigned>(e[j] - '0'), 100000u);
    digits = true;
    ++j;
  }
  if (j < e.size() && e[j] == ',') {
    ++j;
    while (j < e.size() && std::isdigit(static_cast<unsigned char>(e[j]))) {
      digits = true;
      ++j;
    }
  }
  if (!digits || j >= e.size() || e[j] != '}') return std::nullopt;
  return std::pair{min, j + 1};
}

}  // namespace

std::string RequiredLiteral(std::string_view e, RegexOptions options) {
  std::string best;
  std::string run;
  auto end_run = [&] {
    if (run.size() > best.size()) best = run;
    run.clear();
  };
  // One byte that stands for itself.
  auto literal = [&](unsigned char c) {
    // A UTF-8 character is several bytes that a quantifier takes together;
    // caselessly "k" and "s" also match characters beyond ASCII (KELVIN
    // SIGN, LONG S): such bytes are not taken as known.
    const bool unsure = (options.utf8 && c >= 0x80) ||
                        (options.utf8 && options.caseless && (c == 'k' || c == 'K' || c == 's' || c == 'S'));
    if (unsure) {
      end_run();
      return;
    }
    run += options.caseless ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
  };
  // A quantifier after the last atom: the atom may be absent (min 0), or
  // repeated (the run cannot go on past it).
  auto quantified = [&](bool may_be_absent) {
    if (may_be_absent && !run.empty()) run.pop_back();
    end_run();
  };
  auto skip_mode = [&](std::size_t& i) {
    if (i < e.size() && (e[i] == '?' || e[i] == '+')) ++i;
  };
  std::size_t i = 0;
  while (i < e.size()) {
    const unsigned char c = static_cast<unsigned char>(e[i]);
    switch (c) {
      case '\\': {
        if (i + 1 >= e.size()) return {};
        const unsigned char d = static_cast<unsigned char>(e[i + 1]);
        if (std::isalnum(d)) {
          // Classes, anchors and line ends: no known byte. Escapes that
          // carry more characters (\x, \Q, \k, \g, digits ...) are not read.
          if (std::string_view("dDwWsSbBnrtfehHvVRXAzZGKN").find(static_cast<char>(d)) == std::string_view::npos) {
            return {};
          }
          end_run();
        } else {
          literal(d);
        }
        i += 2;
        break;
      }
      case '[': {
        end_run();
        i = SkipClass(e, i);
        if (i == std::string_view::npos) return {};
        break;
      }
      case '(': {
        if (i + 1 < e.size() && e[i + 1] == '*') return {};  // verbs and options at the start
        if (i + 1 < e.size() && e[i + 1] == '?') {
          // A group of its own may be skipped; inline options change what follows.
          const std::string_view after = e.substr(i + 2);
          const bool group = after.starts_with(':') || after.starts_with('<') || after.starts_with("P<") ||
                             after.starts_with('\'') || after.starts_with('=') || after.starts_with('!') ||
                             after.starts_with('>') || after.starts_with('|') || after.starts_with('#');
          if (!group) return {};
        }
        end_run();
        i = SkipGroup(e, i);
        if (i == std::string_view::npos) return {};
        break;
      }
      case ')':
      case '|': return {};  // an alternative at the top: no byte is certain
      case '.':
      case '^':
      case '$':
        end_run();
        ++i;
        break;
      case '*':
      case '?':
        quantified(true);
        ++i;
        skip_mode(i);
        break;
      case '+':
        quantified(false);
        ++i;
        skip_mode(i);
        break;
      case '{': {
        if (const auto q = BraceQuantifier(e, i)) {
          quantified(q->first == 0);
          i = q->second;
          skip_mode(i);
        } else {
          literal(c);
          ++i;
        }
        break;
      }
      default:
        literal(c);
        ++i;
        break;
    }
  }
  end_run();
  return best;
}

std::expected<std::shared_ptr<const RegexProgram>, RegexError> RegexProgram::Compile(std::string_view expression,
                                                                                     RegexOptions options) {
  pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
  if (cc == nullptr) return std::unexpected(RegexError{"not enough memory", 0});
  pcre2_set_newline(cc, PCRE2_NEWLINE_LF);
  uint32_t flags = PCRE2_MULTILINE;
  if (options.caseless) flags |= PCRE2_CASELESS;
  if (options.utf8) flags |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(Bytes(expression), expression.size(), flags, &error, &offset, cc);
  pcre2_compile_context_free(cc);
  if (code == nullptr) return std::unexpected(RegexError{ErrorMessage(error), static_cast<std::size_t>(offset)});
  std::shared_ptr<RegexProgram> program(new RegexProgram);
  program->code_ = code;
  // Without the JIT (a host that lacks it) the interpreter runs the same
  // expression, only slower.
  program->jit_ = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &program->groups_);
  program->utf8_ = options.utf8;
  program->literal_ = RequiredLiteral(expression, options);
  program->literal_folds_ = options.caseless && std::ranges::any_of(program->literal_, [](char ch) {
                              return ch >= 'A' && ch <= 'Z';
                            });
  program->whole_text_ = !ReadsPastLineEnds(expression);
  return program;
}

RegexProgram::~RegexProgram() { pcre2_code_free(code_); }

RegexProgram::Match RegexProgram::Find(std::string_view subject, uint64_t from, bool anchored) const {
  Scratch& scratch = ThisThreadsScratch();
  pcre2_match_data* data = scratch.Data(groups_ + 1);
  if (data == nullptr || scratch.context() == nullptr) return {Outcome::Failed, 0, 0, PCRE2_ERROR_NOMEMORY};
  int rc;
  if (jit_ && !anchored) {
    rc = pcre2_jit_match(code_, Bytes(subject), subject.size(), from, 0, data, scratch.context());
  } else {
    rc = pcre2_match(code_, Bytes(subject), subject.size(), from, anchored ? PCRE2_ANCHORED : 0, data,
                     scratch.context());
  }
  if (rc == PCRE2_ERROR_NOMATCH) return {};
  if (rc < 0) return {Outcome::Failed, 0, 0, rc};
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
  // \K may set the start behind the end: the match is then empty.
  return {Outcome::Found, ov[0], std::max(ov[0], ov[1]), 0};
}

namespace {

// Calls group(number) for each group reference of template t and text(bytes)
// for the rest; a name is turned into its number by number_of (nullopt:
// no such group). Returns false when group() does.
template <typename Text, typename Group, typename NumberOf>
bool WalkTemplate(std::string_view t, Text text, Group group, NumberOf number_of) {
  std::size_t i = 0;
  while (i < t.size()) {
    const std::size_t dollar = t.find('$', i);
    if (dollar == std::string_view::npos) {
      text(t.substr(i));
      break;
    }
    text(t.substr(i, dollar - i));
    i = dollar + 1;
    if (i < t.size() && t[i] == '$') {
      text("$");
      ++i;
    } else if (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
      uint32_t n = static_cast<uint32_t>(t[i++] - '0');
      if (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) n = n * 10 + static_cast<uint32_t>(t[i++] - '0');
      if (!group(std::to_string(n), std::optional<uint32_t>(n))) return false;
    } else if (i < t.size() && t[i] == '{' && t.find('}', i) != std::string_view::npos) {
      const std::size_t close = t.find('}', i);
      const std::string_view name = t.substr(i + 1, close - i - 1);
      i = close + 1;
      std::optional<uint32_t> n;
      if (!name.empty() && std::ranges::all_of(name, [](char ch) { return ch >= '0' && ch <= '9'; })) {
        n = name.size() <= 5 ? static_cast<uint32_t>(std::stoul(std::string(name))) : UINT32_MAX;
      } else {
        n = number_of(name);
      }
      if (!group(std::string(name), n)) return false;
    } else {
      text("$");
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> RegexProgram::Replacement(std::string_view subject, uint64_t at,
                                                      std::string_view replacement_template) const {
  const Match m = Find(subject, at, true);
  if (m.outcome != Outcome::Found) return std::nullopt;
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(ThisThreadsScratch().Data(groups_ + 1));
  std::string out;
  WalkTemplate(
      replacement_template, [&](std::string_view bytes) { out += bytes; },
      [&](const std::string&, std::optional<uint32_t> n) {
        if (n && *n <= groups_ && ov[2 * *n] != PCRE2_UNSET && ov[2 * *n] <= ov[2 * *n + 1]) {
          out += subject.substr(ov[2 * *n], ov[2 * *n + 1] - ov[2 * *n]);
        }
        return true;
      },
      [&](std::string_view name) -> std::optional<uint32_t> {
        const int n = pcre2_substring_number_from_name(code_, Bytes(std::string(name)));
        if (n < 0) return std::nullopt;
        return static_cast<uint32_t>(n);
      });
  return out;
}

std::optional<std::string> RegexProgram::CheckTemplate(std::string_view replacement_template) const {
  std::optional<std::string> problem;
  WalkTemplate(
      replacement_template, [](std::string_view) {},
      [&](const std::string& name, std::optional<uint32_t> n) {
        if (n && *n <= groups_) return true;
        problem = n ? "the replacement refers to group " + name + ", but the expression has " +
                          std::to_string(groups_) + (groups_ == 1 ? " group" : " groups")
                    : "the replacement refers to group " + name + ", which the expression does not name";
        return false;
      },
      [&](std::string_view name) -> std::optional<uint32_t> {
        const int n = pcre2_substring_number_from_name(code_, Bytes(std::string(name)));
        if (n < 0) return std::nullopt;
        return static_cast<uint32_t>(n);
      });
  return problem;
}

std::string RegexErrorText(int code) {
  if (code == PCRE2_ERROR_MATCHLIMIT) return "the match limit was reached (the expression backtracks too much)";
  if (code == PCRE2_ERROR_JIT_STACKLIMIT) return "the expression needs more stack than it may have";
  if (code == PCRE2_ERROR_HEAPLIMIT) return "the expression needs more memory than it may have";
  return ErrorMessage(code);
}

}  // namespace vyx

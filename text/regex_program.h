// A text string written as a regular expression (PCRE2, compiled once per
// search, run with its JIT). The expression reads bytes; with the UTF-8
// option it reads the text as UTF-8 (invalid sequences never match and
// never fail). Every match is tried inside one line of the text: the line
// is the subject, so no match spans a line feed and ^ and $ stand for the
// line's start and end (as grep -P reads a file).
//
// A program is shared by the workers of a search; each thread keeps its
// own match data and JIT stack (thread-local), so matching needs no lock.
// A match that would take too long (catastrophic backtracking) ends at
// the match limit and is reported as a failure, never a hang.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace vyx {

// Why an expression does not compile: PCRE2's message and the offset in
// the expression where it stopped.
struct RegexError {
  std::string message;
  std::size_t offset = 0;
};

struct RegexOptions {
  bool caseless = false;  // letters match in either case
  bool utf8 = false;      // the text is UTF-8: characters, not bytes
};

// Steps one try of the expression may take (PCRE2's match limit): enough
// for any sensible expression on long lines, small enough that a
// backtracking blow-up ends within a fraction of a second.
inline constexpr uint32_t kRegexMatchLimit = 5'000'000;

class RegexProgram {
 public:
  // Compiles expression (JIT when the host has it). A bad expression gives
  // PCRE2's message and offset.
  static std::expected<std::shared_ptr<const RegexProgram>, RegexError> Compile(std::string_view expression,
                                                                                RegexOptions options);
  ~RegexProgram();
  RegexProgram(const RegexProgram&) = delete;
  RegexProgram& operator=(const RegexProgram&) = delete;

  enum class Outcome { Found, None, Failed };
  struct Match {
    Outcome outcome = Outcome::None;
    uint64_t start = 0;  // offsets in the subject
    uint64_t end = 0;
    int error = 0;  // PCRE2's code when Failed
  };

  // The first match in subject starting at or after from (anchored: only
  // at from). subject is one line, or (ScanByWholeText) the whole text.
  Match Find(std::string_view subject, uint64_t from, bool anchored = false) const;

  // The replacement for the match at `at` of subject (one line): the
  // template with $1..$99, ${n} and ${name} replaced by the groups' text
  // (an unset group gives nothing) and $$ by one $; any other $ stays.
  // nullopt when the expression does not match at `at` or fails there.
  std::optional<std::string> Replacement(std::string_view subject, uint64_t at, std::string_view replacement_template) const;

  // Whether the template names only groups the expression has; the message
  // says which group is missing.
  std::optional<std::string> CheckTemplate(std::string_view replacement_template) const;

  // A run of bytes every match holds (empty: none known); fold_case: the
  // run is upper-case and the text's letters are compared upper-cased.
  const std::string& required_literal() const { return literal_; }
  bool literal_folds() const { return literal_folds_; }
  // True when candidate lines may be found by running the expression over
  // the whole text: it uses nothing that reads past a line's ends
  // differently when the line stands alone (lookaround, \A, \z, \G, verbs).
  bool whole_text_candidates() const { return whole_text_; }
  bool utf8() const { return utf8_; }

 private:
  RegexProgram() = default;
  pcre2_real_code_8* code_ = nullptr;
  uint32_t groups_ = 0;
  std::string literal_;
  bool literal_folds_ = false;
  bool whole_text_ = false;
  bool utf8_ = false;
  bool jit_ = false;
};

// The text of a PCRE2 error code (a failed match).
std::string RegexErrorText(int code);

// A run of bytes every match of expression must contain, found by reading
// the expression conservatively (what it cannot be sure of ends a run; an
// alternation at the top, inline options or verbs give none). Upper-cased
// when caseless.
std::string RequiredLiteral(std::string_view expression, RegexOptions options);

}  // namespace vyx

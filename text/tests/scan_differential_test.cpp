// The fastest scan against the byte-by-byte reference: random texts, random
// strings of every kind and random options must give identical output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "text/file_matcher.h"
#include "text/prepared_strings.h"
#include "text/tests/text_test_support.h"

namespace vyx {
namespace {

using text_testing::ApplyStrings;
using text_testing::SearchOutput;
using text_testing::StringSpec;

constexpr int kCases = 10000;
// Few distinct bytes, so that strings occur often, overlap and touch lines.
constexpr std::string_view kTextBytes = "aAbB\n\n\r  -1x";
// For long lines: mostly letters, rarely the byte a Joker looks for.
constexpr std::string_view kLongLineBytes = "aaaaaaaaAxxxx  12b";

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  char Pick(std::string_view from) { return from[static_cast<std::size_t>(Between(0, int(from.size()) - 1))]; }

  std::string Text() {
    const int size = Chance(5) ? Between(0, 5000) : Between(0, 120);
    std::string text;
    for (int i = 0; i < size; ++i) text += Chance(3) ? static_cast<char>(Between(0, 255)) : Pick(kTextBytes);
    return text;
  }

  // Lines of up to a few hundred bytes, so that a Joker has far to walk.
  std::string LongLineText() {
    const int lines = Between(1, 4);
    std::string text;
    for (int l = 0; l < lines; ++l) {
      const int length = Chance(30) ? Between(100, 400) : Between(0, 40);
      for (int i = 0; i < length; ++i) text += Pick(kLongLineBytes);
      if (l + 1 < lines || Chance(50)) text += Chance(50) ? "\r\n" : "\n";
    }
    return text;
  }

  // A special string with one or more Jokers (and counts that reach far
  // along a long line).
  StringSpec JokerString() {
    static const std::vector<std::string> kElements = {"a", "b", "x", "?", "#", "@", "!", "[ab]", "{0,2}a",
                                                       "{2}#", "{1,3}", "\\*", "*", "**", "{1,60}@",
                                                       "{3,300}[a ]", "{0,999}?"};
    StringSpec s;
    s.special = true;
    s.case_sensitive = Chance(50);
    s.word = Chance(15);
    s.all = Chance(80);
    s.join = Chance(50) ? kJoinAnd : kJoinOr;
    if (Chance(15)) s.text += "^";
    const int elements = Between(2, 6);
    for (int i = 0; i < elements; ++i) {
      s.text += Chance(35) ? "*" : kElements[static_cast<std::size_t>(Between(0, int(kElements.size()) - 1))];
    }
    if (Chance(25)) s.text += "$";
    return s;
  }

  // A string of any kind with a replacement of 0 to 4 bytes (none when 0).
  StringSpec ReplacingString() {
    StringSpec s = Chance(30) ? JokerString() : String();
    s.negate = Chance(5);
    const int length = Between(0, 4);
    for (int i = 0; i < length; ++i) {
      if (s.hex) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(Pick("aAbB\n\r x")));
        s.replacement += pair;
      } else {
        s.replacement += Pick("aAbB\n\r x*");
      }
    }
    return s;
  }

  // A regular expression made of elements that always compile; with a
  // replacement of plain bytes and the whole match ($0) now and then.
  StringSpec RegexString(bool replacing) {
    static const std::vector<std::string> kElements = {"a", "b", "x", "a+", "b*", "[ab]", "\\w", "\\s", "\\d+",
                                                       ".", "(a|b)", "x?", "\\bb", "(?<=a)b", "A", " ", "[^a]",
                                                       "\\w{2,}", "\\s+\\w"};
    StringSpec s;
    s.special = s.regex = true;
    s.case_sensitive = Chance(50);
    s.word = Chance(15);
    s.all = Chance(70);
    s.negate = Chance(10);
    s.join = Chance(50) ? kJoinAnd : kJoinOr;
    if (Chance(15)) s.text += "^";
    const int elements = Between(1, 4);
    for (int i = 0; i < elements; ++i) s.text += kElements[static_cast<std::size_t>(Between(0, int(kElements.size()) - 1))];
    if (Chance(15)) s.text += "$";
    if (replacing) {
      const int length = Between(0, 3);
      for (int i = 0; i < length; ++i) s.replacement += Chance(25) ? "$0" : std::string(1, Pick("aAbB\n x"));
    }
    return s;
  }

  StringSpec String() {
    StringSpec s;
    s.case_sensitive = Chance(40);
    s.word = Chance(25);
    s.all = Chance(60);
    s.negate = Chance(20);
    s.join = Chance(50) ? kJoinAnd : kJoinOr;
    const int kind = Between(0, 3);
    if (kind == 0) {
      s.hex = true;
      static constexpr char kDigits[] = "0123456789abcdefABCDEF";
      const int bytes = Between(1, 3);
      for (int i = 0; i < bytes; ++i) {
        const unsigned char b = static_cast<unsigned char>(Chance(80) ? Pick(kTextBytes) : Between(0, 255));
        char pair[3];
        std::snprintf(pair, sizeof pair, Chance(50) ? "%02X" : "%02x", b);
        s.text += pair;
      }
      if (Chance(10)) s.text += kDigits[Between(0, 21)];  // a last single digit
    } else if (kind == 1) {
      s.special = true;
      s.text = Pattern();
    } else {
      const int length = Between(1, 4);
      for (int i = 0; i < length; ++i) s.text += Pick("aAbB -1x\r\n");
    }
    return s;
  }

 private:
  std::string Pattern() {
    static const std::vector<std::string> kElements = {"a", "b", "B", " ", "?", "#", "@", "%", "!", "/", ">",
                                                       "*", "[a-b]", "[#x]", "{1,2}", "{0,3}", "{2}", "\\*"};
    std::string p = Chance(20) ? "^" : "";
    const int elements = Between(1, 4);
    for (int i = 0; i < elements; ++i) p += kElements[static_cast<std::size_t>(Between(0, int(kElements.size()) - 1))];
    if (Chance(20)) p += "$";
    return p;
  }

  std::mt19937 rng_;
};

std::string Printable(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    }
  }
  return out;
}

std::string Describe(const std::vector<StringSpec>& strings, const std::string& text) {
  std::string out = "text \"" + Printable(text) + "\"";
  for (const StringSpec& s : strings) {
    out += "\n  string \"" + Printable(s.text) + "\"" + (s.hex ? " hex" : "") + (s.special ? " special" : "") +
           (s.case_sensitive ? " case" : "") + (s.word ? " word" : "") + (s.all ? " all" : "") +
           (s.regex ? " regex" : "") + (s.negate ? " not" : "") + (s.join == kJoinAnd ? " and" : " or") +
           (s.replacement.empty() ? "" : " -> \"" + Printable(s.replacement) + "\"");
  }
  return out;
}

// The fastest scan also without the search's shared set of literals (its
// strings prepared by hand): each file's scan then makes a set of its own.
TEST(ScanDifferential, FastestEqualsByteByByte) {
  RecordingDesktop desktop;
  SearchRun reference;
  SearchRun fastest;
  SearchRun own_set;
  Generator gen(20240611);
  int listed = 0;
  std::size_t lines = 0;
  for (int n = 0; n < kCases; ++n) {
    std::vector<StringSpec> strings;
    const int count = gen.Between(1, 5);
    for (int i = 0; i < count; ++i) strings.push_back(gen.String());
    const std::string text = gen.Text();
    const bool display = gen.Chance(50);
    const int context = gen.Between(0, 2);
    for (SearchRun* session : {&reference, &fastest}) {
      ApplyStrings(*session, strings);
      session->state.options.display_found_line = display;
      session->state.options.context_lines = context;
    }
    ApplyStrings(own_set, strings);
    own_set.state.options.display_found_line = display;
    own_set.state.options.context_lines = context;
    PreparedStrings by_hand = PrepareStrings(own_set.state.text_search, own_set.state.iTxtSrchUpBound);
    by_hand.literal_set.reset();
    own_set.prepared_strings = std::make_shared<const PreparedStrings>(std::move(by_hand));
    const auto want = SearchOutput(reference, text, ScanMethod::ByteByByte);
    const auto got = SearchOutput(fastest, text, ScanMethod::Fastest);
    ASSERT_EQ(got, want) << "case " << n << ": " << Describe(strings, text);
    ASSERT_EQ(SearchOutput(own_set, text, ScanMethod::Fastest), want) << "case " << n << " without the shared set: "
                                                                       << Describe(strings, text);
    if (!want.empty()) ++listed;
    lines += want.size();
  }
  EXPECT_EQ(fastest.state.ulActionCnt.load(), reference.state.ulActionCnt.load());
  EXPECT_EQ(fastest.counts.Row(2).occurrences, reference.counts.Row(2).occurrences);
  EXPECT_EQ(fastest.counts.Row(2).files, reference.counts.Row(2).files);
  // The cases must exercise the matcher, not just agree on empty output.
  EXPECT_GT(listed, kCases / 4);
  EXPECT_GT(lines, static_cast<std::size_t>(kCases) * 3);
  EXPECT_TRUE(desktop.errors().empty());
}

// Special strings with Jokers on long lines: the Jokers of the fastest
// scan remember where their next element was found, the reference walks.
TEST(ScanDifferential, JokersEqualByteByByte) {
  RecordingDesktop desktop;
  SearchRun reference;
  SearchRun fastest;
  Generator gen(20240907);
  int listed = 0;
  constexpr int kJokerCases = 3000;
  for (int n = 0; n < kJokerCases; ++n) {
    std::vector<StringSpec> strings;
    const int count = gen.Between(1, 3);
    for (int i = 0; i < count; ++i) strings.push_back(gen.Chance(80) ? gen.JokerString() : gen.String());
    const std::string text = gen.LongLineText();
    const bool display = gen.Chance(50);
    const int context = gen.Between(0, 2);
    for (SearchRun* session : {&reference, &fastest}) {
      ApplyStrings(*session, strings);
      session->state.options.display_found_line = display;
      session->state.options.context_lines = context;
    }
    const auto want = SearchOutput(reference, text, ScanMethod::ByteByByte);
    const auto got = SearchOutput(fastest, text, ScanMethod::Fastest);
    ASSERT_EQ(got, want) << "case " << n << ": " << Describe(strings, text);
    if (!want.empty()) ++listed;
  }
  EXPECT_GT(listed, kJokerCases / 4);
  EXPECT_TRUE(desktop.errors().empty());
}

// What a replacement run's scan leaves: each string's list (occurrence,
// "=>", "+ " and "<=" lines), the changed text and how it ended.
struct ScanOutcome {
  std::vector<std::vector<std::string>> lists;
  std::vector<int32_t> found;
  std::string text;
  uint64_t replacements = 0;
  bool bound_error = false;
};

// Where two string lists first differ, for the failure message.
std::string FirstDifference(const std::vector<std::vector<std::string>>& got,
                            const std::vector<std::vector<std::string>>& want) {
  for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
    for (std::size_t k = 0; k < got[i].size() || k < want[i].size(); ++k) {
      const std::string g = k < got[i].size() ? got[i][k] : "(none)";
      const std::string w = k < want[i].size() ? want[i][k] : "(none)";
      if (g != w) {
        return "string " + std::to_string(i + 1) + ", line " + std::to_string(k) + ":\n  got  \"" + Printable(g) +
               "\"\n  want \"" + Printable(w) + "\"";
      }
    }
  }
  return "list counts " + std::to_string(got.size()) + " / " + std::to_string(want.size());
}

ScanOutcome ScanWithRoom(SearchRun& session, const std::string& text, std::size_t room, ScanMethod method) {
  const PreparedStrings strings = PrepareStrings(session.state.text_search, session.state.iTxtSrchUpBound);
  std::string buffer(room, '~');
  buffer += text;
  const FileJob job = text_testing::JobFor("C:\\DIR\\F.TXT");
  FileMatchState match;
  const ChangedText changed = ScanText(session, job, strings, buffer, text.size(), match, method);
  ScanOutcome out;
  for (std::size_t i = 0; i < strings.bound; ++i) {
    std::vector<std::string> lines;
    const LineBlock& list = match.occurrences[i];
    for (std::size_t k = 0; k < list.size(); ++k) lines.emplace_back(list[k]);
    out.lists.push_back(lines);
    out.found.push_back(match.found[i]);
  }
  out.text = std::string(changed.text);
  out.replacements = changed.replacements;
  out.bound_error = changed.bound_error;
  return out;
}

// Replacement runs: the fastest scan sets the finished beginning of the
// text apart and keeps found-line windows; the reference moves the whole
// beginning at each replacement and collects every window afresh. Little
// room in front of the text makes some runs end with a bound error.
TEST(ScanDifferential, ReplacementRunEqualsByteByByte) {
  RecordingDesktop desktop;
  SearchRun reference;
  SearchRun fastest;
  Generator gen(20240908);
  int replaced = 0;
  int bound_errors = 0;
  constexpr int kReplacementCases = 4000;
  for (int n = 0; n < kReplacementCases; ++n) {
    std::vector<StringSpec> strings;
    const int count = gen.Between(1, 3);
    for (int i = 0; i < count; ++i) strings.push_back(gen.ReplacingString());
    const std::string text = gen.Chance(50) ? gen.LongLineText() : gen.Text();
    const std::size_t room = static_cast<std::size_t>(gen.Chance(20) ? gen.Between(0, 8) : gen.Between(50, 3000));
    const bool display = gen.Chance(70);
    const int context = gen.Between(0, 3);
    for (SearchRun* session : {&reference, &fastest}) {
      ApplyStrings(*session, strings);
      session->state.options.display_found_line = display;
      session->state.options.context_lines = context;
    }
    const ScanOutcome want = ScanWithRoom(reference, text, room, ScanMethod::ByteByByte);
    const ScanOutcome got = ScanWithRoom(fastest, text, room, ScanMethod::Fastest);
    const std::string where = "case " + std::to_string(n) + ", room " + std::to_string(room) + ", display " +
                              std::to_string(display) + ", context " + std::to_string(context) + ": " +
                              Describe(strings, text);
    ASSERT_EQ(got.text, want.text) << where;
    ASSERT_TRUE(got.lists == want.lists) << FirstDifference(got.lists, want.lists) << "\n" << where;
    ASSERT_EQ(got.found, want.found) << where;
    ASSERT_EQ(got.replacements, want.replacements) << where;
    ASSERT_EQ(got.bound_error, want.bound_error) << where;
    if (want.replacements > 0) ++replaced;
    if (want.bound_error) ++bound_errors;
  }
  // The cases must replace often and sometimes run out of room.
  EXPECT_GT(replaced, kReplacementCases / 4);
  EXPECT_GT(bound_errors, 10);
}

// Regular expressions among strings of every kind: the fastest scan (the
// literal finder or a run over the whole text picks the lines, then each
// line alone) against the byte-by-byte reference (the next occurrence found
// again after each one); with replacements, whose scan goes on behind each
// replacement and reads whole lines of a text whose beginning is set apart.
TEST(ScanDifferential, RegexEqualsByteByByte) {
  RecordingDesktop desktop;
  SearchRun reference;
  SearchRun fastest;
  Generator gen(20261218);
  int listed = 0;
  int replaced = 0;
  constexpr int kRegexCases = 4000;
  for (int n = 0; n < kRegexCases; ++n) {
    const bool replacing = n % 2 == 1;
    std::vector<StringSpec> strings;
    const int count = gen.Between(1, 3);
    for (int i = 0; i < count; ++i) {
      strings.push_back(gen.Chance(60) ? gen.RegexString(replacing) : replacing ? gen.ReplacingString() : gen.String());
    }
    const std::string text = gen.Chance(50) ? gen.LongLineText() : gen.Text();
    const bool display = gen.Chance(60);
    const int context = gen.Between(0, 2);
    for (SearchRun* session : {&reference, &fastest}) {
      ApplyStrings(*session, strings);
      session->state.options.display_found_line = display;
      session->state.options.context_lines = context;
    }
    const std::string where = "case " + std::to_string(n) + ": " + Describe(strings, text);
    if (!replacing) {
      const auto want = SearchOutput(reference, text, ScanMethod::ByteByByte);
      ASSERT_EQ(SearchOutput(fastest, text, ScanMethod::Fastest), want) << where;
      if (!want.empty()) ++listed;
      continue;
    }
    const ScanOutcome want = ScanWithRoom(reference, text, 3000, ScanMethod::ByteByByte);
    const ScanOutcome got = ScanWithRoom(fastest, text, 3000, ScanMethod::Fastest);
    ASSERT_EQ(got.text, want.text) << where;
    ASSERT_TRUE(got.lists == want.lists) << FirstDifference(got.lists, want.lists) << "\n" << where;
    ASSERT_EQ(got.found, want.found) << where;
    ASSERT_EQ(got.replacements, want.replacements) << where;
    if (want.replacements > 0) ++replaced;
  }
  EXPECT_GT(listed, kRegexCases / 8);
  EXPECT_GT(replaced, kRegexCases / 8);
  // Many empty matches may fill the room (a bound error, the same in both
  // scans); no expression may fail.
  for (const std::string& error : desktop.errors()) EXPECT_EQ(error.find("regular expression"), std::string::npos);
}

// A file's bytes handed out piece by piece, at most `piece` bytes a read.
class StringReader final : public FileReader {
 public:
  StringReader(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::optional<std::size_t> Read(char* into, std::size_t max) override {
    const std::size_t n = std::min({max, piece_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, n, into);
    at_ += n;
    return n;
  }
  bool Rewind() override {
    at_ = 0;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

// The output lines of a piecewise search of text.
std::vector<std::string> PiecewiseOutput(SearchRun& session, const std::string& text, ReadSizes sizes,
                                         std::size_t piece) {
  session.output.Clear();
  FileJob job = text_testing::JobFor("C:\\DIR\\F.TXT");
  StringReader reader(text, piece);
  SearchFileStream(session, job, reader, text.size(), sizes);
  return session.output.LinesFrom(0);
}

// Random texts read piece by piece (pieces of 1..max_chunk bytes, windows of
// 1..12 pieces, reads that sometimes return less than asked) against the
// byte-by-byte scan of the whole text; 1..max_strings strings a case, each
// made by next_string.
void ExpectPiecewiseEqualsByteByByte(uint32_t seed, int max_strings, int max_chunk,
                                     const std::function<StringSpec(Generator&)>& next_string) {
  RecordingDesktop desktop;
  SearchRun reference;
  SearchRun piecewise;
  Generator gen(seed);
  int listed = 0;
  constexpr int kPiecewiseCases = 3000;
  for (int n = 0; n < kPiecewiseCases; ++n) {
    std::vector<StringSpec> strings;
    const int count = gen.Between(1, max_strings);
    for (int i = 0; i < count; ++i) strings.push_back(next_string(gen));
    std::string text = gen.Chance(30) ? gen.LongLineText() : gen.Text();
    for (int more = gen.Between(0, 3); more > 0; --more) text += gen.Text();
    const bool display = gen.Chance(70);
    const int context = gen.Between(0, 3);
    for (SearchRun* session : {&reference, &piecewise}) {
      ApplyStrings(*session, strings);
      session->state.options.display_found_line = display;
      session->state.options.context_lines = context;
    }
    const auto want = SearchOutput(reference, text, ScanMethod::ByteByByte);
    const std::size_t chunk = static_cast<std::size_t>(gen.Between(1, max_chunk));
    const ReadSizes sizes{chunk, chunk * static_cast<std::size_t>(gen.Between(1, 12))};
    const std::size_t piece = gen.Chance(30) ? static_cast<std::size_t>(gen.Between(1, 5)) : chunk;
    const auto got = PiecewiseOutput(piecewise, text, sizes, piece);
    ASSERT_EQ(got, want) << "case " << n << " chunk " << sizes.chunk << " window " << sizes.window_max << " piece "
                         << piece << " display " << display << " context " << context << ": "
                         << Describe(strings, text);
    if (!want.empty()) ++listed;
  }
  EXPECT_EQ(piecewise.counts.Row(2).occurrences, reference.counts.Row(2).occurrences);
  EXPECT_GT(listed, kPiecewiseCases / 4);
  EXPECT_TRUE(desktop.errors().empty());
}

// Reading a file piece by piece gives the lines of the byte-by-byte scan of
// the whole file: pieces down to one byte, so that strings, words, found
// lines and their context lines straddle every piece boundary; windows so
// small that long lines make the search fall back to the whole file; reads
// that return less than asked.
TEST(ScanDifferential, PiecewiseReadingEqualsByteByByte) {
  ExpectPiecewiseEqualsByteByByte(20261215, 4, 40, [](Generator& gen) { return gen.String(); });
}

// Regular expressions read piece by piece: each round scans the window's
// whole lines only, so a line that straddles pieces is searched once it is
// whole, and one longer than the window sends the file to be read whole.
TEST(ScanDifferential, RegexPiecewiseReadingEqualsByteByByte) {
  ExpectPiecewiseEqualsByteByByte(20261219, 3, 60, [](Generator& gen) {
    StringSpec s = gen.Chance(60) ? gen.RegexString(false) : gen.String();
    if (s.special && !s.regex) s = gen.RegexString(false);  // the pattern language is read whole
    return s;
  });
}

// Keeps what the engine hands over, as a printer that takes the results.
class RecordingSink final : public ResultSink {
 public:
  bool TakesResults() const override { return true; }
  void File(const FoundFile& found) override {
    ++files;
    occurrences.insert(occurrences.end(), found.occurrences.begin(), found.occurrences.end());
  }
  int files = 0;
  std::vector<OccurrenceRecord> occurrences;
};

bool SameRecords(const std::vector<OccurrenceRecord>& a, const std::vector<OccurrenceRecord>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const OccurrenceRecord& x, const OccurrenceRecord& y) {
    return x.string_number == y.string_number && x.line == y.line && x.offset == y.offset &&
           x.line_text == y.line_text && x.match_start == y.match_start && x.match_end == y.match_end;
  });
}

// A sink that takes the results gets each listed file's occurrences with
// their whole lines, the same whether the file is read whole or piece by
// piece (windows far smaller than its lines included), and the output list
// keeps none of its lines. Each record's line is the text's line around its
// offset, and the match starts where the offset is.
TEST(ScanDifferential, RecordsOfPiecewiseReadingEqualTheWholeTexts) {
  RecordingDesktop desktop;
  Generator gen(20261218);
  int listed = 0;
  constexpr int kCases = 1500;
  for (int n = 0; n < kCases; ++n) {
    std::vector<StringSpec> strings;
    const int count = gen.Between(1, 3);
    for (int i = 0; i < count; ++i) strings.push_back(gen.String());
    std::string text = gen.Chance(30) ? gen.LongLineText() : gen.Text();
    for (int more = gen.Between(0, 3); more > 0; --more) text += gen.Text();
    if (text.empty()) continue;  // an empty file is never searched
    SearchRun reference;
    SearchRun piecewise;
    RecordingSink whole_records, piece_records;
    reference.sink = &whole_records;
    piecewise.sink = &piece_records;
    for (SearchRun* session : {&reference, &piecewise}) {
      ApplyStrings(*session, strings);
      session->state.options.display_found_line = gen.Chance(50);
      session->state.options.context_lines = gen.Between(0, 2);
    }
    const std::string where = "case " + std::to_string(n) + ": " + Describe(strings, text);
    ASSERT_TRUE(SearchOutput(reference, text, ScanMethod::ByteByByte).empty()) << where;
    const std::size_t chunk = static_cast<std::size_t>(gen.Between(1, 40));
    const ReadSizes sizes{chunk, chunk * static_cast<std::size_t>(gen.Between(1, 12))};
    ASSERT_TRUE(PiecewiseOutput(piecewise, text, sizes, chunk).empty()) << where;
    ASSERT_EQ(piece_records.files, whole_records.files) << where;
    ASSERT_TRUE(SameRecords(piece_records.occurrences, whole_records.occurrences)) << where;
    for (const OccurrenceRecord& o : whole_records.occurrences) {
      ASSERT_LT(o.offset, text.size()) << where;
      // A match that begins with a line feed stands, as its line number
      // says, on the line after it, from that line's start.
      const bool on_line_feed = text[o.offset] == '\n';
      const std::size_t lf_before = o.offset == 0 ? std::string::npos : text.rfind('\n', o.offset - 1);
      const std::size_t start = on_line_feed ? o.offset + 1 : lf_before == std::string::npos ? 0 : lf_before + 1;
      const std::size_t end = std::min(text.find('\n', start), text.size());
      ASSERT_EQ(o.line_text, text.substr(start, end - start)) << where;
      ASSERT_EQ(o.match_start, on_line_feed ? 0 : o.offset - start) << where;
      ASSERT_LE(o.match_start, o.match_end) << where;
      ASSERT_LE(o.match_end, o.line_text.size()) << where;
    }
    if (whole_records.files > 0) ++listed;
  }
  EXPECT_GT(listed, kCases / 4);
  EXPECT_TRUE(desktop.errors().empty());
}

}  // namespace
}  // namespace vyx

// The fastest scan against the byte-by-byte reference: random texts, random
// strings of every kind and random options must give identical output.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "text/tests/text_test_support.h"

namespace vyx {
namespace {

using text_testing::ApplyStrings;
using text_testing::SearchOutput;
using text_testing::StringSpec;

constexpr int kCases = 10000;
// Few distinct bytes, so that strings occur often, overlap and touch lines.
constexpr std::string_view kTextBytes = "aAbB\n\n\r  -1x";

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
           (s.negate ? " not" : "") + (s.join == kJoinAnd ? " and" : " or");
  }
  return out;
}

TEST(ScanDifferential, FastestEqualsByteByByte) {
  RecordingDesktop desktop;
  SearchSession reference;
  SearchSession fastest;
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
    for (SearchSession* session : {&reference, &fastest}) {
      ApplyStrings(*session, strings);
      session->state.options.display_found_line = display;
      session->state.options.context_lines = context;
    }
    const auto want = SearchOutput(reference, text, ScanMethod::ByteByByte);
    const auto got = SearchOutput(fastest, text, ScanMethod::Fastest);
    ASSERT_EQ(got, want) << "case " << n << ": " << Describe(strings, text);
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

}  // namespace
}  // namespace vyx

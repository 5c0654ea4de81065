/*
 * Checks how lines and entries of the results list are read and removed: the line number in an
 * occurrence line, the mark of the found line to display, and the removal of one file's entry.
 * Fill builds a list of report header and results, IndexOf turns a line's text into its index, and
 * the function under test gets the list with that index. The display and removal cases run on
 * lists in both orders, since reversal puts a file line below its details instead of above them.
 * The header goes in before the results and must survive each removal.
 */
#include "results/entry_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "results/output_list.h"

namespace vyx {
namespace {

const std::vector<std::string> kHeader = {"+++  VYX V7.5c Search Report        +++",
                                          "Runtime Start: now", "Runtime End:   "};

// A list with the report header above `results`, reversed when asked.
void Fill(OutputList& out, const std::vector<std::string>& results, bool reversed) {
  out.Clear();
  // ASSERT_EQ returns from Fill alone, not from the calling test, and needs a void function to do
  // so.
  for (const std::string& line : kHeader) ASSERT_EQ(out.InsertReportLine(line), 1);
  for (const std::string& line : results) ASSERT_EQ(out.AppendOutputLine(line), 1);
  // Done last, when all results are in; the header keeps its place and order above the reversed
  // results.
  if (reversed) {
    ASSERT_EQ(out.ReverseOutput(), 1);
  }
}

// A missing line is recorded as a failure and answered with index 0, so the caller can go on. The
// texts looked up occur once in their lists.
std::size_t IndexOf(const OutputList& out, const std::string& line) {
  const auto index = out.FindLine([&](std::string_view l) { return l == line; });
  EXPECT_TRUE(index.has_value()) << line;
  return index.value_or(0);
}

TEST(LineNumberOf, ReadsOccurrenceLines) {
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  struct Case {
    const char* name;
    std::string line;
    std::optional<uint64_t> want;
  };
  // The number counts just when "Line:" starts the item. 5000000000 does not fit 32 bits, and a
  // label without digits gives no value.
  const Case cases[] = {
      {"padded number", "Line:    1  at Offset (DEC/HEX):          /       ", 1},
      {"number right after the colon", "Line:12345  at Offset (DEC/HEX):       26 /     1A", 12345},
      {"64-bit line number", "Line: 5000000000  at Offset", 5000000000ULL},
      {"found line", "=>  3  6 Line: 7", std::nullopt},
      {"no digits", "Line:      at", std::nullopt},
      {"file line", "C:\\LINE.TXT", std::nullopt},
  };
  for (const Case& c : cases) {
    out.Clear();
    ASSERT_EQ(out.AppendOutputLine(c.line), 1);
    EXPECT_EQ(LineNumberOf(out, 0), c.want) << c.name;
  }
  EXPECT_EQ(LineNumberOf(out, 1), std::nullopt) << "past the end";
}

const std::string kOcc1 = "Line:    1  at Offset (DEC/HEX):          /       ";
const std::string kOcc2 = "Line:    2  at Offset (DEC/HEX):       11 /      B";

// One found string of a replacement run, with two occurrences.
std::vector<std::string> StringBlock(const std::string& replacement_line, bool with_replaced_lines) {
  std::vector<std::string> lines = {"C:\\PETS.TXT", "  1: cat"};
  // An empty text stands for a string without a replacement and adds no line.
  if (!replacement_line.empty()) lines.push_back(replacement_line);
  lines.push_back(kOcc1);
  lines.push_back("=>  3  6 cat one");
  if (with_replaced_lines) lines.push_back("<=  3  8 tiger one");
  lines.push_back("+   0  0 context");
  lines.push_back(kOcc2);
  lines.push_back("=>  3  6 cat two");
  if (with_replaced_lines) lines.push_back("<=  3  8 tiger two");
  lines.push_back("2 Occurences found");
  return lines;
}

TEST(FoundLinePrefixFor, CurrentLineDisplay) {
  const auto written = StringBlock("     tiger", true);
  const auto refused = StringBlock("     tiger !!! NOT REPLACED !!!", false);
  const auto no_replacement = StringBlock("", false);
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string occurrence;
    bool replacement_mode;
    std::string_view want;
  };
  // "<=" is wanted when the run replaces and the file was written. A refused file has the marked
  // replacement line and no "<=" lines; outside a replacement run "=>" is wanted even where "<="
  // lines exist.
  const Case cases[] = {
      {"written file, first occurrence", written, kOcc1, true, "<="},
      {"written file, second occurrence", written, kOcc2, true, "<="},
      {"refused file, first occurrence", refused, kOcc1, true, "=>"},
      {"refused file, second occurrence", refused, kOcc2, true, "=>"},
      {"string without replacement in a replacement run", no_replacement, kOcc2, true, "=>"},
      {"no replacement run", written, kOcc1, false, "=>"},
  };
  // Reversal puts the replacement line below the occurrences and the count line above them, and
  // both layouts have to lead to the same answer.
  for (bool reversed : {false, true}) {
    for (const Case& c : cases) {
      RecordingDesktop desktop;
      StopRequests stops;
      OutputList out(stops);
      Fill(out, c.lines, reversed);
      EXPECT_EQ(FoundLinePrefixFor(out, IndexOf(out, c.occurrence), c.replacement_mode), c.want)
          << c.name << (reversed ? " (reversed)" : "");
    }
  }
}

const std::vector<std::string> kEntries = {
    "C:\\A\\ONE.TXT", "  Last Write:  one", kOcc1,
    "C:\\A\\TWO.TXT", "  Last Write:  two",
    "D:\\THREE.TXT",  "  Last Write:  three"};

TEST(RemoveResultEntry, RemovesTheEntryAndSelectsTheNextFileLine) {
  struct Case {
    const char* name;
    bool reversed;
    std::vector<std::string> entries;
    std::string remove;
    std::vector<std::string> want_results;  // in the list's order, below the header
    std::optional<std::string> want_selected;
  };
  // The selection goes to the file that followed in the original order, else to the one before:
  // removing TWO selects THREE in either order, though THREE stands above it when reversed. With
  // the only entry gone, the plain list selects nothing and the reversed one its first header
  // line.
  const Case cases[] = {
      {"middle entry", false, kEntries, "C:\\A\\TWO.TXT",
       {"C:\\A\\ONE.TXT", "  Last Write:  one", kOcc1, "D:\\THREE.TXT", "  Last Write:  three"},
       "D:\\THREE.TXT"},
      {"first entry", false, kEntries, "C:\\A\\ONE.TXT",
       {"C:\\A\\TWO.TXT", "  Last Write:  two", "D:\\THREE.TXT", "  Last Write:  three"},
       "C:\\A\\TWO.TXT"},
      {"last entry: selection moves up to the previous file line", false, kEntries, "D:\\THREE.TXT",
       {"C:\\A\\ONE.TXT", "  Last Write:  one", kOcc1, "C:\\A\\TWO.TXT", "  Last Write:  two"},
       "C:\\A\\TWO.TXT"},
      {"an empty item ends the detail lines", false,
       {"C:\\A\\ONE.TXT", "  Last Write:  one", "", "  7 files"}, "C:\\A\\ONE.TXT",
       {"", "  7 files"}, ""},
      {"the only entry", false, {"C:\\A\\ONE.TXT", "  Last Write:  one"}, "C:\\A\\ONE.TXT", {},
       std::nullopt},
      {"reversed, middle entry", true, kEntries, "C:\\A\\TWO.TXT",
       {"  Last Write:  three", "D:\\THREE.TXT", kOcc1, "  Last Write:  one", "C:\\A\\ONE.TXT"},
       "D:\\THREE.TXT"},
      {"reversed, last item", true, kEntries, "C:\\A\\ONE.TXT",
       {"  Last Write:  three", "D:\\THREE.TXT", "  Last Write:  two", "C:\\A\\TWO.TXT"},
       "C:\\A\\TWO.TXT"},
      {"reversed, first entry below the header", true, kEntries, "D:\\THREE.TXT",
       {"  Last Write:  two", "C:\\A\\TWO.TXT", kOcc1, "  Last Write:  one", "C:\\A\\ONE.TXT"},
       "C:\\A\\TWO.TXT"},
      {"reversed, the only entry", true, {"C:\\A\\ONE.TXT", "  Last Write:  one"}, "C:\\A\\ONE.TXT",
       {}, kHeader[0]},
  };
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    StopRequests stops;
    OutputList out(stops);
    Fill(out, c.entries, c.reversed);
    ASSERT_TRUE(RemoveResultEntry(out, IndexOf(out, c.remove))) << c.name;

    std::vector<std::string> want = kHeader;
    want.insert(want.end(), c.want_results.begin(), c.want_results.end());
    EXPECT_EQ(out.LinesFrom(0), want) << c.name;
    // Removal takes no header line, so the results still begin at index 3.
    EXPECT_EQ(out.iListBoxIndex(), kHeader.size()) << c.name;
    const std::optional<std::size_t> selected = out.Selected();
    // Compared on its own, so that a missing or unexpected selection is reported without reading
    // an empty optional.
    EXPECT_EQ(selected.has_value(), c.want_selected.has_value()) << c.name;
    if (selected && c.want_selected) {
      EXPECT_EQ(out.Line(*selected), *c.want_selected) << c.name;
    }
  }
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  EXPECT_FALSE(RemoveResultEntry(out, 0)) << "empty list";
}

}  // namespace
}  // namespace vyx

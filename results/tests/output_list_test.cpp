/*
 * Exercises OutputList with a StopRequests object passed in and a recording desktop that collects
 * error messages and wait-pointer calls. The list has two zones: report lines go in at
 * iListBoxIndex and push it on, result lines go to the end. Adding, reversing, deleting and
 * clearing must keep that boundary and the selection right, and ChangeSince must tell a view
 * whether it can take just the new lines or has to reload. The stop requests are shared state: a
 * full list sets them, and a reversal clears them so that adds work again.
 */
#include "results/output_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_desktop.h"

namespace vyx {
namespace {

// Compared as a whole string, so the line break and the missing blank after "listbox." count as
// well.
constexpr const char* kExhausted =
    "Not enough memory to store all found items in the output listbox.This is a limitation of the "
    "listbox control.\nSearching every drive alone!";

// Numbers start at 0, so the last of three headers ends in 2. A count of 0 gives an empty vector,
// which the cases without a header or without results rely on.
std::vector<std::string> Texts(const char* prefix, int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

// A report header inserted above result lines that were appended while the
// header grew, the way a search fills the list.
void Fill(OutputList& out, const std::vector<std::string>& header,
          const std::vector<std::string>& results) {
  out.Clear();
  out.SetListBoxIndex(0);
  std::size_t h = 0;
  // Runs until the longer of the two vectors is used up. With 3 header and 5 result lines the
  // calls are h0 r0 h1 r1 h2 r2 r3 r4, so a header line has to move results that are already
  // there.
  for (std::size_t r = 0; r < results.size() || h < header.size(); ++r) {
    if (h < header.size()) {
      // A failed ASSERT in this helper leaves only the helper; the calling test goes on with a
      // partly filled list.
      ASSERT_EQ(out.InsertReportLine(header[h++]), 1);
    }
    if (r < results.size()) {
      ASSERT_EQ(out.AppendOutputLine(results[r]), 1);
    }
  }
}

TEST(OutputListAdd, ReportLinesStayAboveResults) {
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  const auto header = Texts("header ", 3);
  const auto results = Texts("C:\\DIR\\FILE", 5);
  Fill(out, header, results);

  std::vector<std::string> expected = header;
  expected.insert(expected.end(), results.begin(), results.end());
  EXPECT_EQ(out.LinesFrom(0), expected);
  EXPECT_EQ(out.iListBoxIndex(), 3u);
  // The draw length is counted in characters: "C:\DIR\FILE4" gives 12.
  EXPECT_EQ(out.usLBoxDrawLength(), results.back().size());

  // A stale insert position past the end inserts at the end.
  out.SetListBoxIndex(100);
  // The list holds 3 + 5 = 8 lines, so position 100 is cut to 8; the index then moves to 9, just
  // behind the new line.
  EXPECT_EQ(out.InsertReportLine("tail"), 1);
  EXPECT_EQ(out.Line(8), "tail");
  EXPECT_EQ(out.iListBoxIndex(), 9u);

  // A long line is kept and read back whole.
  const std::string long_line(5000, 'L');
  EXPECT_EQ(out.AppendOutputLine(long_line), 1);
  EXPECT_EQ(out.Line(9), long_line);
  EXPECT_EQ(out.Line(10), std::nullopt);
  EXPECT_TRUE(desktop.errors().empty());
}

// Reverses twice and compares with the list built by hand each time. Only the lines from
// iListBoxIndex on may change places.
TEST(OutputListReverse, TwiceRestoresOrderWithHeaderInPlace) {
  struct Case {
    const char* name;
    int header;
    int results;
    // A position, not a line: with 3 header lines, position 4 holds result 1 before the reversal
    // and result 3 after it, and the selection stays at 4.
    std::optional<std::size_t> selected;
    std::size_t padding;  // bytes added to every result line
  };
  const std::vector<Case> cases = {
      {"header and results", 3, 5, 4, 0},
      {"no header", 0, 4, std::nullopt, 0},
      {"one result", 2, 1, 0, 0},
      {"lines longer than 260", 1, 3, 2, 400},
  };
  for (const auto& c : cases) {
    RecordingDesktop desktop;
    StopRequests stops;
    OutputList out(stops);
    const auto header = Texts("head ", c.header);
    auto results = Texts("C:\\X\\F", c.results);
    for (auto& r : results) r += std::string(c.padding, 'z');
    Fill(out, header, results);
    out.Select(c.selected);

    std::vector<std::string> original = header;
    original.insert(original.end(), results.begin(), results.end());
    std::vector<std::string> reversed = header;
    reversed.insert(reversed.end(), results.rbegin(), results.rend());

    stops.sErr = 1;  // a finished, cancelled search: the reversal clears it
    // The line count is the same before and after a reversal, so only the generation can tell a
    // view that its copy is out of date.
    const uint64_t before = out.Generation();
    EXPECT_EQ(out.ReverseOutput(), 1) << c.name;
    EXPECT_EQ(out.LinesFrom(0), reversed) << c.name;
    EXPECT_EQ(out.iLBReverseState(), 1) << c.name;
    EXPECT_EQ(out.iListBoxIndex(), static_cast<std::size_t>(c.header)) << c.name;
    EXPECT_EQ(out.Selected(), c.selected) << c.name;
    EXPECT_FALSE(stops.Any()) << c.name;
    EXPECT_FALSE(out.ChangeSince(before).appendedOnly) << c.name;

    EXPECT_EQ(out.ReverseOutput(), 1) << c.name;
    EXPECT_EQ(out.LinesFrom(0), original) << c.name;
    EXPECT_EQ(out.iLBReverseState(), 0) << c.name;
    EXPECT_EQ(out.Selected(), c.selected) << c.name;
    // Each reversal switches the wait pointer on and off again, which makes two pairs for the two
    // calls.
    EXPECT_EQ(desktop.wait_pointer_calls(), (std::vector<bool>{true, false, true, false})) << c.name;
    EXPECT_TRUE(desktop.errors().empty()) << c.name;
  }
}

// A list with nothing below the header is refused with 0 and one message. In the second case the
// index 3 equals the line count, so there is no result line to move.
TEST(OutputListReverse, RefusedWithMessageAndNothingChanged) {
  struct Case {
    const char* name;
    int header;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"empty list", 0, "No output to reverse. Perform a search!"},
      {"only the report header", 3, "Informational only. Nothing to reverse!"},
  };
  for (const auto& c : cases) {
    RecordingDesktop desktop;
    StopRequests stops;
    OutputList out(stops);
    const auto header = Texts("head ", c.header);
    Fill(out, header, {});
    out.Select(std::nullopt);
    stops.sDirSizeErr = 1;
    // Read after the filling and the selection, so that a difference could only come from
    // ReverseOutput.
    const uint64_t generation = out.Generation();

    EXPECT_EQ(out.ReverseOutput(), 0) << c.name;
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(out.LinesFrom(0), header) << c.name;
    EXPECT_EQ(out.Generation(), generation) << c.name;
    EXPECT_EQ(out.iLBReverseState(), 0) << c.name;
    EXPECT_TRUE(desktop.wait_pointer_calls().empty()) << c.name;
    // The stop request set above is cleared even though the reversal is refused.
    EXPECT_FALSE(stops.Any()) << c.name;
  }
}

TEST(OutputListAdd, ExhaustionStopsEveryAddUntilStopsAreCleared) {
  RecordingDesktop desktop;
  StopRequests stops;
  // Room for three lines: "head", "r1" and "r2" fill the list, and "r3" is the first add to be
  // refused.
  OutputList out(stops, 3);
  out.SetListBoxIndex(0);
  EXPECT_EQ(out.InsertReportLine("head"), 1);
  EXPECT_EQ(out.AppendOutputLine("r1"), 1);
  EXPECT_EQ(out.AppendOutputLine("r2"), 1);

  EXPECT_EQ(out.AppendOutputLine("r3"), 0);
  EXPECT_EQ(desktop.errors(), std::vector<std::string>{kExhausted});
  // One refused add raises the four stop requests together, not just the one of the running
  // search.
  EXPECT_EQ(stops.sErr, 1);
  EXPECT_EQ(stops.sDirSearchErr, 1);
  EXPECT_EQ(stops.sDirSizeErr, 1);
  EXPECT_EQ(stops.sDelDirErr, 1);

  out.SetCapacity(100);  // even with room again, the stop requests hold
  EXPECT_EQ(out.AppendOutputLine("r4"), 0);
  EXPECT_EQ(out.InsertReportLine("h2"), 0);
  // This is not the length of the longest line in the list: "head" has 4 characters, yet 2 is
  // expected after "r2".
  EXPECT_EQ(out.usLBoxDrawLength(), 2u);
  EXPECT_EQ(out.LinesFrom(0), (std::vector<std::string>{"head", "r1", "r2"}));
  EXPECT_EQ(desktop.errors().size(), 1u);

  // Clearing the stop requests is what lets "r5" in; the room was already there since SetCapacity.
  // The message count stays at 1, because the adds refused in between reported nothing.
  EXPECT_EQ(out.ReverseOutput(), 1);
  EXPECT_FALSE(stops.Any());
  EXPECT_EQ(out.AppendOutputLine("r5"), 1);
  EXPECT_EQ(out.LinesFrom(0), (std::vector<std::string>{"head", "r2", "r1", "r5"}));
  EXPECT_EQ(desktop.errors().size(), 1u);
}

TEST(OutputListEdit, DeleteSelectionHeaderAndViewUpdates) {
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  Fill(out, {"h0", "h1"}, {"r0", "r1", "r2"});

  OutputChange seen = out.ChangeSince(0);
  EXPECT_FALSE(seen.appendedOnly);  // Fill began with a clear
  EXPECT_EQ(seen.count, 5u);

  // Appends alone: a view takes just the new lines.
  out.AppendOutputLine("r3");
  out.AppendOutputLine("r4");
  OutputChange now = out.ChangeSince(seen.generation);
  EXPECT_TRUE(now.appendedOnly);
  // The count seen earlier is the start of the new part: 7 - 5 = 2 lines from position 5.
  EXPECT_EQ(out.LinesFrom(seen.count, now.count - seen.count),
            (std::vector<std::string>{"r3", "r4"}));
  EXPECT_EQ(out.LinesFrom(5, 1), std::vector<std::string>{"r3"});
  // A start equal to the line count is allowed and gives an empty result.
  EXPECT_TRUE(out.LinesFrom(7).empty());
  seen = now;
  // No change at all also counts as appended only, so a view that is up to date does not reload.
  EXPECT_TRUE(out.ChangeSince(seen.generation).appendedOnly);

  // Lines: h0 h1 r0 r1 r2 r3 r4. Select r2, then delete around it.
  out.Select(4);
  EXPECT_EQ(out.ChangeSince(seen.generation).selected, 4u);
  EXPECT_TRUE(out.DeleteItem(2));  // r0: the selection moves up with r2
  EXPECT_EQ(out.Selected(), 3u);
  EXPECT_TRUE(out.DeleteItem(0));  // h0: the header shrinks
  EXPECT_EQ(out.iListBoxIndex(), 1u);
  EXPECT_EQ(out.Selected(), 2u);
  // The list is now h1 r1 r2 r3 r4, so position 2 is the selected line; its selection is dropped
  // and does not pass to the next line.
  EXPECT_TRUE(out.DeleteItem(2));  // r2 itself: no selection
  EXPECT_EQ(out.Selected(), std::nullopt);
  EXPECT_FALSE(out.DeleteItem(10));
  EXPECT_EQ(out.LinesFrom(0), (std::vector<std::string>{"h1", "r1", "r3", "r4"}));
  EXPECT_FALSE(out.ChangeSince(seen.generation).appendedOnly);

  // A report line inserted above the results is a change a view must reload.
  seen = out.ChangeSince(0);
  EXPECT_EQ(out.InsertReportLine("h2"), 1);
  EXPECT_FALSE(out.ChangeSince(seen.generation).appendedOnly);

  // Lines: h1 h2 r1 r3 r4.
  const auto is_result = [](std::string_view l) { return l.starts_with("r"); };
  EXPECT_EQ(out.FindLine(is_result), 2u);
  EXPECT_EQ(out.FindLine(is_result, 3), 3u);
  EXPECT_EQ(out.FindLine([](std::string_view l) { return l == "none"; }), std::nullopt);
  // Replaces the text in place; with five lines, position 4 is the last valid one.
  EXPECT_TRUE(out.SetLine(3, "r3 changed"));
  EXPECT_EQ(out.Line(3), "r3 changed");
  EXPECT_FALSE(out.SetLine(5, "past the end"));
  out.Select(5);  // past the end: ignored
  EXPECT_EQ(out.Selected(), std::nullopt);

  out.Clear();
  EXPECT_EQ(out.ItemCount(), 0u);
  // Clearing also takes the insert position back to 0, so the next report line starts a new
  // header.
  EXPECT_EQ(out.iListBoxIndex(), 0u);
  EXPECT_TRUE(desktop.errors().empty());
}

// File lines carry their host path; ReadEntry and FindEntry see both, and
// ReadEntry reuses the caller's buffers.
TEST(OutputListEntries, ReadAndFindByHostPath) {
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  out.InsertReportLine("report");
  out.AppendFileLine("C:\\a.txt", "/srv/a.txt");
  out.AppendOutputLine("  detail");
  out.AppendFileLine("C:\\b.txt", "/srv/b.txt");

  // Both buffers start longer than the lines read into them, so their storage is large enough and
  // the old contents must be cut off.
  std::string text(64, 'x');
  std::string host(64, 'y');
  const char* text_storage = text.data();
  ASSERT_TRUE(out.ReadEntry(1, text, host));
  EXPECT_EQ(text, "C:\\a.txt");
  EXPECT_EQ(host, "/srv/a.txt");
  EXPECT_EQ(text.data(), text_storage);  // no new storage for a shorter line
  ASSERT_TRUE(out.ReadEntry(2, text, host));
  EXPECT_EQ(text, "  detail");
  // A line without a host path empties the buffer; otherwise "/srv/a.txt" from the previous read
  // would seem to belong to it.
  EXPECT_EQ(host, "");
  EXPECT_FALSE(out.ReadEntry(4, text, host));

  // Builds a predicate that ignores the text and compares the host path only. It keeps a view of
  // the wanted string, which is fine for the literals passed here.
  const auto host_is = [](std::string_view wanted) {
    return [wanted](std::string_view, std::string_view h) { return h == wanted; };
  };
  EXPECT_EQ(out.FindEntry(host_is("/srv/b.txt")), 3u);
  // The search starts behind entry 1, the one entry with this path, so nothing is found.
  EXPECT_EQ(out.FindEntry(host_is("/srv/a.txt"), 2), std::nullopt);
  EXPECT_EQ(out.FindEntry(host_is("")), 0u);  // the report line keeps none
}

}  // namespace
}  // namespace vyx

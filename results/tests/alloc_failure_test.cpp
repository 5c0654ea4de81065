// Memory running out while lists are built: allocations of chosen sizes
// fail on request (failing_allocator.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "results/node_list.h"
#include "results/output_list.h"
#include "results/tests/failing_allocator.h"

namespace vyx {
namespace {

constexpr const char* kGetNode =
    "Not enough system memory to build next link in reverse list in function GetNode!";
constexpr const char* kNextEntry =
    "Not enough system memory to store output listbox contents in function NextEntry!";
constexpr const char* kReallocNode =
    "Not enough system memory to store output listbox contents in function ReallocNode!";
constexpr std::size_t kLongText = 10000;  // far beyond any small-string buffer

// Everything a case works on; made before the failure window opens.
struct World {
  // Declared before out because members are built in declaration order and out is constructed from
  // stops.
  StopRequests stops;
  OutputList out{stops};
  NodeList list;
  const std::string long_text = std::string(kLongText, 't');
  // Longer than the output list's storage blocks: it needs an allocation of its own.
  const std::string huge_text = std::string(std::size_t{2} << 20, 'h');
  // Leaves the list with two texts in front of its empty end node, and the output list with a
  // report line above three result lines; the Unchanged checks below expect just these contents.
  World() {
    AppendToList(list.end, "first");
    AppendToList(list.end, "second");
    out.SetListBoxIndex(0);
    out.InsertReportLine("head");
    for (const char* r : {"r1", "r2", "r3"}) out.AppendOutputLine(r);
  }
  // Stops before list.end, so text left in the end node does not show here; ListUnchanged looks at
  // that node itself.
  std::vector<std::string> ListTexts() const {
    std::vector<std::string> texts;
    for (const ListNode* n = list.first; n != list.end; n = n->next) texts.push_back(n->text);
    return texts;
  }
};

// One row per failure. act runs inside the failure window; message and check are compared after it
// has closed. Equal lo and hi pick out requests of a single size.
struct Case {
  const char* name;
  std::size_t lo, hi;
  int skip;
  std::function<bool(World&)> act;  // runs while allocations fail; true: it answered failure
  const char* message;
  std::function<void(World&, const std::string&)> check;
};

// Besides the texts, this looks at the end node: a half-done append could leave text in it or a
// node linked behind it.
void ListUnchanged(World& w, const std::string& name) {
  EXPECT_EQ(w.ListTexts(), (std::vector<std::string>{"first", "second"})) << name;
  EXPECT_TRUE(w.list.end->text.empty()) << name;
  EXPECT_EQ(w.list.end->next, nullptr) << name;
}

// A failed reversal has to leave both the line order and the reverse state as they were, since one
// without the other would misdescribe the list.
void OutputUnchanged(World& w, const std::string& name) {
  EXPECT_EQ(w.out.LinesFrom(0), (std::vector<std::string>{"head", "r1", "r2", "r3"})) << name;
  EXPECT_EQ(w.out.iLBReverseState(), 0) << name;
}

TEST(AllocationFailure, ReportedWithItsMessageAndNothingHalfDone) {
  // Used as both bounds, so that node allocations fail while those for long texts go through.
  const std::size_t node = sizeof(ListNode);
  const std::vector<Case> cases = {
      {"GetNode", node, node, 0,
       [](World&) { return GetNode() == nullptr; }, kGetNode, ListUnchanged},
      {"append: no node", node, node, 0,
       [](World& w) { return AppendToList(w.list.end, "x") == nullptr; }, kGetNode,
       ListUnchanged},
      {"append: no room for the text", kLongText, SIZE_MAX, 0,
       [](World& w) { return AppendToList(w.list.end, w.long_text) == nullptr; },
       kNextEntry, ListUnchanged},
      {"insert: no room for the text", kLongText, SIZE_MAX, 0,
       [](World& w) {
         return InsertIntoList(w.list.first, w.list.first, w.list.end,
                               w.long_text, {}, InsertWhere::Before) == nullptr;
       },
       kNextEntry, ListUnchanged},
      {"realloc", kLongText, SIZE_MAX, 0,
       [](World& w) { return ReallocNode(w.list.first, w.long_text) == 0; },
       kReallocNode,
       [](World& w, const std::string& name) {
         // Unlike the refused append, a failed realloc does not keep the old text: "first" is gone
         // and the node is left empty with size 0.
         EXPECT_EQ(w.list.first->text, "") << name;
         EXPECT_EQ(w.list.first->size, 0u) << name;
       }},
      {"output list refuses a line", kLongText, SIZE_MAX, 0,
       [](World& w) { return w.out.AppendOutputLine(w.huge_text) == 0; },
       "Unable to add item to list box",
       [](World& w, const std::string& name) {
         OutputUnchanged(w, name);
         EXPECT_EQ(w.stops.sErr, 1) << name;
         EXPECT_EQ(w.stops.sDirSearchErr, 1) << name;
         EXPECT_EQ(w.stops.sDirSizeErr, 1) << name;
         EXPECT_EQ(w.stops.sDelDirErr, 1) << name;
         // The window is closed by now, yet a short line is still refused: the failure outlasts
         // the shortage.
         EXPECT_EQ(w.out.AppendOutputLine("later"), 0) << name;
       }},
      {"reversal stops half way", node, node, 2,
       [](World& w) { return w.out.ReverseOutput() == 0; }, kGetNode, OutputUnchanged},
      {"reversal cannot start its list", node, node, 0,
       [](World& w) { return w.out.ReverseOutput() == 0; }, kGetNode, OutputUnchanged},
  };
  for (const auto& c : cases) {
    // New for each case, so that errors() holds this case's messages alone.
    RecordingDesktop desktop;
    World world;
    bool answered_failure = false;
    {
      // The inner scope ends the window before the checks, which allocate strings and vectors
      // themselves.
      testing_alloc::FailureWindow failing(c.lo, c.hi, c.skip);
      answered_failure = c.act(world);
    }
    EXPECT_TRUE(answered_failure) << c.name;
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.message}) << c.name;
    c.check(world, c.name);
  }
}

}  // namespace
}  // namespace vyx

/*
 * Checks the doubly linked NodeList and the functions that work on its nodes. The list ends in an
 * empty node that belongs to the structure: AppendToList fills it and puts a new one behind it,
 * walks stop at it, and an empty list has first and end on the same node. Beside the list, a
 * BucketIndex maps a key to the first node that carries it; InsertIntoList and UnlinkNode have to
 * keep both in step. The remaining tests cover text replacement, ownership and copying lists to an
 * OutputList.
 */
#include "results/node_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "results/output_list.h"

namespace vyx {
namespace {

std::vector<std::string> Forward(const NodeList& list) {
  std::vector<std::string> texts;
  for (const ListNode* n = list.first; n && n != list.end; n = n->next) texts.push_back(n->text);
  return texts;
}

// The nodes of the list in order, the end node excluded.
std::vector<ListNode*> Nodes(const NodeList& list) {
  std::vector<ListNode*> nodes;
  for (ListNode* n = list.first; n && n != list.end; n = n->next) nodes.push_back(n);
  return nodes;
}

// Every link agrees with its neighbour, first has no predecessor, end no
// successor and no text.
void ExpectWellLinked(const NodeList& list, const std::string& label) {
  ASSERT_NE(list.first, nullptr) << label;
  EXPECT_EQ(list.first->prev, nullptr) << label;
  EXPECT_EQ(list.end->next, nullptr) << label;
  EXPECT_TRUE(list.end->text.empty()) << label;
  EXPECT_EQ(list.end->size, 0u) << label;
  for (const ListNode* n = list.first; n != list.end; n = n->next) {
    // Ends the walk with a failure if the chain breaks before the end node; without it the next
    // line would follow a null pointer.
    ASSERT_NE(n->next, nullptr) << label;
    EXPECT_EQ(n->next->prev, n) << label;
  }
}

// The walk hands out the end node as well, with a false result and an empty line. After that the
// cursor is null, and one more call yields a null node. Backwards the cursor starts on the end
// node, so PreviousLine steps before it reads and returns the last text first.
TEST(NodeListWalk, ForwardYieldsTextsThenEmptyEndAndBackwardReverses) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"only"}, {"C:\\A.TXT", "", "  Last Write:  01.02.2023"}};
  for (const auto& texts : cases) {
    const std::string label = "list of " + std::to_string(texts.size());
    RecordingDesktop desktop;
    NodeList list;
    ASSERT_TRUE(list.ok());
    uint64_t value = 1;
    for (const auto& t : texts) {
      NodeFields fields;
      fields.valueA = value;
      fields.valueB = value * 2;
      fields.fdateCreation = FDATE::Make(2023, 1, static_cast<unsigned>(value));
      fields.ftimeLastAccess = FTIME::Make(12, static_cast<unsigned>(value), 0);
      ListNode* filled = AppendToList(list.end, t, fields);
      ASSERT_NE(filled, nullptr) << label;
      // The size counts the text and one byte more, so an empty text has size 1 while the end node
      // has 0.
      EXPECT_EQ(filled->size, t.size() + 1) << label;
      ++value;
    }
    ExpectWellLinked(list, label);

    ListNode* cursor = list.first;
    ListNode* node = nullptr;
    std::string line = "stale";
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_TRUE(NextLine(cursor, list.end, node, line)) << label;
      EXPECT_EQ(line, texts[i]) << label;
      EXPECT_EQ(node->fields.valueA, i + 1) << label;
      EXPECT_EQ(node->fields.valueB, 2 * (i + 1)) << label;
      EXPECT_EQ(node->fields.fdateCreation.day(), i + 1) << label;
      EXPECT_EQ(node->fields.ftimeLastAccess.minutes(), i + 1) << label;
    }
    // Filled again so that the check below proves that the line is emptied at the end.
    line = "stale";
    EXPECT_FALSE(NextLine(cursor, list.end, node, line)) << label;
    EXPECT_EQ(line, "") << label;
    EXPECT_EQ(node, list.end) << label;
    EXPECT_EQ(cursor, nullptr) << label;
    EXPECT_FALSE(NextLine(cursor, list.end, node, line)) << label;
    EXPECT_EQ(node, nullptr) << label;

    cursor = list.end;
    // The test comes before the decrement takes effect, so the unsigned index runs from size - 1
    // down to 0, and an empty list skips the loop.
    for (std::size_t i = texts.size(); i-- > 0;) {
      ASSERT_TRUE(PreviousLine(cursor, list.end, node, line)) << label;
      EXPECT_EQ(line, texts[i]) << label;
    }
    EXPECT_FALSE(PreviousLine(cursor, list.end, node, line)) << label;
    EXPECT_EQ(line, "") << label;
    EXPECT_TRUE(desktop.errors().empty()) << label;
  }
}

// One InsertIntoList call: the target is a position in the list as it stands
// (-1: the end node).
struct InsertStep {
  std::string text;
  int target;
  InsertWhere where;
  uint8_t key;
};

struct InsertCase {
  const char* name;
  std::vector<InsertStep> steps;
  std::vector<std::string> order;
  std::map<int, std::string> entries;  // bucket key -> text of its entry node
};

// A bucket points to the first node with its key. Putting d with key 5 before e moves the entry
// for 5 from e to d, while f placed after e leaves it. When e goes in after c, whose key is 3,
// bucket 5 was empty and starts with e. At the end node, After works like Before: the text goes in
// front of it, as the end node stays last.
TEST(NodeListInsert, OrderFirstNodeAndBucketEntries) {
  using enum InsertWhere;
  const std::vector<InsertCase> cases = {
      {"into empty list", {{"a", -1, Before, 7}}, {"a"}, {{7, "a"}}},
      {"after end of empty list", {{"a", -1, After, 7}}, {"a"}, {{7, "a"}}},
      {"before first becomes first",
       {{"m", -1, Before, 5}, {"b", 0, Before, 2}},
       {"b", "m"},
       {{2, "b"}, {5, "m"}}},
      {"before current bucket head",
       {{"c", -1, Before, 3}, {"e", -1, Before, 5}, {"d", 1, Before, 5}},
       {"c", "d", "e"},
       {{3, "c"}, {5, "d"}}},
      {"after bucket head keeps head",
       {{"c", -1, Before, 3}, {"e", -1, Before, 5}, {"f", 1, After, 5}},
       {"c", "e", "f"},
       {{3, "c"}, {5, "e"}}},
      {"after a smaller key starts the bucket",
       {{"c", -1, Before, 3}, {"g", -1, Before, 9}, {"e", 0, After, 5}},
       {"c", "e", "g"},
       {{3, "c"}, {5, "e"}, {9, "g"}}},
      {"before first with the same key",
       {{"e", -1, Before, 5}, {"d", 0, Before, 5}},
       {"d", "e"},
       {{5, "d"}}},
  };
  for (const auto& c : cases) {
    RecordingDesktop desktop;
    NodeList list;
    BucketIndex buckets{};
    for (const auto& s : c.steps) {
      // Collected again for each step, because an earlier insert shifts the positions that the
      // targets refer to.
      auto nodes = Nodes(list);
      ListNode* target = s.target < 0 ? list.end : nodes.at(static_cast<std::size_t>(s.target));
      ListNode* fresh =
          InsertIntoList(target, list.first, list.end, s.text, NodeFields{}, s.where, s.key, &buckets);
      ASSERT_NE(fresh, nullptr) << c.name;
      EXPECT_EQ(fresh->text, s.text) << c.name;
    }
    ExpectWellLinked(list, c.name);
    EXPECT_EQ(Forward(list), c.order) << c.name;
    EXPECT_EQ(list.first->text, c.order.front()) << c.name;
    // All 256 keys are looked at, so an entry set under a wrong key shows up too.
    for (int key = 0; key < 256; ++key) {
      const ListNode* entry = buckets[static_cast<std::size_t>(key)];
      auto expected = c.entries.find(key);
      if (expected == c.entries.end()) {
        EXPECT_EQ(entry, nullptr) << c.name << " key " << key;
      } else {
        ASSERT_NE(entry, nullptr) << c.name << " key " << key;
        EXPECT_EQ(entry->text, expected->second) << c.name << " key " << key;
      }
    }
    EXPECT_TRUE(desktop.errors().empty()) << c.name;
  }
}

// Refusal is a return value of 0 with list and buckets unchanged. When b goes, bucket 2 passes to
// c, the next node with the same key; when c goes, the entry stays on b; when d goes, bucket 3
// becomes null, since no other node has key 3.
TEST(NodeListUnlink, RefusesFirstAndEndAndKeepsLinksAndBuckets) {
  struct Case {
    const char* name;
    int position;  // index among the real nodes; -1 the end node
    int expected;
    std::vector<std::string> remaining;
    std::map<int, std::string> entries;
  };
  // Built as a(1) b(2) c(2) d(3), with their bucket entries a, b, d.
  const std::vector<Case> cases = {
      {"first node refused", 0, 0, {"a", "b", "c", "d"}, {{1, "a"}, {2, "b"}, {3, "d"}}},
      {"end node refused", -1, 0, {"a", "b", "c", "d"}, {{1, "a"}, {2, "b"}, {3, "d"}}},
      {"bucket head passes entry on", 1, 1, {"a", "c", "d"}, {{1, "a"}, {2, "c"}, {3, "d"}}},
      {"middle of bucket", 2, 1, {"a", "b", "d"}, {{1, "a"}, {2, "b"}, {3, "d"}}},
      {"last real node, bucket emptied", 3, 1, {"a", "b", "c"}, {{1, "a"}, {2, "b"}}},
  };
  for (const auto& c : cases) {
    RecordingDesktop desktop;
    NodeList list;
    BucketIndex buckets{};
    const std::vector<std::pair<std::string, uint8_t>> items = {{"a", 1}, {"b", 2}, {"c", 2}, {"d", 3}};
    for (const auto& [text, key] : items) {
      ASSERT_NE(InsertIntoList(list.end, list.first, list.end, text, {}, InsertWhere::Before, key,
                               &buckets),
                nullptr);
    }
    ListNode* const end_before = list.end;
    auto nodes = Nodes(list);
    ListNode* victim = c.position < 0 ? list.end : nodes.at(static_cast<std::size_t>(c.position));
    EXPECT_EQ(UnlinkNode(victim, list.first, list.end, &buckets), c.expected) << c.name;
    EXPECT_EQ(list.end, end_before) << c.name;
    ExpectWellLinked(list, c.name);
    EXPECT_EQ(Forward(list), c.remaining) << c.name;
    EXPECT_EQ(list.end->prev->text, c.remaining.back()) << c.name;
    for (int key = 0; key < 4; ++key) {
      const ListNode* entry = buckets[static_cast<std::size_t>(key)];
      auto expected = c.entries.find(key);
      if (expected == c.entries.end()) {
        EXPECT_EQ(entry, nullptr) << c.name << " key " << key;
      } else {
        ASSERT_NE(entry, nullptr) << c.name << " key " << key;
        EXPECT_EQ(entry->text, expected->second) << c.name << " key " << key;
      }
    }
  }
}

// The new size is the larger of the size asked for and the text length plus one: 15 characters
// with 0 give 16, "abc" with 100 gives 100, and 300 characters with 10 give 301.
TEST(NodeListRealloc, ReplacesTextAndKeepsAtLeastItsRoom) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t size;
    std::size_t expected_size;
  };
  const std::vector<Case> cases = {
      {"size from length", "SET PATH=C:\\OS2", 0, 16},
      {"larger room kept", "abc", 100, 100},
      {"too small room widened", std::string(300, 'x'), 10, 301},
      {"empty text", "", 0, 1},
  };
  for (const auto& c : cases) {
    RecordingDesktop desktop;
    NodeList list;
    ListNode* node = AppendToList(list.end, "old text");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(ReallocNode(node, c.text, c.size), 1) << c.name;
    EXPECT_EQ(node->text, c.text) << c.name;
    EXPECT_EQ(node->size, c.expected_size) << c.name;
    EXPECT_EQ(Forward(list), std::vector<std::string>{c.text}) << c.name;
  }
}

TEST(NodeListOwnership, FreeListReleasesEverythingAndNodeListMoves) {
  RecordingDesktop desktop;
  ListNode* first = nullptr;
  ListNode* end = nullptr;
  ASSERT_TRUE(NewList(first, end));
  // A new list is a single node that is both first and end.
  EXPECT_EQ(first, end);
  for (int i = 0; i < 100; ++i) ASSERT_NE(AppendToList(end, std::string(40, 'a' + i % 26)), nullptr);
  FreeList(first, end);  // the sanitizer build proves that nothing is left behind
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(end, nullptr);

  NodeList a;
  AppendToList(a.end, "kept across the move");
  NodeList b = std::move(a);
  EXPECT_FALSE(a.ok());
  EXPECT_EQ(Forward(b), std::vector<std::string>{"kept across the move"});
  NodeList c;
  AppendToList(c.end, "replaced");
  // The target already holds a node; the move has to replace its list, not add to it, so one text
  // remains.
  c = std::move(b);
  EXPECT_EQ(Forward(c), std::vector<std::string>{"kept across the move"});
  EXPECT_TRUE(desktop.errors().empty());
}

TEST(NodeListToOutput, AppendsOrInsertsInOrderAndStopsAtRefusal) {
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  NodeList header;
  for (const char* t : {"H1", "H2"}) AppendToList(header.end, t);
  NodeList results;
  for (const char* t : {"R1", "R2", "R3"}) AppendToList(results.end, t);
  NodeList summary;
  for (const char* t : {"S1", "S2"}) AppendToList(summary.end, t);

  EXPECT_EQ(ListToReport(out, header.first, header.end), 1);
  EXPECT_EQ(ListToOutput(out, results.first, results.end), 1);
  // The report goes in at the list box index, which then moves on by the lines written: S1 and S2
  // land at 1 and 2, and the index ends at 3, on H2.
  out.SetListBoxIndex(1);
  EXPECT_EQ(ListToReport(out, summary.first, summary.end), 1);
  EXPECT_EQ(out.LinesFrom(0), (std::vector<std::string>{"H1", "S1", "S2", "H2", "R1", "R2", "R3"}));
  EXPECT_EQ(out.iListBoxIndex(), 3u);

  out.SetCapacity(8);  // room for one more line only
  // Seven lines are there, so R1 fits as the eighth and R2 is refused. The copy stops at that
  // point with 0, which is why a single error is reported and not one for R3 as well.
  EXPECT_EQ(ListToOutput(out, results.first, results.end), 0);
  EXPECT_EQ(out.ItemCount(), 8u);
  EXPECT_EQ(out.Line(7), "R1");
  EXPECT_EQ(desktop.errors().size(), 1u);
}

}  // namespace
}  // namespace vyx

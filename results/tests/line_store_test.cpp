#include "results/line_store.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vyx {
namespace {

std::vector<std::string> Lines(const LineStore& store) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < store.size(); ++i) out.emplace_back(store[i]);
  return out;
}

// Inserting, replacing and erasing anywhere keeps every other line intact,
// across block boundaries, with empty lines and lines longer than a block;
// in a list long enough for several chunks of line records and for mapped
// blocks, edits near the front and the back included (a run of removals at
// the front frees a whole chunk of records).
TEST(LineStore, EditsKeepTheOtherLinesIntact) {
  LineStore store;
  std::deque<std::string> expected;
  const std::string big(3u << 20, 'x');  // longer than a block
  for (int i = 0; i < 400'000; ++i) {
    const std::string line = i % 1000 == 7 ? std::string() : "line " + std::to_string(i) + std::string(i % 160, '.');
    store.PushBack(line);
    expected.push_back(line);
  }
  // Large enough to take a chunk made ahead: one is kept, a second stays
  // with the caller; the lines go on into it.
  ASSERT_TRUE(store.WantsSpare());
  for (int i = 0; i < 2; ++i) {
    StoreChunk spare = LineStore::MakeSpare();
    store.GiveSpare(spare);
    EXPECT_EQ(spare == nullptr, i == 0) << "spare " << i;
  }
  EXPECT_FALSE(store.WantsSpare());
  store.Insert(0, "head");
  expected.insert(expected.begin(), "head");
  store.Insert(20'000, big);
  expected.insert(expected.begin() + 20'000, big);
  store.Insert(350'000, "near the back");
  expected.insert(expected.begin() + 350'000, "near the back");
  store.Assign(5, "replaced, and longer than the line it replaces");
  expected[5] = "replaced, and longer than the line it replaces";
  store.Erase(30'000);
  expected.erase(expected.begin() + 30'000);
  store.Erase(370'000);
  expected.erase(expected.begin() + 370'000);
  store.PushBack("tail");
  expected.push_back("tail");
  for (int i = 0; i < 3; ++i) {
    store.Insert(1, "report " + std::to_string(i));
    expected.insert(expected.begin() + 1, "report " + std::to_string(i));
  }
  EXPECT_EQ(Lines(store), std::vector<std::string>(expected.begin(), expected.end()));
  for (int i = 0; i < 100'000; ++i) {
    store.Erase(2);
    expected.erase(expected.begin() + 2);
  }
  store.Insert(0, "first again");
  expected.push_front("first again");
  EXPECT_EQ(Lines(store), std::vector<std::string>(expected.begin(), expected.end()));

  const std::string_view kept = store[1];
  LineStore other;
  other.PushBack("other");
  EXPECT_FALSE(other.WantsSpare()) << "a short list takes no mapped chunks";
  store.swap(other);
  EXPECT_EQ(Lines(store), std::vector<std::string>{"other"});
  EXPECT_EQ(std::string(kept), expected[1]) << "a swap moves the blocks, not the bytes";
  other.Clear();
  EXPECT_TRUE(other.empty());
  other.PushBack("again");
  EXPECT_EQ(Lines(other), std::vector<std::string>{"again"});
}

}  // namespace
}  // namespace vyx

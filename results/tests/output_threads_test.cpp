/*
 * Runs several threads against one OutputList and examines the finished list afterwards. The
 * threads live in an inner scope, and the jthread destructors join them at its end, so the lines
 * are read only when the writing is over. Single appends need no lock from the caller; a caller
 * that wants several lines kept together holds hOutputLBoxMainSem around them. The order between
 * threads is left open, so the checks look at each thread's or block's own lines.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/recording_desktop.h"
#include "results/output_list.h"

namespace vyx {
namespace {

constexpr int kThreads = 8;

TEST(OutputListThreads, ConcurrentAppendsLoseNoLineAndKeepEachThreadsOrder) {
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  constexpr int kLines = 3000;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&out, t] {
        for (int i = 0; i < kLines; ++i) {
          out.AppendOutputLine("T" + std::to_string(t) + " " + std::to_string(i));
        }
      });
    }
  }
  const auto lines = out.LinesFrom(0);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  // A set drops duplicates, so equal sizes show that no line was stored twice in place of a lost
  // one.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
  // A missing key starts at 0, which is the first line number of each thread.
  std::map<int, int> next;  // thread -> line number expected next
  for (const auto& line : lines) {
    // For "T3 17", stoi reads from behind the T and stops at the blank, giving 3; the part after
    // the blank gives 17.
    const int t = std::stoi(line.substr(1));
    const int i = std::stoi(line.substr(line.find(' ') + 1));
    EXPECT_EQ(i, next[t]++) << line;
  }
  EXPECT_TRUE(desktop.errors().empty());
}

// Text-search workers write whole blocks under hOutputLBoxMainSem while a
// walking thread appends single lines without it: no two blocks interleave.
TEST(OutputListThreads, BlocksWrittenUnderTheBlockLockNeverInterleave) {
  RecordingDesktop desktop;
  StopRequests stops;
  OutputList out(stops);
  constexpr int kBlocks = 150;
  constexpr int kBlockLines = 6;
  constexpr int kWalkerLines = 2000;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&out, t] {
        for (int b = 0; b < kBlocks; ++b) {
          // Held for the six lines of one block. AppendOutputLine must still work while this
          // thread holds it.
          SemLock block(out.hOutputLBoxMainSem);
          for (int l = 0; l < kBlockLines; ++l) {
            out.AppendOutputLine("B " + std::to_string(t) + "/" + std::to_string(b) + " " +
                                 std::to_string(l));
            // Gives other threads a chance to run in the middle of a block, where interleaving
            // would show.
            std::this_thread::yield();
          }
        }
      });
    }
    threads.emplace_back([&out] {
      for (int i = 0; i < kWalkerLines; ++i) out.AppendOutputLine("W " + std::to_string(i));
    });
  }
  const auto lines = out.LinesFrom(0);
  // 8 * 150 * 6 + 2000 = 9200 lines.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kBlocks * kBlockLines + kWalkerLines));

  // Among the block lines (walker lines skipped), each block's lines follow
  // one another in order.
  std::string open_block;
  int expected_line = 0;
  int blocks_seen = 0;
  for (const auto& line : lines) {
    if (line.starts_with("W ")) continue;
    const std::string block = line.substr(0, line.rfind(' '));
    const int l = std::stoi(line.substr(line.rfind(' ') + 1));
    if (expected_line == 0) {
      open_block = block;
      ++blocks_seen;
    }
    ASSERT_EQ(block, open_block) << "block interleaved at: " << line;
    ASSERT_EQ(l, expected_line) << line;
    expected_line = (expected_line + 1) % kBlockLines;
  }
  EXPECT_EQ(blocks_seen, kThreads * kBlocks);
}

// Many threads running into a full list: one message, every later add refused.
TEST(OutputListThreads, ConcurrentExhaustionReportsOnce) {
  RecordingDesktop desktop;
  StopRequests stops;
  constexpr std::size_t kCapacity = 500;
  OutputList out(stops, kCapacity);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&out] {
        // 8 * 200 = 1600 attempts for 500 places, so 1100 adds are refused while only one message
        // may appear.
        for (int i = 0; i < 200; ++i) out.AppendOutputLine("line");
      });
    }
  }
  EXPECT_EQ(out.ItemCount(), kCapacity);
  EXPECT_EQ(desktop.errors().size(), 1u);
  EXPECT_TRUE(stops.Any());
}

}  // namespace
}  // namespace vyx

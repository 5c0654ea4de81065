// The details view's records: the columns of a found file and the feed that
// carries them from the search threads to the view.
#include "presentation/details_records.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/tests/temp_tree.h"
#include "records/search_context.h"
#include "records/stop_requests.h"
#include "results/output_list.h"
#include "settings/national.h"
#include "settings/national_dates.h"

namespace vyx {
namespace {

// Cutting three characters drops the drive and its backslash, so names need at least that length;
// later backslashes stay in the host path. The three times differ, so that mixed-up columns show,
// and their seconds are even because an FTIME counts in steps of two.
FileJob Job(const std::string& name, uint64_t size) {
  FileJob job;
  job.context.file_name = name;
  job.host_path = "/srv/" + name.substr(3);
  job.size = size;
  job.allocated = 8192;
  job.last_write = {FDATE::Make(2024, 3, 5), FTIME::Make(13, 7, 30)};
  job.last_access = {FDATE::Make(2024, 3, 6), FTIME::Make(1, 2, 4)};
  job.creation = {FDATE::Make(1999, 12, 31), FTIME::Make(23, 59, 58)};
  return job;
}

TEST(DetailsRecords, ColumnsOfAFoundFile) {
  // Set here so that the grouped sizes expected below do not depend on the machine's settings.
  LoadNationalSettings(NationalValues{"1", ".", "1", ":", ","});
  FileJob job = Job("C:\\docs\\a.txt", 1234567);
  DetailsRecord record = MakeDetailsRecord(job);
  EXPECT_EQ(record.name, "C:\\docs\\a.txt");
  EXPECT_EQ(record.host_path, "/srv/docs\\a.txt");
  EXPECT_EQ(record.size, "1,234,567");
  EXPECT_EQ(record.allocated, "8,192");
  EXPECT_EQ(record.last_write, FormatFileDateTime(job.last_write.date, job.last_write.time));
  EXPECT_EQ(record.last_access, FormatFileDateTime(job.last_access.date, job.last_access.time));
  EXPECT_EQ(record.creation, FormatFileDateTime(job.creation.date, job.creation.time));
  // Guards the three comparisons above, which would also hold if the formatter gave the same text
  // for every time.
  EXPECT_NE(record.last_write, record.creation);
  // Texts the search prepared are taken as they are.
  job.size_text = "prepared";
  EXPECT_EQ(MakeDetailsRecord(job).size, "prepared");
}

// A view opened after the search takes the files of the output list: each
// file line once, with the file's details now; report and occurrence lines,
// directories and files gone since give none.
TEST(DetailsRecords, RecordsOfTheFilesTheListNames) {
  LoadNationalSettings(NationalValues{"1", ".", "1", ":", ","});
  testing::TempTree tree;
  tree.MakeDir("docs");
  tree.Write("docs/a.txt", std::string(1234, 'a'));
  tree.Write("b.txt", "bb");
  StopRequests stops;
  OutputList list(stops);
  list.AppendOutputLine("Files Found on each Drive...");
  list.AppendFileLine("C:\\docs\\a.txt", tree.Path("docs/a.txt"));
  list.AppendOutputLine("     1 occurrence(s) found");
  list.AppendFileLine("C:\\gone.txt", tree.Path("gone.txt"));
  list.AppendFileLine("C:\\docs", tree.Path("docs"));
  list.AppendFileLine("C:\\b.txt", tree.Path("b.txt"));
  list.AppendFileLine("C:\\docs\\a.txt", tree.Path("docs/a.txt"));  // the same file again

  const std::vector<DetailsRecord> records = RecordsOfListedFiles(list);
  // Seven lines give two records: two lines have no host path, one file was never written, one
  // path is a directory, and the last line repeats a file. The order is that of first appearance.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "C:\\docs\\a.txt");
  EXPECT_EQ(records[0].host_path, tree.Path("docs/a.txt"));
  EXPECT_EQ(records[0].size, "1,234");
  EXPECT_EQ(records[1].name, "C:\\b.txt");
  EXPECT_EQ(records[1].size, "2");
  // The times are set by the file system when the test writes the file, so the expected texts are
  // made from a fresh query.
  const auto entry = QueryPathInfo(tree.Path("docs/a.txt"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(records[0].last_write, FormatFileDateTime(entry->write.date, entry->write.time));
  EXPECT_EQ(records[0].creation, FormatFileDateTime(entry->creation.date, entry->creation.time));
  // The space allocated depends on the file system, so only its presence is checked.
  EXPECT_FALSE(records[0].allocated.empty());
}

TEST(DetailsRecords, FeedKeepsRecordsOnlyWhileOpenAndNotStopping) {
  DetailsFeed feed;
  StopRequests stops;
  feed.Add(Job("C:\\closed.txt", 1), stops);
  EXPECT_TRUE(feed.Take().empty());  // closed: files found now are never added later

  feed.SetOpen(true);
  feed.Add(Job("C:\\one.txt", 1), stops);
  // A file added while a stop is requested is dropped, not held back: it does not appear once the
  // request is withdrawn.
  stops.sErr = 1;
  feed.Add(Job("C:\\stopping.txt", 1), stops);
  stops.sErr = 0;
  feed.Add(Job("C:\\two.txt", 2), stops);
  std::vector<DetailsRecord> taken = feed.Take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].name, "C:\\one.txt");
  EXPECT_EQ(taken[1].name, "C:\\two.txt");
  // Take hands the records over and leaves the feed empty, so that the view gets each one once.
  EXPECT_TRUE(feed.Take().empty());

  feed.Add(Job("C:\\three.txt", 3), stops);
  feed.Clear();
  EXPECT_TRUE(feed.Take().empty());
  feed.Add(Job("C:\\four.txt", 4), stops);
  // Closing drops the records not yet taken, just as Clear does while the feed stays open.
  feed.SetOpen(false);
  EXPECT_TRUE(feed.Take().empty());
}

TEST(DetailsRecords, ManyThreadsAddWhileTheViewTakes) {
  DetailsFeed feed;
  StopRequests stops;
  feed.SetOpen(true);
  std::size_t taken = 0;
  {
    // The jthreads join when this vector goes out of scope, so every Add has ended before the last
    // Take below. Without the inner block that Take could miss records.
    std::vector<std::jthread> workers;
    for (int t = 0; t < 4; ++t) {
      workers.emplace_back([&feed, &stops, t] {
        for (int i = 0; i < 500; ++i) feed.Add(Job("C:\\f" + std::to_string(t) + "_" + std::to_string(i), 1), stops);
      });
    }
    // How many records these calls get depends on timing, so only the sum is checked: 4 threads of
    // 500 make 2000. A lost record would lower it and one handed out twice would raise it.
    for (int i = 0; i < 50; ++i) taken += feed.Take().size();
  }
  taken += feed.Take().size();
  EXPECT_EQ(taken, 2000u);
}

}  // namespace
}  // namespace vyx

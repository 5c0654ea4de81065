// Test helpers for replacement runs: a drive C: over a temporary tree, a
// session whose strings carry replacements, and the search of one file the
// way a text-search worker does it (loaded into a fresh buffer, the file's
// bytes at its end, then scanned, replaced and written back).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "results/entry_formats.h"
#include "search/file_loading.h"
#include "search/search_session.h"
#include "text/tests/text_test_support.h"

namespace vyx::text_testing {

using Lines = std::vector<std::string>;

inline std::string FileQuestion(const std::string& dos_name) {
  return "Ok to replace\n in File " + dos_name + "\n the found strings? Press cancel to abort search/replace.";
}

class ReplacementFixture : public ::testing::Test {
 protected:
  ReplacementFixture() {
    tree_.MakeDir("c");
    drives_.emplace("C=" + tree_.Path("c"));
    WorkingOptions& o = session_.state.options;
    o.display_found_line = 1;
    o.context_lines = 0;
    o.warn_on_replace_strings = 1;
    o.warn_on_access_denied = 1;
  }

  // Searches C:\<relative> (relative as below c/, with '/') and returns the
  // output list; the list is emptied first.
  Lines Search(const std::string& relative) {
    session_.output.Clear();
    session_.replacement_scope.StartRun();  // each call is a run of its own
    std::string dos = "C:\\" + relative;
    for (char& ch : dos) ch = ch == '/' ? '\\' : ch;
    FileJob job;
    job.context.file_name = dos;
    job.context.options = &session_.state.options;
    job.context.text_search = &session_.state.text_search;
    WorkerBuffer buffer;
    LoadAndSearchFile(session_, job, buffer);
    last_buffer_size_ = job.context.buffer_size;
    return session_.output.LinesFrom(0);
  }

  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
  SearchSession session_;
  uint64_t last_buffer_size_ = 0;
};

}  // namespace vyx::text_testing

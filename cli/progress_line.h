// The live progress line of the console front end: while a search runs and
// standard error is a terminal, one line there shows the files searched,
// found and matched and where the search is, cut to the terminal's width,
// drawn again at most ten times a second and cleared at the end. Messages
// clear it before they are written (cli/console_stderr.h).
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "cli/console_stderr.h"
#include "records/search_view.h"

namespace vyx {

struct SearchState;

// A counter of the line: its label as the window shows it ("Files:") and
// its value.
struct ProgressCounter {
  std::string_view label;
  uint64_t value = 0;
};

// The line's text: the counters, then the place (control characters shown
// as "?"), at most width - 1 columns (the last column is left free so that
// the terminal never wraps). A place too long loses its beginning to "...",
// since its end names the directory or file.
std::string ProgressText(std::span<const ProgressCounter> counters, std::string_view place, std::size_t width);

// How many terminal columns text takes (UTF-8; wide characters count two,
// an invalid byte one).
std::size_t TextColumns(std::string_view text);

// The view of the running search that keeps its place and the labels of
// its counters, and the thread that draws the line on `terminal` (stderr)
// from the search state's counters: a search shows "Files:", "Found:" and
// its third counter ("Matched:", "Total:"), a directory tool the two
// counters it names ("Files:"/"Dirs :", "Dirs:"/"Found:" ...).
class ProgressLine final : public SearchView, public StatusLine {
 public:
  ProgressLine(const SearchState& state, std::FILE* terminal);
  ~ProgressLine() override;
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Draws the line at once (in the caller's thread) and then every 100 ms
  // until Stop.
  void Start();
  // Ends the drawing and clears the line; nothing is drawn afterwards.
  void Stop();
  // Draws the line now, in the caller's thread (as Start does first).
  void Draw();

  // SearchView: the directory being listed or the file being searched.
  void ShowSearchMask(std::string_view mask) override;
  void SetMainCounterLabels(std::string_view first, std::string_view second) override;
  void SetCounterLabels(std::string_view third, std::string_view fourth) override;

  // StatusLine.
  void ClearLocked() override;

 private:
  void Run(std::stop_token stop);
  void DrawLocked();
  std::size_t Width() const;

  const SearchState& state_;
  std::FILE* terminal_;
  std::mutex place_mutex_;
  std::string place_;  // under place_mutex_
  std::array<std::string, 3> labels_{"Files:", "Found:", "Matched:"};  // under place_mutex_; "" not shown
  std::size_t shown_columns_ = 0;  // under the stderr lock
  std::string shown_;              // under the stderr lock
  std::mutex wait_mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};

}  // namespace vyx

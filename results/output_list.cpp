/*
 * Keeps the result lines in a LineStore behind one mutex, with a selection, a report position and
 * a generation number. An addition checks the stop requests and the capacity under the lock and
 * yields an AddResult, which Report turns into a return code, and a message if needed, after the
 * lock is released. Changes to the lines end in ChangedLocked, whose numbers let ChangeSince tell
 * a view whether it can just read the new tail. A list that runs full while adding sets the stop
 * requests, so later result lines are dropped silently.
 */
#include "results/output_list.h"

#include <algorithm>
#include <new>

#include "platform/desktop_port.h"

namespace vyx {

OutputList::OutputList(StopRequests& stops, std::size_t capacity)
    : stops_(stops), capacity_(capacity) {}

void OutputList::ChangedLocked(bool appended_only) {
  // Writers hold the mutex, so a relaxed load is enough here. The release store below pairs with
  // the acquire load in Generation, which polls without the lock.
  const uint64_t now = generation_.load(std::memory_order_relaxed) + 1;
  if (!appended_only) reshaped_at_ = now;
  generation_.store(now, std::memory_order_release);
}

OutputList::AddResult OutputList::AddLocked(std::size_t position, std::string_view text, bool report,
                                            std::string_view host) {
  draw_length_ = text.size();
  // A report line may pass a stop request only while report_after_stop_ is on. The full_ test is
  // needed because a full list sets the same stop requests itself.
  if (stops_.Any() && !(report && report_after_stop_ && !full_)) return AddResult::Stopped;
  // The stop requests are set under the lock, so that of many threads
  // running into a full list only the first one reports it.
  if (lines_.size() >= capacity_) {
    stops_.SetAll();
    full_ = true;
    return AddResult::Full;
  }
  try {
    position = std::min(position, lines_.size());
    const bool at_end = position == lines_.size();
    lines_.Insert(position, text, host);
    // A selection at or behind the new line moves along with its own line: selected 4 and an
    // insertion at 4 give 5. An append never moves it.
    if (selected_ && *selected_ >= position) ++*selected_;
    ChangedLocked(at_end);
    return AddResult::Added;
  } catch (const std::bad_alloc&) {
    stops_.SetAll();
    full_ = true;
    return AddResult::Failed;
  }
}

// Called once the caller's lock scope has closed, so a message box left open does not hold up
// threads that use the list.
int OutputList::Report(AddResult result) {
  switch (result) {
    case AddResult::Added: return 1;
    case AddResult::Stopped: return 0;
    case AddResult::Full:
      Desktop().ErrorBox(
          "Not enough memory to store all found items in the output listbox.This is a limitation "
          "of the listbox control.\nSearching every drive alone!");
      return 0;
    case AddResult::Failed:
      Desktop().ErrorBox("Unable to add item to list box");
      return 0;
  }
  return 0;
}

int OutputList::AppendOutputLine(std::string_view text) {
  AddResult result;
  {
    std::lock_guard lock(mutex_);
    // The size is read under the same lock as the insertion, so no other thread's line can get
    // between and turn the append into an insertion.
    result = AddLocked(lines_.size(), text, false);
  }
  return Report(result);
}

int OutputList::AppendFileLine(std::string_view text, std::string_view host_path) {
  AddResult result;
  {
    std::lock_guard lock(mutex_);
    result = AddLocked(lines_.size(), text, false, host_path);
  }
  return Report(result);
}

int OutputList::AppendBlock(const LineBlock& block) {
  if (block.empty()) return 1;
  // A large list's next chunk is made before the lock is taken (one thread
  // at a time): clearing its pages then holds up no other thread. One not
  // taken any more is given back after the lock.
  StoreChunk spare;
  // The exchange lets a single thread take up the wish; others arriving meanwhile see false and go
  // straight on.
  if (spare_wanted_.exchange(false, std::memory_order_relaxed)) {
    try {
      spare = LineStore::MakeSpare();
    } catch (const std::bad_alloc&) {
      // The list makes the chunk itself if it still needs one.
    }
  }
  AddResult result = AddResult::Added;
  {
    std::lock_guard lock(mutex_);
    lines_.GiveSpare(spare);
    draw_length_ = block[block.size() - 1].size();
    if (stops_.Any()) {
      result = AddResult::Stopped;
    } else {
      // SetCapacity can put the capacity below the current count, and the unsigned subtraction
      // would then wrap to a huge room.
      const std::size_t room = lines_.size() < capacity_ ? capacity_ - lines_.size() : 0;
      // With capacity 100, 98 lines and a block of 5, room and count are 2: two lines are stored
      // and the result is Full.
      const std::size_t count = std::min(room, block.size());
      try {
        lines_.AppendBlock(block, count);
        // When nothing fitted, the generation stays the same and views have nothing to fetch.
        if (count > 0) ChangedLocked(true);
        if (count < block.size()) {
          stops_.SetAll();
          full_ = true;
          result = AddResult::Full;
        }
      } catch (const std::bad_alloc&) {
        stops_.SetAll();
        full_ = true;
        result = AddResult::Failed;
      }
    }
    spare_wanted_.store(lines_.WantsSpare(), std::memory_order_relaxed);
  }
  return Report(result);
}

int OutputList::InsertReportLine(std::string_view text) {
  AddResult result;
  {
    std::lock_guard lock(mutex_);
    const std::size_t position = std::min(list_box_index_, lines_.size());
    result = AddLocked(position, text, true);
    // Moves only after a successful insertion, so successive report lines keep their order: from
    // index 0 the first lands at 0 and the second at 1.
    if (result == AddResult::Added) list_box_index_ = position + 1;
  }
  return Report(result);
}

void OutputList::SetReportAfterStop(bool on) {
  std::lock_guard lock(mutex_);
  report_after_stop_ = on;
}

std::size_t OutputList::ItemCount() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

std::optional<std::string> OutputList::Line(std::size_t index) const {
  std::lock_guard lock(mutex_);
  if (index >= lines_.size()) return std::nullopt;
  // Returned as a copy, because another thread may change the store as soon as the lock is
  // released.
  return std::string(lines_[index]);
}

std::vector<std::string> OutputList::LinesFrom(std::size_t first, std::size_t max_count) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  if (first >= lines_.size()) return out;
  const std::size_t count = std::min(max_count, lines_.size() - first);
  out.reserve(count);
  for (std::size_t i = first; i < first + count; ++i) out.emplace_back(lines_[i]);
  return out;
}

void OutputList::ForEachLine(std::size_t first, const std::function<void(std::string_view)>& visit) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = first; i < lines_.size(); ++i) visit(lines_[i]);
}

std::optional<std::string> OutputList::HostPathOf(std::size_t index) const {
  std::lock_guard lock(mutex_);
  if (index >= lines_.size() || lines_.Host(index).empty()) return std::nullopt;
  return std::string(lines_.Host(index));
}

void OutputList::ForEachEntry(std::size_t first,
                              const std::function<void(std::string_view, std::string_view)>& visit) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = first; i < lines_.size(); ++i) visit(lines_[i], lines_.Host(i));
}

std::optional<std::size_t> OutputList::FindLine(
    const std::function<bool(std::string_view)>& match, std::size_t from) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = from; i < lines_.size(); ++i) {
    if (match(lines_[i])) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> OutputList::FindEntry(
    const std::function<bool(std::string_view, std::string_view)>& match, std::size_t from) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = from; i < lines_.size(); ++i) {
    if (match(lines_[i], lines_.Host(i))) return i;
  }
  return std::nullopt;
}

bool OutputList::ReadEntry(std::size_t index, std::string& text, std::string& host_path) const {
  std::lock_guard lock(mutex_);
  if (index >= lines_.size()) return false;
  text.assign(lines_[index]);
  host_path.assign(lines_.Host(index));
  return true;
}

bool OutputList::SetLine(std::size_t index, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (index >= lines_.size()) return false;
  try {
    lines_.Assign(index, text);
  } catch (const std::bad_alloc&) {
    // Leaves before ChangedLocked, so a failed replacement is not announced to the views.
    return false;
  }
  // The count is unchanged, so only the reshaping mark tells a view that lines it already read are
  // out of date.
  ChangedLocked(false);
  return true;
}

bool OutputList::DeleteItem(std::size_t index) {
  std::lock_guard lock(mutex_);
  if (index >= lines_.size()) return false;
  lines_.Erase(index);
  if (index < list_box_index_) --list_box_index_;
  if (selected_) {
    if (*selected_ == index) {
      selected_.reset();
    } else if (*selected_ > index) {
      --*selected_;
    }
  }
  ChangedLocked(false);
  return true;
}

void OutputList::Clear() {
  std::lock_guard lock(mutex_);
  lines_.Clear();
  list_box_index_ = 0;
  selected_.reset();
  // Lets report lines pass a stop request again. The stop requests themselves and the reversal
  // state are left as they are.
  full_ = false;
  ChangedLocked(false);
}

std::optional<std::size_t> OutputList::Selected() const {
  std::lock_guard lock(mutex_);
  return selected_;
}

void OutputList::Select(std::optional<std::size_t> index) {
  std::lock_guard lock(mutex_);
  // Keeps a stored selection within the lines. An empty index passes the test and clears the
  // selection.
  if (index && *index >= lines_.size()) return;
  selected_ = index;
}

std::size_t OutputList::iListBoxIndex() const {
  std::lock_guard lock(mutex_);
  return list_box_index_;
}

void OutputList::SetListBoxIndex(std::size_t index) {
  std::lock_guard lock(mutex_);
  // Stored without a range check; InsertReportLine limits it to the line count when it is used.
  list_box_index_ = index;
}

std::size_t OutputList::usLBoxDrawLength() const {
  std::lock_guard lock(mutex_);
  return draw_length_;
}

int16_t OutputList::iLBReverseState() const {
  std::lock_guard lock(mutex_);
  return reverse_state_;
}

void OutputList::SetLBReverseState(int16_t state) {
  std::lock_guard lock(mutex_);
  reverse_state_ = state;
}

std::size_t OutputList::Capacity() const {
  std::lock_guard lock(mutex_);
  return capacity_;
}

void OutputList::SetCapacity(std::size_t capacity) {
  std::lock_guard lock(mutex_);
  // Removes no lines. A value below the current count only makes further additions fail as full.
  capacity_ = capacity;
}

OutputChange OutputList::ChangeSince(uint64_t seen_generation) const {
  // One lock covers all four values, so they describe the same moment. If an insertion in the
  // middle made generation 8, a view that last saw 7 gets appendedOnly false, and one that saw 8
  // gets true.
  std::lock_guard lock(mutex_);
  return OutputChange{
      .generation = generation_.load(std::memory_order_relaxed),
      .count = lines_.size(),
      .appendedOnly = seen_generation >= reshaped_at_,
      .selected = selected_,
  };
}

}  // namespace vyx

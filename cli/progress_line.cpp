#include "cli/progress_line.h"

#include <locale.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <vector>

#include "records/search_state.h"

namespace vyx {
namespace {

constexpr auto kRefresh = std::chrono::milliseconds(100);  // at most ten lines a second
constexpr std::size_t kDefaultWidth = 80;
constexpr std::string_view kCutMark = "...";
constexpr std::string_view kSearchMaskTail = "*.*";

// One character of a UTF-8 text: its bytes and its columns.
struct Glyph {
  std::string_view bytes;
  std::size_t columns;
};

// The UTF-8 locale wcwidth needs, made once; none when the system has none.
locale_t Utf8Locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

// The characters of text; control characters and invalid bytes become "?".
std::vector<Glyph> Glyphs(std::string_view text) {
  std::vector<Glyph> glyphs;
  const locale_t utf8 = Utf8Locale();
  const locale_t previous = utf8 ? uselocale(utf8) : static_cast<locale_t>(0);
  std::mbstate_t state{};
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      glyphs.push_back({"?", 1});
      ++i;
      continue;
    }
    if (byte < 0x80 || !utf8) {
      glyphs.push_back({byte < 0x80 ? text.substr(i, 1) : std::string_view("?"), 1});
      ++i;
      continue;
    }
    wchar_t wide = 0;
    const std::size_t length = std::mbrtowc(&wide, text.data() + i, text.size() - i, &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) || length == 0) {
      state = std::mbstate_t{};
      glyphs.push_back({"?", 1});
      ++i;
      continue;
    }
    const int columns = wcwidth(wide);
    if (columns < 0) {
      glyphs.push_back({"?", 1});
    } else {
      glyphs.push_back({text.substr(i, length), static_cast<std::size_t>(columns)});
    }
    i += length;
  }
  if (utf8) uselocale(previous);
  return glyphs;
}

std::size_t Columns(const std::vector<Glyph>& glyphs) {
  std::size_t total = 0;
  for (const Glyph& g : glyphs) total += g.columns;
  return total;
}

// The first glyphs of text that fit into width columns.
std::string Head(const std::vector<Glyph>& glyphs, std::size_t width) {
  std::string out;
  std::size_t used = 0;
  for (const Glyph& g : glyphs) {
    if (used + g.columns > width) break;
    out += g.bytes;
    used += g.columns;
  }
  return out;
}

// The last glyphs of text that fit into width columns.
std::string Tail(const std::vector<Glyph>& glyphs, std::size_t width) {
  std::size_t used = 0;
  std::size_t first = glyphs.size();
  while (first > 0 && used + glyphs[first - 1].columns <= width) used += glyphs[--first].columns;
  std::string out;
  for (std::size_t k = first; k < glyphs.size(); ++k) out += glyphs[k].bytes;
  return out;
}

}  // namespace

std::size_t TextColumns(std::string_view text) { return Columns(Glyphs(text)); }

std::string ProgressText(std::span<const ProgressCounter> values, std::string_view place, std::size_t width) {
  const std::size_t room = width > 1 ? width - 1 : 0;
  std::string counters;
  for (const ProgressCounter& c : values) {
    if (!counters.empty()) counters += "  ";
    counters.append(c.label).append(" ").append(std::to_string(c.value));
  }
  if (counters.size() >= room) return counters.substr(0, room);  // ASCII: one column a byte
  if (place.empty()) return counters;
  counters += "  ";
  const std::vector<Glyph> glyphs = Glyphs(place);
  const std::size_t left = room - counters.size();
  if (Columns(glyphs) <= left) return counters + Head(glyphs, left);
  if (left <= kCutMark.size()) return counters + std::string(kCutMark.substr(0, left));
  return counters + std::string(kCutMark) + Tail(glyphs, left - kCutMark.size());
}

ProgressLine::ProgressLine(const SearchState& state, std::FILE* terminal) : state_(state), terminal_(terminal) {}

ProgressLine::~ProgressLine() { Stop(); }

void ProgressLine::Start() {
  SetStatusLine(this);
  // Drawn before the search begins, so that its first message finds the
  // line there to clear.
  Draw();
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void ProgressLine::Draw() {
  std::lock_guard lock(StderrMutex());
  DrawLocked();
}

void ProgressLine::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
  {
    std::lock_guard lock(StderrMutex());
    ClearLocked();
  }
  SetStatusLine(nullptr);
}

void ProgressLine::ShowSearchMask(std::string_view mask) {
  if (mask.ends_with(kSearchMaskTail)) mask.remove_suffix(kSearchMaskTail.size());
  std::lock_guard lock(place_mutex_);
  place_.assign(mask);
}

void ProgressLine::SetMainCounterLabels(std::string_view first, std::string_view second) {
  // A directory tool names these two and counts nothing else; a search
  // names its third counter afterwards.
  std::lock_guard lock(place_mutex_);
  labels_ = {std::string(first), std::string(second), std::string()};
}

void ProgressLine::SetCounterLabels(std::string_view third, std::string_view /*fourth*/) {
  std::lock_guard lock(place_mutex_);
  labels_[2].assign(third);
}

void ProgressLine::ClearLocked() {
  if (shown_.empty()) return;
  const std::string blank = "\r" + std::string(shown_columns_, ' ') + "\r";
  std::fwrite(blank.data(), 1, blank.size(), terminal_);
  std::fflush(terminal_);
  shown_.clear();
  shown_columns_ = 0;
}

void ProgressLine::Run(std::stop_token stop) {
  for (;;) {
    {
      std::unique_lock wait(wait_mutex_);
      if (wake_.wait_for(wait, stop, kRefresh, [] { return false; }) || stop.stop_requested()) return;
    }
    // A question waiting for its answer holds the lock: the line waits.
    std::unique_lock lock(StderrMutex(), std::try_to_lock);
    if (lock.owns_lock()) DrawLocked();
  }
}

void ProgressLine::DrawLocked() {
  std::string place;
  std::array<std::string, 3> labels;
  {
    std::lock_guard lock(place_mutex_);
    place = place_;
    labels = labels_;
  }
  const uint64_t values[] = {state_.ulSearchCnt.load(), state_.ulActionCnt.load(), state_.ulMatchedCnt.load()};
  std::vector<ProgressCounter> counters;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i].empty()) counters.push_back({labels[i], values[i]});
  }
  const std::string text = ProgressText(counters, place, Width());
  if (text == shown_) return;
  const std::size_t columns = TextColumns(text);
  std::string line = "\r" + text;
  if (columns < shown_columns_) line += std::string(shown_columns_ - columns, ' ');
  std::fwrite(line.data(), 1, line.size(), terminal_);
  std::fflush(terminal_);
  shown_ = text;
  shown_columns_ = columns;  // the blanks after it are blank on the terminal already
}

std::size_t ProgressLine::Width() const {
  winsize size{};
  if (::ioctl(::fileno(terminal_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultWidth;
}

}  // namespace vyx

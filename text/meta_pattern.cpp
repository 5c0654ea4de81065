#include "text/meta_pattern.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ascii_upper.h"

namespace vyx {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A repeat count waiting for the element after its closing character.
struct Repeat {
  bool pending = false;
  uint64_t min = 0;
  uint64_t max = 0;
};

// Adds a decimal digit to a count; counts beyond 64 bits stay at the largest
// value (only counts of up to 19 digits are meant).
uint64_t AddDigit(uint64_t value, char digit) {
  const uint64_t d = static_cast<uint64_t>(digit - '0');
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  if (value > (kMax - d) / 10) return kMax;
  return value * 10 + d;
}

// One try of the pattern at one position. k is the pattern character being
// matched, consumed the text bytes used so far. A failed element also uses
// up its byte, which is what lets a Joker move along the text.
class Attempt {
 public:
  // memo and runs: what the Jokers and the counts remember (both null:
  // every Joker and every count walks its line).
  Attempt(const PreparedString& s, const MetaCharacters& meta, const std::vector<std::size_t>& closing,
          std::vector<SpecialPattern::JokerMemo>* memo, std::vector<SpecialPattern::RunMemo>* runs,
          SpecialPattern::Progress& progress, std::string_view text, uint64_t p, uint64_t line_start,
          uint64_t line_end)
      : s_(s), meta_(meta), closing_(closing), memo_(memo), runs_(runs), progress_(progress), pat_(s.bytes),
        text_(text), p_(p), line_start_(line_start), line_end_(line_end) {}

  std::optional<uint64_t> Run() {
    if (!Tick()) return std::nullopt;
    while (k_ < pat_.size()) {
      if (!Step() || stopped_) return std::nullopt;
      ++k_;
    }
    return consumed_;
  }

 private:
  bool Is(MetaRole role, std::size_t k) const { return meta_.Is(role, pat_[k]); }

  // Counts one step; false once the stop check, asked every
  // kStepsPerStopCheck steps, has ended the try.
  bool Tick() {
    if (stopped_) return false;
    if (++progress_.steps % SpecialPattern::kStepsPerStopCheck == 0 && progress_.stop && progress_.stop()) {
      stopped_ = true;
    }
    return !stopped_;
  }

  bool ByteAvailable() const { return p_ + consumed_ < line_end_ && p_ + consumed_ < text_.size(); }
  unsigned char TakeByte() { return static_cast<unsigned char>(text_[p_ + consumed_++]); }
  unsigned char Fold(unsigned char t) const {
    return s_.fold_case ? static_cast<unsigned char>(UpperAscii(static_cast<char>(t))) : t;
  }
  bool Plain(char c, unsigned char t) const { return Fold(t) == static_cast<unsigned char>(c); }

  bool Step() {
    if (Is(MetaRole::Joker, k_)) return JokerStep();
    if (!ByteAvailable()) return false;
    return TryElement();
  }

  bool TryElement() { return repeat_.pending ? MatchRepeated() : MatchElement(); }

  // Skips the run of Jokers, then tries the element after them at each
  // following byte of the line until it matches. Every failed try of the
  // element uses up exactly one byte (a pending count applies to the first
  // try only), so the Joker ends at the first position from which the
  // element matches.
  bool JokerStep() {
    while (k_ + 1 < pat_.size() && Is(MetaRole::Joker, k_ + 1)) ++k_;
    const std::size_t last_joker = k_;
    const std::size_t element = k_ + 1;
    if (element >= pat_.size()) return false;
    if (memo_ == nullptr) {
      while (ByteAvailable()) {
        if (!Tick()) return false;
        k_ = element;
        if (TryElement()) return true;
      }
    } else {
      if (repeat_.pending && ByteAvailable()) {
        k_ = element;
        if (TryElement()) return true;
      }
      const uint64_t limit = Limit();
      const uint64_t at = FirstMatch(element, p_ + consumed_, limit);
      if (at < limit) {
        consumed_ = at - p_;
        k_ = element;
        if (MatchElement()) return true;
      }
    }
    k_ = last_joker;
    return false;
  }

  // The end of the bytes an element may use: the line's end, within the text.
  uint64_t Limit() const { return line_end_ < text_.size() ? line_end_ : text_.size(); }

  // The first position in [from, limit) at which the element at `element`
  // matches on its own (no count pending), or limit; taken from and kept in
  // the element's memo.
  uint64_t FirstMatch(std::size_t element, uint64_t from, uint64_t limit) {
    if (from >= limit) return limit;
    SpecialPattern::JokerMemo& memo = (*memo_)[element];
    const bool same_line = memo.known && memo.limit == limit;
    if (same_line && memo.lo <= from && from <= memo.hi) return memo.hi;
    uint64_t q = from;
    while (q < limit) {
      if (same_line && q == memo.lo) {  // the known stretch follows
        q = memo.hi;
        break;
      }
      if (!Tick()) return limit;  // stopped: nothing learnt
      if (MatchesAt(element, q)) break;
      ++q;
    }
    memo = {.known = true, .limit = limit, .lo = from, .hi = q};
    return q;
  }

  // How many bytes from `from` on, up to `want`, the element at `element`
  // matches one after the other (each on its own, within the line);
  // learnt from and kept in the element's run memo.
  uint64_t RunLength(std::size_t element, uint64_t from, uint64_t want) {
    const uint64_t limit = Limit();
    if (from >= limit) return 0;
    SpecialPattern::RunMemo& run = (*runs_)[element];
    if (!run.known || run.limit != limit || from < run.lo || from > run.hi) {
      run = {.known = true, .closed = false, .limit = limit, .lo = from, .hi = from};
    }
    const uint64_t goal = from + std::min(want, limit - from);
    while (!run.closed && run.hi < goal) {
      if (!Tick()) return 0;  // stopped; what the memo holds stays true
      if (MatchesAt(element, run.hi)) {
        ++run.hi;
      } else {
        run.closed = true;
      }
    }
    return std::min(run.hi, goal) - from;
  }

  // Whether the element at `element` matches at text position q, leaving
  // the attempt as it was. The answer depends on q alone (and the line).
  bool MatchesAt(std::size_t element, uint64_t q) {
    const std::size_t k = k_;
    const uint64_t consumed = consumed_;
    const Repeat repeat = repeat_;
    k_ = element;
    consumed_ = q - p_;
    const bool matched = MatchElement();
    k_ = k;
    consumed_ = consumed;
    repeat_ = repeat;
    return matched;
  }

  bool MatchElement() {
    const char c = pat_[k_];
    if (k_ == 0 && Is(MetaRole::StartOfLine, k_) && s_.starts_at_line_start && !repeat_.pending) {
      return p_ == line_start_;
    }
    if (k_ + 1 == pat_.size() && Is(MetaRole::EndOfLine, k_) && s_.ends_at_line_end && !repeat_.pending) {
      const bool at_end = line_end_ == p_ + consumed_ + 1;
      ++consumed_;
      return at_end;
    }
    if (Is(MetaRole::Escape, k_)) {
      if (k_ + 1 >= pat_.size()) {
        ++consumed_;
        return false;
      }
      ++k_;
      return Plain(pat_[k_], TakeByte());
    }
    if (Is(MetaRole::StartRepeat, k_)) return ParseRepeat();
    if (Is(MetaRole::StartBracket, k_)) return MatchRange();
    return CharClass(c, TakeByte());
  }

  bool CharClass(char c, unsigned char t) const {
    t = Fold(t);
    if (meta_.Is(MetaRole::WildCard, c) || meta_.Is(MetaRole::Joker, c)) return true;
    if (meta_.Is(MetaRole::Alpha, c)) return IsLetterByte(t);
    if (meta_.Is(MetaRole::Numeric, c)) return IsDigitByte(t);
    if (meta_.Is(MetaRole::AlphaNum, c)) return IsWordByte(t);
    if (meta_.Is(MetaRole::NotAlphaNum, c)) return !IsWordByte(t);
    if (meta_.Is(MetaRole::Asci, c)) return t < 128;
    if (meta_.Is(MetaRole::NotAsci, c)) return t >= 128;
    return t == static_cast<unsigned char>(c);
  }

  bool MatchRange() {
    const std::size_t close = closing_[k_];
    const unsigned char t = Fold(TakeByte());
    if (close == kNone) return Plain(pat_[k_], t);
    for (std::size_t m = k_ + 1; m < close;) {
      bool hit = false;
      if (Is(MetaRole::Escape, m)) {
        if (m + 1 >= close) break;
        hit = Plain(pat_[m + 1], t);
        m += 2;
      } else if (m + 2 < close && pat_[m + 1] == '-') {
        hit = static_cast<unsigned char>(pat_[m]) <= t && t <= static_cast<unsigned char>(pat_[m + 2]);
        m += 3;
      } else {
        hit = CharClass(pat_[m], t);
        m += 1;
      }
      if (hit) {
        k_ = close;
        return true;
      }
    }
    return false;
  }

  // Reads "{min,max}" (or "-" for ","); the count waits for the next element.
  bool ParseRepeat() {
    const std::size_t close = closing_[k_];
    if (close == kNone) {
      repeat_.pending = false;
      ++consumed_;
      return false;
    }
    uint64_t min = 0;
    uint64_t max = 0;
    bool separated = false;
    bool max_given = false;
    for (std::size_t j = k_ + 1; j < close; ++j) {
      const char ch = pat_[j];
      if (!separated && (ch == ',' || ch == '-')) {
        separated = true;
      } else if (IsDigitByte(static_cast<unsigned char>(ch))) {
        if (separated) {
          max = AddDigit(max, ch);
          max_given = true;
        } else {
          min = AddDigit(min, ch);
        }
      }
    }
    repeat_ = {true, min, max_given ? max : min};
    k_ = close;
    return true;
  }

  // The pending count applied to the element at k: greedy, never backing
  // off; the byte of the failed try is given back.
  bool MatchRepeated() {
    if (Is(MetaRole::StartRepeat, k_)) return ParseRepeat();  // a second count replaces the first
    const std::size_t element = k_;
    const Repeat count = repeat_;
    if (Is(MetaRole::Escape, element) && element + 1 >= pat_.size()) {
      repeat_.pending = false;
      ++consumed_;
      return false;
    }
    // The count stays pending while the element is matched: anchors inside
    // a repeat are plain characters, and every element left takes exactly
    // one byte.
    uint64_t matched = 0;
    if (runs_ != nullptr) {
      matched = RunLength(element, p_ + consumed_, count.max);
      consumed_ += matched;
    } else {
      while (matched < count.max && ByteAvailable()) {
        if (!Tick()) break;
        const uint64_t before = consumed_;
        k_ = element;
        if (!MatchElement()) {
          consumed_ = before;
          break;
        }
        ++matched;
      }
    }
    repeat_.pending = false;
    if (stopped_ || matched < count.min || matched > count.max) return false;
    k_ = ElementEnd(element);
    return true;
  }

  // The last pattern character of the element that starts at k.
  std::size_t ElementEnd(std::size_t k) const {
    if (Is(MetaRole::Escape, k)) return k + 1;
    if (Is(MetaRole::StartBracket, k) && closing_[k] != kNone) return closing_[k];
    return k;
  }

  const PreparedString& s_;
  const MetaCharacters& meta_;
  const std::vector<std::size_t>& closing_;
  std::vector<SpecialPattern::JokerMemo>* memo_;
  std::vector<SpecialPattern::RunMemo>* runs_;
  SpecialPattern::Progress& progress_;
  bool stopped_ = false;
  std::string_view pat_;
  std::string_view text_;
  uint64_t p_;
  uint64_t line_start_;
  uint64_t line_end_;
  std::size_t k_ = 0;
  uint64_t consumed_ = 0;
  Repeat repeat_;
};

// The closing character of the opening one at open: the first closing
// character after it that is not escaped (the run of Escape characters right
// before it has even length).
std::size_t FindClosing(std::string_view pat, const MetaCharacters& meta, std::size_t open, MetaRole closing) {
  for (std::size_t j = open + 1; j < pat.size(); ++j) {
    if (!meta.Is(closing, pat[j])) continue;
    std::size_t escapes = 0;
    for (std::size_t i = j; i > open + 1 && meta.Is(MetaRole::Escape, pat[i - 1]); --i) ++escapes;
    if (escapes % 2 == 0) return j;
  }
  return kNone;
}

}  // namespace

SpecialPattern::SpecialPattern(const PreparedString& s, const MetaCharacters& meta, bool remember_jokers,
                               StopCheck stop)
    : s_(s), meta_(meta), closing_(s.bytes.size(), kNoClosing), remember_jokers_(remember_jokers),
      progress_{std::move(stop), 0} {
  static_assert(kNoClosing == kNone);
  const std::string_view pat = s.bytes;
  for (std::size_t k = 0; k < pat.size(); ++k) {
    if (meta.Is(MetaRole::StartBracket, pat[k])) closing_[k] = FindClosing(pat, meta, k, MetaRole::EndBracket);
    if (meta.Is(MetaRole::StartRepeat, pat[k])) closing_[k] = FindClosing(pat, meta, k, MetaRole::EndRepeat);
  }
  if (remember_jokers_) {
    memo_.resize(pat.size());
    runs_.resize(pat.size());
  }
}

std::optional<uint64_t> SpecialPattern::MatchAt(std::string_view text, uint64_t p, uint64_t line_start,
                                                uint64_t line_end) {
  if (!remember_jokers_) {
    return Attempt(s_, meta_, closing_, nullptr, nullptr, progress_, text, p, line_start, line_end).Run();
  }
  if (text.data() != memo_text_ || text.size() != memo_size_) {
    TextChanged();
    memo_text_ = text.data();
    memo_size_ = text.size();
  }
  return Attempt(s_, meta_, closing_, &memo_, &runs_, progress_, text, p, line_start, line_end).Run();
}

void SpecialPattern::TextChanged() {
  for (JokerMemo& memo : memo_) memo.known = false;
  for (RunMemo& run : runs_) run.known = false;
}

}  // namespace vyx

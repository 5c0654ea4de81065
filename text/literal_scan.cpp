#include "text/literal_finder.h"
#include "text/occurrence_scan.h"

namespace vyx {

int32_t ScanLiteralRange(const ScanInput& input, std::size_t slot, OccurrenceSink& sink, uint64_t from,
                         uint64_t to) {
  const std::string_view text = input.text;
  const PreparedString& s = input.strings->slots[slot];
  const uint64_t length = s.bytes.size();
  if (length == 0 || length > text.size()) return 0;
  const uint64_t last = std::min<uint64_t>(text.size() - length, to == 0 ? 0 : to - 1);
  if (from > last || to == 0) return 0;

  bool folds = false;  // only letters differ when upper-cased
  if (s.fold_case) {
    for (char c : s.bytes) folds = folds || (c >= 'A' && c <= 'Z');
  }
  LiteralFinder finder(s.bytes, folds);
  LineCursor lines(text);
  int32_t found = 0;
  while (from <= last) {
    if (input.stop != nullptr && input.stop->load(std::memory_order_relaxed) != 0) break;
    const std::optional<uint64_t> p = finder.Next(text, from, last);
    if (!p) break;
    if (!s.word || PassesWordTest(text, *p, length)) {
      found = 1;
      sink.Found({slot, *p, length, lines.At(*p)});
      if (!s.all) break;
    }
    from = *p + 1;
  }
  return found;
}

int32_t ScanLiteral(const ScanInput& input, std::size_t slot, OccurrenceSink& sink) {
  return ScanLiteralRange(input, slot, sink, 0, UINT64_MAX);
}

}  // namespace vyx

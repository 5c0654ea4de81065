#include "text/literal_finder.h"
#include "text/occurrence_scan.h"

namespace vyx {

int32_t ScanLiteral(const ScanInput& input, std::size_t slot, OccurrenceSink& sink) {
  const std::string_view text = input.text;
  const PreparedString& s = input.strings->slots[slot];
  const uint64_t length = s.bytes.size();
  if (length == 0 || length > text.size()) return 0;

  bool folds = false;  // only letters differ when upper-cased
  if (s.fold_case) {
    for (char c : s.bytes) folds = folds || (c >= 'A' && c <= 'Z');
  }
  LiteralFinder finder(s.bytes, folds);
  LineCursor lines(text);
  const uint64_t last = text.size() - length;
  int32_t found = 0;
  for (uint64_t from = 0; from <= last;) {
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

}  // namespace vyx

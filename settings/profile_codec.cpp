/*
 * Converts between raw bytes or numbers and the one-line spellings a profile stores, keeping no
 * state between calls. EncodeProfileText asks CanStayPlain whether the text can stand unquoted and
 * otherwise escapes it; DecodeProfileText tries Unquote first and falls back to the literal text.
 * The two agree because a plain spelling never starts with a double quote, so Unquote refuses it
 * and it comes back unchanged. Hex records and integers have their own strict parsers, which
 * report bad input as nullopt.
 */
#include "settings/profile_codec.h"

#include <charconv>

namespace vyx {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at text[pos] (a byte of
// 0x80 or more), or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  // Bounds for the second byte only; four lead bytes narrow them below. For example E0 80 80 is
  // refused because 0x80 is under 0xA0.
  unsigned char min_second = 0x80, max_second = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) min_second = 0xA0;  // no overlong forms
    if (lead == 0xED) max_second = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) min_second = 0x90;
    if (lead == 0xF4) max_second = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must come before any byte after the lead is read, since a sequence may be cut off by the end
  // of the text.
  if (text.size() - pos < length) return 0;
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  if (second < min_second || second > max_second) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
  }
  return length;
}

bool CanStayPlain(std::string_view value) {
  if (value.empty()) return true;
  // The INI parser trims blanks around a value, and a leading quote would send the text into
  // Unquote, so each of these needs quoting. A backslash needs none, as escapes count only inside
  // quotes.
  if (IsBlank(value.front()) || IsBlank(value.back()) || value.front() == '"') return false;
  for (std::size_t i = 0; i < value.size();) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c < 0x7F) {
      ++i;
      continue;
    }
    if (c < 0x80) return false;  // control byte or DEL
    const std::size_t length = Utf8SequenceLength(value, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Returns -1 for a non-digit, so callers must test the sign before combining two digits.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The unescaped body of a quoted value, or nullopt when it is not well formed.
std::optional<std::string> Unquote(std::string_view stored) {
  // The size test keeps a lone quote from serving as both the opening and the closing one.
  if (stored.size() < 2 || stored.front() != '"' || stored.back() != '"') return std::nullopt;
  const std::string_view body = stored.substr(1, stored.size() - 2);
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"') return std::nullopt;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it means the final quote was itself escaped, as in "abc\", so
    // the value never closes.
    if (++i == body.size()) return std::nullopt;
    switch (body[i]) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        // Here i stands on the x, so three bytes must remain: the x and two digits.
        if (body.size() - i < 3) return std::nullopt;
        const int high = HexValue(body[i + 1]);
        const int low = HexValue(body[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Stops on the second digit; the loop's own ++i then steps past it.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace

std::string EncodeProfileText(std::string_view value) {
  if (CanStayPlain(value)) return std::string(value);
  std::string out = "\"";
  for (std::size_t i = 0; i < value.size();) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x80) {
      // Well-formed UTF-8 stays readable; stray bytes become \xHH.
      const std::size_t length = Utf8SequenceLength(value, i);
      if (length > 0) {
        out.append(value.substr(i, length));
        i += length;
        continue;
      }
    }
    // A byte of 0x80 or more gets here only when it starts no well-formed sequence; it matches no
    // case and is escaped by the default branch, so 0xFF becomes \xFF.
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          out += "\\x";
          out += kHexDigits[c >> 4];
          out += kHexDigits[c & 0x0F];
        } else {
          out += static_cast<char>(c);
        }
    }
    // Advances one byte even after a stray lead byte, so the bytes behind it are examined afresh.
    ++i;
  }
  out += '"';
  return out;
}

std::string DecodeProfileText(std::string_view stored) {
  if (auto unquoted = Unquote(stored)) return *std::move(unquoted);
  return std::string(stored);
}

std::string EncodeProfileHex(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const uint8_t b : bytes) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
  }
  return out;
}

std::optional<std::vector<uint8_t>> DecodeProfileHex(std::string_view stored) {
  // An empty value passes and yields an empty vector, which differs from the nullopt of malformed
  // hex.
  if (stored.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(stored.size() / 2);
  for (std::size_t i = 0; i < stored.size(); i += 2) {
    const int high = HexValue(stored[i]);
    const int low = HexValue(stored[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::optional<int64_t> ParseProfileInteger(std::string_view stored) {
  while (!stored.empty() && IsBlank(stored.front())) stored.remove_prefix(1);
  bool negative = false;
  if (!stored.empty() && (stored.front() == '+' || stored.front() == '-')) {
    negative = stored.front() == '-';
    stored.remove_prefix(1);
  }
  // from_chars would accept a second sign; the digits must follow directly.
  if (stored.empty() || stored.front() < '0' || stored.front() > '9') return std::nullopt;
  // The digits are read unsigned because the magnitude of INT64_MIN, 9223372036854775808, does not
  // fit in int64_t. A number too large even for 64 unsigned bits makes from_chars report an error.
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), magnitude);
  if (error != std::errc{}) return std::nullopt;
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
  if (!negative && magnitude > kMaxPositive) return std::nullopt;
  // The negative side reaches one further than the positive one.
  if (negative && magnitude > kMaxPositive + 1) return std::nullopt;
  // Negating while still unsigned wraps instead of overflowing: 5 becomes 2^64 - 5, which the cast
  // turns into -5. This also covers INT64_MIN.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

}  // namespace vyx

/*
 * Turns bytes into UTF-16 text with one decoding loop, which takes a small policy object that says
 * what an undecodable byte becomes: its Latin-1 character for display, or a lone low surrogate for
 * fields. Decoded characters never leave a lone surrogate, so FieldBytes can find those codes and
 * restore the exact bytes.
 */
#include "uikit/display_text.h"

#include <cstdint>
#include <optional>

namespace vyx {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

struct Decoded {
  char32_t code;
  std::size_t length;
};

// The code point of the UTF-8 sequence at the start of bytes, or nullopt
// when it is not a valid, shortest-form sequence of a scalar value.
std::optional<Decoded> DecodeOne(std::string_view bytes) {
  // The lead byte is read unchecked, so bytes must not be empty.
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length;
  char32_t code;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // C0 80 would give 0, below the two-byte minimum of 0x80. Refusing surrogates matters for the
  // round trip: ED B2 80 would otherwise become U+DC80 and come back as the single byte 80.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Decoded{code, length};
}

template <typename Fallback>
void DecodeInto(QString& out, std::string_view bytes, Fallback fallback) {
  while (!bytes.empty()) {
    const std::optional<Decoded> d = DecodeOne(bytes);
    if (d) {
      fallback.Append(out, d->code, static_cast<uint8_t>(bytes[0]));
      bytes.remove_prefix(d->length);
    } else {
      out.append(QChar(fallback.Invalid(static_cast<uint8_t>(bytes[0]))));
      // Skipping just one byte lets decoding resume inside a broken sequence: E2 41 gives one
      // fallback character and then A.
      bytes.remove_prefix(1);
    }
  }
}

template <typename Fallback>
QString Decode(std::string_view bytes, Fallback fallback) {
  QString out;
  // No sequence yields more UTF-16 units than it has bytes, so this room is enough.
  out.reserve(static_cast<qsizetype>(bytes.size()));
  DecodeInto(out, bytes, fallback);
  return out;
}

void AppendCode(QString& out, char32_t code) {
  if (code > 0xFFFF) {
    out.append(QChar(QChar::highSurrogate(code)));
    out.append(QChar(QChar::lowSurrogate(code)));
  } else {
    out.append(QChar(static_cast<char16_t>(code)));
  }
}

struct Latin1Fallback {
  void Append(QString& out, char32_t code, uint8_t) const { AppendCode(out, code); }
  char16_t Invalid(uint8_t b) const { return b; }
};

struct EscapeFallback {
  void Append(QString& out, char32_t code, uint8_t first) const {
    if (code == 0) {
      out.append(QChar(static_cast<char16_t>(kEscapeBase + first)));
    } else {
      AppendCode(out, code);
    }
  }
  char16_t Invalid(uint8_t b) const { return static_cast<char16_t>(kEscapeBase + b); }
};

}  // namespace

QString DisplayText(std::string_view bytes) { return Decode(bytes, Latin1Fallback{}); }

void AppendDisplayText(QString& out, std::string_view bytes) { DecodeInto(out, bytes, Latin1Fallback{}); }

QString FieldText(std::string_view bytes) { return Decode(bytes, EscapeFallback{}); }

std::string FieldBytes(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  qsizetype start = 0;  // start of the run of ordinary text not yet encoded
  const auto flush = [&](qsizetype end) {
    if (end > start) out += text.mid(start, end - start).toStdString();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // U+10000 is stored as D800 DC00; without this skip its second half would be taken for an
    // escaped NUL byte.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;  // a pair stands for one character above U+FFFF, never for an escaped byte
      continue;
    }
    if (c >= kEscapeBase && c <= kEscapeBase + 0xFF) {
      // The ordinary text collected so far goes out first, to keep the byte order.
      flush(i);
      out.push_back(static_cast<char>(c - kEscapeBase));
      start = i + 1;
    }
  }
  flush(text.size());
  return out;
}

}  // namespace vyx

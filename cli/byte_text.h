// Bytes as text for the machine-readable outputs. File names and lines are
// bytes; JSON strings must be Unicode. A text that is valid UTF-8 is written
// as a JSON string; any other is written as {"bytes": "<base64>"}, so that
// no byte is lost or changed.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vyx {

// True when text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Standard base64 (RFC 4648) with padding.
std::string Base64(std::string_view bytes);

// text as a JSON string when it is valid UTF-8, else {"bytes": Base64(text)}.
nlohmann::ordered_json BytesValue(std::string_view text);

// The same appended to out as JSON text: a quoted string with the JSON
// escapes, or the {"bytes": ...} object.
void AppendBytesJson(std::string& out, std::string_view text);

// A stamp as ISO 8601 local time with its nanoseconds and the zone's
// offset of that moment: "1975-03-04T10:11:13.123456789+01:00"; any year.
std::string IsoStamp(const struct timespec& stamp);

}  // namespace vyx

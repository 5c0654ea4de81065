// Bytes as text for the machine-readable outputs. File names and lines are
// bytes; JSON strings must be Unicode. A text that is valid UTF-8 is written
// as a JSON string; any other is written as {"bytes": "<base64>"}, so that
// no byte is lost or changed.
#pragma once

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

}  // namespace vyx

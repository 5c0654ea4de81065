// Bytes (file names, output lines, profile texts) to what a widget shows,
// and typed text back to bytes. The bytes are what the program keeps; this
// is only the way they are shown and typed.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vyx {

// UTF-8 decoded; a byte that is not part of a valid sequence shows as the
// Latin-1 character of the same code. For read-only display.
QString DisplayText(std::string_view bytes);

// Appends DisplayText(bytes) to out, using out's own storage while it has
// room (a painter decodes every line into one buffer this way).
void AppendDisplayText(QString& out, std::string_view bytes);

// UTF-8 decoded for an editable field; a NUL byte and every byte that is not
// part of a valid sequence become the code U+DC00 + byte, so that
// FieldBytes(FieldText(b)) == b for any bytes b.
QString FieldText(std::string_view bytes);

// The bytes of a field's text: UTF-8, with U+DC00..U+DCFF turned back into
// the single bytes they stand for.
std::string FieldBytes(const QString& text);

}  // namespace vyx

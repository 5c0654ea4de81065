// A text with a fixed maximum length, standing in for the fixed character
// buffers of typed fields. Whatever is assigned is cut to the limit, so the
// limit holds everywhere the text is set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vyx {

template <std::size_t MaxChars>
class BoundedText {
 public:
  static constexpr std::size_t kMaxChars = MaxChars;

  BoundedText() = default;
  BoundedText(std::string_view text) { assign(text); }
  BoundedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // Stores the first kMaxChars characters of text.
  void assign(std::string_view text) { text_.assign(text.substr(0, kMaxChars)); }
  void clear() { text_.clear(); }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }

  friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace vyx

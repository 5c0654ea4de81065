// SHA-256 of a byte string, for recognising a file's contents again later
// (the undo store compares a file with what a replacement wrote into it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyx {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The digest as 64 lower-case hex digits; the object is spent afterwards.
  std::string HexDigest();

 private:
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> pending_{};
  std::size_t pending_size_ = 0;
  uint64_t total_ = 0;
};

// The hex digest of bytes at once.
std::string Sha256Hex(std::string_view bytes);

}  // namespace vyx

// A stand-in resource library whose texts are longer than the load buffers,
// to check that loads cut them to the buffer size.
#include <cstring>

#include "resources/vyxres.h"

namespace {

constexpr char kLong150[] =
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "01234567890123456789012345678901234567890123456789";
constexpr char kExactly99[] =
    "012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678";

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* VyxResFind(int type, int id, size_t* size) {
  const char* text = nullptr;
  if (type == VYXRES_STRING && id == 1) text = kLong150;
  if (type == VYXRES_STRING && id == 2) text = kExactly99;
  if (size) *size = text ? std::strlen(text) : 0;
  return text;
}

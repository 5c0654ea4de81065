// The cooperative stop requests of the search (sErr) and of the three
// directory tools. Cancel and fatal errors set them; every loop polls them.
#pragma once

#include <atomic>
#include <cstdint>

namespace vyx {

struct StopRequests {
  std::atomic<int16_t> sErr{0};
  std::atomic<int16_t> sDirSearchErr{0};
  std::atomic<int16_t> sDirSizeErr{0};
  std::atomic<int16_t> sDelDirErr{0};

  bool Any() const {
    return sErr.load(std::memory_order_relaxed) || sDirSearchErr.load(std::memory_order_relaxed) ||
           sDirSizeErr.load(std::memory_order_relaxed) || sDelDirErr.load(std::memory_order_relaxed);
  }
  void SetAll() { Store(1); }
  void ClearAll() { Store(0); }

 private:
  void Store(int16_t v) {
    sErr.store(v, std::memory_order_relaxed);
    sDirSearchErr.store(v, std::memory_order_relaxed);
    sDirSizeErr.store(v, std::memory_order_relaxed);
    sDelDirErr.store(v, std::memory_order_relaxed);
  }
};

}  // namespace vyx

// The vector instructions the text scans may use, chosen at run time.
#pragma once

namespace vyx {

enum class SimdLevel { Scalar, Sse2, Avx2 };

// The best level this processor runs (looked up once).
SimdLevel BestSimdLevel();

}  // namespace vyx

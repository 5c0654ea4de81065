// The explanations a failed print job adds to its error text: the
// window-system error and the return code of the failing call, each with
// its description where one is known.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyx {

// Window-system error codes the printing system reports.
inline constexpr uint32_t kPmErrNameNotFound = 0x1304;
inline constexpr uint32_t kPmErrDcIsAssociated = 0x2017;
inline constexpr uint32_t kPmErrDevFuncNotInstalled = 0x2023;
inline constexpr uint32_t kPmErrEscapeNotSupported = 0x202B;
inline constexpr uint32_t kPmErrFontAndModeMismatch = 0x202D;
inline constexpr uint32_t kPmErrInvDcData = 0x205F;
inline constexpr uint32_t kPmErrInvDcType = 0x2060;
inline constexpr uint32_t kPmErrInvDriverName = 0x2067;
inline constexpr uint32_t kPmErrInvEscapeData = 0x206E;
inline constexpr uint32_t kPmErrInvHdc = 0x207C;
inline constexpr uint32_t kPmErrInvHps = 0x207F;
inline constexpr uint32_t kPmErrInvLengthOrCount = 0x2092;
inline constexpr uint32_t kPmErrInvLogicalAddress = 0x2097;
inline constexpr uint32_t kPmErrIncompatiblePs = 0x20A9;
inline constexpr uint32_t kPmErrInvPsSize = 0x20BA;
inline constexpr uint32_t kPmErrPsBusy = 0x20F4;
inline constexpr uint32_t kPmErrSpoolJobAborted = 0x4008;

// Return codes of the spooler beside the file system's.
inline constexpr int32_t kNerrQNotFound = 2150;
inline constexpr int32_t kNerrSpoolerNotRunning = 2161;

// The description of a window-system error's low 16 bits ("" when unknown).
std::string_view WindowErrorDescription(uint32_t code);

// The description of a return code ("" when unknown).
std::string_view ReturnCodeDescription(int32_t code);

// What follows the first line of a job's error text: "WinGetLastError =
// %x\n" and its description when window_error is not 0, then "RetCode =
// %d\n" and its description when return_code is not 0.
std::string ErrorExplanation(uint32_t window_error, int32_t return_code);

}  // namespace vyx

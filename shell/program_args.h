// The arguments the program answers before it starts its window: --help
// and --version are printed on standard output and end the program, with
// or without a display. Every other argument is left to the window
// system's toolkit (its own options such as -platform NAME).
#pragma once

#include <cstdio>
#include <optional>
#include <span>

namespace vyx {

// What --help prints.
const char* VyxHelpText();

// The exit status when args (without the program name) ask for the help or
// the release, after printing it to out; nullopt when the program is to
// start. Nothing after "--" counts.
std::optional<int> AnswerInfoArguments(std::span<const char* const> args, std::FILE* out);

}  // namespace vyx

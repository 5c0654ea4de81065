/*
 * Runs a REXX program inside the command processor and routes the commands it issues back to that
 * processor. Each run puts the processor in a thread-local pointer, registers the handler and
 * starts the interpreter. The handler, called back on the same thread, passes the command string
 * to RunLine and returns the code as text. A build without Regina has stubs that refuse with a
 * message.
 */
#include "vyxcmd/rexx_host.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "vyxcmd/command_processor.h"

#if VYX_HAVE_REGINA
#define INCL_RXSUBCOM
#include <rexxsaa.h>
#endif

namespace vyx {

#if VYX_HAVE_REGINA
namespace {

// The processor of the REXX program that runs now (Regina calls the
// handler on this thread while RexxStart runs).
thread_local CommandProcessor* g_processor = nullptr;

constexpr const char* kEnvironment = "CMD";

APIRET APIENTRY CommandHandler(PRXSTRING command, PUSHORT flags, PRXSTRING result) {
  const std::string text(command->strptr ? command->strptr : "", command->strlength);
  const int rc = g_processor ? g_processor->RunLine(text) : 1;
  *flags = rc == 0 ? RXSUBCOM_OK : RXSUBCOM_ERROR;
  // Regina hands over a buffer of RXAUTOBUFLEN bytes for the return code.
  const std::string code = std::to_string(rc);
  // On entry strlength is the buffer's capacity; on return it must be the number of bytes written.
  if (result->strptr && result->strlength >= code.size()) {
    std::memcpy(result->strptr, code.data(), code.size());
    result->strlength = code.size();
  }
  return 0;
}

}  // namespace

bool RexxAvailable() { return true; }

int RunRexxFile(CommandProcessor& processor, const std::string& host_path, const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) {
    if (!joined.empty()) joined += ' ';
    joined += arg;
  }
  // A command of the program may start another REXX file on this thread, so the outer processor is
  // put back after the run.
  CommandProcessor* const saved = g_processor;
  g_processor = &processor;
  RexxRegisterSubcomExe(kEnvironment, CommandHandler, nullptr);
  RXSTRING argument;
  MAKERXSTRING(argument, joined.data(), joined.size());
  RXSTRING result;
  result.strptr = nullptr;
  result.strlength = 0;
  SHORT rexx_rc = 0;
  // Text still buffered here must come out before anything the program writes.
  std::fflush(stdout);
  const APIRET started = RexxStart(1, &argument, host_path.c_str(), nullptr, kEnvironment, RXCOMMAND, nullptr,
                                   &rexx_rc, &result);
  std::fflush(stdout);
  int rc = rexx_rc;
  if (result.strptr) {
    // "exit 2" arrives as the text "2" and gives 2; text that is not a number gives 0. Regina
    // allocated the string because strptr was null, so it is freed here.
    rc = std::atoi(std::string(result.strptr, result.strlength).c_str());
    RexxFreeMemory(result.strptr);
  }
  g_processor = saved;
  // Negative: a REXX error in the program, which Regina has reported.
  const long status = static_cast<long>(started);
  if (status > 0) {
    processor.Complain("REXX could not run " + host_path + ".");
    return 1;
  }
  if (status < 0) return 1;
  return rc;
}

#else

bool RexxAvailable() { return false; }

int RunRexxFile(CommandProcessor& processor, const std::string& host_path, const std::vector<std::string>&) {
  processor.Complain(host_path + " is a REXX program, and this command processor was built without Regina REXX.");
  return 1;
}

#endif

}  // namespace vyx

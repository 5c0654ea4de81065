// Driving the print engine in tests: a job printed text by text (as the
// list print does) on the fake printing system.
#pragma once

#include <string>
#include <vector>

#include "print/print_request.h"
#include "print/tests/fake_print_backend.h"

namespace vyx::testing {

struct JobSetup {
  std::string title = "T";
  std::string document = "D";
  int32_t left_margin = 0;
  int32_t tab_width = 0;
};

inline void SetUpRequest(PrintRequest& r, FakeBackend& backend, const JobSetup& setup) {
  r.backend = &backend;
  r.queue_name = "LPT1Q";
  r.page_title = setup.title;
  r.document_name = setup.document;
  r.left_margin = setup.left_margin;
  r.tab_width = setup.tab_width;
}

// Opens a job, prints each text, closes it; returns the first nonzero
// result (0 when all went through).
inline int PrintTexts(FakeBackend& backend, const std::vector<std::string>& texts, const JobSetup& setup = {}) {
  PrintRequest r;
  SetUpRequest(r, backend, setup);
  r.operation = kOpenJobOperation;
  if (int rc = RunPrintRequest(r); rc != 0) return rc;
  for (const std::string& text : texts) {
    r.text = text;
    r.operation = kPrintTextOperation;
    if (int rc = RunPrintRequest(r); rc != 0) return rc;
  }
  r.operation = kCloseJobOperation;
  return RunPrintRequest(r);
}

// Prints the file dos_name in a job of its own (operation 111); its result.
inline int PrintFileJob(FakeBackend& backend, const std::string& dos_name, const JobSetup& setup = {}) {
  PrintRequest r;
  SetUpRequest(r, backend, setup);
  r.document_name = dos_name;
  r.operation = kPrintFileOperation;
  return RunPrintRequest(r);
}

// Lines as texts ended by CR LF.
inline std::vector<std::string> CrLfLines(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines) texts.push_back(line + "\r\n");
  return texts;
}

// "Line 1" ... "Line n".
inline std::vector<std::string> NumberedLines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

}  // namespace vyx::testing

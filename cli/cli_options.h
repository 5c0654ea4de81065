// The command line of the console front end: which search to run, on top
// of the request stored in VYX.INI.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/console_desktop.h"
#include "compare/extreme_listing.h"
#include "records/request_records.h"
#include "records/text_search.h"

namespace vyx {

class SearchSession;

struct DateOption {
  int32_t relation = kDateAfter;
  FDATE first;
  FDATE second;
};

// One text string of --text and the options that follow it.
struct TextOption {
  std::string text;
  bool case_sensitive = false, word = false, all = false, hex = false, special = false, negate = false;
  bool regex = false;  // --regex: a regular expression (PCRE2)
  int32_t join = kJoinOr;  // how it joins the strings before it
  std::optional<std::string> replacement = std::nullopt;  // --replace R (hex digits for a hex string)
};

// --duplicates: files with the same name; also the same size; also the same contents.
enum class DuplicateOption { Name, Size, Contents };

// --extreme KIND:N.
struct ExtremeOption {
  ExtremeKind kind = ExtremeKind::Smallest;
  int32_t count = 0;
};

// --format: the output list as it reads, or as a JSON document or CSV rows;
// or, written while the search runs, the found files' paths or JSON Lines.
enum class OutputFormat { Text, Json, Csv, Paths, JsonLines };

// --make-batch NAME and the options of the command file it writes.
struct BatchOption {
  std::string name;  // DOS path without extension: C:\out\GEN
  std::string command, parameters, templ;
  bool template_only = false, rexx = false, comment_in_path = false, comment_identical = false;
};

struct CliOptions {
  std::optional<std::string> ini;              // --ini FILE
  std::vector<char> drives;                    // --drive L (repeatable), in order
  std::optional<std::string> path;             // --path TEXT
  std::optional<std::string> pattern;          // --pattern P
  std::optional<std::vector<std::string>> patterns;  // --patterns P2,P3,P4,P5
  bool exclude = false;                        // --exclude
  bool no_subdirs = false;                     // --no-subdirs
  std::optional<std::string> env;              // --env NAME
  std::optional<AttributeCriteria> attributes; // --attr r=1,h=0,s=2,a=2
  std::optional<std::pair<int32_t, uint64_t>> size;  // --size eq:N|gt:N|lt:N
  std::optional<DateOption> date;              // --date on:D|after:D|before:D|between:D1,D2
  std::optional<int32_t> date_kind;            // --date-kind write|access|creation
  bool not83 = false;                          // --not83
  std::optional<DuplicateOption> duplicates;   // --duplicates name|size|contents
  std::optional<std::vector<std::string>> in_path;  // --in-path NAME[,NAME...]
  std::optional<ExtremeOption> extreme;        // --extreme smallest|largest|oldest|newest:N
  std::optional<std::vector<std::string>> config_check;  // --config-check NAME[,NAME...]
  std::optional<std::string> config_write;     // --config-write FILE (as typed)
  bool config_overwrite = false;               // --config-overwrite
  std::optional<int16_t> verbose;              // --verbose / --no-verbose
  std::vector<TextOption> texts;               // --text S [--case --word --all --hex --special --regex --not --and --or --replace R]
  std::optional<int32_t> threads;              // --threads N
  std::optional<int16_t> schedule;             // --schedule memory|count
  std::optional<uint64_t> size_limit;          // --size-limit BYTES
  bool warn_access = false;                    // --warn-access
  bool regex_utf8 = false;                     // --regex-utf8
  std::optional<int16_t> found_line;           // --found-line / --no-found-line
  std::optional<int32_t> context_lines;        // --context N
  bool dirs_only = false;                      // --dirs-only: list directories instead of files
  std::optional<std::string> dir_report;       // --dir-report PATH
  bool empty_only = false;                     // --empty-only (with --dir-report)
  std::optional<std::string> delete_dir;       // --delete-dir PATH
  std::optional<std::string> fill_folder;      // --fill-folder TITLE
  bool copies = false;                         // --copies (with --fill-folder)
  ConsoleAnswers answers = ConsoleAnswers::Safe;  // --yes / --no / --ask
  std::optional<std::string> print_list;       // --print-list PDF
  std::optional<std::pair<std::string, std::string>> print_file;  // --print-file DOSPATH PDF
  OutputFormat format = OutputFormat::Text;    // --format text|json|csv|paths|jsonl
  bool null_separated = false;                 // --null / -0: paths end with NUL
  bool quiet = false;                          // --quiet: no progress line
  bool list_drives = false;                    // --list-drives
  bool help = false;                           // --help
  bool version = false;                        // --version
  bool answers_implied = false;                // --duplicates gave the go-ahead, not --yes
  std::vector<std::string> paths;              // PATH...: host directories to search, as typed
  // Undo of replacement runs.
  std::optional<std::string> undo;             // --undo [RUN]: "" for the last run
  bool list_undo = false;                      // --list-undo
  bool no_undo = false;                        // --no-undo: replace without keeping the originals
  std::optional<BatchOption> make_batch;       // --make-batch NAME [--command C --parameters P --template T
                                               //  --template-only --rexx --comment-in-path --comment-identical]
};

// The options of args (without the program name), or the text of the
// first usage error. An option's value follows it ("--drive C") or is
// joined to it with "=" ("--drive=C"); "--" ends the options, and every
// argument after it, like every argument that does not begin with "-", is
// a PATH. A --replace that contains its string again after its
// first character is a usage error: it would be replaced again and again.
// --config-overwrite rewrites CONFIG.SYS, so it needs --yes.
std::expected<CliOptions, std::string> ParseCliOptions(std::span<const char* const> args);

// Puts the options over the request already in the session.
void ApplyCliOptions(const CliOptions& options, SearchSession& session);

// What --help prints.
const char* CliHelpText();

// What --version prints: the program and the release, one line.
std::string CliVersionText();

}  // namespace vyx

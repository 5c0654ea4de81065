// vyxcli: runs one VYX search or directory tool without a window and prints
// the output list, one line per line, when it has ended; or hands every
// result to a printer as a record: the found files' paths or JSON Lines,
// written while the search runs, or a JSON document or CSV rows at its end
// (and, when asked, prints the output list into a PDF file); or prints a
// file into a PDF file. While it runs, a progress line is kept on a
// terminal.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/console_config_check.h"
#include "cli/console_desktop.h"
#include "cli/console_print.h"
#include "cli/console_replacement.h"
#include "cli/console_undo.h"
#include "cli/csv_output.h"
#include "cli/json_output.h"
#include "cli/profile_request.h"
#include "cli/progress_line.h"
#include "cli/record_printers.h"
#include "cli/start_paths.h"
#include "cli/stream_writer.h"
#include "commands/batch_writer.h"
#include "compare/comparison_modes.h"
#include "dirtools/dir_deleter.h"
#include "dirtools/dir_report.h"
#include "dirtools/dir_search.h"
#include "platform/drives.h"
#include "platform/sysinfo.h"
#include "presentation/folder_fill.h"
#include "presentation/results_folder.h"
#include "records/tool_activity.h"
#include "results/search_report.h"
#include "search/search_driver.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/metacharacters.h"
#include "settings/national.h"
#include "settings/profile_access.h"
#include "settings/profile_file.h"
#include "settings/profile_keys.h"
#include "settings/profile_location.h"

namespace {

vyx::NationalValues NationalFromProfile(const vyx::Profile& profile) {
  auto read = [&](std::string_view key) { return vyx::ReadSectionText(profile, "PM_National", key); };
  return {read("iDate"), read("sDate"), read("iTime"), read("sTime"), read("sThousand")};
}

// The output list, one line per line, gathered into large blocks that are
// written whole.
void PrintOutput(const vyx::OutputList& output) {
  constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  std::string block;
  block.reserve(kBlockBytes + 4096);
  auto write = [&block] {
    std::fwrite(block.data(), 1, block.size(), stdout);
    block.clear();
  };
  output.ForEachLine(0, [&](std::string_view line) {
    block.append(line);
    block.push_back('\n');
    if (block.size() >= kBlockBytes) write();
  });
  write();
  std::fflush(stdout);
}

// Ends a finished run. Every file it wrote is closed and the search thread
// has ended; what is left would only give memory back piece by piece (the
// output list of a large search holds hundreds of thousands of lines), which
// the system does at once when the process ends.
[[noreturn]] void EndRun(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

// The directory tool the options ran, for the JSON request.
vyx::ToolRequest ToolOf(const vyx::CliOptions& options) {
  if (options.dir_report) return {"dir-report", *options.dir_report, options.empty_only};
  if (options.delete_dir) return {"delete-dir", *options.delete_dir, false};
  return {};
}

// The printer of a format other than text: the engine hands it every
// found file as a record. The streaming formats (paths, jsonl) write each
// at once; JSON and CSV write their document at the end.
struct ResultPrinters {
  vyx::StreamWriter writer{STDOUT_FILENO};
  std::unique_ptr<vyx::PathsPrinter> paths;
  std::unique_ptr<vyx::JsonLinesPrinter> json_lines;
  std::unique_ptr<vyx::JsonDocumentPrinter> json;
  std::unique_ptr<vyx::CsvPrinter> csv;
  vyx::ResultSink* sink = nullptr;
};

std::unique_ptr<ResultPrinters> MakePrinters(const vyx::CliOptions& options, const vyx::SearchSession& session) {
  if (options.format == vyx::OutputFormat::Text) return nullptr;
  // What reads the output list after the search needs its result lines.
  const bool takes = !options.print_list && !options.make_batch && !options.fill_folder;
  auto out = std::make_unique<ResultPrinters>();
  switch (options.format) {
    case vyx::OutputFormat::Paths:
      out->paths = std::make_unique<vyx::PathsPrinter>(out->writer, options.null_separated ? '\0' : '\n', takes);
      out->sink = out->paths.get();
      break;
    case vyx::OutputFormat::JsonLines:
      out->json_lines = std::make_unique<vyx::JsonLinesPrinter>(out->writer, takes);
      out->sink = out->json_lines.get();
      break;
    case vyx::OutputFormat::Json:
      out->json = std::make_unique<vyx::JsonDocumentPrinter>(session, ToolOf(options), takes);
      out->sink = out->json.get();
      break;
    case vyx::OutputFormat::Csv:
      out->csv = std::make_unique<vyx::CsvPrinter>(takes);
      out->sink = out->csv.get();
      break;
    case vyx::OutputFormat::Text: break;
  }
  return out;
}

// The output at the end: the output list (text), the document (JSON, CSV)
// or the summary (jsonl). False when standard output failed.
bool WriteResults(const vyx::SearchSession& session, ResultPrinters* printers, double seconds) {
  if (!printers) {
    PrintOutput(session.output);
  } else if (printers->json) {
    printers->json->Write(session, stdout);
  } else if (printers->csv) {
    printers->csv->Write(stdout);
  } else if (printers->json_lines) {
    printers->json_lines->Finish(session, seconds);
  }
  const bool written = (!printers || printers->writer.Flush()) && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!written) {
    const int error = printers && printers->writer.failed_errno() != 0 ? printers->writer.failed_errno() : errno;
    std::fprintf(stderr, "vyxcli: standard output: %s\n", std::strerror(error));
  }
  return written;
}

// --list-drives: "L:", a tab and the host directory, one drive a line.
void PrintDrives() {
  for (const vyx::DriveInfo& drive : vyx::ListDrives()) {
    std::printf("%c:\t%s\n", drive.letter, drive.root.c_str());
  }
  std::fflush(stdout);
}

// Writes the command file of --make-batch from the output list: 0 when
// written, 2 otherwise (the reason went to stderr).
int MakeBatch(const vyx::BatchOption& option, vyx::SearchSession& session) {
  vyx::BatchSettings settings;
  settings.szFileName = option.name;
  settings.szCommand = option.command;
  settings.szParameters = option.parameters;
  settings.szTemplate = option.templ;
  settings.iTemplateOnly = option.template_only ? 1 : 0;
  settings.iRexx = option.rexx ? 1 : 0;
  settings.iCommentInPath = option.comment_in_path ? 1 : 0;
  settings.iCommentIdentical = option.comment_identical ? 1 : 0;
  vyx::BuildFullPath(settings, false);
  return vyx::WriteBatchFile(settings, session.output, session.state.pszCmdMakerText.load()).rc == 0 ? 0 : 2;
}

// --fill-folder: the output list into a results folder of that title, as
// the Fill command fills it. 0 when filled, or when the run listed nothing
// to put in it; 2 when the folder was not made or something was left out
// (the message went to stderr). With --quiet a fill that went well says
// nothing.
int FillFolder(const vyx::CliOptions& options, const vyx::Profile& profile, vyx::SearchSession& session,
               vyx::ToolActivity& tools, vyx::ConsoleDesktop& desktop) {
  vyx::FolderSettings settings = vyx::LoadFolderSettings(profile);
  if (options.copies) settings.lObjectBehaviour = vyx::kObjectCopies;
  vyx::ResultsFolder folder(tools);
  desktop.HoldMessages();
  const vyx::FillOutcome outcome = vyx::FillResultsFolder(folder, tools, session.output, settings,
                                                          vyx::RuntimeStartText(session), *options.fill_folder);
  const std::vector<std::string> messages = desktop.TakeHeld();
  if (!options.quiet || outcome != vyx::FillOutcome::Filled) {
    for (const std::string& message : messages) desktop.ErrorBox(message);
  }
  if (!options.quiet && !folder.HostDirectory().empty()) {
    std::fprintf(stderr, "vyxcli: results folder %s\n", folder.HostDirectory().c_str());
  }
  switch (outcome) {
    case vyx::FillOutcome::Filled:
    case vyx::FillOutcome::NothingToFill: return 0;
    case vyx::FillOutcome::NotMade:
    case vyx::FillOutcome::Stopped:
    case vyx::FillOutcome::PartlyFilled: return 2;
  }
  return 2;
}

// Whether the run found something: files, occurrences, directories,
// duplicates or extremes listed.
bool FoundSomething(const vyx::CliOptions& options, const vyx::SearchSession& session) {
  const vyx::SearchState& st = session.state;
  if (options.duplicates) return st.ulSameFilesCnt.load() != 0;
  if (options.extreme) return options.extreme->count != 0 && st.ulActionCnt.load() != 0;
  return st.ulActionCnt.load() != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = vyx::ParseCliOptions(std::span<const char* const>(argv + 1, argc - 1));
  if (!options) {
    std::fprintf(stderr, "vyxcli: %s\nTry 'vyxcli --help'.\n", options.error().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(vyx::CliHelpText(), stdout);
    return 0;
  }
  if (options->version) {
    std::fputs(vyx::CliVersionText().c_str(), stdout);
    return 0;
  }

  vyx::ConsoleDesktop desktop(options->answers);
  // A question answered by --yes or --no is not printed; one answered by
  // default (or by the go-ahead --duplicates gives) is, unless --quiet.
  desktop.SetShowAnswered(!options->quiet &&
                          (options->answers == vyx::ConsoleAnswers::Safe || options->answers_implied));
  vyx::SetDesktop(&desktop);

  const vyx::Profile profile(options->ini ? *options->ini : vyx::ProfilePath(vyx::CurrentProfileEnvironment()));
  if (options->ini && profile.load_result() == vyx::ProfileLoad::Unreadable) {
    std::fprintf(stderr, "vyxcli: --ini %s: not a readable regular file\n", options->ini->c_str());
    return 2;
  }
  // --undo and --list-undo: the undo store alone, no search.
  if (options->undo || options->list_undo) {
    const int status = vyx::RunConsoleUndo(*options, profile);
    vyx::SetDesktop(nullptr);
    return status;
  }
  if (const auto error = vyx::ConfigureDrives(vyx::ReadString(profile, vyx::profile_keys::kDriveMap))) {
    std::fprintf(stderr, "vyxcli: %s\n", error->c_str());
    return 2;
  }
  // The profile in its usual place could not be read: said once, and the
  // run goes on with the defaults without ever writing it.
  if (const std::string notice = vyx::UnreadableProfileNotice(profile); !notice.empty()) vyx::ErrorBox(notice);
  for (char letter : options->drives) {
    if (!vyx::FindDrive(letter)) {
      std::fprintf(stderr, "vyxcli: --drive %c: drive %c: is not mapped (see VYX_DRIVES)\n", letter, letter);
      return 2;
    }
  }
  if (options->list_drives) {
    PrintDrives();
    vyx::SetDesktop(nullptr);
    return 0;
  }
  vyx::LoadNationalSettings(NationalFromProfile(profile));
  (void)vyx::RaiseFileHandleLimit();

  if (options->print_file) {
    const int status = vyx::ConsolePrintFile(profile, options->print_file->first, options->print_file->second);
    vyx::SetDesktop(nullptr);
    return status == 0 ? 0 : 2;
  }

  vyx::SearchSession session;
  vyx::InstallComparisonModes(session);
  vyx::LoadRequestFromProfile(profile, session);
  vyx::EnsureMetaCharactersLoaded(profile, session.metacharacters);
  session.config_sys_setting = vyx::ReadString(profile, vyx::profile_keys::kConfigSysName);
  vyx::ApplyCliOptions(*options, session);
  // The PATH arguments, or the working directory when nothing else says
  // where to search.
  if (vyx::SearchesStartPaths(*options)) {
    if (const auto error = vyx::SetStartPaths(*options, session)) {
      std::fprintf(stderr, "vyxcli: %s\n", error->c_str());
      return 2;
    }
  }
  vyx::SetUpConsoleReplacement(options->answers, session, desktop, options->quiet);
  // The originals of the files the run writes go into the undo store first.
  const std::unique_ptr<vyx::UndoRecorder> undo = vyx::SetUpConsoleUndo(*options, profile, session);
  // A replacement run the user cancels at its start is refused without an
  // error.
  bool run_declined = false;
  if (session.confirm_replacement_run) {
    session.confirm_replacement_run = [confirm = session.confirm_replacement_run, &run_declined] {
      run_declined = !confirm();
      return !run_declined;
    };
  }
  if (!vyx::PrepareConfigCheck(*options, profile, session)) return 2;

  const auto started_at = std::chrono::steady_clock::now();
  const std::unique_ptr<ResultPrinters> printers = MakePrinters(*options, session);
  if (printers) {
    session.sink = printers->sink;
    desktop.SetErrorSink(session.sink);
  }
  vyx::ToolActivity tools;
  vyx::InstallDirectorySearch(session, tools);
  // The progress line only on a terminal, never in a pipe or a file.
  std::optional<vyx::ProgressLine> progress;
  if (!options->quiet && ::isatty(STDERR_FILENO)) {
    progress.emplace(session.state, stderr);
    session.SetView(&*progress);
    progress->Start();
  }
  vyx::StartResult started;
  vyx::DelDirTotals deleted;
  if (options->dir_report) {
    started = vyx::StartDirReport(session, tools, *options->dir_report, options->empty_only);
  } else if (options->delete_dir) {
    started = vyx::StartDirDeleter(session, tools, *options->delete_dir, &deleted);
  } else {
    started = vyx::StartSearch(session);
  }
  if (started == vyx::StartResult::Started) vyx::WaitForSearch(session);
  if (undo) undo->EndRun();
  if (progress) {
    progress->Stop();
    session.SetView(nullptr);
  }
  // A request that could not start is an error (its message went to
  // stderr); a replacement cancelled at its start did nothing.
  if (started != vyx::StartResult::Started) return run_declined ? 1 : 2;

  // 0 something found or a tool done, 1 nothing found; every failed step
  // below makes it 2 (its message went to stderr).
  int status = 0;
  if (options->delete_dir) {
    // A declined question removes nothing; a refused directory or a
    // removal that left something is a failure.
    status = deleted.failed || deleted.refused ? 2 : session.state.stop.sDelDirErr != 0 ? 1 : 0;
  } else if (options->dir_report || options->config_check) {
    status = 0;
  } else {
    status = FoundSomething(*options, session) ? 0 : 1;
  }
  auto fail = [&status](bool failed) {
    if (failed) status = 2;
  };
  // A drive or start directory that could not be entered.
  fail(session.state.ulRootsNotEntered.load() != 0);
  // A file a regular expression could not be matched in (its message went
  // to stderr): the search did not give the whole answer.
  fail(session.regex_failures.load() != 0);
  // A replacement that was to be written and was not.
  if (const uint64_t not_written = session.replacement_scope.NotWritten(); not_written != 0) {
    std::fprintf(stderr, "vyxcli: the replacements in %llu file%s could not be written\n",
                 static_cast<unsigned long long>(not_written), not_written == 1 ? "" : "s");
    fail(true);
  }
  if (options->fill_folder) fail(FillFolder(*options, profile, session, tools, desktop) != 0);
  desktop.SetErrorSink(nullptr);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started_at;
  const bool results_written = WriteResults(session, printers.get(), seconds.count());
  fail(!results_written);
  if (options->print_list) fail(vyx::ConsolePrintList(profile, session.output, *options->print_list) != 0);
  if (options->make_batch) fail(MakeBatch(*options->make_batch, session) != 0);
  // A CONFIG.SYS that could not be read, saved or written is an error.
  fail(options->config_check && session.config_sys.iFailed != 0);
  // Anything written to standard output after the results (said once:
  // WriteResults has already named a failure of its own).
  if (results_written && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
    std::fprintf(stderr, "vyxcli: standard output: %s\n", std::strerror(errno));
    fail(true);
  }
  vyx::SetDesktop(nullptr);
  EndRun(status);
}

/*
 * Cuts a command text into words, and runs a word list as a child process, blocking until it ends.
 * SplitCommandLine is one left-to-right pass that collects characters in word and hands it over at
 * each unquoted blank. RunProgramAndWait lends the caller's strings to the spawn call and then
 * reaps the child itself.
 */
#include "platform/run_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace vyx {

std::expected<std::vector<std::string>, std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word being empty, so that '' counts as an argument: a '' b gives three words,
  // the middle one empty.
  bool in_word = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\'') {
      const size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return std::unexpected(std::string("unclosed ' in the command"));
      word.append(text.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '"') {
      size_t j = i + 1;
      for (; j < text.size() && text[j] != '"'; ++j) {
        if (text[j] == '\\' && j + 1 < text.size() && (text[j + 1] == '"' || text[j + 1] == '\\')) ++j;
        word.push_back(text[j]);
      }
      if (j >= text.size()) return std::unexpected(std::string("unclosed \" in the command"));
      i = j;
    } else {
      word.push_back(c);
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

std::expected<ProgramEnd, int> RunProgramAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::unexpected(ENOENT);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return std::unexpected(rc);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::unexpected(errno);
  }
  // Without WUNTRACED or WCONTINUED waitpid reports only ended children, so what is no exit is a
  // signal: SIGKILL (9) gives 137.
  return ProgramEnd{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

}  // namespace vyx

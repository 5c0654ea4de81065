// A stand-in for the text matcher (SearchFileContents) in the worker tests.
// It records every call (file, bytes, buffer size, whether the calling
// thread ran at idle priority) and can hold calls until the test releases
// them, so a test can see how many files are searched at once without
// relying on timing. Every change wakes the waiters on the session's
// thread_end, so tests wait for states with session.thread_end.Wait(...).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

class SearchSession;

namespace testing_support {

// Makes the session's workers hand their files to the stand-in.
void InstallMatcherDouble(SearchSession& session);

struct MatcherCall {
  std::string file_name;
  std::string bytes;            // the file's bytes as handed over
  std::size_t buffer_size = 0;  // the whole buffer's size
  bool idle_priority = false;   // the calling thread ran at idle priority
};

class MatcherDouble {
 public:
  static MatcherDouble& Get();

  // Forgets every call; from now on calls pass at once.
  void Reset();
  // Calls wait until their file is released (Release or ReleaseAll).
  void HoldAll();
  void Release(std::string_view file_name);
  void ReleaseAll();

  int running() const;  // calls in progress
  int peak() const;     // most calls in progress at once
  std::vector<MatcherCall> calls() const;
  // "+name" when a call began, "-name" when it ended, in order.
  std::vector<std::string> events() const;
  bool Entered(std::string_view file_name) const;

  // The body of the double.
  void OnCall(SearchSession& session, const std::string& file_name, std::string bytes, std::size_t buffer_size);

 private:
  bool MayPass(const std::string& file_name) const;

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool hold_ = false;
  std::set<std::string> released_names_;
  int running_ = 0;
  int peak_ = 0;
  std::vector<MatcherCall> calls_;
  std::vector<std::string> events_;
};

}  // namespace testing_support
}  // namespace vyx

// Test helpers of the directory tools: a session with a fixed report clock
// and a view that records what the tools show, and a way to run a piece of
// work as an ordinary user (user "nobody") in a child process, so that
// permissions are really in force when the tests run as root.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tests/capture_output.h"
#include "platform/tests/temp_tree.h"
#include "records/search_view.h"
#include "search/search_session.h"
#include "settings/national.h"

namespace vyx::testing {

using Lines = std::vector<std::string>;

inline const std::string kTitle = "+++  VYX V7.5c Search Report        +++";
inline const std::string kStart = "Runtime Start: Date: 7.3.2024 Time:  14:05:08:4 ";
inline const std::string kEnd = "Runtime End:   Date: 7.3.2024 Time:  15:30:00:99 ";

class RecordingView final : public SearchView {
 public:
  void ShowCurrentDrive(std::string_view drive) override { Add(drives, drive); }
  void ShowSearchMask(std::string_view mask) override {
    Add(masks, mask);
    if (on_mask) on_mask(mask);
  }
  void SetMainCounterLabels(std::string_view a, std::string_view b) override {
    Add(labels, std::string(a) + "|" + std::string(b));
  }
  void SearchStarted() override { Add(events, "started"); }
  void SearchEnded() override { Add(events, "ended"); }
  void DisableListOutputButtons() override { Add(events, "list buttons off"); }
  void AddToResultsFolder(std::string_view dos, std::string_view host) override {
    Add(folder, std::string(dos) + " -> " + std::string(host));
  }

  std::function<void(std::string_view)> on_mask;  // runs in the tool's thread
  Lines drives, masks, labels, events, folder;

 private:
  void Add(Lines& lines, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines.emplace_back(text);
  }
  std::mutex mutex_;
};

// Writes a file of the tree with the directories it needs.
inline void Put(const TempTree& tree, const std::string& relative, std::string_view content, mode_t mode = 0644) {
  const std::size_t slash = relative.rfind('/');
  if (slash != std::string::npos) tree.MakeDir(relative.substr(0, slash));
  tree.Write(relative, content, mode);
}

// A session whose report clock gives kStart's time first and kEnd's after,
// with day-month-year dates, a 24-hour clock and numbers grouped by ","
// whatever the locale.
inline void PrepareSession(SearchSession& session, SearchView& view) {
  LoadNationalSettings(NationalValues{"1", ".", "1", ":", ","});
  auto readings = std::make_shared<int>(0);
  session.SetClock([readings] {
    return (*readings)++ == 0 ? DateTime{2024, 3, 7, 14, 5, 8, 4, 4} : DateTime{2024, 3, 7, 15, 30, 0, 99, 4};
  });
  session.SetView(&view);
}

// How deep the deep-tree cases go: far deeper than a walk that recursed
// once per level could go on a thread's stack.
inline constexpr std::size_t kDeepLevels = 20'000;

// A chain of `levels` directories in a scratch directory of its own
// (base()): "deep", in it `levels - 1` directories named `name`, one in
// the other, and last `leaf`. Each is made and opened relative to the one
// above, so no path ever gets longer than a name. The scratch directory is
// made on the memory file system /dev/shm when it can be (a disk's journal
// may take a minute over tens of thousands of directory removals), else in
// the temporary directory; it goes with the object (rm handles any depth).
class DeepChain {
 public:
  DeepChain(std::size_t levels, const std::string& name, const std::string& leaf) {
    const char* tmp = std::getenv("TMPDIR");
    for (std::string pattern : {std::string("/dev/shm/vyx-deep-XXXXXX"),
                                std::string(tmp && *tmp ? tmp : "/tmp") + "/vyx-deep-XXXXXX"}) {
      if (mkdtemp(pattern.data())) {
        base_ = pattern;
        break;
      }
    }
    EXPECT_FALSE(base_.empty()) << "no scratch directory";
    int fd = open(base_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t i = 0; i <= levels && fd >= 0; ++i) {
      const char* made = i == 0 ? "deep" : i == levels ? leaf.c_str() : name.c_str();
      const int next = mkdirat(fd, made, 0755) == 0 ? openat(fd, made, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
      close(fd);
      fd = next;
    }
    EXPECT_GE(fd, 0) << "the chain could not be made";
    if (fd >= 0) close(fd);
  }
  ~DeepChain() {
    if (!base_.empty()) (void)CaptureOutput({"rm", "-rf", "--", base_});
  }
  DeepChain(const DeepChain&) = delete;
  DeepChain& operator=(const DeepChain&) = delete;

  const std::string& base() const { return base_; }

  // The text of the chain's last directory below `shown` (how "deep" is
  // shown), with `separator` between the names.
  static std::string Below(std::string shown, std::size_t levels, const std::string& name, const std::string& leaf,
                           char separator) {
    shown.reserve(shown.size() + levels * (name.size() + 1) + leaf.size());
    for (std::size_t i = 1; i < levels; ++i) shown.append(1, separator).append(name);
    return shown.append(1, separator).append(leaf);
  }

 private:
  std::string base_;
};

// Length-prefixed items, so that texts holding line breaks travel whole.
inline std::string Encode(const Lines& items) {
  std::string out;
  for (const std::string& item : items) out += std::to_string(item.size()) + ":" + item;
  return out;
}
inline Lines Decode(std::string_view text) {
  Lines items;
  while (!text.empty()) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) break;
    const std::size_t size = std::stoul(std::string(text.substr(0, colon)));
    items.emplace_back(text.substr(colon + 1, size));
    text.remove_prefix(colon + 1 + size);
  }
  return items;
}

// Hands the tree below root (root included) to user nobody, so that the
// work of RunAsNobody can change it. root's parent must let anyone pass.
inline void GiveToNobody(const std::string& root) {
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "no user nobody";
  if (geteuid() != 0) return;
  ASSERT_EQ(lchown(root.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    ASSERT_EQ(lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0) << entry.path();
  }
}

// Runs work in a child process, as user nobody when the test runs as root
// (otherwise as the user running the test), and returns what work
// returned. A child that cannot drop its privileges fails the test.
inline std::string RunAsNobody(const std::function<std::string()>& work) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0 ||
          geteuid() == 0) {
        _exit(3);
      }
    }
    const std::string result = work();
    std::string_view rest = result;
    while (!rest.empty()) {
      const ssize_t n = write(fds[1], rest.data(), rest.size());
      if (n <= 0) _exit(4);
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    _exit(0);
  }
  close(fds[1]);
  std::string result;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return result;
}

}  // namespace vyx::testing

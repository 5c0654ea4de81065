/*
 * Keeps a list, in a file inside a results folder, of what was put there, so that a later
 * replacement can tell those entries from others. Create starts the file with a header and a new
 * id; Open checks owner and file, then reads the id and the entries. RecordLink and RecordCopy
 * append to the file only and leave entries_ as it was. RemoveEntries compares what Open read with
 * what the folder holds now, unlinks the matches and starts the list again under the same id.
 */
#include "presentation/folder_mark.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>

namespace vyx {
namespace {

constexpr std::string_view kHeader = "VYX results folder ";
constexpr std::size_t kIdLength = 32;  // hex digits
constexpr char kHex[] = "0123456789abcdef";

// 16 bytes become 32 lower-case hex digits, the form IsId asks for when the mark is read back.
std::string NewId() {
  unsigned char bytes[kIdLength / 2] = {};
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // No random bytes: the time and the process still tell folders apart.
    uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                    (static_cast<uint64_t>(getpid()) << 40);
    for (unsigned char& b : bytes) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      // The top byte is taken because the low bits of such a multiply-and-add sequence repeat
      // after short periods.
      b = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string id;
  for (unsigned char b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

// File names may hold blanks and line breaks, which separate fields and lines in the mark; in hex
// neither can occur. "a b" becomes "612062".
std::string Hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Lower case only, as Hex writes it: 'A' gives -1, and FromHex then refuses the whole text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An empty text gives an empty string, not nullopt; ParseEntry turns empty names and targets away
// itself.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high << 4 | low);
  }
  return out;
}

bool IsId(std::string_view text) {
  return text.size() == kIdLength && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A name that stays inside the folder: one component, not the mark itself.
bool IsEntryName(std::string_view name) {
  // A zero byte would end the name early where c_str() hands it to a system call, which would then
  // act on another entry than the one listed.
  return !name.empty() && name != "." && name != ".." && name != kFolderMarkName &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// "L <name> <target>" or "C <name> <inode> <size> <seconds> <nanoseconds>",
// names and targets in hex.
std::optional<MarkedEntry> ParseEntry(std::string_view line) {
  if (line.size() < 2 || line[1] != ' ') return std::nullopt;
  const char kind = line[0];
  line.remove_prefix(2);
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  std::optional<std::string> name = FromHex(line.substr(0, blank));
  if (!name || !IsEntryName(*name)) return std::nullopt;
  const std::string_view rest = line.substr(blank + 1);
  MarkedEntry entry;
  entry.name = std::move(*name);
  if (kind == 'L') {
    std::optional<std::string> target = FromHex(rest);
    if (!target || target->empty()) return std::nullopt;
    entry.kind = MarkedEntry::Kind::Link;
    entry.target = std::move(*target);
    return entry;
  }
  if (kind == 'C') {
    std::string_view fields = rest;
    // Each number whole, separated by one blank, nothing after the last.
    auto next = [&fields](auto& value) {
      // For the last field find gives npos and substr takes all that is left; the min below keeps
      // remove_prefix inside the view. "12 34" gives 12 and leaves "34", then gives 34 and leaves
      // nothing.
      const std::string_view field = fields.substr(0, fields.find(' '));
      fields.remove_prefix(std::min(fields.size(), field.size() + 1));
      const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
      // from_chars stops without an error at the first character that does not belong to the
      // number, so "12x" is caught only by comparing end. A number too large for its type sets ec.
      return !field.empty() && ec == std::errc() && end == field.data() + field.size();
    };
    if (!next(entry.inode) || !next(entry.size) || !next(entry.mtime_sec) || !next(entry.mtime_nsec) ||
        !fields.empty()) {
      return std::nullopt;
    }
    entry.kind = MarkedEntry::Kind::Copy;
    return entry;
  }
  return std::nullopt;
}

// write may take only part of the data, so the loop goes on with the rest. On false, part of a
// line may already be in the file; Open allows for such a line at the end.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Whether the entry is still the one the mark lists.
bool StillMade(int dir_fd, const MarkedEntry& entry) {
  struct stat st {};
  if (fstatat(dir_fd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (entry.kind == MarkedEntry::Kind::Copy) {
    // All four values must agree: a copy edited since has another time or size and stays in the
    // folder.
    return S_ISREG(st.st_mode) && st.st_ino == entry.inode && static_cast<uint64_t>(st.st_size) == entry.size &&
           st.st_mtim.tv_sec == entry.mtime_sec && st.st_mtim.tv_nsec == entry.mtime_nsec;
  }
  if (!S_ISLNK(st.st_mode)) return false;
  // One byte longer than the listed target, because readlinkat cuts a long target without notice.
  // For "/a" the buffer has 3 bytes, so a link to "/ab" reads as 3 bytes and differs, where 2
  // bytes would have matched.
  std::string target(entry.target.size() + 1, '\0');
  const ssize_t n = readlinkat(dir_fd, entry.name.c_str(), target.data(), target.size());
  return n >= 0 && std::string_view(target.data(), static_cast<std::size_t>(n)) == entry.target;
}

}  // namespace

std::optional<FolderMark> FolderMark::Create(int dir_fd) {
  FolderMark mark;
  // O_EXCL makes this fail when anything already has the name, so an existing mark is not taken
  // over.
  mark.fd_.reset(openat(dir_fd, std::string(kFolderMarkName).c_str(),
                        O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644));
  if (!mark.fd_) return std::nullopt;
  mark.id_ = NewId();
  if (!mark.Append(std::string(kHeader) + mark.id_ + "\n")) {
    // A mark without its full header would be refused by Open and would make the next Create fail
    // on O_EXCL, so it is taken away again.
    mark.fd_.reset();
    (void)unlinkat(dir_fd, std::string(kFolderMarkName).c_str(), 0);
    return std::nullopt;
  }
  return mark;
}

std::optional<FolderMark> FolderMark::Open(int dir_fd) {
  const std::string name(kFolderMarkName);
  struct stat folder {}, before {}, st {};
  if (fstat(dir_fd, &folder) != 0 || folder.st_uid != geteuid()) return std::nullopt;
  // Looked at before it is opened: opening a device can do things.
  if (fstatat(dir_fd, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)) {
    return std::nullopt;
  }
  FolderMark mark;
  mark.fd_.reset(openat(dir_fd, name.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!mark.fd_ || fstat(mark.fd_.get(), &st) != 0) return std::nullopt;
  // The name may have come to stand for another file since it was looked at; equal inode and
  // device numbers rule that out. A second link would mean the file is also known elsewhere, where
  // appending and emptying would change it too.
  if (!S_ISREG(st.st_mode) || st.st_ino != before.st_ino || st.st_dev != before.st_dev || st.st_nlink != 1 ||
      st.st_uid != geteuid() || static_cast<uint64_t>(st.st_size) > kMaxFolderMarkSize) {
    return std::nullopt;
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = pread(mark.fd_.get(), buffer, sizeof buffer, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    // The limit is checked again for each block, since the file may have grown after fstat.
    if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxFolderMarkSize) return std::nullopt;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::string_view rest = text;
  const std::size_t end = rest.find('\n');
  // Unlike an entry line, a header that is incomplete or malformed refuses the whole mark.
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view header = rest.substr(0, end);
  if (!header.starts_with(kHeader) || !IsId(header.substr(kHeader.size()))) return std::nullopt;
  mark.id_ = std::string(header.substr(kHeader.size()));
  rest.remove_prefix(end + 1);
  // A line cut short (the program ended while writing it) is no entry, and
  // what is listed next starts on a line of its own.
  for (std::size_t next; (next = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(next + 1)) {
    // A line that does not parse is passed over, so whatever it stood for is left alone by
    // RemoveEntries.
    if (std::optional<MarkedEntry> entry = ParseEntry(rest.substr(0, next))) mark.entries_.push_back(*std::move(entry));
  }
  if (!rest.empty() && !mark.Append("\n")) return std::nullopt;
  return mark;
}

// Belongs before the first Record call on an opened mark: entries_ holds only what Open read,
// while the truncation drops every line of the file, those recorded since included.
bool FolderMark::RemoveEntries(int dir_fd) {
  for (const MarkedEntry& entry : entries_) {
    // With flags of 0 unlinkat refuses a directory, even one that took the name after the check.
    if (StillMade(dir_fd, entry)) (void)unlinkat(dir_fd, entry.name.c_str(), 0);
  }
  entries_.clear();
  // Truncating does not move the file offset. O_APPEND puts the new header at offset 0 all the
  // same; without it, zero bytes could fill the gap before the header.
  if (ftruncate(fd_.get(), 0) != 0) return false;
  return Append(std::string(kHeader) + id_ + "\n");
}

// Applies the tests ParseEntry makes, so a line written here can be read back. The name "a.txt"
// with the target "/x" gives "L 612e747874 2f78".
bool FolderMark::RecordLink(std::string_view name, std::string_view target) {
  if (!IsEntryName(name) || target.empty()) return false;
  return Append("L " + Hex(name) + " " + Hex(target) + "\n");
}

// copy must describe the finished file: a later write or a change of its time makes StillMade
// fail, and RemoveEntries would then leave the file in the folder.
bool FolderMark::RecordCopy(std::string_view name, const struct stat& copy) {
  if (!IsEntryName(name)) return false;
  return Append("C " + Hex(name) + " " + std::to_string(copy.st_ino) + " " + std::to_string(copy.st_size) + " " +
                std::to_string(copy.st_mtim.tv_sec) + " " + std::to_string(copy.st_mtim.tv_nsec) + "\n");
}

bool FolderMark::Append(const std::string& line) { return fd_ && WriteAll(fd_.get(), line); }

}  // namespace vyx

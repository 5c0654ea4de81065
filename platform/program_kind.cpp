/*
 * Judges a file by its first bytes, its mode and, for ELF files, the libraries it links.
 * QueryAppType makes the cheap tests first and calls NeededLibraries only for an executable ELF
 * file. NeededLibraries picks the 32-bit or 64-bit layout, and NeededOf walks from the program
 * headers to the dynamic section to the string table. The first name that IsWindowSystemLibrary
 * accepts makes the file a window program. A table that cannot be read gives an empty list, not an
 * error.
 */
#include "platform/program_kind.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <optional>

#include "platform/unique_fd.h"

namespace vyx {
namespace {

// Headers and tables larger than this are not read: no real program has them.
constexpr uint64_t kMaxTableBytes = 16u << 20;

// pread may return fewer bytes than asked, so this loops: true means the buffer is full, while an
// error or the end of the file gives false.
bool ReadAt(int fd, uint64_t offset, void* buffer, std::size_t size) {
  auto* out = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = pread(fd, out, size, static_cast<off_t>(offset));
    if (got <= 0) return false;
    out += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

template <typename Ehdr, typename Phdr, typename Dyn>
std::vector<std::string> NeededOf(int fd) {
  Ehdr header{};
  if (!ReadAt(fd, 0, &header, sizeof header) || header.e_phentsize != sizeof(Phdr)) return {};
  if (uint64_t{header.e_phnum} * sizeof(Phdr) > kMaxTableBytes) return {};
  std::vector<Phdr> segments(header.e_phnum);
  if (!ReadAt(fd, header.e_phoff, segments.data(), segments.size() * sizeof(Phdr))) return {};

  const Phdr* dynamic = nullptr;
  for (const Phdr& p : segments) {
    if (p.p_type == PT_DYNAMIC) dynamic = &p;
  }
  if (!dynamic || dynamic->p_filesz > kMaxTableBytes) return {};
  std::vector<Dyn> entries(dynamic->p_filesz / sizeof(Dyn));
  if (!ReadAt(fd, dynamic->p_offset, entries.data(), entries.size() * sizeof(Dyn))) return {};

  uint64_t strtab = 0, strsz = 0;
  for (const Dyn& d : entries) {
    if (d.d_tag == DT_STRTAB) strtab = d.d_un.d_ptr;
    if (d.d_tag == DT_STRSZ) strsz = d.d_un.d_val;
  }
  // The string table is named by its address in memory; the loaded
  // segment that holds it says where it lies in the file.
  std::optional<uint64_t> strtab_offset;
  for (const Phdr& p : segments) {
    // Only the bytes a segment takes from the file count, hence p_filesz. Address 0x1500 in a
    // segment with p_vaddr 0x1000 and p_offset 0x200 lies at file offset 0x700.
    if (p.p_type == PT_LOAD && strtab >= p.p_vaddr && strtab < p.p_vaddr + p.p_filesz) {
      strtab_offset = strtab - p.p_vaddr + p.p_offset;
    }
  }
  if (!strtab_offset || strsz == 0 || strsz > kMaxTableBytes) return {};
  std::string strings(strsz, '\0');
  if (!ReadAt(fd, *strtab_offset, strings.data(), strings.size())) return {};

  std::vector<std::string> needed;
  for (const Dyn& d : entries) {
    if (d.d_tag == DT_NULL) break;
    if (d.d_tag != DT_NEEDED || d.d_un.d_val >= strings.size()) continue;
    // The offset is below strings.size(), and std::string keeps a null after its last byte, so a
    // name without its own terminator still ends there.
    needed.emplace_back(strings.c_str() + d.d_un.d_val);
  }
  return needed;
}

}  // namespace

std::vector<std::string> NeededLibraries(const std::string& host_path) {
  // O_NONBLOCK keeps the open of a fifo from waiting for a writer.
  UniqueFd fd(open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return {};
  std::array<unsigned char, EI_NIDENT> ident{};
  if (!ReadAt(fd.get(), 0, ident.data(), ident.size()) || std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0) return {};
  // Only this machine's byte order: programs of another one cannot run here anyway.
  const bool native_little = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  if ((ident[EI_DATA] == ELFDATA2LSB) != native_little) return {};
  if (ident[EI_CLASS] == ELFCLASS64) return NeededOf<Elf64_Ehdr, Elf64_Phdr, Elf64_Dyn>(fd.get());
  if (ident[EI_CLASS] == ELFCLASS32) return NeededOf<Elf32_Ehdr, Elf32_Phdr, Elf32_Dyn>(fd.get());
  return {};
}

bool IsWindowSystemLibrary(std::string_view library) {
  static constexpr std::string_view kPrefixes[] = {
      "libX11.",    "libxcb.",        "libwayland-client.", "libQt5Gui.", "libQt6Gui.", "libQtGui.",
      "libgtk-",    "libgdk-",        "libgtk4.",          "libSDL2",    "libSDL-",    "libglfw.",
      "libfltk.",   "libwx_gtk",      "libXt.",            "libXm.",     "libtk8",     "libEGL."};
  // A final dot ends the exact name: "libX11." leaves out "libX11-xcb.so.1". A prefix without one,
  // such as "libSDL2", also takes in "libSDL2_image".
  for (std::string_view prefix : kPrefixes) {
    if (library.starts_with(prefix)) return true;
  }
  return false;
}

uint32_t QueryAppType(const std::string& host_path) {
  struct stat st{};
  if (stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  UniqueFd fd(open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return 0;
  std::array<char, 4> head{};
  const ssize_t got = pread(fd.get(), head.data(), head.size(), 0);
  // Tested before the execute bits, so a Windows program needs none.
  if (got >= 2 && head[0] == 'M' && head[1] == 'Z') return kAppWindows;
  const bool executable = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  if (!executable) return 0;
  if (got >= 2 && head[0] == '#' && head[1] == '!') return kAppWindowCompat;
  if (got < 4 || std::memcmp(head.data(), ELFMAG, SELFMAG) != 0) return 0;
  // An empty list, as from a static program, falls through to the text kind.
  for (const std::string& library : NeededLibraries(host_path)) {
    if (IsWindowSystemLibrary(library)) return kAppWindowApi;
  }
  return kAppWindowCompat;
}

}  // namespace vyx

/*
 * Runs a modal open dialog for a file or a directory on behalf of callers that use DOS paths:
 * drive and pattern become a host start directory, and the choice is converted back and, for a
 * file, split into directory and name. The return value and choice.lReturn answer different
 * questions. A return of 0 means an error was reported; 1 means the dialog ran to its end, with
 * lReturn 1 for a choice and 2 for a cancel.
 */
#include "uikit/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/current_dir.h"
#include "platform/dos_path.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "settings/common_routines.h"
#include "uikit/display_text.h"
#include "uikit/owner_hiding.h"

namespace vyx {
namespace {

constexpr std::size_t kMaxPath = 259;  // the longest path a field of the program takes

// The directory the dialog starts in: the drive's current directory.
QString StartDirectory(const std::string& drive, bool& valid) {
  // valid separates two failures: it is false for a malformed drive or one without a current
  // directory, and true with an empty result when that directory has no host path. FileOpen picks
  // its message by it.
  valid = false;
  if (drive.size() != 2 || drive[1] != ':') return {};
  const std::optional<std::string> dos = CurrentDirectory(drive[0]);
  if (!dos) return {};
  valid = true;
  const std::optional<std::string> host = DosToHost(*dos);
  return host ? QString::fromStdString(*host) : QString();
}

// A pattern that names its directory ("C:\ed\*.*", "C:\CONFIG.SYS"): that
// directory, as a host path, when it exists; empty otherwise.
QString PatternDirectory(std::string_view pattern) {
  const DosPathParts parts = SplitDosPath(pattern);
  if (parts.drive == 0) return {};
  // A pattern without a directory part is looked up in the drive's root.
  const std::string dos = std::string{parts.drive, ':'} + std::string(parts.directory.empty() ? "\\" : parts.directory);
  const std::optional<std::string> host = DosToHost(dos);
  if (!host) return {};
  const QString dir = FieldText(*host);
  return QFileInfo(dir).isDir() ? dir : QString();
}

}  // namespace

int FileOpen(QWidget& owner, FileOpenMode mode, FileChoice& choice, std::string_view title, std::string_view ok_text,
             std::string_view drive, std::string_view pattern) {
  HiddenOwner hidden(owner);
  // Cleared first, so no error return leaves an earlier choice behind.
  choice = FileChoice{};
  std::string start_drive = drive.empty() ? std::string{BootDrive(), ':'} : std::string(drive);
  if (start_drive.size() == 2) start_drive[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(start_drive[0])));

  const std::string dir_title = LoadResString(kStrDirDialogTitle);
  const std::string file_title = LoadResString(kStrFileDialogTitle);
  const std::string dir_ok = LoadResString(kStrDirDialogOk);
  const std::string file_ok = LoadResString(kStrFileDialogOk);
  // All four texts are required, even when the caller gives its own title and button text.
  if (dir_title.empty() || file_title.empty() || dir_ok.empty() || file_ok.empty()) {
    ErrorBox("Can't load message in function FileOpen.");
    return 0;
  }

  bool drive_valid = false;
  QString start = StartDirectory(start_drive, drive_valid);
  if (!drive_valid) {
    ErrorBoxFormat("Drive %s is not valid.", start_drive.c_str());
    return 0;
  }
  if (start.isEmpty() || !QFileInfo(start).isDir()) {
    ErrorBoxFormat("Drive %s is not ready.", start_drive.c_str());
    return 0;
  }

  // A pattern with a drive and directory starts there (when it exists),
  // with its name part.
  if (SplitDosPath(pattern).drive != 0) {
    if (const QString named = PatternDirectory(pattern); !named.isEmpty()) start = named;
    // The pattern shrinks to its name even if its directory doesn't exist: when D:\none is
    // missing, D:\none\*.TXT still becomes *.TXT, applied in the start directory found from drive.
    pattern = SplitDosPath(pattern).name;
  }

  const bool directories = mode == FileOpenMode::Directory;
  QFileDialog dialog(&owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setWindowTitle(DisplayText(!title.empty() ? std::string(title) : directories ? dir_title : file_title));
  dialog.setLabelText(QFileDialog::Accept, DisplayText(!ok_text.empty() ? std::string(ok_text) : directories ? dir_ok : file_ok));
  dialog.setDirectory(start);
  if (directories) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
  } else {
    // AnyFile also accepts a name that doesn't exist yet. A pattern with wildcards filters the
    // list, while a plain name is filled in as the selection.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString initial = FieldText(pattern);
    if (initial.contains(QLatin1Char('*')) || initial.contains(QLatin1Char('?'))) {
      // "*.*" is every file, as on the desktop the program comes from.
      dialog.setNameFilter(initial == QLatin1String("*.*") ? QStringLiteral("*") : initial);
    } else if (!initial.isEmpty()) {
      dialog.selectFile(initial);
    }
  }

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    choice.lReturn = 2;
    return 1;
  }
  const QString chosen = QDir::cleanPath(dialog.selectedFiles().front());
  const std::string chosen_host = FieldBytes(chosen);
  const std::optional<std::string> dos = HostToDos(chosen_host);
  if (!dos) {
    // Only what lies on a drive of the drive map can be used; nothing is taken.
    ErrorBoxFormat("The path %s is not valid: it lies on no drive of VYX V7.5c.", chosen_host.c_str());
    return 0;
  }
  // The limit applies to the DOS form, with 259 bytes still accepted and 260 refused.
  if (dos->size() > kMaxPath) {
    ErrorBox("The path is too long.");
    return 0;
  }
  if (directories) {
    choice.directory = *dos;
  } else {
    const DosPathParts parts = SplitDosPath(*dos);
    choice.directory = std::string{parts.drive, ':'} + std::string(parts.directory);
    choice.name = std::string(parts.name);
  }
  // Set only after the conversion and the length check, so 1 means the directory, and for a file
  // the name, has been filled in.
  choice.lReturn = 1;
  return 1;
}

}  // namespace vyx

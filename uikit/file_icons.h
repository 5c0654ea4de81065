// File icons from the desktop's icon theme by MIME type: the output list's
// file lines and the details view show them. The type comes from the file's
// host path by its name (a directory by a look at the disk when the name
// tells nothing); files are never read for it. Icons and pixmaps are kept,
// so that painting a line costs a look-up and no allocation once its file
// has been seen. GUI thread only.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vyx {

class FileIcons {
 public:
  // The icons of the whole program.
  static FileIcons& Shared();

  // The icon of the file at host_path: its MIME type's theme icon, else the
  // type's generic icon, else the style's file (or folder) icon. Never null.
  QIcon Icon(std::string_view host_path);

  // The same as a square pixmap of side pixels, kept for the next call.
  const QPixmap& Pixmap(std::string_view host_path, int side);

  // The MIME type name of host_path as the icon was chosen for it.
  QString MimeName(std::string_view host_path);

  // Forgets every kept path (icons by type stay).
  void Clear();

  // Most paths kept before the whole store is dropped and refilled.
  static constexpr std::size_t kMaxPaths = 20'000;

 private:
  FileIcons();
  struct TypeEntry {
    QString mime;
    QIcon icon;
    QPixmap pixmap;  // at pixmap_side_, made on first use
  };
  TypeEntry& EntryFor(std::string_view host_path);
  TypeEntry& TypeFor(const QString& mime_name, const QString& icon_name, const QString& generic_name,
                     bool directory);

  std::map<std::string, TypeEntry*, std::less<>> paths_;  // into by_type_, whose entries never move
  std::map<QString, TypeEntry> by_type_;
  int pixmap_side_ = 0;
};

}  // namespace vyx

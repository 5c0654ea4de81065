/*
 * Finds the icon for a host path through two maps: one from path to type entry, one from MIME name
 * to the entry that owns the icon and its pixmap. A path seen before stops at the first map; a new
 * one goes through the MIME database and then joins or creates its type's entry. Pixmaps are kept
 * at one side length at a time, shared by all callers.
 */
#include "uikit/file_icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

namespace vyx {
namespace {

// Without a desktop session Qt looks only in "hicolor", which holds few
// MIME icons; a full theme installed on the machine then stands in.
void ChooseFallbackTheme() {
  const QString current = QIcon::themeName();
  if (!current.isEmpty() && current != QLatin1String("hicolor")) return;
  for (const char* theme : {"Adwaita", "breeze", "oxygen", "Tango", "gnome"}) {
    for (const QString& base : QIcon::themeSearchPaths()) {
      // The list order is the preference: a theme is looked for in all search paths before the
      // next name is tried.
      if (QFileInfo::exists(base + QLatin1Char('/') + QLatin1String(theme) + QStringLiteral("/index.theme"))) {
        QIcon::setFallbackThemeName(QLatin1String(theme));
        return;
      }
    }
  }
}

}  // namespace

FileIcons& FileIcons::Shared() {
  static FileIcons icons;
  return icons;
}

FileIcons::FileIcons() { ChooseFallbackTheme(); }

// paths_ holds plain pointers into by_type_, so it can be emptied alone, but by_type_ must not be
// emptied without it.
void FileIcons::Clear() { paths_.clear(); }

FileIcons::TypeEntry& FileIcons::TypeFor(const QString& mime_name, const QString& icon_name,
                                          const QString& generic_name, bool directory) {
  const auto kept = by_type_.find(mime_name);
  if (kept != by_type_.end()) return kept->second;
  QIcon icon = QIcon::fromTheme(icon_name);
  if (icon.isNull()) icon = QIcon::fromTheme(generic_name);
  if (icon.isNull() && directory) icon = QIcon::fromTheme(QStringLiteral("folder"));
  if (icon.isNull()) {
    icon = QApplication::style()->standardIcon(directory ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
  }
  return by_type_.emplace(mime_name, TypeEntry{mime_name, icon, QPixmap()}).first->second;
}

FileIcons::TypeEntry& FileIcons::EntryFor(std::string_view host_path) {
  const auto found = paths_.find(host_path);
  if (found != paths_.end()) return *found->second;
  if (paths_.size() >= kMaxPaths) paths_.clear();

  static const QMimeDatabase database;
  const QString path = QFile::decodeName(QByteArray(host_path.data(), static_cast<qsizetype>(host_path.size())));
  QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  bool directory = false;
  // Only a name without a known pattern costs a look at the disk, so a directory called "old.txt"
  // keeps the text type.
  if (type.isDefault() && QFileInfo(path).isDir()) {
    type = database.mimeTypeForName(QStringLiteral("inode/directory"));
    directory = true;
  }
  TypeEntry& entry = TypeFor(type.name(), type.iconName(), type.genericIconName(), directory);
  paths_.emplace(std::string(host_path), &entry);
  return entry;
}

QIcon FileIcons::Icon(std::string_view host_path) { return EntryFor(host_path).icon; }

QString FileIcons::MimeName(std::string_view host_path) { return EntryFor(host_path).mime; }

const QPixmap& FileIcons::Pixmap(std::string_view host_path, int side) {
  // A new side drops every type's pixmap, so callers that alternate between two sizes render again
  // each time, and a reference returned earlier changes its content.
  if (side != pixmap_side_) {
    for (auto& [name, type] : by_type_) type.pixmap = QPixmap();
    pixmap_side_ = side;
  }
  TypeEntry& entry = EntryFor(host_path);
  if (entry.pixmap.isNull() && side > 0) {
    entry.pixmap = entry.icon.pixmap(QSize(side, side));
    // A theme may hold only smaller images: a 16-pixel icon asked for at 24 comes back 16 by 16
    // and is stretched.
    if (entry.pixmap.size() != QSize(side, side)) {
      entry.pixmap = entry.pixmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
  }
  return entry.pixmap;
}

}  // namespace vyx

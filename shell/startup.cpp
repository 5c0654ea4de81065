#include "shell/startup.h"

#include <QApplication>
#include <QTimer>

#include <memory>

#include "platform/desktop_port.h"
#include "platform/drives.h"
#include "platform/sysinfo.h"
#include "resources/resource_library.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/profile_access.h"
#include "settings/profile_file.h"
#include "settings/profile_keys.h"
#include "settings/profile_location.h"
#include "shell/instance_wakeup.h"
#include "shell/main_window.h"
#include "shell/qt_desktop.h"
#include "shell/single_instance.h"

namespace vyx {
namespace {

NationalValues NationalFromProfile(const Profile& profile) {
  auto read = [&](std::string_view key) { return ReadSectionText(profile, "PM_National", key); };
  return {read("iDate"), read("sDate"), read("iTime"), read("sTime"), read("sThousand")};
}

// Installs a port for the run and puts the previous one back at the end.
class DesktopScope {
 public:
  explicit DesktopScope(DesktopPort* port) { SetDesktop(port); }
  ~DesktopScope() { SetDesktop(nullptr); }
  DesktopScope(const DesktopScope&) = delete;
  DesktopScope& operator=(const DesktopScope&) = delete;
};

}  // namespace

int RunVyx(QApplication& app, const StartupOptions& options) {
  Profile profile(ProfilePath(CurrentProfileEnvironment()));

  std::unique_ptr<QtDesktop> own_desktop;
  DesktopPort* desktop = options.desktop;
  if (!desktop) {
    own_desktop = std::make_unique<QtDesktop>();
    desktop = own_desktop.get();
  }
  const DesktopScope desktop_scope(desktop);

  if (auto loaded = LoadResourceLibrary(); !loaded) {
    desktop->Ask(loaded.error().title, loaded.error().message, Buttons::Ok);
    return 0;
  }

  SingleInstanceLock instance;
  const std::string lock_path = options.lock_path.empty() ? DefaultInstanceLockPath() : options.lock_path;
  if (instance.Acquire(lock_path) == SingleInstanceLock::Result::HeldElsewhere) {
    // The running copy comes to the front; the notice carries the program's title.
    InstanceWakeup::AskToRaise(lock_path);
    desktop->Ask(LoadResString(622), LoadResString(615), Buttons::Ok);
    FreeResourceLibrary();
    return 0;
  }

  if (const std::optional<std::string> error = ConfigureDrives(ReadString(profile, profile_keys::kDriveMap))) {
    ErrorBox(*error);  // only the good entries are mapped: never a wider default
  }
  // Said once; the run keeps its settings in memory and never writes the file.
  if (const std::string notice = UnreadableProfileNotice(profile); !notice.empty()) ErrorBox(notice);
  LoadNationalSettings(NationalFromProfile(profile));
  (void)RaiseFileHandleLimit();

  if (own_desktop) own_desktop->SetTitle(QString::fromStdString(LoadResString(612)));
  {
    auto window = std::make_unique<MainWindow>(profile);
    if (own_desktop) {
      own_desktop->SetOwner(window.get());
      own_desktop->SetTitle(QString::fromStdString(LoadResString(622)));
    }
    window->RestorePlace();
    window->show();
    InstanceWakeup wakeup;
    MainWindow* raised = window.get();
    // Once the exit checks have passed, the program ends even while other
    // windows of it are open (a dialog, a tool window, one the window
    // manager hid), and a second start never brings the window back.
    QObject::connect(raised, &MainWindow::exited, &app, [&app] { app.exit(0); }, Qt::QueuedConnection);
    wakeup.Listen(lock_path, [raised] {
      if (raised->exitDone()) return;
      if (raised->isMinimized()) raised->showNormal();
      raised->show();
      raised->raise();
      raised->activateWindow();
    });
    if (options.started) {
      MainWindow* shown = window.get();
      QTimer::singleShot(0, shown, [shown, &options] { options.started(*shown); });
    }
    app.exec();
    // Workers still waiting for an answer get the one that changes nothing;
    // the window then stops and waits for the search thread.
    if (own_desktop) own_desktop->Shutdown();
  }
  instance.Release();
  FreeResourceLibrary();
  return 0;
}

}  // namespace vyx

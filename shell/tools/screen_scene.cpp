// vyx_screen_scene DIR: runs the program (with the profile and drive map of
// the environment), opens the details view beside the main window, presses
// Search, selects the first file line found, and saves the whole screen as
// DIR/search.png (the details view in its details table); then shows the
// details view's icons and saves DIR/details.png, the Search button's
// bubble help as DIR/balloon.png, and the text strings dialog over the
// window (the focus on a check box) as DIR/strings.png, the working options
// dialog as DIR/options.png and the File menu open as DIR/menu.png. Used by
// scripts/screenshot.sh under Xvfb with a window manager, so that the
// pictures show the program as a user sees it.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "uikit/bubble_help.h"
#include "uikit/dialog_items.h"
#include "presentation/ui/details_view.h"
#include "results/output_list.h"
#include "shell/control_ids.h"
#include "shell/main_context.h"
#include "shell/main_window.h"
#include "shell/output_list_view.h"
#include "shell/startup.h"
#include "text/ui/text_strings_dialog.h"

namespace {

// Calls done once ready holds (checked every 100 ms), or after timeout_ms.
void When(std::function<bool()> ready, std::function<void()> done, int timeout_ms = 30000) {
  if (ready() || timeout_ms <= 0) {
    done();
    return;
  }
  QTimer::singleShot(100, [ready, done, timeout_ms] { When(ready, done, timeout_ms - 100); });
}

bool Grab(const QString& file) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->grabWindow(0).save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VYX"));
  if (argc < 2) {
    std::fputs("usage: vyx_screen_scene DIR\n", stderr);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  int rc = 1;
  vyx::StartupOptions options;
  options.started = [&](vyx::MainWindow& w) {
    QTimer::singleShot(1500, &w, [&] {
      w.Command(1056);  // the details view, to the right of the main window
      if (vyx::DetailsView* details = w.detailsView()) {
        const QRect area = w.AvailableArea();
        const QRect main = w.frameGeometry();
        const int left = main.right() + 8;
        details->resize(std::max(200, area.right() - left - 8), main.height() / 2);
        details->move(left, main.top());
        details->SetView(vyx::DetailsView::kDetailsView);
      }
      w.activateWindow();
      w.controls().hwndSearchPushButton->click();
      When([&] { return w.session().state.iSearchState == 0 && w.controls().hwndSearchPushButton->isEnabled(); },
           [&] {
             vyx::OutputListView& list = *w.controls().hwndOutputLbox;
             list.RefreshNow();
             if (vyx::DetailsView* details = w.detailsView()) details->TakeFound();
             const auto row = w.session().output.FindLine([](std::string_view l) { return l.starts_with("C:"); });
             if (row) list.SelectRow(*row);
             QTimer::singleShot(1000, &w, [&] {
               rc = Grab(dir + QStringLiteral("/search.png")) ? 0 : 1;
               if (vyx::DetailsView* details = w.detailsView()) details->SetView(vyx::DetailsView::kIconView);
               QTimer::singleShot(1500, &w, [&] {
                 if (!Grab(dir + QStringLiteral("/details.png"))) rc = 1;
                 // The Search button's bubble help, as resting the pointer on it shows it.
                 QPushButton& search = *w.controls().hwndSearchPushButton;
                 vyx::BubbleHelp::Instance().Show(search, search.mapToGlobal(search.rect().center()));
                 QTimer::singleShot(500, &w, [&] {
                   if (!Grab(dir + QStringLiteral("/balloon.png"))) rc = 1;
                   vyx::BubbleHelp::Instance().Hide();
                   // The text strings dialog over the window, a text in
                   // string 2 and the keyboard focus on its "Case
                   // sensitive?" box.
                   QTimer::singleShot(1500, &w, [&] {
                     auto* strings = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                     if (!strings) {
                       rc = 1;
                       return;
                     }
                     // A text in string 2 enables its options, as typing it does.
                     if (auto* field = vyx::DialogItem<QLineEdit>(*strings, vyx::TextStringsDialog::kStringField)) {
                       field->setText(QStringLiteral("world"));
                     }
                     if (QWidget* box = vyx::DialogItem<QWidget>(*strings, vyx::TextStringsDialog::kCaseBox)) {
                       box->setFocus(Qt::TabFocusReason);
                     }
                     QTimer::singleShot(500, &w, [&, strings] {
                       if (!Grab(dir + QStringLiteral("/strings.png"))) rc = 1;
                       strings->reject();
                     });
                   });
                   w.Command(516);
                   // The working options dialog: what "Regular expr.?" means.
                   QTimer::singleShot(1500, &w, [&] {
                     auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                     if (!options) {
                       rc = 1;
                       return;
                     }
                     QTimer::singleShot(300, &w, [&, options] {
                       if (!Grab(dir + QStringLiteral("/options.png"))) rc = 1;
                       options->reject();
                     });
                   });
                   w.Command(vyx::ids::kMenuWorkingOptions);
                   // The File menu open, with "Undo last replacement...".
                   QAction* file_title = w.menuBar()->actions().value(0);
                   QMenu* file = file_title ? file_title->menu() : nullptr;
                   if (file) {
                     QTimer::singleShot(800, &w, [&, file] {
                       if (!Grab(dir + QStringLiteral("/menu.png"))) rc = 1;
                       file->close();
                     });
                     file->exec(w.menuBar()->mapToGlobal(w.menuBar()->actionGeometry(file_title).bottomLeft()));
                   } else {
                     rc = 1;
                   }
                   QApplication::exit(0);
                 });
               });
             });
           });
    });
  };
  vyx::RunVyx(app, options);
  if (rc != 0) std::fputs("vyx_screen_scene: cannot save the pictures\n", stderr);
  return rc;
}

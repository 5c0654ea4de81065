// The main window's commands for the other views of the results: the
// details view (kept in step with the output list both ways), the results
// file and the clipboard viewer.
#include "commands/editor_launch.h"
#include "commands/ui/command_context_of.h"
#include "platform/paths.h"
#include "presentation/clipboard_state.h"
#include "presentation/ui/clipboard_viewer.h"
#include "presentation/ui/details_view.h"
#include "presentation/ui/result_file_dialog.h"
#include "shell/main_context.h"
#include "shell/main_window.h"
#include "shell/output_list_view.h"

namespace vyx {

void MainWindow::DetailsCommand() {
  if (RefuseWhileReversed()) return;
  if (!details_) {
    OutputListView* list = controls().hwndOutputLbox;
    DetailsLinks links;
    links.select_list_row = [this, list](std::size_t row) {
      details_synced_row_ = row;  // the list's selection does not come back
      list->SelectRow(row);
    };
    links.open_list_row = [list](std::size_t row) { emit list->lineEntered(row); };
    links.help = [this](int panel) { ShowHelp(panel); };
    details_ = std::make_unique<DetailsView>(*context_, context_->details_feed, std::move(links));
    context_->details_view = details_.get();
  }
  details_->Open();
}

void MainWindow::ConnectDetailsSync() {
  OutputListView* list = controls().hwndOutputLbox;
  connect(list, &OutputListView::lineSelected, this, [this](std::optional<std::size_t> row) {
    if (!row) {
      details_synced_row_.reset();
      return;
    }
    if (!details_ || !details_->isVisible() || row == details_synced_row_) return;
    details_synced_row_ = row;
    details_->SelectFromList(*row);
  });
  connect(list, &OutputListView::lineEntered, this, [this](std::size_t row) {
    if (!details_ || !details_->isVisible() || row == details_synced_row_) return;
    details_synced_row_ = row;
    details_->SelectFromList(row);
  });
}

void MainWindow::ClipboardCommand() {
  if (!clipboard_) {
    clipboard_ = std::make_unique<ClipboardViewer>(*context_, SharedClipboardState(),
                                                   [this](int panel) { ShowHelp(panel); });
  }
  clipboard_->Open();
}

void MainWindow::SaveListCommand() {
  // Edit opens the results file in the editor, as the command maker's file is.
  const auto edit = [this](const std::string& name) {
    CommandContext c = CommandContextOf(*context_);
    EditBatchFile(c, name, DosToHost(name).value_or(std::string()));
  };
  ResultFileDialog dialog(*context_, *this, edit, [this](int panel) { ShowHelp(panel); });
  dialog.exec();
}

}  // namespace vyx

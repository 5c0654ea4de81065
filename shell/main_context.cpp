/*
 * Gives the dialogs access to the main window by forwarding their calls to the client area, the
 * menu and the free functions that change control state. The context holds references to client,
 * controls and menu, which must outlive it.
 */
#include "shell/main_context.h"

#include <QCheckBox>

#include "commands/open_entry.h"
#include "commands/ui/command_context_of.h"
#include "commands/ui/gui_command_ui.h"
#include "shell/control_enabling.h"
#include "shell/main_window.h"
#include "shell/request_modes.h"
#include "text/ui/string_fields.h"

namespace vyx {

MainContext::MainContext(SearchSession& session_, Profile& profile_, ToolActivity& tools_, MainClient& client_,
                         MainMenu& menu_)
    : DialogContext(session_, profile_, tools_), client(client_), c(client_.controls()), menu(menu_) {
  // The callback holds this context's address, so the context must stay where it was made. A fresh
  // command context is built for each opened entry.
  launchers = std::make_unique<GuiCommandUi>(*this, [this](std::size_t index) {
    CommandContext context = CommandContextOf(*this);
    OpenEntry(context, index, OpenHow::Enter);
  });
}

// Defined here, where GuiCommandUi is a complete type, as the unique_ptr needs for deleting it.
MainContext::~MainContext() = default;

CommandUi& MainContext::Launchers() { return *launchers; }

void MainContext::ShowHelp(int panel) {
  if (auto* window = qobject_cast<vyx::MainWindow*>(client.window())) window->ShowHelp(panel);
}

QWidget& MainContext::MainWindow() { return *client.window(); }

StringFields MainContext::String1Fields() const {
  return {c.hwndSearchCritEfield, c.hwndRplTxtEfield, c.hwndPatCaseCheckBox, c.hwndWordCheckBox,
          c.hwndAllCheckBox,      c.hwndNotCheckBox,  c.hwndHexCheckBox,     c.hwndSpezCharCheckBox};
}

// The vyx:: prefix selects the free function; without it the name would find this member instead.
void MainContext::EnableStringOptions(std::size_t index, bool enabled) { vyx::EnableStringOptions(*this, index, enabled); }

void MainContext::LockTextStrings(bool on) { vyx::LockTextStrings(*this, on); }

void MainContext::UpdateMenuChecks() { vyx::UpdateMenuChecks(*this); }

void MainContext::ApplyConfigCheckMode(bool on) {
  tools.config_check_mode = on ? 1 : 0;
  vyx::LockTextStrings(*this, on);
  c.hwndEnvCheckBox->setChecked(on);
  SetEnvironmentMode(*this);
  // Comes after SetEnvironmentMode, so that leaving the mode ends with the box usable whatever
  // that call did to it.
  if (!on) c.hwndEnvCheckBox->setEnabled(true);
  vyx::UpdateMenuChecks(*this);
}

}  // namespace vyx

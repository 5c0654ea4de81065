#include "shell/main_context.h"

#include <QCheckBox>

#include "shell/control_enabling.h"
#include "shell/request_modes.h"
#include "text/ui/string_fields.h"

namespace vyx {

QWidget& MainContext::MainWindow() { return *client.window(); }

StringFields MainContext::String1Fields() const {
  return {c.hwndSearchCritEfield, c.hwndRplTxtEfield, c.hwndPatCaseCheckBox, c.hwndWordCheckBox,
          c.hwndAllCheckBox,      c.hwndNotCheckBox,  c.hwndHexCheckBox,     c.hwndSpezCharCheckBox};
}

void MainContext::EnableStringOptions(std::size_t index, bool enabled) { vyx::EnableStringOptions(*this, index, enabled); }

void MainContext::LockTextStrings(bool on) { vyx::LockTextStrings(*this, on); }

void MainContext::UpdateMenuChecks() { vyx::UpdateMenuChecks(*this); }

void MainContext::ApplyConfigCheckMode(bool on) {
  tools.config_check_mode = on ? 1 : 0;
  vyx::LockTextStrings(*this, on);
  c.hwndEnvCheckBox->setChecked(on);
  SetEnvironmentMode(*this);
  if (!on) c.hwndEnvCheckBox->setEnabled(true);
  vyx::UpdateMenuChecks(*this);
}

}  // namespace vyx

// Creates the controls of the main window's client area, each with its id,
// text, font and place in layout units.
#pragma once

class QObject;

namespace vyx {

class MainClient;
class OutputList;

// Fills client.controls() with new child controls of client and places them.
// The output list shows list. Each control's "vyxId" property holds its id.
void CreateControls(MainClient& client, OutputList& list);

// The id a control was created with (its "vyxId" property); 0 for none.
int ControlId(const QObject* control);

}  // namespace vyx

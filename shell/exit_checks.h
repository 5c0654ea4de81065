// Whether the program may end now, and if so, saving and stopping what must
// be before it does.
#pragma once

namespace vyx {

class MainWindow;

// 1 when the program may end: no print thread is spooling and the results
// folder is not being filled (else a message and 0). On 1 it has also set
// every stop request, saved the request and the window's place, stopped
// timer 4, closed help, and run the reboot command when owner.iReboot is 1.
int ExitChecks(MainWindow& owner);

}  // namespace vyx

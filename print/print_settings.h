// The print settings record and the choice of a printer queue: the queues
// and printer devices the spooler lists, the translation between a queue's
// name and its description (the text the user sees), and, for a chosen
// queue, the printer device behind it and what is needed to open it.
//
// Everything here runs in the thread that owns the settings (the GUI
// thread in the program). Failures are shown with ErrorBox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/print_backend.h"
#include "settings/profile_records.h"

namespace vyx {

// What opens the chosen printer: its logical address, the driver name
// without its device part, and the queue's driver data.
struct DeviceOpenData {
  std::string logical_address;
  std::string driver_name;
  std::string driver_data;
  friend bool operator==(const DeviceOpenData&, const DeviceOpenData&) = default;
};

// The spooler's lists and the open data being built for a chosen queue.
struct QueueEnumeration {
  std::string driver_cut;   // driver name cut at "."
  std::string queue_name1;  // the chosen queue's name (twice, as recorded)
  std::string queue_name2;
  std::vector<PrintQueueInfo> queues;
  std::vector<PrintDeviceInfo> devices;
  DeviceOpenData open_data;
};

// Text fields hold at most 259 bytes where they come from a dialog field.
struct PrintSettings {
  std::string driver_name;                // the chosen queue's driver name ("driver.device")
  std::string queue_name;                 // queue chosen in the list, or the key of a look-up
  std::string queue_description;          // its description
  std::string default_queue_name;         // the system's default queue
  std::string default_queue_description;  // its description
  std::string print_queue;                // the queue the print engine prints to
  std::string document_name;              // file or document to print
  std::string document_host_path;         // the file's exact host path, when the output list keeps it
  std::string face_name;                  // typeface when no font attributes are used
  std::string page_title;                 // title line of every page
  int32_t point_size = 0;      // whole points with a face name, 16.16 fixed point with font attributes
  int32_t font_selection = 0;  // selection flags for the face name
  int32_t left_margin = 0;     // in characters
  int32_t tab_width = 0;       // in characters
  DeviceOpenData open_data;    // of the chosen printer
  int32_t use_face_name = 0;   // 1: face name and point size; 0: the font attributes
  int32_t font_dialog_open = 0;
  FontAttrs font_attributes;   // the printer font chosen in the font dialog
  QueueEnumeration enumeration;
  std::vector<PrintQueueInfo> saved_queues;  // the lists as they were when the print dialog opened
  std::vector<PrintDeviceInfo> saved_devices;
  // Host path of the file a queue that prints into a file writes.
  std::string output_file;
};

// Fills both lists from the spooler. 1 on success; 0 after "No printer
// queue installed!" or "No printer driver installed!".
int EnumQueuesAndDevices(PrintBackend& backend, QueueEnumeration& enumeration);

// Empties both lists.
void FreeQueuesAndDevices(QueueEnumeration& enumeration);

// Empties the queue name and puts the system's default queue, cut at its
// first ";", into the default queue name.
void LoadDefaultQueue(PrintBackend& backend, PrintSettings& settings);

// Name <-> description of a queue in the enumeration's list, compared
// exactly; returns the field written.
//   direction 1 (name to description): which 1: default queue name ->
//     default queue description; otherwise queue name -> queue description.
//   direction 2 (description to name): which 1: default queue description
//     -> default queue description (replaced by the name); otherwise queue
//     description -> queue name.
// When no queue matches, the field written gets the key itself, so that a
// later SelectQueue names it in its message.
inline constexpr int kNameToDescription = 1;
inline constexpr int kDescriptionToName = 2;
std::string& MapQueue(PrintSettings& settings, int direction, int which);

// Chooses a queue and its printer device: which 1 = the system's default
// queue, otherwise the queue name. Records the driver name, the print
// queue and the device open data. 1 on success, 0 after a reported
// failure (the print queue is left as it was).
int SelectQueue(PrintBackend& backend, PrintSettings& settings, int which);

}  // namespace vyx

/*
 * Turns a queue name, or the system's default queue, into the data that opens its printer.
 * SelectQueue drives the work: it refills the lists in settings.enumeration from the backend,
 * finds the queue by exact name and then its device by printer name, and records the driver, print
 * queue and open data only once both are found. MapQueue asks the backend for nothing and searches
 * the lists as they stand, so they must be filled before it is called.
 */
#include "print/print_settings.h"

#include <algorithm>

#include "settings/common_routines.h"

namespace vyx {
namespace {

// Without the stop character find gives npos and the whole text is kept: cut at ',', "A,B" becomes
// "A" and "A" stays "A".
std::string CutAt(std::string_view text, char stop) { return std::string(text.substr(0, text.find(stop))); }

// The pointer leads into e.queues, so it must not be used once that list is emptied or filled
// again.
const PrintQueueInfo* FindQueueByName(const QueueEnumeration& e, std::string_view name) {
  const auto it = std::ranges::find_if(e.queues, [&](const PrintQueueInfo& q) { return q.name == name; });
  return it == e.queues.end() ? nullptr : &*it;
}

}  // namespace

// When only the devices are missing, the queue list stays filled although the result is 0.
int EnumQueuesAndDevices(PrintBackend& backend, QueueEnumeration& enumeration) {
  enumeration.queues = backend.Queues();
  if (enumeration.queues.empty()) {
    ErrorBox("No printer queue installed!");
    return 0;
  }
  enumeration.devices = backend.Devices();
  if (enumeration.devices.empty()) {
    ErrorBox("No printer driver installed!");
    return 0;
  }
  return 1;
}

void FreeQueuesAndDevices(QueueEnumeration& enumeration) {
  enumeration.queues.clear();
  enumeration.devices.clear();
}

void LoadDefaultQueue(PrintBackend& backend, PrintSettings& settings) {
  settings.queue_name.clear();
  std::string stored = backend.DefaultQueue();
  if (stored.size() > 259) stored.resize(259);
  settings.default_queue_name = CutAt(stored, ';');
}

std::string& MapQueue(PrintSettings& settings, int direction, int which) {
  const auto& queues = settings.enumeration.queues;
  if (direction == kNameToDescription) {
    const std::string& key = which == 1 ? settings.default_queue_name : settings.queue_name;
    std::string& out = which == 1 ? settings.default_queue_description : settings.queue_description;
    const auto it = std::ranges::find_if(queues, [&](const PrintQueueInfo& q) { return q.name == key; });
    out = it != queues.end() ? it->comment : key;
    return out;
  }
  const std::string key = which == 1 ? settings.default_queue_description : settings.queue_description;
  std::string& out = which == 1 ? settings.default_queue_description : settings.queue_name;
  // Two queues may share a description; the first one in list order wins.
  const auto it = std::ranges::find_if(queues, [&](const PrintQueueInfo& q) { return q.comment == key; });
  out = it != queues.end() ? it->name : key;
  return out;
}

int SelectQueue(PrintBackend& backend, PrintSettings& settings, int which) {
  QueueEnumeration& e = settings.enumeration;
  FreeQueuesAndDevices(e);
  if (EnumQueuesAndDevices(backend, e) != 1) {
    ErrorBox("Can't open queue devices. Printing is not possible.");
    return 0;
  }
  // Must come before the look-up, as it fills default_queue_name, which the search below uses as
  // its key.
  if (which == 1) LoadDefaultQueue(backend, settings);

  // The message names the queue looked for (the queue name is empty when
  // the default queue was looked for).
  const std::string& wanted = which == 1 ? settings.default_queue_name : settings.queue_name;
  const PrintQueueInfo* queue = FindQueueByName(e, wanted);
  if (!queue) {
    ErrorBoxFormat("Couldn't find queue for printer %s.", wanted.c_str());
    FreeQueuesAndDevices(e);
    return 0;
  }
  // Only the first printer of the queue counts: "LP1,LP2" looks for the device of LP1.
  const std::string first_printer = CutAt(queue->printers, ',');
  const auto device = std::ranges::find_if(
      e.devices, [&](const PrintDeviceInfo& d) { return d.printer_name == first_printer; });
  if (device == e.devices.end()) {
    ErrorBoxFormat("Couldn't find device for printer %s.", wanted.c_str());
    FreeQueuesAndDevices(e);
    return 0;
  }

  settings.driver_name = queue->driver_name;
  settings.print_queue = queue->name;
  // The settings keep the full driver name, while the open data gets the part before the dot:
  // "CUPS.Model" opens as "CUPS".
  e.driver_cut = CutAt(settings.driver_name, '.');
  e.queue_name1 = queue->name;
  e.queue_name2 = queue->name;
  e.open_data = {device->logical_address, e.driver_cut, queue->driver_data};
  settings.open_data = e.open_data;
  return 1;
}

}  // namespace vyx

// Choosing a printer queue: the spooler's lists, the default queue, the
// translation between names and descriptions and the device behind a queue.
#include <gtest/gtest.h>

#include "platform/recording_desktop.h"
#include "print/print_settings.h"
#include "print/tests/fake_print_backend.h"

namespace vyx::testing {
namespace {

// Adds a queue with two printers to what the fake has. PS2 is put before PS1 in the device list,
// so that taking the first matching device would not pass for taking the first printer named.
class QueueChoice : public ::testing::Test {
 protected:
  QueueChoice() {
    backend_.queues.push_back({"PSQ", "PostScript upstairs", "PS1,PS2", "PSCRIPT", "PMPRINT", "ps-props"});
    backend_.devices.push_back({"PS2", "LPT2", "PSCRIPT"});
    backend_.devices.push_back({"PS1", "\\\\server\\ps", "PSCRIPT"});
  }
  RecordingDesktop desktop_;
  FakeBackend backend_;
  PrintSettings settings_;
};

// A lack of queues and a lack of devices have their own messages. SelectQueue ends with one more
// and leaves print_queue as it was.
TEST_F(QueueChoice, WithoutQueuesOrDevicesNothingCanBeChosen) {
  backend_.queues.clear();
  QueueEnumeration e;
  EXPECT_EQ(EnumQueuesAndDevices(backend_, e), 0);
  backend_.queues.push_back({"Q", "q", "P", "D", "", ""});
  backend_.devices.clear();
  EXPECT_EQ(EnumQueuesAndDevices(backend_, e), 0);
  EXPECT_EQ(desktop_.errors(), (std::vector<std::string>{"No printer queue installed!", "No printer driver installed!"}));
  settings_.print_queue = "before";
  EXPECT_EQ(SelectQueue(backend_, settings_, 1), 0);
  EXPECT_EQ(desktop_.errors().back(), "Can't open queue devices. Printing is not possible.");
  EXPECT_EQ(settings_.print_queue, "before");
}

// The last argument picks the queue: 1 is the spooler's default, 2 the one in queue_name. PSQ; is
// cut to PSQ and stored as the default name and as print_queue, while queue_name stays empty.
TEST_F(QueueChoice, TheDefaultQueueIsFoundByItsNameBeforeTheSemicolon) {
  backend_.default_queue = "PSQ;";
  ASSERT_EQ(SelectQueue(backend_, settings_, 1), 1);
  EXPECT_EQ(settings_.default_queue_name, "PSQ");
  EXPECT_EQ(settings_.queue_name, "");
  EXPECT_EQ(settings_.print_queue, "PSQ");
  EXPECT_EQ(settings_.driver_name, "PSCRIPT");
  // The first of several printers decides the device.
  EXPECT_EQ(settings_.open_data, (DeviceOpenData{"\\\\server\\ps", "PSCRIPT", "ps-props"}));
  EXPECT_EQ(settings_.enumeration.queue_name1, "PSQ");
  EXPECT_TRUE(desktop_.errors().empty());
}

// driver_name keeps the whole LASERJET.HP LaserJet 4; the part before the dot goes to driver_cut
// and is the driver name used to open the device.
TEST_F(QueueChoice, AChosenQueueRecordsItsDriverCutAtTheDot) {
  settings_.queue_name = "LPT1Q";
  ASSERT_EQ(SelectQueue(backend_, settings_, 2), 1);
  EXPECT_EQ(settings_.driver_name, "LASERJET.HP LaserJet 4");
  EXPECT_EQ(settings_.enumeration.driver_cut, "LASERJET");
  EXPECT_EQ(settings_.open_data, (DeviceOpenData{"LPT1", "LASERJET", "props"}));
}

// Covers a chosen queue, a default queue and a queue whose printer has no device. print_queue and
// the queue list may change only once both the queue and its device are found.
TEST_F(QueueChoice, AMissingQueueOrDeviceIsReportedAndChangesNothing) {
  settings_.print_queue = "before";
  settings_.queue_name = "GONE";
  EXPECT_EQ(SelectQueue(backend_, settings_, 2), 0);
  backend_.default_queue = "OLD;";
  EXPECT_EQ(SelectQueue(backend_, settings_, 1), 0);
  backend_.queues.push_back({"ORPHAN", "no device", "NOBODY", "X.Y", "", ""});
  settings_.queue_name = "ORPHAN";
  EXPECT_EQ(SelectQueue(backend_, settings_, 2), 0);
  EXPECT_EQ(desktop_.errors(),
            (std::vector<std::string>{"Couldn't find queue for printer GONE.", "Couldn't find queue for printer OLD.",
                                      "Couldn't find device for printer ORPHAN."}));
  EXPECT_EQ(settings_.print_queue, "before");
  EXPECT_TRUE(settings_.enumeration.queues.empty());
}

// MapQueue searches the lists in settings_, so they are filled first. 1 works on the default
// queue's fields and 2 on the chosen queue's; the result is returned and also stored there.
TEST_F(QueueChoice, NamesAndDescriptionsTranslateExactly) {
  ASSERT_EQ(EnumQueuesAndDevices(backend_, settings_.enumeration), 1);
  settings_.default_queue_name = "PSQ";
  EXPECT_EQ(MapQueue(settings_, kNameToDescription, 1), "PostScript upstairs");
  EXPECT_EQ(settings_.default_queue_description, "PostScript upstairs");
  settings_.queue_name = "LPT1Q";
  EXPECT_EQ(MapQueue(settings_, kNameToDescription, 2), "Laser on LPT1");
  settings_.queue_description = "PostScript upstairs";
  EXPECT_EQ(MapQueue(settings_, kDescriptionToName, 2), "PSQ");
  EXPECT_EQ(settings_.queue_name, "PSQ");
  // Starts from the description that the first call stored, so the order of the calls matters.
  EXPECT_EQ(MapQueue(settings_, kDescriptionToName, 1), "PSQ");  // replaces the default description
  EXPECT_EQ(settings_.default_queue_description, "PSQ");
  // Case counts; a key that matches nothing is given back as it is.
  settings_.queue_description = "postscript upstairs";
  EXPECT_EQ(MapQueue(settings_, kDescriptionToName, 2), "postscript upstairs");
}

}  // namespace
}  // namespace vyx::testing

/*
 * Builds the main window's controls and leaves their pointers in the client's MainControls. For
 * most controls a Builder method makes the widget as a child of the client, tags it with id and
 * name, sets its content and hands its rectangle, with a fit and a growth rule, to
 * MainClient::Place; the two list boxes do the same steps by hand. Rectangles are x, y, width and
 * height in layout units, with y counted upwards from the bottom edge. CreateControls has to run
 * before code that uses the pointers.
 */
#include "shell/create_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <utility>

#include "records/request_records.h"
#include "resources/resource_library.h"
#include "shell/control_ids.h"
#include "shell/main_client.h"
#include "shell/output_list_view.h"
#include "shell/program_images.h"
#include "uikit/fixed_font.h"
#include "uikit/font_faces.h"
#include "uikit/text_field_user.h"
#include "uikit/ud_hex.h"

namespace vyx {
namespace {

using Fit = MainClient::Fit;
using Growth = MainClient::Growth;

// How controls follow a client area larger than designed.
constexpr Growth kStay{};
constexpr Growth kWiden{Growth::X::Widen, Growth::Y::Stay};
// The output list ends at 60 + 260 = 320 and the button columns start at 324, so they have to move
// with the right edge or the widened list would run under them.
constexpr Growth kFollowRight{Growth::X::FollowRight, Growth::Y::Stay};
// The "Big listbox" box lies at y 1, below the button columns, so it follows the bottom edge as
// well as the right one.
constexpr Growth kFollowCorner{Growth::X::FollowRight, Growth::Y::FollowBottom};
constexpr Growth kFollowBottom{Growth::X::Stay, Growth::Y::FollowBottom};
constexpr Growth kHeighten{Growth::X::Stay, Growth::Y::Heighten};
constexpr Growth kFill{Growth::X::Widen, Growth::Y::Heighten};

// The counters: bold "Courier" of 8 points ("face row 1, size column 0"),
// on the field's base colour.
constexpr TextFieldData kCounterData{QColor(), QColor(), 1, 0, 0x20};

// "8.Courier": counter labels and state lines, in the fixed-width face the
// face table gives "Courier" here.
QFont CourierFont() { return TableFont(1, 0).value_or(FixedWidthFont()); }

// "10.System Monospaced": the drive list.
QFont MonospacedFont() {
  QFont font = FixedWidthFont();
  font.setPointSize(10);
  return font;
}

// Returns the control with its own type, so that creating and tagging fit in one expression. Ids
// may be shared by two controls; the object name tells those apart.
template <typename W>
W* Tag(W* control, int id, const char* name) {
  control->setProperty("vyxId", id);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// Keeps just a reference to the client and can be dropped after use: the widgets belong to the
// client as their Qt parent, which deletes them.
class Builder {
 public:
  explicit Builder(MainClient& client) : client_(client) {}

  QLabel* Static(int id, const char* name, const char* text, UnitRect r, bool courier = false,
                 Growth growth = kStay) {
    auto* label = Tag(new QLabel(QString::fromLatin1(text), &client_), id, name);
    if (courier) label->setFont(CourierFont());
    client_.Place(label, r, Fit::OwnHeight, growth);
    return label;
  }

  TextFieldUser* Field(int id, const char* name, const char* text, UnitRect r, Growth growth = kStay) {
    auto* field = Tag(new TextFieldUser(&client_), id, name);
    field->SetControlData(kCounterData);
    field->setText(QString::fromLatin1(text));
    client_.Place(field, r, Fit::OwnHeight, growth);
    return field;
  }

  QCheckBox* Check(int id, const char* name, const char* text, UnitRect r, Growth growth = kStay) {
    auto* box = Tag(new QCheckBox(QString::fromLatin1(text), &client_), id, name);
    client_.Place(box, r, Fit::WholeText, growth);
    return box;
  }

  // The limit counts characters; QLineEdit cuts off longer text, whether typed or set by the
  // program.
  QLineEdit* Entry(int id, const char* name, UnitRect r, int limit) {
    auto* entry = Tag(new QLineEdit(&client_), id, name);
    entry->setMaxLength(limit);
    client_.Place(entry, r, Fit::OwnHeight);
    return entry;
  }

  // A text string's field: takes only hex digits while hex_mode() says so.
  QLineEdit* HexEntry(int id, const char* name, UnitRect r, int limit, std::function<bool()> hex_mode) {
    // The function is moved into the field and outlives this call, so whatever it refers to must
    // live as long as the field.
    auto* entry = Tag(new UDHex(std::move(hex_mode), &client_), id, name);
    entry->setMaxLength(limit);
    client_.Place(entry, r, Fit::OwnHeight);
    return entry;
  }

  QComboBox* Combo(int id, const char* name, UnitRect r, int limit) {
    auto* combo = Tag(new QComboBox(&client_), id, name);
    // Has to come before lineEdit() is used, which is null for a combo box that is not editable.
    combo->setEditable(true);
    // With Qt's default policy, Enter would add the typed text to the list by itself.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(12);
    combo->lineEdit()->setMaxLength(limit);
    client_.Place(combo, r, Fit::TopLine);
    return combo;
  }

  QPushButton* Push(int id, const char* name, const char* text, UnitRect r) {
    auto* button = Tag(new QPushButton(QString::fromLatin1(text), &client_), id, name);
    client_.Place(button, r, Fit::Exact);
    return button;
  }

  // A push button that shows image `image` of the program ("#<image>").
  QPushButton* IconButton(int id, const char* name, int image, const char* role, UnitRect r,
                          Growth growth = kFollowRight) {
    auto* button = Tag(new QPushButton(&client_), id, name);
    button->setIcon(ProgramIcon(image));
    const LayoutUnits& u = client_.units();
    // The icon gets the shorter side less 8 pixels, kept within 16 and 32: a 40 by 34 button gets
    // 26, a 20 by 20 one 16 instead of 12, a 60 by 50 one 32 instead of 42.
    const int side = std::clamp(std::min(u.Width(r.cx), u.Height(r.cy)) - 8, 16, 32);
    button->setIconSize(QSize(side, side));
    const std::string help = LoadBubbleHelpString(id);
    // Without a help string the role becomes the tooltip, so a button that shows no text still
    // says what it does.
    button->setToolTip(help.empty() ? QString::fromLatin1(role) : QString::fromStdString(help));
    button->setAccessibleName(QString::fromLatin1(role));
    client_.Place(button, r, Fit::Exact, growth);
    return button;
  }

 private:
  MainClient& client_;
};

}  // namespace

// A missing property gives an invalid QVariant, whose toInt is 0, so an untagged control looks the
// same as null. A result of 1025 or 1060 stands for two controls.
int ControlId(const QObject* control) { return control ? control->property("vyxId").toInt() : 0; }

// The order of creation counts: Qt's default tab order follows it, and a control made later is
// drawn above an earlier sibling where they overlap.
void CreateControls(MainClient& client, OutputList& list) {
  Builder b(client);
  MainControls& c = client.controls();

  c.hwndSearchTxt = b.Static(ids::kSearchTxt, "hwndSearchTxt", "", {3, 200, 40, 7}, true);
  c.hwndSearchCnt = b.Field(ids::kSearchCnt, "hwndSearchCnt", "", {46, 200, 33, 7});
  c.hwndActionTxt = b.Static(ids::kActionTxt, "hwndActionTxt", "", {3, 193, 40, 7}, true);
  c.hwndActionCnt = b.Field(ids::kActionCnt, "hwndActionCnt", "", {46, 193, 33, 7});
  c.hwndMatchedTxt = b.Static(ids::kMatchedTxt, "hwndMatchedTxt", "Match:", {3, 186, 40, 7}, true);
  c.hwndMatchedCnt = b.Field(ids::kMatchedCnt, "hwndMatchedCnt", "", {46, 186, 33, 7});
  c.hwndTextSearchTxt = b.Static(ids::kTextSearchTxt, "hwndTextSearchTxt", "Done:", {3, 179, 40, 7}, true);
  c.hwndTextSearchCnt = b.Field(ids::kTextSearchCnt, "hwndTextSearchCnt", "", {46, 179, 33, 7});

  // Stands at the left beside the path field, so it keeps its place instead of following the right
  // edge like the other icon buttons.
  c.hwndPathPushButton = b.IconButton(ids::kPathPushButton, "hwndPathPushButton", 12, "Path", {85, 170, 22, 19}, kStay);
  // The rectangle of a combo box includes room below its line. The top is at 83 + 103 = 186, so
  // the line stands about level with the pattern field, whose top is 176 + 8 = 184.
  c.hwndPathCB = b.Combo(ids::kPathCB, "hwndPathCB", {117, 83, 100, 103}, 260);
  c.hwndDosPatEfield = b.Entry(ids::kDosPatEfield, "hwndDosPatEfield", {255, 176, 50, 8},
                               static_cast<int>(kDosPatternMax));
  c.hwndDosPatDlgPushButton = b.Push(ids::kDosPatDlgPushButton, "hwndDosPatDlgPushButton", ">", {305, 175, 11, 11});
  c.hwndStaticSearchTxt = b.Static(ids::kStaticSearchTxt, "hwndStaticSearchTxt", "search", {80, 161, 35, 8});
  c.hwndStaticReplaceTxt = b.Static(ids::kStaticSearchTxt, "hwndStaticReplaceTxt", "replace", {80, 146, 35, 8});
  c.hwndStaticPatternTxt = b.Static(ids::kStaticPatternTxt, "hwndStaticPatternTxt", "Pattern", {220, 176, 35, 8});
  // Since c is a reference, the capture refers to the client's MainControls, not to a local that
  // ends with this function. The null test covers the time until the Hex box is made further down;
  // until then hex mode reads as off.
  const auto string1_hex = [&c] { return c.hwndHexCheckBox && c.hwndHexCheckBox->isChecked(); };
  c.hwndSearchCritEfield =
      b.HexEntry(ids::kSearchCritEfield, "hwndSearchCritEfield", {117, 161, 188, 8}, 1000, string1_hex);
  c.hwndTxtStrDlgPushButton1 =
      b.Push(ids::kTxtStrDlgPushButton1, "hwndTxtStrDlgPushButton1", ">", {305, 160, 11, 11});
  // Shares the test of the search field, so one Hex box rules what both fields accept.
  c.hwndRplTxtEfield = b.HexEntry(ids::kRplTxtEfield, "hwndRplTxtEfield", {117, 146, 188, 8}, 1000, string1_hex);
  c.hwndTxtStrDlgPushButton2 =
      b.Push(ids::kTxtStrDlgPushButton2, "hwndTxtStrDlgPushButton2", ">", {305, 145, 11, 11});
  c.hwndIconSelectCheckBox = b.Check(ids::kIconSelectCheckBox, "hwndIconSelectCheckBox", "Show icons", {3, 118, 57, 8});
  c.hwndWPSFolderCheckBox = b.Check(ids::kWPSFolderCheckBox, "hwndWPSFolderCheckBox", "WPS Folder", {3, 108, 57, 8});
  c.hwndAllDrivesSelectCheckBox =
      b.Check(ids::kAllDrivesSelectCheckBox, "hwndAllDrivesSelectCheckBox", "HD only", {3, 98, 55, 8});
  c.hwndSearchStateTxt =
      b.Static(ids::kSearchStateTxt, "hwndSearchStateTxt", "Currently searching at...", {82, 198, 320, 8}, true, kWiden);
  c.hwndFileCompStateTxt =
      b.Static(ids::kFileCompStateTxt, "hwndFileCompStateTxt", "", {82, 189, 320, 8}, true, kWiden);

  c.hwndDrivesLbox = Tag(new QListWidget(&client), ids::kDrivesLbox, "hwndDrivesLbox");
  // Lets a click switch one drive without clearing the others. Outside environment mode
  // UpdateSearchButton wants at least one selected.
  c.hwndDrivesLbox->setSelectionMode(QAbstractItemView::MultiSelection);
  c.hwndDrivesLbox->setFont(MonospacedFont());
  client.Place(c.hwndDrivesLbox, {3, 16, 44, 80}, Fit::Exact, kHeighten);

  c.hwndOutputLbox = Tag(new OutputListView(list, &client), ids::kOutputLbox, "hwndOutputLbox");
  client.Place(c.hwndOutputLbox, {60, 4, 260, 114}, Fit::Exact, kFill);

  c.hwndActualDriveTextField =
      b.Field(ids::kActualDriveTextField, "hwndActualDriveTextField", "-:", {1, 1, 16, 10}, kFollowBottom);
  c.hwndDirSearchCheckBox = b.Check(ids::kDirSearchCheckBox, "hwndDirSearchCheckBox", "Dirs only", {3, 170, 50, 8});
  c.hwndSpezDirOnlyCheckBox =
      b.Check(ids::kSpezDirOnlyCheckBox, "hwndSpezDirOnlyCheckBox", "No subdirs", {3, 160, 65, 8});
  c.hwndExclSearchCheckBox = b.Check(ids::kExclSearchCheckBox, "hwndExclSearchCheckBox", "Exclude", {3, 150, 50, 8});
  c.hwndEnvCheckBox = b.Check(ids::kEnvCheckBox, "hwndEnvCheckBox", "Environment", {3, 140, 70, 8});
  // The six option boxes of string 1 stand in two rows, at y 132 and below it at 125;
  // EnableStringOptions switches them together with the replacement field.
  c.hwndAllCheckBox = b.Check(ids::kAllCheckBox, "hwndAllCheckBox", "All occurences?", {118, 125, 80, 9});
  c.hwndSpezCharCheckBox = b.Check(ids::kSpezCharCheckBox, "hwndSpezCharCheckBox", "Regular expr.?", {200, 125, 75, 9});
  c.hwndPatCaseCheckBox = b.Check(ids::kPatCaseCheckBox, "hwndPatCaseCheckBox", "Case sensitive?", {118, 132, 80, 9});
  c.hwndWordCheckBox = b.Check(ids::kWordCheckBox, "hwndWordCheckBox", "Word?", {200, 132, 50, 9});
  c.hwndHexCheckBox = b.Check(ids::kHexCheckBox, "hwndHexCheckBox", "Hex?", {275, 132, 30, 9});
  c.hwndNotCheckBox = b.Check(ids::kNotCheckBox, "hwndNotCheckBox", "Not", {275, 125, 30, 9});
  // The top is 78 + 60 = 138, just under the Environment box at 140 that decides whether this one
  // can be used.
  c.hwndEnvComboBox = b.Combo(ids::kEnvComboBox, "hwndEnvComboBox", {16, 78, 80, 60}, 260);
  c.hwndBigCheckBox = b.Check(ids::kBigCheckBox, "hwndBigCheckBox", "Big listbox", {323, 1, 53, 8}, kFollowCorner);

  // Two columns of nine icon buttons begin here, at x 324 and 350. Rows are 20 units apart from
  // 170 down to 10; a button is 22 wide and 19 high, which leaves 1 unit between rows and 4
  // between the columns.
  c.hwndSearchPushButton = b.IconButton(ids::kSearchPushButton, "hwndSearchPushButton", 13, "Search", {324, 170, 22, 19});
  c.hwndEditPushButton = b.IconButton(ids::kEditPushButton, "hwndEditPushButton", 10, "Edit", {324, 150, 22, 19});
  c.hwndExecPushButton = b.IconButton(ids::kExecPushButton, "hwndExecPushButton", 5, "Execute", {324, 130, 22, 19});
  c.hwndDeletePushButton = b.IconButton(ids::kDeletePushButton, "hwndDeletePushButton", 6, "Delete", {324, 110, 22, 19});
  c.hwndCommandPushButton =
      b.IconButton(ids::kCommandPushButton, "hwndCommandPushButton", 11, "Command", {324, 90, 22, 19});
  c.hwndPrintPushButton = b.IconButton(ids::kPrintPushButton, "hwndPrintPushButton", 8, "Print file", {324, 70, 22, 19});
  c.hwndReversePushButton =
      b.IconButton(ids::kReversePushButton, "hwndReversePushButton", 7, "Reverse list", {324, 50, 22, 19});
  c.hwndMemoryPushButton = b.IconButton(ids::kMemoryPushButton, "hwndMemoryPushButton", 23, "Memory", {324, 30, 22, 19});
  // Has the same id as the WPS Folder box, so its bubble help is looked up under the shared number
  // 1060.
  c.hwndWpsPushButton = b.IconButton(ids::kWpsPushButton, "hwndWpsPushButton", 22, "Fill folder", {324, 10, 22, 19});
  c.hwndCancelPushButton =
      b.IconButton(ids::kCancelPushButton, "hwndCancelPushButton", 9, "Cancel / Clear", {350, 170, 22, 19});
  c.hwndGeneratePushButton =
      b.IconButton(ids::kGeneratePushButton, "hwndGeneratePushButton", 14, "Generate batch", {350, 150, 22, 19});
  c.hwndPrintListboxPushButton =
      b.IconButton(ids::kPrintListboxPushButton, "hwndPrintListboxPushButton", 15, "Print list", {350, 130, 22, 19});
  c.hwndSaveListboxPushButton =
      b.IconButton(ids::kSaveListboxPushButton, "hwndSaveListboxPushButton", 16, "Save list", {350, 110, 22, 19});
  c.hwndClipPushButton = b.IconButton(ids::kClipPushButton, "hwndClipPushButton", 17, "Clipboard", {350, 90, 22, 19});
  c.hwndContPushButton = b.IconButton(ids::kContPushButton, "hwndContPushButton", 18, "Details view", {350, 70, 22, 19});
  c.hwndDirSizePushButton =
      b.IconButton(ids::kDirSizePushButton, "hwndDirSizePushButton", 19, "Directory size", {350, 50, 22, 19});
  c.hwndDelDirPushButton =
      b.IconButton(ids::kDelDirPushButton, "hwndDelDirPushButton", 20, "Delete directories", {350, 30, 22, 19});
  c.hwndRebootPushButton = b.IconButton(ids::kRebootPushButton, "hwndRebootPushButton", 21, "Reboot", {350, 10, 22, 19});
}

}  // namespace vyx

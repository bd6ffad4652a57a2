// The main window's controls as a table, in building order: six steps of 30, 30, 30, 30, 30 and 11 controls.
#include <QSerialPort>
#include <QTcpSocket>
#include <vector>

#include "app/Window1.h"
#include "app/Window1Elements.h"
#include "core/Globals.h"
#include "link/DataIO.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::kAllEdges;
using ui::kLeftRight;
using ui::kLeftTop;
using ui::kNoAnchor;
using W = Window1;

// The handlers live in the areas' parts of the window; bound as the window's own, so the form
// kit hands them the window they belong to.
template <class Part, class S>
ui::EventBinding when(Event event, void (Part::*handler)(S*)) {
  // Part is deduced from the class that declares the handler, so &W::SomeHandler may name a
  // function of any of the window's base classes. The cast from a base's member pointer to one of
  // Window1 is checked at compile time. It is refused if Part is not a base, is ambiguous or is a
  // virtual base, so handlers have to be declared in Window1 or in an ordinary base of it.
  return ui::on(event, static_cast<void (W::*)(S*)>(handler));
}
// The handler's signature picks the overload, not the event beside it: this one takes handlers
// that also receive a key and return bool, such as StatusField_KeyDown. A key handler that
// returned void would match none of the three templates and would not compile. The templates
// themselves do not check that the event suits the signature, so pairing the two correctly is up
// to the table.
template <class Part, class S>
ui::EventBinding when(Event event, bool (Part::*handler)(S*, const QString&)) {
  return ui::on(event, static_cast<bool (W::*)(S*, const QString&)>(handler));
}
// Taken by the handlers that get a position as two ints and return bool, which in these tables are
// the MouseDown handlers of StatusField and TesterTermField. S is again the sender's control type,
// so the bound handler receives a typed pointer and need not cast it.
template <class Part, class S>
ui::EventBinding when(Event event, bool (Part::*handler)(S*, int, int)) {
  return ui::on(event, static_cast<bool (W::*)(S*, int, int)>(handler));
}
using Records = std::vector<ControlRecord>;

// Tab panel pages as records count them, from 1.
constexpr int kPort = Globals::kPortPage + 1;
// The added 1 turns a Globals page number into a record's page number. Use these constants in
// records and the Globals ones elsewhere; mixing them puts a control one page off. The captions in
// TabPanel1's text have to stay in step with these numbers, so a new or moved tab means changing
// both.
constexpr int kFirmware = Globals::kFirmwarePage + 1;
constexpr int kOperate = Globals::kOperatePage + 1;
constexpr int kConfiguration = Globals::kConfigurationPage + 1;
constexpr int kTester = Globals::kTesterPage + 1;

// Colours are written 0xRRGGBB: here red is 0x00, green 0x46 (70) and blue 0xD7 (215). The
// headings of the Firmware page use it, and CreateControls keeps that page light so that they stay
// readable.
constexpr int kHeadingBlue = 0x0046D7;
// Used by the two labels under the address and port fields, which are built hidden and carry their
// message from the start, so showing one needs no change of text.
constexpr int kWarningRed = 0xFF0000;
// Shared on purpose by OperateDispRect's fill and OperateDisplay's background. The text area lies
// inside the rectangle without a border, so the two look like one panel only while both use the
// same colour.
constexpr int kDisplayBlue = 0xD7EAFF;

// ---- the repeated kinds of row ----

// A meter read-out: read-only, disabled, right-aligned, no tab stop.
ControlRecord readout(const char* name, ui::Box box, int tabIndex, const char* text = "", bool visible = true) {
  // Alignment codes depend on the control kind: 3 means right-aligned for a text field, while a
  // label uses 2 for the same thing, so the number cannot be copied from one helper to the other.
  // Being read-only and disabled, the field shows only what the program writes to it. A read-out
  // built hidden has a label of its own that is hidden too, and both have to be shown together.
  return {.name = name, .kind = Kind::TextField, .parent = "TabPanel1", .page = kOperate, .box = box, .text = text,
          .digits = true, .visible = visible, .enabled = false, .anchors = kNoAnchor, .tabIndex = tabIndex,
          .tabStop = false, .alignment = 3, .readOnly = true};
}

// A read-out's label, right-aligned next to its field.
ControlRecord readoutLabel(const char* name, ui::Box box, int tabIndex, const char* text, int textSize = 13,
                           bool visible = true) {
  // textSize comes before visible in the parameter list, so a hidden label has to spell out the
  // size, as in "PA Voltage", 13, false. Passing just false would still compile, because a bool
  // converts to int: it would give text size 0 and leave the label visible. Labels sit one pixel
  // lower than their field and end just left of it, for example 443 + 90 = 533 before a field at
  // 539.
  return {.name = name, .kind = Kind::Label, .parent = "TabPanel1", .page = kOperate, .box = box, .text = text,
          .textSize = textSize, .visible = visible, .anchors = kNoAnchor, .tabIndex = tabIndex, .alignment = 2};
}

// A front-panel key of the Operate page.
ControlRecord key(const char* name, ui::Box box, const char* caption, int tabIndex, void (W::*action)(PushButton*),
                  const char* parent = "TabPanel1") {
  // The box is given in the same coordinates as the parent's own box, not relative to it. ATU TUNE
  // at {280, 245, 82, 22} therefore lies inside OperateATUGroup, which spans 275 to 367 across and
  // 170 to 304 down. Moving a group means moving the boxes of its children by the same amount. The
  // key is always built enabled; one that starts disabled needs a record of its own, as
  // OperateStoreButton has.
  return {.name = name, .kind = Kind::PushButton, .parent = parent, .page = kOperate, .box = box, .text = caption,
          .textSize = 12, .anchors = kLeftTop, .tabIndex = tabIndex, .events = {when(Event::Action, action)}};
}

// A Configuration page button.
ControlRecord configButton(const char* name, int top, const char* caption, int tabIndex,
                           void (W::*action)(PushButton*)) {
  // The column is fixed at left 188 and width 222, and only the row varies. Rows are 40 apart from
  // 88, and the tab index follows the row: (top - 88) / 40, so 208 gives 3 and 328 gives 6. Keep
  // the two in step when adding or moving a button, since the records are not listed from top to
  // bottom.
  return {.name = name, .kind = Kind::PushButton, .parent = "TabPanel1", .page = kConfiguration,
          .box = {188, top, 222, 20}, .text = caption, .anchors = kLeftTop, .tabIndex = tabIndex,
          .events = {when(Event::Action, action)}};
}

// Macro button i: row i div 4, column i mod 4, caption "Macro i+1", tab order i + 3.
ControlRecord macroButton(int index, int left) {
  // Neither this table nor the row table is range-checked, so index has to be 0 to 15. The
  // captions are written out, so the number shown is one higher than the index that the handler
  // sees: "Macro 1" is index 0.
  static const char* const kCaptions[16] = {"Macro 1",  "Macro 2",  "Macro 3",  "Macro 4",  "Macro 5",  "Macro 6",
                                            "Macro 7",  "Macro 8",  "Macro 9",  "Macro 10", "Macro 11", "Macro 12",
                                            "Macro 13", "Macro 14", "Macro 15", "Macro 16"};
  // Rows are 26 apart for buttons 20 high, which leaves a gap of 6. The last row ends at 173 + 20
  // = 193, just above the terminal at 205, so a fifth row would need the terminal moved as well as
  // a longer table.
  constexpr int kRowTops[4] = {95, 121, 147, 173};
  // For index 6 and left 304 this gives row 6 / 4 = 1, top 121, caption "Macro 7" and tab index 9.
  // The left edge is passed in because the columns are not evenly spaced. Tab indexes 3 to 18
  // follow Edit Macros (0), Clear (1) and the entry field (2), and come before the terminal (19).
  // All sixteen share one name and one handler and are told apart by index.
  return {.name = "CommandMacroButton", .kind = Kind::PushButton, .index = index, .parent = "TabPanel1",
          .page = kTester, .box = {left, kRowTops[index / 4], 130, 20}, .text = kCaptions[index],
          .anchors = kLeftTop, .tabIndex = index + 3,
          .create = [](int i) -> QObject* { return new W::CommandMacroButtonElement(i); },
          .events = {when(Event::Action, &W::CommandMacroButton_Action)}};
}

// The index runs from the largest value to the smallest, 0 being "1360" and 7 being "8". The
// caption is display text only, so changing it does not change which element the index stands for.
// In the table, indexes 0 to 3 form the left column and 4 to 7 the right one, with the top at 411
// + 20 * (index mod 4): index 6 gives 451.
ControlRecord capacitor(int index, ui::Box box, const char* caption) {
  // The tab index, 25 to 32, places the boxes after the group's value field (0) and its arrows
  // (1). The factory is what makes each box the array's element class; with a plain CheckBox, a
  // handler that converts its sender to that class with dynamic_cast would get null.
  return {.name = "OperateCBCapacitor", .kind = Kind::CheckBox, .index = index, .parent = "OperateCapacitanceGroup",
          .page = kOperate, .box = box, .text = caption, .anchors = kLeftTop, .tabIndex = 25 + index,
          .create = [](int i) -> QObject* { return new W::OperateCBCapacitorElement(i); },
          .events = {when(Event::Action, &W::OperateCBCapacitor_Action)}};
}

// Works like capacitor() for the seven inductance boxes, again from the largest value, "4400" at
// index 0, down to "50" at index 6. Indexes 0 to 3 stand in the left column and 4 to 6 in the
// right one, so index 5 is second from the top on the right, at 431.
ControlRecord inductor(int index, ui::Box box, const char* caption) {
  // Tab indexes 33 to 39 carry on from the capacitor boxes' 25 to 32, though each set is ordered
  // within its own group. An eighth inductor would get 40.
  return {.name = "OperateCBInductor", .kind = Kind::CheckBox, .index = index, .parent = "OperateInductanceGroup",
          .page = kOperate, .box = box, .text = caption, .anchors = kLeftTop, .tabIndex = 33 + index,
          .create = [](int i) -> QObject* { return new W::OperateCBInductorElement(i); },
          .events = {when(Event::Action, &W::OperateCBInductor_Action)}};
}

// Index 0 is "1.8", the indexes then climb with frequency to 10 for "50", and 11 is "AUX". From 1
// to 10 the odd indexes are on the left and the even ones on the right, with the top at 371 + 25 *
// ((index - 1) / 2) in whole numbers: index 5 gives 421. Indexes 0 and 11 share the row above, at
// 346.
ControlRecord band(int index, ui::Box box, const char* caption) {
  // The tab index is the band index itself, so the keyboard order runs from "1.8" to "AUX"
  // although step4 lists the buttons the other way round. All twelve have OperateBandGroup as
  // their parent, which makes them one set of choices, and they share a single handler that tells
  // them apart by index.
  return {.name = "OperateBand", .kind = Kind::RadioButton, .index = index, .parent = "OperateBandGroup",
          .page = kOperate, .box = box, .text = caption, .anchors = kLeftTop, .tabIndex = index,
          .create = [](int i) -> QObject* { return new W::OperateBandElement(i); },
          .events = {when(Event::Action, &W::OperateBand_Action)}};
}

// A lamp: a radio button that takes no tab stop.
ControlRecord lamp(const char* name, const char* parent, ui::Box box, const char* caption, int tabIndex, bool on,
                   ui::Anchors anchors, std::vector<ui::EventBinding> events = {}) {
  // The parent decides which lamps exclude each other. STBY and OPER share OperateModeCanvas, so
  // lighting one puts out the other. FAULT and OVR have separate canvases, as IN and BYP have
  // separate parents, so each lamp of those pairs can be lit regardless of its partner. A lamp
  // given no events, such as OVR or FAULT, has no handler bound to it here. The list is taken by
  // value and moved into the record to save a copy.
  return {.name = name, .kind = Kind::RadioButton, .parent = parent, .page = kOperate, .box = box, .text = caption,
          .anchors = anchors, .tabIndex = tabIndex, .tabStop = false, .value = on ? 1 : 0,
          .events = std::move(events)};
}

// A transparent canvas that gives lamps a group of their own.
ControlRecord lampCanvas(const char* name, ui::Box box, int tabIndex, bool tabStop) {
  // Lamps refer to their canvas by name, so the name here and the parent passed to lamp() have to
  // match exactly. The canvas is transparent because it lies over the page or a group box and
  // exists for grouping, not for show. Where two canvases overlap, the one built later lies on
  // top, so it must not reach over a lamp of the earlier one.
  return {.name = name, .kind = Kind::Canvas, .parent = "TabPanel1", .page = kOperate, .box = box,
          .anchors = kLeftTop, .tabIndex = tabIndex, .tabStop = tabStop, .transparent = true};
}

// ---- the building steps ----

// TabPanel1, the Port page's first controls, the Firmware page, the Command Tester's prompt,
// terminal and entry, the PA voltage read-out.
Records step0() {
  // TabPanel1 has to be the first record, because nearly all the others name it, or a group inside
  // it, as their parent. Groups likewise stand before their children throughout the tables. The
  // newlines in the panel's text separate the five tab captions. StatusField has to keep its name,
  // since the status log looks for its text area under it. Fields left out of a record keep
  // ControlRecord's defaults, and those given must follow its order of declaration.
  return {
      {.name = "TabPanel1", .kind = Kind::TabPanel, .box = {8, 0, 583, 516},
       .text = "Port\nFirmware\nOperate\nConfiguration\nCommand Tester", .textSize = 12, .anchors = kAllEdges,
       .tabIndex = 0, .events = {when(Event::Change, &W::TabPanel1_Change)}},
      {.name = "StaticText18", .kind = Kind::Label, .parent = "TabPanel1", .page = kPort, .box = {46, 84, 350, 20},
       .text = "Choose Serial Port connected to QLX3742:", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 0},
      {.name = "SerialPortMenu", .kind = Kind::PopupMenu, .parent = "TabPanel1", .page = kPort,
       .box = {89, 115, 142, 20}, .anchors = kNoAnchor, .tabIndex = 1,
       .helpTag = "Choose port connected to the QLX3742", .value = 0,
       .events = {when(Event::Open, &W::SerialPortMenu_Open), when(Event::Change, &W::SerialPortMenu_Change),
                  when(Event::Close, &W::SerialPortMenu_Close)}},
      {.name = "PortCheck", .kind = Kind::CheckBox, .parent = "TabPanel1", .page = kPort, .box = {88, 163, 19, 20},
       .visible = false, .anchors = kNoAnchor, .tabIndex = 3,
       .events = {when(Event::Action, &W::PortCheck_Action), when(Event::Open, &W::PortCheck_Open)}},
      {.name = "PortField", .kind = Kind::TextField, .parent = "TabPanel1", .page = kPort,
       .box = {112, 162, 117, 22}, .text = "/dev/ttyUSB0", .visible = false, .anchors = kNoAnchor, .tabIndex = 4,
       .events = {when(Event::Open, &W::PortField_Open), when(Event::TextChange, &W::PortField_TextChange),
                  when(Event::LostFocus, &W::PortField_LostFocus)}},

      {.name = "StaticText1", .kind = Kind::Label, .parent = "TabPanel1", .page = kFirmware,
       .box = {37, 33, 149, 20}, .text = "Folder Location", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 0,
       .multiline = true, .textColor = kHeadingBlue},
      {.name = "GroupBox2", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kFirmware,
       .box = {27, 49, 546, 78}, .textSize = 12, .anchors = kLeftRight, .tabIndex = 1},
      {.name = "FolderPath", .kind = Kind::TextField, .parent = "GroupBox2", .box = {37, 92, 525, 22},
       .anchors = kLeftRight, .tabIndex = 3, .events = {when(Event::KeyDown, &W::FolderPath_KeyDown)}},
      {.name = "StaticText21", .kind = Kind::Label, .parent = "GroupBox2", .box = {37, 69, 213, 20},
       .text = "Local folder for firmware files:", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 4},
      {.name = "DefaultButton", .kind = Kind::PushButton, .parent = "GroupBox2", .box = {380, 61, 80, 20},
       .text = "Default", .anchors = kLeftTop, .tabIndex = 1,
       .events = {when(Event::Action, &W::DefaultButton_Action)}},
      {.name = "Browse", .kind = Kind::PushButton, .parent = "GroupBox2", .box = {482, 61, 80, 20},
       .text = "Browse", .anchors = kLeftTop, .tabIndex = 2, .events = {when(Event::Action, &W::Browse_Action)}},
      {.name = "StaticText22", .kind = Kind::Label, .parent = "TabPanel1", .page = kFirmware,
       .box = {37, 136, 149, 20}, .text = "Check for New Files", .textSize = 12, .anchors = kNoAnchor,
       .tabIndex = 3, .multiline = true, .textColor = kHeadingBlue},
      {.name = "CheckNewFilesGroup", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kFirmware,
       .box = {27, 152, 546, 54}, .textSize = 12, .anchors = kLeftRight, .tabIndex = 2},
      {.name = "GetRevButton", .kind = Kind::PushButton, .parent = "CheckNewFilesGroup", .box = {37, 169, 200, 20},
       .text = "Check Versions Now", .anchors = kLeftTop, .tabIndex = 1,
       .events = {when(Event::Action, &W::GetRevButton_Action)}},
      {.name = "CopyNewFilesButton", .kind = Kind::PushButton, .parent = "CheckNewFilesGroup",
       .box = {363, 169, 200, 20}, .text = "Copy New Files from Brantoke", .anchors = kLeftTop, .tabIndex = 2,
       .events = {when(Event::Action, &W::CopyNewFilesButton_Action)}},
      {.name = "SerialNumberText", .kind = Kind::Label, .parent = "TabPanel1", .page = kFirmware,
       .box = {37, 212, 387, 20}, .text = "Firmware Version", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 4,
       .multiline = true, .textColor = kHeadingBlue},
      {.name = "DownloadGroup", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kFirmware,
       .box = {27, 227, 546, 61}, .textSize = 12, .anchors = kLeftRight, .tabIndex = 5},
      {.name = "StaticText5", .kind = Kind::Label, .parent = "DownloadGroup", .box = {40, 237, 143, 20},
       .text = "Installed in QLX3742", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 0, .alignment = 1},
      {.name = "StaticText6", .kind = Kind::Label, .parent = "DownloadGroup", .box = {194, 237, 70, 20},
       .text = "Available", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 1, .alignment = 1},
      {.name = "MCUinstalledText", .kind = Kind::Label, .parent = "DownloadGroup", .box = {59, 258, 95, 20},
       .text = "---", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 2, .alignment = 1},
      {.name = "MCUavailableText", .kind = Kind::Label, .parent = "DownloadGroup", .box = {194, 258, 70, 20},
       .text = "missing", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 3, .alignment = 1},
      {.name = "SendQLX3742Button", .kind = Kind::PushButton, .parent = "DownloadGroup", .box = {362, 247, 200, 20},
       .text = "Send Firmware to QLX3742", .anchors = kLeftTop, .tabIndex = 4,
       .events = {when(Event::Action, &W::SendQLX3742Button_Action)}},
      {.name = "StaticText23", .kind = Kind::Label, .parent = "TabPanel1", .page = kFirmware,
       .box = {37, 299, 82, 20}, .text = "Activity Log", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 6,
       .multiline = true, .textColor = kHeadingBlue},
      {.name = "GroupBox1", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kFirmware,
       .box = {27, 315, 546, 191}, .textSize = 12, .anchors = kAllEdges, .tabIndex = 7},
      {.name = "StatusField", .kind = Kind::TextArea, .parent = "GroupBox1", .box = {35, 323, 528, 174},
       .textSize = 12, .anchors = kAllEdges, .tabIndex = 0, .tabStop = false, .readOnly = true, .multiline = true,
       .horizontalScrollBar = true, .verticalScrollBar = true,
       .events = {when(Event::TextChange, &W::StatusField_TextChange), when(Event::MouseDown, &W::StatusField_MouseDown),
                  when(Event::KeyDown, &W::StatusField_KeyDown), when(Event::Open, &W::StatusField_Open)}},

      {.name = "StaticText19", .kind = Kind::Label, .parent = "TabPanel1", .page = kTester, .box = {15, 33, 368, 20},
       .text = "Enter QLX3742 command. Return key or semicolon sends:", .textSize = 12, .anchors = kNoAnchor,
       .tabIndex = 20, .events = {when(Event::Open, &W::StaticText19_Open)}},
      {.name = "TesterTermField", .kind = Kind::TextArea, .parent = "TabPanel1", .page = kTester,
       .box = {15, 205, 568, 298}, .anchors = kAllEdges, .tabIndex = 19, .tabStop = false, .readOnly = true,
       .multiline = true, .horizontalScrollBar = true, .verticalScrollBar = true, .acceptTabs = true,
       .hideSelection = false,
       // Replies are drawn black, so the terminal stays light under a dark desktop theme.
       .textColor = 0x000000, .backColor = 0xFFFFFF,
       .events = {when(Event::MouseDown, &W::TesterTermField_MouseDown),
                  when(Event::KeyDown, &W::TesterTermField_KeyDown)}},
      {.name = "TesterField", .kind = Kind::TextField, .parent = "TabPanel1", .page = kTester,
       .box = {15, 62, 568, 25}, .anchors = kLeftRight, .tabIndex = 2,
       .events = {when(Event::KeyDown, &W::TesterField_KeyDown), when(Event::Open, &W::TesterField_Open)}},

      readoutLabel("OperatePAVoltageLabel", {443, 185, 90, 20}, 6, "PA Voltage", 13, false),
      readout("OperatePAVoltage", {539, 184, 42, 24}, 7, "", false),
  };
}

// Read-outs, the connection test, the Configuration buttons with Edit Macros and Clear, the
// power box, more read-outs and the first four macro buttons.
Records step1() {
  // The meter rows are 34 apart: 48, 82, 116, 150, 184, 218, 252 and 286. The voltage row at 184,
  // built hidden in step0, therefore leaves a gap between current and temperature until it is
  // shown. Labels and fields are separate records and may fall into different steps, as with
  // Reflected W, whose field comes in step2. Texts such as "99.9" and "1500" are only what the
  // fields show before a first reading.
  return {
      readoutLabel("OperatePACurrentLabel", {443, 151, 90, 20}, 8, "PA Current"),
      readout("OperatePACurrent", {539, 150, 42, 24}, 9),
      readoutLabel("OperateTempLabel", {438, 219, 95, 20}, 10, "Temperature C"),
      readout("OperateTemperature", {539, 218, 42, 24}, 11),
      readoutLabel("OperateInputPowerLabel", {443, 117, 90, 20}, 14, "Input W", 0),
      readout("OperateInputPower", {539, 116, 42, 24}, 15),
      readout("OperateSWR", {397, 82, 42, 24}, 17, "99.9"),
      {.name = "TestCommunications", .kind = Kind::PushButton, .parent = "TabPanel1", .page = kPort,
       .box = {184, 196, 160, 20}, .text = "Test Communications", .anchors = kLeftTop, .tabIndex = 7,
       .events = {when(Event::Action, &W::TestCommunications_Action)}},
      configButton("SaveConfig", 128, "Save Configuration", 1, &W::SaveConfig_Action),
      configButton("RestoreConfig", 168, "Restore Configuration", 2, &W::RestoreConfig_Action),
      configButton("DisplayFaultTable", 208, "Display Fault Table", 3, &W::DisplayFaultTable_Action),
      configButton("SetDateTimeButton", 328, "Set Date and Time", 6, &W::SetDateTimeButton_Action),
      {.name = "EditMacrosButton", .kind = Kind::PushButton, .parent = "TabPanel1", .page = kTester,
       .box = {391, 36, 90, 20}, .text = "Edit Macros", .anchors = kLeftTop, .tabIndex = 0,
       .events = {when(Event::Action, &W::EditMacrosButton_Action)}},
      {.name = "ClearButton", .kind = Kind::PushButton, .parent = "TabPanel1", .page = kTester,
       .box = {493, 36, 90, 20}, .text = "Clear", .anchors = kLeftTop, .tabIndex = 1,
       .events = {when(Event::Action, &W::ClearButton_Action)}},
      configButton("ResetConfigButton", 288, "Reset Configuration", 5, &W::ResetConfigButton_Action),
      configButton("ATUMemoryEraseButton", 248, "Erase Antenna Tuner Memories", 4, &W::ATUMemoryEraseButton_Action),
      configButton("EditConfigButton", 88, "Edit Configuration", 0, &W::EditConfigButton_Action),
      {.name = "OperateCBPower", .kind = Kind::CheckBox, .parent = "TabPanel1", .page = kOperate,
       .box = {471, 459, 113, 20}, .text = "POWER ON", .anchors = kLeftTop, .tabIndex = 41,
       .events = {when(Event::Action, &W::OperateCBPower_Action)}},
      readoutLabel("OperateSWRLabel", {302, 83, 90, 20}, 33, "SWR"),
      readoutLabel("OperateFrequencyLabel", {302, 117, 90, 20}, 34, "Frequency"),
      readout("OperateFrequency", {397, 116, 54, 24}, 35),
      readout("OperateBypassSWR", {539, 82, 42, 24}, 36),
      readoutLabel("OperateBypassSWRLabel", {443, 83, 90, 20}, 37, "Bypass SWR"),
      readoutLabel("OperateForwardPowerLabel", {302, 49, 90, 20}, 38, "Forward W"),
      readout("OperateForwardPower", {397, 48, 42, 24}, 39, "1500"),
      readoutLabel("OperateReflectedPowerLabel", {443, 49, 90, 20}, 40, "Reflected W"),
      macroButton(0, 21),
      macroButton(4, 21),
      macroButton(1, 163),
      macroButton(5, 163),
  };
}

// The other macro buttons, the advanced read-outs, the network controls, and the Operate
// page's store key, display panel, tuner group and side box.
Records step2() {
  // These twelve macro buttons and the four of step1 cover indexes 0 to 15 once each. Their order
  // in the list does not matter, since position, caption and tab index all come from the index.
  // The two "Invalid" labels start just below their fields (273 + 22 = 295, label at 297) and stay
  // hidden until a handler shows them. ATU STORE is built disabled and has to be enabled by code
  // before it can be pressed.
  return {
      macroButton(2, 304),
      macroButton(6, 304),
      macroButton(10, 304),
      macroButton(9, 163),
      macroButton(8, 21),
      macroButton(3, 446),
      macroButton(7, 446),
      macroButton(11, 446),
      macroButton(15, 446),
      macroButton(13, 163),
      macroButton(12, 21),
      macroButton(14, 305),
      readoutLabel("OperateDissPwrLabel", {443, 253, 90, 20}, 42, "Dissipated W", 13, false),
      readoutLabel("OperateEfficiencyLabel", {443, 287, 90, 20}, 43, "Efficiency %", 13, false),
      readout("OperateDissPower", {539, 252, 42, 24}, 44, "", false),
      readout("OperateEfficiency", {539, 286, 42, 24}, 45, "", false),
      {.name = "NetworkCB", .kind = Kind::CheckBox, .parent = "TabPanel1", .page = kPort, .box = {89, 240, 173, 20},
       .text = "Network Server", .textSize = 12, .anchors = kNoAnchor, .tabIndex = 8,
       .events = {when(Event::Close, &W::NetworkCB_Close), when(Event::Action, &W::NetworkCB_Action)}},
      {.name = "IPField", .kind = Kind::TextField, .parent = "TabPanel1", .page = kPort, .box = {111, 273, 123, 22},
       .textSize = 12, .anchors = kLeftTop, .tabIndex = 9, .cueText = "XXX.XXX.XXX.XXX",
       .events = {when(Event::Close, &W::IPField_Close), when(Event::TextChange, &W::IPField_TextChange),
                  when(Event::LostFocus, &W::IPField_LostFocus), when(Event::KeyDown, &W::IPField_KeyDown)}},
      {.name = "IPLabel", .kind = Kind::Label, .parent = "TabPanel1", .page = kPort, .box = {90, 272, 23, 20},
       .text = "IP:", .anchors = kLeftTop, .tabIndex = 10},
      {.name = "PortLabel", .kind = Kind::Label, .parent = "TabPanel1", .page = kPort, .box = {243, 273, 31, 20},
       .text = "Port:", .anchors = kLeftTop, .tabIndex = 11},
      {.name = "PortNumField", .kind = Kind::TextField, .parent = "TabPanel1", .page = kPort,
       .box = {278, 274, 66, 22}, .text = "1500", .textSize = 12, .anchors = kLeftTop, .tabIndex = 12,
       .events = {when(Event::Close, &W::PortNumField_Close), when(Event::TextChange, &W::PortNumField_TextChange),
                  when(Event::LostFocus, &W::PortNumField_LostFocus), when(Event::KeyDown, &W::PortNumField_KeyDown)}},
      {.name = "InvalidIPLabel", .kind = Kind::Label, .parent = "TabPanel1", .page = kPort,
       .box = {111, 297, 100, 20}, .text = "Invalid IP!", .visible = false, .anchors = kLeftTop, .tabIndex = 13,
       .textColor = kWarningRed},
      {.name = "InvalidPortLabel", .kind = Kind::Label, .parent = "TabPanel1", .page = kPort,
       .box = {278, 297, 100, 20}, .text = "Invalid Port!", .visible = false, .anchors = kLeftTop, .tabIndex = 14,
       .textColor = kWarningRed},
      readout("OperateReflectedPower", {538, 48, 42, 24}, 46),
      {.name = "OperateStoreButton", .kind = Kind::PushButton, .parent = "TabPanel1", .page = kOperate,
       .box = {474, 404, 90, 20}, .text = "ATU STORE", .textSize = 12, .enabled = false, .anchors = kLeftTop,
       .tabIndex = 40, .events = {when(Event::Action, &W::OperateStoreButton_Action)}},
      {.name = "OperateDispRect", .kind = Kind::RoundRectangle, .parent = "TabPanel1", .page = kOperate,
       .box = {90, 57, 180, 60}, .anchors = kLeftTop, .tabIndex = 53, .fillColor = kDisplayBlue,
       .borderColor = 0x333333, .borderWidth = 1, .oval = 1},
      {.name = "OperateATUGroup", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kOperate,
       .box = {275, 170, 92, 134}, .text = "ATU", .anchors = kLeftTop, .tabIndex = 10},
      key("OperateATUTuneButton", {280, 245, 82, 22}, "ATU TUNE", 11, &W::OperateATUTuneButton_Action,
          "OperateATUGroup"),
      lamp("OperateATUBypassButton", "OperateATUGroup", {293, 218, 55, 20}, "BYP", 2, false, kLeftTop,
           {when(Event::Action, &W::OperateATUBypassButton_Action)}),
      {.name = "OperateCBTXSide", .kind = Kind::CheckBox, .parent = "TabPanel1", .page = kOperate,
       .box = {162, 327, 165, 20}, .text = "Caps on TX Side", .anchors = kLeftTop, .tabIndex = 24, .tabStop = false,
       .events = {when(Event::Action, &W::OperateCBTXSide_Action)}},
  };
}

// The two relay groups, the mode and fault lamps and the keys up to INFO.
Records step3() {
  // Each relay group pairs a read-only total with arrows right beside it: the capacitance field
  // ends at 187 + 60 = 247 and its arrows start at 248. Capacitor 7 is listed before 5 and 6
  // without effect, because every element carries its own index. OperateFaultCanvas also spans the
  // place of the FAULT lamp, but that lamp gets its own canvas in step4.
  return {
      {.name = "OperateCapacitanceGroup", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kOperate,
       .box = {163, 357, 124, 142}, .text = "Capacitance (pF)", .anchors = kLeftTop, .tabIndex = 25},
      {.name = "OperateTFCapacitance", .kind = Kind::TextField, .parent = "OperateCapacitanceGroup",
       .box = {187, 380, 60, 24}, .text = "0", .digits = true, .anchors = kLeftTop, .tabIndex = 0, .tabStop = false,
       .alignment = 3, .readOnly = true,
       .events = {when(Event::LostFocus, &W::OperateTFCapacitance_LostFocus),
                  when(Event::GotFocus, &W::OperateTFCapacitance_GotFocus),
                  when(Event::KeyDown, &W::OperateTFCapacitance_KeyDown)}},
      {.name = "OperateUDCapacitance", .kind = Kind::UpDownArrows, .parent = "OperateCapacitanceGroup",
       .box = {248, 380, 13, 23}, .anchors = kLeftTop, .tabIndex = 1,
       .events = {when(Event::Up, &W::OperateUDCapacitance_Up), when(Event::Down, &W::OperateUDCapacitance_Down)}},
      capacitor(0, {173, 411, 60, 20}, "1360"),
      capacitor(1, {173, 431, 62, 20}, "680"),
      capacitor(2, {173, 451, 63, 20}, "330"),
      capacitor(3, {173, 471, 62, 20}, "180"),
      capacitor(4, {237, 411, 44, 20}, "82"),
      capacitor(7, {237, 471, 44, 20}, "8"),
      capacitor(5, {237, 431, 44, 20}, "39"),
      capacitor(6, {237, 451, 44, 20}, "22"),
      {.name = "OperateInductanceGroup", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kOperate,
       .box = {299, 357, 122, 142}, .text = "Inductance (nH)", .anchors = kLeftTop, .tabIndex = 32},
      {.name = "OperateTFInductance", .kind = Kind::TextField, .parent = "OperateInductanceGroup",
       .box = {322, 380, 60, 24}, .text = "0", .digits = true, .anchors = kLeftTop, .tabIndex = 0, .tabStop = false,
       .alignment = 3, .readOnly = true,
       .events = {when(Event::KeyDown, &W::OperateTFInductance_KeyDown),
                  when(Event::LostFocus, &W::OperateTFInductance_LostFocus),
                  when(Event::GotFocus, &W::OperateTFInductance_GotFocus)}},
      {.name = "OperateUDInductance", .kind = Kind::UpDownArrows, .parent = "OperateInductanceGroup",
       .box = {383, 380, 13, 23}, .anchors = kLeftTop, .tabIndex = 1,
       .events = {when(Event::Down, &W::OperateUDInductance_Down), when(Event::Up, &W::OperateUDInductance_Up)}},
      inductor(0, {308, 411, 60, 20}, "4400"),
      inductor(1, {308, 431, 63, 20}, "2100"),
      inductor(2, {308, 451, 63, 20}, "1000"),
      inductor(3, {308, 471, 52, 20}, "480"),
      inductor(4, {368, 411, 50, 20}, "230"),
      inductor(5, {368, 431, 50, 20}, "110"),
      inductor(6, {368, 451, 42, 20}, "50"),
      lampCanvas("OperateModeCanvas", {111, 192, 79, 50}, 72, true),
      lamp("OperateStandbyButton", "OperateModeCanvas", {116, 219, 69, 20}, "STBY", 1, false, kLeftTop,
           {when(Event::Action, &W::OperateStandbyButton_Action)}),
      lamp("OperateButton", "OperateModeCanvas", {116, 195, 70, 20}, "OPER", 0, false, kLeftTop,
           {when(Event::Action, &W::OperateButton_Action)}),
      lampCanvas("OperateFaultCanvas", {22, 192, 81, 50}, 73, true),
      lamp("OperateOvrButton", "OperateFaultCanvas", {26, 219, 65, 20}, "OVR", 1, true,
           ui::AnchorRight | ui::AnchorBottom),
      key("OperateModeButton", {108, 245, 72, 22}, "MODE", 7, &W::OperateModeButton_Action),
      key("OperatePF1Button", {108, 271, 72, 22}, "PF1", 8, &W::OperatePF1Button_Action),
      key("OperateResetButton", {22, 245, 72, 22}, "RESET", 5, &W::OperateResetButton_Action),
      key("OperateInfoButton", {22, 271, 72, 22}, "INFO", 6, &W::OperateInfoButton_Action),
  };
}

// The other keys, the display, the FAULT lamp, the band selector, the port list's refresh
// button, the antenna box and the status line.
Records step4() {
  // OperateDisplay is built after OperateDispRect of step2 so that it lies on top of it; in the
  // opposite order the filled rectangle would cover the text. OperateFaultCanvas2 covers only 192
  // to 214, which keeps it clear of the OVR lamp at 219, and OperateAtuGroupCanvas ends at 218,
  // where BYP begins. DisplayStatus has no parent record because it lies below the tab panel,
  // which ends at 516: 522 + 18 is exactly the design height of 540.
  return {
      key("OperateAntennaButton", {195, 245, 76, 22}, "ANTENNA", 9, &W::OperateAntennaButton_Action),
      key("OperatePF2Button", {195, 271, 76, 22}, "PF2", 10, &W::OperatePF2Button_Action),
      key("OperateATUModeButton", {280, 271, 82, 22}, "ATU MODE", 12, &W::OperateATUModeButton_Action),
      lampCanvas("OperateAtuGroupCanvas", {281, 192, 77, 26}, 83, false),
      lamp("OperateATUInButton", "OperateAtuGroupCanvas", {293, 195, 49, 20}, "IN", 0, false, kLeftTop,
           {when(Event::Action, &W::OperateATUInButton_Action)}),
      key("OperateStatusButton", {20, 48, 64, 22}, "STATUS", 0, &W::OperateStatusButton_Action),
      key("OperateMenuButton", {19, 75, 64, 22}, "MENU", 1, &W::OperateMenuButton_Action),
      key("OperateEditButton", {18, 103, 64, 22}, "EDIT", 2, &W::OperateEditButton_Action),
      key("OperateUpButton", {275, 48, 35, 22}, "UP", 3, &W::OperateUpButton_Action),
      key("OperateDnButton", {275, 103, 35, 22}, "DN", 4, &W::OperateDnButton_Action),
      {.name = "OperateDisplay", .kind = Kind::TextArea, .parent = "TabPanel1", .page = kOperate,
       .box = {93, 65, 173, 42}, .font = "Courier", .textSize = 16, .anchors = kLeftTop, .tabIndex = 89,
       .tabStop = false, .readOnly = true, .multiline = true, .border = false, .textColor = 0x000000,
       .backColor = kDisplayBlue, .events = {when(Event::Open, &W::OperateDisplay_Open)}},
      lampCanvas("OperateFaultCanvas2", {23, 192, 80, 22}, 90, false),
      lamp("OperateFaultButton", "OperateFaultCanvas2", {26, 194, 72, 20}, "FAULT", 0, false, kLeftTop),
      {.name = "OperateBandGroup", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kOperate,
       .box = {28, 323, 122, 176}, .text = "Band MHz", .anchors = kLeftTop, .tabIndex = 13},
      band(11, {96, 346, 54, 20}, "AUX"),
      band(10, {96, 471, 45, 20}, "50"),
      band(9, {42, 471, 45, 20}, "28"),
      band(8, {96, 446, 45, 20}, "24"),
      band(7, {42, 446, 45, 20}, "21"),
      band(6, {96, 421, 45, 20}, "18"),
      band(5, {42, 421, 45, 20}, "14"),
      band(4, {96, 396, 45, 20}, "10"),
      band(3, {42, 396, 45, 20}, "7"),
      band(2, {96, 371, 45, 20}, "5"),
      band(1, {42, 371, 45, 20}, "3.5"),
      band(0, {42, 346, 45, 20}, "1.8"),
      {.name = "RefreshPortButton", .kind = Kind::PushButton, .parent = "TabPanel1", .page = kPort,
       .box = {294, 115, 160, 20}, .text = "Refresh Port List", .anchors = kLeftTop, .tabIndex = 18,
       .events = {when(Event::Action, &W::RefreshPortButton_Action)}},
      {.name = "GroupBox3", .kind = Kind::GroupBox, .parent = "TabPanel1", .page = kOperate,
       .box = {198, 170, 68, 72}, .text = "ANT", .anchors = kLeftTop, .tabIndex = 93},
      {.name = "OperateAnt", .kind = Kind::TextField, .parent = "GroupBox3", .box = {216, 204, 30, 23}, .text = "14",
       .textSize = 16, .digits = true, .anchors = kLeftTop, .tabIndex = 0, .alignment = 2, .readOnly = true,
       .maxLength = 2},
      {.name = "DisplayStatus", .kind = Kind::Label, .box = {8, 522, 549, 18}, .text = "Ready", .textSize = 11,
       .visible = false, .anchors = ui::AnchorBottom, .tabIndex = 1, .alignment = 0,
       .events = {when(Event::Open, &W::DisplayStatus_Open)}},
  };
}

// The seven controls without a place, then the four indicators left of the visible area.
Records step5() {
  // The first seven have no box, only properties set by name. The serial settings are enums, so
  // QVariant::fromValue wraps them to keep their type. At 38400 baud, with one start bit, eight
  // data bits and one stop bit, the line carries at most 3840 bytes a second. DataIO1 needs a
  // factory because Kind::Object does not say which class to create. The indicators lie wholly
  // left of the window: even the widest reaches only -149 + 45 = -104.
  return {
      {.name = "MyShell", .kind = Kind::Shell, .properties = {{"Mode", 0}, {"TimeOut", 0}},
       .events = {when(Event::DataAvailable, &W::MyShell_DataAvailable), when(Event::Completed, &W::MyShell_Completed)}},
      {.name = "Serial1", .kind = Kind::SerialPort,
       .properties = {{"baudRate", 38400},
                      {"dataBits", QVariant::fromValue(QSerialPort::Data8)},
                      {"parity", QVariant::fromValue(QSerialPort::NoParity)},
                      {"stopBits", QVariant::fromValue(QSerialPort::OneStop)},
                      {"flowControl", QVariant::fromValue(QSerialPort::NoFlowControl)}},
       .events = {when(Event::DataAvailable, &W::Serial1_DataAvailable)}},
      {.name = "KillTimer", .kind = Kind::Timer, .properties = {{"Mode", 0}, {"Period", 250}},
       .events = {when(Event::Action, &W::KillTimer_Action)}},
      {.name = "OperatePollThread", .kind = Kind::Thread, .properties = {{"Priority", 5}, {"StackSize", 0}},
       .events = {when(Event::Run, &W::OperatePollThread_Run)}},
      {.name = "OperatePollTimer", .kind = Kind::Timer, .properties = {{"Mode", 0}, {"Period", 50}},
       .events = {when(Event::Action, &W::OperatePollTimer_Action)}},
      {.name = "DataIO1", .kind = Kind::Object, .properties = {{"RequestToSend", false}, {"Baud", 0}},
       .create = [](int) -> QObject* { return new DataIO; }},
      // The address is replaced before every connection; it only has to be a private one.
      {.name = "NetworkSocket", .kind = Kind::TcpSocket,
       .properties = {{"Address", QStringLiteral("192.168.1.100")}, {"Port", 8899}},
       .events = {when(Event::DataAvailable, &W::NetworkSocket_DataAvailable),
                  when(Event::Connected, &W::NetworkSocket_Connected)}},

      {.name = "OperateStbyLED", .kind = Kind::Rectangle, .box = {-176, 141, 22, 10}, .anchors = kLeftTop,
       .tabIndex = 4, .fillColor = 0xD76400, .borderColor = 0x7F7F7F, .borderWidth = 1},
      {.name = "OperateSTBYLabel", .kind = Kind::Label, .box = {-149, 135, 45, 20}, .text = "STBY", .textSize = 13,
       .anchors = kNoAnchor, .tabIndex = 5, .alignment = 0},
      {.name = "OperateOPERLabel", .kind = Kind::Label, .box = {-149, 111, 45, 20}, .text = "OPER", .textSize = 13,
       .anchors = kNoAnchor, .tabIndex = 6, .alignment = 0},
      {.name = "OperateOperLED", .kind = Kind::Rectangle, .box = {-176, 117, 22, 10}, .anchors = kLeftTop,
       .tabIndex = 7, .fillColor = 0x005000, .borderColor = 0x7F7F7F, .borderWidth = 1},
  };
}

}  // namespace

// Runs once, from the constructor, after Layout has created m_form and before the constructor
// hands Serial1 and NetworkSocket to DataIO1. Calling it earlier would use a null form, and using
// the link before it has finished would mean asking for controls that have not been built.
void Window1::CreateControls() {
  // The steps have to run in this order. Step 0 creates TabPanel1, the parent of controls in the
  // next four, and the building order also decides what lies on top where controls overlap.
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  _CreateControls3();
  _CreateControls4();
  _CreateControls5();
  // This waits until all six steps are done because tab indexes run across them: on the Operate
  // page STATUS has index 0 but is built in step 4, while the voltage read-out with index 7 is
  // built in step 0. A control added after this call would not be part of the order it sets.
  m_form->applyTabOrder();
  // The Firmware page's headings are drawn in the design's blue: the page keeps the light look
  // under a dark desktop theme.
  ui::keepLightLook(TabPanel1(), kFirmware);
}

// The table is a temporary that is gone once the statement ends. Passing this gives the form the
// window whose member functions the records' events were bound to.
void Window1::_CreateControls0() { m_form->build(step0(), this); }
void Window1::_CreateControls1() { m_form->build(step1(), this); }
// Has to come before _CreateControls4, whose display text area lies over the rectangle built here.
void Window1::_CreateControls2() { m_form->build(step2(), this); }
void Window1::_CreateControls3() { m_form->build(step3(), this); }
void Window1::_CreateControls4() { m_form->build(step4(), this); }
// Comes last but is not optional decoration: it creates the serial port, the socket, the timers
// and DataIO1, which the constructor uses as soon as CreateControls returns.
void Window1::_CreateControls5() { m_form->build(step5(), this); }

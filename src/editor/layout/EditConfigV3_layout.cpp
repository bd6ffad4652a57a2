// The settings editor's 210 controls as one table in building order, split into seven batches of 30, and the window's own properties.
#include <QMouseEvent>
#include <QtGlobal>
#include <span>
#include <vector>

#include "core/DialogParts.h"
#include "core/Window1Controls.h"
#include "editor/EditConfigV3.h"
#include "platform/SharedInstance.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::kAllEdges;
using ui::kLeftTop;
using ui::on;
using W = EditConfigV3;
using Records = std::vector<ControlRecord>;

// Describes the editor window as data and builds it from that. Small functions fill in
// ControlRecords for the repeated kinds of row, allControls strings them together in building
// order, and table keeps the one finished list. The constructor publishes the window, Layout makes
// the form, and CreateControls hands it the list in seven batches before the tab order is applied.
// Parents stand ahead of their children in the list, so its order matters. The same records later
// serve as patterns for single array elements through buildPrototype.
constexpr QSize kWindowSize(1065, 440);
constexpr const char* kPanel = "EditConfigPanelV3";
constexpr int kControlCount = 210;
// Seven batches of 30 make 210. The number of _CreateControls methods is fixed to match, so a
// change in the count of controls needs this size, the total and those methods adjusted together.
constexpr int kBatchSize = 30;

// Pages of the tab panel, counted from 1.
constexpr int kAntEnable = 1;
// These numbers follow the order of the captions in the tab panel's text. Moving or inserting a
// caption there means renumbering here, or controls land on the wrong page.
constexpr int kAntEnableV3 = 2;
constexpr int kAntGrid = 3;
constexpr int kThresholds = 4;
constexpr int kRetune = 5;
constexpr int kModeSwitch = 6;
constexpr int kSettingsPerBin = 7;
constexpr int kXcvrKey = 8;
constexpr int kNetwork = 9;
constexpr int kPFKeys = 10;
constexpr int kBanner = 11;

constexpr int kRed = 0xFF0000;
// The place of "All" in kBandCaptions, one past the real bands 0 to 10. The band buttons select it
// at the start.
constexpr int kAll = 11;
constexpr const char* kBandCaptions[12] = {"1.8", "3.5", "5", "7", "10", "14", "18", "21", "24", "28", "50", "All"};

// Text sizes in half pixels round half up.
constexpr int halfUp(double size) { return static_cast<int>(size + 0.5); }

constexpr ui::Anchors kRightBottom = ui::AnchorRight | ui::AnchorBottom;

// Label alignments and field alignments as the table codes them.
constexpr int kLabelCentre = 1;
constexpr int kLabelRight = 2;
// Fields count differently from labels, though both codes go into the same alignment member: 2 is
// right for a label but centre for a field. A constant of one family must not be used for the
// other.
constexpr int kFieldLeft = 1;
constexpr int kFieldCentre = 2;
constexpr int kFieldRight = 3;

template <class E>
QObject* element(int index) {
  // Gives each element class a plain function of one common signature, which a record can store in
  // create. That lets the form make the right subclass from data alone.
  return new E(index);
}

// ---- the repeated kinds of row ----

ControlRecord group(const char* name, const char* parentPage, int page, ui::Box box, const char* caption,
                    int tabIndex) {
  // Designated initialisers have to follow the declaration order of ControlRecord's members, and
  // members left out keep their defaults. Boxes are in window coordinates even for nested
  // controls: the group at 339, 122 holds buttons that start at 353, 148.
  return {.name = name, .kind = Kind::GroupBox, .parent = parentPage, .page = page, .box = box, .text = caption,
          .anchors = kLeftTop, .tabIndex = tabIndex};
}

// Gathers the label properties that seldom differ, so a call names just those it changes. With
// nothing given, a label is visible, opaque and on one line.
struct LabelLook {
  int textSize = 0;
  int alignment = 0;
  bool multiline = false;
  bool transparent = false;
  bool visible = true;
  int textColor = ui::kNoColor;
};

ControlRecord label(const char* name, const char* parent, int page, ui::Box box, const char* text, int tabIndex,
                    LabelLook look = {}) {
  // The look speaks of transparent and the record of opaque, so the flag is inverted here.
  return {.name = name, .kind = Kind::Label, .parent = parent, .page = page, .box = box, .text = text,
          .textSize = look.textSize, .visible = look.visible, .anchors = kLeftTop, .tabIndex = tabIndex,
          .alignment = look.alignment, .multiline = look.multiline, .opaque = !look.transparent,
          .textColor = look.textColor};
}

// Band button i of a band group: column i div 6, row i mod 6, 68 apart across and 30 down;
// tab order row by row, the left button first.
ControlRecord bandButton(const char* name, int index, const char* parent, int page, int left0, int top0,
                         QObject* (*create)(int), void (W::*action)(RadioButton*)) {
  // Index 7 gives c = 1 and r = 1: with the start at 353, 148 the button "21" stands at 421, 178
  // and has tab place 3. Indexes must stay within 0 to 11, the length of kBandCaptions.
  const int c = index / 6;
  const int r = index - 6 * c;
  // The value singles out "All" as the selected button. Every other band starts at 0, so the group
  // opens with exactly one choice made.
  return {.name = name, .kind = Kind::RadioButton, .index = index, .parent = parent, .page = page,
          .box = {left0 + 68 * c, top0 + 30 * r, 50, 20}, .text = kBandCaptions[index], .anchors = kLeftTop,
          .tabIndex = 2 * r + c, .value = index == kAll ? 1 : 0, .create = create,
          .events = {on(Event::Action, action)}};
}

ControlRecord antennaBandButton(int index) {
  return bandButton("AntennaBandButton", index, "BandAntennaGroup", kAntEnable, 353, 148,
                    element<W::AntennaBandButtonElement>, &W::AntennaBandButton_Action);
}

ControlRecord thresholdsBandButton(int index) {
  return bandButton("ThresholdsBandButton", index, "BandThresholdGroup", kThresholds, 359, 148,
                    element<W::ThresholdsBandButtonElement>, &W::ThresholdsBandButton_Action);
}

ControlRecord antBandButtonV3(int index) {
  ControlRecord record = bandButton("AntBandButtonV3", index, "BandAntGroupV3", kAntEnableV3, 69, 124,
                                    element<W::AntBandButtonV3Element>, &W::AntBandButtonV3_Action);
  if (index == 4) record.box.left = 70;  // one pixel right of its column, as designed
  return record;
}

ControlRecord retuneBand(int index) {
  // The same grid arithmetic as bandButton, written out because these are check boxes: several
  // bands can be on together, so none is preselected. "All", index 11, lands at 548, 320.
  const int c = index / 6;
  const int r = index - 6 * c;
  return {.name = "RetuneBand", .kind = Kind::CheckBox, .index = index, .parent = "BandRetuneGroup", .page = kRetune,
          .box = {480 + 68 * c, 170 + 30 * r, 51, 20}, .text = kBandCaptions[index], .anchors = kLeftTop,
          .tabIndex = 2 * r + c, .create = element<W::RetuneBandElement>,
          .events = {on(Event::Action, &W::RetuneBand_Action)}};
}

ControlRecord choice(const char* name, int index, const char* parent, int page, ui::Box box, const char* caption,
                     QObject* (*create)(int), void (W::*action)(RadioButton*)) {
  // The index doubles as the tab place, which works because the choices are numbered from 0 and
  // are alone in their group.
  return {.name = name, .kind = Kind::RadioButton, .index = index, .parent = parent, .page = page, .box = box,
          .text = caption, .anchors = kLeftTop, .tabIndex = index, .create = create,
          .events = {on(Event::Action, action)}};
}

ControlRecord antEnabled(int index, int top, const char* caption) {
  return {.name = "AntEnabled", .kind = Kind::CheckBox, .index = index, .parent = "EnabledAntennaGroup",
          .page = kAntEnable, .box = {517, top, 76, 20}, .text = caption, .anchors = kLeftTop, .tabIndex = index,
          .create = element<W::AntEnabledElement>, .events = {on(Event::Action, &W::AntEnabled_Action)}};
}

// A threshold field: right-aligned, no mask, no limit.
ControlRecord threshold(const char* name, int top, int tabIndex, std::vector<ui::EventBinding> events) {
  // The field ends at 626 + 67 = 693, exactly where arrows places its control. Widening or moving
  // one requires the same change in the other.
  return {.name = name, .kind = Kind::TextField, .parent = "ThresholdsGroup", .page = kThresholds,
          .box = {626, top, 67, 22}, .text = "0", .anchors = kLeftTop, .tabIndex = tabIndex,
          .alignment = kFieldRight, .events = std::move(events)};
}

ControlRecord arrows(const char* name, int top, int tabIndex, void (W::*down)(UpDownArrows*),
                     void (W::*up)(UpDownArrows*)) {
  // Called with a top one pixel above its field's and one pixel taller, so the pair reads as a
  // single control.
  return {.name = name, .kind = Kind::UpDownArrows, .parent = "ThresholdsGroup", .page = kThresholds,
          .box = {693, top, 13, 23}, .anchors = kLeftTop, .tabIndex = tabIndex,
          .events = {on(Event::Down, down), on(Event::Up, up)}};
}

// An address or port field of the Network page, with its three handlers.
ControlRecord networkField(const char* name, ui::Box box, const char* text, int tabIndex,
                           void (W::*textChange)(TextField*), void (W::*lostFocus)(TextField*),
                           bool (W::*keyDown)(TextField*, const QString&)) {
  // Takes all three handlers as required arguments, so an address or port field cannot be added to
  // the table with one of them forgotten.
  return {.name = name, .kind = Kind::TextField, .parent = kPanel, .page = kNetwork, .box = box, .text = text,
          .anchors = kLeftTop, .tabIndex = tabIndex,
          .events = {on(Event::TextChange, textChange), on(Event::LostFocus, lostFocus),
                     on(Event::KeyDown, keyDown)}};
}

ControlRecord checkBox(const char* name, int page, ui::Box box, const char* caption, int tabIndex,
                       void (W::*action)(CheckBox*)) {
  return {.name = name, .kind = Kind::CheckBox, .parent = kPanel, .page = page, .box = box, .text = caption,
          .anchors = kLeftTop, .tabIndex = tabIndex, .events = {on(Event::Action, action)}};
}

ControlRecord bannerLine(const char* name, int top, int tabIndex, void (W::*textChange)(TextField*)) {
  // The limit of 16 agrees with the caption "2 Lines of 16 characters" on the same page; the two
  // have to change together.
  return {.name = name, .kind = Kind::TextField, .parent = kPanel, .page = kBanner, .box = {463, top, 160, 24},
          .anchors = kLeftTop, .tabIndex = tabIndex, .maxLength = 16, .focusRing = false,
          .events = {on(Event::TextChange, textChange)}};
}

ControlRecord pfText(const char* name, int top, int tabIndex, void (W::*textChange)(TextArea*)) {
  // The limit of 127 characters applies to each key's text separately. Long text scrolls
  // vertically, as the horizontal bar is off.
  return {.name = name, .kind = Kind::TextArea, .parent = kPanel, .page = kPFKeys, .box = {454, top, 226, 69},
          .anchors = kLeftTop, .tabIndex = tabIndex, .multiline = true, .horizontalScrollBar = false,
          .verticalScrollBar = true, .hideSelection = true, .maxLength = 127,
          .events = {on(Event::TextChange, textChange)}};
}

// Band i of the ATU Settings/Bin page: column i div 6, row i mod 6; children of the page, not of
// the group box they lie over.
ControlRecord settingsPerBinLabel(int index) {
  static const char* const kCaptions[11] = {"1.8:", "3.5:", "5:", "7:", "10:", "14:", "18:", "21:", "24:", "28:", "50:"};
  // Tab places 0 and 1 belong to the page's text and group box, hence the start at 2. Each row
  // then uses four: label and field on the left, label and field on the right. Index 7 has r = 1
  // and c = 1, so its label gets 2 + 4 + 2 = 8 and its field 9.
  const int c = index / 6;
  const int r = index - 6 * c;
  return {.name = "ATUSettingsPerBinLabel", .kind = Kind::Label, .index = index, .parent = kPanel,
          .page = kSettingsPerBin, .box = {439 + 108 * c, 168 + 30 * r, 37, 20}, .text = kCaptions[index],
          .anchors = kLeftTop, .tabIndex = 2 + 4 * r + 2 * c, .alignment = kLabelRight,
          .create = element<W::ATUSettingsPerBinLabelElement>};
}

ControlRecord settingsPerBin(int index) {
  const int c = index / 6;
  const int r = index - 6 * c;
  // Two characters at most, which keeps the number within the two digits that settingsPerBinValues
  // writes for a band. The tab place is one more than that of the band's label.
  return {.name = "ATUSettingsPerBin", .kind = Kind::TextField, .index = index, .parent = kPanel,
          .page = kSettingsPerBin, .box = {481 + 108 * c, 168 + 30 * r, 32, 22}, .text = "0", .anchors = kLeftTop,
          .tabIndex = 3 + 4 * r + 2 * c, .alignment = kFieldLeft, .maxLength = 2, .mask = "##",
          .create = element<W::ATUSettingsPerBinElement>,
          .events = {on(Event::Open, &W::ATUSettingsPerBin_Open),
                     on(Event::TextChange, &W::ATUSettingsPerBin_TextChange)}};
}

// Antenna label i: column i div 4, row i mod 4, captioned with antenna 8 x row + column + 1;
// tab order interleaved with the fields along the rows.
ControlRecord antennaNumber(int index) {
  static const char* const kCaptions[32] = {
      "ANT 1",  "ANT 9",  "ANT 17", "ANT 25", "ANT 2",  "ANT 10", "ANT 18", "ANT 26", "ANT 3",  "ANT 11", "ANT 19",
      "ANT 27", "ANT 4",  "ANT 12", "ANT 20", "ANT 28", "ANT 5",  "ANT 13", "ANT 21", "ANT 29", "ANT 6",  "ANT 14",
      "ANT 22", "ANT 30", "ANT 7",  "ANT 15", "ANT 23", "ANT 31", "ANT 8",  "ANT 16", "ANT 24", "ANT 32"};
  // Labels are numbered down the columns while antennas run along the rows. Index 9 is column 2,
  // row 1, so antenna 8 + 2 + 1 = 11, which is what kCaptions holds at that place.
  const int column = index / 4;
  const int row = index % 4;
  const int antenna = 8 * row + column + 1;
  int top = 129 + 60 * row;
  // The exceptions keep single positions that differ from the even grid: antenna 6 sits one pixel
  // lower, and antennas 17 and 18 move from 249 to 251.
  if (antenna == 6) top = 130;
  if (antenna == 17 || antenna == 18) top = 251;
  // In the top row the labels take 0, 2, up to 14. From antenna 9 on each place is one lower than
  // that pattern, because the field of antenna 8 is taken out of the sequence: label 9 gets 15 and
  // its field 16.
  return {.name = "AntennaNumbers", .kind = Kind::Label, .index = index, .parent = "EnabledAntNumbers",
          .page = kAntEnableV3, .box = {223 + 80 * column, top, 54, 20}, .text = kCaptions[index],
          .anchors = kLeftTop, .tabIndex = row == 0 ? 2 * (antenna - 1) : 2 * antenna - 3, .opaque = true,
          .create = element<W::AntennaNumbersElement>};
}

// Antenna field k (antenna k + 1): column k mod 8, row k div 8.
ControlRecord antEnabledV3(int index) {
  // Unlike the labels, the fields are numbered along the rows, so label and field of one antenna
  // have different indexes: antenna 2 is label 4 but field 1.
  const int antenna = index + 1;
  const int column = index % 8;
  const int row = index / 8;
  ui::Box box{271 + 80 * column, 129 + 60 * row, 22, 23};
  if (antenna == 17) box.top = 251;
  // The grid alone would put antenna 27, column 2 and row 3, at 431, 309. The whole box is
  // replaced because both coordinates differ.
  if (antenna == 27) box = {429, 306, 22, 23};
  int tabIndex = row == 0 ? 2 * antenna - 1 : 2 * antenna - 2;
  if (antenna == 8) tabIndex = 63;  // the grid's last stop
  // One character is allowed because a cell is a single "D", "1" or "2", the values isAntennaCell
  // accepts. The field starts as "D", disabled.
  return {.name = "AntEnabledV3", .kind = Kind::TextField, .index = index, .parent = "EnabledAntNumbers",
          .page = kAntEnableV3, .box = box, .text = "D", .textSize = 16, .anchors = kLeftTop, .tabIndex = tabIndex,
          .alignment = kFieldCentre, .maxLength = 1, .mask = ">A", .create = element<W::AntEnabledV3Element>,
          .events = {on(Event::MouseDown, &W::AntEnabledV3_MouseDown),
                     on(Event::TextChange, &W::AntEnabledV3_TextChange),
                     on(Event::KeyDown, &W::AntEnabledV3_KeyDown)}};
}

ControlRecord commandButton(const char* name, int left, const char* caption, int tabIndex,
                            void (W::*action)(PushButton*), bool cancel = false) {
  // No parent is named, so the buttons belong to the window and stay in view on every page. They
  // start disabled. Their left edges are 72 apart, which leaves 12 between buttons 60 wide.
  return {.name = name, .kind = Kind::PushButton, .box = {left, 411, 60, 20}, .text = caption, .enabled = false,
          .anchors = kRightBottom, .tabIndex = tabIndex, .cancel = cancel, .events = {on(Event::Action, action)}};
}

// The 34 headings and the 12 band rows with empty cells, as the list's initial content.
const char* gridContent() {
  // Kept in a static because the record stores only the character pointer. A local array would be
  // gone when the function returns and leave the list's text dangling.
  static const QByteArray content = [] {
    QByteArrayList lines;
    // Three headings, thirty from the loop and "Preferred" make 34, the number given in the list's
    // ColumnCount and ColumnWidths.
    QByteArrayList headings = {"Band", "Ant 1", "Ant 2"};
    for (int antenna = 3; antenna <= 32; ++antenna) headings << QByteArray::number(antenna);
    headings << "Preferred";
    lines << headings.join('\t');
    // A band name and 33 tabs give 34 cells, so each row is as wide as the heading. The row order
    // is that of kBandCaptions, with "All" at the bottom.
    for (const char* band : kBandCaptions) lines << QByteArray(band) + QByteArray(33, '\t');
    return lines.join('\n');
  }();
  return content.constData();
}

// ---- the whole table, places 1 to 210 ----

Records allControls() {
  Records r;
  // The full size is reserved at once, so the records are not moved about as the table grows.
  r.reserve(kControlCount);

  // 1: the tab panel.
  r.push_back({.name = kPanel, .kind = Kind::TabPanel, .box = {10, 0, 1046, 392},
               .text = "ANT Enable\nANT Enable V3\nANT Grid\nSWR Thresholds\nATU HiSWR Retune\nATU Mode Switch\n"
                       "ATU Settings/Bin\nATU XCVR Key\nNetwork\nPF Keys\nBanner",
               .textSize = 12, .anchors = kAllEdges, .tabIndex = 0, .value = 0,
               .events = {on(Event::Change, &W::EditConfigPanelV3_Change)}});

  // 2-21: ANT Enable, the band, enabled and preferred groups.
  r.push_back(group("BandAntennaGroup", kPanel, kAntEnable, {339, 122, 145, 217}, "Band (MHz)", 1));
  // The order in the list is the building order only. Position, caption and tab place come from
  // the index, so "10", index 4, still appears in its proper place though it is built last.
  for (int index : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 4}) r.push_back(antennaBandButton(index));
  r.push_back(group("EnabledAntennaGroup", kPanel, kAntEnable, {505, 122, 100, 217}, "Enabled", 2));
  // The tops 206 and 252 are repeated by the preferred choices below, so that each antenna's two
  // controls stand on one line.
  r.push_back(antEnabled(0, 206, "ANT 1"));
  r.push_back(antEnabled(1, 252, "ANT 2"));
  r.push_back(group("PreferredAntennaGroup", kPanel, kAntEnable, {624, 122, 102, 217}, "Preferred", 3));
  r.push_back(choice("AntPreferred", 0, "PreferredAntennaGroup", kAntEnable, {632, 160, 92, 20}, "Last Used",
                     element<W::AntPreferredElement>, &W::AntPreferred_Action));
  r.push_back(choice("AntPreferred", 1, "PreferredAntennaGroup", kAntEnable, {632, 206, 85, 20}, "ANT 1",
                     element<W::AntPreferredElement>, &W::AntPreferred_Action));
  r.push_back(choice("AntPreferred", 2, "PreferredAntennaGroup", kAntEnable, {632, 252, 85, 20}, "ANT 2",
                     element<W::AntPreferredElement>, &W::AntPreferred_Action));

  // 22-47: SWR Thresholds, the band group, then the threshold group's labels, fields and arrows.
  r.push_back(group("BandThresholdGroup", kPanel, kThresholds, {345, 122, 145, 217}, "Band (MHz)", 1));
  for (int index : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 4}) r.push_back(thresholdsBandButton(index));
  r.push_back(group("ThresholdsGroup", kPanel, kThresholds, {524, 122, 198, 217}, "ATU SWR Thresholds", 2));
  r.push_back(label("RetuneLabel", "ThresholdsGroup", kThresholds, {547, 149, 49, 20}, "Retune", 0, {.textSize = 13}));
  // The only threshold field with LostFocus and KeyDown handlers; the other three react to text
  // changes alone.
  r.push_back(threshold("BypassThreshold", 199, 4,
                        {on(Event::LostFocus, &W::BypassThreshold_LostFocus),
                         on(Event::KeyDown, &W::BypassThreshold_KeyDown),
                         on(Event::TextChange, &W::BypassThreshold_TextChange)}));
  r.push_back(label("BypassLabel", "ThresholdsGroup", kThresholds, {544, 199, 58, 20}, "Bypass", 3, {.textSize = 13}));
  r.push_back(threshold("StopSearchThreshold", 249, 7,
                        {on(Event::TextChange, &W::StopSearchThreshold_TextChange)}));
  r.push_back(label("StopSearchLabel", "ThresholdsGroup", kThresholds, {544, 249, 85, 20}, "Stop Search", 6,
                    {.textSize = 13}));
  r.push_back(threshold("RetuneThreshold", 149, 1, {on(Event::TextChange, &W::RetuneThreshold_TextChange)}));
  r.push_back(label("NoMatchLabel", "ThresholdsGroup", kThresholds, {544, 300, 67, 20}, "No Match", 9,
                    {.textSize = 13, .transparent = true}));
  r.push_back(threshold("NoMatchThreshold", 299, 10, {on(Event::TextChange, &W::NoMatchThreshold_TextChange)}));
  // Each threshold uses three consecutive tab places: label, field, arrows. Retune has 0 to 2,
  // Bypass 3 to 5, Stop Search 6 to 8 and No Match 9 to 11, whatever order they are built in.
  r.push_back(arrows("RetuneUD", 148, 2, &W::RetuneUD_Down, &W::RetuneUD_Up));
  r.push_back(arrows("BypassUD", 198, 5, &W::BypassUD_Down, &W::BypassUD_Up));
  r.push_back(arrows("StopSearchUD", 248, 8, &W::StopSearchUD_Down, &W::StopSearchUD_Up));
  r.push_back(arrows("NoMatchUD", 298, 11, &W::NoMatchUD_Down, &W::NoMatchUD_Up));

  // 48-50: ATU Mode Switch, the group and its two choices.
  r.push_back(group("ATUModeSwitchGroup", kPanel, kModeSwitch, {386, 194, 314, 106}, "ATU Mode Switch", 1));
  r.push_back(choice("ATUModeSwitch", 0, "ATUModeSwitchGroup", kModeSwitch, {406, 230, 254, 20},
                     "The same for all bands and antennas", element<W::ATUModeSwitchElement>,
                     &W::ATUModeSwitch_Action));
  r.push_back(choice("ATUModeSwitch", 1, "ATUModeSwitchGroup", kModeSwitch, {406, 262, 207, 20},
                     "Per-band, per-antenna", element<W::ATUModeSwitchElement>, &W::ATUModeSwitch_Action));

  // 51, 52: the headings of SWR Thresholds and ANT Enable.
  r.push_back(label("ThresholdsLabel", kPanel, kThresholds, {368, 71, 331, 20},
                    "Choose Band, then SWR thresholds for that band", 0,
                    {.textSize = 13, .alignment = kLabelCentre, .transparent = true}));
  r.push_back(label("Antennaslabel", kPanel, kAntEnable, {367, 71, 331, 20}, "Choose Band, then antennas for that band",
                    0, {.textSize = 13, .alignment = kLabelCentre, .transparent = true}));

  // 53-66: ATU HiSWR Retune, the question and the band boxes from "All" down to 1.8.
  r.push_back(label("HiSWRRetuneLabel", kPanel, kRetune, {367, 51, 333, 78},
                    "Would you like the ATU to try a few nearby ATU\nsettings when SWR exceeds SWR RETUNE threshold?"
                    "\n\nThis requires tune power from your transceiver.",
                    0, {.textSize = 13, .multiline = true, .transparent = true}));
  r.push_back(group("BandRetuneGroup", kPanel, kRetune, {461, 141, 145, 217}, "Band (MHz)", 1));
  // Index 11 comes first, so the "All" box is the record that prototypeOf finds for RetuneBand.
  for (int index = 11; index >= 0; --index) r.push_back(retuneBand(index));

  // 67: the Mode Switch question.
  r.push_back(label("ModeSwitchLabel", kPanel, kModeSwitch, {358, 109, 370, 73},
                    "Would you prefer ATU MODE to stay the same as you change bands and antennas, or should it be "
                    "maintained separately for each combination of band and antenna?",
                    0, {.textSize = 13, .multiline = true, .transparent = true}));

  // 68-71: ATU XCVR Key.
  r.push_back(label("ATUKeyLabel", kPanel, kXcvrKey, {376, 108, 335, 48},
                    "Would you like the amplifier to key your T8 or T6 when needed for ATU Tuning?", 0,
                    {.textSize = 13, .multiline = true}));
  r.push_back(group("ATUKeyGroup", kPanel, kXcvrKey, {376, 194, 335, 106}, "ATU XCVR Key", 1));
  r.push_back(choice("ATUXcvrKey", 0, "ATUKeyGroup", kXcvrKey, {396, 230, 306, 20},
                     "No thanks, I prefer to push TUNE myself", element<W::ATUXcvrKeyElement>, &W::ATUXcvrKey_Action));
  r.push_back(choice("ATUXcvrKey", 1, "ATUKeyGroup", kXcvrKey, {396, 262, 284, 20},
                     "Request T8 or T6 TUNE POWER when needed", element<W::ATUXcvrKeyElement>, &W::ATUXcvrKey_Action));

  // 72-87: Network.
  const LabelLook rowLabel{.alignment = kLabelRight, .transparent = true};
  // The four warnings start hidden and in red. Each has the top of its field, so it appears on the
  // same line once shown.
  const LabelLook warning{.visible = false, .textColor = kRed};
  r.push_back(checkBox("WOL", kNetwork, {518, 93, 161, 20}, "Wake On LAN", 1, &W::WOL_Action));
  r.push_back(checkBox("DHCP", kNetwork, {394, 93, 87, 20}, "DHCP", 0, &W::DHCP_Action));
  r.push_back(networkField("PortNumField", {518, 189, 66, 22}, "1500", 6, &W::PortNumField_TextChange,
                           &W::PortNumField_LostFocus, &W::PortNumField_KeyDown));
  r.push_back(label("InvalidPortLabel", kPanel, kNetwork, {596, 189, 100, 20}, "Invalid Port!", 7, warning));
  r.push_back(label("IPLabel1", kPanel, kNetwork, {410, 189, 100, 20}, "Port:", 5, rowLabel));
  r.push_back(label("InvalidGatewayLabel", kPanel, kNetwork, {653, 259, 123, 20}, "Invalid Gateway!", 13, warning));
  r.push_back(label("InvalidMaskLabel", kPanel, kNetwork, {653, 224, 100, 20}, "Invalid Mask!", 10, warning));
  r.push_back(label("InvalidIPLabel", kPanel, kNetwork, {653, 154, 100, 20}, "Invalid IP!", 4, warning));
  r.push_back(label("MACLabel", kPanel, kNetwork, {410, 294, 100, 20}, "MAC Address:", 14, rowLabel));
  r.push_back(label("GatewayLabel", kPanel, kNetwork, {394, 259, 116, 20}, "Default Gateway:", 11, rowLabel));
  r.push_back(label("SubnetLabel", kPanel, kNetwork, {410, 224, 100, 20}, "Subnet Mask:", 8, rowLabel));
  r.push_back(label("IPLabel", kPanel, kNetwork, {410, 154, 100, 20}, "IP Address:", 2, rowLabel));
  // The one text field on this page without handlers: it is read-only and left out of the tab
  // stops, because the address is shown and not entered.
  r.push_back({.name = "MACField", .kind = Kind::TextField, .parent = kPanel, .page = kNetwork,
               .box = {518, 294, 155, 22}, .anchors = kLeftTop, .tabIndex = 15, .tabStop = false, .readOnly = true});
  r.push_back(networkField("GatewayField", {518, 259, 123, 22}, "", 12, &W::GatewayField_TextChange,
                           &W::GatewayField_LostFocus, &W::GatewayField_KeyDown));
  r.push_back(networkField("SubNetField", {518, 224, 123, 22}, "", 9, &W::SubNetField_TextChange,
                           &W::SubNetField_LostFocus, &W::SubNetField_KeyDown));
  r.push_back(networkField("IPField", {518, 154, 123, 22}, "", 3, &W::IPField_TextChange, &W::IPField_LostFocus,
                           &W::IPField_KeyDown));

  // 88-91: Banner, the second line first.
  const LabelLook bannerLabel{.textSize = 13, .alignment = kLabelCentre, .transparent = true};
  // Tab place 3 against 2 for the first line keeps the natural order for the keyboard although
  // this line is built earlier.
  r.push_back(bannerLine("BannerLine2", 234, 3, &W::BannerLine2_TextChange));
  r.push_back(bannerLine("BannerLine1", 204, 2, &W::BannerLine1_TextChange));
  r.push_back(label("BannerLabel4", kPanel, kBanner, {456, 172, 175, 20}, "2 Lines of 16 characters", 1, bannerLabel));
  r.push_back(label("BannerLabel3", kPanel, kBanner, {456, 151, 175, 20}, "Power-on Banner:", 0, bannerLabel));

  // 92: ANT Grid's list.
  r.push_back({.name = "GridList", .kind = Kind::ListBox, .parent = kPanel, .page = kAntGrid,
               .box = {64, 74, 939, 261}, .text = gridContent(), .font = "Tahoma", .textSize = halfUp(12.5),
               .anchors = kLeftTop, .tabIndex = 0, .tabStop = false, .border = false,
               .properties = {{"ColumnCount", 34},
                              {"ColumnWidths", QStringLiteral("40,40,40,25,25,25,25,25,25,25,25,25,25,25,25,25,25,"
                                                              "25,25,25,25,25,25,25,25,25,25,25,25,25,25,25,25")},
                              {"DefaultRowHeight", 20},
                              {"HasHeading", true},
                              {"GridLines", true}},
               .events = {on(Event::Open, &W::GridList_Open)}});

  // 93-97: PF Keys, the labels first and the heading last.
  const LabelLook pfLabel{.alignment = kLabelRight, .transparent = true};
  // The label has place 2 and its text 1, so the numbers follow the fields' heights on the page
  // and not the order of this list.
  r.push_back(label("PF1Label", kPanel, kPFKeys, {402, 171, 43, 20}, "PF1:", 2, pfLabel));
  r.push_back(label("PF2Label", kPanel, kPFKeys, {402, 252, 43, 20}, "PF2:", 4, pfLabel));
  r.push_back(pfText("PF1Text", 146, 1, &W::PF1Text_TextChange));
  r.push_back(pfText("PF2Text", 227, 3, &W::PF2Text_TextChange));
  r.push_back(label("PFKeysLabel", kPanel, kPFKeys, {382, 112, 323, 35}, "Enter Commands for Program Function Keys:", 0,
                    {.alignment = kLabelCentre, .multiline = true}));

  // 98-121: ATU Settings/Bin.
  r.push_back(label("ABLabel", kPanel, kSettingsPerBin, {382, 57, 323, 85},
                    "Each ATU bin (frequency segment) may have 1 to 31 ATU settings. This should be set to something "
                    "near the number of antennas you have available on each band.",
                    0, {.multiline = true}));
  r.push_back(group("ATUSettingPerBinGroup", kPanel, kSettingsPerBin, {433, 144, 215, 209}, "ATU Settings per Bin", 1));
  for (int index = 0; index <= 10; ++index) r.push_back(settingsPerBinLabel(index));
  // All labels precede all fields in the list. The tab places computed from the index interleave
  // them again, each label just ahead of its field.
  for (int index = 0; index <= 10; ++index) r.push_back(settingsPerBin(index));

  // 122-186: ANT Enable V3's antenna grid; the fields of ANT 7 first and of ANT 8 last.
  r.push_back(group("EnabledAntNumbers", kPanel, kAntEnableV3, {213, 90, 668, 266}, "Enabled antenna numbers", 2));
  for (int index = 0; index <= 31; ++index) r.push_back(antennaNumber(index));
  // The fields are out of numerical order here, which is harmless because each takes its box and
  // tab place from its index. It does make index 6 the first record of the array, and so the
  // pattern that buildPrototype uses for AntEnabledV3.
  for (int index : {6, 5, 4, 3, 2, 1, 0, 15, 13, 14, 11, 12, 10, 9, 8}) r.push_back(antEnabledV3(index));
  for (int index = 16; index <= 31; ++index) r.push_back(antEnabledV3(index));
  r.push_back(antEnabledV3(7));

  // 187-203: the rest of ANT Enable V3.
  r.push_back(group("PreferredGroup", kPanel, kAntEnableV3, {893, 90, 121, 266}, "Preferred", 3));
  // The menu has no entries in its record, only a start value and its two handlers.
  r.push_back({.name = "AntPrefMenu", .kind = Kind::PopupMenu, .parent = "PreferredGroup", .page = kAntEnableV3,
               .box = {901, 126, 104, 28}, .anchors = kLeftTop, .tabIndex = 0, .value = 0,
               .events = {on(Event::Open, &W::AntPrefMenu_Open), on(Event::Change, &W::AntPrefMenu_Change)}});
  r.push_back(label("Label1", kPanel, kAntEnableV3, {66, 38, 469, 20},
                    "Choose Band, then antennas for that band: D (disabled) or connector 1 or 2", 0));
  r.push_back(group("BandAntGroupV3", kPanel, kAntEnableV3, {53, 90, 145, 217}, "Band", 1));
  // Counting down puts "All" first, so the AntBandButtonV3 pattern is the one record of the array
  // whose value is 1.
  for (int index = 11; index >= 0; --index) r.push_back(antBandButtonV3(index));
  // Built hidden, like the matching notice on the ANT Grid page below.
  r.push_back(label("LinuxAntMessage", kPanel, kAntEnableV3, {361, 58, 326, 31}, "Requires Firmware Version 3.00+", 5,
                    {.textSize = 18, .transparent = true, .visible = false}));

  // 204: ANT Grid's notice.
  r.push_back(label("LinuxGridMessage", kPanel, kAntGrid, {370, 34, 324, 20}, "Requires Firmware Version 3.00+", 1,
                    {.textSize = 18, .transparent = true, .visible = false}));

  // 205-210: the command row, the status line and the query timer.
  r.push_back(commandButton("SaveButton", 742, "OK", 2, &W::SaveButton_Action));
  // The single call that passes true for cancel, which marks this button as the window's cancel
  // button.
  r.push_back(commandButton("CancelButton", 886, "Cancel", 4, &W::CancelButton_Action, true));
  r.push_back(commandButton("HelpButton", 958, "Help", 5, &W::HelpButton_Action));
  // Has no parent, like the buttons beside it, so the status stays readable whichever page is
  // open. It starts without text.
  r.push_back({.name = "StatusLabel", .kind = Kind::Label, .box = {54, 409, 100, 20}, .anchors = kLeftTop,
               .tabIndex = 1, .opaque = true});
  r.push_back(commandButton("ApplyButton", 814, "Apply", 3, &W::ApplyButton_Action));
  // A timer shows nothing, so the record has no box or page; its settings travel as named
  // properties.
  r.push_back({.name = "QueryTimer", .kind = Kind::Timer, .properties = {{"Mode", 0}, {"Period", 1000}},
               .events = {on(Event::Action, &W::QueryTimer_Action)}});

  // Stops the program at the first use of the table when the count is off. Too few records would
  // make the last batch reach past the end, and records beyond 210 would never be built.
  if (r.size() != static_cast<size_t>(kControlCount)) qFatal("The editor's table holds %zu controls", r.size());
  return r;
}

const Records& table() {
  // Built on first use and kept until the program ends. References from prototypeOf and spans from
  // batch point into this vector, so it must not be copied or changed after that.
  static const Records records = allControls();
  return records;
}

}  // namespace

// The first record of an array is its first-built member.
const ControlRecord& EditConfigV3::prototypeOf(const char* arrayName) {
  // A plain scan in building order, so the first match decides: for AntEnabledV3 that is the field
  // of antenna 7, with its box at 751, 129 and tab place 13.
  for (const ControlRecord& record : table())
    if (qstrcmp(record.name, arrayName) == 0) return record;
  // qFatal ends the program, so there is no fallback record: an array name must match the table
  // exactly, capitals included.
  qFatal("No control array %s", arrayName);
}

void EditConfigV3::buildPrototype(Control* control, const char* arrayName) {
  // Uses existing and not get, so asking for a pattern does not open an editor as a side effect.
  // The form and the registry used below belong to that editor.
  EditConfigV3* editor = SharedInstance<EditConfigV3>::existing();
  if (!editor) qFatal("The %s prototype needs an open editor", arrayName);
  const ControlRecord& record = prototypeOf(arrayName);
  editor->m_form->applyRecord(control, record);
  // The record's handlers are members of the window, so they are bound to the open editor and to
  // this control's widget, not to the control that the record first described.
  for (const ui::EventBinding& binding : record.events) binding.bind(editor, control->widget());
  // The prototype counts as element 0 whatever index its record has: the AntEnabledV3 record has
  // 6, the one for RetuneBand 11.
  control->setIndex(0);
  const QString name = QString::fromLatin1(arrayName);
  // An element 0 that is already registered stays in place, so building a prototype does not take
  // over the name from the window's own control.
  if (!editor->controls().find(name, 0)) editor->controls().add(name, control->widget(), 0);
}

// The form opens once, however often this is called.
EditConfigV3* EditConfigV3::instance() {
  EditConfigV3* editor = SharedInstance<EditConfigV3>::get();
  // The form is asked to open at every call and not only after creation. A null editor is passed
  // back to the caller unopened.
  if (editor) editor->m_form->open();
  return editor;
}

// Placed over the main window when there is one; the open handler then moves it.
EditConfigV3::EditConfigV3()
    : QDialog(Window1Controls::existingWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                       Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  // The order is fixed: Layout creates m_form, and CreateControls dereferences it. Publishing
  // comes first, so the window is announced before any control is made.
  publishUntilClosed(this);
  Layout();
  CreateControls();
}

// Withdraws this window from SharedInstance, which would otherwise be left with a pointer to a
// destroyed object.
EditConfigV3::~EditConfigV3() { SharedInstance<EditConfigV3>::forget(this); }

// Valid only after Layout has created the form, because m_form is dereferenced without a test.
ControlRegistry& EditConfigV3::controls() { return m_form->registry(); }

void EditConfigV3::Layout() {
  setWindowTitle(QStringLiteral("QLX3742 Configuration"));
  m_form = new Form(this, this, kWindowSize);
  // Only opening has a handler; the two closing hooks are left empty. The lambda captures this, so
  // the form must not call it after the window is gone.
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kWindowSize);
  // The window cannot be resized, so the boxes in the table hold as written. A control placed
  // outside 1065 by 440 could not be brought into view by enlarging the window.
  setFixedSize(kWindowSize);
}

// The batches run in table order because groups span their limits: BandThresholdGroup is place 22
// in the first batch, while its last four buttons are places 31 to 34 in the second. The tab order
// comes at the end, when the controls it refers to have all been built.
void EditConfigV3::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  _CreateControls3();
  _CreateControls4();
  _CreateControls5();
  _CreateControls6();
  m_form->applyTabOrder();
}

namespace {
std::span<const ControlRecord> batch(int n) {
  // Batch 0 covers places 1 to 30 and batch 6 places 181 to 210. subspan does not check its range,
  // so n must stay within 0 to 6; the count test in allControls guarantees the rest.
  return std::span<const ControlRecord>(table()).subspan(static_cast<size_t>(n * kBatchSize), kBatchSize);
}
}  // namespace

void EditConfigV3::_CreateControls0() { m_form->build(batch(0), this); }
void EditConfigV3::_CreateControls1() { m_form->build(batch(1), this); }
void EditConfigV3::_CreateControls2() { m_form->build(batch(2), this); }
void EditConfigV3::_CreateControls3() { m_form->build(batch(3), this); }
void EditConfigV3::_CreateControls4() { m_form->build(batch(4), this); }
void EditConfigV3::_CreateControls5() { m_form->build(batch(5), this); }
void EditConfigV3::_CreateControls6() { m_form->build(batch(6), this); }

void EditConfigV3::AntEnabledV3Element::mousePressEvent(QMouseEvent* event) {
  // The handler sees the press first, in the field's own coordinates. When it reports the press as
  // handled, the event is accepted and the text field's normal response is skipped; otherwise the
  // field treats it as an ordinary click.
  if (raiseMouseDown(event, event->position().toPoint())) {
    event->accept();
    return;
  }
  TextField::mousePressEvent(event);
}

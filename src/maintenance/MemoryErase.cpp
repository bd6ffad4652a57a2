// The tuner memory erase dialog: its layout table, the band choice, the erase command and the wait for its answer.
#include "maintenance/MemoryErase.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <vector>

#include "core/DialogParts.h"
#include "core/Window1Controls.h"
#include "link/DataIO.h"
#include "platform/Format.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/Ticks.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = MemoryErase;
using Records = std::vector<ControlRecord>;

constexpr QSize kWindowSize(620, 378);
constexpr int kButtonHeight = 25;

constexpr int kAllBands = 11;
constexpr int kBandCount = 12;        // the eleven bands and "All"
constexpr int kAntennaButtons = 33;   // "All Antennas" and antennas 1 to 32
constexpr int kFirstStep1Antenna = 16;
constexpr int kBlack = 0x000000;

// The answer is 8 characters of anything; 300 ticks (5 s) is the limit for them.
constexpr int kAnswerLength = 8;
constexpr qint64 kAnswerTicks = 300;
constexpr int kPollMs = 10;

const char* const kBandCaptions[kBandCount] = {"1.8", "3.5", "5", "7", "10", "14", "18", "21", "24", "28", "50", "All"};
constexpr int kShownBand = 10;  // "50", selected when the dialog is built

// Band radio i: two columns of six.
ControlRecord bandButton(int i) {
  return {.name = "MemoriesBandButton", .kind = Kind::RadioButton, .index = i, .parent = "BandMemoryEraseGroup",
          .box = {34 + 68 * (i / 6), 124 + 30 * (i % 6), 50, 20}, .text = kBandCaptions[i],
          .anchors = ui::kLeftTop, .tabIndex = i + 1, .value = i == kShownBand ? 1 : 0,
          .create = [](int index) -> QObject* { return new W::MemoriesBandButtonElement(index); },
          .events = {on(Event::Action, &W::MemoriesBandButton_Action)}};
}

// Antenna button n: "All Antennas" spans the first two columns of row 0, "Ant 1" and "Ant 2"
// follow it; antennas 3 to 32 fill rows 1 to 5, six to a row.
ControlRecord antennaButton(int n) {
  static const std::vector<QByteArray> captions = [] {
    std::vector<QByteArray> texts{"All Antennas"};
    for (int i = 1; i < kAntennaButtons; ++i) texts.push_back("Ant " + QByteArray::number(i));
    return texts;
  }();
  ui::Box box;
  int tabIndex = 0;
  if (n == 0) {
    box = {200, 134, 122, 20};
    tabIndex = 15;
  } else if (n <= 2) {
    box = {200 + 67 * (n + 1), 134, 55, 20};
    tabIndex = n + 12;
  } else {
    box = {200 + 67 * ((n - 3) % 6), 134 + 32 * ((n - 3) / 6 + 1), 55, 20};
    tabIndex = n + 13;
  }
  return {.name = "EraseAntennaButton", .kind = Kind::PushButton, .index = n, .parent = "EraseMemoriesGroup",
          .box = box, .text = captions[n].constData(), .anchors = ui::kLeftTop, .tabIndex = tabIndex,
          .create = [](int index) -> QObject* { return new W::EraseAntennaButtonElement(index); },
          .events = {on(Event::Action, &W::EraseAntennaButton_Action)}};
}

Records step0() {
  Records records{{.name = "BandMemoryEraseGroup", .kind = Kind::GroupBox, .box = {20, 98, 145, 217},
                   .text = "Band", .anchors = ui::kLeftTop, .tabIndex = 0}};
  for (int i = 0; i < kBandCount; ++i) records.push_back(bandButton(i));
  records.push_back({.name = "EraseMemoriesGroup", .kind = Kind::GroupBox, .box = {191, 98, 409, 228},
                     .text = "Antenna", .anchors = ui::kLeftTop, .tabIndex = 1});
  for (int n = 0; n < kFirstStep1Antenna; ++n) records.push_back(antennaButton(n));
  return records;
}

Records step1() {
  Records records;
  for (int n = kFirstStep1Antenna; n < kAntennaButtons; ++n) records.push_back(antennaButton(n));
  records.push_back({.name = "Label1", .kind = Kind::Label, .box = {20, 32, 542, 20},
                     .text = "Choose Band, then click Antenna Button to erase ATU settings for that antenna",
                     .anchors = ui::kLeftTop, .tabIndex = 2, .textColor = kBlack, .transparent = true});
  records.push_back({.name = "CloseButton", .kind = Kind::PushButton, .box = {270, 338, 80, 20}, .text = "Close",
                     .anchors = ui::kLeftTop, .tabIndex = 0, .events = {on(Event::Action, &W::CloseButton_Action)}});
  return records;
}

}  // namespace

QString memoryEraseCommand(qint64 band, int antenna) {
  const QString bandPart = band == kAllBands ? QStringLiteral("^emAB")
                                             : QStringLiteral("^em") + formatPattern(double(band), QStringLiteral("00"));
  // "##" writes 0 as nothing: "All Antennas" names no antenna.
  return bandPart + formatPattern(antenna, QStringLiteral("##")) + QStringLiteral(";^rv;");
}

MemoryErase* MemoryErase::instance() {
  if (MemoryErase* open = SharedInstance<MemoryErase>::existing()) return open;
  MemoryErase* dialog = SharedInstance<MemoryErase>::get();
  dialog->m_form->open();
  return dialog;
}

MemoryErase::MemoryErase()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  publishUntilClosed(this);
  setModal(true);
  Layout();
  CreateControls();
}

MemoryErase::~MemoryErase() { SharedInstance<MemoryErase>::forget(this); }

void MemoryErase::Layout() {
  setWindowTitle(QStringLiteral("Antenna Tuner Memory Erase"));
  m_form = new Form(this, this, kWindowSize);
  // Its hint is drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); },
                             .cancelClose =
                                 [this](bool) {
                                   // An erase waiting for its answer ends first; the dialog closes then.
                                   if (m_erasing) m_closeRequested = true;
                                   return m_erasing;
                                 },
                             .close = {}});
  m_form->setContentSize(kWindowSize);
  setFixedSize(kWindowSize);
}

void MemoryErase::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  m_form->applyTabOrder();
}

void MemoryErase::_CreateControls0() { m_form->build(step0(), this); }
void MemoryErase::_CreateControls1() { m_form->build(step1(), this); }

ControlRegistry& MemoryErase::controls() { return m_form->registry(); }

GroupBox* MemoryErase::BandMemoryEraseGroup() { return controls().get<GroupBox>(QStringLiteral("BandMemoryEraseGroup")); }
RadioButton* MemoryErase::MemoriesBandButton(int index) {
  return controls().get<RadioButton>(QStringLiteral("MemoriesBandButton"), index);
}
GroupBox* MemoryErase::EraseMemoriesGroup() { return controls().get<GroupBox>(QStringLiteral("EraseMemoriesGroup")); }
PushButton* MemoryErase::EraseAntennaButton(int index) {
  return controls().get<PushButton>(QStringLiteral("EraseAntennaButton"), index);
}
Label* MemoryErase::Label1() { return controls().get<Label>(QStringLiteral("Label1")); }
PushButton* MemoryErase::CloseButton() { return controls().get<PushButton>(QStringLiteral("CloseButton")); }

void MemoryErase::MemoriesBandButton_Action(RadioButton* button) { currentMemoriesBand = button->index(); }

void MemoryErase::EraseAntennaButton_Action(PushButton* button) {
  // A second click while the first erase waits would put a second command on the line.
  if (m_erasing) return;
  m_erasing = true;
  // Input already waiting is not discarded: it counts toward the answer.
  DataIO* link = Window1Controls::instance()->DataIO1();
  link->Write(memoryEraseCommand(currentMemoriesBand, button->index()));
  const qint64 start = Ticks();
  QString answer;
  for (;;) {
    runEventsFor(kPollMs);
    answer += link->ReadAll();
    if (answer.size() >= kAnswerLength) break;
    if (ticksPassed(start, kAnswerTicks)) break;
  }
  m_erasing = false;
  if (answer.size() < kAnswerLength) showModalMessage(QStringLiteral("Memory Erase Failed.."));
  if (m_closeRequested) close();
}

void MemoryErase::CloseButton_Action(PushButton*) { close(); }

void MemoryErase::Event_Open() {
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  placeOverMainWindow(this, placedUnderTitle);
  currentMemoriesBand = kShownBand;
}

void MemoryErase::closeEvent(QCloseEvent* event) {
  m_form->handleClose(event);
  // Ends the modal show; the dialog is then forgotten and deleted outside any nested loop.
  if (event->isAccepted()) QDialog::reject();
}

void MemoryErase::keyPressEvent(QKeyEvent* event) {
  // The dialog has no cancel button: Escape closes nothing.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void MemoryErase::reject() { close(); }

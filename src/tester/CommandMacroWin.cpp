// The macro editor: its layout table, its opening from the main window's macro set, its fields' edits, and Save and Cancel.
#include "tester/CommandMacroWin.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <vector>

#include "core/DialogParts.h"
#include "core/Settings.h"
#include "platform/OneLine.h"
#include "platform/Placement.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"
#include "tester/TesterWindowPart.h"
#include "tester/TextEditing.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = CommandMacroWin;
using Records = std::vector<ControlRecord>;

constexpr QSize kWindowSize(594, 525);
constexpr int kButtonHeight = 25;
// The editor stands this far below the top of the window it is opened over.
constexpr int kDropBelowOwner = 40;

// Row i's top; rows 9 and 10 stand one pixel closer than the others.
constexpr int kRowTops[Settings::kMacroCount] = {39, 67, 95, 123, 151, 179, 207, 235,
                                                 263, 291, 318, 346, 374, 402, 430, 458};

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;

ControlRecord heading(const char* name, ui::Box box, const char* text, int tabIndex) {
  return {.name = name, .kind = Kind::Label, .box = box, .text = text, .tabIndex = tabIndex, .textColor = kBlack};
}

// Row i's caption field: tab order 2i + 2.
ControlRecord captionField(int row) {
  return {.name = "MacroField", .kind = Kind::TextField, .index = row, .box = {20, kRowTops[row], 97, 22},
          .tabIndex = 2 * row + 2, .textColor = kBlack, .backColor = kWhite,
          .create = [](int i) -> QObject* { return new W::MacroFieldElement(i); }};
}

// Row i's command field: tab order 2i + 3, the two handlers of every command field.
ControlRecord commandField(int row) {
  return {.name = "MacroCommand", .kind = Kind::TextField, .index = row, .box = {129, kRowTops[row], 445, 22},
          .tabIndex = 2 * row + 3, .textColor = kBlack, .backColor = kWhite,
          .create = [](int i) -> QObject* { return new W::MacroCommandElement(i); },
          .events = {on(Event::KeyDown, &W::MacroCommand_KeyDown), on(Event::MouseDown, &W::MacroCommand_MouseDown)}};
}

ControlRecord button(const char* name, int left, const char* caption, int tabIndex, void (W::*action)(PushButton*)) {
  return {.name = name, .kind = Kind::PushButton, .box = {left, 492, 90, 20}, .text = caption,
          .anchors = ui::kLeftTop, .tabIndex = tabIndex, .events = {on(Event::Action, action)}};
}

// The two headings, then rows 0 to 13, each caption field before its command field.
Records step0() {
  Records records{heading("StaticText1", {20, 14, 100, 20}, "Macro Label", 0),
                  heading("StaticText2", {129, 14, 193, 20}, "Macro Commands", 1)};
  for (int row = 0; row <= 13; ++row) {
    records.push_back(captionField(row));
    records.push_back(commandField(row));
  }
  return records;
}

// Row 14, Save, Cancel, and row 15 command field first.
Records step1() {
  return {captionField(14),
          commandField(14),
          button("PushButton1", 382, "Save", 34, &W::PushButton1_Action),
          button("PushButton2", 484, "Cancel", 35, &W::PushButton2_Action),
          commandField(15),
          captionField(15)};
}

}  // namespace

CommandMacroWin* CommandMacroWin::instance() {
  if (CommandMacroWin* open = SharedInstance<CommandMacroWin>::existing()) return open;
  CommandMacroWin* editor = SharedInstance<CommandMacroWin>::get();
  editor->m_form->open();
  return editor;
}

void CommandMacroWin::showModalOver(const QRect& ownerContent) {
  CommandMacroWin* editor = instance();
  const QPoint placed(centredOn(ownerContent, editor->size()).x(), ownerContent.top() + kDropBelowOwner);
  const QRect kept = keptOnScreenOf(QRect(placed, editor->size()), ownerContent);
  editor->setLeft(kept.left());
  editor->setTop(kept.top());
  editor->ShowModal();
}

CommandMacroWin::CommandMacroWin()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  publishUntilClosed(this);
  Layout();
  CreateControls();
}

CommandMacroWin::~CommandMacroWin() { SharedInstance<CommandMacroWin>::forget(this); }

void CommandMacroWin::setLeft(int left) { setGeometry(QRect(QPoint(left, Top()), size())); }
void CommandMacroWin::setTop(int top) { setGeometry(QRect(QPoint(Left(), top), size())); }

void CommandMacroWin::ShowModal() {
  BusyScope busy;
  exec();
}

void CommandMacroWin::Layout() {
  // The only menu bar is the main window's: this window never carries one.
  setWindowTitle(QStringLiteral("Edit Macros"));
  m_form = new Form(this, this, kWindowSize);
  // Its captions are drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kWindowSize);
  setFixedSize(kWindowSize);
}

void CommandMacroWin::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  m_form->applyTabOrder();
}

void CommandMacroWin::_CreateControls0() { m_form->build(step0(), this); }
void CommandMacroWin::_CreateControls1() { m_form->build(step1(), this); }

ControlRegistry& CommandMacroWin::controls() { return m_form->registry(); }

Label* CommandMacroWin::StaticText1() { return controls().get<Label>(QStringLiteral("StaticText1")); }
Label* CommandMacroWin::StaticText2() { return controls().get<Label>(QStringLiteral("StaticText2")); }
TextField* CommandMacroWin::MacroField(int index) { return controls().get<TextField>(QStringLiteral("MacroField"), index); }
TextField* CommandMacroWin::MacroCommand(int index) {
  return controls().get<TextField>(QStringLiteral("MacroCommand"), index);
}
PushButton* CommandMacroWin::PushButton1() { return controls().get<PushButton>(QStringLiteral("PushButton1")); }
PushButton* CommandMacroWin::PushButton2() { return controls().get<PushButton>(QStringLiteral("PushButton2")); }

bool CommandMacroWin::MacroCommand_KeyDown(TextField* sender, const QString& key) {
  if (!ui::menuShortcutKeyDown()) return false;
  // Every other Ctrl key is swallowed: a command field knows no shortcut but these.
  textedit::shortcut(sender, key);
  return true;
}

bool CommandMacroWin::MacroCommand_MouseDown(TextField* sender, int, int) {
  if (!ui::isContextualClick()) return false;
  sender->setFocus(Qt::MouseFocusReason);
  textedit::popUp(textedit::commandFieldMenu(sender, sender));
  return true;
}

void CommandMacroWin::PushButton1_Action(PushButton*) {
  TesterWindowPart* main = &Window1Controls::part<TesterWindowPart>();
  QStringList& captions = main->mCommandMacroButtonText;
  QStringList& commands = main->mCommandMacroCommandText;
  while (captions.size() < Settings::kMacroCount) captions.append(QString());
  while (commands.size() < Settings::kMacroCount) commands.append(QString());
  // Macros live in the preferences file, one line per value: a pasted line break becomes a blank
  // here already, so what the buttons show and send is what the next start reads back.
  for (int i = 0; i < Settings::kMacroCount; ++i) {
    captions[i] = oneLine(MacroField(i)->text());
    commands[i] = oneLine(MacroCommand(i)->text());
    main->CommandMacroButton(i)->setText(captions[i]);
  }
  accept();
}

void CommandMacroWin::PushButton2_Action(PushButton*) { reject(); }

void CommandMacroWin::Event_Open() {
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  const TesterWindowPart* main = &Window1Controls::part<TesterWindowPart>();
  for (int i = 0; i < Settings::kMacroCount; ++i) {
    MacroField(i)->setText(main->mCommandMacroButtonText.value(i));
    MacroCommand(i)->setText(main->mCommandMacroCommandText.value(i));
  }
  MacroField(0)->selectAll();
}

void CommandMacroWin::MacroCommandElement::mousePressEvent(QMouseEvent* event) {
  if (raiseMouseDown(event, event->position().toPoint())) {
    m_swallowContextMenu = event->button() == Qt::RightButton;
    event->accept();
    return;
  }
  TextField::mousePressEvent(event);
}

void CommandMacroWin::MacroCommandElement::contextMenuEvent(QContextMenuEvent* event) {
  // The press that the handler consumed brings no menu of the toolkit's own.
  if (m_swallowContextMenu) {
    m_swallowContextMenu = false;
    event->accept();
    return;
  }
  TextField::contextMenuEvent(event);
}

// The question box: its layout table, the answer and the focus on "Cancel".
#include "core/MyYesWindow.h"

#include <QEvent>
#include <vector>

#include "core/DialogParts.h"
#include "core/Pictures.h"
#include "core/Window1Controls.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = MyYesWindow;

// Asks a yes-or-cancel question whose answer travels through a flag on the main window object. The
// constructor builds the controls from a table and then opens the form, whose open handler clears
// the flag; the Yes button sets it and Cancel leaves it alone. The caller reads the flag after the
// box closes, before another opening clears it.
constexpr QSize kBoxSize(509, 185);
constexpr int kButtonHeight = 25;
constexpr int kQuestionTextSize = 14;
constexpr int kBlack = 0x000000;

ControlRecord button(const char* name, int left, const char* caption, int tabIndex, void (W::*action)(PushButton*)) {
  return {.name = name, .kind = Kind::PushButton, .box = {left, 157, 80, 20}, .text = caption, .tabIndex = tabIndex,
          .events = {on(Event::Action, action)}};
}

std::vector<ControlRecord> questionLayout() {
  return {
      {.name = "GroupBox1", .kind = Kind::GroupBox, .box = {7, 24, 495, 121}},
      {.name = "LabelText2", .kind = Kind::Label, .box = {80, 89, 410, 48}, .alignTop = true, .multiline = true,
       .textColor = kBlack},
      {.name = "LabelText", .kind = Kind::Label, .box = {80, 39, 410, 48}, .textSize = kQuestionTextSize, .bold = true,
       .alignTop = true, .multiline = true, .textColor = kBlack},
      {.name = "Canvas1", .kind = Kind::Canvas, .box = {14, 39, 48, 48}, .transparent = true,
       .backdrop = [] { return icon48_nomask(); }},
      // Tab goes from Cancel to Yes.
      button("YesButton", 318, "Yes", 1, &W::YesButton_Action),
      button("CancelButton", 410, "Cancel", 0, &W::CancelButton_Action),
  };
}

}  // namespace

MyYesWindow* MyYesWindow::instance() { return sharedDialog<MyYesWindow>(); }

MyYesWindow::MyYesWindow()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QString());
  m_form = new Form(this, this, kBoxSize);
  // Its question is drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  // Has to be in place before m_form->open() below, which runs it; otherwise the old answer would
  // not be cleared.
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kBoxSize);
  setFixedSize(kBoxSize);
  m_form->build(questionLayout(), this);
  m_form->applyTabOrder();
  publishUntilClosed(this);
  m_form->open();
}

ControlRegistry& MyYesWindow::controls() { return m_form->registry(); }

GroupBox* MyYesWindow::GroupBox1() { return controls().get<GroupBox>(QStringLiteral("GroupBox1")); }
Label* MyYesWindow::LabelText2() { return controls().get<Label>(QStringLiteral("LabelText2")); }
Label* MyYesWindow::LabelText() { return controls().get<Label>(QStringLiteral("LabelText")); }
Canvas* MyYesWindow::Canvas1() { return controls().get<Canvas>(QStringLiteral("Canvas1")); }
PushButton* MyYesWindow::YesButton() { return controls().get<PushButton>(QStringLiteral("YesButton")); }
PushButton* MyYesWindow::CancelButton() { return controls().get<PushButton>(QStringLiteral("CancelButton")); }

void MyYesWindow::YesButton_Action(PushButton*) {
  // Stored before accept(), so code that runs as the box closes already finds the answer.
  Window1Controls::instance()->m_MyYesWindowResponse = true;
  accept();
}

// Escape and the close box come here too, through reject(): the answer stays False.
void MyYesWindow::CancelButton_Action(PushButton*) { reject(); }

void MyYesWindow::Event_Open() {
  // The buttons exist by now because the constructor opens the form after build(). This replaces
  // the table's height of 20: from top 157, a height of 25 ends at 182, within the box's 185.
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  // Without this, cancelling after an earlier "Yes" would still read as true.
  Window1Controls::instance()->m_MyYesWindowResponse = false;
}

// Runs at each activation, not just the first: a user who tabbed to "Yes" and switched windows
// comes back to "Cancel".
void MyYesWindow::Event_Activate() { CancelButton()->setFocus(Qt::ActiveWindowFocusReason); }

bool MyYesWindow::event(QEvent* event) {
  // The base class goes first, so the focus set below comes after whatever QDialog does on
  // activation.
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  return handled;
}

// The about box: its layout table, the revision and credit lines, the licence agreement and the ways it closes.
#include "app/AboutWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <vector>

#include "app/LicenseView.h"
#include "app/Window1.h"
#include "core/App.h"
#include "core/DialogParts.h"
#include "core/Globals.h"
#include "core/Pictures.h"
#include "platform/Placement.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = AboutWindow;

// Builds the fixed-size about box from a table of control records and answers its events. The
// constructor makes the form, builds the records into controls, places the window and opens the
// form last, when the open handlers can find what they change: two text lines and the button
// heights. Later code reaches the controls by name through the form's registry. The Ok button and
// a mouse release on the box both end in reject(), while the other button opens the licence viewer
// and leaves the box open.
constexpr QSize kBoxSize(398, 213);
constexpr int kButtonHeight = 30;
constexpr int kTextSize = 12;
constexpr int kNameTextSize = 13;
constexpr int kCentred = 1;
constexpr int kBlack = 0x000000;

// A caller that needs only a handler must still pass the size, since the events come after it; the
// title is the one line with a size of its own, 13 instead of 12.
ControlRecord line(const char* name, ui::Box box, const char* text, int size = kTextSize,
                   std::vector<ui::EventBinding> events = {}) {
  return {.name = name, .kind = Kind::Label, .box = box, .text = text, .textSize = size,
          .alignment = kCentred, .textColor = kBlack, .events = std::move(events)};
}

// The tab index is independent of the place in the table: Ok is built first but has 1, and the
// licence button has 0.
ControlRecord button(const char* name, ui::Box box, const char* caption, int tabIndex, void (W::*action)(PushButton*)) {
  return {.name = name, .kind = Kind::PushButton, .box = box, .text = caption, .tabIndex = tabIndex,
          .events = {on(Event::Action, action)}};
}

// In building order; the text lines read from top to bottom name, revision, copyright, rights,
// and the two credit lines.
std::vector<ControlRecord> aboutLayout() {
  // Text given here for a line with an open handler is replaced by that handler, so StaticText5
  // has to be reworded there. The boxes are placed by hand around the middle of the 398 wide
  // window: StaticText3 starts at 92 and is 214 wide, so its middle is 92 + 107 = 199.
  return {
      {.name = "GroupBox1", .kind = Kind::GroupBox, .box = {20, 20, 358, 141}},
      line("StaticText2", {127, 54, 144, 20}, "", kTextSize, {on(Event::Open, &W::StaticText2_Open)}),
      line("StaticText3", {92, 94, 214, 20}, "All rights reserved."),
      line("StaticText4", {68, 74, 262, 20}, "Copyright 2014-2025 Brantoke"),
      {.name = "Canvas1", .kind = Kind::Canvas, .box = {37, 34, 51, 51}, .transparent = true,
       .backdrop = [] { return icon48_nomask(); }},
      line("StaticText1", {113, 34, 179, 20}, "Brantoke QLX3742 Utility", kNameTextSize),
      line("StaticText5", {102, 114, 194, 20}, "Written for QLX3742 owners", kTextSize,
           {on(Event::Open, &W::StaticText5_Open)}),
      line("StaticText6", {40, 133, 319, 20}, "Thanks to the radio amateurs who tried it first"),
      button("PushButton1", {288, 176, 90, 20}, "Ok", 1, &W::PushButton1_Action),
      button("PushButton2", {20, 176, 182, 20}, "View License Agreement", 0, &W::PushButton2_Action),
  };
}

}  // namespace

AboutWindow* AboutWindow::instance() { return sharedDialog<AboutWindow>(); }

// With CustomizeWindowHint the frame has just the parts asked for, a title and a close button, and
// so no minimise or maximise button.
AboutWindow::AboutWindow()
    : QDialog(Window1::instance(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("About"));
  m_form = new Form(this, this, kBoxSize);
  // Its lines are drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kBoxSize);
  setFixedSize(kBoxSize);
  // The tab order and the open handlers work on built controls, so this comes before both.
  m_form->build(aboutLayout(), this);
  m_form->applyTabOrder();
  placeOverMainWindow(this, centredOn);
  publishUntilClosed(this);
  m_form->open();
}

ControlRegistry& AboutWindow::controls() { return m_form->registry(); }

// These accessors repeat the names and kinds of the records in aboutLayout, so a control renamed
// there must be renamed here too.
GroupBox* AboutWindow::GroupBox1() { return controls().get<GroupBox>(QStringLiteral("GroupBox1")); }
Label* AboutWindow::StaticText1() { return controls().get<Label>(QStringLiteral("StaticText1")); }
Label* AboutWindow::StaticText2() { return controls().get<Label>(QStringLiteral("StaticText2")); }
Label* AboutWindow::StaticText3() { return controls().get<Label>(QStringLiteral("StaticText3")); }
Label* AboutWindow::StaticText4() { return controls().get<Label>(QStringLiteral("StaticText4")); }
Label* AboutWindow::StaticText5() { return controls().get<Label>(QStringLiteral("StaticText5")); }
Label* AboutWindow::StaticText6() { return controls().get<Label>(QStringLiteral("StaticText6")); }
Canvas* AboutWindow::Canvas1() { return controls().get<Canvas>(QStringLiteral("Canvas1")); }
PushButton* AboutWindow::PushButton1() { return controls().get<PushButton>(QStringLiteral("PushButton1")); }
PushButton* AboutWindow::PushButton2() { return controls().get<PushButton>(QStringLiteral("PushButton2")); }

void AboutWindow::StaticText2_Open(Label* sender) { sender->setText(QStringLiteral("Revision ") + App::ShortVersion()); }

// Short enough for its box at the line's 12 px.
void AboutWindow::StaticText5_Open(Label* sender) { sender->setText(QStringLiteral("Software by Brantoke")); }

// The close box comes here too, through reject().
void AboutWindow::PushButton1_Action(PushButton*) { reject(); }

void AboutWindow::PushButton2_Action(PushButton*) {
  // The viewer learns its document from this global, so it is set before instance(), which already
  // reports a missing one.
  Globals::fileToDisplay = QStringLiteral("License.rtf");
  LicenseView* viewer = LicenseView::instance();
  if (!viewer) return;  // the viewer has told the user that the document is missing
  viewer->setWindowTitle(QStringLiteral("QLX3742 Utility License Agreement"));
  viewer->show();
  // A viewer that is already open may lie behind other windows, and show() alone would not bring
  // it forward.
  viewer->raise();
}

// The answer is the same for any position, so mousePressEvent accepts each press and does not pass
// it to QDialog.
bool AboutWindow::Event_MouseDown(int, int) { return true; }

void AboutWindow::Event_MouseUp(int, int) { reject(); }

void AboutWindow::Event_Open() {
  // The records give the buttons a height of 20, which becomes 30 here; from their top at 176 they
  // then end at 206, still inside the box's 213.
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  // The box has no cancel button: Escape closes nothing.
  if (event->key() == Qt::Key_Escape) {
    // QDialog would answer Escape with reject(), so the key stops here and the other keys go on to
    // it.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (Event_MouseDown(at.x(), at.y()))
    event->accept();
  else
    QDialog::mousePressEvent(event);
}

// Neither the position nor the mouse button is looked at, so a right click closes the box as well.
void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Event_MouseUp(at.x(), at.y());
}

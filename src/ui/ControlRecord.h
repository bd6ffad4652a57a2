// One row of a window's layout table: a control's kind, container, place, caption, font, initial state, settings and the handlers its events are bound to.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "ui/Control.h"

class QObject;
class QPixmap;

namespace ui {

enum class Kind {
  TabPanel, Label, PushButton, TextField, TextArea, CheckBox, RadioButton, PopupMenu,
  GroupBox, Canvas, Rectangle, RoundRectangle, UpDownArrows, ProgressBar, ListBox,
  ProgressWheel,
  StyledText,  // formatted text: a document's own fonts, colours and alignment
  Shell, Timer, Thread, SerialPort, TcpSocket,
  Object,  // a kind of the system's own, made by the record's create function
};

// The events a window binds; each is a signal of the control's kind of the same name, except
// Open, Close, KeyDown and MouseDown (handlers of every control) and the transports' DataAvailable
// (readyRead) and Connected (connected).
enum class Event {
  Open, Close, Action, Change, TextChange, GotFocus, LostFocus, KeyDown, MouseDown,
  Up, Down, DataAvailable, Completed, Run, Connected,
};
const char* eventName(Event event);

// Binds one event of a built control to a handler of the window (owner).
struct EventBinding {
  Event event;
  std::function<void(QObject* owner, QObject* control)> bind;
};

// Connects event of control to handler; a control without that event is a fault of the table
// and stops the program at building.
void connectEvent(QObject* control, Event event, std::function<void()> handler);

// For tests: while set, every handler bound through the table reports its name ("GridList_Open",
// after the control's name and the event) just before it runs, and the window's own open
// handler reports "Event_Open". Set it to an empty function to stop.
void setHandlerTrace(std::function<void(const QString& handlerName)> trace);
void traceHandler(const QString& handlerName);
void connectKeyDown(QObject* control, std::function<bool(const QString& key)> handler);
void connectMouseDown(QObject* control, std::function<bool(int x, int y)> handler);

// on(Event::Action, &Window1::SaveConfig_Action): the handler receives the control that raised
// the event, typed as its kind (an array element as the array's kind), then the event's own
// arguments; KeyDown and MouseDown handlers return whether they consumed the key or click.
template <class W, class S>
EventBinding on(Event event, void (W::*handler)(S*)) {
  return {event, [event, handler](QObject* owner, QObject* control) {
            W* window = static_cast<W*>(owner);
            S* sender = qobject_cast<S*>(control);
            connectEvent(control, event, [window, handler, sender] { (window->*handler)(sender); });
          }};
}

template <class W, class S>
EventBinding on(Event event, bool (W::*handler)(S*, const QString&)) {
  return {event, [handler](QObject* owner, QObject* control) {
            W* window = static_cast<W*>(owner);
            S* sender = qobject_cast<S*>(control);
            connectKeyDown(control, [window, handler, sender](const QString& key) {
              return (window->*handler)(sender, key);
            });
          }};
}

template <class W, class S>
EventBinding on(Event event, bool (W::*handler)(S*, int, int)) {
  return {event, [handler](QObject* owner, QObject* control) {
            W* window = static_cast<W*>(owner);
            S* sender = qobject_cast<S*>(control);
            connectMouseDown(control, [window, handler, sender](int x, int y) {
              return (window->*handler)(sender, x, y);
            });
          }};
}

// A design value of a control without a place (timer, shell, ports), set by property name.
struct Property {
  const char* name;
  QVariant value;
};

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

inline constexpr Anchors kNoAnchor = AnchorNone;
inline constexpr Anchors kLeftTop = AnchorLeft | AnchorTop;
inline constexpr Anchors kLeftRight = AnchorLeft | AnchorRight;
inline constexpr Anchors kAllEdges = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;
inline constexpr int kNoColor = -1;

}  // namespace ui

// Rows are written with designated initializers; a field a row leaves out keeps the kit's default.
struct ControlRecord {
  const char* name;
  ui::Kind kind;
  int index = ui::kNoIndex;          // the element's index, for a control-array element
  const char* parent = "";           // "" the window, "TabPanel1" one of its pages, else a group box or canvas
  int page = 0;                      // the tab panel's page number, counted from 1
  ui::Box box{};                     // window coordinates
  const char* text = "";             // caption or text; a tab panel's captions separated by "\n"
  const char* font = "System";
  int textSize = 0;                  // pixels; 0 = the default size
  bool bold = false;
  // Digits only, drawn unshaped: a live read-out lays out its text anew at each change, and
  // shaping adds nothing to a row of digits.
  bool digits = false;
  bool visible = true;
  bool enabled = true;
  ui::Anchors anchors = ui::kNoAnchor;
  int tabIndex = 0;
  bool tabStop = true;
  const char* helpTag = "";
  int alignment = 0;                 // labels: 0 left, 1 centre, 2 right; fields: 0 default, 1 left, 2 centre, 3 right
  bool alignTop = false;             // labels: the text starts at the box's top instead of its middle
  int value = 0;                     // check box or radio button on, popup menu's row, tab panel's page
  bool readOnly = false;
  bool multiline = false;
  bool border = true;
  bool horizontalScrollBar = false;
  bool verticalScrollBar = false;
  bool acceptTabs = false;
  bool hideSelection = true;
  const char* cueText = "";
  int maxLength = 0;                 // 0 = no limit; text fields and text areas
  const char* mask = "";             // text fields: the input mask by meaning (ui::setInputMask)
  bool cancel = false;               // push buttons: the window's cancel button (ui::setCancelButton)
  bool opaque = false;               // labels: as designed; drawn on what they stand on either way
  bool focusRing = true;             // fields: the platform's focus ring, where it draws one
  int textColor = ui::kNoColor;      // 0xRRGGBB
  int backColor = ui::kNoColor;
  int fillColor = ui::kNoColor;
  int borderColor = ui::kNoColor;
  int borderWidth = 1;
  int oval = 0;                      // a rounded rectangle's corner oval, width and height
  bool transparent = false;
  QPixmap (*backdrop)() = nullptr;   // canvases: the picture drawn as the background, at the top left
  std::vector<ui::Property> properties{};
  QObject* (*create)(int index) = nullptr;  // element classes and kinds of the system's own
  std::vector<ui::EventBinding> events{};
};

// Binding events by name: each event is the control's signal of that name (the transports' own names for theirs), or one of the handlers every control carries.
#include "ui/ControlRecord.h"

#include <QMetaMethod>

namespace {

// Carries a handler to a signal found by name.
class EventRelay : public QObject {
  Q_OBJECT

public:
  // The control is the relay's QObject parent, so the relay is deleted along with it.
  EventRelay(std::function<void()> handler, QObject* control) : QObject(control), m_handler(std::move(handler)) {}

public slots:
  void fire() { m_handler(); }

private:
  std::function<void()> m_handler;
};

// The name the transports (serial port, TCP socket) give an event.
const char* transportSignal(ui::Event event) {
  switch (event) {
    case ui::Event::DataAvailable: return "readyRead()";
    case ui::Event::Connected: return "connected()";
    default: return nullptr;
  }
}

// Returns a reference to one function-local static, so setting the trace and reporting to it share
// the same object, created at first use.
std::function<void(const QString&)>& handlerTrace() {
  static std::function<void(const QString&)> trace;
  return trace;
}

// The handler wrapped so that it reports its name first while a trace is set.
template <class F>
auto traced(QObject* control, ui::Event event, F handler) {
  // The name is built once, at binding, so the control's object name must be set before;
  // "GridList" and Open give "GridList_Open".
  const QString name = control->objectName() + QLatin1Char('_') + QLatin1String(ui::eventName(event));
  // The generic argument list lets one wrapper serve handlers with no argument, a key or two
  // coordinates, and passes their result back.
  return [name, handler = std::move(handler)](auto... args) {
    ui::traceHandler(name);
    return handler(args...);
  };
}

// Control is not a QObject, so a dynamic_cast has to cross from one base of the object to the
// other; an object without a Control part ends the program.
Control* controlOf(QObject* object, ui::Event event) {
  auto* control = dynamic_cast<Control*>(object);
  if (!control) qFatal("%s has no event %s", qPrintable(object->objectName()), ui::eventName(event));
  return control;
}

}  // namespace

// These strings are also the signal names connectEvent looks up and the endings of traced handler
// names, so changing one changes the binding.
const char* ui::eventName(Event event) {
  switch (event) {
    case Event::Open: return "Open";
    case Event::Close: return "Close";
    case Event::Action: return "Action";
    case Event::Change: return "Change";
    case Event::TextChange: return "TextChange";
    case Event::GotFocus: return "GotFocus";
    case Event::LostFocus: return "LostFocus";
    case Event::KeyDown: return "KeyDown";
    case Event::MouseDown: return "MouseDown";
    case Event::Up: return "Up";
    case Event::Down: return "Down";
    case Event::DataAvailable: return "DataAvailable";
    case Event::Completed: return "Completed";
    case Event::Run: return "Run";
    case Event::Connected: return "Connected";
  }
  return "?";
}

void ui::setHandlerTrace(std::function<void(const QString&)> trace) { handlerTrace() = std::move(trace); }

void ui::traceHandler(const QString& handlerName) {
  if (handlerTrace()) handlerTrace()(handlerName);
}

// Open and Close are stored in the control's own fields, where a second binding replaces the
// first. Other events are looked up as signals at run time and reach the handler through a new
// relay, so each further binding adds a call.
void ui::connectEvent(QObject* control, Event event, std::function<void()> handler) {
  handler = traced(control, event, std::move(handler));
  if (event == Event::Open) {
    controlOf(control, event)->onOpen = std::move(handler);
    return;
  }
  if (event == Event::Close) {
    controlOf(control, event)->onClose = std::move(handler);
    return;
  }
  const QMetaObject* meta = control->metaObject();
  int signal = meta->indexOfSignal(QByteArray(eventName(event)) + "()");
  // The event's own name is tried first: DataAvailable looks for "DataAvailable()" and only then
  // for "readyRead()".
  if (signal < 0 && transportSignal(event)) signal = meta->indexOfSignal(transportSignal(event));
  if (signal < 0) qFatal("%s has no event %s", qPrintable(control->objectName()), eventName(event));
  auto* relay = new EventRelay(std::move(handler), control);
  const QMetaObject* relayMeta = relay->metaObject();
  QObject::connect(control, meta->method(signal), relay, relayMeta->method(relayMeta->indexOfSlot("fire()")));
}

// Stored as a function and not connected as a signal, because raiseKeyDown needs the handler's
// bool answer; a later binding replaces this one.
void ui::connectKeyDown(QObject* control, std::function<bool(const QString&)> handler) {
  controlOf(control, Event::KeyDown)->onKeyDown = traced(control, Event::KeyDown, std::move(handler));
}

void ui::connectMouseDown(QObject* control, std::function<bool(int, int)> handler) {
  controlOf(control, Event::MouseDown)->onMouseDown = traced(control, Event::MouseDown, std::move(handler));
}

#include "ControlRecord.moc"

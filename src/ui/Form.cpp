// Building a window's controls from its table, the geometry of containers, the open and close sequences and the keyboard order.
#include "ui/Form.h"

#include <QCloseEvent>
#include <QHash>
#include <QLayout>
#include <QMetaMethod>
#include <QPixmap>
#include <QSerialPort>
#include <QTcpSocket>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <utility>

#include "ui/Canvas.h"
#include "ui/CheckBox.h"
#include "ui/CancelButton.h"
#include "ui/GroupBox.h"
#include "ui/InputMask.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PopupMenu.h"
#include "ui/ProgressBar.h"
#include "ui/ProgressWheel.h"
#include "ui/PushButton.h"
#include "ui/RadioButton.h"
#include "ui/Shapes.h"
#include "ui/Shell.h"
#include "ui/StyledText.h"
#include "ui/TabPanel.h"
#include "ui/TextArea.h"
#include "ui/TextField.h"
#include "ui/Thread.h"
#include "ui/Timer.h"
#include "ui/UpDownArrows.h"

namespace {

// The QColor(QRgb) constructor ignores the top byte and makes an opaque colour: 0x00FF8000 gives
// red 255, green 128, blue 0. Callers test for ui::kNoColor first, since that marker would be
// converted like any other number.
QColor colorOf(int rgb) { return QColor(QRgb(rgb)); }

// The record's design values set by property name; a declared property that refuses its value is
// a fault of the table.
void setProperties(QObject* object, const ControlRecord& record) {
  for (const ui::Property& property : record.properties) {
    // setProperty() also returns false when it stores a name the class doesn't declare as a
    // dynamic property, so a false result counts as a failure only for a declared name.
    const bool declared = object->metaObject()->indexOfProperty(property.name) >= 0;
    if (!object->setProperty(property.name, property.value) && declared)
      qFatal("%s: cannot set %s", record.name, property.name);
  }
}

// Maps the table's alignment code to Qt flags, vertically centred; a code other than 1 or 2 falls
// back to left. The result is for labels only, as text fields and areas are handed the raw code.
Qt::Alignment labelAlignment(int code) {
  switch (code) {
    case 1: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

// The window becomes the form's QObject parent, so the form is deleted with it and must not
// outlive it.
Form::Form(QWidget* window, QWidget* contentArea, QSize designSize)
    : QObject(window), m_window(window), m_content(contentArea), m_designSize(designSize) {
  // From here on each resize of the content area passes through eventFilter(), which places the
  // anchored controls again.
  m_content->installEventFilter(this);
}

Form::~Form() = default;

void Form::build(std::span<const ControlRecord> records, QObject* handlerOwner) {
  // Configuring may ask for a font fit control by control. The hold delays those fits until the
  // function returns, when the registry contains every element of the table's arrays.
  FitHold hold(this);
  for (const ControlRecord& record : records) {
    QObject* object = create(record);
    object->setObjectName(QString::fromLatin1(record.name));
    // Registered before the next record is read, because hostFor() looks up a parent by name. A
    // container's record must therefore come before those of the controls in it.
    m_registry.add(QString::fromLatin1(record.name), object, record.index);
    if (Control* control = dynamic_cast<Control*>(object)) {
      control->setName(QString::fromLatin1(record.name));
      control->setIndex(record.index);
      configure(control, record, hostFor(record));
    } else {
      // An object that is no Control, such as a QSerialPort, has no host, anchors or bounds. It
      // belongs to the window, which deletes it, and takes its settings by property name.
      object->setParent(m_window);
      setProperties(object, record);
    }
    // Handlers are bound after the object is configured, so the initial values set above don't
    // reach the handlers of this table.
    for (const ui::EventBinding& binding : record.events) {
      binding.bind(handlerOwner, object);
      // The noted name joins the control and the event with an underscore: a control "Save" with
      // an event named "Action" gives "Save_Action". The elements of an array share one name, as
      // the index is left out.
      m_registry.noteHandler(QString::fromLatin1(record.name) + QLatin1Char('_') +
                             QLatin1String(ui::eventName(binding.event)));
    }
  }
}

void Form::applyRecord(Control* control, const ControlRecord& record) {
  FitHold hold(this);
  control->widget()->setObjectName(QString::fromLatin1(record.name));
  // Name and index are set before configuring, so that a fit held for this control is grouped
  // under its new array name when the hold ends.
  control->setName(QString::fromLatin1(record.name));
  control->setIndex(record.index);
  configure(control, record, hostFor(record));
}

void Form::open() {
  if (m_opened) return;
  // Set before the handlers run, so that a handler which calls open() again returns at once
  // instead of starting the sequence a second time.
  m_opened = true;
  for (Control* control : m_registry.visualControls())
    if (control->onOpen) control->onOpen();
  if (m_handlers.open) {
    ui::traceHandler(QStringLiteral("Event_Open"));
    m_handlers.open();
  }
}

void Form::handleClose(QCloseEvent* event) {
  // The refusal is asked for before any Close handler runs, so a window that stays open has had
  // none of its closing work done. The false says that this close doesn't come from the
  // application quitting.
  if (m_handlers.cancelClose && m_handlers.cancelClose(false)) {
    event->ignore();
    return;
  }
  for (Control* control : m_registry.visualControls())
    if (control->onClose) control->onClose();
  if (m_handlers.close) m_handlers.close();
  event->accept();
}

QSize Form::contentSize() const { return m_content->size(); }

void Form::setContentSize(QSize size) {
  // The window's frame around the content area (a menu bar, for one) keeps its size.
  m_window->ensurePolished();
  // Brings the layout up to date first; otherwise the two sizes subtracted next could belong to
  // different layout states.
  if (QLayout* layout = m_window->layout()) layout->activate();
  // Example: a window of 600 x 430 around a content area of 600 x 400 has a frame of 0 x 30, so
  // asking for 800 x 500 resizes the window to 800 x 530.
  const QSize frame = m_window->size() - m_content->size();
  m_window->resize(size + frame);
  // A hidden window lays out its content only when shown; place the controls for it now.
  if (m_content->size() != size) m_content->resize(size);
  // Called directly because Qt delays the resize event of a hidden widget until it is shown, so
  // the event filter can't be relied on here.
  relayout();
}

void Form::relayout() {
  FitHold hold(this);
  // Only controls standing directly on the content area are told to follow it; those on a tab page
  // or in a group box have another parent and are passed over.
  for (Control* control : m_registry.visualControls())
    if (control->widget()->parentWidget() == m_content) control->followContainer();
}

void Form::applyTabOrder() {
  QList<QWidget*> chain;
  collectTabChain(m_content, chain);
  // Links neighbours from front to back: for a, b, c it sets a before b, then b before c. A chain
  // of none or one leaves the order as it is.
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Bounds are kept in window coordinates at every depth, so a nested container's top left corner is
// the answer as it stands, and its parents' positions must not be added.
QPoint Form::containerOrigin(const QWidget* host) const {
  if (!host || host == m_content) return {};
  // A page is no Control with bounds of its own, so its origin comes from its panel. With the
  // panel at (20, 30) and a page origin of (4, 26), the page starts at (24, 56).
  if (auto* panel = dynamic_cast<const TabPanel*>(host->parentWidget()); panel && panel->isPage(host))
    return panel->bounds().topLeft() + TabPanel::pageOrigin();
  if (auto* container = dynamic_cast<const Control*>(host)) return container->bounds().topLeft();
  // The fallback for a plain widget; mapTo() requires the content area to be one of its ancestors.
  return host->mapTo(m_content, QPoint());
}

QSize Form::containerSize(const QWidget* host) const {
  // A null host gives a default QSize, which is -1 x -1 and invalid, not 0 x 0.
  if (!host) return {};
  if (auto* panel = dynamic_cast<const TabPanel*>(host->parentWidget()); panel && panel->isPage(host))
    return panel->pageSize();
  return host->size();
}

// Finds direct members only: a control in a group box inside this container is not listed. For a
// tab panel the controls of all its pages are gathered, whichever page is showing.
QList<Control*> Form::controlsIn(const Control* container) const {
  QList<Control*> inside;
  const auto* panel = dynamic_cast<const TabPanel*>(container);
  for (Control* control : m_registry.visualControls()) {
    const QWidget* host = control->widget()->parentWidget();
    if (host == container->widget() || (panel && panel->isPage(host))) inside.append(control);
  }
  return inside;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: the base call returns false, so the content area still receives
  // its resize.
  if (watched == m_content && event->type() == QEvent::Resize) relayout();
  return QObject::eventFilter(watched, event);
}

QObject* Form::create(const ControlRecord& record) const {
  // A record's own factory takes precedence over its kind, and it alone can make a Kind::Object,
  // which otherwise falls through to the fatal error below. Objects are made without a parent
  // here; build() gives them one.
  if (record.create) return record.create(record.index);
  switch (record.kind) {
    case ui::Kind::TabPanel: return new TabPanel;
    case ui::Kind::Label: return new Label;
    case ui::Kind::PushButton: return new PushButton;
    case ui::Kind::TextField: return new TextField;
    case ui::Kind::TextArea: return new TextArea;
    case ui::Kind::CheckBox: return new CheckBox;
    case ui::Kind::RadioButton: return new RadioButton;
    case ui::Kind::PopupMenu: return new PopupMenu;
    case ui::Kind::GroupBox: return new GroupBox;
    case ui::Kind::Canvas: return new Canvas;
    case ui::Kind::Rectangle: return new Rectangle;
    case ui::Kind::RoundRectangle: return new RoundRectangle;
    case ui::Kind::UpDownArrows: return new UpDownArrows;
    case ui::Kind::ProgressBar: return new ProgressBar;
    case ui::Kind::ListBox: return new ListBox;
    case ui::Kind::ProgressWheel: return new ProgressWheel;
    case ui::Kind::StyledText: return new StyledText;
    case ui::Kind::Shell: return new Shell;
    case ui::Kind::Timer: return new Timer;
    case ui::Kind::Thread: return new Thread;
    case ui::Kind::SerialPort: return new QSerialPort;
    case ui::Kind::TcpSocket: return new QTcpSocket;
    case ui::Kind::Object: break;
  }
  qFatal("%s: no way to create it", record.name);
}

QWidget* Form::hostFor(const ControlRecord& record) const {
  const QString parent = QString::fromLatin1(record.parent);
  // Without a parent name the control stands directly on the content area.
  if (parent.isEmpty()) return m_content;
  QObject* container = m_registry.find(parent);
  if (auto* panel = qobject_cast<TabPanel*>(container)) {
    if (QWidget* page = panel->page(record.page)) return page;
    qFatal("%s: %s has no page %d", record.name, record.parent, record.page);
  }
  auto* control = dynamic_cast<Control*>(container);
  // One test covers three faults of the table: a name not registered yet, an object that is no
  // Control, and a control that can't contain others. Each ends the program.
  if (!control || !control->isContainer()) qFatal("%s: %s is no container built before it", record.name, record.parent);
  return control->widget();
}

// Both callers keep a FitHold open, so fits requested by the setters below wait until caption,
// font and bounds are all in place.
void Form::configure(Control* control, const ControlRecord& record, QWidget* host) {
  QWidget* widget = control->widget();
  control->m_form = this;
  widget->setParent(host);
  control->setAnchors(record.anchors);
  control->setTabIndex(record.tabIndex);
  control->m_face = QString::fromLatin1(record.font);
  control->m_textSize = record.textSize;
  control->m_bold = record.bold;
  control->m_digits = record.digits;
  const QString text = QString::fromUtf8(record.text);

  // The first matching cast wins, so a class derived from another in this chain would need its
  // branch ahead of its base's. A control that matches none gets just the common settings before
  // and after the chain.
  if (auto* panel = dynamic_cast<TabPanel*>(control)) {
    panel->setCaptions(text);
    panel->setValue(record.value);
  } else if (auto* label = dynamic_cast<Label*>(control)) {
    label->setText(text);
    Qt::Alignment alignment = labelAlignment(record.alignment);
    // Replaces only the vertical part: code 2 gives right and centred, and with alignTop it
    // becomes right and top.
    if (record.alignTop) alignment = (alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    label->setAlignment(alignment);
    label->setMultiline(record.multiline);
    // Here and in the branches below, kNoColor leaves the control's own colour untouched.
    if (record.textColor != ui::kNoColor) label->setTextColor(colorOf(record.textColor));
    // An opaque label fills nothing of its own: the window's colour would stand as a patch on a
    // lighter page or group box, and over a neighbour's frame. What it stands on shows instead.
  } else if (auto* button = dynamic_cast<PushButton*>(control)) {
    button->setText(text);
    if (record.cancel) ui::setCancelButton(button);
  } else if (auto* box = dynamic_cast<CheckBox*>(control)) {
    box->setText(text);
    box->setState(CheckBox::State(record.value));
  } else if (auto* radio = dynamic_cast<RadioButton*>(control)) {
    radio->setText(text);
    radio->setValue(record.value != 0);
  } else if (auto* field = dynamic_cast<TextField*>(control)) {
    field->setText(text);
    field->setReadOnly(record.readOnly);
    field->setBorder(record.border);
    field->setCueText(QString::fromUtf8(record.cueText));
    // A length of 0 sets no limit on a field, whereas a text area below is handed the number
    // whatever it is.
    if (record.maxLength > 0) field->setMaxLength(record.maxLength);
    if (*record.mask) ui::setInputMask(field, QString::fromLatin1(record.mask));
    // This attribute has an effect on macOS only.
    field->setAttribute(Qt::WA_MacShowFocusRect, record.focusRing);
    field->setAlignmentCode(record.alignment);
    if (record.textColor != ui::kNoColor) field->setTextColor(colorOf(record.textColor));
    if (record.backColor != ui::kNoColor) field->setBackColor(colorOf(record.backColor));
  } else if (auto* area = dynamic_cast<TextArea*>(control)) {
    area->setText(text);
    area->setReadOnly(record.readOnly);
    area->setBorder(record.border);
    area->setScrollBars(record.horizontalScrollBar, record.verticalScrollBar);
    area->setAcceptTabs(record.acceptTabs);
    area->setHideSelection(record.hideSelection);
    area->setLimitText(record.maxLength);
    area->setAlignmentCode(record.alignment);
    if (record.textColor != ui::kNoColor) area->setTextColor(colorOf(record.textColor));
    if (record.backColor != ui::kNoColor) area->setBackColor(colorOf(record.backColor));
  } else if (auto* styled = dynamic_cast<StyledText*>(control)) {
    styled->setReadOnly(record.readOnly);
    styled->setBorder(record.border);
    styled->setScrollBars(record.horizontalScrollBar, record.verticalScrollBar);
    if (record.textColor != ui::kNoColor) styled->setTextColor(colorOf(record.textColor));
    if (record.backColor != ui::kNoColor) styled->setBackColor(colorOf(record.backColor));
  } else if (auto* list = dynamic_cast<ListBox*>(control)) {
    // The list box is the one visual control here that also takes design values by property name,
    // so a declared property that refuses its value is fatal for it too.
    setProperties(list, record);
    list->setFrameShape(record.border ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setInitialValue(text);
  } else if (auto* menu = dynamic_cast<PopupMenu*>(control)) {
    menu->setListIndex(record.value);
  } else if (auto* group = dynamic_cast<GroupBox*>(control)) {
    group->setText(text);
  } else if (auto* canvas = dynamic_cast<Canvas*>(control)) {
    canvas->setTransparent(record.transparent);
    if (record.backdrop) canvas->setBackdrop(record.backdrop());
  } else if (auto* rectangle = dynamic_cast<Rectangle*>(control)) {
    if (record.fillColor != ui::kNoColor) rectangle->setFillColor(colorOf(record.fillColor));
    rectangle->setBorderWidth(record.borderWidth);
    if (record.borderColor != ui::kNoColor) {
      // Both edges get the same colour, which makes an even outline instead of a raised or sunken
      // one.
      rectangle->setTopLeftColor(colorOf(record.borderColor));
      rectangle->setBottomRightColor(colorOf(record.borderColor));
    }
  } else if (auto* rounded = dynamic_cast<RoundRectangle*>(control)) {
    if (record.fillColor != ui::kNoColor) rounded->setFillColor(colorOf(record.fillColor));
    rounded->setBorderWidth(record.borderWidth);
    if (record.borderColor != ui::kNoColor) rounded->setBorderColor(colorOf(record.borderColor));
    rounded->setOval(record.oval, record.oval);
  }

  control->setTabStop(record.tabStop);
  widget->setToolTip(QString::fromUtf8(record.helpTag));
  // The box is in window coordinates even inside a container: left 50, top 80 in a group box at
  // (40, 60) means (10, 20) within that box. The host must therefore be set before.
  control->setBounds(QRect(record.box.left, record.box.top, record.box.width, record.box.height));
  widget->setEnabled(record.enabled);
  // setParent() above hides a widget even if it was showing, so the visible state has to be set
  // explicitly after it.
  widget->setVisible(record.visible);
}

void Form::refitArray(Control* changed) {
  changed->m_fitStale = true;
  if (m_fitHolds > 0) {
    // Listed once however often it changes under the hold; the stale mark set above makes sure it
    // is measured again.
    if (!m_heldFits.contains(changed)) m_heldFits.append(changed);
    return;
  }
  QList<Control*> elements;
  for (const ControlRegistry::Entry& entry : m_registry.entries())
    if (entry.index != ui::kNoIndex && entry.name == changed->name())
      if (auto* element = dynamic_cast<Control*>(entry.object)) elements.append(element);
  // A control without an index, or one not registered, is not found by the walk; it is added here
  // and so still gets its fit.
  if (!elements.contains(changed)) elements.append(changed);
  fitTogether(elements);
}

Form::FitHold::FitHold(Form* form) : m_form(form) {
  // Holds are counted, so they nest: a relayout() during build() takes the count from 1 to 2 and
  // back, and only the drop to 0 starts the fitting. A null form makes the hold do nothing.
  if (m_form) ++m_form->m_fitHolds;
}

Form::FitHold::~FitHold() {
  if (m_form && --m_form->m_fitHolds == 0) m_form->fitHeldArrays();
}

// One walk through the registry finds the elements of every array changed under the hold.
void Form::fitHeldArrays() {
  // The list is emptied before any font is applied, so that a change made during the fitting isn't
  // mixed with the batch being worked on.
  const QList<Control*> changed = std::exchange(m_heldFits, {});
  if (changed.isEmpty()) return;
  // Keeps the arrays in the order in which they first changed, since a QHash has no dependable
  // order of its own.
  QList<QString> names;
  QHash<QString, QList<Control*>> arrays;
  for (Control* element : changed)
    if (!arrays.contains(element->name())) {
      names.append(element->name());
      arrays.insert(element->name(), {});
    }
  for (const ControlRegistry::Entry& entry : m_registry.entries()) {
    if (entry.index == ui::kNoIndex) continue;
    auto array = arrays.find(entry.name);
    if (array != arrays.end())
      if (auto* element = dynamic_cast<Control*>(entry.object)) array->append(element);
  }
  // An element not (yet) in the registry, such as a prototype, is fitted with its array all the same.
  for (Control* element : changed) {
    // Controls without an index, skipped by the walk above, also enter here, so a single label
    // forms a group of one.
    QList<Control*>& elements = arrays[element->name()];
    if (!elements.contains(element)) elements.append(element);
  }
  for (const QString& name : names) fitTogether(arrays.value(name));
}

// Only the elements changed since their last fit are measured again; the others' own sizes stand.
void Form::fitTogether(const QList<Control*>& elements) {
  // Own fits of 13, 11 and 12 pixels put all three elements at 11. If the second later fits at 14,
  // the shared size rises to 12. The fonts must be sized in pixels, because pixelSize() is -1 for
  // a font sized in points.
  int shared = INT_MAX;
  for (Control* element : elements) {
    if (element->m_fitStale) {
      element->m_ownFit = element->fittedFont();
      element->m_fitStale = false;
    }
    shared = qMin(shared, element->m_ownFit.pixelSize());
  }
  for (Control* element : elements) {
    // Works on a copy, so that m_ownFit keeps the uncapped size and the array can grow again
    // without measuring the unchanged elements.
    QFont font = element->m_ownFit;
    if (font.pixelSize() > shared) font.setPixelSize(shared);
    element->applyFont(font);
  }
}

void Form::collectTabChain(const QWidget* host, QList<QWidget*>& chain) const {
  QList<Control*> members;
  for (Control* control : m_registry.visualControls())
    if (control->widget()->parentWidget() == host) members.append(control);
  // A stable sort keeps controls with equal tab indexes in the registry's order.
  std::stable_sort(members.begin(), members.end(),
                   [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
  for (Control* control : members) {
    QWidget* widget = control->widget();
    // Where a widget passes its focus to a proxy, the proxy is what must stand in the keyboard
    // order.
    QWidget* focusTaker = widget->focusProxy() ? widget->focusProxy() : widget;
    // A container that takes no focus is left out itself, but its contents are still visited
    // below.
    if (focusTaker->focusPolicy() != Qt::NoFocus) chain.append(focusTaker);
    if (auto* panel = dynamic_cast<TabPanel*>(control)) {
      // Pages count from 1, and hidden ones are included, so the order needn't be rebuilt when
      // another page is chosen.
      for (int page = 1; page <= panel->pageCount(); ++page) collectTabChain(panel->page(page), chain);
    } else if (control->isContainer()) {
      collectTabChain(widget, chain);
    }
  }
}

// A window's form: builds its controls from a table of records, keeps them by name, lays them out in window coordinates and runs their Open and Close handlers.
#pragma once

#include <QObject>
#include <QSize>
#include <functional>
#include <span>

#include "ui/ControlRecord.h"
#include "ui/ControlRegistry.h"

class QCloseEvent;
class QWidget;
class Control;

// How a window uses its form:
//   1. its construction creates the content area and `new Form(window, contentArea, designSize)`,
//      sets the window's own handlers (setWindowHandlers) and runs build() on its tables;
//   2. whoever opens it first calls open(): the controls' Open handlers in building order, then
//      the window's open handler, once;
//   3. its closeEvent calls handleClose(event): the cancel-close handler may refuse, else the
//      controls' Close handlers run in building order before the window's close handler.
// The content area is resized through setContentSize(); anchored controls follow it.
class Form : public QObject {
  Q_OBJECT

public:
  struct WindowHandlers {
    std::function<void()> open;
    std::function<bool(bool appQuitting)> cancelClose;  // True keeps the window open
    std::function<void()> close;
  };

  Form(QWidget* window, QWidget* contentArea, QSize designSize);
  ~Form() override;

  QWidget* window() const { return m_window; }
  QWidget* contentArea() const { return m_content; }
  ControlRegistry& registry() { return m_registry; }
  const ControlRegistry& registry() const { return m_registry; }

  void setWindowHandlers(WindowHandlers handlers) { m_handlers = std::move(handlers); }

  // Creates, registers, configures and binds each record's control, in the table's order.
  // handlerOwner is the object whose methods the records' events name.
  void build(std::span<const ControlRecord> records, QObject* handlerOwner);

  // Gives an existing control the record's name, index and designer properties, in the record's
  // container, as building does; creates, registers and binds nothing.
  void applyRecord(Control* control, const ControlRecord& record);

  // Runs the open sequence once; later calls do nothing.
  void open();
  bool isOpen() const { return m_opened; }

  // The close sequence for the window's closeEvent; accepts or ignores the event.
  void handleClose(QCloseEvent* event);

  // The content area's size, which is what a window's width and height mean.
  QSize contentSize() const;
  void setContentSize(QSize size);
  QSize designSize() const { return m_designSize; }

  // Re-places every anchored control for the content area's current size.
  void relayout();

  // Keyboard order: per container, its controls by tab index, containers expanded in place.
  void applyTabOrder();

  // ---- geometry of containers, for controls ----
  QPoint containerOrigin(const QWidget* host) const;  // window coordinates of host's (0, 0)
  QSize containerSize(const QWidget* host) const;
  QList<Control*> controlsIn(const Control* container) const;

  // changed's caption, font or size changed: gives every element of its array the fitted size of
  // the element that needs the least, measuring again only what changed since its last fit. At
  // once, or, while a FitHold is open, once for each array changed when the last hold ends.
  void refitArray(Control* changed);

  // Building a table, applying a record and laying out change an array element after element;
  // meanwhile its fit waits, so that the array is fitted once when it is complete.
  class FitHold {
  public:
    explicit FitHold(Form* form);
    ~FitHold();
    FitHold(const FitHold&) = delete;
    FitHold& operator=(const FitHold&) = delete;

  private:
    Form* m_form;
  };

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QObject* create(const ControlRecord& record) const;
  QWidget* hostFor(const ControlRecord& record) const;
  void configure(Control* control, const ControlRecord& record, QWidget* host);
  void collectTabChain(const QWidget* host, QList<QWidget*>& chain) const;
  void fitHeldArrays();
  static void fitTogether(const QList<Control*>& elements);

  QWidget* m_window;
  QWidget* m_content;
  QSize m_designSize;
  ControlRegistry m_registry;
  WindowHandlers m_handlers;
  bool m_opened = false;
  int m_fitHolds = 0;
  QList<Control*> m_heldFits;  // elements changed under a hold, one or more of each array changed
};

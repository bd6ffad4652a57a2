// Construction, shared instance, frame, opening and closing of the main window.
#include "app/Window1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

#include "app/MenuBar1.h"
#include "core/StatusLog.h"
#include "firmware/FirmwareState.h"
#include "link/DataIO.h"
#include "platform/SharedInstance.h"
#include "ui/Form.h"

namespace {

// The content area's size as designed, which is also the smallest the window can get.
constexpr QSize kDesignSize(600, 540);
constexpr QSize kLargestSize(32000, 32000);

}  // namespace

Window1* Window1::instance() {
  if (Window1* existing = SharedInstance<Window1>::existing()) return existing;
  Window1* window = SharedInstance<Window1>::get();
  window->m_opening = true;
  window->m_form->open();
  window->m_opening = false;
  if (!window->m_hiddenByOpen) window->show();
  return window;
}

Window1Controls* Window1Controls::instance() { return Window1::instance(); }

Window1Controls* Window1Controls::existing() { return SharedInstance<Window1>::existing(); }

Window1::Window1() {
  m_self = this;
  SharedInstance<Window1>::publish(this);
  Layout();
  CreateControls();
  // Every module reaches the amplifier through this window's link.
  DataIO1()->setMedia({Serial1(), NetworkSocket(), &m_QLXdata});
  DataIO1()->makeShared();
  AddMenuHandlers();
  qApp->installEventFilter(this);
  DataIO1()->setMedia({Serial1(), NetworkSocket(), &m_QLXdata});
  // While the firmware load window is open, the status channel writes into its log too.
  StatusLog::setLoadRunning([] { return Globals::m_loadingfirmware; });
}

Window1::~Window1() { SharedInstance<Window1>::forget(this); }

void Window1::Layout() {
  setMenuBar(MenuBar1::instance());
  setWindowTitle(QStringLiteral("Brantoke QLX3742 Utility"));
  auto* content = new QWidget(this);
  content->setMinimumSize(kDesignSize);
  content->setMaximumSize(kLargestSize);
  setCentralWidget(content);
  m_form = new Form(this, content, kDesignSize);
  m_controls = &m_form->registry();
  m_form->setWindowHandlers({
      .open = [this] { Event_Open(); },
      .cancelClose = [this](bool appQuitting) { return Event_CancelClose(appQuitting); },
      .close = [this] { Event_Close(); },
  });
  m_form->setContentSize(kDesignSize);
}

void Window1::closeEvent(QCloseEvent* event) {
  m_form->handleClose(event);
  if (!event->isAccepted()) return;
  SharedInstance<Window1>::forget(this);
  // The program ends with its main window: an About box, licence viewer or help window left
  // open would otherwise keep it running without a window to return to.
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != this && other->isWindow() && other->isVisible()) other->close();
  // A forgotten window is of no more use; it goes once control is back in the loop that closed
  // it, never inside a nested one.
  deleteLater();
}


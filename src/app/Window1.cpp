// Construction and single instance of the main window.
#include "app/Window1.h"

#include "app/MenuBar1.h"

Window1* Window1::instance() {
  static Window1* window = nullptr;
  if (!window) {
    window = new Window1();
    window->show();
  }
  return window;
}

Window1::Window1() {
  Layout();
  CreateControls();
  AddMenuHandlers();
}

Window1::~Window1() = default;

void Window1::Layout() {
  setMenuBar(MenuBar1::instance());
  setWindowTitle("Brantoke QLX3742 Utility");
  resize(600, 540);
}

void Window1::CreateControls() {}

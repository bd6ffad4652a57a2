// Construction and single instance of the main window.
#include "app/Window1.h"

#include "app/MenuBar1.h"

Window1* Window1::instance() {
  if (!s_instance) {
    new Window1();
    s_instance->show();
  }
  return s_instance;
}

Window1::Window1() {
  s_instance = this;
  Layout();
  CreateControls();
  AddMenuHandlers();
}

Window1::~Window1() {
  if (s_instance == this) s_instance = nullptr;
}

void Window1::Layout() {
  setMenuBar(MenuBar1::instance());
  setWindowTitle("Brantoke QLX3742 Utility");
  resize(600, 540);
}

void Window1::CreateControls() {}

// Program entry: the application object and its open event, then the main window through its shared instance.
#include <QStyleFactory>

#include "app/Window1.h"
#include "core/App.h"

int main(int argc, char** argv) {
  App app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  app.Event_Open();
  Window1::instance();
  return app.exec();
}

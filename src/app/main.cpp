// Program entry: the application object, then the main window through its shared instance.
#include <QApplication>
#include <QStyleFactory>

#include "app/Window1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  Window1::instance();
  return app.exec();
}

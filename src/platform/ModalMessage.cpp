// The modal message box runs a nested event loop, so it marks the program busy meanwhile.
#include "platform/ModalMessage.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/Waits.h"

namespace {

std::function<void(const QString&)>& modalMessageHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

}  // namespace

void showModalMessage(const QString& text) {
  const std::function<void(const QString&)> hook = modalMessageHook();
  if (hook) {
    hook(text);
    return;
  }
  BusyScope busy;
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void setModalMessageHook(std::function<void(const QString& text)> hook) {
  modalMessageHook() = std::move(hook);
}

// Where the device link's messages to the user go.
#include "link/LinkMessages.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/Waits.h"

namespace {

std::function<void(LinkMessageKind, const QString&)>& messageHook() {
  static std::function<void(LinkMessageKind, const QString&)> hook;
  return hook;
}

}  // namespace

void showLinkMessage(LinkMessageKind kind, const QString& text) {
  if (const auto hook = messageHook()) {
    hook(kind, text);
    return;
  }
  if (kind == LinkMessageKind::Notice) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    return;
  }
  BusyScope busy;
  QMessageBox::information(QApplication::activeWindow(), QString(), text);
}

void setLinkMessageHook(std::function<void(LinkMessageKind, const QString&)> hook) {
  messageHook() = std::move(hook);
}

// The device link's messages: a thin mapping onto the main window's notice and the program's modal box.
#include "link/LinkMessages.h"

#include <QtGlobal>

#include "link/LinkWindowPart.h"
#include "platform/ModalMessage.h"
#include "platform/SharedInstance.h"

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
  if (kind == LinkMessageKind::Modal) {
    showModalMessage(text);
    return;
  }
  if (Window1Controls* window = Window1Controls::existing()) {
    window->MyMsgBox(text);
    return;
  }
  qWarning("%s", qPrintable(text));
}

void setLinkMessageHook(std::function<void(LinkMessageKind, const QString&)> hook) {
  messageHook() = std::move(hook);
}

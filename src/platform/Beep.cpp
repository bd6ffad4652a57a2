// The system beep goes through one place so that tests can count it.
#include "platform/Beep.h"

#include <QApplication>

namespace {

std::function<void()>& beepHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void systemBeep() {
  if (beepHook()) {
    beepHook()();
    return;
  }
  QApplication::beep();
}

void setBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

// The activity log's handlers and writer: the insertion point after each line, the context menu and the Ctrl shortcuts.
#include <QCursor>
#include <QKeyEvent>

#include "app/Window1.h"
#include "core/Globals.h"
#include "core/StatusLog.h"
#include "ui/Input.h"
#include "ui/TextArea.h"

void Window1::StatusField_Open(TextArea*) {}

void Window1::SetStatus() { StatusLog::writePendingLine(); }

// The operating system's version record is empty on this platform, so the line reads 0.0.0.
void Window1::GetOSVersion() { Globals::SetStatusText(QStringLiteral("macOS Version 0.0.0"), false); }

void Window1::StatusField_TextChange(TextArea* sender) { sender->setSelStart(sender->textLength()); }

bool Window1::StatusField_MouseDown(TextArea* sender, int, int) {
  if (!ui::isContextualClick()) return false;
  StatusLog::runContextMenu(sender, QCursor::pos());
  return true;
}

bool Window1::StatusField_KeyDown(TextArea* sender, const QString& key) {
  if (ui::menuShortcutKeyDown() && sender->selLength() > 0) StatusLog::shortcutKey(sender, key);
  return false;
}

bool Window1::Event_KeyDown(const QString& key) {
  if (ui::menuShortcutKeyDown() && Globals::m_TabPanel == Globals::kFirmwarePage) StatusLog::shortcutKey(StatusField(), key);
  return false;
}

void Window1::keyPressEvent(QKeyEvent* event) {
  const QString key = ui::keyText(event);
  if (!key.isEmpty()) {
    ui::InputScope scope(event);
    Event_KeyDown(key);
  }
  QMainWindow::keyPressEvent(event);
}

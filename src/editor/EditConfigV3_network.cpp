// The "Network" page: key filters for addresses and the port, trimmed texts as pending values, red warnings on focus loss for the entries OK and Apply refuse, and the two switches.
#include "editor/EditConfigV3.h"
#include "editor/EditorReplies.h"
#include "ui/FormKit.h"
#include "ui/Input.h"

namespace {

// Letters and every ASCII punctuation character but the full stop; the port refuses that too.
const QString kAddressRefused = QStringLiteral("abcdefghijklmnopqrstuvwxyz!@#$%^&*()_+=-`~:;\"'{[}]|\\?/<>,");
const QString kPortRefused = QStringLiteral(".") + kAddressRefused;

// A Ctrl chord arrives as its plain letter; it edits (select all, copy, cut, paste, undo) and
// types nothing, and what it pastes is filtered on the text change.
bool refuses(const QString& refused, const QString& key) {
  if (ui::menuShortcutKeyDown()) return false;
  return refused.contains(key, Qt::CaseInsensitive);
}

}  // namespace

bool EditConfigV3::IPField_KeyDown(TextField*, const QString& key) { return refuses(kAddressRefused, key); }
bool EditConfigV3::SubNetField_KeyDown(TextField*, const QString& key) { return refuses(kAddressRefused, key); }
bool EditConfigV3::GatewayField_KeyDown(TextField*, const QString& key) { return refuses(kAddressRefused, key); }
bool EditConfigV3::PortNumField_KeyDown(TextField*, const QString& key) { return refuses(kPortRefused, key); }

// Pasted or dropped text loses what the key filter would have refused, so no text reaches a
// command that typing could not give.
void EditConfigV3::netTextChanged(TextField* field, const QString& refused, QString& pending) {
  if (m_startup) return;
  const QString text = field->text();
  QString kept;
  int caret = field->cursorPosition();
  for (int i = 0; i < text.size(); ++i) {
    if (refused.contains(text[i], Qt::CaseInsensitive)) {
      if (i < field->cursorPosition()) --caret;
      continue;
    }
    kept += text[i];
  }
  if (kept != text) {
    field->setText(kept);  // the inner run stores it
    field->setCursorPosition(qMax(0, caret));
    return;
  }
  pending = text.trimmed();
  setApplyEnabled(isDirty());
}

void EditConfigV3::IPField_TextChange(TextField* sender) { netTextChanged(sender, kAddressRefused, m_currentNetIPPending); }
void EditConfigV3::SubNetField_TextChange(TextField* sender) {
  netTextChanged(sender, kAddressRefused, m_currentNetMaskPending);
}
void EditConfigV3::GatewayField_TextChange(TextField* sender) {
  netTextChanged(sender, kAddressRefused, m_currentNetGatewayPending);
}
void EditConfigV3::PortNumField_TextChange(TextField* sender) {
  netTextChanged(sender, kPortRefused, m_currentNetPortPending);
}

// The warnings show what OK and Apply would refuse; the text change has stored the entry already.
void EditConfigV3::PortNumField_LostFocus(TextField* sender) {
  if (!EditorReplies::isPortEntry(sender->text())) {
    InvalidPortLabel()->setVisible(true);
    return;
  }
  InvalidPortLabel()->setVisible(false);
  m_currentNetPortPending = sender->text().trimmed();
  setApplyEnabled(isDirty());
}

void EditConfigV3::addressLostFocus(TextField* field, Label* warning, QString& pending) {
  if (!EditorReplies::isAddressEntry(field->text())) {
    warning->setVisible(true);
    return;
  }
  warning->setVisible(false);
  pending = field->text().trimmed();
  setApplyEnabled(isDirty());
}

void EditConfigV3::IPField_LostFocus(TextField* sender) { addressLostFocus(sender, InvalidIPLabel(), m_currentNetIPPending); }
void EditConfigV3::SubNetField_LostFocus(TextField* sender) {
  addressLostFocus(sender, InvalidMaskLabel(), m_currentNetMaskPending);
}
void EditConfigV3::GatewayField_LostFocus(TextField* sender) {
  addressLostFocus(sender, InvalidGatewayLabel(), m_currentNetGatewayPending);
}

void EditConfigV3::flagEntry(Setting setting, bool flagged) {
  Label* warning = nullptr;
  switch (setting) {
    case Setting::NetIP: warning = InvalidIPLabel(); break;
    case Setting::NetPort: warning = InvalidPortLabel(); break;
    case Setting::NetMask: warning = InvalidMaskLabel(); break;
    case Setting::NetGateway: warning = InvalidGatewayLabel(); break;
    default: return;
  }
  warning->setVisible(flagged);
}

// The read's own check of a box runs these and stores what it read.
void EditConfigV3::DHCP_Action(CheckBox* sender) {
  m_currentDHCPPending = sender->value() ? 1 : 0;
  setApplyEnabled(isDirty());
}

void EditConfigV3::WOL_Action(CheckBox* sender) {
  m_currentWOLPending = sender->value() ? 1 : 0;
  setApplyEnabled(isDirty());
}

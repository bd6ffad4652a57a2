// The "Network" page: key filters for addresses and the port, trimmed texts as pending values, red warnings on focus loss that block nothing, and the two switches.
#include <QStringList>

#include "editor/EditConfigV3.h"
#include "platform/Numbers.h"
#include "ui/FormKit.h"
#include "ui/Input.h"

namespace {

// Letters and every ASCII punctuation character but the full stop; the port refuses that too.
const QString kAddressRefused = QStringLiteral("abcdefghijklmnopqrstuvwxyz!@#$%^&*()_+=-`~:;\"'{[}]|\\?/<>,");
const QString kPortRefused = QStringLiteral(".") + kAddressRefused;
constexpr double kHighestPort = 65535;
constexpr double kHighestAddressPart = 255;
constexpr int kAddressParts = 4;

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

// The warnings only warn: the text change has stored the entry already.
void EditConfigV3::PortNumField_LostFocus(TextField* sender) {
  const double port = readNumber(sender->text());
  if (port <= 0 || port > kHighestPort) {
    InvalidPortLabel()->setVisible(true);
    return;
  }
  InvalidPortLabel()->setVisible(false);
  m_currentNetPortPending = sender->text().trimmed();
  setApplyEnabled(isDirty());
}

void EditConfigV3::addressLostFocus(TextField* field, Label* warning, QString& pending) {
  const QStringList parts = field->text().split(u'.');
  bool bad = parts.size() != kAddressParts;
  for (const QString& part : parts) {
    const double value = readNumber(part);
    if (value > kHighestAddressPart || value < 0 || part.trimmed().isEmpty()) bad = true;
  }
  if (bad) {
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

bool EditConfigV3::entryFlagged(Setting setting) const {
  auto* self = const_cast<EditConfigV3*>(this);
  Label* warning = nullptr;
  switch (setting) {
    case Setting::NetIP: warning = self->InvalidIPLabel(); break;
    case Setting::NetPort: warning = self->InvalidPortLabel(); break;
    case Setting::NetMask: warning = self->InvalidMaskLabel(); break;
    case Setting::NetGateway: warning = self->InvalidGatewayLabel(); break;
    default: return false;
  }
  // Shown on its page, whichever page is in front.
  return warning && !warning->isHidden();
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

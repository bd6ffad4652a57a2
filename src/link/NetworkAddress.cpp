// The amplifier's network address as typed on the Port page.
#include "link/NetworkAddress.h"

#include <QStringList>

#include "platform/Numbers.h"

bool readIPv4Address(const QString& text, QHostAddress* address) {
  const QStringList parts = text.split(u'.');
  if (parts.size() != 4) return false;
  quint32 value = 0;
  for (const QString& part : parts) {
    const double number = readNumber(part);
    if (number > 255 || number < 0 || part.trimmed().isEmpty()) return false;
    value = (value << 8) | quint32(number);
  }
  // Written only after all four parts pass, so a refusal leaves the caller's address untouched.
  if (address) *address = QHostAddress(value);
  return true;
}

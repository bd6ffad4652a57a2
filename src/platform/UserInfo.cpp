// The user information of an address is everything before the last "@" of its authority.
#include "platform/UserInfo.h"

QString withoutUserInfo(const QString& server) {
  const qsizetype scheme = server.indexOf(QLatin1String("://"));
  const qsizetype start = scheme < 0 ? 0 : scheme + 3;
  qsizetype end = server.indexOf(u'/', start);
  if (end < 0) end = server.size();
  const qsizetype at = server.lastIndexOf(u'@', end - 1);
  if (at < start) return server;
  return server.left(start) + server.mid(at + 1);
}

// The amplifier's network address as typed on the Port page: the one rule for a valid address and port.
#pragma once

#include <QHostAddress>
#include <QString>

// True when text has exactly four "."-separated parts, each a number from 0 to 255 and none
// blank (blanks around a number are allowed: "1. 2.3.4" is valid, "001.2.3.4" too). With
// address given, it receives the address those numbers make.
bool readIPv4Address(const QString& text, QHostAddress* address = nullptr);

// True when port lies within 1-65535; no value outside is ever wrapped into range.
inline bool isValidTcpPort(double port) { return port > 0 && port <= 65535; }

// The device link: the one object through which every exchange with the amplifier goes, over the main window's serial port or TCP socket.
#pragma once

#include <QObject>
#include <QSerialPortInfo>

class DataIO : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool RequestToSend MEMBER RequestToSend)
  Q_PROPERTY(int Baud MEMBER Baud)

public:
  explicit DataIO(QObject* parent = nullptr) : QObject(parent) {}

  bool RequestToSend = false;  // the request-to-send line while the serial port is open
  // The serial speed as a code: 15 = 230400, 14 = 115200, 13 = 57600, 12 = 38400, 10 = 19200,
  // 8 = 9600, 6 = 4800 bit/s.
  int Baud = 0;
  QSerialPortInfo SerialPort;  // the serial port to open
};

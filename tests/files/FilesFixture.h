// The main window over the simulator, with a firmware folder of its own and the beep, message boxes, desktop and notice watched.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

#include "core/Globals.h"
#include "app/Window1.h"
#include "firmware/FirmwareState.h"
#include "firmware/MessageWindow.h"
#include "firmware/VersionedFilename.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "platform/Beep.h"
#include "platform/DesktopOpen.h"
#include "platform/ModalMessage.h"
#include "platform/SharedInstance.h"
#include "sim/AmpSimulator.h"
#include "support/StatusCapture.h"
#include "ui/FormKit.h"
#include "app/MainWindowFixture.h"

// Test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace files {

// One Intel HEX record with its checksum, and a line end.
inline QByteArray hexRecord(quint8 type, quint16 address, const QByteArray& data) {
  QByteArray bytes;
  bytes.append(char(data.size())).append(char(address >> 8)).append(char(address & 0xFF)).append(char(type));
  bytes.append(data);
  quint8 sum = 0;
  for (char b : bytes) sum = quint8(sum + quint8(b));
  bytes.append(char(quint8(0x100 - sum)));
  return ":" + bytes.toHex().toUpper() + "\r\n";
}
// Intel HEX texts: a small valid image, and one whose end-of-file record is missing.
inline QByteArray validImage(char fill = 0x11) {
  return hexRecord(0x04, 0, QByteArray::fromHex("1D00")) + hexRecord(0x00, 0, QByteArray(4, fill)) +
         hexRecord(0x01, 0, {});
}
inline QByteArray imageWithoutEnd() { return QByteArray(":020000041D00DD\r\n"); }
inline QByteArray releaseNotes() { return QByteArray("{\\rtf1\\ansi New firmware notes.\\par}"); }

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}
inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// Every entry of a folder, hidden ones too, in name order.
inline QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Closes each new-firmware notice as soon as it shows, noting where it stood and what the log held then.
class NoticeWatcher {
public:
  explicit NoticeWatcher(StatusCapture& status) : m_status(status) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start();
  }
  int shown = 0;
  QRect geometry;
  QStringList logWhileShown;
  std::function<void(MessageWindow*)> whileShown;

private:
  void look() {
    MessageWindow* notice = SharedInstance<MessageWindow>::existing();
    if (!notice || !notice->isVisible() || notice == m_last.data()) return;
    m_last = notice;
    ++shown;
    geometry = notice->geometry();
    logWhileShown = m_status.lines();
    if (whileShown) whileShown(notice);
    notice->PushButton2()->click();
  }
  StatusCapture& m_status;
  QTimer m_timer;
  QPointer<MessageWindow> m_last;  // a later notice may sit where a discarded one was
};

class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = uitest::openedMainWindow();
    ASSERT_EQ(DataIO::shared(), window->DataIO1()) << "the window's link is the one the modules use";
    window->DataIO1()->setMedia({window->Serial1(), window->NetworkSocket(), &window->m_QLXdata});
    setBeepHook([this] { ++beeps; });
    setModalMessageHook([this](const QString& text) {
      messages << text;
      if (duringMessage) duringMessage();
    });
    setDesktopOpenHook([this](const QString& path) {
      opened << path;
      return true;
    });
    window->mStartup = false;
    window->MCUinstalledText()->setText("---");
    window->UIElementsEnable(true);
    Globals::m_Verbose = false;
    Globals::m_Networked = false;
    Globals::m_FirmwareStatus = "Unknown";
    Globals::m_strMcuVersion = "---";
    Globals::m_dwMcuVersion = 0;
    Globals::m_dwBaudRate = 0;
    Globals::m_SerialNumber = 0;
    folder = firmwareDir.path() + "/";
    Globals::m_FolderPath = folder;
  }
  void TearDown() override {
    window->DataIO1()->Close();
    Globals::m_Networked = false;
    setBeepHook({});
    setModalMessageHook({});
    setDesktopOpenHook({});
    window->mStartup = false;
    window->UIElementsEnable(true);
    Globals::m_FolderPath.clear();
  }

  // The amplifier on the network, answering in main firmware with the given revision.
  void connectAmplifier(const QByteArray& revision = "01.25", SimMode mode = SimMode::MainFirmware) {
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
    sim.setMode(mode);
    sim.setRevision(revision);
    ASSERT_TRUE(sim.startTcp());
    Globals::m_Networked = true;
    Globals::m_IP = "127.0.0.1";
    Globals::m_PortNum = sim.tcpPort();
    ASSERT_TRUE(window->DataIO1()->Open());
  }

  QString inFolder(const QString& name) const { return folder + name; }

  Window1* window = nullptr;
  StatusCapture status;
  AmpSimulator sim;
  QTemporaryDir firmwareDir;
  QString folder;
  int beeps = 0;
  QStringList messages;
  QStringList opened;
  std::function<void()> duringMessage;
};

}  // namespace files

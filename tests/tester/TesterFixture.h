// The main window's Command Tester page on the simulator's serial line: what reached the amplifier, and the terminal's coloured text.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "core/Globals.h"
#include "core/Settings.h"
#include "app/Window1.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "sim/AmpSimulator.h"
#include "tester/Terminal.h"
#include "ui/FormKit.h"
#include "app/MainWindowFixture.h"

namespace testertest {

// The terminal's text in one colour, stretch after stretch (line ends carry no colour).
inline QString textIn(TextArea* terminal, const QColor& colour) {
  QString out;
  for (QTextBlock block = terminal->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().foreground().color() == colour) out += it.fragment().text();
  return out;
}

// The colour of the character at position.
inline QColor colourAt(TextArea* terminal, int position) {
  QTextCursor cursor(terminal->document());
  cursor.setPosition(position + 1);
  return cursor.charFormat().foreground().color();
}

// The sixteen default macros, as a first start without preferences has them.
inline void defaultMacros(Window1* window) {
  window->mCommandMacroButtonText.clear();
  window->mCommandMacroCommandText.clear();
  for (int n = 1; n <= Settings::kMacroCount; ++n) {
    window->mCommandMacroButtonText << QStringLiteral("Macro %1").arg(n);
    window->mCommandMacroCommandText << QString();
  }
}

class TesterPage : public ::testing::Test {
protected:
  void SetUp() override {
    Globals::m_Networked = false;
    Globals::m_TabPanel = 4;
    window = uitest::openedMainWindow();
    window->mStartup = false;
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    window->TabPanel1()->setValue(4);
    link = window->DataIO1();
    link->setMedia({window->Serial1(), window->NetworkSocket(), &window->m_QLXdata});
    sim.setPacing(SimTransport::Pty, SimPacing::Instant);
    sim.setSilent(silentAmplifier());
    ASSERT_TRUE(sim.startPty());
    link->SerialPort = sim.ptyPath();
    link->Baud = rateCodeOfBitsPerSecond(sim.baudRate());
    ASSERT_TRUE(link->Open()) << window->Serial1()->errorString().toStdString();
    terminal = window->TesterTermField();
    field = window->TesterField();
    terminal->setText(QString());
    field->setText(QString());
    defaultMacros(window);
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    link->Close();
    terminal->setText(QString());
    Globals::m_TabPanel = 0;
    window->TabPanel1()->setValue(0);
  }

  // Replies would reach the terminal once the receive routing runs; send tests keep it quiet.
  virtual bool silentAmplifier() const { return true; }

  // Everything the amplifier has received since the last call. A marker written after it and
  // waited for proves that nothing else is still on its way.
  QByteArray received() {
    static const QByteArray kMarker = "|";
    link->Write(QString::fromLatin1(kMarker));
    EXPECT_TRUE(sim.waitForText(kMarker, 2000));
    QByteArray bytes = sim.receivedBytes();
    sim.clearLog();
    const qsizetype at = bytes.lastIndexOf(kMarker);
    return at < 0 ? bytes : bytes.left(at);
  }

  AmpSimulator sim;
  Window1* window = nullptr;
  DataIO* link = nullptr;
  TextArea* terminal = nullptr;
  TextField* field = nullptr;
};

}  // namespace testertest

// The settings editor's model over the simulator's TCP link, with what it shows and the message boxes it puts up recorded.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>
#include <QStringList>
#include <QTcpSocket>
#include <QThread>
#include <memory>

#include "core/Globals.h"
#include "link/LinkState.h"
#include "app/Window1.h"
#include "editor/EditorModel.h"
#include "link/DataIO.h"
#include "platform/ModalMessage.h"
#include "sim/AmpSimulator.h"
#include "support/StatusCapture.h"
#include "support/TempHome.h"

// googletest finds this overload by argument-dependent lookup, so a failed comparison shows the
// text itself in quotes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The model with its view hooks written down as lines ("antennaEnable checked mixed").
class RecordingModel : public EditorModel {
public:
  QStringList shown;
  bool readEnded = false;
  bool tableV3AtEnd = false;
  int applyEnabled = -1;  // -1 never set
  std::function<void()> duringStep;  // runs at every hook, for tests that act mid-read

protected:
  static const char* box(BoxState s) {
    return s == BoxState::Checked ? "checked" : s == BoxState::Mixed ? "mixed" : "unchecked";
  }
  // The line is stored before duringStep runs, so a callback can look at the end of shown to learn
  // which hook it is in. showGridCell, showReadEnded and setApplyEnabled do not come through here:
  // they add no line and do not run the callback.
  void note(const QString& line) {
    shown.append(line);
    if (duringStep) duringStep();
  }
  void showAntennaEnable(BoxState a, BoxState b) override {
    note(QStringLiteral("antennaEnable %1 %2").arg(box(a), box(b)));
  }
  // The three flags are written without spaces between them, so ANT 2 alone gives
  // "antennaPreferred 010".
  void showAntennaPreferred(bool ant1, bool ant2, bool lastUsed) override {
    note(QStringLiteral("antennaPreferred %1%2%3").arg(int(ant1)).arg(int(ant2)).arg(int(lastUsed)));
  }
  // An entry without a value becomes "-", which keeps it apart from a box that is unchecked.
  void showHiSwrRetune(const std::array<std::optional<BoxState>, 12>& boxes) override {
    QStringList parts;
    for (const auto& b : boxes) parts.append(b ? box(*b) : "-");
    note(QStringLiteral("hiSwrRetune ") + parts.join(u' '));
  }
  void showAtuModeSwitch(int element) override { note(QStringLiteral("atuModeSwitch %1").arg(element)); }
  void showXcvrKey(int element) override { note(QStringLiteral("xcvrKey %1").arg(element)); }
  // The model gets back the pair it passed in, as from a view that changes nothing in the two
  // lines.
  std::pair<QString, QString> showBanner(const QString& l1, const QString& l2) override {
    note(QStringLiteral("banner [%1] [%2]").arg(l1, l2));
    return {l1, l2};
  }
  void showThreshold(int kind, const QString& text) override { note(QStringLiteral("threshold %1 [%2]").arg(kind).arg(text)); }
  // The setting is written as its enum number, so reordering Setting changes the lines expected
  // from this hook, showSwitch and showPFKey.
  void showNetText(Setting s, const QString& text) override { note(QStringLiteral("net %1 [%2]").arg(int(s)).arg(text)); }
  void showMAC(const QString& text) override { note(QStringLiteral("mac [%1]").arg(text)); }
  void showSwitch(Setting s, bool on) override { note(QStringLiteral("switch %1 %2").arg(int(s)).arg(int(on))); }
  void showPFKey(Setting s, const QString& text) override { note(QStringLiteral("pf %1 [%2]").arg(int(s)).arg(text)); }
  void showSettingPerBin(int band, const QString& text) override { note(QStringLiteral("perBin %1 [%2]").arg(band).arg(text)); }
  void showGridCell(int, int, const QString&) override {}
  void showAntennasAllBands(const QStringList& cells) override { note(QStringLiteral("allBands ") + cells.join(QString())); }
  // Rows "5" and "12" that do not agree, with an empty common text, give "preferredV3 [5,12] 0
  // []".
  void showPreferredV3(const QStringList& rows, bool agree, const QString& common) override {
    note(QStringLiteral("preferredV3 [%1] %2 [%3]").arg(rows.join(u',')).arg(int(agree)).arg(common));
  }
  void showReadEnded(bool tableV3) override {
    readEnded = true;
    tableV3AtEnd = tableV3;
  }
  void setApplyEnabled(bool on) override { applyEnabled = on; }
};

class ModelFixture : public ::testing::Test {
protected:
  // The simulator has to listen before the link opens, because its port is read after startTcp. A
  // failed ASSERT here makes googletest skip the test body, but TearDown still runs.
  void SetUp() override {
    Globals::m_Verbose = false;
    Window1::instance();
    link = std::make_unique<DataIO>();
    link->makeShared();
    link->setMedia({&serial, &socket, &operateBuffer});
    setModalMessageHook([this](const QString& text) { messages.append(text); });
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
    sim.setInputPacing(false);
    ASSERT_TRUE(sim.startTcp());
    Globals::m_Networked = true;
    Globals::m_IP = QStringLiteral("127.0.0.1");
    Globals::m_PortNum = sim.tcpPort();
    ASSERT_TRUE(link->Open());
    // Open can return before the simulator reports the connection, so this polls for up to 2000 ms
    // rather than testing once.
    QElapsedTimer t;
    t.start();
    while (!sim.isTcpConnected() && t.elapsed() < 2000) QThread::msleep(1);
    ASSERT_TRUE(sim.isTcpConnected());
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    setRevision("01.54");
    sim.clearLog();
  }
  void TearDown() override {
    // The hook's lambda holds a pointer to this fixture, so it must be gone before the fixture is.
    // The globals outlive the test and are reset so that the next one does not inherit them.
    setModalMessageHook({});
    link.reset();
    Globals::m_Networked = false;
    Globals::m_dwMcuVersion = 0;
    Globals::m_FirmwareStatus.clear();
  }

  // The amplifier's revision, and the program's knowledge of it, as a probe would have left it.
  void setRevision(const QByteArray& revision) {
    sim.setRevision(revision);
    // Needs two digits at each end: "01.54" gives 1 * 100 + 54 = 154, and "03.00" gives 300.
    Globals::m_dwMcuVersion = revision.left(2).toInt() * 100 + revision.right(2).toInt();
  }
  // Makes mnemonic answer reply to whatever it is sent.
  void answer(const QByteArray& mnemonic, const QByteArray& reply) {
    // The handler captures its own copy of reply, so the caller's array may go away.
    sim.addCommand(SimMode::MainFirmware, mnemonic,
                   [reply](SimContext&, const QByteArray&) -> std::optional<QByteArray> { return reply; });
  }
  void fault(const QByteArray& mnemonic, const SimEditorFault& f) {
    // Edits::openRead replaces the whole of s.editor, so a fault meant for its read belongs in the
    // callback passed as more, not in a call made before it.
    sim.updateState([&](AmpState& s) { s.editor.faults[mnemonic] = f; });
  }
  SimEditorSettings settings() const { return sim.state().editor; }
  QByteArray wire() const { return sim.receivedBytes(); }

  // Members are destroyed in reverse order, so link, if still set, goes before the serial port,
  // socket and buffer whose addresses it was given.
  TempHome home;
  StatusCapture status;
  AmpSimulator sim;
  QSerialPort serial;
  QTcpSocket socket;
  QString operateBuffer;
  std::unique_ptr<DataIO> link;
  QStringList messages;
  RecordingModel model;
};

// Every command of the wire as its own entry ("^aeab;", "^cp 1600;"), in the order sent.
inline QList<QByteArray> commandsOf(const QByteArray& wire) {
  // "^aeab;^cp 1600;" is cut at indexes 5 and 14 into two entries. Bytes after the last ";" are
  // dropped, so an unfinished command does not appear.
  QList<QByteArray> out;
  qsizetype start = 0;
  for (qsizetype i = 0; i < wire.size(); ++i) {
    if (wire[i] != ';') continue;
    out.append(wire.mid(start, i - start + 1));
    start = i + 1;
  }
  return out;
}

// The set commands of the wire (a command with a value), as mnemonic and value up to ";".
inline QList<QByteArray> setCommandsOf(const QByteArray& wire) {
  // The match is on the whole command: "^cp;" is skipped as a query, while "^cp 1600;" is kept.
  static const QList<QByteArray> queries = {"^aeab;", "^apab;", "^hsab;", "^aa;", "^xk;", "^bt;", "^stsab;",
                                            "^staab;", "^stbab;", "^stnab;", "^ip;", "^cp;", "^nm;", "^gw;",
                                            "^dh;", "^wl;", "^pf1;", "^pf2;", "^abab;", "^ma;", "^I;", "^rv;", "^sn;"};
  QList<QByteArray> out;
  for (const QByteArray& c : commandsOf(wire)) {
    if (queries.contains(c)) continue;
    if (c.size() == 7 && c.startsWith("^ap")) continue;                        // "^ap05;"
    if (c.size() == 9 && c.startsWith("^ae") && c.endsWith("all;")) continue;  // "^ae05all;"
    out.append(c);
  }
  return out;
}

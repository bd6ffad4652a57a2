// Data that arrives unasked: the terminal's escapes and bound, and the routing by the page shown.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "WindowLinkFixture.h"
#include "tester/Terminal.h"
#include "panel/Operate.h"
#include "platform/Waits.h"

namespace {

const QColor kGreen(0, 136, 0);
const QColor kBlack(0, 0, 0);

// The colour of the character at position.
QColor colourAt(TextArea& area, int position) {
  QTextCursor cursor(area.document());
  cursor.setPosition(position);
  cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
  return cursor.charFormat().foreground().color();
}

}  // namespace

TEST(TerminalEcho, EveryByteOutsidePrintableAsciiIsSpelledOut) {
  struct Case {
    QByteArray bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"abc\r\n", "abc\\xD\\xA"},
      {QByteArray(1, '\0'), "\\x0"},
      {" ~", " ~"},
      {"\x7f\xff\x1b\x80\xc8", "\\x7F\\xFF\\x1B\\x80\\xC8"},
      {"\x0f\x10", "\\xF\\x10"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeDeviceBytes(c.bytes), c.shown) << c.shown;
}

TEST(TerminalEcho, ReceivedTextIsBlackFollowsTheCaretAndLeavesASelectionAlone) {
  TextArea terminal;
  terminal.setReadOnly(true);
  terminal.setSelTextColor(kGreen);
  terminal.setSelText("\n^an;");
  appendDeviceBytesToTerminal(&terminal, "^AN1;\r");
  EXPECT_EQ(terminal.text(), "\n^an;^AN1;\\xD");
  EXPECT_EQ(colourAt(terminal, 1), kGreen);
  EXPECT_EQ(colourAt(terminal, 5), kBlack);
  // The caret moved along, so the next echo follows the reply.
  EXPECT_EQ(terminal.selStart(), terminal.textLength());

  // A selection the user made keeps its colour and stays selected.
  terminal.setSelStart(1);
  terminal.setSelLength(4);
  appendDeviceBytesToTerminal(&terminal, "x");
  EXPECT_EQ(colourAt(terminal, 2), kGreen);
  EXPECT_EQ(terminal.selStart(), 1);
  EXPECT_EQ(terminal.selText(), "^an;");
  EXPECT_TRUE(terminal.text().endsWith("x"));
}

TEST(TerminalEcho, AFullTerminalLosesItsOldestText) {
  // One bound for echoes and received data: past 32000 characters the newest 16000 stay.
  for (const int before : {31997, 31998}) {
    SCOPED_TRACE(before);
    TextArea terminal;
    QString text;
    for (int i = 0; i < before; ++i) text += QChar(u'a' + i % 26);
    terminal.setSelTextColor(kGreen);
    terminal.appendText(text);
    terminal.setSelStart(before);
    appendDeviceBytesToTerminal(&terminal, "NEW");
    const QString all = text + "NEW";
    if (all.size() <= 32000) {
      EXPECT_EQ(terminal.text(), all);
    } else {
      EXPECT_EQ(terminal.text(), all.right(16000));
      EXPECT_EQ(colourAt(terminal, 0), kGreen);
    }
    EXPECT_EQ(terminal.selStart(), terminal.textLength());
  }
}

class ReceiveRoutingTest : public WindowLinkFixture {
 protected:
  // Writes the command and lets the answer arrive with events running.
  void ask(const QString& command) {
    const qsizetype before = sim.sentBytes().size();
    window->DataIO1()->Write(command);
    ASSERT_TRUE(sim.waitForReceived(command.size(), 1000));
    ASSERT_TRUE(sim.waitUntilIdle(1000));
    QElapsedTimer t;
    t.start();
    while (sim.sentBytes().size() == before && t.elapsed() < 500) runEventsFor(5);
    runEventsFor(60);
    sim.clearLog();
  }
};

TEST_F(ReceiveRoutingTest, TheOperatePageJoinsARepliesPiecesForTheDecoder) {
  chooseSimulatorPort(38400);
  answer("x1", "^DSHel");
  answer("x2", "lo\nthere;");
  Globals::m_TabPanel = 2;
  Operate::m_currentDisplay.clear();
  ask("^x1;");
  EXPECT_EQ(window->m_QLXdata, "^DSHel");
  ask("^x2;");
  EXPECT_EQ(Operate::m_currentDisplay, "Hello\nthere");
  EXPECT_EQ(window->m_QLXdata, QString());
  EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);
}

TEST_F(ReceiveRoutingTest, TheTesterPageShowsWhatArrives) {
  chooseSimulatorPort(38400);
  answer("x3", QByteArray("abc\r\n\0\x7f\xff ~", 10));
  Globals::m_TabPanel = 4;
  ask("^x3;");
  EXPECT_EQ(window->TesterTermField()->text(), "abc\\xD\\xA\\x0\\x7F\\xFF ~");
  EXPECT_EQ(colourAt(*window->TesterTermField(), 0), kBlack);
  EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);
}

TEST_F(ReceiveRoutingTest, OtherPagesAndTheStartUpLeaveTheDataForTheNextReader) {
  chooseSimulatorPort(38400);
  answer("x4", "^AN3;");
  struct Case {
    qint64 page;
    bool startup;
  };
  const Case cases[] = {{0, false}, {1, false}, {3, false}, {2, true}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Globals::m_TabPanel = c.page;
    window->mStartup = c.startup;
    ask("^x4;");
    window->mStartup = false;
    EXPECT_EQ(window->m_QLXdata, QString());
    EXPECT_EQ(window->TesterTermField()->text(), QString());
    EXPECT_EQ(window->DataIO1()->ReadAll(), "^AN3;");
  }
  // The connected event changes nothing.
  window->NetworkSocket_Connected(window->NetworkSocket());
  EXPECT_EQ(window->m_QLXdata, QString());
}

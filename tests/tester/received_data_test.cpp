// What the device sends, as the Command Tester's terminal shows it: the escapes of received bytes, their colour and place, the bound, and the routing by page.
// The received-data steps belong to the link's receive routing; the tests see them through the page.
#include "tester/Terminal.h"

#include <QElapsedTimer>

#include "TesterFixture.h"

namespace {

using testertest::textIn;
using testertest::TesterPage;

const QColor kGreen(0x00, 0x88, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// Runs events until done() holds or ms have passed.
bool waitFor(const std::function<bool()>& done, int ms = 2000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QTest::qWait(5);
  return done();
}

TEST(ReceivedBytes, EveryByteOutsidePrintableAsciiIsSpelledOut) {
  struct Case {
    QByteArray bytes;
    QString shown;
  };
  const Case cases[] = {
      {QByteArray(1, '\0'), "\\x0"},
      {QByteArray(1, '\x1F'), "\\x1F"},
      {" ", " "},
      {"~", "~"},
      {QByteArray(1, '\x7F'), "\\x7F"},
      {QByteArray(1, '\x80'), "\\x80"},
      {QByteArray(1, '\xC8'), "\\xC8"},
      {QByteArray(1, '\xFF'), "\\xFF"},
      {"\x1B[2J", "\\x1B[2J"},
      {"abc\r\n", "abc\\xD\\xA"},
      {"\\x41", "\\x41"},  // a backslash stands for itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    TextArea terminal;
    appendDeviceBytesToTerminal(&terminal, c.bytes);
    EXPECT_EQ(terminal.text(), c.shown);
    EXPECT_EQ(textIn(&terminal, kBlack), c.shown);
  }
}

TEST(ReceivedBytes, ReplyStandsInBlackOnTheLineOfTheCommandBeforeIt) {
  TextArea terminal;
  terminal::echo(&terminal, "^an;");
  appendDeviceBytesToTerminal(&terminal, "abc\r\n");
  terminal::echo(&terminal, "^ai;");
  appendDeviceBytesToTerminal(&terminal, "1");
  EXPECT_EQ(terminal.text(), "\n^an;abc\\xD\\xA\n^ai;1");
  EXPECT_EQ(textIn(&terminal, kGreen), "^an;^ai;");
  EXPECT_EQ(textIn(&terminal, kBlack), "abc\\xD\\xA1");
  EXPECT_EQ(terminal.selStart(), terminal.textLength()) << "the caret follows the transcript's end";
}

// The receive event gathers what arrives; the transcript must be the one that showing every
// byte at once builds: the same characters, colours and order around the echoes, across the bound.
TEST(ReceivedBytes, GatheredArrivalsGiveTheTranscriptOfByteByByte) {
  TextArea gathered;
  TextArea byteByByte;
  QByteArray stream;
  for (int i = 0; i < 1000; ++i) stream += "^DS" + QByteArray::number(i) + "\r\n\x01\xB0\xB0\xB0\xB0\xB0;";
  const auto feed = [&](const QByteArray& bytes) {
    for (char c : bytes) appendDeviceBytesToTerminal(&byteByByte, QByteArray(1, c));
    queueDeviceBytesForTerminal(&gathered, bytes);
  };
  const auto command = [&](const QString& text) {
    terminal::echo(&byteByByte, text);
    terminal::echo(&gathered, text);
  };
  feed("ab");
  feed("c\r");
  command("^an;");  // what came before the command stands before its echo
  feed(stream.left(1000));
  QTest::qWait(terminal::kGatherMs + 20);  // shown by the gathering's own timer
  feed(stream.mid(1000, 7));
  // Past the bound, the oldest text goes in both; echoes keep the lines short, as a user's
  // commands do, so that the byte-by-byte form stays quick.
  for (qsizetype at = 1007; at < stream.size(); at += 400) {
    feed(stream.mid(at, 400));
    command("^bn;");
  }
  command("^ai;");
  feed("1");
  EXPECT_TRUE(waitFor([&] { return gathered.text() == byteByByte.text(); }))
      << gathered.textLength() << " against " << byteByByte.textLength();
  EXPECT_LT(gathered.textLength(), 30000) << "the bound has cut";
  EXPECT_EQ(textIn(&gathered, kGreen), textIn(&byteByByte, kGreen));
  EXPECT_EQ(textIn(&gathered, kBlack), textIn(&byteByByte, kBlack));
  EXPECT_TRUE(gathered.text().endsWith("\n^ai;1"));
}

TEST(ReceivedBytes, ALongTranscriptLosesItsOldestText) {
  TextArea terminal;
  appendDeviceBytesToTerminal(&terminal, "OLDEST" + QByteArray(terminal::kLimit, 'x'));
  appendDeviceBytesToTerminal(&terminal, "NEWEST");
  EXPECT_FALSE(terminal.text().contains("OLDEST"));
  EXPECT_TRUE(terminal.text().endsWith("xNEWEST"));
  EXPECT_LE(terminal.textLength(), terminal::kLimit + 6);
}

// The amplifier answers "^zz;" with a reply that needs escapes.
class ReceivedData : public TesterPage {
protected:
  bool silentAmplifier() const override { return false; }
  void SetUp() override {
    TesterPage::SetUp();
    sim.addCommand(SimMode::MainFirmware, "zz", [](SimContext&, const QByteArray&) -> std::optional<QByteArray> {
      return QByteArray("ok\r\n\0\x7F\xFF~", 8);
    });
  }
  void TearDown() override {
    window->mStartup = false;
    TesterPage::TearDown();
  }
  static constexpr const char* kShown = "ok\\xD\\xA\\x0\\x7F\\xFF~";

  void sendZz() {
    field->setText("^zz");
    QTest::keyClick(field, Qt::Key_Semicolon);
    ASSERT_TRUE(sim.waitForText("^zz;", 2000));
    ASSERT_TRUE(sim.waitUntilIdle(2000));
  }
  // Whether the reply waits unread at the serial port.
  bool replyWaiting() {
    return waitFor([this] { return window->Serial1()->bytesAvailable() >= 8; }, 500);
  }
};

TEST_F(ReceivedData, OnTheTesterPageTheReplyFollowsTheCommand) {
  sendZz();
  const QString expected = QStringLiteral("\n^zz;") + kShown;
  EXPECT_TRUE(waitFor([&] { return terminal->text() == expected; })) << terminal->text().toStdString();
  EXPECT_EQ(textIn(terminal, kBlack), kShown);
}

TEST_F(ReceivedData, OnAnotherPageTheReplyWaitsForTheNextEventOnTheTesterPage) {
  Globals::m_TabPanel = 1;
  window->TabPanel1()->setValue(1);
  sendZz();
  EXPECT_TRUE(replyWaiting()) << "read by nobody";
  EXPECT_EQ(terminal->text(), "\n^zz;");

  Globals::m_TabPanel = 4;
  window->TabPanel1()->setValue(4);
  sendZz();
  const QString expected = QStringLiteral("\n^zz;\n^zz;") + kShown + kShown;
  EXPECT_TRUE(waitFor([&] { return terminal->text() == expected; })) << terminal->text().toStdString();
}

TEST_F(ReceivedData, WhileTheWindowOpensNothingIsShown) {
  window->mStartup = true;
  sendZz();
  EXPECT_TRUE(replyWaiting());
  EXPECT_EQ(terminal->text(), "\n^zz;");
}

}  // namespace

// What the device sends, as the Command Tester's terminal shows it: the escapes of received bytes, their colour and place, the bound,
// and a typed command's reply on the page. Which page's receive event shows what is the routing table's (tests/link/receive_routing_test.cpp).
#include "tester/Terminal.h"

#include <QElapsedTimer>

#include "TesterFixture.h"
#include "support/DarkDesktop.h"

namespace {

using testertest::colourAt;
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
      {" ~", " ~"},
      {QByteArray(1, '\x7F'), "\\x7F"},
      {QByteArray(1, '\x80'), "\\x80"},
      {QByteArray(1, '\xC8'), "\\xC8"},
      {QByteArray(1, '\xFF'), "\\xFF"},
      {"\x1B[2J", "\\x1B[2J"},
      {"abc\r\n", "abc\\xD\\xA"},
      {"\x0f\x10", "\\xF\\x10"},  // no leading zero, two digits when needed
      {"\x7f\xff\x1b\x80\xc8", "\\x7F\\xFF\\x1B\\x80\\xC8"},
      {"\\x41", "\\x41"},  // a backslash stands for itself
      {"", ""},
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

  // A selection the user made keeps its colour and stays selected.
  terminal.setSelStart(1);
  terminal.setSelLength(4);
  appendDeviceBytesToTerminal(&terminal, "x");
  EXPECT_EQ(colourAt(&terminal, 1), kGreen);
  EXPECT_EQ(terminal.selStart(), 1);
  EXPECT_EQ(terminal.selText(), "^an;");
  EXPECT_TRUE(terminal.text().endsWith("1x"));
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

// One bound for echoes and received data: past 32000 characters the newest 16000 stay.
TEST(ReceivedBytes, ALongTranscriptLosesItsOldestText) {
  auto letters = [](int n) {
    QString text;
    for (int i = 0; i < n; ++i) text += QChar(u'a' + i % 26);
    return text;
  };
  struct Case {
    const char* name;
    QString before;
    QByteArray received;
    bool bounded;
  };
  const Case cases[] = {
      {"exactly 32000", letters(31997), "NEW", false},
      {"one past 32000", letters(31998), "NEW", true},
      {"one reply longer than the bound", QString(), "OLDEST" + QByteArray(32000, 'x'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextArea terminal;
    terminal.setSelTextColor(kGreen);
    terminal.appendText(c.before);
    terminal.setSelStart(int(c.before.size()));
    appendDeviceBytesToTerminal(&terminal, c.received);
    const QString all = c.before + QString::fromLatin1(c.received);
    EXPECT_EQ(terminal.text(), c.bounded ? all.right(16000) : all);
    // What is left starts with the oldest text kept, in its own colour.
    EXPECT_EQ(colourAt(&terminal, 0), c.before.isEmpty() ? kBlack : kGreen);
    EXPECT_EQ(terminal.selStart(), terminal.textLength());
  }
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
};

TEST_F(ReceivedData, OnTheTesterPageTheReplyFollowsTheCommand) {
  sendZz();
  const QString expected = QStringLiteral("\n^zz;") + kShown;
  EXPECT_TRUE(waitFor([&] { return terminal->text() == expected; })) << terminal->text().toStdString();
  EXPECT_EQ(textIn(terminal, kBlack), kShown);
}

// The reply is drawn black whatever the desktop's theme; under a dark one the terminal stays light.
TEST_F(ReceivedData, TheReplyStaysReadableUnderADarkTheme) {
  const QPalette light = QApplication::palette();
  QApplication::setPalette(uitest::darkDesktopPalette());
  window->show();
  sendZz();
  EXPECT_TRUE(waitFor([&] { return terminal->text().endsWith(QLatin1String("~")); }));
  const QImage image = terminal->viewport()->grab().toImage();
  QApplication::setPalette(light);

  const int background = qGray(image.pixel(image.width() - 5, image.height() - 5));
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) ink += qGray(image.pixel(x, y)) < background - 120;
  EXPECT_GT(background, 200) << "a light background";
  EXPECT_GT(ink, 40) << "black text on it";
}

// The user sees a reply as it comes: gathered bytes wait a moment, never a second.
TEST_F(ReceivedData, AReplyShowsWithinAFewHundredMilliseconds) {
  sendZz();  // returns once the amplifier has sent its reply
  QElapsedTimer sinceReply;
  sinceReply.start();
  ASSERT_TRUE(waitFor([&] { return terminal->text().endsWith(QString::fromLatin1(kShown)); }));
  EXPECT_LT(sinceReply.elapsed(), 600);
}

}  // namespace

// Data that arrives unasked: the routing by the page shown, in one table over every page.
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

// Every page, shown or in start-up: where a reply goes, and what is left for the next reader.
// Whatever is left is shown, before the next reply, by the Command Tester's next receive event.
TEST_F(ReceiveRoutingTest, EachPageGivesWhatArrivesToItsOwnReaderOrLeavesIt) {
  chooseSimulatorPort(38400);
  answer("x3", QByteArray("^AN3;\r\n\0\x7f\xff ~", 12));
  answer("x5", "!");
  const QString shown = "^AN3;\\xD\\xA\\x0\\x7F\\xFF ~";
  enum class Reader { Decoder, Terminal, Nobody };
  struct Case {
    const char* name;
    qint64 page;
    bool startup;
    Reader reader;
  };
  const Case cases[] = {
      {"Port", 0, false, Reader::Nobody},
      {"Firmware", 1, false, Reader::Nobody},
      {"Operate", 2, false, Reader::Decoder},
      {"Configuration", 3, false, Reader::Nobody},
      {"Command Tester", 4, false, Reader::Terminal},
      {"Operate in start-up", 2, true, Reader::Nobody},
      {"Command Tester in start-up", 4, true, Reader::Nobody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->TesterTermField()->setText(QString());
    window->m_QLXdata.clear();
    Operate::m_currentAntenna = 77;
    Globals::m_TabPanel = c.page;
    window->mStartup = c.startup;
    ask("^x3;");
    window->mStartup = false;
    EXPECT_EQ(Operate::m_currentAntenna, c.reader == Reader::Decoder ? 3 : 77);
    // The decoder keeps only an unfinished reply: what follows the last ";" (read as UTF-8) waits for its end.
    EXPECT_EQ(window->m_QLXdata, c.reader == Reader::Decoder ? QString::fromUtf8("\r\n\0\x7f\xff ~", 7) : QString());
    EXPECT_EQ(window->TesterTermField()->text(), c.reader == Reader::Terminal ? shown : QString());
    if (c.reader == Reader::Terminal) EXPECT_EQ(colourAt(*window->TesterTermField(), 0), kBlack);

    Globals::m_TabPanel = 4;
    window->TesterTermField()->setText(QString());
    ask("^x5;");
    EXPECT_EQ(window->TesterTermField()->text(), (c.reader == Reader::Nobody ? shown : QString()) + "!");
    EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);
  }
  // The connected event changes nothing.
  window->m_QLXdata.clear();
  window->NetworkSocket_Connected(window->NetworkSocket());
  EXPECT_EQ(window->m_QLXdata, QString());
}

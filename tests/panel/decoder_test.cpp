// The front panel's reply decoder: replies as a table, replies split across reads, the buffer bound.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

#include "panel/Operate.h"

namespace {

// Every value the decoder may store, so a case can check that nothing else changed.
struct PanelValues {
  QString display, mode, side, atuMode, tuneState, frequency;
  qint64 antenna, band, atuInline;
  quint8 capacitor, inductor;
  qint64 fault, overdrive;
  quint8 powerStatus;
  qint64 paCurrent, paVoltage, forward, input, reflected, dissipated, swr, swrBypass, temp;

  // The one list of fields used for comparing. A value missing here could change without any test
  // noticing, so a new field belongs here as well as in current() and makeCurrent().
  auto tie() const {
    return std::tie(display, mode, side, atuMode, tuneState, frequency, antenna, band, atuInline,
                    capacitor, inductor, fault, overdrive, powerStatus, paCurrent, paVoltage,
                    forward, input, reflected, dissipated, swr, swrBypass, temp);
  }
  bool operator==(const PanelValues& other) const { return tie() == other.tie(); }

  static PanelValues current() {
    using namespace Operate;
    // The values are matched to the fields by position, so their order must be that of the
    // declarations above. Two neighbours of the same type could be swapped without a compile
    // error.
    return {m_currentDisplay, m_currentMode, m_currentSide, m_currentAtuMode,
            m_currentTuneState, m_currentFrequency, m_currentAntenna, m_currentBand,
            m_currentAtuInline, m_currentCapacitor, m_currentInductor, m_currentFault,
            m_currentOverdrive, m_currentPowerStatus, m_currentPACurrent, m_currentPAVoltage,
            m_currentPowerForward, m_currentPowerInput, m_currentPowerReflected,
            m_currentPowerDissipated, m_currentSwr, m_currentSwrBypass, m_currentTemp};
  }

  // The counterpart of current(): puts these values into the decoder's global state, so a test can
  // start from a known one.
  void makeCurrent() const {
    using namespace Operate;
    m_currentDisplay = display;
    m_currentMode = mode;
    m_currentSide = side;
    m_currentAtuMode = atuMode;
    m_currentTuneState = tuneState;
    m_currentFrequency = frequency;
    m_currentAntenna = antenna;
    m_currentBand = band;
    m_currentAtuInline = atuInline;
    m_currentCapacitor = capacitor;
    m_currentInductor = inductor;
    m_currentFault = fault;
    m_currentOverdrive = overdrive;
    m_currentPowerStatus = powerStatus;
    m_currentPACurrent = paCurrent;
    m_currentPAVoltage = paVoltage;
    m_currentPowerForward = forward;
    m_currentPowerInput = input;
    m_currentPowerReflected = reflected;
    m_currentPowerDissipated = dissipated;
    m_currentSwr = swr;
    m_currentSwrBypass = swrBypass;
    m_currentTemp = temp;
  }
};

// Values no reply below produces by accident, so a stored 0 or empty text shows.
const PanelValues kOld = {"OLD\nDISPLAY", "x", "x", "x", "x", "x", 77, 7, 7, 0x5A, 0x5A,
                          7, 7, 7, 777, 77777, 7777, 7777, 7777, 7777, 777, 777, 77};

// One row of the reply table: the text handed to the decoder, what it should change, what it
// should leave in the buffer, and whether it should report a display reply.
struct ReplyCase {
  const char* buffer;
  std::function<void(PanelValues&)> expect;  // the changes from kOld
  // An unfinished reply has to stay in the buffer, to be completed by a later read.
  const char* leftOver = "";
  // The expected return value: true when a display reply was completed in this call.
  bool display = false;
};

// Leaves the expected values at kOld, so the row fails if the decoder stores anything at all.
const std::function<void(PanelValues&)> kNothing = [](PanelValues&) {};

// A reply runs from its prefix, in capitals or small letters, to the next ";". Capacitor, inductor
// and fault values are hexadecimal, so "^CRA5;" gives 10 * 16 + 5 = 165, while "^VMH052345;" is
// decimal and gives 52345. A prefix counts only at the start of a reply, which is why "xx^AN5;"
// stores nothing. Text after the last ";" stays in the buffer.
const ReplyCase kReplies[] = {
    // Normal replies, one per prefix.
    {"^DSLINE ONE\nLINE TWO;^AN2", [](PanelValues& v) { v.display = "LINE ONE\nLINE TWO"; }, "^AN2", true},
    {"^ds abc;", [](PanelValues& v) { v.display = " abc"; }, "", true},
    {"^ON1;", [](PanelValues& v) { v.powerStatus = 1; }},
    {"^AN3;", [](PanelValues& v) { v.antenna = 3; }},
    {"^AN12;", [](PanelValues& v) { v.antenna = 12; }},
    {"^an32;", [](PanelValues& v) { v.antenna = 32; }},
    {"^BN05;", [](PanelValues& v) { v.band = 5; }},
    {"^BN11;", [](PanelValues& v) { v.band = 11; }},
    {"^AI1;", [](PanelValues& v) { v.atuInline = 1; }},
    {"^AMI;", [](PanelValues& v) { v.atuMode = "I"; }},
    {"^CRA5;", [](PanelValues& v) { v.capacitor = 165; }},
    {"^crff;", [](PanelValues& v) { v.capacitor = 255; }},
    {"^LR7F;", [](PanelValues& v) { v.inductor = 127; }},
    {"^FL00;", [](PanelValues& v) { v.fault = 0; }},
    {"^FL1F;", [](PanelValues& v) { v.fault = 31; }},
    {"^OC01;", [](PanelValues& v) { v.overdrive = 1; }},
    {"^FQ14175;", [](PanelValues& v) { v.frequency = "14175"; }},
    {"^FQ7;", [](PanelValues& v) { v.frequency = "7"; }},
    {"^VMH052345;", [](PanelValues& v) { v.paVoltage = 52345; }},
    {"^SIT;", [](PanelValues& v) { v.side = "T"; }},
    {"^PC123;", [](PanelValues& v) { v.paCurrent = 123; }},
    {"^OS1;", [](PanelValues& v) { v.mode = "1"; }},
    {"^SW015;^SB231;^TM035;", [](PanelValues& v) { v.swr = 15; v.swrBypass = 231; v.temp = 35; }},
    {"^TP0;", [](PanelValues& v) { v.tuneState = "0"; }},
    {"^PWF1500;^PWR0012;", [](PanelValues& v) { v.forward = 1500; v.reflected = 12; }},
    {"^pwd0250;^PWI0045;", [](PanelValues& v) { v.dissipated = 250; v.input = 45; }},
    // A whole batch's replies in one read; a later reply replaces an earlier one.
    {"^AN1;^AI0;^AMB;^DSA\nB;^AN4;",
     [](PanelValues& v) { v.antenna = 4; v.atuInline = 0; v.atuMode = "B"; v.display = "A\nB"; },
     "", true},

    // Unknown, empty and misplaced replies change nothing.
    {"^XY12;", kNothing},
    {";;", kNothing},
    {"", kNothing},
    {"xx^AN5;", kNothing},
    {"^D;^;^PW;^P", kNothing, "^P"},
    {"^AN12", kNothing, "^AN12"},

    // Replies longer than their value: the value is cut to its width.
    {"^FQ141759;", [](PanelValues& v) { v.frequency = "14175"; }},
    {"^PC12345;", [](PanelValues& v) { v.paCurrent = 123; }},
    {"^ON12;", [](PanelValues& v) { v.powerStatus = 1; }},
    {"^OSAB;", [](PanelValues& v) { v.mode = "A"; }},
    {"^PWF123456;", [](PanelValues& v) { v.forward = 1234; }},
    {"^BN123;", [](PanelValues& v) { v.band = 12; }},
    {"^AI12;", [](PanelValues& v) { v.atuInline = 1; }},
    {"^AMIB;", [](PanelValues& v) { v.atuMode = "I"; }},
    {"^CRA5F;", [](PanelValues& v) { v.capacitor = 165; }},
    {"^FL1F2;", [](PanelValues& v) { v.fault = 31; }},
    {"^LR7F1;", [](PanelValues& v) { v.inductor = 127; }},
    {"^VMH0523456;", [](PanelValues& v) { v.paVoltage = 52345; }},
    {"^SITA;", [](PanelValues& v) { v.side = "T"; }},
    {"^SW0159;", [](PanelValues& v) { v.swr = 15; }},
    {"^SB2319;", [](PanelValues& v) { v.swrBypass = 231; }},
    {"^TM0359;", [](PanelValues& v) { v.temp = 35; }},
    {"^TP01;", [](PanelValues& v) { v.tuneState = "0"; }},
    {"^OC012;", [](PanelValues& v) { v.overdrive = 1; }},
    {"^PWD02509;", [](PanelValues& v) { v.dissipated = 250; }},
    {"^PWI00459;", [](PanelValues& v) { v.input = 45; }},
    {"^PWR00129;", [](PanelValues& v) { v.reflected = 12; }},

    // Truncated replies store what is there; an empty number is 0, an empty text empty.
    {"^BN;", [](PanelValues& v) { v.band = 0; }},
    {"^BN5;", [](PanelValues& v) { v.band = 5; }},
    {"^VMH05;", [](PanelValues& v) { v.paVoltage = 5; }},
    {"^VM;", [](PanelValues& v) { v.paVoltage = 0; }},
    {"^DS;", [](PanelValues& v) { v.display = ""; }, "", true},
    {"^SI;^TP;", [](PanelValues& v) { v.side = ""; v.tuneState = ""; }},
    {"^CR;^PWF;", [](PanelValues& v) { v.capacitor = 0; v.forward = 0; }},

    // Malformed values read as far as they are numbers.
    {"^BNxx;^CRZZ;^PWFabc;", [](PanelValues& v) { v.band = 0; v.capacitor = 0; v.forward = 0; }},
    {"^ANT4;", [](PanelValues& v) { v.antenna = 0; }},
    {"^CRG1;^LR1G;", [](PanelValues& v) { v.capacitor = 0; v.inductor = 1; }},
    {"^SW1.5;", [](PanelValues& v) { v.swr = 1; }},

    // Values out of range are stored as they come; the painting copes with them.
    {"^BN99;", [](PanelValues& v) { v.band = 99; }},
    {"^TM-05;", [](PanelValues& v) { v.temp = -5; }},
    {"^LRFF;", [](PanelValues& v) { v.inductor = 255; }},
    {"^AN99999999999999999999;", [](PanelValues& v) { v.antenna = std::numeric_limits<int>::max(); }},
};

// The decoder keeps its results in globals and its unread text in the caller's buffer, so the
// tests set the first to kOld, pass in the second, and look at both afterwards.
class Decoder : public ::testing::Test {
protected:
  void SetUp() override { kOld.makeCurrent(); }
};

// Runs each row from the same starting state and compares the whole panel state, not just the
// value the reply is about.
TEST_F(Decoder, StoresEachReplyAndNothingElse) {
  for (const ReplyCase& c : kReplies) {
    // All rows run within one test, so SetUp() alone would let a row inherit the values stored by
    // the row before.
    kOld.makeCurrent();
    // The decoder takes finished replies out of the string it is given, so each row needs a buffer
    // of its own.
    QString buffer = QString::fromUtf8(c.buffer);
    const bool display = Operate::decodeReplies(buffer);

    // Starting from kOld and applying only the row's changes makes any other stored value show up
    // as a difference.
    PanelValues expected = kOld;
    c.expect(expected);
    // The comparison yields only true or false, so the buffer in the message is what tells which
    // row failed.
    EXPECT_TRUE(PanelValues::current() == expected) << "buffer \"" << c.buffer << "\"";
    EXPECT_EQ(buffer, QString::fromUtf8(c.leftOver)) << "buffer \"" << c.buffer << "\"";
    EXPECT_EQ(display, c.display) << "buffer \"" << c.buffer << "\"";
  }
}

TEST_F(Decoder, FinishesAReplyWhenTheRestArrives) {
  QString buffer = "^DSLINE ONE\nLINE TWO;^AN2";
  EXPECT_TRUE(Operate::decodeReplies(buffer));
  // Still the value from kOld: without its ";" the reply could yet go on, as in "^AN25;", so
  // nothing is stored.
  EXPECT_EQ(Operate::m_currentAntenna, 77);

  // The leading ";" completes the "^AN2" kept from the first read.
  buffer += ";^BN05;";
  // False, because the display reply was reported by the first call and taken out of the buffer.
  EXPECT_FALSE(Operate::decodeReplies(buffer));
  EXPECT_EQ(Operate::m_currentAntenna, 2);
  EXPECT_EQ(Operate::m_currentBand, 5);
  EXPECT_TRUE(buffer.isEmpty());
}

// However the transport cuts a batch's replies, the result is that of one whole read, and the
// display reply clears to send exactly once, in the read that completes it.
TEST_F(Decoder, GivesTheSameStateWhereverTheReadsAreCut) {
  const QString stream = "^PWR0012;^ON1;^SIA;^VMH048250;^AN12;^CR09;^DSTWO\nLINES;";
  // Decoding empties the string, and the stream itself is still needed for the cuts, so a copy is
  // decoded.
  QString whole = stream;
  Operate::decodeReplies(whole);
  const PanelValues expected = PanelValues::current();

  // Two cuts make three reads: cuts at 3 and 5 give "^PW", "R0" and "012;" with the rest. Equal
  // cuts and cuts at the ends give empty reads, which must do no harm. The 55 characters make 1596
  // pairs.
  for (qsizetype cut1 = 0; cut1 <= stream.size(); ++cut1) {
    for (qsizetype cut2 = cut1; cut2 <= stream.size(); ++cut2) {
      kOld.makeCurrent();
      QString buffer;
      int displays = 0;
      for (const QString& part : {stream.left(cut1), stream.mid(cut1, cut2 - cut1), stream.mid(cut2)}) {
        // The buffer is carried from read to read, as the decoder relies on its caller to keep
        // what it left there.
        buffer += part;
        if (Operate::decodeReplies(buffer)) ++displays;
      }
      ASSERT_TRUE(PanelValues::current() == expected) << "cut at " << cut1 << " and " << cut2;
      // One report per stream: none would mean a lost display reply, two that one was counted
      // again.
      ASSERT_EQ(displays, 1) << "cut at " << cut1 << " and " << cut2;
      ASSERT_TRUE(buffer.isEmpty());
    }
  }
}

// Feeds 20000 characters without a single ";", then checks that the decoder still finds its way
// back to real replies.
TEST_F(Decoder, KeepsTheBufferBoundedWhenNoReplyEnds) {
  QString buffer;
  const QString noise(100, u'x');
  for (int read = 0; read < 200; ++read) {
    buffer += noise;
    Operate::decodeReplies(buffer);
    // Checked after each read, since the bound must hold all along and not just at the end.
    ASSERT_LE(buffer.size(), Operate::kMaxPendingReply);
  }
  EXPECT_TRUE(PanelValues::current() == kOld);

  // The tail of the noise ends with the next ";" and matches nothing; later replies decode.
  buffer += "xx;^AN7;^DS";
  // False although "^DS" has arrived: a display reply counts only once it is complete.
  EXPECT_FALSE(Operate::decodeReplies(buffer));
  EXPECT_EQ(Operate::m_currentAntenna, 7);
  EXPECT_EQ(buffer, "^DS");
}

TEST_F(Decoder, KeepsAnUnfinishedReplyUpToTheBound) {
  // The three characters of the prefix and the filling add up to exactly kMaxPendingReply, the
  // longest unfinished text that is kept.
  const QString longest = "^DS" + QString(Operate::kMaxPendingReply - 3, u'a');
  // The finished reply in front takes the buffer over the bound, but it is removed first, so only
  // the unfinished rest is measured.
  QString buffer = "^AN1;" + longest;
  Operate::decodeReplies(buffer);
  EXPECT_EQ(buffer, longest);

  buffer += ";";
  // The ";" makes the buffer one character longer than the bound, yet the reply is decoded: the
  // limit applies to what is left after decoding.
  EXPECT_TRUE(Operate::decodeReplies(buffer));
  EXPECT_EQ(Operate::m_currentDisplay, longest.mid(3));

  // One character more than the longest, and still unfinished: the rest is dropped whole, while
  // the complete reply before it is stored.
  buffer = "^AN2;" + longest + "a";
  Operate::decodeReplies(buffer);
  EXPECT_TRUE(buffer.isEmpty());
  EXPECT_EQ(Operate::m_currentAntenna, 2);
}

TEST(RelayTables, HoldTheRelayValuesFromTheSmallest) {
  Operate::fillRelayTables();
  // The second call shows that filling starts afresh. If it appended, there would be 16 capacitor
  // values and 14 inductor values instead of 8 and 7.
  Operate::fillRelayTables();
  EXPECT_EQ(Operate::s_rgwCapacitors, QList<qint64>({8, 22, 39, 82, 180, 330, 680, 1360}));
  EXPECT_EQ(Operate::s_rgwInductors, QList<qint64>({50, 110, 230, 480, 1000, 2100, 4400}));
}

}  // namespace

// The simulator's front panel over TCP: the 23 queries, the commands that change the panel, and silence while the amplifier is off.
#include <gtest/gtest.h>

#include "SimTcpClient.h"
#include "sim/AmpSimulator.h"
#include "sim/FrontPanel.h"

namespace {

using SimFrontPanelTcp = SimTcpClient;

TEST_F(SimFrontPanelTcp, AnswersTheTwentyThreeQueries) {
  // The values show the number forms: fault 31 must come back as hexadecimal 1F, current 7 as 007
  // and reflected power 12 as 0012.
  sim.updateState([](AmpState& s) {
    SimFrontPanel& p = s.panel;
    p.antenna = 12;
    p.capacitor = 0xA5;
    p.inductor = 0x7F;
    p.fault = 31;
    p.overdrive = 1;
    p.paCurrent = 7;
    p.powerForward = 1500;
    p.powerReflected = 12;
    p.temp = 41;
  });
  const QByteArray display = frontPanelDisplay(sim.state().panel);
  EXPECT_EQ(display, "STBY 14 MHz\nANT 12 CA5 L7F");
  // The display text holds a line feed, which travels inside the ^DS reply unchanged.
  EXPECT_EQ(exchange("^an;^ai;^am;^ds;"), "^AN12;^AI1;^AMI;^DS" + display + ";");
  EXPECT_EQ(exchange("^bn;^cr;^fl;"), "^BN05;^CRA5;^FL1F;");
  EXPECT_EQ(exchange("^fq;^lr;^os;"), "^FQ14175;^LR7F;^OS0;");
  EXPECT_EQ(exchange("^oc;^pc;^vmh;"), "^OC01;^PC007;^VMH052345;");
  EXPECT_EQ(exchange("^pwd;^pwf;^pwi;^pwr;"), "^PWD0000;^PWF1500;^PWI0000;^PWR0012;");
  EXPECT_EQ(exchange("^on;^si;^sw;^sb;^tm;^tp;"), "^ON1;^SIA;^SW010;^SB015;^TM041;^TP0;");
}

TEST_F(SimFrontPanelTcp, CommandsChangeThePanel) {
  EXPECT_EQ(exchange("^bpt18;^os;"), "^OS1;");               // MODE
  EXPECT_EQ(exchange("^bpt01;^an;^bpt01;^an;"), "^AN2;^AN1;");  // ANTENNA steps round
  EXPECT_EQ(exchange("^bpt20;^bn;^bpt07;^bn;"), "^BN11;^BN00;");
  // The first ^SIT; answers the command, the second the query.
  EXPECT_EQ(exchange("^sit;^si;"), "^SIT;^SIT;");
  // FF is answered as 7F, the largest value seven bits can hold, and the query confirms that 7F
  // was stored.
  EXPECT_EQ(exchange("^cr81;^cr;^lrFF;^lr;"), "^CR81;^CR81;^LR7F;^LR7F;");
  EXPECT_EQ(exchange("^bph18;^sm;^bpt3;"), "");  // a key code has two digits
  const SimFrontPanel panel = sim.state().panel;
  // Keys are recorded in order, even those without a reply such as sm; the one-digit bpt3 is
  // missing.
  EXPECT_EQ(panel.keys, (QList<QByteArray>{"bpt18", "bpt01", "bpt01", "bpt20", "bpt07", "bph18", "sm"}));
  EXPECT_EQ(panel.side, "T");
  EXPECT_EQ(panel.capacitor, 0x81);
}

TEST_F(SimFrontPanelTcp, AnswersOnlyThePowerControlWhileOff) {
  EXPECT_EQ(exchange("^on0;"), "^ON0;");
  // Of five commands ^on; alone is answered. The MODE key is not just silent but without effect,
  // as the next check shows.
  EXPECT_EQ(exchange("^an;^ds;^bpt18;^cr09;^on;"), "^ON0;");
  EXPECT_EQ(sim.state().panel.mode, "0");
  EXPECT_EQ(exchange("^on1;^on1;^os;"), "^ON1;^ON1;^OS0;");
}

}  // namespace

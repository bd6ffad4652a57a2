// The simulator's tuner memories, clock and configuration reset over TCP: the forms each takes, what it answers and records.
#include <gtest/gtest.h>

#include "sim/AmpClock.h"
#include "SimTcpClient.h"
#include "sim/AmpSimulator.h"
#include "sim/ConfigMemory.h"

namespace {

// Every exchange listens 150 ms after the simulator is done, so an answer expected to stay away has had time to come.
class SimMaintenanceTcp : public SimTcpClient {
protected:
  QByteArray exchange(const QByteArray& request) { return SimTcpClient::exchange(request, 150); }
};

TEST_F(SimMaintenanceTcp, ErasesTakeABandOrAllAndAnAntennaOrNone) {
  sim.updateState([](AmpState& s) { s.tuner.eraseReply = "^EM;"; });
  EXPECT_EQ(exchange("^em001;^em1032;^emAB;^emAB7;^em05;"), "^EM;^EM;^EM;^EM;^EM;");
  // Outside the forms nothing is erased and nothing answers.
  EXPECT_EQ(exchange("^em11;^em1;^em0033;^em0301;^emab;^emA1;^em03x;^em;"), "");
  EXPECT_EQ(sim.state().tuner.erased, (QList<QByteArray>{"001", "1032", "AB", "AB7", "05"}));
}

TEST_F(SimMaintenanceTcp, AnEraseFaultActsOnTheAnswerWithTheRevision) {
  sim.updateState([](AmpState& s) { s.tuner.fault = SimEraseFault::SevenCharacters; });
  EXPECT_EQ(exchange("^em03;^rv;"), "^RV01.2");
  sim.updateState([](AmpState& s) { s.tuner.fault = SimEraseFault::Silent; });
  EXPECT_EQ(exchange("^em03;^rv;"), "");
  EXPECT_EQ(exchange("^rv;"), "^RV01.25;");  // the fault holds only the erase's answer
}

TEST_F(SimMaintenanceTcp, TheClockAnswersAndIsSetByTheSameText) {
  EXPECT_EQ(exchange("^cc31-12-24T23:59:58;"), "");
  const QByteArray answer = exchange("^cc;");
  EXPECT_TRUE(answer == "^cc31-12-24T23:59:58;" || answer == "^cc31-12-24T23:59:59;") << answer.constData();
  // Not the set's layout: not understood, the clock stays.
  EXPECT_EQ(exchange("^cc31-13-24T23:59:58;^cc31-12-24 23:59:58;^cc1-12-24T23:59:58;"), "");
  EXPECT_EQ(sim.state().clock.sets, QList<QByteArray>{"31-12-24T23:59:58"});
  sim.updateState([](AmpState& s) { s.clock.fault = SimClockFault::TwentyCharacters; });
  EXPECT_EQ(exchange("^cc;").size(), 20);
}

TEST_F(SimMaintenanceTcp, OnlyTheGuardWordResetsTheConfiguration) {
  sim.configMemory().fill(char(0));
  EXPECT_EQ(exchange("^ecabcde;^ecFCTRY;^ec;"), "");
  EXPECT_EQ(sim.state().configReset.resets, 0);
  EXPECT_EQ(sim.configMemory().contents(), QByteArray(SimConfigMemory::kSize, char(0)));
  EXPECT_EQ(exchange("^ecfctry;"), "");
  EXPECT_EQ(sim.state().configReset.resets, 1);
  EXPECT_EQ(sim.configMemory().contents(), SimConfigMemory::pattern());
  EXPECT_EQ(sim.state().configReset.refused, (QList<QByteArray>{"abcde", "FCTRY", ""}));
}

}  // namespace

// A test's client of the simulator over TCP: the simulator answering at once, a socket connected to it, and the question and answer the tests read its replies by.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpSocket>

#include "sim/AmpSimulator.h"

class SimTcpClient : public ::testing::Test {
 protected:
  void SetUp() override {
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
    ASSERT_TRUE(sim.startTcp());
    connectSocket();
  }
  // A fresh connection, the old one dropped.
  void connectSocket() {
    socket.abort();
    socket.connectToHost("127.0.0.1", sim.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(2000));
  }
  // Everything the simulator answers to request: once it has taken request and finished with
  // it, what has come and what comes within quietMs more.
  QByteArray exchange(const QByteArray& request, int quietMs = 40) {
    const qsizetype before = sim.receivedBytes().size();
    socket.write(request);
    socket.waitForBytesWritten(200);
    EXPECT_TRUE(sim.waitForReceived(before + request.size(), 2000));
    EXPECT_TRUE(sim.waitUntilIdle(2000));
    QByteArray got = socket.readAll();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < quietMs)
      if (socket.waitForReadyRead(5)) got += socket.readAll();
    return got;
  }

  AmpSimulator sim;
  QTcpSocket socket;
};

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "enet/ClientSocket.h"
#include "tests/support/LoopbackListener.h"
#include "tools/carsim/SocketIo.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const TWaitControl kPlainWait;  // never stopped
constexpr milliseconds kFiveSeconds{5000};
constexpr milliseconds kConnectLimit{kConnectTimeoutMs};

using Listener = TLoopbackListener;  // the test accepts from it by hand

TEST(ClientSocket, NewClientHoldsNothing) {
  TClientSocket c;
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(c.Socket(), kNoSocket);
  char b[4];
  EXPECT_EQ(c.ReceiveBuffer(b, 4, kPlainWait, kFiveSeconds), -1);
  EXPECT_EQ(c.SendBuffer(b, 4, kPlainWait), -1);
}

TEST(ClientSocket, ConnectsByAddressAndByName) {
  Listener l;
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    TClientSocket c;
    c.Connect(host, l.Port(), kPlainWait, kConnectLimit);
    EXPECT_TRUE(c.Connected());
    EXPECT_NE(c.Socket(), kNoSocket);
    const TSocketHandle peer = l.Accept();
    EXPECT_EQ(c.SendBuffer("abc", 3, kPlainWait), 3);
    uint8_t b[3];
    EXPECT_TRUE(ReceiveAll(peer, b, 3));
    EXPECT_EQ(std::string(b, b + 3), "abc");
    CloseSocketHandle(peer);
  }
}

TEST(ClientSocket, EmptyOrUnresolvableAddressMakesNoConnection) {
  for (const char* host : {"", "no-such-host.invalid"}) {
    SCOPED_TRACE(host);
    TClientSocket c;
    c.Connect(host, 6801, kPlainWait, kConnectLimit);
    EXPECT_FALSE(c.Connected());
    EXPECT_NE(c.Socket(), kNoSocket);  // the attempt's socket stays until the next Disconnect
    c.Disconnect();
    EXPECT_EQ(c.Socket(), kNoSocket);
  }
}

TEST(ClientSocket, RefusedConnectionLeavesItDisconnected) {
  uint16_t port;
  { port = Listener().Port(); }  // nobody listens there any more
  TClientSocket c;
  c.Connect("127.0.0.1", port, kPlainWait, kConnectLimit);
  EXPECT_FALSE(c.Connected());
}

TEST(ClientSocket, OnlyTheLow16BitsOfThePortCount) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", 0x10000 + l.Port(), kPlainWait, kConnectLimit);
  EXPECT_TRUE(c.Connected());
}

TEST(ClientSocket, SecondConnectClosesTheFirst) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle first = l.Accept();
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle second = l.Accept();
  EXPECT_TRUE(c.Connected());
  char b;
  EXPECT_EQ(recv(first, &b, 1, 0), 0);  // the first connection was closed
  CloseSocketHandle(first);
  CloseSocketHandle(second);
}

TEST(ClientSocket, PeerClosingOrAZeroByteReceiveDisconnects) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  CloseSocketHandle(l.Accept());
  char b[8];
  EXPECT_EQ(c.ReceiveBuffer(b, 8, kPlainWait, kFiveSeconds), 0);
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(c.LastFailure(), TLinkFailure::ClosedByPeer);
  EXPECT_EQ(c.ReceiveBuffer(b, 8, kPlainWait, kFiveSeconds), -1);
  EXPECT_EQ(c.SendBuffer(b, 8, kPlainWait), -1);

  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle peer = l.Accept();
  EXPECT_EQ(c.ReceiveBuffer(b, 0, kPlainWait, kFiveSeconds), 0);
  EXPECT_FALSE(c.Connected());
  CloseSocketHandle(peer);
}

// Right after a request the receive waits before it reads: what the peer had sent before the
// request still comes first, an answer in pieces comes whole, and a close is still seen.
TEST(ClientSocket, WhatCameBeforeAndAfterARequestIsReceivedInOrder) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle peer = l.Accept();
  ASSERT_TRUE(SendAll(peer, reinterpret_cast<const uint8_t*>("early"), 5));
  std::this_thread::sleep_for(milliseconds(50));  // in the client's socket before the request
  ASSERT_EQ(c.SendBuffer("ask", 3, kPlainWait), 3);
  uint8_t asked[3];
  ASSERT_TRUE(ReceiveAll(peer, asked, 3));
  ASSERT_TRUE(SendAll(peer, reinterpret_cast<const uint8_t*>("an"), 2));
  ASSERT_TRUE(SendAll(peer, reinterpret_cast<const uint8_t*>("swer"), 4));
  std::string got;
  char b[16];
  while (got.size() < 11) {
    const int32_t n = c.ReceiveBuffer(b, sizeof b, kPlainWait, kFiveSeconds);
    ASSERT_GT(n, 0);
    got.append(b, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, "earlyanswer");

  ASSERT_EQ(c.SendBuffer("ask", 3, kPlainWait), 3);
  ASSERT_TRUE(ReceiveAll(peer, asked, 3));  // read, so that the close is in order, not a reset
  CloseSocketHandle(peer);
  EXPECT_EQ(c.ReceiveBuffer(b, sizeof b, kPlainWait, kFiveSeconds), 0);
  EXPECT_EQ(c.LastFailure(), TLinkFailure::ClosedByPeer);
}

// The simulated car's reader: frames that came in one piece, or one frame in several, are taken
// apart as asked; the peer's close and the stop handle both end a receive.
TEST(StreamReader, TakesWhatCameTogetherOrInPiecesInOrder) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle peer = l.Accept();
  TWakeUp stop;
  TStreamReader reader(peer, stop.Handle());
  ASSERT_EQ(c.SendBuffer("AAAABBBBBB", 10, kPlainWait), 10);
  ASSERT_EQ(c.SendBuffer("CC", 2, kPlainWait), 2);
  ASSERT_EQ(c.SendBuffer("CCC", 3, kPlainWait), 3);
  const auto take = [&reader](std::size_t size) {
    std::string part(size, '\0');
    return reader.ReceiveAll(reinterpret_cast<uint8_t*>(part.data()), size) ? part : "(ended)";
  };
  EXPECT_EQ(take(4), "AAAA");
  EXPECT_EQ(take(6), "BBBBBB");
  EXPECT_EQ(take(5), "CCCCC");
  EXPECT_EQ(take(0), "");

  stop.Signal();
  EXPECT_EQ(take(1), "(ended)");
  stop.Drain();
  ASSERT_EQ(c.SendBuffer("D", 1, kPlainWait), 1);
  EXPECT_EQ(take(1), "D");
  c.Disconnect();
  EXPECT_EQ(take(1), "(ended)");
  CloseSocketHandle(peer);
}

TEST(ClientSocket, SendErrorDisconnects) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle peer = l.Accept();
  ResetOnClose(peer);
  CloseSocketHandle(peer);  // reset
  std::this_thread::sleep_for(milliseconds(50));
  const std::string data(1000, 'x');
  int32_t result = 0;
  for (int i = 0; i < 10 && result >= 0; ++i)
    result = c.SendBuffer(data.data(), static_cast<int32_t>(data.size()), kPlainWait);
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(c.LastFailure(), TLinkFailure::ClosedByPeer);
}

TEST(ClientSocket, ReceiveGivesUpAfterItsTimeOut) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle peer = l.Accept();
  const auto start = Clock::now();
  char b[6];
  EXPECT_LT(c.ReceiveBuffer(b, 6, kPlainWait, milliseconds(300)), 0);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(c.LastFailure(), TLinkFailure::TimedOut);
  CloseSocketHandle(peer);
}

TEST(ClientSocket, AStopEndsAReceiveAndGivesTheConnectionUp) {
  Listener l;
  TClientSocket c;
  c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
  const TSocketHandle peer = l.Accept();
  TWaitControl wait;
  // As the "Stop" button does, from the window's thread while the write waits on its own.
  std::thread stopper([&] {
    std::this_thread::sleep_for(milliseconds(100));
    wait.RequestStop();
  });
  const auto start = Clock::now();
  char b[6];
  EXPECT_EQ(c.ReceiveBuffer(b, 6, wait, std::chrono::minutes(1)), -1);
  stopper.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(c.LastFailure(), TLinkFailure::Stopped);
  EXPECT_FALSE(c.Connected());
  char gone;
  EXPECT_EQ(recv(peer, &gone, 1, 0), 0);  // the car sees the connection closed
  CloseSocketHandle(peer);

  // A stopped wait stays stopped until the stop is cleared.
  c.Connect("127.0.0.1", l.Port(), wait, kConnectLimit);
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(c.LastFailure(), TLinkFailure::Stopped);
  wait.ClearStop();
  c.Connect("127.0.0.1", l.Port(), wait, kConnectLimit);
  EXPECT_TRUE(c.Connected());
  CloseSocketHandle(l.Accept());
}

// A wait sleeps on its socket for the whole time; a stop from another thread (the window's, or the
// one Windows runs the Ctrl-C handler on) or a signal handler wakes it at once, whether the wait
// was a receive or a pause, and whether or not the wait had begun.
TEST(ClientSocket, AStopFromAnotherThreadEndsAWaitAtOnce) {
  enum TWhat { Receive, Pause, PauseStoppedBeforeItsFirstWait };
  for (const TWhat what : {Receive, Pause, PauseStoppedBeforeItsFirstWait}) {
    SCOPED_TRACE(what);
    Listener l;
    TClientSocket c;
    c.Connect("127.0.0.1", l.Port(), kPlainWait, kConnectLimit);
    const TSocketHandle peer = l.Accept();
    TWaitControl wait;
    if (what == PauseStoppedBeforeItsFirstWait) wait.RequestStop();
    std::thread stopper([&] {
      std::this_thread::sleep_for(milliseconds(100));
      wait.RequestStop();
    });
    const auto start = Clock::now();
    char b[6];
    if (what == Receive) {
      EXPECT_EQ(c.ReceiveBuffer(b, 6, wait, std::chrono::minutes(10)), -1);
      EXPECT_EQ(c.LastFailure(), TLinkFailure::Stopped);
    } else {
      EXPECT_FALSE(wait.Pause(std::chrono::minutes(10)));
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    stopper.join();

    // Cleared, the wait sleeps again for its whole time: no wake-up is left over.
    wait.ClearStop();
    const auto again = Clock::now();
    EXPECT_TRUE(wait.Pause(milliseconds(200)));
    EXPECT_GE(Clock::now() - again, milliseconds(200));
    CloseSocketHandle(peer);
  }
}

}  // namespace

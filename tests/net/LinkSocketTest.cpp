// The socket wrapper and the link over IPv6.

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/ODSocket.h"
#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/engine/Scheduler.h"
#include "protocol/LoginMessages.h"
#include "support/LogCapture.h"
#include "support/LoopbackPeer.h"

using namespace std::chrono_literals;
using testing_support::Bytes;
using testing_support::LoopbackPeer;
using testing_support::waitUntil;

namespace {

TEST(LinkSocketTest, AFreshSocketHasNoDescriptor) {
  ODSocket socket;
  EXPECT_EQ(socket.getDescriptor(), -1);
  EXPECT_FALSE(socket.isOpen());
  char byte = 0;
  EXPECT_EQ(socket.Send(&byte, 1, 0), -1);
  EXPECT_EQ(socket.Recv(&byte, 1, 0), -1);
  EXPECT_EQ(socket.Select(), ODSocket::kSelectError);
}

TEST(LinkSocketTest, BadAddressesAndRefusedConnectsFail) {
  LoopbackPeer peer;
  const int port = peer.port();
  peer.refuse();
  struct Case {
    const char* host;
    int family;
    const char* logged;
  };
  const Case cases[] = {
      {"localhost", AF_INET, "ipv4 address error"},
      {"256.1.1.1", AF_INET, "ipv4 address error"},
      {"", AF_INET, "ipv4 address error"},
      {"::1::2", AF_INET6, "ipv6 address error"},
      {"127.0.0.1", AF_INET6, "ipv6 address error"},
      {"127.0.0.1", AF_INET, "socket错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    testing_support::LogCapture log;
    ODSocket socket;
    ASSERT_TRUE(socket.Create(c.family, SOCK_STREAM, 0));
    EXPECT_FALSE(socket.Connect(c.host, port, c.family, 1s));
    EXPECT_TRUE(log.contains(c.logged));
    socket.Close();
    EXPECT_FALSE(socket.isOpen());
  }
}

TEST(LinkSocketTest, WritingToAResetConnectionFailsWithoutASignal) {
  LoopbackPeer peer;
  ODSocket socket;
  ASSERT_TRUE(socket.Create(AF_INET, SOCK_STREAM, 0));
  ASSERT_TRUE(socket.Connect(peer.host(), peer.port(), AF_INET, 1s));
  ASSERT_TRUE(peer.waitForConnections(1));
  EXPECT_EQ(socket.Select(1ms), ODSocket::kNotReadable);
  ASSERT_TRUE(peer.send({1, 2, 3}));
  EXPECT_EQ(socket.Select(1s), ODSocket::kReadable);
  char got[3] = {};
  EXPECT_EQ(socket.Recv(got, 3, 0), 3);

  peer.drop(true);
  const char data[64] = {};
  // The first write after the reset may still be buffered; later ones fail, and the process
  // is still here to see it.
  EXPECT_TRUE(waitUntil([&] { return socket.Send(data, sizeof(data), 0) == -1; }));
  socket.Close();
}

TEST(LinkSocketTest, TheLinkWorksOverIPv6) {
  if (!LoopbackPeer::ipv6Available()) GTEST_SKIP() << "no IPv6 loopback on this machine";
  LoopbackPeer peer(LoopbackPeer::Family::IPv6);
  ASSERT_TRUE(peer.listening());
  platform::Scheduler main;
  const LinkTiming timing = LinkTiming().scaled(0.05);
  std::vector<int32_t> dispatched;
  std::atomic<int> connects{0};
  SocketThread link(timing, schedulerPoster(main));
  ResPonseThread receiver(timing, schedulerPoster(main));
  link.setReceiver(&receiver);
  receiver.setSink([&](std::unique_ptr<Message> response) {
    dispatched.push_back(static_cast<ResHeartMessage&>(*response).serverTime);
  });
  link.onConnected = [&] { ++connects; };
  link.start(peer.host(), peer.port(), peer.family());
  auto pump = [&] { main.runMainThreadQueue(); };
  ASSERT_TRUE(waitUntil([&] { return connects.load() == 1; }, 5s, pump));
  ASSERT_TRUE(peer.waitForConnections(1));

  auto request = std::make_unique<ReqHeartMessage>();
  request->value = 42;
  ASSERT_EQ(link.sendmessage(request, false), 0);
  EXPECT_EQ(request, nullptr);
  ASSERT_TRUE(peer.waitForFrames(1));
  EXPECT_EQ(peer.frames()[0].body, LoopbackPeer::be32(42));
  EXPECT_TRUE(peer.problems().empty());

  ResHeartMessage response;
  response.serverTime = 77;
  ASSERT_TRUE(peer.send(LoopbackPeer::responseFrame(response)));
  ASSERT_TRUE(waitUntil([&] { return dispatched.size() == 1; }, 5s, [&] {
    receiver.schedule_func(0.1f);
    pump();
  }));
  EXPECT_EQ(dispatched[0], 77);
}

}  // namespace

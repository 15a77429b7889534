#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/RequestFrameReader.h"

class Message;

namespace testing_support {

using Bytes = std::vector<uint8_t>;
using PeerClock = std::chrono::steady_clock;

// A scripted server on the loopback interface that speaks the link's wire protocol. It listens on
// an ephemeral port, accepts connections one after another (the newest is the one it writes to),
// reads and checks every request frame (length, check word counted from 0 on each connection,
// zero word) and records each with the monotonic time it arrived. Tests drive it directly or
// replay a script of steps.
class LoopbackPeer {
 public:
  enum class Family { IPv4, IPv6 };

  struct RequestFrame {
    int connection = 0;  // accepted connections count from 0
    int index = 0;       // position on its connection, from 0
    uint32_t length = 0;
    uint32_t checkWord = 0;
    int32_t id = 0;
    uint32_t zero = 0;
    Bytes body;
    bool valid = true;
    PeerClock::time_point at;
  };

  struct Connection {
    int index = 0;
    PeerClock::time_point acceptedAt;
    bool clientClosed = false;  // the client's end closed (EOF or reset)
    int frames = 0;
  };

  // One step of a script; build with the functions below.
  struct Step {
    enum class Kind {
      WaitConnections, WaitFrames, WaitClientClosed, Send, SendSplit, Drop, StopReading,
      ResumeReading, Refuse, Accept, Sleep,
    };
    Kind kind = Kind::Sleep;
    size_t count = 0;              // connections, frames, or the connection index
    Bytes bytes;                   // Send, SendSplit
    std::vector<size_t> cuts;      // SendSplit: offsets where one write ends and the next begins
    bool abortive = false;         // Drop
    PeerClock::duration duration{};  // SendSplit: gap between writes; Sleep

    static Step waitConnections(size_t total);
    static Step waitFrames(size_t total);
    static Step waitClientClosed(size_t connection);
    static Step send(Bytes bytes);
    static Step sendSplit(Bytes bytes, std::vector<size_t> cuts,
                          PeerClock::duration gap = std::chrono::milliseconds(2));
    static Step drop(bool abortive);
    static Step stopReading();
    static Step resumeReading();
    static Step refuse();
    static Step accept();
    static Step sleep(PeerClock::duration duration);
  };

  static bool ipv6Available();

  explicit LoopbackPeer(Family family = Family::IPv4);
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  bool listening() const;
  std::string host() const;  // "127.0.0.1" or "::1"
  int port() const { return m_port; }
  int family() const;  // 2 or 10, as the link takes it

  // ---- what arrived
  std::vector<RequestFrame> frames() const;
  std::vector<Connection> connections() const;
  // Every failed check, in order; empty when every frame was well formed.
  std::vector<std::string> problems() const;
  size_t frameCount() const;
  size_t connectionCount() const;

  // Each returns as soon as the condition holds, false after `timeout`.
  bool waitForFrames(size_t total, PeerClock::duration timeout = std::chrono::seconds(5)) const;
  bool waitForConnections(size_t total, PeerClock::duration timeout = std::chrono::seconds(5)) const;
  bool waitForClientClosed(size_t connection,
                           PeerClock::duration timeout = std::chrono::seconds(5)) const;

  // ---- driving the newest connection
  // One write; false when there is no open connection or the write fails.
  bool send(const Bytes& bytes);
  // Several writes, cut at `cuts`, with `gap` between them.
  bool sendSplit(const Bytes& bytes, const std::vector<size_t>& cuts, PeerClock::duration gap);
  // Closes the newest connection: gracefully (FIN after what was sent) or abortively (reset).
  void drop(bool abortive);
  // While stopped, nothing is read from any connection (the client's writes back up).
  void stopReading();
  void resumeReading();
  // Closes the listening socket: connects are refused until accept().
  void refuse();
  // Listens again on the same port.
  bool accept();

  // Runs the steps in order on the calling thread; false (with the failing step in `failure`)
  // when a wait timed out or a write failed.
  bool play(const std::vector<Step>& script, std::string* failure = nullptr,
            PeerClock::duration waitTimeout = std::chrono::seconds(5));

  // ---- frame builders
  // Length L = 4 + body size, the id, then the body.
  static Bytes responseFrame(int32_t id, const Bytes& body = {});
  static Bytes responseFrame(Message& response);
  // The body `write_to` produces.
  static Bytes encodeBody(Message& message);
  static Bytes be32(uint32_t value);
  static Bytes concat(const std::vector<Bytes>& parts);

 private:
  struct Conn {
    int fd = -1;
    int index = 0;
    devserver::RequestFrameReader reader;
    int frames = 0;
    bool writeShut = false;
    bool broken = false;
  };

  bool openListener();
  // Runs `task` on the service thread between two polls (under the lock) and waits for it:
  // descriptors are closed only there, because a close during a poll takes effect only once the
  // poll returns.
  void runInService(std::function<void()> task);
  void serviceLoop();
  void wake();
  void acceptPending();
  // Reads what is there; returns false when the connection ended.
  bool readFrom(Conn& conn);
  void parseFrames(Conn& conn);
  void closeConn(size_t position);
  void problem(const std::string& text);

  const Family m_family;
  int m_port = 0;
  int m_wakeFd = -1;

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  int m_listenFd = -1;
  bool m_reading = true;
  bool m_quit = false;
  std::vector<Conn> m_open;
  std::vector<Connection> m_connections;
  std::vector<RequestFrame> m_frames;
  std::vector<std::string> m_problems;
  std::vector<std::function<void()>> m_tasks;
  uint64_t m_tasksQueued = 0;
  uint64_t m_tasksDone = 0;

  std::thread m_thread;
};

// Polls `condition` every millisecond until it holds or `timeout` passes, running `pump` (the
// test's main-thread queue, say) before each check.
bool waitUntil(const std::function<bool()>& condition,
               PeerClock::duration timeout = std::chrono::seconds(5),
               const std::function<void()>& pump = {});

}  // namespace testing_support

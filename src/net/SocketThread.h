#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/LinkCallback.h"
#include "net/LinkTiming.h"
#include "net/MainThreadPoster.h"
#include "net/ODSocket.h"
#include "protocol/ByteBuf.h"
#include "protocol/Message.h"

class HostLookup;
class ResPonseThread;

// The one connection to the gateway or the game server: its socket, the queue of requests, the
// send thread that frames and paces them, reconnection with back-off, and the four callbacks.
//
// Threads: `sendmessage` may be called from any thread; `start`, `closeConnect`, `stop`,
// `setPeer` and the asked-for connects (`reconnectAsync`, `connectAsync`, `resolveAsync`) run on
// the main thread and return at once: the connect thread resolves and connects, one job after the
// other, and hands each outcome back through the link's poster. `Reconnection` connects on the
// calling thread and is for the link's own threads and tests. The connection lock guards the peer
// and the current socket and is never held across a connect or a write, so that the main thread
// never waits on the network. A close or a stop cancels a connect in progress, which then fails.
// The send thread's own reconnection and an asked-for connect never overlap: the asked-for one
// waits for it, and the send thread makes none while one is asked for. Each opened socket has a
// generation, so that a link thread whose socket has since been replaced leaves the new connection
// alone.
class SocketThread {
 public:
  // The process-wide link, created on first use (thread-safe) with production timings and the
  // engine's main-thread queue.
  static SocketThread* getInstance();

  explicit SocketThread(const LinkTiming& timing = LinkTiming(), MainThreadPoster poster = {});
  ~SocketThread();
  SocketThread(const SocketThread&) = delete;
  SocketThread& operator=(const SocketThread&) = delete;

  // Run on the main thread: the link came up (first connect or any reconnection); the first
  // connect failed.
  LinkCallback onConnected;
  LinkCallback onConnectFailed;
  // The link dropped: on the main thread when the send thread reports it, on the receive thread
  // when that thread notices (its handler hands screen work to the main thread).
  LinkCallback onConnectionClosed;
  // On the send thread, after each failed reconnection once the back-off has reached its top.
  LinkCallback onReconnectFailed;

  // 1 while a socket is connected.
  std::atomic<int32_t> connected{0};
  // Set by the app while it is in the background: a drop then raises no callback.
  std::atomic<bool> InBackground{false};

  // 0: the request now belongs to the queue (`request` is left empty) and is destroyed once its
  // frame has been written whole. -1 while not connected or once stop has begun: nothing is
  // queued and `request` still holds the request. An urgent request goes to the head of a
  // non-empty queue. Wakes the send thread: the first request of a connection leaves at once,
  // later ones at least one pacing after the previous frame.
  int sendmessage(std::unique_ptr<Message>& request, bool urgent);
  template <class M>
  int sendmessage(std::unique_ptr<M>& request, bool urgent) {
    std::unique_ptr<Message> base(request.release());
    const int result = sendmessage(base, urgent);
    if (base) request.reset(static_cast<M*>(base.release()));
    return result;
  }
  // Sends or, when refused, destroys the request; returns what sendmessage returned.
  int sendOrDestroy(std::unique_ptr<Message> request, bool urgent = false);

  // Stores the peer, empties the queue and has the connect thread make the first connection
  // and start the receive and send threads. Returns 0 at once.
  int start(const std::string& host, int port, int family);
  // Closes the current socket and connects anew to the stored peer, on the calling thread: 1 and
  // `onConnected` posted, or 0 with `connected` at 0.
  int Reconnection();

  // What an asked-for connect or resolution came to, on the main thread.
  struct ConnectOutcome {
    bool connected = false;
    // The numeric address resolved (empty when the name did not resolve); for reconnectAsync,
    // the stored peer's.
    std::string address;
    // The address's family: 2 or 10, or the family asked with when nothing resolved.
    int32_t family = 2;
  };
  using ConnectDone = std::function<void(const ConnectOutcome&)>;
  // What Reconnection does, on the connect thread; returns at once. `done` is posted with the
  // outcome, ahead of the `onConnected` that a success posts. A close, closeConnect or stop
  // asked for after this call makes the connect fail. Once stop has begun nothing is posted.
  void reconnectAsync(ConnectDone done);
  // Resolves `host` (a name or a numeric address) for `port` on the connect thread (the last IPv6
  // answer, else the last IPv4 one); the address becomes the peer, then as reconnectAsync. A name
  // that does not resolve leaves an empty address, and the connect fails. With `dropCurrent` the
  // current connection is shut down first, here, as GameNet::close does; the send thread then
  // leaves the new connection to this one instead of reconnecting on its own.
  void connectAsync(const std::string& host, int port, int32_t family, ConnectDone done, bool dropCurrent = false);
  // Only the resolution, on the connect thread; `done` gets `connected` false.
  void resolveAsync(const std::string& host, int port, int32_t family, ConnectDone done);
  // Closes the socket, `connected` = 0, no callback; the queue stays.
  void closeConnect();
  // Shuts down both directions of the current socket and lets it go (the descriptor closes at once,
  // or as soon as a link thread that is reading it lets go), and cancels a connect in progress.
  // `connected` is left alone, so that the receive thread notices the drop as if the peer had
  // closed.
  void shutdownSocket();
  // Ends and joins the connect and send threads, destroys the queued requests unsent and closes
  // the socket. On the process-wide link it also forgets the instance (the next getInstance makes
  // a new one). Logs "scoket closed".
  void stop();
  // Destroys `link` when it is a process-wide link that stop has retired (the exit, after stop);
  // any other link is left to its owner.
  static void destroyStopped(SocketThread* link);

  // The peer that `Reconnection` connects to (callers resolve names first).
  void setPeer(const std::string& host, int port, int family);
  std::string getHost() const;
  int getPort() const;
  int getFamily() const;

  // A copy of the current socket (descriptor -1 when there is none), for inspection only.
  ODSocket getSocket() const;

  // The receive side that the connect thread starts; not owned. Set before `start`.
  void setReceiver(ResPonseThread* receiver);
  // Observes every wait of the send thread; set before `start`.
  void setPauseObserver(LinkPauseObserver observer) { m_pauseObserver = std::move(observer); }
  // Called as stop begins, with the ids still queued (tests); set before `start`.
  void setStopObserver(std::function<void(const std::vector<int32_t>& queued)> observer) {
    m_stopObserver = std::move(observer);
  }

  const LinkTiming& timing() const { return m_timing; }
  int32_t getRetryCount() const { return m_retryCount.load(); }
  int32_t getSendCount() const { return m_sendCount.load(); }
  void resetSendCount() { m_sendCount = 0; }
  size_t queueSize() const;
  std::vector<int32_t> queuedIds() const;

  // ---- for the receive thread
  // The socket a link thread works on; it stays open while the lease is held, even if the link
  // has moved on to another socket.
  struct Lease {
    std::shared_ptr<ODSocket> socket;  // null when no socket is open
    uint64_t generation = 0;
  };
  Lease lease() const;
  // The connection of lease `generation` ended (or its stream broke). Unless the socket has been
  // replaced since, `connected` goes to 0 and the socket is shut down and released. Returns the
  // value `connected` had (1 or 0), or -1 when the socket had been replaced and nothing changed.
  int dropConnection(uint64_t generation);
  // Called by a receiver that is going away.
  void detachReceiver(ResPonseThread* receiver);

 private:
  struct Snapshot {
    std::shared_ptr<ODSocket> socket;
    uint64_t generation = 0;
    int32_t sendCount = 0;
  };
  enum class WriteResult { Sent, Failed, Replaced };

  void stopThreads();
  // Queues `job` for the connect thread, starting that thread when none runs; dropped (false)
  // once stop has begun.
  bool runOnConnectThread(std::function<void()> job);
  // Queues a connect job and counts it as asked for until it calls askedConnectEnded. While one
  // is asked for, the send thread makes no reconnection of its own: it waits for that one.
  void askForConnect(std::function<void()> job);
  void askedConnectEnded();
  // Send thread: waits until no asked-for connect is left (or one reconnect pause); false once
  // quit is set.
  bool awaitAskedConnect();
  // Send thread: takes the link's one connect for a reconnection of its own; false while a connect
  // is asked for. Decided under m_pauseMutex with the count of asked-for connects, so that the
  // two never connect side by side.
  bool claimOwnConnect();
  // The claimed reconnection; gives the connect back.
  int ownReconnection();
  // Connect thread: waits for the send thread's own reconnection to end; false once quit is set.
  bool awaitOwnConnect();
  void connectThreadMain();
  void firstConnect();
  // Reconnection's work for a connect asked for at `attempt`; `first` is posted before onConnected.
  bool reconnect(uint64_t attempt, std::function<void()> first);
  // The connect of an asked-for job; `done` gets `outcome` as it came out (connected or not).
  void reconnectAndReport(uint64_t attempt, ConnectOutcome outcome, const ConnectDone& done);
  // Resolves on a lookup thread of its own and waits for it, unless stop comes first: then the
  // address is empty and the lookup is left to end by itself.
  std::string resolveOnConnectThread(const std::string& host, int port, int32_t* family);
  // Posts `done` with `outcome`; it runs only while the link exists and has not been stopped.
  std::function<void()> outcomeTask(ConnectDone done, ConnectOutcome outcome);
  void sendLoop();
  WriteResult writeFrame(Message& request, uint64_t* generation);
  std::unique_ptr<Message> takeHead();
  void putBackHead(std::unique_ptr<Message> request);
  void clearQueue();

  // Closes the current socket and connects anew, unless a close or stop came after `attempt`
  // was read; the connect runs outside m_connMutex.
  bool open(uint64_t attempt);
  // Callers hold m_connMutex.
  void closeLocked();
  // A connect in progress gives up (close and stop; a newer connect does not cancel an older one).
  void cancelConnectLocked();
  uint64_t generationNow() const;

  void post(const LinkCallback& slot);
  // Interruptible by stop; returns false once quit is set.
  bool pause(LinkPause kind, LinkTiming::Duration duration);

  const LinkTiming m_timing;
  const MainThreadPoster m_poster;
  LinkPauseObserver m_pauseObserver;
  std::function<void(const std::vector<int32_t>&)> m_stopObserver;

  // Connection state, under m_connMutex.
  mutable std::mutex m_connMutex;
  std::shared_ptr<ODSocket> m_socket;
  uint64_t m_generation = 0;
  std::string m_host;
  int m_port = 0;
  int m_family = 2;

  std::atomic<int32_t> m_retryCount{0};
  std::atomic<int32_t> m_sendCount{0};
  std::atomic<bool> m_quit{false};
  // Bumped by every close and stop: a connect begun before gives up.
  std::atomic<uint64_t> m_attempt{0};

  mutable std::mutex m_queueMutex;
  std::deque<std::unique_ptr<Message>> m_sendQueue;

  // Wakes pauses when stop sets quit, and the idle send thread when a request is queued.
  std::mutex m_pauseMutex;
  std::condition_variable m_pauseWake;
  uint64_t m_queuedSignals = 0;  // under m_pauseMutex
  // Asked-for connects queued or under way, and the send thread's own reconnection under way;
  // both under m_pauseMutex.
  int m_connectsAsked = 0;
  bool m_ownConnect = false;

  // The connect thread's jobs, oldest first.
  std::mutex m_jobMutex;
  std::condition_variable m_jobWake;
  std::deque<std::function<void()>> m_jobs;
  // The name resolution the connect thread waits for, if any.
  std::shared_ptr<HostLookup> m_lookup;
  // Outcomes posted to the main thread hold it weakly: one that arrives after the link has gone
  // is dropped.
  std::shared_ptr<char> m_alive = std::make_shared<char>(0);

  // Thread handles and the receiver, under m_threadMutex.
  std::mutex m_threadMutex;
  std::thread m_connectThread;
  std::thread m_sendThread;
  ResPonseThread* m_receiver = nullptr;

  // Only the send thread builds frames and paces them.
  ByteBuf m_sendBuf;
  std::chrono::steady_clock::time_point m_lastSendAt;
  uint64_t m_lastSendGeneration = 0;  // 0: nothing sent on any connection yet
};

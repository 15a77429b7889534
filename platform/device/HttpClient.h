#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class HttpClient;
class HttpResponse;
class Scheduler;

using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest {
 public:
  enum class Type { GET };

  void setRequestType(Type type) { m_type = type; }
  Type getRequestType() const { return m_type; }
  void setUrl(const std::string& url) { m_url = url; }
  const std::string& getUrl() const { return m_url; }
  // A name for log lines and for telling answers apart.
  void setTag(const std::string& tag) { m_tag = tag; }
  const std::string& getTag() const { return m_tag; }
  void setResponseCallback(HttpCallback callback) { m_callback = std::move(callback); }
  const HttpCallback& getResponseCallback() const { return m_callback; }

 private:
  Type m_type = Type::GET;
  std::string m_url;
  std::string m_tag;
  HttpCallback m_callback;
};

class HttpResponse {
 public:
  explicit HttpResponse(HttpRequest request) : m_request(std::move(request)) {}

  const HttpRequest* getHttpRequest() const { return &m_request; }
  // True only for a completed transfer with a status in 200..299 and a body within the cap.
  bool isSucceed() const { return m_succeed; }
  // The HTTP status, or 0 when no answer came.
  long getResponseCode() const { return m_responseCode; }
  const std::vector<char>* getResponseData() const { return &m_data; }
  // Why the request failed; empty on success.
  const std::string& getErrorBuffer() const { return m_error; }

 private:
  friend class HttpClient;
  HttpRequest m_request;
  bool m_succeed = false;
  long m_responseCode = 0;
  std::vector<char> m_data;
  std::string m_error;
};

// GET requests on libcurl. At most kMaxInFlight transfers run at once, on worker threads; the rest
// wait in order. Each answer is handed to the request's callback on the main thread, through the
// scheduler's perform-on-main-thread queue. Only http and https URLs are fetched; redirects are not
// followed. send() is callable from any thread; the settings are read when a transfer starts.
class HttpClient {
 public:
  static constexpr size_t kMaxInFlight = 4;

  // Answers go to `scheduler` (which must outlive the client), or when null to the scheduler of
  // the director that exists when the answer arrives; a worker never creates a director, and an
  // answer that finds none is dropped with a log line.
  explicit HttpClient(Scheduler* scheduler = nullptr);
  // Stops the workers (aborting transfers in progress) and drops queued requests; no callback
  // runs after this, even one already queued for the main thread.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static HttpClient* getInstance();
  static void destroyInstance();

  void send(HttpRequest request);
  void get(const std::string& url, const std::string& tag, HttpCallback callback);

  void setTimeoutForConnect(int seconds) { m_connectTimeout.store(seconds); }
  int getTimeoutForConnect() const { return m_connectTimeout.load(); }
  // The whole transfer, connect included.
  void setTimeoutForRead(int seconds) { m_readTimeout.store(seconds); }
  int getTimeoutForRead() const { return m_readTimeout.load(); }
  // A larger body makes the request fail.
  void setMaxBodyBytes(size_t bytes) { m_maxBodyBytes.store(bytes); }
  size_t getMaxBodyBytes() const { return m_maxBodyBytes.load(); }

 private:
  struct Alive;
  void startWorkers();
  void workerLoop();
  void perform(HttpResponse& response);
  void deliver(std::shared_ptr<HttpResponse> response);

  Scheduler* m_scheduler;
  std::shared_ptr<Alive> m_alive;
  std::atomic<int> m_connectTimeout{30};
  std::atomic<int> m_readTimeout{60};
  std::atomic<size_t> m_maxBodyBytes{16u * 1024u * 1024u};

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<HttpRequest> m_queue;
  std::vector<std::thread> m_workers;
  std::atomic<bool> m_stopping{false};
};

}  // namespace platform

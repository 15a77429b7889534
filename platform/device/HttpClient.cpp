/*
 * Runs GET requests on a small pool of worker threads and hands each answer back on the main
 * thread. send() queues a request and wakes one worker; workerLoop() takes it off the front,
 * perform() fills an HttpResponse through libcurl, and deliver() posts a task that runs the
 * request's callback. Queue and worker list are guarded by m_mutex. Shutdown rests on two flags:
 * m_stopping is for the workers and send(), while a separately owned Alive flag is for tasks that
 * may outlast the client.
 */
#include "platform/device/HttpClient.h"

#include <curl/curl.h>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace platform {
namespace {

struct Transfer {
  std::vector<char>* data;
  size_t cap;
  bool overCap = false;
  const std::atomic<bool>* stopping;
};

// Curl calls this for each received piece of size * count bytes. The cap is tested before
// appending, so the buffer never grows past it: with a cap of 10 and 8 bytes held, a piece of 2
// fits and a piece of 3 is refused whole.
size_t onBody(char* bytes, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t length = size * count;
  if (transfer->data->size() + length > transfer->cap) {
    transfer->overCap = true;
    return 0;  // makes curl stop with a write error
  }
  transfer->data->insert(transfer->data->end(), bytes, bytes + length);
  return length;
}

// A nonzero return makes curl abort, so the destructor can join a busy worker without waiting for
// its timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void initCurlOnce() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Returns the pointer by reference so that callers can assign it; they hold instanceMutex() while
// they do.
HttpClient*& instanceSlot() {
  static HttpClient* instance = nullptr;
  return instance;
}

}  // namespace

// Shared with the tasks queued for the main thread, which check it before calling back.
struct HttpClient::Alive {
  std::atomic<bool> alive{true};
};

HttpClient::HttpClient(Scheduler* scheduler) : m_scheduler(scheduler), m_alive(std::make_shared<Alive>()) {
  initCurlOnce();
}

HttpClient::~HttpClient() {
  m_alive->alive.store(false);
  {
    // Setting the flag under the mutex keeps a worker from missing the wake-up between testing its
    // wait condition and falling asleep.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping.store(true);
    if (!m_queue.empty()) log("HttpClient: dropping %zu queued requests", m_queue.size());
    m_queue.clear();
  }
  m_wake.notify_all();
  // Joined after the lock is released, because a woken worker must take m_mutex again before it
  // can return.
  for (auto& worker : m_workers) worker.join();
}

HttpClient* HttpClient::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  if (!instanceSlot()) instanceSlot() = new HttpClient();
  return instanceSlot();
}

void HttpClient::destroyInstance() {
  HttpClient* instance = nullptr;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    instance = instanceSlot();
    // The slot is emptied under the lock but the client deleted outside it, so joining workers
    // does not block getInstance(), which would then make a new client.
    instanceSlot() = nullptr;
  }
  delete instance;
}

void HttpClient::get(const std::string& url, const std::string& tag, HttpCallback callback) {
  HttpRequest request;
  request.setUrl(url);
  request.setTag(tag);
  request.setResponseCallback(std::move(callback));
  send(std::move(request));
}

void HttpClient::send(HttpRequest request) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping.load()) return;
    // Threads start with the first request, so a client that never sends has none.
    if (m_workers.empty()) startWorkers();
    m_queue.push_back(std::move(request));
  }
  m_wake.notify_one();
}

void HttpClient::startWorkers() {
  for (size_t i = 0; i < kMaxInFlight; ++i) m_workers.emplace_back([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
  for (;;) {
    HttpRequest request;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping.load() || !m_queue.empty(); });
      if (m_stopping.load()) return;
      request = std::move(m_queue.front());
      m_queue.pop_front();
    }
    auto response = std::make_shared<HttpResponse>(std::move(request));
    perform(*response);
    if (m_stopping.load()) return;
    deliver(std::move(response));
  }
}

void HttpClient::perform(HttpResponse& response) {
  const HttpRequest& request = response.m_request;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.m_error = "cannot start a transfer";
    return;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  Transfer transfer{&response.m_data, m_maxBodyBytes.load(), false, &m_stopping};
  curl_easy_setopt(curl, CURLOPT_URL, request.getUrl().c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectTimeout.load()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(m_readTimeout.load()));
  // Refuses early when the server announces a larger size; onBody catches bodies whose length is
  // not known beforehand.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.cap));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Curl calls the progress function only when this option is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  response.m_responseCode = status;

  // Tested first, since a refusal by onBody would otherwise be reported as a plain write error.
  // The partial body is dropped here, while a 404 keeps the body it came with.
  if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    response.m_data.clear();
    response.m_error = "body larger than " + std::to_string(transfer.cap) + " bytes";
  } else if (code != CURLE_OK) {
    response.m_error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  } else if (status < 200 || status > 299) {
    response.m_error = "HTTP status " + std::to_string(status);
  } else {
    response.m_succeed = true;
  }
  if (!response.m_succeed) {
    log("HttpClient: %s [%s] failed: %s", request.getUrl().c_str(), request.getTag().c_str(), response.m_error.c_str());
  }
}

void HttpClient::deliver(std::shared_ptr<HttpResponse> response) {
  // The task holds its own reference to the flag, so it can still read it after the client is
  // destroyed.
  std::shared_ptr<Alive> alive = m_alive;
  auto task = [this, alive, response] {
    // The client may have gone between the transfer and this frame.
    if (!alive->alive.load()) return;
    const HttpCallback& callback = response->getHttpRequest()->getResponseCallback();
    if (callback) callback(this, response.get());
  };
  if (m_scheduler != nullptr) {
    m_scheduler->performOnMainThread(std::move(task));
  } else if (!Director::postToMainThread(std::move(task))) {
    // Never makes a director from a worker: after the engine has gone the answer is dropped.
    log("HttpClient: no main loop for the answer of %s; dropped", response->getHttpRequest()->getTag().c_str());
  }
}

}  // namespace platform

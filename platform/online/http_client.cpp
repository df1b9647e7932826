/*
 * Fetches addresses with libcurl on one background thread and delivers answers on the main thread.
 * get() queues a job and starts the thread on first use; the worker takes jobs in order, runs
 * perform() for each, and posts the response through MainThread. An atomic stop flag, polled by
 * curl's progress callback, lets the destructor break off a running transfer, and a shared alive
 * flag silences answers that were posted but not yet delivered.
 */
#include "platform/online/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/online/http_address.h"

namespace plat {

namespace {

// curl's global setup must come before the first transfer and was not always thread-safe. The
// constructor calls this, and the worker thread starts later, in get().
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on perform()'s stack and reaches the callbacks through their user pointer, so it must stay
// in place until the transfer ends.
struct Transfer {
    std::string body;
    std::string retryAfter;
    std::size_t maxBody = 0;
    bool overflow = false;
    const std::atomic<bool>* stop = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds maxBody: with 900 bytes held and a limit
    // of 1000, a chunk of 200 is refused whole. This also catches a server that does not announce
    // its length.
    if (t->body.size() + n > t->maxBody) {
        t->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    // A redirect's headers come first; only the final answer's count.
    if (line.rfind("HTTP/", 0) == 0) t->retryAfter.clear();
    constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size()) {
        std::string head = line.substr(0, kName.size());
        // Header names are case-insensitive, so the name is lowered before comparing.
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        if (head == kName) {
            std::string v = line.substr(kName.size());
            const auto first = v.find_first_not_of(" \t");
            const auto last = v.find_last_not_of(" \t\r\n");
            // "Retry-After:  120" followed by CR LF is stored as "120".
            t->retryAfter = first == std::string::npos ? std::string() : v.substr(first, last - first + 1);
        }
    }
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero result makes curl abort, which classify() reports as Cancelled.
    return t->stop->load() ? 1 : 0;
}

HttpError classify(CURLcode code, bool overflow) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::Connect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM: return HttpError::Tls;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        // Refusing data in onBody always surfaces as a write error; the overflow flag tells a body
        // over the limit from other causes.
        case CURLE_WRITE_ERROR: return overflow ? HttpError::TooLarge : HttpError::Other;
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::Redirect;
        case CURLE_ABORTED_BY_CALLBACK: return HttpError::Cancelled;
        default: return HttpError::Other;
    }
}

HttpResponse perform(const HttpRequest& req, const std::atomic<bool>& stop) {
    HttpResponse out;
    // Refused addresses return here, before any handle exists or any connection is made.
    const std::string refused = HttpClient::checkAddress(req.url);
    if (!refused.empty()) {
        out.error = HttpError::BadAddress;
        out.errorText = refused;
        return out;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        out.errorText = "cannot start a transfer";
        return out;
    }
    const bool https = req.url.rfind("https://", 0) == 0;
    Transfer t;
    // A caller can lower the limit but not raise it above the fixed maximum.
    t.maxBody = std::min(req.limits.maxBodyBytes, HttpLimits::kMaxBodyBytes);
    t.stop = &stop;
    // curl writes here during the transfer, so the buffer must outlive it; starting empty shows
    // later whether a message was written.
    char errbuf[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for timeouts, which is not safe outside a single-threaded
    // program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    // An https address may be redirected to another https address but never down to plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Plain HTTP is only for a local server; following its redirects could lead anywhere.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, https ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // The two checks go together: one verifies the certificate chain, the other that the
    // certificate belongs to this host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!req.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, req.caFile.c_str());
    // The lower bound of 1 matters because curl reads 0 as its default connect timeout and, for
    // the total below, as no limit.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::clamp(req.limits.connectMs, 1L, HttpLimits::kMaxConnectMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::clamp(req.limits.totalMs, 1L, HttpLimits::kMaxTotalMs));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // Progress callbacks are off by default; without this line the stop flag would not be seen
    // during a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // No proxy from the environment: the address in the settings is the only one contacted.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");

    const CURLcode code = curl_easy_perform(curl);
    out.error = classify(code, t.overflow);
    // CURLE_OK means that an HTTP answer arrived, not that it was a success: a 404 lands here too,
    // with its status and body.
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        out.body = std::move(t.body);
        out.retryAfter = std::move(t.retryAfter);
    } else {
        out.errorText = errbuf[0] != '\0' ? std::string(errbuf) : std::string(curl_easy_strerror(code));
    }
    curl_easy_cleanup(curl);
    return out;
}

}  // namespace

struct HttpClient::Worker {
    struct Job {
        HttpRequest request;
        std::function<void(const HttpResponse&)> done;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::atomic<bool> stop{false};
    std::thread thread;
    // Read and written on the main thread only: by the destructor and by posted answers.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The predicate covers spurious wakeups and jobs queued before the wait began.
                wake.wait(lock, [this] { return stop.load() || !jobs.empty(); });
                if (stop.load()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs without the lock, so get() on the main thread does not wait for the network.
            HttpResponse response = perform(job.request, stop);
            if (stop.load()) return;
            // The posted call may run after the client is gone. It holds only a weak pointer to
            // the flag, and calls done just when the flag still exists and is true.
            MainThread::post([alive = std::weak_ptr<bool>(alive), done = std::move(job.done),
                              response = std::move(response)] {
                const auto a = alive.lock();
                if (a && *a) done(response);
            });
        }
    }
};

HttpClient::HttpClient() : worker_(std::make_shared<Worker>()) { initCurlOnce(); }

// The alive flag goes down first, then the worker is stopped and joined. The join is needed
// because the thread uses a raw pointer to the Worker; it lasts until curl next polls the stop
// flag.
HttpClient::~HttpClient() {
    *worker_->alive = false;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // Set under the mutex so that the worker cannot test its predicate, miss the notification
        // and then sleep forever.
        worker_->stop = true;
        worker_->jobs.clear();
    }
    worker_->wake.notify_all();
    if (worker_->thread.joinable()) worker_->thread.join();
}

void HttpClient::get(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->jobs.push_back({std::move(request), std::move(done)});
    // A new thread blocks on the mutex until this method returns, and then finds the job already
    // queued.
    if (!worker_->thread.joinable()) worker_->thread = std::thread([w = worker_.get()] { w->run(); });
    worker_->wake.notify_one();
}

// Gives -1 when curl cannot read the text as a date.
std::time_t parseHttpDate(const std::string& text) { return curl_getdate(text.c_str(), nullptr); }

std::string HttpClient::checkAddress(const std::string& url) {
    CURLU* u = curl_url();
    if (u == nullptr) return "cannot parse addresses";
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    // With no flags set, curl does not guess a missing scheme, so "host/path" is rejected.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "not a valid address";
    } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        why = "an address without scheme or host";
    } else {
        why = refusalFor(scheme, host);
    }
    // Both pointers start as null, which curl_free accepts, so every branch can share this
    // cleanup.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return why;
}

}  // namespace plat

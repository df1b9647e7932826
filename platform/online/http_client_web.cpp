// The browser's HttpClient: requests go through the page's own fetch machinery (emscripten's
// fetch API over XMLHttpRequest), which already runs beside the frame loop, so there is no worker
// thread; answers are still posted to MainThread so they arrive at the same point of a frame as
// on the desktop. The browser follows redirects itself and refuses HTTPS-to-HTTP ones.
#include "platform/online/http_client.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>

#include "platform/engine/main_thread.h"
#include "platform/online/http_address.h"

namespace plat {

struct HttpClient::Worker {
    std::set<emscripten_fetch_t*> pending;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

struct Pending {
    std::weak_ptr<HttpClient::Worker> worker;
    std::function<void(const HttpResponse&)> done;
    std::size_t maxBody = 0;
};

std::string retryAfterOf(emscripten_fetch_t* fetch) {
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return {};
    std::string headers(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    std::string lower = headers;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("retry-after:");
    if (at == std::string::npos) return {};
    std::string v = headers.substr(at + std::strlen("retry-after:"));
    v = v.substr(0, v.find_first_of("\r\n"));
    const auto first = v.find_first_not_of(" \t");
    const auto last = v.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : v.substr(first, last - first + 1);
}

void finish(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    HttpResponse r;
    r.status = fetch->status;
    if (fetch->status == 0) {
        // No HTTP answer at all: the browser does not say whether the name, the connection or the
        // certificate failed; a timeout it does name.
        const bool timedOut = std::strstr(fetch->statusText, "imeout") != nullptr;
        r.error = timedOut ? HttpError::Timeout : HttpError::Connect;
        r.errorText = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer";
    } else if (fetch->numBytes > p->maxBody) {
        r.error = HttpError::TooLarge;
        r.errorText = "answer of " + std::to_string(fetch->numBytes) + " bytes";
    } else {
        r.error = HttpError::None;
        r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        r.retryAfter = retryAfterOf(fetch);
    }
    std::unique_ptr<Pending> owned(p);
    const std::shared_ptr<HttpClient::Worker> worker = owned->worker.lock();
    if (worker) worker->pending.erase(fetch);
    emscripten_fetch_close(fetch);
    if (!worker) return;
    MainThread::post([alive = std::weak_ptr<bool>(worker->alive), done = std::move(owned->done), r = std::move(r)] {
        const auto a = alive.lock();
        if (a && *a) done(r);
    });
}

}  // namespace

HttpClient::HttpClient() : worker_(std::make_shared<Worker>()) {}

HttpClient::~HttpClient() {
    *worker_->alive = false;
    // Closing a fetch in flight aborts it and its callbacks never run, so its record goes here.
    for (emscripten_fetch_t* f : worker_->pending) {
        delete static_cast<Pending*>(f->userData);
        emscripten_fetch_close(f);
    }
    worker_->pending.clear();
}

void HttpClient::get(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    if (const std::string why = checkAddress(request.url); !why.empty()) {
        HttpResponse r;
        r.error = HttpError::BadAddress;
        r.errorText = why;
        MainThread::post([alive = std::weak_ptr<bool>(worker_->alive), done = std::move(done), r = std::move(r)] {
            const auto a = alive.lock();
            if (a && *a) done(r);
        });
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::clamp(request.limits.totalMs, 1L, HttpLimits::kMaxTotalMs));
    attr.onsuccess = finish;
    attr.onerror = finish;
    attr.userData =
        new Pending{worker_, std::move(done), std::min(request.limits.maxBodyBytes, HttpLimits::kMaxBodyBytes)};
    if (emscripten_fetch_t* f = emscripten_fetch(&attr, request.url.c_str())) worker_->pending.insert(f);
}

std::time_t parseHttpDate(const std::string& text) {
    // The current form first, then the two obsolete ones servers may still send.
    for (const char* format : {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT", "%a %b %d %H:%M:%S %Y"}) {
        std::tm tm{};
        const char* end = ::strptime(text.c_str(), format, &tm);
        if (end != nullptr && *end == '\0') return ::timegm(&tm);
    }
    return -1;
}

std::string HttpClient::checkAddress(const std::string& url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return "an address without scheme or host";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string authority = url.substr(colon + 3, url.find_first_of("/?#", colon + 3) - (colon + 3));
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (const std::size_t port = host.find(':'); port != std::string::npos) {
        host = host.substr(0, port);
    }
    if (host.empty()) return "an address without scheme or host";
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return refusalFor(scheme, host);
}

}  // namespace plat

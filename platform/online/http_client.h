#pragma once
// GET requests through libcurl on one worker thread. A frame never waits for the network: the
// answer comes back as a call posted to the main thread (MainThread), which runs it at a fixed
// point of a later frame.
//
// Only safe requests leave: HTTPS with certificate and host-name checks, or plain HTTP to a
// loopback address (a server a test started). Redirects stay on the scheme they began with; the
// time to connect, the whole request and the body are bounded.
#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace plat {

struct HttpLimits {
    // The largest values a caller may ask for; smaller ones (tests) are kept as given.
    static constexpr long kMaxConnectMs = 5'000;
    static constexpr long kMaxTotalMs = 10'000;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    long connectMs = kMaxConnectMs;
    long totalMs = kMaxTotalMs;
    std::size_t maxBodyBytes = kMaxBodyBytes;
};

enum class HttpError {
    None,        // an HTTP answer arrived (any status)
    BadAddress,  // refused before sending: not https, or plain http to a non-loopback host
    Timeout,
    Connect,  // refused, unreachable or unresolvable
    Tls,      // certificate or handshake failure
    TooLarge,
    Redirect,  // a redirect to another scheme, or too many of them
    Cancelled,
    Other,
};

const char* toString(HttpError e);

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT" and the older forms) as seconds since 1970;
// negative when it is not one.
std::time_t parseHttpDate(const std::string& text);

struct HttpRequest {
    std::string url;
    std::string caFile;  // empty: the system's certificate store
    HttpLimits limits;
};

struct HttpResponse {
    HttpError error = HttpError::Other;
    long status = 0;
    std::string body;
    std::string retryAfter;  // the Retry-After header as sent, empty when absent
    std::string errorText;   // what went wrong, for the log
};

class HttpClient {
public:
    struct Worker;  // what carries the requests on this platform

    HttpClient();
    // Stops a transfer in progress at once; answers not yet delivered are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a GET. `done` runs on the main thread, once, unless this client is gone by then.
    void get(HttpRequest request, std::function<void(const HttpResponse&)> done);

    // Empty when the address may be fetched; otherwise why not.
    static std::string checkAddress(const std::string& url);

private:
    std::shared_ptr<Worker> worker_;
};

}  // namespace plat

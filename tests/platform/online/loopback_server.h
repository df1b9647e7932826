#pragma once
// A real HTTPS (or HTTP) server on 127.0.0.1 for one test, with a self-signed certificate made
// when the test starts. Its routes are the behaviours a remote-configuration server can show.
// It listens on a port of its own, answers only the test's client, and stops with the fixture;
// a route that never answers gives up by itself after a few seconds.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/platform/store/scratch_folder.h"

namespace onlinetest {

// Makes a self-signed certificate for `host` (an IP address or a DNS name) in the folder;
// returns false if the openssl tool failed.
inline bool makeCertificate(const std::string& folder, const std::string& host, const std::string& stem) {
    const bool ip = host.find_first_not_of("0123456789.") == std::string::npos;
    const std::string san = (ip ? "IP:" : "DNS:") + host;
    const std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                            " -subj /CN=" + host + " -addext subjectAltName=" + san + " -keyout '" + folder + "/" +
                            stem + ".key' -out '" + folder + "/" + stem + ".pem' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

struct ServerOptions {
    bool tls = true;
    std::string certHost = "127.0.0.1";  // the name the certificate is made for
};

class LoopbackServer {
public:
    static constexpr const char* kGood = R"({"number_of_rotates_per_ad": 5, "banner_ad": 1, "native_ad": 0})";

    explicit LoopbackServer(ServerOptions o = {}) : tls_(o.tls) {
        if (tls_) {
            if (!makeCertificate(dir_.path(), o.certHost, "server")) return;
            server_ = std::make_unique<httplib::SSLServer>(certFile().c_str(), dir_.file("server.key").c_str());
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        if (!server_->is_valid()) return;
        routes();
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool ok() const { return port_ > 0 && thread_.joinable(); }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The certificate is its own authority; the client is given it as its CA file.
    std::string certFile() const { return dir_.file("server.pem"); }
    int hits() const { return hits_.load(); }

private:
    void routes() {
        auto count = [this] { ++hits_; };
        server_->Get("/good", [count](const httplib::Request&, httplib::Response& res) {
            count();
            res.set_content(kGood, "application/json");
        });
        server_->Get("/silent", [this, count](const httplib::Request&, httplib::Response& res) {
            count();
            // Holds the request until the test ends (or eight seconds pass), answering nothing.
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, std::chrono::seconds(8), [this] { return stopping_; });
            res.status = 503;
        });
        server_->Get("/slow-good", [this, count](const httplib::Request&, httplib::Response& res) {
            count();
            // Good values, a moment late: they land in a game that is already running.
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(300), [this] { return stopping_; });
            res.set_content(kGood, "application/json");
        });
        server_->Get("/500", [count](const httplib::Request&, httplib::Response& res) {
            count();
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_->Get("/429", [count](const httplib::Request&, httplib::Response& res) {
            count();
            res.status = 429;
            res.set_header("Retry-After", "120");
            res.set_content("slow down", "text/plain");
        });
        server_->Get("/garbage", [count](const httplib::Request&, httplib::Response& res) {
            count();
            res.set_content("{\"number_of_rotates_per_ad\": 5,", "application/json");
        });
        server_->Get("/array", [count](const httplib::Request&, httplib::Response& res) {
            count();
            res.set_content("[5, 0, 1]", "application/json");
        });
        server_->Get("/mixed", [count](const httplib::Request&, httplib::Response& res) {
            count();
            res.set_content(R"({"number_of_rotates_per_ad": "5", "banner_ad": 99999999999, "native_ad": 0})",
                            "application/json");
        });
        server_->Get("/huge", [count](const httplib::Request&, httplib::Response& res) {
            count();
            constexpr std::size_t kSize = 50u * 1024u * 1024u;
            res.set_content_provider(kSize, "application/json",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, ' ');
                                         const std::size_t n = std::min(length, block.size());
                                         (void)offset;
                                         return sink.write(block.data(), n);
                                     });
        });
        server_->Get("/huge-chunked", [count](const httplib::Request&, httplib::Response& res) {
            count();
            res.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, ' ');
                if (offset >= 50u * 1024u * 1024u) {
                    sink.done();
                    return true;
                }
                return sink.write(block.data(), block.size());
            });
        });
        server_->Get("/to-http", [this, count](const httplib::Request&, httplib::Response& res) {
            count();
            res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/good");
        });
    }

    plat::test::ScratchFolder dir_;
    bool tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// A loopback port nothing listens on: bound once, then let go.
inline int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);  // bound, never listened on: a connection there is refused
    return port;
}

}  // namespace onlinetest

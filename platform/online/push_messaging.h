#pragma once
// Push messaging as two events with subscribers: a registration token arrived, a message
// arrived. On a desktop nothing sends either; the headless driver injects them for tests.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace plat {

struct PushMessage {
    std::string from;  // the sender, as the service names it
    std::map<std::string, std::string> data;
};

class PushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage&)>;

    // Returns an id for unsubscribe.
    static int subscribeToken(TokenHandler handler);
    static int subscribeMessage(MessageHandler handler);
    static void unsubscribe(int id);
    static void clearSubscribers();

    // Deliver to every subscriber (a real service would call these).
    static void deliverToken(const std::string& token);
    static void deliverMessage(const PushMessage& message);
};

}  // namespace plat

/*
 * Keeps the handlers in one function-local static and passes each token or message to those
 * registered at that moment, in id order. Nothing is stored, so a later subscriber does not see
 * earlier deliveries.
 */
#include "platform/online/push_messaging.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plat {
namespace {

// Both maps take ids from one counter, so an id names a single handler and unsubscribe can try
// both maps without knowing its kind.
struct Subscribers {
    int nextId = 1;
    std::map<int, PushMessaging::TokenHandler> token;
    std::map<int, PushMessaging::MessageHandler> message;
};

Subscribers& subs() {
    static Subscribers s;
    return s;
}

}  // namespace

int PushMessaging::subscribeToken(TokenHandler handler) {
    const int id = subs().nextId++;
    subs().token.emplace(id, std::move(handler));
    return id;
}

int PushMessaging::subscribeMessage(MessageHandler handler) {
    const int id = subs().nextId++;
    subs().message.emplace(id, std::move(handler));
    return id;
}

void PushMessaging::unsubscribe(int id) {
    subs().token.erase(id);
    subs().message.erase(id);
}

void PushMessaging::clearSubscribers() {
    subs().token.clear();
    subs().message.clear();
}

void PushMessaging::deliverToken(const std::string& token) {
    // A copy, so a handler may unsubscribe while it runs.
    std::vector<TokenHandler> handlers;
    for (auto& [id, h] : subs().token) handlers.push_back(h);
    for (auto& h : handlers)
        if (h) h(token);
}

void PushMessaging::deliverMessage(const PushMessage& message) {
    // Copied as in deliverToken; a handler removed during this round still gets this message.
    std::vector<MessageHandler> handlers;
    for (auto& [id, h] : subs().message) handlers.push_back(h);
    for (auto& h : handlers)
        if (h) h(message);
}

}  // namespace plat

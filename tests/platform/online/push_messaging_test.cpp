/*
 * Checks that token and message events go only to handlers of their own kind, each until its id is
 * unsubscribed, and that plainLogText flattens control characters and cuts long text.
 */
#include "platform/online/push_messaging.h"

#include <gtest/gtest.h>

#include "platform/engine/plain_text.h"

namespace plat {
namespace {

TEST(PushMessaging, EventsReachEverySubscriberUntilItLeaves) {
    std::vector<std::string> seen;
    const int a = PushMessaging::subscribeToken([&](const std::string& t) { seen.push_back("a:" + t); });
    const int b = PushMessaging::subscribeMessage([&](const PushMessage& m) { seen.push_back("b:" + m.from); });
    // A handler that leaves while the event runs does not disturb the others.
    int self = 0;
    // The handler captures self by reference, so it reads the id assigned after subscribeToken has
    // returned.
    self = PushMessaging::subscribeToken([&](const std::string&) {
        seen.push_back("once");
        PushMessaging::unsubscribe(self);
    });
    PushMessaging::deliverToken("t1");
    PushMessaging::deliverMessage({"sender-1", {}});
    PushMessaging::unsubscribe(a);
    PushMessaging::deliverToken("t2");
    PushMessaging::deliverMessage({"sender-2", {}});
    // The second token adds nothing: a was unsubscribed before it, and the third handler removed
    // itself during t1.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:t1", "once", "b:sender-1", "b:sender-2"}));
    PushMessaging::unsubscribe(b);
    PushMessaging::clearSubscribers();
}

TEST(PushMessaging, PlainTextCannotForgeALogLineOrFloodIt) {
    // Newline, carriage return and escape each become one question mark, hence two before the
    // bracket.
    EXPECT_EQ(plainLogText("news\nERROR: fake\r\x1b[31m"), "news?ERROR: fake??[31m");
    const std::string longer(500, 'x');
    EXPECT_EQ(plainLogText(longer, 10), "xxxxxxxxxx...");
    // A cut never splits a character in two.
    EXPECT_EQ(plainLogText("abc\xc3\xa9z", 4), "abc\xc3\xa9...");
}

}  // namespace
}  // namespace plat

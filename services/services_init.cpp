#include "services/services_init.h"

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/plain_text.h"
#include "platform/online/analytics.h"
#include "platform/online/push_messaging.h"

void ServicesInit::Start() {
    // The check has nothing to ask of a desktop's analytics; it still completes on a later
    // frame, as the services' own check would, and collection starts whatever it says.
    plat::MainThread::post([] { plat::Analytics::setCollectionEnabled(true); });
    tokenSub_ = plat::PushMessaging::subscribeToken(
        [](const std::string&) { plat::Log::Info("Received a push-messaging registration token"); });
    messageSub_ = plat::PushMessaging::subscribeMessage([](const plat::PushMessage& m) {
        plat::Log::Info("Received a new message from: " + plat::plainLogText(m.from));
    });
}

void ServicesInit::OnDestroy() {
    plat::PushMessaging::unsubscribe(tokenSub_);
    plat::PushMessaging::unsubscribe(messageSub_);
}

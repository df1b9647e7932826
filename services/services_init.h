#pragma once
// Switches analytics on once the services' dependency check has finished, and listens to push
// messaging. A token is acknowledged in the log but never written there.
#include "platform/engine/component.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class ServicesInit : public plat::Component {
public:
    static void Describe(plat::TypeBuilder<ServicesInit>&) {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int tokenSub_ = 0;
    int messageSub_ = 0;
};

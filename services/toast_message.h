#pragma once
// The short toast, from one component that lives across scene loads.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class ToastMessage : public plat::Component {
public:
    static inline plat::Ref<ToastMessage> Instance;

    std::string toastString;
    void showToastOnUiThread(std::string_view text);

    static void Describe(plat::TypeBuilder<ToastMessage>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};

#pragma once
// The long toast the game shows the player ("Loading failed,please try again later").
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class NativeAndroid : public plat::Component {
public:
    // The last one created; null, with an error in the log, when the scene has none.
    static NativeAndroid* Instance();
    static inline plat::Ref<NativeAndroid> instance_;

    std::string toastText = "This is a Toast";
    void OnShowToastClicked(std::string_view toastMessage);

    static void Describe(plat::TypeBuilder<NativeAndroid>& t);

protected:
    void Awake() override { instance_ = plat::Ref<NativeAndroid>(this); }
};

#pragma once
// Drags an interface element with the pointer. Only the drag itself does something; a press and
// a release leave the element where it is. Nothing in the game attaches it.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/vec.h"

namespace plat {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace plat

class BlockMovement : public plat::Component {
  public:
    static void Describe(plat::TypeBuilder<BlockMovement>& t);

    // The element's own rectangle, found before the first frame when the scene sets none.
    plat::Ref<plat::RectTransform> rectTransform;

    void OnPointerDown() {}
    // The pointer's position in the rectangle's layout space (canvas units, y up): the
    // rectangle's position moves there.
    void OnDrag(plat::Vec2 pointerPosition);
    void OnPointerUp() {}

  protected:
    void Start() override;
};

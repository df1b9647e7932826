// Lifting a piece toward the finger, holding it there, sending it home and dropping it onto the
// board. Each animation is a routine of the piece that allocates nothing once it runs.
#include <utility>

#include "pieces/block.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"

namespace {
// Leaves the cell spacing as it is: the drop keeps the spacing the lift gave.
constexpr float kKeepSpacing = -1.0f;
// How much faster than the finger a held piece moves away from its home's height.
constexpr float kHeldLead = 1.3f;

// Progress counts as complete this close to 1: five 10 ms frames add up to 0.99999994 of the
// 0.05 s in floats, and a piece drawn a ten-thousandth short of its target (5 microseconds of
// travel) is on it to the eye, often to the bit. Ending there keeps "lands, then one frame
// later ends" true for frame times that add up to the step time.
constexpr float kDone = 1.0f - 1e-4f;

// t clamped to [0, 1], and exactly b once t is done, so the last step lands on the target.
float lerpTo(float a, float b, float t) { return t >= kDone ? b : plat::lerpClamped(a, b, t); }
plat::Vec3 lerpTo(plat::Vec3 a, plat::Vec3 b, float t) { return t >= kDone ? b : plat::Vec3::Lerp(a, b, t); }
}  // namespace

plat::Vec3 Block::HeldPosition(plat::Vec3 touchPos) const {
    return {touchPos.x - Config::CELL_SIZE * static_cast<float>(w) / 2.0f,
            originCenterBlockPos.y + (touchPos.y - originCenterBlockPos.y) * kHeldLead, 0.0f};
}

plat::Vec3 Block::HomePosition() const { return CornerForCentre(originCenterBlockPos, w, h, Config::CELL_SCALE_SMALL); }

void Block::SetSelection(plat::Vec3 touchPos) {
    blockState = BLOCKSTATE::SELECT;
    StartCoroutine(UpdateSetSelection(touchPos));
}

void Block::SetSelection_2(plat::Vec3 touchPos) {
    blockState = BLOCKSTATE::SELECT;
    StartCoroutine(UpdateSetSelection_2(touchPos));
}

void Block::SetSelectionPos(plat::Vec3 touchPos) { transform().setPosition(HeldPosition(touchPos)); }

void Block::SetUnSelection(std::string_view selectedObj, bool blockRotate) {
    if (selectedObj == kKindSuperBlock) {
        // The super block stays selected while it flies home.
        StartCoroutine(UpdateUnSetSelection_2());
    } else if (selectedObj == kKindBlock) {
        blockState = BLOCKSTATE::QUEUE;
        StartCoroutine(UpdateUnSetSelection(blockRotate));
    }
    plat::Log::Info(blockRotate ? "SetUnSelection BlockRotationTrue" : "SetUnSelection BlockRotationFalse");
}

void Block::TagToPos(plat::Vec3 pos, std::string_view selectedBlock) {
    if (selectedBlock == kKindSuperBlock) {
        StartCoroutine(UpdateTagPos_2(pos, std::string(selectedBlock)));
        plat::Log::Error("SuperBlock is ");
    } else if (selectedBlock == kKindBlock) {
        StartCoroutine(UpdateTagPos(pos, std::string(selectedBlock)));
    }
}

Block::Travel Block::beginTravel(plat::Vec3 target) const { return {0.0f, transform().position(), target}; }

void Block::stepTravel(Travel& t, const std::vector<plat::Ref<plat::SpriteRenderer>>& cells, float s0, float s1, float k0,
                       float k1) {
    t.p += plat::Time::deltaTime / kStepTime;
    const float s = lerpTo(s0, s1, t.p);
    const bool space = k0 >= 0.0f;
    const float k = space ? lerpTo(k0, k1, t.p) : 0.0f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        plat::SpriteRenderer* sr = cells[i].get();
        if (!sr) continue;
        plat::Transform& cell = sr->transform();
        cell.localScale = {s, s, 1.0f};
        if (!space) continue;
        const int y = static_cast<int>(i) / w;
        const int x = static_cast<int>(i) - y * w;
        cell.localPosition = {(static_cast<float>(x) + 0.5f) * k * Config::CELL_SIZE,
                              (static_cast<float>(y) + 0.5f) * k * Config::CELL_SIZE, 0.0f};
    }
    transform().setPosition(lerpTo(t.start, t.target, t.p));
}

// Every motion below follows one rule: a step first checks whether p has reached 1 (then runs
// the end action and stops), otherwise advances and waits a frame. The step that takes p to 1
// lands exactly on the target, so the end action runs one frame after the landing. A queue piece
// and the super block make the same motions with their own cell lists.

plat::Routine Block::lift(const Cells& cells, plat::Vec3 touchPos) {
    ++travel_;
    Travel t = beginTravel(HeldPosition(touchPos));
    while (t.p < kDone) {
        stepTravel(t, cells, Config::CELL_SCALE_SMALL, Config::CELL_SCALE_SELECTION, Config::CELL_SCALE_SMALL,
                   Config::CELL_SCALE_NORMAL);
        co_await plat::NextFrame{};
    }
}

plat::Routine Block::goHome(const Cells& cells, bool rotateAfter) {
    const unsigned trip = ++travel_;
    Travel t = beginTravel(HomePosition());
    while (t.p < kDone) {
        // Lifted again on the way: the lift has the piece now, and the turn is off.
        if (trip != travel_) co_return;
        stepTravel(t, cells, Config::CELL_SCALE_SELECTION, Config::CELL_SCALE_SMALL, Config::CELL_SCALE_NORMAL,
                   Config::CELL_SCALE_SMALL);
        co_await plat::NextFrame{};
    }
    if (trip != travel_) co_return;
    if (rotateAfter) BlockRotate();
}

plat::Routine Block::drop(const Cells& cells, plat::Vec3 pos, std::string selectedBlock, const char* stepLog) {
    Travel t = beginTravel(pos);
    while (t.p < kDone) {
        stepTravel(t, cells, Config::CELL_SCALE_SELECTION, Config::CELL_SCALE_NORMAL, kKeepSpacing, kKeepSpacing);
        co_await plat::NextFrame{};
        plat::Log::Warning(stepLog);
    }
    OnTagPosFinished(selectedBlock);
}

plat::Routine Block::UpdateSetSelection(plat::Vec3 touchPos) { return lift(listSprite, touchPos); }

plat::Routine Block::UpdateSetSelection_2(plat::Vec3 touchPos) { return lift(listSprite_2, touchPos); }

plat::Routine Block::UpdateUnSetSelection(bool _blockRotate) {
    plat::Log::Info(_blockRotate ? "UpdateUnSetSelection BlockRotationTrue" : "UpdateUnSetSelection BlockRotationFalse");
    return goHome(listSprite, _blockRotate);
}

// The holder sits at the world origin, so its home corner serves as a world position.
plat::Routine Block::UpdateUnSetSelection_2() { return goHome(listSprite_2, false); }

plat::Routine Block::UpdateTagPos(plat::Vec3 pos, std::string selectedBlock) {
    return drop(listSprite, pos, std::move(selectedBlock), "numer:UpdateTagPos");
}

plat::Routine Block::UpdateTagPos_2(plat::Vec3 pos, std::string selectedBlock) {
    return drop(listSprite_2, pos, std::move(selectedBlock), "numer:UpdateTagPos 2");
}

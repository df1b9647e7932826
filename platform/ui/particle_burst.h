#pragma once
// A one-shot burst of small sprites thrown out from a point of a UI rectangle. It is drawn on the
// canvas in component order, so beneath the object's children. Positions and sizes are in canvas
// units, y up, so the burst scales and turns with the panel it sits on. Every random draw goes
// through plat::Random, so a seeded run throws the same burst. The particle pool is sized once,
// when the component wakes; playing and stepping never allocate.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component_type.h"
#include "platform/engine/vec.h"
#include "platform/render/draw_list.h"
#include "platform/ui/sprite_graphic.h"

namespace plat {

class ParticleBurst : public SpriteGraphic {
public:
    struct Particle {
        Vec2 pos;  // canvas units from the rectangle's centre
        Vec2 vel;  // canvas units per second
        float age = 0, life = 0;
        float size = 0;   // canvas units, at birth
        float angle = 0;  // degrees
        float spin = 0;   // degrees per second
        Color color;
        bool alive = false;
    };

    ParticleBurst() {
        raycastTarget = false;
        sprite = "ui/particle";
    }

    int count = 40;
    // Each range is [min, max]; a particle draws its own value from it.
    Vec2 lifetime{0.8f, 1.4f};  // seconds
    Vec2 speed{250, 650};       // canvas units per second
    Vec2 size{14, 30};          // canvas units
    float gravity = 900;        // canvas units per second squared, pulling down
    float drag = 1.5f;          // share of the speed lost per second
    float spin = 360;           // largest turn rate either way, degrees per second
    Vec2 origin;                // where the burst starts, from the rectangle's centre
    float radius = 0;           // particles start anywhere within this distance of the origin
    float endScale = 0.3f;      // size at the end of a life, as a share of the size at birth
    // Picked at random per particle; empty means the component's colour alone.
    std::vector<Color> colors;
    bool playOnAwake = false;

    // Throws a new burst, replacing whatever is still in flight.
    void Play();
    // Removes every particle at once.
    void Stop();
    // Advances the burst; Update calls it with the frame time.
    void step(float dt);

    bool isPlaying() const { return alive_ > 0; }
    int aliveCount() const { return alive_; }
    const std::vector<Particle>& particles() const { return pool_; }
    // Size and colour a particle is drawn with now (shrinking and fading toward its end).
    float currentSize(const Particle& p) const;
    Color currentColor(const Particle& p) const;

    static void Describe(TypeBuilder<ParticleBurst>& t) {
        t.field("sprite", &ParticleBurst::sprite)
            .field("color", &ParticleBurst::color)
            .field("count", &ParticleBurst::count)
            .field("lifetime", &ParticleBurst::lifetime)
            .field("speed", &ParticleBurst::speed)
            .field("size", &ParticleBurst::size)
            .field("gravity", &ParticleBurst::gravity)
            .field("drag", &ParticleBurst::drag)
            .field("spin", &ParticleBurst::spin)
            .field("origin", &ParticleBurst::origin)
            .field("radius", &ParticleBurst::radius)
            .field("endScale", &ParticleBurst::endScale)
            .field("colors", &ParticleBurst::colors)
            .field("playOnAwake", &ParticleBurst::playOnAwake)
            .op("Play", &ParticleBurst::Play)
            .op("Stop", &ParticleBurst::Stop);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void reservePool();
    std::vector<Particle> pool_;
    int alive_ = 0;
};

}  // namespace plat

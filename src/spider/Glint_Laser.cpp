/*
 * Each update casts a ray from this object along its forward direction, draws the line to the hit
 * or to MaxLength, and moves the hit effect and `player` to match. The renderer and particle lists
 * used by update and DisablePrepare are collected in awake, so it has to run first. While
 * UpdateSaver is set, update only refreshes the texture scales and casts nothing.
 */
#include "spider/Glint_Laser.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace spider {

Glint_Laser::Glint_Laser() {
    bind("DisablePrepare", &Glint_Laser::DisablePrepare);
}

void Glint_Laser::awake() {
    Laser.reset(game_object().get_component<vc::LineRenderer>());
    Effects.clear();
    for (vc::ParticleSystem* p : game_object().get_components_in_children<vc::ParticleSystem>(true)) {
        Effects.emplace_back(p);
    }
    Hit.clear();
    if (HitEffect) {
        for (vc::ParticleSystem* p : HitEffect->get_components_in_children<vc::ParticleSystem>(true))
            Hit.emplace_back(p);
    }
}

void Glint_Laser::DisablePrepare() {
    if (Laser) Laser->set_enabled(false);
    UpdateSaver = true;
    for (auto& e : Effects) {
        if (e && e->is_playing()) e->stop();
    }
}

void Glint_Laser::update() {
    vc::LineRenderer* laser = Laser.get();
    if (laser) {
        // Length is recomputed further down, so these scales come from the beam of an earlier
        // update. Only entries 0 and 2 follow the beam; 1 and 3 keep their set values.
        laser->material.texture_scale = vc::Vec2(Length[0], Length[1]);
        laser->noise_scale = vc::Vec2(Length[2], Length[3]);
    }
    // Cleared before the early return, so stuck() reports false while the beam is switched off.
    stuck_ = false;
    if (!laser || UpdateSaver) return;

    const vc::Vec3 start = transform().position();
    const vc::Vec3 forward = transform().forward();
    laser->set_position_count(2);
    laser->set_position(0, start);
    vc::RaycastHit hit;
    float beam = MaxLength;
    if (scene().system<vc::PhysicsWorld>().raycast(start, forward, hit, MaxLength, vc::kAllLayers)) {
        stuck_ = true;
        laser->set_position(1, hit.point);
        if (HitEffect) {
            HitEffect->transform().set_position(hit.point + hit.normal * HitOffset);
            HitEffect->transform().set_rotation(vc::kIdentity);
        }
        loc = hit.point;
        if (vc::GameObject* p = player.get()) {
            // Speed times the frame time along the line, or the point itself when it is nearer.
            const float d = vc::distance(start, loc);
            // The step is measured from the beam's start, not from the player's own position. At
            // speed 10, a 0.02 s frame and a surface 4 units away, w is 0.2 / 4 = 0.05, which puts
            // the player 0.2 units along the line. The test on d avoids dividing by almost zero.
            const float w = d > 1e-6f ? vc::clamp01(speed * time().delta_time() / d) : 1.0f;
            p->transform().set_position(start + (loc - start) * w);
            if (vc::distance(p->transform().position(), loc) < kArrival && webs) webs->set_active(false);
        }
        for (auto& e : Effects) {
            if (e && !e->is_playing()) e->play();
        }
        beam = hit.distance;
    } else {
        const vc::Vec3 end = start + forward * MaxLength;
        laser->set_position(1, end);
        if (HitEffect) HitEffect->transform().set_position(end);
        for (auto& h : Hit) {
            if (h && h->is_playing()) h->stop();
        }
    }
    // A hit 4 units away with MainTextureLength 1 gives a scale of 4; a miss uses MaxLength
    // instead.
    Length[0] = MainTextureLength * beam;
    Length[2] = NoiseTextureLength * beam;
    // Runs after both end points are set, so the line never comes on here with old points.
    // LaserSaver lets this happen once: a line disabled later stays off until that flag is
    // cleared.
    if (!laser->enabled() && !LaserSaver) {
        LaserSaver = true;
        laser->set_enabled(true);
    }
}

}  // namespace spider

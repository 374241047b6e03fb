/*
 * Fills a scene with a light, a ground plane, a row of people and a camera aimed at the middle of
 * the row. Each person's kind, tag and seed go through character_look, and the result sets the
 * rig's height and the body's style. The seeds are fixed, so every run dresses the row the same
 * way.
 */
#include "content/characters/CharacterLineup.h"

#include <string>

#include "content/characters/CharacterLooks.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/BodyLook.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content::characters {

void build_lineup(vc::Scene& s) {
    vc::GameObject& sun = s.create_object("Sun");
    sun.transform().set_euler_angles({50.0f, 150.0f, 0.0f});
    sun.add_component<vc::Light>();
    vc::GameObject& ground = s.create_object("Ground");
    ground.transform().set_local_scale({40, 1, 40});
    ground.add_component<vc::MeshRenderer>(vc::MeshKind::Plane, vc::Color{0.62f, 0.62f, 0.6f, 1.0f});

    struct Entry {
        AI_Types kind;
        const char* tag;
        std::uint32_t seed;
    };
    // The seed also ends the object's name, so keep the seeds distinct if names are to stay
    // unique. The three civilians differ only by seed, which shows the variation within one kind.
    const Entry entries[] = {{AI_Types::Civilian_AI, "", 1}, {AI_Types::Civilian_AI, "", 2},
                             {AI_Types::Civilian_AI, "", 3}, {AI_Types::Police_AI, "", 4},
                             {AI_Types::Army_AI, "", 5},     {AI_Types::Gangster_AI, "", 6},
                             {AI_Types::Thugs_AI, "", 7},    {AI_Types::Sit_in_car, "", 8}};
    // Eight steps of 0.9 lead from -3.6 to 3.6, where the suit stands, so the nine figures are
    // centred on the camera's x = 0. Adding an entry means moving this start.
    float x = -3.6f;
    for (const Entry& e : entries) {
        const CharacterLook look = character_look(e.kind, e.tag, e.seed);
        vc::GameObject& person = s.create_object("Person" + std::to_string(e.seed));
        person.transform().set_position({x, 0.0f, 0.0f});
        person.add_component<vc::HumanoidRig>().height = 1.8f * look.height;
        person.add_component<vc::BodyLook>().style = look.style;
        person.add_component<vc::BlobShadow>(0.35f, 0.4f);
        x += 0.9f;
    }
    // A suit in one material, as the hero wears it.
    vc::GameObject& suit = s.create_object("Suit");
    suit.transform().set_position({x, 0.0f, 0.0f});
    suit.add_component<vc::HumanoidRig>();
    // This figure gets no BodyLook; the renderer on this child carries its single material.
    vc::GameObject& body = s.create_object("Body", &suit);
    auto& m = body.add_component<vc::MeshRenderer>(vc::MeshKind::Capsule, vc::Color{0.75f, 0.1f, 0.12f, 1.0f});
    m.material.main_texture = "checker";

    vc::GameObject& cam = s.create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0.0f, 1.3f, 5.2f});
    cam.transform().look_at(vc::Vec3{0.0f, 1.0f, 0.0f});
    cam.add_component<vc::Camera>().field_of_view = 55.0f;
}

}  // namespace content::characters

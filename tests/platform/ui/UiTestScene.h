#pragma once
// A scene with one canvas (1280x720 reference) and helpers to add elements and touch the screen.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace vctest {

struct UiScene {
    World world;
    vc::GameObject* canvas_object = nullptr;
    vc::Canvas* canvas = nullptr;

    UiScene() {
        canvas_object = &world.scene().create_object("Canvas");
        canvas = &canvas_object->add_component<vc::Canvas>();
    }
    vc::UiSystem& ui() { return world.scene().system<vc::UiSystem>(); }

    // An element anchored at the canvas's bottom-left with its own bottom-left pivot, so
    // `position` and `size` are its rect in canvas units.
    vc::GameObject& element(const std::string& name, vc::Vec2 position, vc::Vec2 size,
                            vc::GameObject* parent = nullptr) {
        vc::GameObject& o = world.scene().create_object(name, parent ? parent : canvas_object);
        auto& e = o.add_component<vc::UiElement>();
        e.set_fixed(vc::Vec2{0.0f}, size, position);
        e.pivot = vc::Vec2{0.0f};
        return o;
    }
    // A whole tap: down and up on one spot, one frame each.
    void tap(vc::Vec2 pixels) {
        press(pixels);
        release(pixels);
    }
    void press(vc::Vec2 pixels) {
        world.engine->input().set_pointer(pixels, true);
        world.run(1);
    }
    void release(vc::Vec2 pixels) {
        world.engine->input().set_pointer(pixels, false);
        world.run(1);
    }
};

}  // namespace vctest

/*
 * Builds the mission canvas and the controller that drives it. The star and marker textures are
 * drawn in code first, then the widgets are laid out, mostly hidden, and finally
 * Mission_Generic_System is created and pointed at the ones it writes to. The returned MissionUi
 * is a bundle of plain pointers to scene objects, so it is only good for as long as they live.
 */
#include "content/missions/MissionUi.h"

#include <cmath>

#include "missions/Mission_Generic_System.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"

namespace content::missions {

namespace {
using vc::UiBuilder;
namespace a = vc::ui_anchor;

const vc::Color kPanel{0.05f, 0.07f, 0.12f, 0.85f};
const vc::Color kGold{1.0f, 0.78f, 0.2f, 1.0f};

// Inside a five-pointed star of outer radius 1 centred on the origin, point up.
bool in_star(float x, float y) {
    constexpr float kPi = 3.14159265f;
    // Works in polar form: the distance from the centre is compared with the star's edge in that
    // direction. Beyond radius 1 no direction can be inside, so those pixels leave early.
    const float r = std::sqrt(x * x + y * y);
    if (r > 1.0f) return false;
    // Angle from the top, folded into one of the ten half-points.
    float a = std::atan2(x, y);
    // With x first, atan2 measures from straight up, but it gives negative angles on the left
    // half. A full turn is added so that fmod below gets a value from 0 to 2 pi.
    if (a < 0.0f) a += 2.0f * kPi;
    const float seg = kPi / 5.0f;
    // A half-point is 36 degrees wide and the shape repeats every 72. At 54 degrees, 54 / 36 =
    // 1.5, which folds back to 0.5, and the edge lies at 1 - 0.55 * 0.5 = 0.725.
    float t = std::fmod(a, 2.0f * seg) / seg;  // 0 at a point, 1 at a notch
    if (t > 1.0f) t = 2.0f - t;
    const float inner = 0.45f;
    // The edge between a point (radius 1) and a notch (radius `inner`), straight in polar terms.
    return r <= 1.0f + (inner - 1.0f) * t;
}

// White shapes on clear pixels, tinted by the images: a row of five stars, and the marker's arrow.
void define_textures(vc::Scene& scene) {
    vc::TextureLibrary& lib = scene.system<vc::RenderSystem>().textures();
    // Defined only if missing, so building the UI again reuses the textures.
    if (!lib.has("mission_stars")) {
        vc::TextureImage img;
        // Five square cells of 64 pixels side by side. The fill of the gold row relies on this
        // even split.
        img.width = 320;
        img.height = 64;
        // Starts as all zeros, fully transparent; only pixels inside a shape are written.
        img.rgba.assign(static_cast<std::size_t>(img.width * img.height * 4), 0);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                // Coordinates from the centre of the pixel's own cell: x = 100 is in the second
                // cell, 100 % 64 = 36, so cx = 4.5. y is flipped because the rows count downwards
                // while the star points up. Dividing by 30 below scales the star to a radius of 30
                // pixels, just inside the cell's half width.
                const float cx = static_cast<float>(x % 64) - 31.5f, cy = 31.5f - static_cast<float>(y);
                if (!in_star(cx / 30.0f, cy / 30.0f)) continue;
                const std::size_t i = static_cast<std::size_t>((y * img.width + x) * 4);
                img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = img.rgba[i + 3] = 255;
            }
        }
        lib.define("mission_stars", std::move(img));
    }
    if (!lib.has("mission_marker")) {
        // A ring with a dot: where to go.
        vc::TextureImage img;
        img.width = img.height = 64;
        img.rgba.assign(64 * 64 * 4, 0);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float r = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
                // Keeps a ring between radius 22 and 30 and a dot of radius 9; the band between
                // them stays clear.
                if (!((r > 22.0f && r < 30.0f) || r < 9.0f)) continue;
                const std::size_t i = static_cast<std::size_t>((y * 64 + x) * 4);
                img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = img.rgba[i + 3] = 255;
            }
        }
        lib.define("mission_marker", std::move(img));
    }
}
}  // namespace

MissionUi build_mission_ui(vc::Scene& scene) {
    MissionUi ui;
    // Comes before any image is made, since the images below refer to these textures by name.
    define_textures(scene);
    vc::Canvas& canvas = UiBuilder::canvas(scene, "MissionCanvas", 5);
    vc::GameObject& root = canvas.game_object();
    ui.canvas = &root;

    // The wanted level: a dim row of five stars under a gold row filled from the left.
    // Under the money label at the top right.
    UiBuilder::image(root, "StarsBack", a::kTopRight, vc::Vec2{250.0f, 50.0f}, vc::Vec2{-20.0f, -95.0f},
                     vc::Color{0.1f, 0.1f, 0.1f, 0.55f}, "mission_stars");
    // Has the same anchor, size and offset as the dim row and is created after it, so the gold
    // stars cover the dim ones exactly.
    vc::Image& stars = UiBuilder::image(root, "Stars", a::kTopRight, vc::Vec2{250.0f, 50.0f}, vc::Vec2{-20.0f, -95.0f},
                                        kGold, "mission_stars");
    stars.type = vc::ImageType::Filled;
    stars.fill_method = vc::FillMethod::Horizontal;
    // Starts empty, with no wanted level. Each star takes a fifth of the width, so 0.4 shows two
    // gold stars.
    stars.set_fill_amount(0.0f);
    ui.stars = &stars;

    vc::RichLabel& objective =
        UiBuilder::rich_label(root, "Objective", a::kTop, vc::Vec2{700.0f, 70.0f}, vc::Vec2{0.0f, -20.0f}, "", 24.0f);
    objective.game_object().set_active(false);
    ui.objective = &objective;
    // Occupies the same rectangle as the objective, so the two lines would overprint if both were
    // active. Both start hidden.
    vc::RichLabel& steal_count =
        UiBuilder::rich_label(root, "StealCount", a::kTop, vc::Vec2{700.0f, 70.0f}, vc::Vec2{0.0f, -20.0f}, "", 24.0f);
    steal_count.game_object().set_active(false);
    ui.steal_count = &steal_count;

    // The marker: placed by the controller in pixels from the canvas's bottom-left corner.
    vc::Image& arrow = UiBuilder::image(root, "DestinationMarker", a::kBottomLeft, vc::Vec2{36.0f, 36.0f},
                                        vc::Vec2{0.0f}, kGold, "mission_marker");
    // The image's object is relied on to have a UiElement; the result is used without a null
    // check.
    vc::UiElement& marker = *arrow.game_object().get_component<vc::UiElement>();
    // A centred pivot puts the middle of the ring on the given position. The corner anchor alone
    // would leave it off to one side.
    marker.pivot = vc::Vec2{0.5f};
    // A child of the marker, so the distance moves and hides with it and needs no placing of its
    // own.
    vc::RichLabel& distance = UiBuilder::rich_label(arrow.game_object(), "Distance", a::kBottom,
                                                    vc::Vec2{120.0f, 30.0f}, vc::Vec2{0.0f, -30.0f}, "", 20.0f);
    arrow.game_object().set_active(false);
    ui.marker = &arrow.game_object();

    // The dialogue box above the middle, clear of the bars and the touch controls.
    vc::Image& backdrop = UiBuilder::image(root, "DialogueBackdrop", a::kCenter, vc::Vec2{860.0f, 150.0f},
                                           vc::Vec2{0.0f, 170.0f}, kPanel);
    // Starts 30 from the left and is 680 wide, so it ends at 710, exactly where the Next button
    // begins: 860 - 20 - 130. Widening either one makes them overlap.
    vc::RichLabel& line = UiBuilder::rich_label(backdrop.game_object(), "DialogueLine", a::kTopLeft,
                                                vc::Vec2{680.0f, 130.0f}, vc::Vec2{30.0f, -20.0f}, "", 26.0f);
    line.alignment = vc::TextAlign::UpperLeft;
    vc::Button& next = UiBuilder::button(backdrop.game_object(), "NextButton", a::kBottomRight, vc::Vec2{130.0f, 56.0f},
                                         vc::Vec2{-20.0f, 20.0f}, "Next", kGold);
    // Hidden separately from the backdrop, so showing the dialogue box doesn't bring up the
    // button; that has to be activated too.
    next.game_object().set_active(false);
    backdrop.game_object().set_active(false);
    ui.dialogue_backdrop = &backdrop.game_object();
    ui.next_button = &next;

    // The guidance panel: a hint typed in the middle of the screen.
    vc::Image& guide =
        UiBuilder::image(root, "GuidePanel", a::kCenter, vc::Vec2{640.0f, 240.0f}, vc::Vec2{0.0f}, kPanel);
    vc::RichLabel& hint = UiBuilder::rich_label(guide.game_object(), "GuideText", a::kTop, vc::Vec2{580.0f, 140.0f},
                                                vc::Vec2{0.0f, -20.0f}, "", 28.0f);
    vc::Button& go_on = UiBuilder::button(guide.game_object(), "ContinueButton", a::kBottom, vc::Vec2{180.0f, 56.0f},
                                          vc::Vec2{0.0f, 20.0f}, "Continue", kGold);
    // The panel script sits on the object it belongs to and is reached by its button through the
    // method's name, "continue_btn". Text and click are both wired before the panel is hidden.
    auto& panel = guide.game_object().add_component<::missions::Mission_Guide_panel>();
    panel.guide_show_text = &hint;
    go_on.on_click.add(panel, "continue_btn");
    guide.game_object().set_active(false);
    ui.guide_panel = &guide.game_object();
    ui.guide = &panel;
    ui.guide_continue = &go_on;

    // The mission-passed panel; its continue button hides it again.
    vc::Image& passed = UiBuilder::image(root, "MissionPassedPanel", a::kCenter, vc::Vec2{700.0f, 380.0f},
                                         vc::Vec2{0.0f}, vc::Color{0.08f, 0.2f, 0.1f, 0.9f});
    vc::RichLabel& passed_text = UiBuilder::rich_label(passed.game_object(), "PassedText", a::kTop,
                                                       vc::Vec2{640.0f, 290.0f}, vc::Vec2{0.0f, -15.0f}, "", 34.0f);
    vc::Button& passed_ok = UiBuilder::button(passed.game_object(), "PassedContinue", a::kBottom,
                                              vc::Vec2{180.0f, 56.0f}, vc::Vec2{0.0f, 18.0f}, "Continue", kGold);
    vc::GameObject* passed_object = &passed.game_object();
    // The listener keeps a copy of the panel's pointer. The button is a child of that panel, so it
    // doesn't outlast the object it hides.
    passed_ok.on_click.add_listener([passed_object] { passed_object->set_active(false); });
    passed.game_object().set_active(false);
    ui.passed_panel = passed_object;
    ui.passed_continue = &passed_ok;

    // Made at the top of the scene and not under the canvas, so hiding the canvas or one of its
    // panels leaves the controller active.
    vc::GameObject& controller = scene.create_object("Mission_Generic_System");
    auto& system = controller.add_component<::missions::Mission_Generic_System>();
    system.mission_pass_panel = passed_object;
    system.mission_pass_things_text = &passed_text;
    // The controller writes into the same widgets that MissionUi exposes or contains: the dialogue
    // line, the distance text and the marker's element. All of them have to be created above this
    // point.
    system.textmesh_display = &line;
    system.distance_to_destination = &distance;
    system.myRectTransform = &marker;
    system.offset = vc::Vec3{0.0f, 2.5f, 0.0f};
    ui.system = &system;
    return ui;
}

}  // namespace content::missions

/*
 * Builds the opening's letterbox bars, its flying camera and the tutorial hints, then hands them
 * to the components that run them. The cut-scene manager and the start component sit on one root
 * and share the same bars and camera, and the level manager gets the bars, that root and the
 * tutorial screen. The tutorial component goes on the player, so a second call would add a second
 * one.
 */
#include "content/spider/HouseOpening.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/SplineMover.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/CutSceneManager.h"
#include "spider/LevelManageMent.h"
#include "spider/Tutorial.h"
#include "spider/startGame.h"

namespace content::spider {

namespace {

using vc::UiBuilder;
using vc::Vec2;
using vc::Vec3;
namespace anchor = vc::ui_anchor;

// A black bar across the screen, anchored at the top or bottom edge and shown out of view; the
// cut-scene slides it in.
vc::UiElement& bar(vc::GameObject& canvas, const char* name, const Vec2& edge, float height, float out) {
    // Pivot at the bar's middle: its anchored position is the middle's offset from the edge.
    vc::UiElement& e = UiBuilder::element(canvas, name, edge, Vec2(6000.0f, height), Vec2(0.0f, out), Vec2(0.5f));
    e.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 1.0f};
    return e;
}

}  // namespace

HouseOpening build_house_opening(vc::Scene& scene, ::spider::LevelManageMent& lm, vc::GameObject& level1,
                                 vc::GameObject& ui, vc::GameObject& player) {
    HouseOpening out;
    // The bars draw over every other screen of the house.
    vc::Canvas& bars = UiBuilder::canvas(scene, "Letterbox", 20);
    // With the pivot in the middle, an offset of half the height hides a bar exactly: 142 / 2 = 71
    // above the top edge, and 188 / 2 = 94 below the bottom edge. Change a height and its offset
    // must change with it.
    vc::UiElement& top = bar(bars.game_object(), "bl1", anchor::kTop, 142.0f, 71.0f);
    vc::UiElement& bottom = bar(bars.game_object(), "bl2", anchor::kBottom, 188.0f, -94.0f);
    vc::Label& caption = UiBuilder::label(bottom.game_object(), "OpeningCaption", anchor::kTop, Vec2(1000.0f, 60.0f),
                                          Vec2(0.0f, -23.0f), "A quiet house. A hungry dog. A small spider.", 30.0f);
    caption.color = vc::Color{0.92f, 0.9f, 0.82f, 1.0f};

    // The cut-scene: a camera over the player's, flying from the hall's door into the kitchen.
    vc::GameObject& opening = scene.create_object("OpeningCutScene");
    // The camera is a child of the opening's root, so switching the root off stops it drawing. The
    // bars live on their own canvas outside this root and have to be put away separately.
    vc::GameObject& cam = scene.create_object("CutSceneCamera", &opening);
    // This is also the first waypoint below; keep the two equal so that the view does not jump
    // when the flight starts.
    cam.transform().set_position(Vec3(3.5f, 1.9f, -3.2f));
    auto& c = cam.add_component<vc::Camera>();
    c.depth = 5.0f;
    c.field_of_view = 62.0f;
    auto& fly = cam.add_component<vc::SplineMover>();
    fly.waypoints = {{3.5f, 1.9f, -3.2f}, {2.6f, 1.6f, -1.0f}, {2.3f, 1.2f, 0.6f}, {2.2f, 0.9f, 1.6f}};
    fly.speed = 2.0f;
    // The path sinks from 1.9 to 0.9 in height; turning by yaw alone keeps the view level instead
    // of tipping it towards the floor.
    fly.facing = vc::PathFacing::Yaw;

    auto& manager = opening.add_component<::spider::CutSceneManager>();
    manager.bl1.reset(&top);
    manager.bl2.reset(&bottom);
    manager.cutscene.reset(&cam);
    manager.spiderui.reset(&ui);
    // These are the same two bars as bl1 and bl2, given as game objects rather than as screen
    // elements.
    manager.b11.reset(&top.game_object());
    manager.b22.reset(&bottom.game_object());
    auto& start = opening.add_component<::spider::startGame>();
    start.cutScene.reset(&cam);
    start.bl1.reset(&top);
    start.bl2.reset(&bottom);
    start.level1.reset(&level1);
    start.ui.reset(&ui);
    // The level manager gets the whole root, while the two components above get only the camera.
    lm.cutscene.reset(&opening);
    lm.bl1.reset(&top);
    lm.bl2.reset(&bottom);
    out.opening = &opening;

    // Tutorial: the first hint until a wall is touched, then the panel that closes the tutorial.
    vc::Canvas& tips = UiBuilder::canvas(scene, "TutorialHUD", 10);
    vc::Label& tut1 = UiBuilder::label(tips.game_object(), "TutorialHint", anchor::kTop, Vec2(900.0f, 40.0f),
                                       Vec2(0.0f, -90.0f), "Walk into a wall: spiders climb it", 28.0f);
    vc::UiElement& panel = UiBuilder::element(tips.game_object(), "TutorialPanel", anchor::kCenter,
                                              Vec2(760.0f, 230.0f), Vec2(0.0f, 60.0f));
    panel.game_object().add_component<vc::Image>().color = vc::Color{0.05f, 0.08f, 0.12f, 0.85f};
    vc::Label& tut2 = UiBuilder::label(panel.game_object(), "TutorialHint2", anchor::kCenter, Vec2(720.0f, 90.0f),
                                       Vec2(0.0f, 40.0f), "Walls and ceilings are floors to you. Shift runs.", 28.0f);
    vc::Button& close = UiBuilder::button(panel.game_object(), "TutorialClose", anchor::kCenter, Vec2(240.0f, 60.0f),
                                          Vec2(0.0f, -60.0f), "Got it", vc::Color{0.15f, 0.55f, 0.3f, 1.0f});
    auto& tutorial = player.add_component<::spider::Tutorial>();
    tutorial.tutorial.reset(&tutorial);
    tutorial.tutspanel.reset(&panel.game_object());
    tutorial.tut1.reset(&tut1.game_object());
    tutorial.tut2.reset(&tut2.game_object());
    // The handler is bound by its name as a string, so renaming it in Tutorial means changing it
    // here too.
    close.on_click.add(tutorial, "cross");
    // The second hint and the close button are children of the panel, so they stay hidden with it
    // while the first hint remains on screen.
    panel.game_object().set_active(false);
    lm.tuto.reset(&tips.game_object());
    return out;
}

}  // namespace content::spider

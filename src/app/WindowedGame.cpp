#include "app/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <thread>

#include "app/Overlay.h"
#include "foundation/GameTags.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlaySession.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Settings.h"
#include "platform/render/TouchControls.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UiPainter.h"
#include "platform/ui/UiSystem.h"
#include "ui/Change_Scene_Loading_bar.h"
#include "ui/UI_Manager.h"

namespace app {

namespace {

bool parse_size(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        w = std::stoi(s.substr(0, x));
        h = std::stoi(s.substr(x + 1));
    } catch (...) {
        return false;
    }
    return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

// Where the hero (the object tagged "Player") shows on screen: the centre of its drawn meshes,
// or a metre above its pivot when it has none. Empty when there is no hero or it is behind the camera.
std::string player_pixel(vc::Scene& scene) {
    vc::GameObject* player = scene.find_with_tag(foundation::tags::kPlayer);
    vc::Camera* cam = vc::Camera::main(scene);
    if (!player || !cam) return "none";
    vc::Vec3 centre = player->transform().position() + vc::Vec3(0.0f, 1.0f, 0.0f);
    bool any = false;
    vc::Bounds all;
    for (vc::MeshRenderer* m : player->get_components_in_children<vc::MeshRenderer>()) {
        if (!m->enabled()) continue;
        const vc::Bounds b = m->world_bounds();
        if (!any) all = b;
        all.encapsulate(b.min);
        all.encapsulate(b.max);
        any = true;
    }
    if (any) centre = all.center();
    const vc::Vec3 s = cam->world_to_screen_point(centre);
    if (s.z <= 0.0f) return "behind";
    std::ostringstream o;
    // Screen points count from the bottom; images from the top.
    o << static_cast<int>(s.x) << "," << static_cast<int>(static_cast<float>(cam->pixel_height()) - s.y);
    return o.str();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int run_windowed(vc::Engine& engine, const WindowedRun& run, std::ostream& out, std::ostream& err) {
    if (!engine.scenes().has_scene(run.scene)) {
        err << "vigilcity: unknown scene \"" << run.scene << "\"; known scenes:";
        for (const auto& n : engine.scenes().scene_names()) err << " \"" << n << "\"";
        err << "\n";
        return 2;
    }
    std::vector<std::string> warnings;
    const vc::Settings settings =
        vc::Settings::load_or_create(run.settings_file, warnings, &vc::sdl::SdlWindow::known_source);
    for (const std::string& w : warnings) err << "vigilcity: " << w << "\n";
    // The graphics quality chosen in the game's settings panel is kept for the next start.
    engine.quality_level = settings.quality;
    ui::UI_Manager::keep_quality = [file = run.settings_file, &engine](int level) {
        std::string error;
        if (!vc::save_setting(file, "quality", std::to_string(level), error)) engine.log().warn(error);
    };
    engine.outside_links = settings.links;

    vc::sdl::WindowOptions wo;
    wo.width = settings.width;
    wo.height = settings.height;
    if (!run.size.empty() && !parse_size(run.size, wo.width, wo.height)) {
        err << "vigilcity: --size " << run.size << " is not WxH\n";
        return 2;
    }
    wo.fullscreen = settings.fullscreen || run.fullscreen;
    wo.vsync = settings.vsync && run.screenshot.empty();
    vc::sdl::SdlWindow window(settings);
    std::string error;
    if (!window.open(wo, error)) {
        err << "vigilcity: " << error << "\n";
        return 1;
    }
    vc::sdl::GlRenderer renderer;
    if (!renderer.init(error)) {
        err << "vigilcity: " << error << "\n";
        return 1;
    }
    vc::sdl::FontAtlas font, bold;
    if (!font.load(vc::sdl::default_font_path(), 32.0f, error))
        err << "vigilcity: " << error << "; text will not show\n";
    if (!bold.load(vc::sdl::default_bold_font_path(), 32.0f, error))
        err << "vigilcity: " << error << "; bold text uses the regular face\n";
    renderer.set_font(&font, &bold);
    // Sound is optional: without a device the scenes mix into their silent outputs.
    std::string audio_error, audio_chatter;
    std::unique_ptr<vc::AudioOutput> audio = vc::sdl::open_audio_device(&audio_error, 44100, 0.05f, &audio_chatter);
    std::istringstream chatter(audio_chatter);
    for (std::string line; std::getline(chatter, line);) engine.log().write("sound: " + line);
    if (!audio) err << "vigilcity: no sound (" << audio_error << ")\n";

    vc::PlaySession plain(engine);
    vc::PlaySession& session = run.session ? *run.session : plain;
    if (run.before_load) run.before_load();
    if (!engine.scenes().load_now(run.scene)) return 2;
    engine.url_opener = [&err](const std::string& url) {
        if (!vc::sdl::SdlWindow::open_url(url)) err << "vigilcity: not opening the link \"" << url << "\"\n";
    };

    // A click on the game's own buttons is for them, not for locking the cursor.
    window.set_lock_filter([&engine](float x, float y) {
        vc::Scene* scene = engine.scene();
        const vc::UiSystem* ui = scene ? scene->find_system<vc::UiSystem>() : nullptr;
        return !ui || !ui->is_over_ui(vc::Vec2(x, y));
    });
    Overlay overlay;
    // Recordings and replays repeat frame for frame only at one fixed frame time.
    const bool fixed_step = !run.screenshot.empty() || run.session;
    bool replay_failed = false;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    auto deadline = start;  // when the next frame is due at the game's frame rate
    int done = 0;
    std::string hero_at = "none";
    bool shot_ok = true;
    // Per frame: the time from one frame's start to the next, the time the frame worked (without
    // the wait for the frame rate), and what the renderer drew.
    std::vector<double> intervals, busy;
    long long draw_calls = 0, triangles = 0;
    auto frame_start = start;
    // Start-up: from the process start to the first drawn frame, and from the loading panel coming
    // up (the player chose a scene) to the first drawn frame of the scene it loads.
    double first_frame_s = -1.0, load_to_scene_s = -1.0;
    std::optional<std::chrono::steady_clock::time_point> chosen;
    std::string chosen_from;
    while (!window.close_requested() && !engine.quit_requested() && (run.frames < 0 || done < run.frames)) {
        vc::Scene* scene = engine.scene();
        vc::TouchControls* touch = scene ? &scene->system<vc::TouchControls>() : nullptr;
        if (touch) touch->enabled = settings.touch_controls;
        window.pump(touch);
        if (!session.replaying()) window.feed(engine.input(), touch);
        if (engine.input().key_pressed("f3")) overlay.visible = !overlay.visible;

        const auto now = std::chrono::steady_clock::now();
        if (done > 0) intervals.push_back(std::chrono::duration<double>(now - frame_start).count());
        frame_start = now;
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (fixed_step) dt = run.frame_time;
        dt = std::clamp(dt, 0.0f, 0.25f);
        session.set_minimised(window.minimised());
        session.set_screen(window.width(), window.height());
        window.set_screen_saver(!engine.keep_screen_awake);
        if (scene) {
            auto& rs = scene->system<vc::RenderSystem>();
            rs.quality = engine.quality_level;  // the shadows follow the graphics quality chosen
            // The player's draw distance caps the scene's own.
            if (settings.draw_distance > 0.0f)
                rs.draw_distance = rs.draw_distance > 0.0f ? std::min(rs.draw_distance, settings.draw_distance)
                                                           : settings.draw_distance;
            // Each new scene gets the device and the player's volume once; the game may change it later.
            auto& mixer = scene->system<vc::AudioSystem>();
            if (audio && &mixer.output() != audio.get()) {
                mixer.set_output(audio.get());
                mixer.master_volume = settings.volume;
            }
        }
        if (!session.frame(dt)) {
            if (!session.replay_over()) {
                err << "vigilcity: " << session.error() << "\n";
                replay_failed = true;
            }
            break;
        }
        ++done;

        scene = engine.scene();
        const int w = window.width(), h = window.height();
        if (scene && !window.minimised()) {
            renderer.draw_scene(*scene, w, h);
            renderer.begin_2d(w, h);
            if (auto* ui = scene->find_system<vc::UiSystem>()) {
                ui->set_screen_size(vc::Vec2(w, h));
                vc::sdl::paint_ui(renderer, ui->draw_list(), &scene->system<vc::RenderSystem>(), w, h);
            }
            if (settings.touch_controls)
                overlay.draw_touch_controls(renderer, scene->system<vc::TouchControls>(), w, h);
            overlay.draw_stats(renderer, renderer.last_frame_stats(), dt, w);
            renderer.end_2d();
            draw_calls += renderer.stats().draw_calls;
            triangles += renderer.stats().triangles;
        }
        const bool last_frame = run.frames >= 0 && done >= run.frames;
        if (last_frame && !run.screenshot.empty() && scene) {
            hero_at = player_pixel(*scene);
            const std::string problem = vc::sdl::write_png(run.screenshot, w, h, renderer.read_pixels(w, h));
            if (!problem.empty()) {
                err << "vigilcity: screenshot: " << problem << "\n";
                shot_ok = false;
            }
        }
        window.swap();
        {
            const auto drawn = std::chrono::steady_clock::now();
            if (first_frame_s < 0.0) first_frame_s = std::chrono::duration<double>(drawn - run.started).count();
            if (scene && !chosen) {
                auto* bar = scene->find_component<ui::Change_Scene_Loading_bar>();
                if (bar && bar->is_active_and_enabled()) {
                    chosen = drawn;
                    chosen_from = scene->name();
                }
            } else if (scene && chosen && load_to_scene_s < 0.0 && scene->name() != chosen_from) {
                load_to_scene_s = std::chrono::duration<double>(drawn - *chosen).count();
            }
        }
        busy.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count());
        if (window.minimised()) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The game asks for a frame rate; vsync may already hold it, the sleep covers displays without it.
        if (engine.target_frame_rate > 0 && run.screenshot.empty()) {
            const auto budget = std::chrono::duration<double>(1.0 / engine.target_frame_rate);
            // Deadlines follow each other, so waking late from one sleep does not slow the rate and
            // the frames after a slow one catch up; more than two frames behind, the schedule
            // starts afresh rather than racing.
            const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget);
            deadline += step;
            const auto after = std::chrono::steady_clock::now();
            if (deadline < after - 2 * step) deadline = after;
            std::this_thread::sleep_until(deadline);
        }
    }
    session.finish();
    engine.url_opener = nullptr;  // it refers to this run's error stream
    window.set_lock_filter({});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    vc::Scene* s = engine.scene();
    out << "scene=" << (s ? s->name() : std::string("none")) << " frames=" << done << " size=" << window.width() << "x"
        << window.height() << std::fixed << std::setprecision(1) << " fps=" << (seconds > 0 ? done / seconds : 0.0)
        << " fps_median=" << (intervals.empty() ? 0.0 : 1.0 / median(intervals))
        << " busy_ms=" << (busy.empty() ? 0.0 : median(busy) * 1000.0) << " draws=" << (done ? draw_calls / done : 0)
        << " triangles=" << (done ? triangles / done : 0) << " meshes=" << renderer.stats().meshes_drawn
        << std::setprecision(3) << " first_frame_s=" << first_frame_s;
    if (load_to_scene_s >= 0.0) out << " load_to_scene_s=" << load_to_scene_s;
    if (!run.screenshot.empty()) {
        vc::Camera* cam = s ? vc::Camera::main(*s) : nullptr;
        const vc::Color sky = cam ? cam->background : vc::Color{0.52f, 0.70f, 0.90f, 1.0f};
        out << " camera=" << (cam ? "main" : "none") << " player_pixel=" << hero_at
            << " sky=" << std::lround(sky.r * 255.0f) << "," << std::lround(sky.g * 255.0f) << ","
            << std::lround(sky.b * 255.0f);
    }
    out << " gl=\"" << window.gl_description() << "\"\n";
    return shot_ok && !replay_failed ? 0 : 1;
}

}  // namespace app

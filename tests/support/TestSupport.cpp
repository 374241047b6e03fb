#include "support/TestSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/Save_Playerpref.h"

namespace vctest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vctest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string game_exe() {
    return VC_GAME_EXE;
}

std::string shared_display() {
#ifdef VC_X_SERVER_STATE
    // Written by the ctest fixture that starts the server (tests/support/x-server).
    std::string display = read_file(std::filesystem::path(VC_X_SERVER_STATE) / "display");
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    if (!display.empty() && std::filesystem::exists("/tmp/.X11-unix/X" + display)) return ":" + display;
#endif
    return {};
}

GameRun run_game(const std::string& args, const GameRunOptions& o) {
    TempDir own;
    const std::filesystem::path dir = o.dir ? o.dir->path() : own.path();
    const std::filesystem::path out = dir / "run.out", err = dir / "run.err";
    std::string cmd = "cd '" + dir.string() + "' && env";
    std::string prefix;
    const std::string display = o.display ? shared_display() : std::string();
    if (display.empty()) cmd += " -u DISPLAY -u WAYLAND_DISPLAY";
    cmd += " XDG_CONFIG_HOME='" + (dir / "config").string() + "'";
    if (o.display) {
        // Under the sanitizer build the software OpenGL driver leaks a few blocks of its own (it is
        // unloaded before the leak check, so they cannot even be named).
        cmd += " ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1";
        if (display.empty())
            prefix = "xvfb-run -a -s '-screen 0 1280x1024x24' ";
        else
            cmd += " DISPLAY=" + display;
    }
    if (!o.env.empty()) cmd += " " + o.env;
    if (!o.user.empty() && ::geteuid() == 0)
        cmd += " setpriv --reuid=" + o.user + " --regid=" + o.user + " --clear-groups";
    cmd += " " + prefix + "'" + std::string(VC_GAME_EXE) + "' " + args;
    if (args.find("--data-dir") == std::string::npos) cmd += " --data-dir '" + (dir / "data").string() + "'";
    cmd += " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(out), read_file(err)};
}

World::World(const std::string& scene_name, vc::SceneBuilder build) {
    vc::EngineConfig config;
    config.data_dir = dir.path();
    engine = std::make_unique<vc::Engine>(config);
    previous_store_ = Save_Playerpref::attach(&engine->store());
    engine->scenes().register_scene(scene_name, std::move(build));
    engine->scenes().load_now(scene_name);
}

World::~World() {
    // The engine tears its scene down before its store, so components that save while being
    // destroyed still reach the store; then the facade goes back to the store bound before.
    engine.reset();
    Save_Playerpref::attach(previous_store_);
}

}  // namespace vctest

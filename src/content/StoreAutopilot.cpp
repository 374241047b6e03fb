/*
 * Presses a fixed list of store buttons on a frame count and compares the hero's figures from
 * before and after. The update takes the first reading on frame 2, then makes one press every
 * eight frames, and takes the second reading after the last press or at the first one refused. The
 * summary prints both readings side by side.
 */
#include "content/StoreAutopilot.h"

#include <sstream>

#include "foundation/Money.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/serial/SaveFolder.h"
#include "platform/ui/Button.h"

namespace content {

namespace {

// The presses, in order, a few frames apart (more than the market's 0.1 s opening): the health
// upgrade in the quick-buy panel, then the market, its guns tab, the pistol's entry in the gun
// list and the pistol's damage upgrade.
const char* const kPresses[] = {"InstantBuyButton", "HealthUpgradeBuy", "CloseInstantBuy",    "MarketButton",
                                "GunsTabButton",    "Pistol",           "PistolDamageUpgrade"};
// Counted in frames, not seconds: at 60 frames a second this is about 0.13 s.
constexpr int kFramesBetween = 8;

}  // namespace

// Without a hero only the balance is filled in; the rest keep their defaults, the file damage at
// -1.
StoreAutopilot::Figures StoreAutopilot::read() const {
    Figures f;
    f.balance = Money::balance();
    const ::hero::Player_Tps_Controller* c = ::hero::Player_Tps_Controller::tps_controller.get();
    if (!c) return f;
    f.health = c->default_saved_health;
    f.health_price = c->buy_price_health_storething;
    for (const ::hero::Guns& g : c->guns) {
        if (g.name() == "Pistol") f.pistol_damage = g.damage;
    }
    // Read from the save folder, not from the gun in memory, so it shows what was really stored.
    const auto file = vc::SaveFolder(engine().data_dir()).read("Pistol.dat");
    if (file.loaded()) f.pistol_file_damage = file.record.get_int32("damage_data");
    return f;
}

// The first button of that name decides: if it is hidden or unusable the press fails, and no later
// namesake is tried.
bool StoreAutopilot::press(const char* button) {
    // Only what a player could press: a shown, usable button.
    for (vc::Button* b : scene().find_components<vc::Button>(true)) {
        if (b->game_object().name() != button) continue;
        if (!b->game_object().active_in_hierarchy() || !b->interactable) return false;
        b->on_click.invoke();
        return true;
    }
    return false;
}

void StoreAutopilot::update() {
    if (done) return;
    ++frame_;
    if (frame_ == 2) {
        before = read();
        return;
    }
    // Frame 10 gives (10 - 2) / 8 - 1 = 0, the first press; the seventh falls on frame 58, and
    // frame 66 gives step 7, past the list, for the closing reading.
    const int step = (frame_ - 2) / kFramesBetween - 1;
    if (frame_ < 2 || (frame_ - 2) % kFramesBetween != 0 || step < 0) return;
    if (step < static_cast<int>(std::size(kPresses))) {
        // A refused press ends the run at once, since the later presses build on the earlier ones.
        if (!press(kPresses[step])) {
            failed_at = kPresses[step];
            done = true;
            after = read();
        }
        return;
    }
    after = read();
    done = true;
}

std::string StoreAutopilot::summary(vc::Engine& engine) {
    if (!engine.scene()) return {};
    const StoreAutopilot* p = engine.scene()->find_component<StoreAutopilot>(true);
    if (!p) return {};
    std::ostringstream o;
    // Writes before>after, as in " store_health=100>120". While the run is unfinished the
    // right-hand number is only the default.
    auto pair = [&](const char* name, int a, int b) { o << " " << name << "=" << a << ">" << b; };
    o << "store=" << (!p->done ? "unfinished" : p->failed_at.empty() ? "done" : "failed@" + p->failed_at);
    pair("store_balance", p->before.balance, p->after.balance);
    pair("store_health", p->before.health, p->after.health);
    pair("store_health_price", p->before.health_price, p->after.health_price);
    pair("store_pistol_damage", p->before.pistol_damage, p->after.pistol_damage);
    pair("store_pistol_file_damage", p->before.pistol_file_damage, p->after.pistol_file_damage);
    return o.str();
}

void add_store_autopilot(vc::Scene& scene) {
    if (StoreAutopilot::enabled_for_run) scene.create_object("StoreAutopilot").add_component<StoreAutopilot>();
}

}  // namespace content

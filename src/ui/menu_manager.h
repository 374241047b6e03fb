#pragma once
// The hero mode's main menu: the balance, a money offer, the consent panel until it is accepted,
// the level-selection panel, settings (graphics quality), outside links and exit. Its object is the
// main menu itself; every operation is bound to a button by name.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class AudioSource;
class GameObject;
class RichLabel;
}  // namespace vc

namespace ui {

class menu_manager : public vc::Component {
public:
    // The scene the loading panel loads; one value for the whole run.
    static inline std::string scene_name;
    // The offer is a whole number in [kOfferMin, kOfferMax).
    static constexpr int kOfferMin = 500;
    static constexpr int kOfferMax = 2000;
    // Outside links: the keys of Engine::outside_links they open.
    static constexpr const char* kPrivacyPolicyLink = "privacy_policy";
    static constexpr const char* kVideoChannelLink = "video_channel";
    static constexpr const char* kStorePageLink = "store_page";
    static constexpr const char* kOtherAppsLink = "other_apps";
    // The spider mode's first screen, reached from the selection panel.
    static constexpr const char* kSpiderScene = "SpiderSelection 1";

    // Designer values.
    vc::Weak<vc::RichLabel> text_mesh_money_score;
    vc::Weak<vc::RichLabel> text_mesh_reward_money_decide_text;
    vc::Weak<vc::GameObject> settings_panel;
    vc::Weak<vc::AudioSource> audio_source;
    vc::AudioClipRef btn_sound_clip;
    vc::Weak<vc::GameObject> loading_panel;
    vc::Weak<vc::GameObject> gdpr_panel;
    vc::Weak<vc::GameObject> Selection_panel;

    // Run-time state.
    std::int32_t getting_score = 0;
    std::int32_t random_int_value = 0;

    menu_manager();
    void start() override;

    void Play_btn();
    void back();
    void gdpr_yes();
    void firstscene();
    void spiderscene();
    void settings_btn();
    void low_quality_seeting();
    void verylow_quality_seeting();
    void privacy_policy_btn();
    void youtube_sharing_btn();
    void store_page_btn();
    void more_apps_btn();
    void Exit_Game();
    void test();
    void play_btn_sound();

private:
    void open_link(const char* key);
    void show_balance();
    void load_through_panel(const std::string& name);
};

}  // namespace ui

#pragma once
// Every fixed key of the persistent progress store, exactly as the game spells it, with its type
// and the mode that uses it. Keys are case-sensitive ("Level2" beside "level2end" and "Lvl1End").
// Three families of keys are designer data and not listed: one per hero tutorial step (its
// identifier), one per outfit (its texture name) and one per spider skin (its name).
namespace foundation::keys {

// The money balance both modes share (Enum_save_var::score); it differs from every other key.
inline constexpr const char* kBalance = "money_balance";

// Hero mode.
inline constexpr const char* kGdpr = "gdpr";
inline constexpr const char* kTutorialIngame = "Tutorial_ingame";
inline constexpr const char* kHealth = "health";
inline constexpr const char* kStamina = "stamina";
inline constexpr const char* kHealthIncPrice = "health_inc_price";
inline constexpr const char* kStaminaIncPrice = "stamina_inc_price";
inline constexpr const char* kP1Text = "p1_text";
inline constexpr const char* kClothesSave = "Clothes_save";
inline constexpr const char* kCombo2 = "Combo2";
inline constexpr const char* kCombo3 = "Combo3";

// Spider mode.
inline constexpr const char* kSelectedSP = "SelectedSP";
inline constexpr const char* kStartG = "StartG";
inline constexpr const char* kStartTuts = "startTuts";
inline constexpr const char* kLvl1End = "Lvl1End";
inline constexpr const char* kLevel2 = "Level2";
inline constexpr const char* kLevel2End = "level2end";
inline constexpr const char* kLevel3End = "Level3End";
inline constexpr const char* kLevel4End = "Level4End";
inline constexpr const char* kLevel5End = "Level5End";
inline constexpr const char* kFirstScene = "firstscene";
inline constexpr const char* kSecondScene = "secondscene";
inline constexpr const char* kThirdScene = "thirdscene";
inline constexpr const char* kFourthScene = "fourthscene";
inline constexpr const char* kFifthScene = "fifthscene";

enum class KeyType { Int, Text };
enum class Mode { Both, Hero, Spider };

struct PersistentKey {
    const char* key;
    KeyType type;
    Mode mode;
};

// clang-format off
inline constexpr PersistentKey kAll[] = {
    {kBalance, KeyType::Int, Mode::Both},
    {kGdpr, KeyType::Text, Mode::Hero},             {kTutorialIngame, KeyType::Text, Mode::Hero},
    {kHealth, KeyType::Int, Mode::Hero},            {kStamina, KeyType::Int, Mode::Hero},
    {kHealthIncPrice, KeyType::Int, Mode::Hero},    {kStaminaIncPrice, KeyType::Int, Mode::Hero},
    {kP1Text, KeyType::Text, Mode::Hero},           {kClothesSave, KeyType::Text, Mode::Hero},
    {kCombo2, KeyType::Text, Mode::Hero},           {kCombo3, KeyType::Text, Mode::Hero},
    {kSelectedSP, KeyType::Int, Mode::Spider},      {kStartG, KeyType::Text, Mode::Spider},
    {kStartTuts, KeyType::Text, Mode::Spider},      {kLvl1End, KeyType::Text, Mode::Spider},
    {kLevel2, KeyType::Text, Mode::Spider},         {kLevel2End, KeyType::Text, Mode::Spider},
    {kLevel3End, KeyType::Text, Mode::Spider},      {kLevel4End, KeyType::Text, Mode::Spider},
    {kLevel5End, KeyType::Text, Mode::Spider},      {kFirstScene, KeyType::Text, Mode::Spider},
    {kSecondScene, KeyType::Text, Mode::Spider},    {kThirdScene, KeyType::Text, Mode::Spider},
    {kFourthScene, KeyType::Text, Mode::Spider},    {kFifthScene, KeyType::Text, Mode::Spider},
};
// clang-format on

}  // namespace foundation::keys

#pragma once
// The hero mode's way in: the menu scene "menu" (splash, main menu with balance, offer and
// consent, selection, settings, links, loading panel) and the scene "Loading", which the hero's
// exit to the menu loads and which loads the menu in turn behind its own bar.
namespace vc {
class Scene;
}

namespace content::ui {

inline constexpr const char* kMenuScene = "menu";
inline constexpr const char* kLoadingScene = "Loading";

void build_menu(vc::Scene& scene);
void build_loading(vc::Scene& scene);

}  // namespace content::ui

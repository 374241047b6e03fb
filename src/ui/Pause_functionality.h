#pragma once
// The game's pause flag. While it is set the hero, the city characters and the cars freeze
// without any change to the time scale; the menus, offers and tutorial panels set and clear it.
// One value for the whole run.
namespace ui {

class Pause_functionality {
public:
    static inline bool pause = false;
};

}  // namespace ui

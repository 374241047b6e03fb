/*
 * Drives a cut-scene by switching objects and components on and off at set times. on_enable starts
 * two separate timers: secclip, which leads on to alexx and bye, and lastScene, which leads on to
 * sadEnd.
 */
#include "spider/Level3.h"

#include "spider/StoryHelpers.h"

namespace spider {

Level3::Level3() {
    bind("secclip", &Level3::secclip);
    bind("alexx", &Level3::alexx);
    bind("bye", &Level3::bye);
    bind("lastScene", &Level3::lastScene);
    bind("sadEnd", &Level3::sadEnd);
}

void Level3::on_enable() {
    set_active(SC, false);
    set_active(luciecam, true);
    switch_on(audioSource, false);
    set_active(_Level3, true);
    invoke("secclip", 5.0f);
    // Does not wait for the other branch, which ends at 5 + 2 + 4 = 11 seconds. If that branch
    // grew by more than 7 seconds, bye would run after lastScene and turn nA back on.
    invoke("lastScene", 18.0f);
}

void Level3::secclip() {
    switch_on(cam, true);
    set_active(loverm, true);
    invoke("alexx", 2.0f);
}

void Level3::alexx() {
    set_active(Alex, true);
    invoke("bye", 4.0f);
}

void Level3::bye() {
    set_active(oA, false);
    set_active(nA, true);
    switch_on(ss, true);
}

void Level3::lastScene() {
    set_active(nA, false);
    set_active(Ecame, true);
    set_active(Enemies, true);
    switch_on(love, false);
    set_active(lucie, true);
    invoke("sadEnd", 3.0f);
}

void Level3::sadEnd() {
    set_active(part4, true);
    set_active(Enemies, false);
    set_active(Sadmsg, true);
}

}  // namespace spider

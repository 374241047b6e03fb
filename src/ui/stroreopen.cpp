/*
 * Switches the store panel through two bound handlers and clears the posters each time the
 * component is enabled.
 */
#include "ui/stroreopen.h"

#include "platform/core/GameObject.h"

namespace ui {

stroreopen::stroreopen() {
    bind("open_store", &stroreopen::open_store);
    bind("cross", &stroreopen::cross);
}

void stroreopen::on_enable() {
    for (const auto& poster : guns_poster_features) {
        // Empty slots in the list are skipped.
        if (poster) poster->set_active(false);
    }
}

void stroreopen::open_store() {
    if (store) store->set_active(true);
}

void stroreopen::cross() {
    if (store) store->set_active(false);
}

}  // namespace ui

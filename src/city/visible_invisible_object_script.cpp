/*
 * Keeps a group of props restorable: start-up records each tagged child's object, local position
 * and rigidbody in three lists that share one index, and trigger exit walks them to undo any
 * displacement before hiding the group.
 */
#include "city/visible_invisible_object_script.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace city {

void visible_invisible_object_script::start() {
    if (!dynamic_objects) return;
    vc::Transform& parent = dynamic_objects->transform();
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        objects = &parent.child(i).game_object();
        if (objects->tag() != "props") continue;
        rb = objects->get_component<vc::Rigidbody>();
        all_child.push_back(objects);
        all_child_tansform.push_back(objects->transform().local_position());
        // A prop without a rigidbody is stored as null, so the three lists stay aligned.
        all_childs_rigid.push_back(rb);
    }
}

void visible_invisible_object_script::on_trigger_enter(vc::Collider& other) {
    vc::Rigidbody* body = other.attached_rigidbody();
    vc::GameObject& who = body ? body->game_object() : other.game_object();
    if (who.tag() == "dynamic_obj_player" && dynamic_objects) dynamic_objects->set_active(true);
}

// A non-kinematic body marks a prop as knocked loose; other entries are skipped. Re-parenting
// comes before the position, which was recorded relative to the group.
void visible_invisible_object_script::on_trigger_exit(vc::Collider&) {
    if (!dynamic_objects) return;
    for (std::size_t i = 0; i < all_child.size(); ++i) {
        vc::Rigidbody* body = all_childs_rigid[i];
        if (!body || body->is_kinematic()) continue;
        vc::Transform& t = all_child[i]->transform();
        t.set_parent(&dynamic_objects->transform(), false);
        t.set_local_position(all_child_tansform[i]);
        t.set_rotation(vc::kIdentity);
        body->set_is_kinematic(true);
    }
    dynamic_objects->set_active(false);
}

}  // namespace city

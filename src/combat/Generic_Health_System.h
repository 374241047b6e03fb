#pragma once
// Hit points of one city character and its four ways of dying (plain, melee blow, melee
// finisher, ragdoll: gunshots, fast bodies, blasts). A death pays the hero, drops a money
// pick-up, stops the character and switches it off 5 seconds later (`Enemy_Off`), back to its
// pool; re-enabling restores the shared default health. Lives beside EnemySubscribe and
// RagdollHelper.
#include "platform/core/Component.h"

namespace vc {
class CapsuleCollider;
class NavMeshAgent;
class Rigidbody;
struct Prefab;
}  // namespace vc

namespace combat {

class EnemySubscribe;
class RagdollHelper;

class Generic_Health_System : public vc::Component {
public:
    Generic_Health_System();

    int health = 100;  // designer value; counts down without a floor
    // The starting health of the health component created last; every re-enabled character
    // starts with it. One value for the whole run.
    static inline int this_object_default_health_save = 0;
    const vc::Prefab* money_pay_off = nullptr;  // the money pick-up dropped at death

    RagdollHelper* ragdoll_script = nullptr;
    vc::NavMeshAgent* agent = nullptr;
    EnemySubscribe* enemy_subscribe = nullptr;
    vc::Rigidbody* rb = nullptr;
    vc::CapsuleCollider* collider_capsule = nullptr;

    void health_system_AI(int damage);
    void health_system_AI_Melee_Death(int damage);
    void health_system_AI_Melee_force_fantacy_Death();
    void health_system_ai_ragdoll(int damage);
    void Enemy_Off();

    void start() override;
    void on_enable() override;

    bool created() const { return created_; }

private:
    void spawn_money_and_pay();
    void hide_gun();
    void mission_report();

    bool created_ = false;
};

}  // namespace combat

// The character templates meet what the brain, ragdoll and the hero's blows expect of them.
#include <gtest/gtest.h>

#include "CombatTestWorld.h"
#include "content/characters/CharacterAnimation.h"
#include "foundation/GameLayers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

using combattest::CombatWorld;

// The controller is built from the loaded character values, then looked up by the names the game
// code uses. A lookup gives an index, so 0 or more means found; a missing name is printed with its
// own failure and the loop goes on to the rest.
TEST(CharacterPrefabs, AnimationControllerHasEveryStateAndParameterTheCodeUses) {
    CombatWorld w;
    auto controller = content::characters::character_controller(w.values);
    ASSERT_NE(controller, nullptr);
    for (const char* p :
         {"Forward",        "Turn",         "OnGround",        "Jump",         "JumpLeg",       "Melee_attack",
          "has_short_guns", "has_big_guns", "Sit_Idle_In_Car", "Melee_Combo1", "Melee_Combo2",  "Melee_Combo3",
          "Melee_Combo4",   "Have_Bullets", "Reloading",       "hit_impact",   "GetUpFromBack", "GetUpFromBelly",
          "Health",         "Pistol",       "Revolver",        "Rifle"}) {
        EXPECT_GE(controller->find_parameter(p), 0) << p;
    }
    // This one is an ASSERT because layers[0] is read right after it.
    ASSERT_GE(controller->layers.size(), 3u) << "the base layer and the two upper layers silenced while limp";
    const vc::AnimLayer& base = controller->layers[0];
    for (const char* s :
         {"Grounded", "GetUpFromBack", "GetUpFromBelly", "Sit_Idle_In_Car", "Hit_Front_Weak",
          "Hit_High_Front_Right_Medium", "Hit_Hight_Left_Weak", "Hit_Front_Medium", "Hit_Front_MidFront_Medium",
          "Hit_Hight_Right_Weak", "Hit_MidLeft_Weak", "Hit_MidLeft_Stagger", "Hit_HighUpper_Weak",
          "Hit_Mid_Kick_Right_Weak", "Back_Force_KO", "Down_Back_KO", "Low_KO_Right", "UpperKO_Flip"}) {
        EXPECT_GE(base.find_state(s), 0) << s;
    }
    for (const char* getup : {"GetUpFromBack", "GetUpFromBelly"}) {
        const vc::AnimState& st = base.states[static_cast<std::size_t>(base.find_state(getup))];
        bool has_event = false;
        // The flag only ever turns true, so one GetUp_Event anywhere among the state's events is
        // enough.
        for (const vc::AnimEvent& e : st.events) has_event = has_event || e.function == "GetUp_Event";
        EXPECT_TRUE(has_event) << getup;
    }
}

TEST(CharacterPrefabs, EachKindHasItsTagLayersAndALimpRig) {
    struct Case {
        const char* kind;
        const char* tag;
    };
    // Tags are not one per kind: thug shares the gangster tag and driver shares the civilian one.
    const Case cases[] = {{"civilian", "Enemy_Civilian"}, {"police", "Enemy_Police"}, {"army", "Enemy_Army"},
                          {"gangster", "Enemy_Gangster"}, {"thug", "Enemy_Gangster"}, {"driver", "Enemy_Civilian"}};
    CombatWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // make() instantiates the character and runs one frame but never calls place(), so this
        // checks the character before it is put into play.
        combattest::Character ch = w.make(c.kind, {0.0f, 0.0f, 0.0f}, /*mission_enemy=*/true);
        EXPECT_EQ(ch.object->tag(), c.tag);
        EXPECT_EQ(ch.object->layer(), foundation::layers::kEnemy);
        // The rig is reached by position, so it has to stay the first child of the character.
        vc::GameObject& rig = ch.object->transform().child(0).game_object();
        EXPECT_EQ(rig.name(), "Rig");
        EXPECT_EQ(ch.ragdoll->components.size(), 11u);
        // Ten joints go with the eleven ragdoll components, as in a tree where each part but the
        // root hangs from another.
        EXPECT_EQ(rig.get_components_in_children<vc::Joint>(true).size(), 10u);
        for (vc::Collider* limb : ch.ragdoll->colliders)
            EXPECT_EQ(limb->game_object().layer(), foundation::layers::kRagdoll);
        // Expected numbers come from the loaded values, so tuning health, pay or guns in the data
        // file does not break this test.
        EXPECT_EQ(ch.health->health, w.values.kind(c.kind)->health);
        EXPECT_EQ(ch.brain->how_much_it_can_pay, w.values.kind(c.kind)->how_much_it_can_pay);
        EXPECT_EQ(ch.brain->ai_shooting.size(), w.values.kind(c.kind)->guns.size());
        // Enemy_Layer is a bit mask, while the object's own layer checked above is a plain index,
        // hence the shift.
        EXPECT_EQ(ch.brain->Enemy_Layer, 1 << foundation::layers::kEnemy);
    }
}

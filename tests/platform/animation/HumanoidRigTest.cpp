/*
 * Checks how a humanoid rig creates or adopts its bone objects, poses them from an animator's
 * states and leaves them alone once either component is switched off. Most of the rig tests share
 * one controller, whose layer 0 poses the whole body and layer 1 the arms. State goes in through
 * play, set_float or set_trigger and reaches the bones when the world runs a frame, so the tests
 * change state, run frames and then read bone positions. The pose tests need no animator: one
 * applies poses straight to a rig, the other compares sampled poses with exact ones. The last test
 * counts how often rigs are posed, depending on where they stand from the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/TestSupport.h"

namespace {

using vc::HumanBone;

// Only Crouching and Punch have transitions; the tests enter the other states by name with play.
// The transition durations are 0, so a new state takes over without a blend and its pose can be
// checked after one frame.
std::shared_ptr<const vc::AnimatorController> humanoid_controller() {
    vc::AnimatorControllerBuilder b("humanoid");
    b.float_param("Forward").bool_param("Crouch").trigger_param("Punch");
    b.layer("Base")
        .state("Grounded")
        .length(1.0f)
        .pose(vc::PoseKind::Locomotion, "Forward")
        .state("Crouching")
        .pose(vc::PoseKind::Crouch)
        .state("Punch")
        .length(0.5f)
        .no_loop()
        .pose(vc::PoseKind::PunchRight)
        .state("GetUpBack")
        .length(1.0f)
        .no_loop()
        .pose(vc::PoseKind::GetUpFromBack)
        .state("LyingBack")
        .pose(vc::PoseKind::LyingOnBack)
        .state("LyingBelly")
        .pose(vc::PoseKind::LyingOnBelly)
        .transition("Grounded", "Crouching")
        .when_true("Crouch")
        .duration(0.0f)
        .any_state_transition("Punch")
        .when_trigger("Punch")
        .duration(0.0f);
    // The second layer added, so tests address it as layer 1. Empty comes first and has no pose,
    // which leaves the arms to the base layer until Aim is played.
    b.layer("Arms", 1.0f, true).state("Empty").state("Aim").pose(vc::PoseKind::Aim);
    std::string error;
    auto c = b.build(&error);
    // This does not stop the test: after a failed build the message is reported and the null
    // controller is still returned.
    EXPECT_TRUE(c) << error;
    return c;
}

// The pointers refer to objects owned by the world, so they are good only as long as it lives and
// the object is not destroyed. Each test makes its own Character and so starts from a fresh world.
struct Character {
    vctest::World world;
    vc::GameObject* root = nullptr;
    vc::Animator* animator = nullptr;
    vc::HumanoidRig* rig = nullptr;
    Character() {
        root = &world.scene().create_object("gangster");
        animator = &root->add_component<vc::Animator>(humanoid_controller());
        rig = &root->add_component<vc::HumanoidRig>();
    }
    vc::Vec3 at(HumanBone b) { return rig->bone_position(b); }
};

TEST(HumanoidRig, every_bone_is_a_named_child_object_in_a_standing_figure) {
    Character c;
    for (std::size_t i = 0; i < vc::kHumanBoneCount; ++i) {
        const HumanBone bone = static_cast<HumanBone>(i);
        SCOPED_TRACE(std::string(vc::human_bone_name(bone)));
        vc::Transform* t = c.rig->get_bone_transform(bone);
        // Stops the test here, because the next lines dereference the transform.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->game_object().name(), vc::human_bone_name(bone));
        EXPECT_TRUE(t->is_child_of(c.root->transform()));
        // The hips are the top bone and have no parent bone to compare with; the check above
        // already places them somewhere below the root.
        if (bone != HumanBone::Hips) {
            EXPECT_EQ(t->parent(), c.rig->get_bone_transform(vc::human_bone_parent(bone)));
        }
    }
    c.world.run(1);
    EXPECT_GT(c.at(HumanBone::Head).y, 1.5f);
    EXPECT_LT(c.at(HumanBone::LeftFoot).y, 0.15f);
    EXPECT_LT(c.at(HumanBone::LeftHand).x, 0.0f);  // left is -X
    EXPECT_GT(c.at(HumanBone::RightHand).x, 0.0f);
    EXPECT_GT(c.at(HumanBone::LeftToes).z, c.at(HumanBone::LeftFoot).z);

    EXPECT_EQ(c.animator->get_bone_transform(HumanBone::Spine), c.rig->get_bone_transform(HumanBone::Spine));
    EXPECT_TRUE(c.rig->has_bones());

    // Bones follow the character through the world.
    c.root->transform().set_position({10.0f, 0.0f, 5.0f});
    // No frame runs between the move and this read, so the position has to come through the
    // transform hierarchy and not from a new pose.
    EXPECT_NEAR(c.at(HumanBone::Hips).x, 10.0f, 1e-4f);
}

TEST(HumanoidRig, walk_cycle_swings_the_feet_and_stands_still_without_speed) {
    Character c;
    const float dt = 0.125f;
    // Positive while the left foot is ahead, negative while the right one is.
    auto foot_spread = [&] { return c.at(HumanBone::LeftFoot).z - c.at(HumanBone::RightFoot).z; };
    c.world.run(2, dt);  // a quarter of the cycle, at Forward 0
    EXPECT_NEAR(foot_spread(), 0.0f, 0.02f);

    c.animator->set_float("Forward", 1.0f);
    float lowest = 0.0f, highest = 0.0f;
    // Eight frames of 0.125 s make 1 s, the length of Grounded, so the loop sees a whole cycle and
    // both extremes whatever phase it starts in.
    for (int i = 0; i < 8; ++i) {
        c.world.run(1, dt);
        lowest = std::min(lowest, foot_spread());
        highest = std::max(highest, foot_spread());
    }
    EXPECT_GT(highest, 0.3f) << "the left foot leads half the cycle";
    EXPECT_LT(lowest, -0.3f) << "and the right foot the other half";

    // A faster run takes longer strides.
    c.animator->set_float("Forward", 2.0f);
    float run_high = 0.0f;
    for (int i = 0; i < 8; ++i) {
        c.world.run(1, dt);
        run_high = std::max(run_high, foot_spread());
    }
    EXPECT_GT(run_high, highest);
}

TEST(HumanoidRig, poses_put_limbs_where_blows_and_get_ups_need_them) {
    Character c;
    const float dt = 0.125f;
    c.world.run(1, dt);
    // Rest values are taken before any state is played; the punch and crouch checks below are
    // relative to them.
    const vc::Vec3 hand_rest = c.at(HumanBone::RightHand);
    const float hips_rest = c.at(HumanBone::Hips).y;

    c.animator->play("Punch");
    // Two frames of 0.125 s are 0.25 s, half of the 0.5 s Punch clip.
    c.world.run(2, dt);  // the middle of the blow
    EXPECT_GT(c.at(HumanBone::RightHand).z, hand_rest.z + 0.35f) << "the fist reaches forward";

    c.animator->play("Crouching");
    c.world.run(1, dt);
    EXPECT_LT(c.at(HumanBone::Hips).y, hips_rest - 0.25f);

    // Lying on the back the hips' forward points up; on the belly, down (the get-up test).
    c.animator->play("LyingBack");
    c.world.run(1, dt);
    // The y of a unit vector above 0.9 means the direction is within about 26 degrees of straight
    // up.
    EXPECT_GT(c.rig->get_bone_transform(HumanBone::Hips)->forward().y, 0.9f);
    EXPECT_LT(c.at(HumanBone::Head).y, 0.4f);
    c.animator->play("LyingBelly");
    c.world.run(1, dt);
    EXPECT_LT(c.rig->get_bone_transform(HumanBone::Hips)->forward().y, -0.9f);

    c.animator->play("GetUpBack");
    // Nine frames are 1.125 s, past the 1 s clip. It does not loop, so the figure must stay in the
    // standing end pose.
    c.world.run(9, dt);  // past the end of the get-up
    EXPECT_GT(c.at(HumanBone::Head).y, 1.5f);

    // The upper-body layer raises the gun arm without touching the legs.
    c.animator->play("Grounded");
    c.world.run(1, dt);
    // Forward is never set in this test, so the legs stand still and any foot movement after this
    // point would come from the arms layer.
    const vc::Vec3 foot = c.at(HumanBone::LeftFoot);
    c.animator->play("Aim", 1);
    c.world.run(1, dt);
    EXPECT_NEAR(c.at(HumanBone::RightHand).y, c.at(HumanBone::RightUpperArm).y, 0.05f);
    EXPECT_GT(c.at(HumanBone::RightHand).z, 0.4f);
    EXPECT_NEAR(vc::distance(c.at(HumanBone::LeftFoot), foot), 0.0f, 1e-4f);
    // Aim stays the current state of layer 1, so the hand coming down shows the effect of the
    // weight alone.
    c.animator->set_layer_weight(1, 0.0f);
    c.world.run(1, dt);
    EXPECT_LT(c.at(HumanBone::RightHand).y, 1.0f);
}

TEST(HumanoidRig, ragdoll_takes_the_bones_when_the_animator_or_the_rig_is_off) {
    for (bool rig_off : {false, true}) {
        SCOPED_TRACE(rig_off ? "rig off" : "animator off");
        Character c;
        c.world.run(1);
        if (rig_off) {
            c.rig->set_enabled(false);
        } else {
            c.animator->set_enabled(false);
        }
        vc::Transform* leg = c.rig->get_bone_transform(HumanBone::LeftUpperLeg);
        const vc::Quat physics_pose = vc::angle_axis(-70.0f, vc::kRight);
        // Written after the component is switched off, standing in for physics; a rig still posing
        // would overwrite it in the next frame.
        leg->set_local_rotation(physics_pose);
        // Asks for a walk, which would swing this leg if the animator still reached the bones.
        c.animator->set_float("Forward", 1.0f);
        c.world.run(5);
        EXPECT_LT(vc::angle_between(leg->local_rotation(), physics_pose), 1e-3f);
    }
}

TEST(HumanoidRig, adopts_bones_already_under_the_character) {
    vctest::World world;
    vc::GameObject& root = world.scene().create_object("hero");
    // Hips sits two levels below the root, so the rig has to search deeper than direct children.
    // The objects must exist before the rig is added, since the bones are looked up right after
    // that without a frame.
    vc::GameObject& armature = world.scene().create_object("Armature", &root);
    vc::GameObject& hips = world.scene().create_object("Hips", &armature);
    hips.transform().set_local_position({0.0f, 1.0f, 0.0f});
    vc::HumanoidRig& rig = root.add_component<vc::HumanoidRig>();
    EXPECT_EQ(rig.get_bone_transform(HumanBone::Hips), &hips.transform());
    // Spine did not exist beforehand: the rig creates the missing bones and hangs them under the
    // adopted ones.
    EXPECT_EQ(rig.get_bone_transform(HumanBone::Spine)->parent(), &hips.transform());
    // The rest offset is taken from where the adopted bone already stood, here a height of 1.
    EXPECT_FLOAT_EQ(rig.rest_offset(HumanBone::Hips).y, 1.0f);
    world.run(1);  // idle, without an animator
    EXPECT_NEAR(hips.transform().local_position().y, 1.0f, 0.02f);
}

}  // namespace

namespace {

// Someone else destroying a bone leaves the rig reading null for it, never a freed object.
TEST(HumanoidRig, a_destroyed_bone_reads_null_and_the_rest_keep_posing) {
    Character c;
    c.world.run(1);
    vc::Transform* hand = c.rig->get_bone_transform(HumanBone::LeftHand);
    c.world.scene().destroy(hand->game_object());
    c.world.run(1);
    // The hand pointer must not be used after the destroy; asking the rig again is the way to find
    // out that the bone is gone.
    EXPECT_EQ(c.rig->get_bone_transform(HumanBone::LeftHand), nullptr);
    // One missing bone is enough to make this false, even though the others can still be read.
    EXPECT_FALSE(c.rig->has_bones());
    EXPECT_NE(c.rig->get_bone_transform(HumanBone::LeftLowerArm), nullptr);
    c.animator->set_float("Forward", 1.0f);
    // No expectation follows: the point is that four walking frames get through with a bone
    // missing.
    c.world.run(4);
}

}  // namespace

namespace {

// Every pose is finite and visibly its own (a renderer draws it), from start to end of its clip.
TEST(HumanoidPose, every_kind_moves_the_figure_away_from_idle) {
    // Idle is left out because it is the baseline. The list is kept by hand, so a new kind has to
    // be added here to be covered.
    const vc::PoseKind kinds[] = {
        vc::PoseKind::Locomotion,     vc::PoseKind::Crouch,
        vc::PoseKind::Jump,           vc::PoseKind::Fly,
        vc::PoseKind::PunchLeft,      vc::PoseKind::PunchRight,
        vc::PoseKind::KickLeft,       vc::PoseKind::KickRight,
        vc::PoseKind::HitReaction,    vc::PoseKind::LyingOnBack,
        vc::PoseKind::LyingOnBelly,   vc::PoseKind::GetUpFromBack,
        vc::PoseKind::GetUpFromBelly, vc::PoseKind::Aim,
        vc::PoseKind::Reload,         vc::PoseKind::Sit,
    };
    vctest::World world;
    vc::HumanoidRig& rig = world.scene().create_object("figure").add_component<vc::HumanoidRig>();
    auto positions = [&] {
        std::vector<vc::Vec3> out;
        for (std::size_t i = 0; i < vc::kHumanBoneCount; ++i) {
            out.push_back(rig.bone_position(static_cast<HumanBone>(i)));
        }
        return out;
    };
    rig.apply_pose(vc::humanoid_pose(vc::PoseKind::Idle, 0.0f, true, 1.0f));
    const std::vector<vc::Vec3> idle = positions();
    for (vc::PoseKind kind : kinds) {
        SCOPED_TRACE(std::string(vc::pose_kind_name(kind)));
        // The largest distance over all bones and all five times. A get-up that ends close to
        // standing still passes through its lying start.
        float furthest = 0.0f;
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            rig.apply_pose(vc::humanoid_pose(kind, t, false, 1.0f));
            const std::vector<vc::Vec3> now = positions();
            for (std::size_t i = 0; i < now.size(); ++i) {
                // Has to come before the maximum: std::max(furthest, NaN) returns furthest, so a
                // NaN would go unnoticed, and an infinite distance would even pass the check
                // below.
                ASSERT_TRUE(std::isfinite(now[i].x) && std::isfinite(now[i].y) && std::isfinite(now[i].z));
                furthest = std::max(furthest, vc::distance(now[i], idle[i]));
            }
        }
        EXPECT_GT(furthest, 0.15f);
    }
}

}  // namespace

namespace {

// The rig reads poses from sampled tables; between samples they must stay close to the poses
// they were sampled from, for every kind, played looping or once, across its parameter range,
// past the end of a one-shot and on either side of a loop's wrap.
TEST(HumanoidPose, sampled_poses_follow_the_exact_ones_within_a_degree) {
    const float times[] = {0.0f, 0.013f, 0.2f, 0.49f, 0.5f, 0.77f, 0.985f, 0.9999f, 1.0f, 1.37f, 7.61f};
    const float parameters[] = {0.0f, 0.3f, 1.0f, 1.26f, -1.7f, 2.0f, 3.5f};
    // Walks the enum by number from 0 to Sit, so a kind placed after Sit is not covered until this
    // bound moves.
    for (int k = 0; k <= static_cast<int>(vc::PoseKind::Sit); ++k) {
        const vc::PoseKind kind = static_cast<vc::PoseKind>(k);
        for (const bool loop : {false, true}) {
            for (const float t : times) {
                for (const float parameter : parameters) {
                    SCOPED_TRACE(std::string(vc::pose_kind_name(kind)) + (loop ? " looping" : " once") +
                                 " t=" + std::to_string(t) + " parameter=" + std::to_string(parameter));
                    const vc::RigPose exact(vc::humanoid_pose(kind, t, loop, parameter));
                    const vc::RigPose sampled = vc::sample_humanoid_pose(kind, t, loop, parameter);
                    for (std::size_t i = 0; i < vc::kHumanBoneCount; ++i) {
                        // A quaternion and its negative are the same rotation, hence fabs.
                        // Rounding can lift the dot product of equal rotations slightly above 1,
                        // where acos gives NaN, hence min.
                        const float d = std::min(1.0f, std::fabs(glm::dot(exact.rotations[i], sampled.rotations[i])));
                        // The angle between two rotations is twice the acos of their dot product,
                        // so staying under 1 degree needs d above cos(0.5 degrees), about 0.99996.
                        EXPECT_LT(glm::degrees(2.0f * std::acos(d)), 1.0f) << vc::human_bone_name(HumanBone(i));
                    }
                    EXPECT_LT(vc::distance(exact.hips_offset, sampled.hips_offset), 0.005f);
                }
            }
        }
    }
}

}  // namespace

namespace {

// Rigs are posed less often far from the main camera or out of its view; what they play in a
// one-shot, and their first pose after the animator comes back on, are never held back.
TEST(HumanoidRig, far_and_unseen_rigs_are_posed_on_fewer_frames_but_one_shots_every_frame) {
    vctest::World world;
    vc::GameObject& eye = world.scene().create_object("Main Camera");
    eye.set_tag("MainCamera");
    eye.add_component<vc::Camera>();  // at the origin, looking along +Z
    struct Walker {
        const char* name;
        vc::Vec3 at;
        int expected_poses;  // of 16 frames
    };
    // Poses in 16 frames: 16 is every frame, 8 every second, 4 every fourth, 2 every eighth. Being
    // out of view costs more with distance: beside, at 3 units, still gets 8, while behind, at 20,
    // gets 2.
    const Walker walkers[] = {{"near", {0, 0, 6}, 16},    {"middle", {3, 0, 25}, 8}, {"far", {0, 0, 60}, 4},
                              {"farther", {0, 0, 90}, 2}, {"beside", {0, 0, -3}, 8}, {"behind", {0, 0, -20}, 2}};
    std::vector<vc::HumanoidRig*> rigs;
    std::vector<vc::Animator*> animators;
    for (const Walker& w : walkers) {
        vc::GameObject& o = world.scene().create_object(w.name);
        o.transform().set_position(w.at);
        animators.push_back(&o.add_component<vc::Animator>(humanoid_controller()));
        // The walk changes the pose all the time, which lets a frame without a new pose be told
        // from one with it.
        animators.back()->set_float("Forward", 1.0f);
        // Keeps the walkers in place; walking off could take them to a distance with another rate.
        animators.back()->apply_root_motion = false;
        rigs.push_back(&o.add_component<vc::HumanoidRig>());
    }
    // A new pose differs somewhere: the walk never repeats a whole pose within half a cycle.
    auto count_poses = [&](int frames) {
        std::vector<int> poses(rigs.size(), 0);
        for (int f = 0; f < frames; ++f) {
            std::vector<vc::RigPose> before;
            // Copies, because running the frame replaces the rig's last pose.
            for (vc::HumanoidRig* r : rigs) before.push_back(r->last_pose());
            world.run(1);
            for (std::size_t i = 0; i < rigs.size(); ++i)
                if (rigs[i]->last_pose().rotations != before[i].rotations) ++poses[i];
        }
        return poses;
    };
    // Gets the first pose of each rig out of the way before counting.
    world.run(2);
    // 16 is a multiple of each interval from 1 to 8, so the counts do not depend on which frame a
    // rig's turn falls.
    const std::vector<int> walking = count_poses(16);
    for (std::size_t i = 0; i < rigs.size(); ++i) {
        SCOPED_TRACE(walkers[i].name);
        EXPECT_EQ(walking[i], walkers[i].expected_poses);
    }

    // Relies on behind being the last walker in the table; adding one after it would change which
    // rig the rest of the test uses.
    vc::Animator& behind = *animators.back();
    vc::HumanoidRig& behind_rig = *rigs.back();
    EXPECT_FALSE(behind_rig.needs_pose_now());
    behind.set_trigger("Punch");  // a one-shot of 0.5 s
    world.run(1);
    // These 12 frames and the one before must fit into the 0.5 s punch, because the arm stops
    // changing once the clip has ended.
    for (int f = 0; f < 12; ++f) {
        const vc::Quat arm = behind_rig.last_pose().rotations[std::size_t(HumanBone::RightUpperArm)];
        world.run(1);
        EXPECT_NE(behind_rig.last_pose().rotations[std::size_t(HumanBone::RightUpperArm)], arm) << "frame " << f;
    }

    // Leaves the one-shot for a looping state, so the rig may be held back again before the
    // animator is switched off.
    behind.play("Grounded");
    world.run(3);
    EXPECT_FALSE(behind_rig.needs_pose_now());
    behind.set_enabled(false);  // as a ragdoll does
    world.run(5);
    behind.set_enabled(true);
    EXPECT_TRUE(behind_rig.needs_pose_now()) << "posed at once when its animator comes back on";
    world.run(1);
    // The request lasts for one pose; after that the rig is back to its reduced rate.
    EXPECT_FALSE(behind_rig.needs_pose_now());
}

}  // namespace

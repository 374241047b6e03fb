#pragma once
// Designer values of a character motor: the hero's values file ("motor") and the characters'
// file ("locomotion") both fill one of these.
namespace foundation {

struct MotorTuning {
    float m_MovingTurnSpeed = 360.0f;      // extra turn speed at full forward, degrees per second
    float m_StationaryTurnSpeed = 180.0f;  // the same standing still
    float m_JumpPower = 6.0f;              // upward speed given by a jump
    float m_GravityMultiplier = 2.0f;      // gravity factor while airborne (an acceleration)
    float m_RunCycleLegOffset = 0.2f;      // phase offset of the leading leg in the run cycle
    float m_MoveSpeedMultiplier = 1.0f;    // root-motion speed factor
    float m_AnimSpeedMultiplier = 1.0f;    // animation speed while moving on the ground
    float m_GroundCheckDistance = 0.3f;    // length of the ground ray; changed at run time
    float m_StepHeight = 0.3f;             // highest ledge (a kerb, a step) walked up onto, above the feet
};

}  // namespace foundation

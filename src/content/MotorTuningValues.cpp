/*
 * Overwrites a motor's tuning in place from a data node, one number per field, with the field's
 * name as the key.
 */
#include "content/MotorTuningValues.h"

#include "platform/data/DataFile.h"

namespace content {

void read_motor_tuning(const vc::DataNode& node, foundation::MotorTuning& t) {
    // The current value is passed as the default, and the last two arguments are the lowest and
    // highest values allowed.
    t.m_MovingTurnSpeed = node.number("m_MovingTurnSpeed", t.m_MovingTurnSpeed, 0.0f, 3600.0f);
    t.m_StationaryTurnSpeed = node.number("m_StationaryTurnSpeed", t.m_StationaryTurnSpeed, 0.0f, 3600.0f);
    t.m_JumpPower = node.number("m_JumpPower", t.m_JumpPower, 0.0f, 100.0f);
    t.m_GravityMultiplier = node.number("m_GravityMultiplier", t.m_GravityMultiplier, 0.0f, 20.0f);
    // The only value here that may be negative.
    t.m_RunCycleLegOffset = node.number("m_RunCycleLegOffset", t.m_RunCycleLegOffset, -1.0f, 1.0f);
    t.m_MoveSpeedMultiplier = node.number("m_MoveSpeedMultiplier", t.m_MoveSpeedMultiplier, 0.0f, 10.0f);
    t.m_AnimSpeedMultiplier = node.number("m_AnimSpeedMultiplier", t.m_AnimSpeedMultiplier, 0.0f, 10.0f);
    t.m_GroundCheckDistance = node.number("m_GroundCheckDistance", t.m_GroundCheckDistance, 0.0f, 10.0f);
    t.m_StepHeight = node.number("m_StepHeight", t.m_StepHeight, 0.0f, 2.0f);
}

}  // namespace content

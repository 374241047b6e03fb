#pragma once
// How a character with a HumanoidRig is drawn: simple solids along its bones (a capsule per
// limb segment, boxes for pelvis, torso and feet, a sphere for the head), placed from the bones'
// world transforms every frame, so walking, punches, ragdolls and get-ups show as they happen.
// The figure's skin is the first MeshRenderer on the rig's own object, else on one of its direct
// children (the designers' stand-in body); that renderer's material dresses the figure (outfit
// textures included) and its own mesh is not drawn. Other renderers (guns, props) draw as usual.
// A character whose limbs are meshes on its bones is drawn by those and gets no figure.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace vc {

class HumanoidRig;

struct FigurePart {
    MeshKind mesh = MeshKind::Capsule;
    Mat4 model{1.0f};
};

// The solids of the figure, in world space. Empty when the rig has no bones yet.
std::vector<FigurePart> humanoid_figure(HumanoidRig& rig);
// The same, added to the end of `parts` (the renderer reuses one list).
void append_humanoid_figure(HumanoidRig& rig, std::vector<FigurePart>& parts);
// World bounds of the figure's bones, grown by a margin for the solids around them.
Bounds humanoid_figure_bounds(HumanoidRig& rig);
// The renderer that dresses the figure (see above); null when there is none.
MeshRenderer* humanoid_skin(HumanoidRig& rig);
// Whether the character's body is made of meshes on its bones (its hips bone carries a mesh, on
// itself or a child that is not a bone), so that no figure is drawn for it.
bool humanoid_dressed_by_bones(HumanoidRig& rig);

}  // namespace vc

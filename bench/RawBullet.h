#pragma once
// Pieces the raw-Bullet halves of the engine pairs share, so both sides of every pair do the
// same work the same way.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace bench {

// Collects every object a probe touches once, as the engine's sphere overlap reports them.
struct RawOverlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<const btCollisionObject*>* out = nullptr;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObject* o =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (std::find(out->begin(), out->end(), o) == out->end()) out->push_back(o);
        return 0;
    }
};

}  // namespace bench

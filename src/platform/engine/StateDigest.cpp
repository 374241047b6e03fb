/*
 * Folds the game time and each scene object into one 64-bit hash and gives it as hex text. Objects
 * are taken in the order the scene lists them, so that order counts too; with no scene, only the
 * time is hashed.
 */
#include "platform/engine/StateDigest.h"

#include <cstdint>
#include <iomanip>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"

namespace vc {

namespace {

// FNV-1a over raw bytes: floats are hashed bit for bit.
struct Hash {
    std::uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void f(float v) {
        if (v == 0.0f) v = 0.0f;  // -0 and 0 are the same state
        bytes(&v, sizeof v);
    }
};

}  // namespace

std::string state_digest(Engine& engine) {
    Hash hash;
    const double t = engine.time().time();
    hash.bytes(&t, sizeof t);
    if (Scene* s = engine.scene()) {
        for (const auto& o : s->objects()) {
            hash.bytes(o->name().data(), o->name().size());
            const bool active = o->active_self();
            hash.bytes(&active, sizeof active);
            const Vec3 p = o->transform().position();
            const Quat q = o->transform().rotation();
            // Goes float by float through f(), so -0 and 0 hash alike, which hashing the vectors
            // as raw bytes would not give.
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash.f(v);
        }
    }
    std::ostringstream o;
    // Zero padding keeps the text at 16 digits when the top bits of the hash are 0.
    o << std::hex << std::setw(16) << std::setfill('0') << hash.h;
    return o.str();
}

}  // namespace vc

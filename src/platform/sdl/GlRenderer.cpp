/*
 * Draws a scene through OpenGL one camera at a time, then a 2D layer batched on top. init builds
 * the programs, meshes, samplers and sprites once and has to succeed before drawing. For a view,
 * draw_scene collects a draw list, uploads the shared frame block and the instances, and runs
 * opaque solids, bodies, sky, see-through solids and effects in that order; the largest
 * perspective view first renders the sun's shadow map. The passes lean on GL state left by the
 * pass before. 2D calls between begin_2d and end_2d just record vertices, which end_2d uploads and
 * draws.
 */
#include "platform/sdl/GlRenderer.h"

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/BodyLook.h"
#include "platform/render/BodyMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/FontAtlas.h"

namespace vc::sdl {

namespace {

// What every mesh of one view shares: the camera, the sun and the fog (std140 layout).
const char* kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 u_view_proj;
    vec4 u_cam_pos;
    vec4 u_sun_dir;
    vec4 u_sun_color;
    vec4 u_ambient;
    vec4 u_fog_color;
    vec4 u_fog;  // start, end
};
)";

// Meshes are drawn instanced: each instance brings its model matrix, its colour and its texture
// scale with the unlit flag.
const char* kMeshVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_params;
out vec3 v_eye;
out vec2 v_uv;
out vec3 v_light;
flat out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_pos, 1.0);
    v_eye = world.xyz - u_cam_pos.xyz;
    v_uv = a_uv * i_params.xy;
    v_color = i_color;
    // Lit at the corners: the solids' faces are flat or finely divided, and shading per pixel
    // is what a software rasteriser pays for most.
    // Normals turn by the inverse transpose, which is the cofactor matrix over the determinant;
    // only the determinant's sign matters once the normal is normalised.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vec3 n = normalize(cofactor * a_normal) * sign(dot(c0, cross(c1, c2)));
    float ndl = max(dot(n, -u_sun_dir.xyz), 0.0);
    vec3 sky = u_ambient.rgb * (0.75 + 0.25 * n.y);  // a little more light from above than below
    // A box's bottom face is shaded by its base occlusion, fading to none at its top.
    float ao = 1.0 - i_params.w * 0.5 * (0.5 - a_pos.y);
    v_light = i_params.z > 0.5 ? vec3(1.0) : (sky + u_sun_color.rgb * ndl) * ao;
    gl_Position = u_view_proj * world;
}
)";

// The fog factor runs from 0 at the start distance to 1 at the end: with a range of 50 to 100 a
// pixel 75 m away is half haze. The lower bound on the divisor keeps equal distances from dividing
// by zero. Alpha is left unfogged, since see-through solids are blended by it.
const char* kMeshFs = R"(
in vec3 v_eye;
in vec2 v_uv;
in vec3 v_light;
flat in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    vec4 base = texture(u_tex, v_uv) * v_color;
    float f = clamp((length(v_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(base.rgb * v_light, u_fog_color.rgb, f), base.a);
}
)";

// The sky behind everything: a grid over the screen at the far plane, shaded only where nothing
// was drawn, from the horizon's haze up to the zenith, with the sun's glow. Coloured at the
// grid's corners: the pixels between only blend, which a software rasteriser fills cheaply.
const char* kSkyVs = R"(
uniform mat4 u_inverse_view_proj;
uniform vec3 u_zenith;
uniform ivec2 u_cells;
out vec3 v_color;
vec3 sky_dir(vec2 p) {
    vec4 far = u_inverse_view_proj * vec4(p, 1.0, 1.0);
    vec4 near = u_inverse_view_proj * vec4(p, -1.0, 1.0);
    return normalize(far.xyz / far.w - near.xyz / near.w);
}
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    ivec2 c = ivec2(cell - (cell / u_cells.x) * u_cells.x, cell / u_cells.x);
    const ivec2 k[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    vec2 p = vec2(c + k[corner]) / vec2(u_cells) * 2.0 - 1.0;
    vec3 d = sky_dir(p);
    // A row wholly below the horizon is ground as far as the view draws, and the background
    // (the haze colour) beyond: nothing of the sky to shade there.
    float top = (float(c.y) + 1.0) / float(u_cells.y) * 2.0 - 1.0;
    float left = float(c.x) / float(u_cells.x) * 2.0 - 1.0, right = float(c.x + 1) / float(u_cells.x) * 2.0 - 1.0;
    if (max(sky_dir(vec2(left, top)).y, sky_dir(vec2(right, top)).y) < -0.02) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        v_color = vec3(0.0);
        return;
    }
    float up = clamp(d.y, 0.0, 1.0);
    vec3 col = mix(u_fog_color.rgb, u_zenith, pow(up, 0.6));
    float toward_sun = max(dot(d, -u_sun_dir.xyz), 0.0);
    v_color = col + u_sun_color.rgb * (0.35 * pow(toward_sun, 24.0) + 0.12 * pow(toward_sun, 4.0));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(
in vec3 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color, 1.0);
}
)";

// Characters' skinned bodies, drawn instanced: each vertex follows one or two bones read from a
// buffer of every body's bone matrices; each instance brings its colours and its first bone. A
// vertex's colour comes from its region of the body.
const char* kBodyVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_skin;  // bone 0, bone 1, weight of bone 0, region
layout(location = 4) in vec4 i_skin;
layout(location = 5) in vec4 i_top;
layout(location = 6) in vec4 i_bottom;
layout(location = 7) in vec4 i_shoes;
layout(location = 8) in vec4 i_hair;
layout(location = 9) in vec4 i_hat;
layout(location = 10) in vec4 i_accent;
layout(location = 11) in vec4 i_params;  // first bone, unused, long sleeves, clothes textured (1) or suit (2)
uniform samplerBuffer u_bones;
out vec3 v_eye;
out vec2 v_uv;
out vec3 v_light;
out vec3 v_color;
out float v_textured;
mat4 bone(int i) {
    int b = i * 4;
    return mat4(texelFetch(u_bones, b), texelFetch(u_bones, b + 1), texelFetch(u_bones, b + 2), texelFetch(u_bones, b + 3));
}
void main() {
    int region = int(a_skin.w + 0.5);
    int base = int(i_params.x + 0.5);
    mat4 m = bone(base + int(a_skin.x + 0.5)) * a_skin.z + bone(base + int(a_skin.y + 0.5)) * (1.0 - a_skin.z);
    vec4 world = m * vec4(a_pos, 1.0);
    vec3 n = normalize(mat3(m) * a_normal);
    v_eye = world.xyz - u_cam_pos.xyz;
    v_uv = a_uv * vec2(2.0, 2.0);
    int mode = int(i_params.w + 0.5);
    bool suit = mode == 2;
    bool sleeves = i_params.z > 0.5;
    vec3 c;
    float tex = 0.0;
    if (region == 0) { c = suit ? i_top.rgb : i_skin.rgb; tex = suit ? 1.0 : 0.0; }
    else if (region == 1) { c = i_top.rgb; tex = 1.0; }
    else if (region == 2) { c = i_bottom.rgb; tex = 1.0; }
    else if (region == 3) { c = i_shoes.rgb; tex = suit ? 1.0 : 0.0; }
    else if (region == 4) { c = suit ? i_top.rgb : i_hair.rgb; tex = suit ? 1.0 : 0.0; }
    else if (region == 5) c = i_hat.rgb;
    else if (region == 6) { c = i_accent.rgb; tex = suit ? 1.0 : 0.0; }
    else if (region == 7) { c = sleeves || suit ? i_top.rgb : i_skin.rgb; tex = sleeves || suit ? 1.0 : 0.0; }
    else if (region == 8) c = vec3(0.93, 0.93, 0.9);
    else if (region == 9) c = suit ? vec3(0.93, 0.93, 0.9) : vec3(0.08, 0.06, 0.05);
    else { c = suit ? i_top.rgb : vec3(0.55, 0.26, 0.24); tex = suit ? 1.0 : 0.0; }
    v_color = c;
    v_textured = mode == 0 ? 0.0 : tex;
    float ndl = max(dot(n, -u_sun_dir.xyz), 0.0);
    vec3 sky = u_ambient.rgb * (0.75 + 0.25 * n.y);
    v_light = sky + u_sun_color.rgb * ndl;
    gl_Position = u_view_proj * world;
}
)";

// v_textured blends the texture towards white, so at 0 the region shows its plain colour. The
// output alpha is 1, which also makes a body fully opaque in the shadow map, where alpha is the
// value that counts.
const char* kBodyFs = R"(
in vec3 v_eye;
in vec2 v_uv;
in vec3 v_light;
in vec3 v_color;
in float v_textured;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    vec3 base = v_color * mix(vec3(1.0), texture(u_tex, v_uv).rgb, v_textured);
    float f = clamp((length(v_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(base * v_light, u_fog_color.rgb, f), 1.0);
}
)";

// Effects and the 2D layer: pre-coloured, textured vertices.
const char* kFxVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_world = a_pos;
    gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

// Serves ground shadows, lines and particles. Their vertices are already in world space, so the
// distance to the camera is measured per pixel from v_world. Haze changes the colour and leaves
// alpha alone. The noise texture multiplies colour and alpha and has its own scale on the same
// coordinates, so it can tile differently from the main texture.
const char* kFxFs = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D u_tex;
uniform sampler2D u_noise;
uniform vec2 u_tex_scale;
uniform vec2 u_noise_scale;
uniform int u_use_noise;
uniform int u_use_fog;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv * u_tex_scale) * v_color;
    if (u_use_noise == 1) c *= texture(u_noise, v_uv * u_noise_scale);
    if (u_use_fog == 1) {
        float d = length(v_world - u_cam_pos.xyz);
        float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, u_fog_color.rgb, f);
    }
    o_color = c;
}
)";

// The 2D layer: textured, pre-coloured vertices and nothing else.
const char* kUiFs = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = texture(u_tex, v_uv) * v_color;
}
)";

// Shared by the effects and the 2D layer, which puts z at 0. The members have to match attributes
// 0 to 2 as init sets them up on fx_vao.
struct FxVertex {
    Vec3 pos;
    Vec2 uv;
    Vec4 color;
};

// Byte-for-byte image of the Frame block in the shaders. With nothing but mat4 and vec4 members
// std140 adds no padding: 64 + 6 * 16 = 160 bytes. A vec3 or a lone float added here would need
// explicit padding.
struct FrameBlock {
    Mat4 view_proj;
    Vec4 cam_pos, sun_dir, sun_color, ambient, fog_color, fog;
};

// The shadow map's size at each graphics quality, best first; 0 draws blob shadows only.
constexpr std::array<int, 4> kShadowMapSizes{768, 512, 256, 0};
// Metres around the point the camera looks at that the map covers, and how far from the camera
// that point lies.
constexpr float kShadowReach = 22.0f;
constexpr float kShadowAhead = 14.0f;
// Casters: nothing wider than this (buildings and streets cast none), nothing flat.
constexpr float kShadowCasterSize = 7.0f;
// How much of the light the sun's shadows take away.
constexpr float kSunShadowStrength = 0.45f;

// One 96-byte record in instance_vbo, read by the mesh shader as attributes 3 to 8: four for the
// matrix columns, then the colour, then the parameters.
struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 params;  // texture scale x, y; unlit; base occlusion
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

// What each body instance brings (see kBodyVs).
struct BodyInstance {
    // These stay eight Vec4 in this order: draw_bodies points attributes 4 to 11 at consecutive
    // 16-byte steps without naming the members.
    Vec4 skin, top, bottom, shoes, hair, hat, accent;
    Vec4 params;
};

// The skinned vertex as the body shader reads it.
struct GpuBodyVertex {
    Vec3 pos;
    Vec3 normal;
    Vec2 uv;
    // Bone indices and region travel as floats beside the weight; the shader adds 0.5 and
    // truncates to get the whole numbers back. The second bone's weight is not stored: it is 1
    // minus the first's.
    Vec4 skin;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
};

// The 2D sprites' circles end short of their cells' edges, so the polygons drawn around them may
// reach a little past the circle and still read nothing but transparent texels there.
constexpr float kShapeFill = 0.875f;

// First dimension of the mesh table. It is indexed by the MeshKind value itself, so a new kind
// needs this raised and an entry in init's list.
constexpr std::size_t kMeshKinds = 5;
constexpr std::size_t kLods = kMeshLodSegments.size();

// Gives the shader, or 0 with the driver's log in error, cut to what fits 1024 bytes. The failed
// shader object is deleted here, so a caller has nothing to release for it.
GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// World textures keep mipmaps against shimmer far away, read from the nearest level (bilinear);
// the 2D layer, effects and fonts are drawn near their own size and need none.
GLuint upload_rgba(int w, int h, const std::uint8_t* rgba, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

Vec4 to_vec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

// One camera's pass over the window: its view for culling plus what GL needs to set it up.
struct ViewSetup {
    RenderView view;
    Vec3 right, up, forward;
    Color background;
    Camera::Clear clear;
    int x, y, w, h;  // viewport in pixels from the bottom-left
};

// Lists the enabled cameras' views, lowest depth first, so higher depths paint over lower ones.
// The sort is stable: cameras of equal depth keep the render system's order. The result is never
// empty, because a fixed view is added when no camera is enabled, and draw_scene relies on that
// when it takes the first background.
std::vector<ViewSetup> views_of(RenderSystem& rs, int width, int height) {
    std::vector<ViewSetup> views;
    std::vector<Camera*> cams;
    for (Camera* c : rs.cameras()) {
        if (c->is_active_and_enabled()) cams.push_back(c);
    }
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) {
        const Vec2 o = c->pixel_origin();
        views.push_back({RenderView::of(*c), c->transform().right(), c->transform().up(), c->transform().forward(),
                         c->background, c->clear_flags, static_cast<int>(o.x), static_cast<int>(o.y), c->pixel_width(),
                         c->pixel_height()});
    }
    if (views.empty()) {
        // A stand-in view of the origin shows a scene under construction.
        const Vec3 pos(0.0f, 6.0f, -12.0f);
        const Quat rot = look_rotation(-pos);
        const Mat4 world = glm::translate(Mat4(1.0f), pos) * glm::mat4_cast(rot);
        // The inverse puts what the camera sees along +Z; the scale by -1 turns that into the -Z
        // direction glm::perspective expects. This flip is why front faces are set to clockwise in
        // begin_view.
        const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
        const float fov = glm::radians(60.0f);
        const Mat4 proj = glm::perspective(fov, height > 0 ? float(width) / float(height) : 1.0f, 0.3f, 500.0f);
        RenderView rv;
        rv.view_projection = proj * view;
        rv.position = pos;
        // Transposing makes the matrix's rows available as m[0] to m[3]. A point is inside the
        // frustum when x, y and z lie between -w and w in clip space, so adding or subtracting a
        // row and the fourth row gives a plane: m[3] + m[0] stands for x >= -w, the left one.
        const Mat4 m = glm::transpose(rv.view_projection);
        rv.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        rv.far_clip = 500.0f;
        // Pixels covered by one metre at one metre's distance. For a window 720 pixels high and 60
        // degrees: 720 / (2 * 0.577) is about 624.
        rv.pixels_per_metre = static_cast<float>(height) / (2.0f * std::tan(fov * 0.5f));
        views.push_back({rv, rot * kRight, rot * kUp, rot * kForward, Color{0.52f, 0.70f, 0.90f, 1.0f},
                         Camera::Clear::Background, 0, 0, width, height});
    }
    return views;
}

void quad(std::vector<FxVertex>& v, const Vec3& c, const Vec3& a, const Vec3& b, const Vec4& col) {
    // Corners c ± a ± b, texture corners to match.
    const FxVertex q[6] = {{c - a - b, {0, 0}, col}, {c + a - b, {1, 0}, col}, {c + a + b, {1, 1}, col},
                           {c - a - b, {0, 0}, col}, {c + a + b, {1, 1}, col}, {c - a + b, {0, 1}, col}};
    v.insert(v.end(), q, q + 6);
}

}  // namespace

// Holds what outlives a call: GL object names, caches, and vectors that are cleared and refilled
// by the passes. The passes hand data to one another through these members, so their order
// matters: list is filled first, and instances and fx are overwritten by later passes.
struct GlRenderer::Impl {
    GLuint mesh_prog = 0, fx_prog = 0, ui_prog = 0, body_prog = 0, sky_prog = 0;
    GLint sky_inverse = -1, sky_zenith = -1, sky_cells = -1;
    // The sun's shadow map: what the main view's near casters hide from the sun this frame.
    GLuint shadow_fbo = 0, shadow_tex = 0;
    // Side of the existing map in texels; 0 before the first one and -1 after its framebuffer
    // turned out incomplete. Either differs from a wanted size, so draw_shadow_map tries to build
    // the map again.
    int shadow_size = 0;
    bool shadow_on = false;
    Mat4 shadow_matrix{1.0f};
    std::vector<DrawItem> casters;
    std::vector<DrawBatch> caster_batches;
    std::vector<BodyItem> body_casters;
    // Map views' pictures, redrawn every second frame.
    struct MapPicture {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
        // True once the picture holds a finished drawing. A new or resized picture is drawn at
        // once, whatever the frame's parity.
        bool drawn = false;
    };
    std::map<const Camera*, MapPicture> maps;
    std::uint64_t frame_number = 0;
    // Makes or resizes a picture's target. The framebuffer and the depth buffer keep their names
    // and get new storage or attachments, while the colour texture is replaced by a blank one of
    // the new size. Clearing drawn stops the blank picture from being shown. Leaves the window's
    // framebuffer bound, so the caller binds the picture's again before drawing.
    void make_map_picture(MapPicture& m, int w, int h) {
        if (!m.fbo) glGenFramebuffers(1, &m.fbo);
        if (m.color) glDeleteTextures(1, &m.color);
        if (!m.depth) glGenRenderbuffers(1, &m.depth);
        const std::vector<std::uint8_t> blank(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        m.color = upload_rgba(w, h, blank.data(), false, false);
        glBindRenderbuffer(GL_RENDERBUFFER, m.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m.w = w;
        m.h = h;
        m.drawn = false;
    }
    void copy_map_picture(const MapPicture& m, const ViewSetup& vs) {
        // The scissor test also cuts blits, so a rectangle left by the previous view would clip
        // the copy. Source and target have the same size, so nearest filtering copies texel for
        // texel.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m.w, m.h, vs.x, vs.y, vs.x + m.w, vs.y + m.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++stats.draw_calls;
    }
    // Body meshes by layout and detail; one buffer of bone matrices and one of instances per view.
    std::map<std::tuple<std::uint64_t, int, int>, GpuMesh> body_meshes;
    GLuint bone_tbo = 0, bone_tex = 0, body_instance_vbo = 0;
    std::vector<Mat4> bone_data;
    std::vector<BodyInstance> body_instances;
    GLint ui_mvp = -1;
    std::array<std::array<GpuMesh, kLods>, kMeshKinds> meshes{};
    GLuint instance_vbo = 0, frame_ubo = 0;
    GLuint mip_sampler = 0, plain_sampler = 0;  // world textures read through their mipmaps or not
    // The same image may be uploaded twice under one name: with mipmaps for solids, bodies and
    // lines, and without for the 2D layer.
    std::map<std::string, GpuTexture> world_textures, flat_textures;
    GLuint white = 0, soft_disc = 0, shapes = 0, font_tex = 0;
    GLuint fx_vao = 0, fx_vbo = 0;
    const FontAtlas* font = nullptr;
    const FontAtlas* bold_font = nullptr;
    GLuint bold_tex = 0;
    // Counts since the last draw_scene began, including the 2D layer drawn after it; the next
    // draw_scene moves them to last and starts from zero.
    FrameStats stats;
    FrameStats last;

    GLint f_mvp = -1, f_tex = -1, f_use_fog = -1, f_noise = -1, f_tex_scale = -1, f_noise_scale = -1, f_use_noise = -1;

    DrawList list;
    std::vector<Instance> instances;
    std::vector<FxVertex> fx, fx_glow;

    // 2D batch.
    struct Batch {
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };
    std::vector<FxVertex> ui_vertices;
    std::vector<Batch> ui_batches;
    int ui_w = 1, ui_h = 1;

    // Gives the GL texture for a named image, uploading it on first use or when the image's
    // version has moved on. An empty name gives the white texel, so untextured materials go
    // through the same shaders. An upload changes the active unit's binding, so the result has to
    // be bound afterwards.
    GLuint texture_for(RenderSystem& rs, const std::string& name, bool world) {
        if (name.empty()) return white;
        const TextureImage& img = rs.textures().get(name);
        GpuTexture& t = (world ? world_textures : flat_textures)[name];
        if (t.id == 0 || t.version != img.version) {
            if (t.id) glDeleteTextures(1, &t.id);
            t.id = upload_rgba(img.width, img.height, img.rgba.data(), true, world);
            t.version = img.version;
        }
        return t.id;
    }

    // Uploads the vertices and draws them as one triangle list. Program, blend mode, uniforms and
    // texture are the caller's to set. Replacing the buffer's whole storage lets the driver keep
    // the old contents for draws still in flight, so one buffer can serve pass after pass.
    void draw_fx(const std::vector<FxVertex>& v) {
        if (v.empty()) return;
        glBindVertexArray(fx_vao);
        glBindBuffer(GL_ARRAY_BUFFER, fx_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(FxVertex)), v.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
        ++stats.draw_calls;
        stats.triangles += static_cast<long long>(v.size() / 3);
    }

    // A new batch starts when the texture differs from the previous call's, so painting order is
    // kept. Rectangle, rectangle, text, rectangle makes three batches; joining the last rectangle
    // to the first two would put it beneath the text.
    void push_ui(GLuint tex, std::initializer_list<FxVertex> verts) {
        if (ui_batches.empty() || ui_batches.back().texture != tex) ui_batches.push_back({tex, ui_vertices.size(), 0});
        ui_vertices.insert(ui_vertices.end(), verts);
        ui_batches.back().count += verts.size();
    }

    void quad_2d(GLuint tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Vec4 c) {
        push_ui(tex, {{{x0, y0, 0}, {u0, v0}, c},
                      {{x1, y0, 0}, {u1, v0}, c},
                      {{x1, y1, 0}, {u1, v1}, c},
                      {{x0, y0, 0}, {u0, v0}, c},
                      {{x1, y1, 0}, {u1, v1}, c},
                      {{x0, y1, 0}, {u0, v1}, c}});
    }

    // A flat band between radii r0 and r1 around (cx, cy) in `segments` pieces, textured by the
    // sprite of radius `sprite_r` centred at atlas u `u_centre` (the atlas holds two sprites side
    // by side, each half its width), so the sprite's soft edges show and only the band is filled.
    void band_2d(float cx, float cy, float r0, float r1, float sprite_r, float u_centre, const Vec4& col,
                 int segments) {
        // Maps a pixel to the atlas. At sprite_r to the right of the centre, u has moved 0.25 *
        // 0.875 = 0.21875, so the disc centred at 0.25 ends at 0.46875, short of the ring's cell
        // that starts at 0.5.
        auto uv = [&](float x, float y) {
            return Vec2(u_centre + 0.25f * kShapeFill * (x - cx) / sprite_r,
                        0.5f + 0.5f * kShapeFill * (y - cy) / sprite_r);
        };
        for (int i = 0; i < segments; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
            const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
            const Vec3 p00(cx + d0.x * r0, cy + d0.y * r0, 0), p01(cx + d0.x * r1, cy + d0.y * r1, 0);
            const Vec3 p10(cx + d1.x * r0, cy + d1.y * r0, 0), p11(cx + d1.x * r1, cy + d1.y * r1, 0);
            // With no inner radius both inner corners fall on the centre, and a second triangle
            // would have no area.
            if (r0 <= 0.0f) {  // a fan piece
                push_ui(shapes,
                        {{p00, uv(p00.x, p00.y), col}, {p01, uv(p01.x, p01.y), col}, {p11, uv(p11.x, p11.y), col}});
                continue;
            }
            push_ui(shapes, {{p00, uv(p00.x, p00.y), col},
                             {p01, uv(p01.x, p01.y), col},
                             {p11, uv(p11.x, p11.y), col},
                             {p00, uv(p00.x, p00.y), col},
                             {p11, uv(p11.x, p11.y), col},
                             {p10, uv(p10.x, p10.y), col}});
        }
    }

    // The passes of one view, in their order.
    void begin_view(const ViewSetup& vs, RenderSystem& rs);
    void draw_meshes(RenderSystem& rs, const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches,
                     std::size_t instance_base);
    void draw_opaque(RenderSystem& rs);
    const GpuMesh& body_mesh(std::uint64_t layout, int detail, std::uint8_t pieces);
    void draw_bodies(RenderSystem& rs, const std::vector<BodyItem>& bodies);
    void draw_shadow_map(const ViewSetup& vs, RenderSystem& rs);
    void draw_sky(const ViewSetup& vs, RenderSystem& rs);
    void draw_sun_shadows();
    // The direction the current map was drawn along, kept so that draw_sun_shadows throws its
    // ground patches the same way.
    Vec3 sun_dir{0.0f, -1.0f, 0.0f};
    void draw_transparent(RenderSystem& rs);
    void begin_effects(const ViewSetup& vs, RenderSystem& rs);
    void draw_shadows();
    void draw_lines(RenderSystem& rs, const ViewSetup& vs);
    void draw_particles(const ViewSetup& vs);
    void end_effects();
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // The context may already be gone at exit; GL objects die with it.
}

// Needs a current context that accepts GLSL 3.30 core. Stops at the first program that fails and
// returns false with the log in error. Sets once what later passes assume: texture units, the
// block binding, vertex layouts and samplers.
bool GlRenderer::init(std::string& error) {
    Impl& d = *impl_;
    const std::string head = std::string("#version 330 core\n") + kFrameBlock;
    d.mesh_prog = link((head + kMeshVs).c_str(), (head + kMeshFs).c_str(), error);
    if (!d.mesh_prog) return false;
    d.fx_prog = link((head + kFxVs).c_str(), (head + kFxFs).c_str(), error);
    if (!d.fx_prog) return false;
    d.ui_prog = link((head + kFxVs).c_str(), (head + kUiFs).c_str(), error);
    if (!d.ui_prog) return false;
    d.body_prog = link((head + kBodyVs).c_str(), (head + kBodyFs).c_str(), error);
    if (!d.body_prog) return false;
    glUseProgram(d.body_prog);
    glUniform1i(glGetUniformLocation(d.body_prog, "u_tex"), 0);
    // Unit 0 carries the colour texture and unit 1 the effects' noise, so the bones take unit 2,
    // where draw_bodies binds them.
    glUniform1i(glGetUniformLocation(d.body_prog, "u_bones"), 2);
    d.sky_prog = link((head + kSkyVs).c_str(), (head + kSkyFs).c_str(), error);
    if (!d.sky_prog) return false;
    d.sky_inverse = glGetUniformLocation(d.sky_prog, "u_inverse_view_proj");
    d.sky_zenith = glGetUniformLocation(d.sky_prog, "u_zenith");
    d.sky_cells = glGetUniformLocation(d.sky_prog, "u_cells");
    glUseProgram(d.body_prog);
    glGenBuffers(1, &d.bone_tbo);
    glGenTextures(1, &d.bone_tex);
    glGenBuffers(1, &d.body_instance_vbo);
    d.ui_mvp = glGetUniformLocation(d.ui_prog, "u_mvp");
    glUseProgram(d.ui_prog);
    glUniform1i(glGetUniformLocation(d.ui_prog, "u_tex"), 0);
    for (GLuint p : {d.mesh_prog, d.fx_prog, d.ui_prog, d.body_prog, d.sky_prog}) {
        // The programs read the frame block from binding point 0, where the buffer is attached
        // below, so one upload serves them all. A program that reports no such block is skipped.
        const GLuint block = glGetUniformBlockIndex(p, "Frame");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, 0);
    }
    glUseProgram(d.mesh_prog);
    glUniform1i(glGetUniformLocation(d.mesh_prog, "u_tex"), 0);
    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    d.f_mvp = u(d.fx_prog, "u_mvp");
    d.f_tex = u(d.fx_prog, "u_tex");
    d.f_use_fog = u(d.fx_prog, "u_use_fog");
    d.f_noise = u(d.fx_prog, "u_noise");
    d.f_tex_scale = u(d.fx_prog, "u_tex_scale");
    d.f_noise_scale = u(d.fx_prog, "u_noise_scale");
    d.f_use_noise = u(d.fx_prog, "u_use_noise");

    glGenBuffers(1, &d.frame_ubo);
    glBindBuffer(GL_UNIFORM_BUFFER, d.frame_ubo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, d.frame_ubo);
    glGenBuffers(1, &d.instance_vbo);
    glGenSamplers(1, &d.mip_sampler);
    glGenSamplers(1, &d.plain_sampler);
    // A bound sampler overrides the texture's own filter and wrap settings. That lets one world
    // texture be read with mipmaps in one batch and without in the next, with no second upload.
    for (GLuint s : {d.mip_sampler, d.plain_sampler}) {
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glSamplerParameteri(d.mip_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(d.plain_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Plane};
    for (MeshKind k : kinds) {
        for (std::size_t lod = 0; lod < kLods; ++lod) {
            const MeshData data = build_mesh(k, kMeshLodSegments[lod]);
            GpuMesh& g = d.meshes[static_cast<std::size_t>(k)][lod];
            glGenVertexArrays(1, &g.vao);
            glBindVertexArray(g.vao);
            glGenBuffers(1, &g.vbo);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &g.ibo);
            // The index buffer's binding is recorded in the vertex array bound now, which is why
            // draw_meshes binds no index buffer.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            // Per-instance attributes: the divisor of 1 moves them on once an instance. Their
            // pointers are left to draw_meshes, because the starting offset changes with the
            // batch.
            for (GLuint a = 3; a <= 8; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            g.count = static_cast<GLsizei>(data.indices.size());
        }
    }

    // The vertex array remembers fx_vbo and its layout, so draw_fx and end_2d just replace the
    // buffer's contents and draw.
    glGenVertexArrays(1, &d.fx_vao);
    glBindVertexArray(d.fx_vao);
    glGenBuffers(1, &d.fx_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, d.fx_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                          reinterpret_cast<void*>(offsetof(FxVertex, color)));
    glBindVertexArray(0);

    const std::uint8_t white_px[4] = {255, 255, 255, 255};
    // White times the vertex colour is the vertex colour, so plain shapes need no shader of their
    // own.
    d.white = upload_rgba(1, 1, white_px, true, false);
    // A soft round sprite for particles and shadows.
    const int n = 64;
    std::vector<std::uint8_t> soft(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const std::size_t i = static_cast<std::size_t>(y * n + x) * 4;
            // Alpha is 1.5 * (1 - r)^2, cut at 1: full up to about r = 0.18, 0.375 half way out,
            // and 0 at the rim, so a billboard's square outline does not show.
            const float a_soft = clamp01(1.0f - r) * clamp01(1.0f - r) * 1.5f;
            for (int k = 0; k < 3; ++k) soft[i + k] = 255;
            soft[i + 3] = static_cast<std::uint8_t>(clamp01(a_soft) * 255.0f);
        }
    }
    d.soft_disc = upload_rgba(n, n, soft.data(), false, false);
    // The 2D layer's round shapes side by side: a crisp disc and a ring over the outer seventh,
    // each short of its cell's edge (kShapeFill).
    std::vector<std::uint8_t> shapes(static_cast<std::size_t>(2 * n * n * 4));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < 2 * n; ++x) {
            const float dx = (static_cast<float>(x % n) + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / kShapeFill;
            // The edge fades over the last 1/32 of the radius, a little under a texel: r = 1 gives
            // 0, and from about r = 0.969 inwards it is 1. The ring's inner side fades in the same
            // way between 0.86 and about 0.891.
            const float a_hard = clamp01((1.0f - r) * n * 0.5f);
            const float a = x < n ? a_hard : a_hard * clamp01((r - 0.86f) * n * 0.5f);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(2 * n) + static_cast<std::size_t>(x)) * 4;
            shapes[i] = shapes[i + 1] = shapes[i + 2] = 255;
            shapes[i + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    d.shapes = upload_rgba(2 * n, n, shapes.data(), false, false);
    // GL keeps an error until it is asked for, so this one check covers the calls made above.
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL reported an error while setting up the renderer";
        return false;
    }
    return true;
}

namespace {

// The coverage becomes alpha over white, so glyphs draw through the same 2D shader as shapes and
// take the text colour from the vertices.
GLuint upload_font(const FontAtlas& font) {
    std::vector<std::uint8_t> rgba(font.coverage().size() * 4);
    for (std::size_t i = 0; i < font.coverage().size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = font.coverage()[i];
    }
    return upload_rgba(font.width(), font.height(), rgba.data(), false, false);
}

}  // namespace

// Keeps the pointers, since layout and measuring read the atlases later: both must stay alive
// until another call replaces them. A null or unloaded atlas counts as none. The images are
// uploaded here once, so an atlas that is loaded again afterwards needs another call.
void GlRenderer::set_font(const FontAtlas* regular, const FontAtlas* bold) {
    Impl& d = *impl_;
    if (d.font_tex) glDeleteTextures(1, &d.font_tex);
    if (d.bold_tex) glDeleteTextures(1, &d.bold_tex);
    d.font_tex = d.bold_tex = 0;
    d.font = regular && regular->loaded() ? regular : nullptr;
    d.bold_font = bold && bold->loaded() ? bold : nullptr;
    if (d.font) d.font_tex = upload_font(*d.font);
    if (d.bold_font) d.bold_tex = upload_font(*d.bold_font);
}

const FrameStats& GlRenderer::stats() const {
    return impl_->stats;
}

const FrameStats& GlRenderer::last_frame_stats() const {
    return impl_->last;
}

void GlRenderer::draw_scene(Scene& scene, int width, int height) {
    Impl& d = *impl_;
    d.last = d.stats;
    d.stats = {};
    RenderSystem& rs = scene.system<RenderSystem>();
    rs.screen_width = width;
    rs.screen_height = height;
    const std::vector<ViewSetup> views = views_of(rs, width, height);

    // Whatever no camera covers stays the first camera's background.
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle and the depth mask, so both are reset first, or part of
    // the window would keep old contents.
    glDisable(GL_SCISSOR_TEST);
    const Color& bg = views.front().background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The main view (the largest in perspective) makes the sun's shadow map when its turn comes;
    // views before it use the last frame's.
    std::size_t main_view = views.size();
    // views.size() stands for none found. Orthographic views are passed over, so with perspective
    // views of 1280x720 and 320x180 the first is chosen; on equal areas the earlier one stays.
    // With no view in perspective no map is made in this frame.
    for (std::size_t i = 0; i < views.size(); ++i) {
        const ViewSetup& v = views[i];
        if (v.view.orthographic) continue;
        if (main_view == views.size() || v.w * v.h > views[main_view].w * views[main_view].h) main_view = i;
    }
    // Switched off before the loop, because views ahead of the main one would otherwise go on
    // reading the map of an earlier frame.
    if (kShadowMapSizes[static_cast<std::size_t>(std::clamp(rs.quality, 0, 3))] == 0) d.shadow_on = false;

    // Every camera draws in order of depth into its viewport.
    for (std::size_t i = 0; i < views.size(); ++i) {
        const ViewSetup& vs = views[i];
        // A small top-down map is drawn into its own picture every second frame, and that picture
        // is copied to the window on every frame.
        const bool map = vs.view.orthographic && vs.clear == Camera::Clear::Background && vs.view.camera &&
                         vs.w * vs.h * 4 < width * height && vs.w > 0 && vs.h > 0;
        Impl::MapPicture* picture = nullptr;
        ViewSetup view = vs;
        if (map) {
            // The picture shown is the one drawn a frame or two ago, whose drawing is long done,
            // so that showing it never waits for the renderer.
            picture = &d.maps[vs.view.camera];
            const bool fresh = picture->w != vs.w || picture->h != vs.h;
            if (fresh) d.make_map_picture(*picture, vs.w, vs.h);
            if (picture->drawn) d.copy_map_picture(*picture, vs);
            // On odd frames the copy above is all the work. On even frames the picture is redrawn
            // after it was shown, so the new content appears on the next frame. A picture not
            // drawn yet goes on regardless of parity.
            if (picture->drawn && (d.frame_number & 1u) == 1u) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, picture->fbo);
            view.x = view.y = 0;
        }
        d.list.collect(scene, vs.view);
        d.stats.meshes_culled += d.list.culled;
        // Has to come before begin_view: both write the frame block and the instance buffer, and
        // the map leaves framebuffer 0 bound with its own viewport. The main view is in
        // perspective, so it never draws into a map picture.
        if (i == main_view) d.draw_shadow_map(vs, rs);
        d.begin_view(view, rs);
        d.draw_opaque(rs);
        d.draw_bodies(rs, d.list.bodies);
        d.draw_sky(view, rs);
        d.draw_transparent(rs);
        d.begin_effects(view, rs);
        // Needs begin_effects before it, for the effects program, blending and the view's matrix.
        if (i == main_view) d.draw_sun_shadows();
        d.draw_shadows();
        d.draw_lines(rs, view);
        d.draw_particles(view);
        d.end_effects();
        if (picture) {
            if (!picture->drawn) d.copy_map_picture(*picture, vs);  // the first picture at once
            picture->drawn = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    ++d.frame_number;
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Impl::begin_view(const ViewSetup& vs, RenderSystem& rs) {
    glViewport(vs.x, vs.y, vs.w, vs.h);
    glScissor(vs.x, vs.y, vs.w, vs.h);
    // glClear ignores the viewport, so the scissor rectangle is what keeps this view's clear off
    // its neighbours.
    glEnable(GL_SCISSOR_TEST);
    if (vs.clear != Camera::Clear::Nothing) {
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (vs.clear == Camera::Clear::Background) {
            glClearColor(vs.background.r, vs.background.g, vs.background.b, 1.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }
    glEnable(GL_DEPTH_TEST);
    // Less or equal, because the sky is drawn at depth 1, the value the buffer is cleared to.
    glDepthFunc(GL_LEQUAL);
    // The view flips Z (the world has +Z forward), so faces that wind counter-clockwise in the
    // world arrive clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const Light* sun = rs.sun();
    // Without a sun this direction is used; draw_shadow_map falls back to the same one, so shading
    // and shadows agree.
    const Vec3 sun_dir = sun ? sun->direction() : normalized(Vec3(0.35f, -1.0f, 0.45f));
    const Color sc = sun ? sun->color : Color{1.0f, 0.96f, 0.88f, 1.0f};
    const float si = sun ? sun->intensity : 1.0f;
    // A top-down map view has no haze.
    const bool fogged = rs.fog && !vs.view.orthographic;
    // The haze thickens to the end of what is drawn, so nothing pops in at the draw distance.
    const float fog_start = fogged ? std::min(rs.fog_start, list.reach() * 0.9f) : 1e9f;
    // With a reach of 200 and a fog_start of 190 the start above is pulled in to 180, so the haze
    // still has room to thicken. Without haze the range begins at 1e9, so the shader's factor is 0
    // at the distances drawn.
    const float fog_end = fogged ? list.reach() : 2e9f;
    FrameBlock block;
    block.view_proj = vs.view.view_projection;
    block.cam_pos = Vec4(vs.view.position, 1.0f);
    block.sun_dir = Vec4(sun_dir, 0.0f);
    block.sun_color = Vec4(sc.r * si, sc.g * si, sc.b * si, 1.0f);
    block.ambient = to_vec4(rs.ambient);
    block.fog_color = to_vec4(rs.fog_color);
    block.fog = Vec4(fog_start, fog_end, 0.0f, 0.0f);
    glBindBuffer(GL_UNIFORM_BUFFER, frame_ubo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frame_ubo);

    // Every mesh instance of the view in one upload: the opaque batches, then the see-through items.
    instances.clear();
    instances.reserve(list.opaque.size() + list.transparent.size());
    // The order is a contract: an opaque item's record has the item's index in list.opaque, and
    // draw_transparent adds list.opaque.size() to reach its own.
    for (const std::vector<DrawItem>* items : {&list.opaque, &list.transparent}) {
        for (const DrawItem& it : *items) {
            const Material& m = *it.material;
            instances.push_back(
                {it.model, to_vec4(m.color), Vec4(m.texture_scale, m.unlit ? 1.0f : 0.0f, m.base_occlusion)});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
}

// Draws a batch with a single instanced call. Mesh, texture, sampler and winding come from the
// batch's first item, so its items must agree in these. Item i must already sit at record
// instance_base + i of instance_vbo. Blending and depth state stay the caller's. A plane in the
// list leaves culling on, whatever it was before.
void GlRenderer::Impl::draw_meshes(RenderSystem& rs, const std::vector<DrawItem>& items,
                                   const std::vector<DrawBatch>& batches, std::size_t instance_base) {
    glUseProgram(mesh_prog);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& b : batches) {
        const DrawItem& first = items[b.first];
        const GpuMesh& g = meshes[static_cast<std::size_t>(first.mesh)][first.lod];
        glBindVertexArray(g.vao);
        // The instance attributes start at the batch's first instance.
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
        // A plain instanced draw starts at instance 0, so the batch is selected by moving the
        // pointers: with a base of 10 and a first item of 3 the attributes start 13 * 96 = 1248
        // bytes in.
        const std::size_t base = (instance_base + b.first) * sizeof(Instance);
        auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  at(offsetof(Instance, model) + c * sizeof(Vec4)));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, params)));
        glBindTexture(GL_TEXTURE_2D, texture_for(rs, first.material->main_texture, true));
        glBindSampler(0, first.mipmaps ? mip_sampler : plain_sampler);
        // A plane is seen from both sides; a mirrored scale turns faces inside out.
        const bool two_sided = first.mesh == MeshKind::Plane;
        if (two_sided) glDisable(GL_CULL_FACE);
        glFrontFace(first.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        if (two_sided) glEnable(GL_CULL_FACE);
        ++stats.draw_calls;
        stats.meshes_drawn += static_cast<int>(b.count);
        stats.triangles += static_cast<long long>(g.count / 3) * static_cast<long long>(b.count);
    }
    glBindSampler(0, 0);  // effects and the 2D layer keep their textures' own filters
    glFrontFace(GL_CW);
}

void GlRenderer::Impl::draw_opaque(RenderSystem& rs) {
    // Near batches first, so the depth test discards hidden pixels before they are shaded.
    draw_meshes(rs, list.opaque, list.opaque_batches, 0);
}

// Returns the mesh for a layout, detail and set of pieces, building it on the first request.
// Looking the key up inserts an empty entry, whose vao of 0 means not built. The reference stays
// valid when others are added, since std::map does not move its elements. Building changes the
// bound vertex array and array buffer.
const GpuMesh& GlRenderer::Impl::body_mesh(std::uint64_t layout, int detail, std::uint8_t pieces) {
    GpuMesh& g = body_meshes[{layout, detail, pieces}];
    if (g.vao) return g;
    const BodyMeshData data = build_body_mesh(list.layout(layout), detail, pieces);
    std::vector<GpuBodyVertex> verts;
    verts.reserve(data.vertices.size());
    for (const BodyVertex& v : data.vertices) {
        verts.push_back({v.position, v.normal, v.uv, Vec4(v.bone0, v.bone1, v.weight0, static_cast<float>(v.region))});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuBodyVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto field = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuBodyVertex), field(offsetof(GpuBodyVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuBodyVertex), field(offsetof(GpuBodyVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuBodyVertex), field(offsetof(GpuBodyVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(GpuBodyVertex), field(offsetof(GpuBodyVertex, skin)));
    for (GLuint a = 4; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    g.count = static_cast<GLsizei>(data.indices.size());
    return g;
}

// Uploads the bones and the instance records of the whole list at once, then draws runs of
// neighbours that share mesh and texture. It is called with a view's bodies and again with the
// shadow casters, so both buffers are refilled per call. Culling, blending and the frame block
// stay as the caller set them.
void GlRenderer::Impl::draw_bodies(RenderSystem& rs, const std::vector<BodyItem>& bodies) {
    if (bodies.empty()) return;
    bone_data.clear();
    body_instances.clear();
    for (const BodyItem& b : bodies) {
        // Index of this body's first matrix in the shared buffer. If one body of 20 bones came
        // before, this is 20, and the shader starts reading at texel 80. It travels as a float,
        // which holds whole numbers exactly up to 2^24.
        const float first = static_cast<float>(bone_data.size());
        bone_data.insert(bone_data.end(), b.bones.begin(), b.bones.end());
        BodyInstance in;
        if (b.look) {
            const BodyStyle& l = b.look->style;
            in = {to_vec4(l.skin), to_vec4(l.top), to_vec4(l.bottom), to_vec4(l.shoes),
                  to_vec4(l.hair), to_vec4(l.hat), to_vec4(l.accent), Vec4(0.0f)};
            int mask = 0;
            if (l.hair_style == HairStyle::Short) mask += kPieceShortHair;
            if (l.hair_style == HairStyle::Long) mask += kPieceLongHair;
            if (l.headwear == Headwear::Cap) mask += kPieceCap;
            if (l.headwear == Headwear::Helmet) mask += kPieceHelmet;
            in.params =
                Vec4(first, static_cast<float>(mask), l.long_sleeves ? 1.0f : 0.0f, l.textured_clothes ? 1.0f : 0.0f);
        } else {
            // A one-piece suit in the skin material, darker at the belt and collar.
            const Vec4 c = to_vec4(b.material->color);
            const Vec4 dark(c.x * 0.55f, c.y * 0.55f, c.z * 0.55f, 1.0f);
            in = {c, c, c, dark, c, c, dark, Vec4(first, 0.0f, 1.0f, 2.0f)};
        }
        body_instances.push_back(in);
    }
    glBindBuffer(GL_TEXTURE_BUFFER, bone_tbo);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(bone_data.size() * sizeof(Mat4)), bone_data.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_BUFFER, bone_tex);
    // RGBA32F makes a texel one matrix column, so bone b lies at texels 4b to 4b + 3.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, bone_tbo);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, body_instance_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(body_instances.size() * sizeof(BodyInstance)),
                 body_instances.data(), GL_STREAM_DRAW);
    glUseProgram(body_prog);
    glBindSampler(0, mip_sampler);
    glFrontFace(GL_CW);
    std::size_t i = 0;
    while (i < bodies.size()) {
        const BodyItem& first = bodies[i];
        std::size_t n = 1;
        // Just neighbours are joined, so the number of draws depends on the list's order: layouts
        // A, A, B take two draws, while A, B, A take three.
        while (i + n < bodies.size() && bodies[i + n].layout == first.layout && bodies[i + n].detail == first.detail &&
               bodies[i + n].pieces == first.pieces &&
               bodies[i + n].material->main_texture == first.material->main_texture)
            ++n;
        const GpuMesh& g = body_mesh(first.layout, first.detail, first.pieces);
        // Bound after body_mesh, which may have built a mesh and left other buffers bound.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, body_instance_vbo);
        const std::size_t base = i * sizeof(BodyInstance);
        for (GLuint c = 0; c < 8; ++c) {
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(BodyInstance),
                                  reinterpret_cast<void*>(base + c * sizeof(Vec4)));
        }
        glBindTexture(GL_TEXTURE_2D, texture_for(rs, first.material->main_texture, true));
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
        ++stats.draw_calls;
        stats.meshes_drawn += static_cast<int>(n);
        stats.triangles += static_cast<long long>(g.count / 3) * static_cast<long long>(n);
        i += n;
    }
    glBindSampler(0, 0);
}

// Renders the silhouettes of nearby casters from the sun's side into a square texture, and leaves
// shadow_matrix, sun_dir, casters and body_casters for the effects passes. It works on the list
// just collected for vs, so it must follow collect. It overwrites the frame block, the instance
// buffer and the viewport; begin_view sets them again for the view.
void GlRenderer::Impl::draw_shadow_map(const ViewSetup& vs, RenderSystem& rs) {
    // Clamping keeps an out-of-range quality inside the table: 0 and below give 768 texels, 3 and
    // above give 0 and no map.
    int size = kShadowMapSizes[static_cast<std::size_t>(std::clamp(rs.quality, 0, 3))];
    shadow_on = size > 0;
    if (!shadow_on) return;
    if (size != shadow_size) {
        if (!shadow_fbo) glGenFramebuffers(1, &shadow_fbo);
        if (shadow_tex) glDeleteTextures(1, &shadow_tex);
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
        shadow_tex = upload_rgba(size, size, clear.data(), false, false);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shadow_tex, 0);
        shadow_size = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) shadow_size = -1;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // With shadow_on false, draw_shadows shows its blobs at full strength instead.
    if (shadow_size <= 0) {
        shadow_on = false;
        return;
    }

    // Around the point ahead of the camera, seen along the sun; snapped to whole texels so that
    // shadow edges do not crawl as the camera moves.
    const Light* sun = rs.sun();
    const Vec3 dir = sun ? sun->direction() : normalized(Vec3(0.35f, -1.0f, 0.45f));
    sun_dir = dir;
    Vec3 ahead = vs.forward;
    // Dropping the height keeps the focus at the same horizontal distance however the camera
    // tilts. Looking straight up or down leaves no horizontal direction, and the focus falls right
    // below the camera.
    ahead.y = 0.0f;
    ahead = glm::length2(ahead) > 1e-6f ? normalized(ahead) : Vec3(0.0f);
    // A camera at (0, 5, 0) that looks along +Z gets its focus at (0, 3, 14).
    const Vec3 focus = vs.view.position + ahead * kShadowAhead - Vec3(0.0f, 2.0f, 0.0f);
    // lookAt needs an up vector that is not parallel to the view direction, so a sun nearly
    // overhead uses the forward axis.
    const Vec3 up = std::abs(dir.y) > 0.95f ? kForward : kUp;
    // The eye sits 80 m towards the sun from the focus. The depth range of 1 to 170 then takes in
    // casters from 79 m before the focus to 90 m behind it.
    const Mat4 light_view = glm::lookAt(focus - dir * 80.0f, focus, up);
    const Mat4 light_proj = glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 170.0f);
    Mat4 light = light_proj * light_view;
    const Vec4 origin = light * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const float half = static_cast<float>(size) * 0.5f;
    // One unit of clip space is half the map's side in texels. At 512 texels an origin at 0.1 is
    // 25.6 texels; rounded to 26 it belongs at 0.1015625, so the projection shifts by 0.0015625.
    // With the world origin held on a whole texel, a moving camera shifts the map by whole texels.
    const Vec2 snap = Vec2(std::round(origin.x * half), std::round(origin.y * half)) / half - Vec2(origin.x, origin.y);
    light = glm::translate(Mat4(1.0f), Vec3(snap, 0.0f)) * light;
    shadow_matrix = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f)) * light;

    // Casters: people, cars and props near the focus; nothing as big as a building, nothing flat.
    const float reach2 = (kShadowReach * 1.3f) * (kShadowReach * 1.3f);
    casters.clear();
    caster_batches.clear();
    for (const DrawItem& it : list.opaque) {
        // The lengths of the matrix's first three columns are the item's scale along its own axes,
        // whichever way it is turned. A scale of 9 on one axis is too big and 0.02 too flat.
        const Vec3 axes(glm::length(Vec3(it.model[0])), glm::length(Vec3(it.model[1])), glm::length(Vec3(it.model[2])));
        const float widest = std::max({axes.x, axes.y, axes.z});
        if (widest > kShadowCasterSize || std::min({axes.x, axes.y, axes.z}) < 0.03f || it.mesh == MeshKind::Plane)
            continue;
        // Distance is measured from the item's origin, out to 22 * 1.3 = 28.6 m, so casters just
        // outside the covered square can still throw a shadow into it.
        if (it.material->unlit || distance2(Vec3(it.model[3]), focus) > reach2) continue;
        // Batches are formed anew, because leaving items out shifts their positions and the list's
        // own batches no longer fit.
        if (caster_batches.empty() || !same_batch(casters.back(), it)) caster_batches.push_back({casters.size(), 0});
        ++caster_batches.back().count;
        casters.push_back(it);
    }
    body_casters.clear();
    for (const BodyItem& b : list.bodies) {
        if (distance2(b.bounds.center(), focus) > reach2) continue;
        body_casters.push_back(b);
        body_casters.back().detail = 1;  // a silhouette needs no fine mesh
    }

    // The map is the casters' silhouettes seen from the sun: opaque where they hide it.
    FrameBlock block{};
    block.view_proj = light;
    block.sun_dir = Vec4(dir, 0.0f);
    block.fog = Vec4(1e9f, 2e9f, 0.0f, 0.0f);
    glBindBuffer(GL_UNIFORM_BUFFER, frame_ubo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    // Alpha 0 means nothing stands between the ground and the sun; silhouettes are drawn over it
    // with alpha 1.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The framebuffer has no depth attachment, and overlapping silhouettes give the same alpha in
    // whatever order they come.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);  // solids draw alpha 1, which is all the map keeps
    instances.clear();
    for (const DrawItem& it : casters) {
        instances.push_back({it.model, to_vec4(it.material->color), Vec4(it.material->texture_scale, 0.0f, 0.0f)});
    }
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                     GL_STREAM_DRAW);
        draw_meshes(rs, casters, caster_batches, 0);
        glDisable(GL_CULL_FACE);  // two-sided solids switch it back on
    }
    draw_bodies(rs, body_casters);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Started now, so the map is done by the time the ground patches read it.
    glFlush();
}

void GlRenderer::Impl::draw_sun_shadows() {
    // Each caster's shadow falls on the ground it stands on: a patch of ground around where the
    // sun throws it, reading the map there. Overlapping patches on one ground are merged into
    // one, so that no ground is darkened twice.
    if (!shadow_on || (casters.empty() && body_casters.empty())) return;
    const Vec3 dir = sun_dir;
    // A sun this low stretches shadows to about 20 times the caster's height, and one below the
    // horizon throws none onto the ground.
    if (dir.y > -0.05f) return;
    struct Patch {
        float x0, x1, z0, z1, ground;
    };
    std::vector<Patch> patches;
    auto patch = [&](const Bounds& b, float ground) {
        // Starts from the box's own footprint, so the patch includes the ground under the caster
        // as well as the thrown shadow.
        Patch p{b.min.x, b.max.x, b.min.z, b.max.z, ground};
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the low or high side in x, y and z, which visits the
            // eight corners: i = 5 is high x, low y, high z.
            const Vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
            // Slides the corner along the sunlight to the ground's height. For a corner 2 m up and
            // a direction of (0.6, -0.8, 0) the factor is 2 / -0.8 = -2.5, so it lands 1.5 m
            // further along x.
            const Vec3 on = c - dir * ((c.y - ground) / dir.y);
            p.x0 = std::min(p.x0, on.x);
            p.x1 = std::max(p.x1, on.x);
            p.z0 = std::min(p.z0, on.z);
            p.z1 = std::max(p.z1, on.z);
        }
        patches.push_back(p);
    };
    for (const DrawItem& it : casters) patch(transform_bounds(it.model, unit_mesh_bounds(it.mesh)), it.ground);
    for (const BodyItem& b : body_casters) patch(b.bounds, b.ground);
    // After a merge the search starts over, since the grown patch may now touch one it missed
    // before. A merge removes a patch, so the loop ends, and no two patches at similar heights
    // overlap then.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < patches.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < patches.size(); ++j) {
                Patch& a = patches[i];
                const Patch& c = patches[j];
                if (std::abs(a.ground - c.ground) > 0.3f || a.x1 < c.x0 || c.x1 < a.x0 || a.z1 < c.z0 || c.z1 < a.z0)
                    continue;
                // The higher ground wins, so that the merged patch does not sink beneath part of
                // the floor.
                a = {std::min(a.x0, c.x0), std::max(a.x1, c.x1), std::min(a.z0, c.z0), std::max(a.z1, c.z1),
                     std::max(a.ground, c.ground)};
                patches.erase(patches.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    fx.clear();
    const Vec4 col(0.0f, 0.0f, 0.0f, kSunShadowStrength);
    for (const Patch& p : patches) {
        const float y = p.ground + 0.01f;
        auto v = [&](float x, float z) {
            // The sun's projection is orthographic, so no division by w is needed and
            // interpolating across the patch is exact. The shader multiplies the map's alpha by
            // the strength: 0.45 where a caster hides the sun, 0 elsewhere.
            const Vec4 t = shadow_matrix * Vec4(x, y, z, 1.0f);
            return FxVertex{Vec3(x, y, z), Vec2(t.x, t.y), col};
        };
        const FxVertex a = v(p.x0, p.z0), b = v(p.x1, p.z0), c = v(p.x1, p.z1), d = v(p.x0, p.z1);
        fx.insert(fx.end(), {a, b, c, a, c, d});
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the patches towards the camera in depth, in addition to the 1 cm lift, so they pass
    // the depth test against the ground they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    glBindTexture(GL_TEXTURE_2D, shadow_tex);
    draw_fx(fx);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills the pixels that solids and bodies left at the cleared depth, so it has to follow them and
// precede the see-through items, which blend over it. Orthographic views and views that do not
// clear to a background get no sky.
void GlRenderer::Impl::draw_sky(const ViewSetup& vs, RenderSystem& rs) {
    if (!rs.sky_gradient || vs.view.orthographic || vs.clear != Camera::Clear::Background) return;
    glUseProgram(sky_prog);
    const Mat4 inverse = glm::inverse(vs.view.view_projection);
    glUniformMatrix4fv(sky_inverse, 1, GL_FALSE, glm::value_ptr(inverse));
    // The zenith is a deeper version of the background: (0.5, 0.7, 0.9) becomes (0.31, 0.546,
    // 0.945), with blue held to 1.
    glUniform3f(sky_zenith, vs.background.r * 0.62f, vs.background.g * 0.78f, std::min(vs.background.b * 1.05f, 1.0f));
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    constexpr int kCellsAcross = 16, kCellsUp = 10;
    glUniform2i(sky_cells, kCellsAcross, kCellsUp);
    // Positions come from gl_VertexID; a vertex array is bound because a core profile refuses to
    // draw without one. 16 x 10 cells of 6 vertices make 960.
    glBindVertexArray(fx_vao);
    glDrawArrays(GL_TRIANGLES, 0, 6 * kCellsAcross * kCellsUp);
    ++stats.draw_calls;
    stats.triangles += 2 * kCellsAcross * kCellsUp;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::Impl::draw_transparent(RenderSystem& rs) {
    if (list.transparent.empty()) return;
    // Far to near, blended over what is behind them without writing depth; neighbours in that
    // order that share a batch go together.
    std::vector<DrawBatch> runs;
    for (std::size_t i = 0; i < list.transparent.size(); ++i) {
        if (runs.empty() || !same_batch(list.transparent[runs.back().first], list.transparent[i]))
            runs.push_back({i, 0});
        ++runs.back().count;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes on, a near surface could hide parts of one drawn after it that should show
    // through.
    glDepthMask(GL_FALSE);
    draw_meshes(rs, list.transparent, runs, list.opaque.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Sets the state shared by the passes up to end_effects: the program, the view's matrix, haze on,
// noise off and a texture scale of 1. draw_lines changes the last two and puts them back. The
// blend function is left to the passes, since glowing particles need another one.
void GlRenderer::Impl::begin_effects(const ViewSetup& vs, RenderSystem&) {
    // Camera-facing strips and billboards and flat shadows: blended, depth-tested but not written.
    glUseProgram(fx_prog);
    glUniformMatrix4fv(f_mvp, 1, GL_FALSE, glm::value_ptr(vs.view.view_projection));
    glUniform1i(f_tex, 0);
    glUniform1i(f_noise, 1);
    glUniform1i(f_use_fog, 1);
    glUniform1i(f_use_noise, 0);
    glUniform2f(f_tex_scale, 1.0f, 1.0f);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
}

void GlRenderer::Impl::draw_shadows() {
    if (list.shadows.empty()) return;
    fx.clear();
    for (const ShadowItem& s : list.shadows) {
        // Inside the shadow map the caster's own shadow shows; the blob fades in towards its edge.
        float opacity = s.opacity;
        if (shadow_on) {
            const Vec4 p = shadow_matrix * Vec4(s.centre, 1.0f);
            // e is 0 at the map's centre and 1 at its edge. The blob begins to show at 0.8: with
            // p.x = 0.95 and p.y nearer the middle, e is 0.9 and the blob has half its opacity.
            const float e = std::max(std::abs(p.x - 0.5f), std::abs(p.y - 0.5f)) * 2.0f;
            opacity *= std::clamp((e - 0.8f) / 0.2f, 0.0f, 1.0f);
            if (opacity <= 0.0f) continue;
        }
        quad(fx, s.centre, Vec3(s.radius, 0, 0), Vec3(0, 0, s.radius), Vec4(0.0f, 0.0f, 0.0f, opacity));
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);  // drawn on the ground without flickering into it
    glPolygonOffset(-1.0f, -4.0f);
    glBindTexture(GL_TEXTURE_2D, soft_disc);
    draw_fx(fx);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Builds a camera-facing strip for each line and draws it on its own, since textures and scales
// are set per draw. The width runs from start to end by distance along the line, and u does the
// same from 0 to 1, so unevenly spaced points do not distort the texture.
void GlRenderer::Impl::draw_lines(RenderSystem& rs, const ViewSetup& vs) {
    const Vec3& eye = vs.view.position;
    for (const LineRenderer* lr : list.lines) {
        const std::vector<Vec3> pts = lr->world_positions();
        const float total = std::max(lr->length(), 1e-6f);
        fx.clear();
        float along = 0.0f;
        const Vec4 col = to_vec4(lr->material.color);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3 a = pts[i], b = pts[i + 1];
            const float seg = distance(a, b);
            if (seg < 1e-6f) continue;
            // Perpendicular to the segment and to the line of sight from its middle, so the strip
            // shows its width to the camera. A segment that points straight at the eye has no such
            // direction and takes the camera's right.
            Vec3 side = cross(b - a, eye - (a + b) * 0.5f);
            side = glm::length2(side) > 1e-12f ? glm::normalize(side) : vs.right;
            const float ta = along / total, tb = (along + seg) / total;
            // On a 10 m line that narrows from 1 to 0, the segment from 2 m to 5 m has fractions
            // 0.2 and 0.5, and so half widths of 0.4 and 0.25.
            const float wa = lerp(lr->start_width, lr->end_width, ta) * 0.5f;
            const float wb = lerp(lr->start_width, lr->end_width, tb) * 0.5f;
            const FxVertex q[6] = {{a - side * wa, {ta, 0}, col}, {a + side * wa, {ta, 1}, col},
                                   {b + side * wb, {tb, 1}, col}, {a - side * wa, {ta, 0}, col},
                                   {b + side * wb, {tb, 1}, col}, {b - side * wb, {tb, 0}, col}};
            fx.insert(fx.end(), q, q + 6);
            along += seg;
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUniform2fv(f_tex_scale, 1, glm::value_ptr(lr->material.texture_scale));
        glUniform2fv(f_noise_scale, 1, glm::value_ptr(lr->noise_scale));
        const bool noise = !lr->noise_texture.empty();
        glUniform1i(f_use_noise, noise ? 1 : 0);
        if (noise) {
            // Unit 0 is made active again at once, because the code after this binds its colour
            // texture without choosing a unit.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, texture_for(rs, lr->noise_texture, true));
            glActiveTexture(GL_TEXTURE0);
        }
        glBindTexture(GL_TEXTURE_2D, texture_for(rs, lr->material.main_texture, true));
        draw_fx(fx);
        ++stats.lines;
    }
    glUniform2f(f_tex_scale, 1.0f, 1.0f);
    glUniform1i(f_use_noise, 0);
}

void GlRenderer::Impl::draw_particles(const ViewSetup& vs) {
    // Every effect's billboards in two draws: the blended ones, then the glowing ones that add light.
    fx.clear();
    fx_glow.clear();
    for (const ParticleSystem* ps : list.particles) {
        std::vector<FxVertex>& out = ps->additive ? fx_glow : fx;
        for (const Particle& p : ps->particles()) {
            const float s = ps->size_at(p) * 0.5f;
            quad(out, p.position, vs.right * s, vs.up * s, to_vec4(ps->color_at(p)));
        }
        stats.particles += static_cast<int>(ps->particles().size());
    }
    glBindTexture(GL_TEXTURE_2D, soft_disc);
    if (!fx.empty()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw_fx(fx);
    }
    if (!fx_glow.empty()) {
        // Source alpha scales the added light and the destination keeps its full value, so these
        // billboards brighten what is behind them.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        draw_fx(fx_glow);
    }
}

// Ends what begin_effects began. Depth writes have to be on again for the next view's solids;
// culling stays off until begin_view turns it on.
void GlRenderer::Impl::end_effects() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Starts a new 2D layer by dropping the recorded vertices; drawing calls append until end_2d. The
// size is held to at least 1, as the projection in end_2d divides by it.
void GlRenderer::begin_2d(int width, int height) {
    Impl& d = *impl_;
    d.ui_vertices.clear();
    d.ui_batches.clear();
    d.ui_w = std::max(width, 1);
    d.ui_h = std::max(height, 1);
}

void GlRenderer::rect(float x, float y, float w, float h, const Color& c) {
    impl_->quad_2d(impl_->white, x, y, x + w, y + h, 0, 0, 1, 1, to_vec4(c));
}

namespace {

// The sprite's own alpha draws the circle, so the polygon only has to enclose it: twelve sides
// cover a disc with 2 % to spare and keep the ring's inner edge (at 0.86 of the radius) inside
// the band from 0.82; a software rasteriser pays for every triangle it sets up.
constexpr int kCircleSegments = 12;
// A texel past the sprite's radius, where its filtered edge fades out.
constexpr float kSpriteReach = 1.0f + 1.0f / 32.0f;

}  // namespace

// Round shapes are polygons just around the circle, textured by the crisp sprites (whose soft
// edges they keep), so the screen's blending covers the shape and not the square around it.
void GlRenderer::disc(float cx, float cy, float r, const Color& c) {
    const int n = kCircleSegments;
    // A polygon's sides come closer to the centre than its corners, by cos(pi / 12) = 0.966 for
    // twelve sides. Dividing by that puts the middles of the sides at the wanted reach: r = 100
    // needs corners at 103.125 / 0.966, about 106.8.
    const float outer = kSpriteReach * r / std::cos(3.14159265f / static_cast<float>(n));
    impl_->band_2d(cx, cy, 0.0f, outer, r, 0.25f, to_vec4(c), n);
}

// Same outer edge as the disc; the centre at 0.75 picks the ring in the atlas's right half, and
// the hollow middle is left out of the geometry.
void GlRenderer::ring(float cx, float cy, float r, const Color& c) {
    const int n = kCircleSegments;
    const float outer = kSpriteReach * r / std::cos(3.14159265f / static_cast<float>(n));
    impl_->band_2d(cx, cy, r * 0.82f, outer, r, 0.75f, to_vec4(c), n);
}

void GlRenderer::image(const std::string& sprite, RenderSystem* textures, float x, float y, float w, float h, float u0,
                       float v0, float u1, float v1, const Color& c) {
    Impl& d = *impl_;
    // Without a sprite name or a texture source the quad shows the plain colour.
    const GLuint tex = (sprite.empty() || !textures) ? d.white : d.texture_for(*textures, sprite, false);
    d.quad_2d(tex, x, y, x + w, y + h, u0, v0, u1, v1, to_vec4(c));
}

// Draws a fan around points[0]: five points give three triangles. The outline therefore has to be
// convex, or at least visible as a whole from its first point. Fewer than three points, or a
// different number of uvs, draw nothing.
void GlRenderer::polygon(const std::string& sprite, RenderSystem* textures, const std::vector<Vec2>& points,
                         const std::vector<Vec2>& uvs, const Color& c) {
    Impl& d = *impl_;
    if (points.size() < 3 || uvs.size() != points.size()) return;
    const GLuint tex = (sprite.empty() || !textures) ? d.white : d.texture_for(*textures, sprite, false);
    const Vec4 col = to_vec4(c);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        d.push_ui(
            tex, {{{points[0], 0}, uvs[0], col}, {{points[i], 0}, uvs[i], col}, {{points[i + 1], 0}, uvs[i + 1], col}});
    }
}

// Bold falls back to the regular font when no bold one is set; without a font nothing is drawn.
void GlRenderer::text(std::string_view s, float x, float y, float size, const Color& c, bool bold, bool italic) {
    Impl& d = *impl_;
    const bool use_bold = bold && d.bold_font;
    const FontAtlas* font = use_bold ? d.bold_font : d.font;
    const GLuint tex = use_bold ? d.bold_tex : d.font_tex;
    if (!font || !tex) return;
    const Vec4 col = to_vec4(c);
    const float lean = italic ? 0.2f : 0.0f;  // x shift per pixel above the bottom of the glyph
    for (const GlyphQuad& q : font->layout(s, x, y, size)) {
        // The glyph's top edge moves by a fifth of its height, 4 px for 20 px, and the bottom edge
        // stays, so the pen positions are those of upright text.
        const float top = lean * (q.y1 - q.y0);
        d.push_ui(tex, {{{q.x0 + top, q.y0, 0}, {q.u0, q.v0}, col},
                        {{q.x1 + top, q.y0, 0}, {q.u1, q.v0}, col},
                        {{q.x1, q.y1, 0}, {q.u1, q.v1}, col},
                        {{q.x0 + top, q.y0, 0}, {q.u0, q.v0}, col},
                        {{q.x1, q.y1, 0}, {q.u1, q.v1}, col},
                        {{q.x0, q.y1, 0}, {q.u0, q.v1}, col}});
    }
}

// Picks the font as text does, so the width fits what is drawn. The lean of italic text is not
// counted, and without a font the width is 0.
float GlRenderer::text_width(std::string_view s, float size, bool bold) const {
    const FontAtlas* font = bold && impl_->bold_font ? impl_->bold_font : impl_->font;
    return font ? font->measure(s, size) : 0.0f;
}

// Uploads what was recorded since begin_2d in one go and draws the batches in recorded order,
// blended over the window. There is no depth test, so later shapes cover earlier ones. The records
// stay until the next begin_2d. Expects the window's framebuffer to be bound, as draw_scene leaves
// it.
void GlRenderer::end_2d() {
    Impl& d = *impl_;
    if (d.ui_vertices.empty()) return;
    glViewport(0, 0, d.ui_w, d.ui_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.ui_prog);
    // The bottom is ui_h and the top 0, which makes y grow downwards as in the recorded pixels.
    const Mat4 ortho = glm::ortho(0.0f, float(d.ui_w), float(d.ui_h), 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(d.ui_mvp, 1, GL_FALSE, glm::value_ptr(ortho));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(d.fx_vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.fx_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.ui_vertices.size() * sizeof(FxVertex)),
                 d.ui_vertices.data(), GL_STREAM_DRAW);
    for (const Impl::Batch& b : d.ui_batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++d.stats.draw_calls;
        d.stats.triangles += static_cast<long long>(b.count / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

std::vector<std::uint8_t> GlRenderer::read_pixels(int width, int height) const {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the back buffer, so the picture has to be fetched before the buffers are swapped; a
    // swap leaves the contents undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL's rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        // Swaps rows in pairs from the outside: with 5 rows 0 and 4, then 1 and 3, while the
        // middle one stays.
        std::swap_ranges(px.begin() + static_cast<std::ptrdiff_t>(y * row),
                         px.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         px.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    return px;
}

}  // namespace vc::sdl

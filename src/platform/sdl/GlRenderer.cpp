#include "platform/sdl/GlRenderer.h"

#include <epoxy/gl.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <unordered_set>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanoidFigure.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/FontAtlas.h"

namespace vc::sdl {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec2 u_tex_scale;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_world = (u_model * vec4(a_pos, 1.0)).xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_tex_scale;
    gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

const char* kMeshFs = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_tex;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_cam_pos;
uniform vec3 u_fog_color;
uniform vec2 u_fog;
uniform int u_unlit;
out vec4 o_color;
void main() {
    vec4 base = texture(u_tex, v_uv) * u_color;
    vec3 n = normalize(v_normal);
    vec3 lit = base.rgb;
    if (u_unlit == 0) {
        float ndl = max(dot(n, -u_sun_dir), 0.0);
        vec3 sky = u_ambient * (0.75 + 0.25 * n.y);  // a little more light from above than below
        lit = base.rgb * (sky + u_sun_color * ndl);
    }
    float d = length(v_world - u_cam_pos);
    float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(lit, u_fog_color, f), base.a);
}
)";

// Effects and the 2D layer: pre-coloured, textured vertices.
const char* kFxVs = R"(#version 330 core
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

const char* kFxFs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D u_tex;
uniform sampler2D u_noise;
uniform vec2 u_tex_scale;
uniform vec2 u_noise_scale;
uniform int u_use_noise;
uniform vec3 u_cam_pos;
uniform vec3 u_fog_color;
uniform vec2 u_fog;
uniform int u_use_fog;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv * u_tex_scale) * v_color;
    if (u_use_noise == 1) c *= texture(u_noise, v_uv * u_noise_scale);
    if (u_use_fog == 1) {
        float d = length(v_world - u_cam_pos);
        float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, u_fog_color, f);
    }
    o_color = c;
}
)";

struct FxVertex {
    Vec3 pos;
    Vec2 uv;
    Vec4 color;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
};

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

GLuint upload_rgba(int w, int h, const std::uint8_t* rgba, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

Vec4 to_vec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

}  // namespace

struct GlRenderer::Impl {
    GLuint mesh_prog = 0, fx_prog = 0;
    std::array<GpuMesh, 5> meshes{};
    std::map<std::string, GpuTexture> textures;
    GLuint white = 0, soft_disc = 0, hard_disc = 0, ring_tex = 0, font_tex = 0;
    GLuint fx_vao = 0, fx_vbo = 0;
    const FontAtlas* font = nullptr;
    const FontAtlas* bold_font = nullptr;
    GLuint bold_tex = 0;
    FrameStats stats;

    // Uniform locations.
    GLint m_mvp = -1, m_model = -1, m_normal = -1, m_tex_scale = -1, m_color = -1, m_tex = -1, m_sun_dir = -1,
          m_sun_color = -1, m_ambient = -1, m_cam = -1, m_fog_color = -1, m_fog = -1, m_unlit = -1;
    GLint f_mvp = -1, f_tex = -1, f_cam = -1, f_fog_color = -1, f_fog = -1, f_use_fog = -1, f_noise = -1,
          f_tex_scale = -1, f_noise_scale = -1, f_use_noise = -1;

    // 2D batch.
    struct Batch {
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };
    std::vector<FxVertex> ui_vertices;
    std::vector<Batch> ui_batches;
    int ui_w = 1, ui_h = 1;

    GLuint texture_for(RenderSystem& rs, const std::string& name) {
        if (name.empty()) return white;
        const TextureImage& img = rs.textures().get(name);
        GpuTexture& t = textures[name];
        if (t.id == 0 || t.version != img.version) {
            if (t.id) glDeleteTextures(1, &t.id);
            t.id = upload_rgba(img.width, img.height, img.rgba.data(), true, true);
            t.version = img.version;
        }
        return t.id;
    }

    void draw_fx(const std::vector<FxVertex>& v, GLenum mode) {
        if (v.empty()) return;
        glBindVertexArray(fx_vao);
        glBindBuffer(GL_ARRAY_BUFFER, fx_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(FxVertex)), v.data(), GL_STREAM_DRAW);
        glDrawArrays(mode, 0, static_cast<GLsizei>(v.size()));
        ++stats.draw_calls;
        stats.triangles += static_cast<long long>(v.size() / 3);
    }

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
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // The context may already be gone at exit; GL objects die with it.
}

bool GlRenderer::init(std::string& error) {
    Impl& d = *impl_;
    d.mesh_prog = link(kMeshVs, kMeshFs, error);
    if (!d.mesh_prog) return false;
    d.fx_prog = link(kFxVs, kFxFs, error);
    if (!d.fx_prog) return false;
    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    d.m_mvp = u(d.mesh_prog, "u_mvp");
    d.m_model = u(d.mesh_prog, "u_model");
    d.m_normal = u(d.mesh_prog, "u_normal_matrix");
    d.m_tex_scale = u(d.mesh_prog, "u_tex_scale");
    d.m_color = u(d.mesh_prog, "u_color");
    d.m_tex = u(d.mesh_prog, "u_tex");
    d.m_sun_dir = u(d.mesh_prog, "u_sun_dir");
    d.m_sun_color = u(d.mesh_prog, "u_sun_color");
    d.m_ambient = u(d.mesh_prog, "u_ambient");
    d.m_cam = u(d.mesh_prog, "u_cam_pos");
    d.m_fog_color = u(d.mesh_prog, "u_fog_color");
    d.m_fog = u(d.mesh_prog, "u_fog");
    d.m_unlit = u(d.mesh_prog, "u_unlit");
    d.f_mvp = u(d.fx_prog, "u_mvp");
    d.f_tex = u(d.fx_prog, "u_tex");
    d.f_cam = u(d.fx_prog, "u_cam_pos");
    d.f_fog_color = u(d.fx_prog, "u_fog_color");
    d.f_fog = u(d.fx_prog, "u_fog");
    d.f_use_fog = u(d.fx_prog, "u_use_fog");
    d.f_noise = u(d.fx_prog, "u_noise");
    d.f_tex_scale = u(d.fx_prog, "u_tex_scale");
    d.f_noise_scale = u(d.fx_prog, "u_noise_scale");
    d.f_use_noise = u(d.fx_prog, "u_use_noise");

    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Plane};
    for (MeshKind k : kinds) {
        const MeshData data = build_mesh(k, 20);
        GpuMesh& g = d.meshes[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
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
        g.count = static_cast<GLsizei>(data.indices.size());
    }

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
    d.white = upload_rgba(1, 1, white_px, true, false);
    // Round sprites: a soft one for particles, a crisp one and a ring for the on-screen controls.
    const int n = 64;
    std::vector<std::uint8_t> soft(n * n * 4), hard(n * n * 4), ring(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const std::size_t i = static_cast<std::size_t>(y * n + x) * 4;
            const float a_soft = clamp01(1.0f - r) * clamp01(1.0f - r) * 1.5f;
            const float a_hard = clamp01((1.0f - r) * n * 0.5f);
            const float a_ring = clamp01((1.0f - r) * n * 0.5f) * clamp01((r - 0.86f) * n * 0.5f);
            for (int k = 0; k < 3; ++k) soft[i + k] = hard[i + k] = ring[i + k] = 255;
            soft[i + 3] = static_cast<std::uint8_t>(clamp01(a_soft) * 255.0f);
            hard[i + 3] = static_cast<std::uint8_t>(a_hard * 255.0f);
            ring[i + 3] = static_cast<std::uint8_t>(a_ring * 255.0f);
        }
    }
    d.soft_disc = upload_rgba(n, n, soft.data(), false, true);
    d.hard_disc = upload_rgba(n, n, hard.data(), false, true);
    d.ring_tex = upload_rgba(n, n, ring.data(), false, true);
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL reported an error while setting up the renderer";
        return false;
    }
    return true;
}

namespace {

GLuint upload_font(const FontAtlas& font) {
    std::vector<std::uint8_t> rgba(font.coverage().size() * 4);
    for (std::size_t i = 0; i < font.coverage().size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = font.coverage()[i];
    }
    return upload_rgba(font.width(), font.height(), rgba.data(), false, false);
}

}  // namespace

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

void GlRenderer::draw_scene(Scene& scene, int width, int height) {
    Impl& d = *impl_;
    d.stats = {};
    RenderSystem& rs = scene.system<RenderSystem>();
    rs.screen_width = width;
    rs.screen_height = height;

    // Every enabled camera draws in order of depth into its viewport; without any, a stand-in view
    // of the origin shows a scene under construction.
    struct View {
        Mat4 view, proj;
        Vec3 pos, right, up;
        std::array<Vec4, 6> planes;
        float far_clip;
        Color background;
        Camera::Clear clear;
        const Camera* camera;  // null for the stand-in
        int x, y, w, h;        // viewport in pixels from the bottom-left
    };
    std::vector<View> views;
    std::vector<Camera*> cams;
    for (Camera* c : rs.cameras()) {
        if (c->is_active_and_enabled()) cams.push_back(c);
    }
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) {
        const Vec2 o = c->pixel_origin();
        views.push_back({c->view_matrix(), c->projection_matrix(), c->transform().position(), c->transform().right(),
                         c->transform().up(), c->frustum_planes(), c->far_clip_plane, c->background, c->clear_flags, c,
                         static_cast<int>(o.x), static_cast<int>(o.y), c->pixel_width(), c->pixel_height()});
    }
    if (views.empty()) {
        const Vec3 pos(0.0f, 6.0f, -12.0f);
        const Quat rot = look_rotation(-pos);
        const Mat4 world = glm::translate(Mat4(1.0f), pos) * glm::mat4_cast(rot);
        const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
        const Mat4 proj =
            glm::perspective(glm::radians(60.0f), height > 0 ? float(width) / float(height) : 1.0f, 0.3f, 500.0f);
        const Mat4 m = glm::transpose(proj * view);
        views.push_back({view,
                         proj,
                         pos,
                         rot * kRight,
                         rot * kUp,
                         {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]},
                         500.0f,
                         Color{0.52f, 0.70f, 0.90f, 1.0f},
                         Camera::Clear::Background,
                         nullptr,
                         0,
                         0,
                         width,
                         height});
    }
    auto visible = [](const View& vw, const GameObject& o) { return !vw.camera || vw.camera->sees_layer(o.layer()); };

    // Whatever no camera covers stays the first camera's background.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(views.front().background.r, views.front().background.g, views.front().background.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Characters with a rig are drawn from their bones; their stand-in body mesh is not.
    struct Figure {
        HumanoidRig* rig;
        const MeshRenderer* skin;
    };
    std::vector<Figure> figures;
    std::unordered_set<const MeshRenderer*> skins;
    for (HumanoidRig* rig : scene.find_components<HumanoidRig>(true)) {
        // A ragdoll switches its rig off; the figure still shows, so only the object's state counts.
        if (!rig->game_object().active_in_hierarchy() || !rig->has_bones()) continue;
        const MeshRenderer* skin = humanoid_skin(*rig);
        if (skin) skins.insert(skin);
        if (skin && !skin->is_active_and_enabled()) continue;  // the body is hidden on purpose
        figures.push_back({rig, skin});
    }

    for (const View& vw : views) {
        const Mat4 vp = vw.proj * vw.view;
        const Vec3& cam_pos = vw.pos;
        const Vec3& cam_right = vw.right;
        const Vec3& cam_up = vw.up;
        const std::array<Vec4, 6>& planes = vw.planes;
        const float far_clip = vw.far_clip;

        glViewport(vw.x, vw.y, vw.w, vw.h);
        glScissor(vw.x, vw.y, vw.w, vw.h);
        glEnable(GL_SCISSOR_TEST);
        if (vw.clear != Camera::Clear::Nothing) {
            glDepthMask(GL_TRUE);
            GLbitfield bits = GL_DEPTH_BUFFER_BIT;
            if (vw.clear == Camera::Clear::Background) {
                glClearColor(vw.background.r, vw.background.g, vw.background.b, 1.0f);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            glClear(bits);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // The view flips Z (the world has +Z forward), so faces that wind counter-clockwise in the
        // world arrive clockwise on screen.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);

        const Light* sun = rs.sun();
        const Vec3 sun_dir = sun ? sun->direction() : normalized(Vec3(0.35f, -1.0f, 0.45f));
        const Color sc = sun ? sun->color : Color{1.0f, 0.96f, 0.88f, 1.0f};
        const float si = sun ? sun->intensity : 1.0f;
        // A top-down map view has no haze.
        const bool fogged = rs.fog && !(vw.camera && vw.camera->orthographic);
        const float fog_start = fogged ? std::min(rs.fog_start, far_clip * 0.9f) : 1e9f;
        const float fog_end = fogged ? far_clip : 2e9f;

        glUseProgram(d.mesh_prog);
        glUniform3fv(d.m_sun_dir, 1, glm::value_ptr(sun_dir));
        glUniform3f(d.m_sun_color, sc.r * si, sc.g * si, sc.b * si);
        glUniform3f(d.m_ambient, rs.ambient.r, rs.ambient.g, rs.ambient.b);
        glUniform3fv(d.m_cam, 1, glm::value_ptr(cam_pos));
        glUniform3f(d.m_fog_color, rs.fog_color.r, rs.fog_color.g, rs.fog_color.b);
        glUniform2f(d.m_fog, fog_start, fog_end);
        glUniform1i(d.m_tex, 0);
        glActiveTexture(GL_TEXTURE0);

        // Opaque first, then see-through ones with blending and no depth writes.
        struct Draw {
            Mat4 model;
            MeshKind mesh;
            const Material* material;
            float depth;
        };
        std::vector<Draw> transparent;
        auto draw_mesh = [&](const Mat4& model, MeshKind mesh, const Material& mat) {
            const Mat4 mvp = vp * model;
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix4fv(d.m_mvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(d.m_model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(d.m_normal, 1, GL_FALSE, glm::value_ptr(nm));
            glUniform2fv(d.m_tex_scale, 1, glm::value_ptr(mat.texture_scale));
            const Color& c = mat.color;
            glUniform4f(d.m_color, c.r, c.g, c.b, c.a);
            glUniform1i(d.m_unlit, mat.unlit ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, d.texture_for(rs, mat.main_texture));
            const GpuMesh& g = d.meshes[static_cast<std::size_t>(mesh)];
            // A plane is seen from both sides; a mirrored scale turns faces inside out.
            const bool two_sided = mesh == MeshKind::Plane;
            const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
            if (two_sided) glDisable(GL_CULL_FACE);
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
            ++d.stats.draw_calls;
            d.stats.triangles += g.count / 3;
            if (two_sided) glEnable(GL_CULL_FACE);
            ++d.stats.meshes_drawn;
        };
        // Opaque solids go near to far, so the depth test discards hidden pixels before they are shaded.
        std::vector<Draw> opaque;
        auto submit = [&](const Mat4& model, MeshKind mesh, const Material& mat, const Vec3& centre) {
            (mat.color.a < 0.999f ? transparent : opaque).push_back({model, mesh, &mat, distance2(centre, cam_pos)});
        };
        for (const MeshRenderer* mr : rs.meshes()) {
            if (!mr->is_active_and_enabled() || skins.count(mr) || !visible(vw, mr->game_object())) continue;
            const Bounds b = mr->world_bounds();
            if (!Camera::planes_intersect(planes, b)) {
                ++d.stats.meshes_culled;
                continue;
            }
            submit(mr->model_matrix(), mr->mesh, mr->material, b.center());
        }
        static const Material kDefaultSkin{Color{0.7f, 0.7f, 0.72f, 1.0f}, "", Vec2(1.0f), false};
        for (const Figure& f : figures) {
            if (!visible(vw, f.rig->game_object())) continue;
            const Bounds b = humanoid_figure_bounds(*f.rig);
            if (!Camera::planes_intersect(planes, b)) {
                ++d.stats.meshes_culled;
                continue;
            }
            const Material& mat = f.skin ? f.skin->material : kDefaultSkin;
            for (const FigurePart& part : humanoid_figure(*f.rig)) submit(part.model, part.mesh, mat, b.center());
        }
        std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.depth < b.depth; });
        for (const Draw& o : opaque) draw_mesh(o.model, o.mesh, *o.material);
        glFrontFace(GL_CW);
        if (!transparent.empty()) {
            std::sort(transparent.begin(), transparent.end(),
                      [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const Draw& t : transparent) draw_mesh(t.model, t.mesh, *t.material);
            glDepthMask(GL_TRUE);
        }

        // Effects: camera-facing strips and billboards, blended, depth-tested but not written.
        glUseProgram(d.fx_prog);
        glUniformMatrix4fv(d.f_mvp, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform1i(d.f_tex, 0);
        glUniform3fv(d.f_cam, 1, glm::value_ptr(cam_pos));
        glUniform3f(d.f_fog_color, rs.fog_color.r, rs.fog_color.g, rs.fog_color.b);
        glUniform2f(d.f_fog, fog_start, fog_end);
        glUniform1i(d.f_use_fog, 1);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        std::vector<FxVertex> v;
        glUniform1i(d.f_noise, 1);
        glUniform1i(d.f_use_noise, 0);
        glUniform2f(d.f_tex_scale, 1.0f, 1.0f);
        // A soft round shadow under each character keeps it on the ground to the eye: flat, just
        // below its lowest bone (the feet standing, the whole body when limp), never below its pivot.
        for (const Figure& f : figures) {
            if (!visible(vw, f.rig->game_object())) continue;
            const float k = f.rig->height / 1.8f;
            float low = 1e30f;
            for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
                low = std::min(low, f.rig->get_bone_transform(static_cast<HumanBone>(i))->position().y);
            }
            const Vec3 hips = f.rig->get_bone_transform(HumanBone::Hips)->position();
            // The character's pivot stands on the ground; keep the shadow a hair above it.
            const float ground = f.rig->transform().position().y;
            const Vec3 c(hips.x, std::max(low - 0.03f * k, ground + 0.015f), hips.z);
            const float r = 0.45f * k;
            const Vec4 col(0.0f, 0.0f, 0.0f, 0.4f);
            const FxVertex q[6] = {{c + Vec3(-r, 0, -r), {0, 0}, col}, {c + Vec3(r, 0, -r), {1, 0}, col},
                                   {c + Vec3(r, 0, r), {1, 1}, col},   {c + Vec3(-r, 0, -r), {0, 0}, col},
                                   {c + Vec3(r, 0, r), {1, 1}, col},   {c + Vec3(-r, 0, r), {0, 1}, col}};
            v.insert(v.end(), q, q + 6);
        }
        if (!v.empty()) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_POLYGON_OFFSET_FILL);  // drawn on the ground without flickering into it
            glPolygonOffset(-1.0f, -4.0f);
            glBindTexture(GL_TEXTURE_2D, d.soft_disc);
            d.draw_fx(v, GL_TRIANGLES);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        for (const LineRenderer* lr : rs.lines()) {
            if (!lr->is_active_and_enabled() || lr->position_count() < 2 || !visible(vw, lr->game_object())) continue;
            const std::vector<Vec3> pts = lr->world_positions();
            const float total = std::max(lr->length(), 1e-6f);
            v.clear();
            float along = 0.0f;
            const Vec4 col = to_vec4(lr->material.color);
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                const Vec3 a = pts[i], b = pts[i + 1];
                const float seg = distance(a, b);
                if (seg < 1e-6f) continue;
                Vec3 side = cross(b - a, cam_pos - (a + b) * 0.5f);
                side = glm::length2(side) > 1e-12f ? glm::normalize(side) : cam_right;
                const float ta = along / total, tb = (along + seg) / total;
                const float wa = lerp(lr->start_width, lr->end_width, ta) * 0.5f;
                const float wb = lerp(lr->start_width, lr->end_width, tb) * 0.5f;
                const FxVertex q[6] = {{a - side * wa, {ta, 0}, col}, {a + side * wa, {ta, 1}, col},
                                       {b + side * wb, {tb, 1}, col}, {a - side * wa, {ta, 0}, col},
                                       {b + side * wb, {tb, 1}, col}, {b - side * wb, {tb, 0}, col}};
                v.insert(v.end(), q, q + 6);
                along += seg;
            }
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glUniform2fv(d.f_tex_scale, 1, glm::value_ptr(lr->material.texture_scale));
            glUniform2fv(d.f_noise_scale, 1, glm::value_ptr(lr->noise_scale));
            const bool noise = !lr->noise_texture.empty();
            glUniform1i(d.f_use_noise, noise ? 1 : 0);
            if (noise) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, d.texture_for(rs, lr->noise_texture));
                glActiveTexture(GL_TEXTURE0);
            }
            glBindTexture(GL_TEXTURE_2D, d.texture_for(rs, lr->material.main_texture));
            d.draw_fx(v, GL_TRIANGLES);
            ++d.stats.lines;
        }
        glUniform2f(d.f_tex_scale, 1.0f, 1.0f);
        glUniform1i(d.f_use_noise, 0);
        glBindTexture(GL_TEXTURE_2D, d.soft_disc);
        for (const ParticleSystem* ps : rs.particle_systems()) {
            if (ps->particles().empty() || !visible(vw, ps->game_object())) continue;
            v.clear();
            for (const Particle& p : ps->particles()) {
                const float s = ps->size_at(p) * 0.5f;
                const Vec4 c = to_vec4(ps->color_at(p));
                const Vec3 r = cam_right * s, u = cam_up * s;
                const FxVertex q[6] = {{p.position - r - u, {0, 0}, c}, {p.position + r - u, {1, 0}, c},
                                       {p.position + r + u, {1, 1}, c}, {p.position - r - u, {0, 0}, c},
                                       {p.position + r + u, {1, 1}, c}, {p.position - r + u, {0, 1}, c}};
                v.insert(v.end(), q, q + 6);
            }
            d.stats.particles += static_cast<int>(ps->particles().size());
            glBlendFunc(GL_SRC_ALPHA, ps->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            d.draw_fx(v, GL_TRIANGLES);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
    glDisable(GL_SCISSOR_TEST);
}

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

void GlRenderer::disc(float cx, float cy, float r, const Color& c) {
    impl_->quad_2d(impl_->hard_disc, cx - r, cy - r, cx + r, cy + r, 0, 0, 1, 1, to_vec4(c));
}

void GlRenderer::ring(float cx, float cy, float r, const Color& c) {
    impl_->quad_2d(impl_->ring_tex, cx - r, cy - r, cx + r, cy + r, 0, 0, 1, 1, to_vec4(c));
}

void GlRenderer::image(const std::string& sprite, RenderSystem* textures, float x, float y, float w, float h, float u0,
                       float v0, float u1, float v1, const Color& c) {
    Impl& d = *impl_;
    const GLuint tex = (sprite.empty() || !textures) ? d.white : d.texture_for(*textures, sprite);
    d.quad_2d(tex, x, y, x + w, y + h, u0, v0, u1, v1, to_vec4(c));
}

void GlRenderer::polygon(const std::string& sprite, RenderSystem* textures, const std::vector<Vec2>& points,
                         const std::vector<Vec2>& uvs, const Color& c) {
    Impl& d = *impl_;
    if (points.size() < 3 || uvs.size() != points.size()) return;
    const GLuint tex = (sprite.empty() || !textures) ? d.white : d.texture_for(*textures, sprite);
    const Vec4 col = to_vec4(c);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        d.push_ui(
            tex, {{{points[0], 0}, uvs[0], col}, {{points[i], 0}, uvs[i], col}, {{points[i + 1], 0}, uvs[i + 1], col}});
    }
}

void GlRenderer::text(std::string_view s, float x, float y, float size, const Color& c, bool bold, bool italic) {
    Impl& d = *impl_;
    const bool use_bold = bold && d.bold_font;
    const FontAtlas* font = use_bold ? d.bold_font : d.font;
    const GLuint tex = use_bold ? d.bold_tex : d.font_tex;
    if (!font || !tex) return;
    const Vec4 col = to_vec4(c);
    const float lean = italic ? 0.2f : 0.0f;  // x shift per pixel above the bottom of the glyph
    for (const GlyphQuad& q : font->layout(s, x, y, size)) {
        const float top = lean * (q.y1 - q.y0);
        d.push_ui(tex, {{{q.x0 + top, q.y0, 0}, {q.u0, q.v0}, col},
                        {{q.x1 + top, q.y0, 0}, {q.u1, q.v0}, col},
                        {{q.x1, q.y1, 0}, {q.u1, q.v1}, col},
                        {{q.x0 + top, q.y0, 0}, {q.u0, q.v0}, col},
                        {{q.x1, q.y1, 0}, {q.u1, q.v1}, col},
                        {{q.x0, q.y1, 0}, {q.u0, q.v1}, col}});
    }
}

float GlRenderer::text_width(std::string_view s, float size, bool bold) const {
    const FontAtlas* font = bold && impl_->bold_font ? impl_->bold_font : impl_->font;
    return font ? font->measure(s, size) : 0.0f;
}

void GlRenderer::end_2d() {
    Impl& d = *impl_;
    if (d.ui_vertices.empty()) return;
    glViewport(0, 0, d.ui_w, d.ui_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.fx_prog);
    const Mat4 ortho = glm::ortho(0.0f, float(d.ui_w), float(d.ui_h), 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(d.f_mvp, 1, GL_FALSE, glm::value_ptr(ortho));
    glUniform1i(d.f_use_fog, 0);
    glUniform1i(d.f_use_noise, 0);
    glUniform2f(d.f_tex_scale, 1.0f, 1.0f);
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
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL's rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(px.begin() + static_cast<std::ptrdiff_t>(y * row),
                         px.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         px.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    return px;
}

}  // namespace vc::sdl

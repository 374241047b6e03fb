/*
 * Turns UI draw items and touch controls into polygons, discs, rings and texts on the GlRenderer.
 * paint_ui takes the items in list order, so later ones cover earlier ones: an image goes through
 * fill_polygon and is scaled to its rectangle, a text is cut into lines that align_block places.
 * Item rectangles count up from the bottom of the window while the renderer counts down from the
 * top, so y is flipped on the way out. Touch controls arrive with pixel centres that are used
 * unflipped.
 */
#include "platform/sdl/UiPainter.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/TouchControls.h"
#include "platform/sdl/GlRenderer.h"

namespace vc::sdl {

namespace {

// A point on the unit square's edge in the direction `degrees` clockwise from straight up.
Vec2 edge_point(float degrees) {
    const float a = glm::radians(degrees);
    const Vec2 dir(std::sin(a), std::cos(a));
    // Stretches the direction until its larger component is 0.5, which puts the point on the edge.
    // At 90 degrees it gives (1, 0.5); at 45 degrees both components are 0.707, the scale is 0.707
    // and the point is the corner (1, 1).
    const float scale = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vec2(0.5f) + dir * scale;
}

}  // namespace

std::vector<Vec2> fill_polygon(ImageType type, FillMethod method, int origin, float amount) {
    // NaN and infinity count as an empty fill, so they cannot reach the vertex positions.
    const float t = std::isfinite(amount) ? clamp01(amount) : 0.0f;
    // A Simple image ignores the amount, so it is whole even at 0; this test therefore comes
    // before the empty one.
    if (type == ImageType::Simple || t >= 1.0f) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (t <= 0.0f) return {};
    switch (method) {
        case FillMethod::Horizontal: {
            // Origin 1 fills from the right: an amount of 0.25 covers x from 0.75 to 1. Any other
            // origin fills from the left, here 0 to 0.25.
            const float x0 = origin == 1 ? 1.0f - t : 0.0f, x1 = origin == 1 ? 1.0f : t;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            // As above but upwards: origin 1 hangs the fill from the top, any other value grows it
            // from the bottom.
            const float y0 = origin == 1 ? 1.0f - t : 0.0f, y1 = origin == 1 ? 1.0f : t;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        case FillMethod::Radial360: {
            // A fan from the centre sweeping clockwise from the top, with the corners it passes.
            const float end = t * 360.0f;
            // The centre comes first because the polygon is fanned from its first point. At an
            // amount of 0.5 the end is 180 degrees and the points are the centre, (0.5, 1), the
            // corners (1, 1) and (1, 0), then (0.5, 0).
            std::vector<Vec2> p{{0.5f, 0.5f}, edge_point(0.0f)};
            for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
                // Strictly less, so an end that falls right on a corner does not add that point
                // twice.
                if (corner < end) p.push_back(edge_point(corner));
            }
            p.push_back(edge_point(end));
            return p;
        }
    }
    return {};
}

Vec2 align_block(const UiRect& rect, TextAlign alignment, const Vec2& size) {
    // Relies on the enum running row by row with three values to a row: 5 gives column 2 and row
    // 1, the right middle.
    const int a = static_cast<int>(alignment);
    const int col = a % 3;  // left, centre, right
    const int row = a / 3;  // upper, middle, lower
    // The free space is shared out by column: 100 wide with a block of 40 leaves 60, so centring
    // starts 30 in. A block wider than the rectangle makes this negative and sticks out evenly
    // when centred.
    const float x = rect.min.x + (rect.size.x - size.x) * (col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f);
    const float y = rect.min.y + (rect.size.y - size.y) * (row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f);
    return Vec2(x, y);
}

void paint_ui(GlRenderer& r, const std::vector<UiDrawItem>& items, RenderSystem* textures, int /*width*/, int height) {
    const float H = static_cast<float>(height);
    for (const UiDrawItem& item : items) {
        // Only images are skipped for being transparent; texts take their colour from their runs.
        if (item.color.a <= 0.0f && item.kind == UiDrawItem::Kind::Image) continue;
        if (item.kind == UiDrawItem::Kind::Image) {
            UiRect rect = item.rect;
            if (item.preserve_aspect && !item.sprite.empty() && textures) {
                const TextureImage& img = textures->textures().get(item.sprite);
                const float aspect =
                    img.height > 0 ? static_cast<float>(img.width) / static_cast<float>(img.height) : 1.0f;
                Vec2 fit = rect.size;
                // Shrinks the side that is too long for the picture. A square sprite in a 200 by
                // 100 rectangle has 2 > 1, becomes 100 by 100 and is moved in by 50 on the left.
                // The small floor avoids a division by a zero height.
                if (fit.x / std::max(fit.y, 1e-6f) > aspect)
                    fit.x = fit.y * aspect;
                else
                    fit.y = fit.x / aspect;
                rect.min += (rect.size - fit) * 0.5f;
                rect.size = fit;
            }
            const std::vector<Vec2> unit =
                fill_polygon(item.image_type, item.fill_method, item.fill_origin, item.fill_amount);
            if (unit.empty()) continue;
            std::vector<Vec2> px, uv;
            for (const Vec2& u : unit) {
                // Window pixels run from the top; texture rows too.
                px.push_back(Vec2(rect.min.x + u.x * rect.size.x, H - (rect.min.y + u.y * rect.size.y)));
                uv.push_back(Vec2(u.x, 1.0f - u.y));
            }
            r.polygon(item.sprite, textures, px, uv, item.color);
            continue;
        }
        // Text: runs flow left to right; '\n' inside a run starts a new line.
        struct Piece {
            const TextRun* run;
            std::string text;
            float width;
        };
        struct Line {
            std::vector<Piece> pieces;
            float width = 0.0f;
            float height = 0.0f;
        };
        // Starts with one line so that lines.back() is valid for the first run.
        std::vector<Line> lines(1);
        for (const TextRun& run : item.runs) {
            std::size_t start = 0;
            // The "or equal" lets an empty piece through: "a\n" gives "a" and an empty second line
            // that still gets the run's height.
            while (start <= run.text.size()) {
                const std::size_t nl = run.text.find('\n', start);
                const std::string part =
                    run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
                const float w = r.text_width(part, run.size, run.bold);
                lines.back().pieces.push_back({&run, part, w});
                lines.back().width += w;
                lines.back().height = std::max(lines.back().height, run.size * 1.2f);
                if (nl == std::string::npos) break;
                lines.emplace_back();
                start = nl + 1;
            }
        }
        float block_h = 0.0f, block_w = 0.0f;
        for (const Line& l : lines) {
            block_h += l.height;
            block_w = std::max(block_w, l.width);
        }
        const Vec2 corner = align_block(item.rect, item.alignment, Vec2(block_w, block_h));
        // The block's top edge, flipped: in a window 720 high, a corner at 100 and a block of 40
        // give 580.
        float top = H - (corner.y + block_h);  // window pixels from the top
        for (const Line& l : lines) {
            // Only x is taken from this rectangle, so its y does not matter; lines are centred or
            // right-aligned one by one.
            const UiRect line_rect{Vec2(item.rect.min.x, 0.0f), Vec2(item.rect.size.x, l.height)};
            float x = align_block(line_rect, item.alignment, Vec2(l.width, l.height)).x;
            for (const Piece& p : l.pieces) {
                // Runs of different sizes share a baseline at the bottom of the line.
                const float y = top + l.height - p.run->size * 1.2f;
                Color c = p.run->color;
                // Lines are 1.2 sizes high, so a tenth of the size puts half of the extra space
                // above the text.
                r.text(p.text, x, y + p.run->size * 0.1f, p.run->size, c, p.run->bold, p.run->italic);
                x += p.width;
            }
            top += l.height;
        }
    }
}

void paint_touch_controls(GlRenderer& r, TouchControls& touch, int w, int h) {
    if (!touch.enabled) return;
    auto alpha = [](const TouchControl& c) { return c.held ? 0.55f : 0.3f; };
    for (const TouchControl& c : touch.controls()) {
        if (!c.visible) continue;
        const Vec2 p = touch.centre_px(c, w, h);
        const float rad = touch.radius_px(c, w, h);
        const float a = alpha(c);
        r.disc(p.x, p.y, rad, Color{0.1f, 0.1f, 0.12f, a * 0.8f});
        r.ring(p.x, p.y, rad, Color{1.0f, 1.0f, 1.0f, a + 0.2f});
        if (c.highlighted) {
            for (float grow : {1.06f, 1.12f, 1.18f}) r.ring(p.x, p.y, rad * grow, Color{1.0f, 0.55f, 0.1f, 1.0f});
        }
        if (c.kind == TouchControlKind::Joystick) {
            // The knob's y counts upwards and pixels count downwards. At full deflection the
            // centre moves 0.6 of the radius, and with the knob's own 0.4 it just touches the rim.
            const Vec2 k = p + Vec2(c.knob.x, -c.knob.y) * rad * 0.6f;
            r.disc(k.x, k.y, rad * 0.4f, Color{1.0f, 1.0f, 1.0f, a + 0.15f});
        }
    }
    for (const TouchControl& c : touch.controls()) {
        if (!c.visible || c.kind != TouchControlKind::Button) continue;
        const Vec2 p = touch.centre_px(c, w, h);
        const float rad = touch.radius_px(c, w, h);
        float size = std::max(10.0f, rad * 0.42f);
        float tw = r.text_width(c.name, size);
        if (tw > rad * 1.7f) {  // long names shrink to fit the button
            // Width goes with size: with a radius of 50 the limit is 85, so a name 100 wide drops
            // from size 21 to 17.85. This can go below the minimum of 10 above.
            size *= rad * 1.7f / tw;
            tw = rad * 1.7f;
        }
        r.text(c.name, p.x - tw * 0.5f, p.y - size * 0.55f, size, Color{1.0f, 1.0f, 1.0f, 0.9f});
    }
}

}  // namespace vc::sdl

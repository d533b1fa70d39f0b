/*
 * Wraps a cairo surface with its drawing context, blurs its pixels, and paints the underwater
 * scenery, shapes and lettering. Soft effects share one route: a shape goes onto a separate
 * transparent Canvas, which is blurred and then laid over the target as a tinted mask or as
 * screened light. The painters build on the context's current path, so they expect it to be empty
 * when they start, and several leave their own colour or pattern set. Scenery comes from a seeded
 * generator, so the order of its random calls is part of the picture. Font faces are opened on
 * first use and then kept.
 */
#include "Canvas.h"

#include "Random.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <map>
#include <stdexcept>
#include <vector>

namespace
{
// This count sets the passes in Canvas::blur and also the divisor of its radius, because the
// spreads of repeated box blurs add up as squares. Changing it leaves the overall softness roughly
// the same.
constexpr int kBlurPasses = 3;
constexpr double kHalfResolutionBlur = 4.0;
// Fixed-point reciprocal of the blur window, so the passes multiply.
constexpr int kReciprocalBits = 16;
constexpr double kPi = 3.14159265358979323846;

// Box-blur passes over premultiplied ARGB bytes, 4 channels a pixel: along
// each row with a running sum, then down the columns with running column
// sums, so each pass costs the same whatever the radius.
void boxRows(uint8_t* data, int w, int h, int stride, int radius)
{
    // Results go back into the same row while the window still has to subtract bytes it passed
    // earlier, so the sums read from an untouched copy.
    std::vector<uint8_t> line(static_cast<size_t>(w) * 4);
    const int window = 2 * radius + 1;
    // With radius 1 the window is 3 and scale is 65536 / 3 = 21845; three bytes of 255 sum to 765,
    // and (765 * 21845 + 32768) >> 16 gives 255 again. Adding half rounds instead of truncating,
    // and the result stays below 2^24, so it fits an int.
    const int scale = (1 << kReciprocalBits) / window, half = 1 << (kReciprocalBits - 1);
    for (int y = 0; y < h; ++y)
    {
        uint8_t* row = data + static_cast<size_t>(y) * stride;
        std::copy_n(row, w * 4, line.begin());
        int sum[4] = {0, 0, 0, 0};
        // Fills the window for x = 0. Pixels off either end count as transparent while the divisor
        // stays the full window, so shapes fade at the canvas edge: an opaque row with radius 1
        // starts with a sum of 510, which comes out as 170.
        for (int i = 0; i <= radius && i < w; ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += line[i * 4 + c];
        for (int x = 0; x < w; ++x)
        {
            for (int c = 0; c < 4; ++c)
                row[x * 4 + c] = static_cast<uint8_t>((sum[c] * scale + half) >> kReciprocalBits);
            const int out = x - radius, in = x + radius + 1;
            for (int c = 0; c < 4; ++c)
                sum[c] += (in < w ? line[in * 4 + c] : 0) - (out >= 0 ? line[out * 4 + c] : 0);
        }
    }
}

// The same filter as boxRows, with the same rounding and edge rule, turned downwards. It keeps one
// sum per byte column and still walks the buffer row by row, which reads memory in order instead
// of jumping a stride at each step.
void boxColumns(uint8_t* data, int w, int h, int stride, int radius)
{
    std::vector<uint8_t> copy(data, data + static_cast<size_t>(h) * stride);
    std::vector<int> sum(static_cast<size_t>(w) * 4, 0);
    const int window = 2 * radius + 1;
    const int scale = (1 << kReciprocalBits) / window, half = 1 << (kReciprocalBits - 1);
    auto row = [&](int y) { return copy.data() + static_cast<size_t>(y) * stride; };
    for (int y = 0; y <= radius && y < h; ++y)
        for (int i = 0; i < w * 4; ++i)
            sum[i] += row(y)[i];
    for (int y = 0; y < h; ++y)
    {
        uint8_t* dst = data + static_cast<size_t>(y) * stride;
        for (int i = 0; i < w * 4; ++i)
            dst[i] = static_cast<uint8_t>((sum[i] * scale + half) >> kReciprocalBits);
        // Once row y is written the window moves down: it gains row y + radius + 1 and loses row y
        // - radius, each only if it lies inside the picture.
        const int out = y - radius, in = y + radius + 1;
        if (in < h)
            for (int i = 0; i < w * 4; ++i)
                sum[i] += row(in)[i];
        if (out >= 0)
            for (int i = 0; i < w * 4; ++i)
                sum[i] -= row(out)[i];
    }
}

struct FaceCache
{
    FT_Library library = nullptr;
    std::map<std::string, cairo_font_face_t*> faces;
};

// Cairo tells user data apart by the address of its key, so the variable's contents do not matter.
cairo_user_data_key_t g_faceKey;

// Cairo calls this when the last reference to a font face goes, which ties the life of the
// FreeType face to the cairo face that draws with it.
void doneFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

// The cache owns the returned face, so callers must not destroy it. A file that fails to open
// throws before it is stored, so a later request tries it again.
cairo_font_face_t* faceFor(const char* file)
{
    static FaceCache cache;
    if (!cache.library && FT_Init_FreeType(&cache.library) != 0)
        throw std::runtime_error("FreeType cannot start");
    auto it = cache.faces.find(file);
    if (it != cache.faces.end())
        return it->second;
    const std::string path = std::string(style::kFontFolder) + file;
    // Noted before the open, so the path is recorded even when opening fails; a cached face
    // returns earlier and is not noted again.
    DataTree::noteInput(path);
    FT_Face ftFace = nullptr;
    if (FT_New_Face(cache.library, path.c_str(), 0, &ftFace) != 0)
        throw std::runtime_error("cannot open the font " + path + " (Debian package fonts-dejavu-core)");
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // Cairo does not take over the FreeType face, so it is attached with doneFace as its clean-up.
    // Freeing it sooner would leave the cached face using released memory.
    cairo_font_face_set_user_data(face, &g_faceKey, ftFace, doneFace);
    cache.faces.emplace(file, face);
    return face;
}
} // namespace

// The surface starts fully transparent, which the layers made for blurring rely on. The context is
// created from the surface, so m_surface has to be initialised before m_cr.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_cr(cairo_create(m_surface))
{
    // A surface that could not be made passes its error on to the context, so this one check
    // covers both.
    if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo cannot make a canvas");
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    // Lettering is drawn as outlines: no hinting, so sizes scale smoothly.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(m_cr, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

// Softens the whole canvas in place; three box blurs in a row come close to a Gaussian. Averaging
// premultiplied bytes keeps the hidden colour of transparent pixels out of the soft edges.
void Canvas::blur(double radius)
{
    // Radius 4 gives 4 / sqrt(3) = 2.31, rounded to 2, so three passes reach 6 pixels outwards.
    // The lower limit of 1 means that even radius 0 blurs a little.
    const int r =
        std::max(1, static_cast<int>(std::lround(radius / std::sqrt(static_cast<double>(kBlurPasses)))));
    // Raw access needs both ends: the flush finishes pending drawing before the bytes are read,
    // and marking the surface dirty afterwards tells cairo that they changed.
    cairo_surface_flush(m_surface);
    uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int pass = 0; pass < kBlurPasses; ++pass)
    {
        boxRows(data, m_width, m_height, stride, r);
        boxColumns(data, m_width, m_height, stride, r);
    }
    cairo_surface_mark_dirty(m_surface);
}

namespace paint
{
void colour(cairo_t* cr, style::Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void stop(cairo_pattern_t* p, double at, style::Rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

style::Rgb outlineOf(style::Rgb fill)
{
    return style::mix(fill, style::kInk, style::kOutlineDarken);
}

// Strokes the current path and keeps it, so the caller has to clear it before starting another
// shape. Save and restore bring back the colour and line width, but cairo does not count the path
// as saved state.
void softOutline(cairo_t* cr, style::Rgb fill, double width)
{
    cairo_save(cr);
    colour(cr, outlineOf(fill), style::kOutlineAlpha);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

// Only the layer's silhouette counts: its blurred alpha becomes a mask for tint, and its own
// colours are ignored.
void blurredCopy(cairo_t* cr, const Canvas& layer, double dx, double dy, double blur, style::Rgb tint,
                 double alpha)
{
    // Wide blurs lose nothing at half resolution and cost a quarter.
    const double k = blur >= kHalfResolutionBlur ? 0.5 : 1.0;
    // At blur 4 a layer of 101 x 50 becomes 51 x 25, is blurred by 2 and is drawn back at double
    // size. Rounding up keeps the last odd column or row.
    Canvas soft(static_cast<int>(std::ceil(layer.width() * k)),
                static_cast<int>(std::ceil(layer.height() * k)));
    cairo_scale(soft.cr(), k, k);
    cairo_set_source_surface(soft.cr(), layer.surface(), 0, 0);
    cairo_paint(soft.cr());
    soft.blur(blur * k);
    cairo_save(cr);
    // The shift comes before the scaling, so dx and dy stay in the caller's units and are not
    // doubled with a half-size copy.
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, 1 / k, 1 / k);
    colour(cr, tint, alpha);
    cairo_mask_surface(cr, soft.surface(), 0, 0);
    cairo_restore(cr);
}

// Scale changes the offset and the blur but not the strength. Paint the shadow before its shape,
// or it will lie on top.
void shadowOf(cairo_t* cr, const Canvas& layer, double scale)
{
    blurredCopy(cr, layer, style::kShadowDx * scale, style::kShadowDy * scale, style::kShadowBlur * scale,
                style::kInk, style::kShadowAlpha);
}

void glowOf(cairo_t* cr, const Canvas& layer, double scale)
{
    blurredCopy(cr, layer, 0, 0, style::kGlowBlur * scale, style::kSeafoam, style::kGlowAlpha);
}

void water(cairo_t* cr, double w, double h)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    stop(g, 0.0, style::kShallows);
    stop(g, 0.30, style::kMidWater);
    stop(g, 0.70, style::kDeepWater);
    stop(g, 1.0, style::kAbyss);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The bright patch under the surface, where the light comes in.
    cairo_pattern_t* sun = cairo_pattern_create_radial(w * 0.45, -h * 0.15, 0, w * 0.45, -h * 0.15, h * 0.75);
    // The light is centred above the top edge: with h = 600 it sits at y = -90 with radius 450, so
    // it ends at y = 360. Past the last stop the zero alpha carries on, and the paint changes
    // nothing there.
    stop(sun, 0.0, style::kSunlight, 0.45);
    stop(sun, 0.5, style::kLagoon, 0.12);
    stop(sun, 1.0, style::kLagoon, 0.0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
}

void lightRays(cairo_t* cr, double w, double h, double originX, int count, uint64_t seed, double strength)
{
    Random random(seed);
    Canvas rays(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
    cairo_t* r = rays.cr();
    const double originY = -h * 0.35;
    for (int i = 0; i < count; ++i)
    {
        // Spreads the rays evenly about straight down: count 4 gives -0.375, -0.125, 0.125 and
        // 0.375, which become angles from -0.45 to 0.45 radians before the jitter.
        const double spread = (i + 0.5) / count - 0.5;
        const double angle = spread * 1.2 + random.range(-0.06, 0.06);
        const double width = random.range(0.025, 0.07);
        const double length = h * random.range(0.9, 1.4);
        const double a0 = angle - width, a1 = angle + width;
        cairo_move_to(r, originX, originY);
        cairo_line_to(r, originX + std::sin(a0) * length, originY + std::cos(a0) * length);
        cairo_line_to(r, originX + std::sin(a1) * length, originY + std::cos(a1) * length);
        cairo_close_path(r);
        // The fade runs out at 92% of the ray's length, before the wedge is cut off, so its far
        // end shows no hard edge.
        const double farY = originY + std::cos(angle) * length * 0.92;
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, farY);
        const double a = strength * random.range(0.45, 1.0);
        stop(fade, 0.0, style::kSunlight, a);
        stop(fade, 0.55, style::kSeafoam, a * 0.35);
        stop(fade, 1.0, style::kSeafoam, 0.0);
        cairo_set_source(r, fade);
        cairo_fill(r);
        cairo_pattern_destroy(fade);
    }
    rays.blur(std::max(2.0, w / 150.0));
    cairo_save(cr);
    // Screen can only lighten, so the rays brighten the picture without covering it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    cairo_set_source_surface(cr, rays.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace
{
// A branching coral, drawn as tapering strokes that fork as they rise.
void coralBranch(cairo_t* cr, Random& random, double x, double y, double angle, double length, double width,
                 int depth)
{
    const double bend = random.range(-0.25, 0.25);
    const double ex = x + std::cos(angle + bend) * length, ey = y + std::sin(angle + bend) * length;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + std::cos(angle) * length * 0.5, y + std::sin(angle) * length * 0.5,
                   ex - std::cos(angle + bend * 2) * length * 0.3,
                   ey - std::sin(angle + bend * 2) * length * 0.3, ex, ey);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    if (depth == 0)
    {
        cairo_arc(cr, ex, ey, width * 0.6, 0, 2 * kPi);
        cairo_fill(cr);
        return;
    }
    const int forks = random.unit() < 0.35 ? 3 : 2;
    for (int f = 0; f < forks; ++f)
    {
        const double turn = random.range(0.35, 0.6);
        const double shrink = random.range(0.6, 0.8);
        // Two forks turn by -0.5 and 0.5 of turn, three by -1, 0 and 1. The angle handed on leaves
        // out the bend, so bends do not pile up from level to level.
        coralBranch(cr, random, ex, ey, angle + (f - (forks - 1) / 2.0) * turn, length * shrink, width * 0.7,
                    depth - 1);
    }
}
} // namespace

// Paints from far to near, so later parts cover earlier ones. Heights are fractions of the band
// between top and h, and one generator serves all the parts, so an extra random call early on
// changes everything after it.
void seaFloor(cairo_t* cr, double w, double h, double top, uint64_t seed)
{
    Random random(seed);
    const double band = h - top;
    // Far reef: dark rounded rocks against the deep water.
    for (int i = 0; i < 9; ++i)
    {
        const double cx = w * (i + random.range(0.1, 0.9)) / 9.0;
        const double rw = w * random.range(0.06, 0.12), rh = band * random.range(0.35, 0.8);
        // Path points are fixed as they are added, so the half circle stays an ellipse after the
        // restore, and the scale does not touch later drawing. With y pointing down, pi to 2 pi is
        // the upper half.
        cairo_save(cr);
        cairo_translate(cr, cx, top + band * 0.35);
        cairo_scale(cr, rw, rh);
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
        colour(cr, style::mix(style::kDeepWater, style::kInk, 0.55), 0.85);
        cairo_fill(cr);
    }
    // Branching corals, warm but dimmed by the depth.
    for (int i = 0; i < 5; ++i)
    {
        const double x = w * (i + random.range(0.15, 0.85)) / 5.0,
                     base = top + band * random.range(0.32, 0.45);
        const double size = band * random.range(0.26, 0.36);
        colour(cr, style::mix(style::kCoralDeep, style::kDeepWater, random.range(0.4, 0.6)), 0.95);
        for (int b = 0; b < 3; ++b)
            coralBranch(cr, random, x + (b - 1) * size * 0.2, base, -kPi / 2 + (b - 1) * 0.5, size * 0.8,
                        size * 0.17, 2);
    }
    // The sand: a gentle dune line, lit along its crest.
    auto dune = [&](double x)
    {
        // With top = 400 and band = 200 the line stays between y = 448 and 492: 70 below top, give
        // or take 16 and 6.
        return top + band * 0.35 + std::sin(x / w * 5.1 + 0.7) * band * 0.08 +
               std::sin(x / w * 13.3) * band * 0.03;
    };
    cairo_move_to(cr, 0, h);
    const int steps = 64;
    for (int i = 0; i <= steps; ++i)
        cairo_line_to(cr, w * i / steps, dune(w * i / steps));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, top + band * 0.25, 0, h);
    stop(sand, 0.0, style::mix(style::kSand, style::kLagoon, 0.12));
    stop(sand, 0.45, style::mix(style::kSand, style::kMidWater, 0.45));
    stop(sand, 1.0, style::mix(style::kSand, style::kAbyss, 0.78));
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    // Ripples in the sand, lighter on the side facing up.
    cairo_set_line_width(cr, std::max(1.0, band * 0.012));
    for (int r = 0; r < 14; ++r)
    {
        const double x0 = random.range(0, w), len = random.range(w * 0.05, w * 0.14);
        const double t = random.range(0.15, 0.85);
        // Here t is the depth into the sand, 0 at the dune line and 1 at the bottom edge; it also
        // dims the ripple, from alpha 0.21 at 0.15 to 0.04 at 0.85.
        const double y0 = dune(x0) + (h - dune(x0)) * t;
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + len * 0.3, y0 - band * 0.02, x0 + len * 0.7, y0 - band * 0.02, x0 + len, y0);
        colour(cr, style::kSand, 0.25 * (1 - t));
        cairo_stroke(cr);
    }
    // Pebbles, each with a lit top.
    for (int p = 0; p < 10; ++p)
    {
        const double x = random.range(0, w), r = band * random.range(0.012, 0.03);
        const double y = dune(x) + (h - dune(x)) * random.range(0.1, 0.6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.6);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_restore(cr);
        // The gradient is in page units, so it needs the restore above. The pebble is only 0.6 r
        // tall each way and shows the middle 20% to 80% of it.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y - r, 0, y + r);
        stop(g, 0.0, style::mix(style::kPearlShade, style::kMidWater, 0.3));
        stop(g, 1.0, style::mix(style::kInk, style::kMidWater, 0.3));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void kelp(cairo_t* cr, double baseX, double baseY, double height, double width, double sway, double phase,
          style::Rgb c)
{
    constexpr int kSteps = 28;
    // The extra factor t makes the sway grow with height, so the root stays at baseX.
    auto centre = [&](double t) { return baseX + std::sin(t * 4.2 + phase) * sway * t; };
    // The half width is about 0.71 of width at the root and 0.05 at the tip; ending the last
    // factor at 0.1 instead of 0 keeps the tip slightly blunt.
    auto halfWidth = [&](double t)
    { return width * (0.35 + 0.65 * std::sin(kPi * (0.15 + 0.8 * t))) * (1.1 - t); };
    cairo_move_to(cr, centre(0) - halfWidth(0), baseY);
    for (int s = 1; s <= kSteps; ++s)
    {
        const double t = static_cast<double>(s) / kSteps;
        cairo_line_to(cr, centre(t) - halfWidth(t), baseY - height * t);
    }
    for (int s = kSteps; s >= 0; --s)
    {
        const double t = static_cast<double>(s) / kSteps;
        cairo_line_to(cr, centre(t) + halfWidth(t), baseY - height * t);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(baseX - width, 0, baseX + width, 0);
    stop(g, 0.0, style::mix(c, style::kSeafoam, 0.25));
    stop(g, 0.6, c);
    stop(g, 1.0, style::mix(c, style::kInk, 0.4));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    softOutline(cr, c, std::max(1.0, width * 0.12));
    // The outline keeps its path, so without this the next shape would be joined to the frond.
    cairo_new_path(cr);
}

void pearl(cairo_t* cr, double cx, double cy, double r)
{
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx + r * style::kLightX, cy + r * style::kLightY, r * 0.05, cx, cy, r);
    stop(body, 0.0, style::kPearlGlint);
    stop(body, 0.45, style::kPearl);
    stop(body, 0.85, style::kPearlShade);
    stop(body, 1.0, style::mix(style::kPearlShade, style::kMidWater, 0.35));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    paint::softOutline(cr, style::kPearlShade, std::max(1.0, r * 0.06));
    cairo_new_path(cr);
    // Nacre: a faint warm and cool sheen across the lower half.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(cx - r, cy + r * 0.2, cx + r, cy + r * 0.8);
    stop(sheen, 0.0, style::kCoralLight, 0.0);
    stop(sheen, 0.4, style::kCoralLight, 0.22);
    stop(sheen, 0.7, style::kSeafoam, 0.22);
    stop(sheen, 1.0, style::kSeafoam, 0.0);
    // Filling an open arc closes it with a straight chord, here about 0.42 r below the centre, so
    // the sheen covers just the lowest part of the pearl.
    cairo_arc(cr, cx, cy, r * 0.92, 0.15 * kPi, 0.85 * kPi);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    // The glint.
    cairo_save(cr);
    cairo_translate(cr, cx + r * style::kLightX * 0.9, cy + r * style::kLightY * 0.9);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, r * 0.28, r * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    colour(cr, style::kPearlGlint, 0.9);
    cairo_fill(cr);
}

// A scallop valve fanning up from its hinge; open is the half angle.
void scallop(cairo_t* cr, double hx, double hy, double radius, double open, double squashY, style::Rgb light,
             style::Rgb dark)
{
    constexpr int kRibs = 11;
    constexpr int kEdgeSteps = 120;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, 1.0, squashY);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i <= kEdgeSteps; ++i)
    {
        const double a = -open + 2 * open * i / kEdgeSteps;
        // Across the fan the sine runs through 11 half waves, so the edge swells by up to 3.5%
        // between notches. Both this and the ribs need open above zero.
        const double wave = 1.0 + 0.035 * std::fabs(std::sin(a * kRibs * kPi / (2 * open)));
        cairo_line_to(cr, std::sin(a) * radius * wave, -std::cos(a) * radius * wave);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -radius, 0, 0);
    stop(g, 0.0, light);
    stop(g, 1.0, dark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The pen is squashed along with the shape: at squashY 0.5 a width of 6 comes out 3 thick
    // vertically.
    softOutline(cr, dark, 3.0 / squashY);
    cairo_new_path(cr);
    // Ribs, each lit on its upper-left side.
    cairo_set_line_width(cr, radius * 0.018);
    for (int i = 0; i <= kRibs; ++i)
    {
        // Ribs sit in the middle of 12 equal slices, so none falls on the edge: with open = 1.2
        // they run from -1.1 to 1.1 in steps of 0.2.
        const double a = -open + 2 * open * (i + 0.5) / (kRibs + 1);
        cairo_move_to(cr, std::sin(a) * radius * 0.12, -std::cos(a) * radius * 0.12);
        cairo_line_to(cr, std::sin(a) * radius * 0.97, -std::cos(a) * radius * 0.97);
        colour(cr, outlineOf(dark), 0.35);
        cairo_stroke(cr);
        cairo_move_to(cr, std::sin(a - 0.025) * radius * 0.15, -std::cos(a - 0.025) * radius * 0.15);
        cairo_line_to(cr, std::sin(a - 0.025) * radius * 0.95, -std::cos(a - 0.025) * radius * 0.95);
        colour(cr, style::kCoralLight, 0.35);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void bubble(cairo_t* cr, double cx, double cy, double r, double squash, double tilt, double shine)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turning, scaling and turning back squashes along a tilted axis while the light stays
    // overhead. The two scales multiply to 1, so the area holds: squash 0.81 gives 1.11 by 0.9.
    // Squash must be above zero.
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 1.0 / std::sqrt(squash), std::sqrt(squash));
    cairo_rotate(cr, -tilt);
    // Clear body that thickens towards the rim.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(r * style::kLightX * 0.3, r * style::kLightY * 0.3, 0, 0, 0, r);
    stop(body, 0.0, style::kLagoon, 0.06);
    stop(body, 0.7, style::kLagoon, 0.12);
    stop(body, 0.92, style::kSeafoam, 0.42);
    stop(body, 1.0, style::kSeafoam, 0.75);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // A warm film colour on the lower right of the rim.
    cairo_set_line_width(cr, r * 0.1);
    cairo_arc(cr, 0, 0, r * 0.9, 0.05 * kPi, 0.55 * kPi);
    colour(cr, style::kCoralLight, 0.35);
    cairo_stroke(cr);
    // The rim line.
    cairo_set_line_width(cr, std::max(0.8, r * 0.06));
    cairo_arc(cr, 0, 0, r * 0.97, 0, 2 * kPi);
    colour(cr, style::kPearlGlint, 0.7);
    cairo_stroke(cr);
    // The glint, where the light from above hits, and its faint echo below.
    const double ga = -2.2 + shine * 0.5;
    cairo_save(cr);
    // Straight up is -pi / 2, so shine 0 puts the glint at the upper left and shine 1 nearly at
    // the top. The turn below lays its long side along the rim.
    cairo_translate(cr, std::cos(ga) * r * 0.55, std::sin(ga) * r * 0.55);
    cairo_rotate(cr, ga + kPi / 2);
    cairo_scale(cr, r * 0.3, r * 0.14);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    colour(cr, style::kPearlGlint, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, -std::cos(ga) * r * 0.62, -std::sin(ga) * r * 0.62, r * 0.08, 0, 2 * kPi);
    colour(cr, style::kPearlGlint, 0.4);
    cairo_fill(cr);
    cairo_restore(cr);
}

void bubbleTrail(cairo_t* cr, double x, double y, double w, double h, int count, double maxR, uint64_t seed)
{
    Random random(seed);
    for (int i = 0; i < count; ++i)
    {
        const double t = random.unit();
        const double wiggle = random.range(-0.4, 0.4);
        const double swing = random.range(0.2, 1);
        const double bx = x + w * (0.5 + 0.5 * std::sin(t * 9.0 + wiggle) * swing);
        const double by = y + h * (1 - t);
        const double size = random.range(0.25, 1.0);
        const double squash = random.range(0.85, 1.0);
        const double tilt = random.range(0, kPi);
        const double shine = random.unit();
        // Each random value has its own variable because C++ leaves the order of argument
        // evaluation open; calls made inside this argument list could give another trail from the
        // same seed. Bubbles grow as they rise: with maxR 20, size 0.5 and t 0.5 the radius is
        // 7.5.
        bubble(cr, bx, by, maxR * size * (0.5 + 0.5 * t), squash, tilt, shine);
    }
}

void textPath(cairo_t* cr, const std::string& text, const char* faceFile, double size, double cx, double y)
{
    cairo_set_font_face(cr, faceFor(faceFile));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the visible ink, not the advance width: with a bearing of 2, a width of 40 and cx =
    // 100 the pen starts at 78 and the ink spans 80 to 120. y is the baseline.
    cairo_move_to(cr, cx - (e.x_bearing + e.width / 2), y);
    cairo_text_path(cr, text.c_str());
}
void pearlLettering(cairo_t* cr, double w, double h, const std::string& text, const char* face, double size,
                    double cx, double y)
{
    // The layer shares the target's coordinates from the origin, so lettering outside w x h would
    // lose its glow and shadow.
    Canvas layer(static_cast<int>(w), static_cast<int>(h));
    textPath(layer.cr(), text, face, size, cx, y);
    colour(layer.cr(), style::kPearl);
    cairo_fill(layer.cr());
    glowOf(cr, layer, size / 24.0);
    shadowOf(cr, layer, size / 20.0);

    textPath(cr, text, face, size, cx, y);
    // The stroke is centred on the outline and the fill then covers its inner half, leaving a rim
    // of about 0.035 of the size.
    cairo_set_line_width(cr, size * 0.07);
    colour(cr, style::mix(style::kInk, style::kMidWater, 0.3), 0.9);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.75, 0, y + size * 0.1);
    stop(g, 0.0, style::kPearlGlint);
    stop(g, 0.45, style::kPearl);
    stop(g, 0.62, style::kCoralLight);
    stop(g, 1.0, style::kCoral);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace paint

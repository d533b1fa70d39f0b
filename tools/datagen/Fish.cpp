// The fish models. Each species is a table: body rings from the nose to the
// root of the tail, fin outlines, where its three joints sit and how far they
// swing. The mesh is that table lofted round; the skin is the same table
// painted as a side view, and every body and fin vertex takes its texture
// place straight from its side-view position, so the painting fits the mesh.
// The game turns a model so that its -x end leads and +y is up: the nose is
// at -x, the tail at +x, and both flanks show the one side view.
#include "Fish.h"

#include "Canvas.h"
#include "VbmWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace
{
using style::Rgb;
using vbmwriter::VbmDescription;

constexpr double kPi = 3.14159265358979323846;
// Keys on frames 0..30; frame 30 repeats frame 0, and the fish wrap their
// time there (at the frame count less one).
constexpr float kFps = 30.0f;
constexpr uint32_t kFrameCount = 31;
constexpr int kJointCount = 3;
constexpr int kMaxWeight = 100;
// Fin roots sink this far into the body so no gap opens as it bends.
constexpr double kFinInset = 0.6;
// How far the pectoral fins stand out from the flank (radians), and how far
// off the skin their root sits.
constexpr double kPectoralSpread = 0.65;
constexpr double kPectoralLift = 0.1;
// The side view fills the top three quarters of the texture, the pectoral
// fin the left half of the bottom quarter; pixels kept clear round each.
constexpr double kSideShare = 0.75;
constexpr double kPad = 5.0;
constexpr double kFinAlpha = 0.86;
constexpr int kGroupBody = 0;
constexpr int kGroupFins = 1;

struct Point
{
    double x, y;
};

// A ring of the body: its top and bottom in the side view, its half width.
struct Station
{
    double x, top, bottom, halfWidth;
};

// A point of a dorsal or anal fin: how far its edge stands off the body.
struct FinPoint
{
    double x, height;
};

struct Palette
{
    Rgb back, body, belly, fin, tail, finEdge, iris;
};

struct Species;
using Markings = std::function<void(cairo_t*, const Species&, double pixel)>;

struct Species
{
    const char* name;
    int textureSize;
    int segments; // ring vertices round the body (a multiple of 4)
    std::vector<Station> body; // the first is the nose, a single point
    std::vector<FinPoint> dorsal, anal;
    std::vector<Point> tail;     // outline from its top root round to its bottom root
    std::vector<Point> pectoral; // outline in its own plane from (0, +) round to (0, -), pointing back
    Point pectoralRoot;
    double joints[kJointCount]; // x of the root, mid body and tail joints
    double swing[kJointCount];  // amplitude of each joint's turn about y (radians)
    double lag[kJointCount];    // phase of each joint's turn, so the wave runs to the tail
    int wagsPerLoop;
    Point eye;
    double eyeRadius;
    Palette colours;
    Markings markings;
};

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// The body's side-view profile at any x between the nose and the tail root.
Station profileAt(const Species& s, double x)
{
    const std::vector<Station>& b = s.body;
    if (x <= b.front().x)
        return b.front();
    for (size_t i = 1; i < b.size(); ++i)
        if (x <= b[i].x)
        {
            const double t = (x - b[i - 1].x) / (b[i].x - b[i - 1].x);
            return {x, lerp(b[i - 1].top, b[i].top, t), lerp(b[i - 1].bottom, b[i].bottom, t),
                    lerp(b[i - 1].halfWidth, b[i].halfWidth, t)};
        }
    return b.back();
}

// Where a side-view point lands in the texture, in pixels, for the body
// and the pectoral fin.
class SkinLayout
{
  public:
    explicit SkinLayout(const Species& s) : m_size(s.textureSize)
    {
        double x0 = s.body.front().x, x1 = x0, y0 = s.body.front().bottom, y1 = s.body.front().top;
        auto grow = [&](double x, double y)
        {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        };
        for (const Station& st : s.body)
        {
            grow(st.x, st.top);
            grow(st.x, st.bottom);
        }
        for (const FinPoint& f : s.dorsal)
            grow(f.x, profileAt(s, f.x).top + f.height);
        for (const FinPoint& f : s.anal)
            grow(f.x, profileAt(s, f.x).bottom - f.height);
        for (const Point& p : s.tail)
            grow(p.x, p.y);
        m_side = fit(x0, x1, y0, y1, 0, 0, m_size, m_size * kSideShare);
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        for (const Point& p : s.pectoral)
        {
            u0 = std::min(u0, p.x);
            u1 = std::max(u1, p.x);
            v0 = std::min(v0, p.y);
            v1 = std::max(v1, p.y);
        }
        m_fin = fit(u0, u1, v0, v1, 0, m_size * kSideShare, m_size / 2.0, m_size * (1 - kSideShare));
    }

    int size() const { return m_size; }
    // Pixels per model unit of the side view.
    double sideScale() const { return m_side.k; }
    void sideTransform(cairo_t* cr) const { apply(cr, m_side); }
    void finTransform(cairo_t* cr) const { apply(cr, m_fin); }
    void sideUv(double x, double y, float& s, float& t) const { uv(m_side, x, y, s, t); }
    void finUv(double u, double v, float& s, float& t) const { uv(m_fin, u, v, s, t); }

  private:
    // Model (x up y) to pixels: px = ox + x k, py = oy - y k.
    struct Fit
    {
        double k, ox, oy;
    };

    static Fit fit(double x0, double x1, double y0, double y1, double left, double top, double w, double h)
    {
        const double k = std::min((w - 2 * kPad) / (x1 - x0), (h - 2 * kPad) / (y1 - y0));
        const double ox = left + (w - (x1 - x0) * k) / 2 - x0 * k;
        const double oy = top + (h - (y1 - y0) * k) / 2 + y1 * k;
        return {k, ox, oy};
    }
    static void apply(cairo_t* cr, const Fit& f)
    {
        cairo_translate(cr, f.ox, f.oy);
        cairo_scale(cr, f.k, -f.k);
    }
    void uv(const Fit& f, double x, double y, float& s, float& t) const
    {
        s = static_cast<float>((f.ox + x * f.k) / m_size);
        t = static_cast<float>((f.oy - y * f.k) / m_size);
    }

    int m_size;
    Fit m_side{}, m_fin{};
};

// --- the mesh ----------------------------------------------------------------

class MeshBuilder
{
  public:
    MeshBuilder(const Species& s, const SkinLayout& layout, VbmDescription& d) : m_s(s), m_layout(layout), m_d(d)
    {
    }

    // A vertex bound by its x to the one or two nearest joints, textured by
    // its side-view place.
    uint16_t sideVertex(double x, double y, double z)
    {
        float s, t;
        m_layout.sideUv(x, y, s, t);
        return vertex(x, y, z, s, t, x);
    }

    uint16_t vertex(double x, double y, double z, float s, float t, double bindX)
    {
        vbmwriter::VbmVertexDescription v;
        v.x = static_cast<float>(x);
        v.y = static_cast<float>(y);
        v.z = static_cast<float>(z);
        bind(v, bindX);
        m_d.vertices.push_back(v);
        m_uv.push_back({s, t});
        if (m_d.vertices.size() > 0xFFFF)
            throw std::runtime_error(std::string(m_s.name) + ": too many vertices");
        return static_cast<uint16_t>(m_d.vertices.size() - 1);
    }

    void triangle(int group, uint16_t a, uint16_t b, uint16_t c)
    {
        vbmwriter::VbmTriangleDescription t;
        const uint16_t corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i)
        {
            t.vertices[i] = corners[i];
            t.s[i] = m_uv[corners[i]].s;
            t.t[i] = m_uv[corners[i]].t;
        }
        m_d.groups[group].triangles.push_back(static_cast<uint16_t>(m_d.triangles.size()));
        m_d.triangles.push_back(t);
    }

    // Every corner's normal: the average of the faces round its vertex.
    void smoothNormals()
    {
        std::vector<double> sum(m_d.vertices.size() * 3, 0.0);
        for (const auto& t : m_d.triangles)
        {
            const auto& a = m_d.vertices[t.vertices[0]];
            const auto& b = m_d.vertices[t.vertices[1]];
            const auto& c = m_d.vertices[t.vertices[2]];
            const double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
            const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                 e1[0] * e2[1] - e1[1] * e2[0]};
            for (uint16_t v : t.vertices)
                for (int i = 0; i < 3; ++i)
                    sum[v * 3 + i] += n[i];
        }
        for (auto& t : m_d.triangles)
            for (int c = 0; c < 3; ++c)
            {
                const double* n = &sum[t.vertices[c] * 3];
                const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                for (int i = 0; i < 3; ++i)
                    t.normals[c][i] = length > 0 ? static_cast<float>(n[i] / length) : (i == 2 ? 1.0f : 0.0f);
            }
    }

  private:
    struct Uv
    {
        float s, t;
    };

    // Wholly on the root ahead of it and on the tail joint behind it;
    // between two joints shared by distance, the nearer joint first (a
    // first influence of weight 0 would hand the vertex to that joint).
    void bind(vbmwriter::VbmVertexDescription& v, double x) const
    {
        const double* j = m_s.joints;
        int near = x <= j[0] ? 0 : kJointCount - 1, far = -1, nearWeight = kMaxWeight;
        for (int seg = 0; seg + 1 < kJointCount; ++seg)
            if (x > j[seg] && x < j[seg + 1])
            {
                const double f = (x - j[seg]) / (j[seg + 1] - j[seg]);
                const int first = static_cast<int>(std::lround(kMaxWeight * (1 - f)));
                near = first >= kMaxWeight / 2 ? seg : seg + 1;
                far = near == seg ? seg + 1 : seg;
                nearWeight = std::max(first, kMaxWeight - first);
            }
        v.joints[0] = static_cast<int8_t>(near);
        v.weights[0] = static_cast<uint8_t>(nearWeight);
        if (nearWeight < kMaxWeight)
        {
            v.joints[1] = static_cast<int8_t>(far);
            v.weights[1] = static_cast<uint8_t>(kMaxWeight - nearWeight);
        }
    }

    const Species& m_s;
    const SkinLayout& m_layout;
    VbmDescription& m_d;
    std::vector<Uv> m_uv;
};

void buildBody(const Species& s, MeshBuilder& mesh)
{
    const Station& nose = s.body.front();
    const uint16_t tip = mesh.sideVertex(nose.x, (nose.top + nose.bottom) / 2, 0);
    std::vector<std::vector<uint16_t>> rings;
    for (size_t i = 1; i < s.body.size(); ++i)
    {
        const Station& st = s.body[i];
        const double centre = (st.top + st.bottom) / 2, half = (st.top - st.bottom) / 2;
        std::vector<uint16_t> ring;
        for (int k = 0; k < s.segments; ++k)
        {
            const double a = 2 * kPi * k / s.segments;
            // Exact quarter points keep the top and bottom on the profile.
            const double sn = (k * 4 % s.segments == 0) ? std::round(std::sin(a)) : std::sin(a);
            const double cs = (k * 4 % s.segments == 0) ? std::round(std::cos(a)) : std::cos(a);
            ring.push_back(mesh.sideVertex(st.x, centre + half * sn, st.halfWidth * cs));
        }
        rings.push_back(ring);
    }
    const int n = s.segments;
    for (int k = 0; k < n; ++k)
        mesh.triangle(kGroupBody, tip, rings[0][(k + 1) % n], rings[0][k]);
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int k = 0; k < n; ++k)
        {
            const uint16_t a = rings[r][k], b = rings[r][(k + 1) % n];
            const uint16_t c = rings[r + 1][k], d = rings[r + 1][(k + 1) % n];
            mesh.triangle(kGroupBody, a, b, d);
            mesh.triangle(kGroupBody, a, d, c);
        }
    const Station& last = s.body.back();
    const uint16_t end = mesh.sideVertex(last.x, (last.top + last.bottom) / 2, 0);
    for (int k = 0; k < n; ++k)
        mesh.triangle(kGroupBody, end, rings.back()[k], rings.back()[(k + 1) % n]);
}

// A dorsal (up = true) or anal fin: a strip from its root in the body to
// its edge.
void buildRidgeFin(const Species& s, const std::vector<FinPoint>& fin, bool up, MeshBuilder& mesh)
{
    std::vector<uint16_t> roots, edges;
    for (const FinPoint& f : fin)
    {
        const Station p = profileAt(s, f.x);
        const double root = up ? p.top - kFinInset : p.bottom + kFinInset;
        const double edge = up ? p.top + f.height : p.bottom - f.height;
        roots.push_back(mesh.sideVertex(f.x, root, 0));
        edges.push_back(mesh.sideVertex(f.x, edge, 0));
    }
    for (size_t i = 0; i + 1 < fin.size(); ++i)
    {
        mesh.triangle(kGroupFins, roots[i], edges[i], edges[i + 1]);
        mesh.triangle(kGroupFins, roots[i], edges[i + 1], roots[i + 1]);
    }
}

// The tail fin: a fan from a point inside the tail root.
void buildTail(const Species& s, MeshBuilder& mesh)
{
    const Station& root = s.body.back();
    const uint16_t centre = mesh.sideVertex(root.x - 2 * kFinInset, (root.top + root.bottom) / 2, 0);
    std::vector<uint16_t> rim;
    for (const Point& p : s.tail)
        rim.push_back(mesh.sideVertex(p.x, p.y, 0));
    for (size_t i = 0; i + 1 < rim.size(); ++i)
        mesh.triangle(kGroupFins, centre, rim[i], rim[i + 1]);
}

// The two pectoral fins, standing out and back from the flanks, textured
// from their own picture.
void buildPectorals(const Species& s, const SkinLayout& layout, MeshBuilder& mesh)
{
    const Point r = s.pectoralRoot;
    const Station p = profileAt(s, r.x);
    const double centre = (p.top + p.bottom) / 2, half = (p.top - p.bottom) / 2;
    const double across = (r.y - centre) / half;
    const double flank = p.halfWidth * std::sqrt(std::max(0.0, 1 - across * across)) + kPectoralLift;
    for (double side : {1.0, -1.0})
    {
        auto place = [&](double u, double v)
        {
            float ts, tt;
            layout.finUv(u, v, ts, tt);
            const double x = r.x + u * std::cos(kPectoralSpread);
            return mesh.vertex(x, r.y + v, side * (flank + u * std::sin(kPectoralSpread)), ts, tt, r.x);
        };
        const uint16_t hub = place(0, 0);
        std::vector<uint16_t> rim;
        for (const Point& q : s.pectoral)
            rim.push_back(place(q.x, q.y));
        for (size_t i = 0; i + 1 < rim.size(); ++i)
            mesh.triangle(kGroupFins, hub, rim[i], rim[i + 1]);
    }
}

// Each joint turns about y along a sine; the wave reaches the tail later.
std::vector<vbmwriter::VbmJointDescription> swimJoints(const Species& s)
{
    std::vector<vbmwriter::VbmJointDescription> joints(kJointCount);
    const int loop = static_cast<int>(kFrameCount) - 1;
    for (int j = 0; j < kJointCount; ++j)
    {
        joints[j].parent = j - 1;
        joints[j].position[0] = static_cast<float>(j == 0 ? s.joints[0] : s.joints[j] - s.joints[j - 1]);
        for (int f = 0; f <= loop; ++f)
        {
            vbmwriter::VbmKeyDescription key;
            key.seconds = static_cast<float>(f / static_cast<double>(kFps));
            const double phase = 2 * kPi * s.wagsPerLoop * (f % loop) / loop;
            key.rotation[1] = static_cast<float>(s.swing[j] * std::sin(phase - s.lag[j]));
            joints[j].keys.push_back(key);
        }
    }
    return joints;
}

Bytes modelFile(const Species& s, const SkinLayout& layout)
{
    VbmDescription d;
    d.fps = kFps;
    d.frameCount = kFrameCount;
    vbmwriter::VbmMaterialDescription material;
    material.name = std::string(s.name) + ".png";
    for (int i = 0; i < 4; ++i)
        material.ambient[i] = material.diffuse[i] = 1.0f;
    d.materials = {material};
    d.groups = {{0, {}}, {0, {}}};
    MeshBuilder mesh(s, layout, d);
    buildBody(s, mesh);
    buildRidgeFin(s, s.dorsal, true, mesh);
    buildRidgeFin(s, s.anal, false, mesh);
    buildTail(s, mesh);
    buildPectorals(s, layout, mesh);
    mesh.smoothNormals();
    d.joints = swimJoints(s);
    Bytes file = vbmwriter::EncodeVbm(d);
    if (file.empty())
        throw std::runtime_error(std::string("the model writer refused ") + s.name);
    return file;
}

// --- the skin ----------------------------------------------------------------

void bodyPath(cairo_t* cr, const Species& s)
{
    cairo_move_to(cr, s.body.front().x, (s.body.front().top + s.body.front().bottom) / 2);
    for (size_t i = 1; i < s.body.size(); ++i)
        cairo_line_to(cr, s.body[i].x, s.body[i].top);
    for (size_t i = s.body.size(); i-- > 1;)
        cairo_line_to(cr, s.body[i].x, s.body[i].bottom);
    cairo_close_path(cr);
}

void ridgePath(cairo_t* cr, const Species& s, const std::vector<FinPoint>& fin, bool up)
{
    for (size_t i = 0; i < fin.size(); ++i)
    {
        const Station p = profileAt(s, fin[i].x);
        const double y = up ? p.top + fin[i].height : p.bottom - fin[i].height;
        if (i == 0)
            cairo_move_to(cr, fin[i].x, up ? p.top - kFinInset : p.bottom + kFinInset);
        cairo_line_to(cr, fin[i].x, y);
    }
    const Station p = profileAt(s, fin.back().x);
    cairo_line_to(cr, fin.back().x, up ? p.top - kFinInset : p.bottom + kFinInset);
    cairo_close_path(cr);
}

// A fin membrane: see-through colour, rays from its root, a darker rim and
// the soft outline. The path is consumed.
void finMembrane(cairo_t* cr, const Species& s, Rgb fill, double pixel, Point rayFrom,
                 const std::vector<Point>& rayTo)
{
    const Palette& c = s.colours;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    paint::colour(cr, fill, kFinAlpha);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    paint::colour(cr, c.finEdge, 0.55);
    cairo_set_line_width(cr, 5 * pixel);
    cairo_stroke_preserve(cr);
    paint::colour(cr, style::mix(fill, style::kInk, 0.35), 0.35);
    cairo_set_line_width(cr, 0.8 * pixel);
    cairo_new_sub_path(cr);
    for (const Point& p : rayTo)
    {
        cairo_move_to(cr, rayFrom.x, rayFrom.y);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    paint::softOutline(cr, c.finEdge, style::kOutlineWidth * pixel);
    cairo_new_path(cr);
}

void paintRidgeFin(cairo_t* cr, const Species& s, const std::vector<FinPoint>& fin, bool up, double pixel)
{
    ridgePath(cr, s, fin, up);
    std::vector<Point> tips;
    for (const FinPoint& f : fin)
    {
        const Station p = profileAt(s, f.x);
        tips.push_back({f.x + f.height * 0.3, up ? p.top + f.height : p.bottom - f.height});
    }
    // Rays fan from well inside the body so they lean back.
    const double midX = (fin.front().x + fin.back().x) / 2;
    const Station mid = profileAt(s, midX);
    finMembrane(cr, s, s.colours.fin, pixel, {midX - (fin.back().x - fin.front().x), up ? mid.bottom : mid.top}, tips);
}

void paintEye(cairo_t* cr, const Species& s, double pixel)
{
    const Point e = s.eye;
    const double r = s.eyeRadius;
    cairo_arc(cr, e.x, e.y, r, 0, 2 * kPi);
    cairo_pattern_t* iris = cairo_pattern_create_radial(e.x, e.y + r * 0.3, 0, e.x, e.y, r);
    paint::stop(iris, 0.0, style::mix(s.colours.iris, style::kSunlight, 0.4));
    paint::stop(iris, 1.0, s.colours.iris);
    cairo_set_source(cr, iris);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(iris);
    paint::softOutline(cr, s.colours.iris, 1.5 * pixel);
    cairo_new_path(cr);
    cairo_arc(cr, e.x, e.y, r * 0.62, 0, 2 * kPi);
    paint::colour(cr, style::kInk);
    cairo_fill(cr);
    cairo_arc(cr, e.x - r * 0.25, e.y + r * 0.3, r * 0.24, 0, 2 * kPi);
    paint::colour(cr, style::kPearlGlint, 0.95);
    cairo_fill(cr);
}

void paintBody(cairo_t* cr, const Species& s, double pixel)
{
    const Palette& c = s.colours;
    double top = s.body.front().top, bottom = s.body.front().bottom;
    for (const Station& st : s.body)
    {
        top = std::max(top, st.top);
        bottom = std::min(bottom, st.bottom);
    }
    bodyPath(cr, s);
    // Lit from above: the back catches the light, the belly falls off.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    paint::stop(g, 0.0, style::mix(c.back, style::kSunlight, 0.25));
    paint::stop(g, 0.3, c.back);
    paint::stop(g, 0.6, c.body);
    paint::stop(g, 1.0, c.belly);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    if (s.markings)
        s.markings(cr, s, pixel);
    // A sheen up on the shoulder, where the light falls first.
    const Station shoulder = profileAt(s, lerp(s.body.front().x, s.body.back().x, 0.35));
    const double hx = shoulder.x, hy = lerp(shoulder.bottom, shoulder.top, 0.78);
    const double hr = (shoulder.top - shoulder.bottom) * 0.55;
    cairo_pattern_t* sheen = cairo_pattern_create_radial(hx, hy, 0, hx, hy, hr);
    paint::stop(sheen, 0.0, style::kSunlight, 0.45);
    paint::stop(sheen, 1.0, style::kSunlight, 0.0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // The flanks turn away near the edge: a soft darker rim, deepest below.
    bodyPath(cr, s);
    for (double w : {9.0, 6.0, 3.5})
    {
        cairo_set_line_width(cr, w * pixel);
        paint::colour(cr, style::kInk, 0.07);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
    cairo_pattern_t* belly = cairo_pattern_create_linear(0, lerp(bottom, top, 0.45), 0, bottom);
    paint::stop(belly, 0.0, style::kInk, 0.0);
    paint::stop(belly, 1.0, style::kInk, 0.22);
    cairo_set_source(cr, belly);
    cairo_paint(cr);
    cairo_pattern_destroy(belly);
    cairo_restore(cr);
    paint::softOutline(cr, c.body, style::kOutlineWidth * pixel);
    cairo_new_path(cr);
    // The gill cover's edge behind the eye, and the mouth.
    const double gx = s.eye.x + s.eyeRadius * 2.6;
    const Station gill = profileAt(s, gx);
    cairo_move_to(cr, gx - s.eyeRadius * 0.5, lerp(gill.bottom, gill.top, 0.85));
    cairo_curve_to(cr, gx + s.eyeRadius * 0.6, lerp(gill.bottom, gill.top, 0.6), gx + s.eyeRadius * 0.6,
                   lerp(gill.bottom, gill.top, 0.35), gx - s.eyeRadius * 0.2, lerp(gill.bottom, gill.top, 0.15));
    paint::colour(cr, paint::outlineOf(c.body), 0.45);
    cairo_set_line_width(cr, 1.6 * pixel);
    cairo_stroke(cr);
    const Station& nose = s.body.front();
    const double mouthY = (nose.top + nose.bottom) / 2;
    cairo_move_to(cr, nose.x + 0.2, mouthY);
    cairo_line_to(cr, nose.x + s.eyeRadius * 1.2, mouthY - s.eyeRadius * 0.25);
    paint::colour(cr, paint::outlineOf(c.body), 0.7);
    cairo_set_line_width(cr, 1.3 * pixel);
    cairo_stroke(cr);
    paintEye(cr, s, pixel);
}

Bytes skinFile(const Species& s, const SkinLayout& layout)
{
    const int size = layout.size();
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // Texels just outside the mesh's edges blend in when the texture is
    // filtered; the outline colour there keeps the edge soft and dark.
    paint::colour(cr, paint::outlineOf(s.colours.body));
    cairo_paint(cr);
    const double pixel = 1.0 / layout.sideScale();

    cairo_save(cr);
    layout.sideTransform(cr);
    paintRidgeFin(cr, s, s.dorsal, true, pixel);
    paintRidgeFin(cr, s, s.anal, false, pixel);
    const Station& root = s.body.back();
    const Point tailHub = {root.x - 2 * kFinInset, (root.top + root.bottom) / 2};
    cairo_move_to(cr, tailHub.x, tailHub.y);
    for (const Point& p : s.tail)
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    finMembrane(cr, s, s.colours.tail, pixel, tailHub, s.tail);
    paintBody(cr, s, pixel);
    cairo_restore(cr);

    cairo_save(cr);
    layout.finTransform(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double finPixel = 1.0 / m.xx;
    cairo_move_to(cr, 0, 0);
    for (const Point& p : s.pectoral)
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    finMembrane(cr, s, s.colours.fin, finPixel, {-1.0, 0.0}, s.pectoral);
    cairo_restore(cr);
    return canvas.png();
}

// --- the species ---------------------------------------------------------------

// Bands of pearl, edged in ink, across the body.
void clownBands(cairo_t* cr, const Species&, double pixel)
{
    struct Band
    {
        double front, back, bulge;
    };
    for (const Band& b : {Band{-17.5, -13.0, -2.5}, Band{-3.5, 1.5, -3.5}, Band{9.5, 12.5, -0.8}})
    {
        cairo_move_to(cr, b.front, 16);
        cairo_curve_to(cr, b.front + b.bulge, 6, b.front + b.bulge, -6, b.front, -16);
        cairo_line_to(cr, b.back, -16);
        cairo_curve_to(cr, b.back + b.bulge, -6, b.back + b.bulge, 6, b.back, 16);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, -12);
        paint::stop(g, 0.0, style::kPearlGlint);
        paint::stop(g, 1.0, style::kPearlShade);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::colour(cr, style::kInk, 0.9);
        cairo_set_line_width(cr, 2.2 * pixel);
        cairo_stroke(cr);
    }
}

// The tang's ink sweep from behind the eye to the tail, holding a lighter
// blue pool.
void tangSweep(cairo_t* cr, const Species&, double pixel)
{
    cairo_move_to(cr, -19, 9);
    cairo_curve_to(cr, -10, 17, 4, 15, 14, 3.5);
    cairo_line_to(cr, 14, 1.5);
    cairo_curve_to(cr, 6, 6, -2, 1, -9, 1.5);
    cairo_curve_to(cr, -14, 2, -18, 4, -19, 9);
    cairo_close_path(cr);
    paint::colour(cr, style::mix(style::kInk, style::kDeepWater, 0.3));
    cairo_fill(cr);
    cairo_move_to(cr, -10, 6.5);
    cairo_curve_to(cr, -6, 10.5, 0, 10, 3, 7);
    cairo_curve_to(cr, -1, 5, -6, 4.5, -10, 6.5);
    cairo_close_path(cr);
    paint::colour(cr, style::mix(style::kReefBlue, style::kLagoon, 0.35));
    cairo_fill_preserve(cr);
    paint::colour(cr, style::kInk, 0.5);
    cairo_set_line_width(cr, 1.2 * pixel);
    cairo_stroke(cr);
}

// A bright stripe along the silver flank and a dark spot before the tail.
void silverStripe(cairo_t* cr, const Species&, double pixel)
{
    cairo_move_to(cr, -9, 0.4);
    cairo_curve_to(cr, -4, 0.9, 2, 0.7, 8, 0.1);
    paint::colour(cr, style::kPearlGlint, 0.8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_move_to(cr, -9, 1.1);
    cairo_curve_to(cr, -4, 1.6, 2, 1.4, 8, 0.7);
    paint::colour(cr, style::kLagoon, 0.5);
    cairo_set_line_width(cr, 3 * pixel);
    cairo_stroke(cr);
    cairo_arc(cr, 5.6, 0.3, 0.65, 0, 2 * kPi);
    paint::colour(cr, style::kInk, 0.6);
    cairo_fill(cr);
}

const std::vector<Species>& species()
{
    static const std::vector<Species> all = {
        {"fish_clown",
         256,
         12,
         {{-28, -1, -1, 0},
          {-26.5, 3.5, -5, 2.6},
          {-23, 7.5, -8.5, 4.6},
          {-17, 10.3, -10.5, 5.6},
          {-10, 11.2, -10.8, 5.9},
          {-3, 10.6, -10, 5.5},
          {4, 8.5, -8, 4.4},
          {9.5, 5.4, -5.2, 2.8},
          {14, 3.8, -3.8, 1.7}},
         {{-14, 0}, {-11.5, 4.2}, {-8, 5}, {-4.5, 4.2}, {-1.5, 3.2}, {1.5, 6.2}, {5.5, 7.2}, {9.5, 5.2}, {12, 0}},
         {{-2.5, 0}, {0.5, 5}, {4.5, 6.2}, {8.5, 4}, {11, 0}},
         {{14, 3.4}, {18, 7.5}, {22.5, 9.6}, {26.3, 8.4}, {28, 4.5}, {28.3, 0}, {28, -4.5}, {26.3, -8.4},
          {22.5, -9.6}, {18, -7.5}, {14, -3.4}},
         {{0, 1.8}, {3.5, 4.2}, {7, 4.4}, {9.2, 2.2}, {9.4, -0.6}, {6.5, -2.6}, {3, -2.4}, {0, -1.8}},
         {-15.5, -3.5},
         {-6, 5, 12.5},
         {0.06, 0.16, 0.34},
         {kPi, 0.0, 0.9},
         3,
         {-21.5, 2.6},
         2.4,
         {style::mix(style::kReefOrange, style::kCoralDeep, 0.25), style::kReefOrange,
          style::mix(style::kReefOrange, style::kCoralLight, 0.45), style::kReefOrange, style::kReefOrange, style::kInk,
          style::mix(style::kReefOrange, style::kCoralDeep, 0.3)},
         clownBands},
        {"fish_tang",
         256,
         12,
         {{-28, 1.2, 1.2, 0},
          {-26.3, 5, -3, 1.9},
          {-21.5, 11, -9, 3.4},
          {-14.5, 15, -13, 4.4},
          {-6.5, 16, -14, 4.8},
          {1.5, 14.5, -12.8, 4.5},
          {7.5, 10.2, -8.8, 3.5},
          {11, 5.6, -4.8, 2.2},
          {13.5, 3.3, -3, 1.4}},
         {{-18.5, 0}, {-15.5, 3}, {-9, 3.8}, {-1, 4.2}, {5.5, 4}, {9.5, 3}, {11.5, 0}},
         {{-6.5, 0}, {-3.5, 3.4}, {3, 3.8}, {8.5, 2.8}, {11, 0}},
         {{13.5, 3}, {17.5, 7}, {22.5, 11}, {25.5, 12.2}, {24.2, 8.5}, {22.2, 3.8}, {21.4, 0}, {22.2, -3.8},
          {24.2, -8.5}, {25.5, -12.2}, {22.5, -11}, {17.5, -7}, {13.5, -3}},
         {{0, 1.8}, {4, 4.4}, {8, 4.5}, {10, 2}, {9.6, -0.8}, {6, -2.2}, {0, -1.8}},
         {-15, -2},
         {-6, 4.5, 12},
         {0.05, 0.14, 0.32},
         {kPi, 0.0, 0.9},
         3,
         {-20.5, 5.2},
         2.1,
         {style::mix(style::kReefBlue, style::kMidWater, 0.35), style::kReefBlue,
          style::mix(style::kReefBlue, style::kLagoon, 0.35), style::kReefBlue, style::kReefGold, style::kInk,
          style::mix(style::kInk, style::kDeepWater, 0.4)},
         tangSweep},
        {"fish_silver",
         128,
         8,
         {{-12, 0, 0, 0},
          {-11, 1.3, -1.2, 0.9},
          {-8.5, 2.6, -2.5, 1.6},
          {-5, 3.3, -3.2, 1.9},
          {-1, 3.2, -3.1, 1.8},
          {3, 2.6, -2.5, 1.4},
          {6, 1.6, -1.5, 0.9},
          {7.6, 1.1, -1.0, 0.6}},
         {{-3.5, 0}, {-2, 2.8}, {0, 2.3}, {1.5, 0}},
         {{2, 0}, {3.2, 1.6}, {4.8, 1.2}, {5.8, 0}},
         {{7.6, 0.9}, {9.5, 2.8}, {12, 4.6}, {11, 2.6}, {9.8, 0}, {11, -2.6}, {12, -4.6}, {9.5, -2.8},
          {7.6, -0.9}},
         {{0, 0.7}, {1.8, 1.6}, {3.6, 1.2}, {4, 0}, {2.2, -0.7}, {0, -0.7}},
         {-6.5, -1.2},
         {-3, 2.5, 6.5},
         {0.07, 0.2, 0.42},
         {kPi, 0.0, 0.9},
         1,
         {-9.6, 0.7},
         1.05,
         {style::mix(style::kTeal, style::kMidWater, 0.55), style::mix(style::kPearlShade, style::kLagoon, 0.25),
          style::kPearl, style::mix(style::kSeafoam, style::kPearl, 0.5),
          style::mix(style::kSeafoam, style::kPearl, 0.5), style::mix(style::kTeal, style::kInk, 0.3),
          style::kPearlShade},
         silverStripe},
    };
    return all;
}
} // namespace

const std::vector<std::string>& fishModelNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> out;
        for (const Species& s : species())
            out.push_back(s.name);
        return out;
    }();
    return names;
}

void buildFishModels(DataTree& tree)
{
    for (const Species& s : species())
    {
        const SkinLayout layout(s);
        tree.add(std::string("data/") + s.name + ".vbm", modelFile(s, layout));
        tree.add(std::string("data/") + s.name + ".png", skinFile(s, layout));
    }
}

/*
 * Cuts single frames out of picture sheets and paints them with Cairo at a wanted place and size.
 * Layered pictures take two steps: place() finds each layer's resource and sheet and measures
 * their common box, then drawPlaced() paints them in list order, so a missing part stops the
 * picture before anything is drawn. paintFrame() gets its frame geometry from the caller instead
 * of the script. Both ways take their sheets from surfaceOf(), which keeps what it decoded until
 * the object goes.
 */
#include "DataPictures.h"

#include "ImageFiles.h"

#include <algorithm>

// The crab is drawn in layers at one anchor, back to front, as the scene's
// crab draws itself: shell, back legs and claw, body, front legs and claw,
// eyes, the two pupils (the nearer one larger), the mouth.
const std::vector<DataPictures::Layer> DataPictures::kCrabLayers = {
    {"crab_pancyr", 0, 0, 1, 0}, {"crab_walk2", 0, 0, 1, 0}, {"crab_claw4", 0, 0, 1, 0},
    {"crab_telo", 0, 0, 1, 0},   {"crab_walk1", 0, 0, 1, 0}, {"crab_claw3", 0, 0, 1, 0},
    {"crab_eye2", 0, 0, 1, 0},   {"crab_eye1", -1, 0, 1, 0}, {"crab_eye1", 19, 12, 1.2, 0},
    {"crab_smile1", 0, 0, 1, 0},
};

// Holds a reference to the tree and pointers to the script's items, so both must outlive this
// object. Where two items share a name, the later one is kept.
DataPictures::DataPictures(const DataTree& tree, const ResourceScript& script) : tree(tree)
{
    for (const ResourceItem* item : script.items())
        byName[item->name] = item;
}

DataPictures::~DataPictures()
{
    for (auto& [file, surface] : surfaces)
        if (surface)
            cairo_surface_destroy(surface);
}

bool DataPictures::paint(cairo_t* cr, const std::string& name, double cx, double cy, double size, int frame)
{
    return paintLayers(cr, {{name, 0, 0, 1, frame}}, cx, cy, size);
}

bool DataPictures::paintLayers(cairo_t* cr, const std::vector<Layer>& layers, double cx, double cy,
                               double size)
{
    std::vector<Placed> placed;
    double x1, y1, x2, y2;
    if (!place(layers, placed, x1, y1, x2, y2))
        return false;
    // The longer side of the box fills the square. A box from x -20 to 180, 100 high, at size 50
    // gives a fit of 0.25; its middle, 80, then lies 20 right of the anchor, so the anchor goes to
    // cx - 20.
    const double fit = size / std::max(x2 - x1, y2 - y1);
    drawPlaced(cr, placed, cx - (x1 + x2) / 2 * fit, cy - (y1 + y2) / 2 * fit, fit);
    return true;
}

bool DataPictures::paintLayersAt(cairo_t* cr, const std::vector<Layer>& layers, double x, double y,
                                 double scale)
{
    std::vector<Placed> placed;
    double x1, y1, x2, y2;
    // The box is not needed here; place() runs for its lookups.
    if (!place(layers, placed, x1, y1, x2, y2))
        return false;
    drawPlaced(cr, placed, x, y, scale);
    return true;
}

void DataPictures::drawPlaced(cairo_t* cr, const std::vector<Placed>& placed, double x, double y,
                              double scale)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    for (const Placed& p : placed)
    {
        cairo_save(cr);
        // Cairo applies these to a point last first: the hot spot moves to the origin, the layer's
        // own scale works about it, and the offset from the anchor comes after.
        cairo_translate(cr, p.layer->dx, p.layer->dy);
        cairo_scale(cr, p.layer->scale, p.layer->scale);
        cairo_translate(cr, -p.item->hotX, -p.item->hotY);
        // The clip keeps the neighbouring frames of the sheet out of the picture.
        cairo_rectangle(cr, 0, 0, p.item->rect.w, p.item->rect.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, p.sheet, -p.fx, -p.fy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Finds every layer's frame and the box they cover together.
bool DataPictures::place(const std::vector<Layer>& layers, std::vector<Placed>& placed, double& x1,
                         double& y1, double& x2, double& y2)
{
    x1 = y1 = 1e9;
    x2 = y2 = -1e9;
    for (const Layer& l : layers)
    {
        auto it = byName.find(l.name);
        if (it == byName.end() ||
            (it->second->type != ResType::Sprite && it->second->type != ResType::Animation))
            return false;
        const ResourceItem& item = *it->second;
        auto tex = byName.find(item.texture);
        cairo_surface_t* sheet = tex == byName.end() ? nullptr : surfaceOf(tex->second->file);
        if (!sheet)
            return false;
        // At least 1, so a frame wider than its sheet does not divide by zero below. A sheet 1000
        // wide with frames of 200 has 5 in a row, so frame 7 lies in column 2 of row 1.
        const int perRow = std::max(1, static_cast<int>(cairo_image_surface_get_width(sheet) / item.rect.w));
        placed.push_back({&item, sheet, item.rect.x + item.rect.w * (l.frame % perRow),
                          item.rect.y + item.rect.h * (l.frame / perRow), &l});
        // The hot spot lands on (dx, dy), so the edges lie around it by scaled distances: dx 19,
        // hotX 10, width 30 and scale 1.2 reach from 7 to 43.
        x1 = std::min(x1, l.dx - item.hotX * l.scale);
        y1 = std::min(y1, l.dy - item.hotY * l.scale);
        x2 = std::max(x2, l.dx + (item.rect.w - item.hotX) * l.scale);
        y2 = std::max(y2, l.dy + (item.rect.h - item.hotY) * l.scale);
    }
    return true;
}

cairo_surface_t* DataPictures::surfaceOf(const std::string& file)
{
    auto found = surfaces.find(file);
    if (found != surfaces.end())
        return found->second;
    // The entry exists from here on, so a file that is missing or will not decode is remembered as
    // null and not tried again, even if the tree gains it later.
    cairo_surface_t*& surface = surfaces[file];
    const Bytes* bytes = tree.findNamed(file);
    Pixels pixels;
    if (!bytes || !(decodePng(*bytes, pixels) || decodeJpeg(*bytes, pixels)))
        return surface = nullptr;
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            // Cairo holds premultiplied alpha.
            const uint32_t p = pixels.at(x, y), a = p >> 24;
            // Adding 127 rounds to the nearest value: a channel of 200 at alpha 128 becomes 100.
            auto pre = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
            data[y * stride + x] = (a << 24) | pre(16) | pre(8) | pre(0);
        }
    // Cairo must be told that the pixels were written behind its back before it draws from them.
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool DataPictures::paintFrame(cairo_t* cr, const Sheet& sheet, int frame, double x, double y, double scale,
                              bool mirror, double alpha)
{
    cairo_surface_t* surface = surfaceOf(sheet.file);
    if (!surface)
        return false;
    const int perRow = std::max(1, static_cast<int>(cairo_image_surface_get_width(surface) / sheet.frameW));
    const double fx = sheet.frameW * (frame % perRow), fy = sheet.frameH * (frame / perRow);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // A negative x scale flips the frame about its hot spot, which therefore stays at x.
    cairo_scale(cr, mirror ? -scale : scale, scale);
    cairo_translate(cr, -sheet.hotX, -sheet.hotY);
    cairo_rectangle(cr, 0, 0, sheet.frameW, sheet.frameH);
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface, -fx, -fy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

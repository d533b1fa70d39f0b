// Pictures the data already holds, painted into other pictures: the first
// or any frame of a resource sprite or animation, several of them laid
// together (the crab is built of its parts), and frames of the heroine's and
// the octopus's sheets. The help pages and the comics draw with them, so
// their characters look as they do in the scene. Made and dropped by the
// family that paints; it owns the decoded sheets.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

#include <cairo.h>
#include <map>
#include <string>
#include <vector>

class DataPictures
{
  public:
    DataPictures(const DataTree& tree, const ResourceScript& script);
    ~DataPictures();
    DataPictures(const DataPictures&) = delete;
    DataPictures& operator=(const DataPictures&) = delete;

    // One frame scaled into a square of `size` centred on (cx, cy); false
    // when the data has no such picture.
    bool paint(cairo_t* cr, const std::string& name, double cx, double cy, double size, int frame = 0);

    // One layer of a picture built of several: a sprite placed by its hot
    // spot at (dx, dy) from the picture's anchor, at its own scale.
    struct Layer
    {
        std::string name;
        double dx, dy, scale;
        int frame;
    };
    // The scene crab's parts, as it stands facing the viewer.
    static const std::vector<Layer> kCrabLayers;

    // The layers together, scaled to fit a square of `size` centred on
    // (cx, cy); false when the data lacks any of them.
    bool paintLayers(cairo_t* cr, const std::vector<Layer>& layers, double cx, double cy, double size);
    // The layers with their anchor at (x, y), all scaled by `scale`.
    bool paintLayersAt(cairo_t* cr, const std::vector<Layer>& layers, double x, double y, double scale);

    // A frame of a sheet picture of equal frames laid out in rows (as the
    // heroine's and the octopus's), its hot spot at (x, y), scaled and
    // mirrored when asked; false when the data has no such picture.
    struct Sheet
    {
        std::string file;
        double frameW, frameH, hotX, hotY;
    };
    bool paintFrame(cairo_t* cr, const Sheet& sheet, int frame, double x, double y, double scale,
                    bool mirror = false, double alpha = 1.0);

    // A whole picture file of the data (PNG or JPEG), decoded once; null
    // when the data has no such file. Owned by this object.
    cairo_surface_t* surfaceOf(const std::string& file);

  private:
    struct Placed
    {
        const ResourceItem* item;
        cairo_surface_t* sheet;
        double fx, fy;
        const Layer* layer;
    };
    void drawPlaced(cairo_t* cr, const std::vector<Placed>& placed, double x, double y, double scale);
    bool place(const std::vector<Layer>& layers, std::vector<Placed>& placed, double& x1, double& y1, double& x2,
               double& y2);

    const DataTree& tree;
    std::map<std::string, const ResourceItem*> byName;
    std::map<std::string, cairo_surface_t*> surfaces;
};

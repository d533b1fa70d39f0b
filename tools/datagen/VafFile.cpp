/*
 * Turns a frame list into the text of an animation and registers a single-sheet animation under
 * one name. addSheetVaf fills a VafDescription from the box and sheet, has vafText write it out,
 * then adds picture and text to the tree and an item to the script. The name must match across all
 * three.
 */
#include "VafFile.h"

#include <cmath>
#include <cstdio>

namespace
{
// Plain decimals, as the game's tokenizer reads them.
std::string number(double v)
{
    char buffer[32];
    // Near-whole values are written without a fraction, others with three decimals: 24 gives "24",
    // 12.5 gives "12.500".
    if (std::fabs(v - std::round(v)) < 1e-9)
        snprintf(buffer, sizeof buffer, "%.0f", v);
    else
        snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}
} // namespace

std::string vafText(const VafDescription& vaf)
{
    std::string out = "// Written by the data generator (tools/datagen).\nANIMATION {\n";
    out += "    TEXTURE = \"" + vaf.prefix + "\"\n";
    out += "    HOTSPOT = " + number(vaf.hotX) + ", " + number(vaf.hotY) + "\n";
    out += "    FRAMES = " + std::to_string(vaf.frames.size()) + "\n";
    out += "    FPS = " + number(vaf.fps) + "\n";
    out += std::string("    MODE = ") + ((vaf.mode & kModeLoop) ? "LOOP" : "NOLOOP") +
           ((vaf.mode & kModePingPong) ? ", PINGPONG" : "") + ((vaf.mode & kModeRev) ? ", REV" : "") + "\n";
    out += std::string("    BLEND = ") + ((vaf.blend & kBlendAlpha) ? "ALPHABLEND" : "ALPHAADD") + "\n";
    for (const VafFrame& f : vaf.frames)
        out += "    RECT = " + std::to_string(f.texture) + ", " + number(f.offX) + ", " + number(f.offY) + ", " +
               number(f.x) + ", " + number(f.y) + ", " + number(f.w) + ", " + number(f.h) + "\n";
    out += "}\n";
    return out;
}

void addSheetVaf(DataTree& tree, ResourceScript& script, const std::string& part, const std::string& heading,
                 const std::string& name, const figure::Box& box, const figure::Sheet& sheet, int frames, double fps,
                 int mode)
{
    VafDescription vaf;
    vaf.prefix = name + "_";
    // The box position is negated to measure the origin from the frame's corner: a box.x of -40
    // puts the hot spot 40 in.
    vaf.hotX = -box.x;
    vaf.hotY = -box.y;
    vaf.fps = fps;
    vaf.mode = mode;
    for (int n = 0; n < frames; ++n)
        vaf.frames.push_back({0, 0, 0, sheet.frameX(n), sheet.frameY(n), box.w, box.h});
    tree.add("image/" + vaf.prefix + "0.png", sheet.png);
    tree.add("data/" + name + ".vaf", vafText(vaf));
    ResourceItem item;
    item.type = ResType::Vaf;
    item.name = name;
    item.file = name + ".vaf";
    script.add(part, heading, item);
}

// Writing the game's VAF frame-list animations: the text file that lists
// every frame's texture number, offset and rectangle, and its frame
// pictures, one sheet per texture number. The character families call it.
#pragma once
#include "DataTree.h"
#include "Figure.h"
#include "ResourceScript.h"

#include <string>
#include <vector>

struct VafFrame
{
    int texture = 0;
    double offX = 0, offY = 0;
    double x = 0, y = 0, w = 0, h = 0;
};

struct VafDescription
{
    std::string prefix; // frame pictures are prefix + number + ".png"
    double hotX = 0, hotY = 0;
    double fps = 0;
    int mode = 0;
    int blend = kBlendAlpha;
    std::vector<VafFrame> frames;
};

// The text of a VAF file.
std::string vafText(const VafDescription& vaf);

// Adds a VAF item of this name whose frames are the frames of one sheet (its
// picture "image/<name>_0.png", its file "data/<name>.vaf"); every frame
// shares the hot spot at the origin of the figure's box.
void addSheetVaf(DataTree& tree, ResourceScript& script, const std::string& part, const std::string& heading,
                 const std::string& name, const figure::Box& box, const figure::Sheet& sheet, int frames, double fps,
                 int mode);

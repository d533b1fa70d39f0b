// The undersea scene's data: the props, light and backgrounds, and the scene
// script "aquariums.vma" whose blocks the screens and levels load by name.
// Props are placed by floor position and scaled for their depth here, so
// the script reads as a list of finished placements.
#include "Art.h"
#include "SceneArt.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace
{
// The horizon every block uses: depth 1100 lies at mid-screen.
constexpr double kHorizon = 1100.0;
constexpr double kScreenH = 768.0;
// The floor's perspective: the drawing scale at a depth.
double perspective(double depth)
{
    return 1.2 / ((depth + kScreenH) / kScreenH);
}
// Screen pixels per unit of height.
constexpr double kHeightStep = 384.0 / kHorizon;

// The vent's opening, in pixels above its floor point at scale 1.
constexpr double kVentMouth = 62.0;
// Shadows lie a little to the right of what casts them (light from the left).
constexpr double kShadowShift = 0.06;

std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// One block of the script, written entry by entry.
class Block
{
  public:
    Block(const std::map<std::string, SceneProp>& props, const std::string& name, const std::string& comment)
        : m_props(props)
    {
        m_text = "// " + comment + "\nAQUARIUM " + name + " " + num(kHorizon) + " {\n";
    }

    void fon(const std::string& texture) { line("FON " + texture + " 0"); }
    void caustic(double y, int alpha) { line("CAUSTIC " + num(y) + " " + std::to_string(alpha)); }
    void sun(double x, double angle) { line("SUN " + num(x) + " " + num(angle)); }
    // A still prop standing on the floor, sized for its depth, with its shadow.
    void prop(const std::string& name, double x, double depth, double size, bool flip = false,
              bool shadow = true)
    {
        const SceneProp& p = find(name);
        const double scale = size * perspective(depth);
        // The mirrored ones use their own twin sprite: the flip is a state
        // of the shared sprite, and the last decoration built sets it.
        const std::string sprite = flip ? name + kMirroredSuffix : name;
        find(sprite);
        if (shadow)
        {
            const double width = p.w * scale;
            const char* shade = width > 330   ? "shadow_xl"
                                : width > 200 ? "shadow_l"
                                : width > 120 ? "shadow_m"
                                              : "shadow_s";
            line("SHADOW " + std::string(shade) + " " + num(x + width * kShadowShift) + " 0 " +
                 num(depth + 0.5));
        }
        line("STATIC " + sprite + " " + num(x) + " 0 " + num(depth) + " " + num(scale) +
             (flip ? " true" : " false"));
    }
    void weed(const std::string& name, double x, double depth, double sway)
    {
        find(name);
        line("ALGAE " + name + " " + num(x) + " 0 " + num(depth) + " " + num(sway));
    }
    // A vent with bubbles rising from its mouth; delays in ms.
    void vent(double x, double depth, double size, int first, int least, int greatest)
    {
        prop("vent", x, depth, size);
        const double scale = size * perspective(depth);
        line("BUBBLE " + num(x) + " " + num(kVentMouth * scale / kHeightStep) + " " + num(depth - 1) + " " +
             num(perspective(depth)) + " " + std::to_string(first) + " " + std::to_string(least) + " " +
             std::to_string(greatest));
    }
    // Bubbles rising from the sand with no vent to show.
    void seep(double x, double depth, int first, int least, int greatest)
    {
        line("BUBBLE " + num(x) + " 0 " + num(depth) + " " + num(perspective(depth)) + " " +
             std::to_string(first) + " " + std::to_string(least) + " " + std::to_string(greatest));
    }
    void heroine(double x, double height, double depth, double scale)
    {
        line("NERILLA " + num(x) + " " + num(height) + " " + num(depth) + " " + num(scale) + " 0");
    }
    void oyster() { line("OYSTER"); }
    void fish(const std::string& model, int count) { line("FISH " + model + " " + std::to_string(count)); }

    std::string text() const { return m_text + "}\n\n"; }

  private:
    const SceneProp& find(const std::string& name) const
    {
        auto it = m_props.find(name);
        if (it == m_props.end())
            throw std::runtime_error("the scene script names the unknown prop " + name);
        return it->second;
    }
    void line(const std::string& entry) { m_text += "    " + entry + "\n"; }

    const std::map<std::string, SceneProp>& m_props;
    std::string m_text;
};

using Props = std::map<std::string, SceneProp>;

// The main menu: a reef clearing; the middle stays open for the oyster and
// its menu, the heroine swims above it.
std::string mainMenu(const Props& props)
{
    Block b(props, "mainmenu", "The main menu: a reef clearing around the oyster");
    b.fon("bg_mainmenu");
    b.caustic(360, 80);
    b.sun(330, 16);
    b.sun(660, -4);
    b.prop("rock_small", 300, 820, 1.0);
    b.prop("coral_pink", 730, 840, 1.0);
    b.weed("weed_grass_light", 640, 880, 4);
    b.prop("rock_round", 890, 470, 1.15, true);
    b.prop("rock_big", 130, 430, 1.1);
    b.prop("coral_branch", 60, 390, 1.1);
    b.prop("coral_fan", 985, 380, 1.05, true);
    b.weed("weed_kelp", 30, 300, 12);
    b.weed("weed_kelp_gold", 1000, 270, 10);
    b.weed("weed_red", 225, 260, 7);
    b.prop("sponge_tubes", 835, 230, 1.0);
    b.prop("coral_brain", 270, 180, 1.0);
    b.weed("weed_grass", 770, 120, 6);
    b.prop("shell_conch", 360, 60, 1.0);
    b.prop("starfish", 700, 40, 1.0, false, false);
    b.vent(175, 140, 1.0, 600, 4000, 9000);
    b.vent(890, 560, 0.9, 3000, 5000, 11000);
    b.oyster();
    b.heroine(512, 0, 700, 1.0);
    b.fish("fish_clown", 0);
    b.fish("fish_silver", 6);
    return b.text();
}

// The level map: an open sandy plain where the level pearls lie along the
// journey's trail (the props stand clear of it); the map brings its own
// octopus, crab and heroine on the left.
std::string mapScene(const Props& props)
{
    Block b(props, "map", "The level map: scenery only, the floor kept open for the pearls");
    b.fon("bg_map");
    b.caustic(330, 70);
    b.sun(520, 12);
    b.prop("rock_flat", 960, 880, 1.0);
    b.weed("weed_grass_light", 560, 1060, 3);
    b.prop("coral_fan", 1010, 300, 0.9, true);
    b.weed("weed_kelp_gold", 990, 160, 10);
    b.weed("weed_grass", 30, 120, 6);
    b.prop("shell_scallop", 985, 40, 1.0, false, false);
    b.seep(860, 400, 1500, 6000, 12000);
    b.fish("fish_silver", 5);
    return b.text();
}

// The credits: a calm, deep kelp glade behind the scrolling text.
std::string aboutScene(const Props& props)
{
    Block b(props, "about", "The credits: a quiet kelp glade");
    b.fon("bg_about");
    b.caustic(400, 60);
    b.sun(280, 14);
    b.weed("weed_kelp", 70, 360, 12);
    b.weed("weed_kelp", 960, 330, 12);
    b.weed("weed_kelp_gold", 150, 220, 9);
    b.weed("weed_red", 880, 200, 7);
    b.prop("rock_big", 840, 600, 0.9);
    b.prop("rock_small", 230, 120, 1.0);
    b.vent(790, 140, 1.0, 800, 3500, 8000);
    b.fish("fish_tang", 0);
    b.fish("fish_silver", 5);
    return b.text();
}

// Over the story pages: light and bubbles only, no background.
std::string introScene(const Props& props)
{
    Block b(props, "AquaIntro", "Over the story comics: light and bubbles only");
    b.caustic(330, 55);
    b.sun(180, 14);
    b.sun(720, 2);
    b.seep(90, 60, 400, 3500, 7000);
    b.seep(950, 40, 2200, 4500, 9000);
    return b.text();
}

std::string reefLevel(const Props& props)
{
    Block b(props, "level_reef", "Levels on the coral reef");
    b.fon("bg_reef");
    b.caustic(350, 85);
    b.sun(260, 16);
    b.weed("weed_kelp_gold", 40, 640, 8);
    b.prop("coral_pink", 420, 760, 1.0);
    b.prop("coral_brain", 640, 700, 1.0);
    b.prop("rock_small", 760, 640, 1.0);
    b.prop("coral_fan", 600, 560, 0.8);
    b.prop("coral_fan", 80, 520, 1.2);
    b.prop("coral_branch", 940, 500, 1.15, true);
    b.prop("rock_round", 250, 430, 1.0);
    b.weed("weed_red", 320, 360, 7);
    b.prop("sponge_tubes", 760, 360, 1.1);
    b.prop("coral_brain", 130, 200, 1.1, true);
    b.weed("weed_grass", 990, 130, 6);
    b.prop("starfish", 560, 40, 1.0, false, false);
    b.prop("shell_scallop", 880, 70, 1.0, true, false);
    b.vent(500, 380, 1.0, 900, 3500, 8000);
    b.heroine(860, 40, 420, 0.9);
    b.fish("fish_clown", 0);
    b.fish("fish_tang", 0);
    return b.text();
}

std::string kelpLevel(const Props& props)
{
    Block b(props, "level_kelp", "Levels in the kelp forest");
    b.fon("bg_kelp");
    b.caustic(340, 70);
    b.sun(460, 12);
    b.weed("weed_kelp", 250, 700, 9);
    b.weed("weed_kelp_gold", 700, 660, 8);
    b.weed("weed_kelp", 40, 420, 12);
    b.weed("weed_kelp", 1000, 400, 12);
    b.weed("weed_kelp_gold", 110, 300, 10);
    b.weed("weed_kelp", 920, 260, 13);
    b.prop("rock_big", 620, 560, 0.9);
    b.prop("rock_small", 330, 380, 1.0);
    b.weed("weed_grass", 110, 160, 6);
    b.weed("weed_grass", 930, 110, 6);
    b.prop("shell_conch", 560, 60, 1.0);
    b.vent(780, 200, 1.0, 1200, 4000, 9000);
    b.heroine(520, 60, 480, 0.9);
    b.fish("fish_silver", 8);
    return b.text();
}

std::string wreckLevel(const Props& props)
{
    Block b(props, "level_wreck", "Levels by the sunken ship");
    b.fon("bg_wreck");
    b.caustic(380, 60);
    b.sun(600, 6);
    b.prop("wreck_hull", 380, 640, 1.0);
    b.prop("amphora", 700, 540, 1.0);
    b.prop("anchor", 880, 380, 1.0, true);
    b.prop("rock_flat", 120, 300, 1.0);
    b.weed("weed_red", 60, 260, 7);
    b.weed("weed_kelp_gold", 980, 220, 10);
    b.prop("amphora", 120, 140, 0.9, true);
    b.prop("shell_scallop", 620, 60, 1.0, false, false);
    b.vent(520, 460, 0.9, 700, 3000, 7000);
    b.heroine(760, 60, 460, 0.9);
    b.fish("fish_tang", 0);
    b.fish("fish_silver", 4);
    return b.text();
}

std::string caveLevel(const Props& props)
{
    Block b(props, "level_cave", "Levels in the sea cave");
    b.fon("bg_cave");
    b.caustic(400, 75);
    b.sun(420, 14);
    b.prop("stalagmite", 250, 650, 1.0);
    b.prop("stalagmite", 790, 620, 0.9, true);
    b.prop("rock_round", 120, 360, 1.1);
    b.prop("rock_big", 900, 300, 1.0, true);
    b.weed("weed_red", 110, 220, 6);
    b.prop("coral_brain", 900, 180, 0.9);
    b.prop("rock_small", 420, 90, 1.0);
    b.vent(560, 520, 1.0, 500, 2500, 6000);
    b.vent(330, 380, 1.0, 2500, 4000, 9000);
    b.heroine(600, 60, 440, 0.9);
    b.fish("fish_clown", 0);
    return b.text();
}

std::string lagoonLevel(const Props& props)
{
    Block b(props, "level_lagoon", "Levels in the sunny lagoon");
    b.fon("bg_lagoon");
    b.caustic(320, 100);
    b.sun(300, 18);
    b.sun(650, 2);
    b.weed("weed_grass_light", 300, 780, 4);
    b.weed("weed_grass_light", 760, 740, 4);
    b.prop("rock_flat", 880, 520, 1.0);
    b.weed("weed_grass", 120, 400, 6);
    b.weed("weed_grass", 980, 330, 6);
    b.prop("coral_brain", 120, 260, 1.0);
    b.weed("weed_grass_light", 340, 380, 5);
    b.prop("shell_conch", 760, 140, 1.0, true);
    b.prop("starfish", 460, 60, 1.1, false, false);
    b.prop("shell_scallop", 120, 40, 1.0, false, false);
    b.seep(620, 300, 1000, 5000, 10000);
    b.heroine(700, 50, 420, 0.9);
    b.fish("fish_tang", 0);
    b.fish("fish_silver", 6);
    return b.text();
}
} // namespace

std::string writeSceneScript(const std::vector<SceneProp>& props)
{
    Props byName;
    for (const SceneProp& p : props)
        byName.emplace(p.name, p);
    std::string text = "// The undersea scenes, one block per name the screens and levels load.\n"
                       "// AQUARIUM name horizon { entries }; positions are x, height, depth.\n\n";
    text += mainMenu(byName);
    text += mapScene(byName);
    text += aboutScene(byName);
    text += introScene(byName);
    text += reefLevel(byName);
    text += kelpLevel(byName);
    text += wreckLevel(byName);
    text += caveLevel(byName);
    text += lagoonLevel(byName);
    return text;
}

void drawScenes(DataTree& tree, ResourceScript& script)
{
    const std::vector<SceneProp> props = drawSceneProps(tree, script);
    drawSceneBackdrops(tree, script);
    tree.add("script/aquariums.vma", writeSceneScript(props));
}

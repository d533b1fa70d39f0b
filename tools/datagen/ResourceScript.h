// The resource script "nerilla.vrc" and the script parts it includes, kept as
// a table of items that the asset families fill while they draw and
// synthesise, then checked and written in the script grammar the game
// reads. The generator owns the one ResourceScript of a run.
#pragma once
#include "DataTree.h"

#include <cstdint>
#include <string>
#include <vector>

// Item types with the game's type codes.
enum class ResType
{
    Texture = 1,
    Sprite = 2,
    Animation = 3,
    Vaf = 4,
    Font = 5,
    Sound = 8,
    Music = 9,
    Text = 10,
};

// Blend and mode bits, as the script's word lists set them.
constexpr int kBlendColorAdd = 1;
constexpr int kBlendAlpha = 2;
constexpr int kBlendZWrite = 4;
constexpr int kModeRev = 1;
constexpr int kModePingPong = 2;
constexpr int kModeLoop = 4;

struct ScriptRect
{
    double x = 0, y = 0, w = 0, h = 0;
};

// One item; fields a type does not use keep their defaults.
struct ResourceItem
{
    ResType type = ResType::Text;
    std::string name;
    int group = 0;
    std::string file;    // TEXTURE, VAF, FONT, SOUND, MUSIC
    bool mipmap = false; // TEXTURE
    std::string texture; // SPRITE, ANIMATION: name of a TEXTURE item
    ScriptRect rect;
    double hotX = 0, hotY = 0;
    int blend = kBlendAlpha;
    uint32_t color = 0xFFFFFFFF;
    double z = 0;
    bool flipX = false, flipY = false;
    int frames = 1;   // ANIMATION
    double fps = 0;   // ANIMATION
    int mode = 0;     // ANIMATION
    double scale = 1; // FONT
    double tracking = 0;
    double rotation = 0;
    std::string text; // TEXT, in Windows-1251; '\n' becomes a line break

    static ResourceItem makeTexture(std::string name, std::string file);
    static ResourceItem makeSprite(std::string name, std::string texture, ScriptRect rect, double hotX,
                                   double hotY);
    static ResourceItem makeAnimation(std::string name, std::string texture, ScriptRect firstFrame,
                                      double hotX, double hotY, int frames, double fps, int mode);
    static ResourceItem makeFont(std::string name, std::string file);
    static ResourceItem makeSound(std::string name, std::string file);
    static ResourceItem makeMusic(std::string name, std::string file);
    static ResourceItem makeText(std::string key, std::string cp1251Text);
};

class ResourceScript
{
  public:
    // The main script; its parts are included in the order they were first used.
    static constexpr const char* kMainScript = "script/nerilla.vrc";

    // Adds an item to a script part ("script/gui.vrc"); the part's heading
    // becomes the comment at its top when the part is new.
    void add(const std::string& part, const std::string& heading, ResourceItem item);

    // Problems that would make the game miss or mistake a resource: names
    // too long for the game's fields, two names of one type with the same
    // name hash, files the tree lacks, sprites over unknown textures,
    // animation frames outside their picture, texts the reader would cut.
    std::vector<std::string> check(const DataTree& tree) const;

    // Writes the main script and its parts into the tree (after check()).
    void write(DataTree& tree) const;

    // The text of one part, or of the main script, as written.
    std::string render(const std::string& part) const;
    std::vector<std::string> parts() const;
    std::vector<const ResourceItem*> items() const;

    // The game's name hash: h = h * 65599 + signed byte, wrapping at 32 bits.
    static uint32_t NameHash(const std::string& name);

  private:
    struct Part
    {
        std::string path;
        std::string heading;
        std::vector<ResourceItem> items;
    };
    std::vector<Part> m_parts;
};

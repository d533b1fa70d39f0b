// Packs separately drawn pictures into one texture: each picture is added
// with its name and hot spot, placed on shelves left to right, and written
// as one PNG with a TEXTURE item and a SPRITE item per picture. An asset
// family makes one sheet per texture it draws.
#pragma once
#include "Canvas.h"
#include "DataTree.h"
#include "ResourceScript.h"

#include <memory>
#include <string>
#include <vector>

class SpriteSheet
{
  public:
    explicit SpriteSheet(int width, int padding = 2) : m_width(width), m_padding(padding) {}

    // Takes the picture; its hot spot is in its own pixels.
    void add(const std::string& name, std::unique_ptr<Canvas> picture, double hotX, double hotY);

    // Writes "image/<file>", the texture item and every sprite item, each
    // drawn at depth z.
    void write(DataTree& tree, ResourceScript& script, const std::string& part, const std::string& heading,
               const std::string& file, const std::string& textureName, double z = 0) const;

  private:
    struct Entry
    {
        std::string name;
        std::unique_ptr<Canvas> picture;
        double hotX, hotY;
        int x = 0, y = 0;
    };
    int m_width;
    int m_padding;
    int m_x = 0, m_y = 0, m_shelf = 0;
    std::vector<Entry> m_entries;
};

/*
 * Places each picture as it arrives and defers all drawing until the sheet is written. Adding
 * moves a cursor along the current shelf and records the position; writing paints the stored
 * pictures there and gives the sprites the same coordinates. All pictures must therefore be added
 * before the write.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <stdexcept>

void SpriteSheet::add(const std::string& name, std::unique_ptr<Canvas> picture, double hotX, double hotY)
{
    // Read before the move into the entry below, which leaves the pointer empty.
    const int w = picture->width(), h = picture->height();
    if (w + 2 * m_padding > m_width)
        throw std::runtime_error("the picture " + name + " is wider than its sheet");
    // With width 256 and padding 2, pictures 100 wide take 104 each: two fill 208, and a third
    // would reach 312, so it opens a new shelf.
    if (m_x + w + 2 * m_padding > m_width)
    {
        m_x = 0;
        m_y += m_shelf;
        m_shelf = 0;
    }
    Entry e{name, std::move(picture), hotX, hotY, m_x + m_padding, m_y + m_padding};
    m_x += w + 2 * m_padding;
    m_shelf = std::max(m_shelf, h + 2 * m_padding);
    m_entries.push_back(std::move(e));
}

void SpriteSheet::write(DataTree& tree, ResourceScript& script, const std::string& part,
                        const std::string& heading, const std::string& file,
                        const std::string& textureName, double z) const
{
    // The height includes the shelf still being filled.
    Canvas sheet(m_width, m_y + m_shelf);
    for (const Entry& e : m_entries)
    {
        cairo_set_source_surface(sheet.cr(), e.picture->surface(), e.x, e.y);
        cairo_paint(sheet.cr());
    }
    tree.add("image/" + file, sheet.png());
    script.add(part, heading, ResourceItem::makeTexture(textureName, file));
    for (const Entry& e : m_entries)
    {
        ResourceItem sprite = ResourceItem::makeSprite(e.name, textureName,
                                                       {static_cast<double>(e.x), static_cast<double>(e.y),
                                                        static_cast<double>(e.picture->width()),
                                                        static_cast<double>(e.picture->height())},
                                                       e.hotX, e.hotY);
        sprite.z = z;
        script.add(part, heading, sprite);
    }
}

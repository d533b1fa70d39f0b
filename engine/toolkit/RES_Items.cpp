/*
 * Builds the resource items and frees what they hold. Sprites, animations and fonts sit in smart
 * pointers that Release resets; textures, sounds and music are handles given back through m_vorn
 * and then cleared, so a second Release does nothing.
 */
#include "RES_Items.h"

#include "vornAnimVAF.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornSprite.h"

RES_ITEM::RES_ITEM(int type, const char* name, int group)
    : type(type), group(group), hash(vornResMgr::NameHash(name)), name(name)
{
}

RES_TEXTURE::~RES_TEXTURE()
{
    RES_TEXTURE::Release();
}
void RES_TEXTURE::Release()
{
    if (texture)
        m_vorn->FreeTexture(texture);
    texture = nullptr;
}

RES_SPRITE::RES_SPRITE(const char* name, int group) : RES_SPRITE(RESTYPE_SPRITE, name, group) {}
RES_SPRITE::RES_SPRITE(int type, const char* name, int group) : RES_ITEM(type, name, group) {}
// Defined here, where vornSprite is a complete type, because unique_ptr needs that to delete it.
RES_SPRITE::~RES_SPRITE() = default;
void RES_SPRITE::Release()
{
    sprite.reset();
}

RES_ANIMATION::RES_ANIMATION(const char* name, int group) : RES_SPRITE(RESTYPE_ANIMATION, name, group) {}
RES_ANIMATION::~RES_ANIMATION() = default;

RES_VAF::RES_VAF(const char* name, int group) : RES_ITEM(RESTYPE_VAF, name, group) {}
RES_VAF::~RES_VAF() = default;
void RES_VAF::Release()
{
    animation.reset();
}

RES_FONT::RES_FONT(const char* name, int group) : RES_ITEM(RESTYPE_FONT, name, group) {}
RES_FONT::~RES_FONT() = default;
void RES_FONT::Release()
{
    font.reset();
}

RES_SOUND::~RES_SOUND()
{
    RES_SOUND::Release();
}
void RES_SOUND::Release()
{
    if (id)
        m_vorn->FreeSound(id);
    id = 0;
}

RES_MUSIC::~RES_MUSIC()
{
    // Zeroes id before the RES_SOUND destructor runs, which would otherwise free the music id as a
    // sound.
    RES_MUSIC::Release();
}
void RES_MUSIC::Release()
{
    if (id)
        m_vorn->FreeMusic(id);
    id = 0;
}

RES_TEXT::RES_TEXT(const char* name, const char* value) : RES_ITEM(RESTYPE_TEXT, name, 0), text(value)
{
    // Cut to 1023 characters first; the escape below swaps two characters for two, so the length
    // stays.
    if (text.size() > TEXT_SIZE - 1)
        text.resize(TEXT_SIZE - 1);
    // The script's one escape: backslash and n become a blank and a line feed.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\\' && text[i + 1] == 'n')
        {
            text[i] = ' ';
            text[i + 1] = '\n';
        }
}

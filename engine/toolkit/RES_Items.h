// The items of the resource script: one named entry per resource with the
// values its section gave and, once created, the object made from them.
// The resource manager owns every item and, through it, every object;
// callers only borrow the objects.
#pragma once
#include "vornBasic.h"

#include <memory>
#include <string>

class vornSprite;
class vornAnimVAF;
class vornFont;

enum vornResType
{
    RESTYPE_TEXTURE = 1,
    RESTYPE_SPRITE = 2,
    RESTYPE_ANIMATION = 3,
    RESTYPE_VAF = 4,
    RESTYPE_FONT = 5,
    RESTYPE_SOUND = 8,
    RESTYPE_MUSIC = 9,
    RESTYPE_TEXT = 10,
};

class RES_ITEM : public vornBasic
{
public:
    RES_ITEM(int type, const char* name, int group);
    // Each kind's destructor frees what Release would, so an item never
    // leaks its object.
    ~RES_ITEM() override = default;
    // Frees the object and sets it back to none.
    virtual void Release() {}
    virtual bool HasObject() const { return false; }

    int type;
    int group;
    uint32 hash;
    std::string name;
    // Set once the precache has tried to create the object, so an item whose
    // file does not load is not offered again and the precache can end.
    bool precacheTried = false;
};

class RES_TEXTURE : public RES_ITEM
{
public:
    RES_TEXTURE(const char* name, int group) : RES_ITEM(RESTYPE_TEXTURE, name, group) {}
    ~RES_TEXTURE() override;
    void Release() override;
    bool HasObject() const override { return texture != nullptr; }

    bool mipmap = false;
    std::string fileName;
    vornTexture texture = nullptr;
};

class RES_SPRITE : public RES_ITEM
{
public:
    RES_SPRITE(const char* name, int group);
    ~RES_SPRITE() override;
    void Release() override;
    bool HasObject() const override { return sprite != nullptr; }

    float x = 0, y = 0, w = 0, h = 0; // source rectangle in the texture
    float hotX = 0, hotY = 0;
    int blend = BLEND_DEFAULT;
    uint32 color = 0xFFFFFFFF;
    float z = 0;
    bool flipX = false, flipY = false;
    std::string textureName; // a TEXTURE item; empty for none
    // The sprite, or for an animation item the animation.
    std::unique_ptr<vornSprite> sprite;

protected:
    RES_SPRITE(int type, const char* name, int group);
};

class RES_ANIMATION : public RES_SPRITE
{
public:
    RES_ANIMATION(const char* name, int group);
    ~RES_ANIMATION() override;

    int frames = 1;
    float fps = 0;
    int mode = 0; // plays once unless the script names LOOP
};

class RES_VAF : public RES_ITEM
{
public:
    RES_VAF(const char* name, int group);
    ~RES_VAF() override;
    void Release() override;
    bool HasObject() const override { return animation != nullptr; }

    std::string fileName;
    std::unique_ptr<vornAnimVAF> animation;
};

class RES_FONT : public RES_ITEM
{
public:
    RES_FONT(const char* name, int group);
    ~RES_FONT() override;
    void Release() override;
    bool HasObject() const override { return font != nullptr; }

    int blend = BLEND_DEFAULT;
    uint32 color = 0xFFFFFFFF;
    float z = 0;
    float scale = 1.0f;
    float rotation = 0;
    float tracking = 0;
    std::string fileName;
    std::unique_ptr<vornFont> font;
};

// Sound effects and music share their shape: a file and a core id.
class RES_SOUND : public RES_ITEM
{
public:
    RES_SOUND(const char* name, int group) : RES_SOUND(RESTYPE_SOUND, name, group) {}
    ~RES_SOUND() override;
    void Release() override;
    bool HasObject() const override { return id != 0; }

    std::string fileName;
    int id = 0;

protected:
    RES_SOUND(int type, const char* name, int group) : RES_ITEM(type, name, group) {}
};

class RES_MUSIC : public RES_SOUND
{
public:
    RES_MUSIC(const char* name, int group) : RES_SOUND(RESTYPE_MUSIC, name, group) {}
    ~RES_MUSIC() override;
    void Release() override;
};

// A text's object is its buffer, filled when the entry is read.
class RES_TEXT : public RES_ITEM
{
public:
    RES_TEXT(const char* name, const char* text);
    bool HasObject() const override { return true; }

    static constexpr int TEXT_SIZE = 1024;
    std::string text;
};

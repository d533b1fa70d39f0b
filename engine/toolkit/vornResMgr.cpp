/*
 * Turns resource scripts into a flat list of typed items and builds their objects on demand.
 * LoadScript feeds a tokenizer to readScript, which appends one item per section and calls
 * LoadScript again for includes. The Get methods go through find, which matches type and name hash
 * and calls CreateItem when the object is missing; PrecacheNext reaches CreateItem by walking the
 * list instead. Creating a sprite or animation looks its texture up by name, so textures are
 * created along the way. Script order matters, since the first matching item wins.
 */
#include "vornResMgr.h"

#include "vornAnimVAF.h"
#include "vornAnimation.h"
#include "vornFont.h"
#include "vornScriptLists.h"
#include "vornSprite.h"
#include "vornTokenizer.h"

#include <climits>
#include <cstring>
#include <filesystem>

// Defined beside the manager so that toolkit classes which look resources up
// by name (GUI windows) link wherever the toolkit does.
vornResMgr* g_resManager = nullptr;

vornResMgr* vornNewResMgr()
{
    return new vornResMgr();
}
void vornDeleteResMgr(vornResMgr* manager)
{
    delete manager;
}

namespace
{
constexpr int kAllGroups = -1;
// Far above any real nesting of scripts; only a runaway chain of distinct
// script names could reach it.
constexpr size_t kMaxIncludeDepth = 256;

// Applied to each font in CreateItem; no script key changes them.
constexpr float kFontProportion = 1.0f;
constexpr float kFontLineSpacing = 1.0f;

// A float read by the script's decimal rules, as an int without overflow.
int toInt(float v)
{
    // NaN is the one value that differs from itself; converting it to int would be undefined.
    if (!(v == v))
        return 0;
    // INT_MAX becomes 2147483648 as a float, one above the largest int, so the test must be >= to
    // keep that value away from the cast.
    if (v >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

float readFloat(vornTokenizer& tk)
{
    return vornScriptValue(tk).GetFloat();
}
std::string readName(vornTokenizer& tk)
{
    return vornScriptValue(tk).text;
}
bool readBool(vornTokenizer& tk)
{
    return vornScriptValue(tk).IsTrue();
}

// Script names as the file search sees them, for spotting a script that
// includes itself.
std::string scriptKey(const char* name)
{
    // Folds ASCII case and slashes, so "Data\Main.res" and "data/main.res" count as the same
    // script. A null name becomes an empty key.
    std::string key = name ? name : "";
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    return key;
}

// The class built here must match the type, because readKey and CreateItem cast the item by its
// type without checking. A type not listed becomes music.
std::unique_ptr<RES_ITEM> makeItem(int type, const char* name, int group)
{
    switch (type)
    {
    case RESTYPE_TEXTURE:
        return std::make_unique<RES_TEXTURE>(name, group);
    case RESTYPE_SPRITE:
        return std::make_unique<RES_SPRITE>(name, group);
    case RESTYPE_ANIMATION:
        return std::make_unique<RES_ANIMATION>(name, group);
    case RESTYPE_VAF:
        return std::make_unique<RES_VAF>(name, group);
    case RESTYPE_FONT:
        return std::make_unique<RES_FONT>(name, group);
    case RESTYPE_SOUND:
        return std::make_unique<RES_SOUND>(name, group);
    default:
        return std::make_unique<RES_MUSIC>(name, group);
    }
}

// Keys shared by sprites and animations.
bool readSpriteKey(vornTokenizer& tk, RES_SPRITE& s, int key)
{
    switch (key)
    {
    case TK_TEXTURE:
        s.textureName = readName(tk);
        return true;
    case TK_RECT:
        // Each call takes the next value from the tokenizer, so these lines must stay in the order
        // the script gives them.
        s.x = readFloat(tk);
        s.y = readFloat(tk);
        s.w = readFloat(tk);
        s.h = readFloat(tk);
        return true;
    case TK_HOTSPOT:
        s.hotX = readFloat(tk);
        s.hotY = readFloat(tk);
        return true;
    case TK_BLEND:
        s.blend = vornReadBlendList(tk);
        return true;
    case TK_COLOR:
        s.color = static_cast<uint32>(vornScriptValue(tk).GetHex());
        return true;
    case TK_ZORDER:
        s.z = readFloat(tk);
        return true;
    case TK_FLIP:
        s.flipX = readBool(tk);
        s.flipY = readBool(tk);
        return true;
    default:
        return false;
    }
}
} // namespace

vornResMgr::vornResMgr(const char* script)
{
    if (script)
        LoadScript(script);
}

vornResMgr::~vornResMgr()
{
    Purge(kAllGroups);
}

// The path is built from the working folder at the time of the call, so a later change of folder
// does not move it. Failure to read that folder returns false and attaches nothing.
bool vornResMgr::AddSearchPath(const char* name)
{
    std::error_code ec;
    std::string path = std::filesystem::current_path(ec).string();
    if (ec)
        return false;
    if (name && *name)
        path += "/" + std::string(name);
    return m_vorn->AttachFileSystem(path.c_str(), 0);
}

// Also returns false for a null name, for a script that is still being read further up the include
// chain, and at the depth limit. A script that has finished may be loaded again, which appends its
// items a second time.
bool vornResMgr::LoadScript(const char* name)
{
    std::string key = scriptKey(name);
    if (!name || m_openScripts.size() >= kMaxIncludeDepth)
        return false;
    for (const std::string& open : m_openScripts)
        if (open == key)
            return false;
    uint32 size = 0;
    char* data = static_cast<char*>(m_vorn->LoadFile(name, &size));
    if (!data)
        return false;
    // The key stays on the stack exactly as long as the script is being read; nested calls check
    // it to stop a.res including b.res including a.res.
    m_openScripts.push_back(key);
    // On the heap: includes nest, and each level holds one tokenizer.
    auto tk = std::make_unique<vornTokenizer>();
    tk->Init(name, data, static_cast<int>(size > INT_MAX ? INT_MAX : size));
    readScript(*tk);
    // The tokenizer goes before the buffer it was given is freed.
    tk.reset();
    m_openScripts.pop_back();
    m_vorn->FreeFile(data);
    return true;
}

// Tokens that start no known section are skipped one at a time, so reading picks up again at the
// next section keyword.
void vornResMgr::readScript(vornTokenizer& tk)
{
    for (;;)
    {
        switch (tk.Next())
        {
        case TK_END:
            return;
        case TK_TEXTURE:
            readSection(tk, RESTYPE_TEXTURE);
            break;
        case TK_SPRITE:
            readSection(tk, RESTYPE_SPRITE);
            break;
        case TK_ANIMATION:
            readSection(tk, RESTYPE_ANIMATION);
            break;
        case TK_VAF:
            readSection(tk, RESTYPE_VAF);
            break;
        case TK_FONT:
            readSection(tk, RESTYPE_FONT);
            break;
        case TK_SOUND:
            readSection(tk, RESTYPE_SOUND);
            break;
        case TK_MUSIC:
            readSection(tk, RESTYPE_MUSIC);
            break;
        case TK_TEXT:
            readText(tk);
            break;
        case TK_INCLUDE:
        {
            tk.Next();
            std::string included = tk.text;
            // The result is ignored: an include that cannot be loaded is passed over and the outer
            // script goes on. The nested call uses its own tokenizer, so this one keeps its place.
            LoadScript(included.c_str());
            break;
        }
        default:
            break;
        }
    }
}

// Reads a name, an optional comma and group, then keys up to the closing token. Without a comma
// the group is 0 and the token read in its place is dropped.
void vornResMgr::readSection(vornTokenizer& tk, int type)
{
    tk.Next();
    std::string name = tk.text;
    tk.Next();
    int group = 0;
    if (std::strcmp(tk.text, ",") == 0)
    {
        tk.Next();
        group = toInt(tk.GetFloat());
    }
    std::unique_ptr<RES_ITEM> item = makeItem(type, name.c_str(), group);
    for (;;)
    {
        int t = tk.Next();
        // The end of the script closes a section too, so an unfinished last item is still added
        // with the values read so far.
        if (t == TK_END || t == TK_CLOSE)
            break;
        // An unknown key is not an error. Its value is not consumed either, so the loop offers
        // those tokens as keys next.
        readKey(tk, *item, t);
    }
    m_items.push_back(std::move(item));
}

// A text has no body or group here: the token after the name, and the one after that, are the
// whole item.
void vornResMgr::readText(vornTokenizer& tk)
{
    tk.Next();
    std::string name = tk.text;
    tk.Next();
    m_items.push_back(std::make_unique<RES_TEXT>(name.c_str(), tk.text));
}

// Reads the value only when the key belongs to the item's type; on false no token has been taken.
// The casts rely on makeItem having paired type and class.
bool vornResMgr::readKey(vornTokenizer& tk, RES_ITEM& item, int key)
{
    switch (item.type)
    {
    case RESTYPE_TEXTURE:
    {
        auto& t = static_cast<RES_TEXTURE&>(item);
        if (key == TK_FILENAME)
            t.fileName = readName(tk);
        else if (key == TK_MIPMAP)
            t.mipmap = readBool(tk);
        else
            return false;
        return true;
    }
    case RESTYPE_SPRITE:
        return readSpriteKey(tk, static_cast<RES_SPRITE&>(item), key);
    case RESTYPE_ANIMATION:
    {
        auto& a = static_cast<RES_ANIMATION&>(item);
        if (key == TK_FRAMES)
            a.frames = toInt(readFloat(tk));
        else if (key == TK_FPS)
            a.fps = readFloat(tk);
        else if (key == TK_MODE)
            a.mode = vornReadModeList(tk);
        else
            return readSpriteKey(tk, a, key);
        return true;
    }
    case RESTYPE_VAF:
        if (key != TK_FILENAME)
            return false;
        static_cast<RES_VAF&>(item).fileName = readName(tk);
        return true;
    case RESTYPE_FONT:
    {
        auto& f = static_cast<RES_FONT&>(item);
        switch (key)
        {
        case TK_FILENAME:
            f.fileName = readName(tk);
            return true;
        case TK_BLEND:
            f.blend = vornReadBlendList(tk);
            return true;
        case TK_COLOR:
            f.color = static_cast<uint32>(vornScriptValue(tk).GetHex());
            return true;
        case TK_ZORDER:
            f.z = readFloat(tk);
            return true;
        case TK_SCALE:
            f.scale = readFloat(tk);
            return true;
        case TK_TRACK:
            f.tracking = readFloat(tk);
            return true;
        case TK_ROT:
            f.rotation = readFloat(tk);
            return true;
        default:
            return false;
        }
    }
    case RESTYPE_SOUND:
    case RESTYPE_MUSIC:
        if (key != TK_FILENAME)
            return false;
        // Music is handled through RES_SOUND as well, so this depends on RES_MUSIC deriving from
        // it.
        static_cast<RES_SOUND&>(item).fileName = readName(tk);
        return true;
    default:
        return false;
    }
}

// For "ab" the result is 97 * 65599 + 98 = 6363201. A byte of 0xE9 counts as -23, not 233. Null
// and empty names both give 0.
uint32 vornResMgr::NameHash(const char* name)
{
    uint32 h = 0;
    constexpr uint32 kMultiplier = 65599;
    for (const char* p = name ? name : ""; *p; ++p)
        h = h * kMultiplier + static_cast<uint32>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return h;
}

const RES_ITEM* vornResMgr::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// Of two items with the same type and name, the later one is not reachable by name. Names are not
// compared as text, so two names with equal hashes would answer the same item. While HasObject()
// stays false, each lookup tries to create the object again.
RES_ITEM* vornResMgr::find(int type, const char* name)
{
    const uint32 hash = NameHash(name);
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        RES_ITEM* item = m_items[i].get();
        if (item->type != type || item->hash != hash)
            continue;
        if (!item->HasObject())
            CreateItem(static_cast<int>(i));
        return item;
    }
    return nullptr;
}

vornTexture vornResMgr::GetTexture(const char* name)
{
    RES_ITEM* item = find(RESTYPE_TEXTURE, name);
    return item ? static_cast<RES_TEXTURE*>(item)->texture : nullptr;
}

vornSprite* vornResMgr::GetSprite(const char* name)
{
    RES_ITEM* item = find(RESTYPE_SPRITE, name);
    return item ? static_cast<RES_SPRITE*>(item)->sprite.get() : nullptr;
}

vornAnimation* vornResMgr::GetAnimation(const char* name)
{
    RES_ITEM* item = find(RESTYPE_ANIMATION, name);
    // The downcast holds because CreateItem stores a vornAnimation in the sprite pointer of
    // animation items.
    return item ? static_cast<vornAnimation*>(static_cast<RES_ANIMATION*>(item)->sprite.get()) : nullptr;
}

vornAnimVAF* vornResMgr::GetVAF(const char* name)
{
    RES_ITEM* item = find(RESTYPE_VAF, name);
    return item ? static_cast<RES_VAF*>(item)->animation.get() : nullptr;
}

vornFont* vornResMgr::GetFont(const char* name)
{
    RES_ITEM* item = find(RESTYPE_FONT, name);
    return item ? static_cast<RES_FONT*>(item)->font.get() : nullptr;
}

int vornResMgr::GetSound(const char* name)
{
    RES_ITEM* item = find(RESTYPE_SOUND, name);
    return item ? static_cast<RES_SOUND*>(item)->id : 0;
}

int vornResMgr::GetMusic(const char* name)
{
    RES_ITEM* item = find(RESTYPE_MUSIC, name);
    return item ? static_cast<RES_MUSIC*>(item)->id : 0;
}

const char* vornResMgr::GetText(const char* name)
{
    RES_ITEM* item = find(RESTYPE_TEXT, name);
    return item ? static_cast<RES_TEXT*>(item)->text.c_str() : "";
}

// Scans from the start on each call, so callers repeat it until it returns false. True means that
// one item was attempted, not that its object was made.
bool vornResMgr::PrecacheNext(int group)
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        RES_ITEM* item = m_items[i].get();
        if ((group != kAllGroups && item->group != group) || item->HasObject() || item->precacheTried)
            continue;
        // Set before the attempt, so an item whose loading fails is not picked again and the
        // caller's loop can end. Lookups by name ignore this mark.
        item->precacheTried = true;
        CreateItem(static_cast<int>(i));
        return true;
    }
    return false;
}

// Removes the items themselves, not just their objects, so their names are unknown until a script
// adds them again. Object pointers handed out earlier must not be used afterwards.
void vornResMgr::Purge(int group)
{
    for (size_t i = 0; i < m_items.size();)
    {
        if (group != kAllGroups && m_items[i]->group != group)
        {
            ++i;
            continue;
        }
        m_items[i]->Release();
        // Erasing moves the next item into slot i, so the index advances only past items that are
        // kept.
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Ignores an index out of range, and does nothing for texts. It does not check for an existing
// object: a second call on a sprite, animation, VAF or font replaces the old one and deletes it,
// leaving borrowed pointers stale.
void vornResMgr::CreateItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    RES_ITEM* item = m_items[static_cast<size_t>(index)].get();
    switch (item->type)
    {
    case RESTYPE_TEXTURE:
    {
        auto* t = static_cast<RES_TEXTURE*>(item);
        t->texture = m_vorn->LoadTexture(t->fileName.c_str(), 0, t->mipmap);
        break;
    }
    case RESTYPE_SPRITE:
    case RESTYPE_ANIMATION:
    {
        auto* s = static_cast<RES_SPRITE*>(item);
        // May create the texture through a nested CreateItem; the list does not change meanwhile,
        // so `item` stays valid. The texture is found whatever its group, and an unknown name
        // gives a null texture with which the object is still built.
        vornTexture texture = GetTexture(s->textureName.c_str());
        if (item->type == RESTYPE_SPRITE)
            s->sprite = std::make_unique<vornSprite>(texture, s->x, s->y, s->w, s->h);
        else
        {
            auto* a = static_cast<RES_ANIMATION*>(item);
            s->sprite = std::make_unique<vornAnimation>(texture, a->frames, a->fps, s->x, s->y, s->w, s->h);
        }
        // The settings below are shared by both kinds, since an animation is configured as the
        // sprite it derives from; only the mode needs the animation type.
        vornSprite& sprite = *s->sprite;
        sprite.hotX = s->hotX;
        sprite.hotY = s->hotY;
        sprite.SetColor(s->color, -1);
        sprite.SetZ(s->z, -1);
        sprite.quad.blend = s->blend;
        sprite.SetFlip(s->flipX, s->flipY, false);
        if (item->type == RESTYPE_ANIMATION)
            static_cast<vornAnimation&>(sprite).SetMode(static_cast<RES_ANIMATION*>(item)->mode);
        break;
    }
    case RESTYPE_VAF:
    {
        auto* v = static_cast<RES_VAF*>(item);
        v->animation = std::make_unique<vornAnimVAF>(v->fileName.c_str());
        break;
    }
    case RESTYPE_FONT:
    {
        auto* f = static_cast<RES_FONT*>(item);
        f->font = std::make_unique<vornFont>(f->fileName.c_str());
        vornFont& font = *f->font;
        font.SetBlendMode(f->blend);
        font.SetColor(f->color);
        font.SetZ(f->z);
        font.scale = f->scale;
        font.rotation = f->rotation;
        font.tracking = f->tracking;
        font.proportion = kFontProportion;
        font.spacing = kFontLineSpacing;
        break;
    }
    case RESTYPE_SOUND:
    {
        auto* s = static_cast<RES_SOUND*>(item);
        s->id = m_vorn->LoadSound(s->fileName.c_str());
        break;
    }
    case RESTYPE_MUSIC:
    {
        auto* m = static_cast<RES_MUSIC*>(item);
        m->id = m_vorn->LoadMusic(m->fileName.c_str());
        break;
    }
    default:
        break;
    }
}

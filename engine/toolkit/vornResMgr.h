// The resource manager: reads resource scripts into a list of named items
// (textures, sprites, animations, VAF animations, fonts, sounds, music and
// texts) and creates each item's object the first time it is asked for by
// name, or ahead of time one per call while the loading screen runs. It owns
// every item and object until it purges them; callers only borrow objects.
#pragma once
#include "RES_Items.h"
#include "vornBasic.h"

#include <memory>
#include <string>
#include <vector>

class vornSprite;
class vornAnimation;
class vornAnimVAF;
class vornFont;
class vornTokenizer;

class vornResMgr : public vornBasic
{
public:
    // With a script name, the script is loaded at once.
    explicit vornResMgr(const char* script = nullptr);
    ~vornResMgr() override;

    // Attaches a search folder (or archive) below the working folder; null
    // or an empty name is the working folder itself.
    bool AddSearchPath(const char* name);
    // Reads a script through the file search and appends its items (an
    // INCLUDE puts the included script's items at its place). False when the
    // script cannot be found.
    bool LoadScript(const char* name);

    // h = h * 65599 + c over the name's bytes as signed characters, with
    // 32-bit wrap-around. Lookups compare only this and the type.
    static uint32 NameHash(const char* name);

    // Each answers the object of the first item of that type and name,
    // created on first use; 0, null or "" when no item has the name.
    vornTexture GetTexture(const char* name);
    vornSprite* GetSprite(const char* name);
    vornAnimation* GetAnimation(const char* name);
    vornAnimVAF* GetVAF(const char* name);
    vornFont* GetFont(const char* name);
    int GetSound(const char* name);
    int GetMusic(const char* name);
    const char* GetText(const char* name);

    // Creates the object of the first item of the group (any group for -1)
    // that has none and was not tried before; false when there is none left.
    bool PrecacheNext(int group);
    // Releases and removes every item of the group (all for -1).
    void Purge(int group);
    // Creates the object of item `index` from its values.
    void CreateItem(int index);

    // The items in script order, for tools that check the data.
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const RES_ITEM* GetItem(int index) const;

private:
    RES_ITEM* find(int type, const char* name);
    void readScript(vornTokenizer& tk);
    void readSection(vornTokenizer& tk, int type);
    void readText(vornTokenizer& tk);
    bool readKey(vornTokenizer& tk, RES_ITEM& item, int key);

    std::vector<std::unique_ptr<RES_ITEM>> m_items;
    // Scripts being read, innermost last: an INCLUDE of one of them would
    // never end and is skipped.
    std::vector<std::string> m_openScripts;
};

// The application's resource manager once its script is loaded; null before.
extern vornResMgr* g_resManager;

// For vornSetResMgrFactory: how the engine makes and deletes the manager.
vornResMgr* vornNewResMgr();
void vornDeleteResMgr(vornResMgr* manager);

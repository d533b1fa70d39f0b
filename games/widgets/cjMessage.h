// The letter-message manager: spells texts letter by letter over the game
// scene and keeps every animated letter (or other message object) until it
// has finished. The game screen and the match-3 game each own one; the
// manager owns what is added to it.
#pragma once
#include "cjMessageObj.h"
#include "vornBasic.h"

#include <array>
#include <memory>

class vornAnimation;
class vornFont;

class cjMessage : public vornBasic
{
  public:
    static constexpr int kSlots = 1024; // slot 0 is never used
    static constexpr const char* kBubbleTexture = "bubbles.png";

    cjMessage();
    ~cjMessage() override;

    // Takes ownership; when every slot is taken the object is deleted at once.
    void Add(cjMessageObj* object);
    // Spells the text with its widest line centred on x, each letter standing
    // on its line's y and starting letterDelay after the one before; blanks
    // take room but make no letter. A code the font has no glyph for shows as
    // "?", or is left out when the font has no "?" either. Sets the font's
    // scale and line spacing (the shared font keeps them).
    void AddText(vornFont* font, float x, float y, float startDelay, float fadeSpeed, float letterDelay,
                 float scale, float lineSpacing, const char* text);
    void UpdateAll(float dt);
    void RenderAll();
    // Something was alive at the last update, or was added since.
    bool IsBusy() const { return busy; }
    int CountLive() const;
    // The object in a slot (1..1023), or null.
    const cjMessageObj* GetObject(int slot) const
    {
        return slot > 0 && slot < kSlots ? slots[slot].get() : nullptr;
    }

  private:
    std::array<std::unique_ptr<cjMessageObj>, kSlots> slots;
    bool busy = false;
    vornTexture bubbleTexture = nullptr;
    std::unique_ptr<vornAnimation> bubbles;
};

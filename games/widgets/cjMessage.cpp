/*
 * Turns a string into a run of animated letters and keeps them until each reports that it is done.
 * AddText lays the text out with the font's metrics and passes one SpriteFall per visible letter
 * to Add, which stores it in the lowest free slot. UpdateAll then advances the slots and frees the
 * finished ones, and RenderAll draws the rest. The letters share one bubble animation owned here,
 * so it has to outlive them.
 */
#include "cjMessage.h"

#include "SpriteFall.h"
#include "vornAnimation.h"
#include "vornFont.h"

namespace
{
// The bubble that trails every letter: the first 64-pixel frame of the
// picture, centred, added onto the scene.
constexpr float kBubbleFrame = 64;
constexpr float kBubbleHot = 32;
constexpr float kBubbleFps = 1;
constexpr int kBubbleBlend = BLEND_COLORMUL | BLEND_ALPHAADD;
constexpr uint32 kBubbleColour = 0xFFFFFFFF;

constexpr unsigned char kFallback = '?';
constexpr unsigned char kBlank = ' ';
} // namespace

cjMessage::cjMessage()
{
    bubbleTexture = m_vorn->LoadTexture(kBubbleTexture, 0, false);
    // Without the picture the letters go without bubbles rather than with
    // untextured squares.
    if (!bubbleTexture)
        return;
    bubbles = std::make_unique<vornAnimation>(bubbleTexture, 1, kBubbleFps, 0, 0, kBubbleFrame, kBubbleFrame);
    bubbles->hotX = bubbles->hotY = kBubbleHot;
    bubbles->quad.blend = kBubbleBlend;
    bubbles->SetColor(kBubbleColour);
    bubbles->SetZ(0);
}

cjMessage::~cjMessage()
{
    // The letters were handed the raw bubbles pointer, so they go first, then the animation, and
    // last the texture it was built on.
    for (auto& slot : slots)
        slot.reset();
    bubbles.reset();
    if (bubbleTexture)
        m_vorn->FreeTexture(bubbleTexture);
}

void cjMessage::Add(cjMessageObj* object)
{
    std::unique_ptr<cjMessageObj> owned(object);
    if (!owned)
        return;
    for (int i = 1; i < kSlots; ++i)
        if (!slots[i])
        {
            slots[i] = std::move(owned);
            busy = true;
            return;
        }
}

void cjMessage::AddText(vornFont* font, float x, float y, float startDelay, float fadeSpeed,
                        float letterDelay, float scale, float lineSpacing, const char* text)
{
    if (!font || !text)
        return;
    font->spacing = lineSpacing;
    font->scale = scale;
    const float p = font->proportion;
    const float x0 = x - font->GetStringWidth(text, true) / 2;
    float cx = x0;
    for (const char* c = text; *c; ++c)
    {
        unsigned char code = static_cast<unsigned char>(*c);
        const bool blank = code == kBlank;
        if (code == '\n')
        {
            cx = x0;
            y += font->height * scale * lineSpacing;
            continue;
        }
        if (!font->GetGlyph(code))
        {
            if (!font->GetGlyph(kFallback))
                continue;
            code = kFallback;
        }
        const vornSprite* glyph = font->GetGlyph(code);
        const float a = font->GetPre(code), b = font->GetPost(code), w = glyph->srcW;
        const float left = cx + a * scale * p;
        if (!blank)
        {
            // Example with scale and p at 1, cx 100, a 2, w 20, b 4: left is 102, hot is 11, so
            // the letter sits at x 113, the middle of its 26-unit advance, and cx moves on to 126.
            const float hot = (w + a + b) / 2 - a;
            Add(new SpriteFall(glyph, left + hot * scale * p, y, hot, scale, startDelay, fadeSpeed,
                               bubbles.get()));
            // Only visible letters use up delay: with startDelay 0 and letterDelay 0.1, "A B"
            // starts A at 0 and B at 0.1. The count runs on across line breaks.
            startDelay += letterDelay;
        }
        cx = left + (w + b) * scale * p;
    }
}

void cjMessage::UpdateAll(float dt)
{
    // Cleared before the loop, so only objects that survive this pass, or are added during it, set
    // it again.
    busy = false;
    for (int i = 1; i < kSlots; ++i)
    {
        if (!slots[i])
            continue;
        if (slots[i]->Update(dt))
            slots[i].reset();
        else
            busy = true;
    }
}

void cjMessage::RenderAll()
{
    for (int i = 1; i < kSlots; ++i)
        if (slots[i])
            slots[i]->Render();
}

int cjMessage::CountLive() const
{
    int n = 0;
    for (int i = 1; i < kSlots; ++i)
        n += slots[i] ? 1 : 0;
    return n;
}

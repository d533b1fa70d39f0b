// A GUI on a real window: a core window on the virtual clock, a scratch data
// folder with a small box font and the window bubbles, a resource manager
// over it, and a vornGUI driven one frame per step with injected messages,
// so every click and key travels the path a person's would.
#pragma once
#include "CoreHarness.h"
#include "GUIWindow.h"
#include "PsfvWriter.h"
#include "ScratchData.h"
#include "vornCurveParticleSystem.h"
#include "vornGUI.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guitest
{
using platform::Message;
using platform::MessageType;

constexpr float kDt = 1.0f / 64; // exact in binary, so effect steps add up exactly
constexpr uint32 kBackground = 0xFF000000;

inline Message Move(int x, int y)
{
    Message m;
    m.type = MessageType::MouseMove;
    m.x = x;
    m.y = y;
    return m;
}
inline Message Button(MessageType type, int x, int y, int button)
{
    Message m;
    m.type = type;
    m.key = button;
    m.x = x;
    m.y = y;
    return m;
}
inline Message Down(int x, int y, int button = 1) { return Button(MessageType::ButtonDown, x, y, button); }
inline Message Up(int x, int y, int button = 1) { return Button(MessageType::ButtonUp, x, y, button); }
inline Message Wheel(int x, int y, int notches)
{
    Message m;
    m.type = MessageType::Wheel;
    m.wheel = notches;
    m.x = x;
    m.y = y;
    return m;
}
inline Message Key(MessageType type, int vk, int chr)
{
    Message m;
    m.type = type;
    m.key = vk;
    m.translated = true; // what the layout typed, as the platform reports it
    m.chr = chr;
    return m;
}

// One frame's messages.
using Step = std::vector<Message>;

// A press at (x, y) in one frame and the release in the next.
inline std::vector<Step> Click(int x, int y) { return {{Move(x, y), Down(x, y)}, {Up(x, y)}}; }
// A key pressed and let go within one frame; `chr` is what it types.
inline Step Press(int vk, int chr)
{
    return {Key(MessageType::KeyDown, vk, chr), Key(MessageType::KeyUp, vk, 0)};
}
// The key of a printable ASCII character, as a person types it.
inline Step Type(char c) { return Press(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c, c); }

// Letters, digits and the space are boxes 10 pixels wide (no room before or
// after) and 12 high; the font has no texture, so glyphs draw as plain quads.
inline std::vector<uint8_t> BoxFont()
{
    VfntBuilder b;
    for (int c = ' '; c < 127; ++c)
        b.Set(c, 0, 0, 10, 12, 0, 0);
    return b.bytes;
}
constexpr float kGlyphWidth = 10;
constexpr float kGlyphHeight = 12;

// Bubbles that stand still where they are born, ten a second for a run of a
// second, inside the emission rectangle the window sets.
inline particlewriters::PsfvDescription StillBubbles()
{
    using namespace particlefile;
    using particlewriters::Constant;
    particlewriters::PsfvDescription d;
    d.duration = 1;
    d.maxParticles = 50;
    d.area = AREA_RECT;
    d[psfv::CURVE_LIFE_MIN] = Constant(2);
    d[psfv::CURVE_LIFE_MAX] = Constant(2);
    d[psfv::CURVE_EMISSION_RATE] = Constant(10);
    d[psfv::CURVE_SIZE] = Constant(1);
    d[psfv::CURVE_SIZE_SCALE] = Constant(1);
    d[psfv::CURVE_ALPHA] = Constant(255);
    d[psfv::CURVE_AREA_WIDTH] = Constant(10);
    d[psfv::CURVE_AREA_HEIGHT] = Constant(10);
    d.color.points = {{0xFFFFFF, 0}};
    return d;
}

class Rig
{
public:
    // With `bubbles` false the resource script has no "bubbles" animation.
    explicit Rig(bool bubbles = true, bool particleFile = true)
    {
        platform::UseVirtualClock(0, 1);
        window = std::make_unique<testing_support::CoreWindow>();
        EXPECT_TRUE(window->ok);
        data = std::make_unique<ScratchData>();
        data->Write("box.vfnt", BoxFont());
        std::string script = "FONT \"box\" { FILENAME = \"box.vfnt\" }\n";
        if (bubbles)
            script += "ANIMATION \"bubbles\" { RECT = 0, 0, 64, 64 FRAMES = 1 }\n";
        data->Write("gui.vrc", script);
        if (particleFile)
            data->Write(GUIWindow::kBubbleParticles, particlewriters::EncodePsfv(StillBubbles()));
        resources = std::make_unique<vornResMgr>("gui.vrc");
        g_resManager = resources.get();
        window->core->SeedRandom(7);
        gui = std::make_unique<vornGUI>();
    }
    ~Rig()
    {
        gui.reset();
        for (vornTexture t : textures)
            window->core->FreeTexture(t);
        g_resManager = nullptr;
        resources.reset();
        data.reset();
        window.reset();
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    vornFont* Font() { return resources->GetFont("box"); }
    c_VORN* Core() { return window->core; }

    // Delivers each step's messages before one frame and updates the GUI in
    // that frame; answers what every update returned. `after` runs after
    // each update with the step's index.
    std::vector<int> Run(const std::vector<Step>& steps, const std::function<void(int)>& after = {})
    {
        std::vector<int> results;
        window->RunFrames(static_cast<int>(steps.size()) + 1, [&](int i) {
            if (i > 0)
            {
                results.push_back(gui->Update(kDt));
                if (after)
                    after(i - 1);
            }
            if (i < static_cast<int>(steps.size()))
                for (const Message& m : steps[static_cast<size_t>(i)])
                    Inject(m);
            return false;
        });
        return results;
    }
    // Queues the message; a mouse message also takes the display's pointer
    // along, as a person's hand would, so that the motion the window system
    // reports on its own (a release warps the pointer, another window opens
    // or closes over this one) never tells of another place.
    static void Inject(const Message& m)
    {
        switch (m.type)
        {
        case MessageType::MouseMove:
        case MessageType::ButtonDown:
        case MessageType::ButtonUp:
        case MessageType::Wheel: platform::WarpMouse(m.x, m.y); break;
        default: break;
        }
        platform::InjectMessage(m);
    }
    // Steps joined one after the other.
    static std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // Draws the GUI alone on a black screen and reads the frame back.
    void Draw()
    {
        ASSERT_TRUE(window->core->BeginScene(nullptr));
        window->core->Clear(kBackground);
        gui->Render();
        window->core->EndScene();
        int w = 0, h = 0;
        ASSERT_TRUE(window->core->ReadBackPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, 1024);
    }
    uint32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * 1024 + x]; }
    bool Lit(int x, int y) const { return At(x, y) != kBackground; }

    // A texture of one colour, freed with the rig.
    vornTexture Solid(int w, int h, uint32 argb)
    {
        vornTexture t = window->core->CreateTexture(w, h);
        if (uint32* p = window->core->LockTexture(t, false, 0, 0, 0, 0))
        {
            for (int i = 0; i < w * h; ++i)
                p[i] = argb;
            window->core->UnlockTexture(t);
        }
        textures.push_back(t);
        return t;
    }

    std::unique_ptr<testing_support::CoreWindow> window;
    std::unique_ptr<ScratchData> data;
    std::unique_ptr<vornResMgr> resources;
    std::unique_ptr<vornGUI> gui;
    std::vector<uint32_t> pixels;

private:
    std::vector<vornTexture> textures;
};
} // namespace guitest

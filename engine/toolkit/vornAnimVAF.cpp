#include "vornAnimVAF.h"

#include "vornScriptLists.h"
#include "vornTokenizer.h"

#include <limits>
#include <memory>

namespace
{
static_assert(sizeof(vornAnimVAF::Frame) == 28, "the frame record is seven 32-bit fields");

constexpr const char* FRAME_TEXTURE_SUFFIX = ".png";
constexpr int RECT_FLOATS = 6;
} // namespace

vornAnimVAF::vornAnimVAF(const char* file)
    : vornSprite(static_cast<vornTexture>(nullptr), 0.0f, 0.0f, 0.0f, 0.0f),
      frameTime(std::numeric_limits<float>::infinity())
{
    SetZ(0.0f);
    uint32 size = 0;
    void* data = file ? m_vorn->LoadFile(file, &size) : nullptr;
    if (data)
    {
        // A text longer than an int can count is not a VAF file.
        if (size <= static_cast<uint32>(std::numeric_limits<int>::max()))
            read(static_cast<char*>(data), static_cast<int>(size), file);
        m_vorn->FreeFile(data);
    }
    loadTextures();
    SetFrame(0);
}

vornAnimVAF::~vornAnimVAF()
{
    for (int i = 0; i < textures.Count(); ++i)
        if (textures.At(i))
            m_vorn->FreeTexture(static_cast<vornTexture>(textures.At(i)));
    textures.Free();
    frames.Free();
}

void vornAnimVAF::read(char* text, int length, const char* file)
{
    auto tok = std::make_unique<vornTokenizer>();
    tok->Init(file, text, length);
    int t;
    while ((t = tok->Next()) != TK_END && t != TK_ANIMATION)
    {
    }
    if (t == TK_END)
        return;
    bool framesGiven = false;
    // Keys up to the block's first closing brace; anything else is skipped.
    while ((t = tok->Next()) != TK_END && t != TK_CLOSE)
    {
        switch (t)
        {
        case TK_TEXTURE:
            m_prefix = vornScriptValue(*tok).text;
            break;
        case TK_HOTSPOT:
            baseHotX = vornScriptValue(*tok).GetFloat();
            baseHotY = vornScriptValue(*tok).GetFloat();
            break;
        case TK_FRAMES:
            frameCount = vornScriptValue(*tok).GetInt();
            framesGiven = true;
            break;
        case TK_BLEND:
            quad.blend = vornReadBlendList(*tok);
            break;
        case TK_COLOR:
            SetColor(static_cast<uint32>(vornScriptValue(*tok).GetHex()));
            break;
        case TK_RECT:
        {
            Frame f{};
            f.texture = vornScriptValue(*tok).GetInt();
            float* fields[RECT_FLOATS] = {&f.offX, &f.offY, &f.x, &f.y, &f.w, &f.h};
            for (float* field : fields)
                *field = vornScriptValue(*tok).GetFloat();
            frames.Append(f);
            break;
        }
        case TK_MODE:
            mode = vornReadModeList(*tok);
            break;
        case TK_FPS:
            frameTime = vornAnimFrameTime(vornScriptValue(*tok).GetFloat());
            break;
        default:
            break;
        }
    }
    // A file that does not say how many frames it has plays its RECT lines;
    // one that says fewer than one has no frames.
    if (!framesGiven)
        frameCount = frames.Count();
    if (frameCount < 0)
        frameCount = 0;
}

void vornAnimVAF::loadTextures()
{
    // Each rising texture number loads the next file in the sequence, so
    // frames must use the numbers 0, 1, 2 ... without gaps.
    int highest = -1;
    for (int i = 0; i < frames.Count(); ++i)
    {
        if (frames.At(i).texture <= highest)
            continue;
        ++highest;
        std::string name = m_prefix + std::to_string(highest) + FRAME_TEXTURE_SUFFIX;
        textures.At(highest) = m_vorn->LoadTexture(name.c_str(), 0, false);
    }
}

vornTexture vornAnimVAF::textureFor(int number)
{
    // A number never loaded (or negative) draws untextured.
    if (number < 0 || number >= textures.Count())
        return nullptr;
    return static_cast<vornTexture>(textures.At(number));
}

void vornAnimVAF::SetFrame(int n)
{
    if (frameCount < 1)
        return;
    n = vornAnimWrapFrame(n, frameCount);
    current = n;
    // A frame beyond the RECT lines has an empty record.
    Frame f = n < frames.Count() ? frames.At(n) : Frame{};
    SetTexture(textureFor(f.texture));
    SetTextureRect(f.x, f.y, f.w, f.h, true);
    hotX = flipX ? f.offX + srcW - baseHotX : baseHotX - f.offX;
    hotY = flipY ? f.offY + srcH - baseHotY : baseHotY - f.offY;
    timer = 0.0f;
}

void vornAnimVAF::SetMode(int newMode)
{
    vornAnimStartMode(*this, newMode);
}

void vornAnimVAF::Play()
{
    playing = true;
    SetMode(mode);
}

void vornAnimVAF::Update(float dt)
{
    vornAnimStep(*this, dt);
}

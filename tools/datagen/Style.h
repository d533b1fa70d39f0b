// The look and sound of Tidewander in one place: the undersea palette, the
// lighting and outline rules every picture follows, and the tuning of the
// synthesised sounds. Change the game's style here; later art reads these.
#pragma once
#include <cstdint>

namespace style
{
// A colour with components 0..1 (sRGB, straight alpha).
struct Rgb
{
    double r, g, b;
};

constexpr Rgb hex(uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// --- palette -------------------------------------------------------------
// Water, from the sea floor up to the surface.
constexpr Rgb kAbyss = hex(0x04132B);
constexpr Rgb kDeepWater = hex(0x0A2A57);
constexpr Rgb kMidWater = hex(0x0F4C81);
constexpr Rgb kShallows = hex(0x1B7FA6);
constexpr Rgb kTeal = hex(0x1FA2A6);
constexpr Rgb kLagoon = hex(0x4FD1C5);
constexpr Rgb kSeafoam = hex(0xA8EFE3);
// Light falling in from above: warm at the surface, never pure white.
constexpr Rgb kSunlight = hex(0xFFF3CF);
// Warm accents: coral and the pearl.
constexpr Rgb kCoral = hex(0xFF7A5C);
constexpr Rgb kCoralDeep = hex(0xC8473F);
constexpr Rgb kCoralLight = hex(0xFFB38F);
constexpr Rgb kPearl = hex(0xF6F1EA);
constexpr Rgb kPearlShade = hex(0xC7BFD9);
constexpr Rgb kPearlGlint = hex(0xFFFDF8);
constexpr Rgb kSand = hex(0xE3C796);
constexpr Rgb kKelp = hex(0x2E8B6A);
constexpr Rgb kKelpDark = hex(0x145443);
// Reef fish: the clownfish's orange, the gold of tails and fins, the tang's
// bright blue.
constexpr Rgb kReefOrange = hex(0xFF8A3D);
constexpr Rgb kReefGold = hex(0xFFC94A);
constexpr Rgb kReefBlue = hex(0x2E6FD8);
// Gold on the board and the ice that can cover it.
constexpr Rgb kGold = hex(0xFFC93C);
constexpr Rgb kGoldDeep = hex(0xB8791A);
constexpr Rgb kIce = hex(0xBFEFFF);
// The ink of outlines and shadows: a deep blue, never black.
constexpr Rgb kInk = hex(0x08213F);
// The crab: coral red with a cream face and rosy cheeks.
constexpr Rgb kCrabRed = hex(0xE9543A);
constexpr Rgb kCrabRedLight = hex(0xFF9A72);
constexpr Rgb kCrabRedDark = hex(0x9A2C2C);
constexpr Rgb kCrabCream = hex(0xFFE4BC);
constexpr Rgb kCrabCreamShade = hex(0xEFA784);
constexpr Rgb kBlush = hex(0xFF6F8E);
// The heroine, Orvia: warm skin, plum hair with pink lights, a teal tail
// that fades to seafoam fins, a pearly shell top and violet eyes.
constexpr Rgb kSkin = hex(0xFFD8C0);
constexpr Rgb kSkinLight = hex(0xFFF0E4);
constexpr Rgb kSkinShade = hex(0xE8A48C);
constexpr Rgb kHair = hex(0x7B3FA6);
constexpr Rgb kHairLight = hex(0xD17FE0);
constexpr Rgb kHairDark = hex(0x3E1C63);
constexpr Rgb kTail = hex(0x16A89C);
constexpr Rgb kTailLight = hex(0x6FE6CF);
constexpr Rgb kTailDark = hex(0x0B5C74);
constexpr Rgb kFin = hex(0x9FF2E2);
constexpr Rgb kIris = hex(0x7B4FD8);
constexpr Rgb kStarfish = hex(0xFF8FA3);
// Inside an open mouth, and the tongue.
constexpr Rgb kMouthDark = hex(0x5A1426);
constexpr Rgb kTongue = hex(0xFF7F8F);

// --- light and line ------------------------------------------------------
// Light comes from above and a little from the left: highlights sit up and
// left of a form's centre, shadows fall down and slightly right.
constexpr double kLightX = -0.35;
constexpr double kLightY = -0.45;
constexpr double kShadowDx = 1.0;
constexpr double kShadowDy = 3.0;
constexpr double kShadowBlur = 3.0;
constexpr double kShadowAlpha = 0.45;
// Soft outlines: the fill's own colour darkened towards ink, a little
// transparent, round joins. Widths are in pixels of the drawn picture.
constexpr double kOutlineDarken = 0.6;
constexpr double kOutlineAlpha = 0.85;
constexpr double kOutlineWidth = 2.0;
// Glows around bright things (pearls, titles) in seafoam.
constexpr double kGlowBlur = 6.0;
constexpr double kGlowAlpha = 0.55;

// Fonts for lettering drawn into pictures (the Debian DejaVu core set).
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kTitleFace = "DejaVuSerif-Bold.ttf";
constexpr const char* kLabelFace = "DejaVuSans-Bold.ttf";

// --- pictures --------------------------------------------------------------
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
// Logo pictures are stored small and stretched to the screen by 1.66 x 2.2.
constexpr int kLogoW = 617;
constexpr int kLogoH = 349;
constexpr int kJpegQuality = 92;

// --- sound -----------------------------------------------------------------
constexpr int kSampleRate = 44100;
// Every sound keeps to D major and its relative B minor, so the interface
// sounds always agree with the music; notes are MIDI numbers over A4 at:
constexpr double kTuningA4 = 440.0;
// Every sound is levelled to one integrated loudness (LUFS, Loudness.h):
// the interface sounds at one level, the music 8 dB under them so it stays
// behind what the player does. No peak goes past the ceiling (linear).
constexpr double kLoudnessEffect = -16.0;
constexpr double kLoudnessMusic = -24.0;
constexpr double kPeakCeiling = 0.95;
// Vorbis quality (-0.1 .. 1.0) for effects and music.
constexpr float kOggQualityEffect = 0.4f;
constexpr float kOggQualityMusic = 0.5f;
// Streamed sounds must outlast the game's two 8192-value stream buffers.
constexpr double kMinStreamSeconds = 0.25;
// Menu music tempo.
constexpr double kMenuBpm = 76.0;
// The story music (credits and comics): slower and quieter than the menu's.
constexpr double kStoryBpm = 62.0;
} // namespace style

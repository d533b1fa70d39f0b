// The generated pictures: sizes and frames as the script describes them, hot
// spots where the game places them, edges without dark rims, and the same
// bytes as the build's run.
#include "Art.h"
#include "ImageFiles.h"
#include "Sounds.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kGameFolder = "game";

class DatagenArt : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        tree = new DataTree("unused");
        script = new ResourceScript();
        drawCursor(*tree, *script);
        drawEars(*tree, *script);
        drawBubbles(*tree, *script);
    }
    static void TearDownTestSuite()
    {
        delete script;
        delete tree;
    }

    static Pixels picture(const std::string& path)
    {
        Pixels p;
        const Bytes* file = tree->find(path);
        EXPECT_TRUE(file && decodePng(*file, p)) << path;
        return p;
    }
    static const ResourceItem& item(const std::string& name)
    {
        for (const ResourceItem* i : script->items())
            if (i->name == name)
                return *i;
        throw std::runtime_error("no item " + name);
    }

    static DataTree* tree;
    static ResourceScript* script;
};
DataTree* DatagenArt::tree = nullptr;
ResourceScript* DatagenArt::script = nullptr;

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST_F(DatagenArt, CursorPointsWithItsHotSpot)
{
    const ResourceItem& cursor = item("mainCursor");
    EXPECT_EQ(cursor.type, ResType::Animation);
    EXPECT_TRUE(cursor.mode & kModeLoop);
    const Pixels p = picture("image/cursor.png");
    EXPECT_EQ(p.width, static_cast<int>(cursor.rect.w) * cursor.frames);
    EXPECT_EQ(p.height, static_cast<int>(cursor.rect.h));
    const int hx = static_cast<int>(cursor.hotX), hy = static_cast<int>(cursor.hotY);
    for (int f = 0; f < cursor.frames; ++f)
    {
        const int ox = f * static_cast<int>(cursor.rect.w);
        // Just inside the tip the pointer is solid; beside and above it, clear.
        EXPECT_EQ(p.alphaAt(ox + hx + 1, hy + 3), 255) << "frame " << f;
        EXPECT_LT(p.alphaAt(ox + hx - 3, hy - 3), 16) << "frame " << f;
        EXPECT_LT(p.alphaAt(ox + hx + 12, hy + 1), 16) << "frame " << f;
    }
}

TEST_F(DatagenArt, EarsHangFromTheTopCornersAsMirrorImages)
{
    const ResourceItem& left = item("guiLeftEar");
    const ResourceItem& right = item("guiRightEar");
    EXPECT_EQ(left.hotX, 0);
    EXPECT_EQ(left.hotY, 0);
    EXPECT_EQ(right.hotX, right.rect.w); // drawn at x 1024, its right edge on the screen's
    EXPECT_EQ(right.hotY, 0);
    const Pixels p = picture("image/gui_ears.png");
    const int w = static_cast<int>(left.rect.w), h = static_cast<int>(left.rect.h);
    ASSERT_EQ(p.width, 2 * w);
    ASSERT_EQ(p.height, h);
    EXPECT_EQ(right.rect.x, w);
    EXPECT_GT(p.alphaAt(10, 10), 200) << "the ornament fills its corner";
    EXPECT_LT(p.alphaAt(w - 2, h - 2), 16) << "and leaves the screen clear away from it";
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 5)
            EXPECT_NEAR(p.alphaAt(x, y), p.alphaAt(2 * w - 1 - x, y), 2) << x << "," << y;
}

TEST_F(DatagenArt, BubbleFramesAreCentredAndKeepToThemselves)
{
    const ResourceItem& bubbles = item("bubbles");
    EXPECT_EQ(bubbles.rect.w, 64);
    EXPECT_EQ(bubbles.hotX, 32);
    EXPECT_EQ(bubbles.hotY, 32);
    const Pixels p = picture("image/bubbles.png");
    ASSERT_EQ(p.width, 64 * bubbles.frames);
    for (int f = 0; f < bubbles.frames; ++f)
    {
        const int ox = f * 64;
        for (int i = 0; i < 64; ++i)
        {
            // Clear borders: frames never bleed into one another.
            EXPECT_EQ(p.alphaAt(ox + i, 0), 0);
            EXPECT_EQ(p.alphaAt(ox, i), 0);
            EXPECT_EQ(p.alphaAt(ox + 63, i), 0);
        }
        // A clear body inside a visible rim, the same on both sides.
        EXPECT_LT(p.alphaAt(ox + 32, 36), 80);
        EXPECT_GT(p.alphaAt(ox + 32 - 25, 32), 100);
        EXPECT_GT(p.alphaAt(ox + 32 + 25, 32), 100);
    }
}

TEST_F(DatagenArt, LogoPicturesAreStoredAtLogoSizeAndCopiedAsTheProgramDoes)
{
    for (const char* name : {"fsdata/splash1.jpg", "fsdata/splash2.jpg", "image/logo7.jpg"})
    {
        Pixels p;
        ASSERT_TRUE(decodeJpeg(readFile(fs::path(kGameFolder) / name), p)) << name;
        EXPECT_EQ(p.width, 617) << name;
        EXPECT_EQ(p.height, 349) << name;
    }
    EXPECT_EQ(readFile(fs::path(kGameFolder) / "logo/logo1.jpg"),
              readFile(fs::path(kGameFolder) / "fsdata/splash2.jpg"));
    EXPECT_EQ(readFile(fs::path(kGameFolder) / "logo/logo2.jpg"),
              readFile(fs::path(kGameFolder) / "fsdata/splash1.jpg"));
}

TEST_F(DatagenArt, GeneratingAgainGivesTheBytesOfTheBuildsRun)
{
    DataTree gui("unused"), textTree("unused"), sounds("unused");
    script->write(gui);
    ResourceScript texts;
    writeRecordTexts(texts);
    texts.write(textTree);
    synthUiSounds(sounds);
    const DataTree* trees[] = {tree, &gui, &textTree, &sounds};
    for (const DataTree* t : trees)
        for (const auto& [name, bytes] : t->files())
        {
            if (name == ResourceScript::kMainScript)
                continue; // these partial runs include fewer parts
            EXPECT_EQ(readFile(fs::path(kGameFolder) / name), bytes) << name;
        }
}

// Drawing filters between a shape's edge and the transparent pixel beside
// it: halfway between them, over a light background, the result must not be
// darker than both the edge drawn there and the background.
TEST(DatagenArtEdges, FilteredEdgesShowNoDarkRimOverALightBackground)
{
    constexpr double kBackground = 0.92; // a pale sky or a white panel
    constexpr double kTolerance = 6.0 / 255;
    auto luma = [](uint32_t argb, int shift) { return ((argb >> shift) & 0xFF) / 255.0; };
    auto over = [&](uint32_t argb, double alpha)
    {
        double sum = 0;
        for (int shift : {16, 8, 0})
            sum += luma(argb, shift) * alpha + kBackground * (1 - alpha);
        return sum / 3;
    };
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kGameFolder))
    {
        if (entry.path().extension() != ".png")
            continue;
        Pixels p;
        ASSERT_TRUE(decodePng(readFile(entry.path()), p)) << entry.path();
        ++pictures;
        int rims = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x + 1 < p.width; ++x)
            {
                uint32_t a = p.at(x, y), b = p.at(x + 1, y);
                if ((a >> 24) == 0)
                    std::swap(a, b);
                if ((a >> 24) == 0 || (b >> 24) != 0)
                    continue;
                // The filtered sample: straight colours and alphas mixed evenly.
                uint32_t mixed = 0;
                for (int shift : {16, 8, 0})
                    mixed |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1) / 2) << shift;
                const double alpha = (a >> 24) / 255.0 / 2;
                const double edge = over(a, alpha);
                if (over(mixed, alpha) < std::min(edge, kBackground) - kTolerance)
                    ++rims;
            }
        EXPECT_EQ(rims, 0) << entry.path() << " has dark rims";
    }
    EXPECT_GE(pictures, 8);
}

TEST(DatagenArtIcon, TheCompiledWindowIconIsTheGeneratorsRoundPicture)
{
    const Pixels icon = drawAppIcon();
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    // A disc: clear corners, solid middle and rim, so it reads on any panel.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
        EXPECT_EQ(icon.alphaAt(x, y), 0) << x << "," << y;
    for (const auto& [x, y] : {std::pair{32, 32}, {32, 4}, {4, 32}, {59, 32}, {32, 59}})
        EXPECT_EQ(icon.alphaAt(x, y), 255) << x << "," << y;
    // The program is built from the header this generator writes.
    const Bytes compiled = readFile("generated/AppIconPixels.h");
    const std::string header = appIconHeader(icon);
    EXPECT_EQ(std::string(compiled.begin(), compiled.end()), header);
}

// The generated data as the game meets it: the build's game folder attached
// as CApp attaches it, "nerilla.vrc" read by the real resource manager and
// every item precached; the same again from QRX archives; the window
// bubbles fired by a real GUI window; the ears and cursor drawn.
#include "Art.h"
#include "CoreHarness.h"
#include "DataTree.h"
#include "GUIWindow.h"
#include "ImageDecoder.h"
#include "ImageFiles.h"
#include "QrxFormat.h"
#include "RES_Items.h"
#include "ResourceScript.h"
#include "ScreenShots.h"
#include "Texts.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kGameFolder = "game";
// The top folder "logo" is not among these, which is why the byte comparison of the archives skips
// it.
const char* const kSearchFolders[] = {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"};

// What one item became, to compare two loads of the same data.
struct Outcome
{
    bool created = false;
    // What can be measured of the item: "WxH" for a texture, height and sample width for a font,
    // the words of a text. It stays empty for other types, which are then compared by created
    // alone.
    std::string detail;
};

// Each test makes its own resource manager as a local, so the manager is gone before TearDown
// detaches the file systems and before the window closes.
class DatagenData : public ::testing::Test
{
  protected:
    testing_support::CoreWindow window;
    c_VORN* core = window.core;

    void SetUp() override { ASSERT_TRUE(window.ok) << "needs a display (run under xvfb-run)"; }
    // gtest runs this even when a test stops at a failed ASSERT, so no test leaves its folders
    // attached.
    void TearDown() override { core->DetachAllFileSystems(); }

    // The working folder, then the search folders, as the application does.
    void attach(const fs::path& root)
    {
        // Detaching first makes a second call replace the first. Without it the archive test could
        // still be served from the plain folders and prove nothing.
        core->DetachAllFileSystems();
        ASSERT_TRUE(core->AttachFileSystem(fs::absolute(root).c_str(), 0));
        // A failed ASSERT in here leaves only this function; the calling test goes on and then
        // fails at its own checks.
        for (const char* folder : kSearchFolders)
        {
            // In the packed tree "script", for one, is no longer a folder, so it is passed over
            // and its content has to come through the root attached above.
            if (!fs::exists(root / folder))
                continue;
            ASSERT_TRUE(core->AttachFileSystem(fs::absolute(root / folder).c_str(), 0)) << folder;
        }
    }

    // Loads the script, precaches until nothing is left, then records each item under "type:name".
    // The type is part of the key because items of different types may share a name.
    std::map<std::string, Outcome> precacheAll(vornResMgr& manager)
    {
        EXPECT_TRUE(manager.LoadScript("nerilla.vrc"));
        int rounds = 0;
        // One round per item is the most that is accepted, so rounds are counted against the item
        // count.
        while (manager.PrecacheNext(-1))
            EXPECT_LE(++rounds, manager.GetItemCount()) << "the precache must end";
        std::map<std::string, Outcome> out;
        for (int i = 0; i < manager.GetItemCount(); ++i)
        {
            const RES_ITEM* item = manager.GetItem(i);
            Outcome o;
            o.created = item->HasObject();
            // The casts below are valid only because the type has been checked; a new case must
            // cast to the struct that belongs to its type.
            switch (item->type)
            {
            case RESTYPE_TEXTURE:
            {
                vornTexture t = static_cast<const RES_TEXTURE*>(item)->texture;
                o.detail = std::to_string(core->GetTextureWidth(t, true)) + "x" +
                           std::to_string(core->GetTextureHeight(t, true));
                break;
            }
            case RESTYPE_FONT:
            {
                const vornFont* font = static_cast<const RES_FONT*>(item)->font.get();
                // A font object alone is not enough: one without height counts as not created.
                o.created = o.created && font->height > 0;
                o.detail = std::to_string(font->height) + " " +
                           std::to_string(font->GetStringWidth("Tidewander", false));
                break;
            }
            case RESTYPE_MUSIC:
                // Here too the object is not enough; the core must confirm that the music itself
                // is loaded.
                o.created = o.created && core->IsMusicLoaded(static_cast<const RES_MUSIC*>(item)->id);
                break;
            case RESTYPE_TEXT:
                o.detail = static_cast<const RES_TEXT*>(item)->text;
                break;
            default:
                break;
            }
            out[std::to_string(item->type) + ":" + item->name] = o;
        }
        return out;
    }
};
} // namespace

TEST_F(DatagenData, EveryResourceIsThereAndPrecachesWithoutFailure)
{
    attach(kGameFolder);
    vornResMgr manager;
    const std::map<std::string, Outcome> outcome = precacheAll(manager);
    // That every name the code asks for is among them, the data lint proves
    // (DataLintTest, data/lookups/).
    for (const auto& [key, o] : outcome)
        EXPECT_TRUE(o.created) << key << " was not created";

    // Lookups compare name hashes only, so no two names of one type may share one.
    std::map<std::pair<int, uint32>, std::string> seen;
    for (int i = 0; i < manager.GetItemCount(); ++i)
    {
        const RES_ITEM* item = manager.GetItem(i);
        // emplace leaves an existing entry alone and returns it, so on a clash "it" still holds
        // the earlier name and both can be reported.
        auto [it, fresh] =
            seen.emplace(std::make_pair(item->type, vornResMgr::NameHash(item->name.c_str())), item->name);
        EXPECT_TRUE(fresh) << item->name << " and " << it->second << " share a name hash";
    }

    // Every picture decodes with the game's image decoder.
    const DataTree tree = DataTree::fromDisk(kGameFolder);
    for (const auto& [name, bytes] : tree.files())
        if (fs::path(name).extension() == ".png" || fs::path(name).extension() == ".jpg")
        {
            platform::DecodedImage image;
            EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), image)) << name;
        }
}

TEST_F(DatagenData, ArchivesServeTheSameDataAsTheFolders)
{
    const DataTree unpacked = DataTree::fromDisk(kGameFolder);
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path packedRoot = fs::temp_directory_path() / ("datagen_packed_" + std::to_string(getpid()));
    DataTree packed(packedRoot);
    for (const auto& [name, bytes] : unpacked.files())
        packed.add(name, bytes);
    packed.commitPacked(QRX_UCL);
    EXPECT_FALSE(fs::is_directory(packedRoot / "script")) << "the folders became archives";
    EXPECT_TRUE(fs::is_directory(packedRoot / "fsdata")) << "the splash pictures stay copyable";

    attach(kGameFolder);
    std::map<std::string, Outcome> fromFolders;
    {
        vornResMgr manager;
        fromFolders = precacheAll(manager);
    }
    attach(packedRoot);
    std::map<std::string, Outcome> fromArchives;
    {
        vornResMgr manager;
        fromArchives = precacheAll(manager);
    }
    // Equal sizes, together with the check below that each folder key is present, mean that both
    // loads gave exactly the same items. The key check also keeps the [] lookups from inserting
    // empty entries.
    ASSERT_EQ(fromArchives.size(), fromFolders.size());
    for (const auto& [key, o] : fromFolders)
    {
        ASSERT_TRUE(fromArchives.count(key)) << key;
        EXPECT_EQ(fromArchives[key].created, o.created) << key;
        EXPECT_EQ(fromArchives[key].detail, o.detail) << key;
    }
    // Every file by its name, byte for byte.
    for (const auto& [name, bytes] : unpacked.files())
    {
        if (fs::path(name).begin()->string() == "logo")
            continue;
        uint32 size = 0;
        // Files are asked for without their folder, so two files of one name in different folders
        // would show up here as a difference in bytes.
        void* data = core->LoadFile(fs::path(name).filename().c_str(), &size);
        ASSERT_NE(data, nullptr) << name;
        // The bytes are copied out for the comparison, so the buffer can be given back right after
        // it.
        EXPECT_EQ(Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size), bytes) << name;
        core->FreeFile(data);
    }
    // The archives are detached before their files are deleted from disk.
    core->DetachAllFileSystems();
    fs::remove_all(packedRoot);
}

TEST_F(DatagenData, WindowBubblesBurstAroundADroppingWindowAndRise)
{
    attach(kGameFolder);
    vornResMgr manager;
    ASSERT_TRUE(manager.LoadScript("nerilla.vrc"));
    // The window looks up its bubbles through this global while it is being constructed, so it is
    // set before and cleared right after. The manager is declared before the window and therefore
    // outlives it.
    g_resManager = &manager;
    // A fixed seed gives the same burst on every run, so the limits below do not fail by chance.
    core->SeedRandom(4242);
    // The options window's place and size; its bubbles start on a ring of
    // 200 pixels round its centre.
    constexpr float kCentreX = 512, kCentreY = 400, kRing = 200;
    GUIWindow options(1, kCentreX, kCentreY, 441, 390);
    g_resManager = nullptr;
    ASSERT_NE(options.particles, nullptr) << "the window found its bubbles";
    const vornCurveParticleSystem& system = *options.particles;
    options.SetEffect(kCentreX, kCentreY, GUIEFFECT_DROP, 0, 0);
    constexpr float kDt = 1.0f / 60;
    // Two steps make 1/30 of a second. The tolerance of 10 pixels round the ring therefore allows
    // a drift of up to about 300 pixels a second.
    options.Update(kDt);
    options.Update(kDt);
    ASSERT_GT(system.GetLiveCount(), 0);
    for (int i = 0; i < system.GetLiveCount(); ++i)
    {
        const vornCurveParticle& p = system.GetParticle(i);
        EXPECT_NEAR(std::hypot(p.x - kCentreX, p.y - kCentreY), kRing, 10) << "particle " << i;
    }
    const int early = system.GetLiveCount();
    // Twenty more steps, a third of a second, in which new bubbles must outnumber those that have
    // ended.
    for (int f = 0; f < 20; ++f)
        options.Update(kDt);
    EXPECT_GT(system.GetLiveCount(), early) << "the burst goes on for a moment";
    // Pushed outwards evenly round the ring, the bubbles rise on the whole.
    double risingSpeed = 0;
    for (int i = 0; i < system.GetLiveCount(); ++i)
        risingSpeed -= system.GetParticle(i).velocityY;
    EXPECT_GT(risingSpeed / system.GetLiveCount(), 0.0);
    // Another 180 steps are 3 seconds, about 3.4 in all since the drop began.
    for (int f = 0; f < 180; ++f)
        options.Update(kDt);
    EXPECT_EQ(system.GetLiveCount(), 0) << "and after a few seconds all are gone";
}

TEST_F(DatagenData, TheGamesReaderTakesTheScriptAsTheGeneratorMeantIt)
{
    // The drawing functions need a tree to put their pictures in, but nothing is committed from it
    // here; the test wants only the script items.
    DataTree scratch("unused");
    ResourceScript written;
    drawCursor(scratch, written);
    drawEars(scratch, written);
    drawBubbles(scratch, written);
    writeRecordTexts(written);

    attach(kGameFolder);
    vornResMgr manager;
    ASSERT_TRUE(manager.LoadScript("nerilla.vrc"));
    // The type is kept as an int so that the generator's ResType and the game's own type can meet
    // in one key; this works only while both enumerations use the same numbers.
    std::map<std::pair<int, std::string>, const RES_ITEM*> read;
    for (int i = 0; i < manager.GetItemCount(); ++i)
        read[{manager.GetItem(i)->type, manager.GetItem(i)->name}] = manager.GetItem(i);

    // The comparison runs one way: each item written above must be in the file, while the many
    // others in the file are not looked at.
    for (const ResourceItem* w : written.items())
    {
        const auto it = read.find({static_cast<int>(w->type), w->name});
        ASSERT_NE(it, read.end()) << w->name;
        const RES_ITEM* r = it->second;
        EXPECT_EQ(r->group, w->group) << w->name;
        if (w->type == ResType::Texture)
        {
            EXPECT_EQ(static_cast<const RES_TEXTURE*>(r)->fileName, w->file) << w->name;
        }
        if (w->type == ResType::Text)
        {
            EXPECT_EQ(static_cast<const RES_TEXT*>(r)->text, w->text) << w->name;
        }
        // Textures and texts are done at this point; the rest concerns only items with a rectangle
        // in a texture.
        if (w->type != ResType::Sprite && w->type != ResType::Animation)
            continue;
        // An animation is read through RES_SPRITE as well, since it carries the same picture
        // fields; its own fields follow further down.
        const auto* sprite = static_cast<const RES_SPRITE*>(r);
        EXPECT_EQ(sprite->textureName, w->texture) << w->name;
        EXPECT_EQ(sprite->x, w->rect.x) << w->name;
        EXPECT_EQ(sprite->y, w->rect.y) << w->name;
        EXPECT_EQ(sprite->w, w->rect.w) << w->name;
        EXPECT_EQ(sprite->h, w->rect.h) << w->name;
        EXPECT_EQ(sprite->hotX, w->hotX) << w->name;
        EXPECT_EQ(sprite->hotY, w->hotY) << w->name;
        EXPECT_EQ(sprite->blend, w->blend) << w->name;
        EXPECT_EQ(sprite->color, w->color) << w->name;
        EXPECT_EQ(sprite->z, w->z) << w->name;
        EXPECT_EQ(sprite->flipX, w->flipX) << w->name;
        EXPECT_EQ(sprite->flipY, w->flipY) << w->name;
        if (w->type == ResType::Animation)
        {
            const auto* animation = static_cast<const RES_ANIMATION*>(r);
            EXPECT_EQ(animation->frames, w->frames) << w->name;
            EXPECT_EQ(animation->fps, w->fps) << w->name;
            EXPECT_EQ(animation->mode, w->mode) << w->name;
        }
    }
}

TEST_F(DatagenData, EarsAndCursorLandWhereTheApplicationDrawsThem)
{
    attach(kGameFolder);
    vornResMgr manager;
    ASSERT_TRUE(manager.LoadScript("nerilla.vrc"));
    vornSprite* left = manager.GetSprite("guiLeftEar");
    vornSprite* right = manager.GetSprite("guiRightEar");
    vornAnimation* cursor = manager.GetAnimation("mainCursor");
    ASSERT_TRUE(left && right && cursor);
    constexpr float kCursorX = 600, kCursorY = 400;
    ASSERT_TRUE(core->BeginScene(nullptr));
    core->ClearBuffers(0, true, true, false);
    // The ears are drawn at the two top corners. The right one gets x = 1024, one past the last
    // column, so its hot spot must be at its right edge for it to show at all.
    left->Render(0, 0);
    right->Render(1024, 0);
    cursor->Render(kCursorX, kCursorY);
    core->EndScene();
    std::vector<uint32_t> screen;
    int w = 0, h = 0;
    ASSERT_TRUE(window.core->ReadBackPixels(nullptr, screen, w, h));
    // The mirrored coordinates below count from column 1023 and hold only at this width.
    ASSERT_EQ(w, 1024);
    auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * w + x]; };

    // The ears show their picture from the corners inwards, over black.
    const DataTree tree = DataTree::fromDisk(kGameFolder);
    const Bytes* file = tree.find("image/gui_ears.png");
    Pixels ears;
    ASSERT_TRUE(file && decodePng(*file, ears));
    // Both ears lie side by side in one picture, the left one in the left half.
    const int earW = ears.width / 2;
    // The expected channel after blending over black: a value of 200 at alpha 128 gives 200 * 128
    // / 255 = 100.
    auto overBlack = [](uint32_t argb, int shift) { return ((argb >> shift) & 0xFF) * (argb >> 24) / 255; };
    for (const auto& [x, y] : {std::pair{10, 10}, {40, 30}, {12, 90}, {100, 20}})
        for (int shift : {0, 8, 16})
        {
            EXPECT_NEAR((at(x, y) >> shift) & 0xFF, overBlack(ears.at(x, y), shift), 3) << x << "," << y;
            // The right ear is measured inwards from the right edge: for x = 10, screen column
            // 1013 must match picture column 2 * earW - 11. The tolerance of 3 takes up rounding
            // in the blend.
            EXPECT_NEAR((at(1023 - x, y) >> shift) & 0xFF, overBlack(ears.at(2 * earW - 1 - x, y), shift), 3)
                << 1023 - x << "," << y;
        }
    EXPECT_EQ(at(earW + 20, ears.height + 20) & 0xFFFFFF, 0u) << "nothing below the ears";
    // The cursor's tip is at the pointer's position.
    EXPECT_NE(at(kCursorX + 1, kCursorY + 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(at(kCursorX - 3, kCursorY - 3) & 0xFFFFFF, 0u);
}

TEST_F(DatagenData, ScaledBubblesShowNoDarkRimOverAPaleGround)
{
    // The bubble is pale all over; drawn filtered at twice its size over a
    // pale sky, no pixel may come out darker than its darkest texel would
    // over that sky: a grey ring there is the transparent pixels' colour
    // bleeding into the edge.
    constexpr uint32_t kPale = 0xFFE8F2F4;
    attach(kGameFolder);
    vornResMgr manager;
    ASSERT_TRUE(manager.LoadScript("nerilla.vrc"));
    vornAnimation* bubble = manager.GetAnimation("bubbles");
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(core->BeginScene(nullptr));
    core->Clear(kPale);
    // Frame 0 is the one whose texels are measured below, so the two must stay in step.
    bubble->SetFrame(0);
    // One bubble is only scaled, the other is also turned and scaled by an uneven factor, so that
    // its edge falls between texels in many ways.
    bubble->RenderTransformed(300, 300, 0, 2.0f, 2.0f);
    bubble->RenderTransformed(600, 300, 0.3f, 1.37f, 1.37f);
    // For the eye only: the cursor and the ears over the same ground.
    if (vornAnimation* cursor = manager.GetAnimation("mainCursor"))
        cursor->RenderTransformed(800, 250, 0, 2.0f, 2.0f);
    if (vornSprite* ear = manager.GetSprite("guiLeftEar"))
        ear->RenderTransformed(0, 420, 0, 1.5f, 1.5f);
    core->EndScene();
    std::vector<uint32_t> screen;
    int w = 0, h = 0;
    ASSERT_TRUE(window.core->ReadBackPixels(nullptr, screen, w, h));
    saveShotIfAsked("art-over-pale", screen, w, h);

    // Rec. 709 weights, which add up to 1, so white gives 1 and black 0.
    auto luma = [](double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
    auto channel = [](uint32_t argb, int shift) { return ((argb >> shift) & 0xFF) / 255.0; };
    const DataTree tree = DataTree::fromDisk(kGameFolder);
    Pixels sheet;
    ASSERT_TRUE(decodePng(*tree.find("image/bubbles.png"), sheet));
    // Starts at the brightness of white, so any real texel can only lower it.
    double darkestTexel = 1;
    // The first 64 by 64 texels of the sheet are taken as frame 0.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const uint32_t t = sheet.at(x, y);
            const double a = (t >> 24) / 255.0;
            double c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = channel(t, 16 - 8 * k) * a + channel(kPale, 16 - 8 * k) * (1 - a);
            darkestTexel = std::min(darkestTexel, luma(c[0], c[1], c[2]));
        }
    double darkestDrawn = 1;
    // The area takes in both bubbles with some sky around them: 64 texels at twice the size are
    // 128 pixels, and 140 rows are scanned.
    for (int y = 230; y < 370; ++y)
        for (int x = 230; x < 680; ++x)
        {
            const uint32_t p = screen[static_cast<size_t>(y) * w + x];
            darkestDrawn = std::min(darkestDrawn, luma(channel(p, 16), channel(p, 8), channel(p, 0)));
        }
    // The allowance of 0.03 is between 7 and 8 steps of 255, room for filtering and rounding but
    // not for a visible ring.
    EXPECT_GE(darkestDrawn, darkestTexel - 0.03);
}

/*
 * Checks small value types and helpers by calling them directly and comparing with numbers worked
 * out by hand. Results that must be exact use equality, while trigonometry and the approximate
 * inverse square root get a tolerance. Two tests reach beyond their own objects: the timer test
 * runs on a virtual clock and switches the real one back at its end, and the folder test changes
 * environment variables through a scope guard and works in a directory of its own.
 */
#include "Clock.h"
#include "GetUserDataFolder.h"
#include "IntervalTimer.h"
#include "InvSqrt.h"
#include "PtrArray.h"
#include "vornColor.h"
#include "vornRect.h"
#include "vornVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Makes recognisable pointer values out of small integers. They are compared but never
// dereferenced, so the array must treat its elements as plain values.
void* ptr(intptr_t v)
{
    return reinterpret_cast<void*>(v);
}
} // namespace

TEST(PtrArray, AtGrowsToTheIndexPlusThirtyTwoWithZeroedSlots)
{
    PtrArray a;
    EXPECT_EQ(a.At(40), nullptr);
    // Index 40 needs 41 slots, and 32 spare ones make 73. Even a read through At raises the count
    // to cover the index.
    EXPECT_EQ(a.Capacity(), 73);
    EXPECT_EQ(a.Count(), 41);
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(a.At(i), nullptr);
    EXPECT_EQ(a.Count(), 41);

    PtrArray reserved(5);
    EXPECT_EQ(reserved.Capacity(), 37);
    EXPECT_EQ(reserved.Count(), 0);
}

TEST(PtrArray, AppendAlwaysKeepsAFreeSlot)
{
    PtrArray a;
    a.Reserve(0);
    EXPECT_EQ(a.Capacity(), 32);
    for (int i = 0; i < 31; ++i)
        a.Append(ptr(i + 1));
    EXPECT_EQ(a.Capacity(), 32);
    // The 32nd element would fill the last of the 32 slots, so the storage grows first, to 32 + 32
    // = 64.
    EXPECT_EQ(a.Append(ptr(100)), ptr(100));
    EXPECT_EQ(a.Capacity(), 64);
    EXPECT_EQ(a.Count(), 32);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(a.At(i), ptr(i + 1));
    EXPECT_EQ(a.At(31), ptr(100));
}

TEST(PtrArray, ClearKeepsStorageAndRemoveAtClosesTheGap)
{
    PtrArray a;
    a.Append(ptr(1));
    a.Append(ptr(2));
    a.Append(ptr(3));
    // An index outside 0 to Count() - 1 gives null and changes nothing.
    EXPECT_EQ(a.RemoveAt(-1), nullptr);
    EXPECT_EQ(a.RemoveAt(3), nullptr);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.RemoveAt(0), ptr(1));
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(a.At(0), ptr(2));
    EXPECT_EQ(a.At(1), ptr(3));

    a.Clear();
    // The count has to be checked before the At calls below, because At(1) raises it again.
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 33);
    EXPECT_EQ(a.At(1), ptr(3));  // the old value is still in the storage
    EXPECT_EQ(a.At(5), nullptr); // never written

    a.Free();
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(a.Count(), 0);
}

TEST(vornArray, HoldsRecordsByValue)
{
    struct Record
    {
        int texture;
        float offX, offY, x, y, w, h;
    };
    vornArray<Record> frames;
    frames.Append({1, 2, 3, 4, 5, 6, 7});
    // Reaching index 2 also creates record 1, whose fields are all zero.
    frames.At(2).texture = 9;
    EXPECT_EQ(frames.Count(), 3);
    EXPECT_EQ(frames.At(0).h, 7.0f);
    EXPECT_EQ(frames.At(1).texture, 0);
    EXPECT_EQ(frames.At(1).w, 0.0f);
    // The removed record is still readable through the result. The record at index 2 then moves
    // down to index 1.
    EXPECT_EQ(frames.RemoveAt(0).x, 4.0f);
    EXPECT_EQ(frames.At(1).texture, 9);
}

TEST(vornVector, HeadingRunsCounterClockwiseFromUp)
{
    // Y grows downwards, so up is negative y and left is 90. Straight up is reported as 360, not
    // 0, and -1 is kept for a target equal to the start, which has no direction.
    struct Case
    {
        float tx, ty, heading;
    } cases[] = {
        {0, -10, 360},  {-10, 0, 90},   {0, 10, 180},  {10, 0, 270},
        {-10, -10, 45}, {-10, 10, 135}, {10, 10, 225}, {10, -10, 315},
    };
    vornVector origin;
    for (const Case& c : cases)
        EXPECT_NEAR(origin.HeadingTo(c.tx, c.ty), c.heading, 1e-3) << c.tx << "," << c.ty;
    EXPECT_EQ(origin.HeadingTo(0, 0), -1.0f);
    vornVector p{3, 4};
    EXPECT_EQ(p.HeadingTo(3, 4), -1.0f);
    // A negative zero difference must not turn up into down.
    vornVector z{0.0f, 0.0f};
    EXPECT_EQ(z.HeadingTo(-0.0f, -5.0f), 360.0f);
}

TEST(vornVector, MoveTowardsStepsAlongTheLineAndLandsExactly)
{
    vornVector p{10, 20};
    p.MoveTowards(5, 10 + 30, 20 + 40); // distance 50
    // The way to (40, 60) is (30, 40) with length 50, so a step of 5 covers a tenth of it: (10 +
    // 3, 20 + 4).
    EXPECT_NEAR(p.x, 13.0f, 1e-4);
    EXPECT_NEAR(p.y, 24.0f, 1e-4);
    float rest = p.DistanceTo(40, 60);
    EXPECT_NEAR(rest, 45.0f, 1e-4);

    vornVector q{0, 0};
    q.MoveTowards(5.0f, 3.0f, 4.0f); // step equals the distance
    EXPECT_EQ(q.x, 3.0f);
    EXPECT_EQ(q.y, 4.0f);
    // A step longer than the distance stops on the target. Equality is used because the target
    // itself must be stored, without rounding left over from a scaled step.
    q.MoveTowards(100.0f, -7.25f, 1.5f);
    EXPECT_EQ(q.x, -7.25f);
    EXPECT_EQ(q.y, 1.5f);
}

TEST(vornVector, RotateAndAngle)
{
    vornVector v{2, 0};
    vornVector& r = v.Rotate(static_cast<float>(M_PI / 2));
    EXPECT_EQ(&r, &v);
    EXPECT_NEAR(v.x, 0.0f, 1e-5);
    EXPECT_NEAR(v.y, 2.0f, 1e-5);

    vornVector d{-1, 1};
    // With a null argument the angle is measured from the positive x axis, so (-1, 1) gives 135
    // degrees. With a vector it is the angle between the two, whatever their lengths.
    EXPECT_NEAR(d.Angle(nullptr), 3 * M_PI / 4, 1e-5);
    vornVector a{3, 0}, b{0, 5};
    EXPECT_NEAR(a.Angle(&b), M_PI / 2, 1e-4);
    vornVector c{1, 1};
    EXPECT_NEAR(a.Angle(&c), M_PI / 4, 2e-3);
}

TEST(vornColor, PacksTruncatedChannelsWithoutClamping)
{
    vornColor white{1, 1, 1, 1};
    EXPECT_EQ(white.GetHWColor(), 0xFFFFFFFFu);
    vornColor almost{0.999f, 0, 0, 0};
    // 0.999 x 255 is about 254.7, which is cut to 254 (0xFE) and not rounded up.
    EXPECT_EQ(almost.GetHWColor(), 0x00FE0000u);
    // 2.0 x 255 = 510 carries into the alpha byte.
    vornColor spill{2.0f, 0, 0, 0};
    EXPECT_EQ(spill.GetHWColor(), 0x01FE0000u);

    vornColor c;
    c.SetHWColor(0x80402010u);
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.r, 64 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 32 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 16 / 255.0f);
    // Because packing truncates, a product just below 128 would come back as 127. These four bytes
    // must survive the division by 255 and the way back unchanged.
    EXPECT_EQ(c.GetHWColor(), 0x80402010u);
}

TEST(vornColor, LerpClampsItsFactor)
{
    vornColor black{0, 0, 0, 0}, white{1, 1, 1, 1}, out;
    EXPECT_EQ(&black.Lerp(out, white, 0.25f), &out);
    EXPECT_FLOAT_EQ(out.r, 0.25f);
    EXPECT_FLOAT_EQ(out.a, 0.25f);
    black.Lerp(out, white, 7.0f);
    EXPECT_FLOAT_EQ(out.g, 1.0f);
    black.Lerp(out, white, -3.0f);
    EXPECT_FLOAT_EQ(out.b, 0.0f);
}

TEST(vornRect, EdgesAndOverlap)
{
    vornRect r;
    // While clean is set the rectangle holds no point. The first Extend then collapses it onto
    // that point, so the initial corner values do not count as part of the area.
    EXPECT_TRUE(r.clean);
    r.Extend(10, 20);
    EXPECT_FALSE(r.clean);
    EXPECT_EQ(r.x1, 10.0f);
    EXPECT_EQ(r.x2, 10.0f);
    r.Extend(30, 5);
    r.Extend(15, 40);
    EXPECT_EQ(r.x1, 10.0f);
    EXPECT_EQ(r.y1, 5.0f);
    EXPECT_EQ(r.x2, 30.0f);
    EXPECT_EQ(r.y2, 40.0f);

    EXPECT_TRUE(r.Contains(10, 5));
    // The left and top edges belong to the rectangle, the right and bottom ones do not. For the
    // same reason two rectangles that share just the edge x = 30 do not overlap.
    EXPECT_FALSE(r.Contains(30, 40));
    EXPECT_FALSE(r.Contains(30, 10));
    EXPECT_TRUE(r.Contains(29.9f, 39.9f));

    vornRect touching{30, 5, 50, 40, false};
    vornRect crossing{29, 39, 50, 60, false};
    vornRect apart{100, 100, 110, 110, false};
    EXPECT_FALSE(r.Overlaps(touching));
    EXPECT_TRUE(r.Overlaps(crossing));
    EXPECT_TRUE(crossing.Overlaps(r));
    EXPECT_FALSE(r.Overlaps(apart));
}

TEST(IntervalTimer, ExpiresAfterItsPeriodAcrossTheTickWrap)
{
    // Starts 256 ticks before the 32-bit counter wraps, so advancing by 500 ends at 244. The
    // elapsed time still has to come out as 500.
    platform::UseVirtualClock(0xFFFFFF00u, 0);
    IntervalTimer t;
    EXPECT_EQ(t.start, 0xFFFFFF00u);
    EXPECT_EQ(t.period, 10000u);
    t.Restart(500);
    platform::AdvanceVirtualClock(500);
    // Exactly the period is not yet expired; one tick more is.
    EXPECT_FALSE(t.HasExpired());
    platform::AdvanceVirtualClock(1); // the counter has wrapped past zero
    EXPECT_TRUE(t.HasExpired());
    t.Restart(1000);
    EXPECT_FALSE(t.HasExpired());
    platform::UseRealClock();
}

TEST(InvSqrt, KeepsItsTunedFactor)
{
    // With the factor 0.4999 the one Newton step lands just below 1.
    EXPECT_NEAR(InvSqrt(1.0f), 0.99840f, 5e-5);
    // Multiplying by the true root turns the error into a relative one, so a single tolerance fits
    // values from 0.01 to 12345.
    for (float x : {0.01f, 2.0f, 100.0f, 12345.0f})
        EXPECT_NEAR(InvSqrt(x) * std::sqrt(x), 1.0f, 2e-3) << x;
}

namespace
{
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied, since the text behind getenv may change with the next setenv. A
        // variable that was set but empty still counts as set.
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        // A null value removes the variable for the length of the scope.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// Returns the permission bits without the file type. If stat fails the zeroed structure gives 0,
// which matches none of the expected modes.
unsigned modeOf(const std::filesystem::path& p)
{
    struct stat st = {};
    stat(p.c_str(), &st);
    return st.st_mode & 0777;
}
} // namespace

TEST(GetUserDataFolder, MakesTheSaveFolderPrivateAndNeedsAnAbsoluteRoot)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart. Leftovers are removed first because a
    // failed ASSERT leaves the test before its final cleanup.
    const fs::path root = fs::temp_directory_path() / ("tidewander-userdata-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    char out[512] = {};
    {
        // The share folder does not exist yet, so the call has to create both levels, and both
        // must get mode 0700.
        ScopedEnv data("XDG_DATA_HOME", (root / "share").c_str());
        ASSERT_TRUE(GetUserDataFolder("Nerilla", out, sizeof out));
        EXPECT_EQ(std::string(out), (root / "share" / "Nerilla").string() + "/");
        EXPECT_EQ(modeOf(root / "share"), 0700u);
        EXPECT_EQ(modeOf(root / "share" / "Nerilla"), 0700u);

        // A folder the user made already keeps the mode they gave it.
        fs::create_directories(root / "share" / "Shared");
        // chmod sets the mode exactly, whereas the mode from create_directories depends on the
        // umask.
        chmod((root / "share" / "Shared").c_str(), 0755);
        ASSERT_TRUE(GetUserDataFolder("Shared", out, sizeof out));
        EXPECT_EQ(modeOf(root / "share" / "Shared"), 0755u);
    }
    {
        // Relative roots would put the saves wherever the game was started.
        ScopedEnv data("XDG_DATA_HOME", "relative/share");
        // HOME is relative as well, so neither variable offers an absolute root to use.
        ScopedEnv home("HOME", "relative-home");
        EXPECT_FALSE(GetUserDataFolder("Nerilla", out, sizeof out));
        EXPECT_FALSE(fs::exists("relative-home"));
    }
    {
        // Without XDG_DATA_HOME the folder goes under .local/share in HOME.
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", root.c_str());
        ASSERT_TRUE(GetUserDataFolder("Nerilla", out, sizeof out));
        EXPECT_EQ(std::string(out), (root / ".local" / "share" / "Nerilla").string() + "/");
    }
    fs::remove_all(root);
}

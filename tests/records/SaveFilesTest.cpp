// Loading and saving the two save files: defaults, the refusal of damaged
// files, and saves that a crash, a kill or a full disk cannot corrupt.
#include "SaveFiles.h"
#include "DurableFile.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<uint8_t>;

// Returns the raw bytes of a file. One that cannot be opened gives an empty vector, so a
// comparison with an encoded save then fails without an exception.
Bytes readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream closes on return, so a load that follows sees every byte.
void writeFile(const fs::path& p, const Bytes& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Gives the bytes that a save of this profile should contain, so tests can compare files and
// memory without listing fields.
Bytes encode(const PlayerProfile& p)
{
    Bytes b(PlayerProfile::kFileSize);
    p.Encode(b.data());
    return b;
}

Bytes encode(const GlobalRecords& g)
{
    Bytes b(GlobalRecords::kFileSize);
    g.Encode(b.data());
    return b;
}

// Numbers in the keys count from 1 and the record arrays from 0: BestLevelScore_80 must land in
// levelBestScore[79].
const char kTexts[] = "TEXT \"Emptily\" \"Free slot\"\n"
                      "TEXT \"BestTop10Score_01\" \"9000\"\n"
                      "TEXT \"BestTop10ScorePlayer_01\" \"Orvia\"\n"
                      "TEXT \"BestLevelScore_80\" \"120\"\n"
                      "TEXT \"BestLevelScorePlayer_80\" \"Kai\"\n"
                      "TEXT \"BestLevelTime_01\" \"95.5\"\n"
                      "TEXT \"BestLevelTimePlayer_01\" \"Lu\"\n";

// A player in slot `slot` with some progress.
void makePlayer(int slot, const char* name, int score)
{
    // Starting from new objects keeps values of an earlier player out of the encoded bytes.
    g_globalRecords = GlobalRecords();
    g_globalRecords.SetDefaults(nullptr);
    g_globalRecords.currentSlot = slot;
    // The score goes into both files, here and as totalScore. The kill test relies on this to
    // rebuild either file from the one number it holds.
    g_globalRecords.topScore[0] = score;
    g_playerProfile.SetDefaults();
    std::strcpy(g_playerProfile.name, name);
    g_playerProfile.totalScore = score;
    g_playerProfile.currentLevel = 12;
    // Differs from the default of 0.8, so a profile that was reset cannot pass for this one.
    g_playerProfile.musicVolume = 1.02f;
}

// Each test gets its own empty data folder and fresh records.
class SaveFiles : public ::testing::Test
{
protected:
    // Stands in for the user's data home. Helper files go here, outside the save folder, so that
    // they do not disturb the tests that count its entries.
    fs::path root;
    fs::path folder;

    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/tidewander-saves-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        folder = root / "Nerilla";
        // Has to happen before any save routine asks for the folder. The final 1 overwrites the
        // value left by the previous test.
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        fs::create_directories(folder);
        // These globals outlive a test, so without the reset one test's player would reach the
        // next.
        g_globalRecords = GlobalRecords();
        g_playerProfile = PlayerProfile();
        platform::SetDurableWriteHook(nullptr);
    }
    void TearDown() override
    {
        // Repeated here because a failed ASSERT can leave a test while its hook is still
        // installed.
        platform::SetDurableWriteHook(nullptr);
        std::error_code ec;
        // Owner rights are needed to delete the folder's entries. The error code keeps a failed
        // cleanup from throwing.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    fs::path records() const { return folder / "user.cfg"; }
    fs::path profile(int slot) const { return folder / ("User_" + std::to_string(slot) + ".dat"); }

    // Saves a player through the real routine and returns to fresh records.
    void savePlayer(int slot, const char* name, int score)
    {
        // The globals are cleared after the save, so whatever a test sees after its next load came
        // from the files.
        makePlayer(slot, name, score);
        SaveUserFiles();
        g_globalRecords = GlobalRecords();
        g_playerProfile = PlayerProfile();
    }
};
} // namespace

TEST_F(SaveFiles, FolderIsTheUsersDataFolderWithTrailingSeparator)
{
    // With the folder gone, the call below has to create it as well as name it.
    fs::remove(folder);
    EXPECT_EQ(std::string(GetSaveFolder()), folder.string() + "/");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(SaveFiles, FirstStartGivesDefaultsAndWritesNothing)
{
    LoadUserFiles();
    // Slot -1 means that no player is chosen, and it is what keeps the later save from writing.
    EXPECT_EQ(g_globalRecords.currentSlot, -1);
    // Compares exactly the eight bytes, without counting on a terminator after them.
    EXPECT_EQ(std::memcmp(g_globalRecords.magic, "ZZoRSave", 8), 0);
    const PlayerProfile& p = g_playerProfile;
    EXPECT_EQ(std::memcmp(p.magic, "ZZoRUser", 8), 0);
    EXPECT_EQ(p.version, 123);
    EXPECT_EQ(p.revision, 463);
    EXPECT_STREQ(p.name, "");
    EXPECT_EQ(p.musicVolume, 0.8f);
    EXPECT_EQ(p.soundVolume, 1.0f);
    EXPECT_EQ(p.fullScreen, 1);
    EXPECT_EQ(p.timeLeft, 500000.0f);
    EXPECT_EQ(p.timeLimit, 500000u);

    g_globalRecords.topScore[0] = 777; // changed records are still not written
    SaveUserFiles();
    EXPECT_TRUE(fs::is_empty(folder));
}

// SetUp leaves the records as constructed, without even SetDefaults having run.
TEST_F(SaveFiles, SavingBeforeAnythingWasLoadedWritesNothing)
{
    // A start that fails before loading still runs the final save; the
    // untouched records must not be written over the player's files.
    SaveUserFiles();
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SaveFiles, SavedFilesLoadBackAndSaveByteForByte)
{
    makePlayer(4, "Marina", 31337);
    // Taken before saving, so a save that altered the records in memory would show up as a
    // difference in the file.
    const Bytes wantRecords = encode(g_globalRecords);
    const Bytes wantProfile = encode(g_playerProfile);
    SaveUserFiles();
    ASSERT_EQ(readFile(records()), wantRecords);
    ASSERT_EQ(readFile(profile(4)), wantProfile);

    g_globalRecords = GlobalRecords();
    g_playerProfile = PlayerProfile();
    LoadUserFiles();
    EXPECT_EQ(encode(g_globalRecords), wantRecords);
    EXPECT_EQ(encode(g_playerProfile), wantProfile);
    SaveUserFiles();
    EXPECT_EQ(readFile(records()), wantRecords);
    EXPECT_EQ(readFile(profile(4)), wantProfile);
    // The two entries are user.cfg and User_4.dat.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2); // no temporary file left
}

TEST_F(SaveFiles, DefaultsComeFromTheResourceTexts)
{
    // The -1 drops the terminating zero of the string literal, which is not part of the text file.
    writeFile(root / "texts.vrc", Bytes(std::begin(kTexts), std::end(kTexts) - 1));
    // The folder has to be attached before the resource manager is built, because that opens
    // texts.vrc by its bare name.
    c_VORN* core = vornCreate(1);
    ASSERT_TRUE(core->AttachFileSystem(root.c_str(), 0));
    vornResMgr texts("texts.vrc");
    g_resManager = &texts;

    LoadUserFiles(); // no files: no slot, a profile without a name
    EXPECT_STREQ(g_playerProfile.name, "");
    EXPECT_EQ(g_globalRecords.topScore[0], 9000);
    EXPECT_STREQ(g_globalRecords.topName[0], "Orvia");
    EXPECT_EQ(g_globalRecords.levelBestScore[79], 120);
    EXPECT_STREQ(g_globalRecords.levelBestScoreName[79], "Kai");
    EXPECT_EQ(g_globalRecords.levelBestTime[0], 95.5f);
    EXPECT_STREQ(g_globalRecords.levelBestTimeName[0], "Lu");

    savePlayer(3, "Wren", 1);
    // user.cfg still names slot 3, so this load takes a different path from the one above: a
    // chosen slot gets a named profile, while no slot leaves the name empty.
    fs::remove(profile(3));
    LoadUserFiles(); // the current slot without its file: the named reset profile
    EXPECT_STREQ(g_playerProfile.name, "Free slot");
    ResetProfile();
    EXPECT_STREQ(g_playerProfile.name, "Free slot");

    // The global points at a local object, so it is cleared before that object goes out of scope.
    g_resManager = nullptr;
    core->DetachAllFileSystems();
    core->Release();
}

TEST_F(SaveFiles, LongerFilesLoadAndTheRestIsIgnored)
{
    savePlayer(2, "Nia", 50);
    Bytes rec = readFile(records()), prof = readFile(profile(2));
    // The length is a minimum: 11580 bytes are required of the records, and 100 more are accepted.
    rec.insert(rec.end(), 100, 0xAB);
    prof.insert(prof.end(), 7, 0xCD);
    writeFile(records(), rec);
    writeFile(profile(2), prof);
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, 2);
    EXPECT_STREQ(g_playerProfile.name, "Nia");
    EXPECT_EQ(g_playerProfile.totalScore, 50);
}

TEST_F(SaveFiles, CurrentSlotWithoutProfileFileGetsDefaultsAndIsWrittenNextSave)
{
    savePlayer(3, "Oli", 10);
    fs::remove(profile(3));
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, 3);
    // The saved score was 10, so 0 shows that the profile was reset and not kept from memory.
    EXPECT_EQ(g_playerProfile.totalScore, 0);
    EXPECT_EQ(g_playerProfile.fullScreen, 1);
    // The slot is still 3 after the load, which is enough for this save to create the missing
    // file.
    SaveUserFiles();
    EXPECT_EQ(readFile(profile(3)), encode(g_playerProfile));
}

TEST_F(SaveFiles, StoredSlotMinusOneReplacesTheTablesByDefaults)
{
    makePlayer(0, "Pim", 999);
    // The file itself is valid and holds a score of 999; only the stored slot makes the loader
    // discard its tables.
    g_globalRecords.currentSlot = -1;
    writeFile(records(), encode(g_globalRecords));
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, -1);
    EXPECT_EQ(g_globalRecords.topScore[0], 0);
    EXPECT_STREQ(g_playerProfile.name, "");
}

TEST_F(SaveFiles, StoredSlotOutOfRangeKeepsTheTablesButNoSlot)
{
    makePlayer(0, "Pim", 999);
    // Unlike -1, an impossible slot costs only the selection: the 999 survives, and the slot
    // becomes -1 in memory.
    g_globalRecords.currentSlot = 12345;
    writeFile(records(), encode(g_globalRecords));
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, -1);
    EXPECT_EQ(g_globalRecords.topScore[0], 999);
    // With no slot left, this save must not build a file name from the bad number.
    SaveUserFiles();
    EXPECT_FALSE(fs::exists(folder / "User_12345.dat"));
}

TEST_F(SaveFiles, ReadOnlyRecordsCountAsMissingAndAreNotOverwritten)
{
    savePlayer(1, "Quin", 5);
    const Bytes before = readFile(records());
    fs::permissions(records(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, -1);

    // Choosing a slot again removes the other reason for skipping a save, so only the read-only
    // file can hold it back.
    g_globalRecords.currentSlot = 1;
    SaveUserFiles();
    EXPECT_EQ(readFile(records()), before);
}

TEST_F(SaveFiles, ALinkedSaveIsReplacedWhereItLives)
{
    savePlayer(2, "Yara", 1);
    const fs::path elsewhere = root / "synced.dat";
    // Moves the real file out of the folder and leaves a link under its old name.
    fs::rename(profile(2), elsewhere);
    fs::create_symlink(elsewhere, profile(2));
    LoadUserFiles();
    EXPECT_STREQ(g_playerProfile.name, "Yara");
    g_playerProfile.totalScore = 4321;
    SaveUserFiles();
    // Renaming a new file over the link would turn it into a plain file and leave the target
    // stale, so the save has to follow the link first.
    EXPECT_TRUE(fs::is_symlink(profile(2)));
    EXPECT_EQ(readFile(elsewhere), encode(g_playerProfile));
}

TEST_F(SaveFiles, SomethingOtherThanAFileUnderTheNameCountsAsMissing)
{
    fs::create_directories(records());
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a loader
    // that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(profile(0).c_str(), 0644), 0);
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, -1);
    LoadProfile(0); // a FIFO must neither block nor be read
    EXPECT_EQ(g_playerProfile.version, 123);
}

TEST_F(SaveFiles, NoUsableDataFolderMeansDefaultsAndNoWrites)
{
    // A regular file in place of the data home means that no folder can be created beneath it.
    writeFile(root / "blocker", {1});
    setenv("XDG_DATA_HOME", (root / "blocker").c_str(), 1);
    EXPECT_STREQ(GetSaveFolder(), "");
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, -1);
    // A valid slot makes the missing folder the only thing that stops the save.
    g_globalRecords.currentSlot = 0;
    SaveUserFiles();
    EXPECT_EQ(readFile(root / "blocker"), Bytes{1});
}

TEST_F(SaveFiles, DamagedFileStopsTheProgramWithOneLineAndIsKept)
{
    // One kind of damage and the message it must cause. With cut set, at is the new length;
    // otherwise the byte at that offset is lowered by one.
    struct Case
    {
        const char* what;
        bool records; // damage user.cfg, else the current profile
        size_t at;    // byte to change, or the length to cut to
        bool cut;
        const char* message; // expected on stderr
    };
    // Both files start with eight magic bytes, then the version at 8 and the revision at 12, low
    // byte first. Lowering the first byte of 463, which is 0x01CF, gives 0x01CE = 462.
    const Case cases[] = {
        {"records one byte short", true, 11579, true, "user.cfg: it is 11579 bytes long, 11580 expected"},
        {"records empty", true, 0, true, "user.cfg: it is 0 bytes long"},
        {"records magic", true, 3, false, "user.cfg: it does not start with \"ZZoRSave\""},
        {"records version", true, 8, false, "user.cfg: its version is 122, 123 expected"},
        {"records revision", true, 12, false, "user.cfg: its revision is 462, 463 expected"},
        {"profile one byte short", false, 5115, true, "User_6.dat: it is 5115 bytes long, 5116 expected"},
        {"profile magic", false, 0, false, "User_6.dat: it does not start with \"ZZoRUser\""},
        {"profile version", false, 8, false, "User_6.dat: its version is 122, 123 expected"},
    };
    for (const Case& c : cases)
    {
        // Writes whole files again, since the previous case left one damaged.
        savePlayer(6, "Rae", 1);
        const fs::path file = c.records ? records() : profile(6);
        Bytes b = readFile(file);
        if (c.cut)
            b.resize(c.at);
        else
            --b[c.at];
        writeFile(file, b);
        // The load runs in a child process, so its exit does not end the test run. The message is
        // a pattern that needs to match only part of the output.
        EXPECT_EXIT(LoadUserFiles(), ::testing::ExitedWithCode(1), c.message) << c.what;
        EXPECT_EQ(readFile(file), b) << c.what;
    }
}

TEST_F(SaveFiles, OtherSlotsLoadWithoutTouchingTheCurrentPlayer)
{
    savePlayer(7, "Sol", 70);
    // Makes slot 2 current in memory only, after savePlayer has cleared the globals.
    makePlayer(2, "Tam", 20);
    PlayerProfile other;
    LoadProfileInto(7, other);
    EXPECT_STREQ(other.name, "Sol");
    EXPECT_STREQ(g_playerProfile.name, "Tam");
    // The target still holds Sol's 70 points, so this also checks that an absent file overwrites
    // the old content.
    LoadProfileInto(8, other); // no file: the reset profile
    EXPECT_EQ(other.totalScore, 0);
    EXPECT_EQ(other.version, 123);
}

namespace
{
// Number of calls that still succeed. It goes on falling below zero, so after the first failure
// every later write fails too.
int g_writesBeforeFailure = 0;

// Writes half of what it is asked, then reports a full disk.
ssize_t failingWrite(int fd, const void* data, size_t size)
{
    // A short write: of 100 bytes asked, 51 are written. The caller has to continue with the rest,
    // which brings it to the failing call.
    if (g_writesBeforeFailure-- > 0)
        return ::write(fd, data, size / 2 + 1);
    errno = ENOSPC;
    return -1;
}
} // namespace

TEST_F(SaveFiles, WriteFailingMidwayKeepsThePreviousFiles)
{
    savePlayer(5, "Uma", 100);
    const Bytes oldRecords = readFile(records()), oldProfile = readFile(profile(5));
    // Fails at the first write, after one partial write, and after three.
    for (int writesBefore : {0, 1, 3})
    {
        // The new score of 200 differs from the saved 100, so a file that had been replaced would
        // not match the old bytes.
        makePlayer(5, "Uma", 200);
        g_writesBeforeFailure = writesBefore;
        platform::SetDurableWriteHook(failingWrite);
        testing::internal::CaptureStderr();
        SaveUserFiles();
        std::string err = testing::internal::GetCapturedStderr();
        platform::SetDurableWriteHook(nullptr);
        EXPECT_NE(err.find("could not save"), std::string::npos) << err;
        EXPECT_EQ(readFile(records()), oldRecords);
        EXPECT_EQ(readFile(profile(5)), oldProfile);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2) << "a temporary file was left";
    }
}

TEST_F(SaveFiles, KillingASavingProcessLeavesWholeOldOrWholeNewFiles)
{
    // Creates both files before the first round; otherwise an early kill could leave nothing to
    // read.
    savePlayer(1, "Vi", 0);
    for (int round = 0; round < 12; ++round)
    {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The child saves without end and leaves only by the signal, so it cannot return into
            // the test framework.
            for (int score = 1;; ++score)
            {
                makePlayer(1, "Vi", score);
                SaveUserFiles();
            }
        }
        // The delay grows from 500 to 8200 microseconds over the rounds, to hit different moments
        // of a save.
        usleep(static_cast<useconds_t>(500 + 700 * round));
        // SIGKILL cannot be caught, so no cleanup code in the child gets to run.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone before the files are read.
        waitpid(child, &status, 0);

        // Whatever the moment of the kill, both files are whole saves of
        // some score: loading them succeeds and they encode back unchanged.
        const Bytes rec = readFile(records()), prof = readFile(profile(1));
        // Decode reads a full-sized file, so the length is confirmed first.
        ASSERT_EQ(rec.size(), GlobalRecords::kFileSize);
        ASSERT_EQ(prof.size(), PlayerProfile::kFileSize);
        GlobalRecords g;
        g.Decode(rec.data());
        PlayerProfile p;
        p.Decode(prof.data());
        // Each file is rebuilt from its own score, because the kill may fall between the two
        // writes and leave them one save apart.
        makePlayer(1, "Vi", g.topScore[0]);
        EXPECT_EQ(encode(g_globalRecords), rec);
        makePlayer(1, "Vi", p.totalScore);
        EXPECT_EQ(encode(g_playerProfile), prof);
    }
}

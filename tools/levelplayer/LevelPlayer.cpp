#include "LevelPlayer.h"

#include "GlobalRecords.h"
#include "HiddenObjectPlayer.h"
#include "LevelKind.h"
#include "LevelLint.h"
#include "LevelPlayerApp.h"
#include "Match3Player.h"
#include "MemoryPlayer.h"
#include "PlayerProfile.h"
#include "Window.h"
#include "cjGame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Frames before the level is shown, as the map's click comes after a start.
constexpr int FRAMES_BEFORE_LEVEL = 3;
// A run longer than twice the level's time in frames, plus the way in and
// out, has hung.
constexpr int SPARE_FRAMES = 3000;
constexpr int DEFAULT_FRAME_LIMIT = 60000;

// A returning player at the level's point of the journey, windowed and
// timed, who has seen every tip.
PlayerProfile playerAt(int index)
{
    PlayerProfile p;
    p.SetDefaults();
    std::snprintf(p.name, sizeof p.name, "%s", "Player");
    p.fullScreen = 0;
    p.timeless = 0;
    p.hintBits = ~0;
    p.memoryHintShown = 1;
    p.hogTutorialStep = 9;
    p.levelsCompleted = index;
    p.currentLevel = index;
    return p;
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A save folder of its own for one run, with the player's two files in it;
// removed again, with the working folder put back, when the run ends.
class ScratchSaves
{
  public:
    ScratchSaves(const std::string& dataRoot, int index, uint32_t seed)
    {
        home = fs::temp_directory_path() / ("tidewander-levelplayer-" + std::to_string(getpid()) + "-" +
                                            std::to_string(index) + "-" + std::to_string(seed));
        fs::remove_all(home);
        fs::create_directories(home / "Nerilla");
        PlayerProfile p = playerAt(index);
        GlobalRecords r;
        r.SetDefaults([](const char*) { return ""; });
        r.currentSlot = 0;
        std::vector<uint8_t> pb(PlayerProfile::kFileSize), rb(GlobalRecords::kFileSize);
        p.Encode(pb.data());
        r.Encode(rb.data());
        writeFile(home / "Nerilla" / "User_0.dat", pb);
        writeFile(home / "Nerilla" / "user.cfg", rb);
        const char* old = std::getenv("XDG_DATA_HOME");
        hadHome = old != nullptr;
        if (old)
            oldHome = old;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        previous = fs::current_path();
        fs::current_path(dataRoot);
    }
    ~ScratchSaves()
    {
        fs::current_path(previous);
        if (hadHome)
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    ScratchSaves(const ScratchSaves&) = delete;
    ScratchSaves& operator=(const ScratchSaves&) = delete;

  private:
    fs::path home, previous;
    std::string oldHome;
    bool hadHome = false;
};

// One level played: the map's start, the game's player frame by frame, and
// what the level end awarded.
class LevelRun
{
  public:
    LevelRun(LevelKind k, const LintLevelListEntry& l, std::vector<LintItemPoint> points)
        : kind(k), level(l), hog(std::move(points))
    {
    }

    // The frame's part of the run; true when it has ended.
    bool Frame(LevelPlayerApp& app)
    {
        cjGame* game = app.Game();
        switch (phase)
        {
        case STARTING:
            if (app.FrameCount() >= FRAMES_BEFORE_LEVEL)
            {
                app.ShowLevel(kind, level.name.c_str(), level.stem.c_str());
                phase = PLAYING;
            }
            return false;
        case PLAYING:
            if (game->GetState() == cjGame::PLAY)
            {
                // From the first frame of play, twice the level's time.
                if (++out.playFrames == 1)
                    frameLimit = std::max(frameLimit, app.FrameCount() + SPARE_FRAMES +
                                                          2 * static_cast<int>(g_playerProfile.timeLimit /
                                                                               LevelPlayerApp::FRAME_MS));
            }
            switch (step(app))
            {
            case PlayStatus::STUCK:
                out.problem = problem();
                return true;
            case PlayStatus::DONE:
                if (game->GetState() == cjGame::LOST)
                {
                    out.lost = true;
                    return true;
                }
                phase = ENDING;
                break;
            case PlayStatus::PLAYING:
                break;
            }
            break;
        case ENDING:
            // The level end has scored the level once its first step is done.
            if (game->GetLevelEndStep() >= 1)
            {
                const LevelResults& r = game->GetAwarded();
                out.won = true;
                out.cup = r.cup;
                out.seconds = r.elapsedSeconds;
                return true;
            }
            break;
        }
        if (app.FrameCount() > frameLimit)
        {
            out.problem = "the level did not end within " + std::to_string(frameLimit) + " frames";
            return true;
        }
        return false;
    }

    const LevelOutcome& Outcome() const { return out; }

  private:
    PlayStatus step(LevelPlayerApp& app)
    {
        return kind == LEVEL_HOG ? hog.Step(app) : kind == LEVEL_MEMORY ? memory.Step(app) : match3.Step(app);
    }
    std::string problem() const
    {
        return kind == LEVEL_HOG ? hog.Problem() : kind == LEVEL_MEMORY ? memory.Problem() : match3.Problem();
    }

    enum Phase
    {
        STARTING,
        PLAYING,
        ENDING,
    };
    LevelKind kind;
    const LintLevelListEntry& level;
    Match3Player match3;
    HiddenObjectPlayer hog;
    MemoryPlayer memory;
    Phase phase = STARTING;
    int frameLimit = DEFAULT_FRAME_LIMIT;
    LevelOutcome out;
};

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}
} // namespace

LevelPlayer::LevelPlayer(std::string dataRoot) : root(fs::absolute(dataRoot).string()) {}

bool LevelPlayer::Load(std::string& error)
{
    if (!data.Load(root, error))
        return false;
    if (data.levels.empty())
    {
        error = "the data folder " + root + " has no level list";
        return false;
    }
    return true;
}

int LevelPlayer::IndexOf(const std::string& stem) const
{
    for (size_t i = 0; i < data.levels.size(); ++i)
        if (lower(data.levels[i].stem) == lower(stem))
            return static_cast<int>(i);
    return -1;
}

std::vector<LintItemPoint> LevelPlayer::ItemPoints(const std::string& stem) const
{
    const std::string file = LevelLintData::FindLevelFile(root, stem);
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in)
        return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return LevelLint::ItemPoints(file, bytes.str(), data);
}

namespace
{
// The outcome as the run's process hands it back: its numbers on one line,
// then the problem.
std::string encode(const LevelOutcome& o)
{
    std::ostringstream out;
    out.precision(9);
    out << o.won << ' ' << o.lost << ' ' << o.cup << ' ' << o.seconds << ' ' << o.frames << ' ' << o.playFrames << ' '
        << o.updateSeconds << ' ' << o.renderSeconds << '\n'
        << o.problem;
    return out.str();
}

bool decode(const std::string& text, LevelOutcome& o)
{
    std::istringstream in(text);
    if (!(in >> o.won >> o.lost >> o.cup >> o.seconds >> o.frames >> o.playFrames >> o.updateSeconds >>
          o.renderSeconds))
        return false;
    in.get();
    o.problem.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}
} // namespace

LevelOutcome LevelPlayer::Play(int index, uint32_t seed) const
{
    if (index < 0 || index >= static_cast<int>(data.levels.size()))
    {
        LevelOutcome out;
        out.problem = "the level list has no level " + std::to_string(index + 1);
        return out;
    }
    // Each run is a process of its own, as each start of the game is: the
    // program keeps some of what it builds (the music manager, the scene)
    // until its process ends, and the next run must not meet it.
    std::fflush(nullptr);
    int fds[2];
    if (pipe(fds) != 0)
        return playHere(index, seed);
    const pid_t child = fork();
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return playHere(index, seed);
    }
    if (child == 0)
    {
        close(fds[0]);
        const std::string text = encode(playHere(index, seed));
        for (size_t done = 0; done < text.size();)
        {
            const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        close(fds[1]);
        // A normal exit, so the process's own checks at exit run too.
        std::exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    LevelOutcome out;
    const bool told = decode(text, out);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        out.won = false;
        out.problem = (told ? "after the level, " : "") + std::string("the program ended with ") +
                      (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                           : "status " + std::to_string(WEXITSTATUS(status)));
    }
    else if (!told)
        out.problem = "the program ended without saying how the level went";
    return out;
}

LevelOutcome LevelPlayer::playHere(int index, uint32_t seed) const
{
    const LintLevelListEntry& level = data.levels[static_cast<size_t>(index)];
    const LevelKind kind = level.kind == LEVEL_HOG      ? LEVEL_HOG
                           : level.kind == LEVEL_MEMORY ? LEVEL_MEMORY
                                                        : LEVEL_MATH3;
    LevelRun run(kind, level, kind == LEVEL_HOG ? ItemPoints(level.stem) : std::vector<LintItemPoint>{});
    ScratchSaves saves(root, index, seed);
    platform::IgnoreDeviceInput(true);
    LevelPlayerApp app(WINDOW_W, WINDOW_H, seed, [&run](LevelPlayerApp& a) { return run.Frame(a); });
    const bool ran = app.Run();
    LevelOutcome out = run.Outcome();
    if (!ran)
        out.problem = "the program could not start";
    out.frames = app.FrameCount();
    out.updateSeconds = app.UpdateSeconds();
    out.renderSeconds = app.RenderSeconds();
    return out;
}

// levelplayer: plays one level of the level list through the real game, as
// a player at a person's pace, once for each seed, and says how it went.
//
//   levelplayer [--data DIR] (--level N | --stem NAME) [--seed S ...] [--least-cup C]
//
// DIR is the generated data folder (default: the working folder). N counts
// the list's levels from 1. Each --seed plays the level once with the
// program's randomness seeded so (default: one run, seed 1). Exit status:
// 0 when every run was won within the level's time with at least cup C
// (0 none, 1 bronze, 2 silver, 3 gold; default 0), 1 when one was not, 2
// when the run itself could not be made.
#include "LevelKind.h"
#include "LevelPlayer.h"
#include "LevelPlayerApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int EXIT_NOT_WON = 1;
constexpr int EXIT_FAILED = 2;
constexpr uint32_t DEFAULT_SEED = 1;
const char* const CUPS[] = {"no cup", "bronze", "silver", "gold"};

int usage()
{
    std::fprintf(stderr,
                 "usage: levelplayer [--data DIR] (--level N | --stem NAME) [--seed S ...] [--least-cup C]\n");
    return EXIT_FAILED;
}

bool number(const char* text, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == 0;
}

const char* gameName(int kind)
{
    return kind == LEVEL_HOG ? "hidden objects" : kind == LEVEL_MEMORY ? "memory" : "match-3";
}
} // namespace

int main(int argc, char** argv)
{
    std::string root = ".", stem;
    long level = 0, leastCup = 0;
    std::vector<uint32_t> seeds;
    for (int i = 1; i < argc; ++i)
    {
        const bool more = i + 1 < argc;
        long n = 0;
        if (!std::strcmp(argv[i], "--data") && more)
            root = argv[++i];
        else if (!std::strcmp(argv[i], "--level") && more && number(argv[i + 1], level) && level > 0)
            ++i;
        else if (!std::strcmp(argv[i], "--stem") && more)
            stem = argv[++i];
        else if (!std::strcmp(argv[i], "--seed") && more && number(argv[i + 1], n) && n >= 0)
        {
            seeds.push_back(static_cast<uint32_t>(n));
            ++i;
        }
        else if (!std::strcmp(argv[i], "--least-cup") && more && number(argv[i + 1], leastCup) && leastCup >= 0 &&
                 leastCup <= 3)
            ++i;
        else
            return usage();
    }
    if ((level > 0) == !stem.empty())
        return usage();
    if (seeds.empty())
        seeds.push_back(DEFAULT_SEED);

    LevelPlayer player(root);
    std::string error;
    if (!player.Load(error))
    {
        std::fprintf(stderr, "levelplayer: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    const int index = stem.empty() ? static_cast<int>(level - 1) : player.IndexOf(stem);
    if (index < 0 || index >= static_cast<int>(player.Levels().size()))
    {
        std::fprintf(stderr, "levelplayer: the level list (%zu levels) has no level %s\n", player.Levels().size(),
                     stem.empty() ? std::to_string(level).c_str() : stem.c_str());
        return EXIT_FAILED;
    }
    const LintLevelListEntry& entry = player.Levels()[static_cast<size_t>(index)];

    int failures = 0;
    for (uint32_t seed : seeds)
    {
        const auto start = std::chrono::steady_clock::now();
        const LevelOutcome o = player.Play(index, seed);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("level %d \"%s\" (%s, %s) seed %u: ", index + 1, entry.name.c_str(), entry.stem.c_str(),
                    gameName(entry.kind), seed);
        if (o.won)
            std::printf("won, %s, %.1f s on the level's clock, %.1f s in play",
                        CUPS[o.cup >= 0 && o.cup <= 3 ? o.cup : 0], o.seconds,
                        static_cast<float>(o.playFrames) * LevelPlayerApp::FRAME_MS / 1000.0f);
        else if (o.lost)
            std::printf("lost");
        else
            std::printf("not finished: %s", o.problem.c_str());
        std::printf(" (%d frames, %.1f s to play: %.1f s updating, %.1f s drawing)\n", o.frames, wall,
                    o.updateSeconds, o.renderSeconds);
        std::fflush(stdout);
        if (!o.won || o.cup < leastCup)
            ++failures;
    }
    return failures ? EXIT_NOT_WON : 0;
}

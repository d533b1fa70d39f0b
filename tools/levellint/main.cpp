// levellint: checks level files with the game's own tokenizer and level
// grammar, against the generated data, and prints one line per problem.
//
//   levellint [--data DIR] [--game math3|hog|memory] [FILE.lvl ...]
//
// DIR is the generated data folder (default: the working folder, as for the
// game). A file's game comes from --game, else from the level list's entry
// for its stem. Without files, every level of the level list is checked.
// Exit status: 0 no problem, 1 problems found, 2 the run itself failed.
#include "LevelKind.h"
#include "LevelLint.h"
#include "LevelLintData.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
constexpr int EXIT_PROBLEMS = 1;
constexpr int EXIT_FAILED = 2;

int usage()
{
    std::fprintf(stderr, "usage: levellint [--data DIR] [--game math3|hog|memory] [FILE.lvl ...]\n");
    return EXIT_FAILED;
}

int kindOf(const char* word)
{
    if (!std::strcmp(word, "math3"))
        return LEVEL_MATH3;
    if (!std::strcmp(word, "hog"))
        return LEVEL_HOG;
    if (!std::strcmp(word, "memory"))
        return LEVEL_MEMORY;
    return -1;
}

bool readFile(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string root = ".";
    int forced = -1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc)
            root = argv[++i];
        else if (!std::strcmp(argv[i], "--game") && i + 1 < argc)
        {
            if ((forced = kindOf(argv[++i])) < 0)
                return usage();
        }
        else if (argv[i][0] == '-')
            return usage();
        else
            files.push_back(argv[i]);
    }

    LevelLintData data;
    std::string error;
    if (!data.Load(root, error))
    {
        std::fprintf(stderr, "levellint: %s\n", error.c_str());
        return EXIT_FAILED;
    }

    struct Job
    {
        fs::path path;
        int kind;
    };
    std::vector<Job> jobs;
    int failures = 0;
    if (files.empty())
    {
        for (const LintLevelListEntry& e : data.levels)
        {
            const fs::path p = LevelLintData::FindLevelFile(root, e.stem);
            if (p.empty())
            {
                std::printf("level_list.txt: level \"%s\" names the file %s.lvl, which the data lacks\n",
                            e.name.c_str(), e.stem.c_str());
                ++failures;
                continue;
            }
            jobs.push_back(Job{p, forced >= 0 ? forced : e.kind});
        }
    }
    for (const std::string& f : files)
    {
        const int kind = forced >= 0 ? forced : data.KindOf(f);
        if (kind < 0)
        {
            std::printf("%s: the level list does not name this file; give its game with --game\n", f.c_str());
            ++failures;
            continue;
        }
        jobs.push_back(Job{f, kind});
    }

    for (const Job& job : jobs)
    {
        std::string bytes;
        if (!readFile(job.path, bytes))
        {
            std::printf("%s: cannot be read\n", job.path.string().c_str());
            ++failures;
            continue;
        }
        for (const auto& check : {LevelLint::Check, LevelLint::CheckNames})
            for (const std::string& line : check(job.path.string(), bytes, job.kind, data))
            {
                std::printf("%s\n", line.c_str());
                ++failures;
            }
    }
    return failures ? EXIT_PROBLEMS : 0;
}

// datalint: checks a generated game folder against the names the code looks
// up (the declarations in data/lookups/) and the names its files ask each
// other for. Prints one line per missing name; exits 1 when there is one.
//   datalint <game folder> <lookups folder>
#include "DataLint.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: datalint <game folder> <lookups folder>\n");
        return 2;
    }
    const std::vector<std::string> problems = lintGameData(argv[1], argv[2]);
    for (const std::string& p : problems)
        std::fprintf(stderr, "datalint: %s\n", p.c_str());
    if (!problems.empty())
        return 1;
    std::printf("datalint: every name looked up is in %s\n", argv[1]);
    return 0;
}

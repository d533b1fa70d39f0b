// datagen: writes Tidewander's whole data tree into the folder the game runs
// in, touching only files whose bytes change. With --pack, every search
// folder but "fsdata" becomes a QRX archive of that name instead.
//   datagen [--pack zlib|ucl|bzip2] <game folder>
#include "Generator.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace
{
const char* const kMethods[] = {"zlib", "ucl", "bzip2"};

int usage()
{
    fprintf(stderr, "usage: datagen [--pack zlib|ucl|bzip2] <game folder>\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    int method = -1;
    const char* folder = nullptr;
    if (argc == 2)
        folder = argv[1];
    else if (argc == 4 && std::strcmp(argv[1], "--pack") == 0)
    {
        for (int m = 0; m < 3; ++m)
            if (std::strcmp(argv[2], kMethods[m]) == 0)
                method = m;
        if (method < 0)
            return usage();
        folder = argv[3];
    }
    else
        return usage();
    try
    {
        DataTree tree(folder);
        generateGameData(tree);
        const int written = method < 0 ? tree.commit() : tree.commitPacked(static_cast<uint32_t>(method));
        printf("datagen: %d files written to %s (%zu data files%s)\n", written, folder, tree.files().size(),
               method < 0 ? "" : ", packed");
        return 0;
    }
    catch (const std::exception& e)
    {
        fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
}

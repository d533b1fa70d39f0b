// datagen: writes Tidewander's whole data tree into the folder the game runs
// in, touching only files whose bytes change.
//   datagen [--pack zlib|ucl|bzip2] <game folder>
//       With --pack, every search folder but "fsdata" becomes a QRX archive
//       of that name instead.
//   datagen --when-changed <manifest> <game folder>
//       What the build runs: nothing happens while the manifest of the last
//       run still matches the generator, its inputs and the tree; otherwise
//       the tree is made again and the manifest rewritten.
//   datagen --icon <header>
//       Writes the window icon as the C++ header the program compiles in.
#include "Art.h"
#include "DataManifest.h"
#include "Generator.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
const char* const kMethods[] = {"zlib", "ucl", "bzip2"};

int usage()
{
    fprintf(stderr, "usage: datagen [--pack zlib|ucl|bzip2] <game folder>\n"
                    "       datagen --when-changed <manifest> <game folder>\n"
                    "       datagen --icon <header>\n");
    return 2;
}

fs::path thisProgram()
{
    return fs::read_symlink("/proc/self/exe");
}

int generate(const char* folder, int method, const char* manifest)
{
    DataTree tree(folder);
    generateGameData(tree);
    const int written = method < 0 ? tree.commit() : tree.commitPacked(static_cast<uint32_t>(method));
    if (manifest)
        DataManifest::of(tree, thisProgram()).write(manifest);
    printf("datagen: %d files written to %s (%zu data files%s)\n", written, folder, tree.files().size(),
           method < 0 ? "" : ", packed");
    return 0;
}

int whenChanged(const char* manifest, const char* folder)
{
    if (const auto last = DataManifest::read(manifest))
    {
        const std::vector<std::string> why = last->differences(folder, thisProgram());
        if (why.empty())
            return 0;
        printf("datagen: %s%s; generating\n", why.front().c_str(),
               why.size() > 1 ? (" and " + std::to_string(why.size() - 1) + " more").c_str() : "");
    }
    return generate(folder, -1, manifest);
}

int writeIcon(const char* header)
{
    const std::string text = appIconHeader(drawAppIcon());
    DataTree::writeIfChanged(header, Bytes(text.begin(), text.end()));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        if (argc == 2 && argv[1][0] != '-')
            return generate(argv[1], -1, nullptr);
        if (argc == 4 && std::strcmp(argv[1], "--pack") == 0)
        {
            for (int m = 0; m < 3; ++m)
                if (std::strcmp(argv[2], kMethods[m]) == 0)
                    return generate(argv[3], m, nullptr);
            return usage();
        }
        if (argc == 4 && std::strcmp(argv[1], "--when-changed") == 0)
            return whenChanged(argv[2], argv[3]);
        if (argc == 3 && std::strcmp(argv[1], "--icon") == 0)
            return writeIcon(argv[2]);
        return usage();
    }
    catch (const std::exception& e)
    {
        fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
}

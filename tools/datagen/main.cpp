// datagen: writes Tidewander's whole data tree into the folder the game runs
// in (its first argument), touching only files whose bytes change.
#include "Generator.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: datagen <game folder>\n");
        return 2;
    }
    try
    {
        DataTree tree(argv[1]);
        generateGameData(tree);
        const int written = tree.commit();
        printf("datagen: %d of %zu files written to %s\n", written, tree.files().size(), argv[1]);
        return 0;
    }
    catch (const std::exception& e)
    {
        fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
}

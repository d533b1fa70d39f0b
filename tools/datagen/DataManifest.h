// What a generator run made and from what: the generator program itself, the
// outside files it read (fonts, licence texts) and every file it wrote, each
// with its size and a hash of its bytes. The build keeps the manifest of the
// last run and asks it whether the tree on disk is still that run's output,
// so a deleted or damaged file is made again while an unchanged tree costs
// only the reading of a few megabytes. Owned by whoever runs the generator.
#pragma once
#include "DataTree.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class DataManifest
{
  public:
    // The manifest of a run that just committed this tree, made by the
    // program at generatorPath.
    static DataManifest of(const DataTree& tree, const std::filesystem::path& generatorPath);

    // Reads a manifest written before; none when it is missing or unreadable.
    static std::optional<DataManifest> read(const std::filesystem::path& file);
    // Throws on failure.
    void write(const std::filesystem::path& file) const;

    // Why the tree under root is not what this manifest's run left there:
    // a changed generator or input, a missing, changed or unknown file.
    // Empty when it still is.
    std::vector<std::string> differences(const std::filesystem::path& root,
                                         const std::filesystem::path& generatorPath) const;

    // The hash the manifest keeps of a file's bytes (64-bit FNV-1a).
    static uint64_t hashOf(const Bytes& bytes);

  private:
    struct Entry
    {
        std::string path; // outputs relative to the tree's root, inputs absolute
        uint64_t size = 0;
        uint64_t hash = 0;
    };
    // The generator is known by its size and time stamp: a rebuilt program
    // is a new generator even when it would write the same bytes.
    uint64_t m_generatorSize = 0;
    int64_t m_generatorTime = 0;
    std::vector<Entry> m_inputs;
    std::vector<Entry> m_outputs;
};

// A scratch data folder for the particle tests: made empty under the
// temporary folder and attached to the core (seeded, so runs repeat), filled
// with the files a test writes, removed with everything in it at the end.
#pragma once
#include "c_VORN.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ParticleTestFolder
{
public:
    explicit ParticleTestFolder(uint32 seed = 1) : core(vornCreate(1))
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-particles-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        root = made ? made : "";
        EXPECT_FALSE(root.empty());
        EXPECT_TRUE(core->AttachFileSystem(root.c_str(), 0));
        core->SeedRandom(seed);
    }
    ~ParticleTestFolder()
    {
        core->DetachFileSystem(root.c_str());
        core->Release();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    ParticleTestFolder(const ParticleTestFolder&) = delete;
    ParticleTestFolder& operator=(const ParticleTestFolder&) = delete;

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(root + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    c_VORN* const core;

private:
    std::string root;
};

// A scratch data folder for the toolkit tests: made empty under the
// temporary folder and attached to the core as a search folder; detached
// and removed with everything in it when the object goes.
#pragma once
#include "c_VORN.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchData
{
  public:
    ScratchData() : core(vornCreate(1))
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-toolkit-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        root = made ? made : "";
        attached = !root.empty() && core->AttachFileSystem(root.c_str(), 0);
    }
    ~ScratchData()
    {
        if (attached)
            core->DetachFileSystem(root.c_str());
        core->Release();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(root + "/" + name, std::ios::binary) << bytes;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(root + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    c_VORN* core;
    std::string root;
    bool attached = false;
};

// A VFNT font file in memory: every code without a glyph until one is set.
struct VfntBuilder
{
    VfntBuilder() : bytes(6156, 0)
    {
        std::memcpy(bytes.data(), "VFNT", 4);
        for (int c = 0; c < 256; ++c)
            Set(c, -1, 0, 0, 0, 0, 0);
    }
    VfntBuilder& Set(int code, int32_t x, int32_t y, int32_t w, int32_t h, int32_t pre, int32_t post)
    {
        int32_t fields[6] = {x, y, w, h, pre, post};
        std::memcpy(bytes.data() + 12 + 24 * code, fields, sizeof fields);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

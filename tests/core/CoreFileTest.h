// The fixture the whole-file loading tests share: a core of its own and a
// scratch folder tree, with loading a file through the core as a string.
#pragma once
#include "FileTestTree.h"
#include "c_VORN.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class CoreFileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        core = vornCreate(1);
        ASSERT_NE(core, nullptr);
        ASSERT_FALSE(tree.Root().empty());
    }
    void TearDown() override { core->Release(); }

    // The file's bytes through LoadFile, or "<null>" when nothing answered.
    // Writing over the `slack` bytes past the end checks that the answer has
    // them (an archive's answer has slack, a folder's has none).
    std::string Load(const char* name, size_t slack = 0)
    {
        uint32 size = 12345;
        auto* data = static_cast<uint8*>(core->LoadFile(name, &size));
        if (!data)
        {
            EXPECT_EQ(size, 0u) << name;
            return "<null>";
        }
        std::string bytes(reinterpret_cast<const char*>(data), size);
        std::memset(data + size, 0, slack);
        core->FreeFile(data);
        return bytes;
    }

    FileTestTree tree;
    c_VORN* core = nullptr;
};

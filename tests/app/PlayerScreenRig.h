// Test base of the options and player screens: the generated data on a
// real window, a fresh save folder of its own (the records as at a first
// start) and the shared dialog windows in g_guiManager; Run drives a screen
// one frame per step of injected messages.
#pragma once
#include "../toolkit/GUITestRig.h"
#include "DialogWindows.h"
#include "GameDataRig.h"
#include "GlobalRecords.h"
#include "SaveFiles.h"
#include "vornGUI.h"
#include "vornWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

class PlayerScreenRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UseVirtualClock(0, 1);
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-players-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        g_globalRecords = GlobalRecords();
        LoadUserFiles();
        g_guiManager = BuildDialogWindows(rig.manager).release();
    }
    void TearDown() override
    {
        delete g_guiManager;
        g_guiManager = nullptr;
        unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // One frame per step, the screen updated after its messages.
    void Run(vornWidget& screen, const std::vector<guitest::Step>& steps)
    {
        rig.window.RunFrames(static_cast<int>(steps.size()) + 1, [&](int i) {
            if (i > 0)
                screen.Update(guitest::kDt);
            if (i < static_cast<int>(steps.size()))
                for (const guitest::Message& m : steps[static_cast<size_t>(i)])
                    guitest::Rig::Inject(m);
            return false;
        });
    }

    testing_support::GameDataRig rig;
    std::filesystem::path root;
};

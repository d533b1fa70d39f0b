// Test entry: message boxes go to stderr, sound uses no device, and the
// display's own keyboard and mouse are ignored.
#include "Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("TIDEWANDER_TEST", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Test processes share one display; only injected input counts.
    platform::IgnoreDeviceInput(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

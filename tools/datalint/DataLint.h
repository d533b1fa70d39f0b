// The data lint: proves that every name the code looks up, and every name
// one data file asks another for, exists in the generated tree with the
// kind asked for. It reads the declarations of data/lookups/, runs every
// registered walker over the tree and answers one line per missing name.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The problems found; empty when the data has everything.
std::vector<std::string> lintGameData(const std::filesystem::path& gameFolder,
                                      const std::filesystem::path& lookupsFolder);

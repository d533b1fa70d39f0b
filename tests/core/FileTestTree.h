// A scratch folder tree for the file-system tests: made empty under the
// temporary folder, filled by the test, removed with everything in it when
// the object goes.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class FileTestTree
{
  public:
    FileTestTree()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-files-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        root = made ? made : "";
    }
    ~FileTestTree()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    FileTestTree(const FileTestTree&) = delete;
    FileTestTree& operator=(const FileTestTree&) = delete;

    const std::string& Root() const { return root; }
    std::string Path(const std::string& relative) const { return root + "/" + relative; }

    // Writes a file (making its folders) and answers its full path.
    std::string Write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::path p = Path(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(Path(relative));
        return Path(relative);
    }
    std::string MakeFifo(const std::string& relative) const
    {
        std::filesystem::path p = Path(relative);
        std::filesystem::create_directories(p.parent_path());
        mkfifo(p.c_str(), 0600);
        return p.string();
    }

  private:
    std::string root;
};

// Runs the current folder in another place for the life of the object.
class ScopedWorkingFolder
{
  public:
    explicit ScopedWorkingFolder(const std::string& folder) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
    }

  private:
    std::filesystem::path previous;
};

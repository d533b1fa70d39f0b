// The generated data tree on disk: every asset family hands its files to one
// DataTree, which writes a file only when its bytes differ from what is
// there (so unchanged data keeps its time stamps) and keeps the list of what
// this run produced. The generator owns the one DataTree of a run.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class DataTree
{
  public:
    explicit DataTree(std::filesystem::path root);

    // Adds a file under its path relative to the root ("image/cursor.png").
    // Names must be lower case, relative and without "." or ".." parts;
    // giving the same name twice is a generator error. Throws on failure.
    void add(const std::string& relativePath, const Bytes& bytes);
    void add(const std::string& relativePath, const std::string& text);

    // Writes every added file whose bytes differ from the file on disk, and
    // removes files of the data folders this run did not produce. Returns the
    // number of files written.
    int commit();

    // The same tree with every search folder but "fsdata" packed into a QRX
    // archive of the folder's name (method 0 zlib, 1 UCL, 2 bzip2). "fsdata"
    // stays a folder: the program entry copies its splash pictures with a
    // plain file copy, which cannot reach into an archive. A generated
    // folder in an archive's place is removed. Returns the files written.
    int commitPacked(uint32_t method);

    // Reads a tree that a former commit() wrote (the data and logo folders).
    static DataTree fromDisk(const std::filesystem::path& root);

    bool has(const std::string& relativePath) const { return m_files.count(relativePath) != 0; }
    const Bytes* find(const std::string& relativePath) const;
    // The added file, in any folder, with this bare file name (the game
    // finds files by name through its search folders); null when none.
    const Bytes* findNamed(const std::string& fileName) const;
    const std::map<std::string, Bytes>& files() const { return m_files; }
    const std::filesystem::path& root() const { return m_root; }

    // Outside files the generator reads (fonts, licence texts), noted by the
    // code that reads them, so the build runs the generator again when one
    // changes. One list for the whole run; absolute paths.
    static void noteInput(const std::string& path);
    static const std::set<std::string>& inputs();

    // The folders the game attaches as search folders, in attach order, and
    // the working-folder folders the program entry fills itself.
    static const std::vector<std::string>& searchFolders();
    static const std::vector<std::string>& allFolders();

    // Writes one file unless it already holds these bytes (through a
    // temporary file, so an interrupted run never leaves half a file);
    // true when it wrote. Throws on failure.
    static bool writeIfChanged(const std::filesystem::path& target, const Bytes& bytes);

  private:
    std::filesystem::path m_root;
    std::map<std::string, Bytes> m_files;
};

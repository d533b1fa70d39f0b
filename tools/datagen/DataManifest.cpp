/*
 * Records what one generator run read and produced, and later tells whether the data on disk still
 * matches that record. A manifest holds the generator program's size and modification time, plus a
 * path, size and hash for each input and output. It is built in memory from a finished tree,
 * written as text and parsed back by a later run. The comparison then returns one readable line
 * per mismatch, so an empty list means nothing differs.
 */
#include "DataManifest.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kMagic = "datagen-manifest 1";
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

bool readWhole(const fs::path& path, Bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Size and raw clock ticks stand in for the program's content, so a rebuild with identical bytes
// still counts as a change. On false the two results must not be used.
bool generatorStamp(const fs::path& path, uint64_t& size, int64_t& time)
{
    std::error_code error;
    size = fs::file_size(path, error);
    if (error)
        return false;
    time = fs::last_write_time(path, error).time_since_epoch().count();
    return !error;
}
} // namespace

uint64_t DataManifest::hashOf(const Bytes& bytes)
{
    // 64-bit FNV-1a: xor first, then multiply, with unsigned wraparound. Swapping the two steps
    // would make every stored hash mismatch. Empty input yields the offset itself.
    uint64_t h = kFnvOffset;
    for (uint8_t b : bytes)
        h = (h ^ b) * kFnvPrime;
    return h;
}

DataManifest DataManifest::of(const DataTree& tree, const fs::path& generatorPath)
{
    DataManifest m;
    if (!generatorStamp(generatorPath, m.m_generatorSize, m.m_generatorTime))
        throw std::runtime_error("cannot read the generator program " + generatorPath.string());
    for (const std::string& input : DataTree::inputs())
    {
        Bytes bytes;
        if (!readWhole(input, bytes))
            throw std::runtime_error("cannot read " + input);
        m.m_inputs.push_back({input, bytes.size(), hashOf(bytes)});
    }
    for (const auto& [name, bytes] : tree.files())
        m.m_outputs.push_back({name, bytes.size(), hashOf(bytes)});
    return m;
}

std::optional<DataManifest> DataManifest::read(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line != kMagic)
        return std::nullopt;
    DataManifest m;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "generator")
            fields >> m.m_generatorSize >> m.m_generatorTime;
        else if (kind == "input" || kind == "output")
        {
            Entry e;
            // Only the hash is hexadecimal, so the stream must return to decimal before the size:
            // "output 1f 20 a b.txt" gives hash 31, size 20 and path "a b.txt".
            fields >> std::hex >> e.hash >> std::dec >> e.size;
            fields.get(); // the one blank before the path, which may hold blanks itself
            std::getline(fields, e.path);
            (kind == "input" ? m.m_inputs : m.m_outputs).push_back(e);
        }
        else
            return std::nullopt;
        // Reaching the end of the line is no failure, but a missing number or an empty path is,
        // and it rejects the whole manifest.
        if (fields.fail())
            return std::nullopt;
    }
    return m;
}

void DataManifest::write(const fs::path& file) const
{
    std::ostringstream out;
    out << kMagic << "\n";
    out << "generator " << m_generatorSize << " " << m_generatorTime << "\n";
    for (const Entry& e : m_inputs)
        out << "input " << std::hex << e.hash << std::dec << " " << e.size << " " << e.path << "\n";
    for (const Entry& e : m_outputs)
        out << "output " << std::hex << e.hash << std::dec << " " << e.size << " " << e.path << "\n";
    const std::string text = out.str();
    fs::create_directories(file.parent_path());
    DataTree::writeIfChanged(file, Bytes(text.begin(), text.end()));
}

std::vector<std::string> DataManifest::differences(const fs::path& root, const fs::path& generatorPath) const
{
    std::vector<std::string> out;
    uint64_t size = 0;
    int64_t time = 0;
    if (!generatorStamp(generatorPath, size, time) || size != m_generatorSize || time != m_generatorTime)
        out.push_back("the generator changed");
    auto check = [&](const Entry& e, const fs::path& path, const std::string& what)
    {
        // On an error file_size returns the largest possible value and sets the code, which picks
        // the wording below.
        std::error_code error;
        // The size first: a cheap answer for most damage.
        if (fs::file_size(path, error) != e.size || error)
        {
            out.push_back(what + (error ? " is missing" : " changed"));
            return;
        }
        Bytes bytes;
        if (!readWhole(path, bytes) || hashOf(bytes) != e.hash)
            out.push_back(what + " changed");
    };
    // Inputs are opened by their recorded path, while outputs are looked up under root.
    for (const Entry& e : m_inputs)
        check(e, e.path, e.path);
    std::set<std::string> known;
    for (const Entry& e : m_outputs)
    {
        check(e, root / e.path, e.path);
        known.insert(e.path);
    }
    // A file someone put into a search folder would be found by the game.
    for (const std::string& folder : DataTree::searchFolders())
    {
        std::error_code error;
        // A folder that can't be opened sets the error and ends the loop at once. Generic strings
        // use forward slashes on every platform, as the lookup in the recorded names needs.
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file() && !known.count(fs::relative(it->path(), root).generic_string()))
                out.push_back(fs::relative(it->path(), root).generic_string() + " is not the generator's");
    }
    return out;
}

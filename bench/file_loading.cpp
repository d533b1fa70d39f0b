// Whole-file loading speed: every file of a 50 MB tree read through
// c_VORN::LoadFile from a folder and from an archive of each method, against
// the limits: plain POSIX reading of the same files (for the folder), and
// plain reading of each entry's stored bytes plus the decompressor's own
// time on them (for an archive). Archive loading should stay within 1.2x of
// PlainReadArchive + Decompress of its method.
#include "FileAccess.h"
#include "QrxFormat.h"
#include "c_VORN.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The tree: like game data, mostly pictures that do not compress, sounds
// that compress a little and texts that compress well.
constexpr int kImages = 60, kSounds = 40, kTexts = 200;
// Totals 60 x 409600 + 40 x 409600 + 200 x 51200 = 51,200,000 bytes, the 50 MB of the tree.
constexpr size_t kImageBytes = 400 * 1024, kSoundBytes = 400 * 1024, kTextBytes = 50 * 1024;
// A fixed seed gives the same tree on every run, so timings can be compared. All files draw from
// one generator in sequence, so changing the count or size of an early group changes the content
// of the later ones.
constexpr uint32 kSeed = 1234;
// Sounds: a 16-bit tone of this amplitude with noise of this spread.
constexpr double kToneAmplitude = 8000, kToneStep = 0.01;
// The noise runs from -256 to 255, so tone plus noise stays within about 8256 and fits a signed
// 16-bit sample.
constexpr int kNoiseSpread = 512;
// Indexed by the method number that goes to QrxPackFolder and QrxDecompress, so the order here
// must follow that numbering.
const char* const kMethodNames[] = {"zlib", "ucl", "bzip2"};

using Bytes = std::vector<uint8>;

// Builds the tree on disk once, packs it with each method and keeps what the benchmarks need to
// find the files again. The folder and the archives live under one temporary root, which the
// destructor deletes.
struct BenchTree
{
    std::string root;
    std::vector<std::string> names; // relative, lower-case, '/' separators
    // Unpacked size of the whole tree. Every benchmark reports its speed against this figure, even
    // when it reads fewer stored bytes, so the rates compare directly.
    uint64_t totalBytes = 0;
    std::string archives[3];
    QrxDirectory directories[3];

    BenchTree()
    {
        // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
        // modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewander-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::mt19937 random(kSeed);
        auto write = [&](const std::string& name, const Bytes& bytes)
        {
            std::filesystem::path p = root + "/tree/" + name;
            std::filesystem::create_directories(p.parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before packing reads it.
            std::ofstream(p, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            names.push_back(name);
            totalBytes += bytes.size();
        };
        for (int i = 0; i < kImages; ++i)
        {
            Bytes b(kImageBytes);
            for (uint8& v : b)
                v = uint8(random());
            write("image/picture" + std::to_string(i) + ".png", b);
        }
        for (int i = 0; i < kSounds; ++i)
        {
            Bytes b(kSoundBytes);
            // s is a byte offset that moves by 2 per sample, so the phase grows by 0.02 x (i + 1)
            // radians a sample: a period of about 314 samples for the first sound and about 8 for
            // the last.
            for (size_t s = 0; s + 1 < b.size(); s += 2)
            {
                int v = int(kToneAmplitude * std::sin(double(s) * kToneStep * (i + 1))) +
                        int(random() % kNoiseSpread) - kNoiseSpread / 2;
                // Low byte first: v = -2 is stored as FE FF.
                b[s] = uint8(v);
                b[s + 1] = uint8(v >> 8);
            }
            write("sound/effect" + std::to_string(i) + ".wav", b);
        }
        for (int i = 0; i < kTexts; ++i)
        {
            std::string t;
            while (t.size() < kTextBytes)
                t += "SPRITE piece" + std::to_string(random() % 64) +
                     " { texture = \"pieces.png\" rect = " + std::to_string(random() % 1024) + " }\n";
            // The loop stops at or past the target, so the cut makes every text exactly kTextBytes
            // long, often ending in the middle of a line.
            t.resize(kTextBytes);
            write("script/level" + std::to_string(i) + ".txt", Bytes(t.begin(), t.end()));
        }
        for (uint32 m = 0; m < 3; ++m)
        {
            Bytes archive;
            std::string error;
            if (!QrxPackFolder(root + "/tree", m, &archive, &error))
                std::abort();
            archives[m] = root + "/" + kMethodNames[m] + ".qrx";
            std::ofstream(archives[m], std::ios::binary)
                .write(reinterpret_cast<const char*>(archive.data()), archive.size());
            // The directory is read back from the written archive, so its offsets can be used
            // directly for reads from that file.
            platform::FileAccess file(archives[m]);
            if (!QrxReadDirectory(file, &directories[m]))
                std::abort();
        }
    }
    ~BenchTree()
    {
        // The error_code overload keeps a failed deletion from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

BenchTree& benchTree()
{
    // Built on the first call and shared afterwards. The library may call a benchmark function
    // several times while it settles the iteration count, and callers fetch the tree before their
    // timed loop, so building it is not measured.
    static BenchTree tree;
    return tree;
}

void loadAll(benchmark::State& state, const std::string& source)
{
    BenchTree& tree = benchTree();
    c_VORN* core = vornCreate(1);
    if (!core->AttachFileSystem(source.c_str(), 0))
        state.SkipWithError("attach failed");
    for (auto _ : state)
        for (const std::string& name : tree.names)
        {
            uint32 size = 0;
            void* data = core->LoadFile(name.c_str(), &size);
            if (!data)
            {
                state.SkipWithError("a file did not load");
                break;
            }
            benchmark::DoNotOptimize(data);
            // Freeing is inside the timed loop, as it is in the plain reads, so both sides pay for
            // allocation and release.
            core->FreeFile(data);
        }
    state.SetBytesProcessed(int64_t(state.iterations() * tree.totalBytes));
    core->DetachAllFileSystems();
    core->Release();
}

void BM_PlainRead(benchmark::State& state)
{
    BenchTree& tree = benchTree();
    for (auto _ : state)
        for (const std::string& name : tree.names)
        {
            int fd = open((tree.root + "/tree/" + name).c_str(), O_RDONLY);
            // Seeking to the end yields the size; pread takes its own offset, so the moved file
            // position does not matter.
            off_t length = lseek(fd, 0, SEEK_END);
            void* data = std::malloc(size_t(length));
            benchmark::DoNotOptimize(pread(fd, data, size_t(length), 0));
            close(fd);
            std::free(data);
        }
    state.SetBytesProcessed(int64_t(state.iterations() * tree.totalBytes));
}

void BM_FolderLoad(benchmark::State& state)
{
    loadAll(state, benchTree().root + "/tree");
}

void BM_ArchiveLoad(benchmark::State& state)
{
    loadAll(state, benchTree().archives[state.range(0)]);
}

// Opens the archive per entry and reads its stored bytes, as the loader does,
// without hashing, searching or decompressing.
void BM_PlainReadArchive(benchmark::State& state)
{
    BenchTree& tree = benchTree();
    const uint32 m = uint32(state.range(0));
    for (auto _ : state)
        for (const QrxEntry& e : tree.directories[m].entries)
        {
            // A packed size of 0 marks an entry stored uncompressed, whose stored length is then
            // its full size.
            uint32 stored = e.packed ? e.packed : e.size;
            int fd = open(tree.archives[m].c_str(), O_RDONLY);
            void* data = std::malloc(stored + kQrxSlackBytes);
            benchmark::DoNotOptimize(pread(fd, data, stored, e.offset));
            close(fd);
            std::free(data);
        }
    state.SetBytesProcessed(int64_t(state.iterations() * tree.totalBytes));
}

// The decompressor alone, from memory to memory, over every packed entry.
void BM_Decompress(benchmark::State& state)
{
    BenchTree& tree = benchTree();
    const uint32 m = uint32(state.range(0));
    platform::FileAccess file(tree.archives[m]);
    // Pairs of stored bytes and unpacked size, filled before the timed loop so that no file
    // reading is measured. Uncompressed entries are left out as they need no decompressor.
    std::vector<std::pair<Bytes, uint32>> packed;
    for (const QrxEntry& e : tree.directories[m].entries)
        if (e.packed)
        {
            Bytes b(e.packed);
            file.ReadAt(e.offset, b.data(), b.size());
            packed.emplace_back(std::move(b), e.size);
        }
    // Kept outside the loop so its capacity is reused from one entry to the next.
    Bytes out;
    for (auto _ : state)
        for (const auto& [bytes, size] : packed)
        {
            out.resize(size + kQrxSlackBytes);
            // The output capacity includes the slack, while the last argument is the entry's exact
            // unpacked size.
            if (!QrxDecompress(m, out.data(), uint32(out.size()), bytes.data(), uint32(bytes.size()), size))
                state.SkipWithError("decompression failed");
        }
    // Counts the whole tree, including entries that were skipped, so this time can be added to
    // that of BM_PlainReadArchive for the same method.
    state.SetBytesProcessed(int64_t(state.iterations() * tree.totalBytes));
}

void methodArgs(benchmark::internal::Benchmark* b)
{
    // The argument indexes archives, directories and kMethodNames, all of which hold three
    // elements.
    for (int m = 0; m < 3; ++m)
        b->Arg(m);
    b->ArgName("method");
}
} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadArchive)->Apply(methodArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Apply(methodArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveLoad)->Apply(methodArgs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

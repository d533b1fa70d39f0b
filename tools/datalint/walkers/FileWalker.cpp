// The files themselves: every file the game's file search finds is a
// "file", and by its content an "image" (a picture the game's decoder
// takes), an "ogg" (Ogg Vorbis, for streams and music), a "wav" (the
// canonical WAV layout), a "soundfile" (either of those two) or a "vfnt"
// (a whole bitmap font file).
#include "ImageDecoder.h"
#include "LintData.h"
#include "LintWalker.h"

#include <cstring>

namespace
{
constexpr size_t kWavHeader = 44;
constexpr size_t kVfntSize = 6156;

bool startsWith(const std::vector<uint8_t>& b, size_t at, const char* tag)
{
    const size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

class FileWalker : public LintWalker
{
  public:
    std::vector<LintKind> kinds() const override
    {
        return {{"file", true, "any file the game's file search finds"},
                {"image", true, "a PNG or JPEG picture the game decodes"},
                {"ogg", true, "an Ogg Vorbis file (streams, music)"},
                {"wav", true, "a WAV file in the canonical 44-byte layout"},
                {"soundfile", true, "a WAV or Ogg Vorbis file (sound effects)"},
                {"vfnt", true, "a whole VFNT bitmap font file"}};
    }

    void walk(LintData& data) override
    {
        std::vector<uint8_t> bytes;
        for (const auto& [name, path] : data.files())
        {
            data.define("file", name);
            if (!data.read(name, bytes))
                continue;
            platform::DecodedImage image;
            if (platform::DecodeImage(bytes.data(), bytes.size(), image))
                data.define("image", name);
            const bool ogg = startsWith(bytes, 0, "OggS");
            const bool wav = bytes.size() >= kWavHeader && startsWith(bytes, 0, "RIFF") &&
                             startsWith(bytes, 8, "WAVE") && startsWith(bytes, 12, "fmt ") &&
                             startsWith(bytes, 36, "data");
            if (ogg)
                data.define("ogg", name);
            if (wav)
                data.define("wav", name);
            if (ogg || wav)
                data.define("soundfile", name);
            if (bytes.size() >= kVfntSize && startsWith(bytes, 0, "VFNT"))
                data.define("vfnt", name);
        }
    }
};
} // namespace

DATALINT_WALKER(FileWalker);

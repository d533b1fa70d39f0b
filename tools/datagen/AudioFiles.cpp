/*
 * Converts between float samples and two audio formats held wholly in memory. The WAV writer sizes
 * its buffer up front and fills it by offset, while the Ogg encoder pushes samples through
 * libvorbis, packs the resulting packets into Ogg pages and appends each page as it completes.
 * Decoding goes the other way: vorbisfile pulls bytes through the read, seek and tell callbacks,
 * which share one cursor over the caller's buffer.
 */
#include "AudioFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace
{
constexpr int kWavHeaderSize = 44;
constexpr int kBitsPerSample = 16;
constexpr int kEncodeChunkFrames = 1024;
constexpr int kDecodeChunkBytes = 8192;
// Any fixed number: what matters is that it never changes between runs.
constexpr int kOggSerial = 0x7D3A61;

// Writes low byte first whatever the host's byte order. It overwrites in place and never grows the
// buffer, so at + 1 must already lie inside it.
void put16(Bytes& out, size_t at, uint32_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Low half first: 88200 (0x15888) is stored as 88 58 01 00.
void put32(Bytes& out, size_t at, uint32_t v)
{
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

int16_t toPcm16(float v)
{
    // Clamping before the cast keeps loud samples from wrapping round. 1.0 gives 32767, -1.0 gives
    // -32767 and 0.5 gives 16384.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// The page only points into libogg's own buffers, which later calls on the stream may reuse, so
// its bytes are copied out at once.
void appendPage(Bytes& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Borrows the buffer, which must outlive it. The cursor stays within 0..size, so the subtraction
// in memRead cannot wrap.
struct MemoryFile
{
    const Bytes* bytes;
    size_t at;
};

// Follows fread: near the end it copies what is left, and at the end it returns 0.
size_t memRead(void* dst, size_t size, size_t count, void* source)
{
    auto* f = static_cast<MemoryFile*>(source);
    const size_t want = size * count, left = f->bytes->size() - f->at, n = std::min(want, left);
    std::memcpy(dst, f->bytes->data() + f->at, n);
    f->at += n;
    return size ? n / size : 0;
}

int memSeek(void* source, ogg_int64_t offset, int whence)
{
    auto* f = static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->at)
                                                  : static_cast<ogg_int64_t>(f->bytes->size());
    const ogg_int64_t to = base + offset;
    // A target outside the buffer is refused with the cursor unmoved; the exact end is allowed,
    // since vorbisfile seeks there to learn the length.
    if (to < 0 || to > static_cast<ogg_int64_t>(f->bytes->size()))
        return -1;
    f->at = static_cast<size_t>(to);
    return 0;
}

long memTell(void* source)
{
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}
} // namespace

Bytes encodeWav(const Sound& sound)
{
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    Bytes out(kWavHeaderSize + dataBytes);
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(out, 4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVE", 4);
    std::memcpy(&out[12], "fmt ", 4);
    put32(out, 16, 16);
    put16(out, 20, 1); // PCM
    put16(out, 22, static_cast<uint32_t>(sound.channels));
    put32(out, 24, static_cast<uint32_t>(sound.rate));
    put32(out, 28, static_cast<uint32_t>(sound.rate * sound.channels * kBitsPerSample / 8));
    put16(out, 32, static_cast<uint32_t>(sound.channels * kBitsPerSample / 8));
    put16(out, 34, kBitsPerSample);
    std::memcpy(&out[36], "data", 4);
    put32(out, 40, dataBytes);
    for (size_t i = 0; i < sound.samples.size(); ++i)
        put16(out, kWavHeaderSize + i * 2, static_cast<uint16_t>(toPcm16(sound.samples[i])));
    return out;
}

Bytes encodeOgg(const Sound& sound, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0)
    {
        // Only info has been set up by now, so it is all there is to release before throwing.
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbisenc refuses the sound's format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    Bytes out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces the three header packets out even on a part-filled page, so that audio
    // starts on a fresh page as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    const size_t frames = sound.frames();
    bool ended = false;
    for (size_t at = 0; !ended;)
    {
        // 2500 frames go in as 1024, 1024 and 452; the next pass gets 0, which tells libvorbis
        // that the input has ended. The loop then stops once the page marked end-of-stream has
        // been written.
        const size_t n = std::min<size_t>(kEncodeChunkFrames, frames - at);
        if (n == 0)
            vorbis_analysis_wrote(&dsp, 0);
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][f] = sound.samples[(at + f) * sound.channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup, because the block refers to dsp and dsp to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool decodeOgg(const Bytes& file, Sound& out)
{
    MemoryFile source{&file, 0};
    OggVorbis_File vf;
    const ov_callbacks callbacks = {memRead, memSeek, nullptr, memTell};
    // If opening fails, out is left untouched. A later decoding error also returns false, but out
    // then holds the samples read so far.
    if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0)
        return false;
    const vorbis_info* info = ov_info(&vf, -1);
    out = Sound{};
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    char buffer[kDecodeChunkBytes];
    int section = 0;
    bool ok = true;
    for (;;)
    {
        // Asks for little-endian, 16-bit, signed samples. The result is a byte count, 0 at the end
        // and negative on damaged data.
        const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0)
            break;
        if (got < 0)
        {
            ok = false;
            break;
        }
        for (long i = 0; i + 1 < got; i += 2)
        {
            int16_t v;
            std::memcpy(&v, buffer + i, 2);
            // Dividing by 32768 maps -32768 to exactly -1.0, and 32767 to just under 1.
            out.samples.push_back(v / 32768.0f);
        }
    }
    ov_clear(&vf);
    return ok;
}

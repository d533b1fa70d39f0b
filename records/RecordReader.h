// Reads a save record field by field, little-endian, from a buffer of the
// record's exact size (the counterpart of RecordWriter). Borrowed buffer;
// reads past the end give zeros, never an over-read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

class RecordReader
{
public:
    RecordReader(const uint8_t* in, size_t size) : m_in(in), m_size(size) {}

    void Bytes(void* out, size_t n)
    {
        if (m_pos <= m_size && n <= m_size - m_pos)
            std::memcpy(out, m_in + m_pos, n);
        else
            std::memset(out, 0, n);
        m_pos += n;
    }
    void Skip(size_t n) { m_pos += n; }
    uint8_t UInt8()
    {
        uint8_t v;
        Bytes(&v, 1);
        return v;
    }
    uint32_t UInt32()
    {
        uint8_t b[4];
        Bytes(b, 4);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    int32_t Int32() { return static_cast<int32_t>(UInt32()); }
    float Float()
    {
        uint32_t bits = UInt32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }

    size_t Position() const { return m_pos; }

private:
    const uint8_t* m_in;
    size_t m_size;
    size_t m_pos = 0;
};

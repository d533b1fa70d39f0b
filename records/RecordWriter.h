// Writes a save record field by field, little-endian, into a caller's buffer
// of the record's exact size, so the file bytes are the same on every
// compiler and machine. Borrowed buffer; one writer per record being encoded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

class RecordWriter
{
public:
    RecordWriter(uint8_t* out, size_t size) : m_out(out), m_size(size) {}

    void Bytes(const void* data, size_t n)
    {
        if (fits(n))
            std::memcpy(m_out + m_pos, data, n);
        m_pos += n;
    }
    void Zeros(size_t n)
    {
        if (fits(n))
            std::memset(m_out + m_pos, 0, n);
        m_pos += n;
    }
    void UInt8(uint8_t v) { Bytes(&v, 1); }
    void UInt32(uint32_t v)
    {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Bytes(b, 4);
    }
    void Int32(int32_t v) { UInt32(static_cast<uint32_t>(v)); }
    void Float(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        UInt32(bits);
    }

    // Bytes written so far; equals the record size when the layout is right.
    size_t Position() const { return m_pos; }

private:
    uint8_t* m_out;
    size_t m_size;
    size_t m_pos = 0;

    bool fits(size_t n) const { return m_pos <= m_size && n <= m_size - m_pos; }
};

/*
 * Expands a format string in one left-to-right pass into a bounded buffer. Every character goes
 * through one output object that drops what does not fit, so the parser never checks the space
 * itself. A conversion consumes the next argument only when its kind matches; otherwise its
 * percent sign is copied and scanning resumes right behind it.
 */
#include "vornFormatText.h"

#include <cstdio>
#include <cstring>

namespace
{
// Widths beyond this are taken as text, not as a request for pages of
// padding.
constexpr int kMaxWidth = 99;
constexpr size_t kNumberSize = 16;

class Output
{
public:
    Output(char* out, size_t size) : m_out(out), m_size(size) {}
    void Put(char c)
    {
        // One byte stays reserved for the terminator: with a size of 4, three characters are kept.
        // A size of 0 writes nothing.
        if (m_size && m_len + 1 < m_size)
            m_out[m_len++] = c;
    }
    void Put(const char* s, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            Put(s[i]);
    }
    void Pad(char c, int n)
    {
        for (; n > 0; --n)
            Put(c);
    }
    size_t Finish()
    {
        if (m_size)
            m_out[m_len] = 0;
        return m_len;
    }

private:
    char* m_out;
    size_t m_size;
    size_t m_len = 0;
};

void putField(Output& out, const char* body, size_t len, int width, bool left, bool zeros)
{
    int pad = width > static_cast<int>(len) ? width - static_cast<int>(len) : 0;
    if (left)
    {
        out.Put(body, len);
        out.Pad(' ', pad);
        return;
    }
    // The sign goes before the zeros: -5 at width 4 becomes -005, not 00-5.
    if (zeros && len > 0 && body[0] == '-')
    {
        out.Put('-');
        out.Pad('0', pad);
        out.Put(body + 1, len - 1);
        return;
    }
    out.Pad(zeros ? '0' : ' ', pad);
    out.Put(body, len);
}
} // namespace

size_t vornFormatText(char* out, size_t outSize, const char* format,
                      std::initializer_list<vornFormatArg> args)
{
    Output o(out, outSize);
    const vornFormatArg* next = args.begin();
    const char* p = format ? format : "";
    while (*p)
    {
        if (*p != '%')
        {
            o.Put(*p++);
            continue;
        }
        if (p[1] == '%')
        {
            o.Put('%');
            p += 2;
            continue;
        }
        // %[-|0][width](d|i|s)
        const char* q = p + 1;
        bool left = false, zeros = false;
        if (*q == '-')
            left = true, ++q;
        else if (*q == '0')
            zeros = true, ++q;
        int width = 0;
        // Stops once the width passes the limit, so a long run of digits cannot overflow it; 100
        // ends the loop and fails the test below.
        while (*q >= '0' && *q <= '9' && width <= kMaxWidth)
            width = width * 10 + (*q++ - '0');
        bool number = *q == 'd' || *q == 'i';
        bool text = *q == 's';
        bool fits =
            width <= kMaxWidth && next != args.end() &&
            ((number && next->kind == vornFormatArg::INT) || (text && next->kind == vornFormatArg::TEXT));
        if (!fits)
        {
            // The argument is not consumed, so a later conversion of its kind can still take it.
            o.Put(*p++);
            continue;
        }
        if (number)
        {
            char digits[kNumberSize];
            int n = std::snprintf(digits, sizeof digits, "%d", next->number);
            putField(o, digits, static_cast<size_t>(n), width, left, zeros);
        }
        else
            putField(o, next->text, std::strlen(next->text), width, left, false);
        ++next;
        p = q + 1;
    }
    return o.Finish();
}

#include "vornTokenizer.h"

#include "vornKeyword.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
const char EMPTY_TEXT[1] = {'\0'};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isNumberChar(char c)
{
    return isDigit(c) || c == '.' || c == '-';
}
bool isHexLetter(char c)
{
    return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool endsWord(char c)
{
    return c == '\0' || isBlank(c) || c == ',' || c == '=';
}
// The blanks number conversions skip, as the C library's conversions do.
bool isSpace(char c)
{
    return isBlank(c) || c == '\v' || c == '\f';
}

// Significant decimal digits kept while reading a number; more cannot change
// a float, they only move the decimal exponent.
constexpr int MAX_DIGITS = 19;
// Beyond this decimal exponent every float is zero or out of range.
constexpr int EXPONENT_LIMIT = 400;
constexpr int HEX_LETTER_OFFSET = 39; // 'a' - 10 - '0'
constexpr int HEX_UPPER_OFFSET = 7;   // 'A' - 10 - '0'
constexpr int HEX_NIBBLE_MAX = 15;

long double powerOfTen(int e)
{
    long double result = 1.0L;
    long double base = 10.0L;
    unsigned n = e < 0 ? static_cast<unsigned>(-e) : static_cast<unsigned>(e);
    while (n)
    {
        if (n & 1)
            result *= base;
        base *= base;
        n >>= 1;
    }
    return e < 0 ? 1.0L / result : result;
}

// Steps s over leading blanks and an optional sign; answers whether the
// sign was a minus.
bool skipBlanksAndSign(const char*& s)
{
    while (isSpace(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    return negative;
}

float parseDecimal(const char* s)
{
    bool negative = skipBlanksAndSign(s);

    uint64_t mantissa = 0;
    int digits = 0;
    int exponent = 0;
    bool any = false;
    // Takes a digit into the mantissa while it has room; leading zeros do not
    // count as significant. Answers whether the digit was kept.
    auto keepDigit = [&](char c)
    {
        any = true;
        if (digits >= MAX_DIGITS)
            return false;
        mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
        if (mantissa)
            ++digits;
        return true;
    };
    // Integer digits past the kept ones scale the number up; kept fraction
    // digits scale it down, dropped ones do not matter.
    for (; isDigit(*s); ++s)
        if (!keepDigit(*s))
            ++exponent;
    if (*s == '.')
    {
        for (++s; isDigit(*s); ++s)
            if (keepDigit(*s))
                --exponent;
    }
    if (!any)
        return 0.0f;
    // The exponent belongs to the number only when digits follow it.
    if (*s == 'e' || *s == 'E')
    {
        const char* e = s + 1;
        bool expNegative = false;
        if (*e == '+' || *e == '-')
            expNegative = *e++ == '-';
        if (isDigit(*e))
        {
            int value = 0;
            for (; isDigit(*e); ++e)
                if (value < EXPONENT_LIMIT)
                    value = value * 10 + (*e - '0');
            exponent += expNegative ? -value : value;
        }
    }
    if (mantissa == 0)
        return negative ? -0.0f : 0.0f;
    if (exponent > EXPONENT_LIMIT)
        exponent = EXPONENT_LIMIT;
    if (exponent < -EXPONENT_LIMIT)
        exponent = -EXPONENT_LIMIT;
    long double value = static_cast<long double>(mantissa) * powerOfTen(exponent);
    // Saturate rather than produce an infinity no data means.
    constexpr long double FLOAT_MAX = std::numeric_limits<float>::max();
    if (value > FLOAT_MAX)
        value = FLOAT_MAX;
    float result = static_cast<float>(value);
    return negative ? -result : result;
}

int parseInteger(const char* s)
{
    bool negative = skipBlanksAndSign(s);
    constexpr int64_t LIMIT = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    int64_t value = 0;
    for (; isDigit(*s); ++s)
        if (value < LIMIT)
            value = value * 10 + (*s - '0');
    if (negative)
        return value >= LIMIT ? std::numeric_limits<int>::min() : static_cast<int>(-value);
    return value >= LIMIT ? std::numeric_limits<int>::max() : static_cast<int>(value);
}
} // namespace

vornTokenizer* vornTokenizer::Init(const char* fileName, char* buffer, int bufferLength)
{
    name = fileName;
    length = bufferLength;
    type = 0;
    text[0] = '\0';
    m_textLength = 0;
    line = 1;
    if (buffer && bufferLength > 0)
    {
        buffer[bufferLength - 1] = '\0';
        cursor = buffer;
    }
    else
        cursor = EMPTY_TEXT;
    m_tokenStart = cursor;
    return this;
}

bool vornTokenizer::MatchKeyword(const char* keyword, const char* input)
{
    for (; *keyword; ++keyword, ++input)
        if (*input == '\0' || *input != *keyword)
            return true;
    return false;
}

void vornTokenizer::append(char c)
{
    if (m_textLength < TEXT_SIZE - 1)
        text[m_textLength++] = c;
    text[m_textLength] = '\0';
}

void vornTokenizer::skipBlanksAndComments()
{
    for (;;)
    {
        if (isBlank(*cursor))
        {
            if (*cursor == '\n')
                ++line;
            ++cursor;
        }
        else if (cursor[0] == '/' && cursor[1] == '/')
        {
            while (*cursor && *cursor != '\r' && *cursor != '\n')
                ++cursor;
        }
        else
            return;
    }
}

void vornTokenizer::readNumber()
{
    type = TK_NUMBER;
    while (isNumberChar(*cursor))
        append(*cursor++);
    // A number run that goes on with hexadecimal letters is a string of
    // those letters (digits no longer continue it).
    if (isHexLetter(*cursor))
    {
        type = TK_STRING;
        while (isHexLetter(*cursor))
            append(*cursor++);
    }
}

void vornTokenizer::readQuoted()
{
    type = TK_STRING;
    ++cursor;
    while (*cursor && *cursor != '"' && *cursor != '\r' && *cursor != '\n')
        append(*cursor++);
    // The closing quote, or a line end standing in for it, is consumed.
    if (*cursor)
        ++cursor;
}

void vornTokenizer::readWord()
{
    for (const vornKeyword* k = vornKeywordTable; k->text; ++k)
    {
        if (!MatchKeyword(k->text, cursor))
        {
            type = k->code;
            for (const char* t = k->text; *t; ++t)
                append(*t);
            cursor += std::strlen(k->text);
            return;
        }
    }
    type = TK_WORD;
    while (!endsWord(*cursor))
        append(*cursor++);
}

int vornTokenizer::Next()
{
    if (!cursor)
        Init(nullptr, nullptr, 0);
    skipBlanksAndComments();
    m_tokenStart = cursor;
    m_textLength = 0;
    text[0] = '\0';
    char c = *cursor;
    if (c == '\0')
        type = TK_END;
    else if (isNumberChar(c))
        readNumber();
    else if (c == '"')
        readQuoted();
    else
        readWord();
    return type;
}

float vornTokenizer::GetFloat() const
{
    return parseDecimal(text);
}

int vornTokenizer::GetInt() const
{
    return parseInteger(text);
}

int vornTokenizer::GetHex() const
{
    uint32_t value = 0;
    for (const char* p = text; *p; ++p)
    {
        int c = static_cast<signed char>(*p);
        if (c >= 'a')
            c -= HEX_LETTER_OFFSET;
        if (c >= 'A')
            c -= HEX_UPPER_OFFSET;
        c -= '0';
        if (c > HEX_NIBBLE_MAX)
            c = HEX_NIBBLE_MAX;
        // A negative nibble (a character below "0") sets every higher bit.
        value = (value << 4) | static_cast<uint32_t>(static_cast<int32_t>(c));
    }
    return static_cast<int>(value);
}

bool vornTokenizer::IsTrue() const
{
    return text[0] == 't' || text[0] == 'T';
}

void vornTokenizer::PushBack()
{
    // Back to where the token began: the same as stepping back over its text
    // for keywords, numbers and words, and exact for quoted strings and cut
    // runs too, whose text is not what was consumed.
    if (m_tokenStart)
        cursor = m_tokenStart;
}

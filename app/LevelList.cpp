#include "LevelList.h"

#include "c_VORN.h"
#include "vornTokenizer.h"

#include <algorithm>
#include <cstring>

namespace
{
// Copies the token text, cut to the field.
template <size_t N> void copyText(char (&field)[N], const char* text)
{
    const size_t n = std::min(std::strlen(text), N - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

int kindOf(const char* word)
{
    if (std::strcmp(word, "MATH3") == 0)
        return LEVEL_MATH3;
    if (std::strcmp(word, "HOG") == 0)
        return LEVEL_HOG;
    if (std::strcmp(word, "MEMORY") == 0)
        return LEVEL_MEMORY;
    return LEVEL_NONE;
}

// The next token, as an entry reads its values; false at the end of the
// text, where every reader stops.
bool value(vornTokenizer& tk)
{
    return tk.Next() != TK_END;
}

// Reads the entries of one block up to its closing brace; false when the
// text ended first.
bool readEntries(vornTokenizer& tk, LevelRecord& record)
{
    for (;;)
    {
        const int t = tk.Next();
        if (t == TK_END)
            return false;
        if (t == TK_CLOSE)
            return true;
        if (std::strcmp(tk.text, "GAME") == 0)
        {
            if (!value(tk))
                return false;
            record.kind = kindOf(tk.text);
            if (!value(tk))
                return false;
            copyText(record.file, tk.text);
        }
        else if (std::strcmp(tk.text, "OTHER") == 0)
        {
            for (float& number : record.other)
            {
                if (!value(tk))
                    return false;
                number = tk.GetFloat();
            }
        }
        else if (std::strcmp(tk.text, "PEARL") == 0)
        {
            if (!value(tk))
                return false;
            record.pearlX = tk.GetFloat();
            if (!value(tk))
                return false;
            record.pearlZ = tk.GetFloat();
        }
    }
}
} // namespace

int LevelList::Load(c_VORN* vorn, const char* fileName)
{
    uint32 size = 0;
    void* data = vorn->LoadFile(fileName, &size);
    if (!data)
        return 0;
    const int count = Read(static_cast<char*>(data), static_cast<int>(size));
    vorn->FreeFile(data);
    return count;
}

int LevelList::Read(char* text, int length)
{
    levels.clear();
    vornTokenizer tk;
    tk.Init(kFileName, text, length);
    while (tk.Next() != TK_END)
    {
        if (tk.type != TK_LEVEL)
            continue;
        // A LEVEL at the very end of the text starts no block.
        if (!value(tk))
            break;
        LevelRecord record;
        copyText(record.name, tk.text);
        // The token after the name is the opening brace, whatever it holds.
        const bool closed = value(tk) && readEntries(tk, record);
        // A block the text ends inside keeps what it had read.
        if (Count() < kMaxLevels)
            levels.push_back(record);
        if (!closed)
            break;
    }
    return Count();
}

const LevelRecord* LevelList::At(int level) const
{
    return level >= 0 && level < Count() ? &levels[static_cast<size_t>(level)] : nullptr;
}

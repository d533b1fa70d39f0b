/*
 * Reads level text and reports its contents as calls on a LevelFileHandler. Read loads a file and
 * passes the buffer to Parse, which runs a local Parser over a tokenizer; the Parser walks the
 * LEVEL blocks and calls the handler as soon as an entry is complete. All its methods share the
 * tokenizer's single current token, so text, number and line must be taken before the next token
 * is fetched. A Got result carries an early "}" or the end of the text up to the block loop, which
 * decides whether to go on.
 */
#include "LevelFile.h"

#include "LevelKind.h"
#include "c_VORN.h"
#include "vornTokenizer.h"

#include <cstring>

namespace
{
// How reading one value ended: with a value, at a "}" or at the end of the
// text.
enum class Got
{
    VALUE,
    CLOSE,
    END,
};

// Holds references to the tokenizer and the handler, so both must outlive it.
class Parser
{
public:
    Parser(vornTokenizer& tokenizer, int kind, LevelFileHandler& handler)
        : tk(tokenizer), kind(kind), h(handler)
    {
    }

    void Run()
    {
        // Tokens outside a LEVEL block are passed over without a report. A block cut by the end of
        // the text stops the loop at once.
        while (tk.Next() != TK_END)
            if (tk.type == TK_LEVEL && !level())
                return;
    }

private:
    // A LEVEL block; false when the text ended inside it.
    bool level()
    {
        h.line = tk.line;
        if (tk.Next() == TK_END)
            return blockCut();
        // A wrong token here is reported but does not abandon the block; reading goes on with
        // whatever GetInt gives.
        if (tk.type != TK_NUMBER)
            h.OnProblem(LEVEL_NO_NUMBER, tk.text);
        const int number = tk.GetInt();
        // The token after the number is skipped unread; it is written "{".
        if (tk.Next() == TK_END)
            return blockCut();
        if (tk.type != TK_OPEN)
            h.OnProblem(LEVEL_NO_OPEN, tk.text);
        h.OnLevel(number);
        for (;;)
        {
            const int t = tk.Next();
            if (t == TK_END)
                return blockCut();
            if (t == TK_CLOSE)
                return true;
            h.line = tk.line;
            // LEVEL is no entry either, so when a block lacks its "}", a following "LEVEL 2 {" is
            // reported as three skipped tokens and its entries count towards the open block.
            if (!LevelFile::IsEntryOf(t, kind))
            {
                h.OnProblem(LEVEL_SKIPPED_TOKEN, tk.text);
                continue;
            }
            const Got got = entry(t);
            if (got == Got::END)
                return blockCut();
            // A "}" met in the middle of an entry has already been consumed, so it has to close
            // the block here. BALL and CELL answer VALUE for their own "}", which keeps the block
            // open.
            if (got == Got::CLOSE)
                return true;
        }
    }

    bool blockCut()
    {
        h.line = tk.line;
        h.OnProblem(LEVEL_BLOCK_CUT, "");
        return false;
    }

    // Reads the next token as a value. A "}" or the end of the text where a
    // value belongs cuts the entry short.
    Got next()
    {
        const int t = tk.Next();
        if (t == TK_END)
            return Got::END;
        if (t == TK_CLOSE)
            return Got::CLOSE;
        return Got::VALUE;
    }

    Got number(int& out)
    {
        const Got got = next();
        if (got == Got::VALUE)
        {
            // A token of the wrong type still counts as a value, so the entry keeps its place in
            // the text and is applied. On CLOSE or END, out is left unchanged.
            if (tk.type != TK_NUMBER)
                h.OnProblem(LEVEL_NOT_A_NUMBER, tk.text);
            out = tk.GetInt();
        }
        return got;
    }

    Got number(float& out)
    {
        const Got got = next();
        if (got == Got::VALUE)
        {
            if (tk.type != TK_NUMBER)
                h.OnProblem(LEVEL_NOT_A_NUMBER, tk.text);
            out = tk.GetFloat();
        }
        return got;
    }

    Got name(char (&out)[LevelStatic::NAME_SIZE])
    {
        const Got got = next();
        if (got == Got::VALUE)
        {
            // The token's type is not checked, so a number or a keyword can serve as a name too. A
            // name of 70 characters keeps 63, and the report carries the full text.
            const size_t length = std::strlen(tk.text);
            const size_t kept = length < sizeof out ? length : sizeof out - 1;
            std::memcpy(out, tk.text, kept);
            out[kept] = '\0';
            if (kept < length)
                h.OnProblem(LEVEL_NAME_CUT, tk.text);
        }
        return got;
    }

    // Skips one token unread; only the end of the text stops it.
    bool skip(bool expectOpen)
    {
        if (tk.Next() == TK_END)
            return false;
        if (expectOpen && tk.type != TK_OPEN)
            h.OnProblem(LEVEL_NO_OPEN, tk.text);
        return true;
    }

    // An entry cut short: reported with its keyword, not applied.
    Got cut(Got got, const char* keyword)
    {
        h.OnProblem(LEVEL_ENTRY_CUT, keyword);
        return got;
    }

    Got entry(int keyword)
    {
        // Reading the values replaces the tokenizer's text and line, so the keyword's own are kept
        // for the report of a cut entry and for the handler call.
        char keywordText[vornTokenizer::TEXT_SIZE];
        std::memcpy(keywordText, tk.text, sizeof keywordText);
        const int keywordLine = tk.line;
        Got got = Got::VALUE;
        switch (keyword)
        {
        case TK_TIME:
        {
            int seconds = 0;
            if ((got = number(seconds)) != Got::VALUE)
                return cut(got, keywordText);
            h.line = keywordLine;
            h.OnTime(seconds);
            return got;
        }
        case TK_MUSIC:
        case TK_AQUARIUM:
        {
            char value[LevelStatic::NAME_SIZE];
            if ((got = name(value)) != Got::VALUE)
                return cut(got, keywordText);
            h.line = keywordLine;
            if (keyword == TK_MUSIC)
                h.OnMusic(value);
            else
                h.OnAquarium(value);
            return got;
        }
        case TK_POSITIONS:
        {
            float x = 0, y = 0;
            // The || stops at the first value that fails, so got still says whether a "}" or the
            // end of the text cut the entry.
            if ((got = number(x)) != Got::VALUE || (got = number(y)) != Got::VALUE)
                return cut(got, keywordText);
            h.line = keywordLine;
            h.OnPositions(x, y);
            return got;
        }
        case TK_BALL:
            return ball(keywordText);
        case TK_CELL:
            return cell(keywordText);
        case TK_STATIC:
        {
            LevelStatic item;
            // The order of these reads is the order of the values in the file: sprite, x, y,
            // depth, scale, item. A cut leaves the item half filled, and it is dropped with the
            // local variable.
            if ((got = name(item.sprite)) != Got::VALUE || (got = number(item.x)) != Got::VALUE ||
                (got = number(item.y)) != Got::VALUE || (got = number(item.depth)) != Got::VALUE ||
                (got = number(item.scale)) != Got::VALUE || (got = name(item.item)) != Got::VALUE)
                return cut(got, keywordText);
            h.line = keywordLine;
            h.OnStatic(item);
            return got;
        }
        case TK_OYSTER:
        {
            LevelOyster oyster;
            // The file order is picture, x, height, depth, with the picture read as an integer and
            // the others as floats.
            if ((got = number(oyster.picture)) != Got::VALUE || (got = number(oyster.x)) != Got::VALUE ||
                (got = number(oyster.height)) != Got::VALUE || (got = number(oyster.depth)) != Got::VALUE)
                return cut(got, keywordText);
            h.line = keywordLine;
            h.OnOyster(oyster);
            return got;
        }
        default:
            return got;
        }
    }

    // BALL: two tokens skipped unread (a count nobody reads and "{"), then
    // pairs of type and maximum up to the "}". A "}" inside a pair ends the
    // list too; the end of the text ends everything.
    Got ball(const char* keyword)
    {
        // Called before anything is read, so a table that turns out empty or cut still clears the
        // previous one.
        h.OnBall();
        if (!skip(false) || !skip(true))
            return Got::END;
        int count = 0;
        bool overflowReported = false;
        for (;;)
        {
            int type = 0, maximum = 0;
            Got got = number(type);
            // A "}" in place of a type is the normal end of the list. In "BALL 3 { 1 10 2 5 }" the
            // pairs are (1, 10) and (2, 5), and the 3 has no effect.
            if (got != Got::VALUE)
                return got == Got::END ? Got::END : Got::VALUE;
            // The maximum may stand on a later line, so the line of the type is kept for the
            // handler.
            const int pairLine = tk.line;
            if ((got = number(maximum)) != Got::VALUE)
            {
                cut(got, keyword);
                return got == Got::END ? Got::END : Got::VALUE;
            }
            h.line = pairLine;
            // Pairs past the table's size are still read, which keeps the parse in step up to the
            // "}", but they are dropped and reported just once per list.
            if (count < LevelFile::BALL_TABLE_SIZE)
            {
                h.OnBallPair(type, maximum);
                ++count;
            }
            else if (!overflowReported)
            {
                h.OnProblem(LEVEL_TOO_MANY_PAIRS, keyword);
                overflowReported = true;
            }
        }
    }

    // CELL: one token skipped unread ("{"), then groups of eight integers up
    // to the "}". A group cut short by "}" or the end of the text is dropped.
    Got cell(const char* keyword)
    {
        if (!skip(true))
            return Got::END;
        for (;;)
        {
            int v[LevelFile::CELL_VALUES] = {};
            // Only the first value of a group may meet the "}" without a report. Nineteen integers
            // give two cells, and the three left over are reported as one cut group.
            Got got = number(v[0]);
            if (got != Got::VALUE)
                return got == Got::END ? Got::END : Got::VALUE;
            const int groupLine = tk.line;
            for (int i = 1; i < LevelFile::CELL_VALUES; ++i)
                if ((got = number(v[i])) != Got::VALUE)
                {
                    cut(got, keyword);
                    return got == Got::END ? Got::END : Got::VALUE;
                }
            h.line = groupLine;
            // The values go in by position, so the member order of LevelCell must stay that of the
            // file.
            h.OnCell(LevelCell{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        }
    }

    vornTokenizer& tk;
    const int kind;
    LevelFileHandler& h;
};
} // namespace

std::string LevelFile::FileName(const char* stem)
{
    // A null stem is read as empty and gives just ".lvl".
    return std::string(stem ? stem : "") + ".lvl";
}

bool LevelFile::IsEntryOf(int keyword, int kind)
{
    switch (keyword)
    {
    case TK_TIME:
    case TK_MUSIC:
    case TK_AQUARIUM:
        return true;
    case TK_POSITIONS:
    case TK_BALL:
    case TK_CELL:
        // Tested by exclusion, so that LEVEL_NONE and unknown kinds also get the match-3 entries.
        return kind != LEVEL_HOG && kind != LEVEL_MEMORY;
    case TK_STATIC:
        return kind == LEVEL_HOG;
    case TK_OYSTER:
        return kind == LEVEL_MEMORY;
    default:
        return false;
    }
}

bool LevelFile::IsEntry(int keyword)
{
    return IsEntryOf(keyword, LEVEL_MATH3) || IsEntryOf(keyword, LEVEL_HOG) || IsEntryOf(keyword, LEVEL_MEMORY);
}

bool LevelFile::Read(const char* fileName, int kind, LevelFileHandler& handler)
{
    c_VORN* core = vornCreate(1);
    uint32 size = 0;
    void* data = core->LoadFile(fileName, &size);
    if (!data)
    {
        core->Release();
        return false;
    }
    // The handler hears of the file before the parse starts, so it can clear the old level without
    // wiping entries just applied.
    handler.OnFileLoaded();
    handler.OnFileFound();
    Parse(fileName, static_cast<char*>(data), static_cast<int>(size), kind, handler);
    // The tokenizer works inside this buffer, so it is freed only after Parse has returned. The
    // core is released on both ways out.
    core->FreeFile(data);
    core->Release();
    return true;
}

void LevelFile::Parse(const char* name, char* text, int length, int kind, LevelFileHandler& handler)
{
    vornTokenizer tokenizer;
    tokenizer.Init(name, text, length);
    Parser(tokenizer, kind, handler).Run();
}

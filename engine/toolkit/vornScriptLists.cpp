/*
 * Turns the word lists of a script into bit masks by looking each token up in a table that says
 * which bit it sets or clears. The two public list readers share one loop and differ only in their
 * table, and all state between calls lives in the caller's tokenizer.
 */
#include "vornScriptLists.h"

#include "vornAnimMode.h"
#include "vornTokenizer.h"
#include "vornTypes.h"

#include <cstddef>

namespace
{
// The bits the blend and mode words set or clear.
struct ListWord
{
    int token;
    int bit;
    bool set;
};
constexpr ListWord kBlendWords[] = {
    {TK_ALPHABLEND, BLEND_ALPHABLEND, true}, {TK_ALPHAADD, BLEND_ALPHABLEND, false},
    {TK_COLORADD, BLEND_COLORADD, true},     {TK_COLORMUL, BLEND_COLORADD, false},
    {TK_ZWRITE, BLEND_ZWRITE, true},         {TK_NOZWRITE, BLEND_ZWRITE, false},
};
constexpr ListWord kModeWords[] = {
    {TK_REV, REV, true},           {TK_FWD, REV, false},
    {TK_PINGPONG, PINGPONG, true}, {TK_NOPINGPONG, PINGPONG, false},
    {TK_LOOP, LOOP, true},         {TK_NOLOOP, LOOP, false},
};

template <size_t N> int readList(vornTokenizer& tk, const ListWord (&words)[N])
{
    int bits = 0;
    for (;;)
    {
        // The separator is tested before a word is taken, so a missing list yields 0 and consumes
        // nothing. Later words win: "= loop, rev, noloop" leaves only REV.
        int t = tk.Next();
        if (t != TK_EQUALS && t != TK_COMMA)
        {
            tk.PushBack();
            return bits;
        }
        int word = tk.Next();
        for (const ListWord& w : words)
            if (w.token == word)
                bits = w.set ? bits | w.bit : bits & ~w.bit;
    }
}
} // namespace

vornTokenizer& vornScriptValue(vornTokenizer& tk)
{
    tk.Next();
    tk.Next();
    return tk;
}

int vornReadBlendList(vornTokenizer& tk)
{
    return readList(tk, kBlendWords);
}

int vornReadModeList(vornTokenizer& tk)
{
    return readList(tk, kModeWords);
}

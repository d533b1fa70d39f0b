// The keyword table every text format of the game is read with: pairs of
// keyword text and token code, ended by a null text. The tokenizer tries
// them from the top and the first whose text starts the input wins, so the
// order decides how data reads ("COLORADD" before "COLOR", "FONT" before
// "FON", "TEXTURE" before "TEXT"). Static data, owned by nobody.
#pragma once

struct vornKeyword
{
    const char* text;
    int code;
};

extern const vornKeyword vornKeywordTable[];

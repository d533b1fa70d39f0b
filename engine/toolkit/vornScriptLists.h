// What the resource script and the VAF animation file read alike after a
// key: a plain value behind its separator, and the blend and mode word lists
// that set and clear bits. Free functions over a caller's tokenizer; they
// own nothing.
#pragma once

class vornTokenizer;

// Steps over the separator token ("=" or ",", in practice; whatever stands
// there) so that the tokenizer's current token is the value.
vornTokenizer& vornScriptValue(vornTokenizer& tk);

// A list starts at 0 and goes on while "=" or "," precede a word; each word
// sets or clears its bit, unknown words change nothing. The token that ends
// the list is given back for the caller to read.
int vornReadBlendList(vornTokenizer& tk);
int vornReadModeList(vornTokenizer& tk);

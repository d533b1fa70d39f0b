// Reads the scene script ("aquariums.vma") the way the scene loads it: token
// by token, finding blocks by name and handing out their entries with the
// values read from the tokens that follow each keyword, whatever they are.
// The scene's loader and the data checks both read through it. The reader
// borrows the text (its tokenizer writes a NUL over the last byte); the
// caller keeps owning it.
#pragma once
#include "vornTokenizer.h"

#include <string>
#include <vector>

// One value of an entry: the token's text and its readings as a number, an
// integer and a flag (true when the text begins with t or T).
struct AquaValue
{
    std::string text;
    float number = 0.0f;
    int integer = 0;
    bool flag = false;
};

// One entry of a block: its keyword (a token code, TK_CAUSTIC .. TK_CRAB)
// and exactly as many values as the keyword takes.
struct AquaEntry
{
    static constexpr int MAX_VALUES = 7;

    int keyword = 0;
    int count = 0;
    AquaValue values[MAX_VALUES];

    float F(int i) const { return values[i].number; }
    int I(int i) const { return values[i].integer; }
    const char* S(int i) const { return values[i].text.c_str(); }
    bool B(int i) const { return values[i].flag; }
};

// What kind of data file or resource item a block needs.
enum class AquaNeed
{
    TEXTURE,
    SPRITE,
    ANIMATION,
    SOUND_FILE, // a file played as a one-shot stream
    MODEL_FILE, // a ".vbm" model file
};

struct AquaResource
{
    AquaNeed need;
    std::string name;
};

class AquaScript
{
  public:
    // The file the scene always reads its blocks from.
    static constexpr const char* FILE_NAME = "aquariums.vma";

    // Attaches the text of `length` bytes (its last byte becomes the NUL).
    AquaScript(char* text, int length);

    // Scans on to the next block with this name (any block for null) and
    // reads its horizon; false at the end of the text. Blocks are not
    // skipped as units: scanning goes on token by token from where the
    // last read stopped.
    bool NextBlock(const char* name);
    const std::string& BlockName() const { return m_block; }
    // The horizon as written, and whether it can be used (finite and
    // positive); an unusable one leaves the horizon in force.
    float Horizon() const { return m_horizon; }
    bool HorizonUsable() const;

    // Reads the next entry of the current block, skipping every token that
    // is not a scene keyword; false at the block's closing token or at the
    // end of the text. An entry whose values run past the end of the text
    // is not answered: the text ended inside it.
    bool NextEntry(AquaEntry& entry);
    // The line of the last token read, for messages.
    int Line() const { return m_tk.line; }

    // The number of values a scene keyword takes; -1 for any other token.
    static int ValueCount(int keyword);
    // The keyword as written in the script ("" for other tokens).
    static const char* KeywordName(int keyword);
    // The model file a FISH entry loads for the model name.
    static std::string ModelFile(const char* model);
    // The resources and files an entry names or that its object always uses.
    static std::vector<AquaResource> NeedsOf(const AquaEntry& entry);

  private:
    vornTokenizer m_tk;
    std::string m_block;
    float m_horizon = 0.0f;
};

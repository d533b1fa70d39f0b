// What the level-file parse hands to whoever reads a level: one call per
// entry of the reading game, and one per thing the parse had to let go. The
// games apply the entries (through LevelReader for the common ones); the
// level linter records them. Implemented by the reader, which owns itself.
#pragma once

// One CELL group, in file order.
struct LevelCell
{
    int x = 0, y = 0;
    int tile = 0;
    int gold = 0;
    int ball = 0;
    int stones = 0;
    int chain = 0;
    int pearl = 0;
};

// One STATIC entry: a hidden-object item.
struct LevelStatic
{
    static constexpr int NAME_SIZE = 64; // 63 characters and the terminator
    char sprite[NAME_SIZE] = {};
    float x = 0, y = 0, depth = 0, scale = 0;
    char item[NAME_SIZE] = {};
};

// One OYSTER entry: a memory oyster.
struct LevelOyster
{
    int picture = 0;
    float x = 0, height = 0, depth = 0;
};

// What the parse let go, with the token text it concerns.
enum LevelProblem
{
    // A token inside a block that is no entry of the reading game: skipped
    // by itself, so another game's entry goes token by token.
    LEVEL_SKIPPED_TOKEN,
    // A value written where a number belongs is no number; it reads as 0.
    LEVEL_NOT_A_NUMBER,
    // A name longer than 63 characters; the rest is cut off.
    LEVEL_NAME_CUT,
    // An entry, ball pair or cell group that a "}" or the end of the text cut
    // short; it is not applied.
    LEVEL_ENTRY_CUT,
    // Ball pairs beyond the table's 64 entries; not applied.
    LEVEL_TOO_MANY_PAIRS,
    // The text ends inside a LEVEL block.
    LEVEL_BLOCK_CUT,
    // LEVEL is not followed by its number.
    LEVEL_NO_NUMBER,
    // The token skipped after the LEVEL number, the BALL count or CELL is
    // not the "{" it stands for.
    LEVEL_NO_OPEN,
};

class LevelFileHandler
{
public:
    virtual ~LevelFileHandler() = default;

    // LevelFile::Read found and loaded the file; its parse follows. A reader
    // that replaces the previous level does it here, so a missing file
    // leaves the previous level in place.
    virtual void OnFileLoaded() {}

    // LevelFile::Read found the file; called once, before its first entry.
    virtual void OnFileFound() {}

    // A LEVEL block begins; its number is read and otherwise ignored.
    virtual void OnLevel(int number) { (void)number; }

    // The common entries, read for every game.
    virtual void OnTime(int seconds) { (void)seconds; }
    virtual void OnMusic(const char* name) { (void)name; }
    virtual void OnAquarium(const char* name) { (void)name; }

    // Match-3: the board origin, the ball table (OnBall empties it, the pairs
    // follow in file order, at most 64 of them) and the cell groups.
    virtual void OnPositions(float x, float y)
    {
        (void)x;
        (void)y;
    }
    virtual void OnBall() {}
    virtual void OnBallPair(int type, int maximum)
    {
        (void)type;
        (void)maximum;
    }
    virtual void OnCell(const LevelCell& cell) { (void)cell; }

    // Hidden-object and memory entries.
    virtual void OnStatic(const LevelStatic& item) { (void)item; }
    virtual void OnOyster(const LevelOyster& oyster) { (void)oyster; }

    virtual void OnProblem(LevelProblem problem, const char* text)
    {
        (void)problem;
        (void)text;
    }

    // The text line of the token that led to the current call, set by the
    // parse before every call.
    int line = 0;
};

// The one lexer of every text format (resource script, VAF animations, the
// scene script, level files, the level list, the credits): walks a buffer
// the caller loaded whole and hands out one token at a time. Callers create
// it, delete it when done, and keep owning the buffer.
#pragma once

// Token codes. 10 and up are the keyword codes of the keyword table.
enum vornTokenCode
{
    TK_END = 1,
    TK_NUMBER = 2,
    TK_STRING = 3,
    TK_WORD = 4,
    TK_BOOL = 5,
    TK_OPEN = 6,
    TK_CLOSE = 7,
    TK_COMMA = 8,
    TK_EQUALS = 9,
    TK_DISTORTION = 10,
    TK_NOPINGPONG = 11,
    TK_ALPHABLEND = 12,
    TK_ANIMATION = 13,
    TK_FILENAME = 14,
    TK_PINGPONG = 15,
    TK_PARTICLE = 16,
    TK_COLORADD = 17,
    TK_COLORMUL = 18,
    TK_NOZWRITE = 19,
    TK_ALPHAADD = 20,
    TK_TEXTURE = 21,
    TK_HOTSPOT = 22,
    TK_INCLUDE = 23,
    TK_MIPMAP = 24,
    TK_SPRITE = 25,
    TK_ZORDER = 26,
    TK_FRAMES = 27,
    TK_NOLOOP = 28,
    TK_ZWRITE = 29,
    TK_MUSIC = 30,
    TK_SOUND = 31,
    TK_BLEND = 32,
    TK_SCALE = 33,
    TK_TRACK = 34,
    TK_COLOR = 35,
    TK_RECT = 36,
    TK_MESH = 37,
    TK_FLIP = 38,
    TK_MODE = 39,
    TK_FONT = 40,
    TK_LOOP = 41,
    TK_TEXT = 42,
    TK_FPS = 43,
    TK_ROT = 44,
    TK_FWD = 45,
    TK_REV = 46,
    TK_VAF = 47,
    TK_AQUARIUM = 48,
    TK_CAUSTIC = 49,
    TK_NERILLA = 50,
    TK_BUBBLE = 51,
    TK_STATIC = 52,
    TK_SHADOW = 53,
    TK_OYSTER = 54,
    TK_ALGAE = 55,
    TK_FISH = 56,
    TK_FON = 57,
    TK_SUN = 58,
    TK_CRAB = 59,
    TK_LEVEL = 60,
    TK_POSITIONS = 61,
    TK_TIME = 62,
    TK_BALL = 63,
    TK_CELL = 64,
};

class vornTokenizer
{
  public:
    // Room of the token text; longer runs are cut to TEXT_SIZE - 1
    // characters and the rest of the run is consumed with them.
    static constexpr int TEXT_SIZE = 1024;

    vornTokenizer() = default;
    vornTokenizer(const vornTokenizer&) = delete;
    vornTokenizer& operator=(const vornTokenizer&) = delete;

    // Attaches the buffer of `length` bytes. Its last byte is overwritten
    // with the terminating NUL, so text files end with a line end. A
    // missing or empty buffer reads as an empty text and is not written.
    vornTokenizer* Init(const char* fileName, char* buffer, int length);
    // Reads the next token into type and text; TK_END for ever at the end.
    int Next();

    // The token text as a decimal number (optional blanks, sign, digits with
    // an optional point, optional exponent; 0 when there is none). Parsed
    // here, independent of the C library's locale.
    float GetFloat() const;
    // The token text as an integer (optional blanks, sign, digits; 0 when
    // there is none), saturating at the int range.
    int GetInt() const;
    int GetHex() const;
    // The text starts with "t" or "T", whatever the token was.
    bool IsTrue() const;
    // Gives the current token back, so the next Next reads it again.
    void PushBack();

    // The prefix test of the keyword table: false when every character of
    // the keyword starts the input (a match), true at the first difference.
    static bool MatchKeyword(const char* keyword, const char* input);

    // The current token, read directly by the format readers.
    int type = 0;
    char text[TEXT_SIZE] = {};
    // Next character to read, the name given to Init (for the caller), the
    // buffer length and the line number of the cursor.
    const char* cursor = nullptr;
    const char* name = nullptr;
    int length = 0;
    int line = 1;

  private:
    void skipBlanksAndComments();
    void readNumber();
    void readQuoted();
    void readWord();
    void append(char c);

    const char* m_tokenStart = nullptr; // where the current token began
    int m_textLength = 0;
};

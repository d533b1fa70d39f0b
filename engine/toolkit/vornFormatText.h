// Formats a resource text that the game uses as a format (a greeting with
// the player's name, a caption with a level number): only the conversions
// the game's texts use are substituted, each with the next argument of the
// matching kind; everything else is copied literally. The text comes from
// data, so it is never handed to printf. Stateless free function.
#pragma once
#include <cstddef>
#include <initializer_list>

struct vornFormatArg
{
    enum Kind
    {
        INT,
        TEXT
    };
    vornFormatArg(int value) : kind(INT), number(value) {}
    vornFormatArg(const char* value) : kind(TEXT), text(value ? value : "") {}

    Kind kind;
    int number = 0;
    const char* text = "";
};

// Writes the formatted text into out (at most outSize - 1 characters and a
// terminator; the rest is cut) and returns its length. Understood: "%%",
// and "%d", "%i", "%s" with an optional '-' or '0' flag and a width. A
// conversion whose argument is missing or of the other kind, and any other
// '%' sequence, stays as written.
size_t vornFormatText(char* out, size_t outSize, const char* format,
                      std::initializer_list<vornFormatArg> args);

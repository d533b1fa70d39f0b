/*
 * Maps SDL key events to virtual-key codes, and those codes or Unicode code points to single-byte
 * characters. A key press first gets its code from the key's symbol and its place on the keyboard;
 * the character functions then work from that code and the modifier state, assuming a US layout.
 * The control-character function is a filter over the general one, while the code point conversion
 * stands apart and needs no key at all. Nothing here keeps state between calls, and 0 stands for
 * "no result" throughout.
 */
#include "KeyMap.h"

#include <SDL.h>

namespace platform
{
namespace
{
// The punctuation keys by their place on the keyboard, with the virtual keys
// the US layout gives them. Every layout keeps these codes by place, so a
// letter that a layout puts there (the Russian х ъ ж э б ю ё) still has a key.
struct PlacedKey
{
    int scancode, vk;
};
constexpr PlacedKey kPunctuationPlaces[] = {
    {SDL_SCANCODE_MINUS, 0xBD},        {SDL_SCANCODE_EQUALS, 0xBB},    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_GRAVE, 0xC0},        {SDL_SCANCODE_COMMA, 0xBC},     {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},        {SDL_SCANCODE_BACKSLASH, 0xDC},
};
} // namespace

int VirtualKeyFromSdl(int sym, int scancode, unsigned mod)
{
    // Letters go by symbol before any place is looked at, so a French A gives 0x41 wherever the
    // key sits. The M that layout has on the US semicolon key is also caught here, ahead of the
    // punctuation table.
    if (sym >= 'a' && sym <= 'z')
        return sym - 'a' + 0x41;
    if (sym >= '0' && sym <= '9')
        return sym;
    // Both ranges are consecutive, so the offset carries over: F5 gives 0x74.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return 0x70 + (sym - SDLK_F1);
    bool numLock = (mod & KMOD_NUM) != 0;
    switch (sym)
    {
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_SPACE: return 0x20;
    // Left and right Shift, Ctrl and Alt share one code each; the two GUI keys below keep separate
    // ones.
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
    case SDLK_LALT: case SDLK_RALT: return 0x12;
    case SDLK_LGUI: return 0x5B;
    case SDLK_RGUI: return 0x5C;
    case SDLK_APPLICATION: return 0x5D;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_DIVIDE: return 0x6F;
    // With Num Lock off the keypad gives the navigation codes used above: keypad 7 is 0x67 with it
    // on and 0x24, the same as Home, with it off.
    case SDLK_KP_PERIOD: return numLock ? 0x6E : 0x2E;
    case SDLK_KP_0: return numLock ? 0x60 : 0x2D;
    case SDLK_KP_1: return numLock ? 0x61 : 0x23;
    case SDLK_KP_2: return numLock ? 0x62 : 0x28;
    case SDLK_KP_3: return numLock ? 0x63 : 0x22;
    case SDLK_KP_4: return numLock ? 0x64 : 0x25;
    case SDLK_KP_5: return numLock ? 0x65 : 0x0C;
    case SDLK_KP_6: return numLock ? 0x66 : 0x27;
    case SDLK_KP_7: return numLock ? 0x67 : 0x24;
    case SDLK_KP_8: return numLock ? 0x68 : 0x26;
    case SDLK_KP_9: return numLock ? 0x69 : 0x21;
    default: break;
    }
    // Place comes before the punctuation symbols below, so these keys keep their US codes whatever
    // the layout prints on them.
    for (const PlacedKey& p : kPunctuationPlaces)
        if (p.scancode == scancode)
            return p.vk;
    // A punctuation mark a layout puts on another key (the French comma).
    switch (sym)
    {
    // Only keys outside the table get this far. The French comma sits on the US M key, so without
    // this switch the place rule for letters would turn it into 0x4D.
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: break;
    }
    // Non-Latin layouts: letters and digits by their place.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 0x41 + (scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row 1 to 9 and then 0, while the virtual keys begin with 0, so 0 needs
    // its own test. The French top row, whose symbols are not digits, gets its codes here.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return 0x31 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return 0x30;
    // The extra key of ISO keyboards, reached when its symbol matched nothing above.
    if (scancode == SDL_SCANCODE_NONUSBACKSLASH)
        return 0xE2;
    return 0;
}

int CharFromVirtualKey(int vk, bool shift, bool ctrl, bool capsLock, bool numLock)
{
    if (vk >= 0x41 && vk <= 0x5A)
    {
        // Ctrl with a letter gives 1 to 26 whatever Shift and Caps Lock say: Ctrl+C is 0x43 - 0x40
        // = 3.
        if (ctrl)
            return vk - 0x40;
        // Shift and Caps Lock cancel each other out.
        bool upper = shift != capsLock;
        return upper ? vk : vk + 32;
    }
    // Every other Ctrl combination ends here, so the tables below never see Ctrl. Enter and
    // Backspace give 10 and 127 instead of their plain 13 and 8.
    if (ctrl)
    {
        switch (vk)
        {
        case 0x0D: return 10;
        case 0x08: return 127;
        case 0xDB: return 27;
        case 0xDC: return 28;
        case 0xDD: return 29;
        default: return 0;
        }
    }
    if (vk >= 0x30 && vk <= 0x39)
    {
        // Indexed by digit, starting with 0: Shift+2 picks shifted[2], '@'.
        static const char shifted[] = ")!@#$%^&*(";
        return shift ? shifted[vk - 0x30] : vk;
    }
    // With Num Lock off these codes match nothing further down and give 0.
    if (numLock && vk >= 0x60 && vk <= 0x69)
        return '0' + (vk - 0x60);
    struct Pair
    {
        int vk;
        char plain, shifted;
    };
    static const Pair pairs[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                                 {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                                 {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}, {0xE2, '\\', '|'}};
    for (const Pair& p : pairs)
        if (p.vk == vk)
            return shift ? p.shifted : p.plain;
    switch (vk)
    {
    case 0x20: return ' ';
    case 0x0D: return 13;
    case 0x08: return 8;
    case 0x09: return 9;
    case 0x1B: return 27;
    case 0x6A: return '*';
    case 0x6B: return '+';
    case 0x6D: return '-';
    case 0x6E: return numLock ? '.' : 0;
    case 0x6F: return '/';
    default: return 0;
    }
}

int ControlCharFromVirtualKey(int vk, bool shift, bool ctrl)
{
    // Both locks can be passed as off: they affect only letter case, keypad digits and the keypad
    // point, none of which are control characters.
    int c = CharFromVirtualKey(vk, shift, ctrl, false, false);
    // 127 lies above the control range and needs its own test. Enter's 13 passes, 'a' (97) becomes
    // 0, and a 0 from the call stays 0.
    return c < 0x20 || c == 0x7F ? c : 0;
}

int Cp1251FromCodepoint(uint32_t cp)
{
    if (cp < 0x80)
        return static_cast<int>(cp);
    // The main Russian alphabet is contiguous in both encodings, so one offset serves: 0x430
    // becomes 0xE0. The letter Ё lies outside the run in both cases and is listed below.
    if (cp >= 0x410 && cp <= 0x44F)
        return static_cast<int>(0xC0 + (cp - 0x410));
    switch (cp)
    {
    case 0x401: return 0xA8; // Ё
    case 0x451: return 0xB8; // ё
    case 0x404: return 0xAA;
    case 0x454: return 0xBA;
    case 0x406: return 0xB2;
    case 0x456: return 0xB3;
    case 0x407: return 0xAF;
    case 0x457: return 0xBF;
    case 0x40E: return 0xA1;
    case 0x45E: return 0xA2;
    case 0x490: return 0xA5;
    case 0x491: return 0xB4;
    case 0xA0: return 0xA0;
    case 0xA9: return 0xA9;
    case 0xAB: return 0xAB;
    case 0xBB: return 0xBB;
    case 0xB0: return 0xB0;
    case 0x2116: return 0xB9; // №
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x2026: return 0x85;
    default: return 0;
    }
}
} // namespace platform

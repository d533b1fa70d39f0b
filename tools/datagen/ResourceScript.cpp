/*
 * Turns the table of resource items into the text of the game's script files and looks for entries
 * the game could not use. add() sorts items into parts kept in first-use order, which sets both
 * the INCLUDE lines of the main script and the order in which items() walks. check() compares the
 * items with each other and with the files of the tree, and returns its findings as text without
 * changing either. write() renders the main script and each part into the tree; it does not call
 * check() itself, so the caller runs that first, once the tree holds the files the items name.
 */
#include "ResourceScript.h"

#include "FontBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace
{
// Field sizes of the game's resource items and tokenizer.
constexpr size_t kMaxName = 31;
constexpr size_t kMaxToken = 1023;
// The music manager keeps music names in 12-byte fields.
constexpr size_t kMaxMusicName = 11;
// The 8-byte signature, then the first chunk's length, type, width and height at 4 bytes each: 8 +
// 16 = 24 bytes that must exist before pngSize() may read.
constexpr int kPngSignatureAndHeader = 24;
// The bitmap font file: magic, 8 unread bytes, 256 records of 6 int32 whose
// first (x) is -1 for a code without a glyph.
constexpr size_t kVfntSize = 6156;
// The records start after the 4-byte magic and the 8 unread bytes; 12 + 256 * 24 gives the 6156 of
// kVfntSize.
constexpr size_t kVfntRecords = 12;
constexpr size_t kVfntRecordSize = 24;

// Reads the x field of one record as a little-endian number. The caller must have checked the file
// size: code 255 reads bytes 6132 to 6135, which only a complete file has.
bool fontHasGlyph(const Bytes& vfnt, unsigned char code)
{
    const size_t at = kVfntRecords + code * kVfntRecordSize;
    const uint32_t x = uint32_t(vfnt[at]) | (uint32_t(vfnt[at + 1]) << 8) | (uint32_t(vfnt[at + 2]) << 16) |
                       (uint32_t(vfnt[at + 3]) << 24);
    return x != 0xFFFFFFFFu;
}

// Has no default case, so a compiler that warns about unhandled enumerators points here when a
// type is added. The "?" is reached only by a value outside the enumeration.
const char* typeWord(ResType type)
{
    switch (type)
    {
    case ResType::Texture:
        return "TEXTURE";
    case ResType::Sprite:
        return "SPRITE";
    case ResType::Animation:
        return "ANIMATION";
    case ResType::Vaf:
        return "VAF";
    case ResType::Font:
        return "FONT";
    case ResType::Sound:
        return "SOUND";
    case ResType::Music:
        return "MUSIC";
    case ResType::Text:
        return "TEXT";
    }
    return "?";
}

// Plain decimal without exponent or "+", which the tokenizer would split.
std::string number(double v)
{
    // Values that would round to zero leave early, as a small negative one such as -0.00003 would
    // otherwise print as "-0.0000" and be trimmed to "-0".
    if (std::fabs(v) < 0.00005)
        return "0";
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.4f", v);
    std::string s = buffer;
    // The four decimals are trimmed from the right and the loop stops at the point at the latest,
    // so zeros of the whole part stay: 12.5 goes from "12.5000" to "12.5", and 100 from "100.0000"
    // over "100." to "100".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

// Escapes nothing, so the value itself must not hold a double quote; check() reports one in a name
// or a text.
std::string inQuotes(const std::string& s)
{
    return "\"" + s + "\"";
}

std::string colour(uint32_t argb)
{
    // Two quotes, eight digits and the closing zero take 11 of the 16 bytes. Leading zeros are
    // kept, so 0x00FF0000 becomes "00FF0000".
    char buffer[16];
    snprintf(buffer, sizeof buffer, "\"%08X\"", argb);
    return buffer;
}

std::string boolean(bool b)
{
    return b ? "true" : "false";
}

// A word list that gives exactly these bits (the list starts at 0).
std::string blendWords(int blend)
{
    // One of the two alpha words is written even when no bit is set: 0 gives ALPHAADD, 2 gives
    // ALPHABLEND, and 6 gives "ALPHABLEND, ZWRITE".
    std::string s = (blend & kBlendAlpha) ? "ALPHABLEND" : "ALPHAADD";
    if (blend & kBlendColorAdd)
        s += ", COLORADD";
    if (blend & kBlendZWrite)
        s += ", ZWRITE";
    return s;
}

std::string modeWords(int mode)
{
    // LOOP or NOLOOP leads the list in every case, and the other bits add their words: 0 gives
    // NOLOOP and 6 gives "LOOP, PINGPONG".
    std::string s = (mode & kModeLoop) ? "LOOP" : "NOLOOP";
    if (mode & kModePingPong)
        s += ", PINGPONG";
    if (mode & kModeRev)
        s += ", REV";
    return s;
}

// Texts go into one quoted token: line breaks as the reader's "\n".
std::string textToken(const std::string& text)
{
    std::string s;
    // Only the line break is rewritten. Quotes, backslashes and carriage returns would pass
    // through unchanged, which is why check() refuses them.
    for (char c : text)
        if (c == '\n')
            s += "\\n";
        else
            s += c;
    return inQuotes(s);
}

// Writes the value as it stands, so the caller quotes strings and formats numbers beforehand.
void key(std::string& out, const char* name, const std::string& value)
{
    out += "    ";
    out += name;
    out += " = ";
    out += value;
    out += "\n";
}

std::string renderItem(const ResourceItem& item)
{
    // A text has no block of keys: its name and its content stand on one line, and it returns
    // before the braces are written.
    if (item.type == ResType::Text)
        return "TEXT " + inQuotes(item.name) + " " + textToken(item.text) + "\n";

    std::string out = typeWord(item.type);
    out += " " + inQuotes(item.name);
    // Group 0 is the default and is left out of the item's head.
    if (item.group != 0)
        out += " , " + std::to_string(item.group);
    out += " {\n";
    switch (item.type)
    {
    case ResType::Texture:
        key(out, "FILENAME", inQuotes(item.file));
        key(out, "MIPMAP", boolean(item.mipmap));
        break;
    case ResType::Sprite:
    case ResType::Animation:
        key(out, "TEXTURE", inQuotes(item.texture));
        key(out, "RECT",
            number(item.rect.x) + ", " + number(item.rect.y) + ", " + number(item.rect.w) + ", " +
                number(item.rect.h));
        key(out, "HOTSPOT", number(item.hotX) + ", " + number(item.hotY));
        key(out, "BLEND", blendWords(item.blend));
        key(out, "COLOR", colour(item.color));
        key(out, "ZORDER", number(item.z));
        key(out, "FLIP", boolean(item.flipX) + ", " + boolean(item.flipY));
        if (item.type == ResType::Animation)
        {
            key(out, "FRAMES", std::to_string(item.frames));
            key(out, "FPS", number(item.fps));
            key(out, "MODE", modeWords(item.mode));
        }
        break;
    case ResType::Font:
        key(out, "FILENAME", inQuotes(item.file));
        key(out, "BLEND", blendWords(item.blend));
        key(out, "COLOR", colour(item.color));
        key(out, "ZORDER", number(item.z));
        key(out, "SCALE", number(item.scale));
        key(out, "TRACK", number(item.tracking));
        key(out, "ROT", number(item.rotation));
        break;
    case ResType::Vaf:
    case ResType::Sound:
    case ResType::Music:
        key(out, "FILENAME", inQuotes(item.file));
        break;
    // Texts have returned above; the case only keeps the switch complete for each type.
    case ResType::Text:
        break;
    }
    out += "}\n";
    return out;
}

// Includes name a part without its folder: "script/puzzles.vrc" becomes "puzzles.vrc".
std::string bareName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Leaves w and h untouched when it returns false, so callers must look at the result first.
bool pngSize(const Bytes& file, int& w, int& h)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first, so the comparison never reads past the end of a short file.
    if (file.size() < kPngSignatureAndHeader || !std::equal(kSignature, kSignature + 8, file.begin()))
        return false;
    auto be32 = [&](size_t at)
    {
        return static_cast<int>((uint32_t(file[at]) << 24) | (uint32_t(file[at + 1]) << 16) |
                                (uint32_t(file[at + 2]) << 8) | file[at + 3]);
    };
    // The header chunk comes first in a PNG: its length lies at byte 8, its type at 12, the width
    // at 16 and the height at 20, with the highest byte first.
    w = be32(16);
    h = be32(20);
    return true;
}

// Where frame n of an animation lies, by the game's frame layout.
bool frameInside(const ResourceItem& a, int n, int imageW, int imageH)
{
    const int w = static_cast<int>(a.rect.w), h = static_cast<int>(a.rect.h);
    // Also guards the divisions below: with w at least 1 and no wider than the picture, perRow is
    // at least 1.
    if (w < 1 || h < 1 || imageW < w)
        return false;
    double fx = a.rect.x + a.rect.w * n, fy = a.rect.y;
    if (fx > imageW - a.rect.w)
    {
        // Past the right edge the frames go on in the rows below, which start at column 0 and not
        // at rect.x. In a picture 1024 wide with frames of 256 by 96 from (0, 0), frame 5 has
        // firstRow 4 and m 1, so it lies at (256, 96). With rect.x 512 only two frames fit the
        // first row, and frame 2 opens the next.
        const int perRow = imageW / w;
        const int firstRow = static_cast<int>(imageW - a.rect.x) / w;
        const int m = n - firstRow;
        fx = a.rect.w * (m % perRow);
        fy = a.rect.y + (m / perRow + 1) * a.rect.h;
    }
    return fx >= 0 && fy >= 0 && fx + a.rect.w <= imageW && fy + a.rect.h <= imageH;
}
} // namespace

ResourceItem ResourceItem::makeTexture(std::string name, std::string file)
{
    ResourceItem item;
    item.type = ResType::Texture;
    item.name = std::move(name);
    item.file = std::move(file);
    return item;
}

// The rectangle and the hot spot are in texture pixels. Blend, colour, depth and flips keep their
// defaults (alpha blending, opaque white, depth 0, unflipped) until the caller sets them on the
// returned item.
ResourceItem ResourceItem::makeSprite(std::string name, std::string texture, ScriptRect rect, double hotX,
                                      double hotY)
{
    ResourceItem item;
    item.type = ResType::Sprite;
    item.name = std::move(name);
    item.texture = std::move(texture);
    item.rect = rect;
    item.hotX = hotX;
    item.hotY = hotY;
    return item;
}

ResourceItem ResourceItem::makeAnimation(std::string name, std::string texture, ScriptRect firstFrame,
                                         double hotX, double hotY, int frames, double fps, int mode)
{
    // An animation is a sprite whose rectangle is its first frame, so the shared fields are filled
    // there and only the type changes.
    ResourceItem item = makeSprite(std::move(name), std::move(texture), firstFrame, hotX, hotY);
    item.type = ResType::Animation;
    item.frames = frames;
    item.fps = fps;
    item.mode = mode;
    return item;
}

ResourceItem ResourceItem::makeFont(std::string name, std::string file)
{
    ResourceItem item;
    item.type = ResType::Font;
    item.name = std::move(name);
    item.file = std::move(file);
    return item;
}

ResourceItem ResourceItem::makeSound(std::string name, std::string file)
{
    ResourceItem item;
    item.type = ResType::Sound;
    item.name = std::move(name);
    item.file = std::move(file);
    return item;
}

ResourceItem ResourceItem::makeMusic(std::string name, std::string file)
{
    ResourceItem item = makeSound(std::move(name), std::move(file));
    item.type = ResType::Music;
    return item;
}

// The key is kept in the name field, so texts go through the same length and hash checks as other
// items.
ResourceItem ResourceItem::makeText(std::string key, std::string cp1251Text)
{
    ResourceItem item;
    item.type = ResType::Text;
    item.name = std::move(key);
    item.text = std::move(cp1251Text);
    return item;
}

uint32_t ResourceScript::NameHash(const std::string& name)
{
    uint32_t h = 0;
    // The byte is widened with its sign whether or not plain char is signed: 0xE0 adds -32, not
    // 224. For ASCII, "ab" gives 97 * 65599 + 98 = 6363201.
    for (char c : name)
        h = h * 65599u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return h;
}

void ResourceScript::add(const std::string& part, const std::string& heading, ResourceItem item)
{
    // The main script is built from the list of parts, so an item stored under its path would have
    // no place in it.
    if (part == kMainScript)
        throw std::runtime_error("items go into script parts, not into the main script");
    // A part that exists keeps the heading of its first item; the heading passed with later ones
    // is ignored.
    for (Part& p : m_parts)
        if (p.path == part)
        {
            p.items.push_back(std::move(item));
            return;
        }
    m_parts.push_back({part, heading, {std::move(item)}});
}

std::vector<std::string> ResourceScript::parts() const
{
    std::vector<std::string> out;
    for (const Part& p : m_parts)
        out.push_back(p.path);
    return out;
}

// The pointers lead into the parts' vectors, so they hold only until the next add(), which may
// move the items.
std::vector<const ResourceItem*> ResourceScript::items() const
{
    std::vector<const ResourceItem*> out;
    for (const Part& p : m_parts)
        for (const ResourceItem& item : p.items)
            out.push_back(&item);
    return out;
}

std::string ResourceScript::render(const std::string& part) const
{
    std::string out;
    if (part == kMainScript)
    {
        out = "// Tidewander resource script. Written by the data generator (tools/datagen):\n"
              "// change the generator, not this file.\n";
        for (const Part& p : m_parts)
            out += "INCLUDE " + inQuotes(bareName(p.path)) + "\n";
        return out;
    }
    for (const Part& p : m_parts)
        if (p.path == part)
        {
            out = "// " + p.heading + ". Written by the data generator (tools/datagen).\n";
            for (const ResourceItem& item : p.items)
                out += renderItem(item);
            return out;
        }
    throw std::runtime_error("no script part " + part);
}

std::vector<std::string> ResourceScript::check(const DataTree& tree) const
{
    std::vector<std::string> problems;
    // Keyed by type and hash, so a texture and a sprite may share a name while two sprites may
    // not.
    std::map<std::pair<int, uint32_t>, std::string> seen;
    std::map<std::string, const ResourceItem*> textures;
    // Textures are gathered before the main pass, so a sprite may come before its texture or sit
    // in another part.
    for (const ResourceItem* item : items())
        if (item->type == ResType::Texture)
            textures.emplace(item->name, item);

    for (const ResourceItem* item : items())
    {
        const std::string what = std::string(typeWord(item->type)) + " \"" + item->name + "\"";
        if (item->name.empty() || item->name.size() > kMaxName)
            problems.push_back(what + ": a name needs 1 to 31 characters");
        if (item->type == ResType::Music && item->name.size() > kMaxMusicName)
            problems.push_back(what + ": a music name has at most 11 characters");
        if (item->name.find('"') != std::string::npos)
            problems.push_back(what + ": a name cannot hold a double quote");
        // emplace() keeps the first entry, so on a clash it->second still holds the earlier name
        // for the message.
        auto [it, fresh] =
            seen.emplace(std::make_pair(static_cast<int>(item->type), NameHash(item->name)), item->name);
        if (!fresh)
            problems.push_back(what + ": same name hash as \"" + it->second + "\"");

        switch (item->type)
        {
        case ResType::Text:
            if (item->text.size() + 2 > kMaxToken)
                problems.push_back(what + ": text longer than the reader takes");
            // The line break is allowed here because textToken() rewrites it.
            for (char c : item->text)
                if (c == '"' || c == '\r' || c == '\\' || c == '\0')
                    problems.push_back(what + ": text holds a character the reader cannot take");
            break;
        case ResType::Sprite:
        case ResType::Animation:
        {
            auto tex = textures.find(item->texture);
            if (tex == textures.end())
            {
                problems.push_back(what + ": no texture \"" + item->texture + "\"");
                break;
            }
            // A plain sprite is done once its texture is known; only animations have their frames
            // measured against the picture.
            if (item->type != ResType::Animation)
                break;
            const Bytes* image = tree.findNamed(tex->second->file);
            int w = 0, h = 0;
            if (!image || !pngSize(*image, w, h))
            {
                problems.push_back(what + ": its texture is not a PNG of the tree");
                break;
            }
            if (item->frames < 1 || item->fps <= 0)
                problems.push_back(what + ": an animation needs frames and a frame rate");
            // Reports the first frame that lies outside and stops, so one wrong frame size does
            // not fill the list.
            for (int n = 0; n < item->frames; ++n)
                if (!frameInside(*item, n, w, h))
                {
                    problems.push_back(what + ": frame " + std::to_string(n) + " lies outside its picture");
                    break;
                }
            break;
        }
        // Textures, fonts, sounds, music and VAF items name a file themselves. A font also needs
        // the glyph texture whose name is derived from its file name.
        default:
            if (item->file.empty() || item->file.size() > kMaxName)
                problems.push_back(what + ": a file name needs 1 to 31 characters");
            else if (!tree.findNamed(item->file))
                problems.push_back(what + ": the tree has no file \"" + item->file + "\"");
            else if (item->type == ResType::Font && !tree.findNamed(fontbake::TexturePathFor(item->file)))
                problems.push_back(what + ": the tree has no glyph texture \"" +
                                   fontbake::TexturePathFor(item->file) + "\"");
            break;
        }
    }
    // Every text must draw in every font: each of its bytes needs a glyph.
    for (const ResourceItem* font : items())
    {
        if (font->type != ResType::Font)
            continue;
        const Bytes* vfnt = tree.findNamed(font->file);
        // The exact size is required before fontHasGlyph() may index the records, so a font that
        // fails here skips the glyph tests.
        if (!vfnt || vfnt->size() != kVfntSize || !std::equal(vfnt->begin(), vfnt->begin() + 4, "VFNT"))
        {
            problems.push_back("FONT \"" + font->name + "\": not a complete bitmap font file");
            continue;
        }
        if (!fontHasGlyph(*vfnt, '?'))
            problems.push_back("FONT \"" + font->name + "\": no \"?\" to stand in for missing glyphs");
        // Items other than texts count as an empty string. The cast to unsigned char matters for
        // Windows-1251 letters, whose codes above 127 could otherwise be negative and index before
        // the file. One missing glyph is enough, so each font and text pair is reported once.
        for (const ResourceItem* text : items())
            for (char c : text->type == ResType::Text ? text->text : std::string())
                if (c != '\n' && !fontHasGlyph(*vfnt, static_cast<unsigned char>(c)))
                {
                    problems.push_back("FONT \"" + font->name + "\" cannot draw TEXT \"" + text->name + "\"");
                    break;
                }
    }
    return problems;
}

void ResourceScript::write(DataTree& tree) const
{
    tree.add(kMainScript, render(kMainScript));
    for (const Part& p : m_parts)
        tree.add(p.path, render(p.path));
}

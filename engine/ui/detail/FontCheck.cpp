/*
 * Examines the raw bytes of a TrueType font before stb_truetype reads them, and returns the first
 * problem as one line, or nullopt. The order of the steps matters: ReadDirectory proves that the
 * tables lie inside the file, CheckHeaders then proves the fixed header fields and fills in the
 * glyph count, and the character map and outline checks read through those results without testing
 * them again. After that stb_truetype is initialised, and the code points the caller asked for are
 * looked up and their outlines compared with their boxes.
 */
#include "engine/ui/detail/FontCheck.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

// Declarations only; the implementation lives in Font.cpp.
#include <stb/stb_truetype.h>

namespace Engine::FontCheck {
namespace {

// Composite glyphs made of composite glyphs: real fonts nest two or three deep. The limit also
// ends cycles, which stb_truetype would follow until the stack overflows.
constexpr int MaxCompositeDepth = 8;

// A bounds-checked view of the file: every read says whether it fitted.
class Bytes {
public:
    // Keeps a view, not a copy: the font data must outlive this object.
    explicit Bytes(std::span<const unsigned char> data) : mData(data) {}

    std::size_t Size() const { return mData.size(); }
    // Compares by subtraction, so offset + length is never formed and cannot wrap. The first test
    // keeps the subtraction from going below zero.
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= mData.size() && length <= mData.size() - offset;
    }
    // Font files are big-endian: bytes 01 02 read as 258. The offset is not tested here or in the
    // other readers, so callers must first prove the range with Has or against a table already
    // checked.
    std::uint16_t U16(std::uint64_t offset) const {
        return static_cast<std::uint16_t>(mData[offset] << 8 | mData[offset + 1]);
    }
    std::int16_t S16(std::uint64_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::uint64_t offset) const {
        return static_cast<std::uint32_t>(U16(offset)) << 16 | U16(offset + 2);
    }
    std::uint8_t U8(std::uint64_t offset) const { return mData[offset]; }

private:
    std::span<const unsigned char> mData;
};

struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// Table offsets count from the start of the file. ReadDirectory fills the tables and CheckHeaders
// the glyph count, which stays 0 until then.
struct Font {
    Table cmap, head, hhea, hmtx, loca, glyf, maxp;
    std::uint16_t glyphs = 0;
};

using Result = std::optional<std::string>;

// Spells a tag from its highest byte down, so 0x68656164 gives "head". Bytes outside printable
// ASCII become '?', which keeps a damaged tag from garbling the message.
std::string TagName(std::uint32_t tag) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>(tag >> shift & 0xff);
        name += c >= 0x20 && c < 0x7f ? c : '?';
    }
    return name;
}

Result ReadDirectory(const Bytes& bytes, Font& font) {
    if (!bytes.Has(0, 12)) {
        return "shorter than a font header";
    }
    const std::uint32_t version = bytes.U32(0);
    if (version == 0x74746366) {  // "ttcf"
        return "a font collection, not a single font";
    }
    if (version == 0x4f54544f) {  // "OTTO"
        return "CFF outlines, not TrueType ones";
    }
    if (version != 0x00010000 && version != 0x74727565) {  // 1.0, "true"
        return "no TrueType signature";
    }
    const std::uint16_t count = bytes.U16(4);
    // The records start at byte 12 and take 16 bytes each; this one test covers the reads in the
    // loop below.
    if (!bytes.Has(12, std::uint64_t{16} * count)) {
        return "its table directory runs past the end of the file";
    }
    struct Wanted {
        std::uint32_t tag;
        Table* table;
    };
    // Pairs each required tag with the field that receives its table; found runs parallel to this
    // array.
    const Wanted wanted[] = {{0x636d6170, &font.cmap}, {0x68656164, &font.head},
                             {0x68686561, &font.hhea}, {0x686d7478, &font.hmtx},
                             {0x6c6f6361, &font.loca}, {0x676c7966, &font.glyf},
                             {0x6d617870, &font.maxp}};
    bool found[std::size(wanted)] = {};
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t record = 12 + std::uint64_t{16} * i;
        const std::uint32_t tag = bytes.U32(record);
        // The four bytes between tag and offset are the table's checksum, which is not verified.
        const Table table{bytes.U32(record + 8), bytes.U32(record + 12)};
        // Applies to every table in the directory, wanted or not, so an unused table with a bad
        // range also rejects the font.
        if (!bytes.Has(table.offset, table.length)) {
            return "table \"" + TagName(tag) + "\" runs past the end of the file";
        }
        for (std::size_t w = 0; w < std::size(wanted); ++w) {
            // stb_truetype takes the first table of a tag.
            if (wanted[w].tag == tag && !found[w]) {
                *wanted[w].table = table;
                found[w] = true;
            }
        }
    }
    for (std::size_t w = 0; w < std::size(wanted); ++w) {
        if (!found[w]) {
            return "no \"" + TagName(wanted[w].tag) + "\" table";
        }
    }
    return std::nullopt;
}

Result CheckHeaders(const Bytes& bytes, Font& font) {
    // The three minimum lengths cover the fixed fields read later: bytes 50 and 51 of "head", 34
    // and 35 of "hhea", 4 and 5 of "maxp".
    if (font.head.length < 54) {
        return "the \"head\" table is too short";
    }
    if (font.hhea.length < 36) {
        return "the \"hhea\" table is too short";
    }
    if (font.maxp.length < 6) {
        return "the \"maxp\" table is too short";
    }
    // Sizes are scaled by the height between these: none would divide by zero.
    if (bytes.S16(font.hhea.offset + 4) <= bytes.S16(font.hhea.offset + 6)) {
        return "its ascent is not above its descent";
    }
    font.glyphs = bytes.U16(font.maxp.offset + 4);
    if (font.glyphs == 0) {
        return "no glyphs";
    }
    const std::uint16_t longMetrics = bytes.U16(font.hhea.offset + 34);
    // A count above the number of glyphs must be refused before the size test below, where the
    // subtraction would turn negative and convert to a huge unsigned value.
    if (longMetrics == 0 || longMetrics > font.glyphs) {
        return "the horizontal metrics count " + std::to_string(longMetrics) + " does not fit " +
               std::to_string(font.glyphs) + " glyphs";
    }
    // The first longMetrics glyphs store advance and bearing in 4 bytes, the rest only a bearing
    // in 2. With 100 glyphs and 90 long metrics the table needs 360 + 20 = 380 bytes.
    if (std::uint64_t{4} * longMetrics + std::uint64_t{2} * (font.glyphs - longMetrics) >
        font.hmtx.length) {
        return "the \"hmtx\" table is too short for its glyphs";
    }
    return std::nullopt;
}

// One character map subtable, as stb_truetype's glyph lookup reads it.
Result CheckCharacterMap(const Bytes& bytes, std::uint64_t start, std::uint64_t end) {
    // Covers the format and the 16-bit field after it; each format proves the rest of its own
    // header. The sums are 64-bit, so 32-bit offsets from the file cannot wrap them.
    if (start + 4 > end) {
        return "a character map runs past its table";
    }
    const std::uint16_t format = bytes.U16(start);
    switch (format) {
        case 0:
            // Looked up below its own length field.
            return start + bytes.U16(start + 2) <= end ? Result{} : "a character map is cut short";
        case 6: {
            if (start + 10 > end) {
                return "a character map is cut short";
            }
            const std::uint16_t count = bytes.U16(start + 8);
            // A 10-byte header, then one 16-bit glyph number for each character.
            return start + 10 + std::uint64_t{2} * count <= end ? Result{}
                                                                : "a character map is cut short";
        }
        case 4: {
            if (start + 14 > end) {
                return "a character map is cut short";
            }
            // The field holds twice the segment count, which is also the byte size of each
            // parallel array. Clearing the low bit keeps the steps on whole 16-bit entries.
            const std::uint64_t segmentBytes = bytes.U16(start + 6) & ~1u;
            // Takes the nearer of the table's end and the subtable's own stated length, so neither
            // can be overrun.
            const std::uint64_t subtableEnd =
                std::min<std::uint64_t>(end, start + bytes.U16(start + 2));
            // endCount, reserved pad, startCount, idDelta, idRangeOffset.
            if (segmentBytes == 0 || start + 14 + 4 * segmentBytes + 2 > subtableEnd) {
                return "a character map's segments run past it";
            }
            // The lookup's binary search steps by these: they must be the ones the count gives.
            std::uint64_t searchRange = 2;
            // Finds the largest power of two that fits. For 39 segments segmentBytes is 78, so
            // searchRange becomes 64, entrySelector 5 and the remaining shift 14.
            std::uint16_t entrySelector = 0;
            while (searchRange * 2 <= segmentBytes) {
                searchRange *= 2;
                ++entrySelector;
            }
            if (bytes.U16(start + 8) != searchRange || bytes.U16(start + 10) != entrySelector ||
                bytes.U16(start + 12) != segmentBytes - searchRange) {
                return "a character map's search fields do not match its segments";
            }
            const std::uint64_t ends = start + 14;
            const std::uint64_t starts = ends + segmentBytes + 2;
            // Skips two arrays, startCount and idDelta, each segmentBytes long.
            const std::uint64_t rangeOffsets = starts + 2 * segmentBytes;
            for (std::uint64_t segment = 0; segment < segmentBytes; segment += 2) {
                const std::uint16_t last = bytes.U16(ends + segment);
                const std::uint16_t first = bytes.U16(starts + segment);
                const std::uint16_t rangeOffset = bytes.U16(rangeOffsets + segment);
                // A zero range offset means the glyph comes from idDelta alone, with no array to
                // read; a segment whose first character is above its last covers nothing.
                if (rangeOffset == 0 || first > last) {
                    continue;
                }
                // The range offset counts from its own position in the array, not from the
                // subtable's start. For characters 65 to 90 the last entry lies 2 * 25 = 50 bytes
                // after the first, and it takes 2 bytes itself, hence the + 2 below.
                const std::uint64_t lastEntry = rangeOffsets + segment + rangeOffset +
                                                2 * static_cast<std::uint64_t>(last - first);
                if (lastEntry + 2 > subtableEnd) {
                    return "a character map's glyph ranges run past it";
                }
            }
            return std::nullopt;
        }
        case 12:
        case 13: {
            if (start + 16 > end) {
                return "a character map is cut short";
            }
            const std::uint64_t groups = bytes.U32(start + 12);
            // Groups take 12 bytes after a 16-byte header. The count is a full 32-bit value, so
            // the product needs 64 bits. The glyph numbers inside the groups are not examined
            // here; Check tests them for the code points it is given.
            return start + 16 + 12 * groups <= end ? Result{} : "a character map is cut short";
        }
        default:
            return "a character map of format " + std::to_string(format) +
                   ", which is not read here";
    }
}

Result CheckCharacterMaps(const Bytes& bytes, const Font& font) {
    const std::uint64_t cmap = font.cmap.offset;
    const std::uint64_t end = cmap + font.cmap.length;
    if (font.cmap.length < 4) {
        return "the \"cmap\" table is too short";
    }
    const std::uint16_t count = bytes.U16(cmap + 2);
    if (cmap + 4 + std::uint64_t{8} * count > end) {
        return "the \"cmap\" records run past their table";
    }
    bool usable = false;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t record = cmap + 4 + std::uint64_t{8} * i;
        const std::uint16_t platform = bytes.U16(record);
        const std::uint16_t encoding = bytes.U16(record + 2);
        // The Unicode maps stb_truetype picks from.
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) {
            continue;
        }
        // Subtable offsets count from the start of "cmap". One bad Unicode map rejects the font
        // even if another is sound, because stb_truetype makes its own choice among them.
        if (auto problem = CheckCharacterMap(bytes, cmap + bytes.U32(record + 4), end)) {
            return problem;
        }
        usable = true;
    }
    return usable ? Result{} : "no Unicode character map";
}

// Where a glyph's outline lies in the file; an empty span for a glyph without one.
Result GlyphRange(const Bytes& bytes, const Font& font, std::uint16_t glyph, std::uint64_t& start,
                  std::uint64_t& end) {
    const std::uint16_t format = bytes.U16(font.head.offset + 50);
    if (format > 1) {
        return "glyph offsets of format " + std::to_string(format);
    }
    const bool longOffsets = format == 1;
    const std::uint64_t entry = longOffsets ? 4 : 2;
    // There is one entry more than there are glyphs, since a glyph ends where the next one starts.
    if (entry * (std::uint64_t{font.glyphs} + 1) > font.loca.length) {
        return "the \"loca\" table is too short for its glyphs";
    }
    const std::uint64_t at = font.loca.offset + entry * glyph;
    // The short format stores half the offset: an entry of 150 means byte 300.
    const std::uint64_t from = longOffsets ? bytes.U32(at) : std::uint64_t{bytes.U16(at)} * 2;
    const std::uint64_t to = longOffsets ? bytes.U32(at + 4) : std::uint64_t{bytes.U16(at + 2)} * 2;
    // A glyph that is not empty needs at least 10 bytes, for its contour count and box. Callers
    // read those without a further test.
    if (from > to || to > font.glyf.length || (from < to && to - from < 10)) {
        return "glyph " + std::to_string(glyph) + " lies outside the \"glyf\" table";
    }
    start = font.glyf.offset + from;
    end = font.glyf.offset + to;
    return std::nullopt;
}

class Outlines {
public:
    Outlines(const Bytes& bytes, const Font& font)
        : mBytes(bytes), mFont(font), mChecked(font.glyphs, false) {}

    // The glyph must be below font.glyphs, as it indexes mChecked directly.
    Result Check(std::uint16_t glyph, int depth) {
        if (mChecked[glyph]) {
            return std::nullopt;
        }
        // A glyph that contains itself is still unmarked when it is met again, so it descends
        // until depth 9 and fails here.
        if (depth > MaxCompositeDepth) {
            return "composite glyphs nest deeper than " + std::to_string(MaxCompositeDepth);
        }
        std::uint64_t start = 0, end = 0;
        if (auto problem = GlyphRange(mBytes, mFont, glyph, start, end)) {
            return problem;
        }
        Result problem;
        // The box sizes the glyph's bitmap: an inverted one would be a negative size.
        if (start < end && (mBytes.S16(start + 2) > mBytes.S16(start + 6) ||
                            mBytes.S16(start + 4) > mBytes.S16(start + 8))) {
            problem = "its box is inverted";
        } else if (start < end) {
            const std::int16_t contours = mBytes.S16(start);
            // A negative contour count marks a composite glyph.
            problem = contours >= 0 ? Simple(start, end, contours) : Composite(start, end, depth);
        }
        if (problem) {
            // Each level adds its own prefix, so a bad component reads as "glyph 7: glyph 3: its
            // box is inverted".
            return "glyph " + std::to_string(glyph) + ": " + *problem;
        }
        // Set only after the components have passed; marking the glyph on entry would let a cycle
        // through.
        mChecked[glyph] = true;
        return std::nullopt;
    }

private:
    Result Simple(std::uint64_t start, std::uint64_t end, std::int16_t contours) const {
        if (contours == 0) {
            return std::nullopt;
        }
        // Points just past the list of contour ends, at the instruction length. With 2 contours
        // that is start + 14, and the last contour end sits at start + 12.
        std::uint64_t at = start + 10 + 2 * std::uint64_t(contours);
        if (at + 2 > end) {
            return "its contours run past it";
        }
        // The last contour end is the index of the last point, so an end of 11 means 12 points.
        const std::uint64_t points = std::uint64_t{mBytes.U16(at - 2)} + 1;
        // Steps over the instruction length and the instructions themselves. The result may lie
        // past the end; the tests below catch that before anything is read there.
        at += 2 + mBytes.U16(at);
        // The flags, each maybe repeated, then the x and y coordinates they size.
        std::uint64_t xBytes = 0, yBytes = 0;
        std::uint8_t flags = 0;
        unsigned repeat = 0;
        for (std::uint64_t point = 0; point < points; ++point) {
            if (repeat == 0) {
                if (at + 1 > end) {
                    return "its flags run past it";
                }
                flags = mBytes.U8(at++);
                if ((flags & 8) != 0) {
                    if (at + 1 > end) {
                        return "its flags run past it";
                    }
                    // The count is of extra points: a flag followed by 3 covers four points, this
                    // one and the three that take the branch below.
                    repeat = mBytes.U8(at++);
                }
            } else {
                --repeat;
            }
            // A short coordinate takes 1 byte. Otherwise the second bit says it is unchanged from
            // the previous point and takes none, and without that bit it takes 2.
            xBytes += (flags & 2) != 0 ? 1 : (flags & 16) != 0 ? 0 : 2;
            yBytes += (flags & 4) != 0 ? 1 : (flags & 32) != 0 ? 0 : 2;
        }
        if (at + xBytes + yBytes > end) {
            return "its coordinates run past it";
        }
        // A contour that starts off the curve makes stb_truetype look at the point after its
        // first one: past the outline when that first point is the very last.
        if ((flags & 1) == 0) {
            // The last point starts a contour if it is the only point or if some contour ends just
            // before it: with 12 points, an end of 10 leaves index 11 alone, and 10 + 2 equals 12.
            bool lastStartsAContour = points == 1;
            for (std::int16_t contour = 0; contour < contours; ++contour) {
                lastStartsAContour =
                    lastStartsAContour ||
                    mBytes.U16(start + 10 + 2 * std::uint64_t(contour)) + 2u == points;
            }
            if (lastStartsAContour) {
                return "its last contour is one point off the curve";
            }
        }
        return std::nullopt;
    }

    // Walks the component records, at least one, and checks each glyph they name. A record is
    // flags and glyph number, then the offsets, then an optional scale, so its length is known
    // only from its flags.
    Result Composite(std::uint64_t start, std::uint64_t end, int depth) {
        std::uint64_t at = start + 10;
        for (bool more = true; more;) {
            if (at + 4 > end) {
                return "its components run past it";
            }
            const std::uint16_t flags = mBytes.U16(at);
            const std::uint16_t component = mBytes.U16(at + 2);
            at += 4;
            if ((flags & 2) == 0) {
                return "a component placed by matching points, which is not read here";
            }
            // Offsets take two words or two bytes. The scale adds 2 bytes for one factor, 4 for
            // separate x and y, or 8 for a 2x2 matrix.
            at += (flags & 1) != 0 ? 4 : 2;
            at += (flags & 8) != 0 ? 2 : (flags & 64) != 0 ? 4 : (flags & 128) != 0 ? 8 : 0;
            if (at > end) {
                return "its components run past it";
            }
            // Must come before the recursive call, which uses the number as an index.
            if (component >= mFont.glyphs) {
                return "a component names glyph " + std::to_string(component) + " of " +
                       std::to_string(mFont.glyphs);
            }
            if (auto problem = Check(component, depth + 1)) {
                return problem;
            }
            // This bit says that another component follows.
            more = (flags & 32) != 0;
        }
        return std::nullopt;
    }

    const Bytes& mBytes;
    const Font& mFont;
    std::vector<bool> mChecked;
};

// stb_truetype sizes a glyph's bitmap by the box in its header and rasterises the outline
// into it: an outline point above the box gives an edge the rasterizer never expects.
Result OutlineInsideBox(const stbtt_fontinfo& info, int glyph) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Zero means the glyph has no outline, so there is nothing to compare.
    if (stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1) == 0) {
        return std::nullopt;
    }
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&info, glyph, &vertices);
    const auto inside = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    bool fits = true;
    // Stops at the first point outside but does not return, because the vertices stb_truetype
    // allocated must still be freed below.
    for (int i = 0; i < count && fits; ++i) {
        const stbtt_vertex& vertex = vertices[i];
        // A curve stays within the hull of its end and control points.
        fits = inside(vertex.x, vertex.y) &&
               (vertex.type != STBTT_vcurve || inside(vertex.cx, vertex.cy));
    }
    stbtt_FreeShape(&info, vertices);
    return fits ? Result{} : "glyph " + std::to_string(glyph) + ": its outline leaves its box";
}

}  // namespace

std::optional<std::string> Check(std::span<const unsigned char> data,
                                 std::span<const char32_t> codepoints) {
    const Bytes bytes(data);
    Font font;
    if (auto problem = ReadDirectory(bytes, font)) {
        return problem;
    }
    if (auto problem = CheckHeaders(bytes, font)) {
        return problem;
    }
    if (auto problem = CheckCharacterMaps(bytes, font)) {
        return problem;
    }
    Outlines outlines(bytes, font);
    // All glyphs are walked, not just the requested ones, and one Outlines object serves them so
    // that its record of passed glyphs carries over.
    for (std::uint32_t glyph = 0; glyph < font.glyphs; ++glyph) {
        if (auto problem = outlines.Check(static_cast<std::uint16_t>(glyph), 0)) {
            return problem;
        }
    }
    // What is left is safe to hand over: the character map itself is checked now.
    stbtt_fontinfo info;
    // Offset 0 is right because ReadDirectory has already refused font collections.
    if (stbtt_InitFont(&info, data.data(), 0) == 0) {
        return "stb_truetype cannot read it";
    }
    for (const char32_t codepoint : codepoints) {
        // A character the font lacks maps to glyph 0, which is in range, so it is not reported as
        // a problem; glyph 0's outline is then compared instead.
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        if (glyph < 0 || glyph >= font.glyphs) {
            return "the character map sends U+" + std::to_string(codepoint) + " to glyph " +
                   std::to_string(glyph) + " of " + std::to_string(font.glyphs);
        }
        if (auto problem = OutlineInsideBox(info, glyph)) {
            return problem;
        }
    }
    return std::nullopt;
}

}  // namespace Engine::FontCheck

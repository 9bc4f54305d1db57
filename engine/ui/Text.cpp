/*
 * Turns a string into coloured glyph quads inside a rectangle and keeps them until something they
 * depend on changes. The setters only mark the layout as dirty; Layout rebuilds it when it is
 * dirty or when the rectangle or active font differs from the last build. A rebuild parses the
 * markup into styled characters, breaks them into lines, measures these, may cut them with an
 * ellipsis and break and measure again, and finally places the glyphs. Lines hold indices into the
 * character list, so they are valid only for the list they were made from.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/detail/QuadBatch.h"
#include "engine/ui/detail/RichText.h"

namespace Engine {
namespace {

using Chars = std::vector<RichText::StyledChar>;

struct Line {
    std::size_t first = 0;  // styled characters [first, last)
    std::size_t last = 0;
    float width = 0.0f;
    float scale = 1.0f;  // largest size scale on the line
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The font at the text's size: the scale from the baked glyphs and a character's advance.
struct Metrics {
    // Refers to the font without owning it, so it must not outlive the rebuild that made it.
    const Font& font;
    float unit;

    float Advance(const RichText::StyledChar& c) const {
        const Font::Glyph* glyph = font.Find(c.codepoint);
        // A character the font lacks takes no width, in step with PlaceGlyphs, which skips it
        // without moving the pen.
        return glyph != nullptr ? glyph->advance * unit * c.sizeScale : 0.0f;
    }
};

// Greedy word wrap: break at the last space that fits, or inside a word longer than a line.
// With wrap off, only line breaks end a line.
std::vector<Line> BreakLines(const Chars& chars, const Metrics& metrics, bool wrap, float width) {
    std::vector<Line> lines;
    Line line;
    // The maximum value means that the current line has no space to break at yet.
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto& c = chars[i];
        if (c.codepoint == U'\n') {
            line.last = i;
            lines.push_back(line);
            // The line break itself belongs to neither line, and text ending in one yields a last
            // empty line.
            line = {i + 1, i + 1, 0.0f, 1.0f};
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = metrics.Advance(c);
        // A space never starts a new line but hangs past the edge. Requiring a character before
        // this one keeps a very narrow width from producing empty lines without end.
        if (wrap && line.width + advance > width && i > line.first && !IsSpace(c.codepoint)) {
            // With every advance 1 and width 4, "aa bb" overflows at index 4: the line becomes [0,
            // 2), the space at 2 is dropped and the next line starts at 3.
            const std::size_t breakAt = lastSpace != std::string::npos ? lastSpace : i;
            line.last = breakAt;
            lines.push_back(line);
            const std::size_t next = lastSpace != std::string::npos ? lastSpace + 1 : i;
            line = {next, next, 0.0f, 1.0f};
            lastSpace = std::string::npos;
            // The start of the carried word was counted on the old line, so its width and scale
            // are added up again for the new one.
            for (std::size_t k = next; k < i; ++k) {
                line.width += metrics.Advance(chars[k]);
                line.scale = std::max(line.scale, chars[k].sizeScale);
            }
        }
        if (IsSpace(c.codepoint)) {
            lastSpace = i;
        }
        line.width += advance;
        line.scale = std::max(line.scale, c.sizeScale);
    }
    // Runs for empty input too, so the result holds at least one line.
    line.last = chars.size();
    lines.push_back(line);
    return lines;
}

// Trailing spaces do not count towards alignment: each line's width and scale from what it
// ends up holding.
void MeasureLines(std::vector<Line>& lines, const Chars& chars, const Metrics& metrics) {
    for (auto& l : lines) {
        // The scale starts at 1, so a line of only smaller characters keeps the normal height.
        l.scale = 1.0f;
        float width = 0.0f;
        float trimmed = 0.0f;
        for (std::size_t k = l.first; k < l.last; ++k) {
            width += metrics.Advance(chars[k]);
            // The trimmed width catches up at each visible character, so inner spaces count and
            // trailing ones do not: "a b " with advances of 1 measures 3.
            trimmed = IsSpace(chars[k].codepoint) ? trimmed : width;
            l.scale = std::max(l.scale, chars[k].sizeScale);
        }
        l.width = trimmed;
    }
}

// The characters with every line wider than `width` cut to fit, ending in an ellipsis.
Chars CutToWidth(const Chars& chars, const std::vector<Line>& lines, const Metrics& metrics,
                 float width) {
    Chars cut;
    cut.reserve(chars.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        if (n > 0) {
            // A later line starts at 1 or more, so this index is valid. It is the dropped break or
            // space or, after a break inside a word, the previous line's last character, borrowed
            // for its style.
            RichText::StyledChar lineBreak = chars[line.first - 1];
            lineBreak.codepoint = U'\n';  // also where word wrap broke the line
            cut.push_back(lineBreak);
        }
        if (line.width <= width) {
            cut.insert(cut.end(), chars.begin() + static_cast<std::ptrdiff_t>(line.first),
                       chars.begin() + static_cast<std::ptrdiff_t>(line.last));
            continue;
        }
        RichText::StyledChar ellipsis = chars[line.first];
        ellipsis.codepoint = U'\u2026';
        // Room for the dots is set aside first: at width 5 with advances of 1, "abcdefg" keeps
        // "abcd" and the ellipsis. If not even one character fits beside them, the dots stand
        // alone.
        float used = metrics.Advance(ellipsis);
        std::size_t end = line.first;
        while (end < line.last && used + metrics.Advance(chars[end]) <= width) {
            used += metrics.Advance(chars[end]);
            ++end;
        }
        // What is left ends in its last visible character, not in a space before the dots.
        while (end > line.first && IsSpace(chars[end - 1].codepoint)) {
            --end;
        }
        cut.insert(cut.end(), chars.begin() + static_cast<std::ptrdiff_t>(line.first),
                   chars.begin() + static_cast<std::ptrdiff_t>(end));
        if (end > line.first) {
            ellipsis.color = chars[end - 1].color;
            ellipsis.sizeScale = chars[end - 1].sizeScale;
        }
        cut.push_back(ellipsis);
    }
    return cut;
}

// The lines' glyphs, aligned in rect; an index counts the visible characters.
void PlaceGlyphs(const std::vector<Line>& lines, const Chars& chars, const Metrics& metrics,
                 TextAnchor alignment, float lineSpacing, const Rect& rect,
                 std::vector<Text::PlacedGlyph>& glyphs) {
    const Font& font = metrics.font;
    const float unit = metrics.unit;
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * unit * lineSpacing;
    float total = 0.0f;
    for (const auto& l : lines) {
        // Each line is as tall as its largest character needs, so mixed sizes do not run into each
        // other.
        total += lineHeight * l.scale;
    }
    // Relies on the alignment values running row by row from the top, left to right: 5 gives
    // column 2 and row 1, the right of the middle row.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // The y axis points up and this is the upper edge of the text block: centring 40 units in a
    // height of 100 at y 0 starts at 70 and leaves 30 on both sides.
    float top = row == 0   ? rect.YMax()
                : row == 1 ? rect.y + (rect.height + total) * 0.5f
                           : rect.y + total;

    std::size_t visible = 0;
    for (const auto& l : lines) {
        const float baseline = top - font.Ascent() * unit * l.scale;
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - l.width) * 0.5f
                                  : rect.XMax() - l.width;
        for (std::size_t k = l.first; k < l.last; ++k) {
            const auto& c = chars[k];
            const Font::Glyph* glyph = font.Find(c.codepoint);
            if (glyph == nullptr) {
                continue;
            }
            const float s = unit * c.sizeScale;
            // A glyph without an area, such as a space, adds no quad but still moves the pen
            // below.
            if (glyph->quad.width > 0.0f && glyph->quad.height > 0.0f) {
                glyphs.push_back({{pen + glyph->quad.x * s, baseline + glyph->quad.y * s,
                                   glyph->quad.width * s, glyph->quad.height * s},
                                  glyph->uv,
                                  glyph->texture,
                                  c.color,
                                  visible});
            }
            // The index runs on across lines and skips spaces and characters without a glyph, so
            // it need not match a position in the string.
            if (!IsSpace(c.codepoint)) {
                ++visible;
            }
            pen += glyph->advance * s;
        }
        top -= lineHeight * l.scale;
    }
}

}  // namespace

void Text::SetText(std::string text) {
    // Setting the same text again, even every frame, costs no new layout.
    if (text != mText) {
        mText = std::move(text);
        mDirty = true;
    }
}

void Text::SetFont(std::shared_ptr<Font> font) {
    mFont = std::move(font);
    mDirty = true;
}

void Text::SetFontSize(float size) {
    // A negative size becomes 0, for which Rebuild produces no glyphs.
    mFontSize = std::max(0.0f, size);
    mDirty = true;
}

void Text::SetAlignment(TextAnchor alignment) {
    mAlignment = alignment;
    mDirty = true;
}

void Text::SetRichText(bool rich) {
    mRich = rich;
    mDirty = true;
}

void Text::SetWordWrap(bool wrap) {
    mWrap = wrap;
    mDirty = true;
}

void Text::SetEllipsis(bool ellipsis) {
    mEllipsis = ellipsis;
    mDirty = true;
}

void Text::SetLineSpacing(float spacing) {
    mLineSpacing = spacing;
    mDirty = true;
}

const Font* Text::ActiveFont() const {
    return mFont != nullptr ? mFont.get() : Font::Default().get();
}

const std::vector<Text::PlacedGlyph>& Text::Layout(const Rect& rect) {
    // The font is compared as well because the default one can change without any setter here
    // being called. The returned list stays valid only until the next rebuild.
    if (mDirty || !(rect == mLayoutRect) || mLayoutFont != ActiveFont()) {
        Rebuild(rect);
    }
    return mGlyphs;
}

void Text::Rebuild(const Rect& rect) {
    // The inputs are recorded before the early return, so text that yields nothing is not rebuilt
    // on every draw.
    mDirty = false;
    mLayoutRect = rect;
    mLayoutFont = ActiveFont();
    mGlyphs.clear();
    mLineCount = 0;
    if (mLayoutFont == nullptr || mText.empty() || mFontSize <= 0.0f) {
        return;
    }
    auto chars = RichText::Parse(mText, mRich, mFontSize);
    // A font size of 24 with glyphs baked at 48 pixels gives a unit of 0.5, so an advance of 20
    // becomes 10.
    const Metrics metrics{*mLayoutFont, mFontSize / mLayoutFont->BakedPixelHeight()};
    auto lines = BreakLines(chars, metrics, mWrap, rect.width);
    MeasureLines(lines, chars, metrics);
    // Wrapped text can still get here, for example when a single character is wider than the
    // rectangle.
    if (mEllipsis && std::any_of(lines.begin(), lines.end(),
                                 [&rect](const Line& line) { return line.width > rect.width; })) {
        chars = CutToWidth(chars, lines, metrics, rect.width);
        // The cut list already carries each break as a line break, so wrapping stays off to keep
        // the same lines.
        lines = BreakLines(chars, metrics, false, rect.width);
        MeasureLines(lines, chars, metrics);
    }
    mLineCount = lines.size();
    PlaceGlyphs(lines, chars, metrics, mAlignment, mLineSpacing, rect, mGlyphs);
}

void Text::Emit(QuadBatch& batch, const DrawContext& context) {
    const auto& glyphs = Layout(context.rect);
    if (glyphs.empty()) {
        return;
    }
    // Tint and fade are applied here and not stored in the layout, so animating them needs no
    // rebuild.
    const Color base = DrawColor(context);
    for (const auto& glyph : glyphs) {
        const Color color{base.r * glyph.color.r, base.g * glyph.color.g, base.b * glyph.color.b,
                          base.a * glyph.color.a};
        batch.AddRect(*glyph.texture, context.toClip, glyph.quad, glyph.uv, color);
    }
}

}  // namespace Engine

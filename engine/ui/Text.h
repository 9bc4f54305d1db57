#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label laid out in its rectangle: rich-text tags (see RichText.h), line breaks, word wrap at
// the rectangle's width, and alignment. Font size is the line height's basis in canvas units.
class Text : public Graphic {
public:
    const std::string& GetText() const { return mText; }
    void SetText(std::string text);
    // Null uses Font::Default().
    void SetFont(std::shared_ptr<Font> font);
    const std::shared_ptr<Font>& GetFont() const { return mFont; }
    float FontSize() const { return mFontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor alignment);
    bool RichTextEnabled() const { return mRich; }
    void SetRichText(bool rich);
    bool WordWrap() const { return mWrap; }
    void SetWordWrap(bool wrap);
    // A line wider than the rectangle is cut to fit and ends in "…" (with word wrap off, for
    // text of unknown length such as a player's name).
    bool Ellipsis() const { return mEllipsis; }
    void SetEllipsis(bool ellipsis);
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float spacing);

    // The laid-out glyphs of the current text, in the element's local space.
    struct PlacedGlyph {
        Rect quad;
        Rect uv;
        Texture* texture = nullptr;  // the uv's; the font keeps it
        Color color;                 // from the tags; multiplied by the text's colour when drawn
        std::size_t index = 0;       // of the visible character in the text, from 0
    };
    const std::vector<PlacedGlyph>& Layout(const Rect& rect);
    std::size_t LineCount() const { return mLineCount; }

    void Emit(QuadBatch& batch, const DrawContext& context) override;

private:
    const Font* ActiveFont() const;
    void Rebuild(const Rect& rect);

    std::string mText;
    std::shared_ptr<Font> mFont;
    float mFontSize = 32.0f;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    bool mRich = true;
    bool mWrap = true;
    bool mEllipsis = false;
    float mLineSpacing = 1.0f;

    // Layout cache, valid for the rectangle and font it was built with.
    bool mDirty = true;
    Rect mLayoutRect;
    const Font* mLayoutFont = nullptr;
    std::vector<PlacedGlyph> mGlyphs;
    std::size_t mLineCount = 0;
};

}  // namespace Engine

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/InteractiveObject.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform {

enum class TextFieldAutoSize { None, Left, Right, Center };

// The runtime's text field: plain or HTML text in embedded fonts, laid out
// into lines (word wrap, paragraphs), drawn with a gutter of 2 pixels on every
// side. The field has its own size (100 x 100 at first); with autoSize it takes
// the size of its text plus the gutters (textWidth + 4, textHeight + 4), keeping
// its left edge, right edge or centre; with word wrap only its height follows.
//
// Reading width and height gives the field's size times its scale, as for any
// display object; setting them resizes the field (not the scale).
//
// Links of HTML text (<a href>) react to clicks while the field takes pointer
// input: "event:..." addresses dispatch a "link" TextEvent with the rest of the
// address; http and https addresses open outside the application.
class TextField : public InteractiveObject {
public:
    TextField();
    ~TextField() override;

    // --- content
    std::string text() const;
    void setText(const std::string& text);
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    void appendText(const std::string& text);
    size_t length() const;
    const StyledText& styledText() const { return text_; }

    // --- formats
    // The format of text set from now on (fields left unset keep the
    // previous default's values).
    TextFormat defaultTextFormat() const { return TextFormat::of(defaultFormat_); }
    void setDefaultTextFormat(const TextFormat& format);
    // Lays the format over characters begin..end-1 (-1: from the start / to
    // the end) of the current text.
    void setTextFormat(const TextFormat& format, long begin = -1, long end = -1);
    // The fields with one value over the range.
    TextFormat getTextFormat(long begin = -1, long end = -1) const;
    uint32_t textColor() const { return defaultFormat_.color; }
    // Recolours all the text and the default format.
    void setTextColor(uint32_t rgb);

    // --- behaviour
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize mode);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    bool condenseWhite() const { return condenseWhite_; }
    void setCondenseWhite(bool v) { condenseWhite_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    // Fonts are always the embedded ones; kept for the runtime's API.
    bool embedFonts() const { return true; }
    void setEmbedFonts(bool) {}

    bool background() const { return background_; }
    void setBackground(bool v);
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t rgb);
    bool border() const { return border_; }
    void setBorder(bool v);
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t rgb);

    // --- size and metrics
    double width() const override;
    void setWidth(double w) override;
    double height() const override;
    void setHeight(double h) override;
    // The field's own size (unscaled).
    double fieldWidth() const { return fieldWidth_; }
    double fieldHeight() const { return fieldHeight_; }

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The line's metrics; x is the line's left edge in the field (gutter
    // included). Throws std::out_of_range for a line that does not exist.
    LineMetrics getLineMetrics(int line) const;
    // The box the laid-out lines take in the field, from the text's top
    // below the gutter: a centred short line of a wide field takes only its
    // own width. Empty without lines.
    Rectangle linesBounds() const;
    std::string getLineText(int line) const;
    // The code point under a local point, or -1.
    long getCharIndexAtPoint(double x, double y) const;

    // The engine this field lays out with (the default engine unless set).
    void setLayoutEngine(std::shared_ptr<TextLayoutEngine> engine);
    const std::shared_ptr<TextLayoutEngine>& layoutEngine() const { return engine_; }

    // --- DisplayObject
    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    Rectangle contentBounds(bool withStrokes) const override;
    bool hitTestContent(const Point& local) const override;
    size_t memorySize() const override;

    // The gutter on each side of the text.
    static constexpr double kGutter = 2;

private:
    void changed();
    void relayout() const;
    const TextLayout& layoutNow() const;
    void applyAutoSize();
    void onClick(double localX, double localY);

    StyledText text_;
    CharFormat defaultFormat_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    bool password_ = false;
    bool condenseWhite_ = false;
    bool selectable_ = true;
    bool background_ = false;
    uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    uint32_t borderColor_ = 0;
    double fieldWidth_ = 100;
    double fieldHeight_ = 100;

    std::shared_ptr<TextLayoutEngine> engine_;
    mutable std::shared_ptr<TextLayout> layout_;
    mutable uint64_t layoutGeneration_ = 0;
    mutable bool dirty_ = true;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform

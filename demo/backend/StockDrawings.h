#pragma once

#include <cairo.h>

#include <string>

namespace demo::backend {

// What the demo retailer's stock pictures show, drawn with cairo as a shop's
// product photographs would show it: the thing itself on a soft backdrop,
// with a photo (sky, sun, hills and a house) printed on it. Each drawing
// fills a w x h picture; nothing written on it is an id.
enum class Drawing {
    Prints,         // a fan of three photo prints
    PhotoBook,      // a closed landscape photo book with a photo cover
    LayFlatBook,    // an open book, one photo across both flat pages
    SingleSidedBook,  // an open book, a photo on the right page only
    Slipcase,       // a book standing in its case
    WallCalendar,   // a hanging calendar: photo above, days below
    DoubleSidedCalendar,  // a calendar whose page turns up to a second photo
    CalendarBox,    // a gift box with a ribbon
    FoldedCard,     // a standing folded card with a photo front
    FlatCard,       // a flat photo card with a few lines of text
    NoteCard,       // a small folded card, the photo across its front
    TentCard,       // a card folded across standing as a tent
    Envelope,       // a closed envelope
    Canvas,         // a canvas on its frame, the photo wrapping its edge
    Poster,         // a large print taped at its corners
    Mug,            // a mug with a photo round it
    Storybook,      // a child's book under a moon and stars
    GiftWrap,       // a wrapped present
    HardCover,      // a photo book's covers: the photo on a board cover,
    WindowCover,    // a cloth cover with a window onto the photo,
    PersonalisedCover,  // the photo with the book's own title
    SpaceStory,     // a personalised book's styles: a rocket among stars,
    SeaStory,       // fish under the waves
};

// A paper's finish, shown on a sheet printed with a photo: a gloss's bright
// sheen, a lustre's soft one over a fine grain, a satin's faint one, a
// matte's none, a linen's weave, a canvas's coarse weave (shiny or not).
enum class Finish { Gloss, Lustre, Satin, Matte, Linen, MatteCanvas, GlossCanvas };

void drawProduct(cairo_t* cr, Drawing drawing, double w, double h);
void drawPaper(cairo_t* cr, Finish finish, double w, double h);

// A product's scene, the picture its design area stands in (original pixels
// w x h, the area at ax, ay, aw, ah): a wall with the product round the
// area (a canvas's edge and shadow, a poster's frame, a mug's body and
// handle), the area itself left plain for the design.
void drawScene(cairo_t* cr, Drawing product, double w, double h, double ax, double ay, double aw, double ah);

// A language's flag (its code: "en", "fr"; others a plain field).
void drawFlag(cairo_t* cr, const std::string& languageCode, double w, double h);

// Which drawing a product of the stock data is, from its main category's
// code and its name: a photo book, a calendar, a card, a canvas...
Drawing drawingOfProduct(const std::string& maincat, const std::string& name);
// Which finish a paper type's name tells.
Finish finishOfPaper(const std::string& name);
// Which cover a book cover's name tells; and a personalised book's style.
Drawing drawingOfCover(const std::string& name);
Drawing drawingOfStyle(const std::string& name);

}  // namespace demo::backend

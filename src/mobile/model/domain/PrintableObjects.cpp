/*
 * Describes the tables of books, covers, cards and calendars, and converts a card's folds between
 * JSON text and numbers. Each table starts with the shared key, remote id and dimension columns
 * and then adds its own. A card holds its folds in one of two forms, the text last set or the
 * parsed list, and switches from the first to the second when the folds are first read.
 */
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/JsonText.h"
#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::orm::Table;

// Rebuilds the text from the parsed list, because getFolds empties the original text once it has
// read it. The result can therefore differ from what was set: spacing and entries that are not
// numbers are lost.
std::string Card::getFoldsData() const {
    platform::Value list = platform::Value::array();
    for (double fold : getFolds()) list.push(platform::Value(fold));
    return list.toJsonText();
}

void Card::setFoldsData(const std::string& text) {
    // Only stores the text; parsing waits for the first getFolds, so cards whose folds are never
    // read cost nothing extra.
    foldsData_ = text;
    // Without this reset, getFolds would go on returning the folds of the previous text.
    folds_.reset();
}

const std::vector<double>& Card::getFolds() const {
    // An unset optional means "not parsed yet", while an empty list means "parsed, no folds", so a
    // card without folds is parsed only once. The first call changes the card despite being const,
    // so threads sharing a card must not race to make it.
    if (!folds_) {
        folds_.emplace();
        const platform::Value list = JsonText::array(foldsData_, "Card.foldsData");
        // Entries that are not numbers are skipped, which shifts later positions: [10, "x", 20]
        // gives folds 10 and 20, with 20 at index 1.
        for (size_t i = 0; i < list.size(); ++i)
            if (list.at(i).isNumber()) folds_->push_back(list.at(i).asDouble());
        // From here on the list is the only source; getFoldsData writes from it.
        foldsData_.clear();
    }
    // The reference lasts until the next setFoldsData, which destroys the list.
    return *folds_;
}

const Table<Book>& Book::table() {
    static const auto& t = *new auto([] {
        Table<Book> t("Book");
        columns::printable(t)
            .column("minPages", &Book::minPages)
            .column("maxPages", &Book::maxPages)
            .property("layFlat", &Book::layFlat, &Book::setLayFlat)
            .property("singleSide", &Book::singleSide, &Book::setSingleSide);
        return t;
    }());
    return t;
}

const Table<Cover>& Cover::table() {
    static const auto& t = *new auto([] {
        Table<Cover> t("Cover");
        // The picture columns are listed by hand because columns::withImageInfo would also add id
        // and remoteId, which printable has already declared.
        columns::printable(t)
            .column("imageRemoteId", &Cover::imageRemoteId)
            .column("imageExtension", &Cover::imageExtension)
            .column("imageUpdatedRemotelyAt", &Cover::imageUpdatedRemotelyAt)
            .property("personalised", &Cover::personalised, &Cover::setPersonalised)
            .property("hasHole", &Cover::hasHole, &Cover::setHasHole)
            .property("holeWidth", &Cover::holeWidth, &Cover::setHoleWidth)
            .property("holeHeight", &Cover::holeHeight, &Cover::setHoleHeight)
            .property("holeX", &Cover::holeX, &Cover::setHoleX)
            .property("holeY", &Cover::holeY, &Cover::setHoleY)
            .property("colourCode", &Cover::colourCode, &Cover::setColourCode)
            .property("insideCoverColorCode", &Cover::insideCoverColorCode, &Cover::setInsideCoverColorCode)
            .property("holeType", &Cover::holeType, &Cover::setHoleType)
            .property("spineWidth", &Cover::spineWidth, &Cover::setSpineWidth)
            .column("title", &Cover::title)
            .column("brisolaIdTitle", &Cover::brisolaIdTitle)
            .property("hardCover", &Cover::hardCover, &Cover::setHardCover)
            .column("v7CoverProdNo", &Cover::v7CoverProdNo)
            .column("printOutput", &Cover::printOutput);
        return t;
    }());
    return t;
}

const Table<Card>& Card::table() {
    static const auto& t = *new auto([] {
        Table<Card> t("Card");
        // The folds go through the accessor pair, so reading this property for a stored row parses
        // the text if that has not happened yet.
        columns::printable(t)
            .property("singleSide", &Card::singleSide, &Card::setSingleSide)
            .column("orientation", &Card::orientation)
            .property("foldsData", &Card::getFoldsData, &Card::setFoldsData);
        return t;
    }());
    return t;
}

const Table<Calendar>& Calendar::table() {
    using C = Calendar;
    static const auto& t = *new auto([] {
        Table<C> t("Calendar");
        // Public fields are mapped with column, values behind a getter and setter with property; a
        // new stored calendar setting needs its own entry here.
        columns::printable(t)
            .column("calendarType", &C::calendarType)
            .column("numPages", &C::numPages)
            .property("gridPersonalizationAllowed", &C::gridPersonalizationAllowed, &C::setGridPersonalizationAllowed)
            .property("singleSide", &C::singleSide, &C::setSingleSide)
            .property("hasFrontPage", &C::hasFrontPage, &C::setHasFrontPage)
            .property("hasBackPage", &C::hasBackPage, &C::setHasBackPage)
            .property("gridX", &C::gridX, &C::setGridX)
            .property("gridY", &C::gridY, &C::setGridY)
            .property("gridWidth", &C::gridWidth, &C::setGridWidth)
            .property("gridHeight", &C::gridHeight, &C::setGridHeight)
            .property("gridFontSize", &C::gridFontSize, &C::setGridFontSize)
            .property("gridWeekdayFontSize", &C::gridWeekdayFontSize, &C::setGridWeekdayFontSize)
            .property("gridPersonalizationFontSize", &C::gridPersonalizationFontSize,
                      &C::setGridPersonalizationFontSize)
            .property("headerFontSize", &C::headerFontSize, &C::setHeaderFontSize)
            .property("gridRowCount", &C::gridRowCount, &C::setGridRowCount)
            .property("showGridMiniCalendar", &C::showGridMiniCalendar, &C::setShowGridMiniCalendar)
            .property("showGridLines", &C::showGridLines, &C::setShowGridLines);
        return t;
    }());
    return t;
}

}  // namespace mobile::model::domain

#pragma once

namespace mobile::model::domain {

// The printable-object records (the dimensions of photo books, cards and
// calendars) and the additional-object records (book covers, personalised
// styles) that products of some families carry.
class Book {
public:
    virtual ~Book() = default;
};
class Card {
public:
    virtual ~Card() = default;
};
class Calendar {
public:
    virtual ~Calendar() = default;
};
class Cover {
public:
    virtual ~Cover() = default;
};
class FairyStyle {
public:
    virtual ~FairyStyle() = default;
};

}  // namespace mobile::model::domain

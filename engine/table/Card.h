#pragma once

#include "engine/core/Models.h"

#include <QList>
#include <QPixmap>
#include <QString>

// A card as the table shows it. `type` is the suit (0 clubs, 1 diamonds, 2 hearts, 3 spades),
// `number` the rank (2..14, 14 = ace); a card with number 0 is a face-down card.
struct Card {
    int type = 0;
    int number = 0;
    bool isPublic = false;        // dealt face up (board) or shown
    bool isRabbitHunting = false; // a card that would have come (rabbit hunt), not part of the hand
    bool isDimmed = false;        // not part of the winning hand
    bool isShifted = false;       // part of the winning hand, raised
    bool showsRabbitBadge = false;

    Card() = default;
    Card(int type, int number, bool isPublic = false, bool isRabbitHunting = false)
        : type(type), number(number), isPublic(isPublic), isRabbitHunting(isRabbitHunting), showsRabbitBadge(isRabbitHunting) {}

    bool isBack() const { return number == 0; }
    // The letters of a rank (2..14: '2'..'9', 'T', 'J', 'Q', 'K', 'A') and of a suit ('c', 'd', 'h',
    // 's'); '?' outside those ranges.
    static QChar rankLetter(int number);
    static QChar suitLetter(int type);
    // "As", "Td"; "??" for a face-down card.
    QString text() const;
    // Parses "As", "td", "10h"; a face-down card for "??" or bad text.
    static Card fromText(const QString& text);

    // The face in the deck the player chose, large when `big`; null for a face-down card (the
    // views show the chosen card back for it).
    QPixmap image(bool big) const;
    QPixmap previewImage() const;

    bool operator==(const Card& o) const { return type == o.type && number == o.number; }
    // The same card drawn the same way (its marks too).
    bool looksLike(const Card& o) const
    {
        return *this == o && isPublic == o.isPublic && isRabbitHunting == o.isRabbitHunting && isDimmed == o.isDimmed
               && isShifted == o.isShifted && showsRabbitBadge == o.showsRabbitBadge;
    }
};

// Whether two lists of cards are drawn alike.
inline bool looksAlike(const QList<Card>& a, const QList<Card>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!a[i].looksLike(b[i]))
            return false;
    return true;
}

// The board to show after an update: `list` becomes the new cards, in order. Nothing of the old
// board stays, so a new hand never shows the last hand's cards.
void applyUnfoldItemsFrom(QList<Card>& list, const QList<Card>& other);

// A hand's strength: its category (0 high card .. 8 straight flush) and its five cards.
struct HandStrength {
    int type = 0;
    QList<Card> cards;
    QString description; // "Two Pair, Kings and Sevens"

    HandStrength() = default;
    HandStrength(int type, QList<Card> cards) : type(type), cards(std::move(cards)) {}
    // The description when the room gave one, else the category's name.
    QString text() const;
    QString name() const { return text(); }
};

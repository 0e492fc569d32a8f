#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// One line of a table's dealer chat, the running log of the game: who did what, as the room
// words it. The text comes in runs, each with the engine's colour for its kind (an amount, cards,
// a win), so a panel can set it in its own font; the runs are plain text.
struct DealerChatItem {
    struct Run {
        QString text;
        QColor color;
        bool bold = false;
    };

    QString name;                // shown before the line; may be empty
    QList<Run> text;             // the line
    std::optional<int> playerID; // the player the line concerns

    // The line's text without colours.
    QString plainText() const;
    // The runs as rich text at the given font size (escaped; colours kept).
    QString attributedText() const;

    // The colour of the name of a player at a seat (0..9), the same in every panel.
    static QColor colorForPlayerIndex(int index);
    // The colour of the name of a line that concerns no player.
    static QColor tableEventColor();
    // The colour of a run of a kind the room names ("amount", "cards", "win", other: plain).
    static QColor colorForKind(const QString& kind);
};

/*
 * Joins the runs of a dealer line into plain or rich text and chooses the colours for runs and
 * player names.
 */
#include "engine/table/DealerChatItem.h"

#include "engine/skin/Skin.h"

#include <array>

QString DealerChatItem::plainText() const
{
    QString out;
    for (const Run& r : text)
        out += r.text;
    return out;
}

QString DealerChatItem::attributedText() const
{
    QString out;
    for (const Run& r : text) {
        // Escaping comes before the tags are added, so a "<" in a name shows as text and does not
        // act as markup.
        QString piece = r.text.toHtmlEscaped();
        if (r.bold)
            piece = QStringLiteral("<b>%1</b>").arg(piece);
        // Both values go in with one arg() call, so a "%1" within the piece is not replaced.
        out += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(r.color.name(QColor::HexRgb), piece);
    }
    return out;
}

QColor DealerChatItem::colorForPlayerIndex(int index)
{
    // Ten colours that stay apart from one another and readable on the dark panels.
    static constexpr std::array<quint32, 10> colours{0x6FB7FF, 0xFF8A65, 0x81C784, 0xBA8CFF, 0xFFD54F,
                                                     0x4DD0E1, 0xF48FB1, 0xAED581, 0xFFB74D, 0x90A4FE};
    if (index < 0)
        return QColor(Qt::gray);
    // Indexes past the table wrap around: 12 takes the colour of 2.
    return QColor::fromRgb(colours[std::size_t(index) % colours.size()]);
}

QColor DealerChatItem::tableEventColor() { return Colors::accentText(); }

QColor DealerChatItem::colorForKind(const QString& kind)
{
    if (kind == QLatin1String("amount"))
        return Colors::accentText();
    if (kind == QLatin1String("cards"))
        return QColor(0xFF, 0xFF, 0xFF);
    if (kind == QLatin1String("win"))
        return QColor(0x7C, 0xD9, 0x7C);
    return QColor(0xD5, 0xD8, 0xDD);
}

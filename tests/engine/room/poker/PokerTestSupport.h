#pragma once

// Small helpers shared by the poker core tests.

#include "engine/room/poker/Deck.h"

#include <QTest>

#include <string>

namespace pokertest {

// Cards from text such as "As Kd 7h"; fails the test on bad text.
inline room::poker::CardList cards(const QString &text)
{
    const auto parsed = room::poker::parseCards(text.toStdString());
    if (!parsed) {
        QTest::qFail(qPrintable(QStringLiteral("bad cards: ") + text), __FILE__, __LINE__);
        return {};
    }
    return *parsed;
}

} // namespace pokertest

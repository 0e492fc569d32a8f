// Hands as the room words them, read in the player's language: every form the room's evaluator
// writes, the category names a room may send on their own, and texts that are no such hand.
#include "engine/core/Strings.h"
#include "engine/room/poker/Deck.h"
#include "engine/room/poker/HandEvaluator.h"
#include "engine/table/Card.h"
#include "engine/table/HandWords.h"

#include <QtTest>

using namespace room::poker;

class TestHandWords : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { String::setLanguage(QStringLiteral("en")); }

    // The room's own description of the best hand of these cards, as a German player reads it.
    void evaluatedHandsInGerman_data()
    {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<bool>("low"); // a 2-7 low hand
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("afterWith"); // as the dealer's "mit %1" takes it
        QTest::newRow("high card") << "As Kd 9h 7c 5s 3d 2h" << false << "Höchste Karte, Ass" << "höchster Karte, Ass";
        QTest::newRow("pair") << "Ks Kd 9h 7c 5s 3d 2h" << false << "Paar, Könige" << "Paar, Könige";
        QTest::newRow("two pair") << "Ks Kd 7h 7c 5s 3d 2h" << false << "Zwei Paare, Könige und Siebenen"
                                  << "zwei Paaren, Könige und Siebenen";
        QTest::newRow("three of a kind") << "Qs Qd Qh 7c 5s 3d 2h" << false << "Drilling, Damen" << "Drilling, Damen";
        QTest::newRow("wheel") << "Kd As 2d 3h 4c 5s Kh" << false << "Straße, Fünf hoch" << "Straße, Fünf hoch";
        QTest::newRow("flush") << "2h 5h 9h Jh Kh 3h Ac" << false << "Flush, König hoch" << "Flush, König hoch";
        QTest::newRow("full house") << "Ks Kd Kh 7c 7s 3d 2h" << false << "Full House, Könige über Siebenen"
                                    << "Full House, Könige über Siebenen";
        QTest::newRow("four of a kind") << "As Ad Ah Ac 7s 3d 9h" << false << "Vierling, Asse" << "Vierling, Asse";
        QTest::newRow("straight flush") << "5h 6h 7h 8h 9h Th Ac" << false << "Straight Flush, Zehn hoch"
                                        << "Straight Flush, Zehn hoch";
        QTest::newRow("royal flush") << "Ts Js Qs Ks As 9s 2h" << false << "Royal Flush" << "Royal Flush";
        QTest::newRow("low") << "Kd 7s 5d 4h 3c 2s Jh" << true << "Sieben-Fünf Low" << "Sieben-Fünf Low";
        QTest::newRow("paired low") << "7s 7d 5d 4h 3c" << true << "Paar, Siebenen" << "Paar, Siebenen";
    }
    void evaluatedHandsInGerman()
    {
        QFETCH(QString, cards);
        QFETCH(bool, low);
        QFETCH(QString, german);
        QFETCH(QString, afterWith);
        const CardList c = *parseCards(cards.toStdString());
        const QString english = (low ? evaluateLowball27(c) : evaluateHigh(c)).description();
        QCOMPARE(HandWords::localized(english), english);
        QCOMPARE(HandWords::localizedAfterWith(english), english);
        String::setLanguage(QStringLiteral("de"));
        QCOMPARE(HandWords::localized(english), german);
        QCOMPARE(HandWords::localizedAfterWith(english), afterWith);
    }

    // A room may name only the category; anything else it says (a name, a hand it words
    // otherwise) stands as it came.
    void otherTextsInGerman_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("german");
        QTest::newRow("bare category") << "Three of a Kind" << "Drilling";
        QTest::newRow("bare two pair") << "Two Pair" << "Zwei Paare";
        QTest::newRow("unknown rank word") << "Pair of Jokers" << "Pair of Jokers";
        QTest::newRow("words before a hand") << "Ann has Two Pair, Kings and Sevens" << "Ann has Two Pair, Kings and Sevens";
        QTest::newRow("empty") << "" << "";
    }
    void otherTextsInGerman()
    {
        QFETCH(QString, text);
        QFETCH(QString, german);
        String::setLanguage(QStringLiteral("de"));
        QCOMPARE(HandWords::localized(text), german);
    }

    // The strength shown at a seat: the room's description, else its category's name.
    void strengthInGerman()
    {
        String::setLanguage(QStringLiteral("de"));
        HandStrength strength(2, {});
        QCOMPARE(strength.text(), QStringLiteral("Zwei Paare"));
        strength.description = QStringLiteral("Two Pair, Kings and Sevens");
        QCOMPARE(strength.text(), QStringLiteral("Zwei Paare, Könige und Siebenen"));
    }
};

QTEST_GUILESS_MAIN(TestHandWords)
#include "tst_handwords.moc"

/*
 * Checks typed amounts and labels the fields they are typed in. Reading leaves number conventions
 * to the parser and adds the above-zero rule, turning each refusal into a text for the player.
 * Labelling keeps its only state in the field's child widgets, so it can be repeated when the
 * currency changes.
 */
#include "cashier/CashierAmount.h"

#include "engine/core/Amount.h"
#include "engine/core/Currency.h"
#include "engine/core/Strings.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>

#include <algorithm>

std::optional<qint64> CashierAmount::read(const QString& text, double multiplier, const QString& fallback, QString* why,
                                          const QString& tooSmall)
{
    const Amount::ParseResult parsed = Amount::parse(text, multiplier);
    QString reason;
    // A parsed zero fails this test and goes on to the switch, where it gets its own reason.
    if (parsed && *parsed.units > 0)
        return parsed.units;
    switch (parsed.error) {
    case Amount::ParseError::Negative: reason = String::amountNegative(); break;
    case Amount::ParseError::NotWhole: reason = String::amountTooFine(); break;
    case Amount::ParseError::OutOfRange: reason = String::amountToBig(); break;
    case Amount::ParseError::Ambiguous: {
        // How the player's numbers write 1,250 and a half in this currency.
        const qint64 m = std::max<qint64>(1, qint64(multiplier));
        // With a multiplier of 100 this is 125000 + 50 units, that is 1,250 and a half; with 1, m
        // / 2 is 0 and the example stays whole.
        reason = String::amountUnclear().arg(Amount::toText(1250 * m + m / 2, multiplier));
        break;
    }
    case Amount::ParseError::NotANumber:
        reason = text.trimmed().isEmpty() ? fallback : String::amountNotANumber();
        break;
    case Amount::ParseError::None: reason = tooSmall.isEmpty() ? fallback : tooSmall; break; // zero
    }
    if (why)
        *why = reason;
    return std::nullopt;
}

void CashierAmount::showCurrency(QLineEdit* field, const Currency& currency)
{
    if (!field)
        return;
    // The object name is how later calls find the label again; without a match they would add
    // another.
    auto* mark = field->findChild<QLabel*>(QStringLiteral("currencyMark"), Qt::FindDirectChildrenOnly);
    if (!mark) {
        mark = new QLabel(field);
        mark->setObjectName(QStringLiteral("currencyMark"));
        // Clicks over the mark must reach the field beneath it.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // In the field's own ink, a little fainter than what is typed.
        QPalette look = mark->palette();
        QColor ink = field->palette().color(QPalette::Text);
        ink.setAlphaF(0.7);
        look.setColor(QPalette::WindowText, ink);
        mark->setPalette(look);
        auto* row = new QHBoxLayout(field);
        row->setContentsMargins(0, 0, 8, 0);
        row->addStretch(1);
        row->addWidget(mark);
    }
    mark->setFont(field->font());
    const QString text = Amount::sign(currency);
    mark->setText(text);
    mark->setVisible(!text.isEmpty());
    QMargins margins = field->textMargins();
    // The 12 covers the layout's 8 pixel margin plus a 4 pixel gap. The right margin is replaced,
    // not added to, so repeated calls don't widen it.
    margins.setRight(text.isEmpty() ? 0 : QFontMetrics(field->font()).horizontalAdvance(text) + 12);
    field->setTextMargins(margins);
}

/*
 * Makes the English texts out of the key names themselves, then overwrites the few that spelling
 * can't produce. Each table is built on first use and handed out by reference.
 */
#include "engine/Strings.h"

// Texts of the engine. English is complete; every other language may fall back to it.
namespace strings_table {

namespace {
// A capital after the first character starts a new lower-case word: "clearAll" gives "Clear all".
// Underscores vanish without leaving a space.
QString humanize(const char* key)
{
    QString out;
    const QString k = QString::fromLatin1(key);
    for (qsizetype i = 0; i < k.size(); ++i) {
        const QChar c = k.at(i);
        if (c == QLatin1Char('_'))
            continue;
        if (i == 0)
            out += c.toUpper();
        else if (c.isUpper()) {
            out += QLatin1Char(' ');
            out += c.toLower();
        } else
            out += c;
    }
    return out;
}

QHash<QString, QString> makeEnglish()
{
    QHash<QString, QString> t;
// The stored key loses its underscores, so look-ups must use the name without them.
#define POKER_STRING_HUMANIZE(key) t.insert(QString::fromLatin1(#key).remove(QLatin1Char('_')), humanize(#key));
    POKER_STRING_KEYS(POKER_STRING_HUMANIZE)
#undef POKER_STRING_HUMANIZE
    t[QStringLiteral("newLine")] = QStringLiteral("\n");
    t[QStringLiteral("ok")] = QStringLiteral("OK");
    return t;
}
} // namespace

const QHash<QString, QString>& table(const QString& languageCode)
{
    static const QHash<QString, QString> english = makeEnglish();
    static const QHash<QString, QString> empty;
    if (languageCode == QLatin1String("en"))
        return english;
    // Every code but "en" gets this empty table, "de" too; being static, it outlives the call.
    return empty;
}

const QHash<QString, QString>& labels(const QString&)
{
    static const QHash<QString, QString> english = {
        {QStringLiteral("LABEL.CASHIER"), QStringLiteral("Cashier")},
    };
    return english;
}

QList<Language> languages()
{
    return {{QStringLiteral("en"), QStringLiteral("English")}, {QStringLiteral("de"), QStringLiteral("Deutsch")}};
}

} // namespace strings_table

#include "engine/table/HandWords.h"

#include "engine/core/Strings.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace HandWords {

namespace {

// The rank word's own key ("RANK.KING", "RANK.KINGS"), or an empty one for a word that is none:
// the catalogue's "RANK." texts, by their English.
QString rankKey(const QString& word)
{
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> out;
        for (const text_catalogue::Entry& e : text_catalogue::labels())
            if (e.key.startsWith(QLatin1String("RANK.")))
                out.insert(e.english, e.key);
        return out;
    }();
    return keys.value(word);
}

struct Form {
    QString key;
    QRegularExpression english; // the key's English with each %n a word
};

// Every "HAND." text of the catalogue, read as a pattern of its English.
const QList<Form>& forms()
{
    static const QList<Form> list = [] {
        QList<Form> out;
        for (const text_catalogue::Entry& e : text_catalogue::labels()) {
            if (!e.key.startsWith(QLatin1String("HAND.")))
                continue;
            QStringList pieces;
            for (const QString& piece : e.english.split(QRegularExpression(QStringLiteral("%\\d"))))
                pieces << QRegularExpression::escape(piece);
            const QString pattern = pieces.join(QLatin1String("([A-Za-z]+)"));
            out.append({e.key, QRegularExpression(QRegularExpression::anchoredPattern(pattern))});
        }
        return out;
    }();
    return list;
}

// The key of a hand's form after "with" ("HAND_WITH.TWO_PAIR_OF" for "HAND.TWO_PAIR_OF"), or the
// form's own key where the catalogue has no such form.
QString afterWithKey(const QString& formKey)
{
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        for (const text_catalogue::Entry& e : text_catalogue::labels())
            if (e.key.startsWith(QLatin1String("HAND_WITH.")))
                out.insert(e.key);
        return out;
    }();
    const QString key = QStringLiteral("HAND_WITH.") + formKey.section(QLatin1Char('.'), 1);
    return keys.contains(key) ? key : formKey;
}

QString worded(const QString& english, bool afterWith)
{
    if (english.isEmpty())
        return english;
    for (const Form& form : forms()) {
        const QRegularExpressionMatch m = form.english.match(english);
        if (!m.hasMatch())
            continue;
        QString text = String::clean(afterWith ? afterWithKey(form.key) : form.key);
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) {
            const QString key = rankKey(m.captured(i));
            if (key.isEmpty())
                return english;
            text = text.arg(String::clean(key));
        }
        return text;
    }
    return english;
}

} // namespace

QString localized(const QString& english) { return worded(english, false); }

QString localizedAfterWith(const QString& english) { return worded(english, true); }

} // namespace HandWords

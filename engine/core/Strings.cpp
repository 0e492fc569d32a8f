#include "engine/core/Strings.h"

#include "engine/core/NotificationNames.h"
#include "engine/core/ObservableClass.h"
#include "engine/skin/Skin.h"
#include "engine/core/UserDefaults.h"

#include <QRegularExpression>
#include <QUrl>

QList<Language> Language::allCases()
{
    return strings_table::languages();
}

Language Language::current()
{
    const QString code = String::languageCode();
    for (const auto& l : allCases())
        if (l.code == code)
            return l;
    return allCases().constFirst();
}

QString String::languageCode()
{
    const QString code = UserDefaults::currentLanguage();
    for (const auto& l : strings_table::languages())
        if (l.code == code)
            return code;
    return QStringLiteral("en");
}

void String::setLanguage(const QString& code)
{
    UserDefaults::setLanguage(code);
    postNotification(NotificationNames::languageChanged);
}

QString String::text(const char* key)
{
    QString k = QString::fromLatin1(key);
    if (k.endsWith(QLatin1Char('_'))) // a key that is a C++ keyword, e.g. register_
        k.chop(1);
    const auto& local = strings_table::table(languageCode());
    if (auto it = local.constFind(k); it != local.constEnd())
        return *it;
    const auto& english = strings_table::table(QStringLiteral("en"));
    if (auto it = english.constFind(k); it != english.constEnd())
        return *it;
    return k;
}

#define POKER_STRING_DEFINE(key) \
    QString String::key() { return text(#key); }
POKER_STRING_KEYS(POKER_STRING_DEFINE)
#undef POKER_STRING_DEFINE

QString String::clean(const QString& key)
{
    const auto& local = strings_table::labels(languageCode());
    if (auto it = local.constFind(key); it != local.constEnd())
        return *it;
    return forceEnglish(key);
}

QString String::forceEnglish(const QString& key)
{
    const auto& english = strings_table::labels(QStringLiteral("en"));
    if (auto it = english.constFind(key); it != english.constEnd())
        return *it;
    // An unknown server key reads as its last word, e.g. "LABEL.STAKES" -> "Stakes".
    QString word = key.section(QLatin1Char('.'), -1).toLower();
    word.replace(QLatin1Char('_'), QLatin1Char(' '));
    return capitalizingFirstLetter(word);
}

QString String::custom(const QString& name)
{
    return name + QLatin1Char('_') + QString::number(Skin::current().skinID);
}

QString String::themed(const QString& name)
{
    const auto theme = UserDefaults::selectedTheme();
    if (!UserDefaults::isUsingTheme() || !theme || theme->isEmpty())
        return name;
    return name + QLatin1Char('_') + *theme;
}

QString String::newLineInsteadOfSpace(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return out;
}

QString String::capitalizingFirstLetter(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QStringList String::checkForUrls(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"((https?://[^\s<>"']+|www\.[^\s<>"']+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        QString s = it.next().captured(1);
        while (!s.isEmpty() && QStringLiteral(".,;:!?)").contains(s.back()))
            s.chop(1);
        if (s.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            s.prepend(QStringLiteral("https://"));
        const QUrl url(s, QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            && !url.host().isEmpty())
            out << url.toString();
    }
    return out;
}

/*
 * Looks up the client's texts and the room's labels in the current language, falling back to the
 * English built into the program. A lookup reads the stored language code from UserDefaults, takes
 * that language's catalogue from a cache filled on first use, and asks Qt's translator for the
 * text. Choosing a language stores its code, then sets the default locale, swaps the translators
 * installed in the application and last posts the notification, so listeners already read the new
 * texts. A few plain text helpers follow, one of which extracts web addresses.
 */
#include "engine/core/Strings.h"

#include "engine/protocol/NotificationNames.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/UserDefaults.h"
#include "engine/room/RoomText.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>
#include <QTranslator>
#include <QUrl>

#include <map>
#include <memory>

namespace {

// Both the lists and the lookups pass their keys through here, so text("register_") and
// text("register") find the same entry.
QString keyName(const char* key)
{
    QString k = QString::fromLatin1(key);
    if (k.endsWith(QLatin1Char('_'))) // a key that is a C++ word, e.g. register_
        k.chop(1);
    return k;
}

// One language's catalogues: ours, and Qt's own for its standard dialogs and buttons.
struct Catalogue {
    QTranslator texts;
    QTranslator qt;
};

// Guards the cache in catalogueFor. The lock is held while a file loads, so two threads asking for
// the same language load it once.
QMutex& catalogueMutex()
{
    static QMutex m;
    return m;
}

// The catalogue of a language, loaded once; none for English (the texts' own language) or a
// language without one.
std::shared_ptr<Catalogue> catalogueFor(const QString& code)
{
    if (code == QLatin1String("en"))
        return nullptr;
    QMutexLocker lock(&catalogueMutex());
    static std::map<QString, std::shared_ptr<Catalogue>> loaded;
    auto it = loaded.find(code);
    if (it == loaded.end()) {
        auto c = std::make_shared<Catalogue>();
        // A language whose texts fail to load is cached as a null pointer, so the file is tried
        // once and later calls go straight to English. Qt's own catalogue is optional: its load
        // result is ignored.
        if (!c->texts.load(QStringLiteral(":/translations/texts_") + code + QStringLiteral(".qm")))
            c.reset();
        else
            (void)c->qt.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        it = loaded.emplace(code, std::move(c)).first;
    }
    return it->second;
}

// Puts the language's catalogues in the application (which then sends LanguageChange to every
// widget) in place of the ones there before. Only from the application's thread.
void installInApplication(const QString& code)
{
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    // Qt does not own installed translators, so this pointer keeps them alive until they are
    // removed.
    static std::shared_ptr<Catalogue> installed;
    auto next = catalogueFor(code);
    // Two null pointers are equal as well: going from English to a language without a catalogue
    // installs nothing and sends no event.
    if (next == installed)
        return;
    if (installed) {
        QCoreApplication::removeTranslator(&installed->texts);
        QCoreApplication::removeTranslator(&installed->qt);
    }
    installed = next;
    if (installed) {
        if (!installed->qt.isEmpty())
            QCoreApplication::installTranslator(&installed->qt);
        // Qt asks the translator installed last first, so the client's texts go in after Qt's and
        // win where both have an answer.
        QCoreApplication::installTranslator(&installed->texts);
    }
}

// The key is passed as Qt's disambiguation, which lets two entries with the same English text have
// different translations. An empty result counts as missing.
QString translated(const char* context, const char* english, const char* key, const QString& englishText)
{
    if (const auto c = catalogueFor(String::languageCode())) {
        QString s = c->texts.translate(context, english, key);
        if (!s.isEmpty())
            return s;
    }
    return englishText;
}

// A text of the list: its key and English text, made once.
struct ListedText {
    QByteArray key;
    QByteArray english;
    QString englishText;

    ListedText(const char* cppKey, const char* text)
        : key(keyName(cppKey).toLatin1()), english(text), englishText(QString::fromUtf8(text))
    {
    }
    // The language is looked up at each call, so a ListedText kept in a static still follows a
    // language change.
    QString get() const { return translated(text_catalogue::textContext, english.constData(), key.constData(), englishText); }
};

// Built from the list on the first call. A key inserted twice keeps its last text, and two keys
// that differ only in one trailing underscore count as the same.
const QHash<QString, ListedText>& textsByKey()
{
    static const QHash<QString, ListedText> t = [] {
        QHash<QString, ListedText> out;
#define POKER_STRING_ENTRY(key, english) out.insert(keyName(#key), ListedText(#key, english));
        POKER_TEXTS(POKER_STRING_ENTRY)
#undef POKER_STRING_ENTRY
        return out;
    }();
    return t;
}

// A key of the room's labels ("LABEL.STAKES"): capitals, digits and underscores in two parts or
// more. Anything else is a text already ("H.O.R.S.E.", "An Tischen") and reads as it stands.
bool isLabelKey(const QString& text)
{
    // Each dot must be followed by at least one character, so the final dot of "H.O.R.S.E." rules
    // it out, while "An Tischen" fails on its small letters.
    static const QRegularExpression key(QStringLiteral("^[A-Z][A-Z0-9_]*(\\.[A-Z0-9_]+)+$"));
    return key.match(text).hasMatch();
}

const QHash<QString, QByteArray>& labelsByKey()
{
    static const QHash<QString, QByteArray> t = [] {
        QHash<QString, QByteArray> out;
#define POKER_LABEL_ENTRY(key, english) out.insert(QStringLiteral(key), QByteArray(english));
        POKER_LABELS(POKER_LABEL_ENTRY)
#undef POKER_LABEL_ENTRY
        return out;
    }();
    return t;
}

} // namespace

namespace text_catalogue {

const QList<Entry>& all()
{
    static const QList<Entry> t = {
#define POKER_STRING_LIST(key, english) {keyName(#key), QString::fromUtf8(english)},
        POKER_TEXTS(POKER_STRING_LIST)
#undef POKER_STRING_LIST
    };
    return t;
}

const QList<Entry>& labels()
{
    static const QList<Entry> t = {
#define POKER_LABEL_LIST(key, english) {QStringLiteral(key), QString::fromUtf8(english)},
        POKER_LABELS(POKER_LABEL_LIST)
#undef POKER_LABEL_LIST
    };
    return t;
}

// Unlike translated(), this does not fall back to English, so a gap in a catalogue shows up as a
// null string. "en" has no catalogue and gives null for everything.
QString translation(const QString& languageCode, const char* context, const QString& english, const QString& key)
{
    const auto c = catalogueFor(languageCode);
    if (!c)
        return {};
    const QString s = c->texts.translate(context, english.toUtf8().constData(), key.toUtf8().constData());
    return s.isEmpty() ? QString() : s;
}

QList<Language> languages()
{
    return {{QStringLiteral("en"), QStringLiteral("English")}, {QStringLiteral("de"), QStringLiteral("Deutsch")}};
}

} // namespace text_catalogue

QList<Language> Language::allCases()
{
    return text_catalogue::languages();
}

Language Language::current()
{
    const QString code = String::languageCode();
    for (const auto& l : allCases())
        if (l.code == code)
            return l;
    // languageCode() returns only listed codes, so the loop finds its match; the first entry,
    // English, is the fallback.
    return allCases().constFirst();
}

// A stored code that is not in the list, such as "fr", reads as "en"; the setting itself is left
// as it was.
QString String::languageCode()
{
    const QString code = UserDefaults::currentLanguage();
    for (const auto& l : text_catalogue::languages())
        if (l.code == code)
            return code;
    return QStringLiteral("en");
}

QLocale Language::locale() const
{
    if (code == QLatin1String("de"))
        return QLocale(QLocale::German, QLocale::Germany);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

void String::setLanguage(const QString& code)
{
    // Must come first: current() and languageCode() below read the code back from the settings.
    UserDefaults::setLanguage(code);
    QLocale::setDefault(Language::current().locale());
    installInApplication(languageCode());
    postNotification(NotificationNames::languageChanged);
}

// Applies the stored choice without writing it again or notifying listeners. Called before the
// application object exists, it sets only the locale.
void String::loadStoredLanguage()
{
    QLocale::setDefault(Language::current().locale());
    installInApplication(languageCode());
}

QString String::text(const char* key)
{
    const auto& all = textsByKey();
    const QString k = keyName(key);
    if (auto it = all.constFind(k); it != all.constEnd())
        return it->get();
    return k;
}

// Defines one accessor for each key in the list. The static holds the key and the English text
// from the first call on; get() then picks the language each time.
#define POKER_STRING_DEFINE(key, english) \
    QString String::key() \
    { \
        static const ListedText t(#key, english); \
        return t.get(); \
    }
POKER_TEXTS(POKER_STRING_DEFINE)
#undef POKER_STRING_DEFINE

QString String::clean(const QString& key)
{
    const auto& all = labelsByKey();
    if (auto it = all.constFind(key); it != all.constEnd())
        return translated(text_catalogue::labelContext, it->constData(), key.toUtf8().constData(), QString::fromUtf8(*it));
    return forceEnglish(key);
}

// Missing fields read as empty, so a message without a key gives back its plain words. The values
// must be JSON strings, because toString() turns a number into an empty string.
QString String::roomWords(const QJsonObject& message, const QString& field)
{
    QStringList args;
    for (const auto& v : message.value(room::RoomText::argsField(field)).toArray())
        args << v.toString();
    return roomWords(message.value(field).toString(), message.value(room::RoomText::keyField(field)).toString(), args);
}

QString String::roomWords(const QString& english, const QString& key, const QStringList& args)
{
    const auto& all = labelsByKey();
    const auto it = all.constFind(key);
    if (key.isEmpty() || it == all.constEnd())
        return english;
    // The values go in after the translation is found, since the catalogue is searched by the
    // unfilled English text.
    return room::RoomText::filled(
        translated(text_catalogue::labelContext, it->constData(), key.toUtf8().constData(), QString::fromUtf8(*it)), args);
}

QString String::forceEnglish(const QString& key)
{
    const auto& all = labelsByKey();
    if (auto it = all.constFind(key); it != all.constEnd())
        return QString::fromUtf8(*it);
    if (!isLabelKey(key))
        return key;
    // An unknown server key reads as its last word, e.g. "LABEL.STAKES" -> "Stakes".
    QString word = key.section(QLatin1Char('.'), -1).toLower();
    word.replace(QLatin1Char('_'), QLatin1Char(' '));
    return capitalizingFirstLetter(word);
}

QString String::newLineInsteadOfSpace(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return out;
}

// The other characters stay as they are, which is why forceEnglish lowers its word first.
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
        // The pattern stops only at blanks, angle brackets and quotes, so it also takes the
        // punctuation that ends a sentence. A match ending in ")." loses both characters, one in
        // each pass.
        while (!s.isEmpty() && QStringLiteral(".,;:!?)").contains(s.back()))
            s.chop(1);
        // Without a scheme the address would fail the http and https test below.
        if (s.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            s.prepend(QStringLiteral("https://"));
        const QUrl url(s, QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            && !url.host().isEmpty())
            out << url.toString();
    }
    return out;
}

#pragma once

#include "engine/core/Texts.inc"

#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// A language the client can be shown in.
struct Language {
    QString code;  // "en", "de", ...
    QString title; // the language's own name

    // The number conventions amounts are shown and read in for this language ("1,250.50" in
    // English, "1.250,50" in German), whatever the machine's own locale.
    QLocale locale() const;

    static QList<Language> allCases();
    static Language current();
};

// The client's texts, reached as String::<key>() in the current language. The English texts are
// the list in Texts.inc; every other language is a Qt translation catalogue
// (translations/texts_<code>.ts, built into the program as .qm), loaded when the language is
// chosen and installed in the application, so Qt's own dialogs follow it too.
class String {
public:
#define POKER_STRING_DECLARE(key, english) static QString key();
    POKER_TEXTS(POKER_STRING_DECLARE)
#undef POKER_STRING_DECLARE

    // Text of a key in the current language; English when the language lacks it; the key
    // itself when the list has no such key.
    static QString text(const char* key);
    // Texts of server-style keys such as "LABEL.CASHIER" in the current language; an unknown key
    // reads as its last part ("LABEL.SOMETHING_NEW": "Something new"), and a text that is no key
    // (a name, a text already translated) as it stands.
    static QString clean(const QString& key);
    // The room's words in a message's `field` ("message", "text"...) in the current language:
    // the text of the key it sent beside them (`field`Key, with its values in `field`Args) when
    // the catalogue knows the key, else the words as the room sent them.
    static QString roomWords(const QJsonObject& message, const QString& field = QStringLiteral("message"));
    // The same from its parts: the words as the room sent them, their key and its values.
    static QString roomWords(const QString& english, const QString& key, const QStringList& args);
    // The English text of a server-style key, whatever the current language (else as clean).
    static QString forceEnglish(const QString& key);
    static QString newLineInsteadOfSpace(const QString& text);
    static QString capitalizingFirstLetter(const QString& text);
    // Web addresses found in the text, in text order (http and https only).
    static QStringList checkForUrls(const QString& text);

    // Switches the interface language, keeps the choice and tells every listener
    // (languageChanged); Qt sends its own LanguageChange event to every widget as well.
    static void setLanguage(const QString& code);
    // The stored language's catalogue, installed once the application exists (start-up).
    static void loadStoredLanguage();
    static QString languageCode();
};

// The text lists and catalogues, for the checks that keep them in step.
namespace text_catalogue {
struct Entry {
    QString key;     // "fold"; a C++ word loses its trailing "_" ("register")
    QString english;
};
inline constexpr const char* textContext = "String";
inline constexpr const char* labelContext = "Label";
const QList<Entry>& all();    // POKER_TEXTS, in list order
const QList<Entry>& labels(); // POKER_LABELS, in list order
// The text of `english` (key `key`) in a language's catalogue, or a null string when the
// catalogue lacks it.
QString translation(const QString& languageCode, const char* context, const QString& english, const QString& key);
QList<Language> languages();
} // namespace text_catalogue

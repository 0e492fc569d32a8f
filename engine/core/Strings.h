#pragma once

#include "engine/core/StringKeys.inc"

#include <QHash>
#include <QString>
#include <QStringList>

// A language the client can be shown in.
struct Language {
    QString code;  // "en", "de", ...
    QString title; // the language's own name

    static QList<Language> allCases();
    static Language current();
};

// The engine's localized texts, reached as String::<key>() in the current language.
class String {
public:
#define POKER_STRING_DECLARE(key) static QString key();
    POKER_STRING_KEYS(POKER_STRING_DECLARE)
#undef POKER_STRING_DECLARE

    // Text of a key in the current language; English when the language lacks it; the key
    // itself when no language has it.
    static QString text(const char* key);
    // Texts of server-style keys such as "LABEL.CASHIER" in the current language.
    static QString clean(const QString& key);
    // The English text of a server-style key, whatever the current language.
    static QString forceEnglish(const QString& key);
    // Skin image-name transforms: "table_logo" -> "table_logo_<skin id>" when the skin has its
    // own artwork, and the themed variant "<name>_<theme>" while a theme is on.
    static QString custom(const QString& name);
    static QString themed(const QString& name);
    static QString newLineInsteadOfSpace(const QString& text);
    static QString capitalizingFirstLetter(const QString& text);
    // Web addresses found in the text, in text order (http and https only).
    static QStringList checkForUrls(const QString& text);

    // Switches the interface language and tells every listener (languageChanged).
    static void setLanguage(const QString& code);
    static QString languageCode();
};

// Lookup tables, per language code: key -> text.
namespace strings_table {
const QHash<QString, QString>& table(const QString& languageCode);
const QHash<QString, QString>& labels(const QString& languageCode); // "LABEL.X" keys
QList<Language> languages();
}

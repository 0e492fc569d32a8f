// Brings the translation catalogues (translations/texts_<language>.ts) in step with the text
// lists of engine/core/Texts.inc: a new text gets an empty, unfinished translation; a text whose
// English changed keeps its old translation marked unfinished; a text no longer listed goes.
// Translations, finished or not, are kept. The catalogues are Qt Linguist files: translate the
// unfinished entries in Linguist or by hand. Run by the build target update_texts.

#include "engine/core/Texts.inc"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

struct Listed {
    QString key;
    QString english;
};

// The defaults describe a text the catalogue lacks: nothing translated and not finished.
struct Translated {
    QString source;
    QString translation;
    bool finished = false;
};

// Drops a single trailing underscore, so a list name `delete_` becomes the key `delete`.
QString keyName(const char* key)
{
    QString k = QString::fromLatin1(key);
    if (k.endsWith(QLatin1Char('_')))
        k.chop(1);
    return k;
}

QList<Listed> listedTexts()
{
    return {
#define ENTRY(key, english) {keyName(#key), QString::fromUtf8(english)},
        POKER_TEXTS(ENTRY)
#undef ENTRY
    };
}

// Label keys are string literals already, whereas the keys in listedTexts() are bare names that
// the macro turns into strings.
QList<Listed> listedLabels()
{
    return {
#define ENTRY(key, english) {QStringLiteral(key), QString::fromUtf8(english)},
        POKER_LABELS(ENTRY)
#undef ENTRY
    };
}

QString escaped(const QString& s)
{
    QString out = s.toHtmlEscaped();
    // Quotes need no escaping in element text. A text that itself contains &quot; survives,
    // because its ampersand has become &amp; by now and no longer matches.
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\"")); // as Linguist writes them
    return out;
}

// context -> key -> what the catalogue has
using Catalogue = QHash<QString, QHash<QString, Translated>>;

// Collects each message piece by piece and stores it on reaching its translation, so source and
// comment must come before that element, as main() writes them. For a key that occurs twice in a
// context the later entry wins. On false, `out` may be partly filled and must not be used.
bool read(const QString& path, Catalogue& out, QString& language)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    QString context;
    Translated message;
    QString key;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS"))
            language = xml.attributes().value(QLatin1String("language")).toString();
        else if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("message"))
            message = {}, key.clear();
        else if (name == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (name == QLatin1String("comment"))
            key = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            // Linguist marks open entries with a type attribute; a finished one has none.
            message.finished = type.isEmpty();
            message.translation = xml.readElementText();
            if (type != QLatin1String("vanished") && type != QLatin1String("obsolete"))
                out[context].insert(key, message);
        }
    }
    // Broken XML also ends the loop above, so without this check a half-read catalogue would pass
    // as complete and main() would write it back with translations missing.
    if (xml.hasError()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(xml.errorString()));
        return false;
    }
    return true;
}

} // namespace

// Each argument is a catalogue to rewrite in place. A failure skips that catalogue only; the rest
// are still handled.
int main(int argc, char** argv)
{
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        Catalogue old;
        QString language;
        if (!read(path, old, language)) {
            std::fprintf(stderr, "%s: can't read\n", qPrintable(path));
            ++failures;
            continue;
        }
        int added = 0, changed = 0, unfinished = 0;
        QString text;
        QTextStream out(&text);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
            << "<TS version=\"2.1\" language=\"" << language << "\" sourcelanguage=\"en\">\n";
        // Walks the list, not the old catalogue, so the output takes the list's order and unlisted
        // keys drop out. A context the old catalogue lacks gives an empty hash, and all its texts
        // count as new.
        const auto writeContext = [&](const QString& context, const QList<Listed>& list) {
            out << "<context>\n    <name>" << context << "</name>\n";
            const auto& had = old.value(context);
            for (const Listed& l : list) {
                Translated t = had.value(l.key);
                if (!had.contains(l.key))
                    ++added;
                else if (t.source != l.english)
                    ++changed, t.finished = false;
                // An entry marked finished but empty counts as open too, by the same test that
                // writes the type attribute below. One new, one changed and one untouched finished
                // text print as 1 new, 1 changed, 2 to translate.
                if (!t.finished || t.translation.isEmpty())
                    ++unfinished;
                out << "    <message>\n        <source>" << escaped(l.english) << "</source>\n"
                    << "        <comment>" << escaped(l.key) << "</comment>\n        <translation"
                    << (t.finished && !t.translation.isEmpty() ? "" : " type=\"unfinished\"") << ">"
                    << escaped(t.translation) << "</translation>\n    </message>\n";
            }
            out << "</context>\n";
        };
        // These names must stay as they are in the catalogues, since the old translations are
        // looked up by them. Other contexts are not carried over.
        writeContext(QStringLiteral("Label"), listedLabels());
        writeContext(QStringLiteral("String"), listedTexts());
        out << "</TS>\n";
        out.flush();
        // QSaveFile writes to a temporary file and replaces the catalogue only in commit(), so a
        // failed write leaves the old translations in place.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
            std::fprintf(stderr, "%s: can't write\n", qPrintable(path));
            ++failures;
            continue;
        }
        std::printf("%s: %d new, %d changed, %d to translate\n", qPrintable(path), added, changed, unfinished);
    }
    // A nonzero exit status lets the calling build step notice that a catalogue failed.
    return failures ? 1 : 0;
}

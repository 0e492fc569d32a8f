#include "engine/table/Message.h"

#include "engine/core/Strings.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Escaped for rich text, line breaks kept as breaks.
QString escaped(const QString& text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return out;
}

} // namespace

QString Message::attributedText() const
{
    const QString plain = text.value_or(QString());
    if (!isAdminLink || !isAdminLine())
        return escaped(plain);
    // The addresses of the room's own link messages become links; each is checked to be a web
    // address (String::checkForUrls) before it is written into the markup, and written escaped.
    static const QRegularExpression re(QStringLiteral(R"(https?://[^\s<>"']+|www\.[^\s<>"']+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    for (auto it = re.globalMatch(plain); it.hasNext();) {
        const auto match = it.next();
        const QStringList urls = String::checkForUrls(match.captured(0));
        if (urls.isEmpty())
            continue;
        const QUrl url(urls.first());
        // The part of the match the address covers (trailing punctuation stays text).
        qsizetype length = match.capturedLength(0);
        while (length > 0 && QStringLiteral(".,;:!?)").contains(plain.at(match.capturedStart(0) + length - 1)))
            --length;
        out += escaped(plain.mid(at, match.capturedStart(0) - at));
        out += QStringLiteral("<a href=\"%1\" style=\"color:#7db8ff\">%2</a>")
                   .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), escaped(plain.mid(match.capturedStart(0), length)));
        at = match.capturedStart(0) + length;
    }
    out += escaped(plain.mid(at));
    return out;
}

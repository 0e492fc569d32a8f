/*
 * Reads the room's gateway descriptions from JSON and picks the texts and gateways that suit the
 * player. Texts are kept in every language received and chosen when asked for, so a change of
 * language needs no new message. Gateways are likewise filtered by the selected currency on
 * request.
 */
#include "engine/cashier/GatewayResponseInfo.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>

// Entries that are not strings are skipped. QJsonObject iterates in key order, which decides the
// last fallback in currentText.
QList<LocalizableServerString> LocalizableServerString::listFrom(const QJsonObject& texts)
{
    QList<LocalizableServerString> out;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        if (it.value().isString())
            out.append({it.key(), it.value().toString()});
    return out;
}

// Tries the player's language, then English, then the first text: a French player gets English
// from de and en, but German from de and it.
QString currentText(const QList<LocalizableServerString>& texts)
{
    const QString language = Language::current().code;
    for (const auto& t : texts)
        if (t.language == language)
            return t.text;
    for (const auto& t : texts)
        if (t.language == QLatin1String("en"))
            return t.text;
    return texts.isEmpty() ? QString() : texts.first().text;
}

QStringList GatewayFieldItem::shownValues() const
{
    const QString language = Language::current().code;
    if (valueTitles.contains(language))
        return valueTitles.value(language);
    // Without a list for the player's language or English, the raw values themselves are shown.
    return valueTitles.value(QStringLiteral("en"), valueStrings);
}

GatewayResponseInfo GatewayResponseInfo::fromJson(const QJsonObject& o)
{
    GatewayResponseInfo g;
    g.name = o.value(QStringLiteral("name")).toString();
    g.titles = LocalizableServerString::listFrom(o.value(QStringLiteral("titles")).toObject());
    g.note = LocalizableServerString::listFrom(o.value(QStringLiteral("note")).toObject());
    g.showsSubmit = o.value(QStringLiteral("showsSubmit")).toBool(true);
    g.isVoucher = o.value(QStringLiteral("isVoucher")).toBool();
    for (const auto& c : o.value(QStringLiteral("currencies")).toArray())
        g.currencyIDs.append(c.toInt());
    for (const auto& v : o.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject f = v.toObject();
        GatewayFieldItem item;
        // Clamped before narrowing, because 256 would wrap to 0 as a quint8; here it becomes 255.
        // A kind that is not a number keeps the item's default.
        if (f.value(QStringLiteral("kind")).isDouble())
            item.kind = quint8(qBound(0, f.value(QStringLiteral("kind")).toInt(), 255));
        item.label = LocalizableServerString::listFrom(f.value(QStringLiteral("label")).toObject());
        item.isMandatory = f.value(QStringLiteral("mandatory")).toBool();
        item.key = f.value(QStringLiteral("key")).toString();
        for (const auto& s : f.value(QStringLiteral("values")).toArray())
            item.valueStrings.append(s.toString());
        // Read after the values because each title list is checked against their count: two titles
        // for three values are dropped, which keeps titles and values paired by index.
        const QJsonObject titles = f.value(QStringLiteral("valueTitles")).toObject();
        for (auto it = titles.begin(); it != titles.end(); ++it) {
            QStringList shown;
            for (const auto& s : it.value().toArray())
                shown.append(s.toString());
            if (shown.size() == item.valueStrings.size()) // a list that does not match is not used
                item.valueTitles.insert(it.key(), shown);
        }
        g.fieldsObjects.append(item);
    }
    return g;
}

QList<GatewayResponseInfo> currentCurrencyGateways(const QList<GatewayResponseInfo>& gateways)
{
    const int currency = Skin::shared()->selectedCurrency().currencyID;
    QList<GatewayResponseInfo> out;
    // A gateway with several currencies is offered under each of them, and one with none is never
    // offered.
    for (const auto& g : gateways)
        if (g.currencyIDs.contains(currency))
            out.append(g);
    return out;
}

#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// A text the room sends in several languages.
struct LocalizableServerString {
    QString language; // "en", "de", ...
    QString text;

    // The list as the room sends it: {"en": "...", "de": "..."}.
    static QList<LocalizableServerString> listFrom(const QJsonObject& texts);
};

// The text of a list in the client's language, else English, else the first; empty for none.
QString currentText(const QList<LocalizableServerString>& texts);

// One input of a payment gateway's form.
struct GatewayFieldItem {
    std::optional<quint8> kind; // none: the amount
    QList<LocalizableServerString> label;
    bool isMandatory = false;
    QString key;
    QStringList valueStrings; // fixed choices; empty for free text
    // The choices as shown, per language code, in the order of valueStrings (what is sent).
    QMap<QString, QStringList> valueTitles;
    // The choices as shown in the current language (else English, else as sent).
    QStringList shownValues() const;
};

// A payment gateway as the room describes it (a deposit or a withdrawal method).
struct GatewayResponseInfo {
    QString name; // the key sent with a deposit or withdrawal
    QList<LocalizableServerString> titles;
    QList<LocalizableServerString> note;
    bool showsSubmit = true;
    bool isVoucher = false;
    QList<int> currencyIDs;
    QList<GatewayFieldItem> fieldsObjects;

    static GatewayResponseInfo fromJson(const QJsonObject& o);
};

// The gateways of the selected currency, in order.
QList<GatewayResponseInfo> currentCurrencyGateways(const QList<GatewayResponseInfo>& gateways);

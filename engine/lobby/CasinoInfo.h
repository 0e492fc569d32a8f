#pragma once

#include <QHash>
#include <QString>

// A casino game the lobby can open in a web window. `url` may hold "{key}" placeholders that
// createUrl fills from the parameters.
struct CasinoInfo {
    QString name;
    QString imageUrl; // empty: no picture
    QString text;
    QString url;
    QHash<QString, QString> parameters; // "product", "username", "buyInAmount", ...

    // The address with every "{key}" replaced: first from `replaceParameters`, then from the
    // game's own parameters; values are percent-encoded. Keys without a value become empty.
    QString createUrl(const QHash<QString, QString>& replaceParameters = {}) const;
};

// Answer to getCasinoAuthToken (casinoAuthTokenReceived).
struct AuthTokenResponse {
    QString token;
    QString operatorID;
    QString product;      // the game the token is for (empty: not said)
    bool claimed = false; // a casino window has taken it
};

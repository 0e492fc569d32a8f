#pragma once

#include "engine/room/accounts/Pbkdf2.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace room {
class Wallet;
}

namespace room::accounts {

struct CurrencyDef {
    int id = 0;
    QString name;
    QString code;
    QString symbol;
    int multiplier = 1;
    bool chips = false;
    bool tourney = false;
    QJsonObject toJson() const;
};

struct Account {
    int id = 0;
    QString userName;
    QString email;
    PasswordHash password;
    QHash<int, qint64> balances; // smallest units per currency id
    int selectedCurrency = 0;
    QDateTime excludedUntil;     // self-exclusion; invalid = none
};

// The room's accounts, kept in a data file in the room's folder:
//   <folder>/accounts.json   accounts with salted password hashes and balances
//   <folder>/outbox/         mail the room sends (one text file per message)
// The folder is $POKER_ROOM_DIR when set, else "room" in the user's application data folder.
// On first run the file is created from the seed (the demo accounts); passwords from the
// seed are hashed then and never stored in clear.
class AccountStore {
public:
    explicit AccountStore(const QString& folder = {});

    static QString defaultFolder();
    // The seed: $POKER_ROOM_SEED when set, else the one built into the room.
    static QJsonObject loadSeed();

    QString folder() const { return folder_; }
    QString dataFile() const;
    QString outboxFolder() const;
    bool isReady() const { return ready_; }

    const QList<CurrencyDef>& currencies() const { return currencies_; }
    const CurrencyDef* currency(int id) const;
    const QJsonObject& seed() const { return seed_; }

    Account* byID(int id);
    Account* byName(const QString& userName);  // case-insensitive
    Account* byEmail(const QString& email);    // case-insensitive
    QList<int> accountIDs() const;

    // The account whose name and password match, or null. Always spends one hash.
    Account* authenticate(const QString& userName, const QString& password);
    bool setPassword(int accountID, const QString& password);

    // One-time login codes sent by e-mail: a fresh code replaces the previous one; a code
    // lasts 15 minutes and three wrong tries end it.
    bool sendLoginCode(const QString& email);
    Account* redeemLoginCode(const QString& email, const QString& code);

    // Balances move between the store and the room's wallet. What a player holds elsewhere
    // (chips at tables, by player and currency) is added to the balance taken.
    void loadInto(Wallet& wallet) const;
    void takeFrom(const Wallet& wallet, const std::function<qint64(int playerID, int currencyID)>& heldElsewhere = {});
    bool save();

private:
    bool loadFile();
    void createFromSeed();
    void writeMail(const QString& to, const QString& subject, const QString& body);

    struct PendingCode {
        QByteArray digest;
        QDateTime expires;
        int triesLeft = 3;
    };
    QString folder_;
    bool ready_ = false;
    QJsonObject seed_;
    QList<CurrencyDef> currencies_;
    QList<Account> accounts_;
    QHash<QString, PendingCode> codes_; // by lower-case e-mail
    PasswordHash dummy_;                // spent on unknown names, so both answers take as long
};

} // namespace room::accounts

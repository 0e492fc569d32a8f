#pragma once

#include "engine/room/RoomText.h"
#include "engine/room/accounts/Pbkdf2.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace room::store {
class Database;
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

// An amount in smallest units as players read it: "$1,250.50", "KD 0.025", "500 Chips"; a
// currency the room does not know shows the bare number.
QString moneyText(const CurrencyDef* currency, qint64 units);

struct Account {
    int id = 0;
    QString userName;
    QString email;
    PasswordHash password;
    int selectedCurrency = 0;
    QDateTime excludedUntil;     // self-exclusion; invalid = none
};

// The room's accounts, kept in the room's database in the room's folder:
//   <folder>/room.sqlite     accounts with salted password hashes, balances and the ledger
//                            (store::Database), and every other feature's rows
//   <folder>/outbox/         mail the room sends (one text file per message)
// The folder is $POKER_ROOM_DIR when set, else "room" in the user's application data folder.
// On first run the accounts come from the accounts.json of an older room in the folder, all of
// them or none (a file that cannot be taken whole is left as it is and nothing is made, not even
// room.sqlite: problem() says why), which is then kept as accounts.json.imported and never read again; or else, with no
// such file, from the seed (the demo accounts); passwords from the seed are hashed then and never
// stored in clear.
class AccountStore {
public:
    explicit AccountStore(const QString& folder = {});
    ~AccountStore();

    static QString defaultFolder();
    // The seed: $POKER_ROOM_SEED when set, else the one built into the room.
    static QJsonObject loadSeed();

    QString folder() const { return folder_; }
    QString dataFile() const; // the database
    QString outboxFolder() const;
    bool isReady() const { return ready_; }
    // Why the room cannot use its data (the database's fault, an older room's accounts that
    // cannot be imported), in a player's words with what to do; empty when it can.
    RoomText problem() const;
    store::Database& database() { return *db_; }

    const QList<CurrencyDef>& currencies() const { return currencies_; }
    const CurrencyDef* currency(int id) const;
    const QJsonObject& seed() const { return seed_; }

    Account* byID(int id);
    Account* byName(const QString& userName);  // case-insensitive
    Account* byEmail(const QString& email);    // case-insensitive
    QList<int> accountIDs() const;
    // Adds an account (id, name and e-mail unused so far) with no money; false when refused.
    bool add(const Account& account);

    // The account whose name and password match, or null. Always spends one hash.
    Account* authenticate(const QString& userName, const QString& password);
    // A new password, when it is as long as wire::password asks (its characters counted as the
    // player sees them); false when refused.
    bool setPassword(int accountID, const QString& password);

    // One-time login codes sent by e-mail (the mail goes to the outbox; the room keeps only a
    // digest of the code): a fresh code replaces the previous one; a code lasts 15 minutes,
    // serves once, and three wrong tries end it.
    static constexpr int loginCodeMinutes = 15;
    static constexpr int loginCodeTries = 3;
    bool sendLoginCode(const QString& email);
    Account* redeemLoginCode(const QString& email, const QString& code);

    // Writes an account's changed fields (password, selected currency, self-exclusion), or
    // every account's.
    bool save(const Account& account);
    bool save();

    // A message the room sends (mail, a text message), as a file in the outbox folder.
    void writeMail(const QString& to, const QString& subject, const QString& body);

private:
    bool loadAccounts();
    QString oldDataFile() const;
    // An older room's accounts, read whole (the file is only read).
    struct OldAccounts {
        QList<Account> accounts;
        QList<QPair<int, QJsonObject>> balances;
    };
    // The accounts of the older room's file, or none when it cannot be taken whole (problem_
    // says why).
    std::optional<OldAccounts> readOldDataFile();
    bool importOldDataFile(const OldAccounts& old);
    void createFromSeed();
    bool insert(const Account& a);

    QString folder_;
    std::unique_ptr<store::Database> db_;
    bool ready_ = false;
    RoomText problem_;
    QJsonObject seed_;
    QList<CurrencyDef> currencies_;
    QList<Account> accounts_;
    PasswordHash dummy_;                // spent on unknown names, so both answers take as long
};

} // namespace room::accounts

/*
 * Serves four client commands: asking for and typing back a phone code, uploading an identity
 * picture, and redeeming a promo code. Installing makes three tables and registers the handlers,
 * each of which finds the logged-in player's account and refuses when there is none or the tables
 * could not be made. Pending phone codes live in memory, shared by the two phone handlers, and are
 * gone after a restart; statuses, pictures and redemptions go to the database. A changed status is
 * written first and then read back from the database for the message to the client.
 */
#include "engine/room/Room.h"

#include "engine/protocol/LedgerKinds.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/cashier/CashierService.h"
#include "engine/room/store/Database.h"
#include "engine/room/store/Wallet.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QJsonArray>
#include <QSqlQuery>
#include <QTimer>

// Verification of a player, and promo codes.
// - Phone: a six-digit code sent by text message (written to the room's outbox folder, as mail
//   is) and typed back. A new code replaces the previous one; a code lasts ten minutes and three
//   wrong tries end it.
// - Identity document: one picture (PNG or JPEG by its first bytes, the formats the client's page
//   names; at most 8 MiB) kept in the room's database, never opened or run; the status goes to pending and,
//   after the room's review a few seconds later, to approved. While pending or approved no
//   other document is taken.
// - Promo codes: the seed's codes credit their bonus once per player, through the ledger.
// The statuses are kept in the room's database and told to the client after each login and
// each change.
//
// Commands: sendSMSCode {}, verifySMS {"code":C}, uploadDocument {"data":base64,"type":1},
//           checkPromoCode {"code":C,"type":2}
// Messages to the client:
//   {"type":"verification","phoneStatus":P,"documentStatus":D}
//     P: 0 unverified, 1 pending, 2 verified; D: 0 none, 1 pending, 2 approved, 3 rejected

namespace room {

namespace {

// These numbers are both stored in the table and sent to the client, so a changed value would
// alter the meaning of saved rows. The columns' default of 0 has to stay equal to kUnverified and
// kNoDocument.
constexpr int kUnverified = 0, kVerified = 2;
constexpr int kNoDocument = 0, kDocumentPending = 1, kDocumentApproved = 2;
constexpr qsizetype kDocumentByteCap = 8 * 1024 * 1024;

// A pending phone code, held as a digest. It is dropped on success, after the last wrong try, or
// when a try finds it expired.
struct PhoneCode {
    QByteArray digest;
    QDateTime expires;
    int triesLeft = 3;
};

struct VerificationState {
    QHash<int, PhoneCode> codes; // by player id
};

QByteArray phoneCodeDigest(int playerID, const QString& code)
{
    // The player id goes into the hash, so the same digits give different digests for two players.
    // The newline keeps the parts apart: without it player 1 with code 23 and player 12 with code
    // 3 would both hash 123.
    return QCryptographicHash::hash(QString::number(playerID).toUtf8() + '\n' + code.toUtf8(), QCryptographicHash::Sha256);
}

std::pair<int, int> verificationStatuses(Room& room, int playerID)
{
    QSqlQuery& q = room.database().query(
        QStringLiteral("SELECT phone_status, document_status FROM verifications WHERE account_id = ?"), {playerID});
    // A player without a row counts as unverified with no document. The values are copied out
    // before finish() ends the read.
    const std::pair<int, int> out = q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{kUnverified, kNoDocument};
    q.finish();
    return out;
}

bool setVerificationStatus(Room& room, int playerID, const char* column, int status)
{
    // The column name is put into the SQL text because a placeholder can stand for a value but not
    // for an identifier, so callers must pass a fixed name. A first insert gives the other column
    // its default 0, and a conflict leaves it as it was.
    return room.database().exec(QStringLiteral("INSERT INTO verifications (account_id, %1) VALUES (?, ?)"
                                               " ON CONFLICT (account_id) DO UPDATE SET %1 = excluded.%1")
                                    .arg(QLatin1String(column)),
                                {playerID, status});
}

void tellVerification(Room& room, int playerID)
{
    const auto [phone, document] = verificationStatuses(room, playerID);
    room.post({{"type", "verification"}, {"phoneStatus", phone}, {"documentStatus", document}});
}

// The image formats taken, by their first bytes.
QString documentImageFormat(const QByteArray& d)
{
    if (d.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (d.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpeg");
    return {}; // any other picture (GIF, BMP, WebP, TIFF...) is not taken
}

} // namespace

void installVerificationService(Room& room)
{
    const bool schema = room.database().migrate(
        QStringLiteral("verifications"),
        {{1,
          {QStringLiteral("CREATE TABLE verifications ("
                          " account_id INTEGER PRIMARY KEY,"
                          " phone_status INTEGER NOT NULL DEFAULT 0,"
                          " document_status INTEGER NOT NULL DEFAULT 0)"),
           QStringLiteral("CREATE TABLE verification_documents ("
                          " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          " account_id INTEGER NOT NULL,"
                          " kind INTEGER NOT NULL,"
                          " format TEXT NOT NULL,"
                          " bytes BLOB NOT NULL,"
                          " received INTEGER NOT NULL)"),
           QStringLiteral("CREATE TABLE promo_redemptions ("
                          " account_id INTEGER NOT NULL,"
                          " code TEXT NOT NULL,"
                          " redeemed INTEGER NOT NULL,"
                          " PRIMARY KEY (account_id, code))")}}});
    // Owned jointly by the two phone handlers, which copy the pointer and so keep the codes alive
    // after this function returns.
    auto state = std::make_shared<VerificationState>();

    room.onSessionChanged([&room, schema] {
        if (schema && room.sessionPlayerID())
            tellVerification(room, *room.sessionPlayerID());
    });

    room.onCommand(QStringLiteral("sendSMSCode"), [&room, state, schema](const QJsonObject&) {
        accounts::Account* a = room.sessionPlayerID() ? room.accountStore().byID(*room.sessionPlayerID()) : nullptr;
        if (!a || !schema) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PHONE_LOG_IN"));
            return;
        }
        if (verificationStatuses(room, a->id).first == kVerified) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PHONE_ALREADY_VERIFIED"));
            return;
        }
        // bounded(900000) gives 0 to 899999, so the code runs from 100000 to 999999 and has six
        // digits with no leading zero.
        const QString code = QString::number(100000 + QRandomGenerator::system()->bounded(900000));
        state->codes.insert(a->id, PhoneCode{phoneCodeDigest(a->id, code), room.now().addSecs(10 * 60), 3});
        room.accountStore().writeMail(QStringLiteral("sms-%1").arg(a->userName), QStringLiteral("Phone verification"),
                                      QStringLiteral("Your phone verification code is %1. It is valid for 10 minutes.\n").arg(code));
        room.postWarning(RoomText("ROOM.TITLE_CODE_SENT"), RoomText("ROOM.PHONE_CODE_SENT"));
    });

    room.onCommand(QStringLiteral("verifySMS"), [&room, state, schema](const QJsonObject& c) {
        accounts::Account* a = room.sessionPlayerID() ? room.accountStore().byID(*room.sessionPlayerID()) : nullptr;
        const QJsonValue typed = c.value(QStringLiteral("code"));
        if (!a || !schema) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PHONE_LOG_IN"));
            return;
        }
        const auto it = state->codes.find(a->id);
        // A code is still taken at the exact moment it expires. No timer clears the map, so an
        // expired entry is removed here.
        if (it == state->codes.end() || it->expires < room.now()) {
            if (it != state->codes.end())
                state->codes.erase(it);
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PHONE_ASK_NEW_CODE"));
            return;
        }
        // Input that is no string or is longer than 64 characters costs a try just like wrong
        // digits, and is not hashed.
        if (!typed.isString() || typed.toString().size() > 64
            || !accounts::constantTimeEquals(phoneCodeDigest(a->id, typed.toString().trimmed()), it->digest)) {
            // From 3, the first two wrong tries leave 2 and 1, and the third reaches 0 and drops
            // the code. The outcome is kept in spent because the iterator must not be used after
            // the erase.
            const bool spent = --it->triesLeft <= 0;
            if (spent)
                state->codes.erase(it);
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), spent ? RoomText("ROOM.PHONE_WRONG_CODE_SPENT")
                                                            : RoomText("ROOM.PHONE_WRONG_CODE"));
            return;
        }
        // The code is used up before the status is saved, so after a failed save the player has to
        // ask for a new one.
        state->codes.erase(it);
        if (!setVerificationStatus(room, a->id, "phone_status", kVerified)) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PHONE_NOT_SAVED"));
            return;
        }
        room.postWarning(RoomText("ROOM.TITLE_SUCCESS"), RoomText("ROOM.PHONE_VERIFIED"));
        tellVerification(room, a->id);
    });

    room.onCommand(QStringLiteral("uploadDocument"), [&room, schema](const QJsonObject& c) {
        accounts::Account* a = room.sessionPlayerID() ? room.accountStore().byID(*room.sessionPlayerID()) : nullptr;
        if (!a || !schema) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.DOCUMENT_LOG_IN"));
            return;
        }
        // The longest text let through is 8388608 / 3 * 4 + 8 = 11184816 characters. The division
        // rounds down, and the 8 makes room for the last padded group: a picture of exactly the
        // cap encodes to 11184812.
        const QJsonValue data = c.value(QStringLiteral("data"));
        // Base64 of the cap is a third longer; anything longer is refused before decoding.
        if (c.value(QStringLiteral("type")).toInt(-1) != 1 || !data.isString()
            || data.toString().size() > kDocumentByteCap / 3 * 4 + 8) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.DOCUMENT_TOO_BIG"));
            return;
        }
        // Decoding fails on an illegal character instead of skipping it; format then stays empty
        // and the upload is refused. The size is checked again below because text at the length
        // limit can decode to 8388612 bytes, four over the cap.
        const auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const QString format = decoded ? documentImageFormat(decoded.decoded) : QString();
        if (format.isEmpty() || decoded.decoded.size() > kDocumentByteCap) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.DOCUMENT_TOO_BIG"));
            return;
        }
        const int status = verificationStatuses(room, a->id).second;
        if (status == kDocumentPending || status == kDocumentApproved) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), status == kDocumentPending ? RoomText("ROOM.DOCUMENT_IN_REVIEW")
                                                                                 : RoomText("ROOM.DOCUMENT_APPROVED"));
            return;
        }
        // The id is copied because the timer below fires later, when the account pointer may no
        // longer be valid.
        const int playerID = a->id;
        // Picture and status are written in one transaction, so that a pending status does not
        // stand without its picture.
        const bool kept = room.database().transaction([&] {
            return room.database().exec(QStringLiteral("INSERT INTO verification_documents (account_id, kind, format, bytes, received)"
                                                       " VALUES (?, 1, ?, ?, ?)"),
                                        {playerID, format, decoded.decoded, room.now().toMSecsSinceEpoch()})
                && setVerificationStatus(room, playerID, "document_status", kDocumentPending);
        });
        if (!kept) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.DOCUMENT_NOT_SAVED"));
            return;
        }
        room.postWarning(RoomText("ROOM.TITLE_SUCCESS"), RoomText("ROOM.DOCUMENT_RECEIVED"));
        tellVerification(room, playerID);
        // The review: a person would look at it; here it is approved after a short while.
        QTimer::singleShot(room.actionDelay() * 10, &room, [&room, playerID] {
            // The status is read again when the timer fires and is approved only from pending, so
            // a status changed in the meantime is not overwritten.
            if (verificationStatuses(room, playerID).second != kDocumentPending || !setVerificationStatus(room, playerID, "document_status", kDocumentApproved))
                return;
            if (room.sessionPlayerID() == playerID)
                tellVerification(room, playerID);
        });
    });

    room.onCommand(QStringLiteral("checkPromoCode"), [&room, schema](const QJsonObject& c) {
        accounts::Account* a = room.sessionPlayerID() ? room.accountStore().byID(*room.sessionPlayerID()) : nullptr;
        if (!a || !schema) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PROMO_LOG_IN"));
            return;
        }
        const QJsonValue typed = c.value(QStringLiteral("code"));
        const QString code = typed.isString() && typed.toString().size() <= 64 ? typed.toString().trimmed() : QString();
        QJsonObject promo;
        // Case is ignored, and the loop runs to the end, so of two seed entries with the same code
        // the later one counts.
        for (const auto& v : room.accountStore().seed().value(QStringLiteral("promoCodes")).toArray())
            if (!code.isEmpty() && v.toObject().value(QStringLiteral("code")).toString().compare(code, Qt::CaseInsensitive) == 0)
                promo = v.toObject();
        const int currencyID = promo.value(QStringLiteral("currencyID")).toInt();
        const qint64 units = promo.value(QStringLiteral("units")).toInteger();
        // An unknown code leaves promo empty. The seed entry is checked as well: it must name a
        // known currency and a positive amount.
        if (c.value(QStringLiteral("type")).toInt(-1) != 2 || promo.isEmpty() || units <= 0 || !room.accountStore().currency(currencyID)) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PROMO_INVALID"));
            return;
        }
        // The seed's spelling in capitals is the key of the redemption, so typing the code in
        // another case does not make it a new one.
        const QString canonical = promo.value(QStringLiteral("code")).toString().toUpper();
        const int playerID = a->id;
        bool used = false;
        const bool credited = room.database().transaction([&] {
            QSqlQuery& q = room.database().query(
                QStringLiteral("SELECT 1 FROM promo_redemptions WHERE account_id = ? AND code = ?"), {playerID, canonical});
            used = q.next();
            q.finish();
            // Each step runs only if the one before succeeded. A refused move makes the whole
            // transaction fail, so the player is not marked as having used a code that was not
            // paid out; used tells the two refusals apart afterwards.
            return !used
                && room.database().exec(QStringLiteral("INSERT INTO promo_redemptions (account_id, code, redeemed) VALUES (?, ?, ?)"),
                                        {playerID, canonical, room.now().toMSecsSinceEpoch()})
                && room.wallet()
                       .move(store::Movement{store::Holder::world(), store::Holder::walletOf(playerID), currencyID, units,
                                             cashier::ledgerKind(wire::ledger::promo), 0, promo.value(QStringLiteral("memo")).toString()})
                       .has_value();
        });
        if (!credited) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), used ? RoomText("ROOM.PROMO_USED")
                                                           : RoomText("ROOM.PROMO_FAILED"));
            return;
        }
        room.postWarning(RoomText("ROOM.TITLE_SUCCESS"), RoomText("ROOM.PROMO_ACCEPTED"));
    });
}

} // namespace room

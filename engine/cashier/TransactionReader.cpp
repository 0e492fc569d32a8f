#include "engine/cashier/TransactionReader.h"

#include <QCborMap>
#include <QDateTime>

#include <cmath>
#include <limits>
#include <optional>

namespace {
// Distinct texts kept per reader and kind of text: a history names few kinds and payment
// methods; a rarer text is made for its row alone.
constexpr size_t kSharedTexts = 16;

// A number as a JSON value reads it: an integer, or a double with a whole value in range.
std::optional<qint64> wholeNumber(const QCborValue& v)
{
    if (v.isInteger())
        return v.toInteger();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) == d && d >= -0x1p63 && d < 0x1p63)
            return qint64(d);
    }
    return std::nullopt;
}

qint64 integerOf(const QCborValue& v) { return wholeNumber(v).value_or(0); }

int intOf(const QCborValue& v, int fallback)
{
    const std::optional<qint64> n = wholeNumber(v);
    return n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max() ? int(*n) : fallback;
}
} // namespace

TransactionReader::TransactionReader()
{
    static const char* const names[fieldCount] = {"currencyID", "gateway", "id", "kind", "status", "time", "units", "with"};
    for (int f = 0; f < fieldCount; ++f)
        keys_[size_t(f)] = QCborValue(QLatin1StringView(names[f]));
}

int TransactionReader::fieldOf(const QCborValue& key, int next) const
{
    // The row's keys come in the fields' order: the field after the last one found is tried first.
    for (int f = next; f < fieldCount; ++f)
        if (key == keys_[size_t(f)])
            return f;
    for (int f = 0; f < next; ++f)
        if (key == keys_[size_t(f)])
            return f;
    return -1;
}

QString TransactionReader::shared(const QCborValue& value, std::vector<Seen>& seen)
{
    if (!value.isString())
        return {};
    for (const Seen& s : seen)
        if (s.value == value)
            return s.text;
    QString text = value.toString();
    if (seen.size() < kSharedTexts)
        seen.push_back({value, text});
    return text;
}

Transaction TransactionReader::read(const QJsonObject& row)
{
    Transaction t;
    read(row, t);
    return t;
}

void TransactionReader::read(const QJsonObject& row, Transaction& t)
{
    // A JSON object is a CBOR map underneath: its keys are compared where they are stored,
    // without making a string of each.
    read(QCborMap::fromJsonObject(row), t);
}

void TransactionReader::read(const QCborMap& fields, Transaction& t)
{
    t.time = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC); // a row without a time reads as 0
    int next = 0;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const int f = fieldOf(it.key(), next);
        if (f < 0)
            continue;
        next = f + 1;
        const QCborValue v = it.value();
        switch (Field(f)) {
        case id: t.id = integerOf(v); break;
        case currencyID: t.currencyID = intOf(v, 0); break;
        case status:
            // A state the client does not know reads as done, as a row without one does.
            t.status = wire::fromInt<wire::TransactionStatus>(intOf(v, 0)).value_or(wire::TransactionStatus::done);
            break;
        case units: t.units = integerOf(v); break;
        // In UTC: cheap to make (local time is worked out only for the rows on screen).
        case time: t.time = QDateTime::fromMSecsSinceEpoch(integerOf(v), Qt::UTC); break;
        case kind: t.kind = shared(v, kinds_); break;
        case with: t.counterparty = shared(v, names_); break;
        case gateway: t.gateway = shared(v, names_); break;
        case fieldCount: break;
        }
    }
}

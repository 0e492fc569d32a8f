#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// One label of the Vazi&Za prize reel: the text shown and the prize multiplier it stands for.
struct SpinValue {
    QString label;
    int value = 0;

    // The reel's nine values, in reel order; the room draws its multipliers from these.
    static QList<SpinValue> reelValues()
    {
        return {{QStringLiteral("X3"), 3},     {QStringLiteral("X480"), 480}, {QStringLiteral("X10"), 10},
                {QStringLiteral("X120"), 120}, {QStringLiteral("X2"), 2},     {QStringLiteral("X2400"), 2400},
                {QStringLiteral("X6"), 6},     {QStringLiteral("X25"), 25},   {QStringLiteral("X240"), 240}};
    }
};

// The prize draws heard for tables whose window has not turned its reel yet: a draw can arrive
// before the window of its table is open.
namespace spin_draws {
inline QHash<int, int>& pending()
{
    static QHash<int, int> draws;
    return draws;
}
inline void heard(int tableID, int multiplier) { pending().insert(tableID, multiplier); }
inline std::optional<int> take(int tableID)
{
    const auto it = pending().constFind(tableID);
    if (it == pending().constEnd())
        return std::nullopt;
    const int multiplier = it.value();
    pending().erase(it);
    return multiplier;
}
} // namespace spin_draws

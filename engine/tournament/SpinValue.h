#pragma once

#include <QList>
#include <QString>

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

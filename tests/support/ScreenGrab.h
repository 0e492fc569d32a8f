#pragma once

// Pictures of what the player sees at named moments of a test, for looking at by eye: with
// POKER_GRAB_DIR=/some/folder each call saves <folder>/<skin>-<test function>[_<data tag>]-<name>.png
// (POKER_SKIN chooses the skin); without it a call does nothing.

#include "engine/skin/Skin.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace testsupport {

// The file a picture named `name` goes to; empty without POKER_GRAB_DIR.
inline QString grabFile(const QString& name)
{
    const QString dir = qEnvironmentVariable("POKER_GRAB_DIR");
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag())
        test += QLatin1Char('_') + QString::fromLatin1(tag).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    return QDir(dir).filePath(QStringLiteral("%1-%2-%3.png").arg(Skin::current().skinID).arg(test, name));
}

// Saves `widget` alone, as it is painted now.
inline void grabWidget(QWidget* widget, const QString& name)
{
    if (const QString file = grabFile(name); !file.isEmpty() && widget)
        widget->grab().save(file);
}

// Saves the window of `widget` once every window has painted (the whole X screen under xcb).
inline void grabScreen(QWidget* widget, const QString& name)
{
    const QString file = grabFile(name);
    if (file.isEmpty() || !widget)
        return;
    QTest::qWait(300); // every window painted, fades and moves over
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) == 0)
        return;
    widget->window()->grab().save(file);
}

} // namespace testsupport

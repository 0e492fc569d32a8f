#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace testsupport {

// Fills `host` with a plain felt green, so that grabs of the table pieces on it compare pixels
// against a known background.
inline void fillAsFelt(QWidget& host)
{
    const QColor felt(20, 60, 40);
    host.setAutoFillBackground(true);
    host.setPalette(QPalette(felt, felt));
}

} // namespace testsupport

#include "widgets/popups/PopupKit.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace popupkit {

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

namespace {
QAbstractButton* makeButton(const QString& title, const QFont& font, const QString& background, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; border-radius: 6px; background: %1; }"
                                         "QPushButton:pressed { background: %2; }"
                                         "QPushButton:disabled { color: rgba(255,255,255,128); }")
                              .arg(background, QStringLiteral("#2a7a3f")));
    return button;
}
} // namespace

QAbstractButton* makeActionButton(const QString& title, const QFont& font, QWidget* parent)
{
    return makeButton(title, font, QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4cc26a, stop:1 #2f9a4c)"),
                      parent);
}

QAbstractButton* makeMainButton(const QString& title, const QFont& font, QWidget* parent)
{
    return makeButton(title, font, QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3d8fe0, stop:1 #2a6fb8)"),
                      parent);
}

} // namespace popupkit

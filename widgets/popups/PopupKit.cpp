/*
 * Makes and styles labels and buttons for popups, with white titles throughout. The make functions
 * return a new widget that belongs to the given parent, or to the caller when there is none;
 * styleAnswerButton() dresses a button that already exists.
 */
#include "widgets/popups/PopupKit.h"

#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>

namespace popupkit {

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Without this a label lying over a clickable widget would take its mouse events.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QAbstractButton* makeActionButton(const QString& title, double fontSize, QWidget* parent)
{
    auto* button = new BetButton(parent);
    button->setTitle(title, Qt::white, fontSize, 0);
    return button;
}

QAbstractButton* makeMainButton(const QString& title, double fontSize, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setTitle(title, Qt::white, fontSize, 0);
    button->setBgImage(SkinImages::ctaMain());
    return button;
}

// Sets title and image only; the name, size and connections stay with the caller.
void styleAnswerButton(BetButton* button, const QString& title, const QPixmap& image)
{
    ButtonTitle t;
    t.text = title;
    t.font = Fonts::customFont(13);
    t.color = Qt::white;
    button->setAttributedTitle(t);
    button->setBgImage(image);
}

} // namespace popupkit

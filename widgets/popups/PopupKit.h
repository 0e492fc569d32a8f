#pragma once

// The few widgets the popups make for their content, in one place.

#include <QString>

class BetButton;
class QAbstractButton;
class QFont;
class QLabel;
class QPixmap;
class QWidget;

namespace popupkit {

// A centred, wrapping, white text label that lets clicks through.
QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

// The client's themed call-to-action button (BetButton) with a white title in customFont(fontSize).
QAbstractButton* makeActionButton(const QString& title, double fontSize, QWidget* parent = nullptr);

// A Button with a white title in customFont(fontSize) over the main call-to-action image.
QAbstractButton* makeMainButton(const QString& title, double fontSize, QWidget* parent = nullptr);

// Dresses one of the two answer buttons at the foot of a prompt: a white title in customFont(13)
// over the given call-to-action image (SkinImages::ctaCancel() for Cancel, ctaAccent() for the
// answer).
void styleAnswerButton(BetButton* button, const QString& title, const QPixmap& image);

} // namespace popupkit

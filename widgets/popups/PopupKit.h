#pragma once

// The few widgets the popups make for their content, in one place.

#include <QString>

class QAbstractButton;
class QFont;
class QLabel;
class QWidget;

namespace popupkit {

// A centred, wrapping, white text label (the kit's LabelText).
QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

// The client's themed call-to-action button with a white title (the alerts' buttons).
QAbstractButton* makeActionButton(const QString& title, const QFont& font, QWidget* parent = nullptr);

// The plain image button with the main call-to-action background (the message popup's OK).
QAbstractButton* makeMainButton(const QString& title, const QFont& font, QWidget* parent = nullptr);

} // namespace popupkit

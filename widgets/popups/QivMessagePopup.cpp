/*
 * Shows a title and a message as one rich-text label above an OK button. The content is placed
 * once in setupView(), while setMessage() can replace the text at any time and asks for a new
 * layout. showMessage() wraps this up for one-off use.
 */
#include "widgets/popups/QivMessagePopup.h"

#include "engine/skin/Skin.h"
#include "engine/core/Strings.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/PopupKit.h"

#include <QAbstractButton>
#include <QLabel>

QivMessagePopup::QivMessagePopup(const QSizeF& size)
    : QivPopup(size)
    , okButton_(popupkit::makeMainButton(String::ok(), 15))
    , mainLabel_(popupkit::makeLabel(QString(), Fonts::customFont(14)))
{
    // Fixed to rich text because setMessage() always supplies HTML, so nothing depends on format
    // detection.
    mainLabel_->setTextFormat(Qt::RichText);
}

void QivMessagePopup::setupView()
{
    PopupBackgroundView* panel = containerView();

    mainLabel_->setParent(panel);
    anchors(mainLabel_).left.equalTo(panel).offset(18);
    anchors(mainLabel_).right.equalTo(panel).offset(-18);
    anchors(mainLabel_).top.equalTo(panel).offset(10);
    // The button takes the lowest 12 + 40 = 52 points, so at least 28 stay free above it. In a
    // panel 220 high the label can reach from 10 down to 140.
    anchors(mainLabel_).bottom.lessThanOrEqualTo(anchors(panel).bottom).offset(-80);

    okButton_->setParent(panel);
    anchors(okButton_).bottom.equalTo(panel).offset(-12);
    anchors(okButton_).size(100, 40);
    anchors(okButton_).centerX.equalTo(panel);

    connect(okButton_, &QAbstractButton::clicked, this, &QivPopup::hide);
    setDefaultButton(okButton_);
}

namespace {
QString span(const QString& text, const QFont& font, bool bold)
{
    // Escaping comes before the newline replacement, otherwise the br tags would be escaped too.
    // The text is filled in last, so a %1 inside it is not taken for a placeholder.
    return QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; font-weight:%3; color:#ffffff;\">%4</span>")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(bold ? 700 : 400)
        .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}
} // namespace

void QivMessagePopup::setMessage(const QString& title, const QString& message)
{
    const QFont titleFont = Fonts::customBoldFont(16);
    const QString breaks = QStringLiteral("<span style=\"font-size:%1pt;\"><br><br></span>").arg(titleFont.pointSizeF());
    // The three-argument arg() substitutes in a single pass, so percent signs in the title or
    // message stay as they are.
    mainLabel_->setText(QStringLiteral("<div align=\"center\">%1%2%3</div>")
                            .arg(span(title, titleFont, true), breaks, span(message, Fonts::customFont(14), false)));
    Anchors::setNeedsLayout(containerView());
}

QivMessagePopup* showMessage(const QString& title, const QString& message, QWidget* view)
{
    if (!view)
        return nullptr;
    auto* popup = BaseView::make<QivMessagePopup>(QSizeF(320, 220));
    // The popup frees itself after hiding, so a caller that keeps the returned pointer should hold
    // it in a QPointer.
    popup->setDeleteWhenHidden(true);
    popup->setMessage(title, message);
    popup->show(view);
    return popup;
}

/*
 * Builds one right-aligned line of rich text from the shared TableManager's counters, with the
 * captions in one skin colour and the numbers in another. Setup subscribes updateText to the
 * statistics event and also calls it once, so the line need not wait for the first event. The
 * label is placed by hand, both on a resize and after each new text.
 */
#include "lobby/LobbyStatusFooterView.h"

#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/table/TableManager.h"
#include "widgets/Labels.h"

namespace {
QFont footerFont() { return Fonts::customFont(UserDefaults::orientationIsPortrait() ? 12 : 10.8); }

QString piece(const QString& text, const QColor& color)
{
    // The result is parsed as rich text, so a caption holding < or & would be read as markup if it
    // were not escaped.
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
}
} // namespace

LobbyStatusFooterView::LobbyStatusFooterView(QWidget* parent) : BaseView(parent), textLabel_(new LabelText(this))
{
    textLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void LobbyStatusFooterView::setupView()
{
    hide();
    setBackgroundColor(Colors::greyDarkBg());
    textLabel_->setFont(footerFont());
    textLabel_->setMaximumNumberOfLines(1);
    inset_ = UserDefaults::orientationIsPortrait() ? 10 : 6;
    addListener(&LobbyStatusFooterView::updateText, NotificationNames::lobbyStatsUpdated);
    updateText();
}

void LobbyStatusFooterView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const int h = textLabel_->sizeHint().height();
    // The width is held at 0 or more: with an inset of 10, a view 15 wide would otherwise give -5.
    textLabel_->setGeometry(inset_, (height() - h) / 2, qMax(0, width() - 2 * inset_), h);
}

void LobbyStatusFooterView::updateText()
{
    show();
    textLabel_->setText(QString());
    textLabel_->setAttributedText(QString());
    const SkinConfig& skin = Skin::current();
    // Without a palette there are no colours to build the line with, so the footer stays visible
    // but blank.
    if (!skin.palette)
        return;
    // Set on each update, so the font follows a change of orientation; inset_ keeps its value from
    // the setup.
    textLabel_->setFont(footerFont());
    const QColor text = skin.palette->textColor;
    const QColor value = skin.palette->valueTextColor;
    const TableManager* tm = TableManager::shared();
    const QString html = piece(String::playersOnline() + QStringLiteral(": "), text)
                       + piece(QString::number(tm->playersOnlineCount), value)
                       + piece(QStringLiteral(" | ") + String::ringPlayers() + QStringLiteral(": "), text)
                       + piece(QString::number(tm->ringPlayersCount), value)
                       + piece(QStringLiteral(" | ") + String::tournament() + QStringLiteral(": "), text)
                       + piece(QString::number(tm->tournamentCount), value);
    textLabel_->setAttributedText(html);
    const int h = textLabel_->sizeHint().height();
    textLabel_->setGeometry(inset_, (height() - h) / 2, qMax(0, width() - 2 * inset_), h);
}

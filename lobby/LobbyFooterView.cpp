/*
 * Creates one button per support link, ties each to its link and sets them in a fixed row.
 * Configuring is separate from layout, so a language change can redo the first and a resize the
 * second.
 */
#include "lobby/LobbyFooterView.h"

#include "engine/lobby/SupportLinkType.h"
#include "engine/skin/Skin.h"
#include "widgets/ExternalLink.h"
#include "widgets/LobbyFeatureButton.h"

#include <cmath>

LobbyFooterView::LobbyFooterView(QWidget* parent) : BaseView(parent)
{
    // A button's position is also its link's number and its index into buttonWidths(), so the
    // count must match the five widths there.
    for (int i = 0; i < SupportLinkType::count; ++i)
        buttons_.append(BaseView::make<LobbyFeatureButton>());
}

void LobbyFooterView::setupView()
{
    setBackgroundColor(Colors::navigationSolid());
    layoutButtons();
    configureButtons();
}

void LobbyFooterView::configureButtons()
{
    for (int k = 0; k < buttons_.size(); ++k) {
        const SupportLinkType link(k);
        // The link is captured by value because the click comes long after this loop's local is
        // gone.
        buttons_[k]->configure(link, [this, link] { openSupportLink(link, this); });
    }
}

bool LobbyFooterView::isWebAddress(const QString& address) { return ExternalLink::webAddress(address).isValid(); }

bool LobbyFooterView::openSupportLink(const SupportLinkType& link, QWidget* near)
{
    // The addresses are the room's: only web pages go to the browser.
    return ExternalLink::openOrTell(link.url(), near);
}

void LobbyFooterView::layoutButtons()
{
    for (LobbyFeatureButton* b : buttons_) {
        b->setType(LobbyFeatureType::big);
        if (b->parentWidget() != this)
            b->setParent(this);
    }
    // One row from the left edge, centred vertically; not stretched to the footer's width.
    const QList<double> widths = buttonWidths();
    double x = 0;
    // Only y depends on the footer's size: a height of 40 gives (40 - 27.4) / 2 = 6.3.
    const double y = (height() - buttonHeight) / 2;
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setGeometry(QRectF(x, y, widths.at(i), buttonHeight).toRect());
        x += widths.at(i);
    }
}

void LobbyFooterView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    layoutButtons();
}

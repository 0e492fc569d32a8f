#pragma once

#include "widgets/BaseView.h"

#include <QList>

class LobbyFeatureButton;
struct SupportLinkType;

// The bar at the bottom of the lobby screen: five buttons, each opening one of the room's
// support links in the default browser. The titles follow the player's language.
class LobbyFooterView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyFooterView(QWidget* parent = nullptr);

    LobbyFeatureButton* publicChatRoomButton() const { return buttons_.at(0); }
    LobbyFeatureButton* liveSupportButton() const { return buttons_.at(1); }
    LobbyFeatureButton* twitterButton() const { return buttons_.at(2); }
    LobbyFeatureButton* generalInfoButton() const { return buttons_.at(3); }
    LobbyFeatureButton* learnEverythingButton() const { return buttons_.at(4); }
    const QList<LobbyFeatureButton*>& buttons() const { return buttons_; }

    // Widths of the buttons, in order.
    static QList<double> buttonWidths() { return {240, 140, 114, 290, 250}; }
    static constexpr double buttonHeight = 27.4;

    void configureButtons();
    void layoutButtons();
    // Opens the link's address with the default browser; only web addresses are opened.
    static bool openSupportLink(const SupportLinkType& link, QWidget* near = nullptr);
    // Whether an address may go to the browser: an absolute http or https address with a host.
    static bool isWebAddress(const QString& address);

protected:
    void setupView() override;
    void localize() override { configureButtons(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<LobbyFeatureButton*> buttons_;
};

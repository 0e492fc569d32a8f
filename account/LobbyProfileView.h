#pragma once

#include "widgets/LabelRowView.h"
#include "widgets/SectionPanel.h"
#include "widgets/popups/QivPopup.h"

#include <QPointer>

#include <functional>

class AspectFillImage;
class Button;
class LabelText;
class QVBoxLayout;

// One balance row of the profile panel: a title, the amount and a divider under it.
class LobbyProfileViewCell : public LabelRowView {
    Q_OBJECT
public:
    explicit LobbyProfileViewCell(QWidget* parent = nullptr);

    LabelText* mainLabel() const { return leadingLabel(); }
    LabelText* amountLabel() const { return trailingLabel(); }
    QWidget* separatorLine() const { return divider(); }

protected:
    void setupView() override;
};

// "Do you want to log out?" with No and Yes. Yes leaves the player's cash-table seats through
// the room, forgets the remembered login, logs out and brings the login screen back.
class LogoutPopup : public QivPopup {
    Q_OBJECT
public:
    explicit LogoutPopup(const QSizeF& size = QSizeF(200, 120));

    Button* cancelButton() const { return cancelButton_; }
    Button* logoutButton() const { return logoutButton_; }
    void localize() override;
    // Brings the login screen into the main window; set by the lobby.
    std::function<void()> showLogin;

public slots:
    void tryLogout();

protected:
    void setupView() override;

private:
    LabelText* logoutLabel_ = nullptr;
    LabelText* logoutQuestionLabel_ = nullptr;
    Button* cancelButton_ = nullptr;
    Button* logoutButton_ = nullptr;
};

// The player's corner of the lobby: avatar, name, rank button (skin 113) and logout in a header
// strip, and the balances under it (available in the selected currency, on tables, points
// unless the skin hides loyalty data). Follows the engine: avatar answers, balances, the
// currency and the player's rank; when the player's session ends it shows nobody's until the
// next player's are known.
class LobbyProfileView : public SectionPanel {
    Q_OBJECT
public:
    explicit LobbyProfileView(QWidget* parent = nullptr);

    static constexpr int rowHeight = 38;
    static constexpr int headerHeight = 50;

    // The row titles: available and on tables.
    QStringList rowTitles() const;
    QList<LobbyProfileViewCell*> cells() const { return cells_; }

    AspectFillImage* profileImageView() const { return profileImageView_; }
    LabelText* nameLabel() const { return nameLabel_; }
    Button* rankButton() const { return rankButton_; }
    Button* logoutButton() const { return logoutButton_; }
    LogoutPopup* logoutPopup() const { return logoutPopup_; }

    void localize() override;

signals:
    // The rank button was clicked (the lobby opens the rank popup).
    void rankTapped();

public slots:
    void updateAvailable();
    void playerRankChange();
    void avatarResponse();
    void logoutTapped();
    // Forgets the last player's picture, name, rank and balances (the session ended).
    void startClean();

protected:
    void setupView() override;

private:
    void setupHeader();
    void setupTable();
    void reloadTable();
    void reloadAvatar();

    AspectFillImage* profileImageView_ = nullptr;
    LabelText* nameLabel_ = nullptr;
    Button* rankButton_ = nullptr;
    Button* logoutButton_ = nullptr;
    QPointer<LogoutPopup> logoutPopup_;
    BaseView* table_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QList<LobbyProfileViewCell*> cells_;
};

#pragma once

#include "widgets/popups/ClickAbsorbView.h"
#include "widgets/popups/LoginPopupView.h"

#include <QObject>
#include <QPointer>

// The announcement of the server settings (title, text, image, offer id), shown once after a
// fresh login over the lobby root: a 260-point panel on a grey backdrop that swallows every
// click. Its register button and its close button each close it. One manager and one panel for
// the whole run; the content is read from the server settings at every show.
class PopupManager : public QObject {
    Q_OBJECT
public:
    static constexpr int entryDelayMs = 100;
    static constexpr int imageHeight = 330;

    static PopupManager* shared();
    ~PopupManager() override;

    // From show() until the end of the closing animation.
    bool isShowing() const { return isShowing_; }
    ClickAbsorbView* backgroundView() const { return backgroundView_; }
    LoginPopupView* blurView() const { return blurView_; }

    // Covers `view`, at every size it takes while shown, with the announcement; nothing while
    // it is shown or closing, or when there are no server settings.
    void show(QWidget* view);
    void fillContent();
    // The panel's height: 330 with an image, else the title's and the text's heights plus 34.
    static int popupHeight();

public slots:
    void registerTapped();
    void hide();

private:
    explicit PopupManager(QObject* parent = nullptr);
    void animatePopup(bool entry);

    bool isShowing_ = false;
    QPointer<ClickAbsorbView> backgroundView_;
    QPointer<LoginPopupView> blurView_;
};

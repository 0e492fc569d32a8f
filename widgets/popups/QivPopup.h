#pragma once

#include "widgets/popups/ClickAbsorbView.h"
#include "widgets/popups/PopupBackgroundView.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSizeF>

#include <functional>

// The base of the client's modal popups: a dimmed backdrop over a whole target view that
// swallows its clicks, with a PopupBackgroundView panel of a fixed size in its centre. The panel
// grows in from 0.6 while the backdrop fades in (0.4 s); hiding shrinks it to 0.5 while the
// backdrop fades out, then takes the popup out of the view.
//
// A popup is made once by its owner, with BaseView::make<T>(size), and shown and hidden as often
// as needed; subclasses build their content into containerView() in setupView(). While shown the
// popup is a child of the target view (Qt deletes it with that view); once hidden it has no
// parent and belongs to its owner again, so owners keep it in a QPointer and delete it when they
// go. setDeleteWhenHidden(true) makes a popup delete itself after hiding (one-shot popups).
//
// show(QWidget*) and hide() are this class's own: they hide QWidget::show()/hide(), which still
// reach the plain widget when called through a QWidget pointer.
//
// A popup answers once: from the moment it starts hiding its panel takes no clicks and no keys
// (a double click on an answer that closes the popup answers once), until it is shown again.
// A popup is modal for its whole window: when the view it covers is only part of the window (a
// lobby tab under the header with its tabs and tools), the rest of the window is dimmed and
// swallows its clicks as well, for as long as the popup shows. Nothing shown later in the view it
// covers (a winner's toast over the table) is drawn over it, other popups excepted; and its panel
// is opaque: nothing behind it shows through.
// Every popup closes with Esc: the popup takes the keyboard focus while it is shown (and gives
// it back when it hides), and Esc runs dismiss(), what its visible close control does. Return
// gives the popup's default answer, when it has one.
class QivPopup : public ClickAbsorbView {
    Q_OBJECT
public:
    static constexpr double AnimationSeconds = 0.4;

    explicit QivPopup(const QSizeF& size);
    ~QivPopup() override;

    PopupBackgroundView* containerView() const { return containerView_; }

    // The panel's size; fixed by the first show.
    QSizeF popupSize() const { return popupSize_; }
    void setPopupSize(const QSizeF& size) { popupSize_ = size; }

    // True from show() until hide().
    bool isShowing() const { return isShowing_; }
    // True from hide() until the popup has left its view (or is shown again): the panel takes
    // no input meanwhile.
    bool isHiding() const { return isHiding_; }

    void setDeleteWhenHidden(bool on) { deleteWhenHidden_ = on; }

    // What Esc does on a popup that has no dismiss() of its own (an alert's popup, which its
    // alert closes); without it Esc hides the popup.
    void setDismissAction(std::function<void()> action) { dismissAction_ = std::move(action); }

    // The control that takes the typing when the popup shows (its first field); without one the
    // popup itself holds the keys.
    void setFirstField(QWidget* field) { firstField_ = field; }

    // The answer Return (or Enter) gives, as a click on it: a popup whose one answer closes it
    // (an alert's OK). Without one those keys do nothing.
    void setDefaultButton(QAbstractButton* button) { defaultButton_ = button; }

    // Shows the popup over `view`; does nothing while it is showing.
    virtual void show(QWidget* view);
    using QWidget::show;

public slots:
    // Hides the popup and takes it out of its view at the end of the animation. A show() that
    // comes before that end keeps the popup shown.
    virtual void hide();
    // Esc and the popup's close control: closes it without a choice. By default the dismiss
    // action when there is one, else hide(); a popup whose closing means something overrides it.
    virtual void dismiss();

signals:
    // The popup has left its view (the end of a hide).
    void didHide();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Builds the backdrop and places the panel; runs at the first show.
    void setupPopup();

private:
    void finishHide();
    // The panel takes no input from now until the next show; the focus goes back where it was.
    void stopInput();
    // The shade over the rest of the window, around the view the popup covers.
    void shadeRestOfWindow(QWidget* view);
    void placeShade();
    void removeShade();
    // While shown the popup stays over the other views of the view it covers, also those added
    // or raised after it (other modal layers excepted).
    void watchSiblings();
    void unwatchSiblings();
    bool coversSibling(QObject* sibling) const;
    void keepOnTop();

    PopupBackgroundView* containerView_;
    QSizeF popupSize_;
    bool isShowing_ = false;
    bool isHiding_ = false;
    QPointer<QWidget> focusBefore_;
    QPointer<ClickAbsorbView> shade_;
    QPointer<QWidget> firstField_;
    QPointer<QAbstractButton> defaultButton_;
    std::function<void()> dismissAction_;
    bool popupSetUp_ = false;
    bool deleteWhenHidden_ = false;
    bool keepOnTopQueued_ = false;
};

#pragma once

#include "engine/core/ObservableClass.h"
#include "engine/lobby/Banner.h"

#include <QObject>
#include <QPointer>

#include <memory>

class ClickableAspectImage;

// Fills the lobby's two banners (the top one beside the logo and the right one under the side
// panel) from the engine's banner list, once when made and again on every bannersUpdated. A
// banner whose flag is off keeps what it showed. A click on a "Url" banner opens its link in the
// default browser when the link is a web address; any other click only leaves a debug line.
class LobbyBanners : public QObject, public ObservableClass {
    Q_OBJECT
public:
    LobbyBanners(ClickableAspectImage* top, ClickableAspectImage* right, QObject* parent = nullptr);

    void refreshBanners();
    // A banner's click. Returns whether a link was opened.
    static bool performBannerAction(const Banner& banner, BannerAction action, const QString& prefix, QWidget* near = nullptr);

    static QString topPrefix() { return QStringLiteral("[Debug]: Call to action from top banner failed on: "); }
    static QString rightPrefix() { return QStringLiteral("[Debug]: Call to action from bottom banner failed on: "); }

private:
    void fill(ClickableAspectImage* view, BannerPosition position, int index, const QString& prefix);

    QPointer<ClickableAspectImage> top_;
    QPointer<ClickableAspectImage> right_;
};

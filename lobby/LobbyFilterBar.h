#pragma once

// The lobby's filters: the dropdowns of the game types, the table options, the stakes, the limit
// and the speed under the mode tabs, and the currency's dropdown beside them or, where the skin
// has one, the currency switch beside the logo. A choice applies at once: filterChosen() asks for
// the list again. The filters hold across the modes (each dropdown shows the one in force).

#include <QList>
#include <QObject>
#include <QPointer>

class LobbyGameSettingsView;
class QWidget;

class LobbyFilterBar : public QObject {
    Q_OBJECT
public:
    // Placed in `root` by the lobby's logo and its mode tabs.
    LobbyFilterBar(QWidget* root, QWidget* logo, QWidget* tabs, QObject* parent);

    // The dropdowns (no currency dropdown where the skin has the currency switch).
    QList<LobbyGameSettingsView*> dropdowns() const;

signals:
    void filterChosen();

private:
    QList<QPointer<LobbyGameSettingsView>> dropdowns_;
};

#pragma once

#include "app/BaseController.h"

// The lobby tab of the lobby root. Its view is a BaseView.
class LobbyViewController : public BaseController {
    Q_OBJECT
public:
    explicit LobbyViewController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
};

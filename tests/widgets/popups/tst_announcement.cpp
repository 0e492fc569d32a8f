// The announcement after a fresh login: its height by content, the register row only with an
// offer, register and close each closing it, one show at a time, and a backdrop that
// covers the lobby at every size it takes and swallows its clicks.
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/skin/Skin.h"
#include "support/EngineTestState.h"
#include "support/ScreenGrab.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/ClickAbsorbView.h"
#include "widgets/popups/LoginPopupView.h"
#include "widgets/popups/PopupManager.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each test puts an announcement into the user's settings, shows it over a fresh lobby window and
// then inspects the shared PopupManager. That manager outlives the single tests, so a popup left
// open by one would reach the next; cleanup() therefore closes it before it drops the lobby.
class TestAnnouncement : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Counted up in init() so that no two tests get the same settings file: settings1.ini,
    // settings2.ini and so on inside dir_.
    int file_ = 0;
    std::unique_ptr<QWidget> lobby_;

    PopupManager* manager() const { return PopupManager::shared(); }

    // Replaces the whole Setting, so nothing carries over from an earlier row. Call it before
    // showOverLobby(), which takes no content itself.
    void announce(const QString& image, std::optional<int> offer)
    {
        auto s = std::make_shared<Setting>();
        s->popupTitle = QStringLiteral("Welcome back");
        s->popupDescription = QStringLiteral("Freeroll tonight at nine.");
        s->popupImageURL = image;
        s->popupID = offer;
        s->showsAnnouncementPopup = true;
        UserManager::shared()->setting = s;
    }
    // Waits for the panel to become visible, then solves the constraints at once. Without that
    // last step the sizes a test reads next could still be those from before the layout pass.
    void showOverLobby()
    {
        manager()->show(lobby_.get());
        QTRY_VERIFY(manager()->blurView()->isVisible());
        Anchors::layoutSubtree(manager()->backgroundView());
    }
    void waitHidden() { QTRY_VERIFY(!manager()->isShowing()); }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
    }
    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_)));
        lobby_ = std::make_unique<QWidget>();
        lobby_->resize(1024, 750);
        lobby_->show();
    }
    void cleanup()
    {
        // The backdrop is a child of the lobby while it shows, and Qt deletes children with their
        // parent. Waiting for the hide takes the backdrop out of the lobby before the lobby goes.
        manager()->hide();
        waitHidden();
        lobby_.reset();
    }

    void panelHeightAndRegisterRowFollowTheContent_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("offer"); // -1: none
        QTest::addColumn<bool>("withRegister");
        QTest::newRow("image, offer") << "https://img.invalid/a.png" << 12 << true;
        QTest::newRow("image, offer 0") << "https://img.invalid/a.png" << 0 << false;
        QTest::newRow("no image, no offer") << "" << -1 << false;
    }
    void panelHeightAndRegisterRowFollowTheContent()
    {
        QFETCH(QString, image);
        QFETCH(int, offer);
        QFETCH(bool, withRegister);
        // A plain int column has no empty value, so -1 becomes std::nullopt here. 0 stays a real
        // optional holding 0, and its row expects no register button all the same.
        announce(image, offer < 0 ? std::nullopt : std::optional<int>(offer));
        showOverLobby();
        LoginPopupView* panel = manager()->blurView();
        QCOMPARE(panel->width(), 260);
        // QRect::center() rounds to whole pixels, so a difference of one pixel, x and y added
        // together, still counts as centred.
        QVERIFY((panel->geometry().center() - manager()->backgroundView()->rect().center()).manhattanLength() <= 1);
        if (image.isEmpty()) {
            // The two texts, one line each here, and 34 points.
            const int line = QFontMetrics(Fonts::customFont(14)).height();
            // With a font 17 pixels high this expects 2 * 17 + 34 = 68 and accepts 66 to 70.
            QVERIFY(qAbs(panel->height() - (2 * line + 34)) <= 2);
        } else {
            QCOMPARE(panel->height(), 330);
        }
        QCOMPARE(panel->hasRegister(), withRegister);
        QCOMPARE(panel->registerButton()->isVisible(), withRegister);
        // Hiding the button is not enough: its height must fall to 0 too, or an empty gap of 44
        // would stay in the panel.
        QCOMPARE(panel->registerButton()->height(), withRegister ? 44 : 0);
        QCOMPARE(panel->titleLabel()->text(), QStringLiteral("Welcome back"));
        QCOMPARE(panel->descLbl()->text(), QStringLiteral("Freeroll tonight at nine."));
        testsupport::grabScreen(lobby_.get(), QStringLiteral("announcement"));
    }

    void registerAndCloseEachCloseIt_data()
    {
        QTest::addColumn<bool>("viaRegister");
        QTest::newRow("register") << true;
        QTest::newRow("close") << false;
    }
    void registerAndCloseEachCloseIt()
    {
        QFETCH(bool, viaRegister);
        announce(QString(), 12);
        showOverLobby();
        QAbstractButton* button = viaRegister ? static_cast<QAbstractButton*>(manager()->blurView()->registerButton())
                                              : manager()->blurView()->closeButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton); // a second click while it leaves: nothing more
        waitHidden();
        QVERIFY(!manager()->backgroundView()->parent());
    }

    void oneAnnouncementAtATimeOverTheWholeLobby()
    {
        announce(QString(), std::nullopt);
        auto* behind = new QPushButton(lobby_.get());
        behind->setGeometry(0, 0, 80, 30);
        behind->show();
        QSignalSpy clicks(behind, &QAbstractButton::clicked);
        showOverLobby();
        ClickAbsorbView* backdrop = manager()->backgroundView();
        QCOMPARE(backdrop->geometry(), QRect(0, 0, 1024, 750));
        // The lobby growing after the show (the window leaving the login's size) stays covered,
        // to its far corner.
        lobby_->resize(1280, 900);
        Anchors::layoutIfNeeded(lobby_.get());
        QCOMPARE(backdrop->geometry(), QRect(0, 0, 1280, 900));
        behind->setGeometry(1180, 850, 80, 30);
        // The button now covers x 1180 to 1259 and y 850 to 879, so this point lies over it.
        // childAt() returns the topmost child there, which has to be the backdrop.
        QCOMPARE(lobby_->childAt(QPoint(1200, 860)), backdrop);
        QTest::mouseClick(lobby_->childAt(QPoint(1200, 860)), Qt::LeftButton, {}, backdrop->mapFrom(lobby_.get(), QPoint(1200, 860)));
        QTest::mouseClick(lobby_.get()->childAt(QPoint(10, 10)), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.count(), 0);

        // A second show, while shown or while closing, changes nothing.
        QWidget other;
        manager()->show(&other);
        QCOMPARE(backdrop->parentWidget(), lobby_.get());
        manager()->hide();
        // No event loop runs between hide() and this call, so the popup is still closing and the
        // new parent must be refused.
        manager()->show(&other);
        QCOMPARE(backdrop->parentWidget(), lobby_.get());
        waitHidden();
        manager()->show(&other);
        QCOMPARE(manager()->backgroundView()->parentWidget(), &other);
        // other is a local, so the backdrop has to leave it before the function returns, for the
        // same reason as with the lobby in cleanup().
        manager()->hide();
        waitHidden();
    }
};

QTEST_MAIN(TestAnnouncement)
#include "tst_announcement.moc"

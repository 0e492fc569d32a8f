/*
 * Checks the view that pairs a star picture with a text label: where the two lie, how it answers
 * clicks, and how it follows a theme change. The layout test sets the side first, then asks the
 * view to update its layout and runs the anchors, because the geometries are valid only after that
 * pass. The click test needs no room or table, just a host widget.
 */
#include "engine/core/ObservableClass.h"
#include "table/widgets/HandView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QSignalSpy>
#include <QTest>

class TestHandView : public QObject {
    Q_OBJECT

private slots:
    // The star is a square as high as the view, on the chosen side; the text runs beside it.
    void starSide_data()
    {
        QTest::addColumn<bool>("left");
        QTest::newRow("star on the left") << true;
        QTest::newRow("star on the right") << false;
    }
    void starSide()
    {
        QFETCH(bool, left);
        QWidget host;
        host.resize(300, 100);
        auto* view = new HandView(&host);
        view->setGeometry(10, 10, 160, 30);
        view->setPositionIsLeft(left);
        view->updateHandViewLayout();
        view->label()->setText(QStringLiteral("Hand\n#1001"));
        host.show();
        Anchors::layoutSubtree(&host);
        // In the view of 160 x 30 the star takes 30 and the text the other 130. QRect::right() is
        // the last column inside, hence the + 1 below.
        const QRect star = view->image()->geometry();
        const QRect text = view->label()->geometry();
        QCOMPARE(star.size(), QSize(30, 30));
        if (left) {
            QCOMPARE(star.left(), 0);
            QCOMPARE(text.left(), star.right() + 1);
            QCOMPARE(text.right() + 1, 160);
            QVERIFY(view->label()->alignment() & Qt::AlignLeft);
        } else {
            QCOMPARE(star.right() + 1, 160);
            QCOMPARE(text.right() + 1, star.left());
            QCOMPARE(text.left(), 0);
            QVERIFY(view->label()->alignment() & Qt::AlignRight);
        }
    }

    void clicksAndTheme()
    {
        QWidget host;
        auto* view = new HandView(&host);
        view->setGeometry(0, 0, 120, 30);
        host.show();
        QSignalSpy clicked(view, &HandView::clicked);
        QTest::mouseClick(view, Qt::LeftButton); // nobody listening: nothing happens
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(110, 15));
        QCOMPARE(clicked.count(), 2);
        // The picture is cleared first, so a picture found after the notification must have been
        // loaded again.
        view->image()->setImage(QPixmap());
        postNotification(NotificationNames::themeChanged);
        QVERIFY(!view->image()->image().isNull());
    }
};

QTEST_MAIN(TestHandView)
#include "tst_handview.moc"

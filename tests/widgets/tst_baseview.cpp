#include "engine/core/ObservableClass.h"
#include "widgets/BaseView.h"

#include <QLabel>
#include <QtTest>

namespace {
QString g_language = QStringLiteral("en");

class GreetingView : public BaseView {
public:
    using BaseView::BaseView;
    QLabel* label = nullptr;
    int localizeCalls = 0;

protected:
    void setupView() override
    {
        label = new QLabel(this);
        localize();
    }

public:
    void localize() override
    {
        ++localizeCalls;
        label->setText(g_language == QLatin1String("de") ? QStringLiteral("Hallo") : QStringLiteral("Hello"));
    }
};
} // namespace

class TestBaseView : public QObject {
    Q_OBJECT
private slots:
    void tagDefaultsAndLookup()
    {
        QWidget root;
        auto* v = BaseView::make<BaseView>(&root);
        auto* other = BaseView::make<BaseView>(&root);
        QCOMPARE(v->tag(), -1);
        QCOMPARE(BaseView::viewWithTag(&root, 7), nullptr);
        v->setTag(7);
        QCOMPARE(BaseView::viewWithTag(&root, 7), v);
        other->setTag(8);
        QCOMPARE(BaseView::viewWithTag(&root, 8), other);
    }

    void backgroundColorPaintsAtOnce()
    {
        auto* v = BaseView::make<BaseView>();
        v->resize(20, 20);
        QCOMPARE(v->backgroundColor(), QColor(Qt::transparent));
        v->setBackgroundColor(QColor(200, 10, 30));
        const QImage img = v->grab().toImage();
        QCOMPARE(img.pixelColor(10, 10), QColor(200, 10, 30));
        v->setBackgroundColor(QColor(0, 128, 0));
        QCOMPARE(v->grab().toImage().pixelColor(10, 10), QColor(0, 128, 0));
        delete v;
    }

    void localizeAfterLanguageEvent()
    {
        auto* v = BaseView::make<GreetingView>();
        QCOMPARE(v->label->text(), QStringLiteral("Hello"));
        g_language = QStringLiteral("de");
        postNotification(NotificationNames::languageChanged);
        QCOMPARE(v->label->text(), QStringLiteral("Hallo"));
        delete v;
        postNotification(NotificationNames::languageChanged); // a released view gets nothing
        g_language = QStringLiteral("en");
    }

    void setupRunsBeforeFirstShowWithoutMake()
    {
        auto* v = new GreetingView;
        QVERIFY(!v->isSetUp());
        v->show();
        QVERIFY(v->isSetUp());
        QVERIFY(v->label);
        delete v;
    }
};

QTEST_MAIN(TestBaseView)
#include "tst_baseview.moc"

// The cashier tab against the local room, acting through the widgets: deposit, withdraw, cancel
// the withdrawal, transfer to another demo player, every balance exact to the smallest unit in
// the engine, the room's wallet and its ledger; every spending control answers once to a double
// click; typed amounts read in the player's locale.

#include "cashier/CashierAmount.h"
#include "cashier/CashierController.h"
#include "cashier/CashierHistoryCell.h"
#include "cashier/CashierHistoryView.h"
#include "cashier/CashierLabelView.h"
#include "cashier/GatewayView.h"
#include "cashier/P2PTransferView.h"
#include "account/LobbyProfileView.h"
#include "engine/cashier/Transaction.h"
#include "engine/core/Amount.h"
#include "engine/lobby/PokerFilters.h"
#include "lobby/LobbyGameSettingsView.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/room/store/Database.h"
#include "engine/skin/Skin.h"
#include "support/EngineTestState.h"
#include "support/RunningClient.h"
#include "support/ScreenGrab.h"
#include "support/TableWindowFixture.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"
#include "widgets/TextFields.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr int alice = 101, bob = 102;
constexpr int dollars = 16;
constexpr int dinars = 22;

// The texts of the alerts the tab has shown, newest last.
QStringList alertTexts(CashierController* c)
{
    QStringList out;
    for (const auto& a : c->alertManager()->alerts)
        out << a->descriptionText.value_or(QString());
    return out;
}

// The message popups over the main window, newest last.
QStringList messages(QWidget* window)
{
    QStringList out;
    for (auto* p : window->findChildren<QivMessagePopup*>())
        out << p->mainLabel()->text();
    return out;
}

qint64 ledgerRows(room::Room* r, const QString& kind)
{
    return r->database().value("SELECT COUNT(*) FROM ledger WHERE kind = ?", {kind}).toLongLong();
}

void doubleClick(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
}

CoolEditableTextField* field(GatewayView* form, const QString& key)
{
    return form->findChild<CoolEditableTextField*>("gatewayField_" + key);
}
} // namespace

class TestCashier : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<QTemporaryDir> roomDir_;
    testsupport::RunningClient client_;
    CashierController* cashier_ = nullptr;

    bool openCashier()
    {
        if (!Skin::current().hasCashier())
            return false;
        if (!client_.delegate || !client_.delegate->rootController())
            client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return false;
        PokerRootController* root = client_.delegate->rootController();
        root->setSelectedIndex(int(root->childControllers().indexOf(root->cashier)));
        root->switchToSelectedTab();
        cashier_ = root->cashier;
        return QTest::qWaitFor([this] { return cashier_->isViewLoaded() && cashier_->view()->isVisible(); }, 5000)
            && QTest::qWaitFor([this] { return cashier_->depositView() && !cashier_->depositView()->textfields().isEmpty(); }, 5000);
    }

    // A picture of the tab for looking at by eye (POKER_GRAB_DIR), its answers read and closed.
    void grab(const QString& name)
    {
        if (qEnvironmentVariableIsEmpty("POKER_GRAB_DIR"))
            return;
        const auto shown = cashier_->alertManager()->alerts;
        for (const auto& a : shown)
            a->dismiss();
        QVERIFY(QTest::qWaitFor([this] { return cashier_->alertManager()->alerts.isEmpty(); }));
        testsupport::grabScreen(cashier_->view(), name);
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
    }
    void init()
    {
        QVERIFY(dir_.isValid());
        // A fresh room each case, from accounts hashed once.
        roomDir_ = std::make_unique<QTemporaryDir>();
        const QString file = QLatin1String(room::store::Database::fileName);
        QFile::copy(testsupport::TableWindowFixture::pristineRoomFolder() + '/' + file, roomDir_->filePath(file));
        qputenv("POKER_ROOM_DIR", roomDir_->path().toUtf8());
        testsupport::EngineTestState::resetOnLocalRoom(dir_.filePath("settings.ini"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanup()
    {
        client_.delegate.reset();
        Socket::resetShared();
        roomDir_.reset();
        UserManager::shared()->clearSession();
        String::setLanguage("en"); // a case stopped while in German leaves the next in English
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Deposit, withdraw, cancel the withdrawal, transfer: exact in the engine, the room's wallet
    // and its ledger, each sent once however fast the button is clicked twice.
    void moneyThroughTheTab()
    {
        if (!Skin::current().hasCashier())
            QSKIP("this skin has no cashier tab");
        QVERIFY(openCashier());
        room::Room* r = client_.room();
        const qint64 start = r->wallet().balance(alice, dollars);
        const qint64 bobStart = r->wallet().balance(bob, dollars);
        QCOMPARE(UserManager::shared()->balanceUnits(dollars), start);

        // A deposit by e-wallet, the second gateway of the dollar.
        GatewayView* deposit = cashier_->depositView();
        QCOMPARE(deposit->gatewayChooser()->count(), 3);
        deposit->gatewayChooser()->setFocus();
        QTest::keyClick(deposit->gatewayChooser(), Qt::Key_Down);
        QCOMPARE(deposit->selectedGateway()->name, "ewallet");
        QTest::keyClicks(field(deposit, "amount"), "1,234.56");
        doubleClick(deposit->submitButton());
        QTRY_COMPARE(r->wallet().balance(alice, dollars), start + 123456);
        QTRY_VERIFY(alertTexts(cashier_).contains("Your deposit of $1,234.56 is in your account."));
        QCOMPARE(ledgerRows(r, "deposit"), 1);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(dollars), start + 123456);
        QTRY_VERIFY(deposit->submitButton()->isEnabled()); // answered: usable again
        grab(QStringLiteral("1-deposit"));

        // A withdrawal by bank transfer: pending, then cancelled from its row of the history.
        GatewayView* withdraw = cashier_->withdrawView();
        QCOMPARE(withdraw->selectedGateway()->name, "bank");
        QCOMPARE(withdraw->textfields().size(), 4);
        // The account type's choices read whole in their box ("Checking" was cut in a third of
        // the field).
        auto* accountType = withdraw->findChild<PopupButton*>(QStringLiteral("gatewayChoice_accountType"));
        QVERIFY(accountType);
        Anchors::layoutSubtree(withdraw);
        for (int i = 0; i < accountType->count(); ++i)
            QVERIFY2(accountType->fontMetrics().horizontalAdvance(accountType->itemText(i)) <= accountType->width() - 8 - 22.3,
                     qPrintable(QStringLiteral("%1 in %2").arg(accountType->itemText(i)).arg(accountType->width())));
        // The choices read in the player's language; the room gets its own word for the chosen one
        // (a choice it does not offer is refused).
        String::setLanguage("de");
        QCOMPARE(accountType->itemText(0), QStringLiteral("Girokonto"));
        // It takes the player's click (its field neither disabled nor letting clicks through).
        QVERIFY(accountType->isEnabled());
        QVERIFY(!accountType->testAttribute(Qt::WA_TransparentForMouseEvents));
        for (QWidget* w = accountType->parentWidget(); w; w = w->parentWidget())
            QVERIFY2(!w->testAttribute(Qt::WA_TransparentForMouseEvents), qPrintable(w->objectName()));
        accountType->setFocus();
        QTest::keyClick(accountType, Qt::Key_Down);
        QCOMPARE(accountType->currentText(), QStringLiteral("Sparkonto"));
        String::setLanguage("en");
        QCOMPARE(accountType->currentText(), QStringLiteral("Savings"));
        QTest::keyClicks(field(withdraw, "amount"), "60.50");
        QTest::keyClicks(field(withdraw, "holder"), "Alice Example");
        doubleClick(withdraw->submitButton());
        QTRY_VERIFY(alertTexts(cashier_).contains("IBAN is mandatory."));
        // The refusal and the answer read in the player's language.
        String::setLanguage("de");
        field(withdraw, "amount")->clear();
        QTest::keyClicks(field(withdraw, "amount"), "60,50"); // as a German player writes it
        doubleClick(withdraw->submitButton());
        QTRY_VERIFY2(alertTexts(cashier_).contains("IBAN ist ein Pflichtfeld."), qPrintable(alertTexts(cashier_).join(" | ")));
        QTest::keyClicks(field(withdraw, "iban"), "DE02 1203 0000 0000 2020 51");
        doubleClick(withdraw->submitButton());
        QTRY_VERIFY2(alertTexts(cashier_).contains("Ihre Auszahlung ist in Bearbeitung."), qPrintable(alertTexts(cashier_).join(" | ")));
        String::setLanguage("en");
        QCOMPARE(ledgerRows(r, "withdrawal"), 1);
        QCOMPARE(r->wallet().totalOf(room::store::Holder::withdrawal, dollars), 6050);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(dollars), start + 123456 - 6050);

        CashierHistoryView* history = cashier_->cashierView();
        QTRY_VERIFY(history->transactions().size() >= 2);
        QCOMPARE(history->transactions().first().status, wire::TransactionStatus::pending);
        auto* row = qobject_cast<CashierHistoryCell*>(history->table()->viewAtRow(0));
        QVERIFY(row);
        QCOMPARE(row->look().amount, "-$60.50");
        QCOMPARE(row->look().type, "Withdrawal");
        QTRY_VERIFY(row->cancelWithdraw()->isVisible());
        grab(QStringLiteral("2-pending"));
        doubleClick(row->cancelWithdraw());
        QTRY_VERIFY(alertTexts(cashier_).contains("Your withdrawal of $60.50 was cancelled."));
        QCOMPARE(ledgerRows(r, "withdrawalCancelled"), 1);
        QCOMPARE(r->wallet().balance(alice, dollars), start + 123456);
        QTRY_COMPARE(history->transactions().first().kind, "withdrawalCancelled");
        QTRY_VERIFY(!qobject_cast<CashierHistoryCell*>(history->table()->viewAtRow(1))->cancelWithdraw()->isVisible());
        grab(QStringLiteral("3-history"));

        // A transfer to bob.
        P2PTransferView* transfer = cashier_->p2pTransfer();
        QTest::keyClicks(transfer->amountTf(), "12.34");
        QTest::keyClicks(transfer->playerName(), "bob");
        doubleClick(transfer->transferButton());
        QTRY_VERIFY(alertTexts(cashier_).contains("You sent $12.34 to bob."));
        QCOMPARE(ledgerRows(r, "transfer"), 1);
        QCOMPARE(r->wallet().balance(alice, dollars), start + 123456 - 1234);
        QCOMPARE(r->wallet().balance(bob, dollars), bobStart + 1234);
        QCOMPARE(transfer->amountTf()->text(), QString());
        QTRY_COMPARE(UserManager::shared()->balanceUnits(dollars), start + 123456 - 1234);
        grab(QStringLiteral("4-transfer"));
    }

    // A history row draws its texts itself and shows them as labels in the header's columns
    // would (10-point type, the date over the time, the state at the right in the inactive ink,
    // lifted over the cancel button of a pending withdrawal), each cut at its column: the same
    // pixels, wide and narrow, for texts that fit and texts that do not.
    void historyRowLooksAsLabelsInColumns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("with");
        QTest::addColumn<int>("width");
        QTest::newRow("deposit") << "deposit" << qint64(123456) << 1 << QString() << 390;
        QTest::newRow("pending withdrawal") << "withdrawal" << qint64(-6050) << wire::toInt(wire::TransactionStatus::pending) << QString() << 390;
        QTest::newRow("long name cut, narrow: the date wraps") << "transfer" << qint64(-99999999) << 3
                                                               << "Maximilian-Alexander von Hohenstein" << 300;
        QTest::newRow("kind the client does not know") << "someKindNotKnownYet" << qint64(0) << 1 << QString() << 390;
    }
    void historyRowLooksAsLabelsInColumns()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, units);
        QFETCH(int, status);
        QFETCH(QString, with);
        QFETCH(int, width);
        Transaction t;
        t.kind = kind;
        t.units = units;
        t.status = wire::TransactionStatus(status);
        t.currencyID = dollars;
        t.counterparty = with;
        t.time = QDateTime(QDate(2026, 12, 14), QTime(18, 5));
        const QSize size(width, CashierHistoryView::rowHeight);

        std::unique_ptr<CashierHistoryCell> cell(BaseView::make<CashierHistoryCell>());
        cell->resize(size);
        cell->setTransaction(t);
        cell->configureTransaction();
        QCOMPARE(cell->cancelWithdraw()->isVisibleTo(cell.get()), status == wire::toInt(wire::TransactionStatus::pending));
        cell->cancelWithdraw()->hide(); // a widget of its own, not drawn by the row

        // The same texts in labels placed by the header's columns.
        std::unique_ptr<BaseView> labels(BaseView::make<BaseView>());
        labels->resize(size);
        labels->setBackgroundColor(Colors::greyDarkBg());
        auto* columns = BaseView::make<CashierLabelView>(labels.get());
        columns->setGeometry(QRect(QPoint(), size));
        const CashierHistoryCell::Look look = CashierHistoryCell::lookOf(t);
        const QStringList texts{look.date, look.type, look.amount, look.status};
        for (int i = 0; i < 4; ++i) {
            LabelText* l = columns->labels().at(i);
            l->setFont(Fonts::customFont(10));
            l->setText(texts.at(i));
        }
        columns->dateLbl()->setMaximumNumberOfLines(2);
        columns->dateLbl()->setLineBreakMode(LineBreakMode::WordWrapping);
        columns->statusLbl()->setTextColor(Colors::inactiveText());
        columns->statusLbl()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Anchors::layoutSubtree(labels.get());
        if (look.withdrawalPending) {
            // The state 10 above its place in the header.
            auto* lifted = new LabelText(columns);
            lifted->setFont(Fonts::customFont(10));
            lifted->setText(look.status);
            lifted->setTextColor(Colors::inactiveText());
            lifted->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lifted->setGeometry(columns->statusLbl()->geometry().translated(0, -10));
            columns->statusLbl()->hide();
        }

        const QImage drawn = cell->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = labels->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        testsupport::grabWidget(cell.get(), QStringLiteral("row"));
        QCOMPARE(drawn.size(), expected.size());
        QVERIFY(drawn == expected);
    }

    // A row of a pending withdrawal shown when the player switches the language: its texts and
    // its cancel button read in the new language (the button kept the old one).
    void historyRowFollowsTheLanguage()
    {
        Transaction t;
        t.kind = QStringLiteral("withdrawal");
        t.units = -6050;
        t.status = wire::TransactionStatus::pending;
        t.currencyID = dollars;
        std::unique_ptr<CashierHistoryView> history(BaseView::make<CashierHistoryView>());
        history->resize(390, 300);
        history->setTransactions(QList<Transaction>{t});
        history->show();
        auto* row = qobject_cast<CashierHistoryCell*>(history->table()->viewAtRow(0));
        QVERIFY(row);
        QCOMPARE(row->cancelWithdraw()->attributedTitle().text, "Cancel");
        String::setLanguage("de");
        QCOMPARE(row->look().status, String::transactionPending());
        QCOMPARE(row->look().type, String::transactionWithdrawal());
        QCOMPARE(row->cancelWithdraw()->attributedTitle().text, String::cancel());
        QVERIFY(String::cancel() != "Cancel");
        String::setLanguage("en");
    }

    // A refused amount in the tab's forms names its cause: no amount, no number, or (a deposit
    // of) nothing; nothing reaches the room.
    void formRefusalsNameTheirCause_data()
    {
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("deposit letters") << true << "abc" << String::amountNotANumber();
        QTest::newRow("deposit nothing typed") << true << "" << String::inputDepositAmount();
        QTest::newRow("deposit zero") << true << "0" << String::depositAmountTooSmall();
        QTest::newRow("withdrawal letters") << false << "abc" << String::amountNotANumber();
        QTest::newRow("withdrawal nothing typed") << false << "" << String::pleaseInputWithdrawalAmount();
    }
    void formRefusalsNameTheirCause()
    {
        QFETCH(bool, deposit);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        if (!Skin::current().hasCashier())
            QSKIP("this skin has no cashier tab");
        QVERIFY(openCashier());
        GatewayView* form = deposit ? cashier_->depositView() : cashier_->withdrawView();
        QVERIFY(form);
        const qint64 start = client_.room()->wallet().balance(alice, dollars);
        QTest::keyClicks(field(form, "amount"), typed);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY2(alertTexts(cashier_).contains(refusal), qPrintable(alertTexts(cashier_).join(" | ")));
        QVERIFY(form->submitButton()->isEnabled()); // nothing sent, nothing waited for
        QCOMPARE(client_.room()->wallet().balance(alice, dollars), start);
    }

    // What a typed amount becomes, per locale: the units sent, or the reason it is refused.
    void typedAmounts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("sent");     // -1: refused
        QTest::addColumn<QString>("refusal");
        const QLocale en(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany);
        const QString ask = String::inputTransferAmount();
        QTest::newRow("en plain") << en << "12" << qint64(1200) << "";
        QTest::newRow("en cents") << en << "0.01" << qint64(1) << "";
        QTest::newRow("en grouped") << en << "1,234.56" << qint64(123456) << "";
        QTest::newRow("en a comma that groups nothing") << en << "1,25" << qint64(-1)
                                                        << String::amountUnclear().arg("1,250.50");
        QTest::newRow("en too many decimals") << en << "1.005" << qint64(-1) << String::amountTooFine();
        QTest::newRow("en negative") << en << "-5" << qint64(-1) << String::amountNegative();
        QTest::newRow("en zero") << en << "0" << qint64(-1) << ask;
        QTest::newRow("en empty") << en << "" << qint64(-1) << ask;
        QTest::newRow("en letters") << en << "ten" << qint64(-1) << String::amountNotANumber();
        QTest::newRow("en huge") << en << "99999999999999999999" << qint64(-1) << String::amountToBig();
        QTest::newRow("de grouped") << de << "1.234,56" << qint64(123456) << "";
        QTest::newRow("de decimal comma") << de << "0,5" << qint64(50) << "";
        QTest::newRow("de a point that groups nothing") << de << "1.5" << qint64(-1) << String::amountUnclear().arg("1.250,50");
        QTest::newRow("de English grouping") << de << "1,234.56" << qint64(-1) << String::amountUnclear().arg("1.250,50");
    }
    void typedAmounts()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, refusal);
        QLocale::setDefault(locale);
        QString why;
        const auto units = CashierAmount::read(typed, 100, String::inputTransferAmount(), &why);
        QCOMPARE(units.value_or(-1), sent);
        QCOMPARE(why, refusal);
    }

    // A currency with a single gateway for a form names it in the form's header, whole, in
    // place of the chooser (the dinar is withdrawn only by bank transfer), also when the
    // cashier opens for the first time on that currency (the name was cut to a sliver).
    void singleGatewayNamedWhole_data()
    {
        QTest::addColumn<bool>("beforeOpening"); // the dinar chosen in the lobby, then the cashier opened
        QTest::newRow("chosen in the open cashier") << false;
        QTest::newRow("chosen before the cashier opens") << true;
    }
    void singleGatewayNamedWhole()
    {
        QFETCH(bool, beforeOpening);
        if (!Skin::current().hasCashier())
            QSKIP("this skin has no cashier tab");
        if (beforeOpening) {
            client_.startLoggedIn();
            if (QTest::currentTestFailed())
                return;
            Socket::shared()->selectCurrency(dinars);
            QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, dinars);
        }
        QVERIFY(openCashier());
        GatewayView* withdraw = cashier_->withdrawView();
        QVERIFY(withdraw);
        if (!beforeOpening) {
            QVERIFY(withdraw->gatewayChooser()->isVisible());
            Socket::shared()->selectCurrency(dinars);
            QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, dinars);
        }
        QTRY_COMPARE(withdraw->selectedGateway()->name, "bank");
        QVERIFY(!withdraw->gatewayChooser()->isVisible());
        LabelText* name = withdraw->nameLabel();
        QCOMPARE(name->text(), withdraw->gatewayChooser()->itemText(0));
        QVERIFY(name->isVisible());
        // After the window's own layout passes, as the player sees them.
        QTRY_VERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(name->text()).arg(name->width())));
    }

    // Each form names the currency it moves beside its amount, with the mark the balance uses,
    // and moves that currency: a withdrawal typed in dinars leaves as dinars.
    void formsNameTheCurrencyTheyMove_data()
    {
        QTest::addColumn<int>("currencyID");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("dollar") << dollars << "$" << "12.34" << "-$12.34";
        QTest::newRow("dinar, three decimals") << dinars << "KD" << "12.345" << "-KD 12.345";
    }
    void formsNameTheCurrencyTheyMove()
    {
        QFETCH(int, currencyID);
        QFETCH(QString, mark);
        QFETCH(QString, typed);
        QFETCH(QString, recorded);
        if (!Skin::current().hasCashier())
            QSKIP("this skin has no cashier tab");
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        if (Skin::shared()->selectedCurrency().currencyID != currencyID) {
            Socket::shared()->selectCurrency(currencyID);
            QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, currencyID);
        }
        QVERIFY(openCashier());
        const Currency currency = Skin::shared()->currency(currencyID);
        QVERIFY(UserManager::shared()->getAvailable(currency).contains(mark)); // the balance's words
        QList<QLineEdit*> amounts{field(cashier_->withdrawView(), "amount"), field(cashier_->depositView(), "amount"),
                                  cashier_->p2pTransfer()->amountTf()};
        for (QLineEdit* amount : amounts) {
            QVERIFY(amount);
            Anchors::layoutSubtree(cashier_->view());
            auto* shown = amount->findChild<QLabel*>(QStringLiteral("currencyMark"));
            QVERIFY2(shown, qPrintable(amount->objectName()));
            QCOMPARE(shown->text(), mark);
            QTRY_VERIFY(shown->isVisible());
            // Whole, inside the field, and what is typed stops short of it.
            QVERIFY(amount->rect().contains(shown->geometry()));
            QVERIFY(shown->fontMetrics().horizontalAdvance(mark) <= shown->width());
            QVERIFY(amount->width() - amount->textMargins().right() <= shown->geometry().left());
        }
        grab(QStringLiteral("currency-") + mark);

        GatewayView* withdraw = cashier_->withdrawView();
        QTest::keyClicks(field(withdraw, "amount"), typed);
        QTest::keyClicks(field(withdraw, "holder"), "Alice Example");
        QTest::keyClicks(field(withdraw, "iban"), "DE02 1203 0000 0000 2020 51");
        QTest::mouseClick(withdraw->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(alertTexts(cashier_).contains("Your withdrawal is pending."));
        CashierHistoryView* history = cashier_->cashierView();
        QTRY_VERIFY(!history->transactions().isEmpty() && history->transactions().first().kind == "withdrawal");
        QCOMPARE(history->transactions().first().currencyID, currencyID);
        auto* row = qobject_cast<CashierHistoryCell*>(history->table()->viewAtRow(0));
        QVERIFY(row);
        QCOMPARE(row->look().amount, recorded);
    }

    // A form whose money moved starts clean, so a second click sends nothing again; a form the
    // room refused keeps what the player typed, to be mended.
    void formsStartCleanOnlyWhenTaken_data()
    {
        QTest::addColumn<QString>("form"); // withdraw, deposit, transfer
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("to");   // the transfer's recipient
        QTest::addColumn<bool>("taken");
        QTest::newRow("withdrawal taken") << "withdraw" << "60.50" << "" << true;
        QTest::newRow("withdrawal below the bank's smallest") << "withdraw" << "5" << "" << false;
        QTest::newRow("deposit taken") << "deposit" << "20" << "" << true;
        QTest::newRow("transfer taken") << "transfer" << "12.34" << "bob" << true;
        QTest::newRow("transfer to nobody") << "transfer" << "1" << "nobody" << false;
    }
    void formsStartCleanOnlyWhenTaken()
    {
        QFETCH(QString, form);
        QFETCH(QString, amount);
        QFETCH(QString, to);
        QFETCH(bool, taken);
        if (!Skin::current().hasCashier())
            QSKIP("this skin has no cashier tab");
        QVERIFY(openCashier());
        room::Room* r = client_.room();
        const qint64 start = r->wallet().balance(alice, dollars);
        // A form that starts clean may make its fields anew: they are looked up each time.
        P2PTransferView* transfer = cashier_->p2pTransfer();
        GatewayView* gateway = form == "withdraw" ? cashier_->withdrawView() : cashier_->depositView();
        const auto fields = [&]() -> QList<QLineEdit*> {
            if (form == "transfer")
                return {transfer->amountTf(), transfer->playerName()};
            if (form == "withdraw")
                return {field(gateway, "amount"), field(gateway, "holder"), field(gateway, "iban")};
            return {field(gateway, "amount")};
        };
        const auto texts = [&] {
            QStringList out;
            for (QLineEdit* f : fields())
                out << (f ? f->text() : QStringLiteral("(no field)"));
            return out;
        };
        QAbstractButton* send = nullptr;
        if (form == "transfer") {
            QTest::keyClicks(transfer->amountTf(), amount);
            QTest::keyClicks(transfer->playerName(), to);
            send = transfer->transferButton();
        } else {
            QTest::keyClicks(field(gateway, "amount"), amount);
            if (form == "withdraw") {
                QTest::keyClicks(field(gateway, "holder"), "Alice Example");
                QTest::keyClicks(field(gateway, "iban"), "DE02 1203 0000 0000 2020 51");
            }
            send = gateway->submitButton();
        }
        const QStringList typed = texts();
        const qsizetype alerts = alertTexts(cashier_).size();
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_VERIFY(alertTexts(cashier_).size() > alerts);
        QTRY_VERIFY(send->isEnabled());
        if (taken)
            QTRY_COMPARE(texts(), QStringList(typed.size(), QString()));
        else
            QCOMPARE(texts(), typed);
        QCOMPARE(r->wallet().balance(alice, dollars) != start, taken);
        if (!taken)
            return;
        // A second click asks for an amount: nothing leaves twice.
        const qint64 moved = r->wallet().balance(alice, dollars);
        QTest::mouseClick(send, Qt::LeftButton);
        QTest::qWait(200);
        QCOMPARE(r->wallet().balance(alice, dollars), moved);
    }

    // The lobby's currency is the one the balance shows after a restart too: a player who chose
    // the dinar finds the currency filter on it, not on "All" beside "KD 400".
    void chosenCurrencyAgreesAfterARestart()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        const Currency dinar = Skin::shared()->currency(dinars);
        QCOMPARE(PokerFilters::shared()->filter(QStringLiteral("Currency")), QString()); // "All" to start with
        PokerFilters::shared()->setFilter(QStringLiteral("Currency"), dinar.filterValue());
        QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, dinars);

        // Quit, start again on the same room, log in.
        client_.delegate.reset();
        Socket::resetShared();
        UserManager::shared()->clearSession();
        testsupport::EngineTestState::resetOnLocalRoom(dir_.filePath("settings.ini"));
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Skin::shared()->selectedCurrency().currencyID, dinars);
        QCOMPARE(PokerFilters::shared()->filter(QStringLiteral("Currency")), dinar.filterValue());
        const QString balance = UserManager::shared()->getAvailable(dinar);
        QVERIFY(balance.contains(QStringLiteral("KD")));
        auto* profile = client_.delegate->mainWindow()->findChild<LobbyProfileView*>();
        QVERIFY(profile);
        QTRY_VERIFY(!profile->cells().isEmpty() && profile->cells().first()->amountLabel()->text() == balance);
        for (auto* dropdown : client_.lobby()->view()->findChildren<LobbyGameSettingsView*>())
            if (dropdown->type() == DropdownType::currency)
                QTRY_COMPARE(dropdown->dropdownButton()->currentText(), dinar.name());
        // Every table the lobby lists is in the dinar.
        QTRY_VERIFY(client_.list()->rowCount() > 0);
        const LobbyTableList& listed = client_.lobby()->filteredTables();
        for (qsizetype i = 0; i < listed.size(); ++i)
            if (listed.isMade(i))
                QCOMPARE(listed.at(i)->currencyID.value_or(0), dinars);
    }

    // The same through the transfer panel: what reaches the room, or the refusal over the
    // window with nothing sent and the fields kept.
    void typedTransferReachesTheRoom()
    {
        if (!Skin::current().hasCashier())
            QSKIP("this skin has no cashier tab");
        QVERIFY(openCashier());
        room::Room* r = client_.room();
        P2PTransferView* transfer = cashier_->p2pTransfer();
        const QLocale en(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany);
        struct Case {
            QLocale locale;
            QString typed;
            qint64 sent; // -1: refused
            QString refusal;
        };
        const QList<Case> cases{{en, "1,234.56", 123456, {}},
                                {de, "1.234,56", 123456, {}},
                                {de, "1.5", -1, String::amountUnclear().arg("1.250,50")},
                                {en, "-5", -1, String::amountNegative()},
                                {en, "", -1, String::inputTransferAmount()}};
        for (const Case& c : cases) {
            QLocale::setDefault(c.locale);
            const qint64 bobStart = r->wallet().balance(bob, dollars);
            const qint64 transfers = ledgerRows(r, "transfer");
            transfer->amountTf()->clear();
            transfer->playerName()->clear();
            QTest::keyClicks(transfer->amountTf(), c.typed);
            QTest::keyClicks(transfer->playerName(), "bob");
            QTest::mouseClick(transfer->transferButton(), Qt::LeftButton);
            if (c.sent < 0) {
                QTRY_VERIFY2(messages(cashier_->view()->window()).join("\n").contains(c.refusal), qPrintable(c.typed));
                QCOMPARE(transfer->amountTf()->text(), c.typed);
                QVERIFY(transfer->transferButton()->isEnabled());
                QCOMPARE(ledgerRows(r, "transfer"), transfers);
                for (auto* p : cashier_->view()->window()->findChildren<QivMessagePopup*>())
                    delete p;
            } else {
                QTRY_COMPARE(r->wallet().balance(bob, dollars), bobStart + c.sent);
                QCOMPARE(ledgerRows(r, "transfer"), transfers + 1);
                QTRY_VERIFY(transfer->transferButton()->isEnabled());
            }
        }
    }
};

QTEST_MAIN(TestCashier)
#include "tst_cashier.moc"

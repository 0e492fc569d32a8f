/*
 * Checks the text widgets: a whole-number validator, editable fields with their shortcuts and
 * delegates, and labels with their measuring and painting. Most label tests compare a widget that
 * was measured or painted and then changed with a fresh one given the same change, so stale kept
 * results show up as a difference. Input tests send key events and read the text, caret and
 * callbacks afterwards. The skin and the clipboard are shared by the whole process: the skin is
 * put back after every test run, while a clipboard test first writes its own known text.
 */
#include "engine/skin/Skin.h"
#include "support/Felt.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QRegion>
#include <QtTest>

#include <limits>

class TestTextFields : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and after every data row. The skin is one shared
    // object, so without the reset a row that picks another skin would change the colours and
    // outlines seen by the tests after it.
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::greenRoom); }

    // -- Whole-number formatter ----------------------------------------------------------------

    void integerFormatter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("useMaximum");
        QTest::addColumn<bool>("accepted");
        // Empty text has to pass, or a user could never delete the last digit in a field with this
        // validator.
        QTest::newRow("empty") << QString() << false << true;
        QTest::newRow("lone minus") << QStringLiteral("-") << false << false;
        QTest::newRow("lone plus") << QStringLiteral("+") << false << false;
        QTest::newRow("minus five") << QStringLiteral("-5") << false << true;
        QTest::newRow("plus five") << QStringLiteral("+5") << false << true;
        QTest::newRow("leading zeros") << QStringLiteral("007") << false << true;
        QTest::newRow("decimal") << QStringLiteral("1.5") << false << false;
        QTest::newRow("decimal comma") << QStringLiteral("1,5") << false << false;
        QTest::newRow("inner space") << QStringLiteral("1 000") << false << false;
        QTest::newRow("outer space") << QStringLiteral(" 12") << false << false;
        QTest::newRow("twenty nines") << QStringLiteral("99999999999999999999") << false << false;
        QTest::newRow("above 10^15") << QStringLiteral("1000000000000001") << false << true;
        // The four rows around the 64-bit ends pin the limits exactly: the largest and the
        // smallest number pass, and one step beyond either is refused rather than wrapped or
        // clamped.
        QTest::newRow("largest 64-bit") << QStringLiteral("9223372036854775807") << false << true;
        QTest::newRow("one past the largest") << QStringLiteral("9223372036854775808") << false << false;
        QTest::newRow("smallest 64-bit") << QStringLiteral("-9223372036854775808") << false << true;
        QTest::newRow("one below the smallest") << QStringLiteral("-9223372036854775809") << false << false;
        QTest::newRow("plus largest") << QStringLiteral("+9223372036854775807") << false << true;
        QTest::newRow("letters") << QStringLiteral("12a") << false << false;
        QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << false << false;
        QTest::newRow("max 1") << QStringLiteral("1") << true << true;
        QTest::newRow("max 10") << QStringLiteral("10") << true << true;
        QTest::newRow("max 100") << QStringLiteral("100") << true << true;
        // With a range of 1..100 the text 1000 is above the maximum, and 0 and -5 are below the
        // minimum, though all three are well-formed numbers.
        QTest::newRow("max 1000") << QStringLiteral("1000") << true << false;
        QTest::newRow("max 0") << QStringLiteral("0") << true << false;
        QTest::newRow("max -5") << QStringLiteral("-5") << true << false;
    }
    void integerFormatter()
    {
        QFETCH(QString, text);
        QFETCH(bool, useMaximum);
        QFETCH(bool, accepted);
        OnlyIntegerValueFormatter f;
        if (useMaximum) {
            // This switch turns on the lower bound as well: -5 passes in the rows without it and
            // fails in the row with it.
            f.useMaximum = true;
            f.minimum = 1;
            f.maximum = 100;
        }
        QCOMPARE(f.isPartialStringValid(text), accepted);
        int pos = 0;
        // The answer is Acceptable or Invalid, with no Intermediate expected. QLineEdit keeps text
        // that is Intermediate, so only Invalid makes it drop a keystroke. The position is passed
        // by reference and needs a variable, though its value isn't checked.
        QCOMPARE(f.validate(text, pos), accepted ? QValidator::Acceptable : QValidator::Invalid);
    }

    void formatterRefusesKeystrokesInAField()
    {
        PokerTextField field(false, false, 40);
        OnlyIntegerValueFormatter f;
        field.setValidator(&f);
        QTest::keyClicks(&field, QStringLiteral("-"));
        QCOMPARE(field.text(), QString()); // a sign first is refused
        // Each key is judged on the text it would produce: "12." is refused and leaves 12, 5 gives
        // 125, "125x" is refused, and 3 gives 1253. A refused key doesn't stop the ones after it.
        QTest::keyClicks(&field, QStringLiteral("12.5x3"));
        QCOMPARE(field.text(), QStringLiteral("1253"));
        QCOMPARE(OnlyIntegerValueFormatter::value(field.text()), std::optional<qint64>(1253));
    }

    void formatterReadsWholeSixtyFourBitNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("value");
        // Numbers of this size must not pass through a double, which holds whole numbers exactly
        // only up to 2^53; the largest 64-bit number in the next row would come back one too high.
        QTest::newRow("hand id") << QStringLiteral("4611686018427387904") << std::optional<qint64>(4611686018427387904LL);
        QTest::newRow("largest") << QStringLiteral("9223372036854775807")
                                 << std::optional<qint64>(std::numeric_limits<qint64>::max());
        // The smallest number comes from numeric_limits because C++ reads -9223372036854775808 as
        // a minus applied to a literal that is too large for the type.
        QTest::newRow("smallest") << QStringLiteral("-9223372036854775808")
                                  << std::optional<qint64>(std::numeric_limits<qint64>::min());
        QTest::newRow("minus zero") << QStringLiteral("-0") << std::optional<qint64>(0);
        // Text out of range gives an empty optional, which a caller can tell apart from a real 0
        // such as the one read from "-0".
        QTest::newRow("too large") << QStringLiteral("9223372036854775808") << std::optional<qint64>();
        // The size of the number decides, not the length of the text: this one has more digits
        // than the largest 64-bit number and still reads as 42.
        QTest::newRow("many leading zeros") << QStringLiteral("0000000000000000000000042") << std::optional<qint64>(42);
    }
    void formatterReadsWholeSixtyFourBitNumbers()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, value);
        QCOMPARE(OnlyIntegerValueFormatter::value(text), value);
    }

    // -- Editing shortcuts ---------------------------------------------------------------------

    void editingShortcuts()
    {
        // The field is never shown; the key events go straight to it. Qt::ControlModifier means
        // the Command key on macOS and Ctrl elsewhere.
        EditableTextField field;
        field.setText(QStringLiteral("hello"));
        field.setCursorPosition(5);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field.selectedText(), QStringLiteral("hello"));
        QTest::keyClicks(&field, QStringLiteral("x"));
        QCOMPARE(field.text(), QStringLiteral("x"));
        // Typing over the selection removed "hello" and inserted "x". One undo must take back
        // both, and one redo must bring both again.
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("hello"));
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field.text(), QStringLiteral("x"));

        // With Alt added the combination is not a shortcut of the field, so performKeyEquivalent
        // has to return false and leave the event to others. It is called directly because its
        // return value is what counts here.
        QKeyEvent optionZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("z"));
        QVERIFY(!field.performKeyEquivalent(&optionZ));
    }

    // A field that answers its own commands (the lobby chat's) types every printable character,
    // one written as a surrogate pair too (an emoji was swallowed as an unknown command), and
    // still answers its commands.
    void selfDelegatedFieldTypesEveryCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("latin") << QStringLiteral("ab");
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("right to left") << QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
        QTest::newRow("mathematical letter") << QString::fromUtf8("\xF0\x9D\x90\x80");
    }
    void selfDelegatedFieldTypesEveryCharacter()
    {
        QFETCH(QString, typed);
        PokerTextField field(false, false, 40);
        // Being its own delegate sends each key through the field's command handling first, which
        // is the path where a printable character could be mistaken for a command.
        field.setDelegate(&field);
        int returns = 0;
        field.onReturn = [&returns] { ++returns; };
        for (qsizetype i = 0; i < typed.size(); ++i) {
            // One key press per character, as a keyboard sends it: a pair's two halves together.
            const qsizetype n = typed.at(i).isHighSurrogate() ? 2 : 1;
            // The key code is Key_unknown, so the field can recognise the character by the event's
            // text alone.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, n));
            QApplication::sendEvent(&field, &press);
            // The loop adds one more, so a pair at index 0 moves on to index 2 and its second half
            // isn't sent again by itself.
            i += n - 1;
        }
        QCOMPARE(field.text(), typed);
        // The text typed so far must not have disturbed command handling: Return still reaches
        // onReturn, and exactly once.
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(returns, 1);
    }

    void copyAndCutRefuseInPasswordMode()
    {
        // A known text goes on the clipboard first. Finding it still there after each shortcut
        // shows that nothing was copied, whatever the clipboard held before the test.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        PokerTextField secret(false, true, 40);
        QCOMPARE(secret.echoMode(), QLineEdit::Password);
        secret.setText(QStringLiteral("hunter2"));
        // Everything is selected first, because copy and cut do nothing without a selection and
        // the checks would then pass for the wrong reason.
        QTest::keyClick(&secret, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&secret, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QTest::keyClick(&secret, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        // A refused cut must not delete either, or the password would be lost without having been
        // copied.
        QCOMPARE(secret.text(), QStringLiteral("hunter2"));

        // The second field class gets its secure mode from makeSecure() rather than from a
        // constructor argument, so the refusal is checked on that way in as well.
        CoolEditableTextField form;
        form.setEditable(true);
        form.makeSecure();
        form.setText(QStringLiteral("pw"));
        form.selectAll();
        QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // -- Labels --------------------------------------------------------------------------------

    void newFieldsHaveTagMinusOne()
    {
        BaseTextField field;
        // Minus one marks a field nobody has tagged, which keeps 0 free as a real tag. The
        // property read below must see the same number as tag().
        QCOMPARE(field.tag(), -1);
        field.setTag(4);
        QCOMPARE(field.property("tag").toInt(), 4);
    }

    void labelFactoryBySkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("paletteColour");
        QTest::newRow("house white") << SkinIDs::greenRoom << false;
        QTest::newRow("royal flush white") << SkinIDs::royalFlushClub << false;
        QTest::newRow("blue felt palette") << SkinIDs::blueFelt << true;
    }
    void labelFactoryBySkin()
    {
        QFETCH(int, skin);
        QFETCH(bool, paletteColour);
        // The skin is set before the label is made, because the constructor with a text picks the
        // colour from the skin in force at that moment.
        Skin::shared()->setSkinID(skin);
        LabelText label(QStringLiteral("Seat open"));
        QCOMPARE(label.text(), QStringLiteral("Seat open"));
        QCOMPARE(Fonts::sizeOf(label.font()), 12.5);
        QCOMPARE(label.textColor(), paletteColour ? Skin::current().palette->textColor : QColor(Qt::white));
        // The mask drops the vertical flags, so only the horizontal alignment is compared.
        QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(label.maximumNumberOfLines(), 2);
        QCOMPARE(label.lineBreakMode(), LineBreakMode::WordWrapping);
        QVERIFY(!label.isEditable());
        QVERIFY(label.testAttribute(Qt::WA_TransparentForMouseEvents)); // clicks go behind it

        // A label made without a text takes a different look: 16 points instead of 12.5, and the
        // palette's text colour on all three skins, including the two where a label made with a
        // text is white.
        LabelText plain;
        QCOMPARE(Fonts::sizeOf(plain.font()), 16.0);
        QCOMPARE(plain.textColor(), Skin::current().palette->textColor);
    }

    void paddedLabelIs24Larger()
    {
        LabelText label(QStringLiteral("abc"));
        PaddedLabel padded(QStringLiteral("abc"));
        // Both labels hold the same text, so font differences between machines cancel out and only
        // the padding remains: 24 in total across and 24 in total down.
        QCOMPARE(padded.sizeHint(), label.sizeHint() + QSize(24, 24));
    }

    void labelWrapsToAtMostTwoLines()
    {
        LabelText label(QStringLiteral("one two three four five six seven eight nine ten"));
        const qreal oneLine = QFontMetricsF(label.font()).height();
        QCOMPARE(label.heightForWidth(60), int(std::ceil(2 * oneLine)));
        // Zero means no limit. At a width of 60 the text needs more than two lines, so the height
        // has to grow past the cap checked above.
        label.setMaximumNumberOfLines(0);
        QVERIFY(label.heightForWidth(60) > 2 * oneLine);
    }

    // A rich label keeps its laid-out text between paints and measurements; a new text, font or
    // width is laid out anew, the width without the old one's lines.
    void richLabelFollowsItsTextFontAndWidth()
    {
        LabelText label(QStringLiteral("a wrapping label"));
        label.setMaximumNumberOfLines(0);
        label.setAttributedText(QStringLiteral("<b>Boris</b>: checks"));
        const QSize shortSize = label.sizeHint();
        // At a width of 400 the short text fits on one line, which makes this height the measure
        // for all the checks that follow.
        const int oneLine = label.heightForWidth(400);
        QVERIFY(oneLine > 0);
        label.resize(200, oneLine);
        // Painting here makes the label lay out and draw the short text, so the image check
        // further down can tell whether the old drawing is still being shown.
        const QImage shortText = label.grab().toImage();

        label.setAttributedText(QStringLiteral("<b>Boris</b>: wins 56 from side pot 1 with a full house, threes full of tens"));
        QVERIFY(label.sizeHint().width() > shortSize.width());
        // The longer text is back to a single line at a width of 2000. Asking for 120 and then
        // 2000 again shows that the lines broken for the narrow width aren't reused for the wide
        // one.
        QCOMPARE(label.heightForWidth(2000), oneLine);
        QVERIFY(label.heightForWidth(120) > 2 * oneLine); // narrower: more lines
        QCOMPARE(label.heightForWidth(2000), oneLine);    // and back
        QVERIFY(label.grab().toImage() != shortText);

        QFont bigger = label.font();
        // Doubling works on a font sized in points; for one sized in pixels pointSizeF() returns
        // -1.
        bigger.setPointSizeF(bigger.pointSizeF() * 2);
        label.setFont(bigger);
        QVERIFY(label.heightForWidth(2000) > oneLine);
    }

    // A plain label's measurements follow each change of what they read (text, font, wrapping,
    // lines, width), each asked once before and after the change, as a layout pass does.
    void plainLabelMeasuresFollowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("text set as a line edit") << QStringLiteral("lineEditText");
        QTest::newRow("font") << QStringLiteral("font");
        QTest::newRow("lines") << QStringLiteral("lines");
        QTest::newRow("wrapping") << QStringLiteral("wrapping");
    }

    // The label is measured, changed and measured again, while a second label gets the same change
    // before its first measurement. The second one has nothing old to reuse, so equal results mean
    // the first dropped whatever the change made outdated.
    void plainLabelMeasuresFollowChanges()
    {
        QFETCH(QString, change);
        const QString longText = QStringLiteral("one two three four five six seven eight nine ten");
        const auto make = [&](LabelText& l) {
            l.setText(longText);
            l.setMaximumNumberOfLines(2);
            l.setLineBreakMode(LineBreakMode::WordWrapping);
        };
        // These two measurements are thrown away on purpose: they give the label a chance to keep
        // results that the change must then invalidate.
        LabelText label;
        make(label);
        (void)label.sizeHint();
        (void)label.heightForWidth(60);
        const auto apply = [&](LabelText& l) {
            if (change == QLatin1String("text"))
                l.setText(QStringLiteral("short"));
            else if (change == QLatin1String("lineEditText"))
                l.QLineEdit::setText(QStringLiteral("short"));
            else if (change == QLatin1String("font")) {
                QFont bigger = l.font();
                bigger.setPointSizeF(bigger.pointSizeF() * 2);
                l.setFont(bigger);
            } else if (change == QLatin1String("lines"))
                l.setMaximumNumberOfLines(0);
            else
                l.setLineBreakMode(LineBreakMode::Clipping);
        };
        apply(label);
        LabelText fresh;
        make(fresh);
        apply(fresh);
        QCOMPARE(label.sizeHint(), fresh.sizeHint());
        QCOMPARE(label.heightForWidth(60), fresh.heightForWidth(60));
        // A second width comes between two questions about 60, so a result kept for one width and
        // handed out for another would show.
        QCOMPARE(label.heightForWidth(500), fresh.heightForWidth(500));
        QCOMPARE(label.heightForWidth(60), fresh.heightForWidth(60)); // a width asked before, again
    }

    // A one-line label as wide as it asks to be shows its whole text, as a wider one does: a
    // last letter that reaches past its advance (bold "r") is not wrapped away.
    void labelAtItsSizeHintShowsItsWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("bold Replayer") << QStringLiteral("Replayer") << 9.75 << true;
        QTest::newRow("bold Enter a hand ID") << QStringLiteral("Enter a hand ID") << 9.75 << true;
        QTest::newRow("bold Player") << QStringLiteral("Player") << 13.0 << true;
        QTest::newRow("bold Tournament") << QStringLiteral("Tournament") << 11.0 << true;
        QTest::newRow("italic Waiting for your turn") << QStringLiteral("Waiting for your turn") << 10.5 << false;
        QTest::newRow("two words") << QStringLiteral("Sit out") << 12.0 << true;
    }
    void labelAtItsSizeHintShowsItsWholeText()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        QFETCH(bool, bold);
        // Grabs the label at its size hint plus some extra width, on a host whose size doesn't
        // depend on that extra, and crops the picture to the hint. The label's width is then the
        // only thing that differs between the two grabs.
        const auto grabbed = [&](int extraWidth) {
            QWidget host;
            testsupport::fillAsFelt(host);
            auto* label = new LabelText(text, &host);
            QFont f = label->font();
            f.setPointSizeF(points);
            f.setBold(bold);
            // The font is italic whenever it isn't bold, so the one row with bold false tests
            // slanted letters, which also lean past their advance.
            f.setItalic(!bold);
            label->setFont(f);
            label->setMaximumNumberOfLines(1);
            // Left alignment keeps the text in place when the label gets wider; centred, it would
            // shift by half the extra width and the pictures would differ for that reason alone.
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            const QSize hint = label->sizeHint();
            label->setGeometry(0, 0, hint.width() + extraWidth, hint.height());
            host.resize(hint.width() + 40, hint.height());
            return host.grab().toImage().copy(0, 0, hint.width(), hint.height());
        };
        // A last letter dropped or cut at the exact width would be missing from the first picture
        // and present in the second.
        QCOMPARE(grabbed(0), grabbed(40));
    }

    // A label keeps what it drew between paints; any change after a first paint shows as a
    // label made with the changed look from the start would.
    void paintedLabelFollowsChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<double>("alpha");
        const QStringList changes = {QStringLiteral("text"), QStringLiteral("font"), QStringLiteral("colour"),
                                     QStringLiteral("width"), QStringLiteral("wrapping"), QStringLiteral("lines"),
                                     QStringLiteral("alignment")};
        // The rows come in groups: plain at full alpha, plain at 0.4, rich text at 0.4 and rich
        // text at full alpha. Each group lists the changes tried for it, and the row name is put
        // together from the group and the change.
        for (const QString& change : changes)
            QTest::newRow(qPrintable(change)) << change << false << 1.0;
        for (const QString& change : {QStringLiteral("text"), QStringLiteral("width"), QStringLiteral("font"),
                                      QStringLiteral("colour"), QStringLiteral("lines"), QStringLiteral("wrapping")})
            QTest::newRow(qPrintable(QStringLiteral("faded, ") + change)) << change << false << 0.4;
        QTest::newRow("faded, rich, text") << QStringLiteral("text") << true << 0.4;
        for (const QString& change : {QStringLiteral("text"), QStringLiteral("font"), QStringLiteral("colour"),
                                      QStringLiteral("width"), QStringLiteral("alignment")})
            QTest::newRow(qPrintable(QStringLiteral("rich, ") + change)) << change << true << 1.0;
    }
    void paintedLabelFollowsChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, rich);
        QFETCH(double, alpha);
        // A label on a felt background, built the same way for both sides of the comparison. The
        // widget owns the label, so the plain pointer stays valid as long as the Host does.
        struct Host {
            QWidget widget;
            LabelText* label;
            Host(bool rich, double alpha, const QString& text)
            {
                widget.setFixedSize(220, 60);
                testsupport::fillAsFelt(widget);
                label = new LabelText(text, &widget);
                label->setGeometry(3, 2, 210, 56);
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                if (rich)
                    label->setAttributedText(QStringLiteral("<b>Boris</b>: wins <span style=\"color:#ffcc00\">56</span> from side pot 1 with a full house"));
                // The alpha goes through the property by name, as an animation would set it, and
                // comes last so that it applies to the finished content.
                label->setProperty("alpha", alpha);
            }
            QImage grab() { return widget.grab().toImage(); }
        };
        const auto apply = [&](LabelText* l) {
            if (change == QLatin1String("text")) {
                // A rich label must get its new text through setAttributedText as well, so that
                // both the old and the new content are rich.
                if (rich)
                    l->setAttributedText(QStringLiteral("<b>Anna</b>: raises to <span style=\"color:#ffcc00\">120</span>"));
                else
                    l->setText(QStringLiteral("Anna raises to 120"));
            } else if (change == QLatin1String("font")) {
                QFont f = l->font();
                f.setPointSizeF(f.pointSizeF() + 1.5);
                l->setFont(f);
            } else if (change == QLatin1String("colour")) {
                l->setTextColor(QColor(255, 120, 0));
            } else if (change == QLatin1String("width")) {
                // The left edge moves along with the width, from 3 to 30, so a kept drawing must
                // neither keep the old line breaks nor appear in the old place.
                l->setGeometry(30, 2, 123, 56);
            } else if (change == QLatin1String("wrapping")) {
                l->setLineBreakMode(LineBreakMode::TruncatingMiddle);
            } else if (change == QLatin1String("lines")) {
                l->setMaximumNumberOfLines(1);
            } else if (change == QLatin1String("alignment")) {
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        };
        const QString text = QStringLiteral("Boris wins 56 from side pot 1 with a full house");
        Host changed(rich, alpha, text);
        // This first paint comes before the change, which gives the label a drawing it could
        // wrongly go on using.
        const QImage first = changed.grab();
        (void)changed.grab(); // drawn again unchanged: the same
        QCOMPARE(changed.grab(), first);
        apply(changed.label);
        // This label gets the change before it is ever painted, so it has no earlier drawing and
        // serves as the reference.
        Host fresh(rich, alpha, text);
        apply(fresh.label);
        const QImage shown = changed.grab();
        QCOMPARE(shown, fresh.grab());
        // Without this check a change that had no visible effect would pass, as both labels would
        // simply look the same. It also requires the text to be long enough for the line limit and
        // the truncation to matter at this width.
        QVERIFY(shown != first);
    }

    // Labels showing one text share its laid-out lines; one in another font or width draws its
    // own, and the first looks as before whatever was drawn in between.
    void labelsWithOneTextDrawTheirOwnLines_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("font") << QStringLiteral("font");
        QTest::newRow("width") << QStringLiteral("width");
    }
    void labelsWithOneTextDrawTheirOwnLines()
    {
        QFETCH(QString, other);
        // A text no other test draws, so the first label lays it out itself.
        const QString text = QStringLiteral("Shared %1: Boris wins 56 from side pot 1").arg(other);
        // Builds, paints and discards a label each time, so anything the labels share has to live
        // outside them. The flag selects the row's other font or width.
        const auto grab = [&](bool changed) {
            QWidget widget;
            widget.setFixedSize(240, 60);
            testsupport::fillAsFelt(widget);
            auto* label = new LabelText(text, &widget);
            label->setGeometry(3, 2, 230, 56);
            if (changed && other == QLatin1String("font")) {
                QFont f = label->font();
                f.setPointSizeF(f.pointSizeF() + 1.5);
                label->setFont(f);
            } else if (changed) {
                // The left edge stays at 3 and only the width shrinks, from 230 to 150.
                label->setGeometry(3, 2, 150, 56);
            }
            return widget.grab().toImage();
        };
        const QImage first = grab(false);
        const QImage changed = grab(true);
        // The two looks must differ, or the repeats below couldn't show that one label had drawn
        // the lines of the other.
        QVERIFY(changed != first);
        // Both looks are drawn a second time, now that lines for each have been laid out. Lines
        // filed under the text alone would bring back the wrong font or width here.
        QCOMPARE(grab(false), first);
        QCOMPARE(grab(true), changed);
    }

    // A label with a rounded fill repainted in part (a toast over chips in flight) looks as when
    // it is painted whole, inside and at its corners.
    void partOfARoundedLabelRepaintsAsTheWhole_data()
    {
        QTest::addColumn<QRect>("part");
        QTest::newRow("inside") << QRect(100, 10, 60, 20);
        QTest::newRow("two inside") << QRect(60, 5, 30, 30);
        QTest::newRow("at a corner") << QRect(0, 0, 40, 20);
        // This strip runs from x 10 to 280 on a label 300 wide with a corner radius of 24, so it
        // enters the corner columns at both ends as well as the plain middle.
        QTest::newRow("across the middle") << QRect(10, 18, 270, 6);
    }
    void partOfARoundedLabelRepaintsAsTheWhole()
    {
        QFETCH(QRect, part);
        QWidget widget;
        widget.setFixedSize(300, 47);
        testsupport::fillAsFelt(widget);
        auto* label = new PaddedLabel(QStringLiteral("Anna wins 120 with a flush"), &widget);
        label->setTextColor(Qt::white);
        label->setAlignment(Qt::AlignCenter);
        label->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.6f));
        roundCorners(label, 24);
        label->setGeometry(widget.rect());
        const QImage whole = widget.grab().toImage();
        QImage repainted = whole;
        QRegion region(part);
        // The column holds a single rectangle, so this row gets its second one here, found by the
        // row's name; the two must stay in step. The region then has a gap, which a repaint of its
        // bounding rectangle would wrongly fill.
        if (QTest::currentDataTag() == QLatin1String("two inside"))
            region += QRect(200, 12, 40, 10);
        {
            // The inner block ends this painter before render() starts another on the same image,
            // as an image can be painted by only one at a time.
            QPainter p(&repainted);
            p.fillRect(QRect(0, 0, 300, 47), Qt::magenta); // nothing of it may show inside the part
        }
        // render() puts the top left of the region's bounds at the given offset, so passing that
        // same point keeps the part in place. For the two rectangles it is (60, 5); an offset of
        // (0, 0) would shift the result 60 left and 5 up.
        widget.render(&repainted, region.boundingRect().topLeft(), region); // the part in its place
        QImage expected = whole;
        {
            // Outside the part the magenta stays.
            QPainter p(&expected);
            // The clip is everything except the region, which gives the whole picture inside the
            // part and magenta around it. A repaint that spills over its region fails the
            // comparison just as one that falls short does.
            p.setClipRegion(QRegion(0, 0, 300, 47) - region);
            p.fillRect(QRect(0, 0, 300, 47), Qt::magenta);
        }
        QCOMPARE(repainted, expected);
    }

    // A label given the text or look it shows already repaints nothing (a seat sets its name and
    // stack again with every update of the table); another text repaints it.
    void labelGivenItsOwnTextRepaintsNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("repaints");
        QTest::newRow("the same text") << "same text" << false;
        QTest::newRow("the same look") << "same look" << false;
        QTest::newRow("another text") << "other text" << true;
    }
    void labelGivenItsOwnTextRepaintsNothing()
    {
        QFETCH(QString, change);
        QFETCH(bool, repaints);
        QWidget window;
        window.resize(220, 60);
        auto* label = new LabelText(QStringLiteral("$1,250"), &window);
        label->setGeometry(3, 2, 210, 56);
        window.show();
        // A hidden widget gets no paint events, so without waiting for the window the rows that
        // expect none would pass without testing anything.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Counts the paint events on their way to the label. It returns false so that the label
        // still handles them, and as a local declared after the window it is destroyed first,
        // which also removes it as a filter.
        struct Paints : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                paints += e->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } counter;
        label->installEventFilter(&counter);
        // Qt gathers repaints and posts them for later. Sending the pending update requests and
        // then handling the remaining events turns a requested repaint into a counted one before
        // the next step.
        const auto settle = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
        };
        // The condition is evaluated again until one full round brings no paint. Each attempt
        // clears the counter first, so it stands at 0 when the changes begin and paints from
        // showing the window aren't counted.
        QTRY_VERIFY([&] { counter.paints = 0; settle(); return counter.paints == 0; }()); // the first show is drawn
        const QString shown = label->text();
        for (int i = 0; i < 3; ++i) {
            if (change == QLatin1String("other text"))
                label->setText(QStringLiteral("$%1").arg(i));
            else if (change == QLatin1String("same text"))
                label->setText(label->text());
            else
                label->setViewLayer(label->viewLayer());
            // Settling after every step keeps the three changes apart; otherwise they could merge
            // into one update.
            settle();
        }
        // Only whether a paint happened is compared, since the number of paints per change can
        // differ between platforms.
        QCOMPARE(counter.paints > 0, repaints);
        if (!repaints)
            QCOMPARE(label->text(), shown);
    }

    void linkClickReportsTheFirstLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reported");
        QTest::newRow("two links")
            << QStringLiteral("see https://a.example/x and http://b.example") << QStringLiteral("https://a.example/x");
        QTest::newRow("no link") << QStringLiteral("just words") << QString();
    }
    void linkClickReportsTheFirstLink()
    {
        QFETCH(QString, text);
        QFETCH(QString, reported);
        LabelText label(text);
        label.resize(300, 40);
        label.setEditable(true); // only an editable label receives the click
        QString got;
        int calls = 0;
        label.linkClicked = [&](const QUrl& url) {
            // The link and the number of calls are recorded separately, so a callback called with
            // an empty address can't pass for one that was not called.
            got = url.toString();
            ++calls;
        };
        // Without a position the press lands in the middle of the label, at (150, 20) of 300 by
        // 40. The first link in the text is expected wherever the pointer is, and already on the
        // press, with no release sent.
        QTest::mousePress(&label, Qt::LeftButton);
        QCOMPARE(got, reported);
        QCOMPARE(calls, reported.isEmpty() ? 0 : 1);
    }

    // -- Input fields --------------------------------------------------------------------------

    void pokerTextFieldLookBySkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<std::optional<double>>("custom");
        QTest::addColumn<double>("radius");
        QTest::newRow("house default radius") << SkinIDs::greenRoom << std::optional<double>() << 10.0;
        QTest::newRow("house custom radius") << SkinIDs::greenRoom << std::optional<double>(6) << 6.0;
        QTest::newRow("royal flush square") << SkinIDs::royalFlushClub << std::optional<double>() << 0.0;
    }
    void pokerTextFieldLookBySkin()
    {
        QFETCH(int, skin);
        QFETCH(std::optional<double>, custom);
        QFETCH(double, radius);
        Skin::shared()->setSkinID(skin);
        QWidget host;
        PokerTextField field(false, false, 40, &host);
        // The radius is assigned before the window is shown, because showing runs the layout that
        // applies it. An empty optional leaves the choice to the skin: 10 on the house skin and 0
        // on the other.
        field.customCornerRadius = custom;
        field.resize(200, 40);
        host.show(); // layout applies the radius
        QCOMPARE(field.viewLayer().cornerRadius, radius);
        QCOMPARE(Fonts::sizeOf(field.font()), 20.0);
        QVERIFY(field.isEditable());
        // The branch asks the skin whether it outlines controls instead of comparing ids, so the
        // expected border, alignment and text colour follow the skin's own answer.
        if (Skin::current().outlinesControls()) {
            QCOMPARE(field.viewLayer().borderWidth, 1.2);
            QCOMPARE(field.viewLayer().borderColor, QColor(Qt::white));
            QCOMPARE(field.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            QCOMPARE(field.textColor(), Skin::current().palette->textColor);
        } else {
            QCOMPARE(field.viewLayer().borderWidth, 0.0);
            QCOMPARE(field.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        // The left text margin is 14 on every skin, whether or not there is an outline.
        QCOMPARE(field.textMargins().left(), 14);
    }

    void ownDelegateReturnAndArrows()
    {
        PokerTextField field(false, false, 50);
        int returns = 0;
        field.onReturn = [&] { ++returns; };
        // The line edit's own signal is watched next to the onReturn hook, because the two are
        // independent: the first Return sends the signal only, the second sends both, which makes
        // 2 signals and 1 hook call.
        QSignalSpy action(&field, &QLineEdit::returnPressed);
        QTest::keyClick(&field, Qt::Key_Return); // not its own delegate: no hook
        QCOMPARE(returns, 0);
        field.setDelegate(&field);
        QTest::keyClicks(&field, QStringLiteral("abc"));
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(returns, 1);
        QCOMPARE(action.count(), 2); // the field still sends its action
        QTest::keyClick(&field, Qt::Key_Left);
        QCOMPARE(field.cursorPosition(), 3); // arrows do nothing
        // Deleting the c shows that the caret really stayed behind it, and that swallowing the
        // arrows didn't also swallow the other editing keys.
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("ab"));
    }

    // A centred field that has the focus when its screen opens still shows its hint.
    void focusedCentredFieldShowsItsHint()
    {
        QWidget window;
        window.resize(300, 60);
        auto* field = new PokerTextField(false, false, 40, &window);
        field->setGeometry(10, 10, 280, 40);
        field->setAlignment(Qt::AlignCenter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The focus is essential here: QLineEdit by itself leaves out the placeholder of an empty
        // field that is both centred and focused, so without it the test would pass on the
        // standard behaviour.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(0);
        // The empty field is grabbed before it has a hint, as the reference for both comparisons
        // below.
        const QImage bare = field->grab().toImage();
        field->setPlaceholderText(QStringLiteral("User name"));
        const QImage hinted = field->grab().toImage();
        QVERIFY(bare != hinted);
        field->setText(QStringLiteral("x"));
        field->clear();
        field->setPlaceholderText(QString());
        // Typing, clearing and removing the hint must lead back to the first picture, with nothing
        // of the hint left behind.
        QCOMPARE(field->grab().toImage(), bare);
    }

    void coolFieldPlaceholder()
    {
        CoolEditableTextField field;
        field.setText(QStringLiteral("keep"));
        field.applyPlaceholder(); // no placeholder: nothing changes
        QVERIFY(!field.isEditable());
        QCOMPARE(field.text(), QStringLiteral("keep"));
        field.placeholder = QStringLiteral("E-mail");
        // Now that a placeholder is set, the call makes the field editable, gives it its look and
        // empties it. The old text has to go because a line edit shows its placeholder only while
        // it is empty.
        field.applyPlaceholder();
        QVERIFY(field.isEditable());
        QCOMPARE(field.text(), QString());
        QCOMPARE(field.placeholderText(), QStringLiteral("E-mail"));
        QCOMPARE(field.palette().color(QPalette::PlaceholderText), Colors::inactiveText());
        QCOMPARE(field.viewLayer().cornerRadius, 8.0);
        QCOMPARE(field.viewLayer().backgroundColor, Colors::greyBgLight());
    }

    void zeltaHintFollowsTyping()
    {
        ZELTATextField wrapper(false, false, 40);
        wrapper.resize(240, 60);
        wrapper.textField()->setAttributedPlaceholder(QStringLiteral("Amount"), Qt::gray);
        QStringList changes;
        wrapper.onTextChange = [&](const QString& t) { changes << t; };
        QTest::keyClicks(wrapper.textField(), QStringLiteral("7"));
        QVERIFY(wrapper.isEditing());
        // Once there is text the field's own placeholder disappears, so a separate label takes the
        // hint over and stands at the right, clear of the typed digits.
        QCOMPARE(wrapper.fakePlaceholderLabel()->text(), QStringLiteral("Amount"));
        QCOMPARE(wrapper.fakePlaceholderLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QTest::keyClick(wrapper.textField(), Qt::Key_Backspace);
        QCOMPARE(wrapper.fakePlaceholderLabel()->text(), QString());
        // One report per change is expected, including the empty text after the deletion, so a
        // listener learns that the field was cleared.
        QCOMPARE(changes, (QStringList{QStringLiteral("7"), QString()}));
        QVERIFY(wrapper.errorLine()->isHidden());

        // The wrapper is the delegate: Return follows the platform, arrows move the caret.
        QTest::keyClicks(wrapper.textField(), QStringLiteral("12"));
        QTest::keyClick(wrapper.textField(), Qt::Key_Left);
        QCOMPARE(wrapper.textField()->cursorPosition(), 1);
        // The signal is sent by hand because the wrapper isn't in a shown window and can't really
        // lose the focus.
        emit wrapper.textField()->editingFinished();
        QVERIFY(!wrapper.isEditing());
    }

    // While typing, the hint stands at the field's right end and a long text ends before it;
    // emptied, the field gives the text its whole width again.
    void zeltaTypedTextEndsBeforeTheHint()
    {
        QWidget window;
        window.resize(200, 40);
        auto* wrapper = new ZELTATextField(false, false, 24, &window);
        wrapper->setGeometry(10, 8, 150, 24);
        PokerTextField* field = wrapper->textField();
        field->setAttributedPlaceholder(QStringLiteral("Suchen"), Qt::white);
        field->setFont(Fonts::customFont(12));
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Gives the right edge of the caret in the field's own coordinates. After typing, the
        // caret stands behind the last character, so this is where the visible text ends.
        const auto caretRight = [&] {
            field->repaint(); // the line edit scrolls its text as it paints
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().right();
        };
        // This text is far too long for a field 150 wide, so the line edit must scroll it, and the
        // caret comes to rest at the right end of the space the text is allowed to use.
        QTest::keyClicks(field, QStringLiteral("Night Owl Deepstack Turnier"));
        // A layout request is a posted event. Sending it now puts the hint label in its final
        // place before its position is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ClickThroughLabel* hint = wrapper->fakePlaceholderLabel();
        QCOMPARE(hint->text(), QStringLiteral("Suchen"));
        QVERIFY(hint->width() >= hint->sizeHint().width());
        // The caret is measured inside the field and the hint inside the wrapper, so the field's
        // own offset is taken off to compare the two.
        const int hintLeft = hint->x() - field->x(); // siblings in the wrapper
        QVERIFY2(caretRight() < hintLeft, qPrintable(QStringLiteral("%1 %2").arg(caretRight()).arg(hintLeft)));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(hint->text(), QString());
        // The right text margin is what keeps the text off the hint; once the hint is gone it must
        // return to 0, or the empty field would stay narrower than it looks.
        QCOMPARE(field->textMargins().right(), 0);
    }

    // A label drawn with an alpha looks as it did under an opacity effect, and follows a new
    // text; at alpha 0 it draws nothing. An editable field is faded by the effect.
    void fadedLabelLooksAsUnderAnOpacityEffect_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("editable");
        QTest::newRow("at rest at 0.4") << 0.4 << QColor(Qt::transparent) << false;
        // The background has an alpha of its own, 153 of 255 or 0.6, which has to be multiplied by
        // the label's 0.6. Where there is no text, the host's blue of 200 ends up at 200 * (1 -
        // 0.36) = 128.
        QTest::newRow("with a background") << 0.6 << QColor(0, 0, 0, 153) << false;
        QTest::newRow("editable") << 0.5 << QColor(Qt::transparent) << true;
        QTest::newRow("transparent") << 0.0 << QColor(0, 0, 0, 153) << false;
    }
    void fadedLabelLooksAsUnderAnOpacityEffect()
    {
        QFETCH(double, alpha);
        QFETCH(QColor, background);
        QFETCH(bool, editable);
        // Both hosts come from here, so the only difference between them is how the label is
        // faded. The host is opaque, which makes the fading visible in its colours.
        const auto make = [&](QWidget* host) {
            host->setFixedSize(200, 40);
            host->setAutoFillBackground(true);
            host->setPalette(QPalette(QColor(30, 60, 200), QColor(30, 60, 200)));
            auto* label = new LabelText(QStringLiteral("Blinds $1/$2"), host);
            label->setGeometry(0, 0, 200, 40);
            label->setBackgroundColor(background);
            label->setEditable(editable);
            return label;
        };
        QWidget faded;
        LabelText* label = make(&faded);
        label->setProperty("alpha", alpha);
        // Only the editable label at an alpha above 0 may carry an effect; the others fade
        // themselves while drawing.
        QCOMPARE(label->graphicsEffect() != nullptr, editable && alpha > 0);
        QWidget reference;
        LabelText* under = make(&reference);
        auto* effect = new QGraphicsOpacityEffect(under);
        effect->setOpacity(alpha);
        // The label takes ownership of the effect, so it isn't deleted here.
        under->setGraphicsEffect(effect);
        const auto same = [&] {
            const QImage a = faded.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage b = reference.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                    // A difference of up to 2 per channel is allowed, as the two ways of blending
                    // round at different steps. Alpha isn't compared, since both hosts are opaque.
                    if (std::abs(p.red() - q.red()) > 2 || std::abs(p.green() - q.green()) > 2
                        || std::abs(p.blue() - q.blue()) > 2)
                        return false;
                }
            return true;
        };
        QVERIFY(same());
        // The new text is set after a first grab, so a faded drawing kept from before would show
        // the old blinds here.
        label->setText(QStringLiteral("Blinds $5/$10"));
        under->setText(QStringLiteral("Blinds $5/$10"));
        QVERIFY(same());
        if (alpha == 0) {
            const QImage shown = faded.grab().toImage();
            // The comparison alone would also pass if both labels showed the same wrong thing;
            // this one checks against the host's colour itself, exactly and in the middle of the
            // label.
            QCOMPARE(shown.pixelColor(100, 20), QColor(30, 60, 200));
        }
    }

    void grabsLookRight()
    {
        QWidget host;
        host.setFixedSize(260, 160);
        host.setAutoFillBackground(true);
        host.setPalette(QPalette(QColor(QStringLiteral("#16181c")), QColor(QStringLiteral("#16181c"))));
        auto* label = new LabelText(QStringLiteral("A label made by the factory, two lines at most"), &host);
        label->setGeometry(10, 6, 240, 36);
        auto* field = new PokerTextField(false, false, 40, &host);
        field->setGeometry(10, 50, 240, 40);
        field->setPlaceholderText(QStringLiteral("Amount"));
        auto* cool = new CoolEditableTextField(&host);
        cool->setGeometry(10, 104, 240, 40);
        cool->setText(QStringLiteral("player@example.com"));
        const QImage img = host.grab().toImage();
        img.save(QDir::temp().filePath(QStringLiteral("textfields.png")));
        // The point lies in the last field, 10 in from its left edge and at mid-height (104 + 20),
        // clear of the rounded corners, so it must show the field's background. The rest of the
        // saved picture isn't checked.
        QCOMPARE(img.pixelColor(20, 124), Colors::greyBgLight());
    }
};

QTEST_MAIN(TestTextFields)
#include "tst_textfields.moc"

// Buttons, icons, chips, note tags, the dealer button, switches and avatars.

#include "engine/skin/Skin.h"
#include "engine/skin/art/ArtKit.h"

#include <QtMath>

namespace skinart {

static QPen iconPen(qreal width, const QColor& colour = pal::textLight)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---------------------------------------------------------------- call-to-action buttons

struct Cta {
    const char* name;
    QColor top;
    QColor bottom;
    QColor border;
    bool snow;
};

static void drawCta(QPainter& p, const QRectF& r, const Cta& c)
{
    drawButtonFace(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 9, c.top, c.bottom, c.border, 1.2);
    if (c.snow) {
        Rng rng(31);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 26; ++i) {
            const qreal rad = rng.range(0.5, 1.3);
            p.setBrush(withAlpha(Qt::white, rng.range(0.15, 0.45)));
            p.drawEllipse(QPointF(rng.range(r.left() + 8, r.right() - 8), rng.range(r.top() + 5, r.bottom() - 5)), rad, rad);
        }
    }
}

static void addButtons(Catalogue& cat)
{
    const QColor goldBorder = pal::goldDark;
    const Cta ctas[] = {
        {"ctaMain", QColor(0x2b, 0x9a, 0x63), QColor(0x14, 0x5c, 0x39), QColor(0x0c, 0x3c, 0x25), false},
        {"ctaAccent", QColor(0xd6, 0xa3, 0x36), QColor(0x93, 0x66, 0x12), QColor(0x6a, 0x48, 0x0a), false},
        {"ctaSelected", QColor(0x37, 0xb3, 0x75), QColor(0x1a, 0x6d, 0x45), goldBorder, false},
        {"ctaSide", QColor(0x4b, 0x50, 0x5a), QColor(0x2b, 0x2e, 0x35), QColor(0x1d, 0x1f, 0x24), false},
        {"ctaCancel", QColor(0xb5, 0x3a, 0x4a), QColor(0x74, 0x1a, 0x27), QColor(0x4f, 0x0f, 0x19), false},
        {"cta", QColor(0x34, 0x38, 0x40), QColor(0x20, 0x23, 0x28), goldBorder, false},
        {"ctaMainThemed", QColor(0xc2, 0x32, 0x36), QColor(0x7c, 0x12, 0x1a), QColor(0x52, 0x0a, 0x10), true},
        {"ctaAccentThemed", QColor(0xdc, 0xaa, 0x3c), QColor(0x96, 0x66, 0x10), QColor(0x8a, 0x16, 0x1e), true},
        {"ctaSelectedThemed", QColor(0xd6, 0x44, 0x44), QColor(0x8c, 0x1a, 0x22), goldBorder, true},
    };
    for (const Cta& c : ctas)
        cat.add(QLatin1String(c.name), QSizeF(180, 44), [c](QPainter& p, const QRectF& r) { drawCta(p, r, c); });

    cat.add(QStringLiteral("tabInactive"), QSizeF(120, 36), [](QPainter& p, const QRectF& r) {
        drawButtonFace(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 8, QColor(0x34, 0x37, 0x3e), QColor(0x23, 0x25, 0x2a), pal::line, 1.0);
    });
    cat.add(QStringLiteral("r2t_off"), QSizeF(120, 36), [](QPainter& p, const QRectF& r) {
        drawButtonFace(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 8, QColor(0x34, 0x37, 0x3e), QColor(0x23, 0x25, 0x2a), pal::line, 1.0);
    });
    cat.add(QStringLiteral("r2t_on"), QSizeF(120, 36), [](QPainter& p, const QRectF& r) {
        drawButtonFace(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 8, QColor(0x2b, 0x9a, 0x63), QColor(0x14, 0x5c, 0x39), pal::gold, 1.2);
    });

    const auto roundButton = [](QPainter& p, const QRectF& r, bool plus) {
        const QPointF c = r.center();
        const qreal R = r.width() / 2 - 1;
        p.setPen(QPen(pal::goldDark, 1.2));
        p.setBrush(radial(c - QPointF(R * 0.3, R * 0.4), R * 1.5, QColor(0x44, 0x48, 0x51), QColor(0x1c, 0x1e, 0x22)));
        p.drawEllipse(c, R, R);
        p.setPen(iconPen(R * 0.16));
        p.drawLine(QPointF(c.x() - R * 0.42, c.y()), QPointF(c.x() + R * 0.42, c.y()));
        if (plus)
            p.drawLine(QPointF(c.x(), c.y() - R * 0.42), QPointF(c.x(), c.y() + R * 0.42));
    };
    cat.add(QStringLiteral("bottomBarMinus"), QSizeF(32, 32), [=](QPainter& p, const QRectF& r) { roundButton(p, r, false); });
    cat.add(QStringLiteral("bottomBarPlus"), QSizeF(32, 32), [=](QPainter& p, const QRectF& r) { roundButton(p, r, true); });

    // Switch: 42 x 27 pill with its knob.
    const auto toggle = [](QPainter& p, const QRectF& r, bool on) {
        const QRectF track = r.adjusted(1, 1.5, -1, -1.5);
        const qreal rad = track.height() / 2;
        p.setPen(QPen(on ? pal::goldDark : QColor(0x18, 0x1a, 0x1e), 1));
        p.setBrush(on ? vertical(track, QColor(0x2b, 0x9a, 0x63), QColor(0x17, 0x66, 0x40))
                      : vertical(track, QColor(0x22, 0x24, 0x29), QColor(0x3a, 0x3d, 0x45)));
        p.drawRoundedRect(track, rad, rad);
        const qreal kr = rad - 2.2;
        const QPointF kc(on ? track.right() - rad : track.left() + rad, track.center().y());
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 0.3));
        p.drawEllipse(kc + QPointF(0, 0.8), kr, kr);
        p.setBrush(radial(kc - QPointF(kr * 0.3, kr * 0.4), kr * 1.6, QColor(0xff, 0xff, 0xff), on ? QColor(0xe6, 0xe0, 0xcc) : QColor(0xb4, 0xb7, 0xbd)));
        p.drawEllipse(kc, kr, kr);
    };
    cat.add(QStringLiteral("switchOn"), QSizeF(42, 27), [=](QPainter& p, const QRectF& r) { toggle(p, r, true); });
    cat.add(QStringLiteral("switchOff"), QSizeF(42, 27), [=](QPainter& p, const QRectF& r) { toggle(p, r, false); });

    // Check boxes.
    const auto checkbox = [](QPainter& p, const QRectF& r, bool on) {
        const QRectF box = r.adjusted(1, 1, -1, -1);
        if (on) {
            p.setPen(QPen(pal::goldDark, 1));
            p.setBrush(vertical(box, pal::goldLight, pal::gold));
        } else {
            p.setPen(QPen(pal::line, 1.2));
            p.setBrush(vertical(box, QColor(0x1c, 0x1e, 0x22), QColor(0x2a, 0x2d, 0x33)));
        }
        p.drawRoundedRect(box, 4, 4);
        if (on) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
            tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
            p.setPen(iconPen(box.width() * 0.13, pal::ink));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    };
    for (const char* n : {"loginCheckboxOn", "login_checkbox_on"})
        cat.add(QLatin1String(n), QSizeF(20, 20), [=](QPainter& p, const QRectF& r) { checkbox(p, r, true); });
    for (const char* n : {"login_checkbox_off", "unchecked"})
        cat.add(QLatin1String(n), QSizeF(20, 20), [=](QPainter& p, const QRectF& r) { checkbox(p, r, false); });

    // Frames behind the skin picker's thumbnails and the note colour tags. Both are square cells
    // that the frame fills, so it is drawn square: a wider one would lose its sides and its check.
    const auto field = [](QPainter& p, const QRectF& r, bool selected) {
        const QRectF box = r.adjusted(1, 1, -1, -1);
        p.setPen(QPen(selected ? pal::gold : pal::line, selected ? 2.0 : 1.0));
        p.setBrush(vertical(box, QColor(0x2a, 0x2d, 0x34), QColor(0x1c, 0x1e, 0x23)));
        p.drawRoundedRect(box, 10, 10);
        if (selected) {
            const QPointF c(box.right() - 11, box.top() + 11);
            p.setPen(Qt::NoPen);
            p.setBrush(pal::gold);
            p.drawEllipse(c, 7.5, 7.5);
            QPainterPath tick;
            tick.moveTo(c + QPointF(-3.6, 0.2));
            tick.lineTo(c + QPointF(-1.0, 2.8));
            tick.lineTo(c + QPointF(3.8, -2.6));
            p.setPen(iconPen(1.8, pal::ink));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    };
    cat.add(QStringLiteral("tableSettingsField"), QSizeF(92, 92), [=](QPainter& p, const QRectF& r) { field(p, r, false); });
    cat.add(QStringLiteral("tableSettingsMarker"), QSizeF(92, 92), [=](QPainter& p, const QRectF& r) { field(p, r, true); });
}

// ---------------------------------------------------------------- icons

static void addIcons(Catalogue& cat)
{
    cat.add(QStringLiteral("back"), QSizeF(32, 32), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(QPen(withAlpha(Qt::white, 0.25), 1.2));
        p.setBrush(withAlpha(Qt::white, 0.06));
        p.drawEllipse(c, 14.5, 14.5);
        p.setPen(iconPen(2.4));
        p.setBrush(Qt::NoBrush);
        QPainterPath a;
        a.moveTo(c + QPointF(2.5, -6.5));
        a.lineTo(c + QPointF(-4.0, 0));
        a.lineTo(c + QPointF(2.5, 6.5));
        p.drawPath(a);
    });
    cat.add(QStringLiteral("popupClose"), QSizeF(40, 40), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::white, 0.08));
        p.drawEllipse(c, 15, 15);
        p.setPen(iconPen(2.4, withAlpha(pal::textLight, 0.92)));
        p.drawLine(c + QPointF(-6, -6), c + QPointF(6, 6));
        p.drawLine(c + QPointF(6, -6), c + QPointF(-6, 6));
    });
    cat.add(QStringLiteral("stopwatch"), QSizeF(48, 48), [](QPainter& p, const QRectF& r) {
        const QPointF c(r.center().x(), r.center().y() + 3);
        const qreal R = 19;
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(QRectF(c.x() - 4, r.top() + 1, 8, 6), pal::goldLight, pal::goldDark));
        p.drawRoundedRect(QRectF(c.x() - 4.5, r.top() + 0.5, 9, 5), 1.5, 1.5);
        p.drawRect(QRectF(c.x() - 1.8, r.top() + 4.5, 3.6, 4));
        p.save();
        p.translate(c);
        p.rotate(45);
        p.drawRoundedRect(QRectF(-2.2, -R - 4.5, 4.4, 5), 1, 1);
        p.restore();
        QLinearGradient ring(c - QPointF(R, R), c + QPointF(R, R));
        ring.setColorAt(0, pal::goldLight);
        ring.setColorAt(1, pal::goldDark);
        p.setBrush(ring);
        p.drawEllipse(c, R, R);
        p.setBrush(radial(c - QPointF(0, R * 0.4), R * 1.3, QColor(0x2e, 0x32, 0x39), QColor(0x14, 0x15, 0x18)));
        p.drawEllipse(c, R - 2.6, R - 2.6);
        p.setPen(QPen(withAlpha(pal::goldLight, 0.55), 1.0));
        for (int i = 0; i < 12; ++i) {
            const qreal a = qDegreesToRadians(30.0 * i);
            const qreal r0 = R - 5.0, r1 = (i % 3 == 0) ? R - 7.5 : R - 6.2;
            p.drawLine(QPointF(c.x() + r0 * qCos(a), c.y() + r0 * qSin(a)), QPointF(c.x() + r1 * qCos(a), c.y() + r1 * qSin(a)));
        }
    });
    cat.add(QStringLiteral("target"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setBrush(Qt::NoBrush);
        p.setPen(iconPen(1.8, pal::textLight));
        p.drawEllipse(c, 8.5, 8.5);
        p.drawEllipse(c, 4.2, 4.2);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::textLight);
        p.drawEllipse(c, 1.6, 1.6);
        p.setPen(iconPen(1.8, pal::textLight));
        p.drawLine(QPointF(c.x(), r.top() + 0.8), QPointF(c.x(), r.top() + 5.5));
        p.drawLine(QPointF(c.x(), r.bottom() - 0.8), QPointF(c.x(), r.bottom() - 5.5));
        p.drawLine(QPointF(r.left() + 0.8, c.y()), QPointF(r.left() + 5.5, c.y()));
        p.drawLine(QPointF(r.right() - 0.8, c.y()), QPointF(r.right() - 5.5, c.y()));
    });
    cat.add(QStringLiteral("bountyButton"), QSizeF(32, 32), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(QPen(pal::goldDark, 1.2));
        p.setBrush(radial(c - QPointF(4, 5), 20, QColor(0xc8, 0x3c, 0x44), QColor(0x6a, 0x12, 0x1c)));
        p.drawEllipse(c, 14.5, 14.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(iconPen(1.6, pal::goldLight));
        p.drawEllipse(c, 8, 8);
        p.drawEllipse(c, 3.6, 3.6);
        p.drawLine(QPointF(c.x(), c.y() - 12), QPointF(c.x(), c.y() - 5));
        p.drawLine(QPointF(c.x(), c.y() + 12), QPointF(c.x(), c.y() + 5));
        p.drawLine(QPointF(c.x() - 12, c.y()), QPointF(c.x() - 5, c.y()));
        p.drawLine(QPointF(c.x() + 12, c.y()), QPointF(c.x() + 5, c.y()));
    });
    cat.add(QStringLiteral("buyChips"), QSizeF(32, 32), [](QPainter& p, const QRectF& r) {
        for (int i = 0; i < 3; ++i)
            drawChipSide(p, QRectF(r.left() + 3, r.bottom() - 12 - i * 5, 20, 9), QColor(0x1d, 0x7a, 0x4b), QColor(0xf2, 0xf0, 0xe8));
        const QPointF c(r.right() - 7, r.top() + 8);
        p.setPen(QPen(pal::goldDark, 1));
        p.setBrush(vertical(QRectF(c.x() - 6, c.y() - 6, 12, 12), pal::goldLight, pal::gold));
        p.drawEllipse(c, 6.5, 6.5);
        p.setPen(iconPen(1.8, pal::ink));
        p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
        p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
    });
    cat.add(QStringLiteral("deck1"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        p.save();
        p.translate(r.center());
        for (int i = 0; i < 2; ++i) {
            p.save();
            p.rotate(i ? 12 : -12);
            const QRectF card(-5.5 + (i ? 2.0 : -2.0), -7.5, 11, 15);
            p.setPen(iconPen(1.3));
            p.setBrush(i ? QBrush(pal::bg) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(card, 2, 2);
            if (i)
                p.fillPath(suitPath(3, card.adjusted(3, 4, -3, -4)), pal::textLight);
            p.restore();
        }
        p.restore();
    });
    cat.add(QStringLiteral("resizeIcon"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        p.setPen(iconPen(1.6));
        p.setBrush(Qt::NoBrush);
        const QRectF b = r.adjusted(3.5, 3.5, -3.5, -3.5);
        p.drawLine(b.bottomLeft(), b.topRight());
        QPainterPath a;
        a.moveTo(b.topRight() + QPointF(-5, 0));
        a.lineTo(b.topRight());
        a.lineTo(b.topRight() + QPointF(0, 5));
        a.moveTo(b.bottomLeft() + QPointF(5, 0));
        a.lineTo(b.bottomLeft());
        a.lineTo(b.bottomLeft() + QPointF(0, -5));
        p.drawPath(a);
    });
    cat.add(QStringLiteral("topBarExit"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        p.setPen(iconPen(1.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath door;
        door.moveTo(r.left() + 13, r.top() + 5);
        door.lineTo(r.left() + 13, r.top() + 3.5);
        door.lineTo(r.left() + 4, r.top() + 3.5);
        door.lineTo(r.left() + 4, r.bottom() - 3.5);
        door.lineTo(r.left() + 13, r.bottom() - 3.5);
        door.lineTo(r.left() + 13, r.bottom() - 5);
        p.drawPath(door);
        const qreal y = r.center().y();
        p.drawLine(QPointF(r.left() + 9, y), QPointF(r.right() - 2.5, y));
        QPainterPath head;
        head.moveTo(r.right() - 6.5, y - 4);
        head.lineTo(r.right() - 2.5, y);
        head.lineTo(r.right() - 6.5, y + 4);
        p.drawPath(head);
    });
    cat.add(QStringLiteral("macLogoutIcon"), QSizeF(30, 30), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(QPen(withAlpha(Qt::white, 0.25), 1.2));
        p.setBrush(withAlpha(Qt::white, 0.06));
        p.drawEllipse(c, 13.5, 13.5);
        p.setPen(iconPen(2.0));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 7, c.y() - 6, 14, 14), 125 * 16, 290 * 16);
        p.drawLine(QPointF(c.x(), c.y() - 8.5), QPointF(c.x(), c.y() + 0.5));
    });
    cat.add(QStringLiteral("updown"), QSizeF(18, 20), [](QPainter& p, const QRectF& r) {
        p.setPen(iconPen(1.7));
        p.setBrush(Qt::NoBrush);
        const qreal cx = r.center().x();
        QPainterPath a;
        a.moveTo(cx - 4, r.top() + 7.5);
        a.lineTo(cx, r.top() + 3.5);
        a.lineTo(cx + 4, r.top() + 7.5);
        a.moveTo(cx - 4, r.bottom() - 7.5);
        a.lineTo(cx, r.bottom() - 3.5);
        a.lineTo(cx + 4, r.bottom() - 7.5);
        p.drawPath(a);
    });
    cat.add(QStringLiteral("chat"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        QPainterPath b;
        const QRectF body(r.left() + 2.5, r.top() + 4, r.width() - 5, 13);
        b.addRoundedRect(body, 5, 5);
        QPainterPath tail;
        tail.moveTo(body.left() + 5, body.bottom() - 1);
        tail.lineTo(body.left() + 4, body.bottom() + 4.5);
        tail.lineTo(body.left() + 10, body.bottom() - 1);
        tail.closeSubpath();
        b = b.united(tail);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::textLight);
        p.drawPath(b);
        p.setBrush(pal::bg);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(body.center().x() + i * 4.5, body.center().y()), 1.4, 1.4);
    });
    cat.add(QStringLiteral("macEditNote"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        p.save();
        p.translate(r.center());
        p.rotate(45);
        p.setPen(iconPen(1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-2.6, -8, 5.2, 12), 1, 1);
        QPainterPath tip;
        tip.moveTo(-2.6, 4);
        tip.lineTo(0, 8);
        tip.lineTo(2.6, 4);
        p.drawPath(tip);
        p.drawLine(QPointF(-2.6, -5.2), QPointF(2.6, -5.2));
        p.restore();
    });
    cat.add(QStringLiteral("editMacNoteColor"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        const QColor colours[] = {QColor(0xe5, 0x39, 0x35), QColor(0xfb, 0x8c, 0x00), QColor(0xfd, 0xd8, 0x35),
                                  QColor(0x2e, 0x9e, 0x5b), QColor(0x1e, 0x88, 0xe5), QColor(0x8e, 0x24, 0xaa)};
        const QRectF box = r.adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            p.setBrush(colours[i]);
            p.drawPie(box, (90 - 60 * i) * 16, -60 * 16);
        }
        p.setBrush(pal::bg);
        p.drawEllipse(box.center(), 3, 3);
    });
    cat.add(QStringLiteral("sideDrawerTicket"), QSizeF(28, 20), [](QPainter& p, const QRectF& r) {
        const QRectF t = r.adjusted(2, 3, -2, -3);
        QPainterPath body;
        body.addRoundedRect(t, 2.5, 2.5);
        QPainterPath notches;
        notches.addEllipse(QPointF(t.left(), t.center().y()), 3, 3);
        notches.addEllipse(QPointF(t.right(), t.center().y()), 3, 3);
        body = body.subtracted(notches);
        p.fillPath(body, pal::textLight);
        p.setPen(QPen(pal::bg, 1.1, Qt::DashLine));
        p.drawLine(QPointF(t.left() + t.width() * 0.66, t.top() + 2), QPointF(t.left() + t.width() * 0.66, t.bottom() - 2));
        p.fillPath(starPath(QPointF(t.left() + t.width() * 0.34, t.center().y()), 4, 1.7), pal::bg);
    });
    cat.add(QStringLiteral("info"), QSizeF(16, 16), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(iconPen(1.3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 6.8, 6.8);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::textLight);
        p.drawEllipse(QPointF(c.x(), c.y() - 3.4), 1.0, 1.0);
        p.drawRoundedRect(QRectF(c.x() - 0.85, c.y() - 1.2, 1.7, 5.6), 0.8, 0.8);
    });
    cat.add(QStringLiteral("NSAdvanced"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        QPainterPath gear;
        gear.addEllipse(c, 6.2, 6.2);
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRoundedRect(QRectF(-1.7, -8.8, 3.4, 4), 0.8, 0.8);
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(45.0 * i);
            gear = gear.united(t.map(tooth));
        }
        QPainterPath hole;
        hole.addEllipse(c, 2.6, 2.6);
        p.fillPath(gear.subtracted(hole), pal::textLight);
    });
    cat.add(QStringLiteral("handIdStarActive"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        const QPainterPath star = starPath(r.center() + QPointF(0, 0.8), 8.6, 3.8);
        p.setPen(QPen(pal::goldDark, 0.8));
        p.setBrush(vertical(star.boundingRect(), pal::goldLight, pal::gold));
        p.drawPath(star);
    });
    cat.add(QStringLiteral("macProMark"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(QPen(pal::goldDark, 1));
        p.setBrush(radial(c - QPointF(3, 3), 14, pal::goldLight, pal::goldDark));
        p.drawEllipse(c, 10.5, 10.5);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::ink);
        p.drawEllipse(c, 8, 8);
        p.fillPath(starPath(c + QPointF(0, 0.6), 6.2, 2.6), vertical(QRectF(c.x() - 6, c.y() - 6, 12, 12), pal::goldLight, pal::gold));
    });
    cat.add(QStringLiteral("lobbyCheckmark"), QSizeF(16, 16), [](QPainter& p, const QRectF& r) {
        QPainterPath tick;
        tick.moveTo(r.left() + 3, r.top() + 8.5);
        tick.lineTo(r.left() + 6.5, r.top() + 12);
        tick.lineTo(r.left() + 13, r.top() + 4.5);
        p.setPen(iconPen(2.2, pal::gold));
        p.drawPath(tick);
    });
    cat.add(QStringLiteral("register"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(r, QColor(0x3a, 0xc0, 0x7e), QColor(0x1a, 0x7a, 0x4a)));
        p.drawEllipse(c, 8.5, 8.5);
        QPainterPath tick;
        tick.moveTo(c + QPointF(-4, 0.3));
        tick.lineTo(c + QPointF(-1.2, 3.1));
        tick.lineTo(c + QPointF(4.2, -2.8));
        p.setPen(iconPen(1.9, Qt::white));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
    cat.add(QStringLiteral("unregister"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(withAlpha(pal::textMuted, 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.center(), 7.8, 7.8);
    });
    cat.add(QStringLiteral("btc_icon"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(r, QColor(0xf7, 0xa6, 0x3a), QColor(0xd9, 0x80, 0x12)));
        p.drawEllipse(c, 10.5, 10.5);
        QPainterPath b = textPath(QStringLiteral("B"), artFont(true), QRectF(c.x() - 4.2, c.y() - 6.2, 9, 12.4));
        p.fillPath(b, Qt::white);
        p.setPen(iconPen(1.3, Qt::white));
        for (qreal dx : {-1.2, 1.6}) {
            p.drawLine(QPointF(c.x() + dx, c.y() - 8.2), QPointF(c.x() + dx, c.y() - 6.4));
            p.drawLine(QPointF(c.x() + dx, c.y() + 6.4), QPointF(c.x() + dx, c.y() + 8.2));
        }
    });
    cat.add(QStringLiteral("eth_icon"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(r, QColor(0x8a, 0x93, 0xc8), QColor(0x58, 0x62, 0x9e)));
        p.drawEllipse(c, 10.5, 10.5);
        QPolygonF upper, lower;
        upper << c + QPointF(0, -7.5) << c + QPointF(4.6, 0.6) << c + QPointF(0, 3.2) << c + QPointF(-4.6, 0.6);
        lower << c + QPointF(-4.6, 1.9) << c + QPointF(0, 4.5) << c + QPointF(4.6, 1.9) << c + QPointF(0, 8.0);
        p.setBrush(Qt::white);
        p.drawPolygon(upper);
        p.drawPolygon(lower);
        p.setBrush(withAlpha(QColor(0x58, 0x62, 0x9e), 0.35));
        QPolygonF shade;
        shade << c + QPointF(0, -7.5) << c + QPointF(4.6, 0.6) << c + QPointF(0, 3.2);
        p.drawPolygon(shade);
    });

    // Note tags: note_0 is the empty tag, note_1 .. note_12 the colours.
    cat.add(QStringLiteral("note"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        const QRectF sheet = r.adjusted(4.5, 3, -4.5, -3);
        QPainterPath s;
        s.moveTo(sheet.topLeft());
        s.lineTo(sheet.right() - 4.5, sheet.top());
        s.lineTo(sheet.right(), sheet.top() + 4.5);
        s.lineTo(sheet.bottomRight());
        s.lineTo(sheet.bottomLeft());
        s.closeSubpath();
        p.setPen(QPen(withAlpha(Qt::black, 0.35), 0.8));
        p.setBrush(vertical(sheet, QColor(0xf7, 0xf2, 0xe2), QColor(0xe0, 0xd8, 0xc0)));
        p.drawPath(s);
        p.setPen(QPen(withAlpha(QColor(0x5a, 0x5e, 0x66), 0.7), 1));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(sheet.left() + 2.5, sheet.top() + 7 + i * 3.5), QPointF(sheet.right() - 2.5, sheet.top() + 7 + i * 3.5));
    });
    cat.add(QStringLiteral("note_0"), QSizeF(24, 24), [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(withAlpha(pal::textMuted, 0.9), 1.4, Qt::DashLine));
        p.setBrush(withAlpha(Qt::white, 0.05));
        p.drawEllipse(r.center(), 8.5, 8.5);
    });
    const QColor tags[12] = {QColor(0xe5, 0x39, 0x35), QColor(0xfb, 0x8c, 0x00), QColor(0xfd, 0xd8, 0x35), QColor(0x7c, 0xb3, 0x42),
                             QColor(0x2e, 0x9e, 0x5b), QColor(0x00, 0x89, 0x7b), QColor(0x00, 0xac, 0xc1), QColor(0x1e, 0x88, 0xe5),
                             QColor(0x39, 0x49, 0xab), QColor(0x8e, 0x24, 0xaa), QColor(0xd8, 0x1b, 0x60), QColor(0x8d, 0x6e, 0x63)};
    for (int i = 0; i < 12; ++i) {
        const QColor col = tags[i];
        cat.add(QStringLiteral("note_%1").arg(i + 1), QSizeF(24, 24), [col](QPainter& p, const QRectF& r) {
            const QPointF c = r.center();
            p.setPen(QPen(withAlpha(Qt::white, 0.85), 1.4));
            p.setBrush(radial(c - QPointF(2.5, 3), 12, col.lighter(125), col.darker(115)));
            p.drawEllipse(c, 8.5, 8.5);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(Qt::white, 0.28));
            p.drawEllipse(QRectF(c.x() - 5, c.y() - 6.5, 8, 4.5));
        });
    }
}

// ---------------------------------------------------------------- chips and the dealer button

static void drawDealer(QPainter& p, const QRectF& r, qreal sheen)
{
    const QPointF c = r.center();
    const qreal R = r.width() / 2 - 1.5;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::black, 0.35));
    p.drawEllipse(c + QPointF(0, 1.0), R + 0.3, R + 0.3);
    QLinearGradient rim(c - QPointF(R, R), c + QPointF(R, R));
    rim.setColorAt(0, skinLook().trimLight);
    rim.setColorAt(1, skinLook().trimDark);
    p.setBrush(rim);
    p.drawEllipse(c, R, R);
    p.setBrush(radial(c - QPointF(R * 0.3, R * 0.35), R * 1.4, QColor(0xff, 0xfd, 0xf6), QColor(0xd9, 0xd2, 0xbe)));
    p.drawEllipse(c, R * 0.84, R * 0.84);
    fillText(p, QStringLiteral("D"), artFont(true, false, true), QRectF(c.x() - R * 0.5, c.y() - R * 0.44, R, R * 0.88), pal::ink);
    if (sheen >= 0) {
        p.save();
        QPainterPath clip;
        clip.addEllipse(c, R, R);
        p.setClipPath(clip);
        const qreal x = c.x() - R * 1.8 + sheen * R * 3.6;
        QLinearGradient band(QPointF(x - R * 0.35, 0), QPointF(x + R * 0.35, 0));
        band.setColorAt(0, withAlpha(Qt::white, 0.0));
        band.setColorAt(0.5, withAlpha(Qt::white, 0.65));
        band.setColorAt(1, withAlpha(Qt::white, 0.0));
        p.translate(x, c.y());
        p.rotate(20);
        p.translate(-x, -c.y());
        p.fillRect(QRectF(x - R * 0.35, c.y() - R * 1.5, R * 0.7, R * 3), band);
        p.restore();
    }
}

static void addChipsAndDealer(Catalogue& cat)
{
    cat.add(QStringLiteral("chip"), QSizeF(20, 20), [](QPainter& p, const QRectF& r) {
        drawChip(p, r.adjusted(1, 1, -1, -1), QColor(0xc2, 0x22, 0x2e), QColor(0xf4, 0xf1, 0xea), QColor(0xb0, 0x1c, 0x28));
    });
    cat.add(QStringLiteral("verticalPotChip"), QSizeF(20, 26), [](QPainter& p, const QRectF& r) {
        const QColor bodies[] = {QColor(0x1b, 0x1c, 0x20), QColor(0x1d, 0x80, 0x4c), QColor(0xc2, 0x22, 0x2e), QColor(0xc2, 0x22, 0x2e)};
        for (int i = 0; i < 4; ++i)
            drawChipSide(p, QRectF(r.left() + 1, r.bottom() - 10.5 - i * 5.0, r.width() - 2, 10), bodies[i], QColor(0xf4, 0xf1, 0xea));
    });
    const struct {
        int value;
        QColor body;
        QColor edge;
    } denoms[] = {{1, QColor(0xe8, 0xe6, 0xe0), QColor(0x2a, 0x55, 0x9a)}, {5, QColor(0xc2, 0x22, 0x2e), QColor(0xf4, 0xf1, 0xea)},
                  {25, QColor(0x1d, 0x80, 0x4c), QColor(0xf4, 0xf1, 0xea)}, {100, QColor(0x1b, 0x1c, 0x20), QColor(0xf4, 0xf1, 0xea)},
                  {500, QColor(0x6a, 0x2c, 0x91), QColor(0xf4, 0xf1, 0xea)}, {1000, QColor(0xe3, 0x9a, 0x1a), QColor(0x2a, 0x1c, 0x10)},
                  {5000, QColor(0x8a, 0x5a, 0x3c), QColor(0xf4, 0xf1, 0xea)}, {10000, QColor(0x1f, 0x5f, 0xb5), QColor(0xf2, 0xd7, 0x7a)}};
    for (const auto& d : denoms) {
        const QColor body = d.body, edge = d.edge;
        const QString label = d.value >= 1000 ? QStringLiteral("%1K").arg(d.value / 1000) : QString::number(d.value);
        cat.add(QStringLiteral("chip_%1").arg(d.value), QSizeF(24, 24), [=](QPainter& p, const QRectF& r) {
            drawChip(p, r.adjusted(1, 1, -1, -1), body, edge, body);
            const QPointF c = r.center();
            const qreal w = label.size() <= 1 ? 4.0 : label.size() == 2 ? 7.0 : 8.6;
            fillText(p, label, artFont(true, true), QRectF(c.x() - w / 2, c.y() - 2.6, w, 5.2), edge);
        });
    }
    cat.add(QStringLiteral("macDealer"), QSizeF(28, 28), [](QPainter& p, const QRectF& r) { drawDealer(p, r, -1); });
    // 21 frames at 0.1 s: a glint crosses the button, then it rests.
    // The seats look the frames up under the skin's own names ("dealer_1_142").
    for (int i = 1; i <= 21; ++i) {
        const qreal sheen = i <= 14 ? (i - 1) / 13.0 : -1.0;
        const auto paint = [sheen](QPainter& p, const QRectF& r) { drawDealer(p, r, sheen); };
        cat.add(QStringLiteral("dealer_%1").arg(i), QSizeF(28, 28), paint);
        for (int skin : SkinConfig::knownIDs())
            cat.add(QStringLiteral("dealer_%1_%2").arg(i).arg(skin), QSizeF(28, 28), paint);
    }
    cat.add(QStringLiteral("rabbitHuntingImage"), QSizeF(50, 70), [](QPainter& p, const QRectF& r) {
        const qreal R = 8.5;
        const QPointF c(r.right() - R - 2.5, r.top() + R + 2.5);
        p.setPen(QPen(pal::goldDark, 1));
        p.setBrush(radial(c - QPointF(2, 3), R * 1.5, pal::goldLight, pal::gold));
        p.drawEllipse(c, R, R);
        // A rabbit's head: two long ears over a round face.
        p.setPen(Qt::NoPen);
        for (int s : {-1, 1}) {
            p.save();
            p.translate(c.x() + s * 1.9, c.y() - 0.6);
            p.rotate(s * 14);
            p.setBrush(pal::ink);
            p.drawEllipse(QRectF(-1.35, -7.0, 2.7, 7.4));
            p.setBrush(QColor(0xe8, 0x9a, 0xa8));
            p.drawEllipse(QRectF(-0.55, -5.8, 1.1, 4.6));
            p.restore();
        }
        p.setBrush(pal::ink);
        p.drawEllipse(QPointF(c.x(), c.y() + 2.6), 3.4, 2.9);
        p.setBrush(pal::goldLight);
        p.drawEllipse(QPointF(c.x() - 1.2, c.y() + 2.1), 0.55, 0.55);
        p.drawEllipse(QPointF(c.x() + 1.2, c.y() + 2.1), 0.55, 0.55);
    });
}

// ---------------------------------------------------------------- seat-ring counters and snow caps

static void addRingsAndSnow(Catalogue& cat)
{
    for (int seats = 2; seats <= 10; ++seats) {
        for (int n = 0; n <= seats; ++n) {
            cat.add(QStringLiteral("players_%1_%2").arg(n).arg(seats), QSizeF(40, 40), [n, seats](QPainter& p, const QRectF& r) {
                const QRectF ring = r.adjusted(3, 3, -3, -3);
                const qreal span = 360.0 / seats;
                const qreal gap = qMin(10.0, span * 0.22);
                const int count = n == 0 ? seats : n;
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(n == 0 ? withAlpha(Qt::white, 0.22) : QColor(0x3f, 0xd0, 0x8a), 3.2, Qt::SolidLine, Qt::FlatCap));
                for (int i = 0; i < count; ++i) {
                    const qreal start = 90.0 - i * span - gap / 2; // clockwise from the top
                    p.drawArc(ring, int(start * 16), int(-(span - gap) * 16));
                }
            });
        }
    }
    for (int seed = 1; seed <= 4; ++seed) {
        cat.add(QStringLiteral("theme_snow_overlay_%1_christmas").arg(seed), QSizeF(64, 26), [seed](QPainter& p, const QRectF& r) {
            Rng rng(quint32(seed) * 977u);
            // A drift that is deepest at the corner and thins out to the right, with a few drips.
            const int steps = 9;
            QList<QPointF> topEdge, lowEdge;
            for (int i = 0; i <= steps; ++i) {
                const qreal t = qreal(i) / steps;
                const qreal x = r.left() + 1 + (r.width() - 3) * t;
                topEdge << QPointF(x, r.top() + 1.2 + rng.range(0, 1.6) * (1 - t));
                lowEdge << QPointF(x, r.top() + 3.5 + 15.5 * qPow(1 - t, 1.4) + rng.range(-1.6, 1.6) * (1 - t * 0.7));
            }
            QPainterPath cap;
            cap.moveTo(r.left() + 1, r.top() + 9);
            cap.quadTo(r.left() + 1, topEdge[0].y(), (topEdge[0].x() + topEdge[1].x()) / 2, (topEdge[0].y() + topEdge[1].y()) / 2);
            for (int i = 1; i < steps; ++i) {
                const QPointF mid = (topEdge[i] + topEdge[i + 1]) / 2;
                cap.quadTo(topEdge[i], mid);
            }
            cap.quadTo(QPointF(r.right(), topEdge[steps].y()), QPointF(r.right() - 1, lowEdge[steps].y()));
            for (int i = steps; i > 0; --i) {
                const QPointF mid = (lowEdge[i] + lowEdge[i - 1]) / 2;
                cap.quadTo(QPointF(lowEdge[i].x(), lowEdge[i].y() + 2.2), mid);
                if (i > 1 && i < steps - 1 && rng.unit() < 0.5) {
                    const qreal len = rng.range(2.5, 6.5) * (1.2 - qreal(i) / steps);
                    cap.lineTo(mid.x() - 1.0, mid.y() + len);
                    cap.lineTo(mid.x() - 2.0, mid.y() + 0.3);
                }
            }
            cap.quadTo(QPointF(r.left(), lowEdge[0].y() + 1), QPointF(r.left() + 1, r.top() + 9));
            cap.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor(0x10, 0x20, 0x40), 0.25));
            p.drawPath(cap.translated(0, 1.2));
            p.setBrush(vertical(r, QColor(0xff, 0xff, 0xff), QColor(0xd8, 0xe6, 0xf5)));
            p.drawPath(cap);
            p.setBrush(withAlpha(Qt::white, 0.9));
            for (int i = 0; i < 5; ++i)
                p.drawEllipse(QPointF(rng.range(r.left() + 8, r.right() - 10), rng.range(r.top() + 2.5, r.top() + 5)), 0.8, 0.8);
        });
    }
}

// ---------------------------------------------------------------- avatars

static void drawAvatar(QPainter& p, const QRectF& r, const QColor& base, int hat, int face)
{
    const qreal s = r.width();
    p.fillRect(r, radial(QPointF(r.center().x(), r.top() + s * 0.35), s * 0.8, base.lighter(135), base.darker(160)));
    const QColor figure = mix(base, QColor(0xf2, 0xee, 0xe6), 0.72);
    const QColor dark = mix(base.darker(220), Qt::black, 0.3);
    const QPointF head(r.center().x(), r.top() + s * 0.40);
    if (hat == 2) { // long hair behind the head
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawRoundedRect(QRectF(head.x() - s * 0.225, head.y() - s * 0.22, s * 0.45, s * 0.46), s * 0.2, s * 0.2);
    }
    drawSilhouette(p, r, figure);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    switch (hat) {
    case 1: { // fedora
        p.drawEllipse(QRectF(head.x() - s * 0.29, head.y() - s * 0.205, s * 0.58, s * 0.085));
        QPainterPath crown;
        crown.moveTo(head.x() - s * 0.17, head.y() - s * 0.17);
        crown.lineTo(head.x() - s * 0.15, head.y() - s * 0.33);
        crown.quadTo(head.x(), head.y() - s * 0.29, head.x() + s * 0.15, head.y() - s * 0.33);
        crown.lineTo(head.x() + s * 0.17, head.y() - s * 0.17);
        crown.closeSubpath();
        p.drawPath(crown);
        p.setBrush(withAlpha(pal::gold, 0.85));
        p.drawRect(QRectF(head.x() - s * 0.165, head.y() - s * 0.215, s * 0.33, s * 0.035));
        break;
    }
    case 2: { // hair over the crown, parted to one side
        QPainterPath hair;
        hair.moveTo(head.x() - s * 0.185, head.y() + s * 0.01);
        hair.cubicTo(head.x() - s * 0.21, head.y() - s * 0.25, head.x() + s * 0.21, head.y() - s * 0.25, head.x() + s * 0.185, head.y() + s * 0.01);
        hair.cubicTo(head.x() + s * 0.15, head.y() - s * 0.09, head.x() + s * 0.02, head.y() - s * 0.12, head.x() - s * 0.06, head.y() - s * 0.14);
        hair.cubicTo(head.x() - s * 0.10, head.y() - s * 0.08, head.x() - s * 0.15, head.y() - s * 0.05, head.x() - s * 0.185, head.y() + s * 0.01);
        p.drawPath(hair);
        break;
    }
    case 3: { // beanie
        p.drawChord(QRectF(head.x() - s * 0.19, head.y() - s * 0.25, s * 0.38, s * 0.34), 0, 180 * 16);
        p.setBrush(dark.lighter(140));
        p.drawRoundedRect(QRectF(head.x() - s * 0.2, head.y() - s * 0.1, s * 0.4, s * 0.06), s * 0.02, s * 0.02);
        break;
    }
    default: break;
    }
    p.setBrush(dark);
    if (face == 1) { // sunglasses
        p.drawRoundedRect(QRectF(head.x() - s * 0.15, head.y() - s * 0.01, s * 0.13, s * 0.06), s * 0.02, s * 0.02);
        p.drawRoundedRect(QRectF(head.x() + s * 0.02, head.y() - s * 0.01, s * 0.13, s * 0.06), s * 0.02, s * 0.02);
        p.drawRect(QRectF(head.x() - s * 0.03, head.y() + s * 0.005, s * 0.06, s * 0.012));
    } else if (face == 2) { // beard
        QPainterPath beard;
        beard.moveTo(head.x() - s * 0.17, head.y() + s * 0.02);
        beard.cubicTo(head.x() - s * 0.15, head.y() + s * 0.26, head.x() + s * 0.15, head.y() + s * 0.26, head.x() + s * 0.17, head.y() + s * 0.02);
        beard.quadTo(head.x(), head.y() + s * 0.13, head.x() - s * 0.17, head.y() + s * 0.02);
        p.drawPath(beard);
    }
}

static void addAvatars(Catalogue& cat)
{
    const auto plain = [](QPainter& p, const QRectF& r) {
        p.fillRect(r, radial(QPointF(r.center().x(), r.top() + r.height() * 0.35), r.width() * 0.8, QColor(0x46, 0x4b, 0x55),
                             QColor(0x1e, 0x20, 0x25)));
        drawSilhouette(p, r, QColor(0x8e, 0x94, 0x9e));
    };
    for (const char* n : {"defaultAvatar", "default_avatar", "avatar_player"})
        cat.add(QLatin1String(n), QSizeF(128, 128), plain);
    const QColor hues[12] = {QColor(0x1f, 0x7a, 0x6e), QColor(0x6d, 0x2f, 0x6a), QColor(0xb0, 0x74, 0x1c), QColor(0x3b, 0x4f, 0x6b),
                             QColor(0x5d, 0x6b, 0x2a), QColor(0x9b, 0x23, 0x35), QColor(0x1f, 0x3a, 0x7a), QColor(0xa4, 0x4a, 0x24),
                             QColor(0x1d, 0x6b, 0x45), QColor(0x7a, 0x4b, 0x6e), QColor(0x4a, 0x5a, 0x66), QColor(0x8a, 0x62, 0x2a)};
    for (int i = 0; i < 12; ++i) {
        const QColor base = hues[i];
        const int hat = i % 4;
        const int face = hat == 2 ? (i / 4) % 2 : (i / 4 + i) % 3; // no beard under long hair
        cat.add(QStringLiteral("avatar_%1").arg(i + 1), QSizeF(128, 128),
                [=](QPainter& p, const QRectF& r) { drawAvatar(p, r, base, hat, face); });
    }
}

void addIconArt(Catalogue& c)
{
    addButtons(c);
    addIcons(c);
    addChipsAndDealer(c);
    addRingsAndSnow(c);
    addAvatars(c);
}

} // namespace skinart

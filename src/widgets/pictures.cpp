/*
 * Draws the program's button artwork and its splash with QPainter into transparent pixmaps at
 * twice their logical size, and loads the program's icon from a compiled-in resource. Each public
 * accessor keeps its picture in a function-local static, so the drawing runs on the first call and
 * later calls return that same pixmap. The sidebar and gear shapes are drawn once per ink colour.
 * The close cross has a single drawing routine, used both for the stored pixmap and by buttons
 * that paint it themselves.
 */
#include "widgets/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// The icon is compiled into a library, whose resources are registered only
// when something asks for them (a static build).
static void initIconResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function and not
    // in Pictures.
    Q_INIT_RESOURCE(glyvora_icons);
}

namespace {

// Drawn at twice the size so they stay sharp on high-density screens.
constexpr qreal kRatio = 2.0;

QPixmap canvas(int width, int height)
{
    // A 32x27 canvas becomes a 64x54 pixmap whose ratio of 2 makes painters treat it as 32x27, so
    // the drawing code below uses logical units.
    QPixmap pixmap(int(width * kRatio), int(height * kRatio));
    pixmap.setDevicePixelRatio(kRatio);
    // A new QPixmap's contents are undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A window outline with its left pane marked: the sidebar button.
QPixmap drawSidebar(const QColor &ink)
{
    QPixmap pixmap = canvas(32, 27);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 1.4);
    p.setPen(pen);
    // In the 32x27 canvas the frame spans x 6.5 to 25.5 and y 6.5 to 20.5; the divider at x 12.5
    // runs its full height and marks the left pane.
    const QRectF frame(6.5, 6.5, 19, 14);
    p.drawRoundedRect(frame, 2.5, 2.5);
    p.drawLine(QPointF(12.5, 6.5), QPointF(12.5, 20.5));
    pen.setWidthF(1.0);
    p.setPen(pen);
    // Three short marks inside the left pane, at y 9.5, 12 and 14.5.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(8.5, 9.5 + 2.5 * i), QPointF(10.5, 9.5 + 2.5 * i));
    return pixmap;
}

QPainterPath gearPath(const QPointF &centre, qreal outer, qreal inner, int teeth)
{
    QPainterPath path;
    // Four points per tooth, where i%4 of 0 and 1 sit on the outer radius and 2 and 3 on the
    // inner. The straight lines give each tooth a flat top and a flat valley; 8 teeth make 32
    // points, 11.25 degrees apart.
    const int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        const qreal angle = 2 * M_PI * i / steps;
        const qreal r = (i % 4 < 2) ? outer : inner;
        const QPointF pt(centre.x() + r * qCos(angle), centre.y() + r * qSin(angle));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    path.addEllipse(centre, outer * 0.35, outer * 0.35);
    // The hole is 0.35 of the outer radius and lies wholly inside the toothed outline, so odd-even
    // filling leaves it empty.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPixmap drawGear(const QColor &ink, int width, int height, qreal outer)
{
    QPixmap pixmap = canvas(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The inner radius is 0.72 of the outer: the toolbar gear's teeth run between 6.12 and 8.5
    // around (16, 13.5).
    p.drawPath(gearPath(QPointF(width / 2.0, height / 2.0), outer, outer * 0.72, 8));
    return pixmap;
}

QPixmap drawCloseX()
{
    QPixmap pixmap = canvas(16, 16);
    QPainter p(&pixmap);
    // Drawn through paintCloseX into a 16x16 disc, so the stored picture matches buttons that
    // paint the cross themselves.
    Pictures::paintCloseX(p, QRectF(0, 0, 16, 16), false);
    return pixmap;
}

QPixmap drawSplash()
{
    QPixmap pixmap = canvas(450, 140);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 450, 140);
    back.setColorAt(0, QColor(0x1d, 0x3b, 0x6e));
    back.setColorAt(1, QColor(0x0b, 0x17, 0x2e));
    p.fillRect(QRectF(0, 0, 450, 140), back);

    // The same picture as the program's icon, from its vector drawing at the
    // splash's resolution.
    Pictures::programIcon().paint(&p, QRect(27, 22, 96, 96));

    QFont title;
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(150, 30, 280, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Glyvora"));
    QFont version;
    version.setPixelSize(13);
    p.setFont(version);
    p.setPen(QColor(255, 255, 255, 180));
    // The version text is joined to the literal at compile time, so GLYVORA_VERSION must expand to
    // a string literal.
    p.drawText(QRectF(152, 78, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version " GLYVORA_VERSION));
    return pixmap;
}

// One ink set per appearance (plain, Dark, White), each with an Over colour and, for the list
// gear, a Disabled one.
const QColor kInk(0x5a, 0x5a, 0x5a);
const QColor kInkOver(0x20, 0x20, 0x20);
const QColor kInkDisabled(0xb4, 0xb4, 0xb4);
const QColor kInkDark(0xb8, 0xb8, 0xb8);
const QColor kInkDarkOver(0xf2, 0xf2, 0xf2);
const QColor kInkDarkDisabled(0x5c, 0x5c, 0x5c);
const QColor kInkWhite(255, 255, 255, 190);
const QColor kInkWhiteOver(255, 255, 255);

// The two gears: the toolbar's view-settings button and the list's settings button.
QPixmap toolbarGear(const QColor &ink)
{
    // The same 32x27 canvas as the sidebar picture, so both toolbar buttons share one size.
    return drawGear(ink, 32, 27, 8.5);
}

QPixmap listGear(const QColor &ink)
{
    // A radius of 7 on a 20x20 canvas leaves 3 units of margin around the teeth.
    return drawGear(ink, 20, 20, 7);
}

} // namespace

namespace Pictures {

// Each picture is drawn the first time it is asked for and kept.
const QPixmap &ButtonSidebar() { static const QPixmap p = drawSidebar(kInk); return p; }
const QPixmap &ButtonSidebarOver() { static const QPixmap p = drawSidebar(kInkOver); return p; }
const QPixmap &ButtonGear() { static const QPixmap p = toolbarGear(kInk); return p; }
const QPixmap &ButtonGearOver() { static const QPixmap p = toolbarGear(kInkOver); return p; }
const QPixmap &ButtonSetting() { static const QPixmap p = listGear(kInk); return p; }
const QPixmap &ButtonSettingDisabled() { static const QPixmap p = listGear(kInkDisabled); return p; }
const QPixmap &ButtonSidebarDark() { static const QPixmap p = drawSidebar(kInkDark); return p; }
const QPixmap &ButtonSidebarDarkOver() { static const QPixmap p = drawSidebar(kInkDarkOver); return p; }
const QPixmap &ButtonSidebarWhite() { static const QPixmap p = drawSidebar(kInkWhite); return p; }
const QPixmap &ButtonSidebarWhiteOver() { static const QPixmap p = drawSidebar(kInkWhiteOver); return p; }
const QPixmap &ButtonGearDark() { static const QPixmap p = toolbarGear(kInkDark); return p; }
const QPixmap &ButtonGearDarkOver() { static const QPixmap p = toolbarGear(kInkDarkOver); return p; }
const QPixmap &ButtonGearWhite() { static const QPixmap p = toolbarGear(kInkWhite); return p; }
const QPixmap &ButtonGearWhiteOver() { static const QPixmap p = toolbarGear(kInkWhiteOver); return p; }
const QPixmap &ButtonSettingDark() { static const QPixmap p = listGear(kInkDark); return p; }
const QPixmap &ButtonSettingDarkDisabled() { static const QPixmap p = listGear(kInkDarkDisabled); return p; }
const QPixmap &ButtonCloseX() { static const QPixmap p = drawCloseX(); return p; }
const QPixmap &splash() { static const QPixmap p = drawSplash(); return p; }

const QIcon &programIcon()
{
    // The lambda runs once, on the first call, so the resources are registered before the icon is
    // loaded from them; C++ makes this static initialisation thread-safe.
    static const QIcon icon = [] {
        initIconResources();
        return QIcon(QStringLiteral(":/icons/glyvora.svg"));
    }();
    return icon;
}

void paintCloseX(QPainter &painter, const QRectF &disc, bool pressed)
{
    // Grey and white, so it reads on light and dark panels alike.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed ? QColor(0x5a, 0x5a, 0x5a) : QColor(0x8c, 0x8c, 0x8c));
    painter.drawEllipse(disc);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The cross is inset 5 units from each side: a 16x16 disc gives a stroke from (5,5) to
    // (11,11).
    const QRectF cross = disc.adjusted(5, 5, -5, -5);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    // save and restore give the caller's painter back its pen, brush and render hints.
    painter.restore();
}

} // namespace Pictures

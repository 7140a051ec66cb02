/*
 * Turns an icon name into a resource path, parses each SVG once into a renderer kept for the life
 * of the program, and paints it into a transparent image that is then tinted to a single colour.
 * The result is cached in QPixmapCache under a key built from path, device size and colour.
 * SvgIcon::pixmap() calls render() directly, while SvgIcon::icon() wraps the path in a
 * TintedSvgEngine, which picks a colour from the icon mode and asks render() for each size and
 * scale. Resources are registered before the first path is built or the first drawing is parsed.
 */
#include "ui/widgets/svg_icon.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>
#include <optional>

// Outside any namespace, as Q_INIT_RESOURCE requires. The icons live in a
// static library, so the linker keeps them only if something refers to them.
static void ensureIconResources()
{
    // The lambda runs only on the first call, so the resources are registered once however many
    // icons are made.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    // The flag exists only to trigger the one-time initialisation above.
    Q_UNUSED(loaded);
}

namespace {

// Each name must match a file under :/icons/, or the renderer built for the path holds no valid
// drawing.
QString fileName(SvgIcon::Name name)
{
    using N = SvgIcon::Name;
    switch (name) {
    case N::Add: return QStringLiteral("add");
    case N::Back: return QStringLiteral("back");
    case N::Board: return QStringLiteral("board");
    case N::Check: return QStringLiteral("check");
    case N::ChevronDown: return QStringLiteral("chevron-down");
    case N::Close: return QStringLiteral("close");
    case N::Delete: return QStringLiteral("delete");
    case N::Edit: return QStringLiteral("edit");
    case N::Folder: return QStringLiteral("folder");
    case N::Inbox: return QStringLiteral("inbox");
    case N::Info: return QStringLiteral("info");
    case N::Keyboard: return QStringLiteral("keyboard");
    case N::Label: return QStringLiteral("label");
    case N::List: return QStringLiteral("list");
    case N::Logout: return QStringLiteral("logout");
    case N::Members: return QStringLiteral("members");
    case N::OpenExternal: return QStringLiteral("open-external");
    case N::Person: return QStringLiteral("person");
    case N::Refresh: return QStringLiteral("refresh");
    case N::Search: return QStringLiteral("search");
    case N::Settings: return QStringLiteral("settings");
    case N::Update: return QStringLiteral("update");
    }
    // A value outside the enumeration gives an empty name, so the path becomes ":/icons/.svg".
    return {};
}

// Parsed drawings, shared by every icon of the same file (GUI thread only).
QSvgRenderer *renderer(const QString &path)
{
    // Entries are never removed, so each drawing is parsed once and the pointer returned stays
    // valid for the rest of the program.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    // operator[] inserts an empty pointer for an unseen path, which the check below fills.
    auto &entry = renderers[path];
    if (!entry) {
        ensureIconResources();
        // A file that fails to parse still gets a renderer whose isValid() is false; it stays in
        // the table, so loading is not retried.
        entry = std::make_shared<QSvgRenderer>(path);
    }
    return entry.get();
}

QPixmap render(const QString &path, const QSize &size, const QColor &color, qreal dpr)
{
    // An empty size yields a null pixmap and touches neither the cache nor the renderer.
    if (size.isEmpty())
        return {};
    // Logical size times ratio gives device pixels: 24x24 at 1.5 becomes 36x36.
    const QSize device = (QSizeF(size) * dpr).toSize();
    // The key holds everything that changes the pixels; the colour is eight hex digits of ARGB
    // (opaque black gives ff000000), so two tints of one drawing never share an entry.
    const QString key = QStringLiteral("korvel-icon:%1:%2x%3:%4")
                            .arg(path)
                            .arg(device.width())
                            .arg(device.height())
                            .arg(color.rgba(), 8, 16, QLatin1Char('0'));
    QPixmap cached;
    // Both SvgIcon::pixmap() and the icon engine reach this lookup, so they share each other's
    // renderings.
    if (QPixmapCache::find(key, &cached))
        return cached;

    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    // A transparent start matters for the tint: only pixels the drawing covers keep any alpha.
    image.fill(Qt::transparent);
    {
        // The painter lives in this block, so all drawing is finished before the image is turned
        // into a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer *svg = renderer(path);
        // Square drawings in a square box; otherwise keep the aspect, centred.
        const QSizeF drawn = QSizeF(svg->defaultSize()).scaled(QSizeF(device), Qt::KeepAspectRatio);
        // A 24x16 drawing in a 36x36 box scales to 36x24 and is placed at y = 6.
        const QRectF target(QPointF((device.width() - drawn.width()) / 2.0,
                                    (device.height() - drawn.height()) / 2.0),
                            drawn);
        svg->render(&painter, target);
        // Every drawing is one colour: keep its coverage, replace its colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Under SourceIn the fill takes each pixel's existing alpha, so an edge pixel at half
        // coverage becomes the colour at half alpha, and a colour that is itself translucent
        // multiplies in.
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // The ratio makes a 36x36 pixmap lay out as 24x24 logical pixels.
    pixmap.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The engine behind SvgIcon::icon(): it holds only the path and an optional colour, and takes
// every pixel from render(), so copies share the cached renderings.
class TintedSvgEngine : public QIconEngine
{
public:
    TintedSvgEngine(QString path, std::optional<QColor> color)
        : m_path(std::move(path)), m_color(std::move(color))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The target device's ratio is used, or 1.0 when the painter has none, so the pixmap is
        // rendered at device resolution and then fitted into rect.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, dpr));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The icon state is ignored: On and Off draw the same.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return render(m_path, size, colorFor(mode), scale);
    }

    QIconEngine *clone() const override { return new TintedSvgEngine(m_path, m_color); }
    QString key() const override { return QStringLiteral("KorvelTintedSvg"); }
    QString iconName() override { return m_path; }
    // Null when the SVG did not parse; the first call also parses and keeps it.
    bool isNull() override { return renderer(m_path)->isValid() == false; }

private:
    // With its own colour, Disabled keeps the colour at 40% of its alpha (1.0 becomes 0.4).
    // Without one, the palette is read on every call, so a new theme produces new cache keys on
    // the next paint.
    QColor colorFor(QIcon::Mode mode) const
    {
        if (m_color) {
            if (mode != QIcon::Disabled)
                return *m_color;
            QColor faded = *m_color;
            faded.setAlphaF(faded.alphaF() * 0.4f);
            return faded;
        }
        const QPalette palette = QGuiApplication::palette();
        switch (mode) {
        case QIcon::Disabled: return palette.color(QPalette::Disabled, QPalette::WindowText);
        case QIcon::Selected: return palette.color(QPalette::Active, QPalette::HighlightedText);
        case QIcon::Normal:
        // Normal and Active both fall through to the active window text colour.
        case QIcon::Active: break;
        }
        return palette.color(QPalette::Active, QPalette::WindowText);
    }

    QString m_path;
    std::optional<QColor> m_color;
};

} // namespace

QIcon SvgIcon::icon(Name name)
{
    return QIcon(new TintedSvgEngine(resourcePath(name), std::nullopt));
}

QIcon SvgIcon::icon(Name name, const QColor &color)
{
    return QIcon(new TintedSvgEngine(resourcePath(name), color));
}

QPixmap SvgIcon::pixmap(Name name, const QSize &size, const QColor &color, qreal devicePixelRatio)
{
    return render(resourcePath(name), size, color, devicePixelRatio);
}

QString SvgIcon::resourcePath(Name name)
{
    ensureIconResources();
    // Registering here as well lets a caller use the returned path before any renderer has been
    // built.
    return QStringLiteral(":/icons/") + fileName(name) + QStringLiteral(".svg");
}

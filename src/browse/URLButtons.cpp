#include "browse/URLButtons.h"

#include "browse/BrowseLog.h"
#include "browse/PixelRounding.h"
#include "collection/globals.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr double kCaptionPadding = 20;
constexpr double kGap = 8;
// A row holds a handful of links; a list longer than this is not a link list, and a button per
// line of it would only stall the window.
constexpr qsizetype kMaxButtons = 256;

} // namespace

bool isOpenableLinkTarget(const QString& target) {
    if (target.isEmpty())
        return false;
    const QUrl url(target, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

TURLButtons::TURLButtons(QWidget* panel, const QString& filename, double layoutScale) : QObject(panel) {
    setObjectName(QStringLiteral("URLButtons"));
    if (!panel)
        return;
    QStringList lines;
    if (!filename.isEmpty()) {
        try {
            lines = readTextFile(filename);
        } catch (const TextFileError& error) {
            qCInfo(lcBrowse) << "no link buttons:" << error.fileName() << error.reason();
        }
    }
    if (lines.size() > kMaxButtons) {
        qCWarning(lcBrowse) << "link list" << filename << "has" << lines.size() << "lines; the first"
                            << kMaxButtons << "become buttons";
        lines.resize(kMaxButtons);
    }

    const QFontMetricsF metrics(panel->font());
    double x = 0;
    for (const QString& line : lines) {
        const qsizetype blank = line.indexOf(u' ');
        const QString target = blank < 0 ? QString() : line.left(blank);
        const QString caption = blank < 0 ? line : line.mid(blank + 1);
        const double width = metrics.horizontalAdvance(caption) + kCaptionPadding * layoutScale;

        auto* button = new QPushButton(panel);
        const int left = toPixels(x);
        button->setGeometry(left, 0, toPixels(x + width) - left, panel->height());
        // The caption as written: "&" would otherwise mark a shortcut and vanish.
        button->setText(QString(caption).replace(u'&', QLatin1String("&&")));
        button->setProperty("TagString", target);
        // A screen reader says where the link leads, beside its caption.
        if (!target.isEmpty())
            button->setAccessibleDescription(target);
        // Return and Enter press the focused link too, not only Space.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, button] { UrlBtnClick(button); });
        button->show();
        x += width + kGap * layoutScale;
    }
    panel->resize(toPixels(x), panel->height());

    // Drawn yellow in the layout so that it can be seen there; never at run time.
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    panel->setPalette(palette);
}

void TURLButtons::UrlBtnClick(QObject* Sender) {
    const QString target = Sender ? Sender->property("TagString").toString() : QString();
    Q_EMIT linkClicked(target);
    if (!isOpenableLinkTarget(target)) {
        qCWarning(lcBrowse) << "link target not opened (only http, https and mailto are):" << target;
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode)))
        qCInfo(lcBrowse) << "the desktop could not open" << target;
}

/*
 * Shows a recipe's GIF picture in a tool window by converting it to temp.bmp in the application
 * folder and loading that into a label. outimage starts with the second picture and remembers the
 * first; a click on the label swaps the two. Both ways go through showPicture, and the remembered
 * paths change only after it has succeeded, so they match what is on screen.
 */
#include "ui/PictureWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

#include "app/Settings.h"
#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "recipes/GifPicture.h"
#include "ui/PageContext.h"

namespace {

bool isPictureFile(const QString& path) {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as no picture instead of throwing.
    return !path.isEmpty() && std::filesystem::is_regular_file(path.toStdString(), ec);
}

} // namespace

Timagout::Timagout(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_context(context) {
    setObjectName("imagout");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GifImage1 = new QLabel(this);
    GifImage1->setObjectName("GifImage1");
    GifImage1->setAlignment(Qt::AlignCenter);
    // QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    GifImage1->installEventFilter(this);
    layout->addWidget(GifImage1);
}

QString Timagout::pictureFile(const std::string& cp1251Name) const {
    // An empty name must stay an empty path: FormActivate and showPicture take that to mean there
    // is no picture.
    if (cp1251Name.empty())
        return {};
    return QString::fromStdString(snedar::dataFilePath(m_context.settings().picturesFolder, cp1251Name));
}

bool Timagout::showPicture(const QString& path) {
    if (!isPictureFile(path))
        return false;
    const std::string bmp = m_context.appFolder() + "/temp.bmp";
    if (!snedar::gifToBmp(path.toStdString(), bmp))
        return false;
    // Read past the pixmap cache: temp.bmp keeps its name while its picture changes.
    const QImage picture(QString::fromStdString(bmp));
    if (picture.isNull())
        return false;
    GifImage1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

void Timagout::outimage(const std::string& picture1, const std::string& picture2,
                        const std::string& trimmedTitle) {
    if (picture1.empty() && picture2.empty())
        return;
    const QString shown = pictureFile(picture2);
    // Leaves before the title and paths are touched, so a failed picture keeps the previous record
    // whole.
    if (!showPicture(shown))
        return;
    setWindowTitle(QString::fromStdString(snedar::toUtf8(trimmedTitle)));
    m_other = pictureFile(picture1);
    m_shown = shown;
    const bool wasVisible = isVisible();
    // Sets the size first, because the centring below uses rect().
    FormActivate();
    if (!wasVisible) {
        // Centres only when the window was hidden, so one the user has moved stays put. A 200 by
        // 100 window on a 1000 by 800 area starting at 0,0 goes to 400,350.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
}

void Timagout::FormActivate() {
    const QPixmap picture = GifImage1->pixmap();
    if (!picture.isNull())
        setFixedSize(picture.deviceIndependentSize().toSize());
    GifImage1->setCursor(m_other.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void Timagout::GifImage1Click() {
    // With no other picture the path is empty, showPicture returns false and the click changes
    // nothing.
    if (!showPicture(m_other))
        return;
    std::swap(m_shown, m_other);
    // The two pictures may differ in size, so the window is fitted again.
    FormActivate();
}

bool Timagout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GifImage1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        GifImage1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

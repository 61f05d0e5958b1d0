/*
 * Shows a recipe's GIF picture in a tool window and swaps it for the record's second picture on a
 * click. A new recipe enters through outimage, which resolves the names to paths, decodes the
 * picture, fits the window to it and, if it was hidden, places and shows it. The label holds the
 * pixels, while m_shown and m_other hold the paths of the picture on view and of the one a click
 * brings. Both paths change only after a successful decode, so they keep matching the label.
 */
#include "ui/PictureWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/Settings.h"
#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "recipes/GifPicture.h"
#include "ui/PageContext.h"

namespace {

// Checks only that path is an existing regular file; whether it holds a GIF is left to the
// decoder. With the error code, a failed lookup gives false instead of throwing.
bool isPictureFile(const QString& path) {
    std::error_code ec;
    return !path.isEmpty() && std::filesystem::is_regular_file(path.toStdString(), ec);
}

} // namespace

PictureWindow::PictureWindow(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent ? parent : &context.mainWindow(), Qt::Tool), m_context(context) {
    // A tool window of the main window: it stays in front of it, maximised too.
    setObjectName("imagout");
    auto* layout = new QVBoxLayout(this);
    // Without margins the picture fills the window exactly, as fitToPicture sizes the window to
    // the pixmap.
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setObjectName("GifImage1");
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->installEventFilter(this);
    layout->addWidget(m_picture);
}

QString PictureWindow::pictureFile(const std::string& cp1251Name) const {
    // An empty path stands for "no picture": showPicture refuses it and fitToPicture keeps the
    // plain arrow for it.
    if (cp1251Name.empty())
        return {};
    return QString::fromStdString(snedar::dataFilePath(m_context.settings().picturesFolder, cp1251Name));
}

bool PictureWindow::showPicture(const QString& path) {
    if (!isPictureFile(path))
        return false;
    // Decoded in memory: a temp.bmp in the application folder served only the
    // original's picture control, and stayed behind after the program.
    const auto decoded = snedar::decodeGif(path.toStdString());
    if (!decoded || decoded->width <= 0 || decoded->height <= 0)
        return false;
    // Rows are packed at width * 3 bytes, so the stride must be given: a row 3 pixels wide takes 9
    // bytes, not the 12 of QImage's default alignment. QImage only borrows the buffer, and copy()
    // detaches the pixels before decoded goes.
    const QImage picture(decoded->rgb.data(), decoded->width, decoded->height, decoded->width * 3,
                         QImage::Format_RGB888);
    m_picture->setPixmap(QPixmap::fromImage(picture.copy()));
    return true;
}

void PictureWindow::hidePicture() {
    hide();
    m_picture->clear();
    m_shown.clear();
    m_other.clear();
}

void PictureWindow::placeBesideTheRecipe() {
    QWidget& main = m_context.mainWindow();
    const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = main.isVisible() ? main.frameGeometry() : QRect();
    const QSize size = frameGeometry().size().expandedTo(this->size());
    const int gap = 8;
    QPoint at;
    // With the screen's right edge at 1919, a main window ending at 1500 and a picture 400 wide,
    // 1500 + 8 + 400 = 1908 fits, so x becomes 1508.
    if (frame.isNull()) {
        at = free.center() - QPoint(size.width() / 2, size.height() / 2);
    } else if (frame.right() + gap + size.width() <= free.right()) {
        at = QPoint(frame.right() + gap, frame.top()); // beside the window, on the right
    } else if (frame.left() - gap - size.width() >= free.left()) {
        at = QPoint(frame.left() - gap - size.width(), frame.top());
    } else {
        // No room beside it (a maximised window): over the bottom of the title
        // list on the left, where it hides no line of the recipe text.
        QRect area(main.mapToGlobal(m_context.pageArea().topLeft()), m_context.pageArea().size());
        // The page itself, above the tabs along the bottom.
        if (const auto* pages = main.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            pages && pages->currentWidget())
            area = QRect(pages->currentWidget()->mapToGlobal(QPoint(0, 0)), pages->currentWidget()->size());
        at = QPoint(area.left() + gap, area.bottom() - gap - size.height());
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids; a picture larger than the screen starts at its top left.
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - size.width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - size.height())));
    move(at);
}

bool PictureWindow::outimage(const std::string& picture1, const std::string& picture2,
                             const std::string& trimmedTitle) {
    if (picture1.empty() && picture2.empty())
        return false;
    const QString shown = pictureFile(picture2);
    if (!showPicture(shown))
        return false;
    setWindowTitle(QString::fromStdString(snedar::toUtf8(trimmedTitle)));
    m_other = pictureFile(picture1);
    m_shown = shown;
    const bool wasVisible = isVisible();
    // Needs m_other for the pointer's shape, and must precede the placing, which reads the
    // window's size.
    FormActivate();
    // A window already open stays where the user moved it.
    if (!wasVisible) {
        placeBesideTheRecipe();
        show();
    }
    return true;
}

void PictureWindow::fitToPicture() {
    const QPixmap picture = m_picture->pixmap();
    if (!picture.isNull())
        setFixedSize(picture.deviceIndependentSize().toSize());
    m_picture->setCursor(m_other.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void PictureWindow::showOtherPicture() {
    if (!showPicture(m_other))
        return;
    std::swap(m_shown, m_other);
    FormActivate();
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        GifImage1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

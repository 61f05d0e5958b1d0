#pragma once

#include <QString>
#include <QWidget>
#include <string>

class QLabel;

namespace snedar::ui {
class PageContext;
}

// The recipe picture window, made once at start-up and kept for the run: it
// shows the picture at its size; a click swaps to the record's other picture
// and back.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Shows picture line 2 of a record (Windows-1251 names in the pictures
    // folder) under the title; picture line 1 waits for a click. Nothing
    // happens when line 2 names no readable GIF picture.
    // True when a picture is shown.
    bool outimage(const std::string& picture1, const std::string& picture2, const std::string& trimmedTitle);

    // The recipe shown has no picture: the window goes, so it never shows
    // another recipe's picture.
    void hidePicture();

    // A click on the picture.
    void GifImage1Click() { showOtherPicture(); }
    // Activation: the window takes the picture's size and the pointer its shape.
    void FormActivate() { fitToPicture(); }

    void showOtherPicture();
    void fitToPicture();

    QLabel* m_picture = nullptr;
    const QString& shownPath() const { return m_shown; }
    const QString& otherPath() const { return m_other; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Decodes path and shows it; false when it cannot be decoded.
    bool showPicture(const QString& path);
    // Beside the main window when the screen has room, else over the foot of
    // the title list: never over the recipe text.
    void placeBesideTheRecipe();
    QString pictureFile(const std::string& cp1251Name) const;

    snedar::ui::PageContext& m_context;
    QString m_shown;
    QString m_other;
};

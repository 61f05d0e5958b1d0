#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class Wallpaper;

namespace snedar::ui {
class PageContext;
}

// The window with a random cook's secret shown at start when the user wants
// it: a board with an emblem, the tip and two picture buttons, its outline cut
// to the board, the corner pieces and the bars. It closes itself.
class StartupSecretWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartupSecretWindow(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // The outline: the union of the rectangles of the pieces.
    static QRegion outline();

    Wallpaper* m_board = nullptr; // skins/dosk.bmp, stretched
    QLabel* m_emblem = nullptr;
    QLabel* m_nextButton = nullptr; // next tip
    QLabel* m_closeButton = nullptr;
    QPlainTextEdit* m_secretText = nullptr;
    // The button pictures: 0 close up, 1 close pressed, 2 next up, 3 next pressed.
    QPixmap buttonPicture(int i) const { return m_buttons[i]; }
    int closePicture() const { return m_closePicture; }
    int nextPicture() const { return m_nextPicture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSecret();
    void setButtonPicture(QLabel* button, int picture);

    snedar::ui::PageContext& m_context;
    QPixmap m_buttons[4];
    int m_closePicture = 0;
    int m_nextPicture = 2;
    QPoint m_pressPoint;
    QWidget* m_dragPiece = nullptr;
};

/*
 * Collects a grade and a comment for one dish and hands them to SaveRating. The constructor builds
 * the widgets and calls prepare; RateDish then puts in comment, grade and title and runs the
 * dialog, whose first showEvent centres it and appends the date line. The comment must be set
 * before the dialog is shown, since setCommentLines replaces the whole text and would wipe out
 * that date. The rate button leads to saveRating, which closes the dialog only once the text has
 * converted and the rating has passed its check; the close button rejects.
 */
#include "ui/RatingDialog.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <ctime>

#include "common/FileLookup.h"
#include "ui/QtPlatform.h"
#include "ui/UserActions.h"
#include "userdata/RatingsStore.h"

namespace {

// Shared by the title label's minimum height and the band that paintEvent draws, so that the title
// stays on the band.
constexpr int kStripHeight = 34;

// A picture that cannot be loaded comes back as a null pixmap; the users of the result test for
// that and paint a plain colour instead.
QPixmap skin(const std::string& appFolder, const char* name) {
    return QPixmap(QString::fromStdString(snedar::dataFilePath(appFolder + "/skins", name)));
}

} // namespace

RatingDialog::RatingDialog(const std::string& appFolder, const snedar::Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_appFolder(appFolder), m_platform(platform) {
    setObjectName("TOzenka");
    setWindowTitle(QString::fromUtf8("Оценка блюда"));
    setModal(true);
    resize(340, 330);

    auto* outer = new QVBoxLayout(this);
    // The side margin of one pixel keeps the child widgets off the border that paintEvent draws;
    // the top margin of 0 lets the title row lie on the painted band.
    outer->setContentsMargins(1, 0, 1, 8);
    outer->setSpacing(6);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(10, 0, 4, 0);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName("Label2");
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    m_titleLabel->setFont(bold);
    m_titleLabel->setMinimumHeight(kStripHeight);
    m_titleLabel->setWordWrap(false);
    auto* close = new QToolButton(this);
    close->setObjectName("SpeedButton4");
    close->setText(QString::fromUtf8("✕"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QString::fromUtf8("Закрыть без оценки"));
    strip->addWidget(m_titleLabel, 1);
    strip->addWidget(close);
    outer->addLayout(strip);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 2, 12, 0);
    auto* caption = new QLabel(QString::fromUtf8("Ваша оценка:"), this);
    body->addWidget(caption);
    m_grades = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (int g = 1; g <= 5; ++g) {
        auto* rb = new QRadioButton(snedar::ui::fromCp(snedar::gradeName(g)), this);
        rb->setObjectName(QString("RB%1").arg(g));
        rb->setIcon(snedar::ui::gradeIcon(g));
        // The button's id is the grade itself, which lets grade() return checkedId and setGrade
        // find the button by number.
        m_grades->addButton(rb, g);
        (g <= 3 ? left : right)->addWidget(rb);
    }
    right->addStretch();
    row->addLayout(left);
    row->addLayout(right);
    row->addStretch();
    body->addLayout(row);
    body->addWidget(new QLabel(QString::fromUtf8("Комментарий:"), this));

    m_commentEdit = new QPlainTextEdit(this);
    m_commentEdit->setObjectName("Memo3");
    m_commentEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_commentEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->addWidget(m_commentEdit, 1);

    auto* buttons = new QHBoxLayout;
    auto* rate = new QPushButton(QString::fromUtf8("Оценить"), this);
    rate->setObjectName("CoolBtn1");
    rate->setCursor(Qt::PointingHandCursor);
    // A dialog makes its push buttons auto-default; with both switched off, Enter on a grade
    // button does not send the rating.
    rate->setDefault(false);
    rate->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(rate);
    buttons->addStretch();
    body->addLayout(buttons);
    outer->addLayout(body, 1);

    connect(rate, &QPushButton::clicked, this, &RatingDialog::SpeedButton2Click);
    connect(close, &QToolButton::clicked, this, &RatingDialog::SpeedButton4Click);
    // Comes last, because prepare already uses the grade buttons and the comment field.
    FormCreate();
}

void RatingDialog::prepare() {
    m_grades->button(snedar::kDefaultGrade)->setChecked(true);
    m_strip = skin(m_appFolder, "Blin5.bmp");
    QPixmap fon = skin(m_appFolder, "fon2.bmp");
    QPalette p = m_commentEdit->palette();
    if (!fon.isNull())
        p.setBrush(QPalette::Base, QBrush(fon));
    else
        p.setColor(QPalette::Base, QColor(255, 250, 235));
    // The background no longer follows the desktop's colours, so the text colour is fixed too; a
    // dark theme would otherwise bring its own light text.
    p.setColor(QPalette::Text, Qt::black);
    m_commentEdit->setPalette(p);
    m_commentEdit->viewport()->setAutoFillBackground(true);
}

// Keeps the Windows-1251 bytes for the stored rating and converts only the shown copy. The label
// does not wrap, so the tooltip carries the whole title when the label cuts it.
void RatingDialog::setTitle(const std::string& cp1251Title) {
    m_title = cp1251Title;
    m_titleLabel->setText(snedar::ui::fromCp(cp1251Title));
    m_titleLabel->setToolTip(m_titleLabel->text());
}

void RatingDialog::setGrade(int grade) {
    if (auto* b = m_grades->button(grade))
        b->setChecked(true);
}

int RatingDialog::grade() const {
    // checkedId is -1 when no button is checked, and the default grade stands in.
    return m_grades->checkedId() > 0 ? m_grades->checkedId() : snedar::kDefaultGrade;
}

void RatingDialog::setCommentLines(const std::vector<std::string>& cp1251Lines) {
    QStringList lines;
    for (const auto& l : cp1251Lines)
        lines << snedar::ui::fromCp(l);
    m_commentEdit->setPlainText(lines.join('\n'));
}

void RatingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but is placed and dated only the first time.
    // Subtracting half the window's size turns the centre of the free area into a top left corner:
    // at 340 by 330 on an area of 1920 by 1040 from 0,0 that is 959 - 169 = 790 and 519 - 164 =
    // 355.
    if (!m_activated) {
        m_activated = true;
        // Centred on the desktop, as a borderless window has no frame to drag.
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        FormActivate();
    }
}

void RatingDialog::addDateLine() {
    // Once per dialog: a message box shown from it must not add a second date.
    m_commentEdit->appendPlainText(snedar::ui::fromCp(snedar::ratingDateLine(std::time(nullptr))));
    // The cursor goes behind the date, so typing continues from there.
    m_commentEdit->moveCursor(QTextCursor::End);
    m_commentEdit->setFocus();
}

void RatingDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QRect strip(0, 0, width(), kStripHeight);
    if (!m_strip.isNull())
        p.drawTiledPixmap(strip, m_strip);
    else
        p.fillRect(strip, QColor(214, 170, 90));
    // The border is drawn last, or the band would cover its upper part. A one-pixel outline
    // reaches one pixel past the rectangle's width and height, hence the -1 on the right and
    // bottom edges.
    p.setPen(QColor(120, 90, 50));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Both early returns leave the dialog open with the user's text in it.
void RatingDialog::saveRating() {
    auto lines = snedar::ui::typedLines(m_platform, m_commentEdit->toPlainText());
    if (!lines)
        return;
    // The grade is stored as one digit character, so 4 becomes "4"; this holds only while grades
    // have a single digit.
    snedar::Rating r{m_title, std::string(1, static_cast<char>('0' + grade())), *lines};
    if (!snedar::checkRating(r, m_platform))
        return;
    // The dialog closes whatever SaveRating returns; the result reaches the caller through
    // saved().
    m_saved = snedar::SaveRating(m_appFolder, r, m_platform);
    accept();
}

void RatingDialog::cancelRating() {
    reject();
}

namespace snedar::ui {

bool RateDish(QWidget* parent, const std::string& appFolder, const snedar::Platform& platform,
              const std::string& cp1251Title) {
    RatingDialog dialog(appFolder, platform, parent);
    dialog.setCommentLines({});
    dialog.setGrade(snedar::kDefaultGrade);
    dialog.setTitle(cp1251Title);
    dialog.exec();
    return dialog.saved();
}

} // namespace snedar::ui

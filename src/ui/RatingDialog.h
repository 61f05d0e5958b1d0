#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "common/Platform.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QAbstractButton;

// The rating dialog: one dish, a grade out of five and a free comment.
// Made for one rating and shown modally.
class RatingDialog : public QDialog {
    Q_OBJECT
public:
    RatingDialog(const std::string& appFolder, const snedar::Platform& platform, QWidget* parent = nullptr);

    // The dish (Windows-1251); the caption and the key of the stored rating.
    void setTitle(const std::string& cp1251Title);
    const std::string& title() const { return m_title; }
    // 1..5; anything else leaves the checked button as it is.
    void setGrade(int grade);
    int grade() const;
    void setCommentLines(const std::vector<std::string>& cp1251Lines);
    bool saved() const { return m_saved; }

public slots:
    void SpeedButton2Click() { saveRating(); }
    void SpeedButton4Click() { cancelRating(); }

    void saveRating();
    void cancelRating();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate() { prepare(); }
    void FormActivate() { addDateLine(); }

    void prepare();
    void addDateLine();

    std::string m_appFolder;
    snedar::Platform m_platform;
    std::string m_title;
    bool m_activated = false;
    bool m_saved = false;
    QPixmap m_strip;
    QLabel* m_titleLabel = nullptr;
    QButtonGroup* m_grades = nullptr;
    QPlainTextEdit* m_commentEdit = nullptr;
};

namespace snedar::ui {

// Opens the dialog on a dish for a new rating (grade 3, the comment a fresh
// dated line) and saves it when the user asks. Returns whether it was saved.
bool RateDish(QWidget* parent, const std::string& appFolder, const snedar::Platform& platform,
              const std::string& cp1251Title);

} // namespace snedar::ui

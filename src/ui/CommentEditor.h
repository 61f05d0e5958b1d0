#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "common/Platform.h"

class QPlainTextEdit;

// The comment editor of one recipe, shown modally by CreateComment.
class CommentEditor : public QDialog {
    Q_OBJECT
public:
    explicit CommentEditor(const snedar::Platform& platform, QWidget* parent = nullptr);

    void setLines(const std::vector<std::string>& cp1251Lines);
    // The box's lines in Windows-1251, valid once the save flag is set.
    const std::vector<std::string>& lines() const { return m_lines; }
    bool saveFlag() const { return m_save; }

public slots:
    void BitBtn1Click() { saveComment(); }
    void BitBtn2Click() { cancelComment(); }

    void saveComment();
    void cancelComment();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate() { startUnsaved(); }
    void FormActivate() { focusText(); }

    void startUnsaved();
    void focusText();

    snedar::Platform m_platform;
    bool m_save = false;
    bool m_centred = false;
    std::vector<std::string> m_lines;
    QPlainTextEdit* m_commentEdit = nullptr;
};

namespace snedar::ui {

// Opens the comment editor on the recipe's comment file and writes or deletes
// the file when the user saves. Returns whether the file was changed.
bool CreateComment(QWidget* parent, const std::string& appFolder, const snedar::Platform& platform,
                   const std::string& cp1251Title);

} // namespace snedar::ui

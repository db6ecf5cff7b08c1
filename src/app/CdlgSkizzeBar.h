#pragma once
// The dialog bar of the main window: the label choice of the sketch (full or part load)
// and a text line. The project view fills and reads it; a change of the choice is the
// command 1215 for the active project window.

#include <QWidget>
#include <functional>

#include "platform/mfc/CString.h"

class QComboBox;
class QLabel;

class CdlgSkizzeBar : public QWidget {
public:
    enum : int { IDD = 202, IDC_BESCHRIFTUNG = 1215, IDC_TEXT = 1294 };

    CdlgSkizzeBar(QWidget *parent, std::function<void(int)> commandSink);

    void ResetList();
    // Adds the text of the string id; the index of the new entry, -1 (nothing added) when
    // the string table has no such text.
    int AddEntry(unsigned stringId);
    void SetSelection(int index);
    int GetSelection() const;
    void EnableAll(bool enable);
    void SetText(const CString &text);
    QComboBox *Combo() const { return m_pCombo; }
    QLabel *TextLine() const { return m_pText; }

private:
    QComboBox *m_pCombo = nullptr;
    QLabel *m_pText = nullptr;
    std::function<void(int)> m_sink;
    bool m_bFilling = false;
};

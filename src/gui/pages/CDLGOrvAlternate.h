#pragma once
// The input page with the alternate display (setting Global/Alternate): the page grows to at
// least the reference size and carries a row of picture buttons at its top that lead to the
// other components of the installation (basic data, installation room, heat generator,
// connecting piece, chimney, chimney head, secondary-air device), with two small rows of
// three for the sections of the connecting piece and of the chimney. A click closes the page
// with the command of the button or with the navigation target set. On a small screen or
// with a small font the buttons are narrower and take the "M_" pictures.

#include <QString>

#include "uilib/COrvPage.h"
#include "uilib/CVRQBitmapButton.h"

namespace orvui {

class CDLGOrvAlternate : public COrvDialog {
public:
    CDLGOrvAlternate(UINT templateId, QWidget *parent, CVRQBase *owner, int promptMode);
    ~CDLGOrvAlternate() override;

    bool OnInitDialog() override;
    // Centred over the parent window, its bottom on the bottom of the main window; without
    // a parent centred on the screen.
    void PositionDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A button of the main row or of a sub-row was pressed.
    void OnButtonRow(int index, const CVRQBitmapButtonGroup *group);

    // The setting Global/Alternate.
    static bool IsAlternateMode();
    // The width of a button and the prefix of its picture names for a screen width and the
    // text height of the page's font: 84 and "M_" on a small screen or with a small font,
    // else 104 and none.
    static int ButtonWidthFor(int screenWidth, int textHeight, QString *prefix);

    bool IsAlternate() const { return m_bAlternate; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    const QString &GetPrefix() const { return m_strPrefix; }
    CVRQBitmapButtonGroup &MainRow() { return m_MainRow; }
    CVRQBitmapButtonGroup &SubRow() { return m_SubRow; }
    int GetSelectedMain() const { return m_nSelectedMain; }

    // Which buttons lead somewhere; derived pages set them before the window is made.
    int m_bRaumButton = 1;
    int m_bNebenLuftButton = 1;
    int m_bKopfButton = 0;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void GrowToReference();
    void MakeButtonRows();
    void SelectFromTarget();

    CVRQBitmapButtonGroup m_MainRow;
    CVRQBitmapButtonGroup m_SubRow; // buttons 0-2 connecting piece, 3-5 chimney
    int m_nSelectedMain = -1;
    bool m_bAlternate = false;
    int m_nButtonWidth = 104;
    QString m_strPrefix;
};

} // namespace orvui

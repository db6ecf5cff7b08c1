#pragma once
// The surface-temperature check page ("Überprüfung Oberflächentemperatur"), hosted by the
// project view: the user picks a section of the flue-gas system, builds up the layers of
// insulation and wall, lets the program determine the surface temperature, sees its course
// on the diagram page and prints the report. It edits a copy of the document's check; the
// document takes the copy back when the page closes with "Über&nahme".

#include <functional>

#include "components/COberflTemp.h"
#include "uilib/COrvPage.h"

class CDlgDiagOberFlTemp;
class CMyComboBox;
class CParsedEdit;
class COrvalinDoc;
class QLabel;
class QLineEdit;
class QScrollArea;

class CDlgOberFlTemp : public orvui::COrvDialog {
public:
    static constexpr int kRows = 5;

    // host: the window that gets the close message (the project view).
    CDlgOberFlTemp(COrvalinDoc *doc, QWidget *host);
    ~CDlgOberFlTemp() override;

    // The page of the document's check as a child of host: a copy of the check, the window
    // made and initialised (the host shows it).
    static CDlgOberFlTemp *Open(COrvalinDoc &doc, QWidget *host);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool ExchangeValues(bool save) override;
    // Posts the close message with the result and the dialog id 453 to the host.
    void CloseWithResult() override;
    // In its host: as large as the page's controls need, at most the host's size (what does
    // not fit scrolls), in the host's middle.
    void PositionDialog() override;
    // The area that scrolls the page's controls where the host is smaller than the page.
    QScrollArea *ScrollArea() const { return m_pScroll; }

    void FillMaterialCombos();
    void FillSectionCombo();
    void CreateDiagramPage();
    // The chosen section's data into the check; the result and the diagram are cleared.
    void OnSectionChanged();
    // "&Ermitteln": the surface temperature of the chosen section.
    void OnDetermine();
    // Rows 2-5 (index 1-4): a material chosen or the choice removed.
    void OnLayerMaterialChanged(int row);
    // F6 on a row's name or value field.
    void OnInputKey(int controlId);
    void UpdateLayerSource(int row);
    void UpdateLayerEntryMode(int row);
    // mode -1 print, 5 preview.
    void PrintReport(int mode);
    void OnRemark();
    void OnForm();

    COberflTemp m_OberflTemp;
    CString m_strErgebnis; // the shown result

    CMyComboBox *GetCombo(int row) const { return m_Rows[row].combo; }
    CParsedEdit *GetValueEdit(int row) const { return m_Rows[row].value; }
    CParsedEdit *GetThicknessEdit(int row) const { return m_Rows[row].thickness; }
    QLabel *GetModeLabel(int row) const { return m_Rows[row].label; }
    CDlgDiagOberFlTemp *GetDiagramPage() const { return m_pDiagPage; }

    // What the print issue plugs in: the surface-temperature report job (mode -1 print, 5
    // preview) and the page-margins dialog of its form file. Without them the buttons do
    // nothing.
    using ReportRunner =
        std::function<void(QWidget *dialog, int mode, COrvalinDoc &doc, const COberflTemp &check)>;
    using FormEditor = std::function<void(QWidget *dialog, const CString &formFile)>;
    // The remarks editor: true when the text was edited and confirmed. The default is a
    // plain multi-line text dialog.
    using RemarkEditor = std::function<bool(QWidget *dialog, CString &text)>;
    static ReportRunner &ReportHook();
    static FormEditor &FormHook();
    static RemarkEditor &RemarkHook();

protected:
    void reject() override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    struct Row {
        CMyComboBox *combo = nullptr;
        QLabel *label = nullptr;
        CParsedEdit *value = nullptr;
        CParsedEdit *thickness = nullptr;
    };
    void BuildControls();
    void ClearResult();
    int CaseIndexOf() const;
    void SelectByName(int row, const CString &name);

    COrvalinDoc *m_pDoc;
    Row m_Rows[kRows];
    QLineEdit *m_pResult = nullptr;
    QScrollArea *m_pScroll = nullptr;
    CDlgDiagOberFlTemp *m_pDiagPage = nullptr; // the tab's page (a child window)
};

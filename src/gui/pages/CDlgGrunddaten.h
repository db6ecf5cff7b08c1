#pragma once
// The basic-data page ("Grunddaten der Berechnung", dialog 153): geodetic height of the site
// (F2 makes it the preset, F4 takes it from the place search), the flow safety coefficient,
// the correction factor for missing temperature steadiness, the outside air temperatures and
// the ambient temperatures of the three kinds of section ventilation, one kind shown at a
// time. It edits the working copy of the model's page; the basic data take the copy back
// when the user leaves them forward or back.

#include "model/ModelPages.h"
#include "uilib/COrvPage.h"

class CGrunddaten;
class CParsedEdit;
class CWDouble;
class QComboBox;
class QLabel;

namespace orvui {

class CDlgGrunddaten : public COrvDialog {
public:
    using Data = ::CDlgGrunddaten;
    static constexpr UINT kTemplateId = 153;

    explicit CDlgGrunddaten(Data &data);
    ~CDlgGrunddaten() override;

    // A page with errors opens on the case that holds the first value at fault (the project's
    // own case first); the check of the page marks its fields then and puts the focus on the
    // first.
    bool OnInitDialog() override;
    // The ambient-temperature case with the combo box 1685, by its index.
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter in the page: saves and checks the values into the copy's input status and tells
    // the host (the close message with the result code and the dialog id).
    void CloseWithResult() override;

    // The case chosen in the combo box: the typed texts go into the case shown so far, then
    // the seven case fields show the new case, its fields at fault marked while the page shows
    // marks.
    void OnCaseChanged();
    // Beside the marks of the check: a case field that holds no number is red, also where the
    // project does not take it.
    bool GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                           bool &hasBackground) override;
    // F2 on the geodetic height: the entered height becomes the preset and the proposal.
    LRESULT OnPresetting(CWerte *value);
    // F4 on the geodetic height: the height of a place from the place search.
    LRESULT OnSelection(CWerte *value);

    CGrunddaten &GetCopy() const;
    int GetCase() const { return m_nCase; }
    int GetAttachedCase() const { return m_nAttachedCase; }

protected:
    // Escape: the master closes every page without taking their values over.
    void reject() override;

private:
    void BuildControls();
    // The seven value objects of a case, in the order of the case edits.
    void CaseValues(int c, CWDouble *out[7]) const;
    // Shows, hides and labels the case fields for case c.
    void ShowCaseFields(int c);
    // The fields that follow the standard in the German edition take no input, but one that holds
    // no number (a damaged or hand-made file) does, so that it can be mended where it stands.
    void UpdateReadOnlyFields();

    Data &m_Data;
    QComboBox *m_pCase = nullptr;
    int m_nCase = 0;
    int m_nAttachedCase = 0;
};

} // namespace orvui

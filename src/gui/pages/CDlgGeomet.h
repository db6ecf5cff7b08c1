#pragma once
// The geometry page ("Geometrie", dialog 485) of a connecting piece, and the base of the
// chimney section's geometry page (CDlgGeomet_V): the stretched length and the effective
// height, the shares of the jacket in the four zones (as per cent or as lengths, F6 switches,
// one setting for every section), the shape and size of the inner pipe and of the shaft,
// and on the topmost chimney section the length above the shaft. It edits the section's
// working copy.
//
// The sizes step through the sizes of the section's system (table QUERSCHN), or, where the
// system lists none of the shape, through the size lists of INNENTAB.INI; F4 chooses from
// them. A shape the system does not list is offered for correction. Sections whose system
// pairs the inner pipe with its shaft (air-flue systems) take the shaft from the table
// unless the shaft input is switched on.

#include "components/SchornPages.h"
#include "uilib/COrvPage.h"

class CMicroScroll;
class CMyComboBox;
class CParsedEdit;
class CRohr;
class CWDouble;
class QCheckBox;
class QGridLayout;
class QVBoxLayout;

namespace orvui {

class CDlgGeomet : public COrvDialog {
public:
    using Data = ::CDlgGeomet;
    static constexpr UINT kTemplateId = 485;

    explicit CDlgGeomet(Data &data);
    ~CDlgGeomet() override;

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CRohr &Section() const { return *m_pRohr; }
    // The shape handlers: the size fields the shape uses, their labels and values.
    void UpdateInnerShape();
    void UpdateShaftShape();
    // A shape the section's system does not list: asked to change it (10258), or while the
    // page opens on an unchecked section changed without asking.
    void CheckShapeInTable();
    // The shaft input switched on or off (check box 1743).
    void OnShaftInput();
    // The jacket fields bound to the shares or to the lengths, as the section's mode says.
    void UpdateMantelMode();
    // The page comes into view: the proposed diameter onto the nearest table size, which an
    // unchecked round section takes; the shaft controls as the section needs them.
    void OnPageShown();

protected:
    // For the chimney section's page: its dialog id and pictures.
    CDlgGeomet(UINT templateId, CVRQBase *owner, long picture1, long picture2);

    void showEvent(QShowEvent *e) override;
    void reject() override;

    // The grid of length and height (the chimney section's page adds its hint beside them)
    // and the page's column, which it adds its offset group to.
    QGridLayout *m_pLengthGrid = nullptr;
    QVBoxLayout *m_pFrameColumn = nullptr;
    bool m_bInit = false;

private:
    void BuildControls();
    void UpdateShape(bool shaft);
    void ShowShaftControls(bool show);
    LRESULT OnInputKey(CWerte *value);
    LRESULT OnSelect(CWerte *value);
    LRESULT OnStep(int direction, CWerte *value);
    void OnPresetting(CWerte *value);
    void Bind(int controlId, CWerte *value);

    CRohr *m_pRohr;
    CMyComboBox *m_pInnerShape = nullptr;
    CMyComboBox *m_pShaftShape = nullptr;
    QCheckBox *m_pShaftInput = nullptr;
    CMicroScroll *m_pSpinInner = nullptr;
    CMicroScroll *m_pSpinShaft = nullptr;
    bool m_bZone4 = true; // the ventilated installation room applies to the section
};

} // namespace orvui

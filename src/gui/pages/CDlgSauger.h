#pragma once
// The fan page ("Rauchsauger", dialog 101): the throttle flap, the operating data the fan is
// laid out for (flue-gas temperature, volume flow, required draught) and the fan product
// chosen from the fan table, with the check whether it delivers the required draught at the
// volume flow; the tab below shows the fan's diagram. The page is not hosted by the master
// dialog: the view shows it over the project (Open) and the document takes its copy back.
// "Dea&ktivieren" switches the fan off and closes the page whatever its fields hold.

#include <memory>

#include "components/SaugerPages.h"
#include "pages/CDLGOrvAlternate.h"

class COrvalinDoc;
class CMyComboBox;
class QCheckBox;
class QRadioButton;

namespace orvui {

class CDlgSaugerDetail;

class CDlgSauger : public CDLGOrvAlternate {
public:
    using Data = ::CDlgSauger;
    static constexpr UINT kTemplateId = 101;

    explicit CDlgSauger(Data &data);
    ~CDlgSauger() override;

    // The page of the document's fan over the view: the document prepares the operating data
    // and hands out its copy; the page (made by the page factory) owns it and tells the view
    // when it closes. Null when no page is registered for the fan.
    static CDlgSauger *Open(COrvalinDoc &doc, QWidget *view);

    bool OnInitDialog() override;
    // The throttle choice and the merge-flues box.
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id) override;
    // The fields tested into the fan's input status; with problems the page stays (unless the
    // fan is being switched off), else the host gets the close message with the dialog id.
    void CloseWithResult() override;
    // The fan's pressure and maximum volume flow red when they do not suffice, else green.
    bool GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                           bool &hasBackground) override;

    void OnThrottle();
    void OnMergeFlues();
    void OnDeactivate();
    // The types of the chosen manufacturer, with the recommended one.
    void OnManufacturerChanged();
    // The curve of the chosen type, the fan's pressure at the volume flow and the check.
    void OnTypeChanged();
    // F6 on the manufacturer or type: list entry and free entry change places.
    LRESULT OnInput(int controlId, CWerte *value);

    CSauger &GetCopy() const { return m_Data.GetSauger(); }
    Data &GetData() const { return m_Data; }
    CDlgSaugerDetail *GetDetail() const { return m_pDetail; }
    const CString &GetRecommendation() const { return m_strEmpfehlung; }

protected:
    void reject() override;

private:
    void BuildControls();
    void FillManufacturerList();
    void CreateSubPages();
    void ShowListModes();
    // The diagram and the document's shown verdict follow the fan the page now holds.
    void RefreshDetail();

    Data &m_Data;
    std::unique_ptr<Data> m_pOwnData; // the page's data when the page was opened over the view
    QRadioButton *m_pOhne = nullptr;
    QRadioButton *m_pMit = nullptr;
    QCheckBox *m_pMerge = nullptr;
    CMyComboBox *m_pHersteller = nullptr;
    CMyComboBox *m_pTyp = nullptr;
    CDlgSaugerDetail *m_pDetail = nullptr;
    // The document whose shown verdict follows the fan the page holds (null: none).
    COrvalinDoc *m_pDoc = nullptr;
    CString m_strEmpfehlung;
    // the type of the fan the page opened with: where no fan of the list delivers what the
    // page asks, the page keeps that one rather than none
    CString m_strHeldType;
    bool m_bInit = false;
};

} // namespace orvui

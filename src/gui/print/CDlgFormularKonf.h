#pragma once
// "Ausdruck konfigurieren": what the project report prints (letterhead, sender, building,
// colour sketch, short or standard printout, details, the manufacturers' names) and the page
// margins of its form. The choices go to section LuL of the settings, where the report job
// reads them; the margins into the form of the current project's kind of occupancy. In
// multiple occupancy there is no short printout: the choice is hidden and kept as it was.
// The short printout has no details: choosing it clears and disables "&Details drucken".

#include "print/CMarginGroup.h"
#include "uilib/CVRQDialog.h"
#include "values/CWShort.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

class CDlgFormularKonf : public CVRQDialog {
public:
    explicit CDlgFormularKonf(QWidget *parent = nullptr);

    bool OnInitDialog() override;
    void CloseWithResult() override;
    // The switches to and from their buttons.
    bool UpdateData(bool save) override;
    // The form file of the settings (single or multiple occupancy) and its margins.
    void ReadMargins();
    // Either radio button: an unsaved margin entry gives way to the form's margins again.
    void OnFormularChanged();

    CString m_strFormFile;
    CMarginGroup m_Margins;
    CWShort m_Kopfdruck, m_Absenderdruck, m_Gebauede, m_Farbe, m_Formular, m_Detail;
    CWShort m_PrintHrstWRZ, m_PrintHrstVerb, m_PrintHrstSchorn;
    bool m_bMulti = false;

private:
    // "&Details drucken" follows the printout: off and disabled for the short one.
    void ApplyFormularRule();

    struct Switch {
        int id;
        const char *key;
        int def;
        CWShort CDlgFormularKonf::*value;
    };
    static const Switch kSwitches[];
    QRadioButton *m_pKurz = nullptr;
    QRadioButton *m_pStandard = nullptr;
};

#pragma once
// "Seitenränder": the top and the left margin of one report form, whose file its creator
// names (the surface-temperature page names the form of its report). OK writes them into the
// form (a backup of the old form beside it); margins outside 0 to 2 cm are refused and the
// dialog stays open; "Abbruch" stores nothing.

#include "print/CMarginGroup.h"
#include "uilib/CVRQDialog.h"

class CDlgFormularRand : public CVRQDialog {
public:
    explicit CDlgFormularRand(QWidget *parent = nullptr);

    bool OnInitDialog() override;
    void CloseWithResult() override;
    // The margins of the form file into the fields' values (an empty name keeps them).
    void ReadMargins();

    CString m_strFormFile;
    CMarginGroup m_Margins;
};

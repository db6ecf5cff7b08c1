#pragma once
// The selection of an appliance's air and flue connection: the kind (concentric or
// separate), a diameter from a list of standard values and a pair of diameters from a list
// of common concentric sizes. The logic of the dialog without its window: the lists it
// fills, the default it shows and what a choice in a list takes over.

#include <vector>

#include "model/ModelPages.h"
#include "platform/mfc/CString.h"

class CLuftAnschluss : public COrvDialog {
public:
    explicit CLuftAnschluss(CWnd *parent = nullptr);
    ~CLuftAnschluss() override;

    // Fills the three lists and the default diameter, then shows the members.
    virtual int OnInitDialog();
    // A selection change in list 1003 or 1004 (sel -1: nothing selected) takes the chosen
    // text over; a double click does the same and ends the dialog with result 1.
    void OnSelChange(int listId, int sel);
    void OnDblClk(int listId, int sel);

    // Control ids.
    static constexpr int IDC_ART = 1002;
    static constexpr int IDC_DURCHMESSER_LISTE = 1003;
    static constexpr int IDC_PAAR_LISTE = 1004;
    static constexpr int IDC_DURCHMESSER = 1219;
    static constexpr int IDC_PAAR = 1220;

    int m_nArt = 1;           // connection kind: index into list 1002
    CString m_strDurchmesser; // edit 1219
    CString m_strPaar;        // edit 1220

    // The list contents as the dialog fills them.
    std::vector<CString> m_ArtListe;
    std::vector<CString> m_DurchmesserListe;
    std::vector<CString> m_PaarListe;
    // The texts the controls show (the members after the last exchange).
    CString m_strEditDurchmesser;
    CString m_strEditPaar;
    int m_nArtAuswahl = -1;
    // 1 after a double click ended the dialog; 0 while it is open.
    int m_nResult = 0;

    // The members to the controls' texts, and the controls' texts (as the window set them)
    // back into the members.
    void UpdateControls();
    void TakeControls();
};

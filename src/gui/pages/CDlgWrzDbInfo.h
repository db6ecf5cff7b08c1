#pragma once
// The information and liability text of the heat-generator database ("Info
// Wärmeerzeugerdatenbank", template 551): the rich text of waermedb.dat in the program folder
// and the two answers "Akzeptieren" (result 1) and "NICHT akzeptieren" (result 2). A missing or
// unreadable file shows an empty text; both answers work as usual.

#include "platform/mfc/CString.h"
#include "uilib/CVRQDialog.h"

class QTextEdit;

class CDlgWrzDbInfo : public CVRQDialog {
public:
    explicit CDlgWrzDbInfo(QWidget *parent = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnAccept() { done(1); }
    void OnRefuse() { done(2); }

    enum : int { IDD = 551, IDC_TEXT = 1775, IDC_AKZEPTIEREN = 1776, IDC_ABLEHNEN = 1777 };

    CString m_strFileName = "waermedb.dat";
    // Replaces the caption when it is not empty.
    CString m_strCaption;
    QTextEdit *m_pText;
};

#pragma once
// The base of the program's dialogs: exchanges the registered value objects with their
// controls, hands the field actions to the value owner, keeps the list of fields in error
// (F8 walks it), colours the fields, shows the prompt line, and turns Enter into Tab when
// the setting asks for it.

#include <QDialog>
#include <vector>

#include "platform/mfc/CString.h"
#include "platform/qt/MessageRouter.h"
#include "uilib/CDlgItem.h"

class CDC;
class CDib;
class CPromptMessage;
class CVRQBase;
class CWerte;
class QKeyEvent;
class QPushButton;
class QStatusBar;

class CVRQDialog : public QDialog, public CMsgTarget, public CDataExchange {
public:
    CVRQDialog(UINT templateId, QWidget *parent, CVRQBase *owner, int promptMode);
    ~CVRQDialog() override;

    virtual bool ExchangeValues(bool save);
    virtual void PositionDialog();
    virtual void CloseWithResult();
    virtual void OnProposalTaken(CWerte *value);
    // The framework's data exchange of the dialog's own variables; nothing by default.
    bool UpdateData(bool save) override;

    // Runs the dialog modally: initialisation, then the event loop; the result code.
    int DoModal();
    // Made once, before the dialog is first shown.
    virtual bool OnInitDialog();
    // Initialises a dialog created modeless before it is first shown (once only).
    void InitOnce();

    void AddValue(CWerte *value);
    void RemoveValue(CWerte *value);
    const std::vector<CWerte *> &GetValues() const { return m_Values; }
    void AddBlueTextId(int controlId);
    int CheckValues();
    // A page whose owner has errors marks its fields at fault, puts the focus on the first and
    // its message into the prompt line; false then. A page of several owners (rows) checks each.
    virtual bool CheckBeforeLeave();
    void SaveModifiedEdits();
    void ClearErrors();
    // The message of a field at fault: its range, else what its owner finds wrong with it.
    CString FaultText(QWidget *control);
    // Marks a field red while its value lies outside its range, and takes the mark away the
    // moment it is right again, without waiting for the page's check of all fields.
    void MarkRangeError(int controlId, bool outOfRange);
    // While fields are marked at fault, the owner's check again: a value the program filled in
    // (a list chosen, a dependent value) takes the mark away as a typed one does.
    void RefreshErrorMarks();
    void FitIntoTabControl(int tabIndex);
    void DrawCornerBitmap(CDC *dc);

    // Alt with a letter while the keys are in a page. A page that the main window hosts (the
    // fan page, the surface-temperature page) shares its window with the menus, whose letters
    // would win over the page's or take turns with them; and a greyed field's label would hand
    // its letter on to the menus or move the keys. So the page answers the letters it shows: in
    // a hosted page a label's letter puts the keys into its field (a check box or option is
    // clicked), a button's letter clicks it; in every page the letter of a greyed field does
    // nothing. True when the letter is the page's: the key is used up (with act, answered).
    // Letters the page does not show stay the menus'.
    static bool AnswerPageLetter(QWidget *focus, const QKeyEvent *key, bool act);

    // The colours of a control (first matching rule): false for the default colours.
    virtual bool GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                   bool &hasBackground);
    // Applies the colour rules to every control with an id.
    void UpdateControlColours();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Commands other than OK, Cancel, back and help; false when not handled.
    virtual bool OnCommand(int id);

    // A push button with a control id whose click is the command of that id.
    QPushButton *MakeButton(int id, const QString &text);

    int GetResultCode() const { return m_nResult; }
    const std::vector<int> &GetErrorList() const { return m_ErrorList; }
    int GetErrorCursor() const { return m_nErrorCursor; }
    const CString &GetErrorText() const { return m_strErrorText; }
    CPromptMessage *GetPrompt() const { return m_pPrompt; }
    int GetNavKind() const { return m_nNavKind; }
    int GetNavPos() const { return m_nNavPos; }

    // --- handlers of the message map
    LRESULT OnProposal(CWerte *value);
    LRESULT OnPresetting(CWerte *value);
    LRESULT OnUnit(CWerte *value);
    LRESULT OnValueEdited(CWerte *value);
    LRESULT OnPrompt(int kind, const CString *text);
    LRESULT OnSelectObject(int kind, LPARAM position);
    LRESULT OnShowErrors();
    LRESULT OnNextError();
    LRESULT OnCloseRequest(int resultCode);
    void OnBack();
    virtual void OnOK();
    void OnHelp();

    // Members in the order of the library.
    UINT m_nTemplateId;
    CVRQBase *m_pOwner;
    std::vector<CWerte *> m_Values;
    std::vector<int> m_BlueIds;
    CString m_strErrorText;
    std::vector<int> m_ErrorList;
    int m_nErrorCursor = -1; // index into the error list, -1 at no entry
    UINT m_nHelpContext = 0;
    CString m_strCaption;
    UINT m_nPresetCommand = 0;
    int m_bActionsDisabled = 0;
    CDib *m_pCornerBitmap = nullptr;
    int m_nPromptMode;
    CPromptMessage *m_pPrompt = nullptr;
    QStatusBar *m_pStatusBar = nullptr;
    int m_nResult = 1;
    int m_bExchangeSuspended = 0;
    int m_nNavKind = 0;
    int m_nNavPos = 0;

    // The unit dialog of F5: 1 OK with the chosen unit, 2 cancel. Replaceable for tests.
    virtual int RunUnitDialog(CWerte *value, unsigned short &unit);
    // The error dialog of 0x40F. Replaceable for tests.
    virtual void RunErrorDialog(const CString &text);

protected:
    // What a dialog of a project does on an event (a key, a click, its showing) asks that
    // project, whichever project window is active.
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
    void ShowErrorPrompt(const CString &text);
    static bool IsInputEdit(QWidget *w);

private:
    bool m_bInitialised = false;
    QMetaObject::Connection m_FocusWatch;
};

#include "uilib/CDlgItem.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "uilib/CVRQSmallDialogs.h"
#include "uilib/VrqMessages.h"
#include "values/CWerte.h"

bool CDlgItem::s_bShift = false;
CString CDlgItem::s_strStatusText;
bool CDlgItem::s_bRangeMessageShown = false;
bool CDlgItem::s_bFocusReturning = false;

QWidget *CDlgItem::MessageParentOf(const QWidget *control) {
    return control ? FindMsgTargetWidget(control->parentWidget()) : nullptr;
}

void CDlgItem::ShowAlternate() {
    if (!m_pAlternate || m_bLocked)
        return;
    m_pAlternate->show();
    if (m_pCtrlWnd)
        m_pCtrlWnd->hide();
    m_pAlternate->setFocus();
}

int CDlgItem::DoAction(int kind, QWidget *owner) {
    if (!m_pValue)
        return 1;
    LPARAM value = ValueParam(m_pValue);
    switch (kind) {
    case 1:
        return static_cast<int>(SendMessage(owner, WM_VRQ_PROPOSAL, 0, value));
    case 2:
        return static_cast<int>(SendMessage(owner, WM_VRQ_PRESETTING, 0, value));
    case 4:
        return static_cast<int>(SendMessage(owner, WM_VRQ_UNIT, 0, value));
    case 8: {
        auto id = static_cast<unsigned>(SendMessage(m_pCtrlWnd, WM_HELPHITTEST, 0, 0));
        CallHelp(id, HELP_CONTEXT);
        return 1;
    }
    case 16:
        if (m_bLocked) {
            AfxMessageBox(269);
            return 1;
        }
        ShowAlternate();
        return static_cast<int>(SendMessage(owner, WM_VRQ_INPUT, m_pValue->GetControlId(), value));
    case 32:
        return PostMessage(owner, WM_VRQ_SELECTION, 0, value) ? 1 : 0;
    case 64: {
        CDlgHistorie dlg(owner);
        dlg.m_pValue = m_pValue;
        if (dlg.DoModal() == 1) {
            SetWindowText(m_pCtrlWnd, dlg.m_strChosen);
            if (auto *edit = qobject_cast<QLineEdit *>(m_pCtrlWnd))
                edit->setModified(true);
            SetEditModified(true);
        }
        return 1;
    }
    default:
        return 1;
    }
}

void CDlgItem::OnFunctionKey(UINT key) {
    if (key == VK_SHIFT) {
        s_bShift = false;
        return;
    }
    if (!m_pValue)
        return;
    unsigned actions = m_pValue->GetActionBits();
    if (s_bShift) {
        if (key == VK_F1 && (actions & 0x08))
            DoAction(8, MessageParentOf(m_pCtrlWnd));
        return;
    }
    auto command = [&](unsigned bit, int id) {
        if (actions & bit)
            SendMessage(m_pCtrlWnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
    };
    switch (key) {
    case VK_F2:
        command(0x02, ID_FIELD_PRESETTING);
        break;
    case VK_F3:
        command(0x01, ID_FIELD_PROPOSAL);
        break;
    case VK_F4:
        command(0x20, ID_FIELD_SELECTION);
        break;
    case VK_F5:
        command(0x04, ID_FIELD_UNIT);
        break;
    case VK_F6:
        if (!m_bLocked)
            command(0x10, ID_FIELD_INPUT);
        break;
    case VK_F7:
        if (m_pValue->HasHistory())
            DoAction(64, MessageParentOf(m_pCtrlWnd));
        break;
    case VK_F8:
        SendMessage(MessageParentOf(m_pCtrlWnd), WM_VRQ_NEXTERROR, m_pValue->GetControlId(),
                    ValueParam(m_pValue));
        break;
    default:
        break;
    }
}

QMenu *CDlgItem::BuildEditMenu(bool withEditCommands) const {
    auto *menu = new QMenu;
    unsigned actions = m_pValue ? m_pValue->GetActionBits() : 0;
    auto add = [&](const char *text, const char *key, int id) {
        QAction *a = menu->addAction(QString::fromUtf8(text) +
                                     (key ? QStringLiteral("\t") + QString::fromUtf8(key) : QString()));
        a->setData(id);
        return a;
    };
    bool any = false;
    if (actions & 0x02)
        any = add("&Voreinstellung...", "F2", ID_FIELD_PRESETTING);
    if (actions & 0x01)
        any = add("Vorschlag", "F3", ID_FIELD_PROPOSAL) || any;
    if (actions & 0x20)
        any = add("&Auswahl", "F4", ID_FIELD_SELECTION) || any;
    if (actions & 0x04)
        any = add("&Maßeinheit...", "F5", ID_FIELD_UNIT) || any;
    if (any)
        menu->addSeparator();
    if (actions & 0x10) {
        add("&Eingabe", "F6", ID_FIELD_INPUT);
        menu->addSeparator();
    }
    if (actions & 0x08)
        add("&Hilfe", "Umschalt+F1", ID_HELP_BUTTON);
    if (m_pValue && m_pValue->HasHistory()) {
        menu->addSeparator();
        add("&Rückgängig...", "F7", ID_FIELD_HISTORY);
    }
    if (withEditCommands) {
        menu->addSeparator();
        add("Rückgängig", nullptr, ID_EDIT_UNDO)->setEnabled(CanUndo());
        menu->addSeparator();
        bool sel = HasSelection();
        add("Ausschneiden", nullptr, ID_EDIT_CUT)->setEnabled(sel);
        add("Kopieren", nullptr, ID_EDIT_COPY)->setEnabled(sel);
        add("Einfügen", nullptr, ID_EDIT_PASTE);
        add("Löschen", nullptr, ID_EDIT_CLEAR)->setEnabled(sel);
        menu->addSeparator();
        add("Alles markieren", nullptr, ID_EDIT_SELECTALL)->setEnabled(HasText());
    }
    return menu;
}

void CDlgItem::ShowEditMenu(bool withEditCommands) {
    if (!m_pCtrlWnd)
        return;
    m_pCtrlWnd->setFocus();
    std::unique_ptr<QMenu> menu(BuildEditMenu(withEditCommands));
    QAction *chosen = menu->exec(m_pCtrlWnd->mapToGlobal(QPoint(m_pCtrlWnd->width(), 0)));
    if (chosen && chosen->data().isValid())
        SendMessage(m_pCtrlWnd, WM_COMMAND, static_cast<WPARAM>(chosen->data().toInt()), 0);
}

void CDlgItem::ShowStatusText(QWidget *target) {
    if (m_bRangeWarning || s_bRangeMessageShown || !m_pValue)
        return;
    unsigned id = m_pValue->GetStatusTextId();
    CString text = LoadStringId(id != 0 ? id : 40);
    if (text.IsEmpty() && id != 0)
        return; // a missing text leaves the prompt as it was
    if (m_pValue->GetState() != 0) {
        text += ", ";
        text += LoadStringId(90);
    }
    s_strStatusText = text;
    SendMessage(target, WM_VRQ_PROMPT, 0, PromptParam(&s_strStatusText));
}
